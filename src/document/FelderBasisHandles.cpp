/*
 * Draws and hit-tests the editing handles and the dotted outlines of a layout field, and keeps its
 * selection and inspector entry in step. Handle rectangles are computed in page units from the
 * field's geometry and the current zoom, stored in FMarks, and then read by both painting and hit
 * testing, so they have to be refreshed before either is used. Outlines take another path: a field
 * builds an entry and toggles it in one shared overlay, which paints what it holds on the next
 * repaint. Drawing an identical outline twice therefore removes it. Changes on screen are
 * requested through the preview, if the field has one.
 */
#include "FelderBasis.h"

#include "EditServices.h"
#include "EditState.h"
#include "NumberFormat.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Both sizes are in screen pixels. UpdateMarks multiplies them by the page units per pixel, so
// handles keep their size on screen at any zoom.
constexpr int32_t PlainMarkPixels = 14;
constexpr int32_t RotMarkPixels = 28;

// Left and top belong to the rectangle, right and bottom do not, so two marks that share an edge
// never both claim a point.
bool InTRect(const TRect &R, int32_t X, int32_t Y)
{
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

// With P.X = 100 and m = 14 the mark runs from 93 to 107. An odd m cannot be split evenly: 15
// gives 93 to 108, the extra unit going to the right and the bottom.
TRect CenteredMark(TPoint P, int32_t m)
{
    const int32_t l = P.X - m / 2;
    const int32_t t = P.Y - m / 2;
    return TRect{l, t, l + m, t + m};
}

// Page units per screen pixel of the painter's transform: the larger of the two axes.
float PainterScale(const QPainter &Canvas)
{
    // The length of each transformed axis is taken rather than m11 and m22 alone, so a rotated or
    // mirrored painter gives the same scale. At a scale of 2 the result is 0.5, and a 14 pixel
    // handle becomes 7 page units.
    const QTransform t = Canvas.combinedTransform();
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    const double s = std::min(sx, sy);
    // The negated comparison also catches NaN. A collapsed transform would otherwise lead to a
    // division by zero and to handles of endless size.
    if (!(s > 0.0) || !std::isfinite(s))
        return 1.0f;
    return static_cast<float>(1.0 / s);
}

// Converts by walking the point and type arrays in parallel. A null path, one without points or a
// failed read gives an empty result, never a half-converted one.
QPainterPath ToPainterPath(TGPGraphicsPath *Path)
{
    QPainterPath Result;
    if (!Path)
        return Result;
    const INT n = Path->GetPointCount();
    if (n <= 0)
        return Result;
    std::vector<TGPPointF> pts(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    if (Path->GetPathPoints(pts.data(), n) != Ok || Path->GetPathTypes(types.data(), n) != Ok)
        return Result;
    for (INT i = 0; i < n; ++i) {
        const auto idx = static_cast<size_t>(i);
        // The low three bits hold the kind of point and the high bit 0x80 marks the end of a
        // closed figure, so the two are masked separately.
        const BYTE kind = types[idx] & 0x07;
        const QPointF p(pts[idx].X, pts[idx].Y);
        if (kind == 0) {
            // A kind 0 point opens a new figure, which lets one path hold several separate
            // outlines.
            Result.moveTo(p);
        } else if (kind == 3 && i + 2 < n) {
            // A curve takes three points, the two controls and the end; its start is the point
            // reached before. The check on i + 2 keeps the reads inside the arrays, and a curve
            // cut short at the end falls through to a straight line.
            Result.cubicTo(p, QPointF(pts[idx + 1].X, pts[idx + 1].Y), QPointF(pts[idx + 2].X, pts[idx + 2].Y));
            // Moves to the curve's end point, which carries the close flag; the loop's own step
            // then goes on to the next segment.
            i += 2;
            if (types[static_cast<size_t>(i)] & 0x80)
                Result.closeSubpath();
            continue;
        } else {
            Result.lineTo(p);
        }
        if (types[idx] & 0x80)
            Result.closeSubpath();
    }
    return Result;
}

// Equality decides whether a toggle adds or removes, so it covers whatever affects the picture.
// Coordinates are compared exactly, without tolerance: an outline goes away only if it is built
// again from unchanged geometry.
bool SameEntry(const TOverlayEntry &a, const TOverlayEntry &b)
{
    if (a.Owner != b.Owner || a.Kind != b.Kind || a.HasTurnRect != b.HasTurnRect)
        return false;
    // The rectangle counts only when both entries use it; otherwise its content has no effect on
    // the drawing.
    if (a.HasTurnRect && !(a.TurnRect == b.TurnRect))
        return false;
    if (a.Points.size() != b.Points.size() || a.Path != b.Path)
        return false;
    for (size_t i = 0; i < a.Points.size(); ++i)
        if (a.Points[i].X != b.Points[i].X || a.Points[i].Y != b.Points[i].Y)
            return false;
    return true;
}

// The top-left quarter of the circle in a 50 by 50 box, both ends arrowed (pen 3, caps 4 by 4
// pen widths), as one outline so that inverting the canvas under it never cancels itself.
QPainterPath RotMarkPicture()
{
    constexpr double Box = 50.0, Pen = 3.0, Cap = 4.0 * Pen;
    QPainterPath Arc;
    Arc.arcMoveTo(0.0, 0.0, Box, Box, 180.0);
    // Angles count counter-clockwise from three o'clock, so this runs from the left end at 180
    // degrees clockwise up to the top at 90.
    Arc.arcTo(0.0, 0.0, Box, Box, 180.0, -90.0);
    QPainterPathStroker Stroker;
    Stroker.setWidth(Pen);
    Stroker.setCapStyle(Qt::FlatCap);
    QPainterPath Mark = Stroker.createStroke(Arc);
    // Start (0, 25) leaves downward, end (25, 0) leaves to the right; the tips lie on the ends.
    QPainterPath Heads;
    // Each head is 12 long and 12 wide. This one has its tip at (0, 25) and its base from (-6, 13)
    // to (6, 13), lying back over the arc.
    Heads.addPolygon(QPolygonF{{0.0, 25.0}, {-Cap / 2.0, 25.0 - Cap}, {Cap / 2.0, 25.0 - Cap}, {0.0, 25.0}});
    Heads.addPolygon(QPolygonF{{25.0, 0.0}, {25.0 - Cap, -Cap / 2.0}, {25.0 - Cap, Cap / 2.0}, {25.0, 0.0}});
    // Uniting the heads with the stroke removes their overlap.
    Mark = Mark.united(Heads);
    // Puts the centre of the box at the origin, so that PaintRotMark can turn and scale the
    // picture around its middle.
    Mark.translate(-Box / 2.0, -Box / 2.0);
    return Mark;
}

// Corners in the order of the marks: top-left, top-right, bottom-right, bottom-left.
float CornerTurn(int Mark)
{
    switch (Mark) {
    case mpTopRight:
        return 90.0f;
    case mpBottomRight:
        return 180.0f;
    case mpBottomLeft:
        return -90.0f;
    default:
        return 0.0f;
    }
}

// Turn is clockwise on the page (y down), as the painter turns; the field's angle counts
// counter-clockwise, hence the caller subtracts it. White inverts what lies beneath, so the
// mark shows on light and dark ground alike.
void PaintRotMark(QPainter &Canvas, const QRectF &Mark, float Turn)
{
    const QPainterPath Picture = RotMarkPicture();
    Canvas.save();
    // The painter applies the last call first: the picture is scaled around the origin, then
    // turned, then moved to the mark. Another order would swing the mark away from its corner. A
    // mark 28 wide scales the 50 unit picture by 0.56.
    Canvas.translate(Mark.center());
    Canvas.rotate(Turn);
    Canvas.scale(Mark.width() / 50.0, Mark.height() / 50.0);
    Canvas.setRenderHint(QPainter::Antialiasing, true);
    Canvas.setCompositionMode(QPainter::CompositionMode_Difference);
    Canvas.fillPath(Picture, Qt::white);
    Canvas.restore();
}

} // namespace

// Adds the entry if no equal one is present and otherwise removes that one. Callers have to toggle
// an outline off before the geometry behind it changes; after a change the entry no longer
// matches, and the old outline stays beside the new one.
void TEditOverlay::Toggle(TOverlayEntry Entry)
{
    const auto it =
        std::find_if(FEntries.begin(), FEntries.end(), [&](const TOverlayEntry &e) { return SameEntry(e, Entry); });
    if (it != FEntries.end())
        FEntries.erase(it);
    else
        FEntries.push_back(std::move(Entry));
}

// Owner is only compared as a pointer, never followed. Entries do not vanish with their owner, so
// a field that goes away has to be removed here or its outlines go on being painted.
void TEditOverlay::RemoveOwner(const void *Owner)
{
    std::erase_if(FEntries, [Owner](const TOverlayEntry &e) { return e.Owner == Owner; });
}

void TEditOverlay::Paint(QPainter &Painter) const
{
    // Each entry gets its own save and restore, so the half turn, pen and mix of one do not reach
    // the next.
    for (const TOverlayEntry &e : FEntries) {
        Painter.save();
        if (e.HasTurnRect) {
            const TRect &T = e.TurnRect;
            // Together with the negative scale this is a half turn about the rectangle's centre.
            // With Left = 10 and a width of 100, x = 30 lands on 2 * 10 + 100 - 30 = 90, as far
            // right of the centre at 60 as it was left of it.
            Painter.translate(2.0 * T.Left + T.Width(), 2.0 * T.Top + T.Height());
            Painter.scale(-1.0, -1.0);
        }
        const bool Green = e.Kind == TOverlayEntry::okXorPath || e.Kind == TOverlayEntry::okPicOutline;
        QPen Pen(Green ? QColor(0, 128, 0) : QColor(0, 0, 255));
        // A cosmetic pen stays one device pixel wide whatever the zoom.
        Pen.setCosmetic(true);
        Pen.setWidth(1);
        Pen.setStyle(e.Kind == TOverlayEntry::okPicOutline ? Qt::DashLine : Qt::DotLine);
        Painter.setPen(Pen);
        Painter.setBrush(Qt::NoBrush);
        // Not-XOR mix: the pen's colour on white ground, its inverse on dark, so the outline
        // shows on any card.
        Painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        if (e.Kind == TOverlayEntry::okXorPath) {
            Painter.drawPath(e.Path);
        } else if (e.Kind == TOverlayEntry::okPicOutline) {
            // Drawn as an open line: the outline closes only if the caller repeats the first point
            // at the end. The polygon in the other branch closes by itself.
            QPolygonF Line;
            for (const TGPPointF &p : e.Points)
                Line << QPointF(p.X, p.Y);
            Painter.drawPolyline(Line);
        } else {
            QPolygonF Poly;
            for (const TGPPointF &p : e.Points)
                Poly << QPointF(p.X, p.Y);
            Painter.drawPolygon(Poly);
        }
        Painter.restore();
    }
}

// Created on the first call and shared by the fields, which is why entries carry an Owner.
TEditOverlay &EditOverlay()
{
    static TEditOverlay Overlay;
    return Overlay;
}

// Fills FMarks for one of three layouts: rotation arrows at the corners, plain squares around an
// upright field, or handles that follow a rotated one. Scale is page units per screen pixel. The
// marks are stored without bleed offset or half turn, which PaintMarks adds while drawing.
void TFeldBasis::UpdateMarks(float Scale)
{
    FMarks[mpNone] = NoMarkRect;
    const float l = FWinRect.X, t = FWinRect.Y;
    const float r = FWinRect.X + FWinRect.Width, b = FWinRect.Y + FWinRect.Height;
    const float mx = (l + r) / 2.0f, my = (t + b) / 2.0f;
    if (FShowRotMarks) {
        const int32_t m = GpRound(RotMarkPixels * Scale);
        const float h = m / 2.0f;
        // The outward shift by h is applied before RotatePoint, so it turns with the field and the
        // mark stays off the corner at any angle. The rectangle itself remains upright.
        FMarks[mpTopLeft] = CenteredMark(RotatePoint(l - h, t - h), m);
        FMarks[mpTopRight] = CenteredMark(RotatePoint(r + h, t - h), m);
        FMarks[mpBottomRight] = CenteredMark(RotatePoint(r + h, b + h), m);
        FMarks[mpBottomLeft] = CenteredMark(RotatePoint(l - h, b + h), m);
        // The edge marks are emptied so that painting skips them and none remains from an earlier
        // layout.
        FMarks[mpTopMiddle] = FMarks[mpMiddleRight] = FMarks[mpBottomMiddle] = FMarks[mpMiddleLeft] = NoMarkRect;
        return;
    }
    if (!FRotated) {
        const int32_t m = GpRound(PlainMarkPixels * Scale);
        const int32_t L = GpRound(l), T = GpRound(t), R = GpRound(r), B = GpRound(b);
        // Centres the handle on the edge: with L = 100, a width of 60 and m = 14 it starts at 123
        // and ends at 137, around the middle at 130.
        const int32_t cx = GpRound(L + (FWinRect.Width - m) / 2.0f);
        const int32_t cy = GpRound(T + (FWinRect.Height - m) / 2.0f);
        // The squares lie wholly outside the field and touch its edge, so they leave its inside
        // free for HitArea to report as the centre.
        FMarks[mpTopLeft] = TRect{L - m, T - m, L, T};
        FMarks[mpTopMiddle] = TRect{cx, T - m, cx + m, T};
        FMarks[mpTopRight] = TRect{R, T - m, R + m, T};
        FMarks[mpMiddleRight] = TRect{R, cy, R + m, cy + m};
        FMarks[mpBottomRight] = TRect{R, B, R + m, B + m};
        FMarks[mpBottomMiddle] = TRect{cx, B, cx + m, B + m};
        FMarks[mpBottomLeft] = TRect{L - m, B, L, B + m};
        FMarks[mpMiddleLeft] = TRect{L - m, cy, L, cy + m};
        return;
    }
    // Rotated: locked fields keep small handles pushed outward, others get large ones on the edges.
    const bool Small = FFixiert;
    const int32_t m = GpRound((Small ? PlainMarkPixels : RotMarkPixels) * Scale);
    // With h = 0 the large handles sit centred on the outline, half of them over the field.
    // HitArea therefore has to test handles before the body of a rotated field.
    const float h = Small ? m / 2.0f : 0.0f;
    FMarks[mpTopLeft] = CenteredMark(RotatePoint(l - h, t - h), m);
    FMarks[mpTopMiddle] = CenteredMark(RotatePoint(mx, t - h), m);
    FMarks[mpTopRight] = CenteredMark(RotatePoint(r + h, t - h), m);
    FMarks[mpMiddleRight] = CenteredMark(RotatePoint(r + h, my), m);
    FMarks[mpBottomRight] = CenteredMark(RotatePoint(r + h, b + h), m);
    FMarks[mpBottomMiddle] = CenteredMark(RotatePoint(mx, b + h), m);
    FMarks[mpBottomLeft] = CenteredMark(RotatePoint(l - h, b + h), m);
    FMarks[mpMiddleLeft] = CenteredMark(RotatePoint(l - h, my), m);
}

// Paints nothing itself: it drops the highlight, brings the marks in line with the preview's zoom
// and asks for a repaint. The zoom is a percentage, so 200 gives a scale of 0.5; without a preview
// 100 is assumed, and a zoom of zero or less counts as scale 1.
void TFeldBasis::PaintMarks(bool Drehen)
{
    (void)Drehen;
    FOverMarkPos = mpNone;
    const int32_t Zoom = FPreview ? FPreview->Zoom() : 100;
    UpdateMarks(Zoom > 0 ? 100.0f / static_cast<float>(Zoom) : 1.0f);
    if (FPreview)
        FPreview->Invalidate();
}

void TFeldBasis::PaintMarks(QPainter &Canvas, bool Drehen)
{
    // The highlight of MouseOverHitArea survives repaints; PaintMarks(Drehen) resets it.
    UpdateMarks(PainterScale(Canvas));
    Canvas.save();
    if (Drehen && FBereich && FBereich->FlipShow()) {
        // A half turn of the whole area, matching a card shown upside down. It comes before the
        // bleed offsets are used, so those are turned along with the marks.
        Canvas.translate(FBereich->Breite(), FBereich->Hoehe());
        Canvas.scale(-1.0, -1.0);
    }
    const int32_t dx = FBereich ? FBereich->BeschnittL() : 0;
    const int32_t dy = FBereich ? FBereich->BeschnittO() : 0;
    // Handles are XORed onto the canvas, so painting them a second time takes them away again.
    // The pictures are the inverse of the colour they show on white: a plain handle inverts its
    // square, a locked one greys it, a rotated one shows green (orange under the mouse).
    Canvas.setPen(Qt::NoPen);
    // Hard edges keep the exclusive-or exact per pixel. The rotation arrows switch antialiasing on
    // for themselves within their own save and restore.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    for (int i = mpTopLeft; i < MarkPosCount; ++i) {
        const TRect &R = FMarks[static_cast<size_t>(i)];
        if (R == NoMarkRect)
            continue;
        const QRectF q(R.Left + dx, R.Top + dy, R.Width(), R.Height());
        if (FShowRotMarks) {
            // A field turned by 30 gives the top-right arrow 90 - 30 = 60 degrees clockwise, so
            // the arrows follow the field's corners.
            PaintRotMark(Canvas, q, CornerTurn(i) - FAngle);
            continue;
        }
        Canvas.save();
        Canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        if (FFixiert) {
            Canvas.fillRect(q, QColor(128, 128, 128));
        } else if (FRotated) {
            // On white, 255 exclusive-or each channel gives the visible colour: (255, 95, 255)
            // turns into the green (0, 160, 0) and (0, 90, 255) into the orange (255, 165, 0).
            Canvas.setBrush(i == FOverMarkPos ? QColor(0, 90, 255) : QColor(255, 95, 255));
            Canvas.drawEllipse(q);
        } else {
            Canvas.fillRect(q, Qt::white);
        }
        Canvas.restore();
    }
    Canvas.restore();
}

// Tests against the FMarks of the last UpdateMarks, so the marks have to be current. A locked
// field answers haFixed for any position, even one outside it; callers that need to know whether
// the point is on the field have to ask IsHit.
THitArea TFeldBasis::HitArea(int32_t X, int32_t Y)
{
    if (FFixiert)
        return haFixed;
    // For an upright field the inside wins over the handles, which lie outside it. A rotated field
    // skips this, as its upright rectangle does not match what is shown.
    if (!FRotated && X >= FWinRect.X && X <= FWinRect.X + FWinRect.Width && Y >= FWinRect.Y &&
        Y <= FWinRect.Y + FWinRect.Height)
        return haCenter;
    int Found = mpNone;
    // Where handles of a small field overlap, the first in enum order wins.
    for (int i = mpTopLeft; i < MarkPosCount; ++i)
        if (InTRect(FMarks[static_cast<size_t>(i)], X, Y)) {
            Found = i;
            break;
        }
    if (Found == mpNone) {
        // The region is brought up to date before use and may still be null, which counts as no
        // hit.
        EnsureRotRegion();
        return FRotRegion && FRotRegion->PointIsInside(X, Y) ? haCenter : haNoHit;
    }
    // In rotation mode only corners act. An edge mark still left from before the mode changed
    // gives no hit rather than a resize.
    if (FShowRotMarks) {
        const bool Corner = Found == mpTopLeft || Found == mpTopRight || Found == mpBottomRight || Found == mpBottomLeft;
        return Corner ? haRotate : haNoHit;
    }
    switch (static_cast<TMarkPos>(Found)) {
    case mpTopLeft:
        return haTLeft;
    case mpTopMiddle:
        return haTop;
    case mpTopRight:
        return haTRight;
    case mpMiddleRight:
        return haRight;
    case mpBottomRight:
        return haBRight;
    case mpBottomMiddle:
        return haBottom;
    case mpBottomLeft:
        return haBLeft;
    case mpMiddleLeft:
        return haLeft;
    case mpNone:
        break;
    }
    return haNoHit;
}

bool TFeldBasis::IsHit(TPoint HitPos)
{
    return IsHit(HitPos.X, HitPos.Y);
}

// The common test behind the other overloads, which only filter first. An upright field includes
// all four edges; a rotated one is decided by its region.
bool TFeldBasis::IsHit(int32_t X, int32_t Y)
{
    if (FRotated) {
        EnsureRotRegion();
        return FRotRegion && FRotRegion->PointIsInside(X, Y);
    }
    return X >= FWinRect.X && X <= FWinRect.X + FWinRect.Width && Y >= FWinRect.Y &&
           Y <= FWinRect.Y + FWinRect.Height;
}

bool TFeldBasis::IsHit(int32_t X, int32_t Y, const TLayoutBereich *AktBereich)
{
    // A null area means no restriction here.
    if (AktBereich && !AktBereich->InBereich(FBereich))
        return false;
    return IsHit(X, Y);
}

bool TFeldBasis::IsHit(int32_t X, int32_t Y, const TLayoutBereich *AktBereich1, const TLayoutBereich *AktBereich2)
{
    // Compares the area pointers themselves, without asking InBereich. Null is no wildcard: it
    // matches only a field that has no area.
    if (FBereich != AktBereich1 && FBereich != AktBereich2)
        return false;
    return IsHit(X, Y);
}

bool TFeldBasis::IsHit(int32_t X, int32_t Y, TFeldTypes FeldTypes)
{
    if (!FeldTypes.Contains(FFeldType))
        return false;
    return IsHit(X, Y);
}

bool TFeldBasis::IsHit(int32_t X, int32_t Y, TBereiche AktBereiche)
{
    // A field without an area has no type to compare, so it never matches.
    if (!FBereich || !AktBereiche.Contains(FBereich->BereichTyp()))
        return false;
    return IsHit(X, Y);
}

// An upright field has to lie wholly within the selection, and touching edges count as inside. For
// a rotated one the region decides, using a selection in whole units.
bool TFeldBasis::IsInRect(const TGPRectF &SelRect)
{
    if (FRotated) {
        EnsureRotRegion();
        // The far edges are rounded as sums, not as a rounded size added to a rounded origin, so
        // the two rounding errors do not add up.
        const TRect R{GpRound(SelRect.X), GpRound(SelRect.Y), GpRound(SelRect.X + SelRect.Width),
                      GpRound(SelRect.Y + SelRect.Height)};
        return FRotRegion && FRotRegion->RectIsInside(R);
    }
    return FWinRect.X >= SelRect.X && FWinRect.Y >= SelRect.Y &&
           FWinRect.X + FWinRect.Width <= SelRect.X + SelRect.Width &&
           FWinRect.Y + FWinRect.Height <= SelRect.Y + SelRect.Height;
}

// Keeps the highlighted handle for the next repaint. Upright fields are left out because their
// handles have no highlight colour. An area that is not a handle maps to mpNone and so clears the
// highlight.
void TFeldBasis::MouseOverHitArea(THitArea Area)
{
    if (!FRotated)
        return;
    TMarkPos Mark = mpNone;
    switch (Area) {
    case haTLeft:
        Mark = mpTopLeft;
        break;
    case haTop:
        Mark = mpTopMiddle;
        break;
    case haTRight:
        Mark = mpTopRight;
        break;
    case haRight:
        Mark = mpMiddleRight;
        break;
    case haBRight:
        Mark = mpBottomRight;
        break;
    case haBottom:
        Mark = mpBottomMiddle;
        break;
    case haBLeft:
        Mark = mpBottomLeft;
        break;
    case haLeft:
        Mark = mpMiddleLeft;
        break;
    default:
        break;
    }
    // Mouse moves within the same handle end here and cause no repaint.
    if (Mark == FOverMarkPos)
        return;
    FOverMarkPos = Mark;
    if (FPreview)
        FPreview->Invalidate();
}

// Works on the bounds of the rotated field, not on its upright rectangle. With X = 10 and a width
// of 40 the result is 10, 30 or 50 for left, centre or right.
float TFeldBasis::GetSnapPosX() const
{
    const TGPRectF &B = FRotBounds;
    switch (FSnapHPos) {
    case shpCenter:
        return B.X + B.Width / 2.0f;
    case shpRight:
        return B.X + B.Width;
    case shpLeft:
        break;
    }
    return B.X;
}

float TFeldBasis::GetSnapPosY() const
{
    const TGPRectF &B = FRotBounds;
    switch (FSnapVPos) {
    case svpCenter:
        return B.Y + B.Height / 2.0f;
    case svpBottom:
        return B.Y + B.Height;
    case svpTop:
        break;
    }
    return B.Y;
}

TTouchPos TFeldBasis::SnapPos() const
{
    // Numbers a three by three grid row by row from 1: vertical 1 and horizontal 2 give 1 + 3 + 2
    // = 6. The cast relies on the numeric order of the enums involved, so their values must not be
    // rearranged.
    return static_cast<TTouchPos>(1 + 3 * static_cast<int>(FSnapVPos) + static_cast<int>(FSnapHPos));
}

// Remembers the snap point as it stands before the move. It has to run before the bounds change,
// as LineIsTouched reads these values.
void TFeldBasis::StartMoving()
{
    FMovePosX = GetSnapPosX();
    FMovePosY = GetSnapPosY();
}

// Remembers the corner or edge middle being dragged, in place of the snap point. An area that is
// not a handle leaves the earlier position untouched.
void TFeldBasis::StartSizing(THitArea Area)
{
    const TGPRectF &B = FRotBounds;
    const float r = B.X + B.Width, b = B.Y + B.Height;
    const float cx = B.X + B.Width / 2.0f, cy = B.Y + B.Height / 2.0f;
    switch (Area) {
    case haTLeft:
        FMovePosX = B.X, FMovePosY = B.Y;
        break;
    case haTop:
        FMovePosX = cx, FMovePosY = B.Y;
        break;
    case haTRight:
        FMovePosX = r, FMovePosY = B.Y;
        break;
    case haLeft:
        FMovePosX = B.X, FMovePosY = cy;
        break;
    case haRight:
        FMovePosX = r, FMovePosY = cy;
        break;
    case haBLeft:
        FMovePosX = B.X, FMovePosY = b;
        break;
    case haBottom:
        FMovePosX = cx, FMovePosY = b;
        break;
    case haBRight:
        FMovePosX = r, FMovePosY = b;
        break;
    default:
        break;
    }
}

TTouchPos TFeldBasis::LineIsTouched(TGPRegion *LineRgn, TLineType LineType) const
{
    if (!LineRgn)
        return tpNone;
    const TGPRectF &B = FRotBounds;
    float x0 = B.X + (B.X - FMovePosX);
    float y0 = B.Y + (B.Y - FMovePosY);
    if (AktEditBereich)
        AktEditBereich->UpdateMousePos(x0, y0);
    struct TCand
    {
        float X, Y;
        TTouchPos Pos;
    };
    std::vector<TCand> c;
    const float w = B.Width, h = B.Height;
    // The candidates depend on the line's direction: a horizontal line can meet the top, bottom or
    // middle height, so one x is enough, and a vertical line is the reverse.
    switch (LineType) {
    case ltHorizontal:
        c = {{x0, y0, tpTopLeft}, {x0, y0 + h, tpBottomLeft}, {x0, y0 + h / 2, tpMiddleLeft}};
        break;
    case ltVertikal:
        c = {{x0, y0, tpTopLeft}, {x0 + w, y0, tpTopRight}, {x0 + w / 2, y0, tpTopCenter}};
        break;
    case ltDiagonal:
        // Order is priority, since the first point inside the region is returned: the centre, then
        // the corners, then the middles of the edges.
        c = {{x0 + w / 2, y0 + h / 2, tpMiddleCenter}, {x0, y0, tpTopLeft},          {x0 + w, y0, tpTopRight},
             {x0 + w, y0 + h, tpBottomRight},          {x0, y0 + h, tpBottomLeft},   {x0 + w / 2, y0, tpTopCenter},
             {x0 + w, y0 + h / 2, tpMiddleRight},      {x0 + w / 2, y0 + h, tpBottomCenter},
             {x0, y0 + h / 2, tpMiddleLeft}};
        break;
    }
    for (const TCand &p : c)
        if (LineRgn->IsVisible(p.X, p.Y))
            return p.Pos;
    return tpNone;
}

// Called for one field after another, it pulls the ends of the guide lines in to the nearest
// aligned field. S and E are both input and output, so the caller has to set them to the outermost
// limits first.
void TFeldBasis::GetAlignLines(float AktLeft, float AktTop, float AktRight, float AktBottom, float &LeftS,
                               float &LeftE, float &TopS, float &TopE, float &RightS, float &RightE, float &BottomS,
                               float &BottomE) const
{
    const TGPRectF &B = FRotBounds;
    const float r = B.X + B.Width, b = B.Y + B.Height;
    // With AktTop = 100 and S = 0, a field at 40 raises S to 40 and one at 70 raises it to 70; a
    // later one at 20 changes nothing. One field moves at most one end, as it lies either before
    // or after the current rectangle.
    auto Vertical = [&](float &S, float &E) {
        if (S < B.Y && B.Y < AktTop)
            S = B.Y;
        else if (AktBottom < b && b < E)
            E = b;
    };
    auto Horizontal = [&](float &S, float &E) {
        if (S < B.X && B.X < AktLeft)
            S = B.X;
        else if (AktRight < r && r < E)
            E = r;
    };
    // Edges have to match exactly, and only like with like: left with left, top with top.
    if (AktLeft == B.X)
        Vertical(LeftS, LeftE);
    if (AktTop == B.Y)
        Horizontal(TopS, TopE);
    if (AktRight == r)
        Vertical(RightS, RightE);
    if (AktBottom == b)
        Horizontal(BottomS, BottomE);
}

// Tells whether outlines need the half turn of a flipped area, and about which rectangle. Rect is
// written only when the result is true. While an area is being edited, AktEditBereich is set and
// no turn applies.
bool TFeldBasis::TurnRect(TRect &Rect, bool WithBleed) const
{
    if (!FBereich || !FBereich->FlipShow() || AktEditBereich)
        return false;
    const int32_t l = WithBleed ? FBereich->BeschnittL() : 0;
    const int32_t t = WithBleed ? FBereich->BeschnittO() : 0;
    Rect = TRect{l, t, l + GpRound(FBereich->Breite()), t + GpRound(FBereich->Hoehe())};
    return true;
}

// Toggles the frame, so a second call takes it away. That call has to come while the selection
// still holds: once neither the field nor a group above it is selected, this returns early and the
// frame stays.
void TFeldBasis::DrawFocusRect(bool)
{
    if (!IsSelectedWithGroup())
        return;
    if (FRotated)
        DrawRotFocusRect();
    else
        ToggleRectOutline(TOverlayEntry::okFocusRect);
}

void TFeldBasis::DrawMovingRect()
{
    ToggleRectOutline(TOverlayEntry::okMovingRect);
}

// The outlines are in window units: the layout window's preview moves them by its origin, which
// stands where the card area's bleed begins, as it does the rubber band.
void TFeldBasis::ToggleRectOutline(uint8_t Kind)
{
    const TRect R = GetWinRect();
    TOverlayEntry e;
    // The address tells equal outlines of different fields apart and is what RemoveOwner searches
    // for.
    e.Owner = this;
    e.Kind = static_cast<TOverlayEntry::TKind>(Kind);
    const float l = static_cast<float>(R.Left), t = static_cast<float>(R.Top);
    const float r = static_cast<float>(R.Right), b = static_cast<float>(R.Bottom);
    e.Points = {{l, t}, {r, t}, {r, b}, {l, b}};
    e.HasTurnRect = TurnRect(e.TurnRect, true);
    // Set on adding and on removing alike, so it does not tell whether an outline is showing at
    // the moment.
    FInOverlay = true;
    EditOverlay().Toggle(std::move(e));
    if (FPreview)
        FPreview->Invalidate();
}

void TFeldBasis::DrawRotFocusRect()
{
    TOverlayEntry e;
    e.Owner = this;
    e.Kind = TOverlayEntry::okRotFocus;
    // Takes the corners already rotated, in stored order; the overlay closes the polygon.
    for (const TPoint &p : FRotRect)
        e.Points.push_back(TGPPointF{static_cast<float>(p.X), static_cast<float>(p.Y)});
    e.HasTurnRect = TurnRect(e.TurnRect, true);
    FInOverlay = true;
    EditOverlay().Toggle(std::move(e));
    if (FPreview)
        FPreview->Invalidate();
}

void TFeldBasis::DrawXorPath(TGPGraphicsPath *Path)
{
    TOverlayEntry e;
    e.Owner = this;
    e.Kind = TOverlayEntry::okXorPath;
    // The path is converted into a copy, so the entry does not depend on Path after the call. A
    // null path yields an entry that draws nothing.
    e.Path = ToPainterPath(Path);
    // No bleed is added to the turn here, in contrast to the rectangle outlines.
    e.HasTurnRect = TurnRect(e.TurnRect, false);
    FInOverlay = true;
    EditOverlay().Toggle(std::move(e));
    if (FPreview)
        FPreview->Invalidate();
}

void TFeldBasis::DrawPicOutline(std::vector<TGPPointF> Points)
{
    TOverlayEntry e;
    e.Owner = this;
    e.Kind = TOverlayEntry::okPicOutline;
    e.Points = std::move(Points);
    e.HasTurnRect = TurnRect(e.TurnRect, false);
    FInOverlay = true;
    EditOverlay().Toggle(std::move(e));
    if (FPreview)
        FPreview->Invalidate();
}

void TFeldBasis::Invalidate()
{
    if (FPreview)
        FPreview->Invalidate();
}

void TFeldBasis::SetSelected(bool Value)
{
    // Selecting a field that is already selected ends here and so keeps its rotation mode.
    if (Value == FSelected)
        return;
    FSelected = Value;
    // A newly selected field starts with the sizing handles, whatever mode it was in when last
    // deselected.
    if (Value)
        FShowRotMarks = false;
}

bool TFeldBasis::IsSelectedWithGroup() const
{
    // Climbs through nested groups until one is selected or there is no further group.
    return FSelected || (FGruppe && FGruppe->IsSelectedWithGroup());
}

// FSelected is not written here; the host is told instead. Only decides whether the tree node
// itself becomes selected, while the icon changes in both cases.
void TFeldBasis::Select(bool Only)
{
    if (FInspektorNode) {
        if (Only)
            FInspektorNode->SetSelected(true);
        FInspektorNode->SetImageIndex(0);
        FInspektorNode->SetSelectedIndex(0);
    }
    FieldHost().SelectFeld(FLayer, this);
    Invalidate();
}

void TFeldBasis::Deselect()
{
    if (FInspektorNode) {
        FInspektorNode->SetSelected(false);
        // Icon 0 stands for a selected field; otherwise the area supplies the icon, with 0 again
        // if there is no area.
        const int32_t Idx = FBereich ? FBereich->ImageIdx() : 0;
        FInspektorNode->SetImageIndex(Idx);
        FInspektorNode->SetSelectedIndex(Idx);
    }
    Invalidate();
    FieldHost().SelectFeld(FLayer, this);
}

void TFeldBasis::UpdateInspektorNode()
{
    if (FInspektorNode) {
        FInspektorNode->SetText(GetFeldName());
        FInspektorNode->SetFeld(this);
        const int32_t Idx = FSelected ? 0 : (FBereich ? FBereich->ImageIdx() : 0);
        FInspektorNode->SetImageIndex(Idx);
        FInspektorNode->SetSelectedIndex(Idx);
    }
    // Runs even without a node, so the layer's frame is refreshed in either case.
    FieldHost().UpdateFrame(FLayer);
}

// Uses the first line of the text, with an ellipsis if more follows: "Anna", a line break and
// "Bonn" give "Anna…". Without text the name is built from the position, so a field never shows up
// blank.
QString TFeldBasis::GetFeldName() const
{
    const QString Text = GetText(0, false);
    if (!Text.isEmpty()) {
        // The layer panels ask this for every line they show: a plain search, no pattern to build.
        const auto end =
            std::find_if(Text.cbegin(), Text.cend(), [](QChar C) { return C == u'\r' || C == u'\n'; });
        return end == Text.cend() ? Text : Text.left(end - Text.cbegin()) + QStringLiteral("…");
    }
    const QString Head = FFeldType == ftForm ? GetTypName() : QStringLiteral("Position");
    // Positions are divided by ten for display, so 125 is passed on as 12.5.
    return Head + QStringLiteral(": ") + GermanFixed(AbsPosX() / 10.0, 2) + QStringLiteral(" / ") +
           GermanFixed(AbsPosY() / 10.0, 2);
}

QString TFeldBasis::RotateHint() const
{
    return FCanRotate ? QStringLiteral(" Klicken Sie auf das ausgewählte Objekt um zwischen Skalieren und Rotieren "
                                       "umzuschalten.")
                      : QString();
}

QString TFeldBasis::StatusText() const
{
    return QStringLiteral("~") + GetTypName() + QStringLiteral("~ auf Ebene ~") + FieldHost().AktLayerName() +
           QStringLiteral("~ ausgewählt. ") + RotateHint();
}

// The text path of curved text: its geometry in the text rectangle and its editing.

#include "TextInfo.h"

#include "GdiPStuff.h"

#include <cmath>

namespace {

// Turns the stored settings of curved text into geometry and lets the user edit that geometry.
// CreatePath builds arcs straight from the text rectangle, while the curve and Bézier kinds store
// their points as fractions of the rectangle, which KindPoints selects and Mapped converts to
// coordinates. DrawPath and FindCtrlPoint use the same mapped points, so the handles drawn are the
// ones hit. PointMove and PointAdd go the other way and store the mouse position as fractions
// again, so the points scale with the rectangle. In the rectangle {10, 20, 200, 100} the fraction
// (0.5, 0.25) lies at (110, 45).
TGPPointF ToPlane(const TGPPointF &P, const TGPRectF &R)
{
    return {R.X + P.X * R.Width, R.Y + P.Y * R.Height};
}

// Relies on the order of TTextPfadTyp: four arc kinds stand before tptKurve and the other four
// after tptBezier7. A kind added between them changes the answer.
bool IsArcKind(TTextPfadTyp Kind)
{
    return Kind < tptKurve || (Kind >= tptEllipseObenU && Kind <= tptKreisUntenU);
}

// Keeps the order and number of the points, so an index into the result is also an index into the
// stored array.
std::vector<TGPPointF> Mapped(const TPointFDynArray &Points, const TGPRectF &R)
{
    std::vector<TGPPointF> result;
    result.reserve(Points.size());
    for (const TGPPointF &p : Points)
        result.push_back(ToPlane(p, R));
    return result;
}

// Mouse near a path: inside its outline widened by the shared pen of width 9.
bool NearPath(const TGPGraphicsPath &Path, const TGPPointF &MousePos)
{
    // The pen is shared, so its width is set on every call. Width 9 accepts the mouse up to 4.5
    // units to either side of the line.
    TGPPen *pen = GPPen();
    pen->SetWidth(9);
    // Widen replaces the figure by its outline, so it works on a copy and the caller's path stays
    // as it is.
    TGPGraphicsPath widened(&Path);
    widened.Widen(pen, nullptr, 0.25f);
    return widened.IsVisible(MousePos);
}

} // namespace

const std::vector<TTextPfadTypName> &TextPfadTypNames()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // order differs from the enum's, so a list index has to be translated through Value and not
    // cast to TTextPfadTyp.
    static const std::vector<TTextPfadTypName> names{
        {QStringLiteral("Obere Hälfte einer Ellipse (obere Objektfläche)"), tptEllipseObenO},
        {QStringLiteral("Obere Hälfte einer Ellipse (untere Objektfläche)"), tptEllipseObenU},
        {QStringLiteral("Untere Hälfte einer Ellipse (obere Objektfläche)"), tptEllipseUntenO},
        {QStringLiteral("Untere Hälfte einer Ellipse (untere Objektfläche)"), tptEllipseUntenU},
        {QStringLiteral("Obere Hälfte eines Kreises (obere Objektfläche)"), tptKreisObenO},
        {QStringLiteral("Obere Hälfte eines Kreises (untere Objektfläche)"), tptKreisObenU},
        {QStringLiteral("Untere Hälfte eines Kreises (obere Objektfläche)"), tptKreisUntenO},
        {QStringLiteral("Untere Hälfte eines Kreises (untere Objektfläche)"), tptKreisUntenU},
        {QStringLiteral("Eine Kurve mit %d Verlaufspunkten"), tptKurve},
        {QStringLiteral("Einer Bézierkurve mit einem Stützpunkt"), tptBezier3},
        {QStringLiteral("Einer Bézierkurve mit zwei Stützpunkten"), tptBezier4},
        {QStringLiteral("Zweier Bézierkurven mit je einem Stützpunkt"), tptBezier5},
        {QStringLiteral("Zweier Bézierkurven mit je zwei Stützpunkten"), tptBezier7},
    };
    return names;
}

TPointFDynArray *TTextInfo::KindPoints()
{
    // Shares the selection with the const overload. Casting const away is legitimate because this
    // object is itself not const.
    return const_cast<TPointFDynArray *>(std::as_const(*this).KindPoints());
}

// Null for the eight arc kinds, which have no points to edit. Callers use that to tell the two
// groups apart.
const TPointFDynArray *TTextInfo::KindPoints() const
{
    switch (FTextPfadTyp) {
    case tptKurve:
        return &FCurvePts;
    case tptBezier3:
        return &FBezier3Pts;
    case tptBezier4:
        return &FBezier4Pts;
    case tptBezier5:
        return &FBezier5Pts;
    case tptBezier7:
        return &FBezier7Pts;
    default:
        return nullptr;
    }
}

std::unique_ptr<TGPGraphicsPath> TTextInfo::CreatePath(const TGPRectF &TxtRect, float Offset) const
{
    const TTextPfadTyp kind = FTextPfadTyp;
    if (kind > tptKreisUntenU)
        return nullptr;
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    // The arc is half of an ellipse whose bounding box starts as the text rectangle. First the box
    // is inset and shifted, then squared for the circle kinds, and last the half is chosen.
    if (IsArcKind(kind)) {
        float x = TxtRect.X, y = TxtRect.Y, w = TxtRect.Width, h = TxtRect.Height;
        const float o = Offset;
        // With a width of 100 and Offset 10 the box starts 10 further right and is 80 wide. The
        // height stays, because Offset acts vertically only as a shift.
        if (1.8f * w > o) {
            x += o;
            w -= 2 * o;
        }
        switch (kind) {
        case tptEllipseObenO:
        case tptKreisObenO:
            // An offset too large for the height is replaced by a quarter of it: with h = 40 and
            // Offset 80, 72 is not above 80, so the box moves by 10.
            y += 1.8f * h > o ? o : h / 4;
            break;
        case tptEllipseUntenO:
        case tptKreisUntenO:
            y -= 1.8f * h > o ? o : h / 4;
            break;
        case tptEllipseObenU:
        case tptKreisObenU:
            // Half a height down puts the crown of the arc on the middle line and its ends on the
            // lower edge: for y = 0 and h = 100 the box spans 50 to 150 and the upper half 50 to
            // 100.
            y += h / 2;
            break;
        default:
            y -= h / 2;
            break;
        }
        const bool circle = kind == tptKreisObenO || kind == tptKreisUntenO || kind == tptKreisObenU ||
                            kind == tptKreisUntenU;
        if (circle) {
            // The largest square, centred in the box already shifted: 200 by 100 gives a circle of
            // diameter 100 that starts 50 further right.
            const float d = std::min(w, h);
            x += (w - d) / 2;
            y += (h - d) / 2;
            w = d;
            h = d;
        }
        const bool upper = kind == tptEllipseObenO || kind == tptEllipseObenU || kind == tptKreisObenO ||
                           kind == tptKreisObenU;
        // Both halves start at 180 degrees, the left end. A positive sweep runs clockwise over the
        // top, a negative one through the bottom, so either path leads from left to right.
        path->AddArc(x, y, w, h, 180, upper ? 180.0f : -180.0f);
        return path;
    }
    // KindPoints is not null here, since the arc kinds have returned and the remaining five each
    // have an array. The Bézier cases use fixed indices and need 3, 4, 5 or 7 points.
    const std::vector<TGPPointF> p = Mapped(*KindPoints(), TxtRect);
    switch (kind) {
    case tptKurve:
        path->AddCurve(p.data(), static_cast<INT>(p.size()));
        break;
    case tptBezier3:
        // AddBezier takes two control points, so the single one is passed twice.
        path->AddBezier(p[0], p[1], p[1], p[2]);
        break;
    case tptBezier4:
        path->AddBezier(p[0], p[1], p[2], p[3]);
        break;
    case tptBezier5:
        // Both curves use p[2], which joins them without a gap. With seven points p[3] has that
        // role.
        path->AddBezier(p[0], p[1], p[1], p[2]);
        path->AddBezier(p[2], p[3], p[3], p[4]);
        break;
    default:
        path->AddBezier(p[0], p[1], p[2], p[3]);
        path->AddBezier(p[3], p[4], p[5], p[6]);
        break;
    }
    return path;
}

void TTextInfo::DrawPath(TMyGraphics *Graphics, const TGPRectF &TxtRect, float Size) const
{
    if (!Graphics)
        return;
    // Drawn without an offset, so the line matches the handles, which are mapped from the plain
    // rectangle.
    const std::unique_ptr<TGPGraphicsPath> path = CreatePath(TxtRect, 0);
    if (!path)
        return;
    TGPPen pathPen(0xFFFF0000, 1);
    Graphics->DrawPath(&pathPen, path.get());
    const TPointFDynArray *points = KindPoints();
    if (!points)
        return;
    const std::vector<TGPPointF> p = Mapped(*points, TxtRect);
    const size_t n = p.size();
    TGPPen ctrlPen(0xFF008000, 1);
    ctrlPen.SetDashStyle(DashStyleDash);
    // Joins handles by index to show which end of a curve a control point pulls. The free curve
    // gets no such lines because it runs through its points.
    auto dashed = [&](size_t a, size_t b) { Graphics->DrawLine(&ctrlPen, p[a], p[b]); };
    switch (FTextPfadTyp) {
    case tptBezier3:
        dashed(0, 1);
        dashed(1, 2);
        break;
    case tptBezier4:
        dashed(0, 1);
        dashed(2, 3);
        break;
    case tptBezier5:
        for (size_t i = 0; i < 4; ++i)
            dashed(i, i + 1);
        break;
    case tptBezier7:
        dashed(0, 1);
        dashed(2, 3);
        dashed(3, 4);
        dashed(5, 6);
        break;
    default:
        break;
    }
    const float s = Size;
    for (size_t i = 0; i < n; ++i) {
        const TGPPointF &c = p[i];
        // The shape shows how a point can be dragged: diamonds mark the ends, which PointMove
        // moves only vertically, and discs the inner points.
        if (i == 0 || i + 1 == n) {
            const TGPPointF diamond[4] = {{c.X, c.Y - s}, {c.X + s, c.Y}, {c.X, c.Y + s}, {c.X - s, c.Y}};
            Graphics->FillPolygon(GPBlackBrush(), diamond, 4);
        } else {
            Graphics->FillEllipse(GPBlackBrush(), c.X - s, c.Y - s, 2 * s + 1, 2 * s + 1);
        }
    }
}

int32_t TTextInfo::FindCtrlPoint(const TGPPointF &MousePos, const TGPRectF &TxtRect, float Size) const
{
    const TPointFDynArray *points = KindPoints();
    if (!points || points->empty())
        return -2;
    const std::vector<TGPPointF> p = Mapped(*points, TxtRect);
    auto hit = [&](const TGPPointF &c) {
        return c.X - Size <= MousePos.X && MousePos.X <= c.X + Size && c.Y - Size <= MousePos.Y &&
               MousePos.Y <= c.Y + Size;
    };
    // The last point is left out here because it is reported as -1. Where handles overlap, the
    // lowest index wins.
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if (hit(p[i]))
            return static_cast<int32_t>(i);
    return hit(p.back()) ? -1 : -2;
}

void TTextInfo::PointMove(const TGPPointF &MousePos, const TGPRectF &TxtRect, int32_t PointIdx)
{
    TPointFDynArray *points = KindPoints();
    if (!points || points->empty())
        return;
    const int32_t n = static_cast<int32_t>(points->size());
    // Accepts what FindCtrlPoint returns: -1 becomes the last index, and -2 fails the range check
    // below.
    const int32_t index = PointIdx == -1 ? n - 1 : PointIdx;
    if (index < 0 || index >= n)
        return;
    TGPPointF &p = (*points)[static_cast<size_t>(index)];
    // A rectangle without width or height has no fractions to offer; the old ones stay.
    const bool hasWidth = TxtRect.Width != 0 && std::isfinite(TxtRect.Width);
    const bool hasHeight = TxtRect.Height != 0 && std::isfinite(TxtRect.Height);
    if (hasHeight) {
        const float y = (MousePos.Y - TxtRect.Y) / TxtRect.Height;
        // In a rectangle with Y = 100 and height 50, a mouse at 170 gives 1.4. An end point is
        // held at 1, while an inner point keeps 1.4 and may lie outside the rectangle.
        if (std::isfinite(y))
            p.Y = index == 0 || index == n - 1 ? std::clamp(y, 0.0f, 1.0f) : y;
    }
    if (index != 0 && index != n - 1 && hasWidth) {
        const float x = (MousePos.X - TxtRect.X) / TxtRect.Width;
        if (std::isfinite(x))
            p.X = x;
    }
}

// Works on the free curve's points whatever kind is set. The curve is flattened into short lines
// that are tested one after the other, while seg tracks the stored point that ends the current
// section.
int32_t TTextInfo::PointAdd(const TGPPointF &MousePos, const TGPRectF &TxtRect)
{
    if (FCurvePts.size() < 2)
        return -1;
    const std::vector<TGPPointF> p = Mapped(FCurvePts, TxtRect);
    TGPGraphicsPath curve;
    curve.AddCurve(p.data(), static_cast<INT>(p.size()));
    curve.Flatten(nullptr, 0.25f);
    TPathData data;
    curve.GetPathData(data);
    size_t seg = 1;
    TGPPointF next = p[1];
    int32_t result = -1;
    for (int32_t i = 0; i + 1 < data.Count && result < 0; ++i) {
        TGPGraphicsPath line;
        line.AddLine(data.Points[i], data.Points[i + 1]);
        if (NearPath(line, MousePos))
            result = static_cast<int32_t>(seg);
        const TGPPointF &f = data.Points[i + 1];
        // The curve passes through its points, so a flattened point within 0.5 of the next one
        // means that section is done. A hit between points 1 and 2 therefore gives seg = 2, and
        // the new point goes in at index 2, between them.
        if (std::hypot(f.X - next.X, f.Y - next.Y) <= 0.5f && seg + 1 < p.size()) {
            ++seg;
            next = p[seg];
        }
    }
    if (result < 0)
        return -1;
    // A rectangle without width or height gives the new point the place of its neighbour.
    TGPPointF added = FCurvePts[static_cast<size_t>(result - 1)];
    if (TxtRect.Width != 0 && std::isfinite((MousePos.X - TxtRect.X) / TxtRect.Width))
        added.X = (MousePos.X - TxtRect.X) / TxtRect.Width;
    if (TxtRect.Height != 0 && std::isfinite((MousePos.Y - TxtRect.Y) / TxtRect.Height))
        added.Y = (MousePos.Y - TxtRect.Y) / TxtRect.Height;
    FCurvePts.insert(FCurvePts.begin() + result, added);
    return result;
}

void TTextInfo::PointDel(int32_t PointIdx)
{
    // At least three points remain after a deletion. The -1 and -2 that FindCtrlPoint can return
    // are turned away by the range check that follows.
    if (FCurvePts.size() < 4)
        return;
    if (PointIdx < 0 || PointIdx >= static_cast<int32_t>(FCurvePts.size()))
        return;
    FCurvePts.erase(FCurvePts.begin() + PointIdx);
}

// Tests the whole curve at once, with the same tolerance as PointAdd, but without telling which
// section was hit.
bool TTextInfo::CurveIsHit(const TGPPointF &MousePos, const TGPRectF &TxtRect) const
{
    if (FCurvePts.size() < 2)
        return false;
    const std::vector<TGPPointF> p = Mapped(FCurvePts, TxtRect);
    TGPGraphicsPath curve;
    curve.AddCurve(p.data(), static_cast<INT>(p.size()));
    return NearPath(curve, MousePos);
}

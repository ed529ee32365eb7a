/*
 * Paints two-colour fills into rectangles and paths, draws runs of gradient bands through a colour
 * list, and reads fill settings from several stored formats. GpBlendFillRect and GpBlendFillPath
 * choose by style between a solid brush, LinearBrush, a gradient from outline to centre, conic
 * wedges and FillShapeStyle. The clipping variants set a clip and hand over to GpBlendFillRect.
 * The band functions all end in DrawBands, which moves the caller's index on so that a following
 * call continues the colour sequence. Clip and smoothing changes are made under a
 * TGraphicsStateGuard, so a caller's state is not left altered.
 */
#include "BlendFill.h"
#include "GraphicsStateGuard.h"

#include "Colors.h"
#include "Filer.h"
#include "GdiPStuff.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// BlendFillTypeText indexes this table with the style's value, so the order must follow the
// enumeration. An entry too few would still compile and leave a null pointer at the end.
constexpr std::array<const char16_t *, BlendFillTypeCount> FillTexts = {
    u"einfarbig 1",
    u"einfarbig 2",
    u"vertikal",
    u"vert. zur Mitte",
    u"horizontal",
    u"horz. zur Mitte",
    u"Quadrat mittig",
    u"Q obenlinks",
    u"Q obenrechts",
    u"Q untenlinks",
    u"Q untenrechts",
    u"Rechteck mittig",
    u"R obenlinks",
    u"R obenrechts",
    u"R untenlinks",
    u"R untenrechts",
    u"Kreis",
    u"Ellipse",
    u"Abgr. Rechteck",
    u"Oval",
    u"konisch",
    u"diag. von obenlinks",
    u"diag. von obenrechts",
    u"diag. von untenlinks",
    u"diag. von untenrechts",
    u"vertikal (umgekehrt)",
    u"horizontal (umgekehrt)",
    u"nach außen",
    u"nach innen",
    u"diag. / nach innen",
    u" diag. \\ nach innen",
};

// The styles of the oldest files.
constexpr std::array<TBlendFillType, 8> OldFillStyles = {bfColor1,  bfColor2,  bfVert,     bfHorz,
                                                         bfSquareM, bfRectM,   bfCircular, bfElliptic};

// Stands in for each stored style number that cannot be mapped, in the old and the newer formats
// alike.
constexpr TBlendFillType DefaultFill = bfVert;

// A damaged or future record must not choose beyond the table.
TBlendFillType FillFromStored(int32_t Value)
{
    // Only the low byte counts, so 258 is read as style 2.
    const int32_t low = Value & 0xFF;
    return IsValidBlendFillType(low) ? static_cast<TBlendFillType>(low) : DefaultFill;
}

// Grows to all four sides, so the centre stays put: 100 by 50 at the origin grown by 1 becomes 102
// by 52 at (-1, -1).
TGPRectF Grown(const TGPRectF &R, float By)
{
    return TGPRectF{R.X - By, R.Y - By, R.Width + 2 * By, R.Height + 2 * By};
}

// The linear brush of the linear and diagonal styles over Rect; null for other styles.
std::unique_ptr<TGPLinearGradientBrush> LinearBrush(const TGPRectF &Rect, ARGB C1, ARGB C2, TBlendFillType Fill)
{
    using B = TGPLinearGradientBrush;
    // A blend factor of 0 is pure C1 and 1 is pure C2, so these styles run from C1 at one edge to
    // C2 in the middle and back to C1.
    static constexpr REAL MidFactors[] = {0, 1, 0};
    static constexpr REAL MidPositions[] = {0, 0.5f, 1};
    // The diagonal styles peak at 0.8: even the middle line keeps a fifth of C1, and half the
    // change already happens in the first fifth of the way.
    static constexpr REAL DiagFactors[] = {0, 0.5f, 0.8f, 0.5f, 0};
    static constexpr REAL DiagPositions[] = {0, 0.2f, 0.5f, 0.8f, 1};
    std::unique_ptr<B> brush;
    switch (Fill) {
    case bfVert:
    case bfVertM:
        brush = std::make_unique<B>(Rect, C1, C2, LinearGradientModeVertical);
        break;
    case bfHorz:
    case bfHorzM:
        brush = std::make_unique<B>(Rect, C1, C2, LinearGradientModeHorizontal);
        break;
    // The reversed styles are the plain ones with the colours exchanged.
    case bfVertR:
        brush = std::make_unique<B>(Rect, C2, C1, LinearGradientModeVertical);
        break;
    case bfHorzR:
        brush = std::make_unique<B>(Rect, C2, C1, LinearGradientModeHorizontal);
        break;
    // Angles turn clockwise from the x axis, so C1 lies where the direction starts: 45 begins at
    // the top left, 135 at the top right, -45 at the bottom left and 225 at the bottom right. The
    // false keeps the angle true instead of bending it to the rectangle's proportions.
    case bfDiagTL:
        brush = std::make_unique<B>(Rect, C1, C2, REAL(45), false);
        break;
    case bfDiagTR:
        brush = std::make_unique<B>(Rect, C1, C2, REAL(135), false);
        break;
    case bfDiagBL:
        brush = std::make_unique<B>(Rect, C1, C2, REAL(-45), false);
        break;
    case bfDiagBR:
        brush = std::make_unique<B>(Rect, C1, C2, REAL(225), false);
        break;
    case bfDiagForew:
        brush = std::make_unique<B>(Rect, C1, C2, LinearGradientModeForwardDiagonal);
        break;
    case bfDiagBackw:
        brush = std::make_unique<B>(Rect, C1, C2, LinearGradientModeBackwardDiagonal);
        break;
    default:
        // Both fill functions use the null as their test whether a style is linear, so a new
        // linear style needs a case here and no change there.
        return nullptr;
    }
    if (Fill == bfVertM || Fill == bfHorzM)
        brush->SetBlend(MidFactors, MidPositions, 3);
    else if (Fill == bfDiagForew || Fill == bfDiagBackw)
        brush->SetBlend(DiagFactors, DiagPositions, 5);
    return brush;
}

// Edge colour first, centre colour second.
std::unique_ptr<TGPPathGradientBrush> OuterInnerBrush(const TGPGraphicsPath *Path, ARGB Edge, ARGB Centre)
{
    auto brush = std::make_unique<TGPPathGradientBrush>(Path);
    const ARGB colors[] = {Edge, Centre};
    // In a path gradient position 0 is the outline and 1 the centre point. The outward style uses
    // the same brush with its colours exchanged.
    static constexpr REAL positions[] = {0, 1};
    brush->SetInterpolationColors(colors, positions, 2);
    return brush;
}

// Builds the outline for FillShapeStyleClipped. Squares, the circle and the rectangle styles are
// laid on the area rounded to whole units, the ellipse and the rounded shapes on the exact area;
// ShapeBox has to make the same choice or the two ways of filling would differ in place.
std::unique_ptr<TGPGraphicsPath> ShapePath(const TGPRectF &Rect, TBlendFillType Fill)
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    const TRect whole = GpRectFToTRect(Rect);
    // Horizontal: 0 left, 1 right, 2 centre; vertical: 0 top, 1 centre, 2 bottom.
    auto square = [&](int h, int v) { return GpRectFromTRect(FitSquareInRect(whole, h, v)); };
    const float minSide = std::min(Rect.Width, Rect.Height);
    switch (Fill) {
    case bfSquareM:
        path->AddRectangle(square(2, 1));
        break;
    case bfSquareTL:
        path->AddRectangle(square(0, 0));
        break;
    case bfSquareTR:
        path->AddRectangle(square(1, 0));
        break;
    case bfSquareBL:
        path->AddRectangle(square(0, 2));
        break;
    case bfSquareBR:
        path->AddRectangle(square(1, 2));
        break;
    case bfCircular:
        path->AddEllipse(square(2, 1));
        break;
    case bfElliptic:
        path->AddEllipse(Rect);
        break;
    case bfRounded:
        AddRoundRectPath(path.get(), Rect, minSide / 10, minSide / 10);
        break;
    case bfOval:
        // Corners of half the shorter side leave no straight piece on the short ends: an area of
        // 200 by 60 gets corners of 30.
        AddRoundRectPath(path.get(), Rect, minSide / 2, minSide / 2);
        break;
    default: // the rectangle styles
        path->AddRectangle(GpRectFromTRect(whole));
        break;
    }
    return path;
}

// Corner styles have their gradient centre in a corner of the area itself. For the others the
// answer is false and Centre is left as it was, so the caller has to supply its own or keep the
// brush's default.
bool CentreOf(const TGPRectF &R, TBlendFillType Fill, TGPPointF &Centre)
{
    switch (Fill) {
    case bfSquareTL:
    case bfRectTL:
        Centre = {R.X, R.Y};
        return true;
    case bfSquareTR:
    case bfRectTR:
        Centre = {R.X + R.Width, R.Y};
        return true;
    case bfSquareBL:
    case bfRectBL:
        Centre = {R.X, R.Y + R.Height};
        return true;
    case bfSquareBR:
    case bfRectBR:
        Centre = {R.X + R.Width, R.Y + R.Height};
        return true;
    default:
        return false;
    }
}

// Selects how FillShapeStyle measures distance: as in an ellipse for these shapes, as in a
// rectangle for the rest.
bool RoundShape(TBlendFillType Fill)
{
    return Fill == bfCircular || Fill == bfElliptic || Fill == bfRounded || Fill == bfOval;
}

// The box of a shape style's shape: the square, the circle's square, the area or its rounding
// to whole units, as ShapePath lays them out.
TGPRectF ShapeBox(const TGPRectF &Rect, TBlendFillType Fill)
{
    const TRect whole = GpRectFToTRect(Rect);
    auto square = [&](int h, int v) { return GpRectFFromTRect(FitSquareInRect(whole, h, v)); };
    switch (Fill) {
    case bfSquareM:
    case bfCircular:
        return square(2, 1);
    case bfSquareTL:
        return square(0, 0);
    case bfSquareTR:
        return square(1, 0);
    case bfSquareBL:
        return square(0, 2);
    case bfSquareBR:
        return square(1, 2);
    case bfElliptic:
    case bfRounded:
    case bfOval:
        return Rect;
    default:
        return GpRectFFromTRect(whole);
    }
}

// The old way, for focus scales: colour 1 outside the shape, the gradient clipped to it.
void FillShapeStyleClipped(TGPGraphics *Graphics, const TGPRectF &Rect, ARGB C1, ARGB C2, TBlendFillType Fill,
                           bool UseFocusScales, float XScale, float YScale)
{
    const auto shape = ShapePath(Rect, Fill);
    // The centred rectangle is the whole area, so it has no surround to paint.
    if (Fill != bfRectM) {
        TGraphicsStateGuard guard(Graphics);
        // With see-through colours the surround must leave the shape out, since the gradient would
        // otherwise blend over a layer of C1. Opaque colours simply cover it.
        if (GpColorAlpha(C1) < 255 || GpColorAlpha(C2) < 255)
            Graphics->SetClip(shape.get(), CombineModeExclude);
        TGPSolidBrush outside(C1);
        Graphics->FillRectangle(&outside, Rect);
    }
    TGPPathGradientBrush brush(shape.get());
    brush.SetCenterColor(C2);
    brush.SetSurroundColor(C1);
    TGPPointF centre;
    // Without a corner the brush keeps the centre it derived from the path.
    if (CentreOf(Rect, Fill, centre))
        brush.SetCenterPoint(centre);
    if (UseFocusScales)
        brush.SetFocusScales(XScale, YScale);
    TGraphicsStateGuard guard(Graphics);
    if (Fill != bfRectM)
        Graphics->SetClip(shape.get(), CombineModeIntersect);
    Graphics->FillRectangle(&brush, Rect);
}

// Styles 6 to 19: C1 around the shape, a path gradient from C1 at its edge to C2 at its centre.
// Both come from one path gradient over the shape grown about the gradient's centre until it
// covers the whole area: up to the shape's own edge the blend holds colour 1, inside it runs
// as over the shape itself. One fill leaves no seam where the shape meets its surround, with
// see-through colours as with opaque ones, and reaches right up to the area's edges where a
// corner style's shape ends on them.
void FillShapeStyle(TGPGraphics *Graphics, const TGPRectF &Rect, ARGB C1, ARGB C2, TBlendFillType Fill,
                    bool UseFocusScales, float XScale, float YScale)
{
    const TGPRectF box = ShapeBox(Rect, Fill);
    TGPPointF c;
    // The styles that are not tied to a corner have their centre in the middle of the shape's box.
    if (!CentreOf(Rect, Fill, c))
        c = {box.X + box.Width / 2, box.Y + box.Height / 2};
    // Half the shape's extent about the centre, the same both ways: a shape that ends at its
    // centre (a corner style) is mirrored over it, which leaves the gradient inside unchanged.
    const double ex = std::max(c.X - box.X, box.X + box.Width - c.X);
    // For a corner style one of the two distances is 0 and the other the full side: a square of
    // 100 at the top left gives 100 both ways, so the mirrored shape is 200 wide around that
    // corner.
    const double ey = std::max(c.Y - box.Y, box.Y + box.Height - c.Y);
    // Written as !(ex > 0) so that an extent that is not a number is caught along with an empty
    // one; either would spoil the divisions below. The centred rectangle has no surround and needs
    // no growing.
    if (UseFocusScales || Fill == bfRectM || !(ex > 0) || !(ey > 0)) {
        FillShapeStyleClipped(Graphics, Rect, C1, C2, Fill, UseFocusScales, XScale, YScale);
        return;
    }
    const bool round = RoundShape(Fill);
    // How far out, in shape sizes, the area's corners lie; for the rounded rectangles the
    // inscribed ellipse gives an upper bound.
    double reach = 1.0;
    for (const double x : {double(Rect.X), double(Rect.X) + Rect.Width})
        for (const double y : {double(Rect.Y), double(Rect.Y) + Rect.Height}) {
            const double sx = std::abs(x - c.X) / ex, sy = std::abs(y - c.Y) / ey;
            // Measures each corner of the area in multiples of the shape's own half size. For a
            // circle of radius 50 in the middle of an area of 200 by 100, a corner gives sx = 2
            // and sy = 1, so the reach is about 2.236.
            reach = std::max(reach, round ? std::hypot(sx, sy) : std::max(sx, sy));
        }
    // The small surplus keeps the area's corners inside the grown outline despite rounding, as
    // nothing is painted beyond it. Since reach is at least 1, k is at least 1.02, which also
    // keeps the blend positions below apart. The example above gives k = 2.268.
    const double k = reach * 1.01 + 0.01;
    // Coordinates that overflow paint nothing.
    if (!std::isfinite(k))
        return;
    const TGPRectF grown{float(c.X - k * ex), float(c.Y - k * ey), float(2 * k * ex), float(2 * k * ey)};
    TGPGraphicsPath shape(FillModeAlternate);
    const float minSide = std::min(Rect.Width, Rect.Height);
    switch (Fill) {
    case bfCircular:
    case bfElliptic:
        shape.AddEllipse(grown);
        break;
    case bfRounded:
        // The corners grow by the same factor as the sides, so the grown outline is a true
        // enlargement and the gradient's lines inside keep the form of the original shape.
        AddRoundRectPath(&shape, grown, float(k * minSide / 10), float(k * minSide / 10));
        break;
    case bfOval:
        AddRoundRectPath(&shape, grown, float(k * minSide / 2), float(k * minSide / 2));
        break;
    default:
        shape.AddRectangle(grown);
        break;
    }
    TGPPathGradientBrush brush(&shape);
    brush.SetCenterColor(C2);
    brush.SetSurroundColor(C1);
    brush.SetCenterPoint(c);
    const REAL factors[] = {0, 0, 1};
    // Position 0 is the grown outline and 1 the centre, so the shape's own edge lies at 1 - 1/k,
    // about 0.559 for the circle above. Up to there the factor stays 0, which is plain C1; from
    // there it rises to C2 at the centre.
    const REAL positions[] = {0, REAL(1 - 1 / k), 1};
    brush.SetBlend(factors, positions, 3);
    Graphics->FillRectangle(&brush, Rect);
}

// Entry i of a table of Steps + 1 colours from C2 (entry 0) to C1 (entry Steps).
ARGB ConicEntry(ARGB C1, ARGB C2, int32_t i, int32_t Steps)
{
    // Mixes all four channels alike, alpha included. With 255 in C1 and 0 in C2, entry 64 of 128
    // is 127.5 and rounds to 128. Steps must not be 0, which ConicSteps ensures.
    ARGB result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double c1 = (C1 >> shift) & 0xFF;
        const double c2 = (C2 >> shift) & 0xFF;
        result |= ARGB(RoundHalfEven(c2 + i * (c1 - c2) / Steps) & 0xFF) << shift;
    }
    return result;
}

// Wedges per half turn: 128, unless a wedge would then be wider than a device pixel where Rect
// ends (a print at 600 dpi), in which case as many as keep it to one.
int32_t ConicSteps(TGPGraphics *Graphics, const TGPRectF &Rect)
{
    constexpr int32_t Steps = 128;
    constexpr int32_t MaxSteps = 4096;
    // The origin and the two unit points show how long one unit is on the device in either
    // direction, whatever the rotation; the larger scale counts.
    TGPPointF p[3] = {{0, 0}, {1, 0}, {0, 1}};
    // Without a usable transform the basic number has to do.
    if (Graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3) != Ok)
        return Steps;
    const double scale = std::max(std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y),
                                  std::hypot(p[2].X - p[0].X, p[2].Y - p[0].Y));
    // Length in device pixels of half a circle through the corners of Rect. An area of 300 by 400
    // at scale 1 has a diagonal of 500 and a half turn of 785.4, so 786 wedges; 30 by 40 gives
    // 78.5 and stays at 128.
    const double halfTurn = std::numbers::pi * std::hypot(Rect.Width, Rect.Height) / 2 * scale;
    if (!std::isfinite(halfTurn) || halfTurn <= Steps)
        return Steps;
    // The upper limit bounds the drawing time on very large outputs, as each step fills two
    // polygons.
    return static_cast<int32_t>(std::min<double>(std::ceil(halfTurn), MaxSteps));
}

// Horizontal lines the bands up along the width instead of the height. Reversed starts them at the
// far end and turns each band's gradient round as well.
struct TBandLayout
{
    bool Horizontal;
    bool Reversed;
};

// Index is read and written: it names the colour the first band starts with and is left at the
// colour the last one ended with, so bands drawn by a later call join on without a jump.
void DrawBands(TGPGraphics *Graphics, const TGPRectF &Rect, const TColors &Colors, int32_t &Index, int32_t Count,
               float BandWidth, TBandLayout Layout)
{
    if (Count <= 0 || Colors.empty())
        return;
    const int32_t size = static_cast<int32_t>(Colors.size());
    // An index left over from a longer colour list starts again at the first colour.
    if (Index < 0 || Index >= size)
        Index = 0;
    const float length = Layout.Horizontal ? Rect.Width : Rect.Height;
    // What the bands leave free, or take too much, is shared out evenly so that they fill the
    // length: 4 bands of 20 in a length of 100 give 20 + 20 / 4 = 25.
    const float pitch = BandWidth + (length - Count * BandWidth) / Count;
    // Each band is drawn one unit longer than its share, 26 in the example, so that rounding
    // leaves no gap before the next. A single band stays within the length.
    const float drawn = std::min(length / Count + 1, length);
    for (int32_t k = 0; k < Count; ++k) {
        const ARGB first = GpColorFromTColor(Colors[Index]);
        // Advancing before the second colour is read makes it the first colour of the next band.
        // With 3 colours and 4 bands from index 0 the pairs are 0-1, 1-2, 2-0 and 0-1, and Index
        // ends at 1.
        Index = Index + 1 < size ? Index + 1 : 0;
        const ARGB second = GpColorFromTColor(Colors[Index]);
        TGPRectF band = Rect;
        float &start = Layout.Horizontal ? band.X : band.Y;
        float &extent = Layout.Horizontal ? band.Width : band.Height;
        const float origin = Layout.Horizontal ? Rect.X : Rect.Y;
        // Counted from the far end: with length 100, pitch 25 and 26 drawn, band 0 starts at 74
        // and band 1 at 49.
        start = Layout.Reversed ? origin + length - k * pitch - drawn : origin + k * pitch;
        extent = drawn;
        const auto mode = Layout.Horizontal ? LinearGradientModeHorizontal : LinearGradientModeVertical;
        // The exchanged colours put the first colour at the far edge, where a reversed run begins.
        TGPLinearGradientBrush brush(band, Layout.Reversed ? second : first, Layout.Reversed ? first : second, mode);
        Graphics->FillRectangle(&brush, band);
    }
}

void DrawBandsInBitmap(TGPBitmap *Bitmap, const TGPRectF &Rect, const TColors &Colors, int32_t &Index,
                       int32_t Count, float BandWidth, TBandLayout Layout)
{
    TGPGraphics graphics(Bitmap);
    // Makes Rect and BandWidth count in pixels, whatever resolution the bitmap carries.
    graphics.SetPageUnit(UnitPixel);
    DrawBands(&graphics, Rect, Colors, Index, Count, BandWidth, Layout);
}

} // namespace

QString BlendFillTypeText(TBlendFillType Fill)
{
    return IsValidBlendFillType(Fill) ? QString::fromUtf16(FillTexts[Fill]) : QString();
}

// The oldest record has no alpha, so both colours become opaque. Its style number indexes
// OldFillStyles: 3 gives bfHorz, while 8 or a negative number falls back to the default. The order
// of the reads is the stored order and must stay.
void ReadColorInfoV2(TReader &Reader, TColorInfo &Info)
{
    Info.ciColor1 = static_cast<TColor>(Reader.ReadInteger());
    Info.ciColor2 = static_cast<TColor>(Reader.ReadInteger());
    Info.ciAlpha1 = 255;
    Info.ciAlpha2 = 255;
    const int32_t old = Reader.ReadInteger();
    Info.ciFill = old >= 0 && old < int32_t(OldFillStyles.size()) ? OldFillStyles[old] : DefaultFill;
    Info.ciUsed = true;
}

void ReadColorInfoV3(TReader &Reader, TColorInfo &Info)
{
    auto take = [&](TColor &Color, uint8_t &Alpha) {
        Color = static_cast<TColor>(Reader.ReadInteger());
        Alpha = 255;
        // This format expresses full transparency by a special colour value. It becomes white with
        // alpha 0, so the marker itself does not reach the drawing code as a colour.
        if (Color == clTransparentFill) {
            Color = 0x00FFFFFF;
            Alpha = 0;
        }
    };
    take(Info.ciColor1, Info.ciAlpha1);
    take(Info.ciColor2, Info.ciAlpha2);
    Info.ciFill = FillFromStored(Reader.ReadInteger());
    Info.ciUsed = true;
}

// Here both alphas are stored after the two colours. They are cut to their low byte, so 256 would
// come out as 0.
void ReadColorInfoV10(TReader &Reader, TColorInfo &Info)
{
    Info.ciColor1 = static_cast<TColor>(Reader.ReadInteger());
    Info.ciColor2 = static_cast<TColor>(Reader.ReadInteger());
    Info.ciAlpha1 = static_cast<uint8_t>(Reader.ReadInteger());
    Info.ciAlpha2 = static_cast<uint8_t>(Reader.ReadInteger());
    Info.ciFill = FillFromStored(Reader.ReadInteger());
    Info.ciUsed = true;
}

TBlendInfo::TBlendInfo(TBlendFillType Fill, ARGB Color1, ARGB Color2)
    : FColor1(Color1), FColor2(Color2), FFill(Fill)
{
}

void TBlendInfo::Copy(const TColorInfo &Source)
{
    // Joins the separate alpha and colour into one ARGB value; ciUsed is not carried over.
    FColor1 = GpColorFromAlphaTColor(Source.ciAlpha1, Source.ciColor1);
    FColor2 = GpColorFromAlphaTColor(Source.ciAlpha2, Source.ciColor2);
    FFill = Source.ciFill;
}

bool TBlendInfo::IsSolidFill() const
{
    // Tells whether both colours are opaque and says nothing about the style: a gradient between
    // two opaque colours also answers true.
    return GpColorAlpha(FColor1) == 255 && GpColorAlpha(FColor2) == 255;
}

void TBlendInfo::Read(TReader &Reader)
{
    // Counterpart of Write, with the same three values in the same order. The colours are read in
    // 64 bits because an opaque one exceeds the signed 32-bit range.
    FColor1 = static_cast<ARGB>(Reader.ReadInt64());
    FColor2 = static_cast<ARGB>(Reader.ReadInt64());
    FFill = FillFromStored(Reader.ReadInteger());
}

void TBlendInfo::ReadV2(TReader &Reader)
{
    // The older formats are read into a TColorInfo first, so each format's special rules stay in
    // one reader and Copy does the conversion.
    TColorInfo info;
    ReadColorInfoV2(Reader, info);
    Copy(info);
}

void TBlendInfo::ReadV3(TReader &Reader)
{
    TColorInfo info;
    ReadColorInfoV3(Reader, info);
    Copy(info);
}

void TBlendInfo::ReadV10(TReader &Reader)
{
    TColorInfo info;
    ReadColorInfoV10(Reader, info);
    Copy(info);
}

void TBlendInfo::Write(TWriter &Writer) const
{
    // Widened from the unsigned value, opaque white is stored as 4294967295 and not as -1.
    Writer.WriteInteger(int64_t(FColor1));
    Writer.WriteInteger(int64_t(FColor2));
    Writer.WriteInteger(int32_t(FFill));
}

// Path decides what is painted and Rect how the gradient lies, so a path smaller than Rect shows
// only a section of it. The two styles between outline and centre are the exception: they follow
// Path itself and ignore Rect.
void GpBlendFillPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPRectF &Rect,
                     const TBlendInfo &BlendInfo)
{
    const ARGB c1 = BlendInfo.Color1();
    const ARGB c2 = BlendInfo.Color2();
    const TBlendFillType fill = BlendInfo.Fill();
    if (!IsValidBlendFillType(fill))
        return;
    if (fill == bfColor1 || fill == bfColor2) {
        TGPSolidBrush brush(fill == bfColor1 ? c1 : c2);
        Graphics->FillPath(&brush, Path);
    } else if (const auto linear = LinearBrush(Rect, c1, c2, fill)) {
        Graphics->FillPath(linear.get(), Path);
    } else if (fill == bfToOuter || fill == bfToInner) {
        const auto brush = fill == bfToOuter ? OuterInnerBrush(Path, c2, c1) : OuterInnerBrush(Path, c1, c2);
        Graphics->FillPath(brush.get(), Path);
    } else if (fill == bfConic) {
        GpConicBlendFill(Graphics, Rect, c1, c2, Path);
    } else {
        // The shape styles paint all of Rect, surround included, so here the path has to act as a
        // clip.
        TGraphicsStateGuard guard(Graphics);
        Graphics->SetClip(Path, CombineModeIntersect);
        FillShapeStyle(Graphics, Rect, c1, c2, fill, false, 0.75f, 0.75f);
    }
}

void GpBlendFillRect(TGPGraphics *Graphics, const TGPRectF &Rect, ARGB Color1, ARGB Color2, TBlendFillType Fill,
                     bool UseFocusScales, float XScale, float YScale)
{
    if (!IsValidBlendFillType(Fill))
        return;
    TGraphicsStateGuard guard(Graphics);
    // The clip keeps to the caller's rectangle while the fills below use one that is a unit larger
    // on each side. Intersecting leaves a clip the caller has already set in force.
    Graphics->IntersectClip(Rect);
    // Gradient edges fall outside what shows.
    const TGPRectF r = Grown(Rect, 1);
    if (Fill == bfColor1 || Fill == bfColor2) {
        TGPSolidBrush brush(Fill == bfColor1 ? Color1 : Color2);
        Graphics->FillRectangle(&brush, r);
    } else if (const auto linear = LinearBrush(r, Color1, Color2, Fill)) {
        Graphics->FillRectangle(linear.get(), r);
    } else if (Fill == bfToOuter || Fill == bfToInner) {
        // A rectangle has no path of its own, so the grown rectangle serves as the outline the
        // gradient starts from.
        TGPGraphicsPath path(r);
        const auto brush =
            Fill == bfToOuter ? OuterInnerBrush(&path, Color2, Color1) : OuterInnerBrush(&path, Color1, Color2);
        Graphics->FillPath(brush.get(), &path);
    } else if (Fill == bfConic) {
        GpConicBlendFill(Graphics, r, Color1, Color2);
    } else {
        FillShapeStyle(Graphics, r, Color1, Color2, Fill, UseFocusScales, XScale, YScale);
    }
}

void GpBlendFillRect(TGPGraphics *Graphics, const TGPRectF &Rect, const TBlendInfo &BlendInfo)
{
    // The two scales have no effect while UseFocusScales is false; this goes for the calls below
    // as well.
    GpBlendFillRect(Graphics, Rect, BlendInfo.Color1(), BlendInfo.Color2(), BlendInfo.Fill(), false, 0.75f, 0.75f);
}

void GpBlendFillPathClip(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPRectF &Rect,
                         const TColorInfo &ColorInfo)
{
    GpBlendFillPathClip(Graphics, Path, Rect, GpColorFromAlphaTColor(ColorInfo.ciAlpha1, ColorInfo.ciColor1),
                        GpColorFromAlphaTColor(ColorInfo.ciAlpha2, ColorInfo.ciColor2), ColorInfo.ciFill);
}

// Unlike GpBlendFillPath, the styles between outline and centre follow the outline of Rect here,
// and Path merely cuts the result out.
void GpBlendFillPathClip(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPRectF &Rect, ARGB Color1,
                         ARGB Color2, TBlendFillType Fill)
{
    TGraphicsStateGuard guard(Graphics);
    Graphics->SetClip(Path, CombineModeIntersect);
    GpBlendFillRect(Graphics, Rect, Color1, Color2, Fill, false, 0.75f, 0.75f);
}

void GpBlendFillRectClip(TGPGraphics *Graphics, const TGPRectF &ClipRect, const TGPRectF &Rect,
                         const TColorInfo &ColorInfo)
{
    GpBlendFillRectClip(Graphics, ClipRect, Rect, GpColorFromAlphaTColor(ColorInfo.ciAlpha1, ColorInfo.ciColor1),
                        GpColorFromAlphaTColor(ColorInfo.ciAlpha2, ColorInfo.ciColor2), ColorInfo.ciFill);
}

// The gradient runs over Rect while ClipRect limits what is painted, so a large fill can be drawn
// in pieces that fit together. With Rect 200 wide and ClipRect covering its left 100, the first
// half of a horizontal blend appears.
void GpBlendFillRectClip(TGPGraphics *Graphics, const TGPRectF &ClipRect, const TGPRectF &Rect, ARGB Color1,
                         ARGB Color2, TBlendFillType Fill)
{
    TGraphicsStateGuard guard(Graphics);
    Graphics->IntersectClip(ClipRect);
    GpBlendFillRect(Graphics, Rect, Color1, Color2, Fill, false, 0.75f, 0.75f);
}

void GpConicBlendFill(TGPGraphics *Graphics, const TGPRectF &Rect, ARGB Color1, ARGB Color2,
                      const TGPGraphicsPath *Path)
{
    TGraphicsStateGuard guard(Graphics);
    // Antialiased wedges would leave seams between them.
    Graphics->SetSmoothingMode(SmoothingModeHighSpeed);
    // With a path, Rect still gives the centre and the size of the wedges but no longer limits the
    // painting.
    if (Path)
        Graphics->SetClip(Path, CombineModeIntersect);
    else
        Graphics->IntersectClip(Rect);
    const TGPPointF m{Rect.X + Rect.Width / 2, Rect.Y + Rect.Height / 2};
    // A radius of the longer side times the root of 2 lies well beyond the corners, so the
    // straight outer edges of the wedges stay out of sight: a longer side of 100 gives 141, while
    // the corners are at most 71 away.
    const int32_t r0 = RoundHalfEven(std::max(Rect.Width, Rect.Height));
    const float r = static_cast<float>(RoundHalfEven(std::sqrt(2.0 * r0 * r0)));
    TGPPointF upper[3] = {m, {m.X + r / 2, m.Y}, {}};
    TGPPointF lower[3] = {m, {m.X + r / 2, m.Y}, {}};
    TGPSolidBrush brush;
    const int32_t steps = ConicSteps(Graphics, Rect);
    // A device that smooths every edge itself (a PDF viewer) shows a seam between wedges that
    // only touch: opaque wedges reach one step into the next, which covers the overlap.
    const bool overlap = GpColorAlpha(Color1) == 255 && GpColorAlpha(Color2) == 255;
    // Point i of the half turn, with y relative to the centre. The angle is negative because y
    // grows downwards: the points run from the right over the top to the left, and the lower half
    // uses the same ones with dy negated.
    const auto at = [&](int32_t i) {
        const double a = -i * std::numbers::pi / steps;
        return std::pair{static_cast<float>(m.X + r * std::cos(a)), static_cast<float>(r * std::sin(a))};
    };
    // Both halves are drawn in step and meet at the left, where i equals steps. Colour 2 therefore
    // lies to the right, colour 1 to the left, and the even mixture at the top and bottom.
    for (int32_t i = 0; i <= steps; ++i) {
        const auto [x, dy] = at(i);
        // See-through wedges must not overlap, as the doubled strip would show. The last wedge is
        // not extended because it would run into the other half.
        const auto [farX, farDy] = overlap && i < steps ? at(i + 1) : std::pair{x, dy};
        brush.SetColor(ConicEntry(Color1, Color2, i, steps));
        upper[2] = {farX, m.Y + farDy};
        Graphics->FillPolygon(&brush, upper, 3);
        // The next wedge starts at this one's true edge, not at the extended one, and so paints
        // over the overlap with its own colour.
        upper[1] = {x, m.Y + dy};
        lower[2] = {farX, m.Y - farDy};
        Graphics->FillPolygon(&brush, lower, 3);
        lower[1] = {x, m.Y - dy};
    }
}

// The pair at the end is Horizontal, then Reversed; the eight band functions differ in it and in
// whether they draw on a graphics object or a bitmap.
void DrawGradientBandsLeftToRight(TGPGraphics *Graphics, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth)
{
    DrawBands(Graphics, Rect, Colors, Index, Count, BandWidth, {true, false});
}

void DrawGradientBandsTopToBottom(TGPGraphics *Graphics, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth)
{
    DrawBands(Graphics, Rect, Colors, Index, Count, BandWidth, {false, false});
}

// Starts at the right edge, with the colour at Index outermost.
void DrawGradientBandsRightToLeft(TGPGraphics *Graphics, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth)
{
    DrawBands(Graphics, Rect, Colors, Index, Count, BandWidth, {true, true});
}

void DrawGradientBandsBottomToTop(TGPGraphics *Graphics, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth)
{
    DrawBands(Graphics, Rect, Colors, Index, Count, BandWidth, {false, true});
}

// The bitmap variants open a graphics object for the one call, so Rect is in pixels of the bitmap
// and no transform or clip of the caller applies.
void DrawGradientBandsLeftToRight(TGPBitmap *Bitmap, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth)
{
    DrawBandsInBitmap(Bitmap, Rect, Colors, Index, Count, BandWidth, {true, false});
}

void DrawGradientBandsTopToBottom(TGPBitmap *Bitmap, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth)
{
    DrawBandsInBitmap(Bitmap, Rect, Colors, Index, Count, BandWidth, {false, false});
}

void DrawGradientBandsRightToLeft(TGPBitmap *Bitmap, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth)
{
    DrawBandsInBitmap(Bitmap, Rect, Colors, Index, Count, BandWidth, {true, true});
}

void DrawGradientBandsBottomToTop(TGPBitmap *Bitmap, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth)
{
    DrawBandsInBitmap(Bitmap, Rect, Colors, Index, Count, BandWidth, {false, true});
}

void DrawHueGradient(TGPGraphics *Graphics, const TGPRectF &Rect)
{
    ARGB colors[13];
    REAL positions[13];
    // Thirteen stops, 30 degrees apart, take the hue from 0 to 360: stop 4 is hue 120 at a third
    // of the width. Between stops the brush blends linearly.
    for (int32_t k = 0; k < 13; ++k) {
        colors[k] = HSVToGpColor(k * 30, 100, 100);
        positions[k] = static_cast<REAL>(k / 12.0);
    }
    TGPLinearGradientBrush brush(Rect, colors[0], colors[12], LinearGradientModeHorizontal);
    // Replaces the two colours given to the constructor, which needs some pair to start with.
    brush.SetInterpolationColors(colors, positions, 13);
    Graphics->FillRectangle(&brush, Rect);
}

void GpColorToHSV(ARGB Color, int32_t &Hue, uint8_t &Saturation, uint8_t &Value)
{
    // The alpha of Color is dropped.
    RGBToHSV(GpColorRed(Color), GpColorGreen(Color), GpColorBlue(Color), Hue, Saturation, Value);
}

ARGB HSVToGpColor(int32_t Hue, uint8_t Saturation, uint8_t Value)
{
    float r, g, b;
    HSVToRGB(Hue, Saturation, Value, r, g, b);
    // Rounded and limited before narrowing, so a channel slightly outside 0 to 1 ends at 0 or 255
    // instead of wrapping round; 0.5 gives 127.5 and rounds to 128.
    auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(RoundHalfEven(f * 255.0), 0, 255)); };
    return GpColorRGB(byte(r), byte(g), byte(b));
}

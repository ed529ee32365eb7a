/*
 * Turns drawing calls given in logical coordinates into device regions or polylines, which are
 * then painted through the clip. Bounded figures are split into a ring in the pen's colour and an
 * inside for the brush, while polygons are filled first and have their edges stroked on top. While
 * DC.PathOpen is set, the shape, polygon and line calls append to DC.Path and paint nothing; the
 * blit, region and pixel calls paint regardless. MoveToEx and LineTo share DC.CurrentPos, which
 * stays in logical units and is mapped anew at each use.
 */
#include "GdiDC.h"

#include "GdiDCPaint.h"
#include "GdiRasterize.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace gdi_detail;

namespace {

using ShapeMaker = std::function<QRegion(const QRect &Box, int Shrink)>;

// Fills and outlines a figure bounded by a device rectangle. Shrink tells the maker how far
// inside the box the figure lies (for the corner ellipses of rounded rectangles).
void DrawFigure(GdiDC &DC, const QRect &Box, const ShapeMaker &Make)
{
    // Without a pen the figure loses its last column and row, so a 10 by 10 box fills 9 by 9
    // pixels.
    if (DC.Pen.Style == PS_NULL) {
        FillArea(DC, Make(Box.adjusted(0, 0, -1, -1), 0), DC.Brush);
        return;
    }
    const int Width = DevicePenWidth(DC);
    QRect Outer = Box;
    // A wide pen is centred on the box's edge: width 4 gives Low 1 and High 2, so the outline
    // reaches one pixel out at the left and top and two at the right and bottom. PS_INSIDEFRAME
    // keeps the box as the outer limit, so the whole line lies inside it.
    if (DC.Pen.Style != PS_INSIDEFRAME && Width > 1) {
        const int Low = (Width - 1) / 2;
        const int High = Width - 1 - Low;
        Outer = Box.adjusted(-Low, -Low, High, High);
    }
    const QRect Inner = Outer.adjusted(Width, Width, -Width, -Width);
    const QRegion OuterArea = Make(Outer, 0);
    // When the pen is wide enough to leave no inside, the empty region makes the whole figure
    // pen-coloured. Otherwise the ring and the inside share no pixel, so neither paints over the
    // other.
    const QRegion InnerArea = Inner.isEmpty() ? QRegion() : Make(Inner, Width);
    FillArea(DC, InnerArea, DC.Brush);
    PaintArea(DC, OuterArea.subtracted(InnerArea), DC.Pen.Color, PATCOPY);
}

QRegion RectArea(const QRect &Box, int)
{
    return Box.isEmpty() ? QRegion() : QRegion(Box);
}

QRegion EllipseArea(const QRect &Box, int)
{
    // The ends are passed as left plus width because QRect::right() is the last column inside, one
    // less than the edge.
    return RasterizeEllipse(Box.left(), Box.top(), Box.left() + Box.width(), Box.top() + Box.height());
}

std::vector<QPoint> DevicePoints(const GdiDC &DC, const TPoint *Points, int Count)
{
    std::vector<QPoint> Result;
    if (Points == nullptr || Count <= 0)
        return Result;
    Result.reserve(Count);
    for (int I = 0; I < Count; ++I)
        Result.push_back(DevicePoint(DC, Points[I].X, Points[I].Y));
    return Result;
}

// closeSubpath draws the edge back to the first point, so callers need not repeat it.
void AddPolygonToPath(GdiDC &DC, const std::vector<QPoint> &Points)
{
    if (Points.empty())
        return;
    DC.Path.moveTo(Points.front());
    for (size_t I = 1; I < Points.size(); ++I)
        DC.Path.lineTo(Points[I]);
    DC.Path.closeSubpath();
}

} // namespace

BOOL PatBlt(GdiDC &DC, int X, int Y, int Width, int Height, DWORD Rop)
{
    if (Rop != PATCOPY && Rop != PATINVERT && Rop != DSTINVERT && Rop != BLACKNESS && Rop != WHITENESS)
        return 0;
    // A hollow brush only matters to the operations that use the pattern; the other three still
    // paint.
    if ((Rop == PATCOPY || Rop == PATINVERT) && DC.Brush.Hollow)
        return 1;
    // Adding as double keeps X + Width from overflowing int, and DeviceRect puts the edges in
    // order when a size is negative.
    PaintArea(DC, QRegion(DeviceRect(DC, X, Y, double(X) + Width, double(Y) + Height)), DC.Brush.Color, Rop);
    return 1;
}

int FillRect(GdiDC &DC, const TRect &Rect, const GdiBrush &Brush)
{
    FillArea(DC, QRegion(DeviceRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom)), Brush);
    return 1;
}

// The border is one device pixel thick whatever the mapping scale, because the rectangle is shrunk
// after it has been mapped. A rectangle at most two pixels wide or high has no inside and is
// filled whole.
int FrameRect(GdiDC &DC, const TRect &Rect, const GdiBrush &Brush)
{
    const QRect R = DeviceRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    const QRect Inner = R.adjusted(1, 1, -1, -1);
    FillArea(DC, QRegion(R).subtracted(Inner.isEmpty() ? QRegion() : QRegion(Inner)), Brush);
    return 1;
}

// Inverts pixels instead of colouring them, so a second call with the same rectangle flips the
// same dots back.
BOOL DrawFocusRect(GdiDC &DC, const TRect &Rect)
{
    const QRect R = DeviceRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    if (R.isEmpty())
        return 1;
    const QRect Inner = R.adjusted(1, 1, -1, -1);
    const QRegion Outline = QRegion(R).subtracted(Inner.isEmpty() ? QRegion() : QRegion(Inner));
    // Dots on the pixels whose coordinates add up to an even number, as a checkered brush lays them.
    const int Bytes = DC.BytesPerPixel();
    for (const QRect &Band : Outline.intersected(VisibleArea(DC)))
        for (int Y = Band.top(); Y <= Band.bottom(); ++Y) {
            uint8_t *Row = DC.DeviceRow(Y);
            // The start is moved to the first column whose sum with Y is even: left 3 on row 4
            // starts at 4. Steps of two keep that parity, so the dots line up across the bands of
            // the outline.
            for (int X = Band.left() + ((Band.left() + Y) & 1); X <= Band.right(); X += 2)
                DC.PutPixel(Row + X * Bytes, ~DC.GetPixelAt(Row + X * Bytes) & 0x00FFFFFF);
        }
    return 1;
}

BOOL Rectangle(GdiDC &DC, int Left, int Top, int Right, int Bottom)
{
    const QRect Box = DeviceRect(DC, Left, Top, Right, Bottom);
    if (DC.PathOpen) {
        // The path takes the geometric corners, so the right and bottom edges lie at left plus
        // width and top plus height, not on the last pixel inside.
        AddPolygonToPath(DC, {Box.topLeft(), QPoint(Box.left() + Box.width(), Box.top()),
                              QPoint(Box.left() + Box.width(), Box.top() + Box.height()),
                              QPoint(Box.left(), Box.top() + Box.height())});
        return 1;
    }
    DrawFigure(DC, Box, RectArea);
    return 1;
}

BOOL Ellipse(GdiDC &DC, int Left, int Top, int Right, int Bottom)
{
    const QRect Box = DeviceRect(DC, Left, Top, Right, Bottom);
    if (DC.PathOpen) {
        DC.Path.addEllipse(QRectF(Box));
        return 1;
    }
    DrawFigure(DC, Box, EllipseArea);
    return 1;
}

BOOL RoundRect(GdiDC &DC, int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight)
{
    const QRect Box = DeviceRect(DC, Left, Top, Right, Bottom);
    const QRect Corner = DeviceRect(DC, 0, 0, EllipseWidth, EllipseHeight);
    if (DC.PathOpen) {
        // The ellipse sizes are diameters, while addRoundedRect takes radii, hence the halves.
        DC.Path.addRoundedRect(QRectF(Box), Corner.width() / 2.0, Corner.height() / 2.0);
        return 1;
    }
    // The inner corner ellipse loses the pen's width on both sides, which keeps the ring even
    // around the corner: a 20 pixel ellipse with a 3 pixel pen becomes 14. A pen wider than the
    // radius gives 0, not a negative size.
    DrawFigure(DC, Box, [&Corner](const QRect &R, int Shrink) {
        return RasterizeRoundRect(R.left(), R.top(), R.left() + R.width(), R.top() + R.height(),
                                  std::max(0, Corner.width() - 2 * Shrink),
                                  std::max(0, Corner.height() - 2 * Shrink));
    });
    return 1;
}

// Points holds the polygons one after another and PolyCounts says how many belong to each. All are
// converted before anything is drawn, so a count below 2 anywhere fails the call with the target
// and path untouched.
BOOL PolyPolygon(GdiDC &DC, const TPoint *Points, const int *PolyCounts, int PolyCount)
{
    if (Points == nullptr || PolyCounts == nullptr || PolyCount <= 0)
        return 0;
    std::vector<std::vector<QPoint>> Polygons;
    int Offset = 0;
    for (int I = 0; I < PolyCount; ++I) {
        if (PolyCounts[I] < 2)
            return 0;
        Polygons.push_back(DevicePoints(DC, Points + Offset, PolyCounts[I]));
        Offset += PolyCounts[I];
    }
    if (DC.PathOpen) {
        for (const auto &Poly : Polygons)
            AddPolygonToPath(DC, Poly);
        return 1;
    }
    std::vector<GdiPolygonF> Fill;
    for (const auto &Poly : Polygons)
        Fill.emplace_back(Poly.begin(), Poly.end());
    // The polygons are rasterized together, so DC.PolyFillMode decides about overlaps between
    // them; filling each alone would lose holes. Stroking comes after, or the fill would cover the
    // outlines.
    FillArea(DC, RasterizePolygons(Fill, DC.PolyFillMode), DC.Brush);
    for (const auto &Poly : Polygons)
        StrokePolyline(DC, Poly, true);
    return 1;
}

BOOL Polygon(GdiDC &DC, const TPoint *Points, int Count)
{
    return PolyPolygon(DC, Points, &Count, 1);
}

// Neither uses nor moves the current position.
BOOL Polyline(GdiDC &DC, const TPoint *Points, int Count)
{
    if (Points == nullptr || Count < 2)
        return 0;
    const std::vector<QPoint> Device = DevicePoints(DC, Points, Count);
    if (DC.PathOpen) {
        DC.Path.moveTo(Device.front());
        for (size_t I = 1; I < Device.size(); ++I)
            DC.Path.lineTo(Device[I]);
        return 1;
    }
    StrokePolyline(DC, Device, false);
    return 1;
}

BOOL MoveToEx(GdiDC &DC, int X, int Y, TPoint *Old)
{
    if (Old != nullptr)
        *Old = DC.CurrentPos;
    DC.CurrentPos = {X, Y};
    // In an open path this begins a new subpath.
    if (DC.PathOpen)
        DC.Path.moveTo(DevicePoint(DC, X, Y));
    return 1;
}

BOOL LineTo(GdiDC &DC, int X, int Y)
{
    // The start has to be mapped before CurrentPos is overwritten below.
    const QPoint From = DevicePoint(DC, DC.CurrentPos.X, DC.CurrentPos.Y);
    const QPoint To = DevicePoint(DC, X, Y);
    DC.CurrentPos = {X, Y};
    if (DC.PathOpen) {
        // Only an empty path needs the start point; after that the line continues from the path's
        // own last point.
        if (DC.Path.elementCount() == 0)
            DC.Path.moveTo(From);
        DC.Path.lineTo(To);
        return 1;
    }
    StrokePolyline(DC, {From, To}, false);
    return 1;
}

void LineDDA(int X1, int Y1, int X2, int Y2, const std::function<void(int, int)> &Visit)
{
    // Works on the raw integers without any mapping, and the end point is not visited: (0,0) to
    // (3,0) visits x 0, 1 and 2.
    if (Visit)
        WalkLine(QPoint(X1, Y1), QPoint(X2, Y2), Visit);
}

BOOL FillRgn(GdiDC &DC, const GdiRegion &Region, const GdiBrush &Brush)
{
    FillArea(DC, LogicalAreaToDevice(DC, Region.Area()), Brush);
    return 1;
}

BOOL PaintRgn(GdiDC &DC, const GdiRegion &Region)
{
    return FillRgn(DC, Region, DC.Brush);
}

// A pixel counts as inside only if the area also covers its neighbours up to the frame's width to
// both sides and its height up and down; the rest is the frame. For columns 0 to 9 and width 2 the
// inside is 2 to 7, leaving 0, 1, 8 and 9.
BOOL FrameRgn(GdiDC &DC, const GdiRegion &Region, const GdiBrush &Brush, int Width, int Height)
{
    const QRegion Area = LogicalAreaToDevice(DC, Region.Area());
    const QRect Size = DeviceRect(DC, 0, 0, Width, Height);
    QRegion Inner = Area;
    // Each distance is tested, not just the largest, since a gap narrower than the frame would be
    // stepped over by one long shift.
    for (int K = 1; K <= Size.width(); ++K)
        Inner = Inner.intersected(Area.translated(K, 0)).intersected(Area.translated(-K, 0));
    for (int K = 1; K <= Size.height(); ++K)
        Inner = Inner.intersected(Area.translated(0, K)).intersected(Area.translated(0, -K));
    FillArea(DC, Area.subtracted(Inner), Brush);
    return 1;
}

BOOL InvertRgn(GdiDC &DC, const GdiRegion &Region)
{
    // The colour argument has no effect here, because DSTINVERT works from the destination alone.
    PaintArea(DC, LogicalAreaToDevice(DC, Region.Area()), 0, DSTINVERT);
    return 1;
}

TColor GetPixel(const GdiDC &DC, int X, int Y)
{
    const QPoint P = DevicePoint(DC, X, Y);
    // A point on the target but outside the clip also counts as invalid.
    if (!VisibleArea(DC).contains(P))
        return CLR_INVALID;
    return DC.DevicePixel(P.x(), P.y());
}

TColor SetPixel(GdiDC &DC, int X, int Y, TColor Color)
{
    const QPoint P = DevicePoint(DC, X, Y);
    if (!VisibleArea(DC).contains(P))
        return CLR_INVALID;
    DC.SetDevicePixel(P.x(), P.y(), PlainColor(Color));
    // Returns the colour asked for, with system colours resolved; it is not read back from the
    // target.
    return PlainColor(Color);
}

/*
 * Maps logical geometry to device pixels and paints it, with writes held to the area that
 * VisibleArea returns. Areas reach the pixels through PaintArea, whichever pen or brush they come
 * from. Lines one pixel wide are walked pixel by pixel, while wider ones are turned into an
 * outline that is rasterized and painted as an area.
 */
#include "GdiDCPaint.h"

#include "GdiRasterize.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gdi_detail {

QRegion VisibleArea(const GdiDC &DC)
{
    const QRegion Target(0, 0, DC.Width(), DC.Height());
    // Without a clip the whole target is visible. A clip is still cut to the target, because
    // painting computes row and pixel addresses straight from these coordinates.
    return DC.Clip ? DC.Clip->intersected(Target) : Target;
}

TColor PlainColor(TColor Color)
{
    return ColorToRGB(Color) & 0x00FFFFFF;
}

namespace {

TColor Apply(DWORD Rop, TColor Pattern, TColor Dest)
{
    switch (Rop) {
    case PATINVERT:
        return (Pattern ^ Dest) & 0x00FFFFFF;
    case DSTINVERT:
        // The complement also sets the top byte, so it is masked back to a plain 24-bit colour.
        return ~Dest & 0x00FFFFFF;
    case BLACKNESS:
        return 0;
    case WHITENESS:
        return 0x00FFFFFF;
    default:
        return Pattern;
    }
}

} // namespace

void PaintArea(GdiDC &DC, const QRegion &DeviceArea, TColor Color, DWORD Rop)
{
    const QRegion Area = DeviceArea.intersected(VisibleArea(DC));
    const int Bytes = DC.BytesPerPixel();
    // The rectangles of a QRegion do not overlap, so each pixel is visited once; a second visit
    // would undo an inverting operation.
    for (const QRect &R : Area) {
        for (int Y = R.top(); Y <= R.bottom(); ++Y) {
            uint8_t *Row = DC.DeviceRow(Y);
            if (Row == nullptr)
                continue;
            for (int X = R.left(); X <= R.right(); ++X) {
                uint8_t *P = Row + X * Bytes;
                // PATCOPY does not depend on the old pixel, so the read is skipped.
                DC.PutPixel(P, Rop == PATCOPY ? Color : Apply(Rop, Color, DC.GetPixelAt(P)));
            }
        }
    }
}

void FillArea(GdiDC &DC, const QRegion &DeviceArea, const GdiBrush &Brush)
{
    if (!Brush.Hollow)
        PaintArea(DC, DeviceArea, Brush.Color, PATCOPY);
}

QPoint DevicePoint(const GdiDC &DC, int X, int Y)
{
    TPoint P{X, Y};
    LPtoDP(DC, &P, 1);
    return {P.X, P.Y};
}

int DeviceCoordinate(double Value)
{
    // Two values at opposite limits differ by 2147483646, which still fits an int.
    constexpr double Limit = (1 << 30) - 1;
    // NaN would pass through clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(Value))
        return 0;
    return RoundHalfEven(std::clamp(Value, -Limit, Limit));
}

// Each edge is rounded by itself, not the size, so the result follows the mapped edges. Sorting
// them handles negative sizes and flipped axes. Right and bottom are exclusive: at scale 1, 2 to 5
// covers columns 2, 3 and 4.
QRect DeviceRect(const GdiDC &DC, double Left, double Top, double Right, double Bottom)
{
    const QPointF DA = LogicalToDevice(DC, Left, Top);
    const QPointF DB = LogicalToDevice(DC, Right, Bottom);
    const QPoint A(DeviceCoordinate(DA.x()), DeviceCoordinate(DA.y()));
    const QPoint B(DeviceCoordinate(DB.x()), DeviceCoordinate(DB.y()));
    const int L = std::min(A.x(), B.x());
    const int R = std::max(A.x(), B.x());
    const int T = std::min(A.y(), B.y());
    const int Bo = std::max(A.y(), B.y());
    return QRect(L, T, R - L, Bo - T);
}

QRegion LogicalAreaToDevice(const GdiDC &DC, const QRegion &Area)
{
    // Equal extents mean a scale of one, so moving the region by the difference of the origins is
    // enough.
    if (DC.WindowExt.cx == DC.ViewportExt.cx && DC.WindowExt.cy == DC.ViewportExt.cy)
        return Area.translated(DC.ViewportOrg.X - DC.WindowOrg.X, DC.ViewportOrg.Y - DC.WindowOrg.Y);
    QRegion Device;
    for (const QRect &R : Area)
        Device += DeviceRect(DC, R.left(), R.top(), R.right() + 1.0, R.bottom() + 1.0);
    return Device;
}

// Widths up to 1 are one device pixel at any scale. Wider pens follow the horizontal scale only:
// width 3 with a viewport extent of 200 over a window extent of 100 gives 6.
int DevicePenWidth(const GdiDC &DC)
{
    if (DC.Pen.Width <= 1)
        return 1;
    const double Scale = std::abs(double(DC.ViewportExt.cx) / DC.WindowExt.cx);
    return std::max(1, DeviceCoordinate(DC.Pen.Width * Scale));
}

namespace {

// Cuts the line A-B to the box (parametric clipping); false when it misses the box.
bool CutToBox(QPoint &A, QPoint &B, const QRect &Box)
{
    const double DX = double(B.x()) - A.x(), DY = double(B.y()) - A.y();
    // T0 to T1 is the part of the line still inside, as fractions of its length. A line from x 0
    // to 100 against columns 10 to 19 gets T0 0.1 and T1 0.19, so it is cut to 10 and 19.
    double T0 = 0, T1 = 1;
    const double P[4] = {-DX, DX, -DY, DY};
    const double Q[4] = {A.x() - double(Box.left()), Box.right() - double(A.x()), A.y() - double(Box.top()),
                         Box.bottom() - double(A.y())};
    for (int I = 0; I < 4; ++I) {
        // The line runs parallel to this side, so it is either outside it for its whole length or
        // not limited by it.
        if (P[I] == 0) {
            if (Q[I] < 0)
                return false;
            continue;
        }
        const double T = Q[I] / P[I];
        if (P[I] < 0)
            T0 = std::max(T0, T);
        else
            T1 = std::min(T1, T);
    }
    if (T0 > T1)
        return false;
    // Both ends are computed before A is overwritten, since the second still needs the old A.
    const QPoint From(DeviceCoordinate(A.x() + T0 * DX), DeviceCoordinate(A.y() + T0 * DY));
    const QPoint To(DeviceCoordinate(A.x() + T1 * DX), DeviceCoordinate(A.y() + T1 * DY));
    A = From;
    B = To;
    return true;
}

// Bresenham's line without its end point.
void PlotLine(GdiDC &DC, const QRegion &Visible, QPoint A, QPoint B)
{
    // Lines far longer than the target are cut to a margin about it first, so a coordinate far
    // outside costs no more steps than the target has pixels; shorter ones keep their exact
    // pixels.
    const QRect Box = Visible.boundingRect();
    // A 100 by 50 area gives a reach of 616. The sums and differences are 64-bit because the ends
    // may lie anywhere in the int range.
    const int64_t Reach = 4 * (int64_t(Box.width()) + Box.height()) + 16;
    if (std::max(std::abs(int64_t(B.x()) - A.x()), std::abs(int64_t(B.y()) - A.y())) > Reach &&
        !CutToBox(A, B, Box.adjusted(-2, -2, 2, 2)))
        return;
    const int Bytes = DC.BytesPerPixel();
    WalkLine(A, B, [&](int X, int Y) {
        if (Visible.contains(QPoint(X, Y)))
            DC.PutPixel(DC.DeviceRow(Y) + X * Bytes, DC.Pen.Color);
    });
}

} // namespace

void StrokePolyline(GdiDC &DC, const std::vector<QPoint> &Points, bool Closed)
{
    if (DC.Pen.Style == PS_NULL || Points.size() < 2)
        return;
    const int Width = DevicePenWidth(DC);
    if (Width <= 1) {
        const QRegion Visible = VisibleArea(DC);
        // Each segment leaves out its end, which is the next one's start, so joints are plotted
        // once.
        for (size_t I = 0; I + 1 < Points.size(); ++I)
            PlotLine(DC, Visible, Points[I], Points[I + 1]);
        if (Closed)
            PlotLine(DC, Visible, Points.back(), Points.front());
        return;
    }
    QPainterPath Line;
    Line.moveTo(Points.front());
    for (size_t I = 1; I < Points.size(); ++I)
        Line.lineTo(Points[I]);
    if (Closed)
        Line.closeSubpath();
    QPainterPathStroker Stroker;
    Stroker.setWidth(Width);
    Stroker.setCapStyle(DC.Pen.EndCap == PS_ENDCAP_FLAT     ? Qt::FlatCap
                        : DC.Pen.EndCap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                                                            : Qt::RoundCap);
    Stroker.setJoinStyle(DC.Pen.Join == PS_JOIN_BEVEL   ? Qt::BevelJoin
                         : DC.Pen.Join == PS_JOIN_MITER ? Qt::MiterJoin
                                                        : Qt::RoundJoin);
    // GDI's default miter limit: a miter at most ten line widths long.
    Stroker.setMiterLimit(10.0);
    const QList<QPolygonF> Outline = Stroker.createStroke(Line).toFillPolygons();
    std::vector<GdiPolygonF> Polygons;
    for (const QPolygonF &Poly : Outline)
        Polygons.emplace_back(Poly.begin(), Poly.end());
    // WINDING keeps places where the stroke overlaps itself filled.
    PaintArea(DC, RasterizePolygons(Polygons, WINDING), DC.Pen.Color, PATCOPY);
}

} // namespace gdi_detail

#include "GdiDC.h"

#include "GdiDCPaint.h"
#include "GdiRasterize.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace gdi_detail;

namespace {

// The points of the arc of the ellipse inscribed in the box, counter-clockwise on screen from
// the ray through the start point to the ray through the end point, in device pixels. The
// ellipse runs through the centres of the box's outer pixels, as Ellipse draws its outline.
std::vector<QPointF> ArcPoints(const GdiDC &DC, int Left, int Top, int Right, int Bottom, int XStart,
                               int YStart, int XEnd, int YEnd)
{
    const QRect Box = DeviceRect(DC, Left, Top, Right, Bottom);
    const double cx = Box.left() + (Box.width() - 1) / 2.0;
    const double cy = Box.top() + (Box.height() - 1) / 2.0;
    const double rx = std::max(0.0, (Box.width() - 1) / 2.0);
    const double ry = std::max(0.0, (Box.height() - 1) / 2.0);
    const QPointF S = LogicalToDevice(DC, XStart, YStart);
    const QPointF E = LogicalToDevice(DC, XEnd, YEnd);
    // Angles with y upwards, so that counter-clockwise on screen means growing.
    const double a0 = std::atan2(cy - S.y(), S.x() - cx);
    const double a1 = std::atan2(cy - E.y(), E.x() - cx);
    double Sweep = a1 - a0;
    while (Sweep <= 0.0)
        Sweep += 2.0 * std::numbers::pi;
    // About one point per pixel of arc, within bounds for boxes far larger than any target.
    const int Steps = static_cast<int>(std::clamp(std::ceil(Sweep * std::max(rx, ry)), 8.0, 4096.0));
    std::vector<QPointF> Points;
    Points.reserve(Steps + 1);
    for (int i = 0; i <= Steps; ++i) {
        const double a = a0 + Sweep * i / Steps;
        const double c = std::cos(a), s = std::sin(a);
        const double d = std::hypot(ry * c, rx * s);
        const double t = d > 0.0 ? rx * ry / d : 0.0;
        Points.emplace_back(cx + t * c, cy - t * s);
    }
    return Points;
}

std::vector<QPoint> Rounded(const std::vector<QPointF> &Points)
{
    std::vector<QPoint> Result;
    for (const QPointF &P : Points) {
        const QPoint Q(static_cast<int>(std::lround(P.x())), static_cast<int>(std::lround(P.y())));
        if (Result.empty() || Result.back() != Q)
            Result.push_back(Q);
    }
    return Result;
}

} // namespace

BOOL Arc(GdiDC &DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd)
{
    const std::vector<QPointF> Points = ArcPoints(DC, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
    if (DC.PathOpen) {
        DC.Path.moveTo(Points.front());
        for (const QPointF &P : Points)
            DC.Path.lineTo(P);
        return 1;
    }
    StrokePolyline(DC, Rounded(Points), false);
    return 1;
}

BOOL Pie(GdiDC &DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd)
{
    std::vector<QPointF> Points = ArcPoints(DC, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
    const QRect Box = DeviceRect(DC, Left, Top, Right, Bottom);
    const QPointF Centre(Box.left() + (Box.width() - 1) / 2.0, Box.top() + (Box.height() - 1) / 2.0);
    Points.insert(Points.begin(), Centre);
    if (DC.PathOpen) {
        DC.Path.moveTo(Points.front());
        for (const QPointF &P : Points)
            DC.Path.lineTo(P);
        DC.Path.closeSubpath();
        return 1;
    }
    std::vector<GdiPolygonF> Fill;
    Fill.emplace_back(Points.begin(), Points.end());
    FillArea(DC, RasterizePolygons(Fill, ALTERNATE), DC.Brush);
    StrokePolyline(DC, Rounded(Points), true);
    return 1;
}

BOOL Chord(GdiDC &DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd)
{
    const std::vector<QPointF> Points = ArcPoints(DC, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
    if (DC.PathOpen) {
        DC.Path.moveTo(Points.front());
        for (const QPointF &P : Points)
            DC.Path.lineTo(P);
        DC.Path.closeSubpath();
        return 1;
    }
    std::vector<GdiPolygonF> Fill;
    Fill.emplace_back(Points.begin(), Points.end());
    FillArea(DC, RasterizePolygons(Fill, ALTERNATE), DC.Brush);
    StrokePolyline(DC, Rounded(Points), true);
    return 1;
}

// Widening of paths with a pen and everything built on it: bounds with a pen and the
// outline hit test.

#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusPathImpl.h"

#include <algorithm>
#include <cmath>

namespace {

QPointF Gp(const GpPointF &p)
{
    return QPointF(p.X, p.Y);
}

// Beyond this magnitude a widened outline could not be rasterised or measured in integers.
constexpr double MaxWidenedCoordinate = 1.0e9;

bool Finite(const GpPath &path)
{
    return std::all_of(path.points.begin(), path.points.end(),
                       [](const GpPointF &p) { return std::isfinite(p.X) && std::isfinite(p.Y); });
}

bool Finite(const QTransform &t)
{
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        if (!std::isfinite(v))
            return false;
    return true;
}

// Whether the pen can widen the path: its width and every point must be numbers.
Status CheckWidening(const GpPath &path, const GpPen &pen, const QTransform &transform)
{
    if (!std::isfinite(pen.width) || !Finite(path) || !Finite(transform))
        return InvalidParameter;
    return Ok;
}

bool WithinLimit(const QRectF &r)
{
    for (double v : {r.left(), r.right(), r.top(), r.bottom()})
        if (!(std::fabs(v) <= MaxWidenedCoordinate))
            return false;
    return true;
}

// The widened figures: for each figure, the contours of the area the pen covers along
// it, outer contour first, then the contours of the holes inside it. ValueOverflow when the
// outline reaches too far for any device.
Status Widened(const GpPath &path, const GpPen &pen, const QTransform &transform, REAL flatness,
               GpPath &result)
{
    if (const Status status = CheckWidening(path, pen, transform); status != Ok)
        return status;
    std::vector<bool> closed;
    const std::vector<QPolygonF> figures = gdip::FlattenFigures(path, transform, flatness, &closed);
    result = GpPath();
    result.fillMode = path.fillMode;
    for (size_t i = 0; i < figures.size(); ++i) {
        const QPainterPath stroke = gdip::StrokeOutline({figures[i]}, {closed[i]}, pen, pen.width);
        if (!WithinLimit(stroke.boundingRect()))
            return ValueOverflow;
        const QList<QPolygonF> parts = stroke.toSubpathPolygons();
        const std::vector<QPolygonF> contours =
            gdip::WindingOutline(std::vector<QPolygonF>(parts.begin(), parts.end()));
        for (const QPolygonF &contour : contours) {
            QPainterPath one;
            one.addPolygon(contour);
            one.closeSubpath();
            gdip::AppendQPainterPath(result, one);
        }
    }
    result.newFigure = true;
    return Ok;
}

} // namespace

extern "C" {

Status GdipWidenPath(GpPath *nativePath, GpPen *pen, GpMatrix *matrix, REAL flatness)
{
    if (!nativePath || !pen)
        return InvalidParameter;
    const QTransform t = matrix ? gdip::ToQTransform(*matrix) : QTransform();
    GpPath widened;
    const Status status = Widened(*nativePath, *pen, t, flatness, widened);
    if (status == Ok)
        *nativePath = std::move(widened);
    return status;
}

Status GdipGetPathWorldBounds(GpPath *path, GpRectF *bounds, const GpMatrix *matrix, const GpPen *pen)
{
    if (!path || !bounds)
        return InvalidParameter;
    *bounds = GpRectF{0.0f, 0.0f, 0.0f, 0.0f};
    if (path->points.empty())
        return Ok;
    const QTransform t = matrix ? gdip::ToQTransform(*matrix) : QTransform();
    QRectF r;
    if (pen) {
        GpPath widened;
        if (const Status status = Widened(*path, *pen, t, FlatnessDefault, widened); status != Ok)
            return status;
        r = gdip::ToQPainterPath(widened).boundingRect();
    } else {
        GpPath mapped = *path;
        for (GpPointF &p : mapped.points) {
            const QPointF q = t.map(Gp(p));
            p = GpPointF{REAL(q.x()), REAL(q.y())};
        }
        // Exact extremes of the Béziers, not the hull of their control points.
        r = gdip::ToQPainterPath(mapped).boundingRect();
    }
    *bounds = GpRectF{REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height())};
    return Ok;
}

Status GdipGetPathWorldBoundsI(GpPath *path, GpRect *bounds, const GpMatrix *matrix, const GpPen *pen)
{
    if (!bounds)
        return InvalidParameter;
    GpRectF r{};
    const Status status = GdipGetPathWorldBounds(path, &r, matrix, pen);
    if (status != Ok)
        return status;
    // The smallest integer rectangle that holds the float one.
    const double left = std::floor(r.X), top = std::floor(r.Y);
    const double right = std::ceil(double(r.X) + r.Width), bottom = std::ceil(double(r.Y) + r.Height);
    *bounds = GpRect{INT(left), INT(top), INT(right - left), INT(bottom - top)};
    return Ok;
}

Status GdipIsOutlineVisiblePathPoint(GpPath *path, REAL x, REAL y, GpPen *pen, GpGraphics *graphics,
                                     BOOL *result)
{
    if (!path || !pen || !result)
        return InvalidParameter;
    // With a graphics object the test runs on the device, where no line is thinner than
    // one pixel; without one, in world units with the pen's own width.
    QTransform toDevice;
    double width = pen->width;
    QPointF probe(x, y);
    if (graphics) {
        toDevice = gdip::WorldToDevice(*graphics);
        width *= pen->unit == UnitWorld ? std::sqrt(std::fabs(toDevice.determinant()))
                                        : gdip::PageUnitToDevice(*graphics, pen->unit, false);
        width = std::max(width, 1.0);
        probe = toDevice.map(probe);
    }
    std::vector<bool> closed;
    const std::vector<QPolygonF> figures = gdip::FlattenFigures(*path, toDevice, FlatnessDefault, &closed);
    QPainterPath area = gdip::StrokeOutline(figures, closed, *pen, REAL(width));
    area.setFillRule(Qt::WindingFill);
    *result = area.contains(probe);
    return Ok;
}

Status GdipIsOutlineVisiblePathPointI(GpPath *path, INT x, INT y, GpPen *pen, GpGraphics *graphics,
                                      BOOL *result)
{
    return GdipIsOutlineVisiblePathPoint(path, REAL(x), REAL(y), pen, graphics, result);
}
}

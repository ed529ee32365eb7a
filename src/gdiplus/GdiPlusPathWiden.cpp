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

// The contour without points that lie on the straight line between their neighbours, nor
// a last point repeating the first: the outline of a straight stroke is its corners only.
QPolygonF Corners(const QPolygonF &contour)
{
    QPolygonF points = contour;
    if (points.size() > 1 && points.first() == points.last())
        points.removeLast();
    bool removed = true;
    while (removed && points.size() > 3) {
        removed = false;
        for (qsizetype i = 0; i < points.size() && points.size() > 3; ++i) {
            const QPointF &prev = points[(i + points.size() - 1) % points.size()];
            const QPointF &next = points[(i + 1) % points.size()];
            const QPointF a = points[i] - prev;
            const QPointF b = next - points[i];
            const double cross = a.x() * b.y() - a.y() * b.x();
            const double dot = a.x() * b.x() + a.y() * b.y();
            const double scale = std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y());
            // Straight on (not doubling back), or a repeated point.
            if (scale == 0 || (std::fabs(cross) <= 1e-9 * scale && dot > 0)) {
                points.remove(i);
                removed = true;
                --i;
            }
        }
    }
    return points;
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

// How far a pen's outline may reach beyond the path's points: half its width, and where
// corners may be mitred, as far as the miter limit lets a corner reach.
double PenMargin(const GpPath &path, const GpPen &pen)
{
    const double half = std::fabs(double(pen.width)) / 2.0;
    const bool mitred = pen.lineJoin == LineJoinMiter || pen.lineJoin == LineJoinMiterClipped;
    const bool corners = path.points.size() > 2;
    return mitred && corners ? half * std::max(1.0, double(pen.miterLimit)) : half;
}

// The widened figures: for each figure, the contours of the area the pen covers along
// it, outer contour first, then the contours of the holes inside it. The matrix maps the
// path before it is widened, so a stretch does not stretch the pen; the pen keeps its
// width however thin, and a pen of width 0 is one unit wide. ValueOverflow when the
// outline reaches too far for any device.
Status Widened(const GpPath &path, const GpPen &pen, const QTransform &transform, REAL flatness,
               GpPath &result)
{
    if (const Status status = CheckWidening(path, pen, transform); status != Ok)
        return status;
    const REAL width = pen.width > 0 ? pen.width : 1.0f;
    std::vector<bool> closed;
    const std::vector<QPolygonF> figures = gdip::FlattenFigures(path, transform, flatness, &closed);
    result = GpPath();
    result.fillMode = path.fillMode;
    for (size_t i = 0; i < figures.size(); ++i) {
        const QPainterPath stroke = gdip::StrokeOutline({figures[i]}, {closed[i]}, pen, width);
        if (!WithinLimit(stroke.boundingRect()))
            return ValueOverflow;
        const QList<QPolygonF> parts = stroke.toSubpathPolygons();
        const std::vector<QPolygonF> contours =
            gdip::WindingOutline(std::vector<QPolygonF>(parts.begin(), parts.end()));
        for (const QPolygonF &contour : contours) {
            QPainterPath one;
            one.addPolygon(Corners(contour));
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
    if (nativePath->points.empty())
        return OutOfMemory;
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
    if (pen) {
        if (const Status status = CheckWidening(*path, *pen, t); status != Ok)
            return status;
    }
    // Béziers are bounded by their control points, and a pen only adds its margin around
    // them, as GDI+ bounds them: a quick box that holds the outline, not its tightest one.
    QPolygonF mapped;
    mapped.reserve(qsizetype(path->points.size()));
    for (const GpPointF &p : path->points)
        mapped << t.map(Gp(p));
    QRectF r = mapped.boundingRect();
    if (pen) {
        const double margin = PenMargin(*path, *pen);
        r.adjust(-margin, -margin, margin, margin);
        if (!WithinLimit(r))
            return ValueOverflow;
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

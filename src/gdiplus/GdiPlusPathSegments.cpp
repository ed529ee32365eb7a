#include "GdiPlusPathSegments.h"

#include "GdiPlusFlatPath.h"

#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {


// Parameter t of the ellipse point (a·cos t, b·sin t) that lies on the ray at angle theta.
double EllipseParameter(double theta, double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return theta;
    const double t = std::atan2(a * std::sin(theta), b * std::cos(theta));
    return t + 2.0 * std::numbers::pi * std::nearbyint((theta - t) / (2.0 * std::numbers::pi));
}

// The 13 points of a whole unit circle as ArcBeziers draws it from (1, 0): each quarter
// runs from a point on the circle along its tangent, k times as long as the radius.
std::array<QPointF, 13> UnitCircleBeziers()
{
    const double k = 4.0 / 3.0 * std::tan(std::numbers::pi / 8.0);
    const QPointF on[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const QPointF tangent[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    std::array<QPointF, 13> points;
    for (int j = 0; j < 4; ++j) {
        const int next = (j + 1) % 4;
        points[size_t(3 * j)] = on[j];
        points[size_t(3 * j + 1)] = on[j] + k * tangent[j];
        points[size_t(3 * j + 2)] = on[next] - k * tangent[next];
    }
    points[12] = on[0];
    return points;
}

// A start point, then Béziers to the end; a marker on any point and a close on the last
// one change nothing of the outline.
bool IsOneBezierFigure(const std::vector<BYTE> &types)
{
    for (size_t i = 0; i < types.size(); ++i) {
        BYTE type = types[i] & ~BYTE(PathPointTypePathMarker);
        if (i + 1 == types.size())
            type &= ~BYTE(PathPointTypeCloseSubpath);
        if (type != (i == 0 ? PathPointTypeStart : PathPointTypeBezier))
            return false;
    }
    return true;
}

} // namespace

namespace gdip {

std::vector<GpPointF> ArcBeziers(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    const double a = width / 2.0;
    const double b = height / 2.0;
    const double cx = x + a;
    const double cy = y + b;
    const double sweep = std::clamp(double(sweepAngle), -360.0, 360.0);
    const double thetaStart = startAngle * std::numbers::pi / 180.0;
    const double thetaEnd = (startAngle + sweep) * std::numbers::pi / 180.0;
    const double tStart = EllipseParameter(thetaStart, std::fabs(a), std::fabs(b));
    double tEnd = EllipseParameter(thetaEnd, std::fabs(a), std::fabs(b));
    const double wanted = tStart + (thetaEnd - thetaStart);
    tEnd += 2.0 * std::numbers::pi * std::nearbyint((wanted - tEnd) / (2.0 * std::numbers::pi));

    // Pieces of a quarter turn of the ellipse's own parameter each, counted from the start;
    // the last one takes the rest (-80° sweeping 100° on a 500 × 700 ellipse is 90° and
    // 0.7° of the parameter).
    const double quarter = std::numbers::pi / 2.0;
    const double span = tEnd - tStart;
    const double pieces = std::ceil(std::fabs(span) / quarter - 1e-7);
    const int arcs = std::isfinite(pieces) ? std::clamp(static_cast<int>(pieces), 1, 4) : 1;
    std::vector<double> params(size_t(arcs) + 1);
    for (int i = 0; i < arcs; ++i)
        params[size_t(i)] = tStart + std::copysign(quarter * i, span);
    params[size_t(arcs)] = tEnd;

    auto point = [&](double t) { return GpPointF{REAL(cx + a * std::cos(t)), REAL(cy + b * std::sin(t))}; };
    std::vector<GpPointF> result;
    result.reserve(size_t(1 + 3 * arcs));
    result.push_back(point(tStart));
    for (int i = 0; i < arcs; ++i) {
        const double t1 = params[size_t(i)];
        const double t2 = params[size_t(i) + 1];
        const double k = 4.0 / 3.0 * std::tan((t2 - t1) / 4.0);
        const double x1 = cx + a * std::cos(t1), y1 = cy + b * std::sin(t1);
        const double x2 = cx + a * std::cos(t2), y2 = cy + b * std::sin(t2);
        result.push_back(GpPointF{REAL(x1 - k * a * std::sin(t1)), REAL(y1 + k * b * std::cos(t1))});
        result.push_back(GpPointF{REAL(x2 + k * a * std::sin(t2)), REAL(y2 - k * b * std::cos(t2))});
        result.push_back(point(t2));
    }
    return result;
}

std::vector<GpPointF> CurveBeziers(const GpPointF *points, int count, int offset, int numberOfSegments,
                                   REAL tension, bool closed)
{
    auto at = [&](int i) {
        if (closed)
            return points[((i % count) + count) % count];
        return points[std::clamp(i, 0, count - 1)];
    };
    const double f = tension / 3.0;
    std::vector<GpPointF> result;
    result.reserve(size_t(1 + 3 * numberOfSegments));
    result.push_back(at(offset));
    for (int i = offset; i < offset + numberOfSegments; ++i) {
        const GpPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        result.push_back(GpPointF{REAL(p1.X + f * (p2.X - p0.X)), REAL(p1.Y + f * (p2.Y - p0.Y))});
        result.push_back(GpPointF{REAL(p2.X - f * (p3.X - p1.X)), REAL(p2.Y - f * (p3.Y - p1.Y))});
        result.push_back(p2);
    }
    return result;
}

std::optional<QTransform> EllipseOfBeziers(const std::vector<GpPointF> &points,
                                           const std::vector<BYTE> &types)
{
    static const std::array<QPointF, 13> unit = UnitCircleBeziers();
    if (points.size() != unit.size() || types.size() != unit.size() || !IsOneBezierFigure(types))
        return std::nullopt;
    auto at = [&](size_t i) { return QPointF(points[i].X, points[i].Y); };
    // Opposite points of an ellipse lie symmetric about its centre; the start point and the
    // end of the first quarter are the ends of two conjugate half-diameters.
    const QPointF centre = (at(0) + at(6)) / 2;
    const QPointF across = at(0) - centre;
    const QPointF down = at(3) - centre;
    const QTransform ellipse(across.x(), across.y(), down.x(), down.y(), centre.x(), centre.y());
    const double size = std::hypot(across.x(), across.y()) + std::hypot(down.x(), down.y());
    if (!std::isfinite(size) || !(std::abs(ellipse.determinant()) > 1e-9 * size * size))
        return std::nullopt;
    // The points are kept in single precision: a few of its steps at the figure's scale.
    const double tolerance = 1e-5 * (size + std::hypot(centre.x(), centre.y()));
    for (size_t i = 0; i < unit.size(); ++i) {
        const QPointF miss = ellipse.map(unit[i]) - at(i);
        if (!(std::hypot(miss.x(), miss.y()) <= tolerance))
            return std::nullopt;
    }
    return ellipse;
}

} // namespace gdip

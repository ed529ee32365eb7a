// Qt's boolean path operations decide which side of an edge a point lies on in floating
// point; edges that share a line or touch only nearly (after a turn) make them keep or drop
// whole figures. Cutting by a convex figure needs no such decision: every edge of the convex
// figure cuts the other area as a half-plane, and what lies on the line is kept either way.
// Two areas that are neither convex go to a clipper that counts in whole numbers: Qt's
// operations can drop everything there (a curved shape turned by a single degree).

#include "GdiPlusAreaIntersect.h"

#include <QPolygonF>
#include <QTransform>

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Curves are flattened this many times finer than Qt flattens them by itself.
constexpr double FlattenScale = 8.0;

std::vector<QPolygonF> Flattened(const QPainterPath &path)
{
    const QList<QPolygonF> fine = path.toSubpathPolygons(QTransform::fromScale(FlattenScale, FlattenScale));
    const QTransform back = QTransform::fromScale(1.0 / FlattenScale, 1.0 / FlattenScale);
    std::vector<QPolygonF> out;
    out.reserve(static_cast<size_t>(fine.size()));
    for (const QPolygonF &p : fine)
        out.push_back(back.map(p));
    return out;
}

// The figure without repeated points and without its closing point.
QPolygonF Distinct(const QPolygonF &poly)
{
    QPolygonF out;
    for (const QPointF &p : poly) {
        if (out.isEmpty() || out.back() != p)
            out.push_back(p);
    }
    while (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    return out;
}

double Cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// The convex figure of the path, counter-clockwise in the path's y-down units (positive
// area); none when the path is not one convex figure.
std::optional<QPolygonF> ConvexFigure(const QPainterPath &path)
{
    const std::vector<QPolygonF> figures = Flattened(path);
    std::optional<QPolygonF> figure;
    for (const QPolygonF &f : figures) {
        QPolygonF d = Distinct(f);
        if (d.size() < 3)
            continue;
        if (figure)
            return std::nullopt;
        figure = std::move(d);
    }
    if (!figure)
        return std::nullopt;
    QPolygonF &p = *figure;
    const qsizetype n = p.size();
    double area = 0.0;
    for (qsizetype i = 0; i < n; ++i)
        area += Cross(p[i], p[(i + 1) % n]);
    if (!(std::abs(area) > 0.0) || !std::isfinite(area))
        return std::nullopt;
    if (area < 0.0)
        std::reverse(p.begin(), p.end());
    // Every corner turns the same way, and all of them together once around: a star turns
    // the same way too, but more than once.
    double turned = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF in = p[i] - p[(i + n - 1) % n];
        const QPointF out = p[(i + 1) % n] - p[i];
        const double cross = Cross(in, out);
        const double dot = QPointF::dotProduct(in, out);
        const double lengths = std::hypot(in.x(), in.y()) * std::hypot(out.x(), out.y());
        if (cross < -1e-9 * lengths)
            return std::nullopt;
        turned += std::atan2(cross, dot);
    }
    if (std::abs(turned - 2.0 * std::numbers::pi) > 1e-3)
        return std::nullopt;
    return figure;
}

// The figure cut to the side left of the edge from a to b (inside a counter-clockwise figure).
QPolygonF CutByHalfPlane(const QPolygonF &poly, QPointF a, QPointF b)
{
    QPolygonF out;
    const qsizetype n = poly.size();
    if (n == 0)
        return out;
    const QPointF e = b - a;
    auto side = [&](QPointF p) { return Cross(e, p - a); };
    QPointF prev = poly[n - 1];
    double prevSide = side(prev);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF cur = poly[i];
        const double curSide = side(cur);
        if ((curSide >= 0.0) != (prevSide >= 0.0)) {
            const double t = prevSide / (prevSide - curSide);
            out.push_back(prev + (cur - prev) * t);
        }
        if (curSide >= 0.0)
            out.push_back(cur);
        prev = cur;
        prevSide = curSide;
    }
    return out;
}

QPolygonF CutByConvex(const QPolygonF &poly, const QPolygonF &convex)
{
    QPolygonF cut = Distinct(poly);
    const qsizetype n = convex.size();
    for (qsizetype i = 0; i < n && cut.size() >= 3; ++i)
        cut = Distinct(CutByHalfPlane(cut, convex[i], convex[(i + 1) % n]));
    return cut.size() >= 3 ? cut : QPolygonF();
}

// Each figure of the area cut by every edge of the convex figure. A figure cut so keeps its
// winding number at every point inside the convex figure, so the area keeps its fill rule.
QPainterPath CutToConvex(const QPainterPath &area, const QPolygonF &convex)
{
    QPainterPath out;
    out.setFillRule(area.fillRule());
    for (const QPolygonF &figure : Flattened(area)) {
        const QPolygonF cut = CutByConvex(figure, convex);
        if (cut.isEmpty())
            continue;
        out.addPolygon(cut);
        out.closeSubpath();
    }
    return out;
}

// The clipper's whole numbers: a unit in this many steps, far below what anti-aliasing shows.
constexpr double ClipperScale = 1024.0;
// Well inside the clipper's range, and far beyond any device.
constexpr double ClipperLimit = 1e12;

ClipperLib::cInt ToClipperUnits(double v)
{
    return static_cast<ClipperLib::cInt>(std::llround(std::clamp(v * ClipperScale, -ClipperLimit, ClipperLimit)));
}

ClipperLib::Paths ToClipper(const QPainterPath &area)
{
    ClipperLib::Paths out;
    for (const QPolygonF &figure : Flattened(area)) {
        ClipperLib::Path path;
        for (const QPointF &p : Distinct(figure)) {
            if (std::isfinite(p.x()) && std::isfinite(p.y()))
                path.emplace_back(ToClipperUnits(p.x()), ToClipperUnits(p.y()));
        }
        if (path.size() >= 3)
            out.push_back(std::move(path));
    }
    return out;
}

ClipperLib::PolyFillType FillTypeOf(const QPainterPath &area)
{
    return area.fillRule() == Qt::WindingFill ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
}

// Outer figures and holes come back turning opposite ways, so the winding rule keeps the holes.
QPainterPath FromClipper(const ClipperLib::Paths &paths)
{
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (const ClipperLib::Path &path : paths) {
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(path.size()));
        for (const ClipperLib::IntPoint &p : path)
            poly.append(QPointF(static_cast<double>(p.X) / ClipperScale, static_cast<double>(p.Y) / ClipperScale));
        out.addPolygon(poly);
        out.closeSubpath();
    }
    return out;
}

QPainterPath IntersectByClipper(const QPainterPath &a, const QPainterPath &b)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToClipper(a), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToClipper(b), ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctIntersection, result, FillTypeOf(a), FillTypeOf(b));
    return FromClipper(result);
}

} // namespace

namespace gdip {

QPainterPath IntersectAreas(const QPainterPath &a, const QPainterPath &b)
{
    if (const std::optional<QPolygonF> convex = ConvexFigure(b))
        return CutToConvex(a, *convex);
    if (const std::optional<QPolygonF> convex = ConvexFigure(a))
        return CutToConvex(b, *convex);
    return IntersectByClipper(a, b);
}

QPolygonF CutPolygonToConvex(const QPolygonF &poly, const QPolygonF &convex)
{
    return CutByConvex(poly, convex);
}

} // namespace gdip

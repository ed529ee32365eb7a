// Geometry of paths: conversion to and from Qt paths, transform, flatten, bounds, hit
// tests, warp and the winding outline.

#include "GdiPlusPathImpl.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr BYTE FlagMask = BYTE(~TypeMask);

QPointF Map(const QTransform &t, const GpPointF &p)
{
    return t.map(QPointF(p.X, p.Y));
}

GpPointF ToGp(const QPointF &p)
{
    return GpPointF{REAL(p.x()), REAL(p.y())};
}

// Halvings of one Bézier at most: 1024 lines, however large or damaged the curve.
constexpr int FlattenMaxDepth = 10;

// The ends of the lines a Bézier flattens into, as GDI+ finds them: a piece is halved
// while a second difference of its control points exceeds the flatness along either
// axis (a 100 × 50 ellipse at flatness 1 gives 25 points, a quarter of a circle of
// radius 50 eight lines).
void FlattenCubic(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, double flatness,
                  int depth, std::vector<QPointF> &ends)
{
    const QPointF d1 = p0 - 2.0 * p1 + p2;
    const QPointF d2 = p1 - 2.0 * p2 + p3;
    const double bend = std::max({std::fabs(d1.x()), std::fabs(d1.y()), std::fabs(d2.x()), std::fabs(d2.y())});
    if (depth >= FlattenMaxDepth || !(bend > flatness)) {
        ends.push_back(p3);
        return;
    }
    const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2;
    const QPointF middle = (ab + bc) / 2;
    FlattenCubic(p0, a, ab, middle, flatness, depth + 1, ends);
    FlattenCubic(middle, bc, c, p3, flatness, depth + 1, ends);
}

// Index ranges [start, end] of the figures of a path.
std::vector<std::pair<size_t, size_t>> Figures(const GpPath &path)
{
    std::vector<std::pair<size_t, size_t>> result;
    const size_t n = path.points.size();
    size_t start = 0;
    for (size_t i = 1; i <= n; ++i) {
        if (i == n || (path.types[i] & TypeMask) == PathPointTypeStart) {
            result.emplace_back(start, i - 1);
            start = i;
        }
    }
    return n == 0 ? std::vector<std::pair<size_t, size_t>>{} : result;
}

double SignedArea(const QPolygonF &polygon)
{
    double area = 0.0;
    for (int i = 0, n = polygon.size(); i < n; ++i) {
        const QPointF &a = polygon[i];
        const QPointF &b = polygon[(i + 1) % n];
        area += a.x() * b.y() - b.x() * a.y();
    }
    return area / 2.0;
}

// Outer contours run clockwise on the y-down surface and holes the other way, so that
// the outline fills the same area in either fill mode.
QPolygonF Oriented(const QPolygonF &contour, bool outer)
{
    if ((SignedArea(contour) > 0.0) == outer)
        return contour;
    return QPolygonF(QList<QPointF>(contour.rbegin(), contour.rend()));
}

// Orders the contours of a non-overlapping outline so that each outer contour is followed
// by the holes directly inside it: the outer contour of a closed ring comes first.
std::vector<QPolygonF> OuterThenInner(const QList<QPolygonF> &contours)
{
    const int n = contours.size();
    std::vector<int> depth(size_t(n), 0);
    std::vector<int> parent(size_t(n), -1);
    // Every contour is tested against every other: areas and bounds are measured once, and
    // the bounds spare most of the point tests.
    std::vector<double> areas(static_cast<size_t>(n));
    std::vector<QRectF> bounds(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        areas[size_t(i)] = std::fabs(SignedArea(contours[i]));
        bounds[size_t(i)] = contours[i].boundingRect();
    }
    for (int i = 0; i < n; ++i) {
        double parentArea = 0.0;
        for (int j = 0; j < n; ++j) {
            if (i == j || contours[i].isEmpty())
                continue;
            const QPointF &first = contours[i].first();
            if (areas[size_t(j)] > areas[size_t(i)] && first.x() >= bounds[size_t(j)].left() &&
                first.x() <= bounds[size_t(j)].right() && first.y() >= bounds[size_t(j)].top() &&
                first.y() <= bounds[size_t(j)].bottom() && contours[j].containsPoint(first, Qt::OddEvenFill)) {
                ++depth[size_t(i)];
                const double area = areas[size_t(j)];
                if (parent[size_t(i)] < 0 || area < parentArea) {
                    parent[size_t(i)] = j;
                    parentArea = area;
                }
            }
        }
    }
    std::vector<QPolygonF> result;
    std::vector<bool> used(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        if (depth[size_t(i)] % 2 != 0 || used[size_t(i)])
            continue;
        result.push_back(Oriented(contours[i], true));
        used[size_t(i)] = true;
        for (int j = 0; j < n; ++j) {
            if (!used[size_t(j)] && parent[size_t(j)] == i && depth[size_t(j)] % 2 != 0) {
                result.push_back(Oriented(contours[j], false));
                used[size_t(j)] = true;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!used[size_t(i)])
            result.push_back(contours[i]);
    }
    return result;
}

void ReplaceWithPolygons(GpPath &path, const std::vector<QPolygonF> &polygons)
{
    path.points.clear();
    path.types.clear();
    for (QPolygonF polygon : polygons) {
        if (polygon.size() > 1 && polygon.first() == polygon.last())
            polygon.removeLast();
        if (polygon.size() < 2)
            continue;
        for (int i = 0; i < polygon.size(); ++i) {
            path.points.push_back(ToGp(polygon[i]));
            path.types.push_back(i == 0 ? BYTE(PathPointTypeStart) : BYTE(PathPointTypeLine));
        }
        path.types.back() |= PathPointTypeCloseSubpath;
    }
    path.newFigure = true;
}

} // namespace

namespace gdip {

GpPath FlattenedPath(const GpPath &path, const QTransform &transform, REAL flatness)
{
    GpPath result;
    result.fillMode = path.fillMode;
    result.newFigure = path.newFigure;
    const size_t n = path.points.size();
    result.points.reserve(n);
    result.types.reserve(n);
    QPointF previous;
    std::vector<QPointF> ends;
    for (size_t i = 0; i < n;) {
        const BYTE type = path.types[i];
        if ((type & TypeMask) == PathPointTypeBezier && i + 2 < n && i > 0) {
            const QPointF p1 = Map(transform, path.points[i]);
            const QPointF p2 = Map(transform, path.points[i + 1]);
            const QPointF p3 = Map(transform, path.points[i + 2]);
            ends.clear();
            FlattenCubic(previous, p1, p2, p3, std::max(double(flatness), 1e-3), 0, ends);
            for (size_t e = 0; e + 1 < ends.size(); ++e) {
                result.points.push_back(ToGp(ends[e]));
                result.types.push_back(PathPointTypeLine);
            }
            const BYTE flags = BYTE((type | path.types[i + 1] | path.types[i + 2]) & FlagMask);
            result.points.push_back(ToGp(p3));
            result.types.push_back(BYTE(PathPointTypeLine | flags));
            previous = p3;
            i += 3;
            continue;
        }
        previous = Map(transform, path.points[i]);
        result.points.push_back(ToGp(previous));
        result.types.push_back(
            (type & TypeMask) == PathPointTypeStart ? type : BYTE((type & FlagMask) | PathPointTypeLine));
        ++i;
    }
    return result;
}

std::vector<QPolygonF> FlattenFigures(const GpPath &path, const QTransform &transform, REAL flatness,
                                      std::vector<bool> *closed)
{
    const GpPath flat = FlattenedPath(path, transform, flatness);
    std::vector<QPolygonF> result;
    if (closed)
        closed->clear();
    for (const auto &[start, end] : Figures(flat)) {
        QPolygonF polygon;
        polygon.reserve(int(end - start + 1));
        for (size_t i = start; i <= end; ++i)
            polygon.append(QPointF(flat.points[i].X, flat.points[i].Y));
        result.push_back(polygon);
        if (closed)
            closed->push_back((flat.types[end] & PathPointTypeCloseSubpath) != 0);
    }
    return result;
}

QPainterPath ToQPainterPath(const GpPath &path)
{
    QPainterPath result;
    result.setFillRule(path.fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    const size_t n = path.points.size();
    for (size_t i = 0; i < n;) {
        const BYTE type = path.types[i];
        const QPointF p(path.points[i].X, path.points[i].Y);
        size_t last = i;
        if ((type & TypeMask) == PathPointTypeStart || i == 0) {
            result.moveTo(p);
        } else if ((type & TypeMask) == PathPointTypeBezier && i + 2 < n) {
            const GpPointF &c2 = path.points[i + 1];
            const GpPointF &e = path.points[i + 2];
            result.cubicTo(p, QPointF(c2.X, c2.Y), QPointF(e.X, e.Y));
            last = i + 2;
        } else {
            result.lineTo(p);
        }
        if (path.types[last] & PathPointTypeCloseSubpath)
            result.closeSubpath();
        i = last + 1;
    }
    return result;
}

void AppendQPainterPath(GpPath &path, const QPainterPath &qpath)
{
    const int n = qpath.elementCount();
    size_t figureStart = path.points.size();
    auto finishFigure = [&]() {
        const size_t end = path.points.size();
        if (end <= figureStart)
            return;
        // Qt closes a sub-path by repeating its first point; GDI+ marks the last point.
        const GpPointF &first = path.points[figureStart];
        const GpPointF &lastPoint = path.points[end - 1];
        if (end - figureStart > 2 && first.X == lastPoint.X && first.Y == lastPoint.Y &&
            (path.types[end - 1] & TypeMask) == PathPointTypeLine) {
            path.points.pop_back();
            path.types.pop_back();
            path.types.back() |= PathPointTypeCloseSubpath;
        } else if (end - figureStart > 2 && first.X == lastPoint.X && first.Y == lastPoint.Y) {
            path.types.back() |= PathPointTypeCloseSubpath;
        }
    };
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = qpath.elementAt(i);
        const GpPointF p{REAL(e.x), REAL(e.y)};
        switch (e.type) {
        case QPainterPath::MoveToElement:
            finishFigure();
            figureStart = path.points.size();
            path.points.push_back(p);
            path.types.push_back(PathPointTypeStart);
            break;
        case QPainterPath::LineToElement:
            path.points.push_back(p);
            path.types.push_back(PathPointTypeLine);
            break;
        case QPainterPath::CurveToElement:
        case QPainterPath::CurveToDataElement:
            path.points.push_back(p);
            path.types.push_back(PathPointTypeBezier);
            break;
        }
    }
    finishFigure();
    path.newFigure = true;
}

namespace {

// Few enough polygons that one pass of Qt's clipper stays fast and exact.
constexpr size_t UnionLeafSize = 16;

// The path clipper fails (even crashes) on non-finite or astronomically large coordinates;
// such pieces lie far beyond any page, so they are left out of an outline.
bool WithinClipperRange(const QPolygonF &Polygon)
{
    constexpr qreal Limit = 1e12;
    return std::all_of(Polygon.begin(), Polygon.end(), [](const QPointF &P) {
        return std::fabs(P.x()) <= Limit && std::fabs(P.y()) <= Limit;
    });
}

QPainterPath SimplifiedWinding(const std::vector<QPolygonF> &polygons, size_t begin, size_t end)
{
    QPainterPath united;
    united.setFillRule(Qt::WindingFill);
    for (size_t i = begin; i < end; ++i) {
        united.addPolygon(polygons[i]);
        united.closeSubpath();
    }
    return united.simplified();
}

// The union of polygons[begin, end) in pairs of halves: one pass over thousands of
// overlapping stroke pieces is slow (quadratic in the clipper's crossings) and, with many
// crossings, has been seen to cut false holes into the outline. Only sound when every piece
// fills on its own, i.e. all of them run the same way round.
QPainterPath UnionOf(const std::vector<QPolygonF> &polygons, size_t begin, size_t end)
{
    if (end - begin > UnionLeafSize) {
        const size_t mid = begin + (end - begin) / 2;
        return UnionOf(polygons, begin, mid).united(UnionOf(polygons, mid, end));
    }
    return SimplifiedWinding(polygons, begin, end);
}

// Groups of contours whose bounds overlap, each in path order. A point can only lie inside
// contours whose bounds hold it, so each group's winding area is independent of the others.
std::vector<std::vector<size_t>> OverlapGroups(const std::vector<QRectF> &bounds)
{
    const size_t n = bounds.size();
    std::vector<size_t> parent(n);
    for (size_t i = 0; i < n; ++i)
        parent[i] = i;
    auto root = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    std::vector<size_t> byLeft(n);
    for (size_t i = 0; i < n; ++i)
        byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(),
              [&](size_t a, size_t b) { return bounds[a].left() < bounds[b].left(); });
    for (size_t k = 0; k < n; ++k) {
        const QRectF &a = bounds[byLeft[k]];
        for (size_t m = k + 1; m < n && bounds[byLeft[m]].left() <= a.right(); ++m) {
            const QRectF &b = bounds[byLeft[m]];
            if (b.top() <= a.bottom() && a.top() <= b.bottom())
                parent[root(byLeft[m])] = root(byLeft[k]);
        }
    }
    std::vector<std::vector<size_t>> groups;
    std::vector<size_t> groupOf(n, n);
    for (size_t i = 0; i < n; ++i) {
        const size_t r = root(i);
        if (groupOf[r] == n) {
            groupOf[r] = groups.size();
            groups.emplace_back();
        }
        groups[groupOf[r]].push_back(i);
    }
    return groups;
}

// The area that the contours fill together under the non-zero rule. A letter's counter runs
// against its outer contour and only cancels it when both meet in one clipper pass, so the
// halving of UnionOf is kept for groups whose contours all run the same way.
QPainterPath WindingArea(const std::vector<QPolygonF> &polygons)
{
    std::vector<QRectF> bounds;
    bounds.reserve(polygons.size());
    for (const QPolygonF &polygon : polygons)
        bounds.push_back(polygon.boundingRect());
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    for (const std::vector<size_t> &group : OverlapGroups(bounds)) {
        std::vector<QPolygonF> members;
        members.reserve(group.size());
        int clockwise = 0;
        int counter = 0;
        for (size_t i : group) {
            members.push_back(polygons[i]);
            const double area = SignedArea(polygons[i]);
            clockwise += area > 0.0 ? 1 : 0;
            counter += area < 0.0 ? 1 : 0;
        }
        const bool oneWay = clockwise == 0 || counter == 0;
        result.addPath(oneWay ? UnionOf(members, 0, members.size())
                              : SimplifiedWinding(members, 0, members.size()));
    }
    return result;
}

} // namespace

std::vector<QPolygonF> WindingOutline(const std::vector<QPolygonF> &polygons)
{
    std::vector<QPolygonF> usable;
    usable.reserve(polygons.size());
    for (const QPolygonF &polygon : polygons) {
        if (polygon.size() >= 3 && WithinClipperRange(polygon))
            usable.push_back(polygon);
    }
    return OuterThenInner(WindingArea(usable).toSubpathPolygons());
}

} // namespace gdip

extern "C" {

Status GdipTransformPath(GpPath *path, GpMatrix *matrix)
{
    if (!path)
        return InvalidParameter;
    if (!matrix)
        return Ok;
    const QTransform t = gdip::ToQTransform(*matrix);
    for (GpPointF &p : path->points)
        p = ToGp(Map(t, p));
    return Ok;
}

Status GdipFlattenPath(GpPath *path, GpMatrix *matrix, REAL flatness)
{
    if (!path)
        return InvalidParameter;
    const QTransform t = matrix ? gdip::ToQTransform(*matrix) : QTransform();
    *path = gdip::FlattenedPath(*path, t, flatness);
    return Ok;
}

Status GdipWindingModeOutline(GpPath *path, GpMatrix *matrix, REAL flatness)
{
    if (!path)
        return InvalidParameter;
    const QTransform t = matrix ? gdip::ToQTransform(*matrix) : QTransform();
    ReplaceWithPolygons(*path, gdip::WindingOutline(gdip::FlattenFigures(*path, t, flatness)));
    return Ok;
}

Status GdipWarpPath(GpPath *path, GpMatrix *matrix, const GpPointF *points, INT count, REAL srcx, REAL srcy,
                    REAL srcwidth, REAL srcheight, WarpMode warpMode, REAL flatness)
{
    if (!path || !points || (count != 3 && count != 4) || srcwidth == 0.0f || srcheight == 0.0f ||
        (warpMode != WarpModePerspective && warpMode != WarpModeBilinear))
        return InvalidParameter;
    const QTransform t = matrix ? gdip::ToQTransform(*matrix) : QTransform();
    GpPath flat = gdip::FlattenedPath(*path, t, flatness);

    const QPointF d0(points[0].X, points[0].Y), d1(points[1].X, points[1].Y), d2(points[2].X, points[2].Y);
    const QPointF d3 = count == 4 ? QPointF(points[3].X, points[3].Y) : d1 + d2 - d0;
    if (warpMode == WarpModePerspective) {
        QTransform warp;
        const QPolygonF source(QRectF(srcx, srcy, srcwidth, srcheight));
        QPolygonF target;
        target << d0 << d1 << d3 << d2;
        if (!QTransform::quadToQuad(source.first(4), target, warp))
            return InvalidParameter;
        for (GpPointF &p : flat.points)
            p = ToGp(Map(warp, p));
    } else {
        for (GpPointF &p : flat.points) {
            const double u = (p.X - srcx) / srcwidth;
            const double v = (p.Y - srcy) / srcheight;
            p = ToGp((1 - u) * (1 - v) * d0 + u * (1 - v) * d1 + (1 - u) * v * d2 + u * v * d3);
        }
    }
    *path = std::move(flat);
    return Ok;
}

Status GdipIsVisiblePathPoint(GpPath *path, REAL x, REAL y, GpGraphics *, BOOL *result)
{
    if (!path || !result)
        return InvalidParameter;
    *result = gdip::ToQPainterPath(*path).contains(QPointF(x, y));
    return Ok;
}

Status GdipIsVisiblePathPointI(GpPath *path, INT x, INT y, GpGraphics *graphics, BOOL *result)
{
    return GdipIsVisiblePathPoint(path, REAL(x), REAL(y), graphics, result);
}
}

// Paths of the flat interface: creation, figures, markers, point data and every add
// operation. Curves are stored as cubic Béziers, as GDI+ stores them.

#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"
#include "GdiPlusPathSegments.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {


// Exact comparison without tolerance: ends that differ by a rounding error count as different
// points, and BeginSegment then adds a short line between them.
bool SamePoint(const GpPointF &a, const GpPointF &b)
{
    return a.X == b.X && a.Y == b.Y;
}

// Points and types must stay the same length, as index i of one belongs to index i of the other;
// adding through here keeps them in step. It leaves newFigure alone, which is up to the caller.
void Push(GpPath &path, GpPointF point, BYTE type)
{
    path.points.push_back(point);
    path.types.push_back(type);
}

// Begins a segment at a point: a new figure starts there, an open figure is joined to it
// with a line (left out when the figure already ends there).
void BeginSegment(GpPath &path, GpPointF start)
{
    // With an open figure ending at (10, 0), a segment starting at (20, 0) first adds a line point
    // there; one starting at (10, 0) adds nothing, and the existing end point serves as its start.
    if (path.newFigure || path.points.empty()) {
        Push(path, start, PathPointTypeStart);
        path.newFigure = false;
    } else if (!SamePoint(path.points.back(), start)) {
        Push(path, start, PathPointTypeLine);
    }
}

// Closing is a flag on the last point, not an extra point back at the start. On an empty path only
// newFigure is set, and closing twice changes nothing more.
void CloseLast(GpPath &path)
{
    if (!path.points.empty())
        path.types.back() |= PathPointTypeCloseSubpath;
    path.newFigure = true;
}

// Adds a chain of Béziers (1 + 3n points) beginning a segment at its first point.
void AddBezierChain(GpPath &path, const std::vector<GpPointF> &chain)
{
    // The chain must not be empty. Its first point is dealt with here, so the loop starts at 1.
    BeginSegment(path, chain.front());
    for (size_t i = 1; i < chain.size(); ++i)
        Push(path, chain[i], PathPointTypeBezier);
}

// The count must not be negative, since the cast would make it a huge size; the integer functions
// below check it before they call.
std::vector<GpPointF> ToFloat(const GpPoint *points, INT count)
{
    std::vector<GpPointF> result(static_cast<size_t>(count));
    // A float holds whole numbers exactly only up to 2^24, so 16777217 becomes 16777216.
    for (INT i = 0; i < count; ++i)
        result[size_t(i)] = GpPointF{REAL(points[i].X), REAL(points[i].Y)};
    return result;
}

// Shared by the float and the integer version. The data is cut to its usable beginning and then
// copied, so the caller keeps its arrays; a path with fewer points than count, even none, can come
// back with Ok.
template <typename Point>
Status CreateFromData(const Point *points, const BYTE *types, INT count, GpFillMode fillMode, GpPath **path)
{
    if (!path || count < 0 || (count > 0 && (!points || !types)))
        return InvalidParameter;
    *path = nullptr;
    // No data gives OutOfMemory and a null path, not an empty path.
    if (count == 0)
        return OutOfMemory;
    // The data ends before a Bézier that lacks its three points, and a start point left
    // alone at the end begins no figure.
    INT kept = 0;
    // Kinds are compared under TypeMask, so close and marker flags do not matter. Start, Bézier,
    // Bézier, Bézier, Bézier keeps 4 points: the first three Béziers are taken together and the
    // last lacks two more.
    while (kept < count) {
        if ((types[kept] & TypeMask) != PathPointTypeBezier) {
            ++kept;
            continue;
        }
        if (kept + 2 >= count || (types[kept + 1] & TypeMask) != PathPointTypeBezier ||
            (types[kept + 2] & TypeMask) != PathPointTypeBezier)
            break;
        kept += 3;
    }
    // Start, line, start is cut to 2 points.
    if (kept > 0 && (types[kept - 1] & TypeMask) == PathPointTypeStart)
        --kept;
    auto *result = new (std::nothrow) GpPath;
    if (!result)
        return OutOfMemory;
    result->fillMode = fillMode;
    for (INT i = 0; i < kept; ++i)
        Push(*result, GpPointF{REAL(points[i].X), REAL(points[i].Y)}, types[i]);
    // Lets later add calls go on from the data: they join its last figure if that is open and
    // begin a new one if it is closed or nothing was kept.
    result->newFigure = kept == 0 || (types[kept - 1] & PathPointTypeCloseSubpath) != 0;
    *path = result;
    return Ok;
}

Status AddClosedPolygon(GpPath &path, const GpPointF *points, INT count)
{
    // Set first so that the polygon is not joined to an open figure before it; that figure stays
    // open. Needs at least one point, which both callers ensure.
    path.newFigure = true;
    BeginSegment(path, points[0]);
    for (INT i = 1; i < count; ++i)
        Push(path, points[i], PathPointTypeLine);
    CloseLast(path);
    return Ok;
}

} // namespace

extern "C" {

Status GdipCreatePath(GpFillMode brushMode, GpPath **path)
{
    // Comes before the argument checks, so after shutdown even a null path pointer gives
    // GdiplusNotInitialized.
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!path)
        return InvalidParameter;
    *path = new (std::nothrow) GpPath;
    if (!*path)
        return OutOfMemory;
    (*path)->fillMode = brushMode;
    return Ok;
}

Status GdipCreatePath2(const GpPointF *points, const BYTE *types, INT count, GpFillMode fillMode,
                       GpPath **path)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    return CreateFromData(points, types, count, fillMode, path);
}

Status GdipCreatePath2I(const GpPoint *points, const BYTE *types, INT count, GpFillMode fillMode,
                        GpPath **path)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    return CreateFromData(points, types, count, fillMode, path);
}

Status GdipClonePath(GpPath *path, GpPath **clonePath)
{
    if (!path || !clonePath)
        return InvalidParameter;
    *clonePath = new (std::nothrow) GpPath(*path);
    // On failure the caller's pointer has already been set to null.
    return *clonePath ? Ok : OutOfMemory;
}

Status GdipDeletePath(GpPath *path)
{
    if (!path)
        return InvalidParameter;
    delete path;
    return Ok;
}

Status GdipResetPath(GpPath *path)
{
    if (!path)
        return InvalidParameter;
    // The fill mode outlives the reset; the rest goes back to the state of a new path. The object
    // itself stays, so the caller's handle remains valid.
    const GpFillMode fillMode = path->fillMode;
    *path = GpPath{};
    path->fillMode = fillMode;
    return Ok;
}

Status GdipGetPointCount(GpPath *path, INT *count)
{
    if (!path || !count)
        return InvalidParameter;
    *count = static_cast<INT>(path->points.size());
    return Ok;
}

// The count is the room in the caller's buffer, not a number of items to fetch: too little room
// copies nothing, and extra room is left untouched. A count of 0 is refused even for an empty
// path.
Status GdipGetPathTypes(GpPath *path, BYTE *types, INT count)
{
    if (!path || !types || count <= 0)
        return InvalidParameter;
    if (size_t(count) < path->types.size())
        return InsufficientBuffer;
    std::copy(path->types.begin(), path->types.end(), types);
    return Ok;
}

Status GdipGetPathPoints(GpPath *path, GpPointF *points, INT count)
{
    if (!path || !points || count <= 0)
        return InvalidParameter;
    if (size_t(count) < path->points.size())
        return InsufficientBuffer;
    std::copy(path->points.begin(), path->points.end(), points);
    return Ok;
}

Status GdipGetPathPointsI(GpPath *path, GpPoint *points, INT count)
{
    if (!path || !points || count <= 0)
        return InvalidParameter;
    if (size_t(count) < path->points.size())
        return InsufficientBuffer;
    for (size_t i = 0; i < path->points.size(); ++i) {
        // Rounds to the nearest whole number, with halves going to the even one in the default
        // rounding mode: 2.5 gives 2 and 3.5 gives 4.
        points[i].X = static_cast<INT>(std::nearbyint(path->points[i].X));
        points[i].Y = static_cast<INT>(std::nearbyint(path->points[i].Y));
    }
    return Ok;
}

Status GdipGetPathFillMode(GpPath *path, GpFillMode *fillmode)
{
    if (!path || !fillmode)
        return InvalidParameter;
    *fillmode = path->fillMode;
    return Ok;
}

Status GdipSetPathFillMode(GpPath *path, GpFillMode fillmode)
{
    if (!path || (fillmode != FillModeAlternate && fillmode != FillModeWinding))
        return InvalidParameter;
    path->fillMode = fillmode;
    return Ok;
}

Status GdipGetPathData(GpPath *path, GpPathData *pathData)
{
    if (!path || !pathData || !pathData->Points || !pathData->Types)
        return InvalidParameter;
    const INT count = static_cast<INT>(path->points.size());
    // Count is the room on entry and the number of points on return. It must be set before the
    // call, and 0 is accepted if the path is empty.
    if (pathData->Count < count)
        return InsufficientBuffer;
    std::copy(path->points.begin(), path->points.end(), pathData->Points);
    std::copy(path->types.begin(), path->types.end(), pathData->Types);
    pathData->Count = count;
    return Ok;
}

Status GdipStartPathFigure(GpPath *path)
{
    if (!path)
        return InvalidParameter;
    // Only a flag: the figure before it stays open, and repeated calls leave no empty figures, as
    // a start point is added only with the next segment.
    path->newFigure = true;
    return Ok;
}

Status GdipClosePathFigure(GpPath *path)
{
    if (!path)
        return InvalidParameter;
    CloseLast(*path);
    return Ok;
}

Status GdipClosePathFigures(GpPath *path)
{
    if (!path)
        return InvalidParameter;
    // The point before each start is the end of the previous figure, so the search begins at 1;
    // CloseLast handles the last figure. For start, line, start, line, line the flag goes on
    // points 1 and 4.
    for (size_t i = 1; i < path->types.size(); ++i) {
        if ((path->types[i] & TypeMask) == PathPointTypeStart)
            path->types[i - 1] |= PathPointTypeCloseSubpath;
    }
    CloseLast(*path);
    return Ok;
}

Status GdipSetPathMarker(GpPath *path)
{
    if (!path)
        return InvalidParameter;
    // The marker is a flag on the last point so far; on an empty path nothing is marked and the
    // call still succeeds.
    if (!path->types.empty())
        path->types.back() |= PathPointTypePathMarker;
    return Ok;
}

Status GdipClearPathMarkers(GpPath *path)
{
    if (!path)
        return InvalidParameter;
    // Clears just the marker bit; the point's kind and its close flag stay.
    for (BYTE &type : path->types)
        type &= BYTE(~PathPointTypePathMarker);
    return Ok;
}

Status GdipReversePath(GpPath *path)
{
    if (!path)
        return InvalidParameter;
    const size_t n = path->points.size();
    if (n == 0)
        return Ok;
    std::vector<GpPointF> points(path->points.rbegin(), path->points.rend());
    std::vector<BYTE> types(n);
    // A reference to the path's own types, so these must not be replaced until the loop is done.
    const std::vector<BYTE> &old = path->types;
    // Walk the reversed figures: each old figure [s, e] becomes [n-1-e, n-1-s]; the type
    // of a point is the kind of the segment that reaches it, which in the old order is
    // the type of the following point.
    size_t e = n;
    while (e > 0) {
        size_t s = e - 1;
        while (s > 0 && (old[s] & TypeMask) != PathPointTypeStart)
            --s;
        const size_t last = e - 1;
        const size_t ns = n - 1 - last;
        const size_t ne = n - 1 - s;
        types[ns] = PathPointTypeStart;
        // Start, Bézier, Bézier, Bézier, line becomes start, line, Bézier, Bézier, Bézier: new
        // point 1 takes its type from old point 4, since the old last segment is now the first.
        for (size_t j = ns + 1; j <= ne; ++j)
            types[j] = old[n - j] & TypeMask; // old index n-1-j+1
        // The close flag has to sit on the last point of a figure, so it moves to the end of the
        // reversed one.
        if (old[last] & PathPointTypeCloseSubpath)
            types[ne] |= PathPointTypeCloseSubpath;
        // A marker after old point k ends a section; reversed it ends before k's image.
        for (size_t k = s; k < last; ++k) {
            // With 5 points, a marker on old point 1 lay between points 1 and 2. These are now
            // points 3 and 2, and 2 comes first, so it gets the marker: 5 - 2 - 1 = 2.
            if (old[k] & PathPointTypePathMarker)
                types[n - 2 - k] |= PathPointTypePathMarker;
        }
        // Goes on with the figure before this one; the last old figure thus becomes the first new
        // one.
        e = s;
    }
    path->points = std::move(points);
    path->types = std::move(types);
    return Ok;
}

Status GdipGetPathLastPoint(GpPath *path, GpPointF *lastPoint)
{
    if (!path || !lastPoint)
        return InvalidParameter;
    if (path->points.empty()) {
        // Callers that go on with the point (AddLineTo on an empty path) start at the
        // origin instead of at an undefined place.
        *lastPoint = GpPointF{0.0f, 0.0f};
        return InvalidParameter;
    }
    *lastPoint = path->points.back();
    return Ok;
}

Status GdipAddPathLine(GpPath *path, REAL x1, REAL y1, REAL x2, REAL y2)
{
    if (!path)
        return InvalidParameter;
    // Lines that meet share a point: (0, 0)-(10, 0) followed by (10, 0)-(10, 10) makes three
    // points, not four.
    BeginSegment(*path, GpPointF{x1, y1});
    Push(*path, GpPointF{x2, y2}, PathPointTypeLine);
    return Ok;
}

Status GdipAddPathLine2(GpPath *path, const GpPointF *points, INT count)
{
    if (!path || !points || count <= 0)
        return InvalidParameter;
    // A single point is accepted; it begins a figure or is joined to the open one by a line.
    BeginSegment(*path, points[0]);
    for (INT i = 1; i < count; ++i)
        Push(*path, points[i], PathPointTypeLine);
    return Ok;
}

Status GdipAddPathArc(GpPath *path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!path || !(width > 0) || !(height > 0))
        return InvalidParameter;
    // As GDI+: an arc without sweep adds nothing, and a whole turn closes its figure.
    if (sweepAngle == 0.0f)
        return Ok;
    // Newly added arcs join an open figure by a line. The test below uses the absolute sweep, so a
    // full turn in either direction closes the figure.
    AddBezierChain(*path, gdip::ArcBeziers(x, y, width, height, startAngle, sweepAngle));
    if (std::fabs(sweepAngle) >= 360.0f)
        CloseLast(*path);
    return Ok;
}

Status GdipAddPathBezier(GpPath *path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    if (!path)
        return InvalidParameter;
    AddBezierChain(*path, {GpPointF{x1, y1}, GpPointF{x2, y2}, GpPointF{x3, y3}, GpPointF{x4, y4}});
    return Ok;
}

Status GdipAddPathBeziers(GpPath *path, const GpPointF *points, INT count)
{
    // One start point plus three for each curve: 4, 7 or 10 points are accepted, 5 are not.
    if (!path || !points || count < 4 || (count - 1) % 3 != 0)
        return InvalidParameter;
    AddBezierChain(*path, std::vector<GpPointF>(points, points + count));
    return Ok;
}

Status GdipAddPathCurve(GpPath *path, const GpPointF *points, INT count)
{
    // The whole curve: n points have n - 1 segments. A count below 2 is refused in
    // GdipAddPathCurve3, so it needs no test here.
    return GdipAddPathCurve3(path, points, count, 0, count - 1, 0.5f);
}

Status GdipAddPathCurve2(GpPath *path, const GpPointF *points, INT count, REAL tension)
{
    return GdipAddPathCurve3(path, points, count, 0, count - 1, tension);
}

Status GdipAddPathCurve3(GpPath *path, const GpPointF *points, INT count, INT offset, INT numberOfSegments,
                         REAL tension)
{
    // Five points have four segments, so with an offset of 1 at most three remain.
    if (!path || !points || count < 2 || offset < 0 || numberOfSegments < 1 ||
        offset + numberOfSegments > count - 1)
        return InvalidParameter;
    AddBezierChain(*path, gdip::CurveBeziers(points, count, offset, numberOfSegments, tension, false));
    return Ok;
}

Status GdipAddPathClosedCurve(GpPath *path, const GpPointF *points, INT count)
{
    return GdipAddPathClosedCurve2(path, points, count, 0.5f);
}

Status GdipAddPathClosedCurve2(GpPath *path, const GpPointF *points, INT count, REAL tension)
{
    if (!path || !points || count < 3)
        return InvalidParameter;
    path->newFigure = true;
    // A closed curve has as many segments as points, because the last one leads back to the first:
    // 4 points give 4 segments, where an open curve has 3.
    AddBezierChain(*path, gdip::CurveBeziers(points, count, 0, count, tension, true));
    CloseLast(*path);
    return Ok;
}

Status GdipAddPathRectangle(GpPath *path, REAL x, REAL y, REAL width, REAL height)
{
    if (!path)
        return InvalidParameter;
    // Returns before newFigure is touched, so an open figure can still be continued after an empty
    // rectangle. Arcs and pies instead refuse such a size.
    if (!(width > 0) || !(height > 0))
        return Ok; // a rectangle without area adds nothing
    // Four points are enough, as the fourth side comes from the close flag.
    const GpPointF corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    return AddClosedPolygon(*path, corners, 4);
}

Status GdipAddPathRectangles(GpPath *path, const GpRectF *rects, INT count)
{
    if (!path || !rects || count <= 0)
        return InvalidParameter;
    // Results can be dropped: the path has been checked, and a rectangle without area is skipped
    // with Ok. The others each become a closed figure.
    for (INT i = 0; i < count; ++i)
        GdipAddPathRectangle(path, rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height);
    return Ok;
}

Status GdipAddPathEllipse(GpPath *path, REAL x, REAL y, REAL width, REAL height)
{
    if (!path)
        return InvalidParameter;
    // An ellipse is a figure of its own, so it is cut off from an open figure before it, and
    // CloseLast keeps the next segment from joining it.
    path->newFigure = true;
    AddBezierChain(*path, gdip::ArcBeziers(x, y, width, height, 0.0f, 360.0f));
    CloseLast(*path);
    return Ok;
}

Status GdipAddPathPie(GpPath *path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    if (!path || !(width > 0) || !(height > 0))
        return InvalidParameter;
    path->newFigure = true;
    // The figure starts at the center. The chain's first point is then joined to it by a line,
    // which is one straight side of the pie; closing the figure gives the other.
    BeginSegment(*path, GpPointF{x + width / 2.0f, y + height / 2.0f});
    AddBezierChain(*path, gdip::ArcBeziers(x, y, width, height, startAngle, sweepAngle));
    CloseLast(*path);
    return Ok;
}

Status GdipAddPathPolygon(GpPath *path, const GpPointF *points, INT count)
{
    if (!path || !points || count < 3)
        return InvalidParameter;
    return AddClosedPolygon(*path, points, count);
}

Status GdipAddPathPath(GpPath *path, const GpPath *addingPath, BOOL connect)
{
    if (!path || !addingPath)
        return InvalidParameter;
    if (addingPath->points.empty())
        return Ok;
    // Copy first: a path may be added to itself.
    const std::vector<GpPointF> points = addingPath->points;
    const std::vector<BYTE> types = addingPath->types;
    // Read before anything is added, and handed to the path at the end: whether the next segment
    // joins or starts anew depends on how the added path ended.
    const bool addingEndsClosed = addingPath->newFigure;
    const bool join = connect && !path->newFigure && !path->points.empty();
    size_t first = 0;
    if (join) {
        // When joining, the first point loses its start type. If the path ends at (5, 5) and the
        // added one begins at (8, 5), that point goes in as a line point with its flags kept; if
        // both are (5, 5) it is left out.
        first = 1;
        if (!SamePoint(path->points.back(), points[0]))
            Push(*path, points[0], BYTE((types[0] & ~TypeMask) | PathPointTypeLine));
    }
    // The remaining types are copied unchanged, so further figures in the added path keep their
    // own starts, and only its first figure is joined.
    for (size_t i = first; i < points.size(); ++i)
        Push(*path, points[i], types[i]);
    path->newFigure = addingEndsClosed;
    return Ok;
}

Status GdipAddPathLineI(GpPath *path, INT x1, INT y1, INT x2, INT y2)
{
    return GdipAddPathLine(path, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

Status GdipAddPathLine2I(GpPath *path, const GpPoint *points, INT count)
{
    // Checked here because ToFloat reads the array before the float version can test it; the path
    // is left to that version.
    if (!points || count <= 0)
        return InvalidParameter;
    // The temporary array lives until the call returns, which is enough because the float version
    // copies the points into the path.
    return GdipAddPathLine2(path, ToFloat(points, count).data(), count);
}

Status GdipAddPathArcI(GpPath *path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return GdipAddPathArc(path, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

Status GdipAddPathBezierI(GpPath *path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    return GdipAddPathBezier(path, REAL(x1), REAL(y1), REAL(x2), REAL(y2), REAL(x3), REAL(y3), REAL(x4),
                             REAL(y4));
}

Status GdipAddPathBeziersI(GpPath *path, const GpPoint *points, INT count)
{
    if (!points || count <= 0)
        return InvalidParameter;
    return GdipAddPathBeziers(path, ToFloat(points, count).data(), count);
}

Status GdipAddPathCurveI(GpPath *path, const GpPoint *points, INT count)
{
    if (!points || count <= 0)
        return InvalidParameter;
    return GdipAddPathCurve(path, ToFloat(points, count).data(), count);
}

Status GdipAddPathCurve2I(GpPath *path, const GpPoint *points, INT count, REAL tension)
{
    if (!points || count <= 0)
        return InvalidParameter;
    return GdipAddPathCurve2(path, ToFloat(points, count).data(), count, tension);
}

Status GdipAddPathCurve3I(GpPath *path, const GpPoint *points, INT count, INT offset, INT numberOfSegments,
                          REAL tension)
{
    if (!points || count <= 0)
        return InvalidParameter;
    // Offset and segment count are tested by the float version, against the same count.
    return GdipAddPathCurve3(path, ToFloat(points, count).data(), count, offset, numberOfSegments, tension);
}

Status GdipAddPathClosedCurveI(GpPath *path, const GpPoint *points, INT count)
{
    if (!points || count <= 0)
        return InvalidParameter;
    return GdipAddPathClosedCurve(path, ToFloat(points, count).data(), count);
}

Status GdipAddPathClosedCurve2I(GpPath *path, const GpPoint *points, INT count, REAL tension)
{
    // Rules out only unusable arrays; the minimum of three points is enforced by the float
    // version.
    if (!points || count <= 0)
        return InvalidParameter;
    return GdipAddPathClosedCurve2(path, ToFloat(points, count).data(), count, tension);
}

Status GdipAddPathRectangleI(GpPath *path, INT x, INT y, INT width, INT height)
{
    return GdipAddPathRectangle(path, REAL(x), REAL(y), REAL(width), REAL(height));
}

Status GdipAddPathRectanglesI(GpPath *path, const GpRect *rects, INT count)
{
    // The path is tested here too, as results inside the loop are ignored and a null path would
    // otherwise return Ok.
    if (!path || !rects || count <= 0)
        return InvalidParameter;
    for (INT i = 0; i < count; ++i)
        GdipAddPathRectangleI(path, rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height);
    return Ok;
}

Status GdipAddPathEllipseI(GpPath *path, INT x, INT y, INT width, INT height)
{
    return GdipAddPathEllipse(path, REAL(x), REAL(y), REAL(width), REAL(height));
}

Status GdipAddPathPieI(GpPath *path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return GdipAddPathPie(path, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
}

Status GdipAddPathPolygonI(GpPath *path, const GpPoint *points, INT count)
{
    if (!points || count <= 0)
        return InvalidParameter;
    // One or two points get past the test above and are refused by the called function.
    return GdipAddPathPolygon(path, ToFloat(points, count).data(), count);
}
}

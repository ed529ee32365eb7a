// Path iterators: figures, runs of one point type and marker sections of a path.

#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"

#include <algorithm>
#include <new>

namespace {


// The count comes back as a signed INT, the type of the iterator's positions and of the index
// outputs, so tests such as end + 1 < n compare like with like.
INT Count(const GpPathIterator &it)
{
    return static_cast<INT>(it.path.points.size());
}

// Copies points [start, end] of the iterated path into a path of their own.
void CopyRange(const GpPathIterator &it, INT start, INT end, GpPath &target)
{
    // The target keeps its own fill mode; the points, types and flags it held are all replaced.
    const GpFillMode fillMode = target.fillMode;
    target = GpPath{};
    target.fillMode = fillMode;
    // Because end is inclusive, one is added for the past-the-end iterator: start 2 and end 4 copy
    // three points.
    target.points.assign(it.path.points.begin() + start, it.path.points.begin() + end + 1);
    target.types.assign(it.path.types.begin() + start, it.path.types.begin() + end + 1);
    // A marker section can begin in the middle of a figure, on a line or Bézier point. Its first
    // point is retyped as a start so that the copy opens with a figure; its marker and close flags
    // are kept.
    if (!target.types.empty())
        target.types.front() = BYTE((target.types.front() & ~TypeMask) | PathPointTypeStart);
    target.newFigure = true;
}

// Finds the next figure; answers its point count (0 at the end).
INT NextFigure(GpPathIterator &it, INT &start, INT &end, bool &closed)
{
    const INT n = Count(it);
    start = end = 0;
    // Past the last figure nothing is left open.
    closed = true;
    // The figure fetched last stays current here, so path-type runs can still be read from it
    // after this answers 0.
    if (it.subpathPos >= n)
        return 0;
    start = it.subpathPos;
    end = start;
    // The scan looks one point ahead and stops before the next start. Types start, line, line,
    // start, line give end 2 and a count of 3, and the next call begins at 3.
    while (end + 1 < n && (it.path.types[size_t(end + 1)] & TypeMask) != PathPointTypeStart)
        ++end;
    closed = (it.path.types[size_t(end)] & PathPointTypeCloseSubpath) != 0;
    it.subpathPos = end + 1;
    // Path-type runs restart at the new figure's first point; runs not yet read from the previous
    // figure are skipped.
    it.typePos = start;
    it.figureFetched = true;
    it.figureStart = start;
    it.figureEnd = end;
    return end - start + 1;
}

} // namespace

extern "C" {

Status GdipCreatePathIter(GpPathIterator **iterator, GpPath *path)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!iterator)
        return InvalidParameter;
    *iterator = new (std::nothrow) GpPathIterator;
    if (!*iterator)
        return OutOfMemory;
    // A null path is accepted and leaves the iterator empty, with a count of 0.
    if (path)
        (*iterator)->path = *path;
    return Ok;
}

Status GdipDeletePathIter(GpPathIterator *iterator)
{
    if (!iterator)
        return InvalidParameter;
    delete iterator;
    return Ok;
}

Status GdipPathIterNextSubpath(GpPathIterator *iterator, INT *resultCount, INT *startIndex, INT *endIndex,
                               BOOL *isClosed)
{
    if (!iterator || !resultCount || !startIndex || !endIndex || !isClosed)
        return InvalidParameter;
    bool closed = false;
    *resultCount = NextFigure(*iterator, *startIndex, *endIndex, closed);
    *isClosed = closed;
    return Ok;
}

// Shares its position with GdipPathIterNextSubpath, so calls to either move both on. A null path
// still consumes the figure, and at the end the given path is left untouched.
Status GdipPathIterNextSubpathPath(GpPathIterator *iterator, INT *resultCount, GpPath *path, BOOL *isClosed)
{
    if (!iterator || !resultCount || !isClosed)
        return InvalidParameter;
    INT start = 0, end = 0;
    bool closed = false;
    *resultCount = NextFigure(*iterator, start, end, closed);
    *isClosed = closed;
    if (path && *resultCount > 0)
        CopyRange(*iterator, start, end, *path);
    return Ok;
}

// Neighbouring runs share a point. A figure of a start, two lines and one Bézier (points 0 to 5)
// answers 0 to 2 as lines, count 3, then 2 to 5 as Bézier, count 4, then 0.
Status GdipPathIterNextPathType(GpPathIterator *iterator, INT *resultCount, BYTE *pathType, INT *startIndex,
                                INT *endIndex)
{
    if (!iterator || !resultCount || !pathType || !startIndex || !endIndex)
        return InvalidParameter;
    GpPathIterator &it = *iterator;
    const auto &types = it.path.types;
    *resultCount = 0;
    // Runs are found inside the current figure only; before the first one there is none,
    // and the outputs are left as they were.
    if (!it.figureFetched)
        return Ok;
    const INT limit = it.figureEnd;
    INT pos = it.typePos;
    while (pos < limit && (types[size_t(pos + 1)] & TypeMask) == PathPointTypeStart)
        ++pos; // over the end of a figure to the start of the next
    // A figure of one point, or one whose runs are used up, answers a count of 0 and leaves the
    // other outputs alone.
    if (pos >= limit)
        return Ok;
    // A run starts at the point its first segment leaves from.
    const BYTE type = types[size_t(pos + 1)] & TypeMask;
    INT end = pos + 1;
    while (end + 1 <= limit && (types[size_t(end + 1)] & TypeMask) == type)
        ++end;
    *pathType = type;
    *startIndex = pos;
    *endIndex = end;
    *resultCount = end - pos + 1;
    // The position stays on the run's last point, since the next run's first segment leaves from
    // it.
    it.typePos = end;
    return Ok;
}

// Marker sections run over the whole path, independent of the current figure, and do not overlap.
// With six points and a marker on point 2, the answers are 0 to 2, then 3 to 5, then a count of 0.
Status GdipPathIterNextMarker(GpPathIterator *iterator, INT *resultCount, INT *startIndex, INT *endIndex)
{
    if (!iterator || !resultCount || !startIndex || !endIndex)
        return InvalidParameter;
    GpPathIterator &it = *iterator;
    const INT n = Count(it);
    *resultCount = 0;
    if (it.markerPos >= n)
        return Ok; // past the end the indices are left as they were
    INT end = it.markerPos;
    // The marked point belongs to the section it ends; with no marker ahead, the section runs to
    // the last point.
    while (end + 1 < n && !(it.path.types[size_t(end)] & PathPointTypePathMarker))
        ++end;
    *startIndex = it.markerPos;
    *endIndex = end;
    *resultCount = end - it.markerPos + 1;
    it.markerPos = end + 1;
    return Ok;
}

Status GdipPathIterNextMarkerPath(GpPathIterator *iterator, INT *resultCount, GpPath *path)
{
    INT start = 0, end = 0;
    const Status status = GdipPathIterNextMarker(iterator, resultCount, &start, &end);
    // The status is tested first because resultCount may be null when the call above fails.
    if (status == Ok && path && *resultCount > 0)
        CopyRange(*iterator, start, end, *path);
    return status;
}

Status GdipPathIterGetCount(GpPathIterator *iterator, INT *count)
{
    if (!iterator || !count)
        return InvalidParameter;
    *count = Count(*iterator);
    return Ok;
}

Status GdipPathIterGetSubpathCount(GpPathIterator *iterator, INT *count)
{
    if (!iterator || !count)
        return InvalidParameter;
    const auto &types = iterator->path.types;
    *count = static_cast<INT>(std::count_if(types.begin(), types.end(),
                                            [](BYTE t) { return (t & TypeMask) == PathPointTypeStart; }));
    return Ok;
}

Status GdipPathIterIsValid(GpPathIterator *iterator, BOOL *valid)
{
    if (!iterator || !valid)
        return InvalidParameter;
    *valid = 1;
    return Ok;
}

// Looks at the whole path, whatever figure is current.
Status GdipPathIterHasCurve(GpPathIterator *iterator, BOOL *hasCurve)
{
    if (!iterator || !hasCurve)
        return InvalidParameter;
    const auto &types = iterator->path.types;
    *hasCurve =
        std::any_of(types.begin(), types.end(), [](BYTE t) { return (t & TypeMask) == PathPointTypeBezier; });
    return Ok;
}

Status GdipPathIterRewind(GpPathIterator *iterator)
{
    if (!iterator)
        return InvalidParameter;
    iterator->subpathPos = iterator->typePos = iterator->markerPos = 0;
    iterator->figureStart = iterator->figureEnd = 0;
    // Until a figure is fetched again, GdipPathIterNextPathType answers a count of 0.
    iterator->figureFetched = false;
    return Ok;
}

Status GdipPathIterEnumerate(GpPathIterator *iterator, INT *resultCount, GpPointF *points, BYTE *types,
                             INT count)
{
    if (!iterator || !resultCount || !points || !types || count < 0)
        return InvalidParameter;
    // Copying starts at the path's first point and moves no position; a smaller count cuts it
    // short, so 4 of 10 points gives 4.
    const INT n = std::min(count, Count(*iterator));
    std::copy_n(iterator->path.points.begin(), n, points);
    std::copy_n(iterator->path.types.begin(), n, types);
    *resultCount = n;
    return Ok;
}

Status GdipPathIterCopyData(GpPathIterator *iterator, INT *resultCount, GpPointF *points, BYTE *types,
                            INT startIndex, INT endIndex)
{
    if (!iterator || !resultCount || !points || !types)
        return InvalidParameter;
    *resultCount = 0;
    // A range outside the path is not clamped: for 10 points, an endIndex of 10 copies nothing and
    // still answers Ok.
    if (startIndex < 0 || endIndex < startIndex || endIndex >= Count(*iterator))
        return Ok;
    const INT n = endIndex - startIndex + 1;
    std::copy_n(iterator->path.points.begin() + startIndex, n, points);
    std::copy_n(iterator->path.types.begin() + startIndex, n, types);
    *resultCount = n;
    return Ok;
}
}

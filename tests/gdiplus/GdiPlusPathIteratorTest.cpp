/*
 * Walks a fixed ten-point path with the flat GDI+ path iterator and checks the counts, index
 * ranges and types it reports. Three tests build the path with Sample and pass it to NewIter; the
 * last gives the iterator no path. The iterator holds the position, so the order of calls matters:
 * type runs come from the figure fetched last, and seeing the first figure again takes a rewind. A
 * count of 0 marks the end of a walk, while the status stays Ok.
 */
#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct PathDeleter
{
    // unique_ptr runs its deleter only for a non-null pointer, so a failed create needs no check
    // here.
    void operator()(GpPath *p) const { GdipDeletePath(p); }
};
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;

struct IterDeleter
{
    void operator()(GpPathIterator *i) const { GdipDeletePathIter(i); }
};
using IterPtr = std::unique_ptr<GpPathIterator, IterDeleter>;

PathPtr NewPath()
{
    GpPath *p = nullptr;
    EXPECT_EQ(GdipCreatePath(FillModeAlternate, &p), Ok);
    return PathPtr(p);
}

IterPtr NewIter(GpPath *path)
{
    GpPathIterator *i = nullptr;
    EXPECT_EQ(GdipCreatePathIter(&i, path), Ok);
    return IterPtr(i);
}

// Figure 1: open line, line, Bézier (points 0-5) with a marker after point 2.
// Figure 2: closed rectangle (points 6-9).
PathPtr Sample()
{
    PathPtr path = NewPath();
    const GpPointF lines[3] = {{0, 0}, {10, 0}, {10, 10}};
    GdipAddPathLine2(path.get(), lines, 3);
    GdipSetPathMarker(path.get());
    // The curve starts at (10, 10), where the lines ended, so that point is not stored again: 3
    // line points, 3 Bézier points and 4 corners make 10.
    GdipAddPathBezier(path.get(), 10, 10, 20, 20, 30, 20, 40, 10);
    GdipAddPathRectangle(path.get(), 100, 100, 5, 5);
    return path;
}

} // namespace

TEST(GdiPlusPathIterator, SubpathsAndTheirTypeRuns)
{
    PathPtr path = Sample();
    IterPtr it = NewIter(path.get());
    INT count = 0, start = -1, end = -1;
    BOOL closed = 1;
    ASSERT_EQ(GdipPathIterNextSubpath(it.get(), &count, &start, &end, &closed), Ok);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    EXPECT_FALSE(closed);

    struct Run
    {
        BYTE type;
        INT start, end;
    };
    // Neighbouring runs share a point: the Bézier run starts at index 2, the end of the last line,
    // so the counts 3 and 4 add up to one more than the figure's 6.
    const Run runs[] = {{PathPointTypeLine, 0, 2}, {PathPointTypeBezier, 2, 5}};
    for (const Run &run : runs) {
        BYTE type = 0xff;
        ASSERT_EQ(GdipPathIterNextPathType(it.get(), &count, &type, &start, &end), Ok);
        EXPECT_EQ(type, run.type);
        EXPECT_EQ(start, run.start);
        EXPECT_EQ(end, run.end);
        EXPECT_EQ(count, run.end - run.start + 1);
    }
    BYTE type = 0;
    GdipPathIterNextPathType(it.get(), &count, &type, &start, &end);
    EXPECT_EQ(count, 0) << "runs stay inside the current figure";

    GpPath *target = nullptr;
    GdipCreatePath(FillModeAlternate, &target);
    PathPtr figure(target);
    // Fetching a figure as a path also moves the iterator on, which is why the next figure call
    // finds nothing.
    ASSERT_EQ(GdipPathIterNextSubpathPath(it.get(), &count, figure.get(), &closed), Ok);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(closed);
    INT figurePoints = 0;
    GdipGetPointCount(figure.get(), &figurePoints);
    EXPECT_EQ(figurePoints, 4);
    GpPointF copied[4]{};
    GdipGetPathPoints(figure.get(), copied, 4);
    EXPECT_EQ(copied[0].X, 100);

    GdipPathIterNextSubpath(it.get(), &count, &start, &end, &closed);
    EXPECT_EQ(count, 0);
    GdipPathIterRewind(it.get());
    GdipPathIterNextSubpath(it.get(), &count, &start, &end, &closed);
    EXPECT_EQ(count, 6);
}

TEST(GdiPlusPathIterator, AtTheEndOutputsStayAsTheyWere)
{
    PathPtr path = Sample();
    IterPtr it = NewIter(path.get());
    // No figure fetched yet: no type run, and the outputs untouched.
    INT count = -1, start = 77, end = 88;
    BYTE type = 0x5A;
    ASSERT_EQ(GdipPathIterNextPathType(it.get(), &count, &type, &start, &end), Ok);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(type, 0x5A);
    EXPECT_EQ(start, 77);
    EXPECT_EQ(end, 88);

    // Past the last marker section the indices stay.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(GdipPathIterNextMarker(it.get(), &count, &start, &end), Ok);
    // The two sections have overwritten both indices, so they are set again before the call that
    // must leave them alone.
    start = 77;
    end = 88;
    ASSERT_EQ(GdipPathIterNextMarker(it.get(), &count, &start, &end), Ok);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(start, 77);
    EXPECT_EQ(end, 88);

    // Past the last figure the iterator reports it closed.
    BOOL closed = 0;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(GdipPathIterNextSubpath(it.get(), &count, &start, &end, &closed), Ok);
    // The closed rectangle has just set this to true; it is cleared so that a true value can only
    // come from the call past the end.
    closed = 0;
    ASSERT_EQ(GdipPathIterNextSubpath(it.get(), &count, &start, &end, &closed), Ok);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(closed);
}

TEST(GdiPlusPathIterator, MarkersCountsAndCopies)
{
    PathPtr path = Sample();
    IterPtr it = NewIter(path.get());
    // The second section runs across the figure boundary to the last point, though no marker
    // stands there.
    const struct
    {
        INT start, end;
    } sections[] = {{0, 2}, {3, 9}};
    INT count = 0, start = 0, end = 0;
    for (const auto &s : sections) {
        ASSERT_EQ(GdipPathIterNextMarker(it.get(), &count, &start, &end), Ok);
        EXPECT_EQ(start, s.start);
        EXPECT_EQ(end, s.end);
        EXPECT_EQ(count, s.end - s.start + 1);
    }
    GdipPathIterNextMarker(it.get(), &count, &start, &end);
    EXPECT_EQ(count, 0);

    INT total = 0, figures = 0;
    BOOL curve = 0;
    GdipPathIterGetCount(it.get(), &total);
    GdipPathIterGetSubpathCount(it.get(), &figures);
    GdipPathIterHasCurve(it.get(), &curve);
    EXPECT_EQ(total, 10);
    EXPECT_EQ(figures, 2);
    EXPECT_TRUE(curve);

    std::vector<GpPointF> points(3);
    std::vector<BYTE> types(3);
    // Both indices are inclusive: 6 to 8 gives 3 points, and points[1] is path point 7, the corner
    // (105, 100).
    ASSERT_EQ(GdipPathIterCopyData(it.get(), &count, points.data(), types.data(), 6, 8), Ok);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(points[1].X, 105);
    EXPECT_EQ(types[0], PathPointTypeStart);
    // An end index past the last point, 9, copies nothing; the range is not cut down to points 8
    // and 9.
    GdipPathIterCopyData(it.get(), &count, points.data(), types.data(), 8, 12);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(GdipPathIterEnumerate(it.get(), &count, points.data(), types.data(), 3), Ok);
    EXPECT_EQ(count, 3);
}

TEST(GdiPlusPathIterator, WithoutAPathEverythingIsEmpty)
{
    IterPtr it = NewIter(nullptr);
    INT count = -1, start = 0, end = 0;
    BOOL closed = 0;
    GdipPathIterGetCount(it.get(), &count);
    EXPECT_EQ(count, 0);
    GdipPathIterNextSubpath(it.get(), &count, &start, &end, &closed);
    EXPECT_EQ(count, 0);
}

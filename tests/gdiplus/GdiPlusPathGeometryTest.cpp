/*
 * Checks path geometry through the flat GDI+ API: flattening, bounds, hit testing, outlining,
 * warping and transforming. A test builds a path, applies one operation to it in place, then reads
 * the result back through small helpers that copy the points and type bytes into vectors or ask
 * for bounds and visibility. Paths, and the matrices made by the tests, are handed to owning
 * pointers, so an ASSERT that leaves a test early still frees them. Expected values are worked out
 * by hand, or listed point by point for flattening, and compared within a tolerance suited to the
 * operation.
 */
#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct PathDeleter
{
    void operator()(GpPath *p) const { GdipDeletePath(p); }
};
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;

struct MatrixDeleter
{
    void operator()(GpMatrix *m) const { GdipDeleteMatrix(m); }
};
using MatrixPtr = std::unique_ptr<GpMatrix, MatrixDeleter>;

// The caller owns the path. A failed creation is recorded by EXPECT rather than ending the test;
// if the pointer is still null then, the smart pointer skips its deleter.
PathPtr NewPath(GpFillMode mode = FillModeAlternate)
{
    GpPath *p = nullptr;
    EXPECT_EQ(GdipCreatePath(mode, &p), Ok);
    return PathPtr(p);
}

std::vector<BYTE> Types(GpPath *path)
{
    // Starts at zero so that an empty vector comes back if the count is never written. The copy
    // below is skipped for an empty path, which has no buffer to fill.
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (count > 0)
        GdipGetPathTypes(path, types.data(), count);
    return types;
}

std::vector<GpPointF> Points(GpPath *path)
{
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<GpPointF> points(static_cast<size_t>(count));
    if (count > 0)
        GdipGetPathPoints(path, points.data(), count);
    return points;
}

// Bounds in the path's own units unless a matrix is given; with no pen, no line width is added to
// them.
GpRectF Bounds(GpPath *path, GpMatrix *matrix = nullptr, GpPen *pen = nullptr)
{
    GpRectF r{};
    EXPECT_EQ(GdipGetPathWorldBounds(path, &r, matrix, pen), Ok);
    return r;
}

bool Visible(GpPath *path, REAL x, REAL y)
{
    BOOL result = 0;
    EXPECT_EQ(GdipIsVisiblePathPoint(path, x, y, nullptr, &result), Ok);
    return result != 0;
}

void ExpectRect(const GpRectF &r, REAL x, REAL y, REAL w, REAL h, double tolerance = 1e-3)
{
    EXPECT_NEAR(r.X, x, tolerance);
    EXPECT_NEAR(r.Y, y, tolerance);
    EXPECT_NEAR(r.Width, w, tolerance);
    EXPECT_NEAR(r.Height, h, tolerance);
}

// The type of a point sits in the low bits, while C and M are flags combined with it. Compare a
// whole byte only when the flags matter; otherwise mask with PathPointTypePathTypeMask first.
constexpr BYTE S = PathPointTypeStart;
constexpr BYTE L = PathPointTypeLine;
constexpr BYTE C = PathPointTypeCloseSubpath;
constexpr BYTE M = PathPointTypePathMarker;

} // namespace

TEST(GdiPlusPathGeometry, FlattenKeepsCloseMarksAndMarkers)
{
    PathPtr path = NewPath();
    GdipAddPathBezier(path.get(), 0, 0, 0, 100, 100, 100, 100, 0);
    // The marker and the close flag both land on the last Bézier point. Flattening replaces that
    // point's type with a line but has to carry both flags over. The line added afterwards begins
    // a new figure because the first one is closed.
    GdipSetPathMarker(path.get());
    GdipClosePathFigure(path.get());
    GdipAddPathLine(path.get(), 200, 0, 210, 0);
    ASSERT_EQ(GdipFlattenPath(path.get(), nullptr, 0.25f), Ok);
    const std::vector<BYTE> types = Types(path.get());
    const std::vector<GpPointF> points = Points(path.get());
    ASSERT_GT(types.size(), 8u);
    // Finds the last point of the first figure, the one bearing the close flag. The next point
    // must therefore start the second figure, whose only other point ends the path as a plain
    // line.
    size_t end = 0;
    while (!(types[end] & C))
        ++end;
    EXPECT_EQ(types[end], L | C | M);
    EXPECT_EQ(types[end + 1], S);
    EXPECT_EQ(types.back(), L);
    // The chord polygon stays within the flatness of the curve: its apex is at y = 75.
    REAL top = 0;
    for (size_t i = 0; i <= end; ++i)
        top = std::max(top, points[i].Y);
    EXPECT_NEAR(top, 75.0f, 0.25f);
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_NE(types[i] & PathPointTypePathTypeMask, PathPointTypeBezier);
}

// GDI+'s figures at flatness 1: each Bézier is halved until its pieces are flat enough,
// so the flat ends of an ellipse take fewer lines than its round ends. GDI+'s own points
// lie up to a fifth of a unit off the curve; ours lie on it.
TEST(GdiPlusPathGeometry, FlattenHalvesBeziersAsGdiPlusDoes)
{
    struct Case
    {
        const char *name;
        void (*build)(GpPath *);
        std::array<REAL, 6> matrix;
        std::vector<GpPointF> expected;
        bool closed;
        double tolerance;
    };
    // The large ellipse has 25 points: a start plus six lines for each of its four quarters. The
    // first quarter is cut at t = 1/8, 1/4, 3/8, 1/2, 3/4 and 1, so its second half, nearer the
    // flat side, stays in quarters. The circle's quarter bends evenly and gets all eight pieces.
    const Case cases[] = {
        {"ellipse 100 × 50",
         [](GpPath *p) { GdipAddPathEllipse(p, 0, 0, 100, 50); },
         {1, 0, 0, 1, 0, 0},
         {{100.0, 25.0}, {99.0, 30.0},  {96.0, 34.8},  {91.5, 39.0}, {85.5, 42.8},  {69.5, 48.0}, {50.0, 50.0},
          {30.5, 48.0},  {14.8, 42.8},  {8.5, 39.0},   {4.0, 34.8},  {1.0, 30.0},   {0.0, 25.0},  {1.0, 20.0},
          {4.0, 15.3},   {8.5, 11.0},   {14.8, 7.3},   {30.5, 2.0},  {50.0, 0.0},   {69.5, 2.0},  {85.5, 7.3},
          {91.5, 11.0},  {96.0, 15.3},  {99.0, 20.0},  {100.0, 25.0}},
         true,
         0.2},
        {"quarter of a circle",
         [](GpPath *p) { GdipAddPathArc(p, 0, 0, 100, 100, 0, 90); },
         {1, 0, 0, 1, 0, 0},
         {{100.0, 50.0}, {99.0, 60.0}, {96.0, 69.5}, {91.5, 78.0}, {85.5, 85.5}, {78.0, 91.5}, {69.5, 96.0},
          {60.0, 99.0}, {50.0, 100.0}},
         false,
         0.2},
        {"small ellipse and a rectangle",
         [](GpPath *p) {
             // So small at flatness 1 that each quarter becomes a single line, giving five points
             // with the start repeated at the end. The rectangle adds four points unchanged, and
             // its first must be a new start.
             GdipAddPathEllipse(p, 1, 2, 3, 4);
             GdipAddPathRectangle(p, 11, 12, 3, 4);
         },
         {1, 0, 0, 1, 0, 0},
         {{4, 4}, {2.5, 6}, {1, 4}, {2.5, 2}, {4, 4}, {11, 12}, {14, 12}, {14, 16}, {11, 16}},
         true,
         1e-4},
        {"small ellipse through a matrix",
         [](GpPath *p) { GdipAddPathEllipse(p, 1, 2, 3, 4); },
         {1, 2, 3, 4, 5, 6},
         {{21, 30}, {25, 34.75}, {25.5, 35}, {22.75, 30.75}, {18, 24}, {14.25, 19.25}, {13.5, 19}, {16.5, 23.5},
          {21, 30}},
         true,
         0.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PathPtr path = NewPath();
        c.build(path.get());
        GpMatrix *raw = nullptr;
        ASSERT_EQ(GdipCreateMatrix2(c.matrix[0], c.matrix[1], c.matrix[2], c.matrix[3], c.matrix[4], c.matrix[5],
                                    &raw),
                  Ok);
        MatrixPtr matrix(raw);
        // Flatness applies after the matrix. The same small ellipse needs one line per quarter
        // untransformed but two here, because the matrix enlarges it. Its start (4, 4) maps to (4
        // + 3·4 + 5, 2·4 + 4·4 + 6) = (21, 30).
        ASSERT_EQ(GdipFlattenPath(path.get(), matrix.get(), 1.0f), Ok);
        const std::vector<GpPointF> points = Points(path.get());
        const std::vector<BYTE> types = Types(path.get());
        ASSERT_EQ(points.size(), c.expected.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].X, c.expected[i].X, c.tolerance) << i;
            EXPECT_NEAR(points[i].Y, c.expected[i].Y, c.tolerance) << i;
            // A start is allowed only at the first point or right after a closing point; every
            // other point must be a line, so no Bézier type can remain.
            EXPECT_EQ(types[i] & PathPointTypePathTypeMask, (i == 0 || (types[i - 1] & C)) ? S : L) << i;
        }
        EXPECT_EQ((types.back() & C) != 0, c.closed);
    }
}

TEST(GdiPlusPathGeometry, FlatnessControlsTheSegmentCount)
{
    INT coarse = 0, fine = 0;
    // Pairs each flatness with the counter it fills. The margin of four times is loose on purpose:
    // the test fixes the trend, not exact counts.
    for (auto [flatness, count] : {std::pair<REAL, INT *>{2.0f, &coarse}, {0.01f, &fine}}) {
        PathPtr path = NewPath();
        GdipAddPathEllipse(path.get(), 0, 0, 100, 100);
        GdipFlattenPath(path.get(), nullptr, flatness);
        GdipGetPointCount(path.get(), count);
    }
    EXPECT_GT(fine, 4 * coarse);
}

TEST(GdiPlusPathGeometry, BoundsAreThoseOfTheCurve)
{
    struct Case
    {
        const char *name;
        void (*build)(GpPath *);
        GpRectF expected;
    };
    // The arc runs from (100, 50) to (50, 100), so its box covers just that quarter and not the
    // whole circle. An empty path must succeed and give an all-zero rectangle.
    const Case cases[] = {
        {"ellipse", [](GpPath *p) { GdipAddPathEllipse(p, 10, 20, 100, 50); }, {10, 20, 100, 50}},
        // A curve is bounded by its control points (the apex itself is at 75).
        {"bezier apex",
         [](GpPath *p) { GdipAddPathBezier(p, 0, 0, 0, 100, 100, 100, 100, 0); },
         {0, 0, 100, 100}},
        {"arc", [](GpPath *p) { GdipAddPathArc(p, 0, 0, 100, 100, 0, 90); }, {50, 50, 50, 50}},
        {"empty", [](GpPath *) {}, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PathPtr path = NewPath();
        c.build(path.get());
        ExpectRect(Bounds(path.get()), c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height, 1e-2);
    }
    PathPtr path = NewPath();
    GdipAddPathRectangle(path.get(), 0, 0, 10, 20);
    GpMatrix *raw = nullptr;
    // Maps x to 2x + 5 and y to y + 5, so the 10 × 20 rectangle at the origin becomes 20 × 20 at
    // (5, 5).
    GdipCreateMatrix2(2, 0, 0, 1, 5, 5, &raw);
    MatrixPtr m(raw);
    ExpectRect(Bounds(path.get(), m.get()), 5, 5, 20, 20);
    ExpectRect(Bounds(path.get()), 0, 0, 10, 20); // the path itself is not moved
}

TEST(GdiPlusPathGeometry, VisibilityFollowsTheFillMode)
{
    // Two nested squares in the same direction: the inner one is a hole only under the
    // alternate rule.
    for (GpFillMode mode : {FillModeAlternate, FillModeWinding}) {
        PathPtr path = NewPath(mode);
        GdipAddPathRectangle(path.get(), 0, 0, 30, 30);
        GdipAddPathRectangle(path.get(), 10, 10, 10, 10);
        EXPECT_TRUE(Visible(path.get(), 5, 5));
        // The point (15, 15) lies in both squares. The alternate rule counts two crossings, an
        // even number, and calls it outside; the winding rule adds 1 + 1 = 2, which is not zero,
        // and calls it inside.
        EXPECT_EQ(Visible(path.get(), 15, 15), mode == FillModeWinding);
        EXPECT_FALSE(Visible(path.get(), 35, 15));
    }
}

TEST(GdiPlusPathGeometry, OutlineUnitesOverlapsOuterContourFirst)
{
    PathPtr path = NewPath();
    GdipAddPathRectangle(path.get(), 0, 0, 20, 20);
    GdipAddPathRectangle(path.get(), 10, 0, 20, 20);
    // The squares overlap for x from 10 to 20. Although the path was made with the alternate rule,
    // which would leave that strip out, the outline must merge both into one 30 × 20 figure. The
    // probe at (15, 10) below falls in the strip.
    ASSERT_EQ(GdipWindingModeOutline(path.get(), nullptr, 0.25f), Ok);
    ExpectRect(Bounds(path.get()), 0, 0, 30, 20);
    GpPathIterator *it = nullptr;
    GdipCreatePathIter(&it, path.get());
    INT figures = 0;
    GdipPathIterGetSubpathCount(it, &figures);
    GdipDeletePathIter(it);
    EXPECT_EQ(figures, 1);
    EXPECT_TRUE(Visible(path.get(), 15, 10));

    // A ring: the outer square first, then the hole, and the hole stays a hole in
    // either fill mode.
    PathPtr ring = NewPath(FillModeWinding);
    GdipAddPathRectangle(ring.get(), 0, 0, 30, 30);
    // Listed down the left side first, against the direction of the rectangle, so the windings
    // cancel to 1 − 1 = 0 inside it. In the same direction it would be filled under the winding
    // rule and vanish from the outline.
    const GpPointF hole[4] = {{10, 10}, {10, 20}, {20, 20}, {20, 10}};
    GdipAddPathPolygon(ring.get(), hole, 4);
    ASSERT_EQ(GdipWindingModeOutline(ring.get(), nullptr, 0.25f), Ok);
    const std::vector<GpPointF> points = Points(ring.get());
    const std::vector<BYTE> types = Types(ring.get());
    ASSERT_EQ(types.size(), 8u);
    EXPECT_EQ(types[4], S);
    // The X values tell the contours apart: 0 or 30 belongs to the outer square, 10 or 20 to the
    // hole. The order of points within a contour is left open.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(points[i].X == 0 || points[i].X == 30) << i;
        EXPECT_TRUE(points[4 + i].X == 10 || points[4 + i].X == 20) << i;
    }
    // Changing the mode after outlining leaves the points alone, so passing under both modes shows
    // that the hole's direction still opposes the outer contour.
    for (GpFillMode mode : {FillModeAlternate, FillModeWinding}) {
        GdipSetPathFillMode(ring.get(), mode);
        EXPECT_FALSE(Visible(ring.get(), 15, 15));
        EXPECT_TRUE(Visible(ring.get(), 5, 15));
    }
}

// Text paths hold dozens of letters, each an outer contour followed by its counters; however
// many figures come before a letter, its counters stay holes.
TEST(GdiPlusPathGeometry, OutlineKeepsEveryHoleOfAManyFigurePath)
{
    // Zero, one or two plain squares go in front, shifting the position of every ring and hole in
    // the figure list. They sit at y = 100, clear of the probes at y = 15.
    for (int lead = 0; lead < 3; ++lead) {
        PathPtr path = NewPath(FillModeWinding);
        for (int i = 0; i < lead; ++i)
            GdipAddPathRectangle(path.get(), REAL(i * 40), 100, 30, 30);
        constexpr int Rings = 24;
        for (int k = 0; k < Rings; ++k) {
            // Rings are 30 wide and 40 apart, so neighbours never touch or merge. For ring 2,
            // starting at x = 80, the hole is probed at 95 and the solid band at 85.
            const REAL x = REAL(k * 40);
            GdipAddPathRectangle(path.get(), x, 0, 30, 30);
            const GpPointF hole[4] = {{x + 10, 10}, {x + 10, 20}, {x + 20, 20}, {x + 20, 10}};
            GdipAddPathPolygon(path.get(), hole, 4);
        }
        ASSERT_EQ(GdipWindingModeOutline(path.get(), nullptr, 0.25f), Ok);
        for (GpFillMode mode : {FillModeAlternate, FillModeWinding}) {
            GdipSetPathFillMode(path.get(), mode);
            for (int k = 0; k < Rings; ++k) {
                EXPECT_FALSE(Visible(path.get(), REAL(k * 40 + 15), 15)) << "lead " << lead << " ring " << k;
                EXPECT_TRUE(Visible(path.get(), REAL(k * 40 + 5), 15)) << "lead " << lead << " ring " << k;
            }
        }
    }
}

TEST(GdiPlusPathGeometry, WarpMapsTheSourceRectangle)
{
    // Corners are the images of the source's top left, top right, bottom left and bottom right.
    // With three points, the fourth corner completes the parallelogram, here at (150, 50).
    const GpPointF quad[4] = {{100, 100}, {300, 100}, {120, 200}, {280, 200}};
    const GpPointF plg[3] = {{0, 0}, {100, 0}, {50, 50}};
    struct Case
    {
        const char *name;
        const GpPointF *points;
        INT count;
        WarpMode mode;
        GpPointF centre; // image of the source centre (5, 5)
    };
    // Bilinear sends the centre to the mean of the four corners, (200, 150). Perspective keeps
    // lines straight, so the centre goes to where the diagonals cross: x = 200 is 100/180 of the
    // way from (100, 100) to (280, 200), giving y ≈ 155.6. The parallelogram's centre is simply
    // the midpoint of its diagonal.
    const Case cases[] = {
        {"bilinear", quad, 4, WarpModeBilinear, {200, 150}},
        {"perspective", quad, 4, WarpModePerspective, {200, 100 + 100 * 200.0f / 360.0f}},
        {"parallelogram", plg, 3, WarpModePerspective, {75, 25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PathPtr path = NewPath();
        GdipAddPathLine(path.get(), 0, 0, 10, 10);
        // Joins the open figure, so the path holds four points in order: (0, 0), (10, 10), (10, 0)
        // and (5, 5). Indexes 0, 2 and 3 below are the first corner, the second corner and the
        // centre.
        GdipAddPathLine(path.get(), 10, 0, 5, 5);
        ASSERT_EQ(GdipWarpPath(path.get(), nullptr, c.points, c.count, 0, 0, 10, 10, c.mode, 0.25f), Ok);
        const std::vector<GpPointF> p = Points(path.get());
        ASSERT_EQ(p.size(), 4u);
        EXPECT_NEAR(p[0].X, c.points[0].X, 1e-3);
        EXPECT_NEAR(p[0].Y, c.points[0].Y, 1e-3);
        EXPECT_NEAR(p[2].X, c.points[1].X, 1e-3);
        EXPECT_NEAR(p[2].Y, c.points[1].Y, 1e-3);
        EXPECT_NEAR(p[3].X, c.centre.X, 0.5);
        EXPECT_NEAR(p[3].Y, c.centre.Y, 0.5);
    }
    PathPtr path = NewPath();
    // Only two destination points are offered here, too few to define a warp, and the call must
    // refuse them.
    EXPECT_EQ(GdipWarpPath(path.get(), nullptr, quad, 2, 0, 0, 10, 10, WarpModeBilinear, 0.25f),
              InvalidParameter);
}

TEST(GdiPlusPathGeometry, TransformMovesEveryPoint)
{
    PathPtr path = NewPath();
    GdipAddPathLine(path.get(), 1, 2, 3, 4);
    GpMatrix *raw = nullptr;
    // Maps (x, y) to (10 − y, x), so (1, 2) goes to (8, 1) and (3, 4) to (6, 3).
    GdipCreateMatrix2(0, 1, -1, 0, 10, 0, &raw); // quarter turn, then right by 10
    MatrixPtr m(raw);
    ASSERT_EQ(GdipTransformPath(path.get(), m.get()), Ok);
    const std::vector<GpPointF> p = Points(path.get());
    EXPECT_NEAR(p[0].X, 8, 1e-5);
    EXPECT_NEAR(p[0].Y, 1, 1e-5);
    EXPECT_NEAR(p[1].X, 6, 1e-5);
    EXPECT_NEAR(p[1].Y, 3, 1e-5);
    // A null matrix is accepted and reported as success, not as a bad parameter.
    EXPECT_EQ(GdipTransformPath(path.get(), nullptr), Ok);
}

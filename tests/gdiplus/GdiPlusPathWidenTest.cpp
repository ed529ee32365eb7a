/*
 * Checks the outlines that widening a path with a pen gives, together with the bounds and hit
 * tests that take a pen. Widening replaces the path's own contents, so the tests build a path and
 * a pen, widen, and then read the same path again. Results are compared in several ways: by
 * bounding box, by figures split off with a path iterator, point by point, by area, and by the
 * pixels a fill covers. The pen's width, caps, joins and dashes shape the result, and a matrix is
 * applied to the path but not to the pen.
 */
#include "GdiPlusFlat.h"
#include "GdiPlusGraphicsImpl.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct PathDeleter
{
    void operator()(GpPath *p) const { GdipDeletePath(p); }
};
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;

struct PenDeleter
{
    void operator()(GpPen *p) const { GdipDeletePen(p); }
};
using PenPtr = std::unique_ptr<GpPen, PenDeleter>;

PathPtr NewPath()
{
    GpPath *p = nullptr;
    EXPECT_EQ(GdipCreatePath(FillModeAlternate, &p), Ok);
    return PathPtr(p);
}

// Makes an opaque pen measured in world units; its caps, join and dash style stay at their
// defaults until a test sets them.
PenPtr NewPen(REAL width)
{
    GpPen *pen = nullptr;
    EXPECT_EQ(GdipCreatePen1(0xff000000, width, UnitWorld, &pen), Ok);
    return PenPtr(pen);
}

// Without a matrix and a pen this is the box of the stored points, control points included. For an
// outline of straight lines it is the exact extent.
GpRectF Bounds(GpPath *path)
{
    GpRectF r{};
    EXPECT_EQ(GdipGetPathWorldBounds(path, &r, nullptr, nullptr), Ok);
    return r;
}

void ExpectRect(const GpRectF &r, GpRectF e, double tolerance = 1e-3)
{
    EXPECT_NEAR(r.X, e.X, tolerance);
    EXPECT_NEAR(r.Y, e.Y, tolerance);
    EXPECT_NEAR(r.Width, e.Width, tolerance);
    EXPECT_NEAR(r.Height, e.Height, tolerance);
}

// The figures of a path, each as a path of its own.
std::vector<PathPtr> Figures(GpPath *path)
{
    GpPathIterator *it = nullptr;
    GdipCreatePathIter(&it, path);
    std::vector<PathPtr> result;
    for (;;) {
        PathPtr figure = NewPath();
        INT count = 0;
        BOOL closed = 0;
        // The count decides when to stop, as the status is still Ok past the last figure; the
        // empty path made for that round is dropped on the break.
        GdipPathIterNextSubpathPath(it, &count, figure.get(), &closed);
        if (count == 0)
            break;
        result.push_back(std::move(figure));
    }
    GdipDeletePathIter(it);
    return result;
}

} // namespace

TEST(GdiPlusPathWiden, WidenedLineIsTheExpectedRectangle)
{
    PathPtr path = NewPath();
    GdipAddPathLine(path.get(), 10, 10, 50, 10);
    PenPtr pen = NewPen(4);
    ASSERT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, 0.25f), Ok);
    // Flat caps add no length, so x stays 10 to 50, while y reaches half the width to either side,
    // 8 to 12.
    ExpectRect(Bounds(path.get()), {10, 8, 40, 4});
    ASSERT_EQ(Figures(path.get()).size(), 1u);
    const struct
    {
        GpPointF point;
        bool inside;
    } probes[] = {{{30, 10}, true},     {{11, 9}, true},  {{49, 11.5f}, true},
                  {{30, 12.5f}, false}, {{9, 10}, false}, {{51, 10}, false}};
    for (const auto &p : probes) {
        // Starts as the opposite of the expected answer, so a call that writes nothing fails the
        // check.
        BOOL inside = !p.inside;
        GdipIsVisiblePathPoint(path.get(), p.point.X, p.point.Y, nullptr, &inside);
        EXPECT_EQ(inside != 0, p.inside) << p.point.X << "," << p.point.Y;
    }
}

TEST(GdiPlusPathWiden, ClosedFigureGivesOuterThenInnerContour)
{
    PathPtr path = NewPath();
    GdipAddPathRectangle(path.get(), 0, 0, 20, 20);
    PenPtr pen = NewPen(4);
    ASSERT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, 0.25f), Ok);
    const std::vector<PathPtr> figures = Figures(path.get());
    ASSERT_EQ(figures.size(), 2u);
    // Half of the pen's width, 2, lies on either side of the edge: the outer box runs from -2 to
    // 22 and the inner from 2 to 18.
    ExpectRect(Bounds(figures[0].get()), {-2, -2, 24, 24});
    ExpectRect(Bounds(figures[1].get()), {2, 2, 16, 16});
    BOOL inside = 1;
    GdipIsVisiblePathPoint(path.get(), 10, 10, nullptr, &inside);
    EXPECT_FALSE(inside) << "the ring has a hole";

    // The winding outline of the widened ring keeps the order: outer, then inner.
    ASSERT_EQ(GdipWindingModeOutline(path.get(), nullptr, 0.25f), Ok);
    const std::vector<PathPtr> outlined = Figures(path.get());
    ASSERT_EQ(outlined.size(), 2u);
    ExpectRect(Bounds(outlined[0].get()), {-2, -2, 24, 24});
    ExpectRect(Bounds(outlined[1].get()), {2, 2, 16, 16});
}

// Polygons whose sides are straight cubic curves (control points on the side), as the shape
// catalogue builds them: flattened, their sides are rows of points a rounding off the line.
TEST(GdiPlusPathWiden, ClosedFigureOfStraightCurvesGivesTwoCleanContours)
{
    struct Case
    {
        const char *name;
        std::vector<GpPointF> corners;
    };
    const std::vector<Case> cases = {
        {"hexagon", {{-148.5f, 0}, {-74.25f, -85.3035f}, {74.25f, -85.3035f}, {148.5f, 0}, {74.25f, 85.3035f},
                     {-74.25f, 85.3035f}}},
        {"triangle", {{0, -98.5f}, {128.6f, 49.25f}, {-128.6f, 49.25f}}},
        {"parallelogram", {{-59.4f, -98.5f}, {148.5f, -98.5f}, {59.4f, 98.5f}, {-148.5f, 98.5f}}},
    };
    const REAL width = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Holds the first corner once and then three points for each side, so the hexagon has 1 +
        // 6 · 3 = 19, as a run of Béziers requires.
        std::vector<GpPointF> points{c.corners[0]};
        double area = 0, perimeter = 0;
        for (size_t i = 0; i < c.corners.size(); ++i) {
            // The modulo leads the last side back to the first corner, which makes the run of
            // curves end where it began.
            const GpPointF a = c.corners[i], b = c.corners[(i + 1) % c.corners.size()];
            // Control points at one and two thirds of the side keep the cubic on the straight line
            // and its speed constant.
            points.push_back({a.X + (b.X - a.X) / 3, a.Y + (b.Y - a.Y) / 3});
            points.push_back({a.X + (b.X - a.X) * 2 / 3, a.Y + (b.Y - a.Y) * 2 / 3});
            points.push_back(b);
            // The shoelace formula: the signed parts of the sides add up to the polygon's area,
            // with a sign that depends on the direction of travel.
            area += (double(a.X) * b.Y - double(b.X) * a.Y) / 2;
            perimeter += std::hypot(b.X - a.X, b.Y - a.Y);
        }
        PathPtr path = NewPath();
        GdipAddPathBeziers(path.get(), points.data(), INT(points.size()));
        GdipClosePathFigure(path.get());
        PenPtr pen = NewPen(width);
        ASSERT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, 0.25f), Ok);
        ASSERT_EQ(GdipWindingModeOutline(path.get(), nullptr, 0.25f), Ok);
        const std::vector<PathPtr> figures = Figures(path.get());
        ASSERT_EQ(figures.size(), 2u);
        // Outer and inner contour lie half the pen's width beside the sides.
        const double expected[2] = {std::fabs(area) + perimeter * width / 2, std::fabs(area) - perimeter * width / 2};
        for (size_t k = 0; k < 2; ++k) {
            INT n = 0;
            GdipGetPointCount(figures[k].get(), &n);
            std::vector<GpPointF> contour(static_cast<size_t>(n));
            GdipGetPathPoints(figures[k].get(), contour.data(), n);
            double a = 0;
            for (size_t i = 0; i < contour.size(); ++i) {
                const GpPointF p = contour[i], q = contour[(i + 1) % contour.size()];
                a += (double(p.X) * q.Y - double(q.X) * p.Y) / 2;
            }
            // The sign is dropped, as the two contours may run in either direction; only their
            // order, outer then inner, is fixed.
            EXPECT_NEAR(std::fabs(a), expected[k], expected[k] * 0.01) << "contour " << k;
        }
    }
}

TEST(GdiPlusPathWiden, BoundsWithAMatrixAndAPenAreTheMappedPointsAndThePensMargin)
{
    struct Case
    {
        const char *what;
        bool bezier;
        REAL scaleX, scaleY;
        REAL penWidth;
        LineJoin join;
        GpRectF bounds;
    };
    // The margin is half the pen's width, 2, and is added after the matrix, so it is not
    // stretched. With a mitred join it is multiplied by the miter limit, by default 10, which
    // gives 20 on each side. A single line has no corner, so there the margin stays 2.
    const Case cases[] = {
        // The curve's control points, not the curve, and stretched by the matrix only.
        {"curve, no pen", true, 2, 3, 0, LineJoinRound, {0, 0, 200, 300}},
        {"curve, round pen", true, 2, 3, 4, LineJoinRound, {-2, -2, 204, 304}},
        {"curve, no matrix", true, 1, 1, 4, LineJoinBevel, {-2, -2, 104, 104}},
        // Corners of a mitred pen may reach as far as its miter limit lets them.
        {"curve, mitred pen", true, 1, 1, 4, LineJoinMiter, {-20, -20, 140, 140}},
        {"line, mitred pen", false, 2, 1, 4, LineJoinMiter, {-2, -2, 204, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PathPtr path = NewPath();
        if (c.bezier)
            GdipAddPathBezier(path.get(), 0, 0, 100, 0, 0, 100, 100, 100);
        else
            GdipAddPathLine(path.get(), 0, 0, 100, 0);
        GpMatrix *matrix = nullptr;
        ASSERT_EQ(GdipCreateMatrix2(c.scaleX, 0, 0, c.scaleY, 0, 0, &matrix), Ok);
        PenPtr pen = NewPen(c.penWidth);
        GdipSetPenLineJoin(pen.get(), c.join);
        GpRectF r{};
        // A width of 0 in the table means that no pen is passed at all, which is not the same as
        // passing a pen of width 0.
        ASSERT_EQ(GdipGetPathWorldBounds(path.get(), &r, matrix, c.penWidth > 0 ? pen.get() : nullptr), Ok);
        ExpectRect(r, c.bounds);
        GdipDeleteMatrix(matrix);
    }
}

TEST(GdiPlusPathWiden, BoundsAndHitTestsWithAPen)
{
    PathPtr path = NewPath();
    GdipAddPathLine(path.get(), 10, 10, 50, 10);
    PenPtr pen = NewPen(4);
    GpRectF r{};
    // The pen's margin goes all round the points, flat caps or not.
    ASSERT_EQ(GdipGetPathWorldBounds(path.get(), &r, nullptr, pen.get()), Ok);
    // The box grows by 2 at the ends too, x from 8 to 52, although the widened flat-capped line
    // itself runs only from 10 to 50.
    ExpectRect(r, {8, 8, 44, 4});
    // The pen reaches 2 units from the line: y = 11 lies on the stroke, y = 13 does not, and x = 5
    // is beyond the flat cap.
    const struct
    {
        GpPointF point;
        bool onOutline;
    } probes[] = {{{30, 11}, true}, {{30, 13}, false}, {{5, 10}, false}};
    for (const auto &p : probes) {
        BOOL visible = !p.onOutline;
        ASSERT_EQ(
            GdipIsOutlineVisiblePathPoint(path.get(), p.point.X, p.point.Y, pen.get(), nullptr, &visible),
            Ok);
        EXPECT_EQ(visible != 0, p.onOutline) << p.point.X << "," << p.point.Y;
    }
    // Bounds with a pen leave the path as it was.
    ExpectRect(Bounds(path.get()), {10, 10, 40, 0});
}

// On a device a hair-line pen still covers one pixel: the outline test with a graphics
// object finds points that the world-unit test misses.
TEST(GdiPlusPathWiden, OutlineTestOnTheDeviceHasAOnePixelPen)
{
    PathPtr path = NewPath();
    GdipAddPathLine(path.get(), 0, 10, 100, 10);
    PenPtr pen = NewPen(0.1f);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    // The graphics object draws on the image, so the image is declared first and the graphics
    // object is deleted before it goes out of scope.
    GpGraphics *graphics = gdip::NewGraphicsOnImage(&image, 96, 96);
    ASSERT_NE(graphics, nullptr);
    const struct
    {
        GpGraphics *graphics;
        REAL y;
        bool visible;
    } cases[] = {
        {nullptr, 10.04f, true}, {nullptr, 10.4f, false}, {graphics, 10.4f, true}, {graphics, 10.7f, false}};
    for (const auto &c : cases) {
        BOOL visible = !c.visible;
        ASSERT_EQ(GdipIsOutlineVisiblePathPoint(path.get(), 50, c.y, pen.get(), c.graphics, &visible), Ok);
        EXPECT_EQ(visible != 0, c.visible) << (c.graphics ? "device " : "world ") << c.y;
    }
    GdipDeleteGraphics(graphics);
}

TEST(GdiPlusPathWiden, SquareCappedLineIsFourCorners)
{
    PathPtr path = NewPath();
    GdipAddPathLine(path.get(), 5, 10, 50, 10);
    PenPtr pen = NewPen(10);
    ASSERT_EQ(GdipSetPenLineCap197819(pen.get(), LineCapSquare, LineCapSquare, DashCapFlat), Ok);
    ASSERT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, FlatnessDefault), Ok);
    INT count = 0;
    ASSERT_EQ(GdipGetPointCount(path.get(), &count), Ok);
    // The caps merge with the line into one rectangle instead of adding points: each lengthens it
    // by half the width, 5, so x runs from 0 to 55.
    EXPECT_EQ(count, 4);
    ASSERT_EQ(Figures(path.get()).size(), 1u);
    ExpectRect(Bounds(path.get()), {0, 5, 55, 10});
    // Keeps at least one element, because the count check above does not stop the test and back()
    // on an empty vector is undefined.
    std::vector<BYTE> types(size_t(count > 0 ? count : 1));
    ASSERT_EQ(GdipGetPathTypes(path.get(), types.data(), count), Ok);
    EXPECT_EQ(types.back() & PathPointTypeCloseSubpath, PathPointTypeCloseSubpath);
}

// The matrix maps the path before it is widened: a stretch does not widen the pen. A pen
// keeps its width however thin; one of width 0 is one unit wide.
TEST(GdiPlusPathWiden, TheMatrixMapsThePathNotThePenAndThinPensKeepTheirWidth)
{
    struct Case
    {
        REAL width;
        REAL scale;
        GpRectF want; // line (0, 5)-(10, 5) after the matrix, widened
    };
    // With width 0.25 and scale 2 the line lies at y = 10 and the outline runs from 9.875 to
    // 10.125; a scaled pen would give 9.75 to 10.25. Width 0 counts as 1, which gives 4.5 to 5.5.
    const Case cases[] = {
        {10, 2, {0, 5, 20, 10}},     {4, 1, {0, 3, 10, 4}},       {0, 1, {0, 4.5f, 10, 1}},
        {0.2f, 1, {0, 4.9f, 10, 0.2f}}, {0.25f, 2, {0, 9.875f, 20, 0.25f}}, {3, 0.5f, {0, 1, 5, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, scaled " << c.scale);
        PathPtr path = NewPath();
        GdipAddPathLine(path.get(), 0, 5, 10, 5);
        PenPtr pen = NewPen(c.width);
        GpMatrix *m = nullptr;
        ASSERT_EQ(GdipCreateMatrix2(c.scale, 0, 0, c.scale, 0, 0, &m), Ok);
        ASSERT_EQ(GdipWidenPath(path.get(), pen.get(), m, FlatnessDefault), Ok);
        // The widened path holds points that are already mapped, so the matrix is no longer needed
        // and the bounds are read without one.
        GdipDeleteMatrix(m);
        ExpectRect(Bounds(path.get()), c.want);
    }
}

TEST(GdiPlusPathWiden, DashesOfAThinPenAreLaidInWholeUnits)
{
    PathPtr path = NewPath();
    GdipAddPathLine(path.get(), 0, 10, 40, 10);
    PenPtr pen = NewPen(0.5f);
    ASSERT_EQ(GdipSetPenDashStyle(pen.get(), DashStyleDash), Ok);
    ASSERT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, FlatnessDefault), Ok);
    // Dash 3, gap 1 as for a pen one unit wide, each dash half a unit wide: ten along 40.
    const std::vector<PathPtr> figures = Figures(path.get());
    // One dash and gap take 3 + 1 = 4 units, and 40 / 4 = 10. Sized by the pen's own width of 0.5
    // they would take 2 units and give 20 figures.
    ASSERT_EQ(figures.size(), 10u);
    ExpectRect(Bounds(figures[0].get()), {0, 9.75f, 3, 0.5f});
    ExpectRect(Bounds(figures[1].get()), {4, 9.75f, 3, 0.5f});
}

namespace {

struct WidenedPoint
{
    REAL x, y;
    BYTE type;
};

constexpr BYTE WS = PathPointTypeStart;
constexpr BYTE WL = PathPointTypeLine;
constexpr BYTE WB = PathPointTypeBezier;
constexpr BYTE WC = PathPointTypeCloseSubpath;

// Compares count, order, coordinates and exact type bytes, so an outline of the same shape that
// starts at another corner does not pass. An ASSERT leaves only this helper, which must return
// void for it; the caller goes on with its next check.
void ExpectWidened(GpPath *path, const std::vector<WidenedPoint> &expected)
{
    INT count = 0;
    ASSERT_EQ(GdipGetPointCount(path, &count), Ok);
    // The loop below indexes both lists by the expected size, so a different count has to stop the
    // comparison here.
    ASSERT_EQ(size_t(count), expected.size());
    std::vector<GpPointF> points(expected.size());
    std::vector<BYTE> types(expected.size());
    ASSERT_EQ(GdipGetPathPoints(path, points.data(), count), Ok);
    ASSERT_EQ(GdipGetPathTypes(path, types.data(), count), Ok);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(points[i].X, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(points[i].Y, expected[i].y, 1e-4) << i;
        EXPECT_EQ(types[i], expected[i].type) << i;
    }
}

} // namespace

// GDI+'s figures for the line (5, 10)-(50, 10) widened by a pen 10 wide with the same cap
// at both ends: the outline begins beside the start, left of the course, and runs along
// the line; round caps are half circles of two Béziers; anchors are figures of their own
// after the line's.
TEST(GdiPlusPathWiden, CapsWidenIntoTheFiguresOfGdiPlus)
{
    // The line at y = 10 gets sides at y = 5 and y = 15. The cap that widens to nothing of its own
    // shares this expectation with the flat one.
    const std::vector<WidenedPoint> flat = {{5, 5, WS}, {50, 5, WL}, {50, 15, WL}, {5, 15, WL | WC}};
    struct Case
    {
        const char *name;
        LineCap cap;
        // At width 10 a dash is 30 long and a gap 10, so the line from 5 to 50 gives a dash from 5
        // to 35 and one from 45 that the line's end cuts short at 50. The anchors are not dashed.
        bool dashed;
        std::vector<WidenedPoint> expected;
    };
    // Round caps have radius 5 and control points 5 · 0.5523 = 2.7614 along the tangent, hence
    // 52.7614. Anchors are larger: the round one has radius 10, the diamond reaches 10 from the
    // line's end, and the square has half a side of 10 / √2 = 7.0711, hence -2.0711 and 12.0711
    // around x = 5.
    const Case cases[] = {
        {"flat", LineCapFlat, false, flat},
        {"square", LineCapSquare, false, {{0, 5, WS}, {55, 5, WL}, {55, 15, WL}, {0, 15, WL | WC}}},
        {"round",
         LineCapRound,
         false,
         {{5, 5, WS},
          {50, 5, WL},
          {52.761421f, 5, WB},
          {55, 7.238576f, WB},
          {55, 10, WB},
          {55, 12.761423f, WB},
          {52.761421f, 15, WB},
          {50, 15, WB},
          {5, 15, WL},
          {2.238576f, 15, WB},
          {0, 12.761423f, WB},
          {0, 10, WB},
          {0, 7.238576f, WB},
          {2.238576f, 5, WB},
          {5, 5, WB | WC}}},
        {"triangle",
         LineCapTriangle,
         false,
         {{5, 5, WS}, {50, 5, WL}, {55, 10, WL}, {50, 15, WL}, {5, 15, WL}, {0, 10, WL}, {5, 5, WL | WC}}},
        {"no anchor", LineCapNoAnchor, false, flat},
        {"square anchor",
         LineCapSquareAnchor,
         false,
         {{5, 5, WS},
          {50, 5, WL},
          {50, 15, WL},
          {5, 15, WL | WC},
          {12.071068f, 2.928932f, WS},
          {12.071068f, 17.071066f, WL},
          {-2.071068f, 17.071066f, WL},
          {-2.071068f, 2.928932f, WL | WC},
          {42.928928f, 17.071068f, WS},
          {42.928928f, 2.928932f, WL},
          {57.071068f, 2.928932f, WL},
          {57.071068f, 17.071068f, WL | WC}}},
        {"round anchor",
         LineCapRoundAnchor,
         false,
         {{5, 5, WS},           {50, 5, WL},           {50, 15, WL},          {5, 15, WL | WC},
          {5, 20, WS},          {-0.522847f, 20, WB},  {-5, 15.522846f, WB},  {-5, 10, WB},
          {-5, 4.477152f, WB},  {-0.522847f, 0, WB},   {5, 0, WB},            {10.522847f, 0, WB},
          {15, 4.477152f, WB},  {15, 10, WB},          {15, 15.522846f, WB},  {10.522847f, 20, WB},
          {5, 20, WB | WC},     {50, 0, WS},           {55.522846f, 0, WB},   {60, 4.477153f, WB},
          {60, 10, WB},         {60, 15.522847f, WB},  {55.522846f, 20, WB},  {50, 20, WB},
          {44.477150f, 20, WB}, {40, 15.522847f, WB},  {40, 10, WB},          {40, 4.477153f, WB},
          {44.477150f, 0, WB},  {50, 0, WB | WC}}},
        {"diamond anchor",
         LineCapDiamondAnchor,
         false,
         {{5, 5, WS},
          {50, 5, WL},
          {50, 15, WL},
          {5, 15, WL | WC},
          {-5, 10, WS},
          {5, 0, WL},
          {15, 10, WL},
          {5, 20, WL | WC},
          {60, 10, WS},
          {50, 20, WL},
          {40, 10, WL},
          {50, 0, WL | WC}}},
        {"arrow anchor",
         LineCapArrowAnchor,
         false,
         {{15, 5, WS},
          {40, 5, WL},
          {40, 15, WL},
          {15, 15, WL | WC},
          {5, 10, WS},
          {22.320507f, 0, WL},
          {22.320507f, 20, WL | WC},
          {50, 10, WS},
          {32.679489f, 20, WL},
          {32.679489f, 0, WL | WC}}},
        {"dashed with square anchors",
         LineCapSquareAnchor,
         true,
         {{5, 5, WS},
          {35, 5, WL},
          {35, 15, WL},
          {5, 15, WL | WC},
          {45, 5, WS},
          {50, 5, WL},
          {50, 15, WL},
          {45, 15, WL | WC},
          {12.071068f, 2.928932f, WS},
          {12.071068f, 17.071066f, WL},
          {-2.071068f, 17.071066f, WL},
          {-2.071068f, 2.928932f, WL | WC},
          {42.928928f, 17.071068f, WS},
          {42.928928f, 2.928932f, WL},
          {57.071068f, 2.928932f, WL},
          {57.071068f, 17.071068f, WL | WC}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PathPtr path = NewPath();
        GdipAddPathLine(path.get(), 5, 10, 50, 10);
        PenPtr pen = NewPen(10);
        ASSERT_EQ(GdipSetPenStartCap(pen.get(), c.cap), Ok);
        ASSERT_EQ(GdipSetPenEndCap(pen.get(), c.cap), Ok);
        if (c.dashed)
            ASSERT_EQ(GdipSetPenDashStyle(pen.get(), DashStyleDash), Ok);
        // With arrow anchors the line itself gets shorter: its body runs from 15 to 40, 10 less at
        // each end. The tips stay on the ends of the line, and the arrow's base lies 10 · √3 =
        // 17.3205 behind the tip, at x = 22.3205, with half a width of 10.
        ASSERT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, FlatnessDefault), Ok);
        ExpectWidened(path.get(), c.expected);
    }

    // Two figures: both lines first, then the anchors of each in turn.
    PathPtr two = NewPath();
    GdipAddPathLine(two.get(), 5, 10, 25, 10);
    // Without this call the second line would be joined to the first by a segment from (25, 10) to
    // (30, 10), and there would be two ends instead of four.
    GdipStartPathFigure(two.get());
    GdipAddPathLine(two.get(), 30, 10, 50, 10);
    PenPtr pen = NewPen(10);
    GdipSetPenStartCap(pen.get(), LineCapSquareAnchor);
    GdipSetPenEndCap(pen.get(), LineCapSquareAnchor);
    ASSERT_EQ(GdipWidenPath(two.get(), pen.get(), nullptr, FlatnessDefault), Ok);
    // The four squares are centred on x = 5, 25, 30 and 50, in that order, with the start of a
    // figure before its end. They overlap between the two lines and are still kept as separate
    // figures.
    ExpectWidened(two.get(), {{5, 5, WS},
                              {25, 5, WL},
                              {25, 15, WL},
                              {5, 15, WL | WC},
                              {30, 5, WS},
                              {50, 5, WL},
                              {50, 15, WL},
                              {30, 15, WL | WC},
                              {12.071068f, 2.928932f, WS},
                              {12.071068f, 17.071066f, WL},
                              {-2.071068f, 17.071066f, WL},
                              {-2.071068f, 2.928932f, WL | WC},
                              {17.928930f, 17.071068f, WS},
                              {17.928930f, 2.928932f, WL},
                              {32.071068f, 2.928932f, WL},
                              {32.071068f, 17.071068f, WL | WC},
                              {37.071068f, 2.928932f, WS},
                              {37.071068f, 17.071066f, WL},
                              {22.928930f, 17.071066f, WL},
                              {22.928930f, 2.928932f, WL | WC},
                              {42.928928f, 17.071068f, WS},
                              {42.928928f, 2.928932f, WL},
                              {57.071068f, 2.928932f, WL},
                              {57.071068f, 17.071068f, WL | WC}});

    // A dashed pen half a unit wide lays its dashes in whole units.
    PathPtr thin = NewPath();
    GdipAddPathLine(thin.get(), 5, 5, 9.5f, 5);
    PenPtr dashed = NewPen(0.5f);
    GdipSetPenDashStyle(dashed.get(), DashStyleDash);
    // The line is 4.5 long: a dash from 5 to 8, a gap to 9, and a second dash cut off at 9.5. The
    // sides lie 0.25 from y = 5.
    ASSERT_EQ(GdipWidenPath(thin.get(), dashed.get(), nullptr, 1.0f), Ok);
    ExpectWidened(thin.get(), {{5, 4.75f, WS},
                               {8, 4.75f, WL},
                               {8, 5.25f, WL},
                               {5, 5.25f, WL | WC},
                               {9, 4.75f, WS},
                               {9.5f, 4.75f, WL},
                               {9.5f, 5.25f, WL},
                               {9, 5.25f, WL | WC}});
}

TEST(GdiPlusPathWiden, EmptyPathIsOutOfMemory)
{
    PathPtr path = NewPath();
    PenPtr pen = NewPen(2);
    // A path without points is reported as an error of its own and does not simply widen into
    // nothing.
    EXPECT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, FlatnessDefault), OutOfMemory);
}

TEST(GdiPlusPathWiden, BoundsWithoutAPenHoldTheBezierControlPoints)
{
    PathPtr path = NewPath();
    ASSERT_EQ(GdipAddPathBezier(path.get(), 0, 0, 10, 20, 20, 20, 30, 0), Ok);
    // The curve itself rises only to 15; its control points reach 20.
    ExpectRect(Bounds(path.get()), {0, 0, 30, 20});
}

namespace {

// Starts at -1, so a call that fails to write the count cannot be mistaken for an empty path.
INT PointCount(GpPath *path)
{
    INT count = -1;
    GdipGetPointCount(path, &count);
    return count;
}

} // namespace

TEST(GdiPlusPathWiden, WidthsAndPointsNoDeviceCanShowAreRefusedAndLeaveThePath)
{
    const REAL inf = std::numeric_limits<REAL>::infinity();
    const REAL nan = std::numeric_limits<REAL>::quiet_NaN();
    const struct
    {
        REAL width;
        GpPointF end;
        Status status;
    } cases[] = {
        {inf, {50, 10}, InvalidParameter}, {nan, {50, 10}, InvalidParameter},
        {4, {nan, 10}, InvalidParameter},  {4, {50, inf}, InvalidParameter},
        {2e32f, {50, 10}, ValueOverflow},  {4, {3e38f, 10}, ValueOverflow},
    };
    for (const auto &c : cases) {
        PathPtr path = NewPath();
        GdipAddPathLine(path.get(), 10, 10, c.end.X, c.end.Y);
        PenPtr pen = NewPen(4);
        // The width is set on a finished pen, because NewPen expects Ok from the create call and
        // the odd values are meant for the widening.
        GdipSetPenWidth(pen.get(), c.width);
        EXPECT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, 0.25f), c.status)
            << c.width << " " << c.end.X;
        // Two points left means that the refusal came before the path was replaced. The bounds
        // taken with the same pen must then give the same status.
        EXPECT_EQ(PointCount(path.get()), 2);
        GpRectF r{};
        EXPECT_EQ(GdipGetPathWorldBounds(path.get(), &r, nullptr, pen.get()), c.status);
    }
}

TEST(GdiPlusPathWiden, DashesOfAVanishinglyThinPenWidenPromptly)
{
    // Four millionths wide: dashes sized for the pen would be millions; they are laid in
    // whole units instead, at the pen's width.
    PathPtr path = NewPath();
    GdipAddPathLine(path.get(), 0, 10, 100, 10);
    PenPtr pen = NewPen(4e-6f);
    GdipSetPenDashStyle(pen.get(), DashStyleDash);
    ASSERT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, 0.25f), Ok);
    const std::vector<PathPtr> figures = Figures(path.get());
    // One dash and gap take 4 whole units, so 100 / 4 = 25. Sized by the pen they would take 4 ·
    // 4e-6 units, more than six million pairs on this line.
    ASSERT_EQ(figures.size(), 25u);
    // The outline is 4e-6 high, which the default tolerance of 1e-3 accepts as 0.
    ExpectRect(Bounds(figures[0].get()), {0, 10, 3, 0});

    // A coarse pattern on the same line keeps its dashes: 100 / (4 * 4) dash and gap pairs.
    PathPtr coarse = NewPath();
    GdipAddPathLine(coarse.get(), 0, 10, 100, 10);
    PenPtr wide = NewPen(4);
    GdipSetPenDashStyle(wide.get(), DashStyleDash);
    ASSERT_EQ(GdipWidenPath(coarse.get(), wide.get(), nullptr, 0.25f), Ok);
    // A dash of 12 and a gap of 4 repeat every 16 units. Six pairs reach 96, and the seventh dash
    // is cut off at 100.
    EXPECT_EQ(Figures(coarse.get()).size(), 7u);
}

namespace {

// The pixels a winding fill of the path covers, on a 400 × 400 raster of the given scale.
QImage Coverage(const QPainterPath &path, double scale)
{
    QImage image(400, 400, QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.fillPath(path, Qt::white);
    return image;
}

// Turns every point that does not start a figure into the end of a line. That suits the
// straight-sided outlines made here; Bézier points would come out as their control polygon.
QPainterPath AsQPainterPath(GpPath *path)
{
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<GpPointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    GdipGetPathPoints(path, points.data(), count);
    GdipGetPathTypes(path, types.data(), count);
    QPainterPath result;
    // Matches the fill rule set on the pieces, so the two coverages differ only where the shapes
    // do.
    result.setFillRule(Qt::WindingFill);
    for (INT i = 0; i < count; ++i) {
        const QPointF p(points[size_t(i)].X, points[size_t(i)].Y);
        if ((types[size_t(i)] & PathPointTypePathTypeMask) == PathPointTypeStart)
            result.moveTo(p);
        else
            result.lineTo(p);
        if (types[size_t(i)] & PathPointTypeCloseSubpath)
            result.closeSubpath();
    }
    return result;
}

} // namespace

// A star of many narrow spikes widens into hundreds of overlapping pieces; the outline must
// cover exactly what the pieces cover, without holes cut into it nor slivers left over.
TEST(GdiPlusPathWiden, ManyOverlappingPiecesUniteIntoTheAreaTheyCover)
{
    const QPointF c(100, 100);
    const double r = 48.5, ri = 24.25;
    const int n = 99;
    QPolygonF star;
    // Even steps are tips at radius 48.5 and odd ones notches at 24.25, 198 corners in all. Tips
    // are 360° / 99 apart, about 3.1 units, far less than the pen's width of 13, so neighbouring
    // strokes overlap heavily.
    for (int k = 0; k < 2 * n; ++k) {
        const double a = qDegreesToRadians(90 + k * 180.0 / n);
        const double radius = k % 2 == 0 ? r : ri;
        // The sine is subtracted because y points down, which puts the first tip, at 90°, at the
        // top.
        star << QPointF(c.x() + radius * std::cos(a), c.y() - radius * std::sin(a));
    }
    std::vector<GpPointF> points;
    for (const QPointF &p : star)
        points.push_back({REAL(p.x()), REAL(p.y())});
    PathPtr path = NewPath();
    GdipAddPathPolygon(path.get(), points.data(), INT(points.size()));
    const REAL width = 13;
    PenPtr pen = NewPen(width);
    // Strokes the same star directly and keeps the overlapping pieces as they are. With the
    // winding rule an overlap still counts as covered, so this serves as the reference for the
    // united outline.
    QPainterPath pieces = gdip::StrokeOutline({star}, {true}, *pen, width);
    pieces.setFillRule(Qt::WindingFill);
    ASSERT_EQ(GdipWidenPath(path.get(), pen.get(), nullptr, 0.25f), Ok);

    const QImage expected = Coverage(pieces, 2.0);
    const QImage widened = Coverage(AsQPainterPath(path.get()), 2.0);
    int covered = 0, differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const bool e = expected.pixelColor(x, y).value() > 127;
            // The bools count as 0 or 1: one sum has the reference pixels, the other those where
            // the two images disagree.
            covered += e;
            differing += e != (widened.pixelColor(x, y).value() > 127);
        }
    }
    // Makes sure that the star was drawn at all. It also keeps the limit below useful: the
    // division is a whole-number one, and more than 10000 pixels give a limit of at least 10.
    ASSERT_GT(covered, 10000);
    EXPECT_LT(differing, covered / 1000);
}

namespace ZvWidenAgainTest {

struct Outline
{
    std::vector<GpPointF> Points;
    std::vector<BYTE> Types;
    // Compares coordinates exactly, without a tolerance, because widening again must give the very
    // same numbers. The sizes are compared first, so the loop cannot run past the end of the other
    // list.
    bool operator==(const Outline &o) const
    {
        if (Points.size() != o.Points.size() || Types != o.Types)
            return false;
        for (size_t i = 0; i < Points.size(); ++i)
            if (Points[i].X != o.Points[i].X || Points[i].Y != o.Points[i].Y)
                return false;
        return true;
    }
};

struct Setting
{
    const char *Name;
    // May change the pen, store a new matrix through the second argument, or set another flatness.
    // A matrix made here belongs to the caller, which deletes it after widening.
    void (*Apply)(GpPen *pen, GpMatrix **matrix, REAL &flatness);
};

// An open line with a sharp corner and an ellipse, widened with a pen 8 wide changed by Change.
Outline WidenedWith(const Setting &Change)
{
    PathPtr path = NewPath();
    const GpPointF line[] = {{0, 0}, {60, 0}, {60, 5}};
    EXPECT_EQ(GdipAddPathLine2(path.get(), line, 3), Ok);
    EXPECT_EQ(GdipStartPathFigure(path.get()), Ok);
    EXPECT_EQ(GdipAddPathEllipse(path.get(), 100, 0, 40, 30), Ok);
    PenPtr pen = NewPen(8);
    GpMatrix *matrix = nullptr;
    REAL flatness = 0.25f;
    // Runs after the defaults are in place, so a setting changes just what it names and leaves the
    // rest as in the plain case.
    Change.Apply(pen.get(), &matrix, flatness);
    EXPECT_EQ(GdipWidenPath(path.get(), pen.get(), matrix, flatness), Ok);
    // Most settings leave the matrix null, and the widening then runs without one.
    if (matrix)
        GdipDeleteMatrix(matrix);
    INT count = 0;
    EXPECT_EQ(GdipGetPointCount(path.get(), &count), Ok);
    Outline out;
    out.Points.resize(size_t(count));
    out.Types.resize(size_t(count));
    if (count > 0) {
        EXPECT_EQ(GdipGetPathPoints(path.get(), out.Points.data(), count), Ok);
        EXPECT_EQ(GdipGetPathTypes(path.get(), out.Types.data(), count), Ok);
    }
    return out;
}

} // namespace ZvWidenAgainTest

// Widening what was widened before takes the outline made then: every setting that shapes the
// outline must tell the outlines apart, or a changed pen would get an old outline.
TEST(GdiPlusPathWiden, WideningAgainGivesTheSameOutlineAndEveryPenSettingCounts)
{
    using namespace ZvWidenAgainTest;
    const Setting settings[] = {
        {"plain", [](GpPen *, GpMatrix **, REAL &) {}},
        {"width", [](GpPen *p, GpMatrix **, REAL &) { GdipSetPenWidth(p, 6); }},
        {"round join", [](GpPen *p, GpMatrix **, REAL &) { GdipSetPenLineJoin(p, LineJoinRound); }},
        {"miter limit", [](GpPen *p, GpMatrix **, REAL &) { GdipSetPenMiterLimit(p, 1); }},
        {"round start", [](GpPen *p, GpMatrix **, REAL &) { GdipSetPenStartCap(p, LineCapRound); }},
        {"triangle end", [](GpPen *p, GpMatrix **, REAL &) { GdipSetPenEndCap(p, LineCapTriangle); }},
        {"dashes", [](GpPen *p, GpMatrix **, REAL &) { GdipSetPenDashStyle(p, DashStyleDash); }},
        {"dashes moved",
         [](GpPen *p, GpMatrix **, REAL &) {
             // Uses the same dash style as the setting before, so that the offset is the only
             // difference between the two outlines.
             GdipSetPenDashStyle(p, DashStyleDash);
             GdipSetPenDashOffset(p, 1);
         }},
        {"compound",
         [](GpPen *p, GpMatrix **, REAL &) {
             // Pairs of fractions across the pen's width: the stroke covers 0 to 0.3 and 0.7 to 1,
             // two bands 2.4 wide with a gap of 3.2 at width 8.
             const REAL bands[] = {0, 0.3f, 0.7f, 1};
             GdipSetPenCompoundArray(p, bands, 4);
         }},
        {"inset", [](GpPen *p, GpMatrix **, REAL &) { GdipSetPenMode(p, PenAlignmentInset); }},
        {"pen transform",
         [](GpPen *p, GpMatrix **, REAL &) {
             GpMatrix *m = nullptr;
             GdipCreateMatrix2(2, 0, 0, 1, 0, 0, &m);
             GdipSetPenTransform(p, m);
             // The matrix is gone before the pen is used, so the pen has to hold the values and
             // not the pointer.
             GdipDeleteMatrix(m);
         }},
        {"matrix", [](GpPen *, GpMatrix **m, REAL &) { GdipCreateMatrix2(1, 0, 0, 2, 0, 0, m); }},
        {"flatness", [](GpPen *, GpMatrix **, REAL &f) { f = 3.0f; }},
    };
    // Each setting is widened once before any is repeated, so a repeat comes after the outlines of
    // the other settings and not straight after its own.
    std::vector<Outline> first;
    for (const Setting &s : settings)
        first.push_back(WidenedWith(s));
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(settings[i].Name);
        EXPECT_FALSE(first[i].Points.empty());
        EXPECT_TRUE(WidenedWith(settings[i]) == first[i]) << "widened again";
        // Compares each outline with those before it, which covers each pair once: 13 settings
        // give 78 pairs. Two equal outlines would mean that a setting made no difference.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(first[i] == first[j]) << "the same outline as " << settings[j].Name;
    }
}

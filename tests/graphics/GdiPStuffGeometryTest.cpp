#include "GdiPStuffGeometry.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

constexpr double Pi = std::numbers::pi;

void ExpectRect(const TGPRectF &R, REAL X, REAL Y, REAL W, REAL H, REAL tolerance = 1e-4f)
{
    EXPECT_NEAR(R.X, X, tolerance);
    EXPECT_NEAR(R.Y, Y, tolerance);
    EXPECT_NEAR(R.Width, W, tolerance);
    EXPECT_NEAR(R.Height, H, tolerance);
}

TGPRectF BoundsOf(TGPGraphicsPath &path)
{
    TGPRectF bounds{};
    path.GetBounds(bounds);
    return bounds;
}

} // namespace

TEST(GdiPStuffGeometry, ProportionalFit)
{
    struct Case
    {
        TGPRectF item, container, expected;
    };
    const Case cases[] = {
        // A zero-height item counts as square.
        {{0, 0, 10, 0}, {0, 0, 100, 50}, {25, 0, 50, 50}},
        {{0, 0, 40, 10}, {10, 10, 100, 100}, {10, 47.5f, 100, 25}},
        {{5, 5, 1, 2}, {0, 0, 100, 100}, {25, 0, 50, 100}},
    };
    for (const Case &c : cases) {
        const TGPRectF r = FitGpRectFProportional(c.item, c.container);
        ExpectRect(r, c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height);
    }
}

TEST(GdiPStuffGeometry, IntegerProportionalFitRoundsHalvesToEven)
{
    struct Case
    {
        TGPRect item, container, expected;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {10, 0, 5, 4}, {10, 0, 4, 4}}, // x offset 0.5 -> 0
        {{0, 0, 1, 1}, {0, 0, 7, 4}, {2, 0, 4, 4}},   // x offset 1.5 -> 2
        {{0, 0, 3, 2}, {0, 0, 5, 5}, {0, 1, 5, 3}},   // height 3.33, y offset 0.83
        {{0, 0, 5, 0}, {0, 0, 9, 5}, {2, 0, 5, 5}},   // ratio 1: x offset 2
    };
    for (const Case &c : cases) {
        const TGPRect r = FitGpRectProportional(c.item, c.container);
        EXPECT_EQ(r.X, c.expected.X);
        EXPECT_EQ(r.Y, c.expected.Y);
        EXPECT_EQ(r.Width, c.expected.Width);
        EXPECT_EQ(r.Height, c.expected.Height);
    }
}

TEST(GdiPStuffGeometry, PointsOnEveryEdgeAreInside)
{
    const TGPRectF r{1, 2, 4, 3};
    const TGPPointF inside[] = {{1, 3}, {5, 3}, {3, 2}, {3, 5}, {1, 2}, {5, 5}};
    for (const TGPPointF &p : inside) {
        EXPECT_TRUE(PtInGpRectF(r, p)) << p.X << "," << p.Y;
        EXPECT_TRUE(PtInGpRectF(r, p.X, p.Y));
        EXPECT_TRUE(PtInGpRectF(r, TPoint{int32_t(p.X), int32_t(p.Y)}));
    }
    const TGPPointF outside[] = {{0.99f, 3}, {5.01f, 3}, {3, 1.99f}, {3, 5.01f}};
    for (const TGPPointF &p : outside)
        EXPECT_FALSE(PtInGpRectF(r, p)) << p.X << "," << p.Y;

    EXPECT_TRUE(GpRectFInGpRectF(r, r));
    EXPECT_FALSE(GpRectFInGpRectF(TGPRectF{1, 2, 4.01f, 3}, r));
}

TEST(GdiPStuffGeometry, EdgeSettersKeepTheOppositeEdge)
{
    TGPRectF r{10, 20, 30, 40};
    SetGpRectFLeft(r, 15);
    ExpectRect(r, 15, 20, 25, 40);
    SetGpRectFTop(r, 30);
    ExpectRect(r, 15, 30, 25, 30);
    SetGpRectFRight(r, 20);
    SetGpRectFBottom(r, 31);
    ExpectRect(r, 15, 30, 5, 1);
    GrowGpRectFLeft(r, 1);
    GrowGpRectFTop(r, 2);
    ExpectRect(r, 14, 28, 6, 3);

    TRect xywh{10, 20, 30, 40};
    InflateXYWHRect(xywh, 2, 3);
    EXPECT_EQ(xywh, (TRect{8, 17, 34, 46}));

    ExpectRect(AlignGpRectFIn(TGPRectF{0, 0, 10, 20}, TGPRectF{7, 7, 4, 6}, raFar, raCenter), 6, 7, 4, 6);
    ExpectRect(InsetGpRectF(TGPRectF{0, 0, 10, 20}, 2, 3), 2, 3, 6, 14);
}

TEST(GdiPStuffGeometry, PointAngleOfVerticalAndEqualPoints)
{
    struct Case
    {
        TGPPointF p1, p2;
        double angle;
    };
    const Case cases[] = {
        {{3, 3}, {3, 3}, -Pi / 2}, {{0, 0}, {0, 5}, Pi / 2}, {{0, 0}, {0, -5}, -Pi / 2},
        {{0, 0}, {1, 1}, Pi / 4},  {{0, 0}, {-1, 0}, Pi},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(PointAngle(c.p1, c.p2), c.angle, 1e-9) << c.p2.X << "," << c.p2.Y;
    EXPECT_FLOAT_EQ(PointDistance({0, 0}, {3, 4}), 5);
    EXPECT_TRUE(PointsNear({0, 0}, {3, 4}, 5));
    EXPECT_FALSE(PointsNear({0, 0}, {3, 4}, 4.99f));
}

TEST(GdiPStuffGeometry, SegmentCrossings)
{
    struct Case
    {
        const char *name;
        TGPPointF p1, p2, p3, p4;
        int32_t result;
        TGPPointF crossing;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, 1, {2, 2}},
        {"touching at an end point", {0, 0}, {2, 0}, {2, 0}, {2, 5}, 1, {2, 0}},
        {"collinear", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 0, {}},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, 0, {}},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {3, 0}, {2, 1}, 0, {}},
    };
    for (const Case &c : cases) {
        TGPPointF r{-99, -99};
        EXPECT_EQ(SegmentIntersection(c.p1, c.p2, c.p3, c.p4, r), c.result) << c.name;
        if (c.result == 1) {
            EXPECT_NEAR(r.X, c.crossing.X, 1e-5) << c.name;
            EXPECT_NEAR(r.Y, c.crossing.Y, 1e-5) << c.name;
        }
    }
}

TEST(GdiPStuffGeometry, RotatedRectangleBounds)
{
    TGPRectF bounds{};
    RotateGpRectFBoundsAt(TGPPointF{2, 1}, TGPRectF{0, 0, 4, 2}, bounds, Pi / 2);
    ExpectRect(bounds, 1, -1, 2, 4);
    RotateGpRectFBounds(TGPRectF{0, 0, 4, 2}, bounds, Pi / 2);
    ExpectRect(bounds, 1, -1, 2, 4);
    ExpectRect(RotateGpRectF90(TGPRectF{0, 0, 4, 2}), 1, -1, 2, 4);
    RotateGpRectFBoundsAt(TGPPointF{0, 0}, TGPRectF{0, 0, 2, 2}, bounds, Pi / 4);
    ExpectRect(bounds, -std::sqrt(2.0f), 0, 2 * std::sqrt(2.0f), 2 * std::sqrt(2.0f));

    TGPPointF p{};
    RotateGpPointF(TGPPointF{1, 1}, TGPPointF{2, 1}, p, Pi / 2);
    EXPECT_NEAR(p.X, 1, 1e-6);
    EXPECT_NEAR(p.Y, 2, 1e-6); // clockwise on the y-down surface
}

TEST(GdiPStuffGeometry, WidenedRectangleGivesOuterAndInnerContour)
{
    TGPGraphicsPath rect;
    rect.AddRectangle(TGPRectF{10, 10, 40, 20});
    // A dash left on the shared pen by an earlier user must not cut the outline.
    SetupSharedPen(ARGB(0xFF000000), DashStyleDash, 1);
    struct Case
    {
        bool first, reverse;
        TGPRectF expected;
    };
    const Case cases[] = {
        {true, false, {8, 8, 44, 24}},
        {false, false, {12, 12, 36, 16}},
        {false, true, {8, 8, 44, 24}},
        {true, true, {12, 12, 36, 16}},
    };
    for (const Case &c : cases) {
        TGPGraphicsPath out;
        out.AddRectangle(TGPRectF{0, 0, 1, 1}); // replaced
        if (c.reverse)
            WidenPathReverse(&rect, &out, c.first, 4);
        else
            WidenPath(&rect, &out, c.first, 4);
        TGPGraphicsPathIterator iterator(&out);
        EXPECT_EQ(iterator.GetSubpathCount(), 1);
        ExpectRect(BoundsOf(out), c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height, 0.05f);
    }
    EXPECT_EQ(rect.GetPointCount(), 4) << "the source path stays as it was";
}

TEST(GdiPStuffGeometry, WidenPathLeavesTheTargetWhenTheContourIsMissing)
{
    TGPGraphicsPath line;
    line.AddLine(0.0f, 0.0f, 10.0f, 0.0f);
    TGPGraphicsPath out;
    out.AddRectangle(TGPRectF{50, 50, 1, 1});
    WidenPath(&line, &out, false, 2);
    ExpectRect(BoundsOf(out), 50, 50, 1, 1);

    TGPGraphicsPath empty;
    WidenPath(&empty, &out, true, 2);
    ExpectRect(BoundsOf(out), 50, 50, 1, 1);
}

TEST(GdiPStuffGeometry, InflatePathGrowsAboutItsCentre)
{
    struct Case
    {
        const char *name;
        TGPPointF from, to;
        bool rectangle;
        TGPRectF expected;
    };
    const Case cases[] = {
        {"rectangle", {10, 10}, {30, 20}, true, {8, 8, 24, 14}},
        {"no height", {0, 5}, {10, 5}, false, {-2, 5, 14, 0}},
        {"no width", {5, 0}, {5, 10}, false, {5, -2, 0, 14}},
        {"a point", {5, 5}, {5, 5}, false, {5, 5, 0, 0}},
    };
    for (const Case &c : cases) {
        TGPGraphicsPath path;
        if (c.rectangle)
            path.AddRectangle(TGPRectF{c.from.X, c.from.Y, c.to.X - c.from.X, c.to.Y - c.from.Y});
        else
            path.AddLine(c.from, c.to);
        InflatePath(&path, 2);
        const TGPRectF b = BoundsOf(path);
        EXPECT_TRUE(std::isfinite(b.X) && std::isfinite(b.Y) && std::isfinite(b.Width) &&
                    std::isfinite(b.Height))
            << c.name;
        ExpectRect(b, c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height, 1e-3f);
    }
}

TEST(GdiPStuffGeometry, OutlineBoundsOfAnEllipse)
{
    TGPGraphicsPath path;
    path.AddEllipse(TGPRectF{10, 20, 40, 30});
    const INT points = path.GetPointCount();
    TGPRectF bounds{};
    GetPathOutlineBounds(&path, bounds);
    ExpectRect(bounds, 10, 20, 40, 30, 0.3f);
    EXPECT_EQ(path.GetPointCount(), points) << "the path itself stays curved";
}

TEST(GdiPStuffGeometry, RegionOverlap)
{
    struct Case
    {
        const char *name;
        TGPRectF a, b;
        bool overlap;
    };
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {"apart", {0, 0, 10, 10}, {20, 0, 10, 10}, false},
        {"sharing an edge", {0, 0, 10, 10}, {10, 0, 10, 10}, false},
    };
    TGPBitmap bitmap(4, 4, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);
    for (const Case &c : cases) {
        TGPRegion a(c.a), b(c.b);
        EXPECT_EQ(RegionsIntersect(&a, &b), c.overlap) << c.name;
        EXPECT_EQ(RegionsOverlap(&graphics, &a, &b), c.overlap) << c.name;
        EXPECT_TRUE(a.IsVisible(TGPPointF{c.a.X + 1, c.a.Y + 1})) << "the first region is not changed";
    }
}

TEST(GdiPStuffGeometry, PathDrawnOnABitmapInPixels)
{
    TGPBitmap bitmap(20, 20, PixelFormat32bppARGB);
    TGPGraphics(&bitmap).Clear(0xFFFFFFFF);
    TGPGraphicsPath path;
    path.AddLine(2.0f, 10.0f, 18.0f, 10.0f);
    TGPPen pen(0xFF0000FF, 4);
    DrawPathOnBitmap(&bitmap, &pen, &path);
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 10, 10), 0xFF0000FF));
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 10, 3), 0xFFFFFFFF));
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 19, 10), 0xFFFFFFFF));
}

/*
 * Checks the flat region calls on small regions whose areas and bounds can be worked out by hand.
 * A test builds regions from rectangles, polygons or an ellipse, combines, moves or serialises
 * them, and reads the outcome back through bounds, hit tests, equality or scan rectangles. Area is
 * measured in two ways: from the region's painter path, which keeps slanted edges, and from the
 * sum of the integer scan rectangles, used where edges lie on whole pixels. Owning pointers
 * release regions and paths even when an assertion leaves a test early, while one graphics object
 * and one identity matrix are shared by the calls that require them.
 */
#include "GdiPlusFlat.h"
#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusPathImpl.h"
#include "GdiPlusRegionScans.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

// A unique_ptr skips its deleter for a null pointer, so a creation that leaves the pointer null
// does not lead to a delete call.
struct RegionDeleter
{
    void operator()(GpRegion *r) const { GdipDeleteRegion(r); }
};
using RegionPtr = std::unique_ptr<GpRegion, RegionDeleter>;

struct PathDeleter
{
    void operator()(GpPath *p) const { GdipDeletePath(p); }
};
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;

// The graphics object and identity matrix the region queries take.
GpGraphics *AnyGraphics()
{
    // The member order matters: the image is constructed before the graphics object that draws on
    // it. The destructor body runs before the members are destroyed, so the graphics object is
    // deleted while its image still exists.
    struct Device
    {
        QImage image{4, 4, QImage::Format_ARGB32_Premultiplied};
        GpGraphics *graphics = gdip::NewGraphicsOnImage(&image, 96, 96);
        ~Device() { GdipDeleteGraphics(graphics); }
    };
    // Built on the first call and kept until the program ends. The initialisation of a local
    // static is thread-safe, so callers can share the pointer but must not delete it.
    static Device device;
    return device.graphics;
}

GpMatrix *Identity()
{
    // Created once by the lambda and kept for the life of the process; callers borrow it.
    static GpMatrix *matrix = [] {
        GpMatrix *m = nullptr;
        GdipCreateMatrix(&m);
        return m;
    }();
    return matrix;
}

// Uses EXPECT rather than ASSERT, because ASSERT can leave only functions that return void. A
// failed creation is recorded and the caller carries on with whatever pointer came back.
RegionPtr RectRegion(REAL x, REAL y, REAL w, REAL h)
{
    const GpRectF r{x, y, w, h};
    GpRegion *region = nullptr;
    EXPECT_EQ(GdipCreateRegionRect(&r, &region), Ok);
    return RegionPtr(region);
}

// A polygon closes itself, so three points make a triangle. The path is deleted when this function
// returns, which means the region has to stand on its own copy of the geometry.
RegionPtr PolygonRegion(std::vector<GpPointF> points)
{
    GpPath *path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    PathPtr owner(path);
    GdipAddPathPolygon(path, points.data(), INT(points.size()));
    GpRegion *region = nullptr;
    EXPECT_EQ(GdipCreateRegionPath(path, &region), Ok);
    return RegionPtr(region);
}

// Adds width times height over the scan rectangles, which equals the area only because scans do
// not overlap. The count call takes a null matrix, but the fetch needs a real one, hence the
// identity.
double ScanArea(GpRegion *region)
{
    UINT count = 0;
    EXPECT_EQ(GdipGetRegionScansCount(region, &count, nullptr), Ok);
    // The spare element keeps data() non-null for an empty region. With a count of 0 a null array
    // would turn the next call into a mere count query.
    std::vector<GpRect> rects(count + 1);
    INT filled = 0;
    EXPECT_EQ(GdipGetRegionScansI(region, rects.data(), &filled, Identity()), Ok);
    EXPECT_EQ(UINT(filled), count);
    double area = 0;
    for (INT i = 0; i < filled; ++i)
        area += double(rects[size_t(i)].Width) * rects[size_t(i)].Height;
    return area;
}

double ExactArea(GpRegion *region)
{
    return gdip::PathArea(gdip::RegionToQPainterPath(*region));
}

bool Empty(GpRegion *region)
{
    BOOL result = 0;
    EXPECT_EQ(GdipIsEmptyRegion(region, AnyGraphics(), &result), Ok);
    return result != 0;
}

} // namespace

// A = (0, 0, 20, 10), B = (10, 0, 20, 10): overlap 100, each 200.
TEST(GdiPlusRegion, RectangleBooleansGiveExactAreas)
{
    // The first region is both left operand and result. Exclude keeps A without B, x from 0 to 10,
    // and Complement keeps B without A, x from 20 to 30. Xor leaves 300 - 100 = 200, yet its
    // bounds still span 0 to 30 because the gap lies in the middle.
    const struct
    {
        CombineMode mode;
        double area;
        GpRectF bounds;
    } cases[] = {
        {CombineModeReplace, 200, {10, 0, 20, 10}}, {CombineModeIntersect, 100, {10, 0, 10, 10}},
        {CombineModeUnion, 300, {0, 0, 30, 10}},    {CombineModeXor, 200, {0, 0, 30, 10}},
        {CombineModeExclude, 100, {0, 0, 10, 10}},  {CombineModeComplement, 100, {20, 0, 10, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        // Both regions are rebuilt for each mode, since the combination overwrites the first one.
        RegionPtr a = RectRegion(0, 0, 20, 10);
        RegionPtr b = RectRegion(10, 0, 20, 10);
        ASSERT_EQ(GdipCombineRegionRegion(a.get(), b.get(), c.mode), Ok);
        EXPECT_NEAR(ExactArea(a.get()), c.area, 1e-6);
        EXPECT_DOUBLE_EQ(ScanArea(a.get()), c.area);
        GpRectF r{};
        GdipGetRegionBounds(a.get(), nullptr, &r);
        EXPECT_FLOAT_EQ(r.X, c.bounds.X);
        EXPECT_FLOAT_EQ(r.Y, c.bounds.Y);
        EXPECT_FLOAT_EQ(r.Width, c.bounds.Width);
        EXPECT_FLOAT_EQ(r.Height, c.bounds.Height);
    }
}

// Slanted shapes: triangle T = (0,0)-(40,0)-(0,40), area 800; square Q = (0,0,20,20).
// T ∩ Q is the whole square (400) since x + y ≤ 40 inside it; a second triangle
// U = (20,0)-(60,0)-(20,40) overlaps T in the triangle (20,0)-(40,0)-(20,20), area 200.
TEST(GdiPlusRegion, PathBooleansGiveExactAreas)
{
    const std::vector<GpPointF> t = {{0, 0}, {40, 0}, {0, 40}};
    const std::vector<GpPointF> u = {{20, 0}, {60, 0}, {20, 40}};
    // Each triangle has area 800 and they share 200: the union is 800 + 800 - 200 = 1400, Xor 1400
    // - 200 = 1200, and either difference 800 - 200 = 600.
    const struct
    {
        CombineMode mode;
        double area;
    } cases[] = {{CombineModeIntersect, 200},
                 {CombineModeUnion, 1400},
                 {CombineModeXor, 1200},
                 {CombineModeExclude, 600},
                 {CombineModeComplement, 600}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        RegionPtr a = PolygonRegion(t);
        RegionPtr b = PolygonRegion(u);
        ASSERT_EQ(GdipCombineRegionRegion(a.get(), b.get(), c.mode), Ok);
        // Only the path area is compared here; whole-pixel scan rectangles would turn the slanted
        // edges into steps and give another sum.
        EXPECT_NEAR(ExactArea(a.get()), c.area, 1e-3);
    }
    RegionPtr a = PolygonRegion(t);
    const GpRectF square{0, 0, 20, 20};
    GdipCombineRegionRect(a.get(), &square, CombineModeIntersect);
    EXPECT_NEAR(ExactArea(a.get()), 400, 1e-3);
}

TEST(GdiPlusRegion, InfiniteAndEmpty)
{
    GpRegion *raw = nullptr;
    // A newly created region covers the whole plane, so no call is needed to make it infinite.
    ASSERT_EQ(GdipCreateRegion(&raw), Ok);
    RegionPtr r(raw);
    BOOL infinite = 0;
    GdipIsInfiniteRegion(r.get(), AnyGraphics(), &infinite);
    EXPECT_TRUE(infinite);
    GpRectF bounds{};
    GdipGetRegionBounds(r.get(), nullptr, &bounds);
    // The infinite region is reported as a finite square: it starts at -2^22 and is 2^23 wide, so
    // it ends at +4194304. Both numbers are exact in a float.
    EXPECT_FLOAT_EQ(bounds.X, -4194304.0f);
    EXPECT_FLOAT_EQ(bounds.Width, 8388608.0f);

    RegionPtr rect = RectRegion(0, 0, 10, 10);
    GdipCombineRegionRegion(r.get(), rect.get(), CombineModeUnion);
    GdipIsInfiniteRegion(r.get(), AnyGraphics(), &infinite);
    EXPECT_TRUE(infinite) << "a union with the infinite region stays infinite";
    GdipCombineRegionRegion(r.get(), rect.get(), CombineModeIntersect);
    GdipIsInfiniteRegion(r.get(), AnyGraphics(), &infinite);
    EXPECT_FALSE(infinite);
    EXPECT_DOUBLE_EQ(ScanArea(r.get()), 100);

    GdipSetInfinite(r.get());
    GdipCombineRegionRegion(r.get(), rect.get(), CombineModeExclude);
    // Starts as true, so the check for a hidden point fails if the call writes nothing.
    BOOL visible = 1;
    GdipIsVisibleRegionPoint(r.get(), 5, 5, nullptr, &visible);
    EXPECT_FALSE(visible);
    GdipIsVisibleRegionPoint(r.get(), 1e6f, -1e6f, nullptr, &visible);
    EXPECT_TRUE(visible);

    // The same object is source and target, so the combination must cope with its operand being
    // the region it overwrites. Anything Xor itself is empty.
    GdipCombineRegionRegion(rect.get(), rect.get(), CombineModeXor);
    EXPECT_TRUE(Empty(rect.get()));
    GpRect ibounds{1, 1, 1, 1};
    GdipGetRegionBoundsI(rect.get(), nullptr, &ibounds);
    EXPECT_EQ(ibounds.Width, 0);
    GdipSetEmpty(r.get());
    EXPECT_TRUE(Empty(r.get()));
}

TEST(GdiPlusRegion, HitTestsAndEquality)
{
    RegionPtr a = RectRegion(0, 0, 20, 10);
    // The first rectangle shares x 15 to 20 and y 5 to 10 with the region. The second begins 5 to
    // the right of its edge, and the third ends at -3, short of the origin.
    const struct
    {
        GpRectF rect;
        bool visible;
    } rects[] = {{{15, 5, 10, 10}, true}, {{25, 0, 5, 5}, false}, {{-5, -5, 2, 2}, false}};
    for (const auto &c : rects) {
        BOOL visible = !c.visible;
        GdipIsVisibleRegionRect(a.get(), c.rect.X, c.rect.Y, c.rect.Width, c.rect.Height, nullptr, &visible);
        EXPECT_EQ(visible != 0, c.visible) << c.rect.X;
    }
    // The same area built two ways is equal.
    RegionPtr left = RectRegion(0, 0, 10, 10);
    RegionPtr right = RectRegion(10, 0, 10, 10);
    GdipCombineRegionRegion(left.get(), right.get(), CombineModeUnion);
    BOOL equal = 0;
    GdipIsEqualRegion(a.get(), left.get(), AnyGraphics(), &equal);
    EXPECT_TRUE(equal);
    // One pixel is enough to break equality: the union now covers x from 1 to 21 instead of 0 to
    // 20.
    GdipTranslateRegion(left.get(), 1, 0);
    GdipIsEqualRegion(a.get(), left.get(), AnyGraphics(), &equal);
    EXPECT_FALSE(equal);
}

TEST(GdiPlusRegion, ScansAreBandedPixelRectangles)
{
    // An L shape: two bands.
    RegionPtr r = RectRegion(0, 0, 10, 4);
    const GpRectF foot{0, 4, 3, 6};
    GdipCombineRegionRect(r.get(), &foot, CombineModeUnion);
    GpMatrix *m = nullptr;
    // The matrix maps x to 2x + 1 and y to 2y + 1. The foot (0, 4, 3, 6) becomes (1, 9, 6, 12),
    // directly below the first band, which ends at 1 + 8 = 9.
    GdipCreateMatrix2(2, 0, 0, 2, 1, 1, &m);
    UINT count = 0;
    GdipGetRegionScansCount(r.get(), &count, m);
    // The assertion also protects the fixed array below, which has room for exactly two
    // rectangles.
    ASSERT_EQ(count, 2u);
    GpRect rects[2];
    INT filled = 0;
    GdipGetRegionScansI(r.get(), rects, &filled, m);
    GdipDeleteMatrix(m);
    const GpRect expected[2] = {{1, 1, 20, 8}, {1, 9, 6, 12}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rects[i].X, expected[i].X);
        EXPECT_EQ(rects[i].Y, expected[i].Y);
        EXPECT_EQ(rects[i].Width, expected[i].Width);
        EXPECT_EQ(rects[i].Height, expected[i].Height);
    }
}

TEST(GdiPlusRegion, DataRecreatesTheRegion)
{
    RegionPtr source = PolygonRegion({{0, 0}, {40, 0}, {0, 40}});
    RegionPtr infinite;
    {
        GpRegion *raw = nullptr;
        GdipCreateRegion(&raw);
        infinite.reset(raw);
    }
    // The triangle brings path data and the other region the infinite case, so both kinds go
    // through the same round trip.
    for (GpRegion *region : {source.get(), infinite.get()}) {
        UINT size = 0;
        ASSERT_EQ(GdipGetRegionDataSize(region, &size), Ok);
        std::vector<BYTE> data(size);
        UINT filled = 0;
        ASSERT_EQ(GdipGetRegionData(region, data.data(), size, &filled), Ok);
        EXPECT_EQ(filled, size);
        // A buffer one byte short and a size of zero are different errors: the first is
        // InsufficientBuffer, the second InvalidParameter.
        EXPECT_EQ(GdipGetRegionData(region, data.data(), size - 1, &filled), InsufficientBuffer);
        EXPECT_EQ(GdipGetRegionData(region, data.data(), 0, &filled), InvalidParameter);
        GpRegion *copy = nullptr;
        ASSERT_EQ(GdipCreateRegionRgnData(data.data(), INT(size), &copy), Ok);
        RegionPtr owner(copy);
        BOOL equal = 0;
        GdipIsEqualRegion(region, copy, AnyGraphics(), &equal);
        EXPECT_TRUE(equal);
        // Half of the data must be refused rather than read past its end. The good copy is already
        // held by owner, so the raw pointer can be handed to this call.
        data.resize(size / 2);
        EXPECT_EQ(GdipCreateRegionRgnData(data.data(), INT(data.size()), &copy), InvalidParameter);
    }
}

// Each thread works on its own paths and regions at the same time as the others.
TEST(GdiPlusRegion, DifferentObjectsOnDifferentThreads)
{
    constexpr int Threads = 4;
    // Sized before the threads start, so the vector does not move while each thread writes its own
    // slot. That makes a lock unnecessary; the joins come before the slots are read.
    std::vector<double> areas(Threads, 0.0);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([t, &areas]() {
            double sum = 0;
            for (int i = 0; i < 50; ++i) {
                RegionPtr a = PolygonRegion({{0, 0}, {40, 0}, {0, 40}});
                RegionPtr b = RectRegion(REAL(t), 0, 20, 20);
                GdipCombineRegionRegion(a.get(), b.get(), CombineModeUnion);
                sum += ExactArea(a.get());
            }
            areas[size_t(t)] = sum / 50;
        });
    }
    for (std::thread &w : workers)
        w.join();
    // The square reaches the corner (t + 20, 20), which passes the line x + y = 40 by t. The part
    // outside is a right triangle with legs t: for t = 3 it adds 4.5, giving 804.5.
    for (int t = 0; t < Threads; ++t) {
        // the square sticks out of the triangle by the corner t + 20 + y > 40
        const double outside = t == 0 ? 0.0 : (t * t) / 2.0;
        EXPECT_NEAR(areas[size_t(t)], 800 + outside, 1e-3) << t;
    }
}

TEST(GdiPlusRegion, InfiniteRegionWithAHoleScansInThreeBands)
{
    GpRegion *raw = nullptr;
    GdipCreateRegion(&raw);
    RegionPtr r(raw);
    const GpRectF hole{0, 0, 10, 10};
    GdipCombineRegionRect(r.get(), &hole, CombineModeExclude);
    UINT count = 0;
    ASSERT_EQ(GdipGetRegionScansCount(r.get(), &count, nullptr), Ok);
    // Three bands give four rectangles, because the hole splits the middle band into a left and a
    // right part. The order is top to bottom, and left to right within a band.
    ASSERT_EQ(count, 4u);
    std::vector<GpRect> rects(count);
    INT filled = 0;
    GdipGetRegionScansI(r.get(), rects.data(), &filled, Identity());
    EXPECT_EQ(rects[0].Y, -4194304);
    EXPECT_EQ(rects[0].Height, 4194304);
    EXPECT_EQ(rects[1].Y, 0);
    EXPECT_EQ(rects[1].Height, 10);
    EXPECT_EQ(rects[1].Width, 4194304);
    EXPECT_EQ(rects[2].X, 10);
    EXPECT_EQ(rects[3].Y, 10);
}

TEST(GdiPlusRegion, QueriesCheckTheirArguments)
{
    RegionPtr r = RectRegion(0, 0, 10, 4);
    RegionPtr other = RectRegion(0, 0, 10, 4);
    BOOL result = 0;
    // These three queries insist on a graphics object even for a plain rectangle, whereas the
    // bounds and hit-test calls in the other tests accept null.
    EXPECT_EQ(GdipIsEmptyRegion(r.get(), nullptr, &result), InvalidParameter);
    EXPECT_EQ(GdipIsInfiniteRegion(r.get(), nullptr, &result), InvalidParameter);
    EXPECT_EQ(GdipIsEqualRegion(r.get(), other.get(), nullptr, &result), InvalidParameter);

    // Starts at -1 so that the later count of 1 must have been written by the call.
    INT count = -1;
    GpRectF rects[2];
    GpRect irects[2];
    EXPECT_EQ(GdipGetRegionScans(r.get(), rects, &count, nullptr), InvalidParameter);
    EXPECT_EQ(GdipGetRegionScansI(r.get(), irects, &count, nullptr), InvalidParameter);
    // Without an array only the count comes back.
    ASSERT_EQ(GdipGetRegionScans(r.get(), nullptr, &count, Identity()), Ok);
    EXPECT_EQ(count, 1);
    count = -1;
    ASSERT_EQ(GdipGetRegionScansI(r.get(), nullptr, &count, Identity()), Ok);
    EXPECT_EQ(count, 1);
}

TEST(GdiPlusRegion, HitTestsCountWholePixels)
{
    // Pixels are centred on whole coordinates: the rectangle holds the centres 10..39 and 20..59.
    RegionPtr r = RectRegion(10, 20, 30, 40);
    // A point belongs to the nearest pixel, with halves going up: 9.5 becomes 10 and is inside,
    // 39.5 becomes 40 and is outside, while 39.49 still counts as 39.
    const struct
    {
        REAL x, y;
        bool visible;
    } points[] = {{9.5f, 19.5f, true}, {9.4f, 20, false}, {39.49f, 59.49f, true},
                  {39.5f, 40, false},  {25, 30, true},    {10, 60, false}};
    for (const auto &p : points) {
        BOOL visible = !p.visible;
        ASSERT_EQ(GdipIsVisibleRegionPoint(r.get(), p.x, p.y, nullptr, &visible), Ok);
        EXPECT_EQ(visible != 0, p.visible) << p.x << "," << p.y;
    }
    // A rectangle hits when it holds a pixel centre of the region. Starting at 39.25 it first
    // meets centre 40, which is outside; starting at 38.75 it meets 39. An end at exactly 10 does
    // not include centre 10, but 10.5 does.
    const struct
    {
        GpRectF rect;
        bool visible;
    } rects[] = {{{39.25f, 59.25f, 10, 10}, false},
                 {{38.75f, 58.75f, 10, 10}, true},
                 {{0, 0, 10.5f, 20.5f}, true},
                 {{0, 0, 10, 20}, false}};
    for (const auto &c : rects) {
        BOOL visible = !c.visible;
        ASSERT_EQ(GdipIsVisibleRegionRect(r.get(), c.rect.X, c.rect.Y, c.rect.Width, c.rect.Height, nullptr,
                                          &visible),
                  Ok);
        EXPECT_EQ(visible != 0, c.visible) << c.rect.X << "," << c.rect.Y;
    }
}

TEST(GdiPlusRegion, EqualityIsAtPixelPrecision)
{
    RegionPtr a = RectRegion(0, 0, 100, 100);
    // The extra 0.001 reaches no further pixel centre, so the two regions cover the same pixels.
    RegionPtr b = RectRegion(0, 0, 100.001f, 100);
    BOOL equal = 0;
    ASSERT_EQ(GdipIsEqualRegion(a.get(), b.get(), AnyGraphics(), &equal), Ok);
    EXPECT_TRUE(equal);

    // An ellipse moved away and back again.
    GpPath *raw = nullptr;
    GdipCreatePath(FillModeAlternate, &raw);
    PathPtr path(raw);
    GdipAddPathEllipse(raw, 3.3f, 7.7f, 50, 30);
    GpRegion *first = nullptr;
    GpRegion *second = nullptr;
    ASSERT_EQ(GdipCreateRegionPath(raw, &first), Ok);
    ASSERT_EQ(GdipCreateRegionPath(raw, &second), Ok);
    RegionPtr e1(first);
    RegionPtr e2(second);
    // Neither 0.1 nor 0.3 is exact in binary, so the coordinates may come back with tiny
    // differences. Equality has to tolerate those and still notice the later move by 2.
    GdipTranslateRegion(e2.get(), 0.1f, 0.3f);
    GdipTranslateRegion(e2.get(), -0.1f, -0.3f);
    ASSERT_EQ(GdipIsEqualRegion(e1.get(), e2.get(), AnyGraphics(), &equal), Ok);
    EXPECT_TRUE(equal);
    GdipTranslateRegion(e2.get(), 2, 0);
    ASSERT_EQ(GdipIsEqualRegion(e1.get(), e2.get(), AnyGraphics(), &equal), Ok);
    EXPECT_FALSE(equal);
}

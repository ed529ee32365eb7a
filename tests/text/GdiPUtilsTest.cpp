// The outline of a region: scan rectangles become edges, shared edges cancel, and the rest
// is drawn or chained into a bitmap-relative path.

#include "GdiPUtils.h"

#include "../graphics/GdiPStuffTestSupport.h"

#include <string>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

std::vector<TGPPointF> PathPoints(TGPGraphicsPath &Path)
{
    const INT n = Path.GetPointCount();
    std::vector<TGPPointF> points(static_cast<size_t>(n));
    if (n > 0)
        Path.GetPathPoints(points.data(), n);
    return points;
}

TEST(GdiPUtils, OneRectangleGivesFourEdgesAndTheUnitSquare)
{
    TGPRegion region(TGPRectF{0, 0, 40, 20});
    TLines lines;
    lines.AddRegion(region);
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines.Line(0).Direction(), ldRight);
    EXPECT_EQ(lines.Line(1).Direction(), ldDown);
    EXPECT_EQ(lines.Line(2).Direction(), ldLeft);
    EXPECT_EQ(lines.Line(3).Direction(), ldUp);

    // Coordinates are divided by the bitmap's size: the corners are exactly 0 and 1, also for
    // sizes whose reciprocal is not exact in single precision.
    for (const auto &[w, h] : {std::pair{40, 20}, std::pair{41, 47}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TGPRegion whole(TGPRectF{0, 0, float(w), float(h)});
        TGPBitmap bitmap(w, h, PixelFormat32bppARGB);
        TGPGraphicsPath path;
        GetRegionOutlinePath(bitmap, whole, path);
        const auto points = PathPoints(path);
        const std::vector<std::pair<float, float>> corners = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::vector<std::pair<float, float>> got;
        for (const TGPPointF &p : points)
            if (got.empty() || got.back() != std::make_pair(p.X, p.Y))
                got.emplace_back(p.X, p.Y);
        ASSERT_GE(got.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].first, corners[i].first);
            EXPECT_EQ(got[i].second, corners[i].second);
        }
        // The chain ends where it began.
        EXPECT_EQ(points.back().X, 0);
        EXPECT_EQ(points.back().Y, 0);
    }
}

TEST(GdiPUtils, StackedRectanglesShareNoEdge)
{
    TGPRegion region(TGPRectF{0, 0, 10, 10});
    region.Union(TGPRectF{0, 10, 20, 10});
    TLines lines;
    lines.AddRegion(region);
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const TLine &l = lines.Line(i);
        if (!l.Horizontal() || l.StartY() != 10)
            continue;
        // Only the part of the lower top edge that sticks out remains.
        EXPECT_FLOAT_EQ(std::min(l.StartX(), l.EndeX()), 10);
        EXPECT_FLOAT_EQ(std::max(l.StartX(), l.EndeX()), 20);
    }
    EXPECT_EQ(lines.Count(), 7);
}

TEST(GdiPUtils, EmptyRegionGivesNothing)
{
    TGPRegion region;
    region.MakeEmpty();
    TLines lines;
    lines.AddRegion(region);
    EXPECT_EQ(lines.Count(), 0);
    TGPBitmap bitmap(10, 10, PixelFormat32bppARGB);
    TGPGraphicsPath path;
    GetRegionOutlinePath(bitmap, region, path);
    EXPECT_EQ(path.GetPointCount(), 0);
}

TEST(GdiPUtils, SeparateAreasAreBothDrawn)
{
    constexpr ARGB Red = 0xFFFF0000;
    TGPRegion region(TGPRectF{10, 10, 20, 20});
    region.Union(TGPRectF{60, 10, 20, 20});
    auto bitmap = SolidBitmap(100, 50, 0xFFFFFFFF);
    {
        TGPGraphics g(bitmap.get());
        TGPPen pen(Red, 1);
        DrawRegionOutline(g, &pen, region);
    }
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 20, 10), Red, 60));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 70, 10), Red, 60));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 20, 20), 0xFFFFFFFF, 10)); // inside stays
    TGPBitmap sized(100, 50, PixelFormat32bppARGB);
    TGPGraphicsPath path;
    GetRegionOutlinePath(sized, region, path);
    for (const TGPPointF &p : PathPoints(path))
        EXPECT_LT(p.X, 0.5f); // only the chain through the first edge
}

} // namespace

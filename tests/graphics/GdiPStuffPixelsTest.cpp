#include "GdiPStuffTestSupport.h"

#include <QImage>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

constexpr ARGB Red = 0xFFFF0000;

} // namespace

TEST(GdiPStuffPixels, AlphaMaskTilesOfALargeMask)
{
    // 2000 × 2000 × 4 bytes lie above the limit: tiles of 1311 and remainders of 689.
    const std::vector<TPixelTile> tiles = AlphaMaskTiles(2000, 2000);
    ASSERT_EQ(tiles.size(), 4u);
    const TPixelTile expected[] = {
        {0, 0, 1311, 1311}, {1311, 0, 689, 1311}, {0, 1311, 1311, 689}, {1311, 1311, 689, 689}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tiles[i].X, expected[i].X) << i;
        EXPECT_EQ(tiles[i].Y, expected[i].Y) << i;
        EXPECT_EQ(tiles[i].Width, expected[i].Width) << i;
        EXPECT_EQ(tiles[i].Height, expected[i].Height) << i;
    }
}

TEST(GdiPStuffPixels, AlphaMaskTilesCoverEveryPixelOnce)
{
    struct Case
    {
        int32_t w, h;
        size_t count;
    } cases[] = {{10, 10, 1}, {1620, 1618, 1}, {1621, 1620, 4}, {5000, 700, 4}, {3001, 2999, 16}, {0, 5, 0}};
    for (const Case &c : cases) {
        const auto tiles = AlphaMaskTiles(c.w, c.h);
        EXPECT_EQ(tiles.size(), c.count) << c.w << "x" << c.h;
        int64_t area = 0;
        for (const TPixelTile &t : tiles) {
            EXPECT_GT(t.Width, 0);
            EXPECT_GT(t.Height, 0);
            EXPECT_LE(t.X + t.Width, c.w);
            EXPECT_LE(t.Y + t.Height, c.h);
            area += static_cast<int64_t>(t.Width) * t.Height;
        }
        EXPECT_EQ(area, static_cast<int64_t>(c.w) * c.h) << c.w << "x" << c.h;
    }
}

TEST(GdiPStuffPixels, AlphaMaskOnTheOverlapOfDifferentSizes)
{
    // The mask's red is the alpha limit; the target is wider but lower than the mask.
    auto mask = SolidBitmap(4, 4, 0xFF400000);
    mask->SetPixel(1, 1, 0xFFFF0000);
    auto target = SolidBitmap(6, 3, 0x80123456);
    ApplyAlphaMask(mask.get(), target.get());
    EXPECT_EQ(PixelAt(*target, 0, 0), 0x40123456u);
    EXPECT_EQ(PixelAt(*target, 1, 1), 0x80123456u);
    EXPECT_EQ(PixelAt(*target, 3, 2), 0x40123456u);
    EXPECT_EQ(PixelAt(*target, 4, 0), 0x80123456u);
    EXPECT_EQ(PixelAt(*target, 5, 2), 0x80123456u);
}

TEST(GdiPStuffPixels, ColoursCopiedWhereTheTargetIsVisible)
{
    auto source = SolidBitmap(2, 5, 0xFF0000FF);
    auto target = SolidBitmap(4, 4, 0x80FF0000);
    target->SetPixel(1, 0, 0x00FF0000);
    CopyColorsWhereOpaque(source.get(), target.get());
    EXPECT_EQ(PixelAt(*target, 0, 0), 0x800000FFu);
    EXPECT_EQ(PixelAt(*target, 1, 3), 0x800000FFu);
    EXPECT_EQ(GpColorAlpha(PixelAt(*target, 1, 0)), 0);
    EXPECT_EQ(PixelAt(*target, 2, 0), 0x80FF0000u);
}

TEST(GdiPStuffPixels, AlphaClearedWhereTheRenderingIsOpaque)
{
    QImage rendering(3, 3, QImage::Format_ARGB32);
    rendering.fill(qRgba(0, 0, 0, 0));
    rendering.setPixel(1, 1, qRgba(10, 20, 30, 255));
    auto bitmap = SolidBitmap(2, 2, Red);
    ClearAlphaWhereOpaque(rendering, bitmap.get());
    EXPECT_EQ(GpColorAlpha(PixelAt(*bitmap, 1, 1)), 0);
    EXPECT_EQ(PixelAt(*bitmap, 0, 0), Red);

    QImage shallow(3, 3, QImage::Format_RGB888);
    shallow.fill(Qt::black);
    auto untouched = SolidBitmap(2, 2, Red);
    ClearAlphaWhereOpaque(shallow, untouched.get());
    EXPECT_EQ(PixelAt(*untouched, 1, 1), Red);
}

TEST(GdiPStuffPixels, ColourRangeTransparentAndGrey)
{
    struct Case
    {
        ARGB in;
        bool gray;
        ARGB out;
    } cases[] = {
        {0xFFFFFFFF, true, 0x00FFFFFF},  // in range
        {0xFFF0F0F0, false, 0x00F0F0F0}, // lower edge is inside
        {0xFFEFF0F0, false, 0xFFEFF0F0}, // red just below
        {0xFFFF0000, true, 0xFF545454},  // pure red becomes grey 84
        {0x800000FF, true, 0x801C1C1C},  // blue: 0.11 × 255 = 28, alpha stays
        {0xFFFF0000, false, 0xFFFF0000},
    };
    for (const Case &c : cases) {
        auto bitmap = SolidBitmap(1, 1, c.in);
        ASSERT_TRUE(SetTransparentColorRangeGray(bitmap.get(), 0xFFF0F0F0, 0xFFFFFFFF, c.gray));
        EXPECT_EQ(PixelAt(*bitmap, 0, 0), c.out) << std::hex << c.in << " " << c.gray;
    }
    EXPECT_FALSE(SetTransparentColorRange(nullptr, 0, 0));
}

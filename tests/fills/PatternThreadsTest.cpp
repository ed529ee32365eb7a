#include "PatternKindTestSupport.h"
#include "PatternThreads.h"

#include <gtest/gtest.h>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

// The image drawn unscaled onto a transparent bitmap of its size.
std::unique_ptr<TGPBitmap> PixelsOf(const TGPImage *Image)
{
    auto *image = const_cast<TGPImage *>(Image);
    auto bitmap = std::make_unique<TGPBitmap>(image->GetWidth(), image->GetHeight(), PixelFormat32bppARGB);
    TMyGraphics g(bitmap.get());
    g.Clear(0);
    g.SetCompositingMode(CompositingModeSourceCopy);
    g.DrawImage(image, 0, 0, image->GetWidth(), image->GetHeight());
    return bitmap;
}

int TouchedPixels(TGPBitmap *bitmap)
{
    int touched = 0;
    for (UINT y = 0; y < bitmap->GetHeight(); ++y)
        for (UINT x = 0; x < bitmap->GetWidth(); ++x)
            if ((PixelAt(*bitmap, x, y) >> 24) != 0)
                ++touched;
    return touched;
}

TEST(PatternThreads, Probe)
{
    TPatternThreads p;
    ASSERT_NE(p.Tile(), nullptr);
    auto full = p.DrawFullTile();
    auto px = PixelsOf(p.Tile());
    int maxA = 0; long sum = 0;
    for (int y = 0; y < 256; ++y) for (int x = 0; x < 256; ++x) { int a = PixelAt(*px, x, y) >> 24; maxA = std::max(maxA, a); sum += a; }
    std::printf("max %d mean %f px %08x\n", maxA, sum / 65536.0, PixelAt(*px, 10, 10));
    std::printf("full %d tile %d\n", TouchedPixels(full.Bitmap.get()), TouchedPixels(PixelsOf(p.Tile()).get()));
}

} // namespace

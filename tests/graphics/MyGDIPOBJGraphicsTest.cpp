#include "MyGDIPOBJTestSupport.h"

#include <thread>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Black = 0xFF000000;

// Whether any pixel of the 3 × 3 block around (x, y) has the colour: one-pixel strokes may
// land on either side of a pixel edge.
bool PaintedNear(TGPBitmap &bitmap, INT x, INT y, ARGB color)
{
    for (INT dy = -1; dy <= 1; ++dy)
        for (INT dx = -1; dx <= 1; ++dx)
            if (SameColor(PixelAt(bitmap, x + dx, y + dy), color, 64))
                return true;
    return false;
}

} // namespace

TEST(MyGDIPOBJGraphics, FillRectangleTakesPlatformEdges)
{
    TGPBitmap bitmap(64, 64, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);
    graphics.Clear(White);
    TGPSolidBrush brush(Red);
    EXPECT_EQ(graphics.FillRectangle(&brush, TRect{10, 20, 30, 60}), Ok);

    struct Probe
    {
        INT x, y;
        ARGB color;
    };
    // Integer rectangle at (10, 20) of size 20 × 40.
    const Probe probes[] = {{10, 20, Red},   {29, 59, Red},   {20, 40, Red},  {9, 20, White},
                            {10, 19, White}, {30, 40, White}, {20, 60, White}};
    for (const Probe &p : probes)
        EXPECT_TRUE(SameColor(PixelAt(bitmap, p.x, p.y), p.color)) << p.x << "," << p.y;
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
}

TEST(MyGDIPOBJGraphics, PlatformPointArrays)
{
    TGPBitmap bitmap(32, 32, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);
    graphics.Clear(White);
    TGPSolidBrush brush(Red);
    const std::vector<TPoint> triangle = {{0, 0}, {31, 0}, {0, 31}};
    EXPECT_EQ(graphics.FillPolygonI(&brush, triangle), Ok);
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 4, 4), Red));
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 28, 28), White));

    TGPPen pen(Black, 1.0f);
    EXPECT_EQ(graphics.DrawLine(&pen, TPoint{0, 30}, TPoint{31, 30}), Ok);
    EXPECT_TRUE(PaintedNear(bitmap, 28, 30, Black));
}

TEST(MyGDIPOBJGraphics, VisibleClipBoundsAsPlatformRectangle)
{
    TGPBitmap bitmap(32, 32, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);
    EXPECT_EQ(graphics.SetClip(TGPRect{5, 5, 10, 10}), Ok);
    TRect bounds{0, 0, 0, 0};
    EXPECT_EQ(graphics.GetVisibleClipBounds(bounds), Ok);
    EXPECT_EQ(bounds.Left, 5);
    EXPECT_EQ(bounds.Top, 5);
    EXPECT_EQ(bounds.Right, 15);
    EXPECT_EQ(bounds.Bottom, 15);

    IRectF shared;
    EXPECT_EQ(graphics.GetClipBounds(shared), Ok);
    ASSERT_TRUE(shared);
    EXPECT_NEAR(shared->GetRight(), 15, 0.01f);
}

TEST(MyGDIPOBJGraphics, DrawImageOntoFivePointsIsRefused)
{
    TGPBitmap target(16, 16, PixelFormat32bppARGB);
    TGPGraphics graphics(&target);
    graphics.Clear(White);
    TGPBitmap source(4, 4, PixelFormat32bppARGB);
    {
        TGPGraphics sourceGraphics(&source);
        sourceGraphics.Clear(Red);
    }
    const TGPPointF five[] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}, {8, 8}};
    EXPECT_EQ(graphics.DrawImage(&source, five, 5), InvalidParameter);
    EXPECT_EQ(graphics.DrawImage(&source, five, 5, 0.0f, 0.0f, 4.0f, 4.0f, UnitPixel), InvalidParameter);
    EXPECT_TRUE(SameColor(PixelAt(target, 8, 8), White));
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);

    // Three points are a parallelogram: the whole target here.
    EXPECT_EQ(graphics.DrawImage(&source, five, 3), Ok);
    EXPECT_TRUE(SameColor(PixelAt(target, 8, 8), Red));
}

TEST(MyGDIPOBJGraphics, GraphicsWithoutHandle)
{
    TGPGraphics graphics(static_cast<TGPImage *>(nullptr));
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
    EXPECT_TRUE(graphics.IsVisible(TGPRectF{0, 0, 1, 1}));
    EXPECT_TRUE(graphics.IsVisible(0, 0, 1, 1));
    EXPECT_FALSE(graphics.IsVisible(GpPt(0, 0)));
    EXPECT_NE(graphics.GetLastStatus(), Ok);
    EXPECT_EQ(graphics.GetSmoothingMode(), SmoothingModeInvalid);
}

TEST(MyGDIPOBJGraphics, RoundRectangleStrokesRestartTheirDashes)
{
    TGPBitmap bitmap(70, 50, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);
    graphics.Clear(White);
    TGPPen pen(Black, 1.0f);
    // One short dash, then a gap longer than the whole outline.
    const REAL pattern[] = {3.0f, 1000.0f};
    pen.SetDashPattern(pattern, 2);
    EXPECT_EQ(graphics.DrawRoundRect(&pen, TGPRectF{2, 2, 60, 40}, 5.0f, 5.0f), Ok);

    struct Probe
    {
        const char *where;
        INT x, y;
        bool painted;
    };
    const Probe probes[] = {
        {"start of the bottom half", 31, 42, true},
        {"bottom half further on", 18, 42, false},
        {"start of the left edge", 2, 35, true},
        {"left edge further on", 2, 22, false},
        {"start of the top edge", 9, 2, true},
        {"top edge further on", 32, 2, false},
        {"start of the right edge", 62, 9, true},
        {"right edge further on", 62, 22, false},
        {"start of the other bottom half", 55, 42, true},
        {"other bottom half further on", 44, 42, false},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(PaintedNear(bitmap, p.x, p.y, Black), p.painted) << p.where;
}

// Each thread has its own bitmap, graphics, brush and path; the layer shares nothing
// between them.
TEST(MyGDIPOBJGraphics, DifferentObjectsDrawOnDifferentThreadsAtOnce)
{
    const ARGB colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080};
    std::vector<int> wrong(std::size(colors), 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < std::size(colors); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                TGPBitmap bitmap(32, 32, PixelFormat32bppARGB);
                TGPGraphics graphics(&bitmap);
                graphics.SetSmoothingMode(SmoothingModeAntiAlias);
                graphics.Clear(White);
                TGPSolidBrush brush(colors[t]);
                TGPGraphicsPath path;
                path.AddRoundRect(TGPRectF{4, 4, 24, 24}, 4.0f, 4.0f);
                graphics.FillPath(&brush, &path);
                TGPPen pen(Black, 2.0f);
                graphics.DrawLine(&pen, 0, 31, 31, 31);
                if (!SameColor(PixelAt(bitmap, 16, 16), colors[t]) ||
                    !SameColor(PixelAt(bitmap, 1, 1), White))
                    ++wrong[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (size_t t = 0; t < wrong.size(); ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

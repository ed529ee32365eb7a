/*
 * Draws small bitmaps onto others and probes single pixels inside and just outside the expected
 * area. NewBitmap and GraphicsOn set up a cleared target with hard-edged scaling, and PixelAt
 * reads the result. The tests share one order: build the source, set resolutions, create the
 * graphics, draw, release the graphics, then read the pixels. They cover placement by points,
 * units and resolution, blending, the state of a bitmap while a graphics is open on it, and
 * independent work on several threads.
 */
#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct ImageDeleter
{
    void operator()(GpImage *i) const { GdipDisposeImage(i); }
};
struct GraphicsDeleter
{
    void operator()(GpGraphics *g) const { GdipDeleteGraphics(g); }
};
using ImagePtr = std::unique_ptr<GpImage, ImageDeleter>;
using GraphicsPtr = std::unique_ptr<GpGraphics, GraphicsDeleter>;

constexpr ARGB Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF;

ImagePtr NewBitmap(INT w, INT h, PixelFormat format = PixelFormat32bppARGB)
{
    GpBitmap *b = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(w, h, 0, format, nullptr, &b), Ok);
    return ImagePtr(b);
}

// Red, green over blue, white.
ImagePtr FourColours()
{
    ImagePtr image = NewBitmap(2, 2);
    GdipBitmapSetPixel(image.get(), 0, 0, Red);
    GdipBitmapSetPixel(image.get(), 1, 0, Green);
    GdipBitmapSetPixel(image.get(), 0, 1, Blue);
    GdipBitmapSetPixel(image.get(), 1, 1, White);
    return image;
}

// Nearest neighbour keeps the borders between enlarged source pixels sharp, so that probes can
// compare exact colours. The holder should go before its target; declaring it after the target
// does that even when an ASSERT leaves the test early.
GraphicsPtr GraphicsOn(GpImage *target, ARGB background = White)
{
    GpGraphics *g = nullptr;
    EXPECT_EQ(GdipGetImageGraphicsContext(target, &g), Ok);
    EXPECT_EQ(GdipGraphicsClear(g, background), Ok);
    EXPECT_EQ(GdipSetInterpolationMode(g, InterpolationModeNearestNeighbor), Ok);
    return GraphicsPtr(g);
}

ARGB PixelAt(GpImage *b, INT x, INT y)
{
    // Starts at a value that no probe expects, so a failed read that leaves it untouched can't
    // pass as a right colour.
    ARGB c = 0xDEADBEEF;
    EXPECT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
    return c;
}

struct Probe
{
    INT x, y;
    ARGB colour;
};

struct PointsCase
{
    // Destinations of the source's top-left, top-right and bottom-left corners, in that order. The
    // fourth corner follows from them.
    const char *name;
    GpPointF points[3];
    std::vector<Probe> probes;
};

// The 2 × 2 source gives each corner its own colour, so a swapped or mirrored axis shows up as a
// wrong colour and not just a wrong outline.
TEST(GdiPlusImageDraw, ThreePointDrawLandsOnTheParallelogram)
{
    // In the sheared case the left edge runs from x = 10 at the top to 0 at y = 20, so it is near
    // 7.5 on row 5 and 2.5 on row 15. Hence (7, 15) is blue, while (2, 5) is outside and stays
    // white.
    const PointsCase cases[] = {
        {"upright", {{4, 4}, {24, 4}, {4, 14}}, {{8, 6, Red}, {19, 6, Green}, {8, 11, Blue}, {19, 11, White}, {2, 2, White}, {26, 6, White}, {8, 16, White}}},
        {"mirrored", {{24, 4}, {4, 4}, {24, 14}}, {{19, 6, Red}, {8, 6, Green}, {19, 11, Blue}}},
        {"upside down", {{4, 14}, {24, 14}, {4, 4}}, {{8, 11, Red}, {19, 11, Green}, {8, 6, Blue}}},
        {"sheared", {{10, 0}, {30, 0}, {0, 20}}, {{12, 5, Red}, {22, 5, Green}, {7, 15, Blue}, {17, 15, White}, {2, 5, White}, {30, 15, White}}},
    };
    ImagePtr source = FourColours();
    for (const PointsCase &c : cases) {
        ImagePtr target = NewBitmap(32, 24);
        GraphicsPtr g = GraphicsOn(target.get());
        ASSERT_EQ(GdipDrawImagePoints(g.get(), source.get(), c.points, 3), Ok) << c.name;
        // Releases the graphics before the target is read.
        g.reset();
        for (const Probe &p : c.probes)
            EXPECT_EQ(PixelAt(target.get(), p.x, p.y), p.colour) << c.name << " at " << p.x << "," << p.y;
    }
}

// Four points answer a status of their own, apart from counts that are plainly wrong. The white
// pixel at the end shows that none of the refused calls painted.
TEST(GdiPlusImageDraw, PointCountsOtherThanThreeAreRefused)
{
    ImagePtr source = FourColours();
    ImagePtr target = NewBitmap(8, 8);
    GraphicsPtr g = GraphicsOn(target.get());
    const GpPointF points[5] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}, {2, 2}};
    EXPECT_EQ(GdipDrawImagePoints(g.get(), source.get(), points, 4), NotImplemented);
    EXPECT_EQ(GdipDrawImagePoints(g.get(), source.get(), points, 5), InvalidParameter);
    EXPECT_EQ(GdipDrawImagePoints(g.get(), source.get(), points, 2), InvalidParameter);
    EXPECT_EQ(GdipDrawImagePoints(g.get(), nullptr, points, 3), InvalidParameter);
    EXPECT_EQ(GdipDrawImageRect(g.get(), nullptr, 0, 0, 4, 4), InvalidParameter);
    g.reset();
    EXPECT_EQ(PixelAt(target.get(), 1, 1), White);
}

// The same 2 × 2 pixel source square is given in each unit, converted at 96 dpi. In documents,
// 1/300 inch, that is 2 × 300 / 96 = 6.25. A wrong conversion would bring red into the square or
// miss it.
TEST(GdiPlusImageDraw, SourceRectangleInEachUnit)
{
    // A 4 × 4 picture at 96 dpi whose top-right quarter is green; two pixels are 1.5 points.
    const struct
    {
        Unit unit;
        REAL x, size;
    } cases[] = {
        {UnitPixel, 2.0f, 2.0f},
        {UnitPoint, 1.5f, 1.5f},
        {UnitInch, 2.0f / 96.0f, 2.0f / 96.0f},
        {UnitMillimeter, 2.0f * 25.4f / 96.0f, 2.0f * 25.4f / 96.0f},
        {UnitDocument, 2.0f * 300.0f / 96.0f, 2.0f * 300.0f / 96.0f},
    };
    ImagePtr source = NewBitmap(4, 4);
    for (INT y = 0; y < 4; ++y)
        for (INT x = 0; x < 4; ++x)
            GdipBitmapSetPixel(source.get(), x, y, (x >= 2 && y < 2) ? Green : Red);
    ASSERT_EQ(GdipBitmapSetResolution(source.get(), 96.0f, 96.0f), Ok);
    for (const auto &c : cases) {
        ImagePtr target = NewBitmap(12, 12);
        GraphicsPtr g = GraphicsOn(target.get());
        // The target square covers pixels 1 to 10, so both of its corners must be green and pixel
        // 11 must keep the background.
        ASSERT_EQ(GdipDrawImageRectRect(g.get(), source.get(), 1, 1, 10, 10, c.x, 0, c.size, c.size, c.unit, nullptr,
                                        nullptr, nullptr),
                  Ok);
        g.reset();
        EXPECT_EQ(PixelAt(target.get(), 1, 1), Green) << c.unit;
        EXPECT_EQ(PixelAt(target.get(), 10, 10), Green) << c.unit;
        EXPECT_EQ(PixelAt(target.get(), 11, 11), White) << c.unit;
    }
}

TEST(GdiPlusImageDraw, DrawAtAPointKeepsThePhysicalSize)
{
    // 4 pixels at 48 dpi are 8 pixels on a 96 dpi bitmap.
    ImagePtr source = NewBitmap(4, 4);
    for (INT y = 0; y < 4; ++y)
        for (INT x = 0; x < 4; ++x)
            GdipBitmapSetPixel(source.get(), x, y, Blue);
    ASSERT_EQ(GdipBitmapSetResolution(source.get(), 48.0f, 48.0f), Ok);
    ImagePtr target = NewBitmap(16, 16);
    // Set before the graphics is created, so that it is made for a bitmap that already has its
    // resolution.
    ASSERT_EQ(GdipBitmapSetResolution(target.get(), 96.0f, 96.0f), Ok);
    GraphicsPtr g = GraphicsOn(target.get());
    // No size is given, so it comes from the resolutions: 4 × 96 / 48 = 8 pixels, from 2 to 9.
    ASSERT_EQ(GdipDrawImage(g.get(), source.get(), 2.0f, 2.0f), Ok);
    g.reset();
    EXPECT_EQ(PixelAt(target.get(), 2, 2), Blue);
    EXPECT_EQ(PixelAt(target.get(), 9, 9), Blue);
    EXPECT_EQ(PixelAt(target.get(), 10, 10), White);
    EXPECT_EQ(PixelAt(target.get(), 1, 1), White);
}

TEST(GdiPlusImageDraw, PageUnitsAndScaleApplyToImages)
{
    // 508 dpi is 20 pixels per millimetre: one world unit of 0.1 mm is 2 pixels.
    ImagePtr source = NewBitmap(4, 4);
    for (INT i = 0; i < 16; ++i)
        GdipBitmapSetPixel(source.get(), i % 4, i / 4, Green);
    ASSERT_EQ(GdipBitmapSetResolution(source.get(), 254.0f, 254.0f), Ok); // 4 pixels are 0.4 mm
    ImagePtr target = NewBitmap(80, 80);
    ASSERT_EQ(GdipBitmapSetResolution(target.get(), 508.0f, 508.0f), Ok);
    GraphicsPtr g = GraphicsOn(target.get());
    ASSERT_EQ(GdipSetPageUnit(g.get(), UnitMillimeter), Ok);
    ASSERT_EQ(GdipSetPageScale(g.get(), 0.1f), Ok);
    // Position and size both go through the page scale: 10 units start at pixel 20, and 20 units
    // are 40 pixels, ending at 59.
    ASSERT_EQ(GdipDrawImageRect(g.get(), source.get(), 10, 10, 20, 20), Ok);
    // The position (30, 2) becomes pixel (60, 4). The size is 0.4 mm at 20 pixels each, so 8
    // pixels, which reach to (67, 11).
    ASSERT_EQ(GdipDrawImage(g.get(), source.get(), 30, 2), Ok);
    g.reset();
    const Probe probes[] = {{20, 20, Green}, {59, 59, Green}, {19, 19, White}, {60, 60, White},
                            {60, 4, Green}, {67, 11, Green}, {68, 12, White}, {59, 3, White}};
    for (const Probe &p : probes)
        EXPECT_EQ(PixelAt(target.get(), p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(GdiPlusImageDraw, TransparentPixelsLeaveTheTargetAlone)
{
    ImagePtr source = NewBitmap(2, 1);
    GdipBitmapSetPixel(source.get(), 0, 0, 0x00FF0000);
    GdipBitmapSetPixel(source.get(), 1, 0, 0x80FF0000);
    // Without an alpha channel in the target the blend reads back as an opaque colour. Red at
    // alpha 128 over blue gives about 128 red and 127 blue.
    ImagePtr target = NewBitmap(2, 1, PixelFormat24bppRGB);
    GraphicsPtr g = GraphicsOn(target.get(), Blue);
    ASSERT_EQ(GdipDrawImageRectI(g.get(), source.get(), 0, 0, 2, 1), Ok);
    g.reset();
    EXPECT_EQ(PixelAt(target.get(), 0, 0), Blue);
    const ARGB half = PixelAt(target.get(), 1, 0);
    EXPECT_NEAR(int((half >> 16) & 0xff), 128, 2);
    EXPECT_NEAR(int(half & 0xff), 127, 2);
}

// The bitmap stays readable for cloning while a graphics is open on it, but changing its shape is
// refused until the graphics is gone.
TEST(GdiPlusImageDraw, CopiesTakenWhileAGraphicsPaintsStayAsTheyWere)
{
    ImagePtr target = NewBitmap(4, 4);
    GraphicsPtr g = GraphicsOn(target.get(), Blue);
    GpImage *copy = nullptr;
    ASSERT_EQ(GdipCloneImage(target.get(), &copy), Ok);
    ImagePtr clone(copy);
    EXPECT_EQ(GdipImageRotateFlip(target.get(), Rotate90FlipNone), WrongState);
    // Painted after the clone was taken: the target must turn red and the clone must stay blue, so
    // the two can't share pixels.
    ASSERT_EQ(GdipGraphicsClear(g.get(), Red), Ok);
    g.reset();
    EXPECT_EQ(PixelAt(target.get(), 1, 1), Red);
    EXPECT_EQ(PixelAt(clone.get(), 1, 1), Blue);
    EXPECT_EQ(GdipImageRotateFlip(target.get(), Rotate90FlipNone), Ok);
}

TEST(GdiPlusImageDraw, IndexedBitmapsHaveNoGraphics)
{
    for (PixelFormat format : {PixelFormat1bppIndexed, PixelFormat4bppIndexed, PixelFormat8bppIndexed}) {
        ImagePtr image = NewBitmap(4, 4, format);
        GpGraphics *g = nullptr;
        // OutOfMemory is the status expected for the refusal of a palette format, and the output
        // pointer must stay null.
        EXPECT_EQ(GdipGetImageGraphicsContext(image.get(), &g), OutOfMemory) << format;
        EXPECT_EQ(g, nullptr);
    }
}

// Each thread owns its bitmaps, graphics, attributes and stream, so what runs in parallel is state
// inside the library. Twenty rounds of draw, save and load give the threads a chance to overlap.
TEST(GdiPlusImageDraw, DifferentBitmapsDrawOnDifferentThreadsAtOnce)
{
    constexpr int Threads = 4;
    // Sized before the threads start and never resized, so each thread can count in its own slot
    // without a lock.
    std::vector<int> failures(Threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back([t, &failures] {
            // A different red per thread, 0xFF283000 for the first and 0xFFA03000 for the last, so
            // pixels that leak between threads show up as a wrong colour.
            const ARGB colour = 0xFF000000u | (uint32_t(40 * (t + 1)) << 16) | 0x3000u;
            for (int round = 0; round < 20; ++round) {
                GpBitmap *src = nullptr, *dst = nullptr;
                GpGraphics *g = nullptr;
                GpImageAttributes *attr = nullptr;
                GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr, &src);
                GdipCreateBitmapFromScan0(32, 32, 0, PixelFormat24bppRGB, nullptr, &dst);
                for (INT i = 0; i < 64; ++i)
                    GdipBitmapSetPixel(src, i % 8, i / 8, colour);
                GdipCreateImageAttributes(&attr);
                // Gamma 1 leaves colours as they are but still sends the draw through the
                // attributes.
                GdipSetImageAttributesGamma(attr, ColorAdjustTypeDefault, 1, 1.0f);
                GdipGetImageGraphicsContext(dst, &g);
                GdipGraphicsClear(g, White);
                GdipDrawImageRectRect(g, src, 0, 0, 32, 32, 0, 0, 8, 8, UnitPixel, attr, nullptr, nullptr);
                GdipDeleteGraphics(g);
                ByteArrayStream stream;
                GdipSaveImageToStream(dst, &stream, &CodecClsidPNG, nullptr);
                // Saving leaves the position behind the written data, and loading reads from the
                // position, so it has to go back to the start.
                stream.Seek(0, STREAM_SEEK_SET, nullptr);
                GpImage *back = nullptr;
                ARGB got = 0;
                // PNG is lossless, so the colour must match exactly. Pixel (20, 20) lies well
                // inside the enlarged picture, away from edges that scaling might blend.
                if (GdipLoadImageFromStream(&stream, &back) != Ok || GdipBitmapGetPixel(back, 20, 20, &got) != Ok ||
                    got != colour)
                    ++failures[size_t(t)];
                GdipDisposeImage(back);
                GdipDisposeImageAttributes(attr);
                GdipDisposeImage(src);
                GdipDisposeImage(dst);
            }
        });
    for (std::thread &w : workers)
        w.join();
    // Checked after the join, so no worker is still counting and the assertions run on the test's
    // own thread.
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(failures[size_t(t)], 0) << "thread " << t;
}

} // namespace

/*
 * Times the image calls of the flat interface: scaled drawing with and without a colour matrix,
 * converting locks, and encoding to a stream. The flat benchmarks build a 640 × 480 source with
 * Picture before the timed loop and release it afterwards, so only the call under test is
 * measured. A plain QPainter version scales the same pixel pattern into the same rectangle as a
 * yardstick.
 */
#include "GdiPlusFlat.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// A photo-sized picture with some variety, drawn onto a card at 600 dpi (about 2000 × 1300).
GpBitmap *Picture(PixelFormat format)
{
    GpBitmap *b = nullptr;
    GdipCreateBitmapFromScan0(640, 480, 0, format, nullptr, &b);
    BitmapData data{};
    // The lock asks for 32-bit ARGB whatever the bitmap's own format, so one loop fills both
    // kinds; a 24-bit bitmap gets its pixels converted at unlock.
    GdipBitmapLockBits(b, nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    for (UINT y = 0; y < data.Height; ++y) {
        auto *row = reinterpret_cast<ARGB *>(static_cast<uint8_t *>(data.Scan0) + int64_t(y) * data.Stride);
        // Red grows with x, green with y, and blue is a fine pattern: at (320, 240) they are 127,
        // 127 and 432 & 255 = 176.
        for (UINT x = 0; x < data.Width; ++x)
            row[x] = 0xFF000000u | ((x * 255 / 640) << 16) | ((y * 255 / 480) << 8) | ((x ^ y) & 0xff);
    }
    GdipBitmapUnlockBits(b, &data);
    return b;
}

void DrawImageScaled(benchmark::State &state)
{
    GpBitmap *picture = Picture(state.range(0) ? PixelFormat32bppARGB : PixelFormat24bppRGB);
    GpBitmap *card = nullptr;
    GdipCreateBitmapFromScan0(2000, 1300, 0, PixelFormat32bppPARGB, nullptr, &card);
    GpGraphics *g = nullptr;
    GdipGetImageGraphicsContext(card, &g);
    for (auto _ : state) {
        // Enlarges 2.5 times across and about 2.3 times down, so every round has to interpolate.
        GdipDrawImageRectI(g, picture, 100, 100, 1600, 1100);
        benchmark::ClobberMemory();
    }
    GdipDeleteGraphics(g);
    GdipDisposeImage(card);
    GdipDisposeImage(picture);
}
BENCHMARK(DrawImageScaled)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same drawing straight through QPainter, to compare against.
void DrawImageScaledQPainter(benchmark::State &state)
{
    QImage picture(640, 480, state.range(0) ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            picture.setPixel(x, y, 0xFF000000u | ((x * 255 / 640) << 16) | ((y * 255 / 480) << 8) | ((x ^ y) & 0xff));
    QImage card(2000, 1300, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&card);
    // Without this hint QPainter takes the nearest source pixel, which is far less work than
    // smooth scaling.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (auto _ : state) {
        p.drawImage(QRectF(100, 100, 1600, 1100), picture);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawImageScaledQPainter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void DrawImageWithColorMatrix(benchmark::State &state)
{
    GpBitmap *picture = Picture(PixelFormat24bppRGB);
    GpBitmap *card = nullptr;
    GdipCreateBitmapFromScan0(2000, 1300, 0, PixelFormat32bppPARGB, nullptr, &card);
    GpGraphics *g = nullptr;
    GdipGetImageGraphicsContext(card, &g);
    GpImageAttributes *attr = nullptr;
    GdipCreateImageAttributes(&attr);
    ColorMatrix grey{};
    // Rows are input channels and columns output channels, so each output becomes 0.3 R + 0.59 G +
    // 0.11 B; pure green 255 turns into a grey of about 150.
    for (int r = 0; r < 3; ++r) {
        grey.m[r][0] = grey.m[r][1] = grey.m[r][2] = r == 0 ? 0.3f : r == 1 ? 0.59f : 0.11f;
    }
    // Keeps alpha as it is; with a zero here the picture would come out fully transparent.
    grey.m[3][3] = grey.m[4][4] = 1.0f;
    GdipSetImageAttributesColorMatrix(attr, ColorAdjustTypeBitmap, 1, &grey, nullptr, ColorMatrixFlagsDefault);
    for (auto _ : state) {
        GdipDrawImageRectRectI(g, picture, 100, 100, 1600, 1100, 0, 0, 640, 480, UnitPixel, attr, nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    GdipDisposeImageAttributes(attr);
    GdipDeleteGraphics(g);
    GdipDisposeImage(card);
    GdipDisposeImage(picture);
}
BENCHMARK(DrawImageWithColorMatrix)->Unit(benchmark::kMillisecond);

void LockBitsConverting(benchmark::State &state)
{
    GpBitmap *picture = Picture(PixelFormat24bppRGB);
    for (auto _ : state) {
        BitmapData data{};
        // Reading and writing together make each round convert both ways, 24 to 32 bits at the
        // lock and back at the unlock.
        GdipBitmapLockBits(picture, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data);
        benchmark::DoNotOptimize(data.Scan0);
        GdipBitmapUnlockBits(picture, &data);
    }
    GdipDisposeImage(picture);
}
BENCHMARK(LockBitsConverting)->Unit(benchmark::kMillisecond);

void SaveJpegAndPng(benchmark::State &state)
{
    GpBitmap *picture = Picture(PixelFormat24bppRGB);
    const CLSID &encoder = state.range(0) ? CodecClsidPNG : CodecClsidJPEG;
    for (auto _ : state) {
        // A new stream each round, so the output starts empty and its growth is part of the time.
        ByteArrayStream stream;
        GdipSaveImageToStream(picture, &stream, &encoder, nullptr);
        benchmark::DoNotOptimize(stream.Data().size());
    }
    GdipDisposeImage(picture);
}
BENCHMARK(SaveJpegAndPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

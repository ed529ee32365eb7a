// Saving as GIF: a 64008 × 518 canvas of one colour (33 million pixels) and a business card at
// 600 dpi (2150 × 1441) in more colours than a GIF holds, so that its pixels take the halftone
// palette. Counters: "ms/MPx", the median of the rounds' milliseconds per million pixels, and
// "ratio", the median of the rounds' GIF time over Qt's PNG writer on the same pixels.

#include "../BenchMedian.h"
#include "GdiPlusFlat.h"
#include "GdiPlusStream.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// A card face: a background gradient, a coloured band, a round logo and rows of small rounded
// bars standing for lines of text, all anti-aliased.
QImage CardPixels()
{
    QImage card(2150, 1441, QImage::Format_ARGB32);
    card.fill(Qt::white);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 2150, 1441);
    background.setColorAt(0, QColor(255, 255, 255));
    background.setColorAt(1, QColor(226, 236, 248));
    p.fillRect(card.rect(), background);
    p.fillRect(QRectF(0, 1180, 2150, 261), QColor(24, 64, 140));
    p.setPen(QPen(QColor(200, 40, 40), 18));
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QRectF(140, 140, 420, 420));
    p.setPen(Qt::NoPen);
    for (int line = 0; line < 9; ++line) {
        p.setBrush(line == 0 ? QColor(20, 20, 20) : QColor(70, 70, 90));
        const double height = line == 0 ? 70 : 34;
        for (int word = 0; word < 6; ++word)
            p.drawRoundedRect(QRectF(700 + word * 210.5, 170 + line * 95.3, 150 + (line * 37 + word * 53) % 60, height),
                              8, 8);
    }
    return card;
}

GpBitmap *BitmapOf(const QImage &pixels)
{
    GpBitmap *bitmap = nullptr;
    GdipCreateBitmapFromScan0(pixels.width(), pixels.height(), 0, PixelFormat32bppARGB, nullptr, &bitmap);
    BitmapData data{};
    GdipBitmapLockBits(bitmap, nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(static_cast<uint8_t *>(data.Scan0) + qsizetype(y) * data.Stride, pixels.constScanLine(y),
                    size_t(pixels.width()) * 4);
    GdipBitmapUnlockBits(bitmap, &data);
    return bitmap;
}

double SaveGif(GpBitmap *bitmap)
{
    QElapsedTimer timer;
    timer.start();
    ByteArrayStream stream;
    GdipSaveImageToStream(bitmap, &stream, &CodecClsidGIF, nullptr);
    benchmark::DoNotOptimize(stream.Data().size());
    return double(timer.nsecsElapsed()) / 1e6;
}

double SavePng(const QImage &pixels)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(pixels);
    benchmark::DoNotOptimize(bytes.size());
    return double(timer.nsecsElapsed()) / 1e6;
}

// Both writers in turn, in alternating order, so that a burst of load elsewhere spoils a round
// rather than the result.
void SaveRounds(benchmark::State &state, const QImage &pixels)
{
    GpBitmap *bitmap = BitmapOf(pixels);
    const double megapixels = double(pixels.width()) * pixels.height() / 1e6;
    std::vector<double> perMegapixel, ratios;
    for (auto _ : state) {
        double gif = 0, png = 0;
        if (ratios.size() % 2) {
            png = SavePng(pixels);
            gif = SaveGif(bitmap);
        } else {
            gif = SaveGif(bitmap);
            png = SavePng(pixels);
        }
        perMegapixel.push_back(gif / megapixels);
        if (png > 0)
            ratios.push_back(gif / png);
    }
    GdipDisposeImage(bitmap);
    if (ratios.empty())
        return;
    state.counters["ms/MPx"] = BenchMedian(perMegapixel);
    state.counters["ratio"] = BenchMedian(ratios);
}

void BM_GifWideOneColour(benchmark::State &state)
{
    QImage pixels(64008, 518, QImage::Format_ARGB32);
    pixels.fill(QColor(51, 102, 153));
    SaveRounds(state, pixels);
}
BENCHMARK(BM_GifWideOneColour)->Unit(benchmark::kMillisecond);

void BM_GifCard(benchmark::State &state)
{
    SaveRounds(state, CardPixels());
}
BENCHMARK(BM_GifCard)->Unit(benchmark::kMillisecond);

} // namespace

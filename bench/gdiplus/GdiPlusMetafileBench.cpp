/*
 * Times the playing of a whole metafile, WMF for argument 0 and EMF for 1. The bytes are generated
 * and loaded once, before the loop, so a round measures playback alone.
 */
#include "GdiPlusFlat.h"
#include "MetafileBytes.h"

#include <benchmark/benchmark.h>

namespace {

// A clip-art picture of about 5000 records (every family the player knows), played onto a
// card-sized bitmap at 600 dpi (85 × 55 mm, about 2000 × 1300 pixels).
void PlayMetafile(benchmark::State &state)
{
    const bool enhanced = state.range(0) != 0;
    const QByteArray bytes = enhanced ? mfbytes::SampleEmf(5000 / 27) : mfbytes::SampleWmf(5000 / 27);
    ByteArrayStream stream(bytes);
    GpImage *picture = nullptr;
    // Nothing else has been created yet, so this exit has nothing to release.
    if (GdipLoadImageFromStream(&stream, &picture) != Ok) {
        state.SkipWithError("metafile not loaded");
        return;
    }
    GpBitmap *card = nullptr;
    GdipCreateBitmapFromScan0(2008, 1299, 0, PixelFormat32bppPARGB, nullptr, &card);
    // Set before the graphics is created, because a graphics takes its resolution from the image
    // at that moment.
    GdipBitmapSetResolution(card, 600, 600);
    GpGraphics *g = nullptr;
    GdipGetImageGraphicsContext(card, &g);
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    for (auto _ : state) {
        GdipDrawImageRectI(g, picture, 100, 100, 1100, 1100);
        benchmark::ClobberMemory();
    }
    GdipDeleteGraphics(g);
    GdipDisposeImage(card);
    GdipDisposeImage(picture);
}
BENCHMARK(PlayMetafile)->Arg(0)->Arg(1)->ArgName("enhanced")->Unit(benchmark::kMillisecond);

} // namespace

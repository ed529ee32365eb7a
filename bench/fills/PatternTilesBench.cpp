// Each tiling with its defaults, and the scattered Christmas stars distributed anew for every
// fill, on an 85 × 54 mm card (850 × 540 layout units) at 600 dpi (2008 × 1276 pixels).

#include "FillTypes.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "PatternTiles.h"
#include "PatternXmasStar.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The pixels are the card's units times 600 / 254, rounded up: 850 gives 2007.9 and 540 gives
// 1275.6.
constexpr int CardPixelsX = 2008, CardPixelsY = 1276;
constexpr float CardUnitsX = 850, CardUnitsY = 540;

// The default branch serves pttRechteck and also any value without a case, so a new tiling needs
// its own case here or it is measured as a rectangle.
std::unique_ptr<TPatternTileBasic> DefaultTiling(TPatternTileType Type)
{
    switch (Type) {
    case pttRaute:
        return std::make_unique<TPatternTileRaute>();
    case pttSechseck:
        return std::make_unique<TPatternTileSechseck>();
    case pttAchteck:
        return std::make_unique<TPatternTileAchteck>();
    case pttEllenbogen:
        return std::make_unique<TPatternTileEllenbogen>();
    case pttParkett:
        return std::make_unique<TPatternTileParkett>();
    default:
        return std::make_unique<TPatternTileRechteck>();
    }
}

// The timed loop that both benchmarks share. Draw runs inside it, so whatever the caller puts
// there counts, while the surface and the scale are set up once outside. Clearing gives each pass
// the same white ground and is timed too.
template <typename Body> void OnCard(benchmark::State &state, Body Draw)
{
    TGPBitmap card(CardPixelsX, CardPixelsY, PixelFormat32bppPARGB);
    TMyGraphics graphics(&card);
    graphics.SetPageScale(CardPixelsX / CardUnitsX);
    const TGPRectF rect{0, 0, CardUnitsX, CardUnitsY};
    for (auto _ : state) {
        graphics.Clear(0xFFFFFFFF);
        Draw(graphics, rect);
        // Waits until the drawing is done, so that no pending work slips out of the pass that
        // caused it.
        graphics.Flush(FlushIntentionSync);
        benchmark::ClobberMemory();
    }
    state.counters["fills/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void FillCardTiling(benchmark::State &state)
{
    const auto tiling = DefaultTiling(static_cast<TPatternTileType>(state.range(0)));
    // The tiling stays alive in this function for as long as the pattern is used.
    TPatternTiles pattern(*tiling);
    OnCard(state, [&](TMyGraphics &g, const TGPRectF &rect) { pattern.Draw(&g, rect); });
}
// The range includes both ends and passes each enum value as range(0); a tiling added after
// pttParkett needs a new upper end.
BENCHMARK(FillCardTiling)->DenseRange(pttRechteck, pttParkett)->Unit(benchmark::kMillisecond);

void FillCardScatteredStars(benchmark::State &state)
{
    TPatternXmasStar stars;
    stars.SetDoRepeat(false);
    stars.SetVerteilMuster(bfVert);
    OnCard(state, [&](TMyGraphics &g, const TGPRectF &rect) {
        // Stands within the drawn body on purpose: each pass pays for a new distribution as well
        // as for the drawing.
        stars.Verteilen();
        stars.Draw(&g, rect);
    });
}
BENCHMARK(FillCardScatteredStars)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The fills are set up on top of GDI+, and the end of main takes everything down in the
    // reverse order.
    StartGdiplus();
    InitGdiPStuff();
    InitFillTypes();
    InitFuellungen();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DoneFuellungen();
    DoneFillTypes();
    DoneGdiPStuff();
    StopGdiplus();
    return 0;
}

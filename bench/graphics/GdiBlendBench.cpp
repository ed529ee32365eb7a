// Every blend style painted on a GDI context filling a card at 600 dpi (about 2000 x 1300
// pixels), with 64 colour steps; one colour missing runs the mask path.

#include "GdiPBlendFill.h"

#include <benchmark/benchmark.h>

namespace {

void PaintCard(benchmark::State &state)
{
    const auto fill = static_cast<TBlendFillType>(state.range(0));
    const bool masked = state.range(1) != 0;
    GdiBitmap card(2000, 1300);
    GdiDC dc(card);
    const GdiRegion all = CreateRectRgn(0, 0, 2000, 1300);
    const TRect rect{0, 0, 2000, 1300};
    for (auto _ : state) {
        PaintBlendFill(dc, all, rect, 0x000000FF, masked ? clTransparentFill : 0x00FF0000, fill, 64, 2);
        benchmark::ClobberMemory();
    }
    state.SetLabel(BlendFillTypeText(fill).toStdString() + (masked ? " (mask)" : ""));
}
BENCHMARK(PaintCard)
    ->ArgsProduct({benchmark::CreateDenseRange(0, BlendFillTypeCount - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

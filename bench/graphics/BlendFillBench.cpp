// Every blend style filling a card at 600 dpi (about 2000 × 1300 pixels); after the usual
// table the styles are listed once more, the slowest first.

#include "BlendFill.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

void FillCard(benchmark::State &state)
{
    const auto fill = static_cast<TBlendFillType>(state.range(0));
    TGPBitmap card(2000, 1300, PixelFormat32bppPARGB);
    TGPGraphics graphics(&card);
    const TGPRectF rect{0, 0, 2000, 1300};
    for (auto _ : state) {
        GpBlendFillRect(&graphics, rect, 0xFFFF0000, 0xFF0000FF, fill, false, 0.75f, 0.75f);
        // Waits until pending drawing is finished, so that its cost falls into the round that
        // caused it.
        graphics.Flush(FlushIntentionSync);
        benchmark::ClobberMemory();
    }
    state.SetLabel(BlendFillTypeText(fill).toStdString());
}
BENCHMARK(FillCard)->DenseRange(0, BlendFillTypeCount - 1)->Unit(benchmark::kMillisecond);

// Prints the usual table and remembers each run's time and label, then adds the sorted list once
// everything has finished.
class TSlowestFirst : public benchmark::ConsoleReporter
{
public:
    // Called as results come in. Only real runs are kept, since means or medians of repetitions
    // would list a style twice.
    void ReportRuns(const std::vector<Run> &Reports) override
    {
        for (const Run &run : Reports)
            if (run.run_type == Run::RT_Iteration)
                FTimes.emplace_back(run.GetAdjustedRealTime(), run.benchmark_name() + "  " + run.report_label);
        ConsoleReporter::ReportRuns(Reports);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Times come in each benchmark's own unit; the "ms" heading and the comparison hold
        // because FillCard is registered in milliseconds.
        std::sort(FTimes.begin(), FTimes.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        std::printf("\nslowest first (ms):\n");
        for (const auto &[time, name] : FTimes)
            std::printf("%10.2f  %s\n", time, name.c_str());
    }

private:
    std::vector<std::pair<double, std::string>> FTimes;
};

} // namespace

// GDI+ has to be running before the first card is created, and is stopped only after the last
// benchmark has released its own.
int main(int argc, char **argv)
{
    StartGdiplus();
    benchmark::Initialize(&argc, argv);
    TSlowestFirst reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    StopGdiplus();
    return 0;
}

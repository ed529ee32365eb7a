// Each registered pattern kind with its defaults filling an 85 × 54 mm card (850 × 540 layout
// units) on a 600 dpi surface (2008 × 1276 pixels); fills per second, and the kinds once more
// with the slowest first. Kinds registered later are measured without change here; the texture
// alone is given a picture.

#include "FillTypes.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "PatternTexture.h"
#include "PatternTypes.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

constexpr int CardPixelsX = 2008, CardPixelsY = 1276;
constexpr float CardUnitsX = 850, CardUnitsY = 540;

// The texture's default picture is not shipped: it is measured with a picture of 256 × 256
// pixels, written once into the temporary folder.
void GiveTexturePicture(TPatternBasic &Pattern)
{
    auto *texture = dynamic_cast<TPatternTexture *>(&Pattern);
    if (!texture)
        return;
    static const QString file = [] {
        const QString name = QDir::temp().filePath(QStringLiteral("zv-bench-texture.png"));
        TGPBitmap picture(256, 256, PixelFormat32bppARGB);
        {
            TMyGraphics g(&picture);
            g.Clear(0xFFDEB887);
            TGPSolidBrush brush(0xFF8B4513);
            for (int i = 0; i < 8; ++i)
                g.FillEllipse(&brush, TGPRectF{i * 32.0f, i * 24.0f, 40, 28});
        }
        SaveBitmapByExt(name, &picture);
        return name;
    }();
    texture->Load(file);
}

void FillCard(benchmark::State &state)
{
    const auto kind = static_cast<TPatternType>(state.range(0));
    if (!IsPatternKindRegistered(kind)) {
        state.SkipWithError("kind not built");
        return;
    }
    const TPatternPtr pattern = CreatePatternOfKind(kind, *PatternNone());
    GiveTexturePicture(*pattern);
    TGPBitmap card(CardPixelsX, CardPixelsY, PixelFormat32bppPARGB);
    TMyGraphics graphics(&card);
    // Layout units of 0.1 mm onto 600 dpi pixels.
    graphics.SetPageScale(CardPixelsX / CardUnitsX);
    const TGPRectF rect{0, 0, CardUnitsX, CardUnitsY};
    for (auto _ : state) {
        graphics.Clear(0xFFFFFFFF);
        pattern->Draw(&graphics, rect);
        graphics.Flush(FlushIntentionSync);
        benchmark::ClobberMemory();
    }
    state.counters["fills/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The class name without the length prefix of its mangled form.
    std::string name = typeid(*pattern).name();
    name.erase(0, name.find_first_not_of("0123456789"));
    state.SetLabel(name);
}
BENCHMARK(FillCard)->DenseRange(ptFlower, PatternTypeCount - 1)->Unit(benchmark::kMillisecond);

class TSlowestFirst : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &Reports) override
    {
        for (const Run &run : Reports)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                FTimes.emplace_back(run.GetAdjustedCPUTime(),
                                    run.benchmark_name() + "  " + run.report_label);
        ConsoleReporter::ReportRuns(Reports);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::sort(FTimes.begin(), FTimes.end(),
                  [](const auto &a, const auto &b) { return a.first > b.first; });
        // Processor time: the machine may be busy with other work.
        std::printf("\nslowest first (ms of processor time per fill):\n");
        for (const auto &[time, name] : FTimes)
            std::printf("%10.2f  %s\n", time, name.c_str());
    }

private:
    std::vector<std::pair<double, std::string>> FTimes;
};

} // namespace

int main(int argc, char **argv)
{
    StartGdiplus();
    InitGdiPStuff();
    InitFillTypes();
    InitFuellungen();
    benchmark::Initialize(&argc, argv);
    TSlowestFirst reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DoneFuellungen();
    DoneFillTypes();
    DoneGdiPStuff();
    StopGdiplus();
    return 0;
}

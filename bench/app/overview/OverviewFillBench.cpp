// Filling the object overview's tree and layer panels for a page of 100 and of 400 fields, as
// opening a layout does.

#include "../../WidgetBenchMain.h"
#include "CZN_Felder.h"
#include "FeldInspektor.h"
#include "FelderBasis.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "MyGDIPOBJ.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times how fast the object overview is filled from two layers of small test fields. A
// TBenchOverview sets up the window, the layers and the fields once per benchmark run, and the
// timed loop then calls only Fill on it. Setup and teardown stay outside the measurement.
class TBenchFeld : public TFeldBasis
{
public:
    TBenchFeld() { SetFeldType(ftFlaeche); }
};

// The overview exists before the layers, so that every layer gets its panel.
class TBenchOverview
{
public:
    explicit TBenchOverview(int32_t FieldCount)
    {
        FWindow = std::make_unique<TFeldInspektorWindow>();
        StartCZNFelder(nullptr);
        FLayers = std::make_unique<TLayers>(nullptr, 1, nullptr);
        FLayers->MakeCurrent();
        FLayers->ActivateLayer(FLayers->Empty());
        FLayers->AddNewLayer();
        for (int32_t i = 0; i < FieldCount; ++i) {
            auto feld = std::make_unique<TBenchFeld>();
            feld->SetPosX(static_cast<float>(i % 20) * 10.0f);
            feld->SetPosY(static_cast<float>(i / 20) * 10.0f);
            feld->SetWidth(8.0f);
            feld->SetHeight(8.0f);
            // Even i goes to layer 0 and odd i to layer 1, so both must exist before the loop.
            // Field 45 lands in column 5, row 2, at (50, 20), on layer 1.
            FLayers->GetLayer(i % 2)->AddFeld(std::move(feld), nullptr);
        }
    }
    // The explicit resets put EndCZNFelder between the end of the layers and that of the window,
    // which member destruction alone could not do.
    ~TBenchOverview()
    {
        FLayers.reset();
        EndCZNFelder();
        FWindow.reset();
    }
    TBenchOverview(const TBenchOverview &) = delete;
    TBenchOverview &operator=(const TBenchOverview &) = delete;

    void Fill() { FLayers->FillInspektorTree(); }

private:
    std::unique_ptr<TFeldInspektorWindow> FWindow;
    std::unique_ptr<TLayers> FLayers;
};

void BM_FillOverview(benchmark::State &State)
{
    const auto count = static_cast<int32_t>(State.range(0));
    TBenchOverview overview(count);
    for (auto _ : State)
        overview.Fill();
    // kIsRate divides the total by the measured time: 50 iterations of 400 fields give 20000
    // fields over the seconds they took.
    State.counters["fields/s"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * count, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillOverview)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}

// A card with 30 fields of mixed kinds in the main window, redrawn after a zoom step: the first
// paint with the display pictures of the old zoom, the zoom thread rendering every field anew
// and the window painted complete again. The thread's start delay (it waits for the user to stop
// zooming) is left out. The naive path renders every field within the paint on the main thread.

#include "../../BenchMedian.h"
#include "MainWindowBenchSupport.h"

#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "FeldBild.h"
#include "FeldFlaeche.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"

#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <iterator>

namespace {

constexpr int ZoomBenchFieldCount = 30;

// The main window with 30 fields on the front card.
class TZoomBenchWindow
{
public:
    TZoomBenchWindow() : FWindow(&FMain.Window())
    {
        if (!Ready())
            return;
        AddFields();
        FWindow->SetZoom(FZoom);
        Settle();
    }

    bool Ready() const { return FMain.Ready(); }
    // The fields the zoom thread took up in the last step.
    int32_t Queued() const { return FQueued; }

    // One zoom step (between 200 and 250 %), until the window is complete at the new zoom.
    // Answers the milliseconds it took.
    double ZoomStep()
    {
        NextZoom();
        QElapsedTimer timer;
        timer.start();
        FWindow->SetZoom(FZoom);
        Preview()->repaint();
        FQueued = ZoomThread->Queued();
        // The run starts at once instead of after the pause the user makes between steps.
        ZoomThread->TimerTick();
        while (ZoomThread->Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    // The same step with every field rendered within the paint, as without the zoom thread.
    double ZoomStepOnMainThread()
    {
        NextZoom();
        QElapsedTimer timer;
        timer.start();
        FWindow->SetZoom(FZoom);
        for (TFeldBasis *feld : FFelder)
            feld->FreeShowBitmap();
        Preview()->repaint();
        ZoomThread->Clear();
        QCoreApplication::processEvents();
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

private:
    QWidget *Preview() const { return FWindow->LayoutWindow()->Preview(); }

    void NextZoom() { FZoom = FZoom == 200 ? 250 : 200; }

    void Settle()
    {
        Preview()->repaint();
        if (ZoomThread) {
            ZoomThread->TimerTick();
            while (ZoomThread->Busy())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QCoreApplication::processEvents();
    }

    TFeldBasis *Place(std::unique_ptr<TFeldBasis> Owned, int I)
    {
        TLayoutBereich *karte = GetLayout()->GetBereich(0);
        TFeldBasis *feld = GetFelder()->Add(std::move(Owned));
        feld->SetBereich(karte);
        // Six columns and five rows over the card of 85 by 55 mm.
        const float x = 20.0f + static_cast<float>(I % 6) * 135.0f;
        const float y = 20.0f + static_cast<float>(I / 6) * 104.0f;
        feld->ChangeWinRect(x, y, 125.0f, 94.0f);
        feld->SetIstNeu(false);
        feld->EndChanging();
        GetLayout()->Vorderseite()->Layers()->AktLayer()->AddFeld(feld, nullptr);
        FFelder.push_back(feld);
        return feld;
    }

    void AddFields()
    {
        TCZNFelder *felder = GetFelder();
        const TFeldType kinds[] = {ftText, ftFlaeche, ftForm, ftLinie, ft2DBarcode, ftVarText, ftShape, ftBild};
        QImage picture(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, (y * 2) % 256, (x * y) % 256));
        for (int i = 0; i < ZoomBenchFieldCount; ++i) {
            const TFeldType kind = kinds[i % std::size(kinds)];
            if (kind == ftBild) {
                Place(std::make_unique<TFeldBild>(picture, GetLayout()->GetBereich(0), felder->Preview(), 0.0f, 0.0f),
                      i);
                continue;
            }
            TFeldBasis *feld = Place(felder->CreateFeld(FeldTypeID(kind)), i);
            if (auto *text = dynamic_cast<TFeldText *>(feld))
                text->SetText(QStringLiteral("Zovan %1\nVisitenkarten").arg(i));
            else if (auto *area = dynamic_cast<TFeldFlaeche *>(feld)) {
                area->InnerFill()->SetDoFill(true);
                area->InnerFill()->SetBGColor(0xFF204080 + static_cast<ARGB>(i * 0x000A0A00));
            }
            feld->FreeShowBitmap();
        }
    }

    TMainBenchWindow FMain;
    TFrmMain *FWindow;
    std::vector<TFeldBasis *> FFelder;
    int32_t FZoom = 200;
    int32_t FQueued = 0;
};

TZoomBenchWindow *TheZoomBenchWindow = nullptr;

bool ZoomBenchReady(benchmark::State &State)
{
    if (TheZoomBenchWindow && TheZoomBenchWindow->Ready() && ZoomThread)
        return true;
    State.SkipWithError("the main window did not start");
    return false;
}

void BM_ZoomStepRedraw(benchmark::State &State)
{
    if (!ZoomBenchReady(State))
        return;
    for (auto _ : State)
        benchmark::DoNotOptimize(TheZoomBenchWindow->ZoomStep());
    State.counters["fields"] = ZoomBenchFieldCount;
    State.counters["rendered"] = TheZoomBenchWindow->Queued();
}
BENCHMARK(BM_ZoomStepRedraw)->Unit(benchmark::kMillisecond);

void BM_ZoomStepRedrawOnMainThread(benchmark::State &State)
{
    if (!ZoomBenchReady(State))
        return;
    for (auto _ : State)
        benchmark::DoNotOptimize(TheZoomBenchWindow->ZoomStepOnMainThread());
}
BENCHMARK(BM_ZoomStepRedrawOnMainThread)->Unit(benchmark::kMillisecond);

// Both paths in turn, in alternating order; "ratio" is the median of the rounds' zoom-thread
// time over main-thread time, so that a burst of load elsewhere spoils a round, not the result.
void BM_ZoomStepRatio(benchmark::State &State)
{
    if (!ZoomBenchReady(State))
        return;
    std::vector<double> ratios;
    for (auto _ : State) {
        double threaded = 0;
        double naive = 0;
        if (ratios.size() % 2) {
            naive = TheZoomBenchWindow->ZoomStepOnMainThread();
            threaded = TheZoomBenchWindow->ZoomStep();
        } else {
            threaded = TheZoomBenchWindow->ZoomStep();
            naive = TheZoomBenchWindow->ZoomStepOnMainThread();
        }
        if (naive > 0)
            ratios.push_back(threaded / naive);
    }
    if (ratios.empty())
        return;
    State.counters["ratio"] = BenchMedian(ratios);
}
BENCHMARK(BM_ZoomStepRatio)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: with the caption fitting it installs at its start.
    TMainBenchSession session(argc, argv, true);
    {
        TZoomBenchWindow window;
        TheZoomBenchWindow = &window;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        TheZoomBenchWindow = nullptr;
    }
    return 0;
}

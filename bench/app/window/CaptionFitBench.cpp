// The main window resized between two sizes, with and without the caption fitting the program
// installs at its start (an application-wide filter that measures the captions of every widget
// that is shown or resized); milliseconds per resize until the window is laid out and painted.

#include "../../BenchMedian.h"
#include "MainWindowBenchSupport.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>


namespace {

TMainBenchWindow *TheCaptionBenchWindow = nullptr;
// The fitter's filter object, found among the application's children once it is installed.
QObject *TheCaptionFitter = nullptr;

// Installs the fitting once and finds its filter: the child the application gained.
QObject *CaptionBenchFitter()
{
    if (TheCaptionFitter)
        return TheCaptionFitter;
    const QObjectList before = qApp->children();
    FitCaptionsOnShow();
    for (QObject *child : qApp->children())
        if (!before.contains(child))
            TheCaptionFitter = child;
    return TheCaptionFitter;
}

void CaptionBenchFitting(bool On)
{
    QObject *fitter = CaptionBenchFitter();
    qApp->removeEventFilter(fitter);
    if (On)
        qApp->installEventFilter(fitter);
}

double CaptionBenchResize()
{
    static bool wide = false;
    wide = !wide;
    TFrmMain &window = TheCaptionBenchWindow->Window();
    QElapsedTimer timer;
    timer.start();
    window.resize(wide ? 1500 : 1250, wide ? 980 : 860);
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

bool CaptionBenchReady(benchmark::State &State)
{
    if (TheCaptionBenchWindow && TheCaptionBenchWindow->Ready() && CaptionBenchFitter())
        return true;
    State.SkipWithError("the main window did not start");
    return false;
}

void BM_ResizeMainWindow(benchmark::State &State)
{
    if (!CaptionBenchReady(State))
        return;
    const bool fitting = State.range(0) != 0;
    CaptionBenchFitting(fitting);
    State.SetLabel(fitting ? "with fitting" : "without fitting");
    for (auto _ : State)
        benchmark::DoNotOptimize(CaptionBenchResize());
    CaptionBenchFitting(true);
}
BENCHMARK(BM_ResizeMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Both in turn, in alternating order; "ratio" is the median of the rounds' time with the fitting
// over the time without it.
void BM_ResizeMainWindowRatio(benchmark::State &State)
{
    if (!CaptionBenchReady(State))
        return;
    std::vector<double> ratios;
    for (auto _ : State) {
        double with = 0;
        double without = 0;
        const bool withFirst = ratios.size() % 2 == 0;
        for (int pass = 0; pass < 2; ++pass) {
            const bool on = (pass == 0) == withFirst;
            CaptionBenchFitting(on);
            // A pair of resizes: there and back.
            const double time = CaptionBenchResize() + CaptionBenchResize();
            (on ? with : without) = time;
        }
        if (without > 0)
            ratios.push_back(with / without);
    }
    CaptionBenchFitting(true);
    if (ratios.empty())
        return;
    State.counters["ratio"] = BenchMedian(ratios);
}
BENCHMARK(BM_ResizeMainWindowRatio)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    TMainBenchSession session(argc, argv, false);
    // The window opens as in the program, its captions fitted as they are shown.
    CaptionBenchFitter();
    {
        TMainBenchWindow window;
        TheCaptionBenchWindow = &window;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        TheCaptionBenchWindow = nullptr;
    }
    return 0;
}

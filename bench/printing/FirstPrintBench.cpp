// The first sheet of a session sent to a print server, against a later one: a printer object made
// afresh over the server's queues, the settings a print run makes, a job with one drawn page and
// its end (the server has the document when the job ends). Needs a server with the queue
// "rig-simplex" named in CUPS_SERVER, as tools/run-tests.sh starts one; skipped without it.
// Counters: the phases of the first job in milliseconds, and "ratio", first over later job.

#include "../BenchMedian.h"
#include "CupsPrintDevice.h"
#include "MyGDIPOBJ.h"
#include "PdfPrintDevice.h"
#include "SystemPrintDevice.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <exception>
#include <memory>
#include <vector>

namespace {

const QString FirstPrintQueue = QStringLiteral("rig-simplex");

// Milliseconds of the phases of one job.
struct TFirstPrintPhases
{
    double Printer = 0;
    double Settings = 0;
    double Start = 0;
    double Draw = 0;
    double End = 0;
    double Total() const { return Printer + Settings + Start + Draw + End; }
};

double FirstPrintLap(QElapsedTimer &Timer)
{
    const double ms = static_cast<double>(Timer.nsecsElapsed()) / 1e6;
    Timer.restart();
    return ms;
}

std::unique_ptr<TPrinter> FirstPrintPrinter()
{
    return std::make_unique<TPrinter>(
        CreateSystemPrintDevice(CreateCupsPrintDevice(), CreatePdfPrintDevice([](const QString &) {
                                    return std::optional<QString>();
                                })));
}

// One job on Printer, made afresh when it is empty; the settings as a print run makes them.
TFirstPrintPhases FirstPrintJob(std::unique_ptr<TPrinter> &Printer)
{
    TFirstPrintPhases phases;
    QElapsedTimer timer;
    timer.start();
    if (!Printer)
        Printer = FirstPrintPrinter();
    Printer->SetPrinterName(FirstPrintQueue);
    phases.Printer = FirstPrintLap(timer);
    Printer->SetScaling(cscMM10);
    Printer->SetOrientation(poLandscape);
    Printer->SetSheetSize(ssDIN_A4);
    Printer->CanDuplex();
    Printer->SetCopies(1);
    phases.Settings = FirstPrintLap(timer);
    Printer->BeginDoc(QStringLiteral("Visitenkarte"), false);
    phases.Start = FirstPrintLap(timer);
    {
        QPainter &painter = Printer->Canvas().Painter();
        for (int i = 0; i < 10; ++i) {
            const QRectF card(150 + (i % 2) * 900, 100 + (i / 2) * 560, 850, 550);
            painter.fillRect(card, QColor(32, 64, 128));
            painter.setPen(Qt::white);
            painter.drawText(card.adjusted(40, 40, -40, -40), QStringLiteral("Zovan Visitenkarten"));
        }
    }
    phases.Draw = FirstPrintLap(timer);
    Printer->EndDoc();
    phases.End = FirstPrintLap(timer);
    return phases;
}

bool FirstPrintServer(benchmark::State &State)
{
    try {
        if (!qEnvironmentVariableIsEmpty("CUPS_SERVER") &&
            FirstPrintPrinter()->Printers().contains(FirstPrintQueue))
            return true;
    } catch (const std::exception &) {
        // No queue at all.
    }
    State.SkipWithError("no print server with the queue rig-simplex (CUPS_SERVER)");
    return false;
}

void BM_FirstSheetToServer(benchmark::State &State)
{
    if (!FirstPrintServer(State))
        return;
    std::array<std::vector<double>, 5> phases;
    std::vector<double> ratios;
    for (auto _ : State) {
        std::unique_ptr<TPrinter> printer;
        const TFirstPrintPhases first = FirstPrintJob(printer);
        const TFirstPrintPhases later = FirstPrintJob(printer);
        phases[0].push_back(first.Printer);
        phases[1].push_back(first.Settings);
        phases[2].push_back(first.Start);
        phases[3].push_back(first.Draw);
        phases[4].push_back(first.End);
        if (later.Total() > 0)
            ratios.push_back(first.Total() / later.Total());
        State.SetIterationTime(first.Total() / 1000.0);
    }
    const char *const names[] = {"printer_ms", "settings_ms", "start_ms", "draw_ms", "end_ms"};
    for (size_t i = 0; i < phases.size(); ++i)
        if (!phases[i].empty())
            State.counters[names[i]] = BenchMedian(phases[i]);
    if (!ratios.empty())
        State.counters["ratio"] = BenchMedian(ratios);
}
// Each round sends two jobs to the server: a few rounds tell enough.
BENCHMARK(BM_FirstSheetToServer)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_LaterSheetToServer(benchmark::State &State)
{
    if (!FirstPrintServer(State))
        return;
    std::unique_ptr<TPrinter> printer;
    FirstPrintJob(printer);
    for (auto _ : State)
        State.SetIterationTime(FirstPrintJob(printer).Total() / 1000.0);
}
BENCHMARK(BM_LaterSheetToServer)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StartGdiplus();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopGdiplus();
    return 0;
}

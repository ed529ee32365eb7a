// A pattern frame of three multi-colour rings around a card of 85 by 55 mm, painted at 600 dpi:
// milliseconds per frame.

#include "DocumentServices.h"
#include "FeldRahmen.h"
#include "GdiPStuff.h"
#include "ServiceSteps.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// Device pixels per layout unit (0.1 mm) at 600 dpi.
constexpr float Scale600 = 600.0f / 254.0f;

// One ring with every section in use: the short sections A, C, E and G of 5 alternate with the
// long ones B, D, F and H of 20, 100 in all. The long ones take the slope types D and E in turn,
// and three colours are set on top.
TRMusterInfo BunterRing()
{
    TRMusterInfo m;
    m.rmiFarbe = 0x008000;
    m.rmiDicke = 4;
    m.rmiAbstand = 10;
    m.rmiHoeheO = 15;
    m.rmiHoeheU = 15;
    m.rmiLaenge = 60;
    m.rmiAbschnittA = 5;
    m.rmiAbschnittB = 20;
    m.rmiAbschnittC = 5;
    m.rmiAbschnittD = 20;
    m.rmiAbschnittE = 5;
    m.rmiAbschnittF = 20;
    m.rmiAbschnittG = 5;
    m.rmiAbschnittH = 20;
    m.rmiSteigungB = rstTypeD;
    m.rmiSteigungD = rstTypeE;
    m.rmiSteigungF = rstTypeD;
    m.rmiSteigungH = rstTypeE;
    m.rmiColored = true;
    m.rmiOszilated = true;
    m.rmiColors = {0x0000FF, 0x00FFFF, 0x008000};
    m.rmiColorWidth = 80;
    return m;
}

void BM_PatternFrame600Dpi(benchmark::State &State)
{
    TFeldRahmen frame(nullptr, nullptr, 0, 0);
    frame.SetRahmenType(rtMuster);
    // Three equal rings, so the frame costs about three times the work of one.
    frame.MusterInfos() = {BunterRing(), BunterRing(), BunterRing()};
    QImage image(static_cast<int>(850 * Scale600), static_cast<int>(550 * Scale600),
                 QImage::Format_ARGB32_Premultiplied);
    // The card lies centred on the origin, from -425 to 425 and from -275 to 275.
    const TGPRectF card{-425, -275, 850, 550};
    for (auto _ : State) {
        image.fill(Qt::white);
        TMyGraphics g(&image, false, true);
        // Scaling first keeps the shift in layout units: the corner at -425, -275 moves to 0, 0
        // and so to the first pixel. In the reverse order the shift would be 425 by 275 pixels,
        // and part of the frame would fall off the image.
        g.ScaleTransform(Scale600, Scale600);
        g.TranslateTransform(425, 275);
        frame.PaintRahmen(g, card);
    }
    State.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PatternFrame600Dpi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    StartGdiplus();
    {
        // Ends with the block, before StopGdiplus.
        TServiceSteps services(DocumentServiceSteps());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    StopGdiplus();
    return 0;
}

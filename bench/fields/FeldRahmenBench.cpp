// A symbol frame of about 200 font symbols around a card of 85 by 55 mm, painted at 600 dpi:
// milliseconds per frame.

#include "DocumentServices.h"
#include "FeldRahmen.h"
#include "GdiPStuff.h"
#include "ServiceSteps.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Device pixels per layout unit (0.1 mm) at 600 dpi.
constexpr float Scale600 = 600.0f / 254.0f;

void BM_SymbolFrame600Dpi(benchmark::State &State)
{
    TFeldRahmen frame(nullptr, nullptr, 0, 0);
    frame.SetRahmenType(rtSymbol);
    frame.SetSVarGroesse(rsvIKleiner);
    // A 3-point star: about 60 along the long edges and 40 along the short ones.
    *frame.SFontChar() = TRSFontChar{QStringLiteral("DejaVu Sans"), 3, 0x0000C0, QChar(0x2605)};
    QImage image(static_cast<int>(850 * Scale600), static_cast<int>(550 * Scale600),
                 QImage::Format_ARGB32_Premultiplied);
    const TGPRectF card{-425, -275, 850, 550};
    for (auto _ : State) {
        image.fill(Qt::white);
        TMyGraphics g(&image, false, true);
        g.ScaleTransform(Scale600, Scale600);
        g.TranslateTransform(425, 275);
        frame.PaintRahmen(g, card);
    }
    State.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SymbolFrame600Dpi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    StartGdiplus();
    {
        TServiceSteps services(DocumentServiceSteps());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    StopGdiplus();
    return 0;
}

// The print-shop export of a typical card face (gradient background, a circle with a white outline,
// a bold name, five address lines, a line and a QR code) at 150, 300 and 600 dpi: drawing in bands
// against drawing whole, encoding alone per format, and drawing and encoding together, in
// milliseconds per face. Each benchmark runs the path it is measured against (the face drawn
// whole, PNG by the general encoder) in the same run and reports the time against it as "ratio"
// (below 1 is faster), beside "naive ms".

#include "../DocumentBenchMain.h"
#include "CardFaceImage.h"

#include "CZN_VisiBlattInfos.h"
#include "DocumentServices.h"
#include "ExportCardSupport.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"
#include "ServiceSteps.h"
#include "Stream.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using ExportBenchClock = std::chrono::steady_clock;

const int32_t ExportBenchDpi[] = {150, 300, 600};

struct TExportBenchFormat
{
    const char *Label;
    const char *Endung;
    bool NaivePng;
};
// The program's formats; the general PNG encoder is the one the block encoder replaces.
const TExportBenchFormat ExportBenchFormats[] = {{"png", "png", false}, {"png-general", "png", true},
                                                 {"jpg", "jpg", false}, {"tif", "tif", false},
                                                 {"gif", "gif", false}, {"bmp", "bmp", false}};

TLayoutBereich *ExportBenchCard()
{
    static TLayoutBereich *card = ZvExportCard::MakeCard();
    return card;
}

TLayers *ExportBenchLayers()
{
    return GetLayout()->Vorderseite()->Layers();
}

std::unique_ptr<TGPBitmap> ExportBenchDraw(int32_t Dpi, bool Transparent)
{
    return DrawCardFace(*ExportBenchCard(), ExportBenchLayers(), Dpi, false, Transparent);
}

std::unique_ptr<TGPBitmap> ExportBenchDrawWhole(int32_t Dpi, bool Transparent)
{
    return DrawCardFaceWhole(*ExportBenchCard(), ExportBenchLayers(), Dpi, false, Transparent);
}

int64_t ExportBenchEncode(TGPBitmap &Bitmap, const TExportBenchFormat &Format)
{
    TMemoryStream stream;
    const Status status = Format.NaivePng
                              ? SaveBitmapAsPng(&Bitmap, stream)
                              : EncodeCardFace(Bitmap, QString::fromLatin1(Format.Endung), stream);
    if (status != Ok)
        return -1;
    return stream.Size();
}

double ExportBenchSeconds(ExportBenchClock::time_point Start)
{
    return std::chrono::duration<double>(ExportBenchClock::now() - Start).count();
}

// Times New in the benchmark's loop and Naive as often, up to five times, after it.
template <class New, class Naive>
void ExportBenchAgainst(benchmark::State &State, New &&RunNew, Naive &&RunNaive)
{
    double newSeconds = 0;
    for (auto _ : State) {
        const auto start = ExportBenchClock::now();
        RunNew();
        newSeconds += ExportBenchSeconds(start);
    }
    const int64_t runs = std::clamp<int64_t>(State.iterations(), 1, 5);
    double naiveSeconds = 0;
    for (int64_t i = 0; i < runs; ++i) {
        const auto start = ExportBenchClock::now();
        RunNaive();
        naiveSeconds += ExportBenchSeconds(start);
    }
    const double newMs = 1000.0 * newSeconds / static_cast<double>(std::max<int64_t>(State.iterations(), 1));
    const double naiveMs = 1000.0 * naiveSeconds / static_cast<double>(runs);
    State.counters["naive ms"] = naiveMs;
    State.counters["ratio"] = naiveMs > 0 ? newMs / naiveMs : 0.0;
}

// The face drawn in bands on several threads against the face drawn whole, as the export draws it.
void BM_DrawFaceInBands(benchmark::State &State)
{
    const int32_t dpi = ExportBenchDpi[State.range(0)];
    State.SetLabel(std::to_string(dpi) + " dpi");
    ExportBenchAgainst(
        State,
        [&] {
            benchmark::DoNotOptimize(
                DrawCardFaceInBands(*ExportBenchCard(), ExportBenchLayers(), dpi, false, false));
        },
        [&] { benchmark::DoNotOptimize(ExportBenchDrawWhole(dpi, false)); });
}
BENCHMARK(BM_DrawFaceInBands)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodeFace(benchmark::State &State)
{
    const TExportBenchFormat &format = ExportBenchFormats[State.range(0)];
    const int32_t dpi = ExportBenchDpi[State.range(1)];
    State.SetLabel(std::string(format.Label) + " " + std::to_string(dpi) + " dpi");
    // PNG keeps the transparent ground, as the export draws it.
    const std::unique_ptr<TGPBitmap> bitmap = ExportBenchDraw(dpi, std::string(format.Endung) == "png");
    const TExportBenchFormat general{"png-general", "png", true};
    const TExportBenchFormat &naive = std::string(format.Endung) == "png" ? general : format;
    int64_t size = 0;
    ExportBenchAgainst(
        State, [&] { size = ExportBenchEncode(*bitmap, format); },
        [&] { ExportBenchEncode(*bitmap, naive); });
    State.counters["KiB"] = static_cast<double>(size) / 1024.0;
}
BENCHMARK(BM_EncodeFace)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), benchmark::CreateDenseRange(0, 2, 1)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole export of one face to PNG and to JPEG (the form's default), against drawing the face
// whole and the general PNG encoder; for PNG the ratio is the export's time against the plain
// drawing and Qt's PNG writer.
void BM_ExportFace(benchmark::State &State)
{
    const bool png = State.range(0) == 0;
    const int32_t dpi = ExportBenchDpi[State.range(1)];
    State.SetLabel(std::string(png ? "png " : "jpg ") + std::to_string(dpi) + " dpi");
    const TExportBenchFormat &format = ExportBenchFormats[png ? 0 : 2];
    const TExportBenchFormat &naive = ExportBenchFormats[png ? 1 : 2];
    // Where the export's time goes: drawing and encoding apart.
    double drawSeconds = 0;
    double encodeSeconds = 0;
    int64_t runs = 0;
    ExportBenchAgainst(
        State,
        [&] {
            const auto start = ExportBenchClock::now();
            const std::unique_ptr<TGPBitmap> bitmap = ExportBenchDraw(dpi, png);
            const auto drawn = ExportBenchClock::now();
            benchmark::DoNotOptimize(ExportBenchEncode(*bitmap, format));
            drawSeconds += std::chrono::duration<double>(drawn - start).count();
            encodeSeconds += ExportBenchSeconds(drawn);
            ++runs;
        },
        [&] {
            const std::unique_ptr<TGPBitmap> bitmap = ExportBenchDrawWhole(dpi, png);
            benchmark::DoNotOptimize(ExportBenchEncode(*bitmap, naive));
        });
    State.counters["draw ms"] = runs > 0 ? 1000.0 * drawSeconds / static_cast<double>(runs) : 0.0;
    State.counters["encode ms"] = runs > 0 ? 1000.0 * encodeSeconds / static_cast<double>(runs) : 0.0;
}
BENCHMARK(BM_ExportFace)
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, 2, 1)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunDocumentBenchmarks(argc, argv, [] {
        TCZNLayout *layout = GetLayout();
        layout->SetVisiBlatt(KartenPool().FindBlatt(
            QStringLiteral("Standard"), HerstellerListe().FindHersteller(QStringLiteral("@Standard"))));
        layout->SetVisitenkarte(true);
    });
}

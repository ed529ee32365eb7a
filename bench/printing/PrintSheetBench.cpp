// A sheet of 2 x 5 cards printed by the printer object into a PDF file as the print run prints it,
// without a print server: each card has a blend background, an area field with a picture fill and
// three text fields with effects. Reports sheets per second and the process's peak memory.

#include "BilderPool.h"
#include "CZN_FeldText.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_PaintingStuff.h"
#include "CZN_VisiBlattInfos.h"
#include "EditState.h"
#include "FeldFlaeche.h"
#include "FelderBasis.h"
#include "FillTypes.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"
#include "PdfPrintDevice.h"
#include "SchriftInfo.h"
#include "SheetCards.h"
#include "StrukturMuster.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace {

// The fields of one card face, painted in order.
class TCardLayers : public TLayers
{
public:
    // The base class gets null and zero because the fields live in this class's own list and the
    // overridden Paint reads nothing else.
    TCardLayers() : TLayers(nullptr, 0, nullptr) {}
    using TLayers::Paint;
    void Paint(TMyGraphics &Graphics) override
    {
        for (auto &f : Fields)
            f->Paint(Graphics);
    }
    // List order is painting order, so a later field covers an earlier one where they overlap.
    std::vector<std::unique_ptr<TFeldBasis>> Fields;
};

QString MakePicture(const QTemporaryDir &Dir)
{
    QImage image(400, 260, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 400, 260);
    g.setColorAt(0, Qt::darkBlue);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(image.rect(), g);
    // The painter is still in scope here, so it is ended by hand to finish its work on the image
    // before the file is written.
    p.end();
    const QString file = Dir.filePath(QStringLiteral("bild.png"));
    image.save(file);
    return file;
}

// The run's drawing flag while a sheet prints.
class TOutput
{
public:
    // The flag is global and the destructor sets it to false instead of restoring an earlier
    // value, so two of these must not be nested: the inner one would end output mode for the
    // outer. A copy would do the same, hence the deleted copy operations.
    TOutput() { OutputMode = true; }
    ~TOutput() { OutputMode = false; }
    TOutput(const TOutput &) = delete;
    TOutput &operator=(const TOutput &) = delete;
};

// The constructor builds card, fields and printer once; Print can then run any number of times,
// each call being a complete job of one sheet.
class TSheetJob
{
public:
    TSheetJob()
        : FBereich(std::make_unique<TLayoutBereich>(0, QStringLiteral("Karte"), QString(), 7, nullptr)),
          FPrinter(CreatePdfPrintDevice(FDir.filePath(QStringLiteral("bogen.pdf"))))
    {
        FBereich->SetValues(850, 550, 0, 0);
        FBereich->SetFuellung(
            std::make_unique<TFillInfo>(bfElliptic, 0xFFE0F0FF, 0xFF3060A0, true, frtReadFirst));
        FBereich->CurrentFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        FBereich->CurrentFontInfo()->SetSize(9);

        // Added first, the area lies beneath the texts. It spans 30 to 280 across, so it ends left
        // of the text column at 300.
        auto area = std::make_unique<TFeldFlaeche>(FBereich.get(), nullptr, 30, 30);
        area->SetWidth(250);
        area->SetHeight(160);
        area->NewFilling(MakePicture(FDir));
        FLayers.Fields.push_back(std::move(area));
        const TTextEffekt effects[] = {teSchatten, teRelief, teGluehen};
        const char16_t *texts[] = {u"Erika Mustermann", u"Geschäftsführerin",
                                   u"Musterstraße 1, 12345 Musterstadt"};
        // The tops are 40, 190 and 340, so the last text ends at 340 + 120 = 460, inside the
        // card's 550; the right edge is 300 + 520 = 820 of 850. The bound 3 must match the lengths
        // of both arrays.
        for (int i = 0; i < 3; ++i) {
            auto f = std::make_unique<TFeldText>(FBereich.get(), nullptr, 300, 40 + i * 150);
            f->SetWidth(520);
            f->SetHeight(120);
            f->SetText(QString::fromUtf16(texts[i]));
            f->SchriftInfo()->SetTextEffekt(effects[i]);
            f->SetIstNeu(false);
            f->EndChanging();
            FLayers.Fields.push_back(std::move(f));
        }
        FPrinter.SetScaling(cscMM10);
        FPrinter.SetSheetSize(ssDIN_A4);
    }

    // As the print run prints a sheet: for output, the alike cards drawn once and shown at every
    // place, then the cut marks.
    void Print()
    {
        const TOutput output;
        TCZNLayout &layout = *GetLayout();
        const int32_t spalten = layout.VisiBlatt()->Spalten();
        const int32_t reihen = UsedRows(layout);
        // Cards and cut marks share this one table, so the marks belong to the places the cards
        // were given.
        TVisiRects rects = MakeVisiRects(spalten, reihen);
        FPrinter.BeginDoc(QStringLiteral("Bogen"), false);
        {
            // The inner block destroys the drawing surface before EndDoc closes the job it draws
            // into.
            std::unique_ptr<TMyGraphics> g = FPrinter.CreateGraphics(false);
            PaintCardsOfSheet(FPrinter, *g, FBereich.get(), &FLayers, spalten * reihen, false, rects);
            // Lifts any clip left from the cards, which could otherwise cut off the marks.
            g->ResetClip();
            PaintAllSMarkenInnen(*g, rects, spalten, reihen);
        }
        FPrinter.EndDoc();
    }

    QString File() const { return FDir.filePath(QStringLiteral("bogen.pdf")); }

private:
    // The member order matters: the directory must exist before the printer's initialiser asks it
    // for a path. Destruction runs in reverse, so the fields go before the area they were
    // constructed with, and the directory with its files goes last.
    QTemporaryDir FDir;
    std::unique_ptr<TLayoutBereich> FBereich;
    TCardLayers FLayers;
    TPrinter FPrinter;
};

void BM_PrintSheetToPdf(benchmark::State &State)
{
    // Built outside the loop, so its setup is not timed.
    TSheetJob job;
    for (auto _ : State)
        job.Print();
    // The last sheet kept where ZV_BENCH_PDF names, to compare what two builds print.
    if (const QString keep = qEnvironmentVariable("ZV_BENCH_PDF"); !keep.isEmpty()) {
        // QFile::copy refuses to overwrite, so an earlier file has to go first.
        QFile::remove(keep);
        QFile::copy(job.File(), keep);
    }
    State.counters["sheets/s"] =
        benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
    rusage usage{};
    // Linux gives ru_maxrss in KiB, so 204800 becomes 200 MiB. It is the peak of the whole
    // process, start-up included, and never falls.
    getrusage(RUSAGE_SELF, &usage);
    State.counters["peak MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PrintSheetToPdf)->Unit(benchmark::kMillisecond);

} // namespace

// Shutdown mirrors start-up in exact reverse order, so a step added to one half needs its
// counterpart at the mirrored place in the other.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    StartGdiplus();
    InitGdiPStuff();
    InitBilderPool();
    InitFillTypes();
    InitGPTextureStuff();
    InitStrukturMuster();
    InitPatternTypes();
    InitFuellungen();
    StartLayoutSeite();
    StartVisiBlattInfos();
    StartLayoutBasis();
    StartFelderBasis();
    StartCZNLayout(nullptr);
    // Needs the layout started just above, and must precede the benchmarks, since Print reads the
    // columns from this sheet.
    GetLayout()->SetVisiBlatt(DefaultBlatt());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EndCZNLayout();
    EndFelderBasis();
    EndLayoutBasis();
    EndVisiBlattInfos();
    EndLayoutSeite();
    DoneFuellungen();
    DonePatternTypes();
    DoneStrukturMuster();
    DoneGPTextureStuff();
    DoneFillTypes();
    DoneBilderPool();
    DoneGdiPStuff();
    StopGdiplus();
    return 0;
}

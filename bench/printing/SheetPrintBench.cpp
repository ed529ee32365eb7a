// A sheet of 2 x 5 business cards printed by the printer object into a PDF file: a blend
// background, a circle with a white outline, a bold name, five address lines, a line and a QR
// code. Times the first sheet of a job (the job begun and ended with it) and each later sheet of a
// running job, and reports the file's size per sheet. Each figure is compared with every card
// drawn in full, timed in the same run.

#include "../DocumentBenchMain.h"
#include "CZN_FeldQRCode.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_PaintingStuff.h"
#include "CZN_VisiBlattInfos.h"
#include "DocumentServices.h"
#include "EditState.h"
#include "FeldLinie.h"
#include "FeldShape.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LineStuff.h"
#include "MyGDIPOBJ.h"
#include "PdfPrintDevice.h"
#include "ServiceSteps.h"
#include "SheetCards.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace {

template <class TFeld> TFeld *AddSheetBenchField(TFeldBasis *Feld, float X, float Y, float W, float H)
{
    TCZNLayout *layout = GetLayout();
    Feld->SetBereich(layout->GetBereich(0, 0));
    Feld->ChangeWinRect(X, Y, W, H);
    Feld->SetIstNeu(false);
    Feld->EndChanging();
    layout->Vorderseite()->Layers()->AktLayer()->AddFeld(Feld, nullptr);
    return static_cast<TFeld *>(Feld);
}

template <class TFeld> TFeld *NewSheetBenchField(TFeldType Kind)
{
    TCZNFelder *felder = GetFelder();
    return static_cast<TFeld *>(felder->Add(felder->CreateFeld(FeldTypeID(Kind))));
}

// The card of the measurement on the standard sheet, its fields in the layout's front layer. Made
// once before the benchmarks run: each run of a benchmark function would add its fields again.
class TSheetBenchCard
{
public:
    TSheetBenchCard()
    {
        TCZNLayout *layout = GetLayout();
        layout->SetVisiBlatt(KartenPool().FindBlatt(
            QStringLiteral("Standard"), HerstellerListe().FindHersteller(QStringLiteral("@Standard"))));
        layout->SetVisitenkarte(true);
        TLayoutBereich *karte = layout->GetBereich(0, 0);
        karte->SetFuellung(std::make_unique<TFillInfo>(bfHorz, 0xFF1E3C78, 0xFF78B4E6, true, frtReadFirst));

        auto *circle = NewSheetBenchField<TFeldShape>(ftShape);
        circle->SetOuterForm(esfEllipse);
        circle->SetDoOuterFill(true);
        circle->OuterFill()->SetLineWidth(12);
        circle->OuterFill()->FillLine()->Copy(TFillLine(bfColor1, 0xFFFFFFFF, 0xFFFFFFFF, true));
        circle->InnerFill()->SetDoFill(true);
        circle->InnerFill()->SetBGColor(0xFFE07020);
        AddSheetBenchField<TFeldShape>(circle, 40, 40, 160, 160);

        auto *name = NewSheetBenchField<TFeldText>(ftText);
        name->SetUseParentFont(false);
        name->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        name->DefinedFontInfo()->SetSize(14);
        name->DefinedFontInfo()->SetBold(true);
        name->DefinedFontInfo()->SetColor(0xFFFFFFFF);
        name->SetText(QStringLiteral("Erika Mustermann"));
        AddSheetBenchField<TFeldText>(name, 230, 50, 580, 90);

        const char16_t *lines[] = {u"Geschäftsführerin", u"Musterstraße 12", u"12345 Musterstadt",
                                   u"Telefon 0123 456789", u"erika@mustermann.de"};
        for (int i = 0; i < 5; ++i) {
            auto *line = NewSheetBenchField<TFeldText>(ftText);
            line->SetUseParentFont(false);
            line->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
            line->DefinedFontInfo()->SetSize(8);
            line->DefinedFontInfo()->SetColor(0xFFFFFFFF);
            line->SetText(QString::fromUtf16(lines[i]));
            AddSheetBenchField<TFeldText>(line, 230, 230 + i * 50.0f, 420, 45);
        }

        auto *rule = NewSheetBenchField<TFeldLinie>(ftLinie);
        AddSheetBenchField<TFeldLinie>(rule, 230, 170, 580, 10);

        auto *qr = NewSheetBenchField<TFeldQRCode>(ft2DBarcode);
        qr->SetInhalt(qriURL);
        qr->SetURL(QStringLiteral("https://www.mustermann.de/visitenkarte"));
        AddSheetBenchField<TFeldQRCode>(qr, 670, 300, 150, 150);
    }
};

// The printer object on the PDF device, set to the layout's sheet.
class TSheetBenchPrinter
{
public:
    TSheetBenchPrinter() : FFile(FDir.filePath(QStringLiteral("bogen.pdf")))
    {
        SetThePrinter(std::make_unique<TPrinter>(CreatePdfPrintDevice(FFile)));
        TPrinter &printer = ThePrinter();
        printer.SetScaling(cscMM10);
        TCZNLayout *layout = GetLayout();
        printer.SetOrientation(layout->GetOrientation());
        printer.SetSheetSize(layout->VisiBlatt()->BlattFormat());
        layout->CheckLastRow();
    }
    ~TSheetBenchPrinter() { SetThePrinter(nullptr); }
    TSheetBenchPrinter(const TSheetBenchPrinter &) = delete;
    TSheetBenchPrinter &operator=(const TSheetBenchPrinter &) = delete;
    double FileKiB() const { return static_cast<double>(QFileInfo(FFile).size()) / 1024.0; }
    // The file of the last job, kept at the path ZV_BENCH_KEEP_PDF names, to look inside.
    void Keep() const
    {
        const QString keep = qEnvironmentVariable("ZV_BENCH_KEEP_PDF");
        if (!keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(FFile, keep);
        }
    }

private:
    QTemporaryDir FDir;
    QString FFile;
};

void PaintBenchSheetCards(bool EachInFull)
{
    TCZNLayout *layout = GetLayout();
    const int32_t columns = layout->VisiBlatt()->Spalten();
    const int32_t rows = UsedRows(*layout);
    TVisiRects table = MakeVisiRects(columns, rows);
    TPrinter &printer = ThePrinter();
    std::unique_ptr<TMyGraphics> surface = printer.CreateGraphics(false);
    PaintCardsOfSheet(printer, *surface, layout->GetBereich(0, 0), layout->Vorderseite()->Layers(),
                      columns * rows, false, table, EachInFull);
}

// Every card of one sheet on the printer's current page, each drawn in full: the naive path.
void PaintBenchSheetEachCard()
{
    PaintBenchSheetCards(true);
}

// The sheet as the print run draws it: alike cards drawn once per job and placed.
void PaintBenchSheet()
{
    PaintBenchSheetCards(false);
}

double MillisecondsOf(const std::function<void()> &Work)
{
    const auto start = std::chrono::steady_clock::now();
    Work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void PrintBenchJob(int32_t Sheets, const std::function<void()> &Sheet)
{
    TPrinter &printer = ThePrinter();
    printer.BeginDoc(QStringLiteral("Visitenkarte"), false);
    for (int32_t s = 0; s < Sheets; ++s) {
        if (s > 0)
            printer.NewPage(true);
        Sheet();
    }
    printer.EndDoc();
}

// A job of one sheet, begun and ended: what the first sheet of a print costs.
void BM_FirstSheetToPdf(benchmark::State &State)
{
    TSheetBenchPrinter printer;
    double naive = 0, now = 0;
    for (auto _ : State) {
        State.PauseTiming();
        naive += MillisecondsOf([] { PrintBenchJob(1, PaintBenchSheetEachCard); });
        const double naiveKiB = printer.FileKiB();
        State.ResumeTiming();
        now += MillisecondsOf([] { PrintBenchJob(1, PaintBenchSheet); });
        State.counters["naive KiB"] = naiveKiB;
    }
    State.counters["KiB"] = printer.FileKiB();
    printer.Keep();
    State.counters["naive ms"] = naive / static_cast<double>(State.iterations());
    State.counters["naive/this"] = now > 0 ? naive / now : 0;
}
BENCHMARK(BM_FirstSheetToPdf)->Unit(benchmark::kMillisecond);

// Each further sheet of a running job; the file of ten sheets gives the size per sheet.
void BM_LaterSheetToPdf(benchmark::State &State)
{
    TSheetBenchPrinter printer;
    double naive = 0, now = 0;
    const auto laterSheets = [](const std::function<void()> &Sheet) {
        TPrinter &p = ThePrinter();
        p.NewPage(true);
        Sheet();
    };
    // Two jobs cannot run on one printer: the naive sheets are timed in a job of their own first,
    // as many as this run's.
    TPrinter &p = ThePrinter();
    p.BeginDoc(QStringLiteral("Visitenkarte"), false);
    PaintBenchSheet();
    for (auto _ : State)
        now += MillisecondsOf([&] { laterSheets(PaintBenchSheet); });
    p.EndDoc();
    // Each naive sheet takes long: a few give its time.
    const benchmark::IterationCount naiveSheets = std::min<benchmark::IterationCount>(State.iterations(), 5);
    p.BeginDoc(QStringLiteral("Visitenkarte"), false);
    PaintBenchSheetEachCard();
    for (benchmark::IterationCount i = 0; i < naiveSheets; ++i)
        naive += MillisecondsOf([&] { laterSheets(PaintBenchSheetEachCard); });
    p.EndDoc();
    naive = naive / static_cast<double>(naiveSheets) * static_cast<double>(State.iterations());

    PrintBenchJob(10, PaintBenchSheet);
    State.counters["KiB per sheet"] = printer.FileKiB() / 10;
    PrintBenchJob(10, PaintBenchSheetEachCard);
    State.counters["naive KiB per sheet"] = printer.FileKiB() / 10;
    State.counters["naive ms"] = naive / static_cast<double>(State.iterations());
    State.counters["naive/this"] = now > 0 ? naive / now : 0;
}
BENCHMARK(BM_LaterSheetToPdf)->Unit(benchmark::kMillisecond);

// One card drawn on a page, for the goal: a sheet in a fifth of ten such cards' time.
void BM_OneCardToPdf(benchmark::State &State)
{
    TSheetBenchPrinter printer;
    TPrinter &p = ThePrinter();
    TCZNLayout *layout = GetLayout();
    TVisiRects table = MakeVisiRects(layout->VisiBlatt()->Spalten(), UsedRows(*layout));
    p.BeginDoc(QStringLiteral("Visitenkarte"), false);
    for (auto _ : State) {
        std::unique_ptr<TMyGraphics> surface = p.CreateGraphics(false);
        PaintCardOnSheet(*surface, layout->GetBereich(0, 0), layout->Vorderseite()->Layers(), 0, false,
                         layout->BlattKippen(), false, table);
    }
    p.EndDoc();
}
BENCHMARK(BM_OneCardToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunDocumentBenchmarks(argc, argv, [] {
        const TSheetBenchCard card;
        // Fields draw for output as in the print run: shapes and lines as vectors, not as their
        // pictures on the screen.
        OutputMode = true;
    });
}

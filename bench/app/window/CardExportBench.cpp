// One card face of 85 by 55 mm with a text, a filled area and a picture, exported for a print
// shop at 600 dpi: drawing and encoding per format timed apart, in milliseconds per face.

#include "../../DocumentBenchMain.h"
#include "CZN_DruckExportFrm.h"

#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "DocumentServices.h"
#include "FeldBild.h"
#include "FeldFlaeche.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "MyGDIPOBJ.h"
#include "ServiceSteps.h"
#include "Stream.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Puts three fields on the front of the shared layout, then times rendering that face and saving
// it as separate benchmarks. The card object holds no data of its own; its static accessors read
// the layout that the constructor filled. That layout and the sheets must therefore be up before a
// card is built, which RunDocumentBenchmarks sees to. The encoding benchmark renders once ahead of
// its loop, so only the save is timed.
class TExportBenchCard
{
public:
    TExportBenchCard()
    {
        TCZNLayout *layout = GetLayout();
        layout->SetVisiBlatt(KartenPool().FindBlatt(
            QStringLiteral("Standard"), HerstellerListe().FindHersteller(QStringLiteral("@Standard"))));
        layout->SetVisitenkarte(true);
        TLayoutBereich *karte = layout->GetBereich(0, 0);
        TLayer *layer = layout->Vorderseite()->Layers()->AktLayer();
        TCZNFelder *felder = GetFelder();

        // Add takes over the field and returns a plain pointer, used from here on. The cast is
        // unchecked and holds only while the type passed to CreateFeld matches TFeldFlaeche.
        auto *area = static_cast<TFeldFlaeche *>(felder->Add(felder->CreateFeld(FeldTypeID(ftFlaeche))));
        area->SetBereich(karte);
        area->ChangeWinRect(0, 0, 850, 120);
        area->InnerFill()->SetDoFill(true);
        area->InnerFill()->SetBGColor(0xFF204080);
        area->SetIstNeu(false);
        area->EndChanging();
        layer->AddFeld(area, nullptr);

        auto *text = static_cast<TFeldText *>(felder->Add(felder->CreateFeld(FeldTypeID(ftText))));
        text->SetBereich(karte);
        text->ChangeWinRect(60, 200, 700, 120);
        text->SetText(QStringLiteral("Zovan Visitenkarten GmbH"));
        text->SetIstNeu(false);
        text->EndChanging();
        layer->AddFeld(text, nullptr);

        QImage picture(400, 300, QImage::Format_RGB32);
        // Each channel wraps at 256: the pixel at x = 300, y = 10 gets red 44, green 10 and blue
        // 3000 % 256 = 184.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        auto bild = std::make_unique<TFeldBild>(picture, karte, nullptr, 560.0f, 330.0f);
        TFeldBasis *feld = felder->Add(std::move(bild));
        // 240 by 180 keeps the 4:3 shape of the 400 by 300 source.
        feld->ChangeWinRect(560, 330, 240, 180);
        feld->SetIstNeu(false);
        feld->EndChanging();
        layer->AddFeld(feld, nullptr);
    }
    static TLayoutBereich &Front() { return *GetLayout()->GetBereich(0, 0); }
    static TLayers *Layers() { return GetLayout()->Vorderseite()->Layers(); }
};

void BM_DrawFace600Dpi(benchmark::State &State)
{
    const TExportBenchCard card;
    for (auto _ : State) {
        std::unique_ptr<TGPBitmap> bitmap = RenderCardFace(
            TExportBenchCard::Front(), TExportBenchCard::Layers(), 600, State.range(0) != 0, false);
        // Keeps the compiler from dropping the unused result. The bitmap is freed at the end of
        // each pass, so its release counts in the time too.
        benchmark::DoNotOptimize(bitmap.get());
    }
}
BENCHMARK(BM_DrawFace600Dpi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const char *const ExportBenchFormats[] = {"jpg", "png", "tif", "gif"};

void BM_EncodeFace600Dpi(benchmark::State &State)
{
    const TExportBenchCard card;
    // The last flag is true for index 1 alone, the png run; the other formats get false.
    const std::unique_ptr<TGPBitmap> bitmap = RenderCardFace(
        TExportBenchCard::Front(), TExportBenchCard::Layers(), 600, false, State.range(0) == 1);
    QTemporaryDir folder;
    // The index picks the file's ending, so 2 gives Karte.tif. Each pass writes to this same path,
    // and the folder goes with its contents when the function returns.
    const QString file =
        QDir(folder.path())
            .filePath(QStringLiteral("Karte.") + QString::fromLatin1(ExportBenchFormats[State.range(0)]));
    State.SetLabel(ExportBenchFormats[State.range(0)]);
    for (auto _ : State)
        SaveCardFace(*bitmap, file);
}
// DenseRange includes both ends, so 0 to 3 must match the four entries of ExportBenchFormats; a
// larger index would read past the array.
BENCHMARK(BM_EncodeFace600Dpi)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunDocumentBenchmarks(argc, argv);
}

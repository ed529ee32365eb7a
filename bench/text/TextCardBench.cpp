// Laying out and painting a card of 30 text fields in every direction, with effects and
// backgrounds, at 600 dpi: fields per second and milliseconds per card, for the mixed card
// (argument -1) and for cards of one kind each (0 block text with glow, 1 turned with plates,
// 2 vertical, 3 upwards, 4 upper circle, 5 lower circle, 6 path, 7 oversized background).

#include "CZN_FeldText.h"
#include "CZN_VisiBlattInfos.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"
#include "SchriftInfo.h"
#include "StrukturMuster.h"
#include "TextInfo.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int FieldCount = 30;
constexpr float Scale = 600.0f / 254.0f; // pixels per tenth of a millimetre

// The i-th field's kind of text: directions, effects and backgrounds in turn.
void SetUpKind(TFeldText &f, int Kind)
{
    TTextInfo &t = *f.TextInfo();
    TSchriftInfo &s = *f.SchriftInfo();
    switch (Kind % 8) {
    case 0:
        f.SetText(QStringLiteral("Blocksatz mit Kerning über mehrere Zeilen verteilt"));
        t.SetJustification(btjustFull);
        s.SetTextEffekt(teSchatten);
        s.SetTextHG(thGluehen);
        break;
    case 1:
        f.SetText(QStringLiteral("Gedreht\r\nmit Schildern"));
        t.SetTextRichtung(trGedreht);
        t.SetTxtAngle(15);
        s.SetTextHG(thPolygon);
        break;
    case 2:
        f.SetText(QStringLiteral("HOCH"));
        t.SetTextRichtung(trSenkrecht);
        break;
    case 3:
        f.SetText(QStringLiteral("nach oben"));
        t.SetTextRichtung(trNachOben);
        s.SetTextOutline(toOutline);
        break;
    case 4:
        f.SetText(QStringLiteral("Rund um die Karte"));
        t.SetTextRichtung(trKreisfoermig);
        t.SetKreisTextArt(ktaHalbOben);
        s.SetTextFuellung(tfMehrfarbig);
        break;
    case 5:
        f.SetText(QStringLiteral("und unten herum"));
        t.SetTextRichtung(trKreisfoermig);
        t.SetKreisTextArt(ktaHalbUnten);
        break;
    case 6:
        f.SetText(QStringLiteral("Im Schwung"));
        t.SetTextRichtung(trGeschwungen);
        t.SetTextPfadTyp(tptBezier5);
        s.SetCharRotate(true);
        break;
    default:
        f.SetText(QStringLiteral("Übergroß"));
        s.SetTextHG(thOversized);
        s.SetTextEffekt(teExtruiert);
        s.SetCharOffset(true);
        break;
    }
}

class TTextCard
{
public:
    // Kind -1 mixes all kinds of text; another kind fills the card with that one.
    explicit TTextCard(int Kind)
        : FBereich(std::make_unique<TLayoutBereich>(0, QStringLiteral("Karte"), QString(), 7, nullptr)),
          FImage(int(std::ceil(850 * Scale)), int(std::ceil(550 * Scale)),
                 QImage::Format_ARGB32_Premultiplied)
    {
        FBereich->SetValues(850, 550, 0, 0);
        FBereich->CurrentFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        FBereich->CurrentFontInfo()->SetSize(9);
        // Six columns of five rows.
        for (int i = 0; i < FieldCount; ++i) {
            auto f = std::make_unique<TFeldText>(FBereich.get(), nullptr, float(i % 6) * 140 + 5,
                                                 float(i / 6) * 108 + 5);
            f->SetWidth(135);
            f->SetHeight(104);
            SetUpKind(*f, Kind < 0 ? i : Kind);
            f->SetIstNeu(false);
            f->EndChanging();
            FFields.push_back(std::move(f));
        }
    }

    // Every field laid out anew and painted.
    void Render()
    {
        FImage.fill(Qt::white);
        TMyGraphics g(&FImage, false, true);
        g.ScaleTransform(Scale, Scale);
        for (auto &f : FFields) {
            f->ResetTextChars();
            f->Paint(g);
        }
    }

private:
    std::unique_ptr<TLayoutBereich> FBereich;
    std::vector<std::unique_ptr<TFeldText>> FFields;
    QImage FImage;
};

void BM_TextCard600Dpi(benchmark::State &State)
{
    TTextCard card(static_cast<int>(State.range(0)));
    for (auto _ : State)
        card.Render();
    State.counters["fields/s"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * FieldCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextCard600Dpi)->DenseRange(-1, 7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    StartGdiplus();
    InitGdiPStuff();
    InitFillTypes();
    InitGPTextureStuff();
    InitStrukturMuster();
    InitPatternTypes();
    InitFuellungen();
    StartLayoutSeite();
    StartVisiBlattInfos();
    StartLayoutBasis();
    StartFelderBasis();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EndFelderBasis();
    EndLayoutBasis();
    EndVisiBlattInfos();
    EndLayoutSeite();
    DoneFuellungen();
    DonePatternTypes();
    DoneStrukturMuster();
    DoneGPTextureStuff();
    DoneFillTypes();
    DoneGdiPStuff();
    StopGdiplus();
    return 0;
}

// Laying out and drawing a graphic text of 40 characters along a curved text path at 600 dpi, in
// a picture font of 40 by 80 pixel letters: milliseconds per text.

#include "DocumentServices.h"
#include "EditState.h"
#include "FeldGrafikText.h"
#include "GraphicFonts.h"
#include "LayoutBasis.h"
#include "MyGDIPOBJ.h"
#include "TextInfo.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// An inch has 254 tenths of a millimetre, so one unit is about 2.36 pixels.
constexpr float Scale = 600.0f / 254.0f; // pixels per tenth of a millimetre

// Builds a font in memory with a plain coloured picture in every slot. Each picture is encoded as
// PNG first, because TGFCharInfo is built from a stream. The hue advances by 4 degrees per slot
// and starts over at slot 90.
std::unique_ptr<TGraphicFont> LetterFont()
{
    auto font = std::make_unique<TGraphicFont>();
    font->SetFilename(QStringLiteral("Bench"));
    for (int32_t slot = 0; slot < GFCharCount; ++slot) {
        QImage image(40, 80, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(slot * 4 % 360, 200, 200));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        TMemoryStream bytes;
        bytes.WriteBuffer(png);
        // Writing left the position at the end; the character has to be read from the start.
        bytes.SetPosition(0);
        auto info = std::make_unique<TGFCharInfo>(bytes);
        // Every fifth letter gets another base line, so the letters do not all sit alike.
        info->SetBaseLine(slot % 5 == 0 ? 20.0f : 0.0f);
        font->SetCharInfo(slot, std::move(info));
    }
    // Comes after the loop, since the metrics depend on all the slots.
    font->UpdateMetrics();
    return font;
}

void BM_CurvedGraphicText600Dpi(benchmark::State &State)
{
    // Declared before the field, which gets only a plain pointer to it, and therefore destroyed
    // after it.
    const auto font = LetterFont();
    auto bereich = std::make_unique<TLayoutBereich>(0, QStringLiteral("Karte"), QString(), 7, nullptr);
    bereich->SetValues(850, 550, 0, 0);
    TFeldGrafikText field(bereich.get(), nullptr, 25, 25);
    field.SetWidth(800);
    field.SetHeight(500);
    field.SetIstNeu(false);
    field.EndChanging();
    field.SetGraphicFont(font.get());
    field.SetText(QStringLiteral("Herzliche Grüße aus dem Bergischen Land!"));
    field.SetFontSize(35);
    field.SetCharRotate(true);
    field.TextInfo()->SetTextRichtung(trGeschwungen);
    field.TextInfo()->SetTextPfadTyp(tptBezier5);
    // Rounded up to 2008 by 1300 pixels, so that the last partial pixel of the card still has
    // room.
    QImage image(int(std::ceil(850 * Scale)), int(std::ceil(550 * Scale)),
                 QImage::Format_ARGB32_Premultiplied);
    OutputMode = true;
    for (auto _ : State) {
        image.fill(Qt::white);
        TMyGraphics g(&image, false, true);
        g.ScaleTransform(Scale, Scale);
        // Discards the characters laid out in the pass before, so that Paint has to lay the text
        // out again. Without it later passes could measure the drawing alone.
        field.ResetTextChars();
        field.Paint(g);
    }
    OutputMode = false;
    // The characters of the last layout, or 0 if there is none; it shows whether the whole text
    // took part.
    State.counters["chars"] = double(field.TextChars() ? field.TextChars()->Count() : 0);
}
BENCHMARK(BM_CurvedGraphicText600Dpi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    StartGdiplus();
    {
        TServiceSteps steps(DocumentServiceSteps());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    StopGdiplus();
    return 0;
}

// The formatted text of variable-text fields: paragraphs per second laying out and drawing a
// 20-paragraph text with variables at 600 dpi, and keystrokes per second typing into a text of
// 2000 characters in the editor.

#include "FontInfo.h"
#include "GdiPStuff.h"
#include "MyFormText.h"
#include "MyFormTextCaret.h"
#include "MyFormTextRange.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float Scale = 600.0f / 254.0f; // pixels per tenth of a millimetre

std::unique_ptr<TMyFormText> AddressText(int Paragraphs)
{
    TGPFontInfo font(QStringLiteral("Liberation Sans"), 10.0f, 0xFF000000);
    auto text = std::make_unique<TMyFormText>(&font);
    QString plain;
    for (int i = 0; i < Paragraphs; ++i) {
        if (i > 0)
            plain += u'\r';
        plain += QStringLiteral("Herr \u00BBVorname\u00AB \u00BBName\u00AB, Abteilung \u00BBAbteilung\u00AB, "
                                "Telefon \u00BBTelefon\u00AB");
    }
    text->SetText(plain, btjustFull);
    text->OnVarRequest = [](TMyFormText *, const QString &Name, QString &Value) {
        Value = Name + QStringLiteral("-Wert");
    };
    return text;
}

void BM_LayoutAndDraw20Paragraphs(benchmark::State &State)
{
    auto text = AddressText(20);
    TGPBitmap bitmap(int(850 * Scale), int(550 * Scale), PixelFormat32bppARGB);
    TMyGraphics g(&bitmap);
    g.ScaleTransform(Scale, Scale);
    for (auto _ : State) {
        g.Clear(0xFFFFFFFF);
        text->DrawText(g, TGPRectF{0, 0, 850, 550}, true, 0);
    }
    State.counters["paragraphs/s"] =
        benchmark::Counter(20.0 * double(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutAndDraw20Paragraphs)->Unit(benchmark::kMillisecond);

void BM_TypingInto2000Characters(benchmark::State &State)
{
    TGPFontInfo font(QStringLiteral("Liberation Sans"), 10.0f, 0xFF000000);
    TMyFormText text(&font);
    QString plain;
    while (plain.size() < 2000)
        plain += QStringLiteral("Ein Satz mit mehreren Worten, ");
    plain.truncate(2000);
    text.SetText(plain, btjustLeft);
    text.FormatText(850, 550);
    TMyFormCaretPos caret(&text);
    caret.SetParaCharIdx(1000);
    text.SelRange()->SetStartPos(&caret);
    for (auto _ : State)
        caret.ProcessChar(u'x', true);
    State.counters["keys/s"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypingInto2000Characters)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    StartGdiplus();
    InitGdiPStuff();
    InitMyFormText();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DoneMyFormText();
    DoneGdiPStuff();
    StopGdiplus();
    return 0;
}

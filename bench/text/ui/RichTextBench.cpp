// Rich text of multi-column fields: the card's RTF painter drawing 50 paragraphs into a card at
// 600 dpi (paints per second), and the rich-edit control writing and reading its whole text
// (round trips per second).

#include "../../WidgetBenchMain.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"
#include "MyRichEdit.h"
#include "RTFStuff.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

QByteArray FiftyParagraphs()
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}{\\colortbl ;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}"
        "\\viewkind4\\uc1";
    for (int i = 0; i < 50; ++i) {
        switch (i % 4) {
        case 0:
            rtf += "\\pard\\qc\\b\\cf1\\f0\\fs24 Zovan Visitenkarten\\b0\\cf0\\par\r\n";
            break;
        case 1:
            rtf += "\\pard\\qj\\fs16 Gr\\'fc\\'dfe aus dem Laden, wo \\highlight2 gute\\highlight0  Karten "
                   "in jeder Gr\\'f6\\'dfe und Farbe gedruckt werden.\\par\r\n";
            break;
        case 2:
            rtf += "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-"
                   "360\\li360 "
                   "Punkt mit \\ul Strich\\ulnone\\par\r\n";
            break;
        default:
            rtf += "\\pard\\tqr\\tldot\\tx4000\\tqdec\\tx5500 Preis\\tab 12,50\\tab 1.234,50\\par\r\n";
            break;
        }
    }
    return rtf + "}\r\n";
}

// A card of 85 x 55 mm at 600 dpi.
void BM_DrawRTF600Dpi(benchmark::State &State)
{
    const QByteArray rtf = FiftyParagraphs();
    QImage card(2008, 1299, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        card.fill(Qt::white);
        TMyGraphics g(&card, false, true);
        g.SetPageUnit(UnitMillimeter);
        g.SetPageScale(0.1f);
        DrawRTF(g, rtf, TGPRectF{0, 0, 850, 550}, 0, StringAlignmentCenter);
    }
    State.counters["paints/s"] =
        benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawRTF600Dpi)->Unit(benchmark::kMillisecond);

void BM_FormatedTextRoundTrip(benchmark::State &State)
{
    TMyRichEdit edit;
    edit.resize(400, 300);
    edit.SetFormatedText(FiftyParagraphs());
    for (auto _ : State) {
        const QByteArray rtf = edit.FormatedText();
        edit.SetFormatedText(rtf);
        benchmark::DoNotOptimize(rtf.size());
    }
    State.counters["round trips/s"] =
        benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FormatedTextRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}

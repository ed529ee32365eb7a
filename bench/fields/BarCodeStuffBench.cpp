// The barcode bridge: vCards per second encoded as QR codes at level H and drawn at 600 dpi, ten
// persons of one company in turn, as serial printing asks for them.

#include "BarCodeStuff.h"
#include "CZN_Daten.h"
#include "CZN_VCardInfos.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double Scale = 600.0 / 254.0; // pixels per tenth of a millimetre
constexpr float Side = 200.0f;          // a 20 mm symbol

QStringList TenVCards()
{
    AktFirma = NewFirmenInfo();
    AktFirma->fiName = QStringLiteral("Zovan Visitenkarten GmbH");
    AktFirma->fiStrasse = QStringLiteral("Hauptstraße 5");
    AktFirma->fiPLZ = QStringLiteral("50667");
    AktFirma->fiOrt = QStringLiteral("Köln");
    AktFirma->fiLand = QStringLiteral("D");
    AktFirma->fiInternetAdr = QStringLiteral("www.zovan.de");
    TVCardInfos Infos;
    Infos.Info_FName()->SetVerwenden(true);
    Infos.Info_FWebSite()->SetVerwenden(true);
    Infos.Info_PMail()->SetVerwenden(true);
    Infos.Info_PTel()->SetVerwenden(true);
    QStringList Cards;
    for (int I = 0; I < 10; ++I) {
        auto Person = std::make_unique<TPersonInfo>();
        Person->piNachname = QStringLiteral("Müller-%1").arg(I);
        Person->piVorname = QStringLiteral("Jürgen");
        Person->piMail = QStringLiteral("jm%1").arg(I);
        Person->piDurchwahl = QString::number(100 + I);
        AktPerson = Person.get();
        AktFirma->fiPersonen.Add(Person.release());
        Cards << Infos.GetInfos();
    }
    FreeFirmenInfo(AktFirma);
    return Cards;
}

void BM_EncodeAndDrawTenVCards(benchmark::State &State)
{
    const QStringList Cards = TenVCards();
    const int Pixels = static_cast<int>(Side * Scale) + 1;
    QImage Image(Pixels, Pixels, QImage::Format_ARGB32_Premultiplied);
    TBarcodeTarget Target;
    Target.OutRect = {0, 0, Side, Side};
    Target.Options.Option1 = 4;
    for (auto _ : State) {
        for (const QString &Card : Cards) {
            TBarcodeSymbol Symbol;
            QString Error;
            if (!TBarcode::DrawBarcode2D(btQRCode, Card, Target, Symbol, Error)) {
                State.SkipWithError(Error.toUtf8().constData());
                return;
            }
            Image.fill(Qt::white);
            QPainter Painter(&Image);
            Painter.scale(Scale, Scale);
            PaintBarcodeSymbol(Painter, Symbol, QRectF(0, 0, Side, Side));
        }
    }
    State.counters["fields/s"] = benchmark::Counter(10.0 * State.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeAndDrawTenVCards)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

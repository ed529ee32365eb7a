// vCard QR fields per second: ten fields on an 85 × 55 mm card drawn at 600 dpi, each showing
// another person of one company every time, as serial printing asks for them, so every field
// encodes at level H anew before it draws.

#include "CZN_Daten.h"
#include "CZN_FeldQRCode.h"
#include "CZN_VCardInfos.h"
#include "DocumentServices.h"
#include "EditState.h"
#include "GdiPStuff.h"
#include "LayoutBasis.h"
#include "ServiceSteps.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Device pixels per layout unit (0.1 mm) at 600 dpi.
constexpr float Scale600 = 600.0f / 254.0f;

// Fills the global AktFirma and hands it ten persons. The company takes them over through
// release(), so the returned pointers are only borrowed and end with FreeFirmenInfo. Name, mail
// and extension differ by number (the extensions run from 100 to 109), which gives each person
// different data to encode.
std::vector<TPersonInfo *> LoadTenPersons()
{
    AktFirma = NewFirmenInfo();
    AktFirma->fiName = QStringLiteral("Zovan Visitenkarten GmbH");
    AktFirma->fiStrasse = QStringLiteral("Hauptstraße 5");
    AktFirma->fiPLZ = QStringLiteral("50667");
    AktFirma->fiOrt = QStringLiteral("Köln");
    AktFirma->fiLand = QStringLiteral("D");
    AktFirma->fiInternetAdr = QStringLiteral("www.zovan.de");
    std::vector<TPersonInfo *> Persons;
    for (int I = 0; I < 10; ++I) {
        auto Person = std::make_unique<TPersonInfo>();
        Person->piNachname = QStringLiteral("Müller-%1").arg(I);
        Person->piVorname = QStringLiteral("Jürgen");
        Person->piMail = QStringLiteral("jm%1").arg(I);
        Person->piDurchwahl = QString::number(100 + I);
        Persons.push_back(Person.get());
        AktFirma->fiPersonen.Add(Person.release());
    }
    return Persons;
}

void BM_TenVCardFields600Dpi(benchmark::State &State)
{
    // The library may call this function several times while it looks for the number of
    // iterations; each call therefore builds its own company and frees it at the end.
    const std::vector<TPersonInfo *> Persons = LoadTenPersons();
    TLayoutBereich Karte(0, QStringLiteral("Karte"), QString(), 7, nullptr);
    Karte.SetValues(850, 550, 0, 0);
    // Ten 20 mm fields in two rows of five.
    std::vector<std::unique_ptr<TFeldQRCode>> Fields;
    // The column comes from I % 5 and the row from I / 5: field 7 stands in column 2 of row 1, at
    // x 340 and y 300.
    for (int I = 0; I < 10; ++I) {
        auto f = std::make_unique<TFeldQRCode>(&Karte, nullptr, 10.0f + 165.0f * (I % 5),
                                               40.0f + 260.0f * (I / 5));
        f->SetInhalt(qriVCard);
        f->VCardInfos()->Info_FName()->SetVerwenden(true);
        f->VCardInfos()->Info_FWebSite()->SetVerwenden(true);
        f->VCardInfos()->Info_PMail()->SetVerwenden(true);
        f->VCardInfos()->Info_PTel()->SetVerwenden(true);
        f->SetWidth(200);
        f->SetHeight(200);
        f->SetIstNeu(false);
        f->EndChanging();
        Fields.push_back(std::move(f));
    }
    // The cast cuts the fraction off: 850 by 550 units become 2007 by 1299 pixels.
    QImage Image(static_cast<int>(850 * Scale600), static_cast<int>(550 * Scale600),
                 QImage::Format_ARGB32_Premultiplied);
    // A program-wide switch, so it is set only around the loop and taken back before the function
    // ends.
    OutputMode = true;
    size_t Round = 0;
    for (auto _ : State) {
        Image.fill(Qt::white);
        TMyGraphics g(&Image, false, true);
        g.ScaleTransform(Scale600, Scale600);
        for (size_t I = 0; I < Fields.size(); ++I) {
            // The person has to be set before Paint. Adding the round moves everyone on by one:
            // field 3 shows person 3 in round 0 and person 4 in round 1, and sees person 3 again
            // only in round 10. No field gets the same person twice in a row, so a code kept from
            // the last pass would not fit.
            AktPerson = Persons[(Round + I) % Persons.size()];
            Fields[I]->Paint(g);
        }
        ++Round;
    }
    OutputMode = false;
    // Turns an encoding error of the first field into a failed benchmark instead of a rate for
    // codes that were not drawn.
    if (!Fields.front()->BarcodeError().isEmpty())
        State.SkipWithError(Fields.front()->BarcodeError().toUtf8().constData());
    State.counters["fields/s"] = benchmark::Counter(10.0 * State.iterations(), benchmark::Counter::kIsRate);
    // The fields go first, while the company and the persons they showed still exist.
    Fields.clear();
    FreeFirmenInfo(AktFirma);
}
BENCHMARK(BM_TenVCardFields600Dpi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin when it is
    // constructed. The offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    StartGdiplus();
    {
        // The inner block ends the services before GDI+ is stopped.
        TServiceSteps Services(DocumentServiceSteps());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    StopGdiplus();
    return 0;
}

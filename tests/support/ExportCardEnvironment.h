#pragma once

// The start of a test program that draws the export's business card: an application, GDI+, the
// document services, the built-in sheets, and the card made on the standard sheet's front.

#include "CZN_VisiBlattInfos.h"
#include "DocumentServices.h"
#include "ExportCardSupport.h"
#include "GdiPStuff.h"
#include "ServiceSteps.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace ZvExportCard {

class TExportCardEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "export-card-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        StartGdiplus();
        FServices = std::make_unique<TServiceSteps>(DocumentServiceSteps());
        AddStdVisiBlaetter();
        TCZNLayout *layout = GetLayout();
        layout->SetVisiBlatt(KartenPool().FindBlatt(
            QStringLiteral("Standard"), HerstellerListe().FindHersteller(QStringLiteral("@Standard"))));
        layout->SetVisitenkarte(true);
        Card = MakeCard();
    }
    void TearDown() override
    {
        FServices.reset();
        StopGdiplus();
        FApp.reset();
    }
    // The front's card area, once the environment is set up.
    static inline TLayoutBereich *Card = nullptr;

private:
    std::unique_ptr<QApplication> FApp;
    std::unique_ptr<TServiceSteps> FServices;
};

} // namespace ZvExportCard

#pragma once

// The widgets application under a German locale with the drawing layer, the page pool, the sheet
// catalogue and one fake printer ("Laser", 50 dpi: A4 is 413 x 584 pixels) for the sheet dialogs.

#include "../../document/LayoutTestSupport.h"
#include "FakePrintDevice.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

// A printer whose jobs can be made to fail as a driver that refuses a document.
class SheetTestDevice : public FakePrintDevice
{
public:
    bool FailJobs = false;
    std::unique_ptr<IPrintJob> StartJob(const QString &Device, const TDeviceMode &Mode, const QString &Title,
                                        const QString &OutputFile) override
    {
        if (FailJobs)
            return nullptr;
        return FakePrintDevice::StartJob(Device, Mode, Title, OutputFile);
    }
};

class SheetDialogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "sheet-dialog-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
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
        InstallFakePrinter();
    }
    void TearDown() override
    {
        SetThePrinter(nullptr);
        Device() = nullptr;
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
        FApp.reset();
    }

    // Makes a fresh fake printer the program's printer.
    static void InstallFakePrinter()
    {
        auto device = std::make_unique<SheetTestDevice>();
        device->Add(QStringLiteral("Laser")).Dpi = 50;
        device->Default = QStringLiteral("Laser");
        Device() = device.get();
        SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    }

    // The fake printer behind the printer object.
    static SheetTestDevice *&Device()
    {
        static SheetTestDevice *device = nullptr;
        return device;
    }

private:
    std::unique_ptr<QApplication> FApp;
};

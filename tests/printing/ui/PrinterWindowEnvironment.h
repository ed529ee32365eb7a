#pragma once

// The application under a German locale with one fake laser printer installed as the program's
// printer, for the whole test program.

#include "FakePrintDevice.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

class PrinterWindowEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "printer-window-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto device = std::make_unique<FakePrintDevice>();
        device->Add(QStringLiteral("Laser"));
        device->Default = QStringLiteral("Laser");
        SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    }
    void TearDown() override
    {
        SetThePrinter(nullptr);
        FApp.reset();
    }

private:
    std::unique_ptr<QApplication> FApp;
};

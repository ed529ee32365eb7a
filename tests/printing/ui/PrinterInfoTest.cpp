/*
 * Tests the printer information dialog against a TPrinter that sits on a fake device, and in one
 * case on a real CUPS queue. Each dialog test sets up the printer, opens TDlgPrinterInfo on it and
 * reads labels by object name, as the user would see them in German number format. Printers are
 * switched by emitting the combo box's activated signal, after which both the labels and the
 * TPrinter itself are checked. A global environment keeps one QApplication alive for all tests,
 * since widgets can't exist without it.
 */
#include "PrinterInfo.h"

#include "CupsPrintDevice.h"
#include "FakePrintDevice.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class DialogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and uses argv as long as it lives, so both must
        // outlast this function.
        static int argc = 1;
        static char name[] = "printer-info-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        // The expected texts depend on this: decimals carry a comma, as in "23,62".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // Ends the application while googletest is still running, not later during static destruction.
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QApplication> FApp;
};

// Registered during static initialisation, so before the tests start. Googletest takes ownership
// of the environment and deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new DialogEnvironment);

QString Text(const QDialog &Dialog, const char *Name)
{
    const QLabel *label = Dialog.findChild<QLabel *>(QString::fromLatin1(Name));
    return label ? label->text() : QStringLiteral("<none>");
}

// The order of the Add calls matters: tests pick Laser, Gedreht and Wackelig by combo index 0, 1
// and 2. The device belongs to the returned printer, so the pointer handed out through Device is
// valid only as long as that printer.
std::unique_ptr<TPrinter> FakePrinters(FakePrintDevice **Device = nullptr)
{
    auto device = std::make_unique<FakePrintDevice>();
    device->Add(QStringLiteral("Laser"));
    FakeDriver turned;
    turned.Rotation = 270;
    device->Add(QStringLiteral("Gedreht"), turned);
    FakeDriver broken;
    broken.LandscapeFails = true;
    device->Add(QStringLiteral("Wackelig"), broken);
    device->Default = QStringLiteral("Laser");
    if (Device)
        *Device = device.get();
    return std::make_unique<TPrinter>(std::move(device));
}

TEST(PrinterInfo, ShowsWhatThePrinterReportsInGermanNumbers)
{
    std::unique_ptr<TPrinter> printer = FakePrinters();
    // Landscape is set first to show that the TxtH labels still give the upright sheet, 210 x 297
    // mm, and that the dialog leaves the orientation as it found it.
    printer->SetOrientation(poLandscape);
    TDlgPrinterInfo dialog(*printer);
    dialog.ShowPrinterInfo();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Informationen des aktuellen Druckers"));
    EXPECT_EQ(Text(dialog, "TxtType"), QStringLiteral("Raster-Drucker"));
    EXPECT_EQ(Text(dialog, "TxtDrehung"), QStringLiteral("90°"));
    EXPECT_EQ(Text(dialog, "TxtHBreite"), QStringLiteral("210 mm"));
    EXPECT_EQ(Text(dialog, "TxtHHoehe"), QStringLiteral("297 mm"));
    EXPECT_EQ(Text(dialog, "TxtQBreite"), QStringLiteral("297 mm"));
    // 600 dots per inch divided by 25.4 mm gives 23.62 pixels per millimetre.
    EXPECT_EQ(Text(dialog, "TxtHHAufloesung"), QStringLiteral("600 DPI / 23,62 Px/mm"));
    // 100 and 50 pixels at 600 dpi.
    EXPECT_EQ(Text(dialog, "TxtHRandLinks"), QStringLiteral(" 4,23 mm"));
    EXPECT_EQ(Text(dialog, "TxtHRandOben"), QStringLiteral(" 2,12 mm"));
    // Turned by 90 degrees the driver's y offset is the bottom margin: 150 pixels.
    EXPECT_EQ(Text(dialog, "TxtQRandUnten"), QStringLiteral(" 6,35 mm"));
    EXPECT_EQ(printer->Orientation(), poLandscape);
}

// German formatting would normally group such figures as "1.200" and "1.189". A0, 841 x 1189 mm,
// supplies a length of four digits and the 1200 dpi driver a resolution of four.
TEST(PrinterInfo, FiguresOfFourDigitsHaveNoThousandsSeparator)
{
    auto device = std::make_unique<FakePrintDevice>();
    FakeDriver plotter;
    plotter.Dpi = 1200;
    device->Add(QStringLiteral("Plotter"), plotter);
    device->Default = QStringLiteral("Plotter");
    TPrinter printer(std::move(device));
    printer.SetSheetSize(ssDIN_A0);
    TDlgPrinterInfo dialog(printer);
    dialog.ShowPrinterInfo();
    EXPECT_EQ(Text(dialog, "TxtHHAufloesung"), QStringLiteral("1200 DPI / 47,24 Px/mm"));
    EXPECT_EQ(Text(dialog, "TxtHVAufloesung"), QStringLiteral("1200 DPI / 47,24 Px/mm"));
    EXPECT_EQ(Text(dialog, "TxtHHoehe"), QStringLiteral("1189 mm"));
    EXPECT_EQ(Text(dialog, "TxtQBreite"), QStringLiteral("1189 mm"));
}

// The same 150 pixels, 6.35 mm at 600 dpi, that lie at the bottom for a turn of 90 degrees have to
// appear at the top for 270.
TEST(PrinterInfo, APrinterTurningBy270ShowsItsOffsetAsTheTopMargin)
{
    std::unique_ptr<TPrinter> printer = FakePrinters();
    TDlgPrinterInfo dialog(*printer);
    dialog.ShowPrinterInfo();
    QComboBox *combo = dialog.findChild<QComboBox *>(QStringLiteral("CBDrucker"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 0);
    // Setting the index in code doesn't emit activated, which Qt reserves for a choice by the
    // user, so the signal is sent by hand.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(printer->PrinterName(), QStringLiteral("Gedreht"));
    EXPECT_EQ(Text(dialog, "TxtDrehung"), QStringLiteral("270°"));
    EXPECT_EQ(Text(dialog, "TxtQRandOben"), QStringLiteral(" 6,35 mm"));
    EXPECT_EQ(printer->Orientation(), poPortrait);
}

TEST(PrinterInfo, AFailingPrinterIsReportedAndKeepsItsOrientation)
{
    std::unique_ptr<TPrinter> printer = FakePrinters();
    QStringList errors;
    // The handler is static and holds a reference to the local list, so it has to be taken out
    // again before this test returns. That happens ahead of the first ASSERT, which would leave
    // the function early.
    TDlgPrinterInfo::SetErrorHandler([&](QWidget *, const QString &Message) { errors << Message; });
    TDlgPrinterInfo dialog(*printer);
    QComboBox *combo = dialog.findChild<QComboBox *>(QStringLiteral("CBDrucker"));
    emit combo->activated(2);
    TDlgPrinterInfo::SetErrorHandler({});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Ausgewählter Drucker ist ungültig"));
    // The failing printer stays selected; only the orientation has to be back at portrait.
    EXPECT_EQ(printer->PrinterName(), QStringLiteral("Wackelig"));
    EXPECT_EQ(printer->Orientation(), poPortrait);
}

TEST(PrinterInfo, TechnologyNames)
{
    EXPECT_EQ(TechnologyName(0), QStringLiteral("Plotter"));
    EXPECT_EQ(TechnologyName(2), QStringLiteral("Raster-Drucker"));
    EXPECT_EQ(TechnologyName(6), QStringLiteral("Display File"));
    // A code without a name comes out as its number.
    EXPECT_EQ(TechnologyName(7), QStringLiteral("7"));
}

TEST(PrinterInfo, OnAQueueOfThePrintServer)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "no private print server (CUPS_SERVER)";
    TPrinter printer(CreateCupsPrintDevice());
    printer.SetPrinterName(QStringLiteral("rig-simplex"));
    printer.SetOrientation(poLandscape);
    TDlgPrinterInfo dialog(printer);
    dialog.ShowPrinterInfo();
    EXPECT_EQ(Text(dialog, "TxtType"), QStringLiteral("Raster-Drucker"));
    EXPECT_EQ(Text(dialog, "TxtHBreite"), QStringLiteral("210 mm"));
    EXPECT_EQ(Text(dialog, "TxtHHoehe"), QStringLiteral("297 mm"));
    // Accepts margins from 3,90 to 4,09 mm, with or without leading blanks.
    const QRegularExpression nearFour(QStringLiteral("^ *(3,9\\d|4,0\\d) mm$"));
    for (const char *name : {"TxtHRandOben", "TxtHRandLinks", "TxtHRandUnten", "TxtHRandRechts"})
        EXPECT_TRUE(nearFour.match(Text(dialog, name)).hasMatch())
            << name << " " << Text(dialog, name).toStdString();
    EXPECT_EQ(printer.Orientation(), poLandscape);
    QComboBox *combo = dialog.findChild<QComboBox *>(QStringLiteral("CBDrucker"));
    const int duplex = combo->findText(QStringLiteral("rig-duplex"));
    // findText returns -1 for an unknown entry; stopping here keeps that index out of the signal.
    ASSERT_GE(duplex, 0);
    emit combo->activated(duplex);
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("rig-duplex"));
    // The landscape set for the first queue doesn't carry over to the newly chosen one.
    EXPECT_EQ(printer.Orientation(), poPortrait);
}

} // namespace

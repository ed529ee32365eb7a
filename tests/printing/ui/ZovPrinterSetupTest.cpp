/*
 * Tests how printer settings travel from a TPrinter into the QPrinter of the set-up dialog and
 * back. Most tests pass a callback in place of the dialog: it runs inside Execute, inspects or
 * changes the QPrinter, and returns true for a confirmed or false for a cancelled dialog. Only a
 * confirmed change may reach the TPrinter, and from there the next job, whose mode and output file
 * the fake device records. One test opens the real QPrintDialog, and one needs a private CUPS
 * server and is skipped without it.
 */
#include "ZovPrinterSetup.h"

#include "CupsPrintDevice.h"
#include "FakePrintDevice.h"
#include "ModalTestSupport.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class SetupEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Static because QApplication refers to argc and argv for its whole life, which goes on
        // after SetUp returns.
        static int argc = 1;
        static char name[] = "printer-setup-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QApplication> FApp;
};

// Googletest owns the environment from here on and runs its SetUp before the first test.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SetupEnvironment);

// Hands out the device before it is moved into the printer, so a test can look at what a job
// received. The pointer must not be used after the returned printer is gone.
std::unique_ptr<TPrinter> Laser(FakePrintDevice **Device = nullptr)
{
    auto device = std::make_unique<FakePrintDevice>();
    if (Device)
        *Device = device.get();
    FakeDriver driver;
    driver.Vertical = true;
    device->Add(QStringLiteral("Laser"), driver);
    device->Default = QStringLiteral("Laser");
    return std::make_unique<TPrinter>(std::move(device));
}

TEST(ZovPrinterSetup, TheDialogSeesTheSettingsAndAConfirmedChangeComesBack)
{
    std::unique_ptr<TPrinter> printer = Laser();
    printer->SetOrientation(poLandscape);
    printer->SetCopies(2);
    printer->SetSheetSize(ssDIN_A5);
    // Stays false if the callback never runs, so the later check also proves that the dialog was
    // reached.
    bool seen = false;
    TZovPrinterSetup setup(*printer, [&](QPrinter &Platform, QWidget *) {
        // Read before the changes below, which overwrite the same three settings.
        seen = Platform.pageLayout().orientation() == QPageLayout::Landscape && Platform.copyCount() == 2 &&
               Platform.pageLayout().pageSize().id() == QPageSize::A5;
        Platform.setPageOrientation(QPageLayout::Portrait);
        Platform.setCopyCount(4);
        Platform.setPageSize(QPageSize(QPageSize::A3));
        Platform.setCollateCopies(true);
        return true;
    });
    EXPECT_TRUE(setup.Execute());
    EXPECT_TRUE(seen);
    EXPECT_EQ(printer->Orientation(), poPortrait);
    EXPECT_EQ(printer->Copies(), 4);
    EXPECT_EQ(printer->SheetSize(), ssDIN_A3);
    EXPECT_EQ(printer->DevMode()->dmCollate, 1);
    // The height is in tenths of a millimetre: upright A3 is 420 mm, hence 4200.
    EXPECT_EQ(printer->SheetHeight(), 4200);
}

// The set-up only stores settings: its dialog is titled as the set-up and confirmed with "OK",
// not as a print, each time it opens.
TEST(ZovPrinterSetup, TheDialogIsTitledAndConfirmedAsTheSetUp)
{
    std::unique_ptr<TPrinter> printer = Laser();
    // A second round with a new set-up object shows that title and button are right on reopening
    // too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QString title;
        QString confirm;
        bool defaultButton = false;
        // Has to be arranged before Execute, which blocks while the modal dialog is open. If no
        // dialog turns up, the strings stay empty and the expectations below fail.
        modaltest::WhenModal<QPrintDialog>(
            [&](QPrintDialog *Dialog) {
                title = Dialog->windowTitle();
                if (auto *box = Dialog->findChild<QDialogButtonBox *>())
                    if (QPushButton *ok = box->button(QDialogButtonBox::Ok)) {
                        confirm = ok->text();
                        defaultButton = ok->isDefault();
                    }
                // Closes the dialog as cancelled, which lets Execute return false.
                Dialog->reject();
            },
            2000);
        // Without a callback the set-up opens its own QPrintDialog.
        TZovPrinterSetup setup(*printer);
        EXPECT_FALSE(setup.Execute());
        EXPECT_EQ(title, QStringLiteral("Drucker einrichten"));
        EXPECT_EQ(confirm, QStringLiteral("OK"));
        EXPECT_TRUE(defaultButton);
    }
}

TEST(ZovPrinterSetup, ACancelledDialogChangesNothing)
{
    std::unique_ptr<TPrinter> printer = Laser();
    // A copy, not a reference, since the comparison afterwards needs the state from before
    // Execute.
    const TDeviceMode before = *printer->DevMode();
    TZovPrinterSetup setup(*printer, [](QPrinter &Platform, QWidget *) {
        Platform.setCopyCount(7);
        Platform.setPageOrientation(QPageLayout::Landscape);
        // The QPrinter has been changed by now, but the cancelled result must keep those changes
        // from the TPrinter.
        return false;
    });
    EXPECT_FALSE(setup.Execute());
    EXPECT_EQ(*printer->DevMode(), before);
}

TEST(ZovPrinterSetup, GreyOfTheDialogReachesTheJob)
{
    FakePrintDevice *device = nullptr;
    std::unique_ptr<TPrinter> printer = Laser(&device);
    TZovPrinterSetup setup(*printer, [](QPrinter &Platform, QWidget *) {
        Platform.setColorMode(QPrinter::GrayScale);
        return true;
    });
    ASSERT_TRUE(setup.Execute());
    EXPECT_EQ(printer->DevMode()->dmColor, DMCOLOR_MONOCHROME);
    // Starting a job makes the fake device record the mode it is given, which shows that the grey
    // setting gets beyond the TPrinter's own DevMode.
    printer->BeginDoc();
    printer->EndDoc();
    EXPECT_EQ(device->JobMode.dmColor, DMCOLOR_MONOCHROME);
    EXPECT_TRUE(device->JobOutputFile.isEmpty());
}

// A queue of the private print server (tools/run-tests.sh names it in CUPS_SERVER): its set-up
// dialog keeps further options for the server, such as the tray.
TEST(ZovPrinterSetup, TrayAndResolutionOfTheFurtherOptionsAreReadBack)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "no private print server (CUPS_SERVER)";
    TPrinter printer(CreateCupsPrintDevice());
    printer.SetPrinterName(QStringLiteral("rig-simplex"));
    ASSERT_EQ(printer.PrinterName(), QStringLiteral("rig-simplex"));
    // Zero means that no such tray was found; the ASSERT after the loop then ends the test. The
    // code is looked up by name, so the test doesn't depend on how the device numbers its trays.
    int32_t manual = 0;
    for (const TDeviceItem &bin : printer.BinNames())
        if (bin.Name == QStringLiteral("manual"))
            manual = bin.Code;
    ASSERT_NE(manual, 0);
    TZovPrinterSetup setup(printer, [](QPrinter &Platform, QWidget *) {
        // Tray and resolution are set as CUPS job options, not through QPrinter's own setters, so
        // this checks that the set-up reads those options back as well.
        SetCupsJobOption(Platform, QStringLiteral("InputSlot"), QStringLiteral("Manual"));
        SetCupsJobOption(Platform, QStringLiteral("Resolution"), QStringLiteral("600x1200dpi"));
        return true;
    });
    ASSERT_TRUE(setup.Execute());
    EXPECT_EQ(printer.PaperSource(), manual);
    // Of 600x1200dpi the first, horizontal figure is expected here and in XResolution.
    EXPECT_EQ(printer.DevMode()->dmPrintQuality, 600);
    EXPECT_EQ(printer.XResolution(), 600);

    // Opened again, the dialog starts from that tray.
    QString slot;
    TZovPrinterSetup again(printer, [&](QPrinter &Platform, QWidget *) {
        const QStringList options = CupsJobOptions(Platform);
        // The options form a flat list of names, each followed by its value, so the tray stands
        // one place after "InputSlot".
        slot = options.value(options.indexOf(QStringLiteral("InputSlot")) + 1);
        return false;
    });
    // The result doesn't matter, as the callback cancels; the call only serves to capture the
    // slot.
    again.Execute();
    EXPECT_EQ(slot, QStringLiteral("Manual"));
}

TEST(ZovPrinterSetup, PrintToFileWritesTheFileOnTheSamePrinterUntilTheNextChoice)
{
    FakePrintDevice *device = nullptr;
    std::unique_ptr<TPrinter> printer = Laser(&device);
    const QString file = QStringLiteral("/tmp/karten-setup.pdf");
    // A file name ending in .pdf switches a QPrinter to PDF output. The TPrinter must nevertheless
    // stay on Laser and take over the file name only.
    TZovPrinterSetup toFile(*printer, [&](QPrinter &Platform, QWidget *) {
        Platform.setOutputFileName(file);
        return true;
    });
    ASSERT_TRUE(toFile.Execute());
    EXPECT_EQ(printer->PrinterName(), QStringLiteral("Laser"));
    EXPECT_EQ(printer->OutputFile(), file);
    EXPECT_TRUE(printer->PrintsToFile());
    printer->BeginDoc();
    printer->EndDoc();
    // Checks the name passed to the fake device, not a file on disk.
    EXPECT_EQ(device->JobOutputFile, file);

    // The dialog shows the file; choosing the printer itself prints on paper again.
    bool shown = false;
    TZovPrinterSetup toPaper(*printer, [&](QPrinter &Platform, QWidget *) {
        // Has to be read before the next line clears the name.
        shown = Platform.outputFileName() == file;
        // The printer is Laser both times, so the emptied file name is what tells paper from file
        // here.
        Platform.setOutputFileName(QString());
        Platform.setPrinterName(QStringLiteral("Laser"));
        return true;
    });
    ASSERT_TRUE(toPaper.Execute());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(printer->OutputFile().isEmpty());
    printer->BeginDoc();
    printer->EndDoc();
    EXPECT_TRUE(device->JobOutputFile.isEmpty());
}

// PrinterProperties follows the same rule as Execute: it returns the callback's answer and takes
// over the page only if that is true.
TEST(ZovPrinterSetup, DocumentPropertiesChangeThePageButNotWhereTheJobsGo)
{
    std::unique_ptr<TPrinter> printer = Laser();
    printer->SetOrientation(poPortrait);
    const auto turn = [](QPrinter &Platform, QWidget *) {
        Platform.setPageOrientation(QPageLayout::Landscape);
        Platform.setPageSize(QPageSize(QPageSize::A5));
        return true;
    };
    EXPECT_TRUE(PrinterProperties(*printer, nullptr, turn));
    EXPECT_EQ(printer->Orientation(), poLandscape);
    EXPECT_EQ(printer->SheetSize(), ssDIN_A5);
    EXPECT_TRUE(printer->OutputFile().isEmpty());
    EXPECT_FALSE(PrinterProperties(*printer, nullptr, [](QPrinter &Platform, QWidget *) {
        Platform.setPageOrientation(QPageLayout::Portrait);
        return false;
    }));
    // Still landscape from the first call, because the second one turned the page to portrait but
    // was cancelled.
    EXPECT_EQ(printer->Orientation(), poLandscape);
}

} // namespace

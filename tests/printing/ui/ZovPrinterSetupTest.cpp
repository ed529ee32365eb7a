#include "ZovPrinterSetup.h"

#include "FakePrintDevice.h"
#include "ZovPrinters.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class SetupEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "printer-setup-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QApplication> FApp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SetupEnvironment);

std::unique_ptr<TPrinter> Laser()
{
    auto device = std::make_unique<FakePrintDevice>();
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
    bool seen = false;
    TZovPrinterSetup setup(*printer, [&](QPrinter &Platform, QWidget *) {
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
    EXPECT_EQ(printer->SheetHeight(), 4200);
}

TEST(ZovPrinterSetup, ACancelledDialogChangesNothing)
{
    std::unique_ptr<TPrinter> printer = Laser();
    const TDeviceMode before = *printer->DevMode();
    TZovPrinterSetup setup(*printer, [](QPrinter &Platform, QWidget *) {
        Platform.setCopyCount(7);
        Platform.setPageOrientation(QPageLayout::Landscape);
        return false;
    });
    EXPECT_FALSE(setup.Execute());
    EXPECT_EQ(*printer->DevMode(), before);
}

} // namespace

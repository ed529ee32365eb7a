/*
 * Checks on a fake print device that FillPaperSizes lists a printer's papers in a combo box and
 * that the box finds and answers an entry by its 16-bit paper code.
 */
#include "PaperSizeComboBox.h"

#include "DataComboBox.h"
#include "FakePrintDevice.h"
#include "ZovPrinters.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class ComboEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so both must outlive this function.
        static int argc = 1;
        static char name[] = "paper-combo-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QApplication> FApp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ComboEnvironment);

TEST(PaperSizeComboBox, TheValueIsThePapersSixteenBitCode)
{
    auto device = std::make_unique<FakePrintDevice>();
    FakeDriver driver;
    driver.Papers.push_back({-300, QStringLiteral("Karte"), 850, 550});
    device->Add(QStringLiteral("Laser"), driver);
    device->Default = QStringLiteral("Laser");
    TPrinter printer(std::move(device));

    TDataComboBox box;
    FillPaperSizes(printer, box, true);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), QStringLiteral("A3"));
    box.SetValue(DMPAPER_A4);
    EXPECT_EQ(box.currentText(), QStringLiteral("A4"));
    EXPECT_EQ(box.Value(), DMPAPER_A4);

    // With false the driver's own paper joins the list. Four entries, not seven, show that filling
    // replaces the old ones.
    FillPaperSizes(printer, box, false);
    ASSERT_EQ(box.count(), 4);
    // A code above 32767 compares as the same 16 bits however it is given.
    box.SetValue(65536 - 300);
    EXPECT_EQ(box.currentText(), QStringLiteral("Karte"));
    // -300 in 16 bits is 65536 - 300 = 65236, the unsigned form that Value answers.
    EXPECT_EQ(box.Value(), 65536 - 300);
}

} // namespace

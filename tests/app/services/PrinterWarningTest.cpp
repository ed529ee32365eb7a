/*
 * Runs PrinterWarningValues against invented printer lists and checks the values for the warning
 * and the printer in use afterwards. Each case's function fills a FakePrintDevice, which then
 * moves into a TPrinter that SetThePrinter installs for the whole program. A usable current
 * printer gives no values; otherwise the first value is the failing printer's name and the second
 * tells what was done or is advised. The installed printer is shared state, so it is removed after
 * each case.
 */
#include "PrinterWarning.h"

#include "FakePrintDevice.h"
#include "ZovPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Recommend = QStringLiteral(
    "Es wird empfohlen einen anderen, verfügbaren Drucker auszuwählen!\r(Einige Funktionen des Programms "
    "könnten sonst fehlerhaft\roder überhaupt nicht funktionieren!)");
const QString NoneLeft =
    QStringLiteral("Aus diesem Grund kann das Dialog-Fenster \"Drucker einrichten\" nicht angezeigt werden!");

struct Case
{
    const char *name;
    std::function<void(FakePrintDevice &)> printers;
    bool autoSelect;
    // No value at all means that there is nothing to warn about, which is not the same as an empty
    // list.
    std::optional<QStringList> values;
    // Left empty, the printer in use afterwards is not checked.
    QString currentAfter;
};

// Adds the printers in the order given and makes the first one the default, so a case's first
// entry is the printer it starts with. An empty list leaves the default alone.
void Printers(FakePrintDevice &d, std::initializer_list<std::pair<const char *, bool>> list)
{
    for (const auto &[name, usable] : list) {
        FakeDriver driver;
        // A driver without a mode is what stands for a printer that cannot be used.
        if (!usable)
            driver.Mode.reset();
        d.Add(QString::fromUtf8(name), driver);
    }
    if (!d.Order.isEmpty())
        d.Default = d.Order.first();
}

class PrinterWarningTest : public ::testing::TestWithParam<Case>
{
protected:
    void TearDown() override { SetThePrinter(nullptr); }
};

TEST_P(PrinterWarningTest, Values)
{
    const Case &c = GetParam();
    auto device = std::make_unique<FakePrintDevice>();
    c.printers(*device);
    // The device must be filled before this step, as ownership passes to the printer and the local
    // pointer is empty afterwards.
    SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    // This call comes before the name is read because it may itself select another printer.
    EXPECT_EQ(PrinterWarningValues(c.autoSelect), c.values);
    if (!c.currentAfter.isEmpty())
        EXPECT_EQ(ThePrinter().PrinterName(), c.currentAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterWarningTest,
    ::testing::Values(Case{"usable",
                           [](FakePrintDevice &d) {
                               Printers(d, {{"Laser", true}});
                           },
                           true, std::nullopt, QStringLiteral("Laser")},
                      Case{"chosenPastFax",
                           [](FakePrintDevice &d) {
                               // With automatic selection the search passes the usable "Büro-FAX"
                               // and stops at "Tinte". The next case has "Fax" as its one
                               // alternative, so upper and lower case both count as a fax.
                               Printers(d, {{"Netz", false}, {"Büro-FAX", true}, {"Tinte", true}});
                           },
                           true,
                           QStringList{
                               QStringLiteral("Netz"),
                               QStringLiteral("Es wurde automatisch der Drucker \"Tinte\" ausgewählt.")},
                           QStringLiteral("Tinte")},
                      Case{"onlyFaxLeft",
                           [](FakePrintDevice &d) {
                               Printers(d, {{"Netz", false}, {"Fax", true}});
                           },
                           true, QStringList{QStringLiteral("Netz"), NoneLeft}, QString()},
                      Case{"recommendWithoutChoosing",
                           [](FakePrintDevice &d) {
                               // "Tinte" would be usable, but without automatic selection "Netz"
                               // stays current and the user gets the recommendation instead.
                               Printers(d, {{"Netz", false}, {"Tinte", true}});
                           },
                           false, QStringList{QStringLiteral("Netz"), Recommend}, QStringLiteral("Netz")},
                      Case{"noOtherPrinter",
                           [](FakePrintDevice &d) {
                               Printers(d, {{"Netz", false}});
                           },
                           true, QStringList{QStringLiteral("Netz"), NoneLeft}, QString()}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace

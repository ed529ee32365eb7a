#include "PrinterFigures.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterFigures, PaperTableAndNames)
{
    struct Case
    {
        TSheetSize size;
        int32_t width, height;
        const char *name;
    } cases[] = {
        {ssUnknown, 0, 0, "unbekannt"},         {ssDIN_A5, 1480, 2100, "DIN A5"},
        {ssDIN_A4, 2100, 2970, "DIN A4"},       {ssDIN_A0, 8410, 11890, "DIN A0"},
        {ssDIN_RA4, 2150, 3050, "DIN R A4"},    {ssDIN_RA0, 8600, 12200, "DIN R A0"},
        {ssDIN_SRA4, 2250, 3200, "DIN SR A4"},  {ssDIN_SRA2, 4500, 6400, "DIN SR A2"},
        {ssDIN_SRA0, 9000, 12800, "DIN SR A0"}, {ssDIN_A3P, 3050, 4570, "DIN A3+"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SheetSizeDims[c.size].Width, c.width);
        EXPECT_EQ(SheetSizeDims[c.size].Height, c.height);
        EXPECT_EQ(SheetSizeName(c.size), QString::fromUtf8(c.name));
    }
    // Each A size is the next larger one halved.
    for (int s = ssDIN_A5; s < ssDIN_A0; ++s)
        EXPECT_EQ(SheetSizeDims[s].Height, SheetSizeDims[s + 1].Width);
    EXPECT_TRUE(SheetSizeName(static_cast<TSheetSize>(SheetSizeCount)).isEmpty());
}

class OffsetPrinter : public IPrinterFigures
{
public:
    int32_t PrinterCount() const override { return 1; }
    QString GetPrinterName() const override { return QStringLiteral("P"); }
    int32_t SheetWidth() const override { return 2100; }
    int32_t SheetHeight() const override { return 2970; }
    int32_t LogOffsetLeft() const override { return 40; }
    int32_t LogOffsetTop() const override { return 30; }
    int32_t LogOffsetRight() const override { return 20; }
    int32_t LogOffsetBottom() const override { return 100; }
};

TEST(PrinterFigures, PrintableAreaAndTheInstalledPrinter)
{
    OffsetPrinter printer;
    EXPECT_EQ(printer.PrintableRect(), (TPrinterRect{40, 30, 2080, 2870}));
    EXPECT_EQ(ThePrinterFigures(), nullptr);
    SetPrinterFigures(&printer);
    EXPECT_EQ(ThePrinterFigures(), &printer);
    SetPrinterFigures(nullptr);
    EXPECT_EQ(ThePrinterFigures(), nullptr);
}

} // namespace

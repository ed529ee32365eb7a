#include "PrinterFigures.h"

const std::array<TSheetDims, SheetSizeCount> SheetSizeDims = {{
    {0, 0},
    {1480, 2100},
    {2100, 2970},
    {2970, 4200},
    {4200, 5940},
    {5940, 8410},
    {8410, 11890},
    {2150, 3050},
    {3050, 4300},
    {4300, 6100},
    {6100, 8600},
    {8600, 12200},
    {2250, 3200},
    {3200, 4500},
    {4500, 6400},
    {6400, 9000},
    {9000, 12800},
    {3050, 4570},
}};

QString SheetSizeName(TSheetSize Size)
{
    static const char *const Names[SheetSizeCount] = {
        "unbekannt", "DIN A5",    "DIN A4",    "DIN A3",    "DIN A2",    "DIN A1",
        "DIN A0",    "DIN R A4",  "DIN R A3",  "DIN R A2",  "DIN R A1",  "DIN R A0",
        "DIN SR A4", "DIN SR A3", "DIN SR A2", "DIN SR A1", "DIN SR A0", "DIN A3+",
    };
    if (Size >= SheetSizeCount)
        return QString();
    return QString::fromLatin1(Names[Size]);
}

namespace {
IPrinterFigures *CurrentPrinter = nullptr;
}

IPrinterFigures *ThePrinterFigures()
{
    return CurrentPrinter;
}

void SetPrinterFigures(IPrinterFigures *Printer)
{
    CurrentPrinter = Printer;
}

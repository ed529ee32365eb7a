/*
 * Lists the printer's papers in the box and lets two callbacks translate between an entry's paper
 * record and its code.
 */
#include "PaperSizeComboBox.h"

#include "DataComboBox.h"
#include "ZovPrinters.h"

void FillPaperSizes(const TPrinter &Printer, TDataComboBox &ComboBox, bool NurDINFormate)
{
    TStringItems<const TPaperSize> lines;
    Printer.FillPaperSizes(lines, NurDINFormate);
    ComboBox.clear();
    for (const auto &line : lines)
        ComboBox.AddItem(line.Text, const_cast<TPaperSize *>(line.Object));
    ComboBox.OnGetValue = [](QWidget *, void *Data, int32_t &Value) {
        Value = static_cast<uint16_t>(static_cast<const TPaperSize *>(Data)->psPaperSize);
    };
    ComboBox.OnSetValue = [](QWidget *, void *Data, int32_t Value, bool &Match) {
        // Both sides are cut to 16 unsigned bits, so a value of -1 matches code 65535.
        Match = static_cast<uint16_t>(static_cast<const TPaperSize *>(Data)->psPaperSize) ==
                static_cast<uint16_t>(Value);
    };
}

#pragma once

// The current printer's papers in a data combo box, for the dialogs that choose a paper.

class TDataComboBox;
class TPrinter;

// Every paper (or only those of a DIN size) with its name; the box's value is the paper's
// 16-bit code. The entries point into the printer's list: fill again when the printer changes.
void FillPaperSizes(const TPrinter &Printer, TDataComboBox &ComboBox, bool NurDINFormate);

#pragma once

#include <QStringList>

#include <optional>

class TExtDialog;

// The dialog's two values when the current printer cannot be used: its name and what happens
// now. With AutoSelect the first printer without "fax" in its name is made current. None when
// the current printer is usable.
std::optional<QStringList> PrinterWarningValues(bool AutoSelect);
// Shows the warning through Dialog when the current printer cannot be used.
void ShowPrinterWarning(TExtDialog &Dialog, bool AutoSelect);

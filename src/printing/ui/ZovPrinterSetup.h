#pragma once

// The platform's printer set-up dialog for the printer object: the dialog works on a platform
// printer, which gets the object's printer and settings first and gives them back when the user
// confirms.

#include <QPrinter>

#include <functional>

class QWidget;
class TPrinter;

// Copies printer, orientation, paper, scale, copies, tray, quality, colour, duplex and collation.
void PushToPlatformPrinter(TPrinter &Printer, QPrinter &Platform);
void PullFromPlatformPrinter(TPrinter &Printer, const QPrinter &Platform);

class TZovPrinterSetup
{
public:
    // Runs the dialog on the platform printer; true when confirmed.
    using TRunDialog = std::function<bool(QPrinter &Platform, QWidget *Parent)>;

    explicit TZovPrinterSetup(TPrinter &Printer, TRunDialog Run = {});
    bool Execute(QWidget *Parent = nullptr);

private:
    TPrinter &FPrinter;
    TRunDialog FRun;
};

// The document properties of the current printer (paper, orientation, margins) in the platform's
// page set-up dialog; true when confirmed, and then the object takes them. Run stands in for the
// dialog.
bool PrinterProperties(TPrinter &Printer, QWidget *ParentWindow,
                       const TZovPrinterSetup::TRunDialog &Run = TZovPrinterSetup::TRunDialog());

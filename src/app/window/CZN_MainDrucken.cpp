/*
 * Prints the layout on the current printer or on another one chosen by index, runs the printer
 * set-up, and shows the current printer's name on the print action. DruckenAuf wraps DateiDrucken
 * in a temporary change of the shared printer object. Both bring the print hint and the layout up
 * to date even when printing throws, and the error then goes on to the caller.
 */
#include "CZN_Main.h"

#include "CZN_LayoutBlatt.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "MainDialogs.h"
#include "PrintRun.h"
#include "PrinterWarning.h"
#include "Status.h"
#include "ZovPrinterSetup.h"
#include "ZovPrinters.h"

#include <QAction>

#include <exception>
#include <optional>

namespace {

// The cast gives null when the status form is of another type. The hooks test for that, so a run
// without a status window just shows no progress.
TFrmStatusWindow *StatusWindow()
{
    return dynamic_cast<TFrmStatusWindow *>(&FrmStatus());
}

} // namespace

void TFrmMain::DateiDrucken()
{
    const TPrintRunHooks hooks{[this] { return MainDialog(mdDruckerInformation).Execute() == mrYes; },
                               [](int32_t MaxValue) {
                                   if (TFrmStatusWindow *status = StatusWindow())
                                       status->ShowStatus(QString(), MaxValue);
                               },
                               [](const QString &Text) {
                                   if (TFrmStatusWindow *status = StatusWindow())
                                       status->ChangeText(Text);
                               },
                               [] {
                                   if (TFrmStatusWindow *status = StatusWindow())
                                       status->Hide(true);
                               }};
    try {
        ExecuteDrucken(this, hooks);
    } catch (...) {
        // The dialog may have made another printer current.
        UpdatePrintHint();
        RepaintLayout();
        throw;
    }
    UpdatePrintHint();
    RepaintLayout();
}

void TFrmMain::DruckenAuf(int32_t Index)
{
    TPrinter &printer = ThePrinter();
    const int32_t previous = printer.PrinterIndex();
    const QString previousFile = printer.OutputFile();
    // Selecting a printer gives it the driver's settings: the set-up's choices of the current one
    // come back with it.
    const std::optional<TDeviceMode> previousMode = printer.DevMode();
    std::exception_ptr error;
    try {
        // Choosing the printer that is already current skips the switch, so its settings are not
        // replaced by the driver's.
        if (Index != previous)
            printer.SetPrinterIndex(Index);
        DateiDrucken();
    } catch (...) {
        // The error is held back, because the former printer has to be restored before the caller
        // hears of it.
        error = std::current_exception();
    }
    // The former printer comes back, with its settings and the layout's orientation, whatever
    // happened.
    try {
        // The comparison is with the printer in use now, not with Index: the print dialog may have
        // changed it even when Index was the current one.
        if (printer.PrinterIndex() != previous) {
            // The printer comes first and its mode after it, since selecting a printer loads the
            // driver's settings over whatever was set before.
            printer.SetPrinterIndex(previous);
            printer.SetOutputFile(previousFile);
            if (previousMode)
                printer.SetDevMode(*previousMode);
        }
        if (const TCZNLayout *layout = GetLayout())
            printer.SetOrientation(layout->GetOrientation());
    } catch (...) {
        // An error from printing takes precedence; one from restoring is kept only when printing
        // went through.
        if (!error)
            error = std::current_exception();
    }
    UpdatePrintHint();
    RepaintLayout();
    if (error)
        std::rethrow_exception(error);
}

void TFrmMain::DruckerEinrichten()
{
    ShowPrinterWarning(MainDialog(mdDruckerHinweis), true);
    TZovPrinterSetup setup(ThePrinter());
    setup.Execute(this);
    ShowPrinterWarning(MainDialog(mdDruckerHinweis), false);
    BuildPrinterMenu();
    UpdatePrintHint();
    if (TCZNLayout *layout = GetLayout()) {
        // The layout decides the orientation, so it is set again after whatever was chosen in the
        // set-up.
        ThePrinter().SetOrientation(layout->GetOrientation());
        layout->CheckLastRow();
    }
    RepaintLayout();
}

void TFrmMain::UpdatePrintHint()
{
    QString printer;
    if (FPrinterFound)
        try {
            // A name that cannot be read leaves the string empty, and the hint is then empty
            // instead of an error being raised.
            printer = ThePrinter().PrinterName();
        } catch (const std::exception &) {
        }
    QAction *action = Action(QStringLiteral("AcDateiDrucken"));
    action->setToolTip(printer);
    action->setProperty("hint", printer);
}

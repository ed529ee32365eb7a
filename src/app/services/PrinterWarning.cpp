/*
 * Checks whether the current printer can be used and, if not, builds the two values of the
 * warning: the printer's name and a sentence on what happens now. AutoSelect may switch to another
 * printer only after that check has failed, so a usable printer is not replaced.
 */
#include "PrinterWarning.h"

#include "Exceptions.h"
#include "ExtDlg.h"
#include "ZovPrinters.h"

namespace {

// No printer at all raises while the printer object is made: that printer is not usable either.
bool CurrentPrinterUsable(QString &Name)
{
    try {
        if (PrinterAvailable())
            return true;
        // Read before any automatic choice, so the warning names the printer that failed; the name
        // stays empty when EPrinter is raised first.
        Name = ThePrinter().PrinterName();
    } catch (const EPrinter &) {
    }
    return false;
}

QString AutoSelectedText()
{
    try {
        if (SelectNonFaxPrinter())
            return QStringLiteral("Es wurde automatisch der Drucker \"%1\" ausgewählt.").arg(ThePrinter().PrinterName());
    } catch (const EPrinter &) {
    }
    // Reached both when no printer could be selected and when EPrinter was raised.
    return QStringLiteral("Aus diesem Grund kann das Dialog-Fenster \"Drucker einrichten\" nicht angezeigt werden!");
}

} // namespace

std::optional<QStringList> PrinterWarningValues(bool AutoSelect)
{
    QString name;
    if (CurrentPrinterUsable(name))
        return std::nullopt;
    if (AutoSelect)
        return QStringList{name, AutoSelectedText()};
    return QStringList{name, QStringLiteral("Es wird empfohlen einen anderen, verfügbaren Drucker auszuwählen!\r"
                                            "(Einige Funktionen des Programms könnten sonst fehlerhaft\r"
                                            "oder überhaupt nicht funktionieren!)")};
}

void ShowPrinterWarning(TExtDialog &Dialog, bool AutoSelect)
{
    const std::optional<QStringList> values = PrinterWarningValues(AutoSelect);
    if (!values)
        return;
    Dialog.ExecuteParams(TFormatArgs(values->begin(), values->end()));
}

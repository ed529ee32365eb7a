#pragma once

// What the current printer reports of itself: its kind, its landscape rotation, and for portrait
// and landscape the sheet, the printable size, the resolution and the unprintable margins.
// Choosing another printer here makes it the printer object's current one.

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class TPrinter;

// "Plotter", "Raster-Anzeige", "Raster-Drucker", ...; the number itself outside 0 to 6.
QString TechnologyName(int32_t Technology);

class TDlgPrinterInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgPrinterInfo(TPrinter &Printer, QWidget *Parent = nullptr);

    // Shows the dialog for the printer object; true when closed with OK.
    static bool Execute(TPrinter &Printer, QWidget *Parent = nullptr);
    // Fills every text from the printer object; the orientation is the one it had before, also
    // when the printer raises.
    void ShowPrinterInfo();

    // Shows a printer error; a message box unless tests put another in.
    static void SetErrorHandler(std::function<void(QWidget *, const QString &)> Handler);

private:
    struct TFormatTexts
    {
        QLabel *Breite, *Hoehe, *DruckBreite, *DruckHoehe, *HAufloesung, *VAufloesung, *RandOben, *RandLinks,
            *RandUnten, *RandRechts;
    };
    TFormatTexts AddGroup(const QString &Title, QChar Tag);
    void FillGroup(const TFormatTexts &Texts, bool Landscape, int32_t Rotation);
    void PrinterChosen(int Index);
    void ReportError(const QString &Message);

    TPrinter &FPrinter;
    QComboBox *CBDrucker;
    QLabel *TxtType;
    QLabel *TxtDrehung;
    TFormatTexts FHoch{};
    TFormatTexts FQuer{};
};

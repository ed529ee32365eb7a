#pragma once

// The dialog before every print run: printer and its set-up, the run's cut guides with their
// thickness and colour, the quantity as cards or sheets, and for cards with a back side duplex or
// the sides to print. Its results are the shared values below, which the print run reads. Main
// thread only.

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;
class TCustomSpeedBtn;
class TDataComboBox;
class TFloatInput;
class TImgSpeedBtn;
class TInfoLabel;
class TIntInput;
class TMyCheckBox;
class TMyRadioButton;
class TVisiBlatt;
class TZovColorBox;
class TZovGroupBox;
class TZovPanel;

// Cards to print; 0 when sheets were chosen. Starts at 1.
extern int32_t DruckKarten;
// Sheets to print; 0 when cards were chosen. Starts at 1.
extern int32_t DruckBlaetter;
// The run's cut guides: inner marks, outer marks, cut lines.
extern bool SchnittMarkenInnen;
extern bool SchnittMarkenAussen;
extern bool SchnittLinien;
// Both sides in one job through the printer's duplex function.
extern bool DruckDuplex;
// Without duplex: print the fronts, print the backs.
extern bool DruckVorderseiten;
extern bool DruckRueckseiten;

// Back to the values of a program that has just started.
void ResetDruckWerte();

class TDlgDrucken : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgDrucken(QWidget *Parent = nullptr);
    ~TDlgDrucken() override;

    // Shows the dialog; true when the user pressed "Drucken" (the shared values then hold the
    // choice).
    static bool Execute(QWidget *Parent = nullptr);

    // The values on opening: the layout's sheet, the printer list, options and quantities.
    void Open();
    // Writes the choice back; Confirmed for "Drucken".
    void Close(bool Confirmed);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildControls();
    // Cards on one sheet: every row, or all but the last when it is not used.
    int32_t KartenProBlatt() const;
    int32_t UsedRows() const;
    // The printer decides whether the last row is used, with PreparePrinter set up as the run
    // sets it up first.
    void CheckLastRow(bool PreparePrinter);
    void ShowAnzBlaetter();
    void ShowAnzKarten();
    void AnzahlChosen();
    int32_t GewaehlteAnzahl() const;
    void UpdateBeidseitig();
    void UpdateOK();
    void PrinterChosen();
    void PrinterChanged();
    void DruckerEinrichten();
    void CutGuideClicked(TImgSpeedBtn *Button);
    void LabelClicked(TImgSpeedBtn *Button);
    void ShowRangeError(const QString &MinValue, const QString &MaxValue);

    TVisiBlatt *FVisiBlatt = nullptr;
    bool FUseLastRow = true;
    int32_t FPrinterIndex = -1;
    bool FHatRueckseite = false;

    TDataComboBox *CBDrucker;
    TImgSpeedBtn *BtnDruckerEinrichten;
    TZovGroupBox *GBOptionen;
    TImgSpeedBtn *BtnSMarkenA;
    TImgSpeedBtn *BtnSMarkenI;
    TImgSpeedBtn *BtnSchnittL;
    TZovGroupBox *GBLinien;
    TFloatInput *FIDicke;
    TZovColorBox *CBFarbe;
    TMyRadioButton *RBAnzKarten;
    TZovPanel *PnAnzKarten;
    TIntInput *IIAnzKarten;
    TInfoLabel *TxtAnzBlaetter;
    TMyRadioButton *RBAnzBlaetter;
    TZovPanel *PnAnzBlaetter;
    TIntInput *IIAnzBlaetter;
    TInfoLabel *TxtAnzKarten;
    TZovGroupBox *GBBeidseitig;
    TMyCheckBox *CBDuplexDruck;
    TZovPanel *PnKeinDuplex;
    TMyCheckBox *CBVorderseiten;
    TMyCheckBox *CBRueckseiten;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BtnHelp;
};

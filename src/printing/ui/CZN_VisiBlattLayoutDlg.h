#pragma once

// Defines or changes one card sheet of the catalogue: maker, name, paper format, card size,
// margins, counts and gaps, with a live picture of the sheet and a test print. Lengths are shown
// in millimetres and kept in the sheet in tenths of a millimetre. Main thread only.

#include "PrinterFigures.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QLineEdit;
class QPainter;
class QPushButton;
class TDataComboBox;
class TFloatInput;
class TIntInput;
class TMyCheckBox;
class TPreview;
class TVisiBlatt;
class TZovPanel;
class TCustomInput;
struct THerstellerInfo;

// The measurement being edited, drawn into the sheet picture as a dimension line.
enum TBemassung : uint8_t {
    bmKeine,
    bmBHoehe,
    bmBBreite,
    bmHoehe,
    bmBreite,
    bmRandL,
    bmRandO,
    bmSpAbst,
    bmReiAbst
};

class TDlgVisiBlattLayout : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgVisiBlattLayout(QWidget *Parent = nullptr);
    ~TDlgVisiBlattLayout() override;

    // Edits VisiBlatt (not owned); true when the user confirmed a change, which is then written
    // into the sheet.
    static bool Execute(TVisiBlatt *VisiBlatt, QWidget *Parent = nullptr);

    // Shows the sheet's values; the sheet itself is changed only by WriteBack.
    void Open(TVisiBlatt *VisiBlatt);
    void WriteBack();
    bool Geaendert() const { return FGeaendert; }
    TBemassung Bemassung() const { return FBemassung; }
    TPreview *Preview() const { return FPreview; }
    // The sheet picture in tenths of a millimetre.
    void PaintSheet(QPainter &Canvas) const;
    // The numbered card outlines on the chosen printer; errors are shown and end nothing else.
    void Testdruck();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    TFloatInput *AddLength(const QString &Name, double Min, double Max, int Precision, TBemassung Tag);
    void BuildControls();
    void FormatChosen();
    void ApplyFormat();
    void UpdateOkEnabled();
    void Changed(bool Repaint);
    void Confirm();
    void AddHersteller();
    void ShowRangeError(const QString &MinValue, const QString &MaxValue);
    void ShowError(const QString &Message);
    bool InKatalog() const;
    void FillHersteller(THerstellerInfo *Selected);
    THerstellerInfo *SelectedHersteller() const;
    void PaintDimensionLine(QPainter &Canvas) const;

    bool FGeaendert = false;
    bool FUpdating = false;
    TBemassung FBemassung = bmKeine;
    TVisiBlatt *FVisiBlatt = nullptr;
    float FAnwBreite = 0;
    float FAnwHoehe = 0;

    QLineEdit *EdtBezeichnung;
    TDataComboBox *CBHersteller;
    QPushButton *BtnAddHersteller;
    TDataComboBox *CBBlattFormat;
    TZovPanel *PnBreiteHoehe;
    TFloatInput *FIBlattBreite;
    TFloatInput *FIBlattHoehe;
    TFloatInput *FIHoehe;
    TFloatInput *FIBreite;
    TFloatInput *FIRandOben;
    TFloatInput *FIRandLinks;
    TIntInput *IISpalten;
    TIntInput *IIReihen;
    TFloatInput *FISpAbst;
    TFloatInput *FIReiAbst;
    TMyCheckBox *CBKlappkarte;
    TZovPanel *PnPreview;
    TPreview *FPreview;
    QPushButton *BtnTestdruck;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;
};

// The formats a sheet can have, in the order of the format list.
struct TBlattFormatEintrag
{
    const char16_t *Caption;
    TSheetSize SheetSize;
};
extern const TBlattFormatEintrag BlattFormate[8];

#pragma once

// Chooses the card sheet of a layout from the catalogue by maker, and the layout's sheet options:
// default font, sheet turned by 90 degrees, unprintable last row left out, back side used. New
// and changed sheets are stored in the catalogue file at once; the layout changes only when the
// dialog is closed with "&Übernehmen". Main thread only.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class TCZNLayout;
class TDataComboBox;
class TFloatInput;
class TFontInfo;
class TInfoLabel;
class TIntInput;
class TMyCheckBox;
class TMyComboBox;
class TMyListBox;
class TVisiBlatt;
class TZovColorBox;
class TZovPanel;
struct THerstellerInfo;

class TDlgLayoutBlatt : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgLayoutBlatt(QWidget *Parent = nullptr);
    ~TDlgLayoutBlatt() override;

    // Neu: Layout is a new layout. True when closed with "&Übernehmen"; AnderesBlatt then tells
    // whether the sheet, its turn or the use of the back side changed.
    static bool Execute(TCZNLayout *Layout, bool Neu, bool &AnderesBlatt, QWidget *Parent = nullptr);

    // The font dialog; answers false (nothing chosen) until the property editors put theirs in.
    using TFontDialog = std::function<bool(const QString &Title, TFontInfo &FontInfo, const QString &Text)>;
    static void SetFontDialog(TFontDialog Dialog);

    void Open(TCZNLayout *Layout, bool Neu);
    // Writes the choice into the layout (closing with "&Übernehmen").
    void Apply(bool &AnderesBlatt);
    // The layout's own sheet was changed in the catalogue while the dialog was open.
    bool EigenesBlattGeaendert() const { return FEigenesBlattGeaendert; }
    TVisiBlatt *VisiBlatt() const { return FVisiBlatt; }
    const TFontInfo &FontInfo() const { return *FFontInfo; }

private:
    void BuildControls();
    void FillHersteller();
    void FillBlaetter();
    void ShowInfos();
    // The sheet of the highlighted row; null while no row is highlighted (the list's current
    // row alone, as the keyboard's focus sets it, chooses nothing).
    TVisiBlatt *SelectedBlatt() const;
    void HerstellerChosen();
    void NeuesBlatt();
    void BlattAendern();
    void SaveKatalog();
    void FontNameChosen();
    void FontStyleChosen();
    void ShowFont();
    void UpdateSample();
    void SchriftClicked();
    void Confirm();
    void ShowRangeError(const QString &MinValue, const QString &MaxValue);
    void ShowError(const QString &Message);
    int32_t StyleBits() const;

    THerstellerInfo *FHersteller = nullptr;
    TVisiBlatt *FVisiBlatt = nullptr;
    bool FNeu = false;
    TCZNLayout *FOldLayout = nullptr;
    std::unique_ptr<TFontInfo> FFontInfo;
    bool FUpdating = false;
    bool FEigenesBlattGeaendert = false;

    TDataComboBox *CBHersteller;
    TMyListBox *LBVisiBlaetter;
    QPushButton *BtnNeu;
    QPushButton *BtnAendern;
    TInfoLabel *TxtBreite;
    TInfoLabel *TxtHoehe;
    TInfoLabel *TxtSpalten;
    TInfoLabel *TxtReihen;
    TInfoLabel *TxtGroesse;
    TMyComboBox *CBFontName;
    TDataComboBox *CBFontStyle;
    TFloatInput *FIFontSize;
    TZovColorBox *CBFontColor;
    QPushButton *BtnSchrift;
    TZovPanel *PnFontPreview;
    TMyCheckBox *CBBlattKippen;
    TMyCheckBox *CBLetzteReihe;
    TZovPanel *PnLetzteReihe;
    TIntInput *IILetzteReihe;
    TMyCheckBox *CBVerwRueckseite;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;
};

/*
 * Declares a frame that edits a TSchriftInfo owned by someone else, writing changes into it as
 * they are made. The owner sets the callbacks, passes the info to SetInfos and reads the info
 * again when OnChange arrives; there is no separate step to apply or cancel. The frame does not
 * watch the info, so after a change made elsewhere SetInfos has to be called again to refresh the
 * controls.
 */
#pragma once

// The text effects of a text-bearing field, edited in place on five pages: one effect around
// the glyphs, outline lines, the text fill, a background behind the text and the dancing
// characters.

#include "MyGDIPAPI.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QStackedWidget;
class TDataComboBox;
class TFloatInput;
class TFraTanzendeZeichen;
class TImgButton;
class TImgSpeedBtn;
class TMyCheckBox;
class TMyPageControl;
class TMyRadioButton;
class TMyTabSheet;
class TSchriftFarbenListe;
class TSchriftInfo;
class TStripGrid;
class TZovColorBox;
class TZovGroupBox;
class TZovPanel;

// The controls are public, so code outside can reach them directly. They belong to the Qt widget
// tree below this frame and must not be deleted through these pointers.
class TFraSchriftEffekte : public QWidget
{
    Q_OBJECT

public:
    explicit TFraSchriftEffekte(QWidget *Parent = nullptr);
    ~TFraSchriftEffekte() override;

    // Shows Info (also on the dancing characters page) and edits it from now on; reports
    // nothing.
    void SetInfos(TSchriftInfo *Info);
    // Returns the pointer last given to SetInfos, null before the first call. Ownership stays with
    // the caller.
    TSchriftInfo *Info() const { return FInfo; }
    // The help topic of the page shown.
    int HelpContext() const { return FHelpContext; }

    // Called after the new value has been stored, so the receiver can read it from Info(). Sender
    // is this frame, not the control that was edited.
    std::function<void(QObject *Sender)> OnChange;
    // Called while text is being typed, when the info may still hold the old value. It stays
    // silent while SetInfos fills the controls.
    std::function<void(QObject *Sender)> OnChangeInput;
    // The number of characters of the field's text; 4 when unset.
    std::function<int(QObject *Sender)> OnGetCharCount;

    // Has no initial value here, like the control pointers after it; the constructor and the Build
    // methods it calls assign them.
    TMyPageControl *PCSchriftEffekte;
    TMyTabSheet *TSEffekte;
    TMyTabSheet *TSUmriss;
    TMyTabSheet *TSFuellung;
    TMyTabSheet *TSHintergrunrd;
    TMyTabSheet *TSTanzende;

    // "Effekte"
    TMyRadioButton *RBOhneEffekt;
    TMyRadioButton *RBSchatten;
    TMyRadioButton *RBRelief;
    TMyRadioButton *RBGravur;
    TMyRadioButton *RBExtruiert;
    TMyRadioButton *RBGluehen;
    TZovPanel *PnSchatten;
    TFloatInput *FISchatten;
    TZovColorBox *CBSchatten;
    // Shared by relief and engraving, which have no separate values.
    TZovPanel *PnRelief;
    TFloatInput *FIRelief;
    TZovColorBox *CBReliefHell;
    TZovColorBox *CBReliefDunkel;
    TZovPanel *PnExtruiert;
    TFloatInput *FIExtruiert;
    TZovColorBox *CBExtruiert;
    TZovPanel *PnGluehen;
    TFloatInput *FIGluehen;
    TZovColorBox *CBGluehen;
    TZovGroupBox *GBEffekte;
    TImgSpeedBtn *BtnEffektUR;
    TImgSpeedBtn *BtnEffektUL;
    TImgSpeedBtn *BtnEffektOL;
    TImgSpeedBtn *BtnEffektOR;
    TMyCheckBox *CBHarterRand;

    // "Umrisslinien"
    TMyRadioButton *RBOhneUmriss;
    TMyRadioButton *RBEinfLinie;
    TMyRadioButton *RBDoppelLinie;
    TMyRadioButton *RBGluehLinie;
    TMyRadioButton *RBMehrfLinie;
    // Also enabled for the multicoloured outline, which uses the width but not the colour.
    TZovPanel *PnLinie1;
    TFloatInput *FIBreiteUL1;
    TZovColorBox *CBFarbeUl1;
    TZovPanel *PnLinie2;
    TFloatInput *FIBreiteUL2;
    TZovColorBox *CBFarbeUL2;
    TZovPanel *PnGluehLinie;
    TFloatInput *FIBreiteGL1;
    TZovColorBox *CBFarbeGL1;
    TFloatInput *FIBreiteGL2;
    TZovColorBox *CBFarbeGL2;
    TMyCheckBox *CBAbgerundet;
    TSchriftFarbenListe *PnMehrfLinie;
    // This and the following pointers of the group lead into PnMehrfLinie; they are shortcuts to
    // its controls, not further controls.
    TStripGrid *DGMULColors;
    TZovColorBox *CBMULCurrentColor;
    TImgSpeedBtn *BtnMULColorAppend;
    TImgSpeedBtn *BtnMULColorInsert;
    TImgSpeedBtn *BtnMULColorDelete;
    TImgButton *BtnMULAnzahl;
    TImgButton *BtnMULZufall;
    TDataComboBox *CBMULColorRange;
    TMyCheckBox *CBMULGrayAllowed;
    TMyCheckBox *CBMULOszilieren;

    // "Füllung"
    TMyRadioButton *RBSchriftfarbe;
    TMyRadioButton *RBOhneFuellung;
    TMyRadioButton *RBMaske;
    TMyRadioButton *RBHintergrund;
    TMyRadioButton *RBFuellung;
    TMyRadioButton *RBMehrfarbig;
    TZovPanel *PnTextFuelllung;
    // Declared as a plain QWidget because the actual preview class is local to the source file.
    // Callers can do no more with it than repaint or place it.
    QWidget *PBPreview;
    TImgButton *BtnFuellung;
    TDataComboBox *CBRotFuellung;
    TSchriftFarbenListe *PnMehrfFuellung;
    // Shortcuts into PnMehrfFuellung, like those for the outline list.
    TStripGrid *DGMFFColors;
    TZovColorBox *CBMFFCurrentColor;
    TImgSpeedBtn *BtnMFFColorAppend;
    TImgSpeedBtn *BtnMFFColorInsert;
    TImgSpeedBtn *BtnMFFColorDelete;
    TImgButton *BtnMFFAnzahl;
    TImgButton *BtnMFFZufall;
    TDataComboBox *CBMFFColorRange;
    TMyCheckBox *CBMFFGrayAllowed;
    TMyCheckBox *CBMFFOszilieren;

    // "Texthintergrund"
    TMyRadioButton *RBHGOhne;
    TMyRadioButton *RBHGGluehen;
    TMyRadioButton *RBHGOversized;
    TMyRadioButton *RBHGPolygon;
    TZovPanel *PnHGGluehen;
    TFloatInput *FIHGGluehen;
    TZovColorBox *CBHGGluehen;
    TZovPanel *PnHGOversized;
    TFloatInput *FIHGOversized;
    TZovColorBox *CBHGOversized;
    TZovPanel *PnHGPolygon;
    TDataComboBox *CBHGPolygonForm;
    TFloatInput *FIHGPolySizeX;
    TFloatInput *FIHGPolySizeY;
    TFloatInput *FIHGPolyVerlauf;
    TZovColorBox *CBHGPolygon;
    TMyCheckBox *CBHGPolyKomplett;
    // Shows one of the five pages below, chosen by ShowFormSize from the background form.
    QStackedWidget *PCFormSize;
    QWidget *TSNoSize;
    QWidget *TSRoundSize;
    QWidget *TSLevelSize;
    QWidget *TSHexaSize;
    QWidget *TSBulgeSize;
    TFloatInput *FIHGRoundSize;
    TFloatInput *FIHGLevelSize;
    TFloatInput *FIHGHexaSize;
    TFloatInput *FIHGBulgeSize;

    // "Tanzende Zeichen"
    TFraTanzendeZeichen *FraTanzendeZeichen;

private:
    void BuildEffekte();
    void BuildUmriss();
    void BuildFuellung();
    void BuildHintergrund();
    // Write receives tenths of a millimetre: an entry of 1.5 arrives as 15.
    TFloatInput *MmInput(QWidget *Parent, int X, int Y, std::function<void(TSchriftInfo &, float)> Write);
    // Min and Max are in percent, while Write receives a fraction: 50 arrives as 0.5.
    TFloatInput *PercentInput(QWidget *Parent, int X, int Y, int Min, int Max,
                              std::function<void(TSchriftInfo &, float)> Write);
    TZovColorBox *ColorBox(QWidget *Parent, int X, int Y, std::function<void(TSchriftInfo &, ARGB)> Write);
    // The direction buttons in the order of the direction values.
    std::array<TImgSpeedBtn *, 4> RichtungButtons() const;
    // The four Enable methods read FInfo, so a new choice has to be stored before they are called.
    // They accept a null FInfo.
    void EnableEffekte();
    void EnableUmriss();
    void EnableFuellung();
    void EnableHintergrund();
    void ShowFormSize();
    void PageChanged(int Index);
    // The frame grows to the tallest page's controls.
    void FitToPages();
    void EditFuellung();
    void DoChange();
    void DoInput();

    // Not owned and not deleted here. The info must stay alive while it is set, since handlers and
    // the preview use it at any time.
    TSchriftInfo *FInfo = nullptr;
    // True while SetInfos fills the controls; the handlers test it to tell loading from an edit by
    // the user.
    bool FChanging = false;
    // Starts with the topic of the first page, the same value the constructor sets through
    // PageChanged(0).
    int FHelpContext = 45;
};

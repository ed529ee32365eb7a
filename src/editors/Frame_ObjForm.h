#pragma once

// The frame that edits the outline kind of a form field and that kind's settings: sides and
// corner rounding of the rectangles, corners and points of polygons and stars, the indentation
// of crosses, parallelogram and trapezoid, the rim of the boards and the diagonal stripe. Every
// change is written into the field at once and reported with OnFormChanged. Lengths are shown in
// millimetres and stored in tenths of a millimetre.

#include "FeldForm.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class TDataComboBox;
class TFloatInput;
class TFraLageGroesse;
class TFraTextInfos;
class TIntInput;
class TMyCheckBox;
class TMyPageControl;
class TMyRadioButton;
class TMyTabSheet;
class TZovCheckPanel;
class TZovColorBox;
class TZovGroupBox;
class TZovPanel;

class TFraObjForm : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjForm(QWidget *Parent = nullptr);
    ~TFraObjForm() override;

    // Shows Feld and edits it from now on; the position frame's height row and the text
    // direction frame's special directions follow the kind. Either frame may be missing.
    // Reports nothing but the kind's help topic.
    void SetInfos(TFeldForm *Feld, TFraTextInfos *FraTextInfos, TFraLageGroesse *FraLageGroesse);

    TFeldForm *Feld() const { return FFeld; }
    int32_t HelpContext() const { return FHelpContext; }

    std::function<void(QObject *Sender)> OnFormChanged;
    std::function<void(QObject *Sender, int32_t HelpContext)> OnHelpContext;

    TDataComboBox *CBFormType;
    TMyPageControl *PCForm;

    TMyTabSheet *TSSimply;
    TMyCheckBox *CBGleichseitig;
    TZovGroupBox *GBEffektEcken;
    TMyCheckBox *CBEckeOL;
    TMyCheckBox *CBEckeUL;
    TMyCheckBox *CBEckeOR;
    TMyCheckBox *CBEckeUR;
    TZovPanel *PnRundung;
    QLabel *LbRundung;
    TMyRadioButton *RBRundungG;
    TZovPanel *PnRundungG;
    TFloatInput *FIRundungG;
    TMyRadioButton *RBRundungU;
    TZovPanel *PnRundungU;
    TFloatInput *FIRundungH;
    TFloatInput *FIRundungV;

    TMyTabSheet *TSPolygon;
    QLabel *LbEcken;
    TIntInput *IIEcken;
    TIntInput *IIDrehung;
    TZovPanel *PnSchaerfe;
    TIntInput *IISchaerfe;
    TZovPanel *PnAbrundung;
    TIntInput *IIAbrundung;

    TMyTabSheet *TSKreuz;
    TMyRadioButton *RBKrRelativ;
    TZovPanel *PnKrRelativ;
    TIntInput *IIKrRelativ;
    TMyRadioButton *RBKrFest;
    TZovPanel *PnKrFest;
    TFloatInput *FIKrFest;

    TMyTabSheet *TSParalell;
    QLabel *LbRelBasis1;
    TIntInput *IIRelBasis;
    QLabel *LbRelBasis2;
    TZovGroupBox *GBParDrehung;
    TMyRadioButton *RBParDrehung0;
    TMyRadioButton *RBParDrehung90;
    TMyRadioButton *RBParDrehung180;
    TMyRadioButton *RBParDrehung270;

    TMyTabSheet *TSRahmen;
    TFloatInput *FIRahmenBreite;
    TZovCheckPanel *CPTafelLinien;
    TFloatInput *FITLDicke;
    TZovColorBox *CBTLColor;
    TDataComboBox *CBTLDashStyle;
    TZovGroupBox *GBRahmenFuellung;
    TMyRadioButton *RBRahmenAuto;
    TMyRadioButton *RBRahmenManuell;
    TZovPanel *PnRahmenFarben;
    TZovColorBox *CBRahmenHell;
    TZovColorBox *CBRahmenDunkel;

    TMyTabSheet *TSStreifen;
    TIntInput *IIDStrHoehe;
    TZovGroupBox *GBDStrPosition;
    // In the order of the group: top left, bottom left, top right, bottom right.
    TMyRadioButton *RBDStrObenLinks;
    TMyRadioButton *RBDStrUntenLinks;
    TMyRadioButton *RBDStrObenRechts;
    TMyRadioButton *RBDStrUntenRechts;

private:
    void BuildSimplyPage();
    void BuildPolygonPage();
    void BuildKreuzPage();
    void BuildParalellPage();
    void BuildRahmenPage();
    void BuildStreifenPage();
    void WireHandlers();

    // Page, captions, limits and help topic of a kind; the position frame's height row and the
    // text direction frame follow. Reports the help topic.
    void ShowFormPage(int32_t Kind);
    void ShowParDrehung();
    void ShowDStrPosition();
    // The position frame's height row; nothing without one.
    void EnableHeightRow(bool Value);
    // ResetText: the change alters the text glyphs.
    void Changed(bool ResetText = true);
    bool Editing() const { return FFeld && !FUpdating; }

    void CBFormTypeChange();
    void CBGleichseitigClick();
    void RundungArtClick();
    void KreuzArtClick();
    void RahmenArtClick();
    void ParDrehungClick(int32_t Angle);
    void DStrPositionClick(TFormDStrPos Position);

    TFeldForm *FFeld = nullptr;
    TFraTextInfos *FFraTextInfos = nullptr;
    TFraLageGroesse *FFraLageGroesse = nullptr;
    int32_t FHelpContext = 114;
    bool FUpdating = false;
};

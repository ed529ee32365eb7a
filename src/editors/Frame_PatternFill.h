/*
 * Declares a widget that edits a TPatternFill held by plain pointer, with the controls for every
 * fill kind side by side as public members. SetInfos binds the fill, the private handlers take the
 * controls' events, and OnChange is the way out to the host.
 */
#pragma once

// The frame that edits the fill of one kind of pattern element in place: none, a blend, a
// texture, a hatch, a list of changing colours or random colours.

#include "MyGDIPAPI.h"

#include <QWidget>

#include <functional>

// Pointers need no more than these names; code that reaches into a control must include that
// control's header itself.
class QCheckBox;
class QLabel;
class QPushButton;
class TColorBlend;
class TColorListGrid;
class TDataComboBox;
class TGPHatchStyleBox;
class TGPMusterBox;
class TMyRadioButton;
class TPatternFill;
class TZovColorBox;
class TZovGroupBox;
class TZovPanel;

class TFraPatternFill : public QWidget
{
    Q_OBJECT

public:
    explicit TFraPatternFill(QWidget *Parent = nullptr);

    // Binds the frame to the fill (nil unbinds it) and shows it; reports nothing.
    void SetInfos(TPatternFill *PatternFill);
    // A separate method from QWidget::setEnabled, which is not virtual: calling the lower-case one
    // does not come through here.
    void SetEnabled(bool Enabled);
    TPatternFill *PatternFill() const { return FPatternFill; }

    bool Changing() const { return FChanging; }
    void SetChanging(bool Value) { FChanging = Value; }
    // Empty until a host assigns it, and calling an empty std::function throws, so it needs a test
    // before the call.
    std::function<void(QObject *Sender)> OnChange;

    // The control pointers from here on have no initial value, so the constructor must set them
    // before anything reads them.
    TZovGroupBox *GBFuellung;
    TMyRadioButton *RBKeine;
    TMyRadioButton *RBFarbe;
    TColorBlend *CBFarbe;
    TMyRadioButton *RBMuster;
    TGPMusterBox *MBMuster;
    TMyRadioButton *RBSchraffur;
    TZovPanel *PnSchraffur;
    TZovColorBox *CBVGFarbe;
    TGPHatchStyleBox *CBSchraffur;
    TZovColorBox *CBHGFarbe;
    TMyRadioButton *RBMehrfarbig;
    TZovPanel *PnMehrfarbig;
    QPushButton *BtnColorAppend;
    QPushButton *BtnColorInsert;
    QPushButton *BtnColorDelete;
    QLabel *LbCurrentColor;
    TZovColorBox *CBCurrentColor;
    TColorListGrid *DGColors;
    QCheckBox *CBRandom;
    QCheckBox *CBExtInfo1;
    QCheckBox *CBExtInfo2;
    TZovPanel *PnExtColor;
    QLabel *LbExtColor;
    TZovColorBox *CBExtColor;
    TMyRadioButton *RBZufaellig;
    TZovPanel *PnZufaellig;
    TDataComboBox *CBColorRange;
    QCheckBox *CBGrayAllowed;

private:
    void DoChange();
    void ApplyEnabling();
    TMyRadioButton *ButtonOfFill() const;
    void KindClick(int Kind);
    void CBFarbeChange();
    void MBMusterChange();
    void CBSchraffurChange();
    void CBVGFarbeChanged();
    void CBHGFarbeChanged();
    void DGColorsDrawCell(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected);
    void DGColorsSelectCell(int Col);
    void DGColorsColumnMoved(int FromIndex, int ToIndex);
    void BtnColorAppendClick();
    void BtnColorInsertClick();
    void BtnColorDeleteClick();
    // Colour, alpha and the changed flag are references, through which the handler can hand a
    // result back to the colour box.
    void CBCurrentColorBtnClick(TColor &Color, uint8_t &Alpha, bool &Changed);
    void ShowCurrentColor();
    void UpdateDeleteButton();
    void UpdateColorGrid();

    bool FChanging = false;
    // Null while no fill is bound, which is also what PatternFill() then returns.
    TPatternFill *FPatternFill = nullptr;
};

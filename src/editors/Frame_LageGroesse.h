#pragma once

// The frame that edits where a field sits on its card area and how large it is: the card area,
// the anchors and offsets of both positions, the rotation, automatic or fixed width and height,
// the distance of the text to the border and the "fixed" flag. It writes only the area and the
// fixed flag into the field itself; every other change is reported, and the host reads the
// values back with GetLage, GetGroesse or GetInfos. Lengths are shown in millimetres and stored
// in tenths of a millimetre.

#include "FelderBasis.h"
#include "MyGDIPOBJ.h"

#include <QWidget>

#include <functional>

class QLabel;
class TDataComboBox;
class TFloatInput;
class TImgSpeedBtn;
class TLayoutBereich;
class TMyCheckBox;
class TMyRadioButton;
class TZovGroupBox;
class TZovPanel;

class TFraLageGroesse : public QWidget
{
    Q_OBJECT

public:
    explicit TFraLageGroesse(QWidget *Parent = nullptr);
    ~TFraLageGroesse() override;

    // AbstandText empty: "Abstand des Textes zum Rand:". OnlyAbsolute disables the four size
    // radio buttons.
    void SetFeld(TFeldBasis *Feld, const QString &AbstandText, bool OnlyAbsolute);
    // Shows every value of the field again (also after the mouse moved or sized it).
    void Update();
    void GetLage(TFeldBasis *Feld) const;
    void GetGroesse(TFeldBasis *Feld) const;
    void GetInfos(TFeldBasis *Feld) const;

    TFeldBasis *Feld() const { return FFeld; }
    bool Updating() const { return FUpdating; }

    std::function<void(QObject *Sender)> OnChangeInput;
    // The field's new card area.
    std::function<void(TLayoutBereich *Bereich)> OnBereichChanged;
    // Distance in tenths of a millimetre.
    std::function<void(QObject *Sender, float Abstand)> OnAbstandChanged;
    // Angle in degrees.
    std::function<void(QObject *Sender, float Angle)> OnDrehungChanged;
    std::function<void(QObject *Sender)> OnGroesseChanged;
    std::function<void(QObject *Sender)> OnLageChanged;

    TZovGroupBox *GBPosition;
    QLabel *LbBereich;
    TDataComboBox *CBBereich;
    TFloatInput *FIPosX;
    TDataComboBox *CBRelHPos;
    TFloatInput *FIPosY;
    TDataComboBox *CBRelVPos;
    TZovPanel *PnDrehung;
    QLabel *LbDrehung;
    TFloatInput *FIDrehung;
    TImgSpeedBtn *BtnGrad000;
    TImgSpeedBtn *BtnGrad045;
    TImgSpeedBtn *BtnGrad090;
    TImgSpeedBtn *BtnGrad180;
    TImgSpeedBtn *BtnGrad270;
    TImgSpeedBtn *BtnGrad315;
    TZovGroupBox *GBGroesse;
    TZovPanel *PnBreite;
    TMyRadioButton *RBAutoBreite;
    TMyRadioButton *RBFesteBreite;
    TZovPanel *PnWidth;
    TFloatInput *FIWidth;
    TZovPanel *PnHoehe;
    TMyRadioButton *RBAutoHoehe;
    TMyRadioButton *RBFesteHoehe;
    TZovPanel *PnHeight;
    TFloatInput *FIHeight;
    TZovPanel *PnAbstand;
    QLabel *LbAbstand;
    TFloatInput *FIAbstand;
    TMyCheckBox *CBFixiert;

private:
    TFloatInput *MakeInput(QWidget *Parent, int X, int Y, int Width, double Min, double Max, int Precision);
    void UpdatePosXRange();
    void UpdatePosYRange();
    void CalcAutoSize();
    void ApplyAutoSize();
    void FillBereiche();
    // Automatic height from the width's handler when the height row is locked; no report.
    void AutoHeightChosen();

    void CBBereichChange();
    void CBRelHPosChange();
    void CBRelVPosChange();
    void RBAutoBreiteClick();
    void RBAutoHoeheClick();
    void RBFesteBreiteClick();
    void RBFesteHoeheClick();
    void PnHoeheChange();
    void FIPosXChangeValue();
    void FIPosYChangeValue();
    void FIWidthChangeValue();
    void FIHeightChangeValue();
    void FIDrehungChangeValue();
    void FIAbstandChangeValue();
    void BtnGradClick(float Angle);
    void CBFixiertClick();
    void ChangeText();
    void RangeError(const QString &MinValue, const QString &MaxValue);

    void ReportLage();
    void ReportGroesse();

    TFeldBasis *FFeld = nullptr;
    TGPRectF FBRect{};
    TGPRectF FIRect{};
    TRelXPos FOldRelXPos = rxpAbsolut;
    TRelYpos FOldRelYPos = rypAbsolut;
    float FAutoWidth = 0.0f;
    float FAutoHeight = 0.0f;
    bool FUpdating = false;
};

// The absolute position of a field of Size for an anchor and a stored offset, and the offset
// for an anchor of an absolute position (tenths of a millimetre). Area: the card area's
// rectangle; Inner: its inner rectangle.
float AnchorAbsPos(int32_t Anchor, float Offset, float Size, float AreaStart, float InnerStart,
                   float InnerSize);
float AnchorOffset(int32_t Anchor, float AbsPos, float Size, float AreaStart, float InnerStart,
                   float InnerSize);

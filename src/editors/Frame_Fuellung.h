#pragma once

// The frame that chooses and edits one simple fill: none, a picture, a blend, a texture or a
// hatch. It edits the owner's four working fill objects in place and reports every change.

#include "FeldRahmen.h"
#include "FillTypes.h"
#include "HatchFill.h"

#include <QWidget>

#include <functional>

class QPushButton;
class TBildBasis;
class TColorBlend;
class TFeldBasis;
class TGPHatchStyleBox;
class TGPMusterBox;
class TLayoutBereich;
class TMyRadioButton;
class TZovColorBox;
class TZovGroupBox;
class TZovPanel;

class TFraFuellung : public QWidget
{
    Q_OBJECT

public:
    explicit TFraFuellung(QWidget *Parent = nullptr);

    // Binds the frame to the owner's working fills and shows them; never opens a dialog and
    // reports nothing. FFeld and FBereich are cleared.
    void SetFillInfos(TFillType FillType, TFillImage *FillImage, TFillBlending *FillBlending,
                      TFillTexture *FillTexture, TFillHatch *FillHatch, bool BildErlaubt);
    // The older interface: a fill told as a kind and a hatch record. The frame is then bound to no
    // fill object, so its controls change nothing but themselves. A picture without BildErlaubt
    // shows as none. HatchInfo may be null.
    void SetFuellung(TFuellung Fuellung, const THatchInfo *HatchInfo, bool BildErlaubt);
    // The checked kind; the hatch style and both colours go into HatchInfo when it is given.
    TFuellung GetFuellung(THatchInfo *HatchInfo) const;
    // The whole group; inside it only the controls of the checked kind.
    void SetEnabled(bool Enabled);
    bool Enabled() const;

    bool Changing() const { return FChanging; }
    void SetChanging(bool Value) { FChanging = Value; }
    TFillType FillType() const { return FFillType; }

    // Kept only, for the owner.
    TLayoutBereich *FBereich = nullptr;
    // The picture of the working picture fill, edited in place by the picture dialog.
    TBildBasis *FBild = nullptr;
    // Decides only whether the picture dialog runs for a picture field.
    TFeldBasis *FFeld = nullptr;
    std::function<void(QObject *Sender)> OnChange;

    TZovGroupBox *GBFuellung;
    TMyRadioButton *RBKeine;
    TMyRadioButton *RBBild;
    QPushButton *BtnBild;
    TMyRadioButton *RBFarbe;
    TColorBlend *CBFarbe;
    TMyRadioButton *RBMuster;
    TGPMusterBox *MBMuster;
    TMyRadioButton *RBSchraffur;
    TZovPanel *PnSchraffur;
    TZovColorBox *CBVGFarbe;
    TGPHatchStyleBox *CBSchraffur;
    TZovColorBox *CBHGFarbe;

private:
    void DoChange();
    // The four rules with the group's own state.
    void ApplyEnabling();
    TMyRadioButton *ButtonOf(TFillType Kind) const;
    void KindClick(TFillType Kind);
    void RBBildClick();
    void BtnBildClick();
    void CBFarbeChange();
    void MBMusterChange();
    void CBSchraffurChange();
    void CBVGFarbeChanged();
    void CBHGFarbeChanged();

    bool FChanging = false;
    TFillType FFillType = ftNone;
    TFillImage *FFillImage = nullptr;
    TFillBlending *FFillBlending = nullptr;
    TFillTexture *FFillTexture = nullptr;
    TFillHatch *FFillHatch = nullptr;
};

/*
 * Lets the user pick one kind of simple fill and edit its details, writing each edit straight into
 * the fill objects the owner bound with SetFillInfos. Every path runs the same way: a control's
 * handler leaves at once while FChanging is set, otherwise it updates the bound object if there is
 * one and then calls DoChange to tell the owner. The checked radio button decides which row is
 * usable, so ApplyEnabling has to follow whatever changes the checked button or the group's state.
 * SetFuellung and GetFuellung serve owners without fill objects; there the controls themselves
 * hold the values.
 */
#include "Frame_Fuellung.h"

#include "BilderBasis.h"
#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FelderBasis.h"
#include "GPControls.h"
#include "GPMusterBox.h"
#include "GPTextureStuff.h"
#include "MyButtonControls.h"
#include "ZovPanel.h"

#include <QPushButton>

// Builds the rows, then attaches the handlers, so the initial setup reaches none of them. The
// hatch row fills its panel exactly: 85 wide, a gap of 5, 180, a gap of 5, and 85 make 360.
TFraFuellung::TFraFuellung(QWidget *Parent) : QWidget(Parent)
{
    resize(400, 149);
    SetHelpContext(this, 88);
    GBFuellung = new TZovGroupBox(QStringLiteral(" Füllung: "), this);
    GBFuellung->setGeometry(0, 0, 400, 149);

    RBKeine = new TMyRadioButton(GBFuellung);
    RBKeine->setText(QStringLiteral("Keine"));
    RBKeine->setGeometry(10, 20, 120, 20);
    RBKeine->setChecked(true);
    RBBild = new TMyRadioButton(GBFuellung);
    RBBild->setText(QStringLiteral("Bild:"));
    RBBild->setGeometry(200, 20, 70, 20);
    BtnBild = new QPushButton(QStringLiteral("Bild-Infos"), GBFuellung);
    BtnBild->setGeometry(285, 16, 105, 26);

    RBFarbe = new TMyRadioButton(GBFuellung);
    RBFarbe->setGeometry(10, 54, 20, 20);
    CBFarbe = new TColorBlend(GBFuellung);
    CBFarbe->SetBevelOuter(bvNone);
    CBFarbe->SetBtnWidths(85);
    CBFarbe->setGeometry(30, 46, 360, 34);

    RBMuster = new TMyRadioButton(GBFuellung);
    RBMuster->setGeometry(10, 88, 20, 20);
    MBMuster = new TGPMusterBox(GBFuellung);
    MBMuster->SetBtnWidth(85);
    MBMuster->SetAutoLoad(true);
    MBMuster->setGeometry(30, 84, 360, 26);

    RBSchraffur = new TMyRadioButton(GBFuellung);
    RBSchraffur->setGeometry(10, 120, 20, 20);
    PnSchraffur = new TZovPanel(GBFuellung);
    PnSchraffur->SetBevelOuter(bvNone);
    PnSchraffur->setGeometry(30, 113, 360, 32);
    CBVGFarbe = new TZovColorBox(PnSchraffur);
    CBVGFarbe->setGeometry(0, 1, 85, 30);
    CBSchraffur = new TGPHatchStyleBox(PnSchraffur);
    CBSchraffur->setGeometry(90, 4, 180, 24);
    CBHGFarbe = new TZovColorBox(PnSchraffur);
    CBHGFarbe->setGeometry(275, 1, 85, 30);

    // Auto-exclusion works among buttons with the same parent, so all five must stay direct
    // children of GBFuellung. The code elsewhere only checks the wanted button and relies on Qt to
    // clear the others.
    for (TMyRadioButton *button : {RBKeine, RBBild, RBFarbe, RBMuster, RBSchraffur})
        button->setAutoExclusive(true);
    RBKeine->OnClick = [this] { KindClick(ftNone); };
    RBBild->OnClick = [this] { RBBildClick(); };
    RBFarbe->OnClick = [this] { KindClick(ftBlending); };
    RBMuster->OnClick = [this] { KindClick(ftTexture); };
    RBSchraffur->OnClick = [this] { KindClick(ftHatched); };
    connect(BtnBild, &QPushButton::clicked, this, [this] { BtnBildClick(); });
    CBFarbe->OnChange = [this] { CBFarbeChange(); };
    CBFarbe->OnColorBox1Click = ColorButtonClick;
    CBFarbe->OnColorBox2Click = ColorButtonClick;
    MBMuster->OnChange = [this](TGPMusterBox *) { MBMusterChange(); };
    connect(CBSchraffur, &QComboBox::activated, this, [this] { CBSchraffurChange(); });
    CBVGFarbe->OnBtnClick = ColorButtonClick;
    CBHGFarbe->OnBtnClick = ColorButtonClick;
    CBVGFarbe->OnChanged = [this] { CBVGFarbeChanged(); };
    CBHGFarbe->OnChanged = [this] { CBHGFarbeChanged(); };
    GBFuellung->OnChange = [this] { ApplyEnabling(); };

    // RBKeine is checked at this point, so the frame starts with all four detail rows disabled.
    ApplyEnabling();
}

// Never returns null: ftNone, and any value without a case, ends at RBKeine. SetFillInfos relies
// on this when it checks the result directly.
TMyRadioButton *TFraFuellung::ButtonOf(TFillType Kind) const
{
    switch (Kind) {
    case ftImage:
        return RBBild;
    case ftBlending:
        return RBFarbe;
    case ftTexture:
        return RBMuster;
    case ftHatched:
        return RBSchraffur;
    case ftNone:
        break;
    }
    return RBKeine;
}

void TFraFuellung::SetFillInfos(TFillType FillType, TFillImage *FillImage, TFillBlending *FillBlending,
                                TFillTexture *FillTexture, TFillHatch *FillHatch, bool BildErlaubt)
{
    // The setters below may set off the change handlers. With the flag up these return at once, so
    // loading the controls neither writes into the new fills nor reports a change.
    const TFlagScope guard(FChanging);
    FFillImage = FillImage;
    FFillBlending = FillBlending;
    FFillTexture = FillTexture;
    FFillHatch = FillHatch;
    // An owner that needs FFeld or FBereich has to set them after this call, not before.
    FFeld = nullptr;
    FBereich = nullptr;
    FBild = FillImage ? FillImage->Bild() : nullptr;

    RBBild->setVisible(BildErlaubt);
    BtnBild->setVisible(BildErlaubt);
    // A picture that is not allowed becomes ftNone, since its radio button has just been hidden
    // and the group would show no visible choice. FillType() then answers ftNone as well, although
    // the caller passed ftImage.
    FFillType = FillType == ftImage && !BildErlaubt ? ftNone : FillType;
    ButtonOf(FFillType)->setChecked(true);

    // A null fill object is allowed here and below: its control keeps what it showed before, and
    // later edits of it are reported without being stored in a fill.
    if (FillBlending)
        CBFarbe->SetBlendInfo(FillBlending->BlendInfo());
    // The list is read again on each binding, so pattern files added in the meantime appear. It
    // has to be loaded before the fill's texture is selected in it.
    MBMuster->SetPath(UserFillPatternFolder());
    MBMuster->Reload();
    // The chooser shows the fill's own texture; the fill keeps it even when the list lacks it.
    if (FillTexture)
        MBMuster->SetTexture(FillTexture->Texture());
    // The hatch colours are shown twice, in the style box's samples and in the two colour boxes,
    // so both must be set from the same record.
    if (FillHatch) {
        const TGPHatchInfo &hatch = FillHatch->HatchInfo();
        CBSchraffur->SetHatchInfo(hatch);
        CBVGFarbe->SetGPColor(hatch.ForeColor());
        CBHGFarbe->SetGPColor(hatch.BackColor());
    }
    ApplyEnabling();
}

void TFraFuellung::SetFuellung(TFuellung Fuellung, const THatchInfo *HatchInfo, bool BildErlaubt)
{
    const TFlagScope guard(FChanging);
    // Unbinding comes first, so that later edits cannot reach fills from an earlier SetFillInfos.
    // The kind lives only in the checked button here, which is what GetFuellung reads.
    FFillType = ftNone;
    FFillImage = nullptr;
    FFillBlending = nullptr;
    FFillTexture = nullptr;
    FFillHatch = nullptr;
    RBBild->setVisible(BildErlaubt);
    BtnBild->setVisible(BildErlaubt);
    TMyRadioButton *checked = RBKeine;
    switch (Fuellung) {
    case fueVerlauf:
        checked = RBFarbe;
        break;
    case fueMuster:
        checked = RBMuster;
        break;
    case fueBild:
        checked = BildErlaubt ? RBBild : RBKeine;
        break;
    case fueSchraffur:
        checked = RBSchraffur;
        break;
    case fueKeine:
        break;
    }
    checked->setChecked(true);
    ApplyEnabling();
    // Without a record the hatch controls keep their earlier style and colours; the kind has
    // already been shown by then.
    if (!HatchInfo)
        return;
    // A style past the end of the list selects nothing instead of a wrong entry: with 10 entries,
    // style 9 selects the last one and style 10 gives -1.
    CBSchraffur->setCurrentIndex(HatchInfo->hiHatchStyle < CBSchraffur->count() ? HatchInfo->hiHatchStyle : -1);
    CBSchraffur->SetForeground(HatchInfo->hiForeAlpha, HatchInfo->hiForeColor);
    CBSchraffur->SetBackground(HatchInfo->hiBackAlpha, HatchInfo->hiBackColor);
    CBVGFarbe->SetInnerColor(HatchInfo->hiForeColor);
    CBVGFarbe->SetInnerAlpha(HatchInfo->hiForeAlpha);
    CBHGFarbe->SetInnerColor(HatchInfo->hiBackColor);
    CBHGFarbe->SetInnerAlpha(HatchInfo->hiBackAlpha);
}

// Reads the controls, not the bound fills. The hatch record is filled whatever kind is checked, so
// a caller must go by the returned kind before using it. Since the buttons exclude each other, the
// order of the tests does not matter.
TFuellung TFraFuellung::GetFuellung(THatchInfo *HatchInfo) const
{
    if (HatchInfo) {
        HatchInfo->hiHatchStyle = CBSchraffur->currentIndex();
        HatchInfo->hiForeColor = CBVGFarbe->InnerColor();
        HatchInfo->hiForeAlpha = CBVGFarbe->InnerAlpha();
        HatchInfo->hiBackColor = CBHGFarbe->InnerColor();
        HatchInfo->hiBackAlpha = CBHGFarbe->InnerAlpha();
    }
    if (RBFarbe->isChecked())
        return fueVerlauf;
    if (RBMuster->isChecked())
        return fueMuster;
    if (RBSchraffur->isChecked())
        return fueSchraffur;
    if (RBBild->isChecked())
        return fueBild;
    return fueKeine;
}

bool TFraFuellung::Enabled() const
{
    return GBFuellung->Enabled();
}

void TFraFuellung::SetEnabled(bool Enabled)
{
    GBFuellung->SetEnabled(Enabled);
    ApplyEnabling();
}

// A row is usable only when the group is enabled and its own radio button is checked, so a
// disabled group switches off all four rows. The hatch controls are handled through their common
// panel PnSchraffur.
void TFraFuellung::ApplyEnabling()
{
    const bool enabled = GBFuellung->Enabled();
    SetControlEnabled(BtnBild, enabled && RBBild->isChecked());
    SetControlEnabled(CBFarbe, enabled && RBFarbe->isChecked());
    SetControlEnabled(MBMuster, enabled && RBMuster->isChecked());
    SetControlEnabled(PnSchraffur, enabled && RBSchraffur->isChecked());
}

// Does not look at FChanging itself; the handlers test it before they get here.
void TFraFuellung::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TFraFuellung::KindClick(TFillType Kind)
{
    if (FChanging)
        return;
    // Stored before the report, so an owner that asks FillType() in OnChange already gets the new
    // kind.
    FFillType = Kind;
    // The chooser already shows a texture (the first of the list for a fill without one): that is
    // the texture the fill takes, not the grey of the not-found texture.
    if (Kind == ftTexture && FFillTexture)
        FFillTexture->SetTexture(MBMuster->Texture());
    ApplyEnabling();
    DoChange();
}

void TFraFuellung::RBBildClick()
{
    if (FChanging)
        return;
    FFillType = ftImage;
    ApplyEnabling();
    // A picture fill without a picture leads straight to the dialog. BtnBildClick makes the report
    // itself, so each click is reported once, by one branch or the other.
    if (RBBild->isChecked() && (!FBild || FBild->Empty()))
        BtnBildClick();
    else
        DoChange();
}

void TFraFuellung::BtnBildClick()
{
    if (FBild)
        ExecutePictureDialog(*FBild, FFeld && FFeld->FeldType() == ftBild, false);
    // Tested after the dialog, because it may have been closed without a picture being chosen. The
    // frame then falls back to no fill rather than staying on an empty picture.
    if (!FBild || FBild->Empty()) {
        // The guard covers only the switch to RBKeine and ends with this block, before the single
        // report below.
        const TFlagScope guard(FChanging);
        FFillType = ftNone;
        RBKeine->setChecked(true);
        ApplyEnabling();
    }
    DoChange();
}

void TFraFuellung::CBFarbeChange()
{
    if (FChanging)
        return;
    // The blend is read from the control directly into the working fill, so the owner finds it
    // there when the report arrives.
    if (FFillBlending)
        CBFarbe->GetBlendInfo(FFillBlending->BlendInfo());
    DoChange();
}

void TFraFuellung::MBMusterChange()
{
    if (FChanging)
        return;
    if (FFillTexture)
        FFillTexture->SetTexture(MBMuster->Texture());
    DoChange();
}

void TFraFuellung::CBSchraffurChange()
{
    if (FChanging)
        return;
    if (FFillHatch)
        FFillHatch->HatchInfo().SetHatchStyle(CBSchraffur->Value());
    DoChange();
}

// The style box is recoloured first and even without a bound fill, so its samples match the chosen
// foreground in the older interface too. CBHGFarbeChanged does the same for the background.
void TFraFuellung::CBVGFarbeChanged()
{
    if (FChanging)
        return;
    CBSchraffur->SetForeground(CBVGFarbe->InnerAlpha(), CBVGFarbe->InnerColor());
    if (FFillHatch)
        FFillHatch->HatchInfo().SetForeColor(CBVGFarbe->GPColor());
    DoChange();
}

void TFraFuellung::CBHGFarbeChanged()
{
    if (FChanging)
        return;
    CBSchraffur->SetBackground(CBHGFarbe->InnerAlpha(), CBHGFarbe->InnerColor());
    if (FFillHatch)
        FFillHatch->HatchInfo().SetBackColor(CBHGFarbe->GPColor());
    DoChange();
}

/*
 * Shows and edits where a layout field sits and how large it is. SetFeld binds a field and Update
 * fills the controls under FUpdating, turning tenths of a millimetre into millimetres. Area and
 * lock are written into the field at once; other changes are reported through callbacks, and
 * GetLage, GetGroesse or GetInfos copy the shown values into a field. Choosing an automatic size
 * selects the centre anchor with offset zero, while a new anchor or a non-zero offset switches to
 * a fixed size. A disabled height row means that the height follows the width.
 */
#include "Frame_LageGroesse.h"

#include "DataComboBox.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "LayoutBasis.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QLabel>

#include <algorithm>

// Turns an offset from an anchor into an absolute position on one axis. With an inner range
// starting at 100 and 800 long, a size of 200 and an offset of 50, left gives 150, centre 100 +
// 300 + 50 = 450 and right 100 + 800 - 200 - 50 = 650. Other anchors count from the start of the
// whole area. The vertical axis passes its own anchor values through the same switch, so both
// enums must number their anchors alike.
float AnchorAbsPos(int32_t Anchor, float Offset, float Size, float AreaStart, float InnerStart,
                   float InnerSize)
{
    switch (Anchor) {
    case rxpRahmenLinks:
        return InnerStart + Offset;
    case rxpRahmenMitte:
        return InnerStart + (InnerSize - Size) / 2.0f + Offset;
    case rxpRahmenRechts:
        // The right anchor measures inwards, so a larger offset moves the object to the left.
        return InnerStart + InnerSize - Size - Offset;
    default:
        return AreaStart + Offset;
    }
}

// Inverse of AnchorAbsPos: for the same anchor and rectangle it gives back the offset. In the
// example there, position 450 is 350 from the left, 50 from the centre and 250 from the right. The
// two functions must be changed together.
float AnchorOffset(int32_t Anchor, float AbsPos, float Size, float AreaStart, float InnerStart,
                   float InnerSize)
{
    switch (Anchor) {
    case rxpRahmenLinks:
        return AbsPos - InnerStart;
    case rxpRahmenMitte:
        return AbsPos - (InnerStart + (InnerSize - Size) / 2.0f);
    case rxpRahmenRechts:
        return InnerStart + InnerSize - Size - AbsPos;
    default:
        return AbsPos - AreaStart;
    }
}

namespace {

QLabel *LageGroesseLabel(const QString &Text, QWidget *Parent, int X, int Y, int Width = 100)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, Width, 20);
    return label;
}

TZovPanel *LageGroesseRow(QWidget *Parent, int X, int Y, int Width, int Height)
{
    auto *panel = new TZovPanel(Parent);
    panel->SetBevelOuter(bvNone);
    panel->setGeometry(X, Y, Width, Height);
    return panel;
}

// A value typed and left fires the input's change more than once, and leaving an unchanged
// input fires it too: only a value that differs from the one last shown or reported counts.
bool LageGroesseTakeChange(TFloatInput *Input)
{
    if (!Input->Changed())
        return false;
    // Asking uses the change up: a second call for the same value returns false. The handlers
    // therefore ask once, and after their FUpdating test where they have one.
    Input->ResetChanged();
    return true;
}

} // namespace

TFraLageGroesse::TFraLageGroesse(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraLageGroesse"));
    SetHelpContext(this, 2);
    resize(400, 382);

    GBPosition = new TZovGroupBox(QStringLiteral(" Lage des Objektes: "), this);
    GBPosition->setGeometry(0, 0, 400, 212);
    LbBereich = LageGroesseLabel(QStringLiteral("Übergeordneter Bereich:"), GBPosition, 8, 22, 150);
    CBBereich = new TDataComboBox(GBPosition);
    CBBereich->setEditable(false);
    CBBereich->setGeometry(160, 20, 232, 24);
    CBBereich->OnChange = [this] { CBBereichChange(); };

    // Each anchor list has a row of its own below its offset: beside it the longest anchor text
    // would not fit.
    LageGroesseLabel(QStringLiteral("Horiz. Position: "), GBPosition, 8, 54);
    // These limits are provisional; Update replaces them through UpdatePosXRange with ones taken
    // from the field's area.
    FIPosX = MakeInput(GBPosition, 104, 50, 80, 0.0, 300.0, 2);
    LageGroesseLabel(QStringLiteral("mm"), GBPosition, 188, 54, 24);
    CBRelHPos = new TDataComboBox(GBPosition);
    CBRelHPos->setEditable(false);
    CBRelHPos->setGeometry(104, 78, 288, 24);
    for (const TAnchorChoice &choice : HorzAnchorChoices())
        CBRelHPos->AddValue(choice.Text, choice.Anchor);
    CBRelHPos->OnChange = [this] { CBRelHPosChange(); };

    LageGroesseLabel(QStringLiteral("Vert. Position: "), GBPosition, 8, 114);
    FIPosY = MakeInput(GBPosition, 104, 110, 80, 0.0, 200.0, 2);
    LageGroesseLabel(QStringLiteral("mm"), GBPosition, 188, 114, 24);
    CBRelVPos = new TDataComboBox(GBPosition);
    CBRelVPos->setEditable(false);
    CBRelVPos->setGeometry(104, 138, 288, 24);
    for (const TAnchorChoice &choice : VertAnchorChoices())
        CBRelVPos->AddValue(choice.Text, choice.Anchor);
    CBRelVPos->OnChange = [this] { CBRelVPosChange(); };

    PnDrehung = LageGroesseRow(GBPosition, 4, 170, 392, 34);
    LbDrehung = LageGroesseLabel(QStringLiteral("Drehung: "), PnDrehung, 4, 8, 70);
    FIDrehung = MakeInput(PnDrehung, 100, 4, 70, -180.0, 180.0, 1);
    FIDrehung->SetValue(-180.0);
    // Button is a reference to the member pointer, so the loop below fills the members BtnGrad000
    // to BtnGrad315 themselves.
    const struct
    {
        TImgSpeedBtn *&Button;
        const char16_t *Caption;
        float Angle;
    } angles[] = {{BtnGrad000, u"0°", 0.0f},     {BtnGrad045, u"45°", 45.0f},
                  {BtnGrad090, u"90°", 90.0f},   {BtnGrad180, u"180°", 180.0f},
                  {BtnGrad270, u"-90°", -90.0f}, {BtnGrad315, u"-45°", -45.0f}};
    // Six buttons at a pitch of 36 end at 176 + 5 * 36 + 35 = 391, just inside the row's width of
    // 392. A further button would need a wider row.
    int x = 176;
    for (const auto &a : angles) {
        a.Button = new TImgSpeedBtn(PnDrehung);
        a.Button->SetCaption(QString::fromUtf16(a.Caption));
        a.Button->SetAutoRepeat(false);
        a.Button->setGeometry(x, 4, 35, 24);
        // Copied for the lambda, because the table exists only while the constructor runs.
        const float angle = a.Angle;
        a.Button->OnClick = [this, angle] { BtnGradClick(angle); };
        x += 36;
    }

    GBGroesse = new TZovGroupBox(QStringLiteral(" Größe des Objektes: "), this);
    GBGroesse->setGeometry(0, 218, 400, 132);
    PnBreite = LageGroesseRow(GBGroesse, 4, 20, 392, 32);
    LageGroesseLabel(QStringLiteral("Breite: "), PnBreite, 4, 6, 60);
    RBAutoBreite = new TMyRadioButton(PnBreite);
    RBAutoBreite->setText(QStringLiteral("Automatisch"));
    RBAutoBreite->setGeometry(64, 6, 110, 20);
    RBAutoBreite->setChecked(true);
    RBAutoBreite->OnClick = [this] { RBAutoBreiteClick(); };
    RBFesteBreite = new TMyRadioButton(PnBreite);
    RBFesteBreite->setText(QStringLiteral("Fest:"));
    RBFesteBreite->setGeometry(176, 6, 60, 20);
    RBFesteBreite->OnClick = [this] { RBFesteBreiteClick(); };
    // The number and its unit have a panel of their own, so they can be disabled while the two
    // radio buttons stay usable.
    PnWidth = LageGroesseRow(PnBreite, 240, 0, 150, 32);
    FIWidth = MakeInput(PnWidth, 0, 4, 90, 1.0, 100.0, 2);
    FIWidth->SetValue(1.0);
    LageGroesseLabel(QStringLiteral("mm"), PnWidth, 94, 6, 30);
    PnWidth->SetEnabled(false);

    // The enabled state of this row carries meaning beyond its look: while it is disabled, the
    // size handlers treat width and height as one value.
    PnHoehe = LageGroesseRow(GBGroesse, 4, 54, 392, 32);
    LageGroesseLabel(QStringLiteral("Höhe:"), PnHoehe, 4, 6, 60);
    RBAutoHoehe = new TMyRadioButton(PnHoehe);
    RBAutoHoehe->setText(QStringLiteral("Automatisch"));
    RBAutoHoehe->setGeometry(64, 6, 110, 20);
    RBAutoHoehe->setChecked(true);
    RBAutoHoehe->OnClick = [this] { RBAutoHoeheClick(); };
    RBFesteHoehe = new TMyRadioButton(PnHoehe);
    RBFesteHoehe->setText(QStringLiteral("Fest:"));
    RBFesteHoehe->setGeometry(176, 6, 60, 20);
    RBFesteHoehe->OnClick = [this] { RBFesteHoeheClick(); };
    PnHeight = LageGroesseRow(PnHoehe, 240, 0, 150, 32);
    FIHeight = MakeInput(PnHeight, 0, 4, 90, 1.0, 100.0, 2);
    FIHeight->SetValue(1.0);
    LageGroesseLabel(QStringLiteral("mm"), PnHeight, 94, 6, 30);
    PnHeight->SetEnabled(false);
    PnHoehe->OnChange = [this] { PnHoeheChange(); };

    PnAbstand = LageGroesseRow(GBGroesse, 4, 90, 392, 34);
    LbAbstand = LageGroesseLabel(QStringLiteral("Abstand des Textes zum Rand: "), PnAbstand, 4, 8, 236);
    FIAbstand = MakeInput(PnAbstand, 240, 4, 90, 0.0, 20.0, 2);
    LageGroesseLabel(QStringLiteral("mm"), PnAbstand, 334, 8, 30);

    CBFixiert = new TMyCheckBox(this);
    CBFixiert->setText(QStringLiteral("Fixiert (kann nicht mehr mit der Maus verschoben werden)"));
    CBFixiert->setGeometry(4, 356, 396, 22);
    CBFixiert->OnClick = [this] { CBFixiertClick(); };

    // Attached after the SetValue presets above, so those do not reach the value handlers.
    FIPosX->OnChangeValue = [this] { FIPosXChangeValue(); };
    FIPosY->OnChangeValue = [this] { FIPosYChangeValue(); };
    FIWidth->OnChangeValue = [this] { FIWidthChangeValue(); };
    FIHeight->OnChangeValue = [this] { FIHeightChangeValue(); };
    FIDrehung->OnChangeValue = [this] { FIDrehungChangeValue(); };
    FIAbstand->OnChangeValue = [this] { FIAbstandChangeValue(); };
}

// The children outlive this object's own part and their handlers capture this, so the events are
// cut before the QWidget base destroys them.
TFraLageGroesse::~TFraLageGroesse()
{
    DetachChildEvents(this);
    PnHoehe->OnChange = nullptr;
}

// Min and Max are in the unit shown, millimetres or degrees. All inputs share the text and range
// error handlers set here; the constructor attaches a separate value handler to each.
TFloatInput *TFraLageGroesse::MakeInput(QWidget *Parent, int X, int Y, int Width, double Min, double Max,
                                        int Precision)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, Width, 24);
    input->SetPrecision(static_cast<TPrecision>(Precision));
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1.0);
    input->SetAutoRange(false);
    input->SetSoundOnError(sndNone);
    input->OnChangeText = [this] { ChangeText(); };
    input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                 const QString &) { RangeError(MinValue, MaxValue); };
    return input;
}

// An empty AbstandText selects the default label. With OnlyAbsolute the four size mode buttons are
// locked after Update has shown the field's modes. A null Feld leaves the shown values as they
// were.
void TFraLageGroesse::SetFeld(TFeldBasis *Feld, const QString &AbstandText, bool OnlyAbsolute)
{
    FFeld = Feld;
    LbAbstand->setText(AbstandText.isEmpty() ? QStringLiteral("Abstand des Textes zum Rand:") : AbstandText);
    Update();
    for (TMyRadioButton *button : {RBAutoBreite, RBAutoHoehe, RBFesteBreite, RBFesteHoehe})
        button->setEnabled(!OnlyAbsolute);
}

// Reads the bound field into the controls. The order matters: the rectangles and anchors come
// first because the position ranges are computed from them, and the ranges are set before the
// values they apply to.
void TFraLageGroesse::Update()
{
    if (!FFeld)
        return;
    TFlagScope updating(FUpdating);
    TLayoutBereich *bereich = FFeld->Bereich();
    // Without an area both rectangles are empty, which shrinks the position ranges to zero.
    FBRect = bereich ? bereich->BereichRect() : TGPRectF{};
    FIRect = bereich ? bereich->InnerRect() : TGPRectF{};
    // An area not on a page knows no sheet size: the stored maximum stays.
    if (bereich && bereich->BlattBreite() > 0)
        FIWidth->SetMax(bereich->BlattBreite() / 10.0);
    if (bereich && bereich->BlattHoehe() > 0)
        FIHeight->SetMax(bereich->BlattHoehe() / 10.0);
    // These remember the anchor that the shown offset belongs to. By the time an anchor list
    // reports a change it already holds the new choice, so the old one must be kept here for the
    // conversion.
    FOldRelXPos = FFeld->RelXPos();
    FOldRelYPos = FFeld->RelYPos();
    UpdatePosXRange();
    UpdatePosYRange();

    const bool autoWidth = FFeld->AutoWidth();
    (autoWidth ? RBAutoBreite : RBFesteBreite)->setChecked(true);
    PnWidth->SetEnabled(!autoWidth);
    const bool autoHeight = FFeld->AutoHeight();
    (autoHeight ? RBAutoHoehe : RBFesteHoehe)->setChecked(true);
    // A panel enabled inside the locked height row would enable its input again.
    PnHeight->SetEnabled(!autoHeight && PnHoehe->Enabled());

    // Clears and refills the area list; CBBereichChange ignores this because FUpdating is set.
    FillBereiche();

    // The field keeps tenths of a millimetre: 1250 is shown as 125.
    FIPosX->SetValue(FFeld->PosX() / 10.0);
    FIPosY->SetValue(FFeld->PosY() / 10.0);
    FIWidth->SetValue(FFeld->Width() / 10.0);
    FIHeight->SetValue(FFeld->Height() / 10.0);
    CBRelHPos->SetValue(FFeld->RelXPos());
    CBRelVPos->SetValue(FFeld->RelYPos());
    FIAbstand->SetValue(FFeld->Abstand() / 10.0);
    // Angles are in degrees on both sides, so they are not scaled.
    FIDrehung->SetValue(FFeld->FldAngle());
    PnDrehung->SetEnabled(FFeld->CanRotate());
    CBFixiert->setChecked(FFeld->Fixiert());
}

// Lists the areas of the field's page by name, with the area pointer as each item's data. Needs a
// bound field.
void TFraLageGroesse::FillBereiche()
{
    CBBereich->clear();
    std::vector<TLayoutBereich *> bereiche;
    if (TLayoutBasisSeite *seite = FFeld->Seite())
        for (int32_t i = 0; i < seite->AnzahlBereiche(); ++i)
            if (TLayoutBereich *b = seite->GetBereiche(i))
                bereiche.push_back(b);
    // A field without a page, or on one without areas, still shows the area it belongs to.
    if (bereiche.empty() && FFeld->Bereich())
        bereiche.push_back(FFeld->Bereich());
    // The stable sort keeps areas of the same name in page order.
    std::stable_sort(bereiche.begin(), bereiche.end(), [](const TLayoutBereich *A, const TLayoutBereich *B) {
        return QString::localeAwareCompare(A->Name(), B->Name()) < 0;
    });
    for (TLayoutBereich *b : bereiche)
        CBBereich->AddItem(b->Name(), b);
    // With a single area there is nothing to choose.
    CBBereich->setEnabled(bereiche.size() > 1);
    CBBereich->SetData(FFeld->Bereich());
}

// Counterpart of the position part of Update. Feld may be a different field from the bound one, as
// everything is read from the controls. Anchor and offset are written together because an offset
// means nothing without its anchor.
void TFraLageGroesse::GetLage(TFeldBasis *Feld) const
{
    Feld->SetRelXPos(static_cast<TRelXPos>(CBRelHPos->Value()));
    Feld->SetRelYPos(static_cast<TRelYpos>(CBRelVPos->Value()));
    Feld->SetPosX(static_cast<float>(FIPosX->Value() * 10.0));
    Feld->SetPosY(static_cast<float>(FIPosY->Value() * 10.0));
}

void TFraLageGroesse::GetGroesse(TFeldBasis *Feld) const
{
    // A field still automatic would put its margins' size over the typed one.
    Feld->SetAutoWidth(RBAutoBreite->isChecked());
    Feld->SetAutoHeight(RBAutoHoehe->isChecked());
    Feld->SetWidth(static_cast<float>(FIWidth->Value() * 10.0));
    Feld->SetHeight(static_cast<float>(FIHeight->Value() * 10.0));
}

// Copies the shown settings except the area, which CBBereichChange puts into the bound field
// directly.
void TFraLageGroesse::GetInfos(TFeldBasis *Feld) const
{
    GetLage(Feld);
    GetGroesse(Feld);
    Feld->SetAbstand(static_cast<float>(FIAbstand->Value() * 10.0));
    Feld->SetFldAngle(static_cast<float>(FIDrehung->Value()));
    Feld->SetFixiert(CBFixiert->isChecked());
}

// The offset may go either way by the area's full width, or by half of it from the centre. A width
// of 2000 tenths gives -200 to 200 mm, and -100 to 100 mm with the centre anchor. FOldRelXPos must
// already hold the new anchor.
void TFraLageGroesse::UpdatePosXRange()
{
    const double max = FBRect.Width / (FOldRelXPos == rxpRahmenMitte ? 20.0 : 10.0);
    FIPosX->SetMin(-max);
    FIPosX->SetMax(max);
}

// The same rule for the height, taken from FOldRelYPos.
void TFraLageGroesse::UpdatePosYRange()
{
    const double max = FBRect.Height / (FOldRelYPos == rypRahmenMitte ? 20.0 : 10.0);
    FIPosY->SetMin(-max);
    FIPosY->SetMax(max);
}

// An automatic size fills the inner rectangle. If the height row is locked, both sides take the
// shorter one: 800 by 500 gives 500 by 500, otherwise 800 and 500 stay.
void TFraLageGroesse::CalcAutoSize()
{
    FAutoWidth = FIRect.Width;
    FAutoHeight = FIRect.Height;
    if (!PnHoehe->Enabled()) {
        FAutoWidth = std::min(FAutoWidth, FAutoHeight);
        FAutoHeight = FAutoWidth;
    }
}

// Shows the automatic size for the directions whose automatic button is checked and leaves a fixed
// size alone. The buttons must be set before the call, and the field itself is not written.
void TFraLageGroesse::ApplyAutoSize()
{
    if (!RBAutoBreite->isChecked() && !RBAutoHoehe->isChecked())
        return;
    CalcAutoSize();
    if (RBAutoBreite->isChecked())
        FIWidth->SetValue(FAutoWidth / 10.0);
    if (RBAutoHoehe->isChecked())
        FIHeight->SetValue(FAutoHeight / 10.0);
}

void TFraLageGroesse::ReportLage()
{
    if (OnLageChanged)
        OnLageChanged(this);
}

void TFraLageGroesse::ReportGroesse()
{
    if (OnGroesseChanged)
        OnGroesseChanged(this);
}

void TFraLageGroesse::CBBereichChange()
{
    if (FUpdating || !FFeld)
        return;
    auto *bereich = static_cast<TLayoutBereich *>(CBBereich->Data());
    if (!bereich)
        return;
    FFeld->SetBereich(bereich);
    // The automatic size is that of the new area's inner rectangle.
    FBRect = bereich->BereichRect();
    FIRect = bereich->InnerRect();
    ApplyAutoSize();
    if (OnBereichChanged)
        OnBereichChanged(FFeld->Bereich());
}

// Converts the offset to the new anchor so that the object stays where it is. With an inner
// rectangle from 100, 800 wide, a width of 200 and 5 mm from the left, the absolute position is
// 150; the centre anchor would put it at 400, so the input then shows -25 mm.
void TFraLageGroesse::CBRelHPosChange()
{
    if (FUpdating)
        return;
    // An automatic width is taken from the inner rectangle, not from the input.
    const float width =
        RBAutoBreite->isChecked() ? FIRect.Width : static_cast<float>(FIWidth->Value() * 10.0);
    const float absX = AnchorAbsPos(FOldRelXPos, static_cast<float>(FIPosX->Value() * 10.0), width, FBRect.X,
                                    FIRect.X, FIRect.Width);
    // Replaced only now: absX needed the old anchor, while the range and the new offset need the
    // new one.
    FOldRelXPos = static_cast<TRelXPos>(CBRelHPos->Value());
    UpdatePosXRange();
    FIPosX->SetValue(AnchorOffset(FOldRelXPos, absX, width, FBRect.X, FIRect.X, FIRect.Width) / 10.0);
    // Its click handler reports the fixed width to the field.
    RBFesteBreite->SetChecked(true);
    PnWidth->SetEnabled(true);
    ReportLage();
}

// Vertical counterpart of CBRelHPosChange: the old anchor gives the absolute position, from which
// the offset to the new anchor follows.
void TFraLageGroesse::CBRelVPosChange()
{
    if (FUpdating)
        return;
    const float height =
        RBAutoHoehe->isChecked() ? FIRect.Height : static_cast<float>(FIHeight->Value() * 10.0);
    const float absY = AnchorAbsPos(FOldRelYPos, static_cast<float>(FIPosY->Value() * 10.0), height, FBRect.Y,
                                    FIRect.Y, FIRect.Height);
    FOldRelYPos = static_cast<TRelYpos>(CBRelVPos->Value());
    UpdatePosYRange();
    FIPosY->SetValue(AnchorOffset(FOldRelYPos, absY, height, FBRect.Y, FIRect.Y, FIRect.Height) / 10.0);
    // Its click handler reports the fixed height to the field.
    RBFesteHoehe->SetChecked(true);
    // The height input must stay locked if its whole row is.
    PnHeight->SetEnabled(PnHoehe->Enabled());
    ReportLage();
}

// Centres the object vertically with offset zero and shows the automatic height. RBAutoHoehe has
// to be checked before the call, or ApplyAutoSize leaves the height as it is. Nothing is reported
// here; both callers do that afterwards.
void TFraLageGroesse::AutoHeightChosen()
{
    // The shown offset now belongs to the centre anchor: the next anchor change converts from it.
    CBRelVPos->SetValue(rypRahmenMitte);
    FOldRelYPos = rypRahmenMitte;
    UpdatePosYRange();
    FIPosY->SetValue(0.0);
    ApplyAutoSize();
    PnHeight->SetEnabled(false);
}

void TFraLageGroesse::RBAutoBreiteClick()
{
    if (FUpdating)
        return;
    if (RBAutoBreite->isChecked()) {
        // An automatic width fills the inner rectangle, so the position goes back to the centre
        // with no offset. FOldRelXPos has to change with the list, or the next anchor change would
        // convert from the wrong anchor.
        CBRelHPos->SetValue(rxpRahmenMitte);
        FOldRelXPos = rxpRahmenMitte;
        UpdatePosXRange();
        FIPosX->SetValue(0.0);
        ApplyAutoSize();
    }
    PnWidth->SetEnabled(false);
    if (!PnHoehe->Enabled()) {
        // With a locked height row the height mode follows the width. Qt's setChecked emits no
        // clicked signal, so the height's share of the work is done by calling AutoHeightChosen.
        RBAutoHoehe->setChecked(true);
        AutoHeightChosen();
    }
    ReportGroesse();
}

void TFraLageGroesse::RBAutoHoeheClick()
{
    if (FUpdating)
        return;
    if (RBAutoHoehe->isChecked())
        AutoHeightChosen();
    PnHeight->SetEnabled(false);
    ReportGroesse();
}

void TFraLageGroesse::RBFesteBreiteClick()
{
    if (FUpdating)
        return;
    PnWidth->SetEnabled(true);
    if (!PnHoehe->Enabled()) {
        // The height becomes fixed along with the width, but its input remains disabled because it
        // follows the width.
        RBFesteHoehe->setChecked(true);
        PnHeight->SetEnabled(false);
    }
    ReportGroesse();
}

void TFraLageGroesse::RBFesteHoeheClick()
{
    if (FUpdating)
        return;
    PnHeight->SetEnabled(PnHoehe->Enabled());
    ReportGroesse();
}

// Recomputes the height input when the row changes: it is usable only if the row is enabled and a
// fixed height is chosen.
void TFraLageGroesse::PnHoeheChange()
{
    PnHeight->SetEnabled(PnHoehe->Enabled() && RBFesteHoehe->isChecked());
}

void TFraLageGroesse::FIPosXChangeValue()
{
    if (!LageGroesseTakeChange(FIPosX))
        return;
    // An automatic width goes with offset zero, so a non-zero offset switches to the fixed width.
    // The button's click handler reports the size before the position is reported below.
    if (RBAutoBreite->isChecked() && FIPosX->Value() != 0.0) {
        RBFesteBreite->SetChecked(true);
        PnWidth->SetEnabled(true);
    }
    ReportLage();
}

void TFraLageGroesse::FIPosYChangeValue()
{
    if (!LageGroesseTakeChange(FIPosY))
        return;
    // As for the horizontal offset, except that the height input also depends on its row being
    // enabled.
    if (RBAutoHoehe->isChecked() && FIPosY->Value() != 0.0) {
        RBFesteHoehe->SetChecked(true);
        PnHeight->SetEnabled(PnHoehe->Enabled());
    }
    ReportLage();
}

void TFraLageGroesse::FIWidthChangeValue()
{
    if (FUpdating || !LageGroesseTakeChange(FIWidth))
        return;
    // A field with all sides equal: the locked height goes with the width, or reading the stale
    // height back would set the width again.
    if (!PnHoehe->Enabled()) {
        FIHeight->SetValue(FIWidth->Value());
        // Clears the mark left by the copied value, so FIHeightChangeValue does not report the
        // same change a second time.
        FIHeight->ResetChanged();
    }
    ReportGroesse();
}

void TFraLageGroesse::FIHeightChangeValue()
{
    if (FUpdating || !LageGroesseTakeChange(FIHeight))
        return;
    ReportGroesse();
}

void TFraLageGroesse::FIDrehungChangeValue()
{
    if (FUpdating || !LageGroesseTakeChange(FIDrehung))
        return;
    if (OnDrehungChanged)
        OnDrehungChanged(this, static_cast<float>(FIDrehung->Value()));
}

void TFraLageGroesse::FIAbstandChangeValue()
{
    if (FUpdating || !LageGroesseTakeChange(FIAbstand))
        return;
    // Unlike the angle, the margin is reported in the field's unit: 2.5 mm goes out as 25.
    if (OnAbstandChanged)
        OnAbstandChanged(this, static_cast<float>(FIAbstand->Value() * 10.0));
}

void TFraLageGroesse::BtnGradClick(float Angle)
{
    // Set before the report, so a listener that reads the frame with GetInfos finds the new angle.
    // The report follows even if the angle was already shown.
    FIDrehung->SetValue(Angle);
    if (OnDrehungChanged)
        OnDrehungChanged(this, Angle);
}

void TFraLageGroesse::CBFixiertClick()
{
    // A refresh shows the field's own state: nothing to write back or report.
    if (FUpdating || !FFeld)
        return;
    // Written into the field right away, whereas size and position are only reported and fetched
    // later through GetGroesse and GetLage.
    FFeld->SetFixiert(CBFixiert->isChecked());
    if (OnChangeInput)
        OnChangeInput(this);
}

// Shared by all the number inputs; it passes on that some input was edited, without saying which.
void TFraLageGroesse::ChangeText()
{
    if (FUpdating)
        return;
    if (OnChangeInput)
        OnChangeInput(this);
}

void TFraLageGroesse::RangeError(const QString &MinValue, const QString &MaxValue)
{
    // Only shows the permitted range; the value in the input is not corrected here.
    ShowMsgRangeError(this, MinValue, MaxValue);
}

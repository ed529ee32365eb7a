/*
 * Edits a TFeldSchatten directly: each handler writes its one value into FInfo and then calls
 * DoChange, which informs the owner. SetInfos goes the other way and fills the controls under
 * FChanging, so that loading neither writes back nor reports. The effect chosen in CBSchattenArt
 * decides which of the three inner groups can be used, and EnableSubGroups derives that from FInfo
 * and the outer group. FInfo is a plain pointer that is not deleted here, so the object must
 * outlive its use by the frame.
 */
#include "Frame_Schatten.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FeldSchatten.h"
#include "FrameLabel.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "SpeedButtons.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QLabel>

namespace {

// Gives the colour boxes one size and the same button handler. OnChanged is left to the caller,
// because each box writes a different colour of FInfo.
TZovColorBox *SchattenColorBox(QWidget *Parent, int X, int Y)
{
    auto *box = new TZovColorBox(Parent);
    box->setGeometry(X, Y, 110, 30);
    box->OnBtnClick = ColorButtonClick;
    return box;
}

} // namespace

TFraSchatten::TFraSchatten(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraSchatten"));
    SetHelpContext(this, 255);
    resize(400, 246);

    GBSchattenArt = new TZovGroupBox(QStringLiteral("         "), this);
    GBSchattenArt->setGeometry(0, 12, 400, 232);
    LbArt = FrameLabel(QStringLiteral("Art:"), GBSchattenArt, 10, 0, 34);

    FIBreite = new TFloatInput(GBSchattenArt);
    FrameLabel(QStringLiteral("Breite:"), GBSchattenArt, 10, 30, 60);
    FIBreite->setGeometry(70, 26, 80, 24);
    FIBreite->SetPrecision(1);
    // The input works in millimetres while FInfo holds tenths of them, so the range 0.2 to 50.0 is
    // stored as 2 to 500.
    FIBreite->SetMin(0.2);
    FIBreite->SetMax(50.0);
    FIBreite->SetIncrement(0.1);
    FIBreite->SetShowScrollbar(false);
    // Without automatic range correction a value outside the limits is answered by the message in
    // OnRangeError.
    FIBreite->SetAutoRange(false);
    FIBreite->SetSoundOnError(sndNone);
    FIBreite->OnChangeValue = [this] { FIBreiteChangeValue(); };
    FIBreite->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                    const QString &) { ShowMsgRangeError(this, MinValue, MaxValue); };
    FrameLabel(QStringLiteral("mm"), GBSchattenArt, 154, 30, 30);

    GBSchatten = new TZovGroupBox(QStringLiteral("Schatten:"), GBSchattenArt);
    GBSchatten->setGeometry(8, 58, 384, 96);
    FrameLabel(QStringLiteral("Richtung:"), GBSchatten, 8, 26, 64);
    // Each entry refers to the button member itself, so the loop below both creates the button and
    // stores it in the class. The position in the table is the direction value: 0 lower right, 1
    // lower left, 2 upper left, 3 upper right. RichtungButtons has to list the buttons in the same
    // order. The image numbers follow an order of their own.
    const struct
    {
        TImgSpeedBtn *&Button;
        const char16_t *Face;
        const char16_t *Hint;
        int32_t Image; // of the shadow list
    } richtungen[] = {{BtnSchattenUR, u"\u2198", u"Schatten unten-rechts", 3},
                      {BtnSchattenUL, u"\u2199", u"Schatten unten-links", 0},
                      {BtnSchattenOL, u"\u2196", u"Schatten oben-links", 2},
                      {BtnSchattenOR, u"\u2197", u"Schatten oben-rechts", 1}};
    int x = 76;
    int richtung = 0;
    for (const auto &r : richtungen) {
        r.Button = new TImgSpeedBtn(GBSchatten);
        r.Button->SetCaption(QString::fromUtf16(r.Face));
        r.Button->setToolTip(QString::fromUtf16(r.Hint));
        SetListImage(*r.Button, TImageListKind::ILSchatten22, r.Image);
        r.Button->SetGroupIndex(1);
        r.Button->setGeometry(x, 20, 30, 30);
        // The counter is captured by value, so each button keeps its own direction; a reference
        // would refer to a local variable that is gone after the constructor.
        r.Button->OnClick = [this, richtung] { RichtungClick(richtung); };
        x += 32;
        ++richtung;
    }
    FrameLabel(QStringLiteral("Farbe:"), GBSchatten, 8, 62, 64);
    CBSchattenFarbe = SchattenColorBox(GBSchatten, 76, 56);
    CBSchattenFarbe->OnChanged = [this] {
        // Ignores the change while SetInfos is loading or when there is no object to write to. The
        // two other colour boxes follow the same pattern.
        if (FChanging || !FInfo)
            return;
        FInfo->SetSchattenFarbe(CBSchattenFarbe->GPColor());
        DoChange();
    };
    CBHarterSchatten = new TMultilineCheckBox(GBSchatten);
    CBHarterSchatten->setText(QStringLiteral("Harter\nSchatten"));
    CBHarterSchatten->setGeometry(260, 22, 110, 40);
    CBHarterSchatten->OnClick = [this] { CBHarterSchattenClick(); };

    GBGluehen = new TZovGroupBox(QStringLiteral("Glüheffekt"), GBSchattenArt);
    GBGluehen->setGeometry(8, 160, 184, 64);
    FrameLabel(QStringLiteral("Farbe:"), GBGluehen, 8, 28, 50);
    CBGluehFarbe = SchattenColorBox(GBGluehen, 60, 22);
    CBGluehFarbe->OnChanged = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetGluehFarbe(CBGluehFarbe->GPColor());
        DoChange();
    };

    GBVerlauf = new TZovGroupBox(QStringLiteral("Farbverlauf zu Transparent:"), GBSchattenArt);
    GBVerlauf->setGeometry(198, 160, 194, 64);
    FrameLabel(QStringLiteral("Farbe:"), GBVerlauf, 8, 28, 50);
    CBVerlaufFarbe = SchattenColorBox(GBVerlauf, 60, 22);
    CBVerlaufFarbe->OnChanged = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetVerlaufFarbe(CBVerlaufFarbe->GPColor());
        DoChange();
    };

    // Over the caption of its group and outside it, so that it stays usable when the group is
    // disabled.
    CBSchattenArt = new TDataComboBox(this);
    CBSchattenArt->setEditable(false);
    // On one line with its label "Art:", which stands on the group's frame line.
    CBSchattenArt->setGeometry(46, GBSchattenArt->y() + LbArt->y() + (LbArt->height() - 24) / 2, 290, 24);
    // The entries stand in the order of the TSchattenArt values, since SetInfos and
    // CBSchattenArtChange use the index as the value without a table between them.
    for (const char16_t *item : {u"Kein Schatten oder sonstiger Effekt", u"Schatten", u"Glüh-Effekt",
                                 u"Farbverlauf zu Transparent "})
        CBSchattenArt->addItem(QString::fromUtf16(item));
    CBSchattenArt->OnChange = [this] { CBSchattenArtChange(); };
    CBSchattenArt->raise();

    GBSchattenArt->OnChange = [this] { GBSchattenArtChange(); };
    GBSchattenArt->SetEnabled(false);
}

TFraSchatten::~TFraSchatten()
{
    DetachChildEvents(this);
    GBSchattenArt->OnChange = nullptr;
    for (TZovColorBox *box : {CBSchattenFarbe, CBGluehFarbe, CBVerlaufFarbe})
        box->OnChanged = nullptr;
}

// The index into this array is the stored direction, and it must agree with the number that the
// constructor gives to RichtungClick.
std::array<TImgSpeedBtn *, 4> TFraSchatten::RichtungButtons() const
{
    return {BtnSchattenUR, BtnSchattenUL, BtnSchattenOL, BtnSchattenOR};
}

void TFraSchatten::SetInfos(TFeldSchatten *Info)
{
    TFlagScope changing(FChanging);
    FInfo = Info;
    // Without an object the controls keep what they showed last, and the value handlers do nothing
    // because they test FInfo.
    if (!FInfo)
        return;
    const TSchattenArt art = FInfo->SchattenArt();
    CBSchattenArt->setCurrentIndex(art);
    // The outer group is set before EnableSubGroups, which reads its enabled state.
    GBSchattenArt->SetEnabled(art != saKeine);
    EnableSubGroups();
    FIBreite->SetValue(FInfo->Breite() / 10.0);
    CBSchattenFarbe->SetGPColor(FInfo->SchattenFarbe());
    const auto buttons = RichtungButtons();
    // A stored direction outside 0 to 3 presses no button instead of reading past the array.
    if (const size_t r = FInfo->SchattenRichtung(); r < buttons.size())
        buttons[r]->SetDown(true);
    CBHarterSchatten->SetChecked(FInfo->HarterSchatten());
    CBGluehFarbe->SetGPColor(FInfo->GluehFarbe());
    CBVerlaufFarbe->SetGPColor(FInfo->VerlaufFarbe());
}

// Enables at most one inner group, the one that belongs to the stored effect. Without an object,
// or with the outer group disabled, all three are off.
void TFraSchatten::EnableSubGroups()
{
    const int art = FInfo ? FInfo->SchattenArt() : saKeine;
    const bool on = GBSchattenArt->Enabled();
    GBSchatten->SetEnabled(on && art == saSchatten);
    GBGluehen->SetEnabled(on && art == saGluehen);
    GBVerlauf->SetEnabled(on && art == saVerlauf);
    LbArt->setEnabled(true);
}

void TFraSchatten::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TFraSchatten::CBSchattenArtChange()
{
    if (FChanging || !FInfo)
        return;
    const int art = CBSchattenArt->currentIndex();
    // An empty selection has the index -1 and must not be cast to an effect.
    if (art < saKeine || art > saVerlauf)
        return;
    // Stored first, because EnableSubGroups reads the effect back from FInfo and not from the
    // combo.
    FInfo->SetSchattenArt(static_cast<TSchattenArt>(art));
    GBSchattenArt->SetEnabled(art != saKeine);
    EnableSubGroups();
    DoChange();
}

// Brings the inner groups in line when the outer group reports a change; the stored effect stays
// as it is and nothing is reported.
void TFraSchatten::GBSchattenArtChange()
{
    EnableSubGroups();
}

void TFraSchatten::FIBreiteChangeValue()
{
    if (FChanging || !FInfo || !FIBreite->Changed())
        return;
    // Leaving an input fires its change again: only a new value is reported.
    FIBreite->ResetChanged();
    // Millimetres back to tenths, the reverse of SetInfos: 2.5 in the input is stored as 25.
    FInfo->SetBreite(static_cast<float>(FIBreite->Value() * 10.0));
    DoChange();
}

void TFraSchatten::RichtungClick(int Richtung)
{
    if (FChanging || !FInfo)
        return;
    FInfo->SetSchattenRichtung(static_cast<TGPShadowDirection>(Richtung));
    DoChange();
}

void TFraSchatten::CBHarterSchattenClick()
{
    if (FChanging || !FInfo)
        return;
    FInfo->SetHarterSchatten(CBHarterSchatten->Checked());
    DoChange();
}

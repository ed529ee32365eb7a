/*
 * Operates TFraLageGroesse as a user would, by typing, tabbing and clicking, and checks what it
 * displays, which callbacks fire and what ends up in the field. The inputs show a tenth of the
 * field's own numbers, so 125 in the field reads 12.5. Typed offsets and sizes are only announced
 * by a callback; they reach the field when the test calls GetLage, GetGroesse or GetInfos. The
 * lock flag and the area are the exceptions, as the frame writes them to the shown field at once.
 * A field has to be shown before anything is typed, because typing needs keyboard focus.
 */
#include "Frame_LageGroesse.h"

#include "DataComboBox.h"
#include "FieldSessionSupport.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QTest>

#include <cmath>

namespace {

using fieldsession::FieldFixture;

// The callbacks installed here only count or collect and never touch the field, so a changed field
// value must come from the frame itself or from a Get call in the test.
class LageGroesseTest : public FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        Frame = std::make_unique<TFraLageGroesse>();
        Frame->OnLageChanged = [this](QObject *) { ++Lage; };
        Frame->OnGroesseChanged = [this](QObject *) { ++Groesse; };
        Frame->OnDrehungChanged = [this](QObject *, float Angle) { Angles.push_back(Angle); };
        Frame->OnAbstandChanged = [this](QObject *, float Abstand) { Abstaende.push_back(Abstand); };
        Frame->OnChangeInput = [this](QObject *) { ++Inputs; };
    }
    void TearDown() override
    {
        // The frame holds on to the field last shown, as a click on CBFixiert writes to it, so it
        // is destroyed before the base fixture clears up.
        Frame.reset();
        FieldFixture::TearDown();
    }

    // A fixed-size area field anchored to the left and top margin lines.
    TFeldFlaeche *LeftField(float OffsetX = 120, float Width = 200)
    {
        TFeldFlaeche *f = Area(0, 0, Width, 100);
        f->SetRelXPos(rxpRahmenLinks);
        f->SetRelYPos(rypRahmenOben);
        f->SetPosX(OffsetX);
        f->SetPosY(50);
        // With the automatic sizes off, the Width passed in and the height 100 are the ones that
        // count; the defaults 120 and 200 then read 12.0 and 20.0 in the frame.
        f->SetAutoWidth(false);
        f->SetAutoHeight(false);
        return f;
    }

    // The empty text selects the frame's default distance label, and false leaves the automatic
    // and fixed size buttons usable. The events are processed so that the frame is really on
    // screen before a test sets the focus.
    void Show(TFeldBasis *Feld)
    {
        Frame->SetFeld(Feld, QString(), false);
        Frame->show();
        QApplication::processEvents();
    }

    // Selecting everything first makes the keys replace the old number instead of adding to it.
    // The tests look for a report only after Leave has moved the focus on.
    static void Type(TFloatInput *Input, const QString &Text)
    {
        Input->Edit()->setFocus();
        QApplication::processEvents();
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
    }
    static void Leave(TFloatInput *Input)
    {
        QTest::keyClick(Input->Edit(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Setting a combo box's value from code does not send the activated signal, which Qt keeps for
    // a user's choice, so it is emitted by hand.
    static void Choose(TDataComboBox *Box, int32_t Value)
    {
        Box->SetValue(Value);
        emit Box->activated(Box->currentIndex());
    }

    std::unique_ptr<TFraLageGroesse> Frame;
    int Lage = 0;
    int Groesse = 0;
    int Inputs = 0;
    // These keep the reported values as well as their number, so a test can check both how often
    // and with what the callback ran.
    std::vector<float> Angles;
    std::vector<float> Abstaende;
};

TEST_F(LageGroesseTest, RefreshShowsMillimetresAndReportsNothing)
{
    TFeldFlaeche *f = LeftField(125, 230);
    f->SetAbstand(15);
    f->SetFixiert(true);
    Show(f);
    EXPECT_DOUBLE_EQ(Frame->FIPosX->Value(), 12.5);
    EXPECT_DOUBLE_EQ(Frame->FIPosY->Value(), 5.0);
    EXPECT_DOUBLE_EQ(Frame->FIWidth->Value(), 23.0);
    EXPECT_DOUBLE_EQ(Frame->FIHeight->Value(), 10.0);
    EXPECT_DOUBLE_EQ(Frame->FIAbstand->Value(), 1.5);
    EXPECT_EQ(Frame->CBRelHPos->Value(), rxpRahmenLinks);
    EXPECT_EQ(Frame->CBRelVPos->Value(), rypRahmenOben);
    EXPECT_TRUE(Frame->RBFesteBreite->isChecked());
    EXPECT_TRUE(Frame->PnWidth->Enabled());
    EXPECT_TRUE(Frame->CBFixiert->isChecked());
    EXPECT_EQ(Frame->LbAbstand->text(), QStringLiteral("Abstand des Textes zum Rand:"));
    // Filling the inputs from a field must not look like user input, or merely selecting a field
    // would count as a change.
    EXPECT_EQ(Lage + Groesse + Inputs, 0);
    EXPECT_TRUE(Angles.empty());

    // A text that is not empty replaces the default label, and true locks the choice between
    // automatic and fixed size.
    Frame->SetFeld(f, QStringLiteral("Abstand des Rahmens zum Rand:"), true);
    EXPECT_EQ(Frame->LbAbstand->text(), QStringLiteral("Abstand des Rahmens zum Rand:"));
    EXPECT_FALSE(Frame->RBAutoBreite->isEnabled());
    EXPECT_FALSE(Frame->RBFesteHoehe->isEnabled());
}

TEST_F(LageGroesseTest, TypedOffsetReportsOnceAndGetLageStoresTenths)
{
    TFeldFlaeche *f = LeftField();
    Show(f);
    // The decimal separator is a comma: "12,5" is read as 12.5 and stored by GetLage as 125.
    Type(Frame->FIPosX, QStringLiteral("12,5"));
    Leave(Frame->FIPosX);
    EXPECT_EQ(Lage, 1);
    Frame->GetLage(f);
    EXPECT_FLOAT_EQ(f->PosX(), 125.0f);
    EXPECT_EQ(f->RelXPos(), rxpRahmenLinks);

    // Tabbing on through inputs whose values stay reports nothing.
    Leave(Frame->FIPosY);
    // The input gets the focus but no keys, so the Tab leaves it with the value it was filled
    // with.
    Frame->FIWidth->Edit()->setFocus();
    Leave(Frame->FIWidth);
    Frame->FIAbstand->Edit()->setFocus();
    Leave(Frame->FIAbstand);
    EXPECT_EQ(Lage, 1);
    EXPECT_EQ(Groesse, 0);
    EXPECT_TRUE(Abstaende.empty());
}

TEST_F(LageGroesseTest, TypedSizeAndDistanceReportTheirEvents)
{
    TFeldFlaeche *f = LeftField();
    Show(f);
    Type(Frame->FIWidth, QStringLiteral("31,4"));
    Leave(Frame->FIWidth);
    EXPECT_EQ(Groesse, 1);
    Type(Frame->FIAbstand, QStringLiteral("2,5"));
    Leave(Frame->FIAbstand);
    ASSERT_EQ(Abstaende.size(), 1u);
    // The distance callback already gets the field's unit, 25 for a typed 2,5, while the offset
    // and size callbacks carry no value.
    EXPECT_FLOAT_EQ(Abstaende[0], 25.0f);
    Frame->GetInfos(f);
    EXPECT_FLOAT_EQ(f->Width(), 314.0f);
    // The callback has only recorded the distance, so it is GetInfos that stores it, together with
    // the size.
    EXPECT_FLOAT_EQ(f->Abstand(), 25.0f);
    EXPECT_FALSE(f->AutoWidth());
}

TEST_F(LageGroesseTest, PresetAngleReportsEvenWhenTheFieldStandsThere)
{
    TFeldFlaeche *f = LeftField();
    f->SetFldAngle(-90);
    Show(f);
    EXPECT_DOUBLE_EQ(Frame->FIDrehung->Value(), -90.0);
    // The 270 degree button stands for -90, the angle the field already has. Unlike an unchanged
    // typed value, a preset is reported even so.
    Frame->BtnGrad270->Click();
    ASSERT_EQ(Angles.size(), 1u);
    EXPECT_FLOAT_EQ(Angles[0], -90.0f);
    EXPECT_DOUBLE_EQ(Frame->FIDrehung->Value(), -90.0);
    Frame->BtnGrad045->Click();
    ASSERT_EQ(Angles.size(), 2u);
    EXPECT_FLOAT_EQ(Angles[1], 45.0f);
}

TEST_F(LageGroesseTest, AutomaticWidthCentresTheFieldAtOffsetZero)
{
    TFeldFlaeche *f = LeftField(120);
    Show(f);
    Frame->RBAutoBreite->click();
    EXPECT_EQ(Groesse, 1);
    // A field as wide as the inner rectangle is placed from the centre at offset 0, so the click
    // replaces the left anchor and the offset of 12.0.
    EXPECT_EQ(Frame->CBRelHPos->Value(), rxpRahmenMitte);
    EXPECT_EQ(Frame->CBRelHPos->currentText(), QStringLiteral("von der Mitte der Rand-Markierung"));
    EXPECT_EQ(Frame->FIPosX->Edit()->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(Frame->PnWidth->Enabled());
    EXPECT_FALSE(Frame->FIWidth->isEnabled());
    // The input shows two decimals, so half of the last one, 0.005, is the tolerance for comparing
    // it with the exact width.
    EXPECT_NEAR(Frame->FIWidth->Value(), Card()->InnerRect().Width / 10.0, 0.005);

    Frame->GetInfos(f);
    EXPECT_EQ(f->RelXPos(), rxpRahmenMitte);
    EXPECT_FLOAT_EQ(f->PosX(), 0.0f);
    EXPECT_TRUE(f->AutoWidth());

    // The centre anchor now holds: choosing the left one again puts the offset at the inner
    // rectangle's left edge, where the centred full-width field begins.
    Choose(Frame->CBRelHPos, rxpRahmenLinks);
    EXPECT_NEAR(Frame->FIPosX->Value(), 0.0, 0.005);
}

TEST_F(LageGroesseTest, OffsetTypedForAnAutomaticWidthFixesTheWidth)
{
    TFeldFlaeche *f = LeftField();
    f->SetAutoWidth(true);
    Show(f);
    // This is the computed width rather than the 200 set in LeftField; it has to stay when typing
    // an offset switches the field to a fixed width.
    const double shown = Frame->FIWidth->Value();
    ASSERT_TRUE(Frame->RBAutoBreite->isChecked());
    Type(Frame->FIPosX, QStringLiteral("3"));
    Leave(Frame->FIPosX);
    EXPECT_TRUE(Frame->RBFesteBreite->isChecked());
    EXPECT_TRUE(Frame->PnWidth->Enabled());
    EXPECT_DOUBLE_EQ(Frame->FIWidth->Value(), shown);
    EXPECT_EQ(Lage, 1);
    // The width turned fixed is reported, so the field takes it.
    EXPECT_EQ(Groesse, 1);
    Frame->GetInfos(f);
    EXPECT_FALSE(f->AutoWidth());
}

TEST_F(LageGroesseTest, AWidthTypedForAFieldThatWasAutomaticIsTheOneItKeeps)
{
    TFeldFlaeche *f = LeftField();
    f->SetAutoWidth(true);
    f->SetAutoHeight(true);
    Show(f);
    // Going fixed first takes over the automatic sizes; the numbers typed afterwards must win over
    // those.
    Frame->RBFesteBreite->click();
    Frame->RBFesteHoehe->click();
    Type(Frame->FIWidth, QStringLiteral("31,4"));
    Leave(Frame->FIWidth);
    Type(Frame->FIHeight, QStringLiteral("12,5"));
    Leave(Frame->FIHeight);
    Frame->GetGroesse(f);
    EXPECT_FALSE(f->AutoWidth());
    EXPECT_FALSE(f->AutoHeight());
    EXPECT_FLOAT_EQ(f->Width(), 314.0f);
    EXPECT_FLOAT_EQ(f->Height(), 125.0f);
    // The rectangle the field occupies has to follow too, not just the stored width.
    EXPECT_FLOAT_EQ(f->WinRect().Width, 314.0f);
}

TEST_F(LageGroesseTest, AnchorChangeKeepsTheFieldWhereItIs)
{
    const int32_t anchors[] = {rxpAbsolut, rxpRahmenLinks, rxpRahmenMitte, rxpRahmenRechts};
    for (int32_t from : anchors)
        for (int32_t to : anchors) {
            if (from == to)
                continue;
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            TFeldFlaeche *f = LeftField(0, 230);
            f->SetRelXPos(static_cast<TRelXPos>(from));
            // The absolute point and the margin offsets count from different origins, so the start
            // values differ; what is compared is AbsPosX before and after the change.
            f->SetPosX(from == rxpAbsolut ? 230 : 70);
            const float before = f->AbsPosX();
            Show(f);
            // The counter runs on through all the pairs, so it is cleared to check for exactly one
            // report per change.
            Lage = 0;
            Choose(Frame->CBRelHPos, to);
            EXPECT_EQ(Lage, 1);
            EXPECT_TRUE(Frame->RBFesteBreite->isChecked());
            Frame->GetLage(f);
            EXPECT_EQ(f->RelXPos(), to);
            EXPECT_NEAR(f->AbsPosX(), before, 0.01);
        }
}

TEST_F(LageGroesseTest, OffsetRangeIsHalfTheAreaForTheCentreAnchor)
{
    const double whole = Card()->BereichRect().Width / 10.0;
    TFeldFlaeche *centred = LeftField();
    centred->SetRelXPos(rxpRahmenMitte);
    TFeldFlaeche *right = LeftField();
    right->SetRelXPos(rxpRahmenRechts);
    Show(centred);
    // From the centre a field can go only half the area either way: an area 900 wide gives -45 to
    // 45 here, but -90 to 90 for the right anchor.
    EXPECT_DOUBLE_EQ(Frame->FIPosX->Max(), whole / 2);
    EXPECT_DOUBLE_EQ(Frame->FIPosX->Min(), -whole / 2);
    Show(right);
    EXPECT_DOUBLE_EQ(Frame->FIPosX->Max(), whole);
    EXPECT_DOUBLE_EQ(Frame->FIPosX->Min(), -whole);
    EXPECT_DOUBLE_EQ(Frame->FIPosY->Max(), Card()->BereichRect().Height / 10.0);
}

TEST_F(LageGroesseTest, LockedHeightRowMakesBothSizesTheSmallerSide)
{
    TFeldFlaeche *f = LeftField();
    Show(f);
    // A locked height row means a square field, so from here on the width buttons decide for the
    // height as well.
    Frame->PnHoehe->SetEnabled(false);
    EXPECT_FALSE(Frame->FIHeight->isEnabled());
    Frame->RBAutoBreite->click();
    EXPECT_TRUE(Frame->RBAutoHoehe->isChecked());
    const TGPRectF inner = Card()->InnerRect();
    const double side = std::min(inner.Width, inner.Height) / 10.0;
    EXPECT_NEAR(Frame->FIWidth->Value(), side, 0.005);
    EXPECT_NEAR(Frame->FIHeight->Value(), side, 0.005);
    EXPECT_EQ(Frame->CBRelVPos->Value(), rypRahmenMitte);
    // Both sizes have changed, yet the one click gives one report.
    EXPECT_EQ(Groesse, 1);

    Frame->RBFesteBreite->click();
    EXPECT_TRUE(Frame->RBFesteHoehe->isChecked());
    // The height is now fixed, but its input stays closed for as long as the row is locked;
    // unlocking the row opens it.
    EXPECT_FALSE(Frame->FIHeight->isEnabled());
    Frame->PnHoehe->SetEnabled(true);
    EXPECT_TRUE(Frame->PnHeight->Enabled());
}

TEST_F(LageGroesseTest, AreaComboIsEnabledOnlyForSeveralAreas)
{
    TFeldFlaeche *f = LeftField();
    Show(f);
    EXPECT_EQ(Frame->CBBereich->count(), 1);
    EXPECT_FALSE(Frame->CBBereich->isEnabled());
    EXPECT_EQ(Frame->CBBereich->Data(), Card());

    TLayoutBereich *card = Card();
    TLayoutBasisSeite *seite = card->Seite();
    auto second =
        std::make_unique<TCZNBereich>(seite, QStringLiteral("Zweiter Bereich"), QString(), 0, stVisiKarteVS);
    // Size and offsets equal those of the first area and only the left margin differs, so the
    // inner width tells the two apart.
    second->SetValues(card->Breite(), card->Hoehe(), card->OffsetX(), card->OffsetY());
    second->SetRandLinks(300);
    TLayoutBereich *other = seite->AddBereich(std::move(second));
    f->SetAutoWidth(true);
    // The list of areas is filled when a field is shown, so the field is shown again after the
    // second area was added.
    Show(f);
    EXPECT_EQ(Frame->CBBereich->count(), 2);
    EXPECT_TRUE(Frame->CBBereich->isEnabled());

    TLayoutBereich *reported = nullptr;
    Frame->OnBereichChanged = [&reported](TLayoutBereich *Bereich) { reported = Bereich; };
    Frame->CBBereich->SetData(other);
    emit Frame->CBBereich->activated(Frame->CBBereich->currentIndex());
    EXPECT_EQ(f->Bereich(), other);
    EXPECT_EQ(reported, other);
    // The field has automatic width, so the number shown must follow the inner rectangle of the
    // new area.
    EXPECT_NEAR(Frame->FIWidth->Value(), other->InnerRect().Width / 10.0, 0.005);
    // The field moves back first, as it would otherwise point to an area that is about to be
    // deleted.
    f->SetBereich(card);
    for (int32_t i = 0; i < seite->AnzahlBereiche(); ++i)
        if (seite->GetBereiche(i) == other)
            seite->DelBereich(i);
}

TEST_F(LageGroesseTest, FixiertIsWrittenAtOnceAndReportedAsInput)
{
    TFeldFlaeche *f = LeftField();
    Show(f);
    Frame->CBFixiert->click();
    EXPECT_TRUE(f->Fixiert());
    EXPECT_EQ(Inputs, 1);
    EXPECT_EQ(Lage + Groesse, 0);
    // Showing another field whose flag differs writes nothing back.
    TFeldFlaeche *g = LeftField();
    // Filling the box for g unchecks it from code; if that passed for a click, the flag would be
    // written or an input reported.
    Show(g);
    EXPECT_FALSE(Frame->CBFixiert->isChecked());
    EXPECT_TRUE(f->Fixiert());
    EXPECT_EQ(Inputs, 1);
}

TEST_F(LageGroesseTest, AnchorConversionFollowsTheMarginLines)
{
    // Area from 100 (inner from 150, 600 wide), a field 200 wide at the absolute point 300.
    struct Case
    {
        int32_t Anchor;
        float Offset;
    } cases[] = {{rxpAbsolut, 200}, {rxpRahmenLinks, 150}, {rxpRahmenMitte, -50}, {rxpRahmenRechts, 250}};
    // Absolute: 300 - 100 = 200. Left: 300 - 150 = 150. Centre: the field's middle 400 less the
    // inner middle 450 is -50. Right: the inner edge 750 less the field's right edge 500 is 250,
    // so this offset grows to the left. AnchorAbsPos has to lead from each offset back to 300.
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(AnchorOffset(c.Anchor, 300, 200, 100, 150, 600), c.Offset) << c.Anchor;
        EXPECT_FLOAT_EQ(AnchorAbsPos(c.Anchor, c.Offset, 200, 100, 150, 600), 300) << c.Anchor;
    }
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()

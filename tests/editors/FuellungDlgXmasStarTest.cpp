/*
 * Checks how the star page of the fill dialog shows, converts and stores its values, and which
 * edits throw away the randomly placed stars. A lambda runs inside the open dialog, and several
 * tests then compare the fill's written bytes or its pattern with what was there before. The
 * placed stars are made on drawing: an edit that spreads them anew empties the list, and grabbing
 * the preview fills it again. The order of grab, edit and check therefore decides what a test
 * proves.
 */
#include "FillPageTestSupport.h"

#include "DataComboBox.h"
#include "ExpandBox.h"
#include "Frame_PatternFill.h"
#include "GPControls.h"
#include "LineStyle.h"
#include "MyTabCtrls.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternRandom.h"
#include "PatternXmasStar.h"
#include "ZovPanel.h"

#include <QCheckBox>

namespace {

// Values away from the defaults in every kind; random spread of the rounded and concave kinds.
std::unique_ptr<TFillInfo> XmasFill(bool Fixed)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternXmasStar star;
    // Abgr, Konk and Weih give access to the star's own settings, so writing through them changes
    // the pattern directly.
    TPatternXmasStarTypeInfo &abgr = *star.Abgr();
    abgr.SpitzenMin = 6;
    abgr.SpitzenMax = 9;
    abgr.SizeMin = 80;
    abgr.SizeMax = 2500;
    abgr.AngleMin = -30;
    abgr.AngleMax = 45.5f;
    // 29.6, and likewise 0.214 and 50.4 below, have more digits than their whole-number fields can
    // show. OK without edits must keep them rather than store the rounded display.
    abgr.SharpMin = 29.6f;
    abgr.SharpMax = 70;
    abgr.Abrundung = 0.214f;
    abgr.BlendCenter = true;
    star.Konk()->SharpMax = 50.4f;
    star.Weih()->SizeMax = 300;
    // Fixed selects the repeated layout; otherwise the stars are spread at random.
    star.SetDoRepeat(Fixed);
    // The kind set here decides which kind's page is open at the start. It is separate from the
    // kinds that take part, which the next calls choose.
    star.SetSternTyp(pwtKonkav);
    star.SetAnzahlSterne(70);
    // Two kinds are on and the third, the one behind CBWeihnachts, is off, so that tests can both
    // remove a kind and add one.
    star.SetSternArten(true, true, false);
    star.SetVerteilMuster(bfDiagTR);
    star.SetVerteilInverse(true);
    star.SetVollstaendig(false);
    star.SetDeltaX(11);
    star.SetDeltaY(-22);
    star.SetOffsetX(33);
    star.SetOffsetY(-4);
    star.SetStagger(false);
    fill->SetPattern(&star);
    return fill;
}

// The dialog's working pattern, valid while the dialog is open. Cancel drops what was changed
// here.
TPatternXmasStar *Xmas(TDlgFuellung *d)
{
    return d->PatternXmasStar();
}

class FuellungDlgXmasStarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetColorAlphaDialog(nullptr);
        // Starts every test from the same seed, so the spread does not hang on how many random
        // numbers earlier tests used up.
        SeedPatternRandom(45);
    }
};

TEST_F(FuellungDlgXmasStarTest, ShowsTheFixtureAndOKKeepsItsBytes)
{
    for (const bool fixed : {false, true}) {
        const auto fill = XmasFill(fixed);
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunFillDialog(*fill, [fixed](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptXmasStar]);
            EXPECT_EQ(d->PCWeihnachtssterne->currentWidget(), d->TSKonkav);
            // The page of the spread follows DoRepeat, which is why the test runs with both
            // values.
            EXPECT_EQ(d->PCWeihVerteilung->currentWidget(),
                      fixed ? d->TSWeihFesteVerteilung : d->TSWeihZufVerteilung);
            struct TShown
            {
                TCustomInput *Input;
                const char *Text;
            };
            // Sizes, distances and offsets are shown as a tenth of the stored value: 2500 gives
            // "250,0" and -22 gives "-2,2". Angles are not scaled. Sharpness is rounded, 29.6 to
            // "30" and 50.4 to "50", and the rounding is a percentage, 0.214 to "21".
            const TShown shown[] = {
                {d->IIAbgrSpitzenMin, "6"},     {d->IIAbgrSpitzenMax, "9"},     {d->FIAbgrGroesseMin, "8,0"},
                {d->FIAbgrGroesseMax, "250,0"}, {d->FIAbgrDrehungMin, "-30,0"}, {d->FIAbgrDrehungMax, "45,5"},
                {d->IIAbgrSchaerfeMin, "30"},   {d->IIAbgrSchaerfeMax, "70"},   {d->IIAbgrAbrundung, "21"},
                {d->IIKonkSchaerfeMax, "50"},   {d->FIWeihGroesseMax, "30,0"},  {d->IIWeihAnzahl, "70"},
                {d->FIWeihDeltaX, "1,1"},       {d->FIWeihDeltaY, "-2,2"},      {d->FIWeihOffsetX, "3,3"},
            };
            for (const TShown &row : shown)
                EXPECT_EQ(row.Input->Text(), QString::fromUtf8(row.Text)) << row.Text;
            EXPECT_FALSE(d->CBWeihnachts->isChecked());
            EXPECT_TRUE(d->CBAbgerundet->isChecked());
            EXPECT_TRUE(d->CBKonkav->isChecked());
            // With two kinds checked, neither box is locked; only a sole remaining kind is.
            EXPECT_TRUE(d->CBAbgerundet->isEnabled());
            EXPECT_EQ(d->CBWeihVerteilung->Value(), bfDiagTR);
            EXPECT_TRUE(d->CBWeihInvertieren->isChecked());
            EXPECT_FALSE(d->CBWeihVollstaendig->isChecked());
            // Minimums can be edited only with the random spread.
            EXPECT_EQ(d->IIKonkSpitzenMin->isEnabled(), !fixed);
            // The preview spreads the stars, which the bytes do not hold.
            d->Preview->grab();
            PressOK(d);
        }));
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << fixed;
    }
}

// Leaving a field reports its value; an unchanged value must not spread the stars anew.
TEST_F(FuellungDlgXmasStarTest, LeavingUnchangedFieldsKeepsTheStars)
{
    const auto fill = XmasFill(false);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        const auto leaveAll = [d] {
            for (TCustomInput *input : std::initializer_list<TCustomInput *>{
                     d->IIAbgrSpitzenMin, d->FIAbgrGroesseMin, d->FIAbgrDrehungMin, d->IIAbgrSchaerfeMin,
                     d->IIAbgrSpitzenMax, d->IIWeihAnzahl})
                input->OnChangeValue();
        };
        // The first pass may store what the fields show (29.6 shown as "30"); the second changes nothing.
        leaveAll();
        // The first pass may have emptied the list, so the stars are placed here before their
        // centres are noted.
        d->Preview->grab();
        // Copies the centres out as plain numbers, since the star objects themselves may be
        // replaced by a new spread.
        const auto centres = [d] {
            std::vector<std::pair<float, float>> result;
            for (const auto &star : Xmas(d)->RandomStars())
                result.emplace_back(star->Center.X, star->Center.Y);
            return result;
        };
        const auto before = centres();
        // Without this check two empty lists would compare as equal and prove nothing.
        ASSERT_FALSE(before.empty());
        leaveAll();
        // If the second pass did empty the list, this grab fills it with newly drawn positions,
        // and the exact comparison below fails.
        d->Preview->grab();
        EXPECT_EQ(centres(), before);
        PressOK(d);
    }));
}

TEST_F(FuellungDlgXmasStarTest, TypedValuesAreStoredConverted)
{
    const auto fill = XmasFill(false);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        // Sizes are multiplied by ten on the way in: "500,0" is stored as 5000.
        TypeInto(d->FIAbgrGroesseMax, QStringLiteral("500,0"));
        EXPECT_FLOAT_EQ(Xmas(d)->Abgr()->SizeMax, 5000);
        // The field already shows "21" for the stored 0.214. Entering the same text still has to
        // store 0.21, so the comparison must be with the value and not with the display.
        TypeInto(d->IIAbgrAbrundung, QStringLiteral("21"));
        EXPECT_FLOAT_EQ(Xmas(d)->Abgr()->Abrundung, 0.21f);
        TypeInto(d->IIKonkSchaerfeMin, QStringLiteral("12"));
        EXPECT_FLOAT_EQ(Xmas(d)->Konk()->SharpMin, 12);
        TypeInto(d->FIWeihDrehungMin, QStringLiteral("-180,0"));
        EXPECT_FLOAT_EQ(Xmas(d)->Weih()->AngleMin, -180);
        TypeInto(d->IIWeihSpitzenMax, QStringLiteral("40"));
        EXPECT_EQ(Xmas(d)->Weih()->SpitzenMax, 40);
        TypeInto(d->IIWeihAnzahl, QStringLiteral("200"));
        EXPECT_EQ(Xmas(d)->AnzahlSterne(), 200);
        // Changing the page is an edit too: it sets the pattern's kind, which is checked again in
        // the stored fill.
        d->PCWeihnachtssterne->setCurrentWidget(d->TSAbgerundet);
        EXPECT_EQ(Xmas(d)->SternTyp(), pwtAbgerundet);
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<TPatternXmasStar *>(fill->Pattern());
    EXPECT_FLOAT_EQ(stored->Abgr()->Abrundung, 0.21f);
    EXPECT_EQ(stored->SternTyp(), pwtAbgerundet);
}

TEST_F(FuellungDlgXmasStarTest, LastCheckedKindCannotBeUnchecked)
{
    const auto fill = XmasFill(false);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        // Switches off one of the two active kinds. The concave box is then the sole one checked
        // and gets disabled, so the list of kinds cannot become empty.
        d->CBAbgerundet->click();
        EXPECT_TRUE(d->CBKonkav->isChecked());
        EXPECT_FALSE(d->CBKonkav->isEnabled());
        ASSERT_EQ(Xmas(d)->SternArten().size(), 1u);
        EXPECT_EQ(Xmas(d)->SternArten()[0], pwtKonkav);
        // With a second kind back on, the lock has to be lifted again.
        d->CBAbgerundet->click();
        EXPECT_TRUE(d->CBKonkav->isEnabled());
        EXPECT_TRUE(d->CBAbgerundet->isEnabled());
        d->CBWeihnachts->click();
        EXPECT_EQ(Xmas(d)->SternArten().size(), 3u);
        PressOK(d);
    }));
    EXPECT_EQ(dynamic_cast<TPatternXmasStar *>(fill->Pattern())->SternArten().size(), 3u);
}

TEST_F(FuellungDlgXmasStarTest, FixedSpreadDisablesMinimumsAndKeepsTheStars)
{
    const auto fill = XmasFill(false);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        // Fields from all three kinds, since the spread applies to the whole pattern and not just
        // to the open page.
        const std::initializer_list<QWidget *> minimums{d->IIWeihSpitzenMin, d->FIAbgrGroesseMin,
                                                        d->FIKonkDrehungMin, d->IIAbgrSchaerfeMin};
        for (QWidget *input : minimums)
            EXPECT_TRUE(input->isEnabled());
        // Random spread: a maximum spreads the stars anew.
        d->Preview->grab();
        EXPECT_FALSE(Xmas(d)->RandomStars().empty());
        TypeInto(d->FIKonkGroesseMax, QStringLiteral("20,0"));
        // No grab lies between the edit and this check, so the empty list comes from the edit.
        EXPECT_TRUE(Xmas(d)->RandomStars().empty());

        // Places stars again, so that there is something to keep when the spread becomes fixed.
        d->Preview->grab();
        ASSERT_FALSE(Xmas(d)->RandomStars().empty());
        d->PCWeihVerteilung->setCurrentWidget(d->TSWeihFesteVerteilung);
        EXPECT_TRUE(Xmas(d)->DoRepeat());
        for (QWidget *input : minimums)
            EXPECT_FALSE(input->isEnabled());
        // The new maximum is stored, "25,0" as 250, but the stars remain. As nothing was grabbed
        // since the page changed, this shows that neither the switch nor the edit emptied the
        // list.
        TypeInto(d->FIKonkGroesseMax, QStringLiteral("25,0"));
        EXPECT_FLOAT_EQ(Xmas(d)->Konk()->SizeMax, 250);
        EXPECT_FALSE(Xmas(d)->RandomStars().empty());
        d->PCWeihVerteilung->setCurrentWidget(d->TSWeihZufVerteilung);
        EXPECT_FALSE(Xmas(d)->DoRepeat());
        for (QWidget *input : minimums)
            EXPECT_TRUE(input->isEnabled());
        // A minimum always spreads anew.
        TypeInto(d->IIWeihSpitzenMin, QStringLiteral("5"));
        EXPECT_TRUE(Xmas(d)->RandomStars().empty());
        PressOK(d);
    }));
}

TEST_F(FuellungDlgXmasStarTest, ConcaveFillBoxOpensUnderItselfAndClosesOnLeaving)
{
    const auto fill = XmasFill(false);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        // The box has to be on the visible page, because its screen position is compared with that
        // of the window.
        d->PCWeihnachtssterne->setCurrentWidget(d->TSKonkav);
        d->EBKonkFill->Click();
        TFrmPatternFill *window = FrmPatternFill();
        // The window is fetched through a function and not from the box, so its owner is checked
        // before anything else about it.
        EXPECT_EQ(window->Control(), d->EBKonkFill);
        // Right below the box; left-aligned with it, or right-aligned where the screen ends.
        const QPoint below = d->EBKonkFill->mapToGlobal(QPoint(0, d->EBKonkFill->height()));
        EXPECT_EQ(window->y(), below.y());
        EXPECT_TRUE(window->x() == below.x() ||
                    window->x() + window->width() == below.x() + d->EBKonkFill->width())
            << window->x();
        EXPECT_EQ(window->CheckBox1()->text(), QStringLiteral("von innen heraus"));
        EXPECT_EQ(window->CheckBox2()->text(), QStringLiteral("Reihenfolge drehen"));
        // Calls the handler for losing the focus directly, so the test does not depend on the
        // window system really moving the focus.
        window->FormDeactivate();
        EXPECT_FALSE(d->EBKonkFill->Opened());
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgXmasStarTest, OutlineColourReachesThePreview)
{
    const auto fill = XmasFill(true);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        // The outline is changed in the pattern, past the controls, so the line box has to be
        // given the new style before a colour is picked in it.
        Xmas(d)->Konk()->Line()->SetUsed(true);
        Xmas(d)->Konk()->Line()->SetWidth(10);
        d->ShowLineStyle(d->LSBKonkLine, *Xmas(d)->Konk()->Line());
        // No red may be there beforehand; otherwise the count after picking would not prove that
        // the colour arrived.
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(255, 0, 0)), 0);
        // The colour is in BGR order, so 0x0000FF is the red that qRgb(255, 0, 0) looks for.
        PickLineColor(d->LSBKonkLine, 0x0000FF);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 100);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgXmasStarTest, CancelChangesNothing)
{
    const auto fill = XmasFill(false);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        // The edits cover a typed value, a check box and both page controls, each of which writes
        // to the working pattern in its own way.
        TypeInto(d->IIAbgrAbrundung, QStringLiteral("5"));
        d->CBWeihnachts->click();
        d->PCWeihVerteilung->setCurrentWidget(d->TSWeihFesteVerteilung);
        d->PCWeihnachtssterne->setCurrentWidget(d->TSWeihStern);
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

// GoogleTest skips names that begin with DISABLED_ unless asked to run them, so pictures are
// written only on demand.
TEST_F(FuellungDlgXmasStarTest, DISABLED_WriteScreenshots)
{
    WritePageScreenshots(*XmasFill(false), QStringLiteral("weihnachtssterne"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()

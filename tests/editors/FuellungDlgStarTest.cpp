/*
 * Runs the fill dialog on its star page and checks fields, fill window, preview and the result of
 * OK and Cancel. StarFill makes the starting fill, RunFillDialog opens the dialog on it, and a
 * lambda acts as the user. Star(d) reads the pattern under edit while the dialog is open, and
 * fill->Pattern() reads what OK has handed back. Distances are held at ten times the displayed
 * figure, and the size field shows the diameter although the pattern holds the radius.
 */
#include "FillPageTestSupport.h"

#include "ColorStuff.h"
#include "ExpandBox.h"
#include "Frame_PatternFill.h"
#include "GPControls.h"
#include "LineStyle.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternStar.h"
#include "ZovPanel.h"

#include <QCheckBox>

namespace {

constexpr ARGB Green = 0xFF00FF00;

// Builds a star whose shift and offset values all differ, some of them negative, so that swapped
// fields or a lost sign show up in the text checks.
std::unique_ptr<TFillInfo> StarFill(TPatternFillType FillKind = pftBlending)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternStar star;
    star.SetCorners(7);
    star.SetRadius(150);
    star.SetConcav(-12.5f);
    star.SetAngle(33);
    star.SetInColors(true);
    star.SetBlendCenter(false);
    // The half-transparent inner colour lets the fill window test see that the alpha byte gets
    // through as well.
    star.SetInnerColor(0x80123456u);
    star.SetDeltaX(-10);
    star.SetDeltaY(35);
    star.SetOffsetX(20);
    star.SetOffsetY(-5);
    star.SetStagger(true);
    auto element = std::make_unique<TPatternFill>(Green);
    element->SetFillType(FillKind);
    star.SetFill(std::move(element));
    star.SetLine(std::make_unique<TLineStyle>(0xFF0000FFu, 10.0f, edsSolid, true));
    // The star is a local that ends with this function, so the fill must not keep this pointer.
    fill->SetPattern(&star);
    return fill;
}

TPatternStar *Star(TDlgFuellung *d)
{
    return d->PatternStar();
}

class FuellungDlgStarTest : public ::testing::Test
{
protected:
    void SetUp() override { SetColorAlphaDialog(nullptr); }
};

TEST_F(FuellungDlgStarTest, ShowsTheFixtureAndOKKeepsItsBytes)
{
    const auto fill = StarFill();
    const QByteArray before = WrittenFill(*fill);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptStar]);
        EXPECT_EQ(d->IIStarCorners->Text(), QStringLiteral("7"));
        // Radius 150 is a diameter of 300, shown in tenths as 30,0.
        EXPECT_EQ(d->FIStarSize->Text(), QStringLiteral("30,0"));
        EXPECT_EQ(d->FIStarConcav->Text(), QStringLiteral("-12,5"));
        EXPECT_EQ(d->FIStarAngle->Text(), QStringLiteral("33,0"));
        EXPECT_EQ(d->FIStarDeltaX->Text(), QStringLiteral("-1,0"));
        EXPECT_EQ(d->FIStarDeltaY->Text(), QStringLiteral("3,5"));
        EXPECT_EQ(d->FIStarOffsetX->Text(), QStringLiteral("2,0"));
        EXPECT_EQ(d->FIStarOffsetY->Text(), QStringLiteral("-0,5"));
        EXPECT_TRUE(d->CBStarStagger->isChecked());
        PressOK(d);
    }));
    // The bytes cover values that have no text check above, such as the inner colour.
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgStarTest, TypedValuesGoThroughTheSetters)
{
    const auto fill = StarFill();
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FIStarSize, QStringLiteral("500"));
        // The way back from field to pattern: 500 becomes a diameter of 5000 and so a radius of
        // 2500.
        EXPECT_FLOAT_EQ(Star(d)->Radius(), 2500);
        const float outer = Star(d)->OuterSize();
        TypeInto(d->IIStarCorners, QStringLiteral("12"));
        EXPECT_EQ(Star(d)->Corners(), 12);
        TypeInto(d->FIStarConcav, QStringLiteral("80,0"));
        EXPECT_FLOAT_EQ(Star(d)->Concav(), 80);
        TypeInto(d->FIStarAngle, QStringLiteral("360,0"));
        EXPECT_FLOAT_EQ(Star(d)->Angle(), 360);
        TypeInto(d->FIStarDeltaY, QStringLiteral("-100,0"));
        // Distances are scaled by ten, so -100,0 gives -1000; the angle and the concavity above
        // are taken as typed.
        EXPECT_FLOAT_EQ(Star(d)->DeltaY(), -1000);
        EXPECT_GT(outer, 0);
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<TPatternStar *>(fill->Pattern());
    EXPECT_FLOAT_EQ(stored->Radius(), 2500);
    EXPECT_EQ(stored->Corners(), 12);
    // Not typed into, so it must still have the fixture's -10 after the other fields were stored.
    EXPECT_FLOAT_EQ(stored->DeltaX(), -10);
}

TEST_F(FuellungDlgStarTest, FillBoxExtrasFollowTheFillKind)
{
    // Not changing colours: "von innen heraus" and the inner colour stay disabled.
    const auto plain = StarFill(pftBlending);
    RunFillDialog(*plain, [](TDlgFuellung *d) {
        d->EBStarFill->Click();
        TFrmPatternFill *window = FrmPatternFill();
        EXPECT_EQ(window->CheckBox1()->text(), QStringLiteral("innerhalb der Form"));
        EXPECT_TRUE(window->CheckBox1()->isChecked());
        EXPECT_EQ(window->CheckBox2()->text(), QStringLiteral("von innen heraus"));
        EXPECT_FALSE(window->CheckBox2()->isEnabled());
        EXPECT_FALSE(window->Frame()->PnExtColor->isEnabled());
        EXPECT_EQ(window->Frame()->LbExtColor->text(), QStringLiteral("Innere Farbe:"));
        window->FormDeactivate();
        d->BtnCancel->click();
    });

    // With a multi-colour element the second box and the inner colour come to life. Both depend on
    // further switches, which the clicks below walk through.
    const auto multi = StarFill(pftMultiColor);
    const bool ok = RunFillDialog(*multi, [](TDlgFuellung *d) {
        d->EBStarFill->Click();
        TFrmPatternFill *window = FrmPatternFill();
        EXPECT_TRUE(window->CheckBox2()->isEnabled());
        EXPECT_TRUE(window->Frame()->PnExtColor->isEnabled());
        EXPECT_EQ(window->ExtColor()->GPColor(), 0x80123456u);
        // Blending from the centre leaves the inner colour without a use, so ticking this box
        // disables its panel. The second click takes that back before the colour is set.
        window->CheckBox2()->click();
        EXPECT_TRUE(Star(d)->BlendCenter());
        EXPECT_FALSE(window->Frame()->PnExtColor->isEnabled());
        window->CheckBox2()->click();
        window->ExtColor()->SetGPColor(0x40ABCDEFu);
        // Turns InColors off, which disables the box for blending from the centre. The inner
        // colour set just before must survive the switch, alpha 0x40 included.
        window->CheckBox1()->click();
        EXPECT_FALSE(Star(d)->InColors());
        EXPECT_EQ(Star(d)->InnerColor(), 0x40ABCDEFu);
        EXPECT_FALSE(window->CheckBox2()->isEnabled());
        window->FormDeactivate();
        // Closing the window must also release the box that opened it.
        EXPECT_FALSE(d->EBStarFill->Opened());
        PressOK(d);
    });
    EXPECT_TRUE(ok);
    const auto *stored = dynamic_cast<TPatternStar *>(multi->Pattern());
    EXPECT_FALSE(stored->InColors());
    EXPECT_EQ(stored->InnerColor(), 0x40ABCDEFu);
}

TEST_F(FuellungDlgStarTest, OutlineColourReachesThePreview)
{
    const auto fill = StarFill();
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(255, 0, 0)), 0);
        // Proves that the outline is drawn at all before its colour is changed; the fixture's
        // 0xFF0000FF is opaque blue.
        EXPECT_GT(PreviewPixelsNear(d, qRgb(0, 0, 255)), 100);
        // Red in the picker's number, which has red in the low byte.
        PickLineColor(d->LSBStarLine, 0x0000FF);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 100);
        d->BtnCancel->click();
    });
}

// Edits a decimal field, a whole-number field, a check box and the outline, then cancels; the
// caller's fill must write the same bytes as before.
TEST_F(FuellungDlgStarTest, CancelChangesNothing)
{
    const auto fill = StarFill();
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FIStarSize, QStringLiteral("5,0"));
        TypeInto(d->IIStarCorners, QStringLiteral("3"));
        d->CBStarStagger->click();
        PickLineColor(d->LSBStarLine, 0x00FF00);
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

// Left out of normal runs by GoogleTest because of the DISABLED_ prefix.
TEST_F(FuellungDlgStarTest, DISABLED_WriteScreenshots)
{
    WritePageScreenshots(*StarFill(), QStringLiteral("sterne"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()

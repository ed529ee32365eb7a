#include "FillPageTestSupport.h"

#include "ExpandBox.h"
#include "GPControls.h"
#include "LineStyle.h"
#include "PatternCircles.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"

#include <QCheckBox>

namespace {

std::unique_ptr<TFillInfo> CirclesFill()
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternCircles circles;
    circles.SetInnerRadius(60);
    circles.SetOuterCircles(9);
    circles.SetOuterDistance(-25);
    circles.SetOuterRadius(35);
    circles.SetOuterAngle(12);
    circles.SetDiffColors(true);
    circles.SetDeltaX(5);
    circles.SetDeltaY(45);
    circles.SetOffsetX(1);
    circles.SetOffsetY(-70);
    circles.SetInnerFill(std::make_unique<TPatternFill>(0xFF00FFFFu));
    circles.SetInnerLine(std::make_unique<TLineStyle>(0xFF0000FFu, 6.0f, edsSolid, true));
    circles.SetOuterLine(std::make_unique<TLineStyle>(0xFF000000u, 3.0f, edsSolid, false));
    fill->SetPattern(&circles);
    return fill;
}

TPatternCircles *Circles(TDlgFuellung *d)
{
    return d->PatternCircles();
}

class FuellungDlgCirclesTest : public ::testing::Test
{
protected:
    void SetUp() override { SetColorAlphaDialog(nullptr); }
};

TEST_F(FuellungDlgCirclesTest, ShowsTheFixtureAndOKKeepsItsBytes)
{
    const auto fill = CirclesFill();
    const QByteArray before = WrittenFill(*fill);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptCircles]);
        EXPECT_EQ(d->FICirclesInnerRadius->Text(), QStringLiteral("12,0"));
        EXPECT_EQ(d->IICirclesOuterCircles->Text(), QStringLiteral("9"));
        EXPECT_EQ(d->FICirclesOuterDistance->Text(), QStringLiteral("-2,5"));
        EXPECT_DOUBLE_EQ(d->FICirclesOuterDistance->Min(), -6.0);
        EXPECT_EQ(d->FICirclesOuterRadius->Text(), QStringLiteral("7,0"));
        EXPECT_EQ(d->FICirclesOuterAngle->Text(), QStringLiteral("12,0"));
        EXPECT_EQ(d->FICirclesDeltaY->Text(), QStringLiteral("4,5"));
        EXPECT_EQ(d->FICirclesOffsetY->Text(), QStringLiteral("-7,0"));
        EXPECT_FALSE(d->CBCirclesStagger->isChecked());
        PressOK(d);
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgCirclesTest, InnerDiameterBoundsTheOuterDistance)
{
    const auto fill = CirclesFill();
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FICirclesInnerRadius, QStringLiteral("4,0"));
        EXPECT_FLOAT_EQ(Circles(d)->InnerRadius(), 20);
        EXPECT_DOUBLE_EQ(d->FICirclesOuterDistance->Min(), -2.0);
        EXPECT_FLOAT_EQ(Circles(d)->OuterDistance(), -20);
        TypeInto(d->FICirclesOuterRadius, QStringLiteral("3,0"));
        EXPECT_FLOAT_EQ(Circles(d)->OuterRadius(), 15);
        TypeInto(d->IICirclesOuterCircles, QStringLiteral("4"));
        EXPECT_EQ(Circles(d)->OuterCircles(), 4);
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<TPatternCircles *>(fill->Pattern());
    EXPECT_FLOAT_EQ(stored->OuterDistance(), -20);
    EXPECT_FLOAT_EQ(stored->DeltaY(), 45);
}

TEST_F(FuellungDlgCirclesTest, OuterBoxTakesEachCircleDifferent)
{
    const auto fill = CirclesFill();
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        d->EBCirclesOuter->Click();
        TFrmPatternFill *window = FrmPatternFill();
        EXPECT_EQ(window->CheckBox1()->text(), QStringLiteral("Jeder Kreis anders"));
        EXPECT_TRUE(window->CheckBox1()->isChecked());
        window->CheckBox1()->click();
        EXPECT_FALSE(Circles(d)->DiffColors());
        window->FormDeactivate();
        d->EBCirclesInner->Click();
        EXPECT_FALSE(window->CheckBox1()->isVisibleTo(window));
        window->FormDeactivate();
        PressOK(d);
    }));
    EXPECT_FALSE(dynamic_cast<TPatternCircles *>(fill->Pattern())->DiffColors());
}

TEST_F(FuellungDlgCirclesTest, OutlineColourReachesThePreview)
{
    const auto fill = CirclesFill();
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(255, 0, 0)), 0);
        PickLineColor(d->LSBCirclesInner, 0x0000FF);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 100);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgCirclesTest, CancelChangesNothing)
{
    const auto fill = CirclesFill();
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FICirclesInnerRadius, QStringLiteral("1,0"));
        TypeInto(d->FICirclesDeltaX, QStringLiteral("9,0"));
        PickLineColor(d->LSBCirclesOuter, 0x00FF00);
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgCirclesTest, DISABLED_WriteScreenshots)
{
    WritePageScreenshots(*CirclesFill(), QStringLiteral("kreise"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()

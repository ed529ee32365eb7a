#include "FillPageTestSupport.h"

#include "ExpandBox.h"
#include "Frame_PatternFill.h"
#include "GPControls.h"
#include "LineStyle.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternRauten.h"
#include "ZovPanel.h"

#include <QCheckBox>

namespace {

std::unique_ptr<TFillInfo> RautenFill(bool Stars, TPatternFillType FillKind = pftBlending)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternRauten rauten;
    rauten.SetGroesse(125);
    rauten.SetStars(Stars);
    rauten.SetAnzahl(9);
    rauten.SetAngle(22.5f);
    rauten.SetBlendCenter(true);
    rauten.SetBlendReverse(true);
    rauten.SetDeltaX(12);
    rauten.SetDeltaY(-30);
    rauten.SetOffsetX(4);
    rauten.SetOffsetY(8);
    rauten.SetStagger(true);
    auto element = std::make_unique<TPatternFill>(0xFF00FF00u);
    element->SetFillType(FillKind);
    rauten.SetFill(std::move(element));
    rauten.SetLine(std::make_unique<TLineStyle>(0xFF0000FFu, 8.0f, edsSolid, true));
    fill->SetPattern(&rauten);
    return fill;
}

TPatternRauten *Rauten(TDlgFuellung *d)
{
    return d->PatternRauten();
}

class FuellungDlgRautenTest : public ::testing::Test
{
protected:
    void SetUp() override { SetColorAlphaDialog(nullptr); }
};

TEST_F(FuellungDlgRautenTest, ShowsTheFixtureAndOKKeepsItsBytes)
{
    for (const bool stars : {true, false}) {
        const auto fill = RautenFill(stars);
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunFillDialog(*fill, [stars](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptRauten]);
            EXPECT_EQ(d->FIRauteSize->Text(), QStringLiteral("12,5"));
            EXPECT_EQ(d->CPRauteStars->Checked(), stars);
            EXPECT_EQ(d->IIRauteAnzahl->Text(), QStringLiteral("9"));
            EXPECT_EQ(d->FIRauteAngle->Text(), QStringLiteral("22,5"));
            EXPECT_EQ(d->FIRauteDeltaX->Text(), QStringLiteral("1,2"));
            EXPECT_EQ(d->FIRauteDeltaY->Text(), QStringLiteral("-3,0"));
            EXPECT_EQ(d->FIRauteOffsetY->Text(), QStringLiteral("0,8"));
            EXPECT_TRUE(d->CBRauteStagger->isChecked());
            EXPECT_EQ(d->IIRauteAnzahl->isEnabled(), stars);
            PressOK(d);
        }));
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << stars;
    }
}

TEST_F(FuellungDlgRautenTest, UncheckingStarFormDisablesItsSettings)
{
    const auto fill = RautenFill(true);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        d->CPRauteStars->CheckBox()->click();
        EXPECT_FALSE(Rauten(d)->Stars());
        for (QWidget *control : std::initializer_list<QWidget *>{
                 d->IIRauteAnzahl, d->FIRauteAngle, d->FIRauteDeltaX, d->FIRauteDeltaY, d->FIRauteOffsetX,
                 d->FIRauteOffsetY, d->CBRauteStagger})
            EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
        EXPECT_TRUE(d->FIRauteSize->isEnabled());
        d->CPRauteStars->CheckBox()->click();
        EXPECT_TRUE(Rauten(d)->Stars());
        EXPECT_TRUE(d->FIRauteDeltaY->isEnabled());
        TypeInto(d->FIRauteSize, QStringLiteral("30,0"));
        EXPECT_FLOAT_EQ(Rauten(d)->Groesse(), 300);
        TypeInto(d->IIRauteAnzahl, QStringLiteral("15"));
        EXPECT_EQ(Rauten(d)->Anzahl(), 15);
        d->CPRauteStars->CheckBox()->click();
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<TPatternRauten *>(fill->Pattern());
    EXPECT_FALSE(stored->Stars());
    EXPECT_FLOAT_EQ(stored->Groesse(), 300);
    EXPECT_EQ(stored->Anzahl(), 15);
}

TEST_F(FuellungDlgRautenTest, FillBoxExtrasFollowTheFillKind)
{
    const auto plain = RautenFill(false, pftBlending);
    RunFillDialog(*plain, [](TDlgFuellung *d) {
        d->EBRauteFill->Click();
        TFrmPatternFill *window = FrmPatternFill();
        EXPECT_EQ(window->CheckBox1()->text(), QStringLiteral("von innen heraus"));
        EXPECT_EQ(window->CheckBox2()->text(), QStringLiteral("Reihenfolge drehen"));
        EXPECT_FALSE(window->CheckBox1()->isEnabled());
        EXPECT_FALSE(window->CheckBox2()->isEnabled());
        window->FormDeactivate();
        d->BtnCancel->click();
    });
    const auto multi = RautenFill(false, pftMultiColor);
    EXPECT_TRUE(RunFillDialog(*multi, [](TDlgFuellung *d) {
        d->EBRauteFill->Click();
        TFrmPatternFill *window = FrmPatternFill();
        EXPECT_TRUE(window->CheckBox1()->isEnabled());
        EXPECT_TRUE(window->CheckBox1()->isChecked());
        EXPECT_TRUE(window->CheckBox2()->isEnabled());
        EXPECT_TRUE(window->CheckBox2()->isChecked());
        window->CheckBox1()->click();
        EXPECT_FALSE(Rauten(d)->BlendCenter());
        EXPECT_FALSE(window->CheckBox2()->isEnabled());
        window->FormDeactivate();
        EXPECT_FALSE(d->EBRauteFill->Opened());
        PressOK(d);
    }));
    EXPECT_FALSE(dynamic_cast<TPatternRauten *>(multi->Pattern())->BlendCenter());
    EXPECT_TRUE(dynamic_cast<TPatternRauten *>(multi->Pattern())->BlendReverse());
}

TEST_F(FuellungDlgRautenTest, OutlineColourReachesThePreview)
{
    const auto fill = RautenFill(true);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(255, 0, 0)), 0);
        PickLineColor(d->LSBRauteLine, 0x0000FF);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 100);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgRautenTest, CancelChangesNothing)
{
    const auto fill = RautenFill(true);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FIRauteSize, QStringLiteral("2,0"));
        d->CPRauteStars->CheckBox()->click();
        PickLineColor(d->LSBRauteLine, 0x00FF00);
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgRautenTest, DISABLED_WriteScreenshots)
{
    WritePageScreenshots(*RautenFill(true), QStringLiteral("rauten"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()

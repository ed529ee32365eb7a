#include "FuellungDlg.h"

#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "ExpandBox.h"
#include "FillTypes.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternRays.h"
#include "SpeedButtons.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;

bool RunDialog(TFillInfo &Fill, std::function<void(TDlgFuellung *)> Action)
{
    WhenModal<TDlgFuellung>([Action = std::move(Action)](TDlgFuellung *d) {
        Action(d);
        if (d->isVisible())
            d->reject();
    });
    return TDlgFuellung::Execute(Fill, nullptr);
}

// Rays with every value away from its default: lines of 1,5 mm over a relative width of 0.75.
std::unique_ptr<TFillInfo> RaysFill(bool AsLine)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFF0u, true, frtReadFirst);
    TPatternRays rays;
    rays.SetInnerSize(0.2f);
    rays.SetCenterH(0.25f);
    rays.SetCenterV(0.75f);
    rays.SetRays(36);
    rays.SetRayStart(0.1f);
    rays.SetRayEnd(1.5f);
    rays.SetRayAbsWidth(15.0f);
    rays.SetRayRelWidth(0.75f);
    rays.SetRayAutoLen(true);
    rays.SetRayPeaked(true);
    rays.SetRayAsLine(AsLine);
    rays.SetInnerFill(std::make_unique<TPatternFill>(Red));
    rays.SetRayFill(std::make_unique<TPatternFill>(Blue));
    rays.SetInnerLine(std::make_unique<TLineStyle>(0xFF00FF00u, 12.0f, edsDash33, true));
    fill->SetPattern(&rays);
    fill->ChangePFTo(TFillHatch(int32_t(HatchStyleWeave), Blue, Red));
    return fill;
}

TPatternRays *Rays(TDlgFuellung *d)
{
    return dynamic_cast<TPatternRays *>(d->WorkingPattern(ptRays));
}

void Type(TFloatInput *Input, const QString &Text)
{
    Input->Edit()->setText(Text);
    Input->OnChangeValue();
}

class FuellungDlgRaysTest : public ::testing::Test
{
protected:
    void SetUp() override { SetPictureDialog(nullptr); }
};

TEST_F(FuellungDlgRaysTest, OKWithoutEditsKeepsTheBytes)
{
    for (bool asLine : {false, true}) {
        const auto fill = RaysFill(asLine);
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptRays]);
            d->BtnOK->click();
        }));
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << asLine;
    }
}

TEST_F(FuellungDlgRaysTest, CancelAfterEditsChangesNothing)
{
    const auto fill = RaysFill(true);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunDialog(*fill, [](TDlgFuellung *d) {
        Type(d->FIRaysCenterH, QStringLiteral("40"));
        Type(d->FIRaysRayWidth, QStringLiteral("3"));
        d->CBRaysPeaked->click();
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgRaysTest, InputsShowAndStoreByTheirConversions)
{
    struct TCase
    {
        TFloatInput *TDlgFuellung::*Input;
        const char *Shown;
        const char *Typed;
        float (TPatternRays::*Field)() const;
        float Stored;
    };
    const TCase cases[] = {
        {&TDlgFuellung::FIRaysInnerSize, "20,0", "35,5", &TPatternRays::InnerSize, 0.355f},
        {&TDlgFuellung::FIRaysCenterH, "-25,0", "-50", &TPatternRays::CenterH, 0.0f},
        {&TDlgFuellung::FIRaysCenterH, "-25,0", "0", &TPatternRays::CenterH, 0.5f},
        {&TDlgFuellung::FIRaysCenterH, "-25,0", "50", &TPatternRays::CenterH, 1.0f},
        {&TDlgFuellung::FIRaysCenterV, "25,0", "-10", &TPatternRays::CenterV, 0.4f},
        {&TDlgFuellung::FIRaysRayStart, "10,0", "20", &TPatternRays::RayStart, 0.2f},
        {&TDlgFuellung::FIRaysRayEnd, "150,0", "120", &TPatternRays::RayEnd, 1.2f},
        {&TDlgFuellung::FIRaysRayWidth, "1,5", "2,5", &TPatternRays::RayAbsWidth, 25.0f},
    };
    for (const TCase &c : cases) {
        const auto fill = RaysFill(true);
        EXPECT_TRUE(RunDialog(*fill, [&](TDlgFuellung *d) {
            TFloatInput *input = d->*c.Input;
            EXPECT_EQ(input->Text(), QString::fromUtf8(c.Shown)) << c.Typed;
            Type(input, QString::fromUtf8(c.Typed));
            EXPECT_FLOAT_EQ((Rays(d)->*c.Field)(), c.Stored) << c.Typed;
            d->BtnOK->click();
        }));
        const auto *stored = dynamic_cast<TPatternRays *>(fill->Pattern());
        ASSERT_NE(stored, nullptr);
        EXPECT_FLOAT_EQ((stored->*c.Field)(), c.Stored) << c.Typed;
    }
}

TEST_F(FuellungDlgRaysTest, CountAndChecksShowAndStore)
{
    const auto fill = RaysFill(false);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->IIRaysRays->Value(), 36);
        EXPECT_TRUE(d->CBRaysAutoLen->isChecked());
        EXPECT_TRUE(d->CBRaysPeaked->isChecked());
        EXPECT_FALSE(d->CBRaysAsLines->isChecked());
        EXPECT_EQ(d->LSBRaysInnerLine->LineColor(), 0xFF00FF00u);
        EXPECT_EQ(d->LSBRaysInnerLine->LineStyle(), edsDash33);
        d->IIRaysRays->Edit()->setText(QStringLiteral("120"));
        d->IIRaysRays->OnChangeValue();
        d->CBRaysPeaked->click();
        d->BtnOK->click();
    }));
    const auto *stored = dynamic_cast<TPatternRays *>(fill->Pattern());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Rays(), 120);
    EXPECT_FALSE(stored->RayPeaked());
}

TEST_F(FuellungDlgRaysTest, LinesSwitchTheWidthBetweenItsTwoFields)
{
    const auto fill = RaysFill(true);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->LbRaysRayWidth->text(), QStringLiteral("Breite (mm):"));
        EXPECT_EQ(d->FIRaysRayWidth->Text(), QStringLiteral("1,5"));
        d->CBRaysAsLines->click();
        EXPECT_FALSE(Rays(d)->RayAsLine());
        EXPECT_EQ(d->LbRaysRayWidth->text(), QStringLiteral("Rel. Breite:"));
        EXPECT_EQ(d->FIRaysRayWidth->Text(), QStringLiteral("75,0"));
        Type(d->FIRaysRayWidth, QStringLiteral("50"));
        EXPECT_FLOAT_EQ(Rays(d)->RayRelWidth(), 0.5f);
        EXPECT_FLOAT_EQ(Rays(d)->RayAbsWidth(), 15.0f);
        d->CBRaysAsLines->click();
        EXPECT_EQ(d->FIRaysRayWidth->Text(), QStringLiteral("1,5"));
        d->BtnOK->click();
    }));
    const auto *stored = dynamic_cast<TPatternRays *>(fill->Pattern());
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->RayAsLine());
    EXPECT_FLOAT_EQ(stored->RayAbsWidth(), 15.0f);
    EXPECT_FLOAT_EQ(stored->RayRelWidth(), 0.5f);
}

TEST_F(FuellungDlgRaysTest, AutomaticLengthDisablesTheLengthOnly)
{
    const auto fill = RaysFill(false);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_FALSE(d->FIRaysRayEnd->isEnabled());
        d->CBRaysAutoLen->click();
        EXPECT_TRUE(d->FIRaysRayEnd->isEnabled());
        EXPECT_FALSE(Rays(d)->RayAutoLen());
        EXPECT_FLOAT_EQ(Rays(d)->RayEnd(), 1.5f);
        d->CBRaysAutoLen->click();
        EXPECT_FALSE(d->FIRaysRayEnd->isEnabled());
        d->BtnOK->click();
    }));
    const auto *stored = dynamic_cast<TPatternRays *>(fill->Pattern());
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->RayAutoLen());
    EXPECT_FLOAT_EQ(stored->RayEnd(), 1.5f);
}

TEST_F(FuellungDlgRaysTest, InnerLineColourFromTheBoxAndCancelKeepsIt)
{
    const auto fill = RaysFill(false);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
            Color = 0xFF0000; // BGR: blue
            Alpha = 200;
            return true;
        });
        d->LSBRaysRayLine->ColorButton()->Click();
        EXPECT_EQ(Rays(d)->RayLine()->Color(), 0xC80000FFu);
        SetColorAlphaDialog([](TColor &, uint8_t &) { return false; });
        d->LSBRaysInnerLine->ColorButton()->Click();
        EXPECT_EQ(Rays(d)->InnerLine()->Color(), 0xFF00FF00u);
        SetColorAlphaDialog(nullptr);
        d->BtnOK->click();
    }));
    const auto *stored = dynamic_cast<TPatternRays *>(fill->Pattern());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->RayLine()->Color(), 0xC80000FFu);
    EXPECT_EQ(stored->InnerLine()->Color(), 0xFF00FF00u);
}

} // namespace

ZV_EDITOR_TEST_MAIN()

#include "FillPageTestSupport.h"

#include "ExpandBox.h"
#include "Frame_PatternFill.h"
#include "GPControls.h"
#include "LineStyle.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternFlower.h"

#include <QCheckBox>
#include <QGroupBox>

namespace {

constexpr ARGB Yellow = 0xFFFFFF00;

// A flower with every value away from the defaults; the petals of one colour, outlined.
std::unique_ptr<TFillInfo> FlowerFill()
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternFlower flower;
    flower.SetRadius(50);
    flower.SetAbstand(-30);
    flower.SetBlaetter(12);
    flower.SetBlattLaenge(125);
    flower.SetBlattBreite(33);
    flower.SetAngle(45);
    flower.SetDiffColors(true);
    flower.SetDeltaX(15);
    flower.SetDeltaY(25);
    flower.SetOffsetX(-40);
    flower.SetOffsetY(7);
    flower.SetStagger(true);
    flower.SetPentalFill(std::make_unique<TPatternFill>(Yellow));
    flower.SetCenterLine(std::make_unique<TLineStyle>(0xFF000080u, 4.0f, edsSolid, true));
    flower.SetPentalLine(std::make_unique<TLineStyle>(0xFF008000u, 8.0f, edsSolid, true));
    fill->SetPattern(&flower);
    return fill;
}

TPatternFlower *Flower(TDlgFuellung *d)
{
    return d->PatternFlower();
}

class FuellungDlgFlowerTest : public ::testing::Test
{
protected:
    void SetUp() override { SetColorAlphaDialog(nullptr); }
};

TEST_F(FuellungDlgFlowerTest, ShowsTheFixtureAndOKKeepsItsBytes)
{
    const auto fill = FlowerFill();
    const QByteArray before = WrittenFill(*fill);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptFlower]);
        struct TShown
        {
            TCustomInput *Input;
            const char *Text;
        };
        const TShown shown[] = {
            {d->FIFlowerRadius, "10,0"}, {d->FIFlowerAbstand, "-3,0"}, {d->IIFlowerBlaetter, "12"},
            {d->FIFlowerLaenge, "12,5"}, {d->FIFlowerBreite, "3,3"},   {d->FIFlowerWinkel, "45,0"},
            {d->FIFlowerDeltaX, "1,5"},  {d->FIFlowerDeltaY, "2,5"},   {d->FIFlowerOffsetX, "-4,0"},
            {d->FIFlowerOffsetY, "0,7"},
        };
        for (const TShown &row : shown)
            EXPECT_EQ(row.Input->Text(), QString::fromUtf8(row.Text)) << row.Text;
        EXPECT_TRUE(d->CBFlowerStagger->isChecked());
        EXPECT_DOUBLE_EQ(d->FIFlowerAbstand->Min(), -5.0);
        TLineStyle line;
        d->LSBFlowerPental->GetInfos(line);
        EXPECT_EQ(line.Color(), 0xFF008000u);
        EXPECT_TRUE(line.Used());
        PressOK(d);
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

// Typed text, and what the pattern then holds.
TEST_F(FuellungDlgFlowerTest, TypedValuesAreStoredConverted)
{
    TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
    TPatternFlower flower;
    fill.SetPattern(&flower);
    EXPECT_TRUE(RunFillDialog(fill, [](TDlgFuellung *d) {
        struct TRow
        {
            TCustomInput *Input;
            const char *Text;
            std::function<float(const TPatternFlower &)> Stored;
            float Expected;
        };
        const TRow rows[] = {
            {d->FIFlowerRadius, "10,0", [](const TPatternFlower &f) { return f.Radius(); }, 50},
            {d->IIFlowerBlaetter, "17", [](const TPatternFlower &f) { return float(f.Blaetter()); }, 17},
            {d->FIFlowerAbstand, "-1,5", [](const TPatternFlower &f) { return f.Abstand(); }, -15},
            {d->FIFlowerLaenge, "7,5", [](const TPatternFlower &f) { return f.BlattLaenge(); }, 75},
            {d->FIFlowerBreite, "2,5", [](const TPatternFlower &f) { return f.BlattBreite(); }, 25},
            {d->FIFlowerWinkel, "90,0", [](const TPatternFlower &f) { return f.Angle(); }, 90},
            {d->FIFlowerDeltaX, "-2,5", [](const TPatternFlower &f) { return f.DeltaX(); }, -25},
            {d->FIFlowerOffsetY, "3,0", [](const TPatternFlower &f) { return f.OffsetY(); }, 30},
        };
        for (const TRow &row : rows) {
            TypeInto(row.Input, QString::fromUtf8(row.Text));
            EXPECT_FLOAT_EQ(row.Stored(*Flower(d)), row.Expected) << row.Text;
        }
        d->CBFlowerStagger->click();
        EXPECT_TRUE(Flower(d)->Stagger());
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<TPatternFlower *>(fill.Pattern());
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->Radius(), 50);
    EXPECT_FLOAT_EQ(stored->DeltaX(), -25);
    EXPECT_TRUE(stored->Stagger());
}

TEST_F(FuellungDlgFlowerTest, SmallerInnerCircleLiftsThePetalDistance)
{
    TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
    TPatternFlower flower;
    fill.SetPattern(&flower);
    EXPECT_TRUE(RunFillDialog(fill, [](TDlgFuellung *d) {
        TypeInto(d->FIFlowerRadius, QStringLiteral("10,0"));
        EXPECT_DOUBLE_EQ(d->FIFlowerAbstand->Min(), -5.0);
        TypeInto(d->FIFlowerAbstand, QStringLiteral("-5,0"));
        EXPECT_FLOAT_EQ(Flower(d)->Abstand(), -50);
        TypeInto(d->FIFlowerRadius, QStringLiteral("4,0"));
        EXPECT_DOUBLE_EQ(d->FIFlowerAbstand->Min(), -2.0);
        EXPECT_DOUBLE_EQ(d->FIFlowerAbstand->Value(), -2.0);
        EXPECT_FLOAT_EQ(Flower(d)->Abstand(), -20);
        // Lowering the minimum again leaves the distance.
        TypeInto(d->FIFlowerRadius, QStringLiteral("20,0"));
        EXPECT_FLOAT_EQ(Flower(d)->Abstand(), -20);
        PressOK(d);
    }));
    EXPECT_FLOAT_EQ(dynamic_cast<TPatternFlower *>(fill.Pattern())->Abstand(), -20);
}

TEST_F(FuellungDlgFlowerTest, ChangingOnlyTheHorizontalDistanceKeepsTheVertical)
{
    const auto fill = FlowerFill();
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FIFlowerDeltaX, QStringLiteral("6,0"));
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<TPatternFlower *>(fill->Pattern());
    EXPECT_FLOAT_EQ(stored->DeltaX(), 60);
    EXPECT_FLOAT_EQ(stored->DeltaY(), 25);
}

TEST_F(FuellungDlgFlowerTest, PetalBoxShowsAndTakesEachPetalDifferent)
{
    const auto fill = FlowerFill();
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        d->EBFlowerPental->Click();
        TFrmPatternFill *window = FrmPatternFill();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->Control(), d->EBFlowerPental);
        EXPECT_EQ(window->CheckBox1()->text(), QStringLiteral("Jedes Blatt anders"));
        EXPECT_TRUE(window->CheckBox1()->isChecked());
        EXPECT_FALSE(window->CheckBox2()->isVisibleTo(window));
        window->CheckBox1()->click();
        EXPECT_FALSE(Flower(d)->DiffColors());
        window->FormDeactivate();
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(d->EBFlowerPental->Opened());

        // The centre box has no extras.
        d->EBFlowerCenter->Click();
        EXPECT_FALSE(window->CheckBox1()->isVisibleTo(window));
        EXPECT_FALSE(window->CheckBox2()->isVisibleTo(window));
        window->FormDeactivate();
        PressOK(d);
    }));
    EXPECT_FALSE(dynamic_cast<TPatternFlower *>(fill->Pattern())->DiffColors());
}

TEST_F(FuellungDlgFlowerTest, OutlineColourReachesThePreview)
{
    const auto fill = FlowerFill();
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(255, 0, 0)), 0);
        const int yellow = PreviewPixelsNear(d, qRgb(255, 255, 0));
        EXPECT_GT(yellow, 100);
        PickLineColor(d->LSBFlowerPental, 0x0000FF);
        EXPECT_EQ(Flower(d)->PentalLine()->Color(), 0xFFFF0000u);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 100);
        d->BtnCancel->click();
    });
}

// Cancel after edits leaves the fill as it came.
TEST_F(FuellungDlgFlowerTest, CancelChangesNothing)
{
    const auto fill = FlowerFill();
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FIFlowerRadius, QStringLiteral("2,0"));
        TypeInto(d->IIFlowerBlaetter, QStringLiteral("5"));
        d->CBFlowerStagger->click();
        PickLineColor(d->LSBFlowerCenter, 0x00FF00);
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgFlowerTest, DISABLED_WriteScreenshots)
{
    WritePageScreenshots(*FlowerFill(), QStringLiteral("blumen"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()

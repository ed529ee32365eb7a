/*
 * Checks the random source for character jitter and the frame that edits the rotation and offset
 * lists of a TSchriftInfo. The frame tests fill it with SetInfos, then press buttons, click or
 * drag, and compare three things: the lists in Info, which the frame edits in place, the current
 * grid column, and the inputs for the current value. Changes counts the reports, so a test also
 * proves that filling and refused actions stay silent. The generator is seeded before each frame
 * test to make the drawn values repeatable.
 */
#include "Frame_TanzendeZeichen.h"

#include "EditorTestSupport.h"
#include "ImageButtons.h"
#include "NumInput.h"
#include "SchriftInfo.h"
#include "SpeedButtons.h"
#include "StripGrid.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// On the 0.1 grid, up to float rounding.
bool OnTenthGrid(float Value)
{
    // The tolerance applies to the tenfold value, so a value may lie about 0.0001 off the grid.
    // NaN compares false and is rejected.
    return std::abs(Value * 10 - std::round(Value * 10)) < 1e-3;
}

TEST(RandomJitterTest, MaximumTwentyGivesTenthsFromMinusTwentyToNineteenNine)
{
    SeedRandomJitter(7);
    // Both start outside the possible range, so the first draw replaces them.
    float low = 100, high = -100;
    for (int i = 0; i < 4000; ++i) {
        const float v = RandomJitter(20);
        ASSERT_TRUE(OnTenthGrid(v)) << v;
        ASSERT_GE(v, -20.0f - 1e-4f);
        ASSERT_LE(v, 19.9f + 1e-4f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // 400 values, 4000 draws: both ends come up.
    EXPECT_NEAR(low, -20.0f, 1e-4);
    // The range is lopsided: -200 to 199 tenths are 400 values, and +20 itself is not among them.
    // If the draws are even, a given end is missed with a chance of about e^-10, and the fixed
    // seed makes each run give the same result.
    EXPECT_NEAR(high, 19.9f, 1e-4);
}

TEST(RandomJitterTest, AMaximumThatLeavesNoValueGivesZero)
{
    SeedRandomJitter(1);
    // 0.02 is positive but smaller than one step of 0.1, so it leaves no value on the grid either.
    // Twenty draws each keep a chance zero from passing as the rule.
    for (const float max : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            0.02f})
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(RandomJitter(max), 0.0f) << max;
}

TEST(RandomJitterTest, TheSameSeedGivesTheSameValues)
{
    SeedRandomJitter(42);
    // Two draws are compared, so the sequence must repeat and not just its first value.
    const float a = RandomJitter(9.9f), b = RandomJitter(9.9f);
    SeedRandomJitter(42);
    EXPECT_EQ(RandomJitter(9.9f), a);
    EXPECT_EQ(RandomJitter(9.9f), b);
}

class TanzendeZeichenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SeedRandomJitter(11);
        Frame.OnChangeZeichen = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            ++Changes;
        };
    }

    // Info stands before Frame because members are destroyed in reverse order: the frame, which
    // was given a pointer to Info, goes first.
    TSchriftInfo Info;
    TFraTanzendeZeichen Frame;
    int Changes = 0;
};

TEST_F(TanzendeZeichenTest, ShowsTheListsWithTheFirstValuesCurrentWithoutReporting)
{
    Info.SetCharRotate(true);
    Info.SetCharRotates({3.5f, -7.0f, 1.0f});
    Info.SetCharMaxRotate(12);
    Info.SetCharOffset(false);
    Info.SetCharOffsets({{1.5f, -2.5f}});
    Info.SetCharMaxOffsetX(2.0f);
    Info.SetCharMaxOffsetY(1.0f);
    Frame.SetInfos(&Info);
    EXPECT_EQ(Frame.DGRotates->ColCount(), 3);
    EXPECT_EQ(Frame.DGRotates->Col(), 0);
    EXPECT_DOUBLE_EQ(Frame.FIAktRotate->Value(), 3.5);
    EXPECT_DOUBLE_EQ(Frame.FIMaxRotate->Value(), 12);
    EXPECT_TRUE(Frame.CPRotate->Checked());
    EXPECT_TRUE(Frame.BtnRotDelete->isEnabled());
    EXPECT_FALSE(Frame.CPOffset->Checked());
    EXPECT_EQ(Frame.DGOffsets->RowCount(), 2);
    EXPECT_NEAR(Frame.FIAktOffsetX->Value(), 1.5, 1e-6);
    EXPECT_NEAR(Frame.FIAktOffsetY->Value(), -2.5, 1e-6);
    // An unticked panel: its contents are off.
    EXPECT_FALSE(Frame.BtnOffAdd->isEnabled());
    // The row height is what the scroll bar leaves of a fixed height. With a bar of 16, for
    // example, the single rotation row gets 40 - 16 = 24 and each of the two offset rows (64 - 16)
    // / 2 = 24.
    EXPECT_EQ(Frame.DGRotates->RowHeight(), 40 - Frame.DGRotates->ScrollBarSize());
    EXPECT_EQ(Frame.DGOffsets->RowHeight(), (64 - Frame.DGOffsets->ScrollBarSize()) / 2);
    EXPECT_EQ(Changes, 0);
}

TEST_F(TanzendeZeichenTest, AnAddedOffsetShowsItsXAndYWithinTheirMaxima)
{
    Info.SetCharOffset(true);
    Info.SetCharMaxOffsetX(2.0f);
    Info.SetCharMaxOffsetY(1.0f);
    Frame.SetInfos(&Info);
    for (int i = 0; i < 30; ++i) {
        Frame.BtnOffAdd->OnClick();
        const TGPPointF added = Info.CharOffsets().back();
        // A new offset goes to the end of the list and becomes the current column.
        EXPECT_EQ(Frame.DGOffsets->Col(), int(Info.CharOffsets().size()) - 1);
        EXPECT_NEAR(Frame.FIAktOffsetX->Value(), added.X, 1e-6);
        EXPECT_NEAR(Frame.FIAktOffsetY->Value(), added.Y, 1e-6);
        // X and Y are drawn with separate maxima: 2 allows -2.0 to 1.9, 1 allows -1.0 to 0.9.
        EXPECT_TRUE(added.X >= -2.0f - 1e-4f && added.X <= 1.9f + 1e-4f) << added.X;
        EXPECT_TRUE(added.Y >= -1.0f - 1e-4f && added.Y <= 0.9f + 1e-4f) << added.Y;
        EXPECT_TRUE(OnTenthGrid(added.X) && OnTenthGrid(added.Y));
    }
    EXPECT_EQ(Changes, 30);
}

TEST_F(TanzendeZeichenTest, ListOperationsKeepTheSelectionInsideTheList)
{
    Info.SetCharRotate(true);
    Info.SetCharRotates({1, 2, 3});
    // With a maximum of 0 the jitter is 0, which makes the inserted value predictable.
    Info.SetCharMaxRotate(0);
    Frame.SetInfos(&Info);
    // Deleting the last column selects the new last one.
    Frame.DGRotates->SetCol(2);
    Frame.BtnRotDelete->OnClick();
    EXPECT_EQ(Info.CharRotates(), (std::vector<float>{1, 2}));
    EXPECT_EQ(Frame.DGRotates->Col(), 1);
    EXPECT_DOUBLE_EQ(Frame.FIAktRotate->Value(), 2);
    // A maximum of 0 inserts 0 at the current column, which stays current.
    Frame.BtnRotInsert->OnClick();
    EXPECT_EQ(Info.CharRotates(), (std::vector<float>{1, 0, 2}));
    EXPECT_EQ(Frame.DGRotates->Col(), 1);
    // Without a count handler one value per character means 4.
    Frame.BtnRotAnzahl->OnClick();
    EXPECT_EQ(Info.CharRotates().size(), 4u);
    Frame.OnGetCharCount = [](QObject *) { return 2; };
    Frame.DGRotates->SetCol(3);
    Frame.BtnRotAnzahl->OnClick();
    // Shrinking from four values to two keeps the first two, and the selection moves from column 3
    // to the last one left, 1.
    EXPECT_EQ(Info.CharRotates(), (std::vector<float>{1, 0}));
    EXPECT_EQ(Frame.DGRotates->Col(), 1);
    // Deleting stops at one value.
    Frame.BtnRotDelete->OnClick();
    EXPECT_EQ(Info.CharRotates(), (std::vector<float>{1}));
    EXPECT_FALSE(Frame.BtnRotDelete->isEnabled());
    // Two deletions, one insertion and two count changes; moving the selection with SetCol reports
    // nothing.
    EXPECT_EQ(Changes, 5);
}

TEST_F(TanzendeZeichenTest, UntickingAndTickingRotationKeepsTheValues)
{
    Info.SetCharRotate(true);
    Info.SetCharRotates({4.5f, -3.0f});
    Frame.SetInfos(&Info);
    Frame.show();
    QApplication::processEvents();
    const auto box = Frame.CPRotate->findChild<QCheckBox *>();
    ASSERT_NE(box, nullptr);
    // Unticking clears only the CharRotate flag. The list stays in Info, which is why ticking
    // again can bring 4.5 back into the input.
    box->click();
    EXPECT_FALSE(Info.CharRotate());
    EXPECT_FALSE(Frame.BtnRotAdd->isEnabled());
    EXPECT_FALSE(Frame.BtnRotDelete->isEnabled());
    box->click();
    EXPECT_TRUE(Info.CharRotate());
    EXPECT_EQ(Info.CharRotates(), (std::vector<float>{4.5f, -3.0f}));
    EXPECT_DOUBLE_EQ(Frame.FIAktRotate->Value(), 4.5);
    EXPECT_TRUE(Frame.BtnRotDelete->isEnabled());
    EXPECT_EQ(Changes, 2);
}

TEST_F(TanzendeZeichenTest, AColumnDroppedOnAnotherMovesItsValue)
{
    Info.SetCharRotate(true);
    Info.SetCharRotates({1, 2, 3, 4});
    Frame.resize(400, 300);
    Frame.SetInfos(&Info);
    Frame.show();
    QApplication::processEvents();
    QTest::mousePress(Frame.DGRotates->viewport(), Qt::LeftButton, {}, Frame.DGRotates->CellRect(0, 0).center());
    QTest::mouseRelease(Frame.DGRotates->viewport(), Qt::LeftButton, {},
                        Frame.DGRotates->CellRect(2, 0).center());
    // The value is taken out first and then inserted at the target index: {1, 2, 3, 4} becomes {2,
    // 3, 4}, and 1 goes in at index 2. The moved column stays current.
    EXPECT_EQ(Info.CharRotates(), (std::vector<float>{2, 3, 1, 4}));
    EXPECT_EQ(Frame.DGRotates->Col(), 2);
    EXPECT_DOUBLE_EQ(Frame.FIAktRotate->Value(), 1);
    EXPECT_EQ(Changes, 1);
}

TEST_F(TanzendeZeichenTest, EmptyListsShowNothingCurrentAndStillGrow)
{
    Info.SetCharRotate(true);
    Info.SetCharOffset(true);
    Info.SetCharRotates({});
    Info.SetCharOffsets({});
    Info.SetCharMaxRotate(5);
    Frame.SetInfos(&Info);
    EXPECT_EQ(Frame.DGRotates->ColCount(), 0);
    EXPECT_EQ(Frame.DGRotates->Col(), -1);
    EXPECT_FALSE(Frame.FIAktRotate->isEnabled());
    EXPECT_TRUE(Frame.FIAktRotate->Text().isEmpty());
    EXPECT_FALSE(Frame.BtnRotDelete->isEnabled());
    EXPECT_FALSE(Frame.FIAktOffsetX->isEnabled());
    EXPECT_FALSE(Frame.BtnOffDelete->isEnabled());
    // Nothing to delete, move or edit.
    Frame.BtnRotDelete->OnClick();
    Frame.BtnOffDelete->OnClick();
    // Without a current column there is no value to write to, so this must neither add one nor
    // report.
    Frame.FIAktRotate->SetValue(3);
    EXPECT_TRUE(Info.CharRotates().empty());
    EXPECT_EQ(Changes, 0);

    // Insertion normally goes before the current column; with column -1 it must still produce one
    // value and select it.
    Frame.BtnRotInsert->OnClick();
    EXPECT_EQ(Info.CharRotates().size(), 1u);
    EXPECT_EQ(Frame.DGRotates->Col(), 0);
    EXPECT_TRUE(Frame.FIAktRotate->isEnabled());
    Frame.BtnOffAdd->OnClick();
    EXPECT_EQ(Info.CharOffsets().size(), 1u);
    EXPECT_EQ(Frame.DGOffsets->Col(), 0);
    Info.SetCharOffsets({});
    // Info was emptied directly, so the frame has to be filled again before it can know. Filling
    // adds nothing to Changes.
    Frame.SetInfos(&Info);
    Frame.BtnOffAnzahl->OnClick();
    EXPECT_EQ(Info.CharOffsets().size(), 4u);
    EXPECT_EQ(Frame.DGOffsets->Col(), 0);
    EXPECT_EQ(Changes, 3);
}

} // namespace

ZV_EDITOR_TEST_MAIN()

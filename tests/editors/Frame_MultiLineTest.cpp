/*
 * Checks the frame that edits one line of a multiple line. SetLineInfo ties it to a TMultiLineInfo
 * and tells it the line's place in the list; from then on edits go straight into that object and
 * are announced by OnChange. The move and delete buttons change nothing themselves but pass the
 * index to their callbacks.
 */
#include "Frame_MultiLine.h"

#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "MultiLineStuff.h"
#include "NumInput.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QTest>

namespace {

class MultiLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChange = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            ++Changes;
        };
        // Button and row share one number: 100 for up, 200 for down and 300 for delete, plus the
        // index, so 201 is down in row 1.
        Frame.OnUpClick = [this](QWidget *, int32_t Index) { Clicks.push_back(100 + Index); };
        Frame.OnDownClick = [this](QWidget *, int32_t Index) { Clicks.push_back(200 + Index); };
        Frame.OnDeleteClick = [this](QWidget *, int32_t Index) { Clicks.push_back(300 + Index); };
    }
    // The dialog replacement is set globally, not in the frame, and may refer to a test's local
    // variable, so it must not outlast the test.
    void TearDown() override { SetColorAlphaDialog(nullptr); }

    void Type(TIntInput *Input, const QString &Text)
    {
        // The frame has to be visible for its input to take the focus; the final Tab then commits
        // the number.
        Frame.show();
        Input->Edit()->setFocus();
        QApplication::processEvents();
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
        QTest::keyClick(Input->Edit(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Declared before Frame and therefore destroyed after it, since the frame works on this object
    // through a pointer.
    TMultiLineInfo Line{0x80102030u, 0.35f, 0.25f};
    TFraMultiLine Frame;
    int Changes = 0;
    std::vector<int> Clicks;
};

TEST_F(MultiLineTest, ShowsTheLineInPercentWithoutReporting)
{
    Frame.SetLineInfo(&Line, 1, 3);
    EXPECT_EQ(Frame.CBLineColor->GPColor(), 0x80102030u);
    EXPECT_EQ(Frame.IILinePos->Value(), 35);
    EXPECT_EQ(Frame.IILineWidth->Value(), 25);
    EXPECT_EQ(Frame.Index(), 1);
    EXPECT_EQ(Changes, 0);
    EXPECT_FLOAT_EQ(Line.RelPos(), 0.35f);
}

TEST_F(MultiLineTest, ButtonsFollowThePlaceInTheListAndThePanel)
{
    struct Case
    {
        int32_t Index, Lines;
        bool Enabled, Up, Down, Delete;
    } cases[] = {{0, 1, true, false, false, false},  {0, 3, true, false, true, true},
                 {1, 3, true, true, true, true},     {2, 3, true, true, false, true},
                 {1, 3, false, false, false, false}, {1, 3, true, true, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Index << " of " << c.Lines << (c.Enabled ? "" : " disabled"));
        Frame.SetEnabled(c.Enabled);
        Frame.SetLineInfo(&Line, c.Index, c.Lines);
        EXPECT_EQ(Frame.PnMultiLine->Enabled(), c.Enabled);
        EXPECT_EQ(Frame.IILinePos->isEnabled(), c.Enabled);
        EXPECT_EQ(Frame.BtnMoveUp->isEnabled(), c.Up);
        EXPECT_EQ(Frame.BtnMoveDown->isEnabled(), c.Down);
        EXPECT_EQ(Frame.BtnDelete->isEnabled(), c.Delete);
    }
}

TEST_F(MultiLineTest, TypedPercentagesAreStoredAsFractions)
{
    Frame.SetLineInfo(&Line, 0, 2);
    Type(Frame.IILinePos, QStringLiteral("40"));
    // Compared exactly: 40 percent must give the same float as the literal 0.4f.
    EXPECT_EQ(Line.RelPos(), 0.4f);
    EXPECT_EQ(Changes, 1);
    Type(Frame.IILineWidth, QStringLiteral("20"));
    EXPECT_EQ(Line.RelWidth(), 0.2f);
    EXPECT_EQ(Changes, 2);
    // Leaving an input again without a new value stores and reports nothing.
    Type(Frame.IILineWidth, QStringLiteral("20"));
    EXPECT_EQ(Changes, 2);
}

TEST_F(MultiLineTest, TheColourTakesOpacityOnlyOnOk)
{
    Frame.SetLineInfo(&Line, 0, 2);
    bool answer = false;
    SetColorAlphaDialog([&answer](TColor &Color, uint8_t &Alpha) {
        // TColor has blue in the high byte and red in the low one, so 0x00332211 with opacity 0x40
        // becomes 0x40112233 in the line.
        Color = 0x00332211;
        Alpha = 0x40;
        return answer;
    });
    Frame.CBLineColor->BtnClick();
    // The dialog has already altered both its arguments, but answering false must discard them.
    EXPECT_EQ(Line.Color(), 0x80102030u);
    EXPECT_EQ(Changes, 0);
    answer = true;
    Frame.CBLineColor->BtnClick();
    EXPECT_EQ(Line.Color(), 0x40112233u);
    EXPECT_EQ(Changes, 1);
}

TEST_F(MultiLineTest, TheButtonsReportTheRowsIndex)
{
    Frame.SetLineInfo(&Line, 1, 3);
    Frame.show();
    QTest::mouseClick(Frame.BtnMoveUp, Qt::LeftButton);
    QTest::mouseClick(Frame.BtnMoveDown, Qt::LeftButton);
    QTest::mouseClick(Frame.BtnDelete, Qt::LeftButton);
    EXPECT_EQ(Clicks, (std::vector<int>{101, 201, 301}));
    EXPECT_EQ(Changes, 0);
}

} // namespace

ZV_EDITOR_TEST_MAIN()

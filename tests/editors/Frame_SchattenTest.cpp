/*
 * Tests the shadow frame against a TFeldSchatten that it edits in place. Each test sets up Info,
 * passes its address to SetInfos, works the controls and then reads Info or the controls back.
 * Changes counts the reports through OnChange, so the tests can tell silent filling from a user's
 * edit. The last test compares positions and pixels instead of values.
 */
#include "Frame_Schatten.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "FeldSchatten.h"
#include "LayoutCheck.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "ScreenshotSupport.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

class SchattenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChange = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            ++Changes;
        };
    }
    // The replacement dialog is set through a free function and would outlive the fixture, so it
    // is taken out again for the next test.
    void TearDown() override { SetColorAlphaDialog(nullptr); }

    // Qt sends activated only for a pick by the user, so it is emitted by hand after the index is
    // set. The index is the enumerator itself, which requires the box to list its entries in that
    // order.
    void Choose(int Art)
    {
        Frame.CBSchattenArt->setCurrentIndex(Art);
        emit Frame.CBSchattenArt->activated(Art);
    }

    // Declared before Frame and so destroyed after it: the pointer handed to SetInfos stays valid
    // as long as the frame lives.
    TFeldSchatten Info;
    TFraSchatten Frame;
    int Changes = 0;
};

TEST_F(SchattenTest, ShowsTheShadowWithoutReporting)
{
    Info.SetSchattenArt(saSchatten);
    Info.SetBreite(35);
    Info.SetSchattenRichtung(sdTopLeft);
    Info.SetHarterSchatten(true);
    Info.SetSchattenFarbe(0xCC102030);
    Frame.SetInfos(&Info);
    EXPECT_EQ(Frame.CBSchattenArt->currentText(), QStringLiteral("Schatten"));
    EXPECT_DOUBLE_EQ(Frame.FIBreite->Value(), 3.5);
    EXPECT_TRUE(Frame.BtnSchattenOL->Down());
    EXPECT_FALSE(Frame.BtnSchattenUR->Down());
    EXPECT_TRUE(Frame.CBHarterSchatten->Checked());
    EXPECT_EQ(Frame.CBSchattenFarbe->GPColor(), 0xCC102030u);
    EXPECT_TRUE(Frame.GBSchatten->Enabled());
    EXPECT_FALSE(Frame.GBGluehen->Enabled());
    EXPECT_EQ(Changes, 0);
}

TEST_F(SchattenTest, EachKindEnablesItsOwnGroupOnly)
{
    Frame.SetInfos(&Info);
    struct Case
    {
        // saKeine stands first and last; the last row shows that a group enabled by an earlier
        // kind is switched off again.
        int Art;
        bool Breite, Schatten, Gluehen, Verlauf;
    } cases[] = {{saKeine, false, false, false, false},
                 {saSchatten, true, true, false, false},
                 {saGluehen, true, false, true, false},
                 {saVerlauf, true, false, false, true},
                 {saKeine, false, false, false, false}};
    int expected = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Art);
        Choose(c.Art);
        EXPECT_EQ(Info.SchattenArt(), c.Art);
        EXPECT_EQ(Changes, ++expected);
        // The kind box has to stay usable even for saKeine, or no other kind could be picked
        // afterwards.
        EXPECT_TRUE(Frame.CBSchattenArt->isEnabled());
        EXPECT_TRUE(Frame.LbArt->isEnabled());
        EXPECT_EQ(Frame.FIBreite->isEnabled(), c.Breite);
        EXPECT_EQ(Frame.BtnSchattenUL->isEnabled(), c.Schatten);
        EXPECT_EQ(Frame.CBHarterSchatten->isEnabled(), c.Schatten);
        EXPECT_EQ(Frame.CBSchattenFarbe->Button()->isEnabled(), c.Schatten);
        EXPECT_EQ(Frame.CBGluehFarbe->Button()->isEnabled(), c.Gluehen);
        EXPECT_EQ(Frame.CBVerlaufFarbe->Button()->isEnabled(), c.Verlauf);
    }
}

TEST_F(SchattenTest, WidthIsStoredInTenthsAndReportedOnce)
{
    Info.SetSchattenArt(saGluehen);
    Frame.SetInfos(&Info);
    Frame.show();
    Frame.FIBreite->Edit()->setFocus();
    QApplication::processEvents();
    Frame.FIBreite->Edit()->selectAll();
    // The typed text replaces the selected old value; 12,5 is stored as 125 tenths. Four
    // keystrokes and the Tab together may give only one report.
    QTest::keyClicks(Frame.FIBreite->Edit(), QStringLiteral("12,5"));
    QTest::keyClick(Frame.FIBreite->Edit(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(Info.Breite(), 125.0f);
    EXPECT_EQ(Changes, 1);
}

TEST_F(SchattenTest, DirectionHardEdgeAndColourAreWrittenInPlace)
{
    Info.SetSchattenArt(saSchatten);
    Frame.SetInfos(&Info);
    Frame.show();
    QApplication::processEvents();
    QTest::mouseClick(Frame.BtnSchattenOR, Qt::LeftButton);
    EXPECT_EQ(Info.SchattenRichtung(), sdTopRight);
    Frame.CBHarterSchatten->click();
    EXPECT_TRUE(Info.HarterSchatten());
    // TColor holds red in its low byte, so 0x00332211 with alpha 0x80 becomes the ARGB value
    // 0x80112233.
    SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
        Color = 0x00332211;
        Alpha = 0x80;
        return true;
    });
    Frame.CBSchattenFarbe->BtnClick();
    EXPECT_EQ(Info.SchattenFarbe(), 0x80112233u);
    EXPECT_EQ(Changes, 3);
}

} // namespace

// The kind's box stands for the blank caption of its group: on the group's top line, on one
// line with its label "Art:".
TEST_F(SchattenTest, TheKindBoxAndItsLabelStandOnTheGroupsCaptionLine)
{
    Info.SetSchattenArt(saSchatten);
    Frame.SetInfos(&Info);
    Screenshot(&Frame, QStringLiteral("shadow-frame.png"));
    const QWidget *group = Frame.GBSchattenArt;
    const QRect box = Frame.CBSchattenArt->geometry();
    // The label's geometry is relative to the group, the box's to the frame; adding the group's
    // position makes them comparable.
    const QRect label = Frame.LbArt->geometry().translated(group->pos());
    EXPECT_NEAR(box.y() + box.height() / 2.0, label.y() + label.height() / 2.0, 1.0)
        << "box " << box.y() << ".." << box.bottom() << ", label " << label.y() << ".." << label.bottom();

    QImage own(group->size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    // Empty render flags leave out the children, so nothing standing on the group hides its line.
    Frame.GBSchattenArt->render(&own, QPoint(), QRegion(), QWidget::RenderFlags());
    const QImage lines = layoutcheck::FrameLines(own);
    const int x = box.center().x() - group->x();
    int top = -1;
    // Goes down the column through the middle of the box to the first line pixel and converts its
    // row to frame coordinates. Without a line top stays -1 and the assertion ends the test.
    for (int y = 0; y < lines.height() && top < 0; ++y)
        if (lines.pixelIndex(x, y))
            top = y + group->y();
    ASSERT_GE(top, 0);
    EXPECT_TRUE(box.top() < top && top < box.bottom()) << "line at " << top << ", box " << box.y() << ".." << box.bottom();
}

ZV_EDITOR_TEST_MAIN()

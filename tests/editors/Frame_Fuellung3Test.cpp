/*
 * Checks how the fill frame shows a TFillInfo, edits it in place and hands it over to a layout
 * area. SetFillInfo binds the fill without a report; after that the check box, the edit button and
 * a double click on the preview are the user's ways in, and OnChange is counted to see which of
 * them report. The fill dialog is modal, so its answer is arranged with WhenModal before the click
 * that opens it.
 */
#include "Frame_Fuellung3.h"

#include "ColorDlg.h"
#include "EditorTestSupport.h"
#include "LayoutBasis.h"
#include "MyButtonControls.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QPushButton>
#include <QTest>

namespace {

class FrameFuellung3Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size is fixed because later tests address the preview by position, such as (200, 50)
        // and (200, 60).
        Frame.resize(400, 120);
        Frame.OnChange = [this](QObject *) { ++Reports; };
    }

    TFraFuellung3 Frame;
    int Reports = 0;
};

TEST_F(FrameFuellung3Test, ShowingAFillThatIsOffClearsTheCheckSilently)
{
    TFillInfo fill(0xFFFF0000u, false, frtReadFirst);
    Frame.SetFillInfo(&fill, true, nullptr);
    EXPECT_FALSE(Frame.CPFuellung->Checked());
    EXPECT_FALSE(fill.DoFill());
    EXPECT_EQ(Reports, 0);
    TFillInfo on(0xFFFF0000u, true, frtReadFirst);
    Frame.SetFillInfo(&on, false, nullptr);
    EXPECT_TRUE(Frame.CPFuellung->Checked());
    EXPECT_FALSE(Frame.UseImage());
    EXPECT_EQ(Reports, 0);
}

TEST_F(FrameFuellung3Test, ClearingTheCheckWritesIntoTheFillAndReports)
{
    TFillInfo fill(0xFF0000FFu, true, frtReadFirst);
    Frame.SetFillInfo(&fill, true, nullptr);
    Frame.CPFuellung->CheckBox()->click();
    EXPECT_FALSE(fill.DoFill());
    EXPECT_EQ(Reports, 1);
    // The preview still shows the fill: blue at scale 0.4 over the whole box.
    const QImage image = Frame.PBPreview->grab().toImage();
    // Fill colours are ARGB: 0xFF0000FF is opaque with red 0, green 0 and blue 255.
    EXPECT_EQ(QColor(image.pixel(200, 50)), QColor(0, 0, 255));
}

TEST_F(FrameFuellung3Test, CancelledDialogReportsNothingAndDoubleClickOpensIt)
{
    TFillInfo fill(0xFF00FF00u, true, frtReadFirst);
    Frame.SetFillInfo(&fill, true, nullptr);
    int opened = 0;
    WhenModal<TDlgFuellung>([&](TDlgFuellung *d) {
        ++opened;
        d->BtnCancel->click();
    });
    Frame.BtnFuellung->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Reports, 0);

    WhenModal<TDlgFuellung>([&](TDlgFuellung *d) {
        ++opened;
        // OK counts as a change even though nothing was edited in the dialog, while Cancel above
        // left the counter at 0.
        d->BtnOK->click();
    });
    Frame.show();
    QTest::mouseDClick(Frame.PBPreview, Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Reports, 1);
}

// The edit button is a 30 x 30 speed button over the preview's top left corner: it takes no focus,
// and a mouse click on it opens the fill dialog.
TEST_F(FrameFuellung3Test, TheEditButtonIsASpeedButtonOverThePreview)
{
    QWidget *button = Frame.BtnFuellung;
    ASSERT_NE(qobject_cast<TCustomSpeedBtn *>(button), nullptr);
    EXPECT_EQ(button->geometry(), QRect(4, 19, 30, 30));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    TFillInfo fill(0xFF00FF00u, true, frtReadFirst);
    Frame.SetFillInfo(&fill, true, nullptr);
    Frame.show();
    int opened = 0;
    WhenModal<TDlgFuellung>([&](TDlgFuellung *d) {
        ++opened;
        d->BtnCancel->click();
    });
    // The position is relative to the button, so (15, 15) is the middle of its 30 x 30 pixels.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_EQ(opened, 1);
}

TEST_F(FrameFuellung3Test, WithoutAFillNothingOpensAndTheBoxSaysSo)
{
    Frame.SetFillInfo(nullptr, true, nullptr);
    EXPECT_FALSE(Frame.CPFuellung->Checked());
    // No WhenModal answer is arranged here, since without a fill the button must not open the
    // dialog.
    Frame.BtnFuellung->Click();
    EXPECT_EQ(Reports, 0);
    Frame.CPFuellung->CheckBox()->click();
    EXPECT_EQ(Reports, 1);
    const QImage image = Frame.PBPreview->grab().toImage();
    // Only the white background near the left edge is checked, not the wording of the message.
    EXPECT_EQ(QColor(image.pixel(5, image.height() / 2)), QColor(Qt::white));
}

TEST_F(FrameFuellung3Test, HandingOverAfterFreeingGivesTheAreaNothing)
{
    TLayoutBereich area(0, QStringLiteral("Vorderseite"), QString(), 0, nullptr);
    TFillInfo *kept = area.Fuellung();
    Frame.SetFillInfo(new TFillInfo(0xFF123456u, true, frtReadFirst), true, &area);
    Frame.FreeFillInfo();
    EXPECT_EQ(Frame.FillInfo(), nullptr);
    // With no fill left in the frame the hand-over leaves the area's own fill in place instead of
    // replacing it with null.
    Frame.GetFillInfo(&area);
    EXPECT_EQ(area.Fuellung(), kept);

    // Allocated with new because the area takes over this very pointer; the frame lets go of it,
    // so its FillInfo is null afterwards.
    auto *fill = new TFillInfo(0xFF654321u, true, frtReadFirst);
    Frame.SetFillInfo(fill, true, &area);
    Frame.GetFillInfo(&area);
    EXPECT_EQ(area.Fuellung(), fill);
    EXPECT_EQ(Frame.FillInfo(), nullptr);
}

} // namespace

ZV_EDITOR_TEST_MAIN()

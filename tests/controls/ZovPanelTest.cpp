#include "ZovPanel.h"

#include "ControlTestMain.h"
#include "MyButtonControls.h"

#include <QLineEdit>
#include <QTest>

namespace {

TEST(ZovPanelTest, DisablingPassesDownButKeepsTheWindow)
{
    TZovPanel outer;
    auto *edit = new QLineEdit(&outer);
    auto *inner = new TZovCheckPanel(&outer);
    auto *innerEdit = new QLineEdit(inner);
    inner->SetChecked(false);
    int innerChanges = 0;
    inner->OnChange = [&innerChanges] { ++innerChanges; };
    int outerChanges = 0;
    outer.OnChange = [&outerChanges] { ++outerChanges; };

    outer.SetEnabled(false);
    EXPECT_TRUE(outer.isEnabled()) << "the panel's own window stays enabled";
    EXPECT_FALSE(outer.Enabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(innerEdit->isEnabled());
    EXPECT_FALSE(inner->CheckBox()->isEnabled()) << "not clicked: the box follows the value";
    EXPECT_EQ(innerChanges, 1) << "an unchecked inner panel reports the change";
    EXPECT_EQ(outerChanges, 1);
}

TEST(ZovPanelTest, UncheckingDisablesTheContentsOnly)
{
    TZovCheckPanel panel;
    auto *edit = new QLineEdit(&panel);
    EXPECT_TRUE(panel.Checked()) << "a panel made in code starts checked";
    bool editEnabledWhenChecked = true;
    panel.OnChecked = [&] { editEnabledWhenChecked = edit->isEnabled(); };
    panel.CheckBox()->click();
    EXPECT_FALSE(panel.Checked());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(editEnabledWhenChecked) << "OnChecked fires after the contents changed";
    EXPECT_TRUE(panel.CheckBox()->isEnabled());
    panel.SetChecked(true);
    EXPECT_TRUE(edit->isEnabled());
    panel.SetIndent(20);
    EXPECT_EQ(panel.Indent(), 20);
    EXPECT_EQ(panel.CheckBox()->x(), 20);
}

// The group frame starts 8 pixels down, at the middle of the caption line, not below it.
TEST(ZovPanelTest, CheckPanelFrameRunsThroughTheCaptionLine)
{
    TZovCheckPanel panel;
    panel.SetCaption(QStringLiteral("Adresse:"));
    panel.resize(200, 100);
    const QImage image = panel.grab().toImage();
    // Right of the caption box: the first row that is not the background above the frame.
    int top = 0;
    while (top < image.height() && image.pixel(150, top) == image.pixel(150, 0))
        ++top;
    EXPECT_GE(top, 7);
    EXPECT_LE(top, 9);
}

TEST(ZovPanelTest, InnerRectFollowsTheEdges)
{
    TZovPanel panel;
    panel.resize(100, 50);
    panel.SetBevelOuter(bvLowered);
    panel.SetBevelInner(bvRaised);
    panel.SetBevelWidth(2);
    EXPECT_EQ(panel.InnerRect(), QRect(4, 4, 92, 42));
    panel.SetBevelEdges({false, false, false, true});
    EXPECT_EQ(panel.InnerRect(), QRect(0, 0, 100, 46)) << "only the bottom loses height";
    panel.SetFlat(true);
    panel.SetBevelEdges({true, false, false, true});
    EXPECT_EQ(panel.InnerRect(), QRect(2, 0, 98, 48));
}

TEST(ZovPanelTest, BottomEdgeOnlyIsDrawnAtTheBottom)
{
    TZovPanel panel;
    panel.resize(60, 30);
    panel.SetParentBackground(false);
    panel.SetColor(0x00FFFFFF);
    panel.SetBevelOuter(bvRaised);
    panel.SetBevelEdges({false, false, false, true});
    const QImage img = panel.grab().toImage();
    EXPECT_NE(img.pixelColor(30, 29), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(30, 0), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(0, 15), QColor(Qt::white));
}

TEST(ZovPanelTest, DroppedFilesAreFiltered)
{
    TDropFilesPanel panel;
    panel.SetAllowedFileExt({QStringLiteral("PNG"), QString(), QStringLiteral(".JPG")});
    EXPECT_EQ(panel.AllowedFileExt(), QStringList({QStringLiteral(".png"), QStringLiteral(".jpg")}));
    int drops = 0;
    panel.OnDropFiles = [&drops] { ++drops; };
    panel.DropFiles({QStringLiteral("/tmp/A.JPG"), QStringLiteral("/tmp/b.txt")});
    EXPECT_EQ(panel.DropedFiles(), QStringList{QStringLiteral("/tmp/A.JPG")});
    EXPECT_EQ(drops, 1);
    panel.DropFiles({QStringLiteral("/tmp/b.txt")});
    EXPECT_EQ(drops, 1);
}

TEST(ZovPanelTest, GroupBoxSetsChildrenFirst)
{
    TZovGroupBox box(QStringLiteral("Ausrichtung"));
    auto *edit = new QLineEdit(&box);
    int changes = 0;
    box.OnChange = [&changes] { ++changes; };
    box.SetEnabled(false);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(changes, 1);
}

// The caption breaks the group's top line and no more: below the line, under the caption's
// blank margin, the group's inside shows as it does beside the caption, enabled or not.
TEST(ZovPanelTest, GroupBoxCaptionBreaksTheTopLineOnly)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        TZovGroupBox box(QStringLiteral("Rundung an den Ecken:"));
        box.resize(240, 100);
        box.SetEnabled(enabled);
        const QRect caption = box.CaptionRect();
        ASSERT_LT(caption.right() + 30, box.width());
        const QImage image = box.grab().toImage();
        // The caption's margin right of its text, and the inside right of the caption.
        const int margin = caption.right();
        const int beside = caption.right() + 20;
        const int line = box.FrameTop();
        EXPECT_NE(image.pixel(beside, line), image.pixel(beside, 0)) << "the top line beside the caption";
        EXPECT_EQ(image.pixel(margin, line), image.pixel(margin, 0)) << "no line under the caption";
        for (int y = line + 3; y <= caption.bottom(); ++y)
            EXPECT_EQ(QColor(image.pixel(margin, y)).name().toStdString(),
                      QColor(image.pixel(beside, y)).name().toStdString())
                << "row " << y;
    }
}

} // namespace

ZV_CONTROL_TEST_MAIN()

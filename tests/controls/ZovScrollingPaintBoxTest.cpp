/*
 * Checks how the size of a scrollable painting surface relates to the client area and how far
 * MakeVisible scrolls to bring a point or rectangle into view. Each test waits until the window is
 * exposed, because the expected values come from the viewport's real size.
 */
#include "ZovScrollingPaintBox.h"
#include "ControlTestMain.h"

#include <QScrollBar>
#include <QTest>

namespace {

TEST(ZovScrollingPaintBoxTest, WithoutAutoSizeTheSurfaceCoversTheClientArea)
{
    TZovScrollingPaintBox box;
    box.resize(200, 150);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const int client = box.viewport()->height();
    // With AutoSize off, 10 is less than the client height and is raised to it, while 500 is kept;
    // with AutoSize on, 10 is kept too.
    box.SetScrollHeight(10);
    EXPECT_EQ(box.ScrollHeight(), client);
    box.SetScrollHeight(500);
    EXPECT_EQ(box.ScrollHeight(), 500);
    box.SetAutoSize(true);
    box.SetScrollHeight(10);
    EXPECT_EQ(box.ScrollHeight(), 10);
}

TEST(ZovScrollingPaintBoxTest, MakeVisible)
{
    TZovScrollingPaintBox box;
    box.resize(200, 150);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.SetScrollWidth(1000);
    box.SetScrollHeight(1000);
    QApplication::processEvents();
    const int w = box.viewport()->width();
    const int h = box.viewport()->height();
    box.MakeVisible(2000, 10); // outside the surface: nothing
    EXPECT_EQ(box.horizontalScrollBar()->value(), 0);
    box.MakeVisible(500, 400);
    // A point beyond the right or bottom edge becomes the last visible one: with w = 180, 500 -
    // 180 + 1 = 321 shows columns 321 to 500.
    EXPECT_EQ(box.horizontalScrollBar()->value(), 500 - w + 1);
    EXPECT_EQ(box.verticalScrollBar()->value(), 400 - h + 1);
    EXPECT_EQ(box.VisibleRect(), QRect(500 - w + 1, 400 - h + 1, w, h));
    box.MakeVisible(10, 10);
    EXPECT_EQ(box.horizontalScrollBar()->value(), 10);
    EXPECT_EQ(box.verticalScrollBar()->value(), 10);
    // Wider than the client area: aligned at its left edge.
    box.MakeVisible(QRect(300, 20, w + 100, 10));
    EXPECT_EQ(box.horizontalScrollBar()->value(), 300);
    EXPECT_EQ(box.ScrollRect(), QRect(0, 0, 1000, 1000));
}

} // namespace

ZV_CONTROL_TEST_MAIN()

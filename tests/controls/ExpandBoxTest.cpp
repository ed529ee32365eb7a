#include "ExpandBox.h"
#include "ZovGrids.h"
#include "ZovScrollBox.h"

#include "ControlTestMain.h"
#include "SpeedButtons.h"

#include <QScrollBar>
#include <QTest>

namespace {

TEST(ExpandBoxTest, ButtonOpensAndCloses)
{
    TExpandBox box;
    int opens = 0, clicks = 0;
    box.OnOpen = [&opens](QWidget *) { ++opens; };
    box.OnClick = [&clicks] { ++clicks; };
    box.Button()->Click();
    box.Button()->Click();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box.Opened());
}

TEST(ExpandBoxTest, CloseKeepsItOpenUnderTheMouse)
{
    TExpandBox box;
    box.show();
    box.Click();
    QCursor::setPos(box.mapToGlobal(QPoint(10, 10)));
    box.Close();
    if (box.rect().contains(box.mapFromGlobal(QCursor::pos())))
        EXPECT_TRUE(box.Opened());
    QCursor::setPos(box.mapToGlobal(QPoint(-50, -50)));
    box.Close();
    EXPECT_FALSE(box.Opened());
}

TEST(ExpandBoxTest, BitmapGridRows)
{
    TBitmapGrid grid;
    grid.resize(220, 140);
    std::vector<int> values(12);
    for (int i = 0; i < 12; ++i)
        values[i] = 100 + i;
    grid.Fill(values);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Data(1, 2), 111);
    EXPECT_EQ(grid.Data(2, 2), -1);
    grid.show();
    int selected = 0;
    grid.OnSelectCell = [&selected](TBitmapGrid *, int, int, int) { ++selected; };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 2).center());
    EXPECT_EQ(selected, 0) << "the 13th cell is refused";
    EXPECT_EQ(grid.ItemIndex(), -1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 2).center());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(grid.Value(), 111);
}

TEST(ExpandBoxTest, BitmapGridArrowsWrap)
{
    TBitmapGrid grid;
    grid.Fill({1, 2, 3});
    grid.show();
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.ItemIndex(), 2) << "no selection: Left selects the last";
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.ItemIndex(), 0);
    grid.SetValue(grid.NoValue());
    EXPECT_EQ(grid.Value(), grid.NoValue());
    int selected = 0;
    grid.OnSelectCell = [&selected](TBitmapGrid *, int, int, int) { ++selected; };
    grid.SetItemIndex(1);
    EXPECT_EQ(selected, 0) << "set in code: no event";
}

TEST(ExpandBoxTest, ScrollBoxDragScrolls)
{
    TZovScrollBox box;
    box.resize(200, 200);
    auto *content = new QWidget;
    content->resize(600, 600);
    box.setWidget(content);
    box.show();
    QCoreApplication::processEvents();
    box.StartMoving(nullptr, 100, 100);
    box.Moving(85, 75);
    box.EndMoving(70, 50);
    EXPECT_EQ(box.horizontalScrollBar()->value(), 30);
    EXPECT_EQ(box.verticalScrollBar()->value(), 50);

    TZovScrollBox fits;
    fits.resize(200, 200);
    auto *small = new QWidget;
    small->resize(50, 50);
    fits.setWidget(small);
    fits.show();
    fits.StartMoving(nullptr, 100, 100);
    EXPECT_FALSE(fits.IsMoving()) << "nothing to scroll: no drag";
}

} // namespace

ZV_CONTROL_TEST_MAIN()

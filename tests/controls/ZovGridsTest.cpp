#include "ZovGrids.h"

#include "ControlTestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <tuple>

namespace {

TEST(ZovGridsTest, Rows)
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

    // The cell under a point, and none beside the cells.
    int col = 0, row = 0;
    const QRect cell = grid.CellRect(3, 1);
    grid.MouseToCell(cell.right(), cell.top(), col, row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 1);
    const QRect last = grid.CellRect(grid.ColCount() - 1, 2);
    grid.MouseToCell(last.right() + 4, last.bottom() + 4, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
}

TEST(ZovGridsTest, ArrowsWrap)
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

// Tab and Shift+Tab leave the grid for the next and the previous control and choose no value on
// the way; twice in each direction.
TEST(ZovGridsTest, TabLeavesTheGridWithoutChoosing)
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *grid = new TBitmapGrid(&window);
    grid->setGeometry(0, 30, 220, 140);
    grid->Fill({100, 101, 102, 103, 104, 105, 106, 107});
    grid->SetItemIndex(2);
    auto *after = new QLineEdit(&window);
    after->move(0, 180);
    window.resize(240, 220);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int chosen = 0;
    grid->OnSelectCell = [&chosen](TBitmapGrid *, int, int, int) { ++chosen; };
    for (int round = 0; round < 2; ++round)
        for (const auto &[key, held, to] :
             {std::tuple{Qt::Key_Tab, Qt::KeyboardModifiers(), after},
              std::tuple{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier), before}}) {
            grid->setFocus();
            QTest::keyClick(grid, key, held);
            EXPECT_EQ(QApplication::focusWidget(), to) << round;
        }
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(grid->ItemIndex(), 2);
}

} // namespace

ZV_CONTROL_TEST_MAIN()

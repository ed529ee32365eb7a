/*
 * Checks how a colour grid sizes its rows, reports clicks and header drags, and limits its current
 * column. The grids are driven by their setters and by simulated mouse events at cell rectangles,
 * and the callbacks collect what was reported.
 */
#include "ColorListGrid.h"

#include "EditorTestSupport.h"

#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace {

TEST(ColorListGridTest, SwatchRowLosesTheScrollBarHeightOnlyWhenColumnsDoNotFit)
{
    TColorListGrid grid;
    grid.resize(200, 54);
    // The bar's height depends on the style, so it is asked for rather than fixed.
    const int bar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    struct TCase
    {
        int Columns;
        int SwatchHeight;
    };
    // 36 pixels a column: five fit into 200, six do not.
    for (const TCase c : {TCase{0, 32}, TCase{5, 32}, TCase{6, 32 - bar}, TCase{20, 32 - bar}}) {
        // Five columns take 180 pixels, six take 216, which needs the scroll bar and shortens the
        // swatch row by its height.
        grid.SetColCount(c.Columns);
        grid.UpdateRowHeights();
        EXPECT_EQ(grid.RowHeight(TColorListGrid::HeaderRow), 16) << c.Columns;
        EXPECT_EQ(grid.RowHeight(TColorListGrid::SwatchRow), c.SwatchHeight) << c.Columns;
    }
    grid.SetShowHeader(false);
    EXPECT_EQ(grid.RowHeight(TColorListGrid::HeaderRow), 0);
}

TEST(ColorListGridTest, ClicksSelectAndHeaderDragsMoveColumns)
{
    TColorListGrid grid;
    grid.resize(300, 54);
    grid.SetColCount(4);
    grid.show();
    std::vector<int> selected;
    std::vector<std::pair<int, int>> moves;
    grid.OnSelectCell = [&](int Col) { selected.push_back(Col); };
    grid.OnColumnMoved = [&](int From, int To) { moves.emplace_back(From, To); };

    EXPECT_EQ(grid.Col(), 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.CellRect(3, TColorListGrid::SwatchRow).center());
    // A second click on the current column reports nothing, so 3 appears once.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.CellRect(3, TColorListGrid::SwatchRow).center());
    EXPECT_EQ(selected, std::vector<int>{3});
    // Setting the column by code does not report a selection.
    grid.SetCol(1);
    EXPECT_EQ(selected, std::vector<int>{3});

    // A header click without moving is no move; a drag past the last column lands on it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.CellRect(2, TColorListGrid::HeaderRow).center());
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {},
                      grid.CellRect(2, TColorListGrid::HeaderRow).center());
    // Four columns end at 144, so 290 lies behind them and the move ends at column 3.
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(290, 8));
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(selected, std::vector<int>{3});
}

TEST(ColorListGridTest, CurrentColumnStaysInsideTheCount)
{
    TColorListGrid grid;
    grid.resize(100, 54);
    grid.SetColCount(10);
    grid.SetCol(9);
    EXPECT_GT(grid.horizontalScrollBar()->value(), 0);
    grid.SetColCount(3);
    // Column 9 is gone, so the last one left becomes current; with no columns it is -1.
    EXPECT_EQ(grid.Col(), 2);
    grid.SetColCount(0);
    EXPECT_EQ(grid.Col(), -1);
}

} // namespace

ZV_EDITOR_TEST_MAIN()

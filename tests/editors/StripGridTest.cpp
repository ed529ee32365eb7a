/*
 * Tests a grid of 36-pixel columns through its public calls and through mouse events Qt delivers
 * to its viewport. A fixture shows one grid per test and records the selections and drops it
 * reports, so a test acts first and then compares the two lists. The cases cover how the current
 * column follows the column count, when a press and a release make a drop, and how two rows share
 * one selected column.
 */
#include "StripGrid.h"

#include "EditorTestSupport.h"

#include <QTest>

#include <utility>
#include <vector>

namespace {

class StripGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The width decides the visibility test further down: 8 x 36 = 288 fits into 300, 9 x 36 =
        // 324 does not.
        Grid.resize(300, 60);
        Grid.SetColCount(5);
        Grid.OnSelectCell = [this](int Col) { Selected.push_back(Col); };
        Grid.OnDrop = [this](int From, int To) { Drops.emplace_back(From, To); };
        Grid.show();
        QApplication::processEvents();
    }

    QPoint Cell(int Col, int Row = 0) const { return Grid.CellRect(Col, Row).center(); }

    TStripGrid Grid;
    std::vector<int> Selected;
    std::vector<std::pair<int, int>> Drops;
};

TEST_F(StripGridTest, ColumnsAre36PixelsAndTheCurrentOneStaysInsideTheList)
{
    struct TCase
    {
        int Count, Set, Expected;
    };
    // A target past the end stops at the last column (3 columns, set 4, gives 2), a negative one
    // at 0, and an empty grid has -1.
    for (const TCase c : {TCase{5, 4, 4}, TCase{3, 4, 2}, TCase{0, 0, -1}, TCase{2, -3, 0}}) {
        Grid.SetColCount(c.Count);
        Grid.SetCol(c.Set);
        EXPECT_EQ(Grid.Col(), c.Expected) << c.Count << " " << c.Set;
    }
    // Here the current column is valid first and the shrinking count has to pull it back, from 4
    // to 1.
    Grid.SetColCount(5);
    Grid.SetCol(4);
    Grid.SetColCount(2);
    EXPECT_EQ(Grid.Col(), 1);
    EXPECT_EQ(Grid.CellRect(1, 0).left() - Grid.CellRect(0, 0).left(), 36);
    // Eight columns of 36 fit into 300 pixels with the frame, nine do not.
    Grid.SetColCount(8);
    EXPECT_TRUE(Grid.AllColumnsVisible());
    Grid.SetColCount(9);
    EXPECT_FALSE(Grid.AllColumnsVisible());
}

TEST_F(StripGridTest, PressSelectsAndADropOnAnotherColumnReportsBoth)
{
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {}, Cell(3));
    EXPECT_EQ(Grid.Col(), 3);
    EXPECT_EQ(Selected, std::vector<int>{3});
    EXPECT_TRUE(Drops.empty());
    // Setting by code reports nothing.
    Grid.SetCol(0);
    EXPECT_EQ(Selected, std::vector<int>{3});

    // Selected is not compared again from here on, since each press may add to it.
    QTest::mousePress(Grid.viewport(), Qt::LeftButton, {}, Cell(1));
    QTest::mouseRelease(Grid.viewport(), Qt::LeftButton, {}, Cell(4));
    EXPECT_EQ(Drops, (std::vector<std::pair<int, int>>{{1, 4}}));
    // Past the last column is no column: no drop.
    Grid.SetColCount(2);
    QTest::mousePress(Grid.viewport(), Qt::LeftButton, {}, Cell(0));
    QTest::mouseRelease(Grid.viewport(), Qt::LeftButton, {}, QPoint(250, 10));
    EXPECT_EQ(Drops.size(), 1u);
}

TEST_F(StripGridTest, TwoRowsShareTheColumnAndTheSelection)
{
    Grid.SetRowCount(2);
    Grid.SetRowHeight(20);
    std::vector<std::pair<int, int>> painted;
    Grid.OnDrawCell = [&](QPainter &, int Col, int Row, const QRect &, bool Selected) {
        if (Selected)
            painted.emplace_back(Col, Row);
    };
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, {}, Cell(2, 1));
    EXPECT_EQ(Grid.Col(), 2);
    // Drops what the click itself painted, so the list holds just the one forced repaint: column 2
    // in both rows, top row first.
    painted.clear();
    Grid.viewport()->repaint();
    EXPECT_EQ(painted, (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}}));
}

} // namespace

ZV_EDITOR_TEST_MAIN()

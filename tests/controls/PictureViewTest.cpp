#include "PictureView.h"
#include "ControlColors.h"
#include "ControlTestMain.h"
#include "ScrollBar95.h"

#include <QPainter>
#include <QTest>

#include <array>

namespace {

class PictureViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        View.SetPictureSize(270);
        View.SetColor(clWhite);
        View.resize(600 + View.ScrollBar()->sizeHint().width(), 400);
        for (auto &v : Values) {
            v = int(&v - Values.data());
            View.AddItem(&v);
        }
        View.OnPaintItem = [this](TPictureView *, QPainter &Canvas, const QRect &R, void *, bool Selected) {
            ++Paints;
            Canvas.fillRect(R, Selected ? Qt::blue : Qt::gray);
        };
        View.OnSelectItem = [this](TPictureView *, int32_t Index, void *) { Reports.push_back(Index); };
    }

    QPoint Centre(int Index) const { return View.CellRect(Index).center(); }

    void Show()
    {
        View.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
        QApplication::processEvents();
    }

    std::vector<int> SelectedIndices() const
    {
        std::vector<int> result;
        for (int i = 0; i < View.Count(); ++i)
            if (View.Selected(i))
                result.push_back(i);
        return result;
    }

    std::array<int, 5> Values{};
    TPictureView View;
    int Paints = 0;
    std::vector<int> Reports;
};

TEST_F(PictureViewTest, LayoutOfFiveItems)
{
    EXPECT_EQ(View.ClientRect().width(), 600);
    EXPECT_EQ(View.Cols(), 2);
    EXPECT_EQ(View.Rows(), 3);
    EXPECT_EQ(View.ScrollBar()->Max(), 842);
    EXPECT_EQ(View.ScrollBar()->PageSize(), 400);
    EXPECT_EQ(View.CellRect(3), QRect(286, 286, 270, 270));
}

TEST_F(PictureViewTest, HitTest)
{
    struct Case
    {
        int X, Y, Expected;
    };
    const Case cases[] = {{5, 10, -1},  {280, 10, -1}, {10, 10, 0},   {286, 10, 1}, {10, 5, -1},
                          {10, 290, 2}, {557, 10, -1}, {290, 290, 3}, {10, 570, 4}, {290, 570, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(View.GetItemIndexAtPos(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
    EXPECT_EQ(View.GetDragIndex(290, 570), 5);
}

TEST_F(PictureViewTest, PressSelectsReleaseReportsSecondClickPaintsNothing)
{
    Show();
    QTest::mousePress(&View, Qt::LeftButton, {}, Centre(1));
    EXPECT_TRUE(View.Selected(1));
    EXPECT_TRUE(Reports.empty());
    QTest::mouseRelease(&View, Qt::LeftButton, {}, Centre(1));
    EXPECT_EQ(Reports, std::vector<int>{1});
    EXPECT_EQ(View.SelectedItem(), &Values[1]);
    QApplication::processEvents();
    Paints = 0;
    QTest::mouseClick(&View, Qt::LeftButton, {}, Centre(1));
    QApplication::processEvents();
    EXPECT_EQ(Reports, (std::vector<int>{1, 1}));
    EXPECT_EQ(Paints, 0);
}

TEST_F(PictureViewTest, RightClickKeepsTheSelection)
{
    Show();
    QTest::mouseClick(&View, Qt::LeftButton, {}, Centre(0));
    QTest::mouseClick(&View, Qt::RightButton, {}, Centre(0));
    EXPECT_EQ(SelectedIndices(), std::vector<int>{0});
    QTest::mouseClick(&View, Qt::RightButton, {}, Centre(2));
    EXPECT_EQ(SelectedIndices(), std::vector<int>{2});
}

TEST_F(PictureViewTest, ShiftRangesAndCtrlToggles)
{
    Show();
    View.SetMultiSelect(true);
    QTest::mouseClick(&View, Qt::LeftButton, {}, Centre(1));
    QTest::mouseClick(&View, Qt::LeftButton, Qt::ShiftModifier, Centre(3));
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{1, 2, 3}));
    QTest::mouseClick(&View, Qt::LeftButton, Qt::ControlModifier, Centre(2));
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{1, 3}));
    QTest::mouseClick(&View, Qt::LeftButton, Qt::ControlModifier, Centre(4));
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{1, 3, 4}));
    QTest::mouseClick(&View, Qt::LeftButton, {}, Centre(0));
    EXPECT_EQ(SelectedIndices(), std::vector<int>{0});
}

TEST_F(PictureViewTest, DeleteItem)
{
    View.SetSelectedItem(&Values[2]);
    View.DeleteItem(-1);
    View.DeleteItem(5);
    EXPECT_EQ(View.Count(), 5);
    View.DeleteItem(2);
    EXPECT_EQ(View.Count(), 4);
    EXPECT_EQ(View.SelectedItem(), nullptr);
    EXPECT_EQ(View.SelCount(), 0);
    EXPECT_EQ(View.Item(2), &Values[3]);
    EXPECT_EQ(View.RemoveItem(&Values[2]), -1);
}

TEST_F(PictureViewTest, SortTable)
{
    struct Case
    {
        const char *Name;
        std::function<int32_t(int, int)> Compare;
        std::vector<int> Expected; // empty: any order
    };
    const Case cases[] = {
        {"descending", [](int a, int b) { return b - a; }, {4, 3, 2, 1, 0}},
        {"ascending", [](int a, int b) { return a - b; }, {0, 1, 2, 3, 4}},
        {"always less", [](int, int) { return -1; }, {}},
        {"always greater", [](int, int) { return 1; }, {}},
    };
    for (const Case &c : cases) {
        View.OnCompare = [&](TPictureView *, void *a, void *b, int32_t &r) {
            r = c.Compare(*static_cast<int *>(a), *static_cast<int *>(b));
        };
        View.Sort();
        std::vector<int> order;
        for (void *p : View.Items())
            order.push_back(*static_cast<int *>(p));
        if (!c.Expected.empty()) {
            EXPECT_EQ(order, c.Expected) << c.Name;
        }
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4})) << c.Name;
    }
}

TEST_F(PictureViewTest, SortWithoutCompareDoesNothing)
{
    View.MoveItem(0, 99);
    View.Sort();
    EXPECT_EQ(View.Item(4), &Values[0]);
    EXPECT_EQ(View.Item(0), &Values[1]);
}

TEST_F(PictureViewTest, SelectInvert)
{
    View.SelectInvert();
    EXPECT_EQ(View.SelCount(), 5);
    View.SelectNone();
    View.SetSelected(0, true);
    View.SetSelected(3, true);
    View.SelectInvert();
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{1, 2, 4}));
}

TEST_F(PictureViewTest, NarrowViewAndZeroPitchStayClean)
{
    Show();
    View.resize(200, 300);
    QApplication::processEvents();
    EXPECT_EQ(View.Cols(), 0);
    EXPECT_TRUE(View.CellRect(0).isEmpty());
    EXPECT_EQ(View.GetItemIndexAtPos(10, 10), -1);
    EXPECT_EQ(View.GetDragIndex(10, 10), -1);
    View.DragOver(&View, 10, 100);
    View.EndDrag();
    (void)View.grab();
    View.SetPictureSize(0);
    View.SetPictureSpace(0);
    EXPECT_EQ(View.Cols(), 0);
    EXPECT_EQ(View.GetItemIndexAtPos(0, 0), -1);
    View.DragOver(&View, 0, 0);
    (void)View.grab();
}

TEST_F(PictureViewTest, ShiftClickAfterDeletionsStaysInsideTheList)
{
    Show();
    View.SetMultiSelect(true);
    QTest::mouseClick(&View, Qt::LeftButton, {}, Centre(4));
    View.DeleteItem(4);
    View.DeleteItem(3);
    QTest::mouseClick(&View, Qt::LeftButton, Qt::ShiftModifier, Centre(1));
    EXPECT_EQ(SelectedIndices(), std::vector<int>{1});
    QTest::mouseClick(&View, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, Centre(2));
    EXPECT_EQ(SelectedIndices(), (std::vector<int>{1, 2}));
}

// The marker inverts the white gap through a checker: every other pixel of its bar turns black,
// the pixels between stay white.
TEST_F(PictureViewTest, DropMarkerShowsInTheGapByDifference)
{
    View.SetCanDrag(true);
    EXPECT_TRUE(View.DragOver(&View, 285, 100));
    EXPECT_EQ(View.DragCol(), 1);
    EXPECT_EQ(View.DragRow(), 0);
    const QImage image = View.grab().toImage();
    const QRect bar = View.DropMarkerRect().translated(View.contentsRect().topLeft());
    ASSERT_TRUE(bar.contains(281, 100));
    int dark = 0;
    int light = 0;
    for (int x = bar.left(); x <= bar.right(); ++x)
        for (int y = 98; y <= 101; ++y) {
            const int here = qGray(image.pixel(x, y));
            const int right = qGray(image.pixel(x + 1, y));
            const int below = qGray(image.pixel(x, y + 1));
            if (here < 30) {
                ++dark;
                if (x < bar.right())
                    EXPECT_GT(right, 225) << x << "," << y;
                EXPECT_GT(below, 225) << x << "," << y;
            } else {
                ++light;
            }
        }
    EXPECT_EQ(dark, light);
    EXPECT_GT(qGray(image.pixel(285, 100)), 225); // the gap beside it
    EXPECT_NEAR(qGray(image.pixel(140, 100)), qGray(QColor(Qt::gray).rgb()), 8);
    View.EndDrag();
    EXPECT_FALSE(View.DropLineVisible());
    EXPECT_GT(qGray(View.grab().toImage().pixel(281, 100)), 225);
}

TEST_F(PictureViewTest, OneTickNearAnEdgeScrollsOneRow)
{
    View.SetCanDrag(true);
    View.ScrollBar()->SetPosition(278);
    EXPECT_EQ(View.VertOffset(), 278);
    View.DragOver(&View, 100, 2);
    EXPECT_TRUE(View.DragTimer().isActive());
    EXPECT_EQ(View.DragTimer().interval(), 250);
    View.DragScrollTick();
    EXPECT_EQ(View.VertOffset(), 0);
    View.DragOver(&View, 100, 397);
    View.DragScrollTick();
    EXPECT_EQ(View.VertOffset(), 278);
    View.DragOver(&View, 100, 200);
    EXPECT_FALSE(View.DragTimer().isActive());
}

TEST_F(PictureViewTest, DisabledViewIgnoresTheMouseButScrolls)
{
    Show();
    View.SetEnabled(false);
    QTest::mouseClick(&View, Qt::LeftButton, {}, Centre(0));
    EXPECT_EQ(View.SelCount(), 0);
    EXPECT_TRUE(Reports.empty());
    EXPECT_FALSE(View.DragOver(&View, 285, 100));
    EXPECT_TRUE(View.ScrollBar()->isEnabled());
    View.ScrollBar()->SetPosition(100);
    EXPECT_EQ(View.VertOffset(), 100);
}

TEST_F(PictureViewTest, EmptyViewHasNoGrid)
{
    View.Clear();
    EXPECT_EQ(View.Cols(), 0);
    EXPECT_EQ(View.Rows(), 0);
    View.SetEmptyText("Keine Bilder & Vorlagen");
    (void)View.grab();
}

} // namespace

ZV_CONTROL_TEST_MAIN()

#include "ZovScrollBox.h"

#include "ControlTestMain.h"

#include <QScrollBar>
#include <QTest>

#include <vector>

namespace {

// A 200-pixel box over 600 × 600 pixels of content: scrollable both ways.
void ShowWithLargeContent(TZovScrollBox &Box)
{
    Box.resize(200, 200);
    auto *content = new QWidget;
    content->resize(600, 600);
    Box.setWidget(content);
    Box.show();
}

TEST(ZovScrollBoxTest, DragScrolls)
{
    TZovScrollBox box;
    ShowWithLargeContent(box);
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

TEST(ZovScrollBoxTest, ScrollsReportTheScrollCodesOfTheBars)
{
    TZovScrollBox box;
    ShowWithLargeContent(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    std::vector<std::pair<TScrollCode, int>> vert, horz;
    box.OnScrollVert = [&vert](QObject *, TScrollCode Code, int &Pos) { vert.emplace_back(Code, Pos); };
    box.OnScrollHorz = [&horz](QObject *, TScrollCode Code, int &Pos) { horz.emplace_back(Code, Pos); };
    QScrollBar *v = box.verticalScrollBar();
    const int step = v->singleStep();
    QTest::keyClick(v, Qt::Key_Down);
    QTest::qWait(5);
    ASSERT_EQ(vert.size(), 2u);
    EXPECT_EQ(vert[0], std::make_pair(scLineDown, step));
    EXPECT_EQ(vert[1], std::make_pair(scEndScroll, step));
    vert.clear();
    QTest::keyClick(v, Qt::Key_PageDown);
    QTest::qWait(5);
    QTest::keyClick(v, Qt::Key_End);
    QTest::qWait(5);
    ASSERT_EQ(vert.size(), 4u);
    EXPECT_EQ(vert[0].first, scPageDown);
    EXPECT_EQ(vert[1].first, scEndScroll);
    EXPECT_EQ(vert[2], std::make_pair(scBottom, v->maximum()));
    EXPECT_TRUE(horz.empty());

    QScrollBar *h = box.horizontalScrollBar();
    h->setSliderDown(true);
    h->setSliderPosition(30);
    h->setSliderDown(false);
    ASSERT_EQ(horz.size(), 3u);
    EXPECT_EQ(horz[0], std::make_pair(scTrack, 30));
    EXPECT_EQ(horz[1], std::make_pair(scPosition, 30));
    EXPECT_EQ(horz[2], std::make_pair(scEndScroll, 30));
}

} // namespace

ZV_CONTROL_TEST_MAIN()

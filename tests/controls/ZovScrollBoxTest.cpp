/*
 * Drives a scroll box from outside, by direct calls and by synthetic mouse, key and wheel events,
 * and checks bar values, reported scroll codes and grabbed pixels. The scrolling tests first give
 * a 200-pixel box content of 600 by 600, so that both bars have a range. The report tests collect
 * what OnScrollVert and OnScrollHorz receive and compare it, in order, with the expected codes and
 * positions.
 */
#include "ZovScrollBox.h"

#include "ControlTestMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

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
    // The scroll is the way from the start to the end point: 100 - 70 = 30 across and 100 - 50 =
    // 50 down. The stop at (85, 75) lies halfway and must not be added on top.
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

// A right-button drag started on a child of the content: while the mouse moves the box shows the
// content's picture following it (the content itself hidden, or it would cover the picture); the
// release scrolls by the way the mouse went and shows the content again.
TEST(ZovScrollBoxTest, ARightDragOnTheContentShowsItsPictureFollowingTheMouse)
{
    TZovScrollBox box;
    ShowWithLargeContent(box);
    QWidget *content = box.widget();
    auto *block = new QWidget(content);
    block->setAutoFillBackground(true);
    QPalette red = block->palette();
    red.setColor(QPalette::Window, Qt::red);
    block->setPalette(red);
    block->setGeometry(100, 100, 60, 60);
    block->show();
    QCoreApplication::processEvents();
    // At counts from the block's own corner. The press at (30, 30) and the move to (0, -20) thus
    // lie 30 to the left and 50 up, which gives the scroll of 30 and 50 checked after the release.
    const auto send = [block](QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Held) {
        QMouseEvent e(Type, At, block->mapToGlobal(At), Button, Held, Qt::NoModifier);
        QApplication::sendEvent(block, &e);
    };
    send(QEvent::MouseButtonPress, {30, 30}, Qt::RightButton, Qt::RightButton);
    ASSERT_TRUE(box.IsMoving());
    send(QEvent::MouseMove, {0, -20}, Qt::NoButton, Qt::RightButton);
    EXPECT_FALSE(content->isVisible());
    const QImage moving = box.viewport()->grab().toImage();
    // The block's top-left corner went from (100, 100) to (70, 50).
    EXPECT_EQ(moving.pixelColor(75, 55), QColor(Qt::red));
    // The block's old place covered (100, 100) to (159, 159); the moved picture of it ends at
    // (129, 109), so (125, 125) tells the two apart.
    EXPECT_NE(moving.pixelColor(125, 125), QColor(Qt::red));
    send(QEvent::MouseButtonRelease, {0, -20}, Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(box.IsMoving());
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(box.horizontalScrollBar()->value(), 30);
    EXPECT_EQ(box.verticalScrollBar()->value(), 50);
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
    // Running the event loop gives a closing report that arrives late its time before the count is
    // checked.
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
    // Holding the slider down makes the change to 30 a drag: it is reported as tracking, and
    // letting go adds the final position and the end.
    h->setSliderDown(true);
    h->setSliderPosition(30);
    h->setSliderDown(false);
    ASSERT_EQ(horz.size(), 3u);
    EXPECT_EQ(horz[0], std::make_pair(scTrack, 30));
    EXPECT_EQ(horz[1], std::make_pair(scPosition, 30));
    EXPECT_EQ(horz[2], std::make_pair(scEndScroll, 30));
}

// Paints a 10 by 10 square in a colour of its own, so that a grabbed pixel shows whether Paint's
// drawing or something else lies there.
class PaintingBox : public TZovScrollBox
{
protected:
    void Paint(QPainter &Canvas) override { Canvas.fillRect(0, 0, 10, 10, QColor(200, 0, 100)); }
};

TEST(ZovScrollBoxTest, PaintDrawsOnTheBoxBehindItsContent)
{
    PaintingBox box;
    box.resize(200, 200);
    auto *content = new QWidget;
    content->setGeometry(0, 0, 5, 5);
    content->setAutoFillBackground(true);
    box.setWidget(content);
    const QImage shown = box.grab().toImage();
    // (8, 8) lies in the square but outside the 5 by 5 content, (2, 2) lies in both, and (20, 20)
    // in neither.
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(200, 0, 100));
    EXPECT_NE(shown.pixelColor(2, 2), QColor(200, 0, 100)) << "the content stands in front";
    EXPECT_NE(shown.pixelColor(20, 20), QColor(200, 0, 100));
}

TEST(ZovScrollBoxTest, TheWheelReportsLineStepsAndThenTheEnd)
{
    TZovScrollBox box;
    ShowWithLargeContent(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    std::vector<std::pair<TScrollCode, int>> vert;
    box.OnScrollVert = [&vert](QObject *, TScrollCode Code, int &Pos) { vert.emplace_back(Code, Pos); };
    QScrollBar *v = box.verticalScrollBar();
    const int step = v->singleStep();
    const int lines = QApplication::wheelScrollLines();
    ASSERT_GT(lines, 0);
    auto turn = [&box](int Delta) {
        const QPointF at(20, 20);
        QWheelEvent wheel(at, box.viewport()->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box.viewport(), &wheel);
    };
    turn(-QWheelEvent::DefaultDeltasPerStep);
    QTest::qWait(5);
    // One notch gives a report for each line and one for the end: with 3 lines, positions step, 2
    // * step and 3 * step, then the end at 3 * step.
    ASSERT_EQ(vert.size(), size_t(lines) + 1);
    for (int i = 0; i < lines; ++i)
        EXPECT_EQ(vert[size_t(i)], std::make_pair(scLineDown, step * (i + 1))) << i;
    EXPECT_EQ(vert.back(), std::make_pair(scEndScroll, step * lines));
    EXPECT_EQ(v->value(), step * lines);

    // A fine-grained wheel scrolls once its turns make up a notch.
    vert.clear();
    // Half a notch is 120 / 2 = 60: the first half must stay silent, the second completes the
    // notch and brings the bar back to 0.
    turn(QWheelEvent::DefaultDeltasPerStep / 2);
    EXPECT_TRUE(vert.empty());
    turn(QWheelEvent::DefaultDeltasPerStep / 2);
    QTest::qWait(5);
    ASSERT_EQ(vert.size(), size_t(lines) + 1);
    EXPECT_EQ(vert.front().first, scLineUp);
    EXPECT_EQ(vert.back(), std::make_pair(scEndScroll, 0));
}

} // namespace

ZV_CONTROL_TEST_MAIN()

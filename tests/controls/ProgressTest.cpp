#include "Progress.h"

#include "ControlTestMain.h"
#include "MyExtCtrls.h"

#include <QTest>

#include <thread>

namespace {

TEST(ProgressTest, CountedPercentRoundsHalvesToEven)
{
    QWidget control;
    control.resize(200, 50);
    TProgressLine line;
    line.InitLine(0, &control, false);
    EXPECT_EQ(line.Max(), 1);
    line.PaintLine(1);
    EXPECT_EQ(line.RelPos(), 100);

    struct TCase
    {
        int Max, Pos, Percent;
    };
    for (const TCase &c : {TCase{1000, 4, 0}, TCase{1000, 6, 1}, TCase{8, 1, 12}, TCase{8, 3, 38}}) {
        line.InitLine(c.Max, &control, false);
        line.PaintLine(c.Pos);
        EXPECT_EQ(line.RelPos(), c.Percent) << c.Max << " " << c.Pos;
    }
    line.RemoveLine();
    EXPECT_EQ(line.RelPos(), 0);
}

TEST(ProgressTest, CountedLineIsDrawnAlongTheTopEdge)
{
    QWidget control;
    control.resize(200, 50);
    control.setStyleSheet(QStringLiteral("background: white"));
    control.setAutoFillBackground(true);
    TProgressLine line;
    line.InitLine(4, &control, false);
    line.PaintLine(2);
    const QImage img = control.grab().toImage();
    EXPECT_EQ(img.pixelColor(50, 0), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(50, 1), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(150, 0), QColor(Qt::red)) << "half way: the right half stays clear";
    EXPECT_NE(img.pixelColor(50, 3), QColor(Qt::red));
    line.RemoveLine();
    EXPECT_NE(control.grab().toImage().pixelColor(50, 0), QColor(Qt::red)) << "removed without a trace";
}

TEST(ProgressTest, EndlessSegmentIsAFifthAndMovesAFiftieth)
{
    QWidget control;
    control.resize(200, 50);
    TProgressLine line;
    line.InitLine(&control, false);
    for (int i = 0; i < 20; ++i)
        line.OneStep();
    EXPECT_EQ(line.PosE(), 80);
    EXPECT_EQ(line.PosE() - line.PosS(), 40);
    line.OneStep();
    EXPECT_EQ(line.PosE(), 84);
    EXPECT_EQ(line.PosS(), 44);
    for (int i = 0; i < 30; ++i)
        line.OneStep();
    EXPECT_EQ(line.PosE(), 4) << "past the end the segment wraps";
}

TEST(ProgressTest, RegisteredBarTakesTheSteps)
{
    QWidget control;
    control.resize(200, 50);
    TExtProgressBar bar;
    SetGlobalProgressBar(&bar);
    TProgressLine line;
    line.InitLine(4, true, false);
    line.OneStep();
    EXPECT_EQ(bar.Position(), 25);
    SetGlobalProgressBar(nullptr);
    line.InitLine(4, &control, false);
    line.OneStep();
    EXPECT_EQ(bar.Position(), 25) << "after the window hid the line is drawn instead";
    EXPECT_EQ(line.RelPos(), 25);
}

TEST(ProgressTest, CallsFromAnotherThreadArriveQueued)
{
    QWidget control;
    control.resize(200, 50);
    TProgressLine line;
    line.InitLine(10, &control, false);
    std::thread worker([&line] { line.PaintLine(5); });
    worker.join();
    EXPECT_EQ(line.AbsPos(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(line.AbsPos(), 5);
}

} // namespace

ZV_CONTROL_TEST_MAIN()

/*
 * Checks that a delayed report runs once when flushed, not at all when cancelled or not started,
 * and does not run again after its time.
 */
#include "DelayedReport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A frame with an input beside its report: flushing and cancelling reach only the report.
struct DelayedReportFrame
{
    DelayedReportFrame()
    {
        Edit = new QLineEdit(&Frame);
        Report = new TDelayedReport(&Frame, [this] { ++Reports; });
    }
    QWidget Frame;
    QLineEdit *Edit;
    TDelayedReport *Report;
    int Reports = 0;
};

TEST(DelayedReportTest, FlushRunsOnlyAPendingReportOnce)
{
    DelayedReportFrame f;
    FlushDelayedReports(&f.Frame);
    EXPECT_EQ(f.Reports, 0);
    f.Report->Restart();
    FlushDelayedReports(&f.Frame);
    EXPECT_EQ(f.Reports, 1);
    EXPECT_FALSE(f.Report->Pending());
    // Outlasts the delay, so a timer left running would count a second report.
    QTest::qWait(600);
    EXPECT_EQ(f.Reports, 1);
}

TEST(DelayedReportTest, CancelForgetsThePendingReport)
{
    DelayedReportFrame f;
    f.Report->Restart();
    CancelDelayedReports(&f.Frame);
    QTest::qWait(600);
    EXPECT_EQ(f.Reports, 0);
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Set before QApplication, which reads the platform when it is built; offscreen needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

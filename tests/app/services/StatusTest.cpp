#include "Status.h"

#include "../../controls/ControlTestMain.h"
#include "MyExtCtrls.h"
#include "Progress.h"

namespace {

TEST(StatusTest, PercentOfTheMaximum)
{
    TFrmStatusWindow status;
    status.ShowStatus(QStringLiteral("Layout wird geladen ..."), 7);
    EXPECT_EQ(GlobalProgressBar(), status.ProgressBar()) << "its bar is the program's bar while it shows";
    status.SetValue(3);
    EXPECT_EQ(status.ProgressBar()->Position(), 43);
    status.OneStep();
    EXPECT_EQ(status.ProgressBar()->Position(), 57);
    status.SetValue(-5);
    EXPECT_EQ(status.ProgressBar()->Position(), 0);
    status.Hide(true);
    EXPECT_EQ(GlobalProgressBar(), nullptr);
}

TEST(StatusTest, MarqueeAndSeam)
{
    TFrmStatusWindow status;
    SetFrmStatus(&status);
    status.ShowStatus(QStringLiteral("Bitte warten ..."), true);
    EXPECT_TRUE(status.ProgressBar()->Marquee());
    status.InitProgress(2);
    EXPECT_FALSE(status.ProgressBar()->Marquee());
    FrmStatus().OneStep();
    EXPECT_EQ(status.ProgressBar()->Position(), 50);
    status.Hide(false);
    EXPECT_FALSE(status.ProgressBar()->Marquee());
    EXPECT_EQ(status.ProgressBar()->Position(), 0);
    SetFrmStatus(nullptr);
}

} // namespace

ZV_CONTROL_TEST_MAIN()

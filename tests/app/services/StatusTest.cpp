#include "Status.h"

#include "../../controls/ControlTestMain.h"
#include "MyExtCtrls.h"
#include "Progress.h"

#include <QTest>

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

TEST(StatusTest, FadesWhenTheDesktopAnimates)
{
    TFrmStatusWindow status;
    status.SetAnimate(true);
    status.ShowStatus(QStringLiteral("Bitte warten ..."), 4);
    EXPECT_TRUE(status.isVisible());
    EXPECT_LT(status.windowOpacity(), 1.0) << "fading in";
    QTRY_COMPARE(status.windowOpacity(), 1.0);
    status.Hide(false);
    EXPECT_EQ(GlobalProgressBar(), nullptr) << "the program's bar is given up at once";
    EXPECT_TRUE(status.isVisible()) << "the window fades out first";
    QTRY_VERIFY(!status.isVisible());

    status.ShowStatus(QStringLiteral("Noch einmal"), 4);
    status.Hide(false);
    status.ShowStatus(QStringLiteral("Sofort wieder"), 4);
    QTest::qWait(300);
    EXPECT_TRUE(status.isVisible()) << "showing again stops the fade-out";
    status.Hide(true);
    EXPECT_FALSE(status.isVisible()) << "without animation at once";
}

} // namespace

ZV_CONTROL_TEST_MAIN()

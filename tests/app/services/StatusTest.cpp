/*
 * Checks how the status window counts, fades, places itself and lends its bar to the program.
 * ShowStatus starts a run with a maximum or, given true, with a marquee; SetValue and OneStep then
 * move the bar in percent, and Hide ends the run, at once when given true. GlobalProgressBar and
 * FrmStatus are shared by the whole program, so a test gives them back before its window goes out
 * of scope.
 */
#include "Status.h"

#include "../../controls/ControlTestMain.h"
#include "MyExtCtrls.h"
#include "Progress.h"

#include <QScreen>
#include <QTest>

#include <cstdlib>

namespace {

TEST(StatusTest, PercentOfTheMaximum)
{
    TFrmStatusWindow status;
    status.ShowStatus(QStringLiteral("Layout wird geladen ..."), 7);
    EXPECT_EQ(GlobalProgressBar(), status.ProgressBar()) << "its bar is the program's bar while it shows";
    status.SetValue(3);
    // Positions are rounded percentages: 3 of 7 is 42.86 and gives 43, and one step more, 4 of 7,
    // is 57.14 and gives 57. A negative value counts as 0.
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
    // The seam points to a window on the stack, so it is reset at the end of the test.
    SetFrmStatus(&status);
    status.ShowStatus(QStringLiteral("Bitte warten ..."), true);
    EXPECT_TRUE(status.ProgressBar()->Marquee());
    // Setting a maximum turns the marquee into a counting bar; one step of 2 is then 50 percent.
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
    // The fade runs on the event loop, so the check keeps processing events until the window is
    // opaque or the wait times out.
    QTRY_COMPARE(status.windowOpacity(), 1.0);
    status.Hide(false);
    EXPECT_EQ(GlobalProgressBar(), nullptr) << "the program's bar is given up at once";
    EXPECT_TRUE(status.isVisible()) << "the window fades out first";
    QTRY_VERIFY(!status.isVisible());

    status.ShowStatus(QStringLiteral("Noch einmal"), 4);
    status.Hide(false);
    status.ShowStatus(QStringLiteral("Sofort wieder"), 4);
    // The wait gives a fade-out that was not stopped the time to hide the window, which the next
    // check would then notice.
    QTest::qWait(300);
    EXPECT_TRUE(status.isVisible()) << "showing again stops the fade-out";
    status.Hide(true);
    EXPECT_FALSE(status.isVisible()) << "without animation at once";
}

// The window shows over its owner wherever that stands, also after the owner has moved, and in
// the middle of the screen without one.
TEST(StatusTest, ShowsOverItsOwner)
{
    QWidget main;
    main.setGeometry(700, 380, 640, 480);
    main.show();
    // The owner's geometry is relied on only once the window system has really shown it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TFrmStatusWindow status(&main);
    // Centres may differ by one pixel, because a QRect's centre is rounded to whole pixels when
    // the sizes are odd or even.
    const auto over = [&] {
        const QRect outer = main.geometry();
        const QRect own = status.geometry();
        return outer.contains(own) && std::abs(outer.center().x() - own.center().x()) <= 1 &&
               std::abs(outer.center().y() - own.center().y()) <= 1;
    };
    status.ShowStatus(QStringLiteral("Druck der Visitenkarte ..."), 10);
    EXPECT_TRUE(over()) << status.geometry().x() << "," << status.geometry().y();
    status.Hide(true);

    main.move(90, 60);
    status.ShowStatus(QStringLiteral("Druck der Visitenkarte ..."), true);
    EXPECT_TRUE(over()) << status.geometry().x() << "," << status.geometry().y();
    status.Hide(true);

    main.hide();
    TFrmStatusWindow alone;
    alone.ShowStatus(QStringLiteral("Bitte warten ..."), 4);
    // The available geometry leaves out task bars and the like, so the middle is that of the
    // usable area.
    const QRect screen = alone.screen()->availableGeometry();
    EXPECT_LE(std::abs(screen.center().x() - alone.geometry().center().x()), 1);
    EXPECT_LE(std::abs(screen.center().y() - alone.geometry().center().y()), 1);
    alone.Hide(true);
}

} // namespace

ZV_CONTROL_TEST_MAIN()

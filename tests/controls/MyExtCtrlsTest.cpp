#include "MyExtCtrls.h"

#include "ControlTestMain.h"
#include "Exceptions.h"

#include <QTest>

namespace {

TEST(MyExtCtrlsTest, MaxBelowMinIsRefused)
{
    TExtProgressBar bar;
    try {
        bar.SetMax(-5);
        FAIL() << "no error";
    } catch (const EInvalidOperation &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Eigenschaft TExtProgressBar außerhalb des zulässigen Bereichs"));
    }
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
}

TEST(MyExtCtrlsTest, LoweredMinimumMovesThePosition)
{
    TExtProgressBar bar;
    bar.SetMin(10);
    bar.SetPosition(50);
    bar.SetMin(-20);
    EXPECT_EQ(bar.Position(), -20);
}

TEST(MyExtCtrlsTest, MarqueeRunsOneTimer)
{
    TExtProgressBar bar;
    bar.resize(150, 17);
    bar.SetAnimateMarquee(true);
    bar.SetMarquee(true);
    bar.SetMarquee(true);
    ASSERT_TRUE(bar.MarqueeTimer().isActive());
    EXPECT_EQ(bar.MarqueeTimer().interval(), 10) << "interval 0 animates every 10 ms";
    bar.SetMarqueeInterval(30);
    EXPECT_EQ(bar.MarqueeTimer().interval(), 30);
    bar.SetMarquee(false);
    EXPECT_FALSE(bar.MarqueeTimer().isActive());
}

TEST(MyExtCtrlsTest, MarqueeBlockEntersFromTheLeft)
{
    TExtProgressBar bar;
    bar.resize(102, 17);
    bar.SetAnimateMarquee(true);
    bar.SetMarquee(true);
    const int start = bar.MarqueePos();
    EXPECT_EQ(start, 100);
    QTest::qWait(40);
    EXPECT_LT(bar.MarqueePos(), 0) << "past the right edge the block starts again at minus a quarter";
    EXPECT_GE(bar.MarqueePos(), -25);
}

} // namespace

ZV_CONTROL_TEST_MAIN()

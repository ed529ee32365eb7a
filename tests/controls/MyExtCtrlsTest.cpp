#include "MyExtCtrls.h"

#include "ControlTestMain.h"
#include "Exceptions.h"

#include <QApplication>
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

TEST(MyExtCtrlsTest, SixteenBitModeKeepsTo0To65535)
{
    TExtProgressBar bar;
    bar.Set32BitMode(false);
    struct TCase
    {
        void (TExtProgressBar::*Setter)(int32_t);
        int32_t Value;
        bool Refused;
    };
    const TCase cases[] = {
        {&TExtProgressBar::SetMax, 65535, false},     {&TExtProgressBar::SetMax, 65536, true},
        {&TExtProgressBar::SetMin, -1, true},         {&TExtProgressBar::SetMin, 10, false},
        {&TExtProgressBar::SetPosition, 70000, true}, {&TExtProgressBar::SetPosition, 300, false},
        {&TExtProgressBar::SetPosition, -3, true},
    };
    for (const TCase &c : cases) {
        const int32_t min = bar.Min(), max = bar.Max(), position = bar.Position();
        try {
            (bar.*c.Setter)(c.Value);
            EXPECT_FALSE(c.Refused) << c.Value;
        } catch (const Exception &e) {
            EXPECT_TRUE(c.Refused) << c.Value;
            EXPECT_EQ(e.Message(), QStringLiteral("Wert muss zwischen 0 und 65535 liegen"));
            EXPECT_EQ(bar.Min(), min);
            EXPECT_EQ(bar.Max(), max);
            EXPECT_EQ(bar.Position(), position);
        }
    }
    EXPECT_EQ(bar.Min(), 10);
    EXPECT_EQ(bar.Max(), 65535);
    EXPECT_EQ(bar.Position(), 300);
    bar.Set32BitMode(true);
    bar.SetMax(100000);
    EXPECT_EQ(bar.Max(), 100000);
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

TEST(MyExtCtrlsTest, TheTextStandsInBoldArialOfTheDefaultSizeAndGoesWithAnEmptyText)
{
    // "I" in bold Arial of the bar's default size, centred: its ink is as high as that font's
    // "I", and it fits the bar's 17 pixels. An empty text leaves no ink.
    TExtProgressBar bar;
    bar.resize(150, 17);
    bar.SetPosition(0);
    QPalette pal = bar.palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    bar.setPalette(pal);
    QFont expected(QStringLiteral("Arial"));
    expected.setPointSizeF(bar.font().pointSizeF());
    expected.setBold(true);
    const int inkHeight = QFontMetrics(expected).tightBoundingRect(QStringLiteral("I")).height();
    auto redRows = [&bar] {
        const QImage img = bar.grab().toImage();
        int top = -1, bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
        return top < 0 ? 0 : bottom - top + 1;
    };
    for (int round = 0; round < 2; ++round) {
        bar.SetText(QStringLiteral("I"));
        EXPECT_NEAR(redRows(), inkHeight, 1) << "round " << round;
        bar.SetText(QString());
        EXPECT_EQ(redRows(), 0) << "round " << round;
    }
}

TEST(MyExtCtrlsTest, SmoothReverseMovesTheBarBackWhilePositionsApplyAtOnce)
{
    const QColor chunk = QApplication::palette().color(QPalette::Highlight);
    auto filledAt = [&chunk](TExtProgressBar &Bar, int X) {
        const QColor c = Bar.grab().toImage().pixelColor(X, Bar.height() / 2);
        return std::abs(c.red() - chunk.red()) < 48 && std::abs(c.green() - chunk.green()) < 48 &&
               std::abs(c.blue() - chunk.blue()) < 48;
    };
    TExtProgressBar bar;
    bar.resize(200, 20);
    EXPECT_FALSE(bar.SmoothReverse());
    bar.SetPosition(80);
    EXPECT_TRUE(filledAt(bar, 140));
    bar.SetPosition(20);
    EXPECT_EQ(bar.ShownPosition(), 20) << "without the setting the bar jumps back";
    EXPECT_FALSE(filledAt(bar, 140));

    bar.SetPosition(80);
    bar.SetSmoothReverse(true);
    EXPECT_TRUE(bar.SmoothReverse());
    bar.SetPosition(20);
    EXPECT_EQ(bar.Position(), 20);
    EXPECT_EQ(bar.ShownPosition(), 80);
    EXPECT_TRUE(filledAt(bar, 140)) << "the bar has not moved back yet";
    int32_t last = bar.ShownPosition();
    bool steps = true;
    (void)QTest::qWaitFor([&] {
        steps = steps && bar.ShownPosition() <= last;
        last = bar.ShownPosition();
        return last == 20;
    });
    EXPECT_TRUE(steps);
    EXPECT_EQ(bar.ShownPosition(), 20);
    EXPECT_FALSE(filledAt(bar, 140));
    EXPECT_TRUE(filledAt(bar, 20));
    bar.SetPosition(90);
    EXPECT_EQ(bar.ShownPosition(), 90) << "forward it moves at once";
}

} // namespace

ZV_CONTROL_TEST_MAIN()

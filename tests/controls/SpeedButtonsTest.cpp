#include "SpeedButtons.h"

#include "ControlTestMain.h"
#include "RepeatTimer.h"

#include <QTest>

namespace {

TEST(SpeedButtonsTest, GroupReleasesTheOtherButton)
{
    QWidget parent;
    TImgSpeedBtn first(&parent), second(&parent);
    second.move(40, 0);
    first.SetGroupIndex(1);
    second.SetGroupIndex(1);
    std::vector<std::pair<TCustomSpeedBtn *, bool>> ups;
    first.OnBtnUp = [&ups](TCustomSpeedBtn *b, bool clicked) { ups.push_back({b, clicked}); };
    int downsInCode = 0;
    first.OnBtnDown = [&downsInCode](TCustomSpeedBtn *, bool clicked) { downsInCode += clicked ? 0 : 1; };
    first.SetDown(true);
    EXPECT_EQ(downsInCode, 1) << "set in code is reported with Clicked False";
    QTest::mouseClick(&second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(second.Down());
    EXPECT_FALSE(first.Down());
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].first, &first);
    EXPECT_TRUE(ups[0].second);

    QTest::mouseClick(&second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(second.Down()) << "without AllowAllUp a down button stays down";
    second.SetAllowAllUp(true);
    EXPECT_TRUE(first.AllowAllUp()) << "the group takes over AllowAllUp";
    QTest::mouseClick(&second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(second.Down());
}

TEST(SpeedButtonsTest, UngroupedButtonCannotBeDown)
{
    TImgSpeedBtn button;
    int downs = 0;
    button.OnBtnDown = [&downs](TCustomSpeedBtn *, bool) { ++downs; };
    button.SetDown(true);
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(downs, 0);
}

TEST(SpeedButtonsTest, AutoRepeatUsesTheSharedTimer)
{
    QWidget parent;
    parent.resize(100, 100);
    TImgSpeedBtn button(&parent);
    button.SetAutoRepeat(true);
    parent.show();
    int clicks = 0;
    button.OnClick = [&clicks] { ++clicks; };
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTimer &timer = SharedRepeatTimer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 400);
    EXPECT_EQ(clicks, 0) << "the first repeat waits 400 ms";
    EXPECT_TRUE(QTest::qWaitFor([&clicks] { return clicks == 1; }, 2000));
    EXPECT_EQ(timer.interval(), 100);
    QTest::mouseMove(&button, QPoint(60, 60));
    EXPECT_EQ(button.State(), bsUp);
    const int paused = clicks;
    QTest::qWait(250);
    EXPECT_EQ(clicks, paused) << "off the button the clicks pause";
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_FALSE(timer.isActive());
}

TEST(SpeedButtonsTest, OptimalSize)
{
    TImgSpeedBtn button;
    button.SetCaption(QStringLiteral("45°"));
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("45°"));
    EXPECT_EQ(button.CalcOptSize(), text + QSize(8, 8)) << "margin -1 counts as 4";
    button.SetMargin(-3);
    EXPECT_EQ(button.Margin(), -1);
}

TEST(SpeedButtonsTest, FlatButtonDrawsNoBackgroundUnlessOpaque)
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, Qt::green);
    pal.setColor(QPalette::Button, Qt::blue);
    parent.setPalette(pal);
    parent.resize(40, 40);
    TImgSpeedBtn button(&parent);
    button.SetFlat(true);
    EXPECT_EQ(parent.grab().toImage().pixelColor(15, 15), QColor(Qt::green));
    button.SetAllwaysOpaque(true);
    EXPECT_EQ(parent.grab().toImage().pixelColor(15, 15), QColor(Qt::blue));
}

} // namespace

ZV_CONTROL_TEST_MAIN()

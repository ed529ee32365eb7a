#include "SpeedButtons.h"

#include "ControlTestMain.h"
#include "RepeatTimer.h"

#include "../support/RealKeyboard.h"

#include <QAction>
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

// Pixels of the image cell that are not button face, and how many of them are grey.
struct TInk
{
    int Marked = 0;
    int Grey = 0;
};

TInk InkIn(const QImage &Shot, QRect Cell, QColor Face)
{
    TInk ink;
    for (int y = Cell.top(); y <= Cell.bottom(); ++y)
        for (int x = Cell.left(); x <= Cell.right(); ++x) {
            const QColor c = Shot.pixelColor(x, y);
            if (std::abs(c.red() - Face.red()) + std::abs(c.green() - Face.green()) +
                    std::abs(c.blue() - Face.blue()) <
                30)
                continue;
            ++ink.Marked;
            const int spread =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            if (spread < 24)
                ++ink.Grey;
        }
    return ink;
}

TEST(SpeedButtonsTest, DisabledAfterSetEnabledIndexItPaintsItsPictureGreyed)
{
    InitImageButtons();
    QWidget parent;
    parent.resize(40, 40);
    TImgSpeedBtn button(&parent);
    button.SetDefaultSize(dsImages18);
    button.SetDefaultImages(true);
    button.SetEnabledIndex(0);
    EXPECT_EQ(button.DisabledIndex(), 0) << "both indices stay equal";
    button.setEnabled(false);
    const QImage shot = button.grab().toImage();
    // The 18-pixel cell sits centred in the 30-pixel face.
    const TInk ink = InkIn(shot, QRect(6, 6, 18, 18), button.palette().color(QPalette::Button));
    EXPECT_GE(ink.Marked, 30);
    EXPECT_EQ(ink.Grey, ink.Marked);

    // A disabled index of its own is no longer followed.
    button.SetDisabledIndex(3);
    button.SetEnabledIndex(1);
    EXPECT_EQ(button.DisabledIndex(), 3);
}

// The first column in which a button with the caption differs from the same button without.
int CaptionInkLeft(int Index, const QString &Caption)
{
    auto shot = [Index](const QString &Text) {
        QWidget parent;
        TImgSpeedBtn button(&parent);
        button.resize(100, 30);
        button.SetCaption(Text);
        button.SetEnabledIndex(Index);
        return button.grab().toImage();
    };
    const QImage with = shot(Caption), without = shot(QString());
    for (int x = 0; x < with.width(); ++x)
        for (int y = 0; y < with.height(); ++y)
            if (with.pixel(x, y) != without.pixel(x, y))
                return x;
    return -1;
}

TEST(SpeedButtonsTest, AnIndexWithoutListKeepsASquareOfItsSizeBesideTheCaption)
{
    // No list and an index of 5 or more: the layout keeps an index-wide square for the image.
    const QString caption = QStringLiteral("Wg");
    TImgSpeedBtn probe;
    const int t = probe.fontMetrics().size(Qt::TextShowMnemonic, caption).width();
    const int l = 100 - 4; // the face inside the push-button frame
    const int bearing = CaptionInkLeft(-1, caption) - (2 + (l - t + 1) / 2);
    for (const int index : {-1, 4, 5, 10}) {
        const int g = index >= 5 ? index : 0, s = g ? 4 : 0;
        const int expectedX = 2 + (l - g - t - s + 1) / 2 + g + s;
        EXPECT_EQ(CaptionInkLeft(index, caption), expectedX + bearing) << "index " << index;
    }
}

// Alt with the marked letter of the caption clicks the button while it is enabled; a caption
// changed later answers its own letter only.
TEST(SpeedButtonsXcbTest, TheMarkedLetterOfTheCaptionClicksTheButton)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "keys pressed on an X server reach only the xcb platform's windows";
    realkeys::TKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    QWidget window;
    window.resize(200, 60);
    TImgSpeedBtn button(&window);
    button.resize(80, 30);
    button.SetCaption(QStringLiteral("&Drehen"));
    int clicks = 0;
    button.OnClick = [&clicks] { ++clicks; };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto altKey = [&keyboard](KeySym Letter) {
        keyboard.Key(XK_Alt_L, true);
        keyboard.Click(Letter);
        keyboard.Key(XK_Alt_L, false);
        QTest::qWait(50);
    };
    altKey(XK_d);
    EXPECT_EQ(clicks, 1);
    altKey(XK_d);
    EXPECT_EQ(clicks, 2) << "a second time";
    button.setEnabled(false);
    altKey(XK_d);
    EXPECT_EQ(clicks, 2) << "disabled";
    button.setEnabled(true);
    button.SetCaption(QStringLiteral("D&rehen"));
    altKey(XK_d);
    EXPECT_EQ(clicks, 2) << "the old letter";
    altKey(XK_r);
    EXPECT_EQ(clicks, 3) << "the new letter";
}

TEST(SpeedButtonsTest, OwnImagesMakeTheKindCustomAndStockImagesMeasureEighteen)
{
    InitImageButtons();
    TMyImageList list(24, 24);
    TImgSpeedBtn button;
    button.SetKind(bkOK);
    button.SetCaption(QString());
    button.SetDefaultSize(dsImages32);
    EXPECT_EQ(button.CalcOptSize(), QSize(18 + 8, 18 + 8)) << "stock kinds measure with the 18-pixel list";
    button.SetEnabledIndex(2);
    EXPECT_EQ(button.Kind(), bkCustom);
    button.SetKind(bkOK);
    button.SetCaption(QString());
    button.SetEnabledImages(&list);
    EXPECT_EQ(button.Kind(), bkCustom);
    EXPECT_EQ(button.CalcOptSize(), QSize(24 + 8, 24 + 8));
    button.SetDefaultImages(true);
    EXPECT_EQ(button.CalcOptSize(), QSize(18 + 8, 18 + 8));
}

TEST(SpeedButtonsTest, AnActionSetWhileLoadingReplacesOnlyDefaults)
{
    QWidget parent;
    QAction action(QStringLiteral("Fett"));
    action.setToolTip(QStringLiteral("Fettschrift"));
    SetActionImageIndex(&action, 4);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&triggered] { ++triggered; });
    int own = 0;
    auto prepare = [&own](TImgSpeedBtn &Button) {
        Button.setEnabled(false);
        Button.setToolTip(QStringLiteral("Eigen"));
        Button.SetDisabledIndex(2);
        Button.OnClick = [&own] { ++own; };
    };

    TImgSpeedBtn loaded(&parent);
    loaded.BeginLoad();
    EXPECT_EQ(loaded.DefaultSize(), dsImages18);
    prepare(loaded);
    loaded.SetAction(&action);
    loaded.EndLoad();
    EXPECT_FALSE(loaded.isEnabled());
    EXPECT_EQ(loaded.toolTip(), QStringLiteral("Eigen"));
    EXPECT_EQ(loaded.EnabledIndex(), 4) << "still -1, so taken";
    EXPECT_EQ(loaded.DisabledIndex(), 2);
    loaded.Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(triggered, 0);

    // Set in code, the action replaces every value, the click handler too.
    TImgSpeedBtn coded(&parent);
    prepare(coded);
    coded.SetAction(&action);
    EXPECT_TRUE(coded.isEnabled());
    EXPECT_EQ(coded.toolTip(), QStringLiteral("Fettschrift"));
    EXPECT_EQ(coded.EnabledIndex(), 4);
    EXPECT_EQ(coded.DisabledIndex(), 4);
    coded.Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(triggered, 1);

    // Later changes of the action reach both.
    action.setToolTip(QStringLiteral("Halbfett"));
    EXPECT_EQ(loaded.toolTip(), QStringLiteral("Halbfett"));
    EXPECT_EQ(coded.toolTip(), QStringLiteral("Halbfett"));
}

TEST(SpeedButtonsTest, AnActionDrivesTheButton)
{
    QWidget parent;
    TImgSpeedBtn button(&parent);
    button.SetGroupIndex(1);
    button.SetAllowAllUp(true);
    QAction action(QStringLiteral("Fett"));
    action.setCheckable(true);
    action.setToolTip(QStringLiteral("Fettschrift"));
    SetActionImageIndex(&action, 4);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&triggered] { ++triggered; });
    button.SetAction(&action);
    EXPECT_EQ(button.Action(), &action);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Fettschrift"));
    EXPECT_EQ(button.EnabledIndex(), 4);
    EXPECT_EQ(button.DisabledIndex(), 4);
    EXPECT_TRUE(button.Caption().isEmpty()) << "speed buttons take no caption";

    action.setChecked(true);
    EXPECT_TRUE(button.Down());
    action.setChecked(false);
    EXPECT_FALSE(button.Down());
    action.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    action.setEnabled(true);
    SetActionImageIndex(&action, 7);
    EXPECT_EQ(button.EnabledIndex(), 7);
    EXPECT_EQ(button.DisabledIndex(), 7);
    action.setVisible(false);
    EXPECT_TRUE(button.isHidden());
    action.setVisible(true);

    button.Click();
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(action.isChecked());
    EXPECT_TRUE(button.Down()) << "the checked action holds the grouped button down";
    // The button's own handler comes first.
    int own = 0;
    button.OnClick = [&own] { ++own; };
    button.Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(triggered, 1);
    button.SetAction(nullptr);
    action.setEnabled(false);
    EXPECT_TRUE(button.isEnabled());
}

} // namespace

ZV_CONTROL_TEST_MAIN()

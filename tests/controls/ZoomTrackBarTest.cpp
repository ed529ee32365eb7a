#include "ZoomTrackBar.h"

#include "ControlTestMain.h"

#include "../support/RealKeyboard.h"
#include "../support/RealMouse.h"

#include <QImage>
#include <QStyleOptionSlider>
#include <QTest>

#include <utility>
#include <vector>

namespace {

struct TScrollLog
{
    std::vector<std::pair<TScrollCode, int>> Calls;
    TScrollEvent Handler()
    {
        return [this](QObject *, TScrollCode Code, int32_t &Pos) { Calls.emplace_back(Code, Pos); };
    }
};

TEST(ZoomTrackBarTest, PositionFromCodeReportsEndOfScroll)
{
    TZoomTrackBar bar;
    TScrollLog log;
    bar.OnScroll = log.Handler();
    bar.SetPosition(bar.Position());
    EXPECT_TRUE(log.Calls.empty());
    bar.SetPosition(40);
    ASSERT_EQ(log.Calls.size(), 1u);
    EXPECT_EQ(log.Calls[0], std::make_pair(scEndScroll, 40));
    bar.SetPosition(500);
    EXPECT_EQ(log.Calls.back(), std::make_pair(scEndScroll, 100));
    bar.OnScroll = [](QObject *, TScrollCode, int32_t &Pos) { Pos = 30; };
    bar.SetPosition(70);
    EXPECT_EQ(bar.Position(), 30) << "the handler's answer moves the thumb";
}

TEST(ZoomTrackBarTest, KeysDragAndWheelReportTheirCodes)
{
    TZoomTrackBar bar;
    bar.resize(232, 41);
    bar.SetLineSize(5);
    bar.SetPageSize(10);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    TScrollLog log;
    bar.OnScroll = log.Handler();
    QTest::keyClick(bar.TrackBar(), Qt::Key_Right);
    QTest::qWait(5);
    ASSERT_EQ(log.Calls.size(), 2u);
    EXPECT_EQ(log.Calls[0], std::make_pair(scLineDown, 5));
    EXPECT_EQ(log.Calls[1].first, scEndScroll);
    log.Calls.clear();
    QTest::keyClick(bar.TrackBar(), Qt::Key_Home);
    QTest::qWait(5);
    ASSERT_EQ(log.Calls.size(), 2u);
    EXPECT_EQ(log.Calls[0], std::make_pair(scTop, 0));

    log.Calls.clear();
    QWheelEvent wheel(QPointF(50, 10), bar.TrackBar()->mapToGlobal(QPointF(50, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar.TrackBar(), &wheel);
    ASSERT_EQ(log.Calls.size(), 2u);
    EXPECT_EQ(log.Calls[0], std::make_pair(scPageDown, 10));
    EXPECT_EQ(log.Calls[1], std::make_pair(scEndScroll, 10));

    log.Calls.clear();
    bar.TrackBar()->setSliderDown(true);
    bar.TrackBar()->setSliderPosition(30);
    bar.TrackBar()->setSliderPosition(35);
    bar.TrackBar()->setSliderDown(false);
    ASSERT_EQ(log.Calls.size(), 4u);
    EXPECT_EQ(log.Calls[0], std::make_pair(scTrack, 30));
    EXPECT_EQ(log.Calls[1], std::make_pair(scTrack, 35));
    EXPECT_EQ(log.Calls[2], std::make_pair(scPosition, 35));
    EXPECT_EQ(log.Calls[3], std::make_pair(scEndScroll, 35));
}

// With the real mouse and keyboard: a drag of the thumb reports the thumb-track code for its
// moves and one end of scroll when let go; an arrow key reports a line and one end of scroll.
// Twice each.
TEST(ZoomTrackBarXcbTest, ARealDragAndKeyReportTheirCodesAndOneEndOfScroll)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the mouse and keys of an X server reach only the xcb platform's windows";
    realkeys::TMouse mouse;
    realkeys::TKeyboard keyboard;
    ASSERT_TRUE(mouse.IsOpen() && keyboard.IsOpen());
    TZoomTrackBar bar;
    bar.resize(232, 41);
    bar.SetLineSize(5);
    bar.SetPageSize(10);
    bar.show();
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    TScrollLog log;
    bar.OnScroll = log.Handler();
    QSlider *slider = bar.TrackBar();
    auto handleCentre = [slider] {
        QStyleOptionSlider opt;
        opt.initFrom(slider);
        opt.orientation = slider->orientation();
        opt.minimum = slider->minimum();
        opt.maximum = slider->maximum();
        opt.sliderPosition = slider->sliderPosition();
        opt.sliderValue = slider->value();
        opt.tickPosition = slider->tickPosition();
        opt.tickInterval = slider->tickInterval();
        const QRect handle =
            slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
        return slider->mapToGlobal(handle.center());
    };
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        log.Calls.clear();
        const int before = bar.Position();
        const QPoint start = handleCentre();
        mouse.MoveTo(start);
        QTest::qWait(30);
        XTestFakeButtonEvent(display, 1, 1, 0);
        XSync(display, 0);
        QTest::qWait(30);
        for (int dx = 10; dx <= 40; dx += 10) {
            mouse.MoveTo(start + QPoint(dx, 0));
            QTest::qWait(30);
        }
        XTestFakeButtonEvent(display, 1, 0, 0);
        XSync(display, 0);
        QTest::qWait(100);
        ASSERT_GE(log.Calls.size(), 3u);
        EXPECT_GT(bar.Position(), before);
        for (size_t i = 0; i + 2 < log.Calls.size(); ++i)
            EXPECT_EQ(log.Calls[i].first, scTrack) << i;
        EXPECT_EQ(log.Calls[log.Calls.size() - 2], std::make_pair(scPosition, int(bar.Position())));
        EXPECT_EQ(log.Calls.back(), std::make_pair(scEndScroll, int(bar.Position())));

        log.Calls.clear();
        const int at = bar.Position();
        keyboard.Click(XK_Right);
        QTest::qWait(100);
        ASSERT_EQ(log.Calls.size(), 2u);
        EXPECT_EQ(log.Calls[0], std::make_pair(scLineDown, std::min(at + 5, 100)));
        EXPECT_EQ(log.Calls[1].first, scEndScroll);
        bar.SetPosition(0);
    }
    XCloseDisplay(display);
}

TEST(ZoomTrackBarTest, TrackBarHeightFollowsTickMarks)
{
    const struct
    {
        TTickMark Marks;
        int Height;
        bool AtTop;
    } cases[] = {{tmBottomRight, 27, true}, {tmTopLeft, 30, false}, {tmBoth, 35, true}};
    for (const auto &c : cases) {
        TZoomTrackBar bar;
        bar.resize(200, 60);
        bar.SetThumbLength(20);
        bar.SetTickMarks(c.Marks);
        EXPECT_EQ(bar.TrackBar()->height(), c.Height) << int(c.Marks);
        if (c.AtTop)
            EXPECT_EQ(bar.TrackBar()->y(), bar.InnerRect().top());
        else
            EXPECT_EQ(bar.TrackBar()->geometry().bottom(), bar.InnerRect().bottom());
    }
    TZoomTrackBar bar;
    bar.SetThumbLength(15);
    EXPECT_EQ(bar.TrackBar()->height(), 22) << "a new thumb length resizes at once";
}

TEST(ZoomTrackBarTest, NumberLabelsStandUnderTheirTicks)
{
    TZoomTrackBar bar;
    bar.resize(300, 50);
    bar.SetThumbLength(20);
    const QImage img = bar.grab().toImage();
    const int top = bar.TrackBar()->geometry().bottom() + 1;
    const QColor bg = img.pixelColor(img.width() / 2, img.height() - 3);
    int previous = -1;
    for (int v = 0; v <= 100; v += 20) {
        const int x = bar.TickPos(v);
        ASSERT_GT(x, previous);
        previous = x;
        // Some text pixel in this label's column, below the bar.
        bool ink = false;
        for (int y = top; y < img.height() - 1 && !ink; ++y)
            for (int dx = -3; dx <= 3 && !ink; ++dx) {
                const QColor c = img.pixelColor(std::clamp(x + dx, 0, img.width() - 1), y);
                ink = std::abs(c.lightness() - bg.lightness()) > 60;
            }
        EXPECT_TRUE(ink) << v;
    }
    EXPECT_EQ(bar.TickPos(101), -1);
    // Between two labels there is no text.
    const int mid = (bar.TickPos(20) + bar.TickPos(40)) / 2;
    for (int y = top; y < img.height() - 1; ++y)
        EXPECT_LT(std::abs(img.pixelColor(mid, y).lightness() - bg.lightness()), 60) << y;
}

TEST(ZoomTrackBarTest, TheSelectionRangeShowsOnTheChannel)
{
    TZoomTrackBar bar;
    bar.resize(232, 41);
    bar.SetPosition(100);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    TSelRangeSlider *slider = bar.TrackBar();
    const QColor highlight = slider->palette().color(QPalette::Active, QPalette::Highlight);
    const auto highlighted = [&](int X, int Y) {
        const QColor c = slider->grab().toImage().pixelColor(X, Y);
        return std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
                   std::abs(c.blue() - highlight.blue()) <
               20;
    };
    EXPECT_TRUE(slider->SelectionRect().isEmpty());
    bar.SetSelStart(20);
    bar.SetSelEnd(60);
    EXPECT_EQ(bar.SelStart(), 20);
    EXPECT_EQ(bar.SelEnd(), 60);
    const QRect band = slider->SelectionRect();
    ASSERT_FALSE(band.isEmpty());
    const int from = bar.TickPos(20) - slider->x(), to = bar.TickPos(60) - slider->x();
    EXPECT_NEAR(band.left(), from, 1);
    EXPECT_NEAR(band.right(), to, 1);
    const int y = band.center().y();
    EXPECT_TRUE(highlighted((from + to) / 2, y));
    EXPECT_TRUE(highlighted(from + 2, y));
    EXPECT_FALSE(highlighted(from - 6, y));
    EXPECT_FALSE(highlighted(to + 6, y));
    // Its ends get triangular tick marks under the channel, where the ticks are.
    const std::vector<QPolygon> marks = slider->RangeTickMarks();
    ASSERT_EQ(marks.size(), 2u);
    const QColor text = slider->palette().color(QPalette::Active, QPalette::WindowText);
    const auto dark = [&](const QImage &Shown, int X, int Y) {
        const QColor c = Shown.pixelColor(X, Y);
        return std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) +
                   std::abs(c.blue() - text.blue()) <
               40;
    };
    const QImage shown = slider->grab().toImage();
    for (const QPolygon &mark : marks) {
        const QRect box = mark.boundingRect();
        EXPECT_GT(box.top(), band.bottom()) << "below the channel";
        EXPECT_LT(box.bottom(), slider->height());
        const int at = mark.point(0).x();
        EXPECT_TRUE(std::abs(at - from) <= 1 || std::abs(at - to) <= 1);
        EXPECT_TRUE(dark(shown, at - 2, box.bottom() - 1)) << at;
        EXPECT_TRUE(dark(shown, at + 2, box.bottom() - 1)) << at;
    }
    bar.SetTickMarks(tmBoth);
    EXPECT_EQ(slider->RangeTickMarks().size(), 4u);
    bar.SetTickStyle(tsNone);
    EXPECT_TRUE(slider->RangeTickMarks().empty());
    bar.SetTickStyle(tsAuto);
    bar.SetTickMarks(tmBottomRight);
    // An empty range shows nothing.
    bar.SetSelEnd(20);
    EXPECT_TRUE(slider->SelectionRect().isEmpty());
    EXPECT_FALSE(highlighted((from + to) / 2, y));
    EXPECT_TRUE(slider->RangeTickMarks().empty());
    const QRect firstMark = marks.front().boundingRect();
    EXPECT_FALSE(dark(slider->grab().toImage(), firstMark.center().x() - 2, firstMark.bottom() - 1));
}

// The columns with text pixels in the label Row between From and To, against the background at
// Free; {-1, -1} for none.
std::pair<int, int> ZoomLabelInk(const QImage &Shown, QRect Row, int From, int To, QPoint Free)
{
    const QColor bg = Shown.pixelColor(Free);
    std::pair<int, int> span{-1, -1};
    for (int x = std::max(From, 0); x <= std::min(To, Shown.width() - 1); ++x)
        for (int y = Row.top(); y <= Row.bottom(); ++y)
            if (std::abs(Shown.pixelColor(x, y).lightness() - bg.lightness()) > 60) {
                if (span.first < 0)
                    span.first = x;
                span.second = x;
                break;
            }
    return span;
}

TEST(ZoomTrackBarTest, TheLabelsAtBothEndsShowWhole)
{
    const struct
    {
        int Width;
        int Min, Max, Frequency;
        QStringList Labels;
    } cases[] = {
        {232, 100, 400, 100, {"100", "200", "300", "400"}},
        {160, 100, 400, 100, {"100", "200", "300", "400"}},
        {300, 0, 1000, 250, {}},
        {232, 10, 50, 10, {"10 %", "20 %", "30 %", "40 %", "50 %"}},
    };
    for (const auto &c : cases) {
        TZoomTrackBar bar;
        bar.resize(c.Width, 41);
        bar.SetMin(c.Min);
        bar.SetMax(c.Max);
        bar.SetFrequency(c.Frequency);
        bar.SetLabels(c.Labels);
        const QImage shown = bar.grab().toImage();
        const int top = bar.TrackBar()->geometry().bottom() + 1;
        const QFontMetrics fm(bar.font());
        const QString first = c.Labels.isEmpty() ? QString::number(c.Min) : c.Labels.front();
        const QString last = c.Labels.isEmpty() ? QString::number(c.Max) : c.Labels.back();
        const int lo = bar.TickPos(c.Min), hi = bar.TickPos(c.Max);
        const int nextLo = bar.TickPos(c.Min + c.Frequency), nextHi = bar.TickPos(c.Max - c.Frequency);
        // The panel's border is no text.
        const QRect inner = bar.InnerRect();
        // Halfway between two ticks there is no text.
        const QPoint free((lo + nextLo) / 2, top + fm.height() / 2);
        const QRect row(inner.left(), top, inner.width(), inner.bottom() + 1 - top);
        const std::pair<int, int> left = ZoomLabelInk(shown, row, inner.left(), (lo + nextLo) / 2, free);
        const std::pair<int, int> right = ZoomLabelInk(shown, row, (hi + nextHi) / 2, inner.right(), free);
        // Every column of the text's ink is on the panel, with the panel's edge free beside it.
        EXPECT_GE(left.second - left.first + 4, fm.boundingRect(first).width())
            << c.Width << " " << first.toStdString();
        EXPECT_GE(right.second - right.first + 4, fm.boundingRect(last).width())
            << c.Width << " " << last.toStdString();
        EXPECT_GT(left.first, inner.left()) << c.Width;
        EXPECT_LT(right.second, inner.right()) << c.Width;
        // Still under their ticks.
        EXPECT_NEAR((left.first + left.second) / 2, lo, 3) << c.Width;
        EXPECT_NEAR((right.first + right.second) / 2, hi, 3) << c.Width;
        for (int i = 0; i < (c.Max - c.Min) / c.Frequency + 1; ++i)
            EXPECT_TRUE(bar.rect().contains(bar.LabelRect(i))) << c.Width << " " << i;
    }
}

} // namespace

ZV_CONTROL_TEST_MAIN()

#include "ZoomTrackBar.h"

#include "ControlTestMain.h"

#include <QImage>
#include <QTest>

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

} // namespace

ZV_CONTROL_TEST_MAIN()

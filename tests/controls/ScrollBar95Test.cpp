#include "ScrollBar95.h"
#include "ControlTestMain.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct ScrollCase
{
    int32_t Max;
    int32_t PageSize;
    int32_t StartPosition;
    int32_t NewMax; // -1: keep
    int32_t SetTo;
    int32_t Expected;
};

TEST(ScrollBar95Test, PositionStaysOnTheLastFullPage)
{
    const ScrollCase cases[] = {
        {100, 20, 0, -1, 81, 81},  // the last full page
        {100, 20, 0, -1, 95, 81},  // past it
        {100, 20, 0, -1, -5, 0},   // below Min
        {100, 20, 70, 50, -1, 31}, // a smaller Max moves the position back
        {100, 200, 0, -1, 50, 0},  // page larger than the range
        {100, 0, 0, -1, 101, 101}, // no page: Max + 1 is the last position
    };
    for (const auto &c : cases) {
        TScrollBar95 bar(Qt::Vertical);
        bar.SetMax(c.Max);
        bar.SetPageSize(c.PageSize);
        bar.SetPosition(c.StartPosition);
        if (c.NewMax >= 0)
            bar.SetMax(c.NewMax);
        if (c.SetTo != -1)
            bar.SetPosition(c.SetTo);
        EXPECT_EQ(bar.Position(), c.Expected) << c.Max << " " << c.PageSize << " " << c.SetTo;
        EXPECT_EQ(bar.value(), c.Expected);
    }
}

TEST(ScrollBar95Test, OnScrollSeesTheLimitedPositionAndMayChangeIt)
{
    TScrollBar95 bar(Qt::Vertical);
    bar.SetPageSize(20);
    int32_t seen = -1;
    TScrollCode code = scEndScroll;
    bar.OnScroll = [&](QObject *, TScrollCode c, int32_t &pos) {
        seen = pos;
        code = c;
        pos = 10;
    };
    bar.SetPosition(500);
    EXPECT_EQ(seen, 81);
    EXPECT_EQ(code, scPosition);
    EXPECT_EQ(bar.Position(), 10);
}

TEST(ScrollBar95Test, UserPagingStopsAtTheLastPage)
{
    TScrollBar95 bar(Qt::Vertical);
    bar.SetMax(100);
    bar.SetPageSize(40);
    EXPECT_EQ(bar.pageStep(), 40);
    for (int i = 0; i < 5; ++i)
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar.Position(), 61);
}

TEST(ScrollBar95Test, AClickTakesTheFocusOnlyWithFocus)
{
    for (bool focus : {false, true}) {
        QWidget w;
        auto *layout = new QVBoxLayout(&w);
        auto *button = new QPushButton("x");
        auto *bar = new TScrollBar95(Qt::Horizontal);
        bar->SetFocus(focus);
        bar->setMinimumWidth(200);
        layout->addWidget(button);
        layout->addWidget(bar);
        w.show();
        QApplication::setActiveWindow(&w);
        button->setFocus();
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        EXPECT_EQ(bar->hasFocus(), focus);
    }
}

} // namespace

ZV_CONTROL_TEST_MAIN()

/*
 * Drives a TLayoutWindow with synthetic mouse, wheel and scroll bar input and checks the resulting
 * geometry, zoom, scroll positions, ruler steps, markers and selection band. Each test builds its
 * own Window, which fixes size and font so that expected pixels can be worked out by hand: a
 * margin of 4 pixels, then the page scaled to fit the preview. Send delivers mouse events to the
 * preview, and the layout's callbacks hand positions back in tenths of a millimetre, counted from
 * the origin.
 */
#include "LayoutWindow.h"

#include "FakePrintDevice.h"
#include "PrinterWindowEnvironment.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// GoogleTest takes ownership of the environment, so it must not be deleted here. The static
// initialiser registers it before main runs, in time for RUN_ALL_TESTS to call its SetUp ahead of
// the first test.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PrinterWindowEnvironment);

// A window whose preview is 408 x 408 pixels (frame 1, rulers 24, bars 17), showing a page of
// Width x Height millimetres in tenths of a millimetre. Its font is small enough for rulers of 24
// pixels; larger fonts widen them.
struct Window
{
    TLayoutWindow Layout;
    // The preview keeps 4 pixels free on either side of the page: 408 - 8 = 400 pixels for 100 mm
    // give 4 pixels a millimetre. A Size of 253 takes 200 pixels off the preview and leaves 200
    // for the page.
    explicit Window(int32_t Width = 100, int32_t Height = 100, int32_t Border = 0, int32_t Size = 453)
    {
        QFont small = Layout.font();
        small.setPixelSize(8);
        Layout.setFont(small);
        Layout.SetPrinterPage(false);
        Layout.SetPrintScale(10);
        Layout.resize(Size, Size);
        // SetUserSize takes the height before the width, the reverse of this constructor; a swap
        // would go unnoticed on the square default page.
        Layout.SetUserSize(Height, Width, Border, Border);
        Layout.show();
        // An ASSERT would not compile here, since it returns from the function and a constructor
        // cannot return a value. After a failure the test therefore runs on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Layout));
    }
};

void Send(QWidget *Target, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button = Qt::NoButton,
          Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    // Qt expects the buttons held after the event: a press includes its own button, a release no
    // longer does. Moves are sent with no button held, even between a press and a release.
    const Qt::MouseButtons buttons =
        Type == QEvent::MouseButtonPress ? Qt::MouseButtons(Button) : Qt::NoButton;
    QMouseEvent event(Type, QPointF(Pos), Target->mapToGlobal(QPointF(Pos)), Button, buttons, Modifiers);
    // sendEvent runs the handlers before it returns, so the tests can check results right after
    // Send without running the event loop.
    QCoreApplication::sendEvent(Target, &event);
}

class PaintCounter : public QObject
{
public:
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        // False lets the event go on to the widget, so counting does not keep it from painting.
        return false;
    }
};

TEST(LayoutWindow, ArrangesRulersBarsAndPreview)
{
    Window w;
    EXPECT_EQ(w.Layout.Preview()->geometry(), QRect(26, 26, 408, 408));
    // Right and bottom of a TRect lie one past the last pixel: 25 to 435 is 410 pixels, and one
    // frame pixel on each side leaves the 408 of the preview.
    EXPECT_EQ(w.Layout.GetClientRect(), (TRect{25, 25, 435, 435}));
    EXPECT_EQ(w.Layout.HRulerRect(), (TRect{26, 2, 434, 23}));
    EXPECT_EQ(w.Layout.VRulerRect(), (TRect{2, 26, 23, 434}));
    EXPECT_EQ(w.Layout.HorzScrollBar()->geometry(), QRect(25, 437, 425, 13));
    EXPECT_EQ(w.Layout.VertScrollBar()->geometry(), QRect(437, 25, 13, 412));
    EXPECT_DOUBLE_EQ(w.Layout.Preview()->ScaleX(), 4.0);
}

TEST(LayoutWindow, ZoomBelowFiftyBecomesFiftyAndAnUnchangedZoomDoesNotRepaint)
{
    Window w;
    w.Layout.SetZoom(40);
    EXPECT_EQ(w.Layout.Zoom(), 50);
    EXPECT_EQ(w.Layout.Preview()->Zoom(), 50);
    // Paint events are queued. Running the event loop here delivers those of showing and of the
    // first zoom before the counter is attached; otherwise they would be counted below.
    QTest::qWait(30);
    PaintCounter counter;
    w.Layout.installEventFilter(&counter);
    w.Layout.Preview()->installEventFilter(&counter);
    w.Layout.SetZoom(50);
    QTest::qWait(30);
    EXPECT_EQ(counter.Paints, 0);
    // A zoom that does change must paint, which shows that the counter would have noticed a
    // repaint above.
    w.Layout.SetZoom(60);
    QTest::qWait(30);
    EXPECT_GT(counter.Paints, 0);
}

TEST(LayoutWindow, ScrollBarsFollowThePrintableWidth)
{
    Window w(100, 100, 5);
    // 90 mm printable at 4 pixels per millimetre fit into 408 pixels.
    EXPECT_FALSE(w.Layout.HorzScrollBar()->isEnabled());
    EXPECT_FALSE(w.Layout.VertScrollBar()->isEnabled());
    w.Layout.SetZoom(300);
    QScrollBar *bar = w.Layout.HorzScrollBar();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->pageStep(), 408);
    EXPECT_EQ(bar->singleStep(), 40);
    // 90 mm x 4 pixels x 3 are 1080 pixels of printable width, and the last position still fills
    // the preview with its 408.
    EXPECT_EQ(bar->maximum(), 1080 - 408);
    // A page action moves by half of pageStep, 408 / 2 = 204, so half of the old view stays
    // visible.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 204);
    EXPECT_EQ(w.Layout.Preview()->OffsetH(), 204);
    // Half pages up to the last full page, and back.
    for (int i = 0; i < 3; ++i)
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // From 204 the three steps aim at 408, 612 and 816; the last is cut to the maximum of 672.
    EXPECT_EQ(w.Layout.HorzScrollBar()->Position(), 672);
    EXPECT_EQ(w.Layout.Preview()->OffsetH(), 672);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    // 672 - 204 = 468: the way back counts from the cut position, not from the 816 that was asked
    // for.
    EXPECT_EQ(w.Layout.HorzScrollBar()->Position(), 468);
    EXPECT_EQ(w.Layout.Preview()->OffsetH(), 468);
    // Zooming back out leaves no position beyond the page.
    w.Layout.SetZoom(100);
    EXPECT_EQ(w.Layout.HorzScrollBar()->Position(), 0);
    EXPECT_EQ(w.Layout.Preview()->OffsetH(), 0);
}

TEST(LayoutWindow, WheelMovesABarByItsSmallStep)
{
    Window w;
    w.Layout.SetZoom(300);
    // Starts at a value no scroll position has, so the check for 40 passes only if the callback
    // ran.
    int32_t horz = -1;
    w.Layout.OnHorzScroll = [&](int32_t Pos) { horz = Pos; };
    const auto wheel = [&](int Delta, Qt::KeyboardModifiers Modifiers) {
        // The first delta, in pixels, stays empty; the movement is in the angle delta, where 120
        // is one notch of a common wheel. Negative turns scroll towards the end, and Shift selects
        // the horizontal bar.
        QWheelEvent event(QPointF(200, 200), w.Layout.mapToGlobal(QPointF(200, 200)), QPoint(),
                          QPoint(0, Delta), Qt::NoButton, Modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&w.Layout, &event);
    };
    wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(w.Layout.HorzScrollBar()->value(), 40);
    EXPECT_EQ(horz, 40);
    EXPECT_EQ(w.Layout.Preview()->OffsetH(), 40);
    EXPECT_EQ(w.Layout.VertScrollBar()->value(), 0);
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(w.Layout.VertScrollBar()->value(), 40);
    wheel(120, Qt::ShiftModifier);
    EXPECT_EQ(w.Layout.HorzScrollBar()->value(), 0);
}

TEST(LayoutWindow, ClicksReachTheOwnerRelativeToTheOrigin)
{
    Window w;
    w.Layout.SetOriginX(3);
    w.Layout.SetOriginY(3);
    TPoint down{0, 0}, up{0, 0};
    w.Layout.OnLayoutMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
        down = {X, Y};
    };
    w.Layout.OnLayoutMouseUp = [&](Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
        up = {X, Y};
    };
    // Logical (500, 400) is 50 mm and 40 mm from the page's corner at (4, 4), 4 pixels a millimetre.
    Send(w.Layout.Preview(), QEvent::MouseButtonPress, QPoint(204, 164), Qt::LeftButton);
    Send(w.Layout.Preview(), QEvent::MouseButtonRelease, QPoint(204, 164), Qt::LeftButton);
    // 500 less the origin of 3 mm, which is 30 tenths, gives 470; down the page 400 - 30 = 370.
    EXPECT_EQ(down.X, 470);
    EXPECT_EQ(down.Y, 370);
    EXPECT_EQ(up.X, 470);
    EXPECT_EQ(up.Y, 370);
}

TEST(LayoutWindow, MarkersFollowTheMouseOverThePrintableArea)
{
    Window w;
    int leaving = 0;
    TPoint moved{0, 0};
    w.Layout.OnLayoutMouseLeaving = [&] { ++leaving; };
    w.Layout.OnLayoutMouseMove = [&](Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
        moved = {X, Y};
    };
    TPreview *preview = w.Layout.Preview();
    Send(preview, QEvent::MouseMove, QPoint(204, 164));
    EXPECT_EQ(moved.X, 500);
    // The preview lies at 25 + 1 in the window, the page 4 pixels into it.
    EXPECT_EQ(w.Layout.MarkerX(), 25 + 4 + 200);
    EXPECT_EQ(w.Layout.MarkerY(), 25 + 4 + 160);
    EXPECT_TRUE(preview->MouseCapture());

    // x = 2 is still inside the preview but left of the page, which starts at 4. Both markers go,
    // although y alone would still be on the page; INT_MAX stands for no marker.
    Send(preview, QEvent::MouseMove, QPoint(2, 164));
    EXPECT_EQ(w.Layout.MarkerX(), INT_MAX);
    EXPECT_EQ(w.Layout.MarkerY(), INT_MAX);
    Send(preview, QEvent::MouseMove, QPoint(104, 64));
    EXPECT_EQ(w.Layout.MarkerX(), 25 + 4 + 100);

    // The marker shows on the ruler, one pixel right of its position.
    const QImage shot = w.Layout.grab().toImage();
    // Compares the marker's column with the one two pixels to its right in the same picture, over
    // the upper 11 rows of the ruler. More than two rows must differ, so a stray tick end is not
    // enough.
    int differing = 0;
    for (int y = 2; y < 13; ++y)
        if (shot.pixel(25 + 4 + 100 + 1, y) != shot.pixel(25 + 4 + 100 + 1 + 2, y))
            ++differing;
    EXPECT_GT(differing, 2);

    // Leaving the page takes the markers away and tells the owner.
    Send(preview, QEvent::MouseMove, QPoint(600, 64));
    // The count runs from the start of the test, so the move to x = 2 and this one to x = 600 may
    // report only one leave between them.
    EXPECT_EQ(leaving, 1);
    EXPECT_EQ(w.Layout.MarkerX(), INT_MAX);
    EXPECT_FALSE(preview->MouseCapture());
}

TEST(LayoutWindow, RulerStepsFollowTheZoom)
{
    // 600 mm wide in a preview of 208 pixels: a third of a pixel a millimetre at 100 %.
    Window w(600, 100, 0, 253);
    const double k = w.Layout.Preview()->ScaleX();
    ASSERT_NEAR(k, 200.0 / 600, 1e-9);
    // The zooms below are derived from this width, so the test does not depend on the font
    // installed. With 20 pixels, for example, 1.5 x 20 x 3 gives about 90 %, where 100 units take
    // 30 pixels and 50 units only 15.
    const int32_t w5 = QFontMetrics(w.Layout.font()).horizontalAdvance(QStringLiteral("00000"));
    // At 50 % even 100 units are narrower than "00000".
    ASSERT_LT(100 * k * 0.5, w5);
    w.Layout.SetZoom(50);
    EXPECT_EQ(w.Layout.HorzSteps(), (TLayoutWindow::TRulerSteps{10, 50, 100, 200}));
    // 100 units wider than "00000", 50 narrower.
    w.Layout.SetZoom(static_cast<int32_t>(std::ceil(1.5 * w5 / k)));
    EXPECT_EQ(w.Layout.HorzSteps(), (TLayoutWindow::TRulerSteps{10, 50, 100, 100}));
    // 50 wider, 20 still narrower.
    w.Layout.SetZoom(static_cast<int32_t>(std::ceil(3 * w5 / k)));
    EXPECT_EQ(w.Layout.HorzSteps(), (TLayoutWindow::TRulerSteps{10, 50, 50, 50}));
    // 20 units wider than "00000": millimetre ticks.
    w.Layout.SetZoom(static_cast<int32_t>(std::ceil(6 * w5 / k)));
    EXPECT_EQ(w.Layout.HorzSteps().Minor, 1);
    // A page of at most 500 keeps millimetre ticks at any zoom.
    Window narrow(100, 100, 0, 253);
    EXPECT_EQ(narrow.Layout.HorzSteps().Minor, 1);
}

TEST(LayoutWindow, RulerLabelsFitTheirRulersInEveryFont)
{
    // A sheet 297 mm high: labels up to "29", two digits from 10 on.
    Window w(210, 297);
    const QFont base = QApplication::font();
    QFont large = base;
    // pointSizeF is -1 for a font set in pixels, so the doubling relies on an application font
    // given in points.
    large.setPointSizeF(base.pointSizeF() * 2);
    for (const QFont &font : {base, large}) {
        w.Layout.setFont(font);
        const QFontMetrics metrics(font);
        // Read again after every setFont, because the rulers grow with the font.
        const TRect h = w.Layout.HRulerRect(), v = w.Layout.VRulerRect();
        for (const QString &text : {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("29")}) {
            const QRect across = w.Layout.HRulerLabelBox(100, text);
            EXPECT_GE(across.width(), metrics.horizontalAdvance(text)) << text.toStdString();
            EXPECT_GE(across.top(), h.Top) << text.toStdString();
            // QRect::bottom is the last row inside the box, while Bottom of a TRect is one past
            // it, hence the - 1.
            EXPECT_LE(across.bottom(), h.Bottom - 1) << text.toStdString();
            // This box takes no text, so one width has to hold the widest label.
            const QRect down = w.Layout.VRulerLabelBox(200);
            EXPECT_GE(down.width(), metrics.horizontalAdvance(text)) << text.toStdString();
            EXPECT_GE(down.left(), v.Left) << text.toStdString();
            EXPECT_GE(down.height(), metrics.height());
        }
        // The preview starts where the rulers end.
        EXPECT_EQ(w.Layout.Preview()->x(), v.Right + 3);
        EXPECT_EQ(w.Layout.Preview()->y(), h.Bottom + 3);
    }
}

TEST(LayoutWindow, OptimalZoomAndVisibleRect)
{
    Window w(100, 50, 5);
    // The borders leave 90 x 40 mm: 90 / 45 and 40 / 20 both give 2, so 200 %. A size of zero or
    // less yields 100.
    EXPECT_EQ(w.Layout.OptimalZoom(45, 20), 200);
    EXPECT_EQ(w.Layout.OptimalZoom(0, 20), 100);
    EXPECT_EQ(w.Layout.OptimalZoom(45, -1), 100);
    w.Layout.SetOriginX(3);
    const TGPRectF r = w.Layout.VisibleRect();
    // The left border of 5 mm is 50 tenths, less 30 for the origin. The tolerance of 3 tenths
    // covers rounding to whole pixels.
    EXPECT_NEAR(r.X, 50 - 30, 3);
    EXPECT_NEAR(r.Width, 900, 3);
    // These limits match 90 x 40 mm in hundredths of a millimetre, unlike the tenths used above;
    // the lower edge itself still counts as inside.
    EXPECT_TRUE(w.Layout.PtInLayoutRect(0, 4000));
    EXPECT_FALSE(w.Layout.PtInLayoutRect(9001, 0));
}

TEST(LayoutWindow, SelectionRectDrawnTwiceLeavesNoTrace)
{
    Window w;
    const QImage before = w.Layout.Preview()->grab().toImage();
    w.Layout.DrawSelectRect(100, 100, 600, 500);
    EXPECT_NE(w.Layout.Preview()->grab().toImage(), before);
    // The same rectangle again undoes the first drawing, so callers must repeat the exact
    // coordinates to remove it.
    w.Layout.DrawSelectRect(100, 100, 600, 500);
    EXPECT_EQ(w.Layout.Preview()->grab().toImage(), before);
}

// The owner draws the band from the press to the pointer in the positions it was given, as the
// editor does; on the screen it must run from the pressed pixel to the pointer's.
TEST(LayoutWindow, TheRubberBandRunsFromThePressToThePointerWhateverOriginZoomAndScroll)
{
    const struct
    {
        const char *Case;
        int32_t Origin;
        int32_t Zoom;
        bool Scrolled;
    } rows[] = {
        {"plain", 0, 100, false},
        {"origin", 3, 100, false},
        {"origin, zoomed", 3, 200, false},
        {"origin, zoomed and scrolled", 3, 300, true},
    };
    const QPoint from(100, 80), to(300, 260);
    const auto dark = [](const QImage &Image, int X, int Y) { return qGray(Image.pixel(X, Y)) < 96; };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.Case);
        Window w;
        w.Layout.SetOriginX(r.Origin);
        w.Layout.SetOriginY(r.Origin);
        w.Layout.SetZoom(r.Zoom);
        // Scrolling has to follow the zoom: at 100 % the page takes 400 of 408 pixels and the bars
        // have no range.
        if (r.Scrolled) {
            w.Layout.HorzScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            w.Layout.VertScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            ASSERT_GT(w.Layout.Preview()->OffsetH(), 0);
            ASSERT_GT(w.Layout.Preview()->OffsetV(), 0);
        }
        TPoint start{0, 0};
        // Empty until the first move, when there is no earlier band to take away.
        std::optional<TRect> shown;
        w.Layout.OnLayoutMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
            start = {X, Y};
        };
        w.Layout.OnLayoutMouseMove = [&](Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
            if (shown)
                w.Layout.DrawSelectRect(*shown);
            // With origin 3 at 100 %, pixel 100 is (100 - 4) / 4 = 24 mm and arrives as 240 - 30 =
            // 210; DrawSelectRect has to add the origin back. Sorting the corners keeps the
            // rectangle upright for a drag in any direction.
            shown = TRect{std::min(start.X, X), std::min(start.Y, Y), std::max(start.X, X), std::max(start.Y, Y)};
            w.Layout.DrawSelectRect(*shown);
        };
        TPreview *preview = w.Layout.Preview();
        const QImage before = preview->grab().toImage();
        Send(preview, QEvent::MouseButtonPress, from, Qt::LeftButton);
        Send(preview, QEvent::MouseMove, (from + to) / 2);
        Send(preview, QEvent::MouseMove, to);
        const QImage during = preview->grab().toImage();
        // Grows to the bounding box of the pixels that turned dark; those dark before the press,
        // such as lines of the page, are left out.
        QRect band;
        for (int y = 0; y < during.height(); ++y)
            for (int x = 0; x < during.width(); ++x)
                if (dark(during, x, y) && !dark(before, x, y))
                    band |= QRect(x, y, 1, 1);
        ASSERT_FALSE(band.isEmpty()) << "the band shows";
        // Pixels and page units round apart by a pixel at most at either end.
        EXPECT_NEAR(band.left(), from.x(), 2);
        EXPECT_NEAR(band.top(), from.y(), 2);
        EXPECT_NEAR(band.right(), to.x(), 2);
        EXPECT_NEAR(band.bottom(), to.y(), 2);
    }
}

} // namespace

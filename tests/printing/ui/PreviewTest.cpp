/*
 * Checks how TPreview fits a page into its control, converts between window pixels and logical
 * page units, and paints the page, its selection marks and the overlay. Most tests start from
 * UserPage, set a print scale, zoom or scroll offset, and compare either the answered rectangles
 * or the pixels of a grab. At 100 % zoom that page's corner lies at window pixel (4, 27), hence
 * the 4 and 27 in many expectations. OnPaint handlers run during the grab, so what they capture is
 * read only after it. The error handler and the overlay are shared between previews, and the tests
 * using them undo their change.
 */
#include "Preview.h"

#include "Exceptions.h"
#include "FakePrintDevice.h"
#include "FelderBasis.h"
#include "PrinterWindowEnvironment.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PrinterWindowEnvironment);

// The control of the worked example: 408 x 308 pixels, a user page of 220 x 140.
struct UserPage
{
    TPreview Preview;
    UserPage()
    {
        Preview.SetPrinterPage(false);
        Preview.resize(408, 308);
        // The height comes first: 140 high and 220 wide.
        Preview.SetUserSize(140, 220, 0, 0);
    }
};

bool IsColor(const QImage &Image, int X, int Y, QColor Want, int Tolerance = 40)
{
    // Each channel is compared on its own and alpha is ignored.
    const QColor c = Image.pixelColor(X, Y);
    return std::abs(c.red() - Want.red()) <= Tolerance && std::abs(c.green() - Want.green()) <= Tolerance &&
           std::abs(c.blue() - Want.blue()) <= Tolerance;
}

// How many pixels of the row between X0 and X1 are not white.
int Marked(const QImage &Image, int Y, int X0, int X1)
{
    // Both end columns count. A shade within 10 of white on each channel still passes for white.
    int n = 0;
    for (int x = X0; x <= X1; ++x)
        if (!IsColor(Image, x, Y, Qt::white, 10))
            ++n;
    return n;
}

TEST(Preview, FitsTheUserPageWithFourPixelMargins)
{
    UserPage p;
    // Four pixels on each side leave 400 x 300. The width limits the fit: 400 / 220 = 1.818 pixels
    // per unit makes the page 140 * 1.818 = 254.5 high.
    EXPECT_DOUBLE_EQ(p.Preview.Dx(), 400.0);
    EXPECT_NEAR(p.Preview.Dy(), 254.5, 0.05);
    // The spare height is shared: 4 + (300 - 254.5) / 2 = 26.75, rounded to 27, and 27 + 255 = 282
    // at the bottom.
    EXPECT_EQ(p.Preview.SheetRect(), (TRect{4, 27, 404, 282}));
    EXPECT_EQ(p.Preview.PrintRect(), (TRect{4, 27, 404, 282}));
}

TEST(Preview, ZoomClipsTheSheetButNotThePrintableRect)
{
    UserPage p;
    // Twice the fitted page is 800 x 509, larger than the 408 x 308 control. SheetRect stops at
    // the control's edges while PrintRect keeps the full size.
    p.Preview.SetZoom(200);
    EXPECT_EQ(p.Preview.SheetRect(), (TRect{0, 0, 408, 308}));
    EXPECT_EQ(p.Preview.PrintRect().Width(), 800);
    EXPECT_EQ(p.Preview.PrintRect().Height(), 509);
    p.Preview.SetZoom(30);
    // 50 is the lowest zoom; a smaller value is raised to it.
    EXPECT_EQ(p.Preview.Zoom(), 50);
}

TEST(Preview, TooSmallControlOrEmptyPageKeepsTheGeometry)
{
    UserPage p;
    const TRect sheet = p.Preview.SheetRect();
    const double scaleX = p.Preview.ScaleX();
    // Each size has a side of 8 pixels or less, which the two 4 pixel margins use up, so there is
    // no room to fit a page and the last good geometry must stay.
    for (QSize size : {QSize(8, 300), QSize(400, 8), QSize(3, 3), QSize(0, 0)}) {
        p.Preview.resize(size);
        // A widget that is not shown gets its resize event only before it is shown, so the
        // recalculation is asked for directly.
        p.Preview.Recalculate();
        EXPECT_EQ(p.Preview.SheetRect(), sheet) << size.width() << "x" << size.height();
        EXPECT_EQ(p.Preview.ScaleX(), scaleX);
    }
}

TEST(Preview, PrinterPageComesFromThePrintersMetrics)
{
    TPreview preview;
    preview.resize(408, 308);
    preview.SetPrinterPage(true);
    ASSERT_TRUE(preview.PrinterPage());
    // A4 at 600 dpi; unprintable 100 px left and 50 px top, 250 px across and 250 px down.
    EXPECT_EQ(preview.PageWidth(), 210);
    EXPECT_EQ(preview.PageHeight(), 297);
    // 250 px at 600 dpi are 250 * 25.4 / 600 = 10.6 mm, and 210 - 10.6 = 199.4 rounds to 199.
    EXPECT_EQ(preview.PrintWidth(), 199);
    const double scale = preview.Scale();
    // The margin is rounded to whole millimetres before it is scaled: 100 px are 4.23 mm and count
    // as 4, and 50 px are 2.1 mm and count as 2.
    EXPECT_EQ(preview.PrintRect().Left - preview.SheetRect().Left, RoundHalfEven(4 * scale));
    EXPECT_EQ(preview.PrintRect().Top - preview.SheetRect().Top, RoundHalfEven(2 * scale));
}

TEST(Preview, MousePositionsBecomeLogicalUnits)
{
    UserPage p;
    p.Preview.SetPrintScale(10);
    p.Preview.SetOffsetV(20);
    p.Preview.SetUserOffsetX(3);
    const double sx = p.Preview.ScaleX(), sy = p.Preview.ScaleY();
    // From the sheet's left edge at 4, 96 pixels at 1.818 pixels per unit and print scale 10 make
    // 528, and the user offset adds 3 * 10: 558.
    EXPECT_EQ(p.Preview.MouseXToMM(100), RoundHalfEven((100 - 4) * 10 / sx) + 30);
    // The vertical scroll of 20 is added to the pixel first, 50 + 20 = 70, before the sheet's top
    // at 27 is taken off.
    EXPECT_EQ(p.Preview.MouseYToMM(50), RoundHalfEven((70 - 27) * 10 / sy));
    // From here on the mouse handlers get window pixels, whatever the scale and offsets say.
    p.Preview.SetRawMousePos(true);
    // Starts outside the control, so a handler that is not called cannot pass for a right answer.
    TPoint got{-1, -1};
    p.Preview.OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
        got = {X, Y};
    };
    QTest::mousePress(&p.Preview, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(got.X, 100);
    EXPECT_EQ(got.Y, 50);
}

TEST(Preview, VisibleSheetRectIsThePartOfThePageInView)
{
    UserPage p;
    p.Preview.SetPrintScale(10);
    p.Preview.SetUserOffsetX(5);
    // The whole page, its height as rounded to 255 pixels.
    EXPECT_EQ(p.Preview.VisibleSheetRect(),
              (TRect{0, 0, 2200, RoundHalfEven(255 * 10 / p.Preview.ScaleY())}));
    // At 200 % a third of a pixel per logical unit; scrolled by 100 and 40 pixels.
    p.Preview.SetZoom(200);
    p.Preview.SetOffsetH(100);
    p.Preview.SetOffsetV(40);
    // Logical units per pixel at 200 %: 10 / 1.818 / 2 = 2.75, so a scroll of 100 pixels puts the
    // left edge at 275.
    const double ux = 10 / p.Preview.ScaleX() / 2, uy = 10 / p.Preview.ScaleY() / 2;
    const TRect r = p.Preview.VisibleSheetRect();
    EXPECT_EQ(r.Left, RoundHalfEven(100 * ux));
    EXPECT_EQ(r.Top, RoundHalfEven(40 * uy));
    // The scroll of 100 plus the control's width of 408; likewise 40 + 308 = 348 for the bottom.
    EXPECT_EQ(r.Right, RoundHalfEven(508 * ux));
    EXPECT_EQ(r.Bottom, RoundHalfEven(348 * uy));
    // The user offset of 5 times print scale 10 moves PageRect only; VisibleSheetRect leaves it
    // out.
    EXPECT_EQ(p.Preview.PageRect().Left, r.Left + 50);
    // SetOffsetH takes pixels, whereas GetOffsetH answers logical units.
    EXPECT_FLOAT_EQ(p.Preview.GetOffsetH(), RoundHalfEven(100 * ux));
}

TEST(Preview, DroppedFilesArriveInLogicalUnits)
{
    UserPage p;
    p.Preview.SetPrintScale(10);
    p.Preview.SetOffsetV(20);
    p.Preview.SetUserOffsetY(2);
    QStringList dropped;
    TPoint at{-1, -1};
    p.Preview.OnDropFiles = [&](QWidget *, const QStringList &Files, TPoint Pos) {
        dropped = Files;
        at = Pos;
    };
    QMimeData data;
    // One local file and one web address: only the local file may arrive in the handler, as a
    // plain path.
    data.setUrls(
        {QUrl::fromLocalFile(QStringLiteral("/tmp/bild.png")), QUrl(QStringLiteral("https://x.de/a"))});
    // Sends a drag-enter at (100, 50) straight to the preview and answers whether it was accepted.
    const auto enter = [&] {
        QDragEnterEvent event(QPoint(100, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&p.Preview, &event);
        return event.isAccepted();
    };
    p.Preview.SetAcceptFiles(false);
    EXPECT_FALSE(enter());
    p.Preview.SetAcceptFiles(true);
    ASSERT_TRUE(enter());
    QDropEvent drop(QPointF(100, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&p.Preview, &drop);
    EXPECT_EQ(dropped, QStringList{QStringLiteral("/tmp/bild.png")});
    EXPECT_EQ(at.X, RoundHalfEven((100 - 4) * 10 / p.Preview.ScaleX()));
    // 70 is the drop's y of 50 plus the scroll of 20; the last 20 is the user offset of 2 times
    // print scale 10.
    EXPECT_EQ(at.Y, RoundHalfEven((70 - 27) * 10 / p.Preview.ScaleY()) + 20);

    // Refused by the owner: nothing arrives.
    dropped.clear();
    p.Preview.OnAcceptFiles = [](QWidget *, const QStringList &, bool &Accept) { Accept = false; };
    // The drag is still accepted. The owner's refusal takes effect at the drop, where OnDropFiles
    // must not be called.
    ASSERT_TRUE(enter());
    QDropEvent again(QPointF(100, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&p.Preview, &again);
    EXPECT_TRUE(dropped.isEmpty());
}

TEST(Preview, DrawingInPageUnitsCoversTheConvertedPixels)
{
    UserPage p;
    p.Preview.SetPrintScale(10);
    const TRect square{200, 300, 300, 400};
    // Empty for the plain passes and set for the mirrored one; the handler reads it by reference
    // at each paint.
    std::optional<TRect> rot;
    p.Preview.OnPaint = [&](QPainter &Canvas) {
        if (rot)
            p.Preview.PrepareCanvas(Canvas, rot);
        Canvas.fillRect(QRect(square.Left, square.Top, 100, 100), Qt::red);
        if (rot)
            p.Preview.RestoreCanvas(Canvas);
    };
    for (int zoom : {100, 300}) {
        p.Preview.SetZoom(zoom);
        p.Preview.SetOffsetH(zoom == 300 ? 50 : 0);
        p.Preview.SetOffsetV(zoom == 300 ? 60 : 0);
        const QImage image = p.Preview.grab().toImage();
        const TRect px = p.Preview.SheetRectToWinRect(square);
        // SheetRectToWinRect counts pixels from the sheet's corner without scrolling, so the
        // corner is added and the scroll taken off to get a window position.
        const int ox = p.Preview.SheetRect().Left - p.Preview.OffsetH();
        const int oy = p.Preview.SheetRect().Top - p.Preview.OffsetV();
        // Samples lie 2 pixels inside and 2 or 3 outside the square, so that rounding at its edges
        // does not decide the result.
        EXPECT_TRUE(IsColor(image, ox + px.Left + 2, oy + px.Top + 2, Qt::red)) << zoom;
        EXPECT_TRUE(IsColor(image, ox + px.Right - 2, oy + px.Bottom - 2, Qt::red)) << zoom;
        EXPECT_TRUE(IsColor(image, ox + px.Left - 3, oy + px.Top + 2, Qt::white)) << zoom;
        EXPECT_TRUE(IsColor(image, ox + px.Right + 2, oy + px.Bottom + 2, Qt::white)) << zoom;
    }

    // Mirrored about the corner (1000, 800): the square lies that far left of and above it.
    p.Preview.SetZoom(100);
    p.Preview.SetOffsetH(0);
    p.Preview.SetOffsetV(0);
    // A point (x, y) now lands at (1000 - x, 800 - y), so the square at 200..300 by 300..400 shows
    // at 700..800 by 400..500.
    rot = TRect{0, 0, 1000, 800};
    const QImage image = p.Preview.grab().toImage();
    const TPoint corner = p.Preview.SheetPosToWinPos({1000, 800});
    const TPoint near = p.Preview.SheetPosToWinPos({200, 300});
    const TPoint far = p.Preview.SheetPosToWinPos({300, 400});
    const int cx = 4 + corner.X, cy = 27 + corner.Y;
    EXPECT_TRUE(IsColor(image, cx - near.X - 2, cy - near.Y - 2, Qt::red));
    EXPECT_TRUE(IsColor(image, cx - far.X + 2, cy - far.Y + 2, Qt::red));
    EXPECT_TRUE(IsColor(image, cx - near.X + 3, cy - near.Y - 2, Qt::white));
    // The square's unmirrored place must stay white: it is drawn once, at the mirrored place only.
    EXPECT_TRUE(IsColor(image, 4 + near.X + 2, 27 + near.Y + 2, Qt::white));
}

TEST(Preview, RepaintAskedWhilePaintingFollowsOnce)
{
    UserPage p;
    p.Preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.Preview));
    // Lets the paints caused by showing the window pass before the counting handler is set.
    QTest::qWait(20);
    int paints = 0;
    p.Preview.OnPaint = [&](QPainter &) {
        // Only the first paint asks again, and it asks twice. The two requests must merge into one
        // more paint, which makes two in all.
        if (++paints == 1) {
            p.Preview.Invalidate();
            p.Preview.Invalidate();
            EXPECT_TRUE(p.Preview.Painting());
        }
    };
    p.Preview.update();
    QTest::qWait(100);
    EXPECT_EQ(paints, 2);
    EXPECT_FALSE(p.Preview.Painting());
}

TEST(Preview, PaintingErrorIsReportedAndEndsThePaint)
{
    UserPage p;
    QString reported;
    TPreview::SetErrorHandler([&](QWidget *, const QString &Message) { reported = Message; });
    p.Preview.OnPaint = [](QPainter &) { throw Exception(QStringLiteral("Zeichnen fehlgeschlagen")); };
    // Painting happens inside the grab, so the exception is thrown here; it must reach the handler
    // as a message and not leave the grab.
    p.Preview.grab();
    // The handler is static and refers to a local string, so it is removed before the string goes.
    TPreview::SetErrorHandler(nullptr);
    EXPECT_EQ(reported, QStringLiteral("Zeichnen fehlgeschlagen"));
    EXPECT_FALSE(p.Preview.Painting());
    // A failed paint must take its own count back as well as the painting flag.
    EXPECT_EQ(p.Preview.PaintCount(), 0);
}

TEST(Preview, SelectionRectDrawnTwiceLeavesNoTrace)
{
    UserPage p;
    p.Preview.SetPrintScale(10);
    // The rubber band's top edge lies on pixel row 27 + 18 of the page.
    p.Preview.DrawSelectRect(500, 100, 1500, 900);
    // 100 units down are 100 * 1.818 / 10 = 18 pixels, so the band's top edge is on window row 27
    // + 18 = 45.
    const TRect px = p.Preview.SheetRectToWinRect({500, 100, 1500, 900});
    const int row = 27 + px.Top;
    EXPECT_GT(Marked(p.Preview.grab().toImage(), row, 4 + px.Left, 4 + px.Right - 2), 5);
    // The same call with the same corners takes the band away again, leaving the row all white.
    p.Preview.DrawSelectRect(500, 100, 1500, 900);
    EXPECT_EQ(Marked(p.Preview.grab().toImage(), row, 4 + px.Left, 4 + px.Right - 2), 0);
}

// Focus and rubber band are drawn inverting (not-xor): over a dark page they show light, the
// focus rectangle's blue as yellow over black, and they stay black and blue over white.
TEST(Preview, FocusAndSelectionRectsInvertWhatTheyCross)
{
    UserPage p;
    p.Preview.SetPrintScale(10);
    // The page's left half black, its right half white.
    p.Preview.OnPaint = [](QPainter &Painter) { Painter.fillRect(QRect(0, 0, 1100, 1400), Qt::black); };
    const TRect band{500, 100, 1500, 900};
    const TRect px = p.Preview.SheetRectToWinRect(band);
    const int row = 27 + px.Top;
    // The black half ends at 4 + 1100 * 1.818 / 10 = 204. Counting stops before 201 and starts
    // again at 207, so the columns around the change of colour are left out.
    const int blackEnd = 4 + p.Preview.SheetRectToWinRect({0, 0, 1100, 1400}).Right - 3;
    for (bool focus : {false, true}) {
        SCOPED_TRACE(focus ? "focus rectangle" : "rubber band");
        if (focus)
            p.Preview.DrawFocusRect(band, std::nullopt);
        else
            p.Preview.DrawSelectRect(band);
        const QImage image = p.Preview.grab().toImage();
        int overBlack = 0, overWhite = 0;
        const QColor onBlack = focus ? QColor(255, 255, 0) : QColor(255, 255, 255);
        const QColor onWhite = focus ? QColor(0, 0, 255) : QColor(0, 0, 0);
        for (int x = 4 + px.Left + 2; x < blackEnd; ++x)
            overBlack += IsColor(image, x, row, onBlack, 10) ? 1 : 0;
        for (int x = blackEnd + 6; x < 4 + px.Right - 2; ++x)
            overWhite += IsColor(image, x, row, onWhite, 10) ? 1 : 0;
        EXPECT_GT(overBlack, 5);
        EXPECT_GT(overWhite, 5);
        // Drawing the same rectangle again removes it, so the next pass starts from the bare page.
        if (focus)
            p.Preview.DrawFocusRect(band, std::nullopt);
        else
            p.Preview.DrawSelectRect(band);
    }
}

TEST(Preview, FocusRectWithRotRectIsMirroredAboutItsCorner)
{
    UserPage p;
    p.Preview.SetPrintScale(10);
    // Mirrored about (1000, 800), the rectangle at 100..400 by 100..300 shows at 600..900 by
    // 500..700.
    p.Preview.DrawFocusRect({100, 100, 400, 300}, TRect{0, 0, 1000, 800});
    const QImage image = p.Preview.grab().toImage();
    const TPoint corner = p.Preview.SheetPosToWinPos({1000, 800});
    const TPoint a = p.Preview.SheetPosToWinPos({100, 100});
    const TPoint b = p.Preview.SheetPosToWinPos({400, 300});
    // Mirrored, the rect's top edge lies b.Y above the corner; unmirrored there is nothing.
    const int left = 4 + corner.X - b.X, right = 4 + corner.X - a.X;
    // Within 2 pixels: the canvas maps with the rounded page size in pixels.
    int most = 0, plain = 0;
    // Looks at five rows around each expected edge and keeps the highest count: one marked row
    // proves the mirrored edge, while all five rows at the unmirrored place must be white.
    for (int d = -2; d <= 2; ++d) {
        most = std::max(most, Marked(image, 27 + corner.Y - b.Y + d, left + 3, right - 3));
        plain = std::max(plain, Marked(image, 27 + a.Y + d, 4 + a.X + 3, 4 + b.X - 3));
    }
    EXPECT_GT(most, 5);
    EXPECT_EQ(plain, 0);
}

TEST(Preview, OverlayEntryShowsOnTheNextRepaint)
{
    UserPage p;
    p.Preview.SetPrintScale(10);
    TOverlayEntry entry;
    entry.Owner = &p;
    entry.Points = {{500, 100}, {1500, 100}, {1500, 900}, {500, 900}};
    // The first Toggle puts the entry in. Toggling an equal entry after the first grab takes it
    // out, which also leaves the overlay as it was for later tests.
    EditOverlay().Toggle(entry);
    const TRect px = p.Preview.SheetRectToWinRect({500, 100, 1500, 900});
    const QImage shown = p.Preview.grab().toImage();
    EditOverlay().Toggle(entry);
    const QImage gone = p.Preview.grab().toImage();
    EXPECT_GT(Marked(shown, 27 + px.Top, 4 + px.Left + 2, 4 + px.Right - 2), 5);
    EXPECT_EQ(Marked(gone, 27 + px.Top, 4 + px.Left + 2, 4 + px.Right - 2), 0);
}

// The back buffer is a plain colour buffer: what is drawn into it has the pixels the same drawing
// gets on a 24-bit bitmap, edges, blending, gradients and scaled pictures alike. Glyphs blended
// from their coverage may round one step apart.
TEST(Preview, BackBufferHasThePixelsOfA24BitBitmap)
{
    UserPage p;
    p.Preview.SetPrintScale(10);
    // Alpha runs from 60 to 60 + 6 * 4 * 6 = 204, so each pixel is partly transparent and has to
    // be blended when scaled.
    QImage picture(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 36, y * 50, 200 - x * 20, 60 + x * y * 6));
    const auto shapes = [&picture](QPainter &Canvas) {
        // Edges at fractions of a unit fall between pixels, which makes anti-aliasing part of the
        // comparison.
        Canvas.fillRect(QRectF(130.5, 90.25, 700.0, 420.0), QColor(200, 30, 60, 97));
        QLinearGradient ramp(100, 100, 1500, 900);
        ramp.setColorAt(0, QColor(255, 200, 0));
        ramp.setColorAt(1, QColor(20, 60, 220, 180));
        Canvas.setBrush(ramp);
        Canvas.setPen(QPen(QColor(0, 120, 0, 150), 23.0));
        Canvas.drawEllipse(QRectF(400.3, 250.7, 1100.0, 700.0));
        Canvas.setPen(QPen(QColor(30, 30, 30), 7.0, Qt::DashLine));
        Canvas.drawLine(QPointF(50.0, 1300.0), QPointF(2000.0, 77.0));
        Canvas.drawImage(QRectF(1200.0, 900.0, 650.0, 430.0), picture);
    };
    const auto text = [](QPainter &Canvas) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(140);
        Canvas.setFont(font);
        Canvas.setPen(QColor(90, 0, 140));
        Canvas.drawText(QPointF(150.0, 1250.0), QStringLiteral("Zovan 42"));
    };
    struct TCase
    {
        std::function<void(QPainter &)> Draw;
        int Tolerance;
    };
    // Shapes must match exactly; text may differ by 1 in a channel.
    for (const TCase &c : {TCase{shapes, 0}, TCase{text, 1}}) {
        QImage ground;
        QImage want;
        p.Preview.OnPaint = [&](QPainter &Canvas) {
            Canvas.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // The same drawing on a 24-bit copy of what the buffer holds so far.
            ground = static_cast<const QImage *>(Canvas.device())->convertToFormat(QImage::Format_RGB888);
            // Copied before anything is drawn in this handler: ground stays as it is for the later
            // count, while the reference painter changes want.
            want = ground;
            QPainter copy(&want);
            // Hints, transform and clip are taken over, so that the copy puts the drawing on the
            // same pixels as the canvas.
            copy.setRenderHints(Canvas.renderHints());
            copy.setTransform(Canvas.combinedTransform());
            copy.setClipRegion(Canvas.clipRegion());
            c.Draw(copy);
            c.Draw(Canvas);
        };
        p.Preview.grab();
        // want is null when the handler never ran, and there would be nothing to compare.
        ASSERT_FALSE(want.isNull());
        const QImage got = p.Preview.Buffer().convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(got.size(), want.size());
        int worst = 0;
        int drawn = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) {
                const QRgb g = got.pixel(x, y), w = want.pixel(x, y);
                // Keeps the largest difference found in a single channel over the whole picture,
                // so one bad pixel is enough to fail.
                worst = std::max({worst, std::abs(qRed(g) - qRed(w)), std::abs(qGreen(g) - qGreen(w)),
                                  std::abs(qBlue(g) - qBlue(w))});
                drawn += g != ground.pixel(x, y);
            }
        EXPECT_LE(worst, c.Tolerance) << c.Tolerance;
        // Two untouched pictures would match as well; more than 500 pixels changed from the ground
        // show that the drawing really took place.
        EXPECT_GT(drawn, 500) << c.Tolerance;
    }
}

} // namespace

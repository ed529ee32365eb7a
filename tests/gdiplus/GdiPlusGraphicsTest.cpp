// Graphics objects: page units and scale, transforms, state, containers, clipping, and
// drawing from several threads at once.

#include "GdiPlusDrawingRows.h"
#include "GdiPlusGraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>
#include <thread>
#include <vector>

namespace {

// Draws on small canvases through the flat calls and reads back pixels, transformed points, clip
// bounds or status codes. Expected values follow from the geometry, and the probes sit just inside
// and just outside an edge, so a shift or a wrong scale shows. Two tests bring their own paint
// device, a QImage and a PDF writer, to check how a graphics object shares a caller's QPainter.
// The last test draws one picture twice, whole and limited to a band of rows, and compares the two
// pixel by pixel.
constexpr ARGB White = 0xffffffff;
constexpr ARGB Black = 0xff000000;

// With this unit, scale and resolution, the point world must land on the point device, and device
// must lead back to world.
struct PageCase
{
    Unit unit;
    REAL scale;
    REAL dpi;
    GpPointF world;
    GpPointF device;
};

TEST(GdiPlusGraphics, PageUnitAndScaleMapWorldToDevice)
{
    // A coordinate is multiplied by the page scale, turned into inches by the unit and then into
    // pixels by the resolution. In the first case 100 * 0.1 mm is 10 mm, and 10 / 25.4 * 254 gives
    // 100 pixels; 36 points at 144 dpi give 72. Pixel and display units do not depend on the
    // resolution, but the scale still applies: 10 * 2 gives 20.
    const PageCase cases[] = {
        {UnitMillimeter, 0.1f, 254.0f, {100, 50}, {100, 50}},
        {UnitMillimeter, 1.0f, 254.0f, {10, 5}, {100, 50}},
        {UnitInch, 1.0f, 96.0f, {1, 0.5f}, {96, 48}},
        {UnitPoint, 1.0f, 144.0f, {36, 18}, {72, 36}},
        {UnitDocument, 1.0f, 300.0f, {30, 60}, {30, 60}},
        {UnitPixel, 2.0f, 96.0f, {10, 5}, {20, 10}},
        {UnitDisplay, 1.0f, 96.0f, {7, 9}, {7, 9}},
    };
    for (const PageCase &c : cases) {
        Canvas canvas(16, 16, White, c.dpi);
        ASSERT_EQ(GdipSetPageUnit(canvas.g(), c.unit), Ok);
        ASSERT_EQ(GdipSetPageScale(canvas.g(), c.scale), Ok);
        GpPointF p = c.world;
        // The points are converted in place, so p is a copy and the table keeps the original for
        // the way back.
        ASSERT_EQ(GdipTransformPoints(canvas.g(), CoordinateSpaceDevice, CoordinateSpaceWorld, &p, 1), Ok);
        EXPECT_NEAR(p.X, c.device.X, 1e-3) << "unit " << c.unit;
        EXPECT_NEAR(p.Y, c.device.Y, 1e-3) << "unit " << c.unit;
        GpPointF back = p;
        ASSERT_EQ(GdipTransformPoints(canvas.g(), CoordinateSpaceWorld, CoordinateSpaceDevice, &back, 1), Ok);
        EXPECT_NEAR(back.X, c.world.X, 1e-3);
    }
}

TEST(GdiPlusGraphics, TenthMillimetresScaleFillsPenWidthsAndClip)
{
    // 254 dpi: a tenth of a millimetre is one pixel.
    Canvas canvas(200, 200, White, 254.0f);
    ASSERT_EQ(GdipSetPageUnit(canvas.g(), UnitMillimeter), Ok);
    ASSERT_EQ(GdipSetPageScale(canvas.g(), 0.1f), Ok);
    auto black = MakeSolid(Black);
    // Covers 20 up to 60, so 59 is the last black pixel and 60 is white.
    ASSERT_EQ(GdipFillRectangle(canvas.g(), black.get(), 20, 20, 40, 40), Ok);
    // The pen width is in page units too: 10 units are 10 pixels, which puts the stroke at rows
    // 145 to 154 around y = 150.
    auto pen = MakePen(Black, 10.0f);
    ASSERT_EQ(GdipDrawLine(canvas.g(), pen.get(), 20, 150, 180, 150), Ok);
    // The clip is set after the rectangle and the line, so it limits only the large fill that
    // follows. That fill would otherwise blacken the white probes.
    ASSERT_EQ(GdipSetClipRect(canvas.g(), 100, 0, 50, 50, CombineModeReplace), Ok);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), black.get(), 0, 0, 200, 200), Ok);

    struct Probe
    {
        int x, y;
        ARGB expected;
    };
    const Probe probes[] = {
        {20, 20, Black}, {59, 59, Black}, {60, 60, White}, {19, 40, White},   // the rectangle
        {100, 145, Black}, {100, 154, Black}, {100, 143, White}, {100, 156, White}, // the 10-pixel pen
        {120, 25, Black}, {99, 25, White}, {150, 25, White}, {120, 50, White},   // the clip
    };
    for (const Probe &p : probes)
        EXPECT_TRUE(Near(canvas.At(p.x, p.y), p.expected, 8)) << p.x << "," << p.y << " " << Hex(canvas.At(p.x, p.y));

    // The bounds come back in the page units in which the clip was set, not in device pixels. At
    // this scale the two have the same numbers.
    GpRectF bounds{};
    ASSERT_EQ(GdipGetClipBounds(canvas.g(), &bounds), Ok);
    EXPECT_NEAR(bounds.X, 100, 1e-3);
    EXPECT_NEAR(bounds.Width, 50, 1e-3);
}

TEST(GdiPlusGraphics, SaveAndRestoreBringBackTransformAndClip)
{
    Canvas canvas(50, 50);
    // This shift is made before saving, so it must survive the restore, while the rotation, clip
    // and smoothing that follow must vanish.
    ASSERT_EQ(GdipTranslateWorldTransform(canvas.g(), 5, 0, MatrixOrderPrepend), Ok);
    GraphicsState state = 0;
    ASSERT_EQ(GdipSaveGraphics(canvas.g(), &state), Ok);
    ASSERT_EQ(GdipRotateWorldTransform(canvas.g(), 30, MatrixOrderPrepend), Ok);
    ASSERT_EQ(GdipSetClipRect(canvas.g(), 0, 0, 10, 10, CombineModeReplace), Ok);
    ASSERT_EQ(GdipSetSmoothingMode(canvas.g(), SmoothingModeAntiAlias), Ok);
    ASSERT_EQ(GdipRestoreGraphics(canvas.g(), state), Ok);

    GpMatrix *m = nullptr;
    ASSERT_EQ(GdipCreateMatrix(&m), Ok);
    MatrixPtr matrix(m);
    ASSERT_EQ(GdipGetWorldTransform(canvas.g(), m), Ok);
    // The elements are the two rows of the linear part, then the offsets. A leftover rotation of
    // 30 degrees would make e[0] about 0.87, and e[4] is the horizontal shift of 5.
    REAL e[6];
    ASSERT_EQ(GdipGetMatrixElements(m, e), Ok);
    EXPECT_FLOAT_EQ(e[0], 1);
    EXPECT_FLOAT_EQ(e[4], 5);
    // An empty clip and an infinite one must not be confused, so emptiness is checked as well as
    // the bounds.
    BOOL empty = 1;
    ASSERT_EQ(GdipIsClipEmpty(canvas.g(), &empty), Ok);
    EXPECT_FALSE(empty);
    GpRectF bounds{};
    ASSERT_EQ(GdipGetClipBounds(canvas.g(), &bounds), Ok);
    EXPECT_GT(bounds.Width, 1e6); // infinite again
    SmoothingMode mode = SmoothingModeInvalid;
    ASSERT_EQ(GdipGetSmoothingMode(canvas.g(), &mode), Ok);
    EXPECT_EQ(mode, SmoothingModeNone);
}

TEST(GdiPlusGraphics, ContainerMapsSourceRectangleOntoDestination)
{
    Canvas canvas(40, 40);
    const GpRectF dst{10, 10, 20, 20};
    const GpRectF src{0, 0, 10, 10};
    GraphicsContainer container = 0;
    // Ten source units are stretched over twenty pixels from 10: x becomes 10 + 2 * x, so the fill
    // from 0 to 10 covers pixels 10 to 29.
    ASSERT_EQ(GdipBeginContainer(canvas.g(), &dst, &src, UnitPixel, &container), Ok);
    auto black = MakeSolid(Black);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), black.get(), 0, 0, 10, 10), Ok);
    ASSERT_EQ(GdipEndContainer(canvas.g(), container), Ok);
    EXPECT_TRUE(Near(canvas.At(10, 10), Black, 8));
    EXPECT_TRUE(Near(canvas.At(29, 29), Black, 8));
    EXPECT_TRUE(Near(canvas.At(30, 30), White, 8));
    EXPECT_TRUE(Near(canvas.At(9, 9), White, 8));
}

TEST(GdiPlusGraphics, VisibilityAndClipCombinations)
{
    Canvas canvas(40, 40);
    // The two squares are joined before the corner is cut away. With the exclusion first, the
    // replacing rectangle would bring the corner back.
    ASSERT_EQ(GdipSetClipRect(canvas.g(), 0, 0, 20, 20, CombineModeReplace), Ok);
    ASSERT_EQ(GdipSetClipRect(canvas.g(), 10, 10, 20, 20, CombineModeUnion), Ok);
    ASSERT_EQ(GdipSetClipRect(canvas.g(), 0, 0, 5, 5, CombineModeExclude), Ok);
    struct Point
    {
        REAL x, y;
        BOOL visible;
    };
    // (2, 2) lies in the excluded corner, (7, 7) in the first square only and (25, 25) in the
    // second only. (25, 5) is inside the box around both squares but in neither, so testing
    // against the bounds alone would fail.
    const Point points[] = {{2, 2, 0}, {7, 7, 1}, {25, 25, 1}, {25, 5, 0}, {35, 35, 0}, {-1, 15, 0}};
    for (const Point &p : points) {
        // Starts at -1, neither of the two valid answers, so an unwritten result is noticed.
        BOOL visible = -1;
        ASSERT_EQ(GdipIsVisiblePoint(canvas.g(), p.x, p.y, &visible), Ok);
        EXPECT_EQ(visible, p.visible) << p.x << "," << p.y;
    }
    ASSERT_EQ(GdipResetClip(canvas.g()), Ok);
    BOOL visible = 0;
    // The same point was excluded above, so it turns visible only if the reset drops the whole
    // clip.
    ASSERT_EQ(GdipIsVisiblePoint(canvas.g(), 2, 2, &visible), Ok);
    EXPECT_TRUE(visible);
}

TEST(GdiPlusGraphics, ExcludingFromInsideTheClipLeavesAHole)
{
    Canvas canvas(40, 40);
    ASSERT_EQ(GdipSetClipRect(canvas.g(), 0, 0, 40, 40, CombineModeReplace), Ok);
    // The excluded square touches no edge of the clip, so what is left cannot be described by a
    // single rectangle.
    ASSERT_EQ(GdipSetClipRect(canvas.g(), 10, 10, 20, 20, CombineModeExclude), Ok);
    BOOL visible = -1;
    ASSERT_EQ(GdipIsVisiblePoint(canvas.g(), 20, 20, &visible), Ok);
    EXPECT_FALSE(visible);
    GpSolidFill *brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &brush), Ok);
    // The fill covers the whole canvas, hole included, so only the clip can keep the middle white.
    ASSERT_EQ(GdipFillRectangleI(canvas.g(), brush, 0, 0, 40, 40), Ok);
    GdipDeleteBrush(brush);
    EXPECT_TRUE(Near(canvas.At(20, 20), White, 8)) << "the excluded hole stays unpainted";
    EXPECT_TRUE(Near(canvas.At(5, 5), Black, 8));
    EXPECT_TRUE(Near(canvas.At(35, 35), Black, 8));
}

TEST(GdiPlusGraphics, ClipBoundsEncloseWhatIsLeftAfterExcluding)
{
    // The bounds are the smallest rectangle around what is left. Cutting 15 columns off the left
    // moves X to 15 and shrinks the width to 25, while a hole in the middle changes nothing.
    const struct
    {
        GpRectF excluded;
        GpRectF left;
    } cases[] = {
        {{0, 20, 40, 20}, {0, 0, 40, 20}},  // the lower half
        {{0, 0, 15, 40}, {15, 0, 25, 40}},  // the left part
        {{10, 10, 20, 20}, {0, 0, 40, 40}}, // a hole inside: the outline stays
    };
    for (const auto &c : cases) {
        Canvas canvas(40, 40);
        ASSERT_EQ(GdipSetClipRect(canvas.g(), 0, 0, 40, 40, CombineModeReplace), Ok);
        ASSERT_EQ(GdipSetClipRect(canvas.g(), c.excluded.X, c.excluded.Y, c.excluded.Width, c.excluded.Height,
                                  CombineModeExclude),
                  Ok);
        GpRectF r{};
        ASSERT_EQ(GdipGetClipBounds(canvas.g(), &r), Ok);
        EXPECT_NEAR(r.X, c.left.X, 1e-3);
        EXPECT_NEAR(r.Y, c.left.Y, 1e-3);
        EXPECT_NEAR(r.Width, c.left.Width, 1e-3);
        EXPECT_NEAR(r.Height, c.left.Height, 1e-3);
    }
}

TEST(GdiPlusGraphics, ClipEdgesAreSoftWhenAntialiasing)
{
    struct Case
    {
        bool ellipse;
        SmoothingMode smoothing;
        bool soft;
    };
    const Case cases[] = {
        {false, SmoothingModeAntiAlias, true},
        {true, SmoothingModeAntiAlias, true},
        {false, SmoothingModeNone, false},
        {true, SmoothingModeNone, false},
    };
    for (const Case &c : cases) {
        Canvas canvas(40, 40);
        GdipSetSmoothingMode(canvas.g(), c.smoothing);
        if (c.ellipse) {
            GpPath *path = nullptr;
            GdipCreatePath(FillModeAlternate, &path);
            PathPtr holder(path);
            GdipAddPathEllipse(path, 5, 5, 30, 30);
            ASSERT_EQ(GdipSetClipPath(canvas.g(), path, CombineModeReplace), Ok);
        } else {
            // The quarter-pixel offset makes the edges cut through pixels. On whole coordinates no
            // pixel would be partly covered, and a soft clip would look like a hard one.
            ASSERT_EQ(GdipSetClipRect(canvas.g(), 10.25f, 10.25f, 20, 20, CombineModeReplace), Ok);
        }
        auto black = MakeSolid(Black);
        ASSERT_EQ(GdipFillRectangle(canvas.g(), black.get(), 0, 0, 40, 40), Ok);
        int between = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const int grey = Channel(canvas.At(x, y), 8);
                // Counts pixels that are clearly neither black nor white; the limits leave room
                // for small rounding at both ends.
                between += grey > 20 && grey < 235;
            }
        }
        EXPECT_EQ(between > 0, c.soft) << "ellipse " << c.ellipse << " smoothing " << c.smoothing;
        // The centre is filled and the corner is not, so a result without grey pixels cannot come
        // from a clip that let nothing or everything through.
        EXPECT_TRUE(Near(canvas.At(20, 20), Black, 4));
        EXPECT_TRUE(Near(canvas.At(2, 2), White, 4));
    }
}

TEST(GdiPlusGraphics, CallersPainterGetsItsStateBack)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The shift and the clip are there to be ignored while the graphics object draws and to be
    // found unchanged afterwards. The caller's clip covers only pixels 3 to 7 across and 4 to 8
    // down, well away from the square drawn below.
    painter.translate(3, 4);
    painter.setClipRect(0, 0, 5, 5);
    GpGraphics *g = gdip::NewGraphicsOnDevice(&image, &painter);
    ASSERT_NE(g, nullptr);
    auto black = MakeSolid(Black);
    ASSERT_EQ(GdipFillRectangle(g, black.get(), 10, 10, 5, 5), Ok);
    // The painter's state is examined only after the graphics object has been deleted, when the
    // painter belongs to the caller again.
    ASSERT_EQ(GdipDeleteGraphics(g), Ok);
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(3, 4));
    EXPECT_TRUE(painter.hasClipping());
    // Painting is ended before the pixels of the image are read.
    painter.end();
    // The graphics object draws in device pixels of its own.
    EXPECT_EQ(qGray(image.pixel(12, 12)), 0);
    // With the caller's shift the square would start at (13, 14), leaving (12, 12) white and (16,
    // 16) black, so the two probes tell the cases apart.
    EXPECT_EQ(qGray(image.pixel(16, 16)), 255);
}

// Each thread draws on its own bitmap with its own pens and brushes; the results must be
// what one thread alone would draw.
TEST(GdiPlusGraphics, DifferentObjectsDrawOnDifferentThreadsAtOnce)
{
    constexpr int Threads = 4;
    // The vectors get their full size before any thread starts. Each thread writes only its own
    // index, so no lock is needed and no element moves.
    std::vector<ARGB> centre(Threads), hatchLine(Threads), hatchGap(Threads), stroke(Threads);
    // The canvas and the tools are created inside the thread and end there; the captured result
    // vectors are all that the threads share.
    auto work = [&](int index) {
        Canvas canvas(64, 64);
        GdipSetSmoothingMode(canvas.g(), SmoothingModeAntiAlias);
        const GpPointF square[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
        GpBrush *gradient = nullptr;
        GdipCreatePathGradient(square, 4, WrapModeClamp, &gradient);
        BrushPtr gradientHolder(gradient);
        GdipSetPathGradientCenterColor(gradient, 0xffff0000);
        GpBrush *hatch = nullptr;
        GdipCreateHatchBrush(HatchStyleCross, Black, White, &hatch);
        BrushPtr hatchHolder(hatch);
        auto pen = MakePen(0xff0000ff, 4);
        GdipSetPenDashStyle(pen.get(), DashStyleDash);
        // Repeating the drawing gives the threads time to overlap. The sampled pixels do not
        // change from round to round, so only the last state has to be compared.
        for (int round = 0; round < 20; ++round) {
            GdipFillRectangle(canvas.g(), gradient, 0, 0, 32, 32);
            GdipFillRectangle(canvas.g(), hatch, 32, 0, 32, 32);
            GdipDrawLine(canvas.g(), pen.get(), 0, 48, 64, 48);
        }
        centre[index] = canvas.At(16, 16);
        // Both hatch samples are on row 4: column 40 falls on a line of the cross pattern and
        // column 44 between two lines.
        hatchLine[index] = canvas.At(40, 4);
        hatchGap[index] = canvas.At(44, 4);
        stroke[index] = canvas.At(2, 48);
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i)
        threads.emplace_back(work, i);
    // The results may be read only after all threads have been joined.
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < Threads; ++i) {
        // The gradient gets a wider tolerance than the flat colours, because its pure centre
        // colour is reached at a single point.
        EXPECT_TRUE(Near(centre[i], 0xffff0000, 16)) << Hex(centre[i]);
        EXPECT_TRUE(Near(hatchLine[i], Black, 8)) << Hex(hatchLine[i]);
        EXPECT_TRUE(Near(hatchGap[i], White, 8)) << Hex(hatchGap[i]);
        EXPECT_TRUE(Near(stroke[i], 0xff0000ff, 8)) << Hex(stroke[i]);
    }
}

} // namespace

TEST(GdiPlusGraphics, StrokesNoDeviceCanHoldDrawNothing)
{
    const REAL inf = std::numeric_limits<REAL>::infinity();
    // A width that is infinite or not a number is an invalid parameter, while finite values that
    // are too large, or an infinite coordinate, count as overflow. The last case shows that the
    // same line is drawn when its numbers are ordinary.
    const struct
    {
        REAL width;
        REAL x1, x2;
        Status status;
    } cases[] = {
        {inf, 2, 18, InvalidParameter},    {std::numeric_limits<REAL>::quiet_NaN(), 2, 18, InvalidParameter},
        {4, -1e30f, 1e30f, ValueOverflow}, {4, 2, inf, ValueOverflow},
        {1e30f, 2, 18, ValueOverflow},     {4, 2, 18, Ok},
    };
    for (const auto &c : cases) {
        Canvas canvas(20, 20);
        PenPtr pen = MakePen(Black, 4);
        // The status is not looked at here; the test asks what the drawing call reports for a pen
        // given such a width.
        GdipSetPenWidth(pen.get(), c.width);
        EXPECT_EQ(GdipDrawLine(canvas.g(), pen.get(), c.x1, 10, c.x2, 10), c.status)
            << c.width << " " << c.x1;
        // The line from -1e30 to 1e30 would pass over this pixel, so white shows that a refused
        // stroke leaves no partial result.
        EXPECT_EQ(canvas.At(10, 10), c.status == Ok ? Black : White) << c.width << " " << c.x1;
    }
}

namespace ZvPdfRectsTest {

// The streams of a PDF file, inflated where they are compressed.
QByteArray PdfStreams(const QByteArray &Pdf)
{
    QByteArray all;
    for (qsizetype at = Pdf.indexOf("stream\n"); at >= 0; at = Pdf.indexOf("stream\n", at + 1)) {
        const qsizetype start = at + 7;
        // Data without an end mark stops the search, and what has been collected so far is
        // returned.
        const qsizetype end = Pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        const QByteArray data = Pdf.mid(start, end - start);
        // qUncompress expects four bytes with the expected size, highest byte first, in front of
        // the zlib data, and a PDF file does not have them. One megabyte, 1 << 20, becomes the
        // bytes 00 10 00 00.
        QByteArray sized(4, '\0');
        const quint32 room = 1u << 20;
        sized[0] = char(room >> 24);
        sized[1] = char((room >> 16) & 0xff);
        sized[2] = char((room >> 8) & 0xff);
        sized[3] = char(room & 0xff);
        const QByteArray inflated = qUncompress(sized + data);
        // Data that does not inflate is kept as it is, so uncompressed content can be searched
        // too.
        all += inflated.isEmpty() ? data : inflated;
        at = end;
    }
    return all;
}

} // namespace ZvPdfRectsTest

// Rectangles of one colour filled into a PDF file stay rectangles, far fewer bytes than their
// outlines, and fill their area once where they overlap, as the path of them does.
TEST(GdiPlusGraphics, RectanglesOfOneColourFillIntoAPdfFileAsRectangles)
{
    // The byte counts could be checked without the renderer, but the pixels could not, so the
    // whole test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rechtecke.pdf"));
    {
        // The block ends the painter first and then the writer, so the file is complete before it
        // is opened below.
        QPdfWriter writer(file);
        // At 72 dpi one device pixel is one point, so the rectangles, the page of 120 by 60 and
        // the rendered picture share the same coordinates.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(120, 60), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        GpGraphics *g = gdip::NewGraphicsOnDevice(&writer, &painter);
        ASSERT_NE(g, nullptr);
        GdipSetPageUnit(g, UnitPixel);
        // Half-transparent black over white gives a grey of about 128. An area filled twice would
        // come out near 64, so overlaps show in the pixels.
        auto half = MakeSolid(0x80000000);
        // Two that meet, one over both, and one given from its right edge.
        const GpRectF rects[] = {{10, 10, 30, 20}, {40, 10, 30, 20}, {20, 20, 40, 30}, {110, 10, -20, 20}};
        EXPECT_EQ(GdipFillRectangles(g, half.get(), rects, 4), Ok);
        GdipDeleteGraphics(g);
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = ZvPdfRectsTest::PdfStreams(pdf.readAll());
    // In PDF content "re" adds a rectangle and "l" a straight line to the path. Four of the first
    // and none of the second mean that no rectangle was written as an outline, not even the one
    // with the negative width.
    EXPECT_EQ(content.count(" re\n"), 4) << content.toStdString();
    EXPECT_EQ(content.count(" l\n"), 0) << content.toStdString();

    QProcess render;
    const QString base = dir.filePath(QStringLiteral("seite"));
    // Rendering at 72 dpi keeps one pixel per point, and the single-file option writes exactly
    // base plus ".png", without a page number.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), file, base});
    render.waitForFinished(30000);
    const QImage page(base + QStringLiteral(".png"));
    // If the renderer failed or ran out of time, the image is null and its size does not match, so
    // the test stops here.
    ASSERT_EQ(page.size(), QSize(120, 60));
    // (30, 25) and (50, 25) lie where the third rectangle covers the first and the second, and
    // must be no darker than the rest. (100, 20) is inside the rectangle with negative width,
    // which spans 90 to 110, and (115, 20) lies to the right of it.
    const struct
    {
        int x, y, grey;
    } points[] = {{15, 15, 128}, {45, 15, 128}, {30, 25, 128}, {50, 25, 128}, {40, 40, 128},
                  {100, 20, 128}, {5, 5, 255}, {75, 15, 255}, {65, 40, 255}, {115, 20, 255}};
    for (const auto &p : points)
        EXPECT_NEAR(qGray(page.pixel(p.x, p.y)), p.grey, 4) << p.x << ", " << p.y;
}

namespace ZvDrawingRowsTest {

struct BitmapDeleter
{
    void operator()(GpBitmap *b) const { GdipDisposeImage(b); }
};
using BitmapPtr = std::unique_ptr<GpBitmap, BitmapDeleter>;

// Antialiased shapes of a 64-pixel square picture, some wholly above or below rows 20 .. 39,
// two of them reaching a tenth of a pixel into the first and the last of those rows.
BitmapPtr DrawnShapes(INT Top, INT Rows)
{
    GpBitmap *bitmap = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(64, 64, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    // Zero rows means no limit, which gives the picture to compare with. The limit is set before
    // the graphics object is made and anything is drawn.
    if (Rows > 0)
        EXPECT_EQ(GdipBitmapSetDrawingRows(bitmap, Top, Rows), Ok);
    GpGraphics *g = nullptr;
    EXPECT_EQ(GdipGetImageGraphicsContext(bitmap, &g), Ok);
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    // The clear is held to the rows as well, so the rows outside keep the zero pixels of the new
    // bitmap.
    GdipGraphicsClear(g, 0xFFFFFFFF);
    BrushPtr brush = MakeSolid(0xFF204080);
    GdipFillEllipse(g, brush.get(), 5, 2, 30, 10);
    // Pixel centres lie on whole coordinates: the edges at 19.6 and 39.4 reach rows 20 and 39.
    GdipFillRectangle(g, brush.get(), 10, 12, 20, 7.6f);
    // Row 39 reaches from 38.5 to 39.5, so a top edge at 39.4 covers a tenth of it. Skipping
    // shapes by whole coordinates would lose this faint edge.
    GdipFillRectangle(g, brush.get(), 40, 39.4f, 23, 10);
    GdipFillEllipse(g, brush.get(), 8, 45, 40, 15);
    // This ellipse runs from 10 to 50 and so crosses both ends of the band.
    GdipFillEllipse(g, brush.get(), 30, 10, 30, 40);
    // The graphics object is deleted before the bitmap it draws on is handed to the caller.
    GdipDeleteGraphics(g);
    return BitmapPtr(bitmap);
}

ARGB PixelOf(GpBitmap *Bitmap, INT X, INT Y)
{
    ARGB c = 0;
    EXPECT_EQ(GdipBitmapGetPixel(Bitmap, X, Y, &c), Ok);
    return c;
}

} // namespace ZvDrawingRowsTest

// Drawing limited to rows gives them the pixels of drawing without the limit, also where a shape
// that lies almost wholly outside reaches in by its antialiased edge, and writes no other row.
TEST(GdiPlusGraphics, DrawingLimitedToRowsGivesThemThePixelsOfDrawingWhole)
{
    using namespace ZvDrawingRowsTest;
    const BitmapPtr whole = DrawnShapes(0, 0);
    const BitmapPtr rows = DrawnShapes(20, 20);
    // The pixels must be equal without tolerance, since a shape computed differently because of
    // the limit would show first in small edge differences.
    for (INT y = 20; y < 40; ++y)
        for (INT x = 0; x < 64; ++x)
            ASSERT_EQ(PixelOf(rows.get(), x, y), PixelOf(whole.get(), x, y)) << x << ", " << y;
    // Nothing but the rectangle reaches column 12 in this row, and the same holds for column 62 in
    // row 39. These two checks make sure that the comparison above really includes the faint
    // edges.
    EXPECT_NE(PixelOf(whole.get(), 12, 20), 0xFFFFFFFFu) << "the rectangle above reaches row 20";
    EXPECT_NE(PixelOf(whole.get(), 62, 39), 0xFFFFFFFFu) << "the rectangle below reaches row 39";
    // Rows 19 and 40 are the direct neighbours of the band. In the whole picture these pixels are
    // painted or at least white, so zero shows that neither a shape nor the clear has touched
    // them.
    for (const INT y : {5, 19, 40, 50})
        EXPECT_EQ(PixelOf(rows.get(), 20, y), 0u) << "row " << y;
}

/*
 * Checks the GDI-style drawing calls by painting into small bitmaps or images and reading single
 * pixels back. Nearly every test builds its own canvas, selects a pen, brush or font into the
 * context, sets mapping or clip where needed, draws, and compares pixels just inside and just
 * outside the expected edge. Order matters because the context keeps state: selected objects,
 * current position, open path, clip and mapping carry over from one call to the next. A second
 * canvas within a test therefore serves to start again from default state. Text expectations are
 * mostly derived from measured extents and carry small tolerances, while most figures are checked
 * at exact pixels.
 */
#include "GdiDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// A TColor keeps red in its lowest byte and blue in its third, so Red is 0x0000FF here, while
// QImage pixels further down hold red as 0xFF0000.
constexpr TColor White = 0x00FFFFFF;
constexpr TColor Red = 0x000000FF;
constexpr TColor Blue = 0x00FF0000;
constexpr TColor Black = 0;

// A small white 24-bit bitmap with its context.
struct Canvas
{
    // The context is built on the bitmap, so Bitmap has to stay declared before DC: members are
    // constructed in declaration order and destroyed in reverse. The whole area is painted white
    // because the tests read White as "not touched".
    explicit Canvas(int W = 8, int H = 8, int Bits = 24) : Bitmap(W, H, Bits), DC(Bitmap)
    {
        PatBlt(DC, 0, 0, W, H, WHITENESS);
    }
    TColor At(int X, int Y) const { return Bitmap.Pixel(X, Y); }

    GdiBitmap Bitmap;
    GdiDC DC;
};

TEST(GdiDCTest, FillRectLeavesOutRightAndBottomEdge)
{
    // The rectangle covers pixels 0 to 3 in both directions. Pixel (3, 3) is the last one painted,
    // and its neighbours to the right and below must still be white.
    Canvas C;
    FillRect(C.DC, TRect{0, 0, 4, 4}, CreateSolidBrush(Red));
    EXPECT_EQ(C.At(0, 0), Red);
    EXPECT_EQ(C.At(3, 3), Red);
    EXPECT_EQ(C.At(4, 3), White);
    EXPECT_EQ(C.At(3, 4), White);
}

TEST(GdiDCTest, PatBltOperations)
{
    Canvas C;
    SelectObject(C.DC, CreateSolidBrush(0x00102030));
    PatBlt(C.DC, 1, 1, 2, 2, PATCOPY);
    EXPECT_EQ(C.At(1, 1), 0x00102030u);
    EXPECT_EQ(C.At(3, 3), White);
    // PATINVERT XORs the brush with the destination. The pixel already holds the brush colour
    // 0x00102030 from the PATCOPY above, so the result is 0. DSTINVERT then ignores the brush and
    // turns white into black.
    PatBlt(C.DC, 1, 1, 1, 1, PATINVERT);
    EXPECT_EQ(C.At(1, 1), 0u);
    PatBlt(C.DC, 0, 0, 1, 1, DSTINVERT);
    EXPECT_EQ(C.At(0, 0), Black);
    // A negative width runs left from the origin.
    PatBlt(C.DC, 8, 7, -2, 1, BLACKNESS);
    // Origin 8 with width -2 covers columns 6 and 7. The origin is an edge, not a pixel, so column
    // 8 would not belong to the area even on a wider bitmap.
    EXPECT_EQ(C.At(6, 7), Black);
    EXPECT_EQ(C.At(7, 7), Black);
    EXPECT_EQ(C.At(5, 7), White);
}

TEST(GdiDCTest, MappingModesRoundTrip)
{
    Canvas C;
    // The extents are set after the mode because MM_TEXT, the mode a context starts with, ignores
    // them. The mapping becomes X = (x - 20) * 50 / 100 + 10 and Y = y * -25 / 100 + 40. For (120,
    // 100) that gives 50 + 10 = 60 and -25 + 40 = 15.
    SetMapMode(C.DC, MM_ANISOTROPIC);
    SetWindowExtEx(C.DC, 100, 100, nullptr);
    SetViewportExtEx(C.DC, 50, -25, nullptr);
    SetViewportOrgEx(C.DC, 10, 40, nullptr);
    SetWindowOrgEx(C.DC, 20, 0, nullptr);
    const struct
    {
        TPoint Logical;
        // The inputs are chosen so that the divisions come out even. That is why DPtoLP can be
        // expected to return exactly the logical point; an odd x would lose half a pixel on the
        // way.
        TPoint Device;
    } Cases[] = {{{20, 0}, {10, 40}}, {{120, 100}, {60, 15}}, {{60, 40}, {30, 30}}, {{0, -40}, {0, 50}}};
    for (const auto &Case : Cases) {
        TPoint P = Case.Logical;
        LPtoDP(C.DC, &P, 1);
        EXPECT_EQ(P.X, Case.Device.X);
        EXPECT_EQ(P.Y, Case.Device.Y);
        DPtoLP(C.DC, &P, 1);
        EXPECT_EQ(P.X, Case.Logical.X);
        EXPECT_EQ(P.Y, Case.Logical.Y);
    }
    // MM_TEXT drops the extents again.
    SetMapMode(C.DC, MM_TEXT);
    // The origins survive the change of mode and only the scale returns to one: x is 30 - 20 + 10
    // = 20 and y is 5 - 0 + 40 = 45, no longer flipped.
    TPoint P{30, 5};
    LPtoDP(C.DC, &P, 1);
    EXPECT_EQ(P.X, 30 - 20 + 10);
    EXPECT_EQ(P.Y, 45);
}

TEST(GdiDCTest, IsotropicKeepsUnitsSquare)
{
    Canvas C;
    SetMapMode(C.DC, MM_ISOTROPIC);
    // The window extents come first because the viewport extents are adjusted against them. The
    // requested scales are 200 / 100 = 2 across and 50 / 100 = 0.5 down; the smaller one wins for
    // both axes, so 200 shrinks to 50 while -50 keeps its size and its sign.
    SetWindowExtEx(C.DC, 100, 100, nullptr);
    SetViewportExtEx(C.DC, 200, -50, nullptr);
    SIZE Ext;
    GetViewportExtEx(C.DC, &Ext);
    EXPECT_EQ(Ext.cx, 50);
    EXPECT_EQ(Ext.cy, -50);
    // Extents are ignored in MM_TEXT.
    SetMapMode(C.DC, MM_TEXT);
    SetViewportExtEx(C.DC, 7, 7, nullptr);
    GetViewportExtEx(C.DC, &Ext);
    EXPECT_EQ(Ext.cx, 1);
}

TEST(GdiDCTest, MappedFillCoversTheScaledRectangle)
{
    // Ten logical units make two pixels, so the logical square from 10 to 20 lands on device
    // pixels 2 and 3. The right and bottom edge at 4 stays out after scaling just as it does
    // without.
    Canvas C;
    SetMapMode(C.DC, MM_ANISOTROPIC);
    SetWindowExtEx(C.DC, 10, 10, nullptr);
    SetViewportExtEx(C.DC, 2, 2, nullptr);
    FillRect(C.DC, TRect{10, 10, 20, 20}, CreateSolidBrush(Red));
    EXPECT_EQ(C.At(1, 1), White);
    EXPECT_EQ(C.At(2, 2), Red);
    EXPECT_EQ(C.At(3, 3), Red);
    EXPECT_EQ(C.At(4, 4), White);
}

TEST(GdiDCTest, ClipRegionsLimitPainting)
{
    Canvas C;
    // The clip is built in steps: the left half, then a hole of pixels 1 and 2 in both directions.
    // Cutting the hole turns one rectangle into several, which is what changes the answer from
    // SIMPLEREGION to COMPLEXREGION.
    const GdiRegion Left = CreateRectRgn(0, 0, 4, 8);
    EXPECT_EQ(SelectClipRgn(C.DC, &Left), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(C.DC, 1, 1, 3, 3), COMPLEXREGION);
    SelectObject(C.DC, CreateSolidBrush(Blue));
    PatBlt(C.DC, 0, 0, 8, 8, PATCOPY);
    EXPECT_EQ(C.At(0, 0), Blue);
    EXPECT_EQ(C.At(2, 2), White); // the hole
    EXPECT_EQ(C.At(3, 3), Blue);
    EXPECT_EQ(C.At(4, 0), White);

    GdiRegion Saved;
    EXPECT_EQ(GetClipRgn(C.DC, Saved), 1);
    EXPECT_FALSE(PtInRegion(Saved, 2, 2));
    // Shifting moves the clip to columns 4 to 7 and the hole to rows 1 and 2 of columns 5 and 6.
    // Keeping only row 0 afterwards passes above the hole, so a single rectangle remains.
    EXPECT_EQ(OffsetClipRgn(C.DC, 4, 0), COMPLEXREGION);
    EXPECT_EQ(IntersectClipRect(C.DC, 0, 0, 8, 1), SIMPLEREGION);
    TRect Box;
    GetClipBox(C.DC, Box);
    EXPECT_EQ(Box, (TRect{4, 0, 8, 1}));
    // A null region removes the clip altogether, which differs from selecting an empty one.
    // GetClipRgn reports this by answering 0 instead of 1.
    SelectClipRgn(C.DC, nullptr);
    GdiRegion None;
    EXPECT_EQ(GetClipRgn(C.DC, None), 0);
}

TEST(GdiDCTest, FiguresWithPenAndWithNullPen)
{
    Canvas C;
    // With a one-pixel pen the outline lies inside the box, on pixels 0 and 3, and the brush fills
    // what is between them.
    SelectObject(C.DC, CreatePen(PS_SOLID, 1, Black));
    SelectObject(C.DC, CreateSolidBrush(Red));
    Rectangle(C.DC, 0, 0, 4, 4);
    EXPECT_EQ(C.At(0, 0), Black);
    EXPECT_EQ(C.At(3, 3), Black);
    EXPECT_EQ(C.At(1, 2), Red);
    EXPECT_EQ(C.At(4, 4), White);

    // The null pen draws the figure one pixel smaller.
    Canvas N;
    // Without a pen the same call covers only pixels 0 to 2, so column 3 stays white. The ellipse
    // shrinks alike to a circle four pixels across, whose first row covers only columns 4 and 5;
    // that leaves the corner (3, 3) white.
    SelectObject(N.DC, GetStockPen(NULL_PEN));
    SelectObject(N.DC, CreateSolidBrush(Red));
    Rectangle(N.DC, 0, 0, 4, 4);
    EXPECT_EQ(N.At(2, 2), Red);
    EXPECT_EQ(N.At(3, 2), White);
    Ellipse(N.DC, 3, 3, 8, 8); // the circle in (3, 3, 7, 7)
    EXPECT_EQ(N.At(3, 3), White);
    EXPECT_EQ(N.At(4, 4), Red);
    EXPECT_EQ(N.At(3, 5), Red);
    EXPECT_EQ(N.At(7, 5), White);
}

TEST(GdiDCTest, LineToLeavesOutTheEndPoint)
{
    Canvas C;
    SelectObject(C.DC, CreatePen(PS_SOLID, 1, Blue));
    MoveToEx(C.DC, 0, 2, nullptr);
    LineTo(C.DC, 5, 2);
    EXPECT_EQ(C.At(0, 2), Blue);
    EXPECT_EQ(C.At(4, 2), Blue);
    EXPECT_EQ(C.At(5, 2), White);
    // This line starts at (5, 2), where the previous one ended. The first line left that pixel
    // out, and it turns blue only now because the start point is drawn; chained lines thus set
    // each joint once.
    LineTo(C.DC, 5, 6);
    EXPECT_EQ(C.At(5, 2), Blue);
    EXPECT_EQ(C.At(5, 5), Blue);
    EXPECT_EQ(C.At(5, 6), White);
}

// The walk visits exactly the pixels a one-pixel LineTo sets, in drawing order.
TEST(GdiDCTest, LineDDAWalksThePixelsOfLineTo)
{
    // The cases cover a shallow line, a steep one running backwards, one of zero length, and one
    // that starts and ends off the canvas. The last walks x from -2 to 8, of which the 8 points
    // from 0 to 7 can be compared with the bitmap.
    for (const auto &[From, To] : {std::pair{TPoint{0, 0}, TPoint{7, 3}},
                                   {TPoint{6, 7}, TPoint{1, 0}},
                                   {TPoint{3, 3}, TPoint{3, 3}},
                                   {TPoint{-2, 5}, TPoint{9, 5}}}) {
        Canvas C(8, 8);
        SelectObject(C.DC, CreatePen(PS_SOLID, 1, Blue));
        MoveToEx(C.DC, From.X, From.Y, nullptr);
        LineTo(C.DC, To.X, To.Y);
        std::vector<TPoint> Walked;
        LineDDA(From.X, From.Y, To.X, To.Y, [&](int X, int Y) { Walked.push_back({X, Y}); });
        int Inside = 0;
        for (size_t I = 0; I < Walked.size(); ++I) {
            const TPoint P = Walked[I];
            if (I > 0) {
                // Neighbouring points may differ by at most one in each direction, so the walk has
                // no gaps, not even in the stretch outside the canvas.
                EXPECT_LE(std::max(std::abs(P.X - Walked[I - 1].X), std::abs(P.Y - Walked[I - 1].Y)), 1);
            }
            if (P.X >= 0 && P.X < 8 && P.Y >= 0 && P.Y < 8) {
                EXPECT_EQ(C.At(P.X, P.Y), Blue);
                ++Inside;
            }
        }
        int Set = 0;
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X)
                Set += C.At(X, Y) == Blue;
        // Each walked point inside was found blue above, so equal counts mean that LineTo set no
        // further pixel and that the walk repeated none.
        EXPECT_EQ(Set, Inside);
        if (!Walked.empty()) {
            EXPECT_EQ(Walked.front().X, From.X);
            EXPECT_EQ(Walked.front().Y, From.Y);
        }
        // The end point must not occur in the walk. For the line of zero length start and end are
        // the same, so this together with the check of the first point forces an empty walk. The
        // init capture is there because C++17 does not let a lambda capture a structured binding
        // by name.
        EXPECT_EQ(
            std::count_if(Walked.begin(), Walked.end(), [&To = To](TPoint P) { return P.X == To.X && P.Y == To.Y; }),
            0);
    }
}

TEST(GdiDCTest, PolygonFillModeOnTheContext)
{
    // Two 4 by 4 squares overlap on pixels 2 and 3. The first call relies on the initial alternate
    // mode, which counts the overlap as outside because two edges are crossed; winding mode adds
    // both turns to 2 and fills it. The null pen keeps outlines from touching the pixels under
    // test.
    Canvas C;
    SelectObject(C.DC, GetStockPen(NULL_PEN));
    SelectObject(C.DC, CreateSolidBrush(Red));
    const TPoint Points[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {6, 2}, {6, 6}, {2, 6}};
    const int Counts[] = {4, 4};
    PolyPolygon(C.DC, Points, Counts, 2);
    EXPECT_EQ(C.At(3, 3), White);
    SetPolyFillMode(C.DC, WINDING);
    PolyPolygon(C.DC, Points, Counts, 2);
    EXPECT_EQ(C.At(3, 3), Red);
    EXPECT_EQ(C.At(6, 6), White);
}

TEST(GdiDCTest, StretchBltMirrorsOnNegativeExtents)
{
    // Source pixels hold the values 1 to 4, so that each copied pixel tells which column it came
    // from.
    Canvas Source(4, 1);
    for (int X = 0; X < 4; ++X)
        Source.Bitmap.SetPixel(X, 0, TColor(X + 1));
    Canvas Target(8, 2);
    // Source origin 3 with width -4 reads columns 3, 2, 1, 0, so the origin is itself the first
    // pixel read. The target then holds 4, 3, 2, 1.
    StretchBlt(Target.DC, 0, 0, 4, 1, Source.DC, 3, 0, -4, 1, SRCCOPY);
    for (int X = 0; X < 4; ++X)
        EXPECT_EQ(Target.At(X, 0), TColor(4 - X));
    // Doubled in both directions.
    StretchBlt(Target.DC, 0, 0, 8, 2, Source.DC, 0, 0, 4, 1, SRCCOPY);
    // At double size a target column x shows source column x / 2: columns 0 and 1 show 1, column 2
    // shows 2 and column 7 shows 4. The single source row fills both target rows.
    EXPECT_EQ(Target.At(0, 1), 1u);
    EXPECT_EQ(Target.At(1, 0), 1u);
    EXPECT_EQ(Target.At(2, 1), 2u);
    EXPECT_EQ(Target.At(7, 0), 4u);
    BitBlt(Target.DC, 1, 1, 2, 1, Source.DC, 2, 0, SRCCOPY);
    EXPECT_EQ(Target.At(1, 1), 3u);
    EXPECT_EQ(Target.At(2, 1), 4u);
}

TEST(GdiDCTest, HalftoneAveragesWhenShrinking)
{
    // Two source pixels shrink onto one. HALFTONE gives the mean of 0 and 0xC8, which is 0x64 in
    // each channel; COLORONCOLOR drops one pixel and here keeps the right one, unchanged.
    Canvas Source(2, 1);
    Source.Bitmap.SetPixel(0, 0, 0);
    Source.Bitmap.SetPixel(1, 0, 0x00C8C8C8);
    Canvas Target(2, 1);
    SetStretchBltMode(Target.DC, HALFTONE);
    StretchBlt(Target.DC, 0, 0, 1, 1, Source.DC, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(Target.At(0, 0), 0x00646464u);
    SetStretchBltMode(Target.DC, COLORONCOLOR);
    StretchBlt(Target.DC, 1, 0, 1, 1, Source.DC, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(Target.At(1, 0), 0x00C8C8C8u);
}

TEST(GdiDCTest, HugeCoordinatesStayWithinTheTarget)
{
    Canvas C;
    SelectObject(C.DC, CreateSolidBrush(Red));
    // Origin plus width is 4294967200, beyond a 32-bit int. Wrapped around, the right edge would
    // be -96 and the area would seem to reach back across the canvas, which the white pixel rules
    // out.
    PatBlt(C.DC, 2147483600, 0, 2147483600, 4, PATCOPY);
    EXPECT_EQ(C.At(7, 0), White);
    // The far edge lies at -2000000000 + 2147483647 = 147483647, so this area does cover the whole
    // canvas.
    PatBlt(C.DC, -2000000000, -2000000000, 2147483647, 2147483647, PATCOPY);
    EXPECT_EQ(C.At(7, 7), Red);
    SetMapMode(C.DC, MM_ANISOTROPIC);
    SetViewportExtEx(C.DC, 1000, 1000, nullptr);
    // Scaling 2000000000 by a viewport extent of 1000 needs far more than 32 bits. Only success is
    // checked here, not pixels.
    EXPECT_TRUE(Rectangle(C.DC, -2000000000, 0, 2000000000, 2000000000));
}

TEST(GdiDCTest, LinesFromFarOutsideDrawTheirPartInsideTheTarget)
{
    struct Case
    {
        TPoint From, To;
        std::vector<std::pair<int, int>> On, Off;
    };
    // The first two lines span 4000000000 units, more than an int holds, so their length cannot be
    // computed in int arithmetic. The points in Off lie directly beside the line and show that
    // clipping a far line does not shift it.
    const Case Cases[] = {
        {{-2000000000, 5}, {2000000000, 5}, {{0, 5}, {7, 5}}, {{0, 4}, {7, 6}}},
        {{3, 2000000000}, {3, -2000000000}, {{3, 0}, {3, 7}}, {{2, 0}, {4, 7}}},
        // The diagonal through (0, 0); the end point inside stays left out.
        {{-1000000000, -1000000000}, {6, 6}, {{0, 0}, {5, 5}}, {{6, 6}, {1, 0}}},
    };
    for (const Case &c : Cases) {
        Canvas C;
        // No pen is selected, so the lines come out in the initial black pen.
        MoveToEx(C.DC, c.From.X, c.From.Y, nullptr);
        LineTo(C.DC, c.To.X, c.To.Y);
        for (auto [x, y] : c.On)
            EXPECT_EQ(C.At(x, y), Black) << x << "," << y;
        for (auto [x, y] : c.Off)
            EXPECT_EQ(C.At(x, y), White) << x << "," << y;
    }
}

TEST(GdiDCTest, PaintingA32BitBitmapClearsAlpha)
{
    Canvas C(2, 1, 32);
    // A 32-bit pixel is stored as blue, green, red, alpha. Bytes 3 and 7 are therefore the alpha
    // of the two pixels and byte 2 is the red of the first. Painting the first pixel sets its
    // alpha to 0; the second keeps 0xFF because it is not painted.
    C.Bitmap.ScanLine(0)[3] = 0xFF;
    C.Bitmap.ScanLine(0)[7] = 0xFF;
    FillRect(C.DC, TRect{0, 0, 1, 1}, CreateSolidBrush(Red));
    EXPECT_EQ(C.Bitmap.ScanLine(0)[3], 0);
    EXPECT_EQ(C.Bitmap.ScanLine(0)[7], 0xFF);
    EXPECT_EQ(C.Bitmap.ScanLine(0)[2], 0xFF);
}

TEST(GdiDCTest, ImageTargetsStayOpaque)
{
    // On a QImage painted pixels get alpha 0xFF, the opposite of what a 32-bit GdiBitmap gets in
    // the test above. Pixel (2, 2) lies outside the filled area and stays fully transparent.
    QImage Image(3, 3, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    GdiDC DC(Image);
    FillRect(DC, TRect{0, 0, 2, 2}, CreateSolidBrush(Red));
    EXPECT_EQ(Image.pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(Image.pixel(2, 2), 0u);
}

TEST(GdiDCTest, ServesTheFontCallsToo)
{
    Canvas C;
    TEXTMETRICW Metrics{};
    // The font functions take the context by address, the drawing functions by reference; both
    // work on the same object.
    EXPECT_TRUE(GetTextMetricsW(&C.DC, &Metrics));
    EXPECT_GT(Metrics.tmHeight, 0);
}

TEST(GdiDCTest, PathsBecomeRegions)
{
    Canvas C;
    // Between BeginPath and EndPath the calls only record. CloseFigure adds the edge from (0, 4)
    // back to (0, 0), and the path can be converted only after EndPath.
    BeginPath(C.DC);
    MoveToEx(C.DC, 0, 0, nullptr);
    LineTo(C.DC, 4, 0);
    LineTo(C.DC, 0, 4);
    CloseFigure(C.DC);
    EndPath(C.DC);
    GdiRegion Triangle;
    ASSERT_TRUE(PathToRegion(C.DC, Triangle));
    const TPoint Points[] = {{0, 0}, {4, 0}, {0, 4}};
    EXPECT_TRUE(EqualRgn(Triangle, CreatePolygonRgn(Points, 3, ALTERNATE)));
    // The path is used up.
    EXPECT_FALSE(PathToRegion(C.DC, Triangle));

    BeginPath(C.DC);
    MoveToEx(C.DC, 0, 8, nullptr);
    // The curve starts at the current position (0, 8), so three points suffice: two control points
    // and the end. Its top lies halfway at y = (8 + 0 + 0 + 8) / 8 = 2, which puts (4, 3) just
    // inside and leaves the corners white.
    const TPoint Curve[] = {{0, 0}, {8, 0}, {8, 8}};
    PolyBezierTo(C.DC, Curve, 3);
    CloseFigure(C.DC);
    EndPath(C.DC);
    SelectObject(C.DC, CreateSolidBrush(Red));
    ASSERT_TRUE(FillPath(C.DC));
    EXPECT_EQ(C.At(4, 3), Red);
    EXPECT_EQ(C.At(0, 0), White);
    EXPECT_EQ(C.At(7, 1), White);
}

} // namespace

namespace {

// A 21 by 21 white image with a black one-pixel pen and a red brush.
struct ArcCanvas
{
    // Image is declared before DC because the context draws into it. The colours passed to the pen
    // and brush are TColor values, hence 0x0000FF for red.
    ArcCanvas() : Image(21, 21, QImage::Format_RGB32), DC(Image)
    {
        Image.fill(Qt::white);
        SelectObject(DC, CreatePen(PS_SOLID, 1, 0x000000));
        SelectObject(DC, CreateSolidBrush(0x0000FF));
    }
    // The three queries mask out the top byte, which is 0xFF in an RGB32 image, and compare the
    // rest in QImage's order with red on top.
    bool Black(int x, int y) const { return (Image.pixel(x, y) & 0xFFFFFF) == 0; }
    bool Red(int x, int y) const { return (Image.pixel(x, y) & 0xFFFFFF) == 0xFF0000; }
    bool White(int x, int y) const { return (Image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }
    QImage Image;
    GdiDC DC;
};

} // namespace

TEST(GdiDCTest, ArcRunsCounterClockwiseBetweenTheRays)
{
    // The circle through the centres of the box's outer pixels: centre (10, 10), radius 10.
    struct Case
    {
        // The first pair is a point on the start ray, the second a point on the end ray; both rays
        // leave from the centre of the box.
        int xs, ys, xe, ye;
        std::vector<std::pair<int, int>> On, Off;
    };
    const Case cases[] = {
        // From the right to the top: the upper right quarter.
        {20, 10, 10, 0, {{17, 3}}, {{3, 3}, {3, 17}, {17, 17}}},
        // From the top to the right: three quarters through the left and the bottom.
        {10, 0, 20, 10, {{3, 3}, {3, 17}, {17, 17}}, {{17, 3}}},
        // Rays through points far outside the circle count only by their direction.
        {100, 100, -100, 100, {{20, 10}, {10, 0}, {0, 10}}, {{10, 19}}},
    };
    for (const Case &c : cases) {
        ArcCanvas a;
        EXPECT_TRUE(Arc(a.DC, 0, 0, 21, 21, c.xs, c.ys, c.xe, c.ye));
        // Points such as (17, 3) lie 9.9 from the centre, not exactly 10, so the neighbour one
        // step towards the middle column counts as a hit too.
        for (auto [x, y] : c.On)
            EXPECT_TRUE(a.Black(x, y) || a.Black(x + (x < 10 ? 1 : -1), y)) << x << "," << y;
        // The check for absence is stricter: the whole 3 by 3 block around the point has to be
        // white, so that an arc passing one pixel beside it is noticed as well.
        for (auto [x, y] : c.Off) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_TRUE(a.White(x + dx, y + dy)) << x << "," << y;
        }
        // Nothing inside the circle.
        EXPECT_TRUE(a.White(10, 10));
    }
}

TEST(GdiDCTest, PieFillsTheSectorAndOutlinesItThroughTheCentre)
{
    ArcCanvas a;
    // The lower right quarter: from the bottom to the right, counter-clockwise.
    EXPECT_TRUE(Pie(a.DC, 0, 0, 21, 21, 10, 20, 20, 10));
    // The point lies about 5.7 from the centre, well inside the sector. The three whites that
    // follow sit in the other quarters.
    EXPECT_TRUE(a.Red(14, 14));
    EXPECT_TRUE(a.White(6, 6));
    EXPECT_TRUE(a.White(6, 14));
    EXPECT_TRUE(a.White(14, 6));
    // The radii are outlined with the pen.
    EXPECT_TRUE(a.Black(15, 10));
    EXPECT_TRUE(a.Black(10, 15));
    // Inside a path bracket nothing is drawn.
    ArcCanvas b;
    // The same sector is recorded as a path. The canvas stays white until FillPath paints it with
    // the brush.
    BeginPath(b.DC);
    Pie(b.DC, 0, 0, 21, 21, 10, 20, 20, 10);
    EndPath(b.DC);
    EXPECT_TRUE(b.White(14, 14));
    EXPECT_TRUE(FillPath(b.DC));
    EXPECT_TRUE(b.Red(14, 14));
    EXPECT_TRUE(b.White(6, 6));
    // A box far beyond the target draws what falls inside and stays quick.
    ArcCanvas c;
    // The box is 4000000000 wide, more than an int holds, and its centre is (0, 0). The two rays
    // of the Arc call coincide. Both calls are checked for success only.
    EXPECT_TRUE(Pie(c.DC, -2000000000, -2000000000, 2000000000, 2000000000, 1, 0, 0, -1));
    EXPECT_TRUE(Arc(c.DC, -2000000000, -2000000000, 2000000000, 2000000000, 0, 1, 0, 1));
}

TEST(GdiDCTest, ChordFillsTheSegmentBetweenTheArcsEnds)
{
    // The upper right quarter of the circle about (10, 10), closed by the line x - y = 10.
    ArcCanvas a;
    // Pixel (16, 4) has x - y = 12 and lies about 8.5 from the centre, so it is inside the
    // segment; (15, 5) is on the closing line. (13, 7) has x - y = 6 and stays white, although a
    // pie between the same rays would fill it.
    EXPECT_TRUE(Chord(a.DC, 0, 0, 21, 21, 20, 10, 10, 0));
    EXPECT_TRUE(a.Red(16, 4));
    EXPECT_TRUE(a.Black(15, 5));
    for (auto [x, y] : {std::pair{10, 10}, {13, 7}, {4, 4}, {16, 16}})
        EXPECT_TRUE(a.White(x, y)) << x << "," << y;
    ArcCanvas b;
    BeginPath(b.DC);
    Chord(b.DC, 0, 0, 21, 21, 20, 10, 10, 0);
    EndPath(b.DC);
    EXPECT_TRUE(b.White(16, 4));
    EXPECT_TRUE(FillPath(b.DC));
    EXPECT_TRUE(b.Red(16, 4));
    EXPECT_TRUE(b.White(12, 8));
}

TEST(GdiDCTest, PolyBezierStartsAtItsFirstPointAndKeepsTheCurrentPosition)
{
    ArcCanvas a;
    // The current position is parked far from the curve so that any use of it would show. Pixel
    // (17, 11) is the midpoint between the curve's end (14, 2) and (20, 20).
    MoveToEx(a.DC, 20, 20, nullptr);
    const TPoint Straight[] = {{2, 2}, {6, 2}, {10, 2}, {14, 2}};
    EXPECT_TRUE(PolyBezier(a.DC, Straight, 4));
    for (int x = 2; x < 14; ++x)
        EXPECT_TRUE(a.Black(x, 2)) << x;
    EXPECT_EQ(a.DC.CurrentPos.X, 20);
    EXPECT_EQ(a.DC.CurrentPos.Y, 20);
    // Nothing runs from the current position.
    EXPECT_TRUE(a.White(17, 11));
    // Point counts other than 1 + 3n are refused.
    EXPECT_FALSE(PolyBezier(a.DC, Straight, 3));
    // A curve bulges towards its control points.
    ArcCanvas b;
    // The top of this arch lies at y = (20 + 0 + 0 + 20) / 8 = 5. Row 8 is therefore inside and
    // row 3 outside, although both control points sit at row 0: the curve is drawn towards them
    // without reaching them.
    const TPoint Arch[] = {{0, 20}, {0, 0}, {20, 0}, {20, 20}};
    BeginPath(b.DC);
    PolyBezier(b.DC, Arch, 4);
    CloseFigure(b.DC);
    EndPath(b.DC);
    EXPECT_TRUE(FillPath(b.DC));
    EXPECT_TRUE(b.Red(10, 8));
    EXPECT_TRUE(b.White(10, 3));
    EXPECT_TRUE(b.White(1, 2));
}

TEST(GdiDCTest, PolylineToRunsFromTheCurrentPositionAndMovesIt)
{
    ArcCanvas a;
    MoveToEx(a.DC, 2, 2, nullptr);
    const TPoint Points[] = {{12, 2}, {12, 12}};
    EXPECT_TRUE(PolylineTo(a.DC, Points, 2));
    // The corner at (12, 2) ends the first segment and starts the second, so only the very last
    // point is missing from the drawn line.
    EXPECT_TRUE(a.Black(2, 2));
    EXPECT_TRUE(a.Black(11, 2));
    EXPECT_TRUE(a.Black(12, 11));
    // The last point is left out, as LineTo leaves it out, and becomes the current position.
    EXPECT_TRUE(a.White(12, 12));
    EXPECT_EQ(a.DC.CurrentPos.X, 12);
    EXPECT_EQ(a.DC.CurrentPos.Y, 12);
    ArcCanvas b;
    BeginPath(b.DC);
    MoveToEx(b.DC, 2, 2, nullptr);
    PolylineTo(b.DC, Points, 2);
    // Closing adds the diagonal from (12, 12) to (2, 2). The triangle lies above it, where x is
    // greater than y, so (10, 5) is filled and (4, 10) is not.
    CloseFigure(b.DC);
    EndPath(b.DC);
    EXPECT_TRUE(b.White(10, 5));
    EXPECT_TRUE(FillPath(b.DC));
    EXPECT_TRUE(b.Red(10, 5));
    EXPECT_TRUE(b.White(4, 10));
}

TEST(GdiDCTest, GeometricPensTakeTheirWidthColourCapsAndJoins)
{
    // A line seven pixels wide from (10, 10) to (20, 10); (8, 10) lies two pixels before its
    // start, (7, 7) diagonally beyond the round cap's reach but inside a square cap.
    struct Case
    {
        DWORD Cap;
        bool Before, Corner;
    };
    const LOGBRUSH Solid{BS_SOLID, Red, 0};
    for (const Case &c : {Case{PS_ENDCAP_ROUND, true, false}, Case{PS_ENDCAP_SQUARE, true, true},
                          Case{PS_ENDCAP_FLAT, false, false}}) {
        // Half the width is 3.5. Pixel (7, 7) is 3 left and 3 up from the start, about 4.24 away,
        // so a round cap misses it, while a square cap reaches 3.5 in each direction. A flat cap
        // adds nothing before x = 10.
        Canvas C(30, 21);
        SelectObject(C.DC, ExtCreatePen(PS_GEOMETRIC | PS_SOLID | c.Cap, 7, &Solid, 0, nullptr));
        MoveToEx(C.DC, 10, 10, nullptr);
        LineTo(C.DC, 20, 10);
        EXPECT_EQ(C.At(15, 8), Red) << c.Cap;
        EXPECT_EQ(C.At(15, 12), Red) << c.Cap;
        EXPECT_EQ(C.At(15, 16), White) << c.Cap;
        EXPECT_EQ(C.At(8, 10) == Red, c.Before) << c.Cap;
        EXPECT_EQ(C.At(7, 7) == Red, c.Corner) << c.Cap;
    }
    // The width is in logical units.
    Canvas M(30, 30);
    // Five logical units at scale two make a line ten pixels thick around device row 14, roughly
    // rows 9 to 19. Rows 10 and 18 are inside it and row 21 is not.
    SetMapMode(M.DC, MM_ANISOTROPIC);
    SetWindowExtEx(M.DC, 1, 1, nullptr);
    SetViewportExtEx(M.DC, 2, 2, nullptr);
    SelectObject(M.DC, ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 5, &Solid, 0, nullptr));
    MoveToEx(M.DC, 2, 7, nullptr);
    LineTo(M.DC, 12, 7);
    EXPECT_EQ(M.At(14, 10), Red);
    EXPECT_EQ(M.At(14, 18), Red);
    EXPECT_EQ(M.At(14, 21), White);
    // A null brush, a user dash pattern or a cosmetic pen.
    const LOGBRUSH Hollow{BS_NULL, Red, 0};
    // A geometric pen with a null brush or with a dash pattern of its own comes back as a null
    // pen. A cosmetic pen is one pixel wide whatever width is passed, here 5.
    EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC, 5, &Hollow, 0, nullptr).Style, PS_NULL);
    const DWORD Dashes[] = {2, 2};
    EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC, 5, &Solid, 2, Dashes).Style, PS_NULL);
    EXPECT_EQ(ExtCreatePen(PS_COSMETIC, 5, &Solid, 0, nullptr).Width, 1);
}

TEST(GdiDCTest, FloodFillsStopAtTheBorderOrKeepToTheSurface)
{
    Canvas C(12, 12);
    SelectObject(C.DC, GetStockBrush(NULL_BRUSH));
    Rectangle(C.DC, 2, 2, 9, 9); // black outline on pixels 2 and 8
    SelectObject(C.DC, CreateSolidBrush(Red));
    // Starting on the border colour itself fills nothing and answers false. The second call starts
    // inside the frame and spreads over pixels 3 to 7 up to the black outline.
    EXPECT_FALSE(FloodFill(C.DC, 2, 5, Black));
    EXPECT_TRUE(FloodFill(C.DC, 5, 5, Black));
    EXPECT_EQ(C.At(3, 3), Red);
    EXPECT_EQ(C.At(7, 7), Red);
    EXPECT_EQ(C.At(2, 2), Black);
    EXPECT_EQ(C.At(1, 1), White);
    // The surface of white outside the frame, kept to the left half by the clip.
    const GdiRegion Half = CreateRectRgn(0, 0, 6, 12);
    SelectClipRgn(C.DC, &Half);
    SelectObject(C.DC, CreateSolidBrush(Blue));
    // The first start point is white but lies outside the clip; the second is inside the clip but
    // has been red since the fill above. Either reason is enough for a refusal.
    EXPECT_FALSE(ExtFloodFill(C.DC, 10, 10, White, FLOODFILLSURFACE));
    EXPECT_FALSE(ExtFloodFill(C.DC, 4, 4, White, FLOODFILLSURFACE));
    // From the corner the fill runs around the frame through the white margin. It stops at column
    // 6 because of the clip, not because of a colour, and the frame keeps it away from the red
    // inside.
    EXPECT_TRUE(ExtFloodFill(C.DC, 0, 0, White, FLOODFILLSURFACE));
    EXPECT_EQ(C.At(0, 11), Blue);
    EXPECT_EQ(C.At(5, 0), Blue);
    EXPECT_EQ(C.At(6, 0), White);
    EXPECT_EQ(C.At(4, 4), Red);
    EXPECT_EQ(C.At(2, 4), Black);
}

TEST(GdiDCTest, TransparentBlitsLeaveTheDestinationWhereTheKeyOrMaskSaySo)
{
    // A 4 x 4 source: red on the left half, white on the right; stretched onto 8 x 8 of blue.
    Canvas Source(4, 4);
    FillRect(Source.DC, TRect{0, 0, 2, 4}, CreateSolidBrush(Red));
    Canvas Mask(4, 4);
    FillRect(Mask.DC, TRect{0, 0, 4, 2}, CreateSolidBrush(Black)); // black rows: the source shows
    Canvas Keyed(8, 8), Masked(8, 8);
    for (Canvas *C : {&Keyed, &Masked})
        FillRect(C->DC, TRect{0, 0, 8, 8}, CreateSolidBrush(Blue));
    // Target pixels map back by halving: (3, 6) reads source (1, 3), which is red, and (6, 1)
    // reads (3, 0), which equals the key and leaves the blue.
    EXPECT_TRUE(TransparentBlt(Keyed.DC, 0, 0, 8, 8, Source.DC, 0, 0, 4, 4, White));
    EXPECT_EQ(Keyed.At(1, 1), Red);
    EXPECT_EQ(Keyed.At(3, 6), Red);
    EXPECT_EQ(Keyed.At(6, 1), Blue);
    // Unlike StretchBlt, a negative width does not mirror here; the call is refused.
    EXPECT_FALSE(TransparentBlt(Keyed.DC, 8, 0, -8, 8, Source.DC, 0, 0, 4, 4, White));
    // Here only the mask decides. (6, 1) reads white from the source and copies it, since mask row
    // 0 is black; (1, 6) falls on mask row 3, which is white, so the blue stays.
    EXPECT_TRUE(TransparentStretchBlt(Masked.DC, 0, 0, 8, 8, Source.DC, 0, 0, 4, 4, Mask.DC, 0, 0));
    EXPECT_EQ(Masked.At(1, 1), Red);
    EXPECT_EQ(Masked.At(6, 1), White);
    EXPECT_EQ(Masked.At(1, 6), Blue);
    EXPECT_EQ(Masked.At(6, 6), Blue);
}

namespace {

// A white canvas with a 20-pixel DejaVu Sans selected.
struct TextCanvas : Canvas
{
    explicit TextCanvas(int W = 100, int H = 40) : Canvas(W, H)
    {
        // Zeroing the structure also provides the terminating null after the copied face name. The
        // negative height asks for a character height of 20 rather than a cell height of 20.
        LOGFONTW lf{};
        lf.lfHeight = -20;
        const QString Face = QStringLiteral("DejaVu Sans");
        std::copy(Face.utf16(), Face.utf16() + Face.size(), lf.lfFaceName);
        Font = CreateFontIndirectW(&lf);
        Old = SelectObject(&DC, Font);
    }
    ~TextCanvas()
    {
        // The previous font goes back first, so that the font being deleted is no longer selected.
        // The base class and its DC are still alive at this point because they are destroyed after
        // this body.
        SelectObject(&DC, Old);
        DeleteObject(Font);
    }
    // Bounds of the pixels in Color, empty when there are none.
    QRect Ink(TColor Color = Black) const
    {
        QRect Box;
        for (int y = 0; y < Bitmap.Height(); ++y)
            for (int x = 0; x < Bitmap.Width(); ++x)
                if (At(x, y) == Color)
                    Box |= QRect(x, y, 1, 1);
        return Box;
    }
    SIZE Extent(const QString &Text)
    {
        SIZE s{0, 0};
        GetTextExtentPoint32W(&DC, reinterpret_cast<const WCHAR *>(Text.utf16()), int(Text.size()), &s);
        return s;
    }
    HFONT Font = nullptr;
    HFONT Old = nullptr;
};

// The pointer refers to the string's own buffer and is valid only while Text lives. Passing a
// temporary is fine within one call, since the temporary lasts to the end of the full expression.
const WCHAR *W(const QString &Text)
{
    return reinterpret_cast<const WCHAR *>(Text.utf16());
}

} // namespace

TEST(GdiDCTest, TextOutDrawsGlyphsInTheCellAndFillsItWhenOpaque)
{
    const QString H = QStringLiteral("H");
    TextCanvas T(60, 40);
    // The extent gives the cell, which is larger than the letter. The checks below place the ink
    // within the cell and expect the cell's top left corner to stay free of it.
    const SIZE Cell = T.Extent(H);
    ASSERT_GT(Cell.cy, 15);
    SetBkMode(T.DC, TRANSPARENT);
    EXPECT_TRUE(TextOutW(T.DC, 10, 5, W(H), 1));
    const QRect Ink = T.Ink();
    ASSERT_FALSE(Ink.isEmpty());
    EXPECT_GE(Ink.left(), 10);
    EXPECT_LE(Ink.right(), 10 + Cell.cx);
    EXPECT_GE(Ink.top(), 5);
    EXPECT_LE(Ink.bottom(), 5 + Cell.cy);
    // A capital of a 20-pixel font.
    EXPECT_NEAR(Ink.height(), 15, 2);
    EXPECT_EQ(T.At(10, 5), White);

    TextCanvas O(60, 40);
    SetBkColor(O.DC, Blue);
    SetTextColor(O.DC, Red);
    // A new context starts in opaque mode, so the text call itself fills the cell with the
    // background colour. The fill ends at the cell's last pixel, and the ink keeps the height it
    // had in transparent mode.
    EXPECT_EQ(GetBkMode(O.DC), OPAQUE);
    TextOutW(O.DC, 10, 5, W(H), 1);
    EXPECT_EQ(O.At(10, 5), Blue);
    EXPECT_EQ(O.At(10 + Cell.cx - 1, 5 + Cell.cy - 1), Blue);
    EXPECT_EQ(O.At(10 + Cell.cx + 1, 5), White);
    EXPECT_EQ(O.Ink(Red).height(), Ink.height());
}

TEST(GdiDCTest, TextFollowsTheMappingWithUprightGlyphs)
{
    const QString H = QStringLiteral("H");
    // Twice the size: the reference point and the glyphs scale.
    TextCanvas Big(100, 80);
    SetBkMode(Big.DC, TRANSPARENT);
    SetMapMode(Big.DC, MM_ANISOTROPIC);
    SetWindowExtEx(Big.DC, 1, 1, nullptr);
    SetViewportExtEx(Big.DC, 2, 2, nullptr);
    // The reference point (5, 5) lands on device (10, 10), and the capital grows from about 15 to
    // about 30 pixels.
    TextOutW(Big.DC, 5, 5, W(H), 1);
    const QRect Ink = Big.Ink();
    EXPECT_GE(Ink.top(), 10);
    EXPECT_NEAR(Ink.height(), 30, 3);
    // Both axes turned: the reference point moves, the glyphs still grow right and down from it.
    TextCanvas Turned(60, 40);
    SetBkMode(Turned.DC, TRANSPARENT);
    SetMapMode(Turned.DC, MM_ANISOTROPIC);
    SetWindowExtEx(Turned.DC, 1, 1, nullptr);
    SetViewportExtEx(Turned.DC, -1, -1, nullptr);
    SetViewportOrgEx(Turned.DC, 59, 39, nullptr);
    // With extents of -1 and the origin at (59, 39), the point (40, 30) lands on 59 - 40 = 19 and
    // 39 - 30 = 9. The ink starts from there with its usual height, so the glyph is neither
    // mirrored nor moved to the other side.
    TextOutW(Turned.DC, 40, 30, W(H), 1);
    const QRect Up = Turned.Ink();
    ASSERT_FALSE(Up.isEmpty());
    EXPECT_GE(Up.left(), 19);
    EXPECT_GE(Up.top(), 9);
    EXPECT_NEAR(Up.height(), 15, 2);
}

TEST(GdiDCTest, ExtTextOutFillsAndClipsToItsRectangle)
{
    const QString Text = QStringLiteral("HHHHHH");
    TextCanvas T;
    SetBkMode(T.DC, TRANSPARENT);
    SetBkColor(T.DC, Blue);
    const TRect R{0, 0, 30, 40};
    // ETO_OPAQUE fills the rectangle with the background colour even though the background mode is
    // transparent. The clip cuts the six letters at column 30, so the last black pixel is at most
    // 29.
    EXPECT_TRUE(ExtTextOutW(T.DC, 5, 5, ETO_OPAQUE | ETO_CLIPPED, &R, W(Text), int(Text.size()), nullptr));
    EXPECT_EQ(T.At(1, 38), Blue);
    EXPECT_EQ(T.At(31, 38), White);
    const QRect Ink = T.Ink();
    EXPECT_LT(Ink.right(), 30);
    EXPECT_GT(Ink.right(), 20);
    // Without the clip the text runs on; with advances of its own each letter keeps its place.
    TextCanvas U;
    SetBkMode(U.DC, TRANSPARENT);
    ExtTextOutW(U.DC, 5, 5, ETO_OPAQUE, &R, W(Text), int(Text.size()), nullptr);
    EXPECT_GT(U.Ink().right(), 40);
    TextCanvas V;
    SetBkMode(V.DC, TRANSPARENT);
    const int Dx[] = {30, 30};
    ExtTextOutW(V.DC, 5, 5, 0, nullptr, W(Text), 2, Dx);
    EXPECT_EQ(V.Ink().left(), T.Ink().left());
    // The second letter starts 30 pixels after the first. The ink therefore spans 30 plus one
    // letter without its side margins, which are taken as about 3 pixels.
    EXPECT_NEAR(V.Ink().right() - V.Ink().left(), 30 + T.Extent(QStringLiteral("H")).cx - 3, 3);
}

TEST(GdiDCTest, DrawTextAlignsInItsRectangleAndAnswersTheHeight)
{
    const QString Text = QStringLiteral("HI");
    struct Case
    {
        UINT Format;
        int Left, Top; // the cell, in pixels of a 100 x 40 rectangle
    };
    TextCanvas Probe;
    const SIZE Cell = Probe.Extent(Text);
    const int Across = 100 - Cell.cx, Down = 40 - Cell.cy;
    const Case Cases[] = {
        {DT_LEFT | DT_TOP, 0, 0},
        {DT_CENTER | DT_VCENTER, Across / 2, Down / 2},
        {DT_RIGHT | DT_BOTTOM, Across, Down},
        // Vertical alignment needs a single line.
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, Across, Down},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, Across / 2, Down / 2},
    };
    // Where the ink lies in its cell.
    TextCanvas Ref;
    SetBkMode(Ref.DC, TRANSPARENT);
    TextOutW(Ref.DC, 0, 0, W(Text), int(Text.size()));
    // The ink's offset within a cell drawn at (0, 0) is added to each expected cell position, so
    // the comparison needs no knowledge of the font's margins.
    const QRect InCell = Ref.Ink();
    for (const Case &c : Cases) {
        TextCanvas T;
        TRect R{0, 0, 100, 40};
        const int Height = DrawTextW(T.DC, W(Text), -1, &R, c.Format);
        const bool Single = c.Format & DT_SINGLELINE;
        const int Top = Single ? c.Top : 0;
        // For centred or bottom-aligned single lines the answer is the distance from the
        // rectangle's top to the text's bottom, not just the line height. With DT_BOTTOM that is
        // (40 - Cell.cy) + Cell.cy = 40.
        EXPECT_EQ(Height, Single && (c.Format & (DT_VCENTER | DT_BOTTOM)) ? Top + Cell.cy : Cell.cy)
            << c.Format;
        const QRect Ink = T.Ink();
        EXPECT_NEAR(Ink.left(), c.Left + InCell.left(), 1) << c.Format;
        EXPECT_NEAR(Ink.top(), Top + InCell.top(), 1) << c.Format;
    }
}

TEST(GdiDCTest, DrawTextBreaksClipsAndMeasures)
{
    TextCanvas T;
    const SIZE Two = T.Extent(QStringLiteral("aa bb"));
    const int Line = T.Extent(QStringLiteral("a")).cy;
    // Measured only: two lines of "aa bb" and "cc", nothing drawn.
    TRect R{10, 5, 10 + Two.cx + 2, 6};
    EXPECT_EQ(DrawTextW(T.DC, W(QStringLiteral("aa bb cc")), -1, &R, DT_WORDBREAK | DT_CALCRECT), 2 * Line);
    EXPECT_EQ(R.Right, 10 + Two.cx);
    EXPECT_EQ(R.Bottom, 5 + 2 * Line);
    EXPECT_TRUE(T.Ink().isEmpty());
    // Line feeds break lines without DT_WORDBREAK.
    TRect F{0, 0, 100, 0};
    // A carriage return followed by a line feed counts as one break, so the text has three lines
    // and not four.
    EXPECT_EQ(DrawTextW(T.DC, W(QStringLiteral("a\r\nb\nc")), -1, &F, DT_CALCRECT), 3 * Line);
    // Ampersands mark mnemonics unless DT_NOPREFIX; a doubled one stays single.
    TRect P{0, 0, 100, 40}, N{0, 0, 100, 40};
    // With prefixes on, "&H&&" measures as "H&": the first ampersand vanishes and the pair becomes
    // one. DT_NOPREFIX measures all four characters.
    DrawTextW(T.DC, W(QStringLiteral("&H&&")), -1, &P, DT_CALCRECT | DT_SINGLELINE);
    DrawTextW(T.DC, W(QStringLiteral("&H&&")), -1, &N, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(P.Right, T.Extent(QStringLiteral("H&")).cx);
    EXPECT_EQ(N.Right, T.Extent(QStringLiteral("&H&&")).cx);
    // Text beyond the rectangle is cut off unless DT_NOCLIP.
    for (bool NoClip : {false, true}) {
        TextCanvas C;
        TRect Narrow{0, 0, 20, 40};
        DrawTextW(C.DC, W(QStringLiteral("HHHHHH")), -1, &Narrow, DT_SINGLELINE | (NoClip ? DT_NOCLIP : 0));
        EXPECT_EQ(C.Ink().right() >= 20, NoClip);
    }
    // Without a rectangle the call draws nothing and answers 0.
    EXPECT_EQ(DrawTextW(T.DC, W(QStringLiteral("x")), -1, nullptr, 0), 0);
}

TEST(GdiDCTest, FocusFramesInvertEveryOtherPixelAndGoAwayWhenDrawnAgain)
{
    Canvas C(10, 10);
    EXPECT_TRUE(DrawFocusRect(C.DC, TRect{1, 1, 9, 9}));
    // Pixels on the frame are inverted where x + y is even: (1, 1) and (8, 2) turn black, (2, 1)
    // and (8, 3) stay white. (4, 4) has an even sum too, but lies inside the one-pixel frame and
    // is left alone.
    EXPECT_EQ(C.At(1, 1), Black);
    EXPECT_EQ(C.At(2, 1), White);
    EXPECT_EQ(C.At(3, 1), Black);
    EXPECT_EQ(C.At(8, 2), Black);
    EXPECT_EQ(C.At(8, 3), White);
    EXPECT_EQ(C.At(4, 4), White);
    EXPECT_EQ(C.At(9, 9), White);
    // Drawing the same frame inverts the same pixels a second time, which restores the canvas
    // without a saved copy.
    DrawFocusRect(C.DC, TRect{1, 1, 9, 9});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(C.At(x, y), White) << x << "," << y;
}

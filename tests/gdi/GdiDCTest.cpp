#include "GdiDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr TColor White = 0x00FFFFFF;
constexpr TColor Red = 0x000000FF;
constexpr TColor Blue = 0x00FF0000;
constexpr TColor Black = 0;

// A small white 24-bit bitmap with its context.
struct Canvas
{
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
    PatBlt(C.DC, 1, 1, 1, 1, PATINVERT);
    EXPECT_EQ(C.At(1, 1), 0u);
    PatBlt(C.DC, 0, 0, 1, 1, DSTINVERT);
    EXPECT_EQ(C.At(0, 0), Black);
    // A negative width runs left from the origin.
    PatBlt(C.DC, 8, 7, -2, 1, BLACKNESS);
    EXPECT_EQ(C.At(6, 7), Black);
    EXPECT_EQ(C.At(7, 7), Black);
    EXPECT_EQ(C.At(5, 7), White);
}

TEST(GdiDCTest, MappingModesRoundTrip)
{
    Canvas C;
    SetMapMode(C.DC, MM_ANISOTROPIC);
    SetWindowExtEx(C.DC, 100, 100, nullptr);
    SetViewportExtEx(C.DC, 50, -25, nullptr);
    SetViewportOrgEx(C.DC, 10, 40, nullptr);
    SetWindowOrgEx(C.DC, 20, 0, nullptr);
    const struct
    {
        TPoint Logical;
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
    TPoint P{30, 5};
    LPtoDP(C.DC, &P, 1);
    EXPECT_EQ(P.X, 30 - 20 + 10);
    EXPECT_EQ(P.Y, 45);
}

TEST(GdiDCTest, IsotropicKeepsUnitsSquare)
{
    Canvas C;
    SetMapMode(C.DC, MM_ISOTROPIC);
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
    EXPECT_EQ(OffsetClipRgn(C.DC, 4, 0), COMPLEXREGION);
    EXPECT_EQ(IntersectClipRect(C.DC, 0, 0, 8, 1), SIMPLEREGION);
    TRect Box;
    GetClipBox(C.DC, Box);
    EXPECT_EQ(Box, (TRect{4, 0, 8, 1}));
    SelectClipRgn(C.DC, nullptr);
    GdiRegion None;
    EXPECT_EQ(GetClipRgn(C.DC, None), 0);
}

TEST(GdiDCTest, FiguresWithPenAndWithNullPen)
{
    Canvas C;
    SelectObject(C.DC, CreatePen(PS_SOLID, 1, Black));
    SelectObject(C.DC, CreateSolidBrush(Red));
    Rectangle(C.DC, 0, 0, 4, 4);
    EXPECT_EQ(C.At(0, 0), Black);
    EXPECT_EQ(C.At(3, 3), Black);
    EXPECT_EQ(C.At(1, 2), Red);
    EXPECT_EQ(C.At(4, 4), White);

    // The null pen draws the figure one pixel smaller.
    Canvas N;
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
    LineTo(C.DC, 5, 6);
    EXPECT_EQ(C.At(5, 2), Blue);
    EXPECT_EQ(C.At(5, 5), Blue);
    EXPECT_EQ(C.At(5, 6), White);
}

// The walk visits exactly the pixels a one-pixel LineTo sets, in drawing order.
TEST(GdiDCTest, LineDDAWalksThePixelsOfLineTo)
{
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
            if (I > 0)
                EXPECT_LE(std::max(std::abs(P.X - Walked[I - 1].X), std::abs(P.Y - Walked[I - 1].Y)), 1);
            if (P.X >= 0 && P.X < 8 && P.Y >= 0 && P.Y < 8) {
                EXPECT_EQ(C.At(P.X, P.Y), Blue);
                ++Inside;
            }
        }
        int Set = 0;
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X)
                Set += C.At(X, Y) == Blue;
        EXPECT_EQ(Set, Inside);
        if (!Walked.empty()) {
            EXPECT_EQ(Walked.front().X, From.X);
            EXPECT_EQ(Walked.front().Y, From.Y);
        }
        EXPECT_EQ(
            std::count_if(Walked.begin(), Walked.end(), [&](TPoint P) { return P.X == To.X && P.Y == To.Y; }),
            0);
    }
}

TEST(GdiDCTest, PolygonFillModeOnTheContext)
{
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
    Canvas Source(4, 1);
    for (int X = 0; X < 4; ++X)
        Source.Bitmap.SetPixel(X, 0, TColor(X + 1));
    Canvas Target(8, 2);
    StretchBlt(Target.DC, 0, 0, 4, 1, Source.DC, 3, 0, -4, 1, SRCCOPY);
    for (int X = 0; X < 4; ++X)
        EXPECT_EQ(Target.At(X, 0), TColor(4 - X));
    // Doubled in both directions.
    StretchBlt(Target.DC, 0, 0, 8, 2, Source.DC, 0, 0, 4, 1, SRCCOPY);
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
    PatBlt(C.DC, 2147483600, 0, 2147483600, 4, PATCOPY);
    EXPECT_EQ(C.At(7, 0), White);
    PatBlt(C.DC, -2000000000, -2000000000, 2147483647, 2147483647, PATCOPY);
    EXPECT_EQ(C.At(7, 7), Red);
    SetMapMode(C.DC, MM_ANISOTROPIC);
    SetViewportExtEx(C.DC, 1000, 1000, nullptr);
    EXPECT_TRUE(Rectangle(C.DC, -2000000000, 0, 2000000000, 2000000000));
}

TEST(GdiDCTest, PaintingA32BitBitmapClearsAlpha)
{
    Canvas C(2, 1, 32);
    C.Bitmap.ScanLine(0)[3] = 0xFF;
    C.Bitmap.ScanLine(0)[7] = 0xFF;
    FillRect(C.DC, TRect{0, 0, 1, 1}, CreateSolidBrush(Red));
    EXPECT_EQ(C.Bitmap.ScanLine(0)[3], 0);
    EXPECT_EQ(C.Bitmap.ScanLine(0)[7], 0xFF);
    EXPECT_EQ(C.Bitmap.ScanLine(0)[2], 0xFF);
}

TEST(GdiDCTest, ImageTargetsStayOpaque)
{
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
    EXPECT_TRUE(GetTextMetricsW(&C.DC, &Metrics));
    EXPECT_GT(Metrics.tmHeight, 0);
}

TEST(GdiDCTest, PathsBecomeRegions)
{
    Canvas C;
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
    ArcCanvas() : Image(21, 21, QImage::Format_RGB32), DC(Image)
    {
        Image.fill(Qt::white);
        SelectObject(DC, CreatePen(PS_SOLID, 1, 0x000000));
        SelectObject(DC, CreateSolidBrush(0x0000FF));
    }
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
        for (auto [x, y] : c.On)
            EXPECT_TRUE(a.Black(x, y) || a.Black(x + (x < 10 ? 1 : -1), y)) << x << "," << y;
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
    EXPECT_TRUE(a.Red(14, 14));
    EXPECT_TRUE(a.White(6, 6));
    EXPECT_TRUE(a.White(6, 14));
    EXPECT_TRUE(a.White(14, 6));
    // The radii are outlined with the pen.
    EXPECT_TRUE(a.Black(15, 10));
    EXPECT_TRUE(a.Black(10, 15));
    // Inside a path bracket nothing is drawn.
    ArcCanvas b;
    BeginPath(b.DC);
    Pie(b.DC, 0, 0, 21, 21, 10, 20, 20, 10);
    EndPath(b.DC);
    EXPECT_TRUE(b.White(14, 14));
    EXPECT_TRUE(FillPath(b.DC));
    EXPECT_TRUE(b.Red(14, 14));
    EXPECT_TRUE(b.White(6, 6));
    // A box far beyond the target draws what falls inside and stays quick.
    ArcCanvas c;
    EXPECT_TRUE(Pie(c.DC, -2000000000, -2000000000, 2000000000, 2000000000, 1, 0, 0, -1));
    EXPECT_TRUE(Arc(c.DC, -2000000000, -2000000000, 2000000000, 2000000000, 0, 1, 0, 1));
}

// Brushes: hatch cells at device size, path gradients, linear gradients with blends and
// preset colours, textures in their wrap modes.

#include "GdiPlusGraphicsTestSupport.h"
#include "GdiPlusImageImpl.h"
#include "GdiPlusPathImpl.h"

#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// These colours are opaque, so a fill with them replaces the pixel under it. White has a second
// part: it is also the expected value where a brush paints nothing on a canvas made without a
// background argument, as in the clamp case of the tiling test and outside the ellipses.
constexpr ARGB White = 0xffffffff;
constexpr ARGB Black = 0xff000000;
constexpr ARGB Red = 0xffff0000;
constexpr ARGB Green = 0xff00ff00;
constexpr ARGB Blue = 0xff0000ff;

// Moves each channel on its own from a to b by the share t: 0 gives a, 1 gives b. The path
// gradient tests mostly write Mix(Blue, Red, share), where the share is 0 at the boundary and 1 at
// the centre. Mix(Black, White, 0.5) works out to 0xff808080.
ARGB Mix(ARGB a, ARGB b, double t)
{
    ARGB out = 0;
    // The shift of 24 mixes alpha along with the colours. Opaque inputs stay opaque, and the
    // preset colour test, which mixes from a transparent red, depends on it.
    for (int shift : {0, 8, 16, 24}) {
        const double v = Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t;
        // The cast cuts off the fraction, so the added half rounds to the nearest step: 127.5
        // becomes 128. This holds for t from 0 to 1, where v can't be negative.
        out |= static_cast<ARGB>(v + 0.5) << shift;
    }
    return out;
}

// Puts the same device pixels to the test at three world scales with and without smoothing. The
// expected colours don't depend on the scale, so a pattern that grew or shrank with the world
// transform would fail.
TEST(GdiPlusBrush, HatchCellsAreEightDevicePixelsWhateverTheScale)
{
    struct Probe
    {
        int x, y;
        ARGB expected;
    };
    // The cross hatch: a line along the top row and the left column of every 8 × 8 cell.
    const Probe probes[] = {{0, 0, Black},  {8, 3, Black},  {3, 8, Black},  {16, 16, Black}, {4, 4, White},
                            {12, 12, White}, {7, 7, White}, {9, 9, White},  {24, 5, Black},  {31, 31, White}};
    // At scale 4 a cell that followed the world would be 32 pixels wide, and (16, 16) would fall
    // inside it and turn white. At 0.5 it would be 4 pixels wide, and (4, 4) would fall on a line.
    for (const REAL scale : {1.0f, 4.0f, 0.5f}) {
        for (const SmoothingMode smoothing : {SmoothingModeNone, SmoothingModeAntiAlias}) {
            // The grey background is far from both hatch colours, so a probe that the fill missed
            // can't pass as black or white within the tolerance of 4.
            Canvas canvas(32, 32, 0xff808080);
            GdipSetSmoothingMode(canvas.g(), smoothing);
            ASSERT_EQ(GdipScaleWorldTransform(canvas.g(), scale, scale, MatrixOrderPrepend), Ok);
            GpBrush *hatch = nullptr;
            ASSERT_EQ(GdipCreateHatchBrush(HatchStyleCross, Black, White, &hatch), Ok);
            // The holder takes over the raw brush, because a failed ASSERT below returns from the
            // test at once and would skip a delete written at the end.
            BrushPtr holder(hatch);
            // The rectangle is in world units, so dividing by the scale keeps it 200 device pixels
            // wide and high, enough to cover the canvas. It starts before the origin, which keeps
            // its edges out of sight and shows that the cells don't start at the rectangle's
            // corner: at scale 1 they would then have lines at x = 7, where (7, 7) must be white.
            ASSERT_EQ(GdipFillRectangle(canvas.g(), hatch, -1, -1, 200 / scale, 200 / scale), Ok);
            for (const Probe &p : probes)
                EXPECT_TRUE(Near(canvas.At(p.x, p.y), p.expected, 4))
                    << "scale " << scale << " at " << p.x << "," << p.y << " " << Hex(canvas.At(p.x, p.y));
        }
    }
}

// GDI+'s cells, black on white, two bits a pixel from the left, rows from the bottom up:
// 0 white, 1 the grey 0xbfbfbf, 2 the grey 0x151515, 3 black.
constexpr uint16_t GdiPlusHatchCells[53][8] = {
    {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0xffff}, // Horizontal
    {0xc000, 0xc000, 0xc000, 0xc000, 0xc000, 0xc000, 0xc000, 0xc000}, // Vertical
    {0x4006, 0x0019, 0x0064, 0x0190, 0x0640, 0x1900, 0x6400, 0x9001}, // ForwardDiagonal
    {0x9001, 0x6400, 0x1900, 0x0640, 0x0190, 0x0064, 0x0019, 0x4006}, // BackwardDiagonal
    {0xc000, 0xc000, 0xc000, 0xc000, 0xc000, 0xc000, 0xc000, 0xffff}, // Cross
    {0x9006, 0x6419, 0x1964, 0x0690, 0x0690, 0x1964, 0x6419, 0x9006}, // DiagonalCross
    {0x0000, 0x0000, 0x0000, 0x00c0, 0x0000, 0x0000, 0x0000, 0xc000}, // 05Percent
    {0x0000, 0x00c0, 0x0000, 0xc000, 0x0000, 0x00c0, 0x0000, 0xc000}, // 10Percent
    {0x0000, 0x0c0c, 0x0000, 0xc0c0, 0x0000, 0x0c0c, 0x0000, 0xc0c0}, // 20Percent
    {0x0c0c, 0xc0c0, 0x0c0c, 0xc0c0, 0x0c0c, 0xc0c0, 0x0c0c, 0xc0c0}, // 25Percent
    {0x0303, 0xcccc, 0x3030, 0xcccc, 0x0303, 0xcccc, 0x3030, 0xcccc}, // 30Percent
    {0x0333, 0xcccc, 0x3333, 0xcccc, 0x3303, 0xcccc, 0x3333, 0xcccc}, // 40Percent
    {0x3333, 0xcccc, 0x3333, 0xcccc, 0x3333, 0xcccc, 0x3333, 0xcccc}, // 50Percent
    {0x3333, 0xcfcf, 0x3333, 0xfcfc, 0x3333, 0xcfcf, 0x3333, 0xfcfc}, // 60Percent
    {0xf3f3, 0x3f3f, 0xf3f3, 0x3f3f, 0xf3f3, 0x3f3f, 0xf3f3, 0x3f3f}, // 70Percent
    {0xffff, 0xf3f3, 0xffff, 0x3f3f, 0xffff, 0xf3f3, 0xffff, 0x3f3f}, // 75Percent
    {0xffff, 0xfffc, 0xffff, 0xfcff, 0xffff, 0xfffc, 0xffff, 0xfcff}, // 80Percent
    {0x3fff, 0xffff, 0xffff, 0xffff, 0xff3f, 0xffff, 0xffff, 0xffff}, // 90Percent
    {0x0303, 0x0c0c, 0x3030, 0xc0c0, 0x0303, 0x0c0c, 0x3030, 0xc0c0}, // LightDownwardDiagonal
    {0xc0c0, 0x3030, 0x0c0c, 0x0303, 0xc0c0, 0x3030, 0x0c0c, 0x0303}, // LightUpwardDiagonal
    {0xc3c3, 0x0f0f, 0x3c3c, 0xf0f0, 0xc3c3, 0x0f0f, 0x3c3c, 0xf0f0}, // DarkDownwardDiagonal
    {0xc3c3, 0xf0f0, 0x3c3c, 0x0f0f, 0xc3c3, 0xf0f0, 0x3c3c, 0x0f0f}, // DarkUpwardDiagonal
    {0xc00f, 0x003f, 0x00fc, 0x03f0, 0x0fc0, 0x3f00, 0xfc00, 0xf003}, // WideDownwardDiagonal
    {0xf003, 0xfc00, 0x3f00, 0x0fc0, 0x03f0, 0x00fc, 0x003f, 0xc00f}, // WideUpwardDiagonal
    {0xc0c0, 0xc0c0, 0xc0c0, 0xc0c0, 0xc0c0, 0xc0c0, 0xc0c0, 0xc0c0}, // LightVertical
    {0x0000, 0x0000, 0x0000, 0xffff, 0x0000, 0x0000, 0x0000, 0xffff}, // LightHorizontal
    {0x3333, 0x3333, 0x3333, 0x3333, 0x3333, 0x3333, 0x3333, 0x3333}, // NarrowVertical
    {0x0000, 0xffff, 0x0000, 0xffff, 0x0000, 0xffff, 0x0000, 0xffff}, // NarrowHorizontal
    {0xf0f0, 0xf0f0, 0xf0f0, 0xf0f0, 0xf0f0, 0xf0f0, 0xf0f0, 0xf0f0}, // DarkVertical
    {0x0000, 0x0000, 0xffff, 0xffff, 0x0000, 0x0000, 0xffff, 0xffff}, // DarkHorizontal
    {0x0000, 0x0000, 0x0303, 0x0c0c, 0x3030, 0xc0c0, 0x0000, 0x0000}, // DashedDownwardDiagonal
    {0x0000, 0x0000, 0xc0c0, 0x3030, 0x0c0c, 0x0303, 0x0000, 0x0000}, // DashedUpwardDiagonal
    {0x0000, 0x0000, 0x0000, 0x00ff, 0x0000, 0x0000, 0x0000, 0xff00}, // DashedHorizontal
    {0x00c0, 0x00c0, 0x00c0, 0x00c0, 0xc000, 0xc000, 0xc000, 0xc000}, // DashedVertical
    {0x0030, 0x0c00, 0x0003, 0x0300, 0x000c, 0x3000, 0x00c0, 0xc000}, // SmallConfetti
    {0xc0f3, 0x00f0, 0xf000, 0xf3c0, 0x03cf, 0x000f, 0x0f00, 0xcf03}, // LargeConfetti
    {0x03c0, 0x0c30, 0x300c, 0xc003, 0x03c0, 0x0c30, 0x300c, 0xc003}, // ZigZag
    {0xf000, 0x0c33, 0x03c0, 0x0000, 0xf000, 0x0c33, 0x03c0, 0x0000}, // Wave
    {0xc003, 0x300c, 0x0c30, 0x03c0, 0x00c0, 0x0030, 0x000c, 0x0003}, // DiagonalBrick
    {0x00c0, 0x00c0, 0x00c0, 0xffff, 0xc000, 0xc000, 0xc000, 0xffff}, // HorizontalBrick
    {0x3303, 0x0c0c, 0x0330, 0xc0c0, 0x3033, 0x0c0c, 0x3330, 0xc0c0}, // Weave
    {0xff00, 0xff00, 0xff00, 0xff00, 0x3333, 0xcccc, 0x3333, 0xcccc}, // Plaid
    {0xc000, 0x0003, 0xc000, 0x0000, 0x0300, 0x00c0, 0x0300, 0x0000}, // Divot
    {0x0000, 0xc000, 0x0000, 0xc000, 0x0000, 0xc000, 0x0000, 0xcccc}, // DottedGrid
    {0x0000, 0x0c0c, 0x0000, 0x00c0, 0x0000, 0x0c0c, 0x0000, 0xc000}, // DottedDiamond
    {0x0003, 0x0003, 0x000c, 0x00f0, 0x0f00, 0x30c0, 0xc030, 0x000f}, // Shingle
    {0xc3c3, 0xffff, 0x3c3c, 0xffff, 0xc3c3, 0xffff, 0x3c3c, 0xffff}, // Trellis
    {0xffc0, 0xffc0, 0xc3c0, 0x3f3f, 0xc0ff, 0xc0ff, 0xc0c3, 0x3f3f}, // Sphere
    {0xc0c0, 0xc0c0, 0xc0c0, 0xffff, 0xc0c0, 0xc0c0, 0xc0c0, 0xffff}, // SmallGrid
    {0xc3c3, 0x3c3c, 0x3c3c, 0xc3c3, 0xc3c3, 0x3c3c, 0x3c3c, 0xc3c3}, // SmallCheckerBoard
    {0x00ff, 0x00ff, 0x00ff, 0x00ff, 0xff00, 0xff00, 0xff00, 0xff00}, // LargeCheckerBoard
    {0x0003, 0xc00c, 0x3030, 0x0cc0, 0x0300, 0x0cc0, 0x3030, 0xc00c}, // OutlinedDiamond
    {0x0000, 0x0300, 0x0fc0, 0x3ff0, 0xfffc, 0x3ff0, 0x0fc0, 0x0300}, // SolidDiamond
};

// Paints two by two cells of each style and compares them with the table above, pixel by pixel.
// The style number is used directly as the row of the table, so the rows must stay in the order of
// the HatchStyle values.
TEST(GdiPlusBrush, EveryHatchStylePaintsTheCellOfGdiPlus)
{
    // Indexed by the two-bit value of a cell pixel, in the order given at the table: the entries
    // can't be rearranged on their own.
    const ARGB levels[4] = {White, 0xffbfbfbf, 0xff151515, Black};
    for (int style = HatchStyleMin; style <= HatchStyleMax; ++style) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        // Black on white checks the four levels, greys included. Red on blue then shows that the
        // fore and back colours aren't swapped and reach the pure pixels without any rounding.
        for (const auto &[fore, back] : {std::pair{Black, White}, std::pair{Red, Blue}}) {
            GpBrush *hatch = nullptr;
            ASSERT_EQ(GdipCreateHatchBrush(HatchStyle(style), fore, back, &hatch), Ok);
            BrushPtr holder(hatch);
            // At 16 pixels the canvas is two cells wide and high, so the repeat of the cell is
            // checked as well as the cell itself.
            Canvas canvas(16, 16);
            ASSERT_EQ(GdipFillRectangleI(canvas.g(), hatch, 0, 0, 16, 16), Ok);
            // Counting gives one failure with a total per style and colour pair, where an EXPECT
            // in the loop could print up to 256 of them.
            int mismatches = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // The stored rows run from the bottom up, so y = 0 reads entry 7, and the
                    // leftmost pixel sits in the top two bits, so x = 0 shifts by 14. For
                    // DashedHorizontal at y = 0 the entry is 0xff00: x = 0 gives 3, the fore
                    // colour, and x = 4 shifts by 6 and gives 0, the back colour.
                    const int level = (GdiPlusHatchCells[style][7 - y % 8] >> (2 * (7 - x % 8))) & 3;
                    const ARGB c = canvas.At(x, y);
                    // Other colours mix the same way; the pure levels take them unchanged.
                    if (fore == Black)
                        mismatches += !Near(c, levels[level], 1);
                    else if (level == 0 || level == 3)
                        mismatches += c != (level == 3 ? fore : back);
                }
            }
            EXPECT_EQ(mismatches, 0) << Hex(fore);
        }
    }
    // 53 is one past the last row of the table, the first number above the valid styles.
    GpBrush *bad = nullptr;
    EXPECT_EQ(GdipCreateHatchBrush(HatchStyle(53), Red, Blue, &bad), InvalidParameter);
}

// Checks the colour along the way from the boundary to the centre, first with one surround colour
// and then with one for each corner. The same brush serves both parts, so the second part replaces
// the colours that the first one set.
TEST(GdiPlusBrush, PathGradientOnASquare)
{
    const GpPointF square[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    GpBrush *gradient = nullptr;
    ASSERT_EQ(GdipCreatePathGradient(square, 4, WrapModeClamp, &gradient), Ok);
    BrushPtr holder(gradient);
    ASSERT_EQ(GdipSetPathGradientCenterColor(gradient, Red), Ok);
    ARGB surround = Blue;
    // The count goes in by pointer with the number of colours supplied. One colour for four points
    // is accepted and holds for the whole boundary.
    INT count = 1;
    ASSERT_EQ(GdipSetPathGradientSurroundColorsWithCount(gradient, &surround, &count), Ok);
    GpPointF centre{};
    ASSERT_EQ(GdipGetPathGradientCenterPoint(gradient, &centre), Ok);
    // No centre point has been set, so this is the one worked out from the points: their mean, (0
    // + 64 + 64 + 0) / 4 = 32 on both axes.
    EXPECT_FLOAT_EQ(centre.X, 32);
    EXPECT_FLOAT_EQ(centre.Y, 32);

    struct Probe
    {
        int x, y;
        ARGB expected;
        int tolerance;
    };
    // (16, 32) lies 16 of the 32 pixels from the left edge to the centre, and (32, 48) lies
    // half-way between the centre and the bottom edge, so both are an even mix. The corners have a
    // wider tolerance because the colour moves by about 8 of 255 with each pixel towards the
    // centre.
    const Probe probes[] = {
        {0, 0, Blue, 16},  {63, 0, Blue, 16},        {0, 63, Blue, 16},        {63, 63, Blue, 16},
        {32, 32, Red, 12}, {16, 32, Mix(Blue, Red, 0.5), 12}, {32, 48, Mix(Blue, Red, 0.5), 12},
    };
    Canvas canvas(64, 64);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient, 0, 0, 64, 64), Ok);
    for (const Probe &p : probes)
        EXPECT_TRUE(Near(canvas.At(p.x, p.y), p.expected, p.tolerance))
            << p.x << "," << p.y << " " << Hex(canvas.At(p.x, p.y));

    // Surround colours per point: each corner takes its own.
    const ARGB corners[4] = {Red, Green, Blue, White};
    // The colours go to the points in the order in which the points were given: red to (0, 0),
    // green to (64, 0), blue to (64, 64) and white to (0, 64).
    count = 4;
    ASSERT_EQ(GdipSetPathGradientSurroundColorsWithCount(gradient, corners, &count), Ok);
    // A black centre is none of the corner colours, so each corner pixel has to get its colour
    // from its own point. It also pulls the pixels next to the corners slightly darker, which the
    // tolerance of 24 allows for.
    ASSERT_EQ(GdipSetPathGradientCenterColor(gradient, Black), Ok);
    Canvas cornersCanvas(64, 64);
    ASSERT_EQ(GdipFillRectangle(cornersCanvas.g(), gradient, 0, 0, 64, 64), Ok);
    EXPECT_TRUE(Near(cornersCanvas.At(0, 0), Red, 24)) << Hex(cornersCanvas.At(0, 0));
    EXPECT_TRUE(Near(cornersCanvas.At(63, 0), Green, 24)) << Hex(cornersCanvas.At(63, 0));
    EXPECT_TRUE(Near(cornersCanvas.At(63, 63), Blue, 24)) << Hex(cornersCanvas.At(63, 63));
    EXPECT_TRUE(Near(cornersCanvas.At(0, 63), White, 24)) << Hex(cornersCanvas.At(0, 63));

    // Fewer colours than points are accepted, but five for a path of four points are refused.
    INT five = 5;
    const ARGB many[5] = {Red, Red, Red, Red, Red};
    EXPECT_EQ(GdipSetPathGradientSurroundColorsWithCount(gradient, many, &five), InvalidParameter);
}

// Fills an area twice as wide and high as the gradient's square, with tiling and with clamping.
// Inside the square both modes must look alike; beyond it one repeats the gradient and the other
// leaves the canvas as it was.
TEST(GdiPlusBrush, PathGradientTilesOutsideItsBoundary)
{
    const GpPointF square[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    for (const WrapMode mode : {WrapModeTile, WrapModeClamp}) {
        GpBrush *gradient = nullptr;
        ASSERT_EQ(GdipCreatePathGradient(square, 4, mode, &gradient), Ok);
        BrushPtr holder(gradient);
        GdipSetPathGradientCenterColor(gradient, Red);
        ARGB surround = Blue;
        INT count = 1;
        GdipSetPathGradientSurroundColorsWithCount(gradient, &surround, &count);
        Canvas canvas(64, 64);
        ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient, 0, 0, 64, 64), Ok);
        EXPECT_TRUE(Near(canvas.At(16, 16), Red, 16)) << Hex(canvas.At(16, 16));
        // The centre is at 16, so 8 is half-way in from the left edge.
        EXPECT_TRUE(Near(canvas.At(8, 16), Mix(Blue, Red, 0.5), 16)) << Hex(canvas.At(8, 16));
        // (48, 48) and (16, 48) are the centres of neighbouring tiles: 48 - 32 = 16. With tiling
        // they take the centre colour, and with clamping the canvas stays white there.
        const ARGB outside = mode == WrapModeTile ? Red : White;
        EXPECT_TRUE(Near(canvas.At(48, 48), outside, 16)) << mode << " " << Hex(canvas.At(48, 48));
        EXPECT_TRUE(Near(canvas.At(16, 48), outside, 16)) << mode << " " << Hex(canvas.At(16, 48));
    }
}

// Focus scales replace the single centre point by an area that has the full centre colour, and the
// ramp runs over what is left between the boundary and that area.
TEST(GdiPlusBrush, PathGradientFocusScalesWidenTheCentreColour)
{
    const GpPointF square[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    GpBrush *gradient = nullptr;
    ASSERT_EQ(GdipCreatePathGradient(square, 4, WrapModeClamp, &gradient), Ok);
    BrushPtr holder(gradient);
    GdipSetPathGradientCenterColor(gradient, Red);
    ARGB surround = Blue;
    INT count = 1;
    GdipSetPathGradientSurroundColorsWithCount(gradient, &surround, &count);
    // Half of the 64 pixel square gives a focus from 16 to 48 on both axes.
    ASSERT_EQ(GdipSetPathGradientFocusScales(gradient, 0.5f, 0.5f), Ok);
    Canvas canvas(64, 64);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient, 0, 0, 64, 64), Ok);
    // Without the focus this pixel would be 20 / 32 = 0.625 of the way to red, so the pure red
    // comes from the focus.
    EXPECT_TRUE(Near(canvas.At(20, 32), Red, 12)) << Hex(canvas.At(20, 32));  // inside the focus
    // The ramp now ends at 16 and not at 32, so 8 is its middle.
    EXPECT_TRUE(Near(canvas.At(8, 32), Mix(Blue, Red, 0.5), 16)) << Hex(canvas.At(8, 32));

    // Scales that differ keep the centre colour wider across than down.
    ASSERT_EQ(GdipSetPathGradientFocusScales(gradient, 0.5f, 0.0f), Ok);
    Canvas wide(64, 64);
    ASSERT_EQ(GdipFillRectangle(wide.g(), gradient, 0, 0, 64, 64), Ok);
    EXPECT_TRUE(Near(wide.At(20, 32), Red, 12)) << Hex(wide.At(20, 32));
    // With a vertical scale of 0 the focus shrinks to the level line from (16, 32) to (48, 32).
    // Straight down from the top edge the ramp is 32 pixels long, and pixel 20 is at 20 / 32 =
    // 0.625. On the level line itself (20, 32) stays red.
    EXPECT_TRUE(Near(wide.At(32, 20), Mix(Blue, Red, 0.625), 16)) << Hex(wide.At(32, 20));
}

// Runs a plain ramp, blend factors and preset colours through one fill and one probe per case. A
// new brush is made for each case, so no blend carries over into the next.
TEST(GdiPlusBrush, LinearGradientBlendsAndPresetColours)
{
    struct Case
    {
        // A case fills in factors or preset, or neither for the plain ramp. An empty list means
        // that the matching call is skipped. The positions belong to whichever list is filled and
        // must have the same length, since the count passed on is taken from that list alone.
        std::vector<REAL> factors;
        std::vector<REAL> positions;
        std::vector<ARGB> preset;
        int x;
        ARGB expected;
    };
    // Black to white across 0..100, sampled at pixel centres.
    const Case cases[] = {
        {{}, {}, {}, 50, Mix(Black, White, 0.5)},
        {{0, 0.5f, 1}, {0, 0.5f, 1}, {}, 50, Mix(Black, White, 0.5)},
        {{0, 0.8f, 1}, {0, 0.5f, 1}, {}, 50, Mix(Black, White, 0.8)},
        {{0, 0.8f, 1}, {0, 0.5f, 1}, {}, 25, Mix(Black, White, 0.4)},
        {{}, {0, 0.5f, 1}, {Red, Green, Blue}, 50, Green},
        {{}, {0, 0.5f, 1}, {Red, Green, Blue}, 75, Mix(Green, Blue, 0.5)},
    };
    for (const Case &c : cases) {
        const GpRectF rect{0, 0, 100, 10};
        GpBrush *gradient = nullptr;
        ASSERT_EQ(GdipCreateLineBrushFromRect(&rect, Black, White, LinearGradientModeHorizontal, WrapModeTile,
                                              &gradient),
                  Ok);
        BrushPtr holder(gradient);
        // The factors bend the ramp between the two end colours: with 0.8 at the middle, pixel 50
        // is 0.8 of the way to white, and pixel 25, half-way to that position, gets 0.4.
        if (!c.factors.empty()) {
            ASSERT_EQ(GdipSetLineBlend(gradient, c.factors.data(), c.positions.data(), int(c.factors.size())), Ok);
        }
        // Preset colours take the place of the black and white given at creation. Pixel 75 lies
        // half-way between green at 0.5 and blue at 1, so it is an even mix of those two.
        if (!c.preset.empty()) {
            ASSERT_EQ(GdipSetLinePresetBlend(gradient, c.preset.data(), c.positions.data(), int(c.preset.size())), Ok);
        }
        Canvas canvas(100, 10);
        // With the half offset, pixel n covers n to n + 1, so the hundred columns match the
        // gradient's 0 to 100. Pixel 50 is then sampled at 50.5, half a step from the expected
        // value and within the tolerance.
        GdipSetPixelOffsetMode(canvas.g(), PixelOffsetModeHalf);
        ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient, 0, 0, 100, 10), Ok);
        EXPECT_TRUE(Near(canvas.At(c.x, 5), c.expected, 6))
            << "x " << c.x << " got " << Hex(canvas.At(c.x, 5)) << " want " << Hex(c.expected);
    }
}

// The rectangle is deliberately not square. A gradient at a true 45° would put the corner (100, 0)
// at 100 / 150, two thirds of the way, and (0, 50) at one third; the diagonal mode must bring both
// to one half.
TEST(GdiPlusBrush, LinearGradientShapesAndDiagonals)
{
    const GpRectF rect{0, 0, 100, 50};
    GpBrush *gradient = nullptr;
    ASSERT_EQ(GdipCreateLineBrushFromRect(&rect, Black, White, LinearGradientModeForwardDiagonal, WrapModeTile,
                                          &gradient),
              Ok);
    BrushPtr holder(gradient);
    Canvas canvas(100, 50);
    GdipSetPixelOffsetMode(canvas.g(), PixelOffsetModeHalf);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient, 0, 0, 100, 50), Ok);
    // The other two corners lie on the middle line of the diagonal gradient.
    EXPECT_TRUE(Near(canvas.At(99, 0), Mix(Black, White, 0.5), 10)) << Hex(canvas.At(99, 0));
    // Checking both corners matters: a wrong angle moves one towards white and the other towards
    // black.
    EXPECT_TRUE(Near(canvas.At(0, 49), Mix(Black, White, 0.5), 10)) << Hex(canvas.At(0, 49));
    EXPECT_TRUE(Near(canvas.At(1, 1), Black, 10));

    // The triangular shape peaks at the focus with the end colour.
    ASSERT_EQ(GdipSetLineLinearBlend(gradient, 0.5f, 1.0f), Ok);
    INT count = 0;
    GdipGetLineBlendCount(gradient, &count);
    EXPECT_EQ(count, 3);
    // The bell shape is held as a series of points along the curve, so it needs more stops than
    // the triangle. The test asks for more than 3 and leaves the exact number open.
    ASSERT_EQ(GdipSetLineSigmaBlend(gradient, 0.5f, 1.0f), Ok);
    GdipGetLineBlendCount(gradient, &count);
    EXPECT_GT(count, 3);
    // A width of 0 leaves no room for a ramp. This call answers InvalidParameter, where the one
    // that takes an angle answers OutOfMemory, as a later test shows.
    const GpRectF empty{0, 0, 0, 10};
    GpBrush *bad = nullptr;
    EXPECT_EQ(GdipCreateLineBrushFromRect(&empty, Black, White, LinearGradientModeHorizontal, WrapModeTile, &bad),
              InvalidParameter);
}

// The gradient's rectangle is the box around its two points. On an upright or level line one side
// of that box would be 0, so it is widened to the length of the line, half to either side.
TEST(GdiPlusBrush, LineGradientRectangleOfAStraightLineIsASquare)
{
    struct Case
    {
        GpPointF a, b;
        GpRectF want;
    };
    // The upright line of length 10 at x = 0 gets x from -5 to 5. The level line of length 6 at y
    // = 2 starts at y = 2 - 3 = -1. The slanted line keeps its own box of 6 by 8, with the smaller
    // coordinates as the corner although its points run backwards.
    const Case cases[] = {
        {{0, 0}, {0, 10}, {-5, 0, 10, 10}},
        {{4, 2}, {10, 2}, {4, -1, 6, 6}},
        {{10, 20}, {4, 12}, {4, 12, 6, 8}},
    };
    for (const Case &c : cases) {
        GpLineGradient *raw = nullptr;
        ASSERT_EQ(GdipCreateLineBrush(&c.a, &c.b, Black, White, WrapModeTile, &raw), Ok);
        BrushPtr holder(raw);
        GpRectF r{};
        ASSERT_EQ(GdipGetLineRect(raw, &r), Ok);
        EXPECT_FLOAT_EQ(r.X, c.want.X);
        EXPECT_FLOAT_EQ(r.Y, c.want.Y);
        EXPECT_FLOAT_EQ(r.Width, c.want.Width);
        EXPECT_FLOAT_EQ(r.Height, c.want.Height);
    }
}

// Reads the brush's transform into an array that can be compared and kept. The checks are EXPECTs
// because a gtest ASSERT can't be used in a function that returns a value.
std::array<REAL, 6> LineTransform(GpBrush *brush)
{
    GpMatrix *raw = nullptr;
    EXPECT_EQ(GdipCreateMatrix(&raw), Ok);
    MatrixPtr m(raw);
    EXPECT_EQ(GdipGetLineTransform(brush, m.get()), Ok);
    std::array<REAL, 6> e{};
    GdipGetMatrixElements(m.get(), e.data());
    return e;
}

// The elements come in the order m11, m12, m21, m22, dx, dy, so that x' = m11·x + m21·y + dx and
// y' = m12·x + m22·y + dy. The index in the message tells which one is off.
void ExpectElements(const std::array<REAL, 6> &got, const std::array<REAL, 6> &want)
{
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-4) << "element " << i;
}

// The direction of a gradient made from points or an angle is held in its line transform:
// the turn and stretch about the rectangle's centre that carries the rectangle's
// left-to-right ramp onto the gradient.
TEST(GdiPlusBrush, LineTransformHoldsTheDirectionOfPointsAndAngles)
{
    struct Case
    {
        const char *what;
        GpPointF a, b;
        std::array<REAL, 6> transform;
    };
    // For the diagonal the rectangle runs from 1 to 100, with its ramp from (1, 50.5) to (100,
    // 50.5). The transform takes the start to x = 1 - 50.5 + 50.5 = 1 and y = 1 + 50.5 - 50.5 = 1,
    // the first point, and the end to (100, 100). The backwards line is a half turn about (50, 0).
    // The upright one is a quarter turn about (0, 5), the centre of its widened square.
    const Case cases[] = {
        {"diagonal", {1, 1}, {100, 100}, {1, 1, -1, 1, 50.5f, -50.5f}},
        {"level", {0, 0}, {100, 0}, {1, 0, 0, 1, 0, 0}},
        {"backwards", {100, 0}, {0, 0}, {-1, 0, 0, -1, 100, 0}},
        {"upright", {0, 0}, {0, 10}, {0, 1, -1, 0, 5, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GpLineGradient *raw = nullptr;
        ASSERT_EQ(GdipCreateLineBrush(&c.a, &c.b, Black, White, WrapModeTile, &raw), Ok);
        BrushPtr brush(raw);
        ExpectElements(LineTransform(brush.get()), c.transform);
    }

    // An angle of 90° over a square turns the ramp a quarter about the centre.
    const GpRectF square{0, 0, 10, 10};
    GpLineGradient *raw = nullptr;
    ASSERT_EQ(GdipCreateLineBrushFromRectWithAngle(&square, Black, White, 90.0f, 0, WrapModeTile, &raw), Ok);
    BrushPtr turned(raw);
    // A quarter turn about (5, 5) takes (x, y) to (10 - y, x). The ramp from (0, 5) to (10, 5) so
    // becomes one from (5, 0) to (5, 10), top to bottom.
    ExpectElements(LineTransform(turned.get()), {0, 1, -1, 0, 10, 0});
    // The variable can be used again because the turned brush is already in its own holder.
    ASSERT_EQ(GdipCreateLineBrushFromRect(&square, Black, White, LinearGradientModeHorizontal, WrapModeTile, &raw),
              Ok);
    BrushPtr level(raw);
    ExpectElements(LineTransform(level.get()), {1, 0, 0, 1, 0, 0});
}

// The direction made from the points and the changes made by the caller share one matrix. The
// steps below build on one another on the same brush, so each expected matrix depends on the calls
// before it and their order matters.
TEST(GdiPlusBrush, LineTransformChangesActOnTheWholeTransform)
{
    const GpPointF a{0, 0}, b{100, 100};
    GpLineGradient *raw = nullptr;
    ASSERT_EQ(GdipCreateLineBrush(&a, &b, Black, White, WrapModeTile, &raw), Ok);
    BrushPtr brush(raw);
    // Kept so that the call without a matrix can be shown to leave the transform exactly as it was
    // created.
    const std::array<REAL, 6> made = LineTransform(brush.get());
    ExpectElements(made, {1, 1, -1, 1, 50, -50});

    // The diagonal paints as its points say: the other corners lie on the middle line.
    {
        Canvas canvas(100, 100);
        GdipSetPixelOffsetMode(canvas.g(), PixelOffsetModeHalf);
        ASSERT_EQ(GdipFillRectangle(canvas.g(), brush.get(), 0, 0, 100, 100), Ok);
        EXPECT_TRUE(Near(canvas.At(99, 0), Mix(Black, White, 0.5), 10)) << Hex(canvas.At(99, 0));
        EXPECT_TRUE(Near(canvas.At(0, 99), Mix(Black, White, 0.5), 10)) << Hex(canvas.At(0, 99));
        EXPECT_TRUE(Near(canvas.At(2, 2), Black, 12)) << Hex(canvas.At(2, 2));
    }

    // No matrix multiplies by nothing.
    EXPECT_EQ(GdipMultiplyLineTransform(brush.get(), nullptr, MatrixOrderAppend), Ok);
    ExpectElements(LineTransform(brush.get()), made);

    // Appended, the move comes after the turn and simply adds to the offsets: 50 + 5 = 55 and -50
    // + 7 = -43.
    ASSERT_EQ(GdipTranslateLineTransform(brush.get(), 5, 7, MatrixOrderAppend), Ok);
    ExpectElements(LineTransform(brush.get()), {1, 1, -1, 1, 55, -43});
    // Prepended, the scale acts before the rest: it doubles the four turning elements and leaves
    // the offsets alone. Appended, it would double those too, to 110 and -86.
    ASSERT_EQ(GdipScaleLineTransform(brush.get(), 2, 2, MatrixOrderPrepend), Ok);
    ExpectElements(LineTransform(brush.get()), {2, 2, -2, 2, 55, -43});

    GpMatrix *m = nullptr;
    // Set replaces the whole transform, the direction from the points included, so these six
    // numbers must read back unchanged.
    ASSERT_EQ(GdipCreateMatrix2(3, 0, 0, 2, 4, 5, &m), Ok);
    MatrixPtr given(m);
    ASSERT_EQ(GdipSetLineTransform(brush.get(), given.get()), Ok);
    ExpectElements(LineTransform(brush.get()), {3, 0, 0, 2, 4, 5});

    // Reset, the ramp runs left to right across the rectangle (0, 0, 100, 100).
    ASSERT_EQ(GdipResetLineTransform(brush.get()), Ok);
    ExpectElements(LineTransform(brush.get()), {1, 0, 0, 1, 0, 0});
    Canvas canvas(100, 100);
    GdipSetPixelOffsetMode(canvas.g(), PixelOffsetModeHalf);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), brush.get(), 0, 0, 100, 100), Ok);
    // Three rows with the same colours show that nothing of the diagonal is left: with it, (1, 97)
    // would be close to the middle grey and not black.
    for (int y : {2, 50, 97}) {
        EXPECT_TRUE(Near(canvas.At(1, y), Black, 10)) << y << " " << Hex(canvas.At(1, y));
        EXPECT_TRUE(Near(canvas.At(50, y), Mix(Black, White, 0.5), 10)) << y << " " << Hex(canvas.At(50, y));
    }
}

// A negative width or height describes a rectangle that runs left or up from its corner. The
// creation call must accept either one and both together.
TEST(GdiPlusBrush, LineGradientFromARectangleOfAnySign)
{
    const GpRectF rects[] = {{100, 0, -100, 50}, {0, 50, 100, -50}, {100, 50, -100, -50}};
    for (const GpRectF &r : rects) {
        // Starting from null, the check below shows that the call stored a brush.
        GpLineGradient *raw = nullptr;
        EXPECT_EQ(GdipCreateLineBrushFromRect(&r, Black, White, LinearGradientModeVertical, WrapModeTile, &raw), Ok)
            << r.Width << " x " << r.Height;
        EXPECT_NE(raw, nullptr);
        GdipDeleteBrush(raw);
    }
}

// Sides below zero and the clamp mode are accepted here, while a side of exactly 0 fails with
// OutOfMemory, whichever side it is and also when both are.
TEST(GdiPlusBrush, LineGradientWithAngleTakesAnySignAndWrapMode)
{
    struct Case
    {
        GpRectF rect;
        WrapMode wrap;
        Status want;
    };
    const Case cases[] = {
        {{0, 0, -10, 10}, WrapModeTile, Ok},        {{10, 10, -10, -5}, WrapModeTileFlipXY, Ok},
        {{0, 0, 10, 10}, WrapModeClamp, Ok},        {{0, 0, 0, 10}, WrapModeTile, OutOfMemory},
        {{0, 0, 10, 0}, WrapModeTile, OutOfMemory}, {{0, 0, 0, 0}, WrapModeClamp, OutOfMemory},
    };
    for (const Case &c : cases) {
        // The start value is neither null nor a real brush, so a failing call has to write null
        // itself to pass. The pointer is not used before the call has replaced it.
        GpLineGradient *raw = reinterpret_cast<GpLineGradient *>(1);
        EXPECT_EQ(GdipCreateLineBrushFromRectWithAngle(&c.rect, Black, White, 30.0f, 1, c.wrap, &raw), c.want)
            << c.rect.Width << " x " << c.rect.Height;
        if (c.want == Ok) {
            ASSERT_NE(raw, nullptr);
            GdipDeleteBrush(raw);
        } else {
            EXPECT_EQ(raw, nullptr);
        }
    }
}

// The centre comes from the path's points and not from its box. The ellipse starts and ends at its
// rightmost point, which therefore counts twice and draws the centre from 50 to 700 / 13, about
// 53.85. Up and down the points balance, and y stays at 25.
TEST(GdiPlusBrush, PathGradientFromAPathCentresOnTheMeanOfItsPoints)
{
    // The ellipse's 13 points: x sums to 4 × 100 + 2 × 50 + 2 × (50 + 50κ) + 2 × (50 − 50κ) = 700,
    // y to 3 × 25 + 3 × 50 + 2 × (25 + 25κ) + 2 × (25 − 25κ) = 325.
    GpPath *raw = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &raw), Ok);
    PathPtr path(raw);
    ASSERT_EQ(GdipAddPathEllipse(raw, 0, 0, 100, 50), Ok);
    INT points = 0;
    GdipGetPointCount(raw, &points);
    // An ASSERT, because the sums above hold for 13 points alone; with another number the centre
    // checks would mean nothing.
    ASSERT_EQ(points, 13);
    GpPathGradient *gradient = nullptr;
    ASSERT_EQ(GdipCreatePathGradientFromPath(raw, &gradient), Ok);
    BrushPtr holder(gradient);
    GpPointF centre{};
    ASSERT_EQ(GdipGetPathGradientCenterPoint(gradient, &centre), Ok);
    EXPECT_NEAR(centre.X, 700.0 / 13, 1e-3);
    EXPECT_NEAR(centre.Y, 25.0, 1e-3);
}

// A blend of a single factor must be kept as it was given, for path and line gradients alike, and
// not be filled up to a start and an end.
TEST(GdiPlusBrush, OneBlendFactorReadsBackAsOne)
{
    const GpPointF corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    GpPathGradient *path = nullptr;
    ASSERT_EQ(GdipCreatePathGradient(corners, 4, WrapModeClamp, &path), Ok);
    BrushPtr pathHolder(path);
    GpLineGradient *line = nullptr;
    // Corners 0 and 2 make a diagonal line, so the two pixels probed at the end lie near its
    // opposite ends.
    ASSERT_EQ(GdipCreateLineBrush(&corners[0], &corners[2], Black, White, WrapModeTile, &line), Ok);
    BrushPtr lineHolder(line);

    const REAL factor = 0.25f;
    const REAL position = 0.0f;
    ASSERT_EQ(GdipSetPathGradientBlend(path, &factor, &position, 1), Ok);
    ASSERT_EQ(GdipSetLineBlend(line, &factor, &position, 1), Ok);
    INT count = 0;
    ASSERT_EQ(GdipGetPathGradientBlendCount(path, &count), Ok);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(GdipGetLineBlendCount(line, &count), Ok);
    EXPECT_EQ(count, 1);
    REAL got[1] = {};
    // The start value of -1 shows that the position of 0 was really written by the call.
    REAL at[1] = {-1};
    ASSERT_EQ(GdipGetLineBlend(line, got, at, 1), Ok);
    EXPECT_FLOAT_EQ(got[0], 0.25f);
    EXPECT_FLOAT_EQ(at[0], 0.0f);

    // The one factor holds everywhere: a quarter of the way from black to white.
    Canvas canvas(10, 10);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), line, 0, 0, 10, 10), Ok);
    // The plain gradient would be nearly black here and nearly white at (8, 8). With the constant
    // factor both must be about 0xff404040, since 255 × 0.25 = 63.75.
    EXPECT_TRUE(Near(canvas.At(1, 1), Mix(Black, White, 0.25), 4)) << Hex(canvas.At(1, 1));
    EXPECT_TRUE(Near(canvas.At(8, 8), Mix(Black, White, 0.25), 4)) << Hex(canvas.At(8, 8));
}

// Two points enclose no area, but the brush is still created, with one surround colour for each
// point. Both colours are white until they are set.
TEST(GdiPlusBrush, TwoPointPathGradientHasTwoSurroundColours)
{
    const GpPointF ends[] = {{0, 0}, {10, 10}};
    GpPathGradient *two = nullptr;
    ASSERT_EQ(GdipCreatePathGradient(ends, 2, WrapModeClamp, &two), Ok);
    BrushPtr holder(two);
    INT count = 0;
    ASSERT_EQ(GdipGetPathGradientSurroundColorCount(two, &count), Ok);
    EXPECT_EQ(count, 2);
    ARGB colours[2] = {};
    // Goes in as the room in the array and must come back as the number of colours. The array
    // starts at zero, so the white values below have to come from the call.
    INT asked = 2;
    ASSERT_EQ(GdipGetPathGradientSurroundColorsWithCount(two, colours, &asked), Ok);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(colours[0], White);
    EXPECT_EQ(colours[1], White);
}

// Draws a tiny texture over a larger area and reads the first pixels of the copies to its right
// and below it. The pixels of the texture fall one to one on those of the canvas, so the colours
// are compared exactly.
TEST(GdiPlusBrush, TextureWrapModes)
{
    // A 2 × 2 texture: red, green over blue, white.
    QImage pixels(2, 2, QImage::Format_ARGB32);
    pixels.setPixel(0, 0, Red);
    pixels.setPixel(1, 0, Green);
    pixels.setPixel(0, 1, Blue);
    pixels.setPixel(1, 1, White);
    GpImage *image = NewBitmapFromQImage(pixels, PixelFormat32bppARGB);
    ASSERT_NE(image, nullptr);
    struct Case
    {
        WrapMode mode;
        ARGB at20; // pixel (2, 0): the first pixel of the second copy across
        ARGB at02; // pixel (0, 2)
        ARGB at30;
    };
    // Across, the top row reads red, green and then the next copy. Flipped in X that copy is
    // mirrored and starts with green, then red. Flipped in Y the copy below is upside down, so (0,
    // 2) shows blue from the bottom row. Clamped, there is no copy and the background stays.
    const Case cases[] = {
        {WrapModeTile, Red, Red, Green},
        {WrapModeTileFlipX, Green, Red, Red},
        {WrapModeTileFlipY, Red, Blue, Green},
        {WrapModeTileFlipXY, Green, Blue, Red},
        {WrapModeClamp, 0xff808080, 0xff808080, 0xff808080},
    };
    for (const Case &c : cases) {
        GpBrush *texture = nullptr;
        ASSERT_EQ(GdipCreateTexture(image, c.mode, &texture), Ok);
        BrushPtr holder(texture);
        // The grey isn't one of the texture's colours, so untouched pixels can be told from
        // painted ones in the clamp case.
        Canvas canvas(8, 8, 0xff808080);
        ASSERT_EQ(GdipFillRectangle(canvas.g(), texture, 0, 0, 8, 8), Ok);
        EXPECT_EQ(canvas.At(0, 0), Red) << c.mode;
        EXPECT_EQ(canvas.At(1, 1), White) << c.mode;
        EXPECT_EQ(canvas.At(2, 0), c.at20) << c.mode;
        EXPECT_EQ(canvas.At(0, 2), c.at02) << c.mode;
        EXPECT_EQ(canvas.At(3, 0), c.at30) << c.mode;
    }
    // The texture transform moves the tile.
    GpBrush *texture = nullptr;
    ASSERT_EQ(GdipCreateTexture(image, WrapModeTile, &texture), Ok);
    BrushPtr holder(texture);
    // Moved right by one, the tile starts at pixel 1, which turns red. Pixel 0 then falls on the
    // last column of the copy to the left, which is green.
    ASSERT_EQ(GdipTranslateTextureTransform(texture, 1, 0, MatrixOrderPrepend), Ok);
    Canvas canvas(8, 8);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), texture, 0, 0, 8, 8), Ok);
    EXPECT_EQ(canvas.At(1, 0), Red);
    EXPECT_EQ(canvas.At(0, 0), Green);
    GdipDisposeImage(image);
}

// A copy of a solid brush must keep its kind and its colour, alpha included, and must refuse a
// question meant for hatch brushes.
TEST(GdiPlusBrush, CloneAndTypes)
{
    auto solid = MakeSolid(0x80102030);
    GpBrush *copy = nullptr;
    ASSERT_EQ(GdipCloneBrush(solid.get(), &copy), Ok);
    BrushPtr holder(copy);
    ARGB color = 0;
    ASSERT_EQ(GdipGetSolidFillColor(copy, &color), Ok);
    EXPECT_EQ(color, 0x80102030u);
    // Starts as another type, so the check fails if the call leaves it untouched.
    BrushType type = BrushTypeHatchFill;
    ASSERT_EQ(GdipGetBrushType(copy, &type), Ok);
    EXPECT_EQ(type, BrushTypeSolidColor);
    EXPECT_EQ(GdipGetHatchStyle(copy, nullptr), InvalidParameter);
    HatchStyle style{};
    // The line above passes no place for the answer; here there is one, so the refusal can come
    // from nothing but the brush's type.
    EXPECT_EQ(GdipGetHatchStyle(copy, &style), InvalidParameter);
}

// Path gradients around a whole ellipse. The ellipse box puts the centre (80.5, 60.5) on a
// pixel centre, with half-axes 80 across and 50 down, so the share of the way from the centre
// to the boundary is plain at the probed pixels.
BrushPtr EllipseGradient(ARGB centre, ARGB surround)
{
    // Results aren't checked here, since an ASSERT can't be used in a function that returns a
    // value. The callers set the centre point next and must do so: on its own it would be the mean
    // of the path's points, at x = 0.5 + 160 × 7 / 13, about 86.7, and not the middle at 80.5.
    GpPath *raw = nullptr;
    GdipCreatePath(FillModeAlternate, &raw);
    PathPtr path(raw);
    GdipAddPathEllipse(raw, 0.5f, 10.5f, 160, 100);
    GpPathGradient *gradient = nullptr;
    GdipCreatePathGradientFromPath(raw, &gradient);
    BrushPtr holder(gradient);
    GdipSetPathGradientCenterColor(gradient, centre);
    // One colour for the whole boundary; the test with several surround colours sets its own list
    // later.
    INT count = 1;
    GdipSetPathGradientSurroundColorsWithCount(gradient, &surround, &count);
    return holder;
}

// Carries no tolerance of its own: ExpectProbes applies one to the whole list.
struct ColourProbe
{
    int x, y;
    ARGB expected;
};

// Failed probes are reported one by one and the rest still run, so the output shows the shape of
// an error and not just its first pixel. The label tells apart the several calls within a test.
void ExpectProbes(const Canvas &canvas, const std::vector<ColourProbe> &probes, int tolerance,
                  const std::string &label)
{
    for (const ColourProbe &p : probes)
        EXPECT_TRUE(Near(canvas.At(p.x, p.y), p.expected, tolerance))
            << label << " at " << p.x << "," << p.y << ": " << Hex(canvas.At(p.x, p.y)) << " not "
            << Hex(p.expected);
}

// The colour depends on how far a pixel is along the ray from the centre point to the boundary, so
// equal shares give equal colours whatever the length of the ray. The share given to Mix is what
// remains to the boundary.
TEST(GdiPlusBrush, EllipsePathGradientRunsAlongEachRayFromItsCentre)
{
    BrushPtr gradient = EllipseGradient(Red, Blue);
    const GpPointF middle{80.5f, 60.5f};
    ASSERT_EQ(GdipSetPathGradientCenterPoint(gradient.get(), &middle), Ok);
    Canvas canvas(170, 120);
    GdipSetSmoothingMode(canvas.g(), SmoothingModeAntiAlias);
    // The fill stops at x = 150 while the ellipse reaches 160.5. One picture can so show both
    // limits: the brush paints nothing outside its ellipse, and the fill nothing outside its
    // rectangle.
    ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient.get(), 0, 0, 150, 120), Ok);
    ExpectProbes(canvas,
                 {{80, 60, Red},                   // the centre
                  {120, 60, Mix(Blue, Red, 0.5)},  // half-way across
                  {80, 35, Mix(Blue, Red, 0.5)},   // half-way down the shorter axis
                  {104, 80, Mix(Blue, Red, 0.5)},  // on a slant: (24, 20) is (0.3, 0.4) of the axes
                  {2, 60, Mix(Blue, Red, 0.025)},  // 78 of 80: next to the boundary
                  {80, 108, Mix(Blue, Red, 0.04)}, // 48 of 50
                  {4, 14, White},                  // outside the ellipse: nothing painted
                  {155, 60, White}},               // inside the ellipse, outside the fill
                 3, "centred");

    // Off the middle the rays from the centre point are longer on one side: half-way is 50
    // to the right (boundary 100 away) and 30 to the left (60 away).
    const GpPointF left{60.5f, 60.5f};
    ASSERT_EQ(GdipSetPathGradientCenterPoint(gradient.get(), &left), Ok);
    Canvas offCentre(170, 120);
    ASSERT_EQ(GdipFillEllipse(offCentre.g(), gradient.get(), 0.5f, 10.5f, 160, 100), Ok);
    // Pixel 135 is 75 of 100 out to the right, which leaves 0.25 red. Pixel 45 is 15 of 60 out to
    // the left, which leaves 0.75.
    ExpectProbes(offCentre,
                 {{60, 60, Red},
                  {110, 60, Mix(Blue, Red, 0.5)},
                  {30, 60, Mix(Blue, Red, 0.5)},
                  {135, 60, Mix(Blue, Red, 0.25)},
                  {45, 60, Mix(Blue, Red, 0.75)}},
                 3, "off-centre");
}

// Sets three colour courses in turn on one brush, each replacing the last, and reads them along
// the ray to the right, which is 80 pixels long.
TEST(GdiPlusBrush, EllipsePathGradientFollowsBlendsAndPresetColours)
{
    BrushPtr gradient = EllipseGradient(Red, Blue);
    const GpPointF middle{80.5f, 60.5f};
    ASSERT_EQ(GdipSetPathGradientCenterPoint(gradient.get(), &middle), Ok);
    // Probes a quarter, half and three quarters of the way from the centre towards the right.
    auto probes = [](ARGB quarter, ARGB half, ARGB threeQuarters) {
        return std::vector<ColourProbe>{{100, 60, quarter}, {120, 60, half}, {140, 60, threeQuarters}};
    };

    // Blend positions count from the boundary: 0.25 is three quarters of the way out.
    const REAL factors[3] = {0.2f, 0.6f, 1.0f};
    const REAL positions[3] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(GdipSetPathGradientBlend(gradient.get(), factors, positions, 3), Ok);
    Canvas blended(170, 120);
    ASSERT_EQ(GdipFillEllipse(blended.g(), gradient.get(), 0.5f, 10.5f, 160, 100), Ok);
    // A quarter of the way out is position 0.75, half-way between the factors 0.6 and 1, so 0.8.
    // Three quarters out is position 0.25, half-way between 0.2 and 0.6, so 0.4.
    ExpectProbes(blended, probes(Mix(Blue, Red, 0.8), Mix(Blue, Red, 0.6), Mix(Blue, Red, 0.4)), 3, "blend");

    // A step: the centre colour out to half-way, then half mixed and straight down to the
    // surround colour at the boundary.
    const REAL stepFactors[4] = {0.0f, 0.5f, 1.0f, 1.0f};
    // The position 0.5 stands twice on purpose: the factor jumps there from 0.5 to 1 without a
    // ramp. Pixel 115 is 35 of 80 out, at position 0.5625, and still red. Pixel 125 is 45 of 80
    // out, at 0.4375, and gets that same factor.
    const REAL stepPositions[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    ASSERT_EQ(GdipSetPathGradientBlend(gradient.get(), stepFactors, stepPositions, 4), Ok);
    Canvas stepped(170, 120);
    ASSERT_EQ(GdipFillEllipse(stepped.g(), gradient.get(), 0.5f, 10.5f, 160, 100), Ok);
    ExpectProbes(
        stepped,
        {{100, 60, Red}, {115, 60, Red}, {125, 60, Mix(Blue, Red, 0.4375)}, {140, 60, Mix(Blue, Red, 0.25)}},
        3, "step");

    // Preset colours mix their straight components, alpha with the rest: half-way between
    // transparent red and opaque blue is half-transparent purple, not half-transparent blue.
    const ARGB presets[3] = {0x00ff0000, Blue, Green};
    const REAL presetPositions[3] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(GdipSetPathGradientPresetBlend(gradient.get(), presets, presetPositions, 3), Ok);
    // The canvas starts fully transparent, so the alpha of the gradient can be read back from the
    // pixels.
    Canvas preset(170, 120, 0);
    ASSERT_EQ(GdipFillEllipse(preset.g(), gradient.get(), 0.5f, 10.5f, 160, 100), Ok);
    // Three quarters out is position 0.25, half-way between the first two presets: alpha, red and
    // blue are then 128 each, which is 0x80800080.
    ExpectProbes(preset, probes(Mix(Blue, Green, 0.5), Blue, Mix(0x00ff0000, Blue, 0.5)), 4, "preset");
}

TEST(GdiPlusBrush, EllipsePathGradientTurnsWithTheBrushAndTheWorld)
{
    // An ellipse 80 across and 40 down about the origin, turned upright and moved to
    // (60.5, 60.5) by the brush transform or by the world transform.
    GpPath *raw = nullptr;
    GdipCreatePath(FillModeAlternate, &raw);
    PathPtr path(raw);
    GdipAddPathEllipse(raw, -40, -20, 80, 40);
    const std::vector<ColourProbe> probes = {
        {60, 60, Red},                  // the centre
        {60, 80, Mix(Blue, Red, 0.5)},  // 20 of 40 down the long axis, now upright
        {70, 60, Mix(Blue, Red, 0.5)},  // 10 of 20 across
        {60, 30, Mix(Blue, Red, 0.25)}, // 30 of 40 up
        {90, 60, White},                // 30 across: outside the upright ellipse
    };
    // The same probes hold for both ways, so the two transforms must lead to the same picture. A
    // new gradient is made for each pass, because the brush transform stays with its brush.
    for (const bool world : {false, true}) {
        GpPathGradient *gradient = nullptr;
        ASSERT_EQ(GdipCreatePathGradientFromPath(raw, &gradient), Ok);
        BrushPtr holder(gradient);
        GdipSetPathGradientCenterColor(gradient, Red);
        ARGB surround = Blue;
        INT count = 1;
        GdipSetPathGradientSurroundColorsWithCount(gradient, &surround, &count);
        const GpPointF origin{0, 0};
        // The mean of the points isn't the middle of the ellipse, so the centre is put on the
        // origin, the point about which the turn is made.
        ASSERT_EQ(GdipSetPathGradientCenterPoint(gradient, &origin), Ok);
        Canvas canvas(120, 120);
        if (world) {
            ASSERT_EQ(GdipRotateWorldTransform(canvas.g(), 90, MatrixOrderAppend), Ok);
            // Appended after the turn, the move is made in device directions. The other way round,
            // the offset itself would be turned about the origin.
            ASSERT_EQ(GdipTranslateWorldTransform(canvas.g(), 60.5f, 60.5f, MatrixOrderAppend), Ok);
            // Under the world transform the rectangle is given in the ellipse's own coordinates.
            // Turned and moved, it covers 0.5 to 120.5, which takes in the probes just as the
            // plain rectangle below does.
            ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient, -60, -60, 120, 120), Ok);
        } else {
            ASSERT_EQ(GdipRotatePathGradientTransform(gradient, 90, MatrixOrderAppend), Ok);
            ASSERT_EQ(GdipTranslatePathGradientTransform(gradient, 60.5f, 60.5f, MatrixOrderAppend), Ok);
            ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient, 0, 0, 120, 120), Ok);
        }
        ExpectProbes(canvas, probes, 3, world ? "world" : "brush");
    }
}

// Covers two settings that make the colour depend on more than the share of the ray: a focus area,
// and colours that differ along the boundary.
TEST(GdiPlusBrush, EllipsePathGradientWithFocusOrSeveralSurroundColoursKeepsThem)
{
    BrushPtr gradient = EllipseGradient(Red, Blue);
    const GpPointF middle{80.5f, 60.5f};
    ASSERT_EQ(GdipSetPathGradientCenterPoint(gradient.get(), &middle), Ok);
    // The focus keeps the centre colour out to half-way; beyond it the blend runs over the
    // other half.
    ASSERT_EQ(GdipSetPathGradientFocusScales(gradient.get(), 0.5f, 0.5f), Ok);
    Canvas focused(170, 120);
    ASSERT_EQ(GdipFillEllipse(focused.g(), gradient.get(), 0.5f, 10.5f, 160, 100), Ok);
    // The focus reaches 40 of the 80 pixels to the right. Pixel 110 is 30 out and inside it. Pixel
    // 140 is 60 out, 20 of the 40 that remain, and so an even mix.
    ExpectProbes(focused, {{110, 60, Red}, {140, 60, Mix(Blue, Red, 0.5)}}, 6, "focus");

    // The first point (on the right) keeps blue; every other point takes the last colour.
    ASSERT_EQ(GdipSetPathGradientFocusScales(gradient.get(), 0, 0), Ok);
    const ARGB surround[2] = {Blue, Green};
    INT count = 2;
    ASSERT_EQ(GdipSetPathGradientSurroundColorsWithCount(gradient.get(), surround, &count), Ok);
    Canvas twoColours(170, 120);
    ASSERT_EQ(GdipFillEllipse(twoColours.g(), gradient.get(), 0.5f, 10.5f, 160, 100), Ok);
    // The probes lie to the left of the centre and above it, half-way out, away from the right
    // side where blue and green run into each other.
    ExpectProbes(twoColours, {{40, 60, Mix(Green, Red, 0.5)}, {80, 35, Mix(Green, Red, 0.5)}}, 6,
                 "two colours");
}

} // namespace

namespace ZvTextFillTest {

// Two lines of glyphs, many figures side by side, as a path in pixels.
PathPtr TextLines()
{
    GpPath *path = nullptr;
    // With the winding rule, glyphs that overlap add up. With the alternate rule the shared area
    // would be left empty.
    GdipCreatePath(FillModeWinding, &path);
    GpFontFamily *family = nullptr;
    EXPECT_EQ(GdipGetGenericFontFamilySansSerif(&family), Ok);
    const QString text = QStringLiteral("Erika Mustermann, Musterstraße 12\r\nTelefon 0123 456789 – Wq|j");
    // The fractions put the glyphs between whole pixels, so their edges are partly covered and the
    // comparison takes in smoothed pixels.
    const GpRectF layout{3.3f, 2.7f, 0, 0};
    // The length is in UTF-16 units, which is what the string's size gives. The cast needs WCHAR
    // to be 16 bits wide.
    EXPECT_EQ(GdipAddPathString(path, reinterpret_cast<const WCHAR *>(text.utf16()), static_cast<INT>(text.size()),
                                family, FontStyleBold, 23.0f, &layout, nullptr),
              Ok);
    GdipDeleteFontFamily(family);
    return PathPtr(path);
}

// Discs in a row, each overlapping the next by a fraction of a pixel, in runs of five apart by a
// few pixels: the discs of a run must stay in one fill.
PathPtr RowOfDiscs()
{
    GpPath *path = nullptr;
    GdipCreatePath(FillModeWinding, &path);
    float x = 4.2f;
    // The height changes in steps of three and the gaps in steps of five, so the runs don't all
    // look alike. The largest step in height is 2, and the discs still meet there: their centres
    // are about 11.8 apart, less than the width of 12.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(GdipAddPathEllipse(path, x, 20.3f + static_cast<float>(i % 3), 12.0f, 12.0f), Ok);
        // A step of 11.6 with discs 12 wide gives an overlap of 0.4. After the fifth disc the step
        // of 16.5 leaves a gap of 4.5.
        x += i % 5 == 4 ? 16.5f : 11.6f;
    }
    return PathPtr(path);
}

} // namespace ZvTextFillTest

// A line of text in one colour is filled in groups of glyphs on the raster; every pixel is as
// filling the whole path at once gives it, straight and turned, also where figures overlap by a
// fraction of a pixel.
TEST(GdiPlusBrush, TextFilledInGroupsOfGlyphsHasThePixelsOfTheWholePath)
{
    // Both paths are built once and filled again at either angle; the turn is made by the world
    // transform and leaves the path data alone.
    const PathPtr text = ZvTextFillTest::TextLines();
    const PathPtr discs = ZvTextFillTest::RowOfDiscs();
    const BrushPtr solid = MakeSolid(0xff204080);
    for (const REAL angle : {0.0f, 7.0f}) {
        for (GpPath *path : {text.get(), discs.get()}) {
            SCOPED_TRACE(testing::Message() << angle << " degrees" << (path == text.get() ? ", text" : ", discs"));
            QImage whole(420, 90, QImage::Format_ARGB32_Premultiplied);
            whole.fill(Qt::white);
            // Copied after the white fill, so both images start with the same size, format and
            // pixels, and a difference can come from the filling alone.
            QImage grouped = whole;
            GpGraphics *g = gdip::NewGraphicsOnImage(&grouped, 96, 96);
            ASSERT_NE(g, nullptr);
            GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
            GdipRotateWorldTransform(g, angle, MatrixOrderAppend);
            // The path under test goes through the library's own fill, which may split it into
            // groups.
            ASSERT_EQ(GdipFillPath(g, solid.get(), path), Ok);
            GdipDeleteGraphics(g);
            // The whole path in one fill, as the painter is set up for it.
            g = gdip::NewGraphicsOnImage(&whole, 96, 96);
            GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
            GdipRotateWorldTransform(g, angle, MatrixOrderAppend);
            // The reference takes its painter from a graphics with the same smoothing and turn as
            // the first, so that the number of fills is what differs between the images.
            QPainter *p = gdip::PreparePainter(*g);
            ASSERT_NE(p, nullptr);
            p->setPen(Qt::NoPen);
            p->fillPath(gdip::ToQPainterPath(*path), QColor::fromRgba(0xff204080));
            GdipDeleteGraphics(g);
            int differences = 0;
            int inked = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x) {
                    // Compared without tolerance. Where two figures share a partly covered edge
                    // pixel, separate fills would blend the colour twice: two halves give 0.75 of
                    // it, where one fill lays the combined coverage down once. A wrong split
                    // therefore shows up as a difference.
                    differences += whole.pixel(x, y) != grouped.pixel(x, y);
                    // Two blank images would also be equal, so the painted pixels are counted to
                    // show that there was something to compare.
                    inked += grouped.pixel(x, y) != 0xffffffffu;
                }
            EXPECT_EQ(differences, 0);
            EXPECT_GT(inked, 2000) << "the path is drawn";
        }
    }
}

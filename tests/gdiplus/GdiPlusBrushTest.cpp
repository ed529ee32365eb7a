// Brushes: hatch cells at device size, path gradients, linear gradients with blends and
// preset colours, textures in their wrap modes.

#include "GdiPlusGraphicsTestSupport.h"
#include "GdiPlusImageImpl.h"

#include <gtest/gtest.h>

namespace {

constexpr ARGB White = 0xffffffff;
constexpr ARGB Black = 0xff000000;
constexpr ARGB Red = 0xffff0000;
constexpr ARGB Green = 0xff00ff00;
constexpr ARGB Blue = 0xff0000ff;

ARGB Mix(ARGB a, ARGB b, double t)
{
    ARGB out = 0;
    for (int shift : {0, 8, 16, 24}) {
        const double v = Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t;
        out |= static_cast<ARGB>(v + 0.5) << shift;
    }
    return out;
}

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
    for (const REAL scale : {1.0f, 4.0f, 0.5f}) {
        for (const SmoothingMode smoothing : {SmoothingModeNone, SmoothingModeAntiAlias}) {
            Canvas canvas(32, 32, 0xff808080);
            GdipSetSmoothingMode(canvas.g(), smoothing);
            ASSERT_EQ(GdipScaleWorldTransform(canvas.g(), scale, scale, MatrixOrderPrepend), Ok);
            GpBrush *hatch = nullptr;
            ASSERT_EQ(GdipCreateHatchBrush(HatchStyleCross, Black, White, &hatch), Ok);
            BrushPtr holder(hatch);
            ASSERT_EQ(GdipFillRectangle(canvas.g(), hatch, -1, -1, 200 / scale, 200 / scale), Ok);
            for (const Probe &p : probes)
                EXPECT_TRUE(Near(canvas.At(p.x, p.y), p.expected, 4))
                    << "scale " << scale << " at " << p.x << "," << p.y << " " << Hex(canvas.At(p.x, p.y));
        }
    }
}

TEST(GdiPlusBrush, EveryHatchStyleHasItsCellAndColours)
{
    for (int style = HatchStyleMin; style <= HatchStyleMax; ++style) {
        GpBrush *hatch = nullptr;
        ASSERT_EQ(GdipCreateHatchBrush(HatchStyle(style), Red, Blue, &hatch), Ok);
        BrushPtr holder(hatch);
        Canvas canvas(16, 16);
        ASSERT_EQ(GdipFillRectangle(canvas.g(), hatch, 0, 0, 16, 16), Ok);
        int fore = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const ARGB c = canvas.At(x, y);
                EXPECT_TRUE(c == Red || c == Blue) << style;
                EXPECT_EQ(c, canvas.At(x + 8, y + 8)) << "cell repeats, style " << style;
                fore += c == Red;
            }
        }
        EXPECT_GT(fore, 0) << style;
        EXPECT_LT(fore, 64) << style;
    }
    GpBrush *bad = nullptr;
    EXPECT_EQ(GdipCreateHatchBrush(HatchStyle(53), Red, Blue, &bad), InvalidParameter);
}

TEST(GdiPlusBrush, PathGradientOnASquare)
{
    const GpPointF square[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    GpBrush *gradient = nullptr;
    ASSERT_EQ(GdipCreatePathGradient(square, 4, WrapModeClamp, &gradient), Ok);
    BrushPtr holder(gradient);
    ASSERT_EQ(GdipSetPathGradientCenterColor(gradient, Red), Ok);
    ARGB surround = Blue;
    INT count = 1;
    ASSERT_EQ(GdipSetPathGradientSurroundColorsWithCount(gradient, &surround, &count), Ok);
    GpPointF centre{};
    ASSERT_EQ(GdipGetPathGradientCenterPoint(gradient, &centre), Ok);
    EXPECT_FLOAT_EQ(centre.X, 32);
    EXPECT_FLOAT_EQ(centre.Y, 32);

    struct Probe
    {
        int x, y;
        ARGB expected;
        int tolerance;
    };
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
    count = 4;
    ASSERT_EQ(GdipSetPathGradientSurroundColorsWithCount(gradient, corners, &count), Ok);
    ASSERT_EQ(GdipSetPathGradientCenterColor(gradient, Black), Ok);
    Canvas cornersCanvas(64, 64);
    ASSERT_EQ(GdipFillRectangle(cornersCanvas.g(), gradient, 0, 0, 64, 64), Ok);
    EXPECT_TRUE(Near(cornersCanvas.At(0, 0), Red, 24)) << Hex(cornersCanvas.At(0, 0));
    EXPECT_TRUE(Near(cornersCanvas.At(63, 0), Green, 24)) << Hex(cornersCanvas.At(63, 0));
    EXPECT_TRUE(Near(cornersCanvas.At(63, 63), Blue, 24)) << Hex(cornersCanvas.At(63, 63));
    EXPECT_TRUE(Near(cornersCanvas.At(0, 63), White, 24)) << Hex(cornersCanvas.At(0, 63));

    INT five = 5;
    const ARGB many[5] = {Red, Red, Red, Red, Red};
    EXPECT_EQ(GdipSetPathGradientSurroundColorsWithCount(gradient, many, &five), InvalidParameter);
}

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
        EXPECT_TRUE(Near(canvas.At(8, 16), Mix(Blue, Red, 0.5), 16)) << Hex(canvas.At(8, 16));
        const ARGB outside = mode == WrapModeTile ? Red : White;
        EXPECT_TRUE(Near(canvas.At(48, 48), outside, 16)) << mode << " " << Hex(canvas.At(48, 48));
        EXPECT_TRUE(Near(canvas.At(16, 48), outside, 16)) << mode << " " << Hex(canvas.At(16, 48));
    }
}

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
    ASSERT_EQ(GdipSetPathGradientFocusScales(gradient, 0.5f, 0.5f), Ok);
    Canvas canvas(64, 64);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient, 0, 0, 64, 64), Ok);
    EXPECT_TRUE(Near(canvas.At(20, 32), Red, 12)) << Hex(canvas.At(20, 32));  // inside the focus
    EXPECT_TRUE(Near(canvas.At(8, 32), Mix(Blue, Red, 0.5), 16)) << Hex(canvas.At(8, 32));

    // Scales that differ keep the centre colour wider across than down.
    ASSERT_EQ(GdipSetPathGradientFocusScales(gradient, 0.5f, 0.0f), Ok);
    Canvas wide(64, 64);
    ASSERT_EQ(GdipFillRectangle(wide.g(), gradient, 0, 0, 64, 64), Ok);
    EXPECT_TRUE(Near(wide.At(20, 32), Red, 12)) << Hex(wide.At(20, 32));
    EXPECT_TRUE(Near(wide.At(32, 20), Mix(Blue, Red, 0.625), 16)) << Hex(wide.At(32, 20));
}

TEST(GdiPlusBrush, LinearGradientBlendsAndPresetColours)
{
    struct Case
    {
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
        if (!c.factors.empty()) {
            ASSERT_EQ(GdipSetLineBlend(gradient, c.factors.data(), c.positions.data(), int(c.factors.size())), Ok);
        }
        if (!c.preset.empty()) {
            ASSERT_EQ(GdipSetLinePresetBlend(gradient, c.preset.data(), c.positions.data(), int(c.preset.size())), Ok);
        }
        Canvas canvas(100, 10);
        GdipSetPixelOffsetMode(canvas.g(), PixelOffsetModeHalf);
        ASSERT_EQ(GdipFillRectangle(canvas.g(), gradient, 0, 0, 100, 10), Ok);
        EXPECT_TRUE(Near(canvas.At(c.x, 5), c.expected, 6))
            << "x " << c.x << " got " << Hex(canvas.At(c.x, 5)) << " want " << Hex(c.expected);
    }
}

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
    EXPECT_TRUE(Near(canvas.At(0, 49), Mix(Black, White, 0.5), 10)) << Hex(canvas.At(0, 49));
    EXPECT_TRUE(Near(canvas.At(1, 1), Black, 10));

    // The triangular shape peaks at the focus with the end colour.
    ASSERT_EQ(GdipSetLineLinearBlend(gradient, 0.5f, 1.0f), Ok);
    INT count = 0;
    GdipGetLineBlendCount(gradient, &count);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(GdipSetLineSigmaBlend(gradient, 0.5f, 1.0f), Ok);
    GdipGetLineBlendCount(gradient, &count);
    EXPECT_GT(count, 3);
    const GpRectF empty{0, 0, 0, 10};
    GpBrush *bad = nullptr;
    EXPECT_EQ(GdipCreateLineBrushFromRect(&empty, Black, White, LinearGradientModeHorizontal, WrapModeTile, &bad),
              InvalidParameter);
}

TEST(GdiPlusBrush, LineGradientRectangleOfAStraightLineIsASquare)
{
    struct Case
    {
        GpPointF a, b;
        GpRectF want;
    };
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
    ASSERT_EQ(points, 13);
    GpPathGradient *gradient = nullptr;
    ASSERT_EQ(GdipCreatePathGradientFromPath(raw, &gradient), Ok);
    BrushPtr holder(gradient);
    GpPointF centre{};
    ASSERT_EQ(GdipGetPathGradientCenterPoint(gradient, &centre), Ok);
    EXPECT_NEAR(centre.X, 700.0 / 13, 1e-3);
    EXPECT_NEAR(centre.Y, 25.0, 1e-3);
}

TEST(GdiPlusBrush, OneBlendFactorReadsBackAsOne)
{
    const GpPointF corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    GpPathGradient *path = nullptr;
    ASSERT_EQ(GdipCreatePathGradient(corners, 4, WrapModeClamp, &path), Ok);
    BrushPtr pathHolder(path);
    GpLineGradient *line = nullptr;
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
    REAL at[1] = {-1};
    ASSERT_EQ(GdipGetLineBlend(line, got, at, 1), Ok);
    EXPECT_FLOAT_EQ(got[0], 0.25f);
    EXPECT_FLOAT_EQ(at[0], 0.0f);

    // The one factor holds everywhere: a quarter of the way from black to white.
    Canvas canvas(10, 10);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), line, 0, 0, 10, 10), Ok);
    EXPECT_TRUE(Near(canvas.At(1, 1), Mix(Black, White, 0.25), 4)) << Hex(canvas.At(1, 1));
    EXPECT_TRUE(Near(canvas.At(8, 8), Mix(Black, White, 0.25), 4)) << Hex(canvas.At(8, 8));
}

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
    INT asked = 2;
    ASSERT_EQ(GdipGetPathGradientSurroundColorsWithCount(two, colours, &asked), Ok);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(colours[0], White);
    EXPECT_EQ(colours[1], White);
}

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
    ASSERT_EQ(GdipTranslateTextureTransform(texture, 1, 0, MatrixOrderPrepend), Ok);
    Canvas canvas(8, 8);
    ASSERT_EQ(GdipFillRectangle(canvas.g(), texture, 0, 0, 8, 8), Ok);
    EXPECT_EQ(canvas.At(1, 0), Red);
    EXPECT_EQ(canvas.At(0, 0), Green);
    GdipDisposeImage(image);
}

TEST(GdiPlusBrush, CloneAndTypes)
{
    auto solid = MakeSolid(0x80102030);
    GpBrush *copy = nullptr;
    ASSERT_EQ(GdipCloneBrush(solid.get(), &copy), Ok);
    BrushPtr holder(copy);
    ARGB color = 0;
    ASSERT_EQ(GdipGetSolidFillColor(copy, &color), Ok);
    EXPECT_EQ(color, 0x80102030u);
    BrushType type = BrushTypeHatchFill;
    ASSERT_EQ(GdipGetBrushType(copy, &type), Ok);
    EXPECT_EQ(type, BrushTypeSolidColor);
    EXPECT_EQ(GdipGetHatchStyle(copy, nullptr), InvalidParameter);
    HatchStyle style{};
    EXPECT_EQ(GdipGetHatchStyle(copy, &style), InvalidParameter);
}

} // namespace

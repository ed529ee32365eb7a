#include "GPBmpStuff.h"

#include "MyGDIPOBJTestSupport.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

ARGB Rgb(int r, int g, int b, int a = 255)
{
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}

ARGB Grey(int v, int a = 255)
{
    return Rgb(v, v, v, a);
}

// A bitmap whose pixels come from a function of their place.
std::unique_ptr<TGPBitmap> MakeBitmap(int w, int h, const std::function<ARGB(int, int)> &color)
{
    auto bitmap = std::make_unique<TGPBitmap>(w, h, PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap->SetPixel(x, y, color(x, y));
    return bitmap;
}

std::unique_ptr<TGPBitmap> Solid(ARGB color, int w = 2, int h = 2)
{
    return MakeBitmap(w, h, [color](int, int) { return color; });
}

// Distinct colours so any moved pixel shows.
ARGB Distinct(int x, int y)
{
    return Rgb(10 + 20 * x, 15 + 20 * y, (7 * x + 11 * y) % 256);
}

std::vector<ARGB> Pixels(TGPBitmap &bitmap)
{
    std::vector<ARGB> result;
    for (INT y = 0; y < INT(bitmap.GetHeight()); ++y)
        for (INT x = 0; x < INT(bitmap.GetWidth()); ++x)
            result.push_back(PixelAt(bitmap, x, y));
    return result;
}

void ExpectPixel(TGPBitmap &bitmap, int x, int y, ARGB expected, int tolerance = 0)
{
    const ARGB actual = PixelAt(bitmap, x, y);
    EXPECT_TRUE(SameColor(actual, expected, tolerance))
        << "at " << x << "," << y << std::hex << " got " << actual << " want " << expected;
}

} // namespace

TEST(GPBmpStuffTest, ContrastCurveTable)
{
    struct Case { int amount; int in; int out; };
    const Case cases[] = {
        {0, 0, 0},     {0, 200, 200},  {0, 77, 77},   {256, 0, 0},    {256, 200, 255},
        {256, 127, 128}, {256, 126, 124}, {128, 64, 32}, {-256, 0, 128}, {-256, 255, 128},
        {1 << 30, 255, 255},
    };
    for (const Case &c : cases) {
        auto bitmap = Solid(Rgb(c.in, c.in, c.in, 200));
        AdjustBitmapContrast(*bitmap, c.amount);
        ExpectPixel(*bitmap, 1, 1, Grey(c.out, 200));
    }
}

TEST(GPBmpStuffTest, GreyOfPrimariesAndAlphaCap)
{
    struct Case { ARGB in; int grey; uint8_t maxAlpha; int alpha; };
    const Case cases[] = {
        {Rgb(255, 0, 0), 76, 255, 255}, // 76.5 rounds to even
        {Rgb(0, 255, 0), 150, 128, 128},
        {Rgb(0, 0, 255), 28, 0, 0},
        {Rgb(200, 200, 200, 90), 200, 128, 90},
    };
    for (const Case &c : cases) {
        auto bitmap = Solid(c.in);
        MakeBitmapGray(*bitmap, c.maxAlpha);
        ExpectPixel(*bitmap, 0, 1, Grey(c.grey, c.alpha));
    }
}

TEST(GPBmpStuffTest, LimitAlphaKeepsColour)
{
    auto bitmap = Solid(Rgb(10, 20, 30, 255));
    LimitBitmapAlpha(*bitmap, 100);
    ExpectPixel(*bitmap, 1, 0, Rgb(10, 20, 30, 100), 1);
}

TEST(GPBmpStuffTest, ClearToColourKeepsColourUnderZeroAlpha)
{
    auto bitmap = Solid(Rgb(1, 2, 3));
    ClearBitmapToColor(*bitmap, Rgb(40, 50, 60, 255));
    ExpectPixel(*bitmap, 1, 1, Rgb(40, 50, 60, 0));
}

TEST(GPBmpStuffTest, Sepia)
{
    struct Case { ARGB in; int depth; bool mono; ARGB out; };
    const Case cases[] = {
        {Rgb(255, 0, 0), 20, true, Rgb(116, 96, 76)},
        {Rgb(10, 20, 30), 100, false, Rgb(210, 120, 30)},
        {Rgb(10, 20, 30), 0, false, Rgb(10, 20, 30)},
        {Rgb(200, 250, 5), 127, false, Rgb(255, 255, 5)},
    };
    for (const Case &c : cases) {
        auto bitmap = Solid(c.in);
        SepiaBitmap(*bitmap, c.depth, c.mono);
        ExpectPixel(*bitmap, 0, 0, c.out);
    }
}

TEST(GPBmpStuffTest, PosterizeTable)
{
    struct Case { int level; int in; int out; };
    const Case cases[] = {
        {256, 0, 0}, {256, 128, 0}, {256, 129, 255}, {256, 255, 255}, {1, 77, 77},
        {50, 74, 50}, {50, 76, 100}, {50, 250, 250}, {0, 77, 77}, {-5, 77, 77},
    };
    for (const Case &c : cases) {
        auto bitmap = Solid(Grey(c.in));
        PosterizeBitmap(*bitmap, c.level);
        ExpectPixel(*bitmap, 1, 0, Grey(c.out));
    }
}

TEST(GPBmpStuffTest, SolarizeTable)
{
    struct Case { int threshold; ARGB in; ARGB out; };
    const Case cases[] = {
        {255, Grey(255), Grey(255)},
        {0, Grey(1), Grey(254)},
        {0, Rgb(1, 1, 0), Rgb(1, 1, 0)},
        {0, Rgb(3, 0, 0), Rgb(252, 255, 255)},
        {100, Rgb(100, 100, 102), Rgb(100, 100, 102)},
        {100, Rgb(101, 101, 102), Rgb(154, 154, 153)},
    };
    for (const Case &c : cases) {
        auto bitmap = Solid(c.in);
        SolarizeBitmap(*bitmap, c.threshold);
        ExpectPixel(*bitmap, 0, 0, c.out);
    }
}

TEST(GPBmpStuffTest, MosaicBlocksTakeTheirTopLeftColour)
{
    auto bitmap = MakeBitmap(5, 5, [](int x, int y) { return (Distinct(x, y) & 0x00FFFFFF) | (ARGB(100 + 10 * x) << 24); });
    MosaicBitmap(*bitmap, 2);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            const ARGB colour = Distinct(x - x % 2, y - y % 2) & 0x00FFFFFF;
            ExpectPixel(*bitmap, x, y, colour | (ARGB(100 + 10 * x) << 24));
        }
}

TEST(GPBmpStuffTest, MosaicOfSizeOneOrLessChangesNothing)
{
    for (int size : {1, 0, -3}) {
        auto bitmap = MakeBitmap(4, 3, Distinct);
        const auto before = Pixels(*bitmap);
        MosaicBitmap(*bitmap, size);
        EXPECT_EQ(Pixels(*bitmap), before) << size;
    }
}

TEST(GPBmpStuffTest, SplitBlurAveragesCornersInPlace)
{
    const int values[] = {0, 100, 200, 40};
    auto bitmap = MakeBitmap(4, 1, [&](int x, int) { return Grey(values[x]); });
    SplitBlurBitmap(*bitmap, 1);
    const int expected[] = {50, 125, 82, 40};
    for (int x = 0; x < 4; ++x)
        ExpectPixel(*bitmap, x, 0, Grey(expected[x]));
}

TEST(GPBmpStuffTest, BlurLeavesNarrowOrZeroDistanceAlone)
{
    struct Case { int width; int distance; };
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{6, 0}, Case{6, -2}}) {
        auto bitmap = MakeBitmap(c.width, 3, Distinct);
        const auto before = Pixels(*bitmap);
        SplitBlurBitmap(*bitmap, c.distance);
        EXPECT_EQ(Pixels(*bitmap), before) << c.width << " " << c.distance;
    }
    auto bitmap = MakeBitmap(3, 3, Distinct);
    const auto before = Pixels(*bitmap);
    BlurBitmap(*bitmap, 2);
    EXPECT_EQ(Pixels(*bitmap), before);
}

TEST(GPBmpStuffTest, EmbossMixesWithInvertedNeighbourAndKeepsEdges)
{
    auto bitmap = MakeBitmap(4, 2, [](int x, int y) { return Grey(x == 3 && y == 1 ? 55 : 100); });
    EmbossBitmap(*bitmap);
    ExpectPixel(*bitmap, 0, 0, Grey(150));
    for (int x = 1; x < 4; ++x)
        ExpectPixel(*bitmap, x, 0, Grey(100));
    ExpectPixel(*bitmap, 3, 1, Grey(55));
}

TEST(GPBmpStuffTest, TriangleRowZeroHoldsPixels)
{
    for (int size : {5, 0, -7}) {
        auto bitmap = MakeBitmap(10, 2, Distinct);
        TriangleBitmap(*bitmap, size);
        const int source[] = {0, 1, 1, 1, 1, 5, 5, 5, 5, 9};
        for (int x = 0; x < 10; ++x)
            ExpectPixel(*bitmap, x, 0, Distinct(source[x], 0));
    }
}

TEST(GPBmpStuffTest, RipplesShiftColumnsDown)
{
    // Pixel (x, y) lands on (x, y + r(x)) for every row the filter walks.
    struct Case { std::function<void(TGPBitmap &, int32_t)> filter; int amplitude; int height; int column; int shift; };
    const Case cases[] = {
        {SawToothRippleBitmap, 1, 4, 1, 1}, {SawToothRippleBitmap, 1, 4, 2, 0},
        {SawToothRippleBitmap, 2, 5, 2, 2}, {SawToothRippleBitmap, 2, 5, 3, 0},
        {TriangleRippleBitmap, 2, 5, 2, 2}, {TriangleRippleBitmap, 2, 5, 3, 1},
        {TriangleRippleBitmap, 2, 5, 4, 0}, {TriangleRippleBitmap, 9, 5, 2, 2},
    };
    for (const Case &c : cases) {
        auto bitmap = MakeBitmap(6, c.height, Distinct);
        c.filter(*bitmap, c.amplitude);
        const int band = c.height - std::min(c.amplitude, c.height / 2);
        for (int y = c.shift; y < band + c.shift; ++y)
            ExpectPixel(*bitmap, c.column, y, Distinct(c.column, y - c.shift));
    }
}

TEST(GPBmpStuffTest, RipplesLeaveFlatOrZeroAmplitudeAlone)
{
    using Filter = void (*)(TGPBitmap &, int32_t);
    for (Filter filter : {Filter(TriangleRippleBitmap), Filter(SawToothRippleBitmap), Filter(RandomRippleBitmap)})
        for (const auto &[height, amplitude] : {std::pair{1, 5}, std::pair{4, 0}, std::pair{4, -2}}) {
            auto bitmap = MakeBitmap(5, height, Distinct);
            const auto before = Pixels(*bitmap);
            filter(*bitmap, amplitude);
            EXPECT_EQ(Pixels(*bitmap), before);
        }
}

TEST(GPBmpStuffTest, NoiseIsRepeatableFromASeedAndStaysInRange)
{
    auto run = [](void (*filter)(TGPBitmap &, int32_t), int range) {
        auto bitmap = Solid(Grey(128), 8, 8);
        SeedBitmapFilters(42);
        filter(*bitmap, range);
        return Pixels(*bitmap);
    };
    for (auto filter : {ColorNoiseBitmap, MonoNoiseBitmap}) {
        const auto first = run(filter, 20);
        EXPECT_EQ(run(filter, 20), first);
        bool changed = false;
        for (ARGB p : first) {
            for (int shift : {0, 8, 16}) {
                const int v = int(p >> shift & 0xFF);
                EXPECT_GE(v, 118);
                EXPECT_LE(v, 137);
                changed |= v != 128;
            }
            EXPECT_EQ(p >> 24, 255u);
        }
        EXPECT_TRUE(changed);
        for (int range : {1, 0, -10})
            for (ARGB p : run(filter, range))
                EXPECT_EQ(p, Grey(128)) << range;
    }
    for (ARGB p : run(MonoNoiseBitmap, 50))
        EXPECT_TRUE((p & 0xFF) == (p >> 8 & 0xFF) && (p & 0xFF) == (p >> 16 & 0xFF));
}

TEST(GPBmpStuffTest, RandomRippleIsRepeatableFromASeed)
{
    auto run = [] {
        auto bitmap = MakeBitmap(8, 8, Distinct);
        SeedBitmapFilters(7);
        RandomRippleBitmap(*bitmap, 3);
        return Pixels(*bitmap);
    };
    EXPECT_EQ(run(), run());
}

namespace {

void ExpectMatrix(const ColorMatrix &actual, const ColorMatrix &expected)
{
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_NEAR(actual.m[i][j], expected.m[i][j], 1e-5) << i << "," << j;
}

ColorMatrix IdentityMatrix()
{
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1;
    return m;
}

} // namespace

TEST(GPBmpStuffTest, NeutralValuesSwitchPartsOff)
{
    TGPColorMatrix matrix;
    ExpectMatrix(matrix.Matrix(), IdentityMatrix());
    matrix.SetColors(0.5f, 0, 0);
    matrix.GrayScale(true);
    matrix.Contrast(2);
    matrix.Brightness(0.2f);
    matrix.Saturation(0.5f);
    matrix.Contrast(1);
    matrix.Brightness(0);
    matrix.Saturation(1);
    matrix.GrayScale(false);
    ColorMatrix colour = IdentityMatrix();
    colour.m[4][0] = 0.5f;
    ExpectMatrix(matrix.Matrix(), colour);
}

TEST(GPBmpStuffTest, PartsCombineWithLaterPartsOnTheLeft)
{
    TGPColorMatrix matrix;
    matrix.Contrast(2);
    matrix.Brightness(0.1f);
    // Brightness acts first on a colour: (v + 0.1) * 2, plus the contrast's small offset.
    ColorMatrix expected = IdentityMatrix();
    for (int c = 0; c < 3; ++c) {
        expected.m[c][c] = 2;
        expected.m[4][c] = 0.201f;
    }
    ExpectMatrix(matrix.Matrix(), expected);

    QStringList dump{QStringLiteral("old")};
    matrix.Dump(dump);
    ASSERT_EQ(dump.size(), 5);
    EXPECT_EQ(dump[0], QStringLiteral("2.000   0.000   0.000   0.000   0.000"));
    EXPECT_EQ(dump[4], QStringLiteral("0.201   0.201   0.201   0.000   1.000"));

    matrix.Saturation(0);
    EXPECT_NEAR(matrix.Matrix().m[0][0], 0.3086f * 2, 1e-5);
    EXPECT_NEAR(matrix.Matrix().m[1][0], 0.6094f * 2, 1e-5);
}

TEST(GPBmpStuffTest, ResetRestoresInitialParts)
{
    TGPColorMatrix matrix;
    matrix.Contrast(2);
    matrix.SetColorGreen(0.4f);
    matrix.Reset();
    ExpectMatrix(matrix.Matrix(), IdentityMatrix());
    matrix.Contrast(3);
    ColorMatrix expected = IdentityMatrix();
    for (int c = 0; c < 3; ++c) {
        expected.m[c][c] = 3;
        expected.m[4][c] = 0.001f;
    }
    ExpectMatrix(matrix.Matrix(), expected);
}

TEST(GPBmpStuffTest, ColoringScalesChannels)
{
    TGPColorMatrix matrix;
    matrix.Coloring(0, 100, 100);
    matrix.Coloring(120, 100, 50);
    ColorMatrix expected = IdentityMatrix();
    expected.m[0][0] = 0;
    expected.m[1][1] = 0.5f;
    expected.m[2][2] = 0;
    ExpectMatrix(matrix.Matrix(), expected);
}

TEST(GPBmpStuffTest, CreateBitmapDrawsThroughTheMatrix)
{
    TGPColorMatrix matrix;
    matrix.GrayScale(true);
    auto source = MakeBitmap(4, 4, [](int x, int) { return x < 2 ? Rgb(255, 0, 0) : Rgb(0, 0, 255); });

    auto whole = matrix.CreateBitmap(*source, PixelFormat32bppARGB);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->GetWidth(), 4u);
    ExpectPixel(*whole, 0, 0, Grey(76), 2);
    ExpectPixel(*whole, 3, 3, Grey(28), 2);

    auto part = matrix.CreateBitmap(*source, TGPRect{2, 1, 2, 2}, PixelFormat32bppARGB);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetWidth(), 2u);
    ExpectPixel(*part, 0, 0, Grey(28), 2);

    auto scaled = matrix.CreateBitmap(*source, 8, 8, PixelFormat32bppARGB);
    ASSERT_TRUE(scaled);
    ExpectPixel(*scaled, 0, 4, Grey(76), 2);
    ExpectPixel(*scaled, 7, 4, Grey(28), 2);

    EXPECT_FALSE(matrix.CreateBitmap(*source, 0, 8, PixelFormat32bppARGB));
}

/*
 * Tests what the pattern kinds share: stored records, the factory that reads them, copying, the
 * motif grid, and the helpers for star outlines and random points. It works with test kinds,
 * mainly a square pattern whose record adds a size and a colour to the common grid values. Written
 * and Loaded turn a pattern into bytes and back, and Centers collects the grid without drawing.
 * The drawing tests paint on small bitmaps and read single pixels. The environment has to run
 * first, as the factory finds a kind only once it is registered.
 */
#include "PatternTypes.h"

#include "../graphics/MyGDIPOBJTestSupport.h"
#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "GdiPStuff.h"
#include "PatternRandom.h"
#include "PatternTestKinds.h"

#include <QByteArray>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

class PatternEnvironment : public GdiplusEnvironment
{
public:
    // GDI+ comes up first because the parts after it build on it, and the test kinds register
    // last, once the pattern types are set up. TearDown goes the opposite way, so each part still
    // finds what it rests on.
    void SetUp() override
    {
        GdiplusEnvironment::SetUp();
        InitGdiPStuff();
        InitFillTypes();
        InitPatternTypes();
        RegisterTestPatternKinds();
    }
    void TearDown() override
    {
        DonePatternTypes();
        DoneFillTypes();
        DoneGdiPStuff();
        GdiplusEnvironment::TearDown();
    }
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternEnvironment);

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray Written(const TPatternBasic &pattern)
{
    TMemoryStream stream;
    TWriter writer(stream);
    pattern.Write(writer);
    return stream.Bytes();
}

// Answers the loaded pattern; left tells how many bytes the factory did not take.
TPatternPtr Loaded(const QByteArray &bytes, int64_t *left = nullptr)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    // Writing leaves the position at the end; without going back the reader would find no bytes.
    stream.Seek(0, soBeginning);
    TReader reader(stream);
    TPatternPtr pattern = TPatternBasic::Load(reader);
    if (left)
        *left = reader.BytesLeft();
    return pattern;
}

std::vector<TGPPointF> Centers(TPatternRepeat &pattern, const TGPRectF &rect)
{
    std::vector<TGPPointF> centers;
    // Keeps the order in which the grid calls back, and the tests rely on it: rows from top to
    // bottom, each from left to right.
    pattern.ForEachMotifCenter(rect, [&](const TGPPointF &p) { centers.push_back(p); });
    return centers;
}

// Extended 2.5: sign and exponent 0x4000, mantissa 0xA000000000000000.
constexpr const char *Ext2_5 = "05 00 00 00 00 00 00 00 A0 00 40";
constexpr const char *Ext0 = "05 00 00 00 00 00 00 00 00 00 00";
// Extended 12: exponent 0x4002, mantissa 0xC000000000000000.
constexpr const char *Ext12 = "05 00 00 00 00 00 00 00 C0 02 40";

} // namespace

TEST(PatternTypes, NonePatternWritesOnlyItsKind)
{
    // The record ends after the kind: no CanPatternFill byte follows, unlike in the other kinds.
    EXPECT_EQ(Written(*PatternNone()), Hex("02 00"));
    EXPECT_EQ(PatternNone()->PatternType(), ptNone);
    EXPECT_FALSE(PatternNone()->CanPatternFill());
}

TEST(PatternTypes, RepeatRecordIsByteExactBothWays)
{
    // 2.5 and 0 are spread so that swapping the two offsets, or the two deltas, would change the
    // bytes. The values are exact in both float and extended form, so plain equality holds. Alpha
    // 7F keeps the colour within a signed 32-bit integer, tag 04.
    TTestSquares squares;
    squares.SetOffsetX(2.5f);
    squares.SetDeltaY(2.5f);
    squares.SetStagger(true);
    squares.SetSize(12.0f);
    squares.SetColor(0x7F00FF00);
    // Kind 1, CanPatternFill true, OffsetX, OffsetY, DeltaX, DeltaY, Stagger, then the kind's own.
    const QByteArray expected = Hex("02 01 09") + Hex(Ext2_5) + Hex(Ext0) + Hex(Ext0) + Hex(Ext2_5) +
                                Hex("09") + Hex(Ext12) + Hex("04 00 FF 00 7F");
    EXPECT_EQ(Written(squares).toHex(' '), expected.toHex(' '));

    int64_t left = -1;
    TPatternPtr read = Loaded(expected, &left);
    EXPECT_EQ(left, 0);
    ASSERT_EQ(read->PatternType(), ptFlower);
    const auto &back = dynamic_cast<const TTestSquares &>(*read);
    EXPECT_TRUE(back.CanPatternFill());
    EXPECT_EQ(back.OffsetX(), 2.5f);
    EXPECT_EQ(back.OffsetY(), 0.0f);
    EXPECT_EQ(back.DeltaX(), 0.0f);
    EXPECT_EQ(back.DeltaY(), 2.5f);
    EXPECT_TRUE(back.Stagger());
    EXPECT_EQ(back.Size(), 12.0f);
    EXPECT_EQ(back.Color(), 0x7F00FF00u);
}

TEST(PatternTypes, FactoryKeepsTheLowSevenBitsOfTheKind)
{
    struct Case
    {
        QByteArray bytes;
        TPatternType kind;
    };
    // 128 and above do not fit a signed byte: Int16.
    QByteArray flower = Written(TTestSquares());
    // Kind 1 in one byte becomes the 16-bit value 129, and 129 & 127 = 1 again. The record grows
    // by one byte while the values after the kind stay as they are.
    flower.replace(0, 2, Hex("03 81 00"));
    const Case cases[] = {
        {Hex("02 00"), ptNone},       {Hex("03 80 00"), ptNone}, {Hex("02 02 09"), ptStar},
        {Hex("03 82 00 08"), ptStar}, {flower, ptFlower},
    };
    for (const Case &c : cases) {
        int64_t left = -1;
        TPatternPtr pattern = Loaded(c.bytes, &left);
        EXPECT_EQ(pattern->PatternType(), c.kind) << c.bytes.toHex(' ').constData();
        EXPECT_EQ(left, 0) << c.bytes.toHex(' ').constData();
        // None is one shared object, so its address identifies it, and a record of another kind
        // must not lead to it.
        EXPECT_EQ(pattern.get() == PatternNone(), c.kind == ptNone);
    }
}

TEST(PatternTypes, KindThatCannotBeReadIsAReadError)
{
    // 5 has no maker here, 16 and 127 are no kind at all: their values could not be skipped.
    for (const char *hex : {"02 05 09", "02 10 09", "02 7F", "04 FF FF FF FF"}) {
        // Caught by hand so that the message can be checked too. The last record holds -1, whose
        // low seven bits are 127.
        try {
            Loaded(Hex(hex));
            ADD_FAILURE() << hex;
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Ungültiger Eigenschaftswert")) << hex;
        }
    }
}

TEST(PatternTypes, TruncatedKindRecordFreesWhatWasMade)
{
    // The squares record breaks off inside its grid values; the sanitizer checks the half-read
    // pattern is freed.
    EXPECT_THROW(Loaded(Hex("02 01 09") + Hex(Ext0).left(5)), EReadError);
}

TEST(PatternTypes, CloneOfNoneIsNoneItself)
{
    // Pointers to none come and go while other tests keep using the object, so letting go of this
    // one must leave it alive.
    TPatternPtr clone = PatternNone()->Clone();
    EXPECT_EQ(clone.get(), PatternNone());
}

TEST(PatternTypes, CloneIsAnEqualDeepCopy)
{
    TTestSquares squares;
    squares.SetOffsetY(2.5f);
    squares.SetDeltaX(-1.0f);
    squares.SetStagger(true);
    squares.SetSize(7.0f);
    TPatternPtr clone = squares.Clone();
    ASSERT_NE(clone.get(), &squares);
    ASSERT_NE(clone.get(), PatternNone());
    EXPECT_EQ(Written(*clone), Written(squares));
}

TEST(PatternTypes, CopyingConstructorOfAnotherKindGivesDefaults)
{
    TTestSquares squares;
    squares.SetSize(3.0f);
    squares.SetStagger(true);
    TTestPlain plain;

    // plain is not a square pattern, so there is nothing to copy and the result has default
    // values. With squares as the source, size 3 and the stagger carry over.
    TPatternPtr fromOther = CreatePatternOfKind(ptFlower, plain);
    EXPECT_EQ(Written(*fromOther), Written(TTestSquares()));
    TPatternPtr fromSame = CreatePatternOfKind(ptFlower, squares);
    EXPECT_EQ(Written(*fromSame), Written(squares));
    // A kind without makers has nothing to copy into.
    EXPECT_EQ(CreatePatternOfKind(ptTiles, squares).get(), PatternNone());
}

TEST(PatternTypes, GridRunsOneStepPastTheRightAndBottomEdges)
{
    TTestSquares squares;
    squares.SetSize(10.0f);
    // Centres start half a size in, at 5, and go on while they are below the edge plus one step:
    // 35 < 40 is placed, 45 is not. Going down, 15 < 20 is the last row.
    const auto centers = Centers(squares, TGPRectF{0, 0, 30, 10});
    const std::vector<std::pair<float, float>> expected = {{5, 5},  {15, 5},  {25, 5},  {35, 5},
                                                           {5, 15}, {15, 15}, {25, 15}, {35, 15}};
    ASSERT_EQ(centers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(centers[i].X, expected[i].first) << i;
        EXPECT_FLOAT_EQ(centers[i].Y, expected[i].second) << i;
    }
}

TEST(PatternTypes, StaggeredRowsAlternateOneStepToTheLeft)
{
    TTestSquares squares;
    squares.SetSize(10.0f);
    squares.SetStagger(true);
    // In a staggered row the columns are two steps, 20, apart. Row 1 begins at 100 + 5, row 2 one
    // step of 10 further left. The end is still a single step past the edge, at 140, so 135 is
    // placed and 145 is not.
    const auto centers = Centers(squares, TGPRectF{100, 0, 30, 10});
    // Row 1 from 105 in steps of 20; row 2 from 95.
    const std::vector<std::pair<float, float>> expected = {
        {105, 5}, {125, 5}, {95, 15}, {115, 15}, {135, 15}};
    ASSERT_EQ(centers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(centers[i].X, expected[i].first) << i;
        EXPECT_FLOAT_EQ(centers[i].Y, expected[i].second) << i;
    }
}

TEST(PatternTypes, OffsetAndDeltasMoveAndSpaceTheGrid)
{
    TTestSquares squares;
    squares.SetSize(10.0f);
    squares.SetOffsetX(4.0f);
    squares.SetOffsetY(-5.0f);
    squares.SetDeltaX(6.0f);
    squares.SetDeltaY(10.0f);
    // 9 is the offset 4 plus half the size, and the step 16 is size plus DeltaX. Going down, the
    // offset -5 cancels the half size, so y starts at 0.
    const auto centers = Centers(squares, TGPRectF{0, 0, 40, 20});
    // x from 9 in steps of 16 while below 56; y from 0 in steps of 20 while below 40.
    std::vector<std::pair<float, float>> expected;
    for (float y : {0.0f, 20.0f})
        for (float x : {9.0f, 25.0f, 41.0f})
            expected.emplace_back(x, y);
    ASSERT_EQ(centers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(centers[i].X, expected[i].first) << i;
        EXPECT_FLOAT_EQ(centers[i].Y, expected[i].second) << i;
    }
    // Nothing is placed in the band left of the first column.
    for (const TGPPointF &c : centers)
        EXPECT_GE(c.X, 9.0f);
}

TEST(PatternTypes, DegenerateGridsDrawNothingAndReturn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float size, deltaX, deltaY, offsetX;
    };
    // A plain loop would not end for a step of zero or below, nor from minus infinity, where
    // adding a step changes nothing. The last case asks for about 1e9 columns by 1e9 rows, so the
    // count has to be judged before any motif is visited.
    const Case cases[] = {
        {0, 0, 0, 0},     // no step at all
        {10, -10, 0, 0},  // step zero
        {10, 0, -20, 0},  // negative step
        {10, nan, 0, 0},  // not a number
        {10, 0, 0, -inf}, // start never reaches the end
        {1e-6f, 0, 0, 0}, // far too many motifs
    };
    for (const Case &c : cases) {
        TTestSquares squares;
        squares.SetSize(c.size);
        squares.SetDeltaX(c.deltaX);
        squares.SetDeltaY(c.deltaY);
        squares.SetOffsetX(c.offsetX);
        EXPECT_TRUE(Centers(squares, TGPRectF{0, 0, 1000, 1000}).empty()) << c.size << " " << c.deltaX;
    }
}

TEST(PatternTypes, MotifLimitFollowsTheDevicePixelsCovered)
{
    TGPBitmap bitmap(64, 64, PixelFormat32bppARGB);
    TMyGraphics graphics(&bitmap);
    graphics.SetPageUnit(UnitPixel);
    // 48 x 32 pixels: 16 motifs a pixel stay under the floor.
    EXPECT_EQ(MotifLimit(&graphics, TGPRectF{0, 0, 48, 32}), 65536);
    // 100 x 100 pixels, then the same area scaled by 3 each way.
    EXPECT_EQ(MotifLimit(&graphics, TGPRectF{0, 0, 100, 100}), 160000);
    // The transform counts: 300 * 300 * 16 = 1440000. The area is larger than the 64-pixel bitmap,
    // so the limit goes by the area asked for, not by the part that is visible.
    graphics.ScaleTransform(3, 3);
    EXPECT_EQ(MotifLimit(&graphics, TGPRectF{0, 0, 100, 100}), 1440000);
    EXPECT_EQ(MotifLimit(&graphics, TGPRectF{0, 0, 1e6f, 1e6f}), MaxMotifsPerDraw);
    // Without a graphics there are no device pixels to count, so the overall bound applies even to
    // a small area.
    EXPECT_EQ(MotifLimit(nullptr, TGPRectF{0, 0, 10, 10}), MaxMotifsPerDraw);
}

TEST(PatternTypes, GridDenserThanTheLimitDrawsNothing)
{
    // 0.09-unit squares over 40 x 40 pixels are about 200 000 motifs, over the limit for 1600
    // pixels though far under the overall bound; 0.2-unit squares are 40 000 and draw.
    for (const float size : {0.09f, 0.2f}) {
        TTestSquares squares;
        squares.SetSize(size);
        squares.SetColor(0xFF0000FF);
        TGPBitmap bitmap(40, 40, PixelFormat32bppARGB);
        TMyGraphics graphics(&bitmap);
        graphics.SetPageUnit(UnitPixel);
        graphics.Clear(0xFFFFFFFF);
        squares.Draw(&graphics, TGPRectF{0, 0, 40, 40});
        // 1600 * 16 = 25600 is below the floor, so the limit is 65536. 40 / 0.09 gives about 445
        // motifs a side, some 198000 in all, and the pixel stays white. 40 / 0.2 gives 200 a side,
        // 40000, which fits.
        EXPECT_EQ(SameColor(PixelAt(bitmap, 20, 20), 0xFFFFFFFF, 40), size < 0.1f) << size;
    }
}

TEST(PatternTypes, GridPaintsMotifsWithTheirOwnAndWithAGivenFill)
{
    TTestSquares squares;
    squares.SetSize(4.0f);
    squares.SetDeltaX(4.0f);
    squares.SetDeltaY(4.0f);
    squares.SetColor(0xFF0000FF);
    TFillBlending red(0xFFFF0000);

    TGPBitmap own(16, 16, PixelFormat32bppARGB);
    TGPBitmap filled(16, 16, PixelFormat32bppARGB);
    // Both bitmaps get the same grid with a step of 4 + 4 = 8. One is painted in the pattern's own
    // blue, the other with the red fill, which must win over it.
    for (TGPBitmap *bitmap : {&own, &filled}) {
        TMyGraphics graphics(bitmap);
        graphics.Clear(0xFFFFFFFF);
        if (bitmap == &own)
            squares.Draw(&graphics, TGPRectF{0, 0, 16, 16});
        else
            squares.Draw(&graphics, TGPRectF{0, 0, 16, 16}, &red);
    }
    // Squares at 0..4 and 8..12 on both axes; the gaps stay white.
    EXPECT_TRUE(SameColor(PixelAt(own, 2, 2), 0xFF0000FF, 40));
    EXPECT_TRUE(SameColor(PixelAt(own, 10, 2), 0xFF0000FF, 40));
    EXPECT_TRUE(SameColor(PixelAt(own, 6, 2), 0xFFFFFFFF, 40));
    EXPECT_TRUE(SameColor(PixelAt(own, 2, 6), 0xFFFFFFFF, 40));
    EXPECT_TRUE(SameColor(PixelAt(filled, 2, 2), 0xFFFF0000, 40));
    EXPECT_TRUE(SameColor(PixelAt(filled, 10, 10), 0xFFFF0000, 40));
    EXPECT_TRUE(SameColor(PixelAt(filled, 6, 6), 0xFFFFFFFF, 40));
}

TEST(PatternTypes, OverlapOfMotifsStaysUnfilledInTheFilledForm)
{
    TTestSquares squares;
    squares.SetSize(10.0f);
    squares.SetDeltaX(-2.0f);
    TFillBlending red(0xFFFF0000);
    TGPBitmap bitmap(16, 10, PixelFormat32bppARGB);
    {
        TMyGraphics graphics(&bitmap);
        graphics.Clear(0xFFFFFFFF);
        squares.Draw(&graphics, TGPRectF{0, 0, 16, 10}, &red);
    }
    // Squares 0..10, 8..18, ...: the shared 8..10 is covered twice.
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 3, 5), 0xFFFF0000, 40));
    // Size 10 with delta -2 gives a step of 8. Covered twice counts as outside here, as in a path
    // filled by the alternate rule. x 13 lies in the second square alone, since the third starts
    // at 16.
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 9, 5), 0xFFFFFFFF, 40));
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 13, 5), 0xFFFF0000, 40));
}

TEST(PatternTypes, StarsStartStraightAboveTheCentre)
{
    using TAdd = std::function<void(TGPGraphicsPath &)>;
    const TGPPointF center{50, 50};
    const TAdd adders[] = {
        [&](TGPGraphicsPath &p) { AddStarPathKonkav(center, &p, 5, 40, 0, 50); },
        [&](TGPGraphicsPath &p) { AddStarPathAbgerundet(center, &p, 5, 40, 0, 50, 0.2f); },
    };
    for (const TAdd &add : adders) {
        TGPGraphicsPath path;
        add(path);
        ASSERT_GT(path.GetPointCount(), 0);
        std::vector<TGPPointF> points(static_cast<size_t>(path.GetPointCount()));
        path.GetPathPoints(points.data(), path.GetPointCount());
        // The size 40 is a diameter, so the first point lies at 50 - 20 = 30, and the outline may
        // reach down to 70 at most.
        EXPECT_NEAR(points[0].X, 50.0f, 1e-4);
        EXPECT_NEAR(points[0].Y, 30.0f, 1e-4);
        // Five points and five notches, one Bezier per neighbour pair or per point.
        TGPRectF bounds{};
        path.GetBounds(bounds);
        EXPECT_NEAR(bounds.Y, 30.0f, 0.5);
        EXPECT_LE(bounds.Y + bounds.Height, 70.0f);
    }
    // Turned by 90 degrees counter-clockwise the first point lies left of the centre.
    TGPGraphicsPath turned;
    AddStarPathKonkav(center, &turned, 4, 40, 90, 50);
    std::vector<TGPPointF> turnedPoints(static_cast<size_t>(turned.GetPointCount()));
    turned.GetPathPoints(turnedPoints.data(), turned.GetPointCount());
    ASSERT_FALSE(turnedPoints.empty());
    // y grows downwards, so a quarter turn counter-clockwise about (50, 50) takes (50, 30) to (30,
    // 50).
    EXPECT_NEAR(turnedPoints[0].X, 30.0f, 1e-4);
    EXPECT_NEAR(turnedPoints[0].Y, 50.0f, 1e-4);
    // No points, no figure (and no division by zero).
    TGPGraphicsPath none;
    AddStarPathWeihnachts(center, &none, 0, 40, 0, 50);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(PatternTypes, ChristmasStarIsOneOutlineWithinItsSize)
{
    TGPGraphicsPath path;
    AddStarPathWeihnachts(TGPPointF{50, 50}, &path, 6, 40, 0, 40);
    ASSERT_GT(path.GetPointCount(), 0);
    TGPRectF bounds{};
    path.GetBounds(bounds);
    EXPECT_NEAR(bounds.Y, 30.0f, 0.5);
    EXPECT_GE(bounds.X, 29.5f);
    EXPECT_LE(bounds.X + bounds.Width, 70.5f);
    // Arms added as separate figures crossing at the centre could cancel each other there under
    // the alternate rule; a single outline keeps the centre inside.
    EXPECT_TRUE(path.IsVisible(TGPPointF{50, 50}));
}

TEST(PatternTypes, RandomAlphaPixelWrapsOnce)
{
    TGPBitmap bitmap(4, 3, PixelFormat32bppARGB);
    struct Case
    {
        int32_t x, y, wantX, wantY;
    };
    // Each case leaves the 4 x 3 bitmap by one pixel on one axis: -1 becomes 3 across or 2 down,
    // while 4 across and 3 down become 0. The four targets differ, so a pixel from an earlier case
    // cannot satisfy a later one.
    const Case cases[] = {{-1, 0, 3, 0}, {4, 2, 0, 2}, {1, -1, 1, 2}, {2, 3, 2, 0}};
    for (const Case &c : cases) {
        TRandomAlphaPixelData data{&bitmap, 0xFF123456};
        PlotRandomAlphaPixel(c.x, c.y, data);
        const ARGB pixel = PixelAt(bitmap, c.wantX, c.wantY);
        EXPECT_EQ(pixel & 0x00FFFFFF, 0x123456u) << c.x << "," << c.y;
        // The alpha is random, so only its range of 128 to 254 can be checked; the colour bits
        // must come through unchanged.
        EXPECT_GE(pixel >> 24, 128u);
        EXPECT_LE(pixel >> 24, 254u);
    }
}

TEST(PatternTypes, WeightedPointPrefersBrightPixels)
{
    // Left column white, the rest black: five tries out of six must miss every black pixel.
    TGPBitmap bitmap(8, 8, PixelFormat24bppRGB);
    for (INT y = 0; y < 8; ++y)
        for (INT x = 0; x < 8; ++x)
            bitmap.SetPixel(x, y, x == 0 ? 0xFFFFFFFF : 0xFF000000);
    // A fixed seed gives the same 400 draws in each run, so the bound at the end does not depend
    // on luck.
    SeedPatternRandom(7);
    int onWhite = 0;
    for (int i = 0; i < 400; ++i) {
        TGPPoint point{};
        // The point comes back in the coordinates of the rectangle: bitmap column 0 is x 100, and
        // 108 and 208 already lie outside.
        RandomWeightedPoint(&bitmap, TGPRect{100, 200, 8, 8}, point);
        ASSERT_GE(point.X, 100);
        ASSERT_LT(point.X, 108);
        ASSERT_GE(point.Y, 200);
        ASSERT_LT(point.Y, 208);
        onWhite += point.X == 100;
    }
    // Uniform choice would hit the white column one time in eight.
    EXPECT_GT(onWhite, 100);
}

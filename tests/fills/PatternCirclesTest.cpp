/*
 * Tests a circle pattern through its motif size, its stored record and the pixels it draws. The
 * record tests compare a written object with literal bytes and read those bytes back. The drawing
 * tests give the circles or motifs different list colours and then probe single pixels, so the
 * colour found tells which circle was painted there.
 */
#include "PatternCircles.h"

#include "PatternKindTestSupport.h"

namespace {

// GoogleTest takes ownership of the environment. The constant makes the registration run during
// static initialisation, before the tests start.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *CircleLineHex = "08 13 FF 00 FF FF 00 00 00 00 05 00 00 00 00 00 00 00 80 FF 3F 02 00";
constexpr const char *Ext5 = "05 00 00 00 00 00 00 00 A0 01 40";

TEST(PatternCircles, DefaultsGiveA90Motif)
{
    TPatternCircles circles;
    TGPRectF rect{};
    circles.GetMotifRect(rect);
    EXPECT_EQ(rect.Width, 90);
    EXPECT_EQ(rect.Height, 90);
}

TEST(PatternCircles, RecordOfTheDefaultsIsByteExact)
{
    const QByteArray bytes =
        Bytes({"02 03 09", Ext0, Ext0, Ext0, Ext0, "08", Ext20, "02 06", Ext5, Ext10, Ext0, "08",
               DefaultFillHex, DefaultFillHex, CircleLineHex, CircleLineHex});
    EXPECT_EQ(Written(TPatternCircles()).toHex(' '), bytes.toHex(' '));
    ExpectRoundTrip<TPatternCircles>(bytes);
}

TEST(PatternCircles, RecordOfVariedValuesRoundTrips)
{
    const QByteArray bytes =
        Bytes({"02 03 09", Ext2, Ext0, Ext0, Ext0, "08", Ext10, "02 0C", Ext0, Ext5, Ext100, "09",
               DefaultFillHex, VariedFillHex, "09 02 00", Ext2, "02 03", CircleLineHex});
    const auto circles = ExpectRoundTrip<TPatternCircles>(bytes);
    ASSERT_TRUE(circles);
    EXPECT_EQ(circles->OuterCircles(), 12);
    EXPECT_TRUE(circles->DiffColors());
    EXPECT_TRUE(circles->InnerLine()->Used());
    EXPECT_EQ(Written(*circles->Clone()), bytes);
}

TEST(PatternCircles, LastOverlappingCircleLiesUnderTheFirst)
{
    // Twelve circles of radius 10 on a ring of radius 25 overlap their neighbours.
    TPatternCircles circles;
    circles.SetOuterCircles(12);
    // With the default radii the ring radius becomes 20 - 5 + 10 = 25 and the motif 2 * (25 + 10)
    // = 70 wide, which is why the canvas below measures 70.
    circles.SetOuterDistance(-5);
    circles.SetDiffColors(true);
    circles.SetOuterFill(
        ListFill({Red, Green, Green, Green, Green, Green, Green, Green, Green, Green, Green, Blue}));
    circles.InnerFill()->SetFillType(pftNone);
    TProbeCanvas canvas(70, 70);
    circles.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(Channel(canvas.At(35, 11)), 'r'); // the first circle
    EXPECT_EQ(Channel(canvas.At(47, 14)), 'b'); // the last circle alone
    EXPECT_EQ(Channel(canvas.At(41, 11)), 'r'); // where they overlap
    EXPECT_EQ(Channel(canvas.At(23, 14)), 'g'); // the second, up and to the left
}

TEST(PatternCircles, SameColourPerMotifWithoutDiffColors)
{
    TPatternCircles circles;
    circles.SetOuterFill(ListFill({Red, Green, Blue}));
    circles.SetInnerFill(ListFill({Black}));
    // Two default motifs of 90 fit side by side. Each takes one list colour for its whole ring, so
    // the circles around x = 45 are red and those around x = 135 green.
    TProbeCanvas canvas(180, 90);
    circles.Draw(canvas.Graphics.get(), canvas.Rect());
    // Outer circle 0 sits straight above the inner one, 35 from the centre.
    EXPECT_EQ(Channel(canvas.At(45, 10)), 'r');
    EXPECT_EQ(Channel(canvas.At(45, 80)), 'r');
    EXPECT_EQ(Channel(canvas.At(135, 10)), 'g');
    EXPECT_EQ(Channel(canvas.At(45, 45)), 'k');
}

TEST(PatternCircles, DamagedCountsDrawNothing)
{
    // The inner circle has a black fill, so white at the centre shows that a refused count stops
    // the whole motif and not just the ring.
    for (int32_t count : {0, -6, 10001}) {
        TPatternCircles circles;
        circles.SetOuterCircles(count);
        circles.SetInnerFill(ListFill({Black}));
        TProbeCanvas canvas(90, 90);
        circles.Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(Channel(canvas.At(45, 45)), 'w') << count;
    }
}

} // namespace

/*
 * Checks striped patterns: their record, the order in which the list of stripes is used, where
 * stripes begin and end, and what happens with sizes that give no usable step. Stripe and Stripes
 * build lists of one-colour stripes with equal size and gap, and the tests draw them and read
 * single pixels. The distance from one stripe to the next is its size plus its gap, and most
 * expected positions below follow from that sum.
 */
#include "PatternStripes.h"

#include "PatternKindTestSupport.h"

#include <string>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *Ext45 = "05 00 00 00 00 00 00 00 B4 04 40";
constexpr const char *Ext30 = "05 00 00 00 00 00 00 00 F0 03 40";

std::unique_ptr<TPatternStripe> Stripe(ARGB Color, float Size, float Gap)
{
    auto stripe = std::make_unique<TPatternStripe>();
    stripe->SetSize(Size);
    stripe->SetGap(Gap);
    stripe->SetFill(std::make_unique<TPatternFill>(Color));
    return stripe;
}

std::unique_ptr<TPatternStripes> Stripes(float Angle, std::initializer_list<ARGB> Colors, float Size = 10,
                                         float Gap = 0)
{
    auto stripes = std::make_unique<TPatternStripes>();
    // A new pattern already holds one default stripe. Left in place, it would come first in the
    // turn and shift the expected colours.
    stripes->DeleteStripe(0);
    for (ARGB color : Colors)
        stripes->AddStripe(Stripe(color, Size, Gap));
    stripes->SetAngle(Angle);
    return stripes;
}

TEST(PatternStripes, RecordOfTheDefaultsIsByteExact)
{
    const QByteArray bytes =
        Bytes({"02 05 08 02 01", Ext10, Ext10, DefaultFillHex, Ext45, "08", Ext10, "08", Ext10});
    EXPECT_EQ(Written(TPatternStripes()).toHex(' '), bytes.toHex(' '));
    const auto stripes = ExpectRoundTrip<TPatternStripes>(bytes);
    // Stops the test if nothing was loaded, since the lines below dereference the result.
    ASSERT_TRUE(stripes);
    EXPECT_FALSE(stripes->CanPatternFill());
    EXPECT_EQ(stripes->Count(), 1);
}

TEST(PatternStripes, RecordOfVariedValuesRoundTrips)
{
    const QByteArray bytes = Bytes({"02 05 08 02 02", Ext20, Ext0, VariedFillHex, Ext1, Ext2, DefaultFillHex,
                                    Ext30, "09", Ext2, "09", Ext0});
    const auto stripes = ExpectRoundTrip<TPatternStripes>(bytes);
    ASSERT_TRUE(stripes);
    ASSERT_EQ(stripes->Count(), 2);
    EXPECT_EQ(stripes->GetStripe(0)->Size(), 20);
    EXPECT_EQ(stripes->GetStripe(1)->Gap(), 2);
    EXPECT_EQ(stripes->Angle(), 30);
    EXPECT_TRUE(stripes->SameSizes());
    EXPECT_EQ(Written(*stripes->Clone()), bytes);
}

TEST(PatternStripes, DamagedRecordsAreRefused)
{
    const QByteArray hugeCount = Bytes({"02 05 08 04 FF FF FF 7F", Ext10, Ext10, DefaultFillHex});
    const QByteArray nanAngle =
        Bytes({"02 05 08 02 00", "05 00 00 00 00 00 00 00 C0 FF 7F", "08", Ext10, "08", Ext10});
    // Both records must end in EReadError instead of yielding a half-read pattern.
    for (const QByteArray &bytes : {hugeCount, nanAngle})
        EXPECT_THROW(LoadedPattern(bytes), EReadError);
}

TEST(PatternStripes, ListIsTakenInTurn)
{
    auto stripes = Stripes(0, {Red, Green, Blue});
    TProbeCanvas canvas(100, 70);
    stripes->Draw(canvas.Graphics.get(), canvas.Rect());
    std::string order;
    // Samples the middle of each 10-high stripe. Stripe i takes entry i mod 3, so the seventh is
    // red again.
    for (int i = 0; i < 7; ++i)
        order += Channel(canvas.At(50, 5 + 10 * i));
    EXPECT_EQ(order, "rgbrgbr");
}

TEST(PatternStripes, HorizontalStripesAreOneUnitThicker)
{
    // Common size 10 and gap 0: each stripe from Y + 10 i, 11 high, the next one over its last row.
    auto stripes = Stripes(0, {Red, Blue}, 3, 3);
    stripes->SetSameSizes(true);
    stripes->SetStripeSize(10);
    stripes->SetSameGaps(true);
    stripes->SetStripeGap(0);
    TProbeCanvas canvas(50, 60);
    // The rectangle starts at row 5, so row 4 stays white, red covers rows 5 to 15, and blue then
    // paints over row 15. The next red begins at 5 + 2 * 10 = 25.
    stripes->Draw(canvas.Graphics.get(), TGPRectF{0, 5, 50, 50});
    EXPECT_EQ(Channel(canvas.At(25, 4)), 'w');
    EXPECT_EQ(Channel(canvas.At(25, 5)), 'r');
    EXPECT_EQ(Channel(canvas.At(25, 14)), 'r');
    EXPECT_EQ(Channel(canvas.At(25, 15)), 'b');
    EXPECT_EQ(Channel(canvas.At(25, 25)), 'r');
    // With a gap the eleventh row shows.
    stripes->SetStripeGap(5);
    // A fresh canvas is needed, because the first drawing would still show through the gaps. The
    // step is now 15: red fills rows 5 to 15, rows 16 to 19 stay white and blue starts at 20.
    TProbeCanvas gapped(50, 60);
    stripes->Draw(gapped.Graphics.get(), TGPRectF{0, 5, 50, 50});
    EXPECT_EQ(Channel(gapped.At(25, 15)), 'r');
    EXPECT_EQ(Channel(gapped.At(25, 16)), 'w');
    EXPECT_EQ(Channel(gapped.At(25, 20)), 'b');
}

TEST(PatternStripes, VerticalStripesRunLeftToRight)
{
    auto stripes = Stripes(90, {Red, Green}, 10, 5);
    TProbeCanvas canvas(60, 40);
    stripes->Draw(canvas.Graphics.get(), canvas.Rect());
    std::string row;
    // The step is 10 + 5 = 15 and each stripe is 11 wide: red covers 0 to 10, green 15 to 25, and
    // the next red starts at 30. The probes at 10 and 25 hit the extra column, those at 13 and 27
    // the gaps.
    for (int x : {2, 9, 10, 13, 17, 25, 27, 31})
        row += Channel(canvas.At(x, 20));
    EXPECT_EQ(row, "rrrwggwr");
}

TEST(PatternStripes, SlantedStripesStartWithTheFirstEntry)
{
    // A wide rectangle: the walk skips the first stripes that miss it without using up entries.
    auto stripes = Stripes(45, {Red, Green, Blue});
    TProbeCanvas canvas(200, 50);
    stripes->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(Channel(canvas.At(1, 1)), 'r');
    // Along the normal (down and right) the entries follow in turn, 10 apart.
    std::string order;
    // Moving 7 right and 7 down advances 7 * 1.414 = 9.9 along the normal, about one stripe.
    for (int x : {0, 7, 14, 21})
        order += Channel(canvas.At(x, x));
    EXPECT_EQ(order, "rgbr");
    // The far corner is covered too.
    EXPECT_NE(Channel(canvas.At(198, 48)), 'w');
}

TEST(PatternStripes, WalksThatCouldNotEndDrawNothing)
{
    struct Case
    {
        float Angle, Size, Gap;
        bool Empty;
    };
    // A step of 0, as in 0 + 0 or 5 - 5, would never advance. A slanted stripe of size 0 or -2 is
    // refused although its step is positive (10 and 3), and NAN cannot be compared with an end at
    // all. The emptied list has no stripe to take a step from.
    for (const Case &c : {Case{0, 0, 0, false}, Case{90, 5, -5, false}, Case{30, 0, 10, false},
                          Case{30, -2, 5, false}, Case{0, 10, 10, true}, Case{45, NAN, 1, false}}) {
        auto stripes = Stripes(c.Angle, {Red}, c.Size, c.Gap);
        if (c.Empty)
            stripes->DeleteStripe(0);
        TProbeCanvas canvas(50, 50);
        stripes->Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(Channel(canvas.At(25, 25)), 'w') << c.Angle << " " << c.Size << " " << c.Gap;
    }
}

TEST(PatternStripes, ListOperations)
{
    auto stripes = Stripes(0, {Red, Green, Blue});
    stripes->Exchange(0, 2);
    stripes->Exchange(0, 5); // outside: nothing
    EXPECT_EQ(stripes->GetStripe(0)->Fill()->GetFillColors(0), Blue);
    // SetStripe hands the replaced stripe back to the caller, who then owns it. The middle entry
    // is still green because the exchange only touched the ends.
    auto old = stripes->SetStripe(1, Stripe(Black, 1, 1));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Fill()->GetFillColors(0), Green);
    // Indices past the end are harmless: deleting at 7 changes nothing, and reading at 3, one past
    // the last entry, gives a null pointer.
    stripes->DeleteStripe(7);
    EXPECT_EQ(stripes->Count(), 3);
    EXPECT_EQ(stripes->GetStripe(3), nullptr);
}

} // namespace

/*
 * Tests the confetti pattern from its stored record to its pixels. The record tests compare bytes
 * and make sure that out-of-range values are refused; the others check the sizes, positions and
 * colours given to the flakes, and the cached bitmap. Changing a setting does not touch existing
 * flakes: NeueGroessen, Verteilen and Faerben apply sizes, positions and colours, so the tests
 * call them after the setters. Tests that count random results either fix the seed or leave a wide
 * margin.
 */
#include "PatternKonfetti.h"
#include "PatternKindTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *Ext0_25 = "05 00 00 00 00 00 00 00 80 FD 3F";
constexpr const char *Ext0_5 = "05 00 00 00 00 00 00 00 80 FE 3F";
constexpr const char *Ext25 = "05 00 00 00 00 00 00 00 C8 03 40";
constexpr const char *Ext12_5 = "05 00 00 00 00 00 00 00 C8 02 40";
constexpr const char *DefaultList =
    "02 04 13 00 00 FF FF 00 00 00 00 13 FF 00 00 FF 00 00 00 00 13 00 80 00 FF 00 00 00 00"
    " 13 00 FF FF FF 00 00 00 00";
// Uniform map, random bright colours, gold, the four list colours, 25 to 25, whole flakes.
constexpr const char *DefaultTail = "02 00 08 02 02 13 00 D7 FF FF 00 00 00 00";

// Two flakes: a red one of 25 at (0.25, 0.5) and a half-transparent blue one of 12.5 at (1, 0);
// then the defaults.
QByteArray TwoFlakes()
{
    // A flake is stored as X, Y, size and colour, in that order, after the count.
    return Bytes({"02 0A 08", "02 02", Ext0_25, Ext0_5, Ext25, "13 00 00 FF FF 00 00 00 00", Ext1, Ext0,
                  Ext12_5, "04 FF 00 00 7F", DefaultTail, DefaultList, "02 02 08", Ext25, Ext25, "09"});
}

// No flakes, circle blend, inverted, picked from a list of one, a quarter-alpha red, grey
// dark colours, 10 to 12, not whole.
QByteArray Varied()
{
    // The test of refused values overwrites parts of this record by position: the count at bytes 3
    // and 4, the blend at 6 and the colour mode at 9. Anything inserted before them shifts those
    // positions.
    return Bytes({"02 0A 08", "02 00", "02 10 09 02 01 04 00 00 FF 40 02 01 04 00 FF 00 7F 02 04 09", Ext10,
                  "05 00 00 00 00 00 00 00 C0 02 40", "08"});
}

TEST(PatternKonfetti, RecordsReadAndWriteByteExactly)
{
    const auto two = ExpectRoundTrip<TPatternKonfetti>(TwoFlakes());
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->BlaettchenMenge(), 2);
    EXPECT_EQ(two->Blatt(0)->RelPosX(), 0.25f);
    EXPECT_EQ(two->Blatt(1)->Size(), 12.5f);
    EXPECT_EQ(two->Blatt(1)->Color(), 0x7F0000FFu);
    const auto varied = ExpectRoundTrip<TPatternKonfetti>(Varied());
    ASSERT_NE(varied, nullptr);
    EXPECT_EQ(varied->VerteilMuster(), bfCircular);
    EXPECT_EQ(varied->Farben(), pkfAuswahl);
    EXPECT_EQ(varied->MaxGroesse(), 12.0f);
    // A new pattern: 1000 flakes, then the defaults.
    const QByteArray fresh = Written(TPatternKonfetti());
    // Only the start and the end can be compared, since the flakes in between are random.
    EXPECT_TRUE(fresh.startsWith(Hex("02 0A 08 03 E8 03")));
    EXPECT_TRUE(fresh.endsWith(Bytes({DefaultTail, DefaultList, "02 02 08", Ext25, Ext25, "09"})));
}

TEST(PatternKonfetti, RandomFlakesComeBackUnchanged)
{
    // LoadedPattern sets no version itself, unlike ExpectRoundTrip, so the test has to open the
    // scope.
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    TPatternKonfetti p;
    // By default the minimum and maximum are both 25, which makes all sizes equal. With 40 as
    // maximum, sizes such as 31.7 occur, which a float holds only approximately and which must
    // still survive writing and reading.
    p.SetMaxGroesse(40);
    p.NeueGroessen();
    const QByteArray bytes = Written(p);
    const TPatternPtr read = LoadedPattern(bytes);
    EXPECT_EQ(Written(*read), bytes);
    EXPECT_EQ(Written(*p.Clone()), bytes);
}

TEST(PatternKonfetti, ValuesOutsideTheirRangesAreRefused)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    QByteArray mode = Varied();
    mode[9] = 3;
    EXPECT_THROW(LoadedPattern(mode), EReadError);
    QByteArray blend = Varied();
    blend[6] = 31;
    EXPECT_THROW(LoadedPattern(blend), EReadError);
    QByteArray flakes = Varied();
    // The longer replacement turns a count of 0 into 16384. Each case starts from a fresh
    // Varied(), so one value is wrong at a time.
    flakes.replace(3, 2, Hex("03 00 40"));
    EXPECT_THROW(LoadedPattern(flakes), EReadError);
}

TEST(PatternKonfetti, SizesComeInTenthsFromTheMinimumToBelowTheMaximum)
{
    SeedPatternChoices(3);
    TPatternKonfetti p;
    p.SetMinGroesse(10);
    p.SetMaxGroesse(12);
    p.NeueGroessen();
    std::set<int> tenths;
    for (int i = 0; i < p.BlaettchenMenge(); ++i) {
        // A size of 10.7 gives step 7. From 10 to 12 there are 20 steps, 0 to 19, so the largest
        // size is 11.9 and the maximum itself does not occur.
        const double steps = (p.Blatt(i)->Size() - 10.0) * 10.0;
        ASSERT_NEAR(steps, std::round(steps), 1e-3);
        tenths.insert(static_cast<int>(std::round(steps)));
    }
    EXPECT_EQ(*tenths.begin(), 0);
    EXPECT_EQ(*tenths.rbegin(), 19);
    EXPECT_GT(tenths.size(), 15u);
}

TEST(PatternKonfetti, NewFlakesWaitAtTheCornerUntilDistributed)
{
    TPatternKonfetti p;
    p.SetBlaettchenMenge(1200);
    int corner = 0;
    for (int i = 0; i < 1200; ++i)
        corner += p.Blatt(i)->RelPosX() == 0 && p.Blatt(i)->RelPosY() == 0;
    // The 1000 flakes of a new pattern already have places; only the 200 added ones are still at
    // (0, 0).
    EXPECT_EQ(corner, 200);
    p.Verteilen();
    corner = 0;
    for (int i = 0; i < 1200; ++i)
        corner += p.Blatt(i)->RelPosX() == 0 && p.Blatt(i)->RelPosY() == 0;
    // A flake may land on the corner by chance, so the test does not insist on zero.
    EXPECT_LT(corner, 3);
    p.SetBlaettchenMenge(0);
    EXPECT_EQ(p.BlaettchenMenge(), 0);
    TProbeCanvas canvas(40, 40);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(20, 20), 0xFFFFFFFFu);
}

TEST(PatternKonfetti, BrightHalfOfTheMapGathersTheFlakes)
{
    SeedPatternChoices(9);
    TPatternKonfetti p;
    // Black at the top, white at the bottom.
    p.SetVerteilMuster(bfVert);
    p.Verteilen();
    int lower = 0;
    for (int i = 0; i < p.BlaettchenMenge(); ++i)
        lower += p.Blatt(i)->RelPosY() > 0.5f;
    // An even spread would put about 500 of the 1000 flakes into the lower half; the limits of 650
    // and 350 lie well to either side of that.
    EXPECT_GT(lower, 650);
    p.SetVerteilInverse(true);
    p.Verteilen();
    lower = 0;
    for (int i = 0; i < p.BlaettchenMenge(); ++i)
        lower += p.Blatt(i)->RelPosY() > 0.5f;
    EXPECT_LT(lower, 350);
}

// The right and bottom edges count as outside. A failed ASSERT leaves only this function, not the
// calling test. The final count keeps an empty drawing from passing.
void ExpectNothingOutside(TProbeCanvas &Canvas, const TGPRectF &Rect)
{
    int coloured = 0;
    for (int y = 0; y < Canvas.Height; ++y)
        for (int x = 0; x < Canvas.Width; ++x) {
            const bool inside =
                x >= Rect.X && x < Rect.X + Rect.Width && y >= Rect.Y && y < Rect.Y + Rect.Height;
            const ARGB pixel = Canvas.At(x, y);
            if (!inside)
                ASSERT_EQ(pixel, 0xFFFFFFFFu) << x << "," << y;
            else
                coloured += pixel != 0xFFFFFFFF;
        }
    EXPECT_GT(coloured, 100);
}

TEST(PatternKonfetti, WholeFlakesStayInsideTheRectangle)
{
    TPatternKonfetti p;
    p.SetBlaettchenMenge(200);
    const TGPRectF rect{20, 20, 160, 100};
    {
        TProbeCanvas canvas(200, 140);
        p.Draw(canvas.Graphics.get(), rect);
        ExpectNothingOutside(canvas, rect);
    }
    // From here to the end of the test the drawing bypasses the cache, so both ways of drawing are
    // checked. Antialiasing could tint pixels just beyond the edge, which the exact comparison
    // would notice.
    TPrintingActiveScope printing;
    TProbeCanvas canvas(200, 140);
    canvas.Graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    p.Draw(canvas.Graphics.get(), rect);
    ExpectNothingOutside(canvas, rect);
}

TEST(PatternKonfetti, CacheFollowsTheSizeAndIsSkippedWhilePrinting)
{
    TPatternKonfetti p;
    TProbeCanvas canvas(400, 300);
    {
        TPrintingActiveScope printing;
        EXPECT_TRUE(PrintingActive());
        p.Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(p.CachedBitmap(), nullptr);
    }
    EXPECT_FALSE(PrintingActive());
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    const TGPBitmap *first = p.CachedBitmap();
    ASSERT_NE(first, nullptr);
    // Same size at another position, so the cached bitmap must be reused.
    p.Draw(canvas.Graphics.get(), TGPRectF{30, 30, 400, 300});
    EXPECT_EQ(p.CachedBitmap(), first);
    // The width is saved as a number because the next drawing may replace the bitmap and leave
    // first dangling.
    const UINT width = const_cast<TGPBitmap *>(first)->GetWidth();
    p.Draw(canvas.Graphics.get(), TGPRectF{0, 0, 200, 150});
    ASSERT_NE(p.CachedBitmap(), nullptr);
    EXPECT_LT(const_cast<TGPBitmap *>(p.CachedBitmap())->GetWidth(), width);
    p.Faerben();
    EXPECT_EQ(p.CachedBitmap(), nullptr);
}

TEST(PatternKonfetti, ColourChoices)
{
    TPatternKonfetti p;
    p.SetFarben(pkfEinfarbig);
    p.Faerben();
    EXPECT_EQ(p.Blatt(7)->Color(), 0xFFFFD700u);
    p.SetFarben(pkfAuswahl);
    p.Faerben();
    std::set<ARGB> used;
    for (int i = 0; i < p.BlaettchenMenge(); ++i)
        used.insert(p.Blatt(i)->Color());
    // Equality demands that each of the four list colours occurs and no other does; with 1000
    // flakes a missing one is practically impossible.
    EXPECT_EQ(used, (std::set<ARGB>{0xFFFF0000, 0xFF0000FF, 0xFF008000, 0xFFFFFF00}));
    // An empty list leaves nothing to pick from, so the flakes fall back to the single colour,
    // gold, although the mode is still pkfAuswahl.
    p.FarbenAnzahl(0);
    p.Faerben();
    EXPECT_EQ(p.Blatt(3)->Color(), 0xFFFFD700u);
    p.SetFarben(pkfZufällig);
    p.Faerben();
    // A random colour is predictable only in its alpha, which must be opaque.
    EXPECT_EQ(p.Blatt(3)->Color() >> 24, 0xFFu);
}

} // namespace

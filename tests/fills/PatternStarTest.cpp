/*
 * Checks how star patterns are stored and drawn, mostly by painting onto a small white probe
 * canvas and reading back pixels. PlainStar builds a star without an outline, so a probe sees
 * either the fill or the white ground. CornerChannel turns a corner number into a sample point,
 * which lets a test spell the colours around a star as a string. The record tests compare written
 * bytes, so a change in the order or width of a stored value fails there first.
 */
#include "PatternStar.h"

#include "PatternKindTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

// Runs during static initialisation, so the environment is registered before the tests start.
// Google Test takes ownership of the object, which is why the plain new has no matching delete.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *StarLineHex = "09 13 FF 00 00 FF 00 00 00 00 05 00 00 00 00 00 00 00 80 00 40 02 00";

std::unique_ptr<TPatternStar> PlainStar(float Radius, std::unique_ptr<TPatternFill> Fill)
{
    auto star = std::make_unique<TPatternStar>();
    star->SetRadius(Radius);
    star->SetFill(std::move(Fill));
    // An outline would colour pixels near the edges, and the probes there could no longer tell
    // fill from ground.
    star->Line()->SetUsed(false);
    return star;
}

// Corner k of a star about Center, at Fraction of the radius; corner 0 points up and the
// corners run counter-clockwise on the screen.
char CornerChannel(TProbeCanvas &canvas, TGPPointF Center, float Radius, int Corners, int k)
{
    // Screen Y grows downwards, so -90 degrees is up and falling angles run counter-clockwise.
    // With six corners, k = 1 gives -150 degrees; for centre (100, 100) and radius 100 that
    // samples near (30, 60), upper left. The 0.8 keeps the point inside the tip.
    const double a = (-90.0 - k * 360.0 / Corners) * std::numbers::pi / 180.0;
    return Channel(canvas.At(static_cast<int>(Center.X + 0.8 * Radius * std::cos(a)),
                             static_cast<int>(Center.Y + 0.8 * Radius * std::sin(a))));
}

TEST(PatternStar, RecordOfTheDefaultsIsByteExact)
{
    const QByteArray bytes = Bytes({"02 02 09", Ext0, Ext0, Ext0, Ext0, "08", "02 06", Ext40, Ext100, Ext0,
                                    "08 08 13 FF FF FF FF 00 00 00 00", DefaultFillHex, StarLineHex});
    // Comparing hex text rather than raw bytes makes a failure readable byte by byte.
    EXPECT_EQ(Written(TPatternStar()).toHex(' '), bytes.toHex(' '));
    ExpectRoundTrip<TPatternStar>(bytes);
}

TEST(PatternStar, RecordOfVariedValuesRoundTrips)
{
    const QByteArray bytes = Bytes({"02 02 09", Ext0, Ext10, Ext0, Ext2, "09", "02 05", Ext0, Ext40, Ext10,
                                    "09 09 04 00 00 00 7F", VariedFillHex, "08 02 00", Ext1, "02 01"});
    const auto star = ExpectRoundTrip<TPatternStar>(bytes);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->Corners(), 5);
    EXPECT_EQ(star->OuterSize(), 80);
    EXPECT_EQ(star->InnerColor(), 0x7F000000u);
    EXPECT_TRUE(star->InColors());
    EXPECT_TRUE(star->BlendCenter());
    // A clone that lost or altered a stored value would write different bytes.
    EXPECT_EQ(Written(*star->Clone()), bytes);
}

TEST(PatternStar, SixStraightCornersGiveAHexagonWithACornerAtTheTop)
{
    auto star = PlainStar(50, ListFill({Red}));
    // Without inward or outward curvature the six corners are joined by straight lines. The upper
    // left side runs from (50, 0) to (6.7, 25), so at x = 20 the edge lies near y = 17: the probe
    // at 10 is white and the one at 25 red.
    star->SetConcav(0);
    TProbeCanvas canvas(100, 100);
    star->Draw(canvas.Graphics.get(), canvas.Rect());
    // Corners at the top and bottom, flat sides left and right at 50 +- 43.3.
    const struct
    {
        int X, Y;
        char Expected;
    } probes[] = {{50, 4, 'r'},  {50, 96, 'r'}, {10, 50, 'r'}, {90, 50, 'r'}, {4, 50, 'w'},  {96, 50, 'w'},
                  {20, 10, 'w'}, {20, 25, 'r'}, {80, 10, 'w'}, {80, 25, 'r'}, {20, 90, 'w'}, {80, 75, 'r'}};
    for (const auto &p : probes)
        EXPECT_EQ(Channel(canvas.At(p.X, p.Y)), p.Expected) << p.X << "," << p.Y;
}

TEST(PatternStar, BulgingSidesGrowMotifAndGrid)
{
    TPatternStar star;
    star.SetConcav(-50);
    // A straight-sided star of radius 100 is 200 across; sides that bulge past the corners must
    // make it larger.
    EXPECT_GT(star.OuterSize(), 200);
    TGPRectF motif{};
    star.GetMotifRect(motif);
    std::vector<TGPPointF> centres;
    // The rectangle is 600 wide, so a step somewhat over 200 still leaves room for two centres in
    // the first row.
    star.ForEachMotifCenter(TGPRectF{0, 0, 600, 100}, [&](const TGPPointF &p) { centres.push_back(p); });
    ASSERT_GE(centres.size(), 2u);
    EXPECT_GT(centres[1].X - centres[0].X, 200);
    EXPECT_FLOAT_EQ(centres[1].X - centres[0].X, motif.Width);
    // Setting a value it has does not change the size.
    const float size = star.OuterSize();
    star.SetRadius(100);
    EXPECT_EQ(star.OuterSize(), size);
}

TEST(PatternStar, InColorsGivesTheCornersTheListInTurn)
{
    // Three colours start again with each star; four carry on into the next star.
    struct Case
    {
        std::initializer_list<ARGB> Colors;
        const char *First;
        const char *Second;
    };
    // Six corners use six entries. With four colours the second star therefore starts at entry 6
    // mod 4 = 2, the blue one, while with three 6 mod 3 = 0 brings it back to red.
    for (const Case &c : {Case{{Red, Green, Blue}, "rgbrgb", "rgbrgb"},
                          Case{{Red, Green, Blue, Black}, "rgbkrg", "bkrgbk"}}) {
        auto star = PlainStar(100, ListFill(c.Colors));
        star->SetInColors(true);
        // Two stars of radius 100 fit side by side, centred at x = 100 and x = 300.
        TProbeCanvas canvas(400, 200);
        star->Draw(canvas.Graphics.get(), canvas.Rect());
        std::string first, second;
        for (int k = 0; k < 6; ++k) {
            first += CornerChannel(canvas, TGPPointF{100, 100}, 100, 6, k);
            second += CornerChannel(canvas, TGPPointF{300, 100}, 100, 6, k);
        }
        EXPECT_EQ(first, c.First);
        EXPECT_EQ(second, c.Second);
    }
}

TEST(PatternStar, InColorsIsIgnoredForOtherFills)
{
    auto star = PlainStar(50, std::make_unique<TPatternFill>(bfColor1, Blue, Blue));
    star->SetInColors(true);
    TProbeCanvas canvas(100, 100);
    star->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(Channel(canvas.At(50, 50)), 'b');
}

TEST(PatternStar, BlendCenterWithOneColourFillsPlainly)
{
    auto star = PlainStar(50, ListFill({Green}));
    star->SetInColors(true);
    star->SetBlendCenter(true);
    TProbeCanvas canvas(100, 100);
    star->Draw(canvas.Graphics.get(), canvas.Rect());
    // SameColor looks at the colour as a whole, at the centre and towards the top corner, so a
    // blend into some other colour would show.
    EXPECT_TRUE(SameColor(canvas.At(50, 50), Green));
    EXPECT_TRUE(SameColor(canvas.At(50, 15), Green));
}

TEST(PatternStar, BlendCenterPutsTheFirstColourInTheCentre)
{
    auto star = PlainStar(50, ListFill({Red, Green, Blue}));
    star->SetInColors(true);
    star->SetBlendCenter(true);
    star->SetConcav(0);
    TProbeCanvas canvas(100, 100);
    star->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(Channel(canvas.At(50, 50)), 'r');
    // The top corner shows the third list entry, not the second, so the corners do not simply
    // begin after the centre's colour.
    EXPECT_EQ(Channel(canvas.At(50, 4)), 'b');
}

TEST(PatternStar, DamagedCornerCountsDrawNothing)
{
    // Unusable counts are tolerated rather than corrected: drawing leaves the canvas white, and
    // Corners() still returns the value that was set.
    for (int32_t corners : {0, -1, 20000}) {
        auto star = PlainStar(50, ListFill({Red}));
        star->SetCorners(corners);
        TProbeCanvas canvas(100, 100);
        star->Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(Channel(canvas.At(50, 50)), 'w') << corners;
        EXPECT_EQ(star->Corners(), corners);
    }
}

} // namespace

/*
 * Checks the flower pattern in two ways: its binary record is compared byte for byte with
 * hand-written hex and read back, and drawings on small white canvases are probed at single
 * pixels. The probes rely on the default 124 x 124 motif with its first petal at the top and the
 * others following counter-clockwise. At turns an angle and a radius into a point, ChannelAt
 * reduces the pixel there to a colour letter, and WideFlower supplies the overlapping petals for
 * the tests of painting order and colour.
 */
#include "PatternFlower.h"

#include "PatternKindTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

// Initialising this constant registers the environment before the tests run, so the fill units are
// started in time. GoogleTest owns the object and deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *FlowerLineHex = "08 13 00 80 00 FF 00 00 00 00 05 00 00 00 00 00 00 00 80 FF 3F 02 00";

// A probe at Radius from the centre of a 124 x 124 motif, at an angle clockwise on the screen.
TGPPointF At(double Degrees, double Radius)
{
    // Screen Y grows downwards, so a negative angle points up: At(-90, 50) is (62, 12), and
    // At(-45, 50) is about (97.4, 26.6), which the callers truncate to pixel (97, 26).
    const double a = Degrees * std::numbers::pi / 180.0;
    return TGPPointF{static_cast<REAL>(62 + Radius * std::cos(a)),
                     static_cast<REAL>(62 + Radius * std::sin(a))};
}

char ChannelAt(TProbeCanvas &canvas, const TGPPointF &p)
{
    return Channel(canvas.At(static_cast<int>(p.X), static_cast<int>(p.Y)));
}

// Eight petals 60 wide: neighbours overlap half-way out.
std::unique_ptr<TPatternFlower> WideFlower()
{
    auto flower = std::make_unique<TPatternFlower>();
    // Petal axes lie 45° apart. A probe 50 out on one axis is 50 x sin 45° = 35 away from the next
    // axis, beyond the half width of 30, so it meets one petal. Midway between two axes at radius
    // 42 the distance is only 16, so it meets both.
    flower->SetBlattBreite(60);
    flower->CenterFill()->SetFillType(pftNone);
    return flower;
}

TEST(PatternFlower, DefaultsGiveA124Motif)
{
    TPatternFlower flower;
    TGPRectF rect{};
    flower.GetMotifRect(rect);
    EXPECT_EQ(rect.Width, 124);
    EXPECT_EQ(rect.Height, 124);
    EXPECT_TRUE(flower.CanPatternFill());
    EXPECT_FALSE(flower.CenterLine()->Used());
    EXPECT_EQ(flower.PentalLine()->Color(), 0xFF008000u);
}

TEST(PatternFlower, RecordOfTheDefaultsIsByteExact)
{
    const QByteArray bytes =
        Bytes({"02 01 09", Ext0, Ext0, Ext0, Ext0, "08", Ext20, Ext2, Ext40, Ext20, "02 08", Ext0, "08",
               DefaultFillHex, DefaultFillHex, FlowerLineHex, FlowerLineHex});
    EXPECT_EQ(Written(TPatternFlower()).toHex(' '), bytes.toHex(' '));
    ExpectRoundTrip<TPatternFlower>(bytes);
}

TEST(PatternFlower, RecordOfVariedValuesRoundTrips)
{
    const QByteArray bytes =
        Bytes({"02 01 08", Ext2, Ext0, Ext10, Ext0, "09", Ext10, Ext0, Ext40, Ext20, "02 05", Ext100, "09",
               VariedFillHex, DefaultFillHex, "09 04 00 00 FF 40", Ext2, "02 05", FlowerLineHex});
    const auto flower = ExpectRoundTrip<TPatternFlower>(bytes);
    ASSERT_TRUE(flower);
    EXPECT_FALSE(flower->CanPatternFill());
    EXPECT_TRUE(flower->Stagger());
    EXPECT_EQ(flower->Blaetter(), 5);
    EXPECT_EQ(flower->Angle(), 100);
    EXPECT_TRUE(flower->DiffColors());
    EXPECT_EQ(flower->CenterFill()->FillColors(), (TGPColors{0x7F000000}));
    EXPECT_EQ(flower->CenterLine()->Style(), edsDash31);
    // A copy writes the same record.
    EXPECT_EQ(Written(*flower->Clone()), bytes);
}

TEST(PatternFlower, LastPetalPassesBeneathTheFirstWhenSolid)
{
    auto flower = WideFlower();
    flower->SetDiffColors(true);
    // One colour per petal: red for petal 0, blue for petal 7 at -45°. Blue in their overlap would
    // mean that the last petal was painted on top.
    flower->SetPentalFill(ListFill({Red, Green, Green, Green, Green, Green, Green, Blue}));
    TProbeCanvas canvas(124, 124);
    flower->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(ChannelAt(canvas, At(-90, 50)), 'r');   // the first petal alone
    EXPECT_EQ(ChannelAt(canvas, At(-45, 50)), 'b');   // the last petal alone
    EXPECT_EQ(ChannelAt(canvas, At(-67.5, 42)), 'r'); // their overlap
}

TEST(PatternFlower, LastPetalPassesOverTheFirstWhenHalfTransparent)
{
    auto flower = WideFlower();
    // Equal ends make the blend uniform across a petal. One layer over white leaves 255 x 127 /
    // 255 = 127 (7F) in green and blue, a second leaves 127 x 127 / 255 = 63 (3F).
    flower->SetPentalFill(std::make_unique<TPatternFill>(bfVert, 0x80FF0000, 0x80FF0000));
    TProbeCanvas canvas(124, 124);
    flower->Draw(canvas.Graphics.get(), canvas.Rect());
    const ARGB single = canvas.At(static_cast<int>(At(-45, 50).X), static_cast<int>(At(-45, 50).Y));
    const ARGB overlap = canvas.At(static_cast<int>(At(-67.5, 42).X), static_cast<int>(At(-67.5, 42).Y));
    EXPECT_TRUE(SameColor(single, 0xFFFF7F7F, 12)) << std::hex << single;
    EXPECT_TRUE(SameColor(overlap, 0xFFFF3F3F, 12)) << std::hex << overlap;
}

TEST(PatternFlower, DiffColorsStepsPerPetalOtherwisePerFlower)
{
    for (bool diff : {false, true}) {
        auto flower = WideFlower();
        flower->SetDiffColors(diff);
        flower->SetPentalFill(ListFill({Red, Green, Blue}));
        TProbeCanvas canvas(248, 124);
        flower->Draw(canvas.Graphics.get(), canvas.Rect());
        // The canvas holds two motifs, and this is the top petal of the right one. With DiffColors
        // the count runs on across flowers, so petal 8 takes entry 8 mod 3 = 2, blue; otherwise
        // flower 1 takes entry 1, green.
        const TGPPointF second{At(-90, 50).X + 124, At(-90, 50).Y};
        if (diff) {
            EXPECT_EQ(ChannelAt(canvas, At(-90, 50)), 'r');
            EXPECT_EQ(ChannelAt(canvas, At(-135, 50)), 'g'); // petal 1
            EXPECT_EQ(ChannelAt(canvas, At(-45, 50)), 'g');  // petal 7
            EXPECT_EQ(ChannelAt(canvas, second), 'b');       // petal 8 of the drawing
        } else {
            EXPECT_EQ(ChannelAt(canvas, At(-90, 50)), 'r');
            EXPECT_EQ(ChannelAt(canvas, At(-135, 50)), 'r');
            EXPECT_EQ(ChannelAt(canvas, At(-45, 50)), 'r');
            EXPECT_EQ(ChannelAt(canvas, second), 'g');
        }
    }
}

TEST(PatternFlower, SameSeedGivesTheSamePixels)
{
    auto flower = WideFlower();
    flower->PentalFill()->SetFillType(pftRandomColors);
    QByteArray first;
    for (int run = 0; run < 2; ++run) {
        // Reseeding belongs inside the loop: without it the second run would continue the random
        // sequence and choose other colours.
        SeedPatternChoices(42);
        TProbeCanvas canvas(124, 124);
        flower->Draw(canvas.Graphics.get(), canvas.Rect());
        QByteArray pixels;
        for (int i = 0; i < 124; i += 4)
            pixels += QByteArray::number(canvas.At(i, (i * 7) % 124));
        if (run == 0)
            first = pixels;
        else
            EXPECT_EQ(pixels, first);
    }
}

TEST(PatternFlower, DamagedCountsAndSizesDrawNothing)
{
    struct Case
    {
        int32_t Petals;
        float Length;
    };
    for (const Case &c : {Case{0, 40}, Case{-3, 40}, Case{10001, 40}, Case{8, NAN}, Case{8, INFINITY}}) {
        TPatternFlower flower;
        flower.SetBlaetter(c.Petals);
        flower.SetBlattLaenge(c.Length);
        // Gives the centre a visible fill, so that the probe at (62, 62) would notice a flower.
        // Both drawings go onto one canvas, so that single probe covers them together.
        flower.CenterFill()->SetFillType(pftMultiColor);
        TProbeCanvas canvas(124, 124);
        flower.Draw(canvas.Graphics.get(), canvas.Rect());
        TFillBlending black(bfColor1, Black, Black);
        flower.Draw(canvas.Graphics.get(), canvas.Rect(), &black);
        EXPECT_EQ(Channel(canvas.At(62, 62)), 'w') << c.Petals << " " << c.Length;
        // Kept as set, so that a record read with it writes it back.
        EXPECT_EQ(flower.Blaetter(), c.Petals);
    }
}

} // namespace

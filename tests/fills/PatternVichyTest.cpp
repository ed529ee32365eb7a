#include "PatternVichy.h"
#include "PatternKindTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *Ext50 = "05 00 00 00 00 00 00 00 C8 04 40";
constexpr const char *Ext30 = "05 00 00 00 00 00 00 00 F0 03 40";
constexpr const char *ExtMinus7_5 = "05 00 00 00 00 00 00 00 F0 01 C0";
constexpr const char *HalfGreen = "13 00 80 00 80 00 00 00 00";

QByteArray DefaultRecord()
{
    return Bytes({"02 08 08", "02 04 02 35", "02 01", HalfGreen, Ext50, Ext50, "02 01", HalfGreen, Ext50,
                  Ext50, Ext0, "08 08", Ext10, Ext10, "08 08", Ext10, Ext10, "08 08 08"});
}

// Horizontal stripes only, hatch style 5, two horizontal stripes (the second a quarter-alpha
// red of 10 and gap −7.5), no vertical ones, turned 30, every flag set and the commons 20 and 1.
QByteArray VariedRecord()
{
    return Bytes({"02 08 08", "02 00 02 05", "02 02", HalfGreen, Ext50, Ext50, "04 00 00 FF 40", Ext10,
                  ExtMinus7_5, "02 00", Ext30, "09 09", Ext20, Ext20, "09 09", Ext1, Ext1, "09 09 09"});
}

bool Near(ARGB Color, int R, int G, int B, int Tolerance = 3)
{
    return std::abs(static_cast<int>((Color >> 16) & 0xFF) - R) <= Tolerance &&
           std::abs(static_cast<int>((Color >> 8) & 0xFF) - G) <= Tolerance &&
           std::abs(static_cast<int>(Color & 0xFF) - B) <= Tolerance;
}

std::unique_ptr<TGPImage> TileOf(TPatternVichy &p)
{
    return p.Brush() ? p.Brush()->GetImage() : nullptr;
}

TEST(PatternVichy, RecordsReadAndWriteByteExactly)
{
    EXPECT_EQ(Written(TPatternVichy()).toHex(' '), DefaultRecord().toHex(' '));
    ExpectRoundTrip<TPatternVichy>(DefaultRecord());
    const auto varied = ExpectRoundTrip<TPatternVichy>(VariedRecord());
    ASSERT_NE(varied, nullptr);
    EXPECT_EQ(varied->VichyMuster(), pvmHorzStreifen);
    EXPECT_EQ(varied->CountH(), 2);
    EXPECT_EQ(varied->CountV(), 0);
    EXPECT_EQ(varied->StripesH(1)->Gap(), -7.5f);
}

TEST(PatternVichy, ValuesOutsideTheirRangesAreRefused)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    QByteArray arrangement = DefaultRecord();
    arrangement[4] = 5;
    EXPECT_THROW(LoadedPattern(arrangement), EReadError);
    QByteArray hatch = DefaultRecord();
    hatch[6] = 54;
    EXPECT_THROW(LoadedPattern(hatch), EReadError);
    QByteArray count = DefaultRecord();
    count.replace(7, 2, Hex("03 00 10"));
    EXPECT_THROW(LoadedPattern(count), EReadError);
}

TEST(PatternVichy, DefaultCheckBlendsTheStripesOverWhite)
{
    TPatternVichy p;
    const auto tile = TileOf(p);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetWidth(), 100u);
    EXPECT_EQ(tile->GetHeight(), 100u);
    TProbeCanvas canvas(200, 200);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_TRUE(Near(canvas.At(75, 25), 127, 191, 127)) << std::hex << canvas.At(75, 25);
    EXPECT_TRUE(Near(canvas.At(25, 75), 127, 191, 127)) << std::hex << canvas.At(25, 75);
    EXPECT_TRUE(Near(canvas.At(25, 25), 63, 160, 63)) << std::hex << canvas.At(25, 25);
    EXPECT_EQ(canvas.At(75, 75), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.At(125, 125), canvas.At(25, 25));
}

TEST(PatternVichy, StartGapMovesTheFirstStripeOneGapDown)
{
    TPatternVichy p;
    p.SetStartGapH(true);
    p.CreateTexture();
    TProbeCanvas canvas(100, 100);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(75, 25), 0xFFFFFFFFu);
    EXPECT_TRUE(Near(canvas.At(75, 75), 127, 191, 127)) << std::hex << canvas.At(75, 75);
}

TEST(PatternVichy, HorizontalStripesMakeASquareTileOfTheirPeriod)
{
    TPatternVichy p;
    p.SetVichyMuster(pvmHorzStreifen);
    p.StripesH(0)->SetSize(20);
    p.StripesH(0)->SetGap(10);
    p.CreateTexture();
    const auto tile = TileOf(p);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetWidth(), 30u);
    EXPECT_EQ(tile->GetHeight(), 30u);
}

TEST(PatternVichy, TurnedCheckCoversTheCorners)
{
    TPatternVichy p;
    p.StripesH(0)->SetGap(0);
    p.SetAngle(30);
    p.CreateTexture();
    TProbeCanvas canvas(200, 140);
    p.Draw(canvas.Graphics.get(), TGPRectF{20, 20, 160, 100});
    for (auto [x, y] : {std::pair{21, 21}, {178, 21}, {21, 118}, {178, 118}, {100, 70}})
        EXPECT_NE(canvas.At(x, y), 0xFFFFFFFFu) << x << "," << y;
    EXPECT_EQ(canvas.At(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.At(190, 130), 0xFFFFFFFFu);
}

TEST(PatternVichy, OpaqueStripesHideWhatIsBeneath)
{
    TPatternVichy p;
    p.SetOpaque(true);
    p.CreateTexture();
    TProbeCanvas canvas(100, 100);
    canvas.Graphics->Clear(Red);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_TRUE(Near(canvas.At(75, 25), 0, 128, 0)) << std::hex << canvas.At(75, 25);
    EXPECT_EQ(canvas.At(75, 75), Red);
}

TEST(PatternVichy, EmptyPeriodDrawsNothing)
{
    TPatternVichy p;
    p.StripesH(0)->SetSize(0);
    p.StripesH(0)->SetGap(0);
    p.CreateTexture();
    EXPECT_EQ(p.Brush(), nullptr);
    TProbeCanvas canvas(60, 60);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(30, 30), 0xFFFFFFFFu);
    // Negative gaps are walked as far as they move on.
    p.StripesH(0)->SetSize(30);
    p.StripesH(0)->SetGap(-10);
    p.StripesV(0)->SetGap(-40);
    p.CreateTexture();
    p.Draw(canvas.Graphics.get(), canvas.Rect());
}

TEST(PatternVichy, StripeListOperations)
{
    TPatternVichy p;
    p.AddStripeH(std::make_unique<TPatternWebStripe>(Red));
    p.ExchangeH(0, 1);
    EXPECT_EQ(p.StripesH(0)->Color(), Red);
    auto old = p.SetStripeH(1, std::make_unique<TPatternWebStripe>(Blue));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Color(), 0x80008000u);
    p.DeleteStripeH(0);
    EXPECT_EQ(p.CountH(), 1);
    EXPECT_EQ(p.StripesH(0)->Color(), Blue);
    EXPECT_EQ(p.StripesH(3), nullptr);
    const TPatternPtr copy = p.Clone();
    EXPECT_EQ(Written(*copy), Written(p));
}

} // namespace

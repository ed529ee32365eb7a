/*
 * Checks tartan patterns, which are drawn from a prepared tile held in a brush. Changing a band
 * does not touch that tile, so tests that alter bands call CreateTexture before they expect to see
 * the result. Bands advance by their size less the overlapped share, and the sum of these steps is
 * the tile's side. ColumnStarts exposes the positions of the walk over the bands, while
 * StripeProbe draws one narrow stripe and returns a single pixel.
 */
#include "PatternTartan.h"
#include "PatternKindTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *Ext0_1f = "05 00 00 00 00 00 CD CC CC FB 3F";
constexpr const char *Ext0_4f = "05 00 00 00 00 00 CD CC CC FD 3F";
constexpr const char *Ext0_6f = "05 00 00 00 00 00 9A 99 99 FE 3F";
constexpr const char *Ext0_5 = "05 00 00 00 00 00 00 00 80 FE 3F";
constexpr const char *Ext30 = "05 00 00 00 00 00 00 00 F0 03 40";
constexpr const char *WhiteStripes = "02 02 13 FF FF FF 90 00 00 00 00";

QByteArray DefaultRecord()
{
    return Bytes({"02 09 08", "02 35", Ext0, "08", "02 02",
                  // Green band of 100 overlapped by a tenth, with its two white stripes.
                  "13 00 80 00 90 00 00 00 00", Ext100, Ext0_1f, WhiteStripes, Ext1, Ext0_4f,
                  "13 FF FF FF 90 00 00 00 00", Ext1, Ext0_6f,
                  // Blue band likewise.
                  "13 FF 00 00 90 00 00 00 00", Ext100, Ext0_1f, WhiteStripes, Ext1, Ext0_4f,
                  "13 FF FF FF 90 00 00 00 00", Ext1, Ext0_6f});
}

// Hatch style 7, turned 30, opaque; one quarter-alpha red band of 40 half overlapped, no stripes.
QByteArray VariedRecord()
{
    return Bytes({"02 09 08", "02 07", Ext30, "09", "02 01", "04 00 00 FF 40", Ext40, Ext0_5, "02 00"});
}

std::vector<float> ColumnStarts(const TPatternTartan &p)
{
    std::vector<float> starts;
    // The walk covers the tile and one unit beyond it on both sides.
    const float side = std::ceil(p.TileSide());
    p.ForEachBand(-1, side + 1, [&](const TPatternTartanBand &, float x) { starts.push_back(x); });
    return starts;
}

TEST(PatternTartan, RecordsReadAndWriteByteExactly)
{
    EXPECT_EQ(Written(TPatternTartan()).toHex(' '), DefaultRecord().toHex(' '));
    ExpectRoundTrip<TPatternTartan>(DefaultRecord());
    const auto varied = ExpectRoundTrip<TPatternTartan>(VariedRecord());
    ASSERT_NE(varied, nullptr);
    EXPECT_EQ(varied->HatchStyle(), 7);
    EXPECT_TRUE(varied->Opaque());
    // Half of a band of 40 is 20.
    EXPECT_EQ(varied->GetBand(0)->Delta(), 20.0f);
}

TEST(PatternTartan, HatchStyleOrCountsOutsideTheirRangesAreRefused)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    QByteArray hatch = VariedRecord();
    // Byte 4 holds the 7 that HatchStyle() returns for this record; 60 lies outside the accepted
    // range.
    hatch[4] = 60;
    EXPECT_THROW(LoadedPattern(hatch), EReadError);
    QByteArray bands = VariedRecord();
    bands.replace(bands.size() - 28, 2, Hex("03 00 01"));
    EXPECT_THROW(LoadedPattern(bands), EReadError);
    QByteArray stripes = VariedRecord();
    // The record ends with the band's stripe count. Raising it from 0 to 127 promises stripes for
    // which no bytes follow.
    stripes.replace(stripes.size() - 2, 2, Hex("02 7F"));
    EXPECT_THROW(LoadedPattern(stripes), EReadError);
}

TEST(PatternTartan, DefaultTileAndColumns)
{
    TPatternTartan p;
    ASSERT_NE(p.Brush(), nullptr);
    const auto tile = p.Brush()->GetImage();
    // Two bands of 100, each overlapped by a tenth, advance 90 apiece, which makes a side of 180.
    EXPECT_EQ(tile->GetWidth(), 180u);
    EXPECT_EQ(tile->GetHeight(), 180u);
    const std::vector<float> starts = ColumnStarts(p);
    ASSERT_EQ(starts.size(), 3u);
    // The first column begins half a band before the left limit: -1 - 50 = -51. The others follow
    // at steps of 90, and a fourth would start at 219, beyond the right limit of 181.
    EXPECT_NEAR(starts[0], -51, 1e-3);
    EXPECT_NEAR(starts[1], 39, 1e-3);
    EXPECT_NEAR(starts[2], 129, 1e-3);
}

// One band of 100 without overlap in a transparent colour, carrying one black stripe of 4.
ARGB StripeProbe(float RelPos, int X)
{
    TPatternTartan p;
    // The default bands have to go, or their colours and stripes would cover the one under test.
    while (p.Count() > 0)
        p.DeleteBand(0);
    // The colour has alpha 0, so the band paints nothing and the black stripe stands alone on
    // white.
    auto band = std::make_unique<TPatternTartanBand>(0x00FFFFFF);
    band->SetOverlap(0);
    // Ensures that the stripe added below is the only one, whatever the constructor put in.
    band->ClearStripes();
    auto stripe = std::make_unique<TPatternTartanStripe>(Black);
    stripe->SetSize(4);
    stripe->SetRelPos(RelPos);
    band->AddStripe(std::move(stripe));
    p.AddBand(std::move(band));
    p.CreateTexture();
    TProbeCanvas canvas(120, 40);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    return canvas.At(X, 20);
}

TEST(PatternTartan, StripesAtTheEndsLieFlushWithTheirBand)
{
    // The columns start at −51 and 49; pixels are centred on whole coordinates, so the ones at
    // a stripe's edges are half covered.
    EXPECT_EQ(StripeProbe(1, 46), Black);
    EXPECT_EQ(StripeProbe(1, 48), Black);
    EXPECT_EQ(StripeProbe(1, 44), 0xFFFFFFFFu);
    EXPECT_EQ(StripeProbe(1, 50), 0xFFFFFFFFu);
    // At position 0 the stripe starts with the second column and covers 49 to 53.
    EXPECT_EQ(StripeProbe(0, 50), Black);
    EXPECT_EQ(StripeProbe(0, 52), Black);
    EXPECT_EQ(StripeProbe(0, 48), 0xFFFFFFFFu);
    EXPECT_EQ(StripeProbe(0, 54), 0xFFFFFFFFu);
}

TEST(PatternTartan, ColourChangeShowsAfterCreateTexture)
{
    TPatternTartan p;
    // The pattern is drawn repeatedly on one canvas. Half-transparent colours would add up there,
    // and the comparison with the earlier pixel would fail for the wrong reason.
    p.SetOpaque(true);
    p.CreateTexture();
    TProbeCanvas canvas(60, 60);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    const ARGB before = canvas.At(10, 10);
    p.GetBand(0)->SetColor(Red);
    p.GetBand(1)->SetColor(Red);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(10, 10), before);
    p.CreateTexture();
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(10, 10), Red);
}

TEST(PatternTartan, StepsSummingToNothingDrawNothing)
{
    TPatternTartan p;
    // An overlap of 1 leaves a step of 100 - 100 = 0. With both bands at 0 the tile has no width,
    // so there is no brush and Draw must leave the canvas alone.
    p.GetBand(0)->SetOverlap(1);
    p.GetBand(1)->SetOverlap(1);
    p.CreateTexture();
    EXPECT_EQ(p.Brush(), nullptr);
    TProbeCanvas canvas(60, 60);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(30, 30), 0xFFFFFFFFu);
    // One band stepping back is walked past by the others.
    p.GetBand(0)->SetOverlap(1.5f);
    p.GetBand(1)->SetOverlap(0);
    p.CreateTexture();
    EXPECT_NE(p.Brush(), nullptr);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
}

TEST(PatternTartan, CopyIsDeep)
{
    TPatternTartan p;
    // The band already has two stripes, so the new one gets index 2.
    p.GetBand(1)->AddStripe(std::make_unique<TPatternTartanStripe>(Red));
    const TPatternPtr copy = p.Clone();
    EXPECT_EQ(Written(*copy), Written(p));
    p.GetBand(1)->GetStripe(2)->SetColor(Blue);
    EXPECT_EQ(static_cast<TPatternTartan &>(*copy).GetBand(1)->GetStripe(2)->Color(), Red);
    // This constructor copies a band under a new colour and takes its stripes along.
    const TPatternTartanBand recoloured(*p.GetBand(0), Blue);
    EXPECT_EQ(recoloured.Color(), Blue);
    EXPECT_EQ(recoloured.Count(), 2);
}

} // namespace

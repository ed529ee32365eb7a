/*
 * Checks the hexagon, octagon, elbow and parquet tilings against records built by hand and against
 * pixels of drawn tiles. The record tests write default tiles, read the bytes back and change
 * single fields of the default records. The geometry tests ask Steps for the cell size and probe
 * colours at points that follow from it. Drawing is done on a white canvas, so pure white in a
 * picture means that nothing was painted there.
 */
#include "PatternTiles.h"

#include "PatternTileTestSupport.h"

#include <cmath>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr ARGB Grey = 0xFF808080;
constexpr ARGB Olive = 0xFF808000;
constexpr ARGB Peru = 0xFFCD853F;
// Extended values: tag 05, then an 8-byte mantissa and a 2-byte exponent, both low byte first. For
// 5 the mantissa begins with A0, which is 1.25, and the exponent 0x4001 lies 2 above the bias
// 0x3FFF: 1.25 * 4 = 5.
constexpr const char *Ext5 = "05 00 00 00 00 00 00 00 A0 01 40";
constexpr const char *Ext150 = "05 00 00 00 00 00 00 00 96 06 40";
constexpr const char *Ext200 = "05 00 00 00 00 00 00 00 C8 06 40";
constexpr const char *Ext300 = "05 00 00 00 00 00 00 00 96 07 40";

QByteArray TilesRecord(const QByteArray &Tile)
{
    return Hex("02 07 08") + Tile;
}

const QByteArray HexagonDefaults = Bytes({"02 02", Ext150, "08", Ext5, GreyJointHex, Ext0, DefaultFillHex});
const QByteArray OctagonDefaults =
    Bytes({"02 03", Ext300, "08", Ext5, GreyJointHex, Ext0, DefaultFillHex, DefaultFillHex});
const QByteArray ElbowDefaults =
    Bytes({"02 04", Ext200, "08", Ext2, GreyJointHex, Ext0}) + ListFillBytes({Olive}) + ListFillBytes({Peru});
const QByteArray ParquetDefaults = Bytes({"02 05", Ext100, Ext2, GreyJointHex, "02 01 02 00", Ext0}) +
                                   ListFillBytes({Olive}) + ListFillBytes({Olive}) + ListFillBytes({Peru}) +
                                   ListFillBytes({Peru});

// The tile is written, read back and cloned, and the bytes must agree at each stop; the
// dynamic_cast shows that the reader chose the right class. A failed ASSERT leaves only this
// helper, so the caller goes on with the next tiling.
template <typename T> void ExpectDefaultRecord(const QByteArray &Tile)
{
    EXPECT_EQ(Written(TPatternTiles(T())).toHex(' '), TilesRecord(Tile).toHex(' '));
    const auto pattern = ExpectRoundTrip<TPatternTiles>(TilesRecord(Tile));
    ASSERT_TRUE(pattern);
    EXPECT_NE(dynamic_cast<T *>(pattern->Tile()), nullptr);
    EXPECT_EQ(Written(*pattern->Clone()), TilesRecord(Tile));
}

TEST(PatternTilesMore, DefaultRecordsAreByteExact)
{
    ExpectDefaultRecord<TPatternTileSechseck>(HexagonDefaults);
    ExpectDefaultRecord<TPatternTileAchteck>(OctagonDefaults);
    ExpectDefaultRecord<TPatternTileEllenbogen>(ElbowDefaults);
    ExpectDefaultRecord<TPatternTileParkett>(ParquetDefaults);
}

TEST(PatternTilesMore, VariedParquetRecordSetsHorizontalFromTheOffset)
{
    QByteArray tile = ParquetDefaults;
    // The first pair is the arrangement, the second the offset. replace changes every match, so
    // these four bytes must occur just once in the record. Horizontal has no bytes of its own: it
    // has to follow from the offset on reading and survive Clone.
    tile.replace(Hex("02 01 02 00"), Hex("02 00 02 03"));
    const auto pattern = ExpectRoundTrip<TPatternTiles>(TilesRecord(tile));
    ASSERT_TRUE(pattern);
    const auto *parquet = dynamic_cast<TPatternTileParkett *>(pattern->Tile());
    ASSERT_NE(parquet, nullptr);
    EXPECT_EQ(parquet->Anordnung(), tpaHHVV);
    EXPECT_EQ(parquet->Versatz(), tpvUnten);
    EXPECT_FALSE(parquet->Horizontal());
    EXPECT_FALSE(dynamic_cast<TPatternTileParkett &>(*parquet->Clone()).Horizontal());
}

TEST(PatternTilesMore, ParquetArrangementAndOffsetOutsideTheirRangesAreReadErrors)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    // Each entry breaks one of the two fields and leaves the other at its default; FF is -1 as a
    // signed byte.
    for (const char *values : {"02 02 02 00", "02 FF 02 00", "02 01 02 05", "02 01 02 FF"}) {
        QByteArray tile = ParquetDefaults;
        tile.replace(Hex("02 01 02 00"), Hex(values));
        EXPECT_THROW(LoadedPattern(TilesRecord(tile)), EReadError) << values;
    }
}

TEST(PatternTilesMore, StepsOfTheDefaults)
{
    double dx = 0, dy = 0;
    TPatternTileSechseck hexagons;
    hexagons.Steps(dx, dy);
    // Size plus joint is 150 + 5 = 155. The step across is 1.5 * 155 = 232.5, the step down half
    // of 155 * 0.866, about 67.1. Standing on a corner gives 134.2 across and 0.75 * 155 = 116.25
    // down.
    EXPECT_NEAR(dx, 232.5, 0.01);
    EXPECT_NEAR(dy, 67.1, 0.05);
    hexagons.SetAufSpitze(true);
    hexagons.Steps(dx, dy);
    EXPECT_NEAR(dx, 134.2, 0.05);
    EXPECT_NEAR(dy, 116.25, 0.01);

    TPatternTileAchteck octagons;
    octagons.Steps(dx, dy);
    EXPECT_NEAR(dx, 282.0, 0.05);
    EXPECT_NEAR(dy, 282.0, 0.05);
    EXPECT_NEAR(octagons.SquareSide(), 114.05, 0.01);

    TPatternTileEllenbogen elbows;
    elbows.Steps(dx, dy);
    // Length plus joint is 202: twice that across, half of it down.
    EXPECT_NEAR(dx, 404, 1e-9);
    EXPECT_NEAR(dy, 101, 1e-9);
    elbows.SetFugenBreite(0);
    elbows.Steps(dx, dy);
    EXPECT_NEAR(dx, 400, 1e-9);
    EXPECT_NEAR(dy, 100, 1e-9);

    TPatternTileParkett parquet;
    parquet.Steps(dx, dy);
    // Length plus joint is 102, taken twice across and once down; the offset tpvUnten swaps the
    // two steps.
    EXPECT_NEAR(dx, 204, 1e-9);
    EXPECT_NEAR(dy, 102, 1e-9);
    parquet.SetVersatz(tpvUnten);
    EXPECT_FALSE(parquet.Horizontal());
    parquet.Steps(dx, dy);
    EXPECT_NEAR(dx, 102, 1e-9);
    EXPECT_NEAR(dy, 204, 1e-9);
    parquet.SetVersatz(tpvLinks);
    EXPECT_TRUE(parquet.Horizontal());
    parquet.SetVersatz(tpvOben);
    EXPECT_FALSE(parquet.Horizontal());
}

struct TProbe
{
    int X, Y;
    ARGB Expected;
};

void ExpectProbes(TPatternTileBasic &Tile, std::initializer_list<TProbe> Probes)
{
    TProbeCanvas canvas(400, 300);
    TPatternTiles(Tile).Draw(canvas.Graphics.get(), canvas.Rect());
    for (const TProbe &p : Probes)
        EXPECT_TRUE(Near(canvas.At(p.X, p.Y), p.Expected))
            << Tile.TileType() << " at " << p.X << "," << p.Y << std::hex << " " << canvas.At(p.X, p.Y);
}

TEST(PatternTilesMore, TilesAndJointsLieWhereTheCellsSay)
{
    TPatternTileSechseck hexagons;
    hexagons.SetFuellung(ListFill({Red}));
    // Centres at (0, 0) and, one row down, half a step right; their shared side between them.
    ExpectProbes(hexagons, {{10, 10, Red}, {116, 67, Red}, {232, 10, Red}, {58, 34, Grey}});

    TPatternTileAchteck octagons;
    octagons.SetFuellungA(ListFill({Red}));
    octagons.SetFuellungQ(ListFill({Blue}));
    // 141 is half the step of 282: taken on both axes it meets the square between four octagons,
    // and near the top edge the joint between two neighbours.
    ExpectProbes(octagons, {{20, 20, Red}, {141, 141, Blue}, {141, 5, Grey}, {282, 20, Red}});

    TPatternTileParkett parquet;
    // Standing pair first: standing bricks 49 wide, then the lying pair from x 103.
    ExpectProbes(parquet,
                 {{25, 50, Peru}, {75, 50, Peru}, {150, 25, Olive}, {150, 75, Olive}, {51, 50, Grey}});

    TPatternTileEllenbogen elbows;
    // Row 0 at x 0: lying brick (1, 1, 200, 99), standing brick (203, -100, 99, 200).
    ExpectProbes(elbows, {{100, 50, Olive}, {250, 50, Peru}, {201, 50, Grey}});
}

TEST(PatternTilesMore, TurnedAndFilledFormsDraw)
{
    TPatternTileParkett parquet;
    parquet.SetDrehung(45);
    TFillBlending fill(bfVert, Blue, Blue);
    TProbeCanvas canvas(200, 200);
    TPatternTiles(parquet).Draw(canvas.Graphics.get(), canvas.Rect(), &fill);
    int blue = 0, grey = 0, white = 0;
    for (int y = 3; y < 200; y += 7)
        for (int x = 3; x < 200; x += 7) {
            // 29 * 29 = 841 points are sampled. Blended pixels at the joints may count as neither
            // colour, hence the loose lower bounds, while a single white point already means a
            // gap.
            const ARGB c = canvas.At(x, y);
            blue += Near(c, Blue);
            grey += Near(c, Grey);
            white += c == 0xFFFFFFFFu;
        }
    EXPECT_GT(blue, 500);
    EXPECT_GT(grey, 5);
    EXPECT_EQ(white, 0);
}

TEST(PatternTilesMore, SizesWithoutAStepDrawNothing)
{
    TPatternTileEllenbogen elbows;
    // A joint as wide as the brick is long leaves no brick width.
    elbows.SetFugenBreite(200);
    TPatternTileParkett parquet;
    parquet.SetLaenge(0);
    TPatternTileSechseck hexagons;
    // Sizes of -1 and 0 have to count as empty although the default joint of 5 is still there.
    hexagons.SetGroesse(-1);
    TPatternTileAchteck octagons;
    octagons.SetGroesse(0);
    for (TPatternTileBasic *tile :
         std::initializer_list<TPatternTileBasic *>{&elbows, &parquet, &hexagons, &octagons}) {
        TProbeCanvas canvas(50, 50);
        TPatternTiles(*tile).Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(canvas.At(25, 25), 0xFFFFFFFFu) << tile->TileType();
    }
}

} // namespace

/*
 * Checks the brick and diamond tilings: their records, the choice of tile class on reading, the
 * placing of brick rows, and what reaches the canvas. Records are built by hand and edited byte by
 * byte, then loaded through the pattern factory. The drawing tests give the bricks one colour and
 * compare single pixels with tile, joint or white canvas. For the diamonds they also compare the
 * cached texture with direct painting.
 */
#include "PatternTiles.h"

#include "FillTypes.h"
#include "PatternTileTestSupport.h"

#include <cmath>
#include <limits>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr ARGB Grey = 0xFF808080;

// Type 0, width 100, height 50, joint 4, offset 1, running offset on, joint colour, no turn, then
// the fill. The height C8 04 40 reads as 1.5625 * 2^5 = 50.
const QByteArray BrickDefaults = Bytes({"02 00", Ext100, "05 00 00 00 00 00 00 00 C8 04 40",
                                        "05 00 00 00 00 00 00 00 80 01 40", "02 01 09", GreyJointHex, Ext0}) +
                                 ListFillBytes({0xFFB22222, 0xFFCD853F});
const QByteArray DiamondDefaults =
    Bytes({"02 01", "05 00 00 00 00 00 00 00 B4 05 40", "05 00 00 00 00 00 00 00 96 06 40",
           "05 00 00 00 00 00 00 00 80 01 40", GreyJointHex, Ext0}) +
    ListFillBytes({0xFF008000, 0xFFFFA500}, true);

// The tile pattern header with CanPatternFill as given.
QByteArray TilesRecord(const QByteArray &Tile, bool CanPatternFill = false)
{
    return Hex(CanPatternFill ? "02 07 09" : "02 07 08") + Tile;
}

// Bricks of one colour, so that probes tell tiles from joints by colour.
std::unique_ptr<TPatternTileRechteck> RedBricks()
{
    auto tile = std::make_unique<TPatternTileRechteck>();
    tile->SetKachelFuellung(ListFill({Red}));
    return tile;
}

// Opens the painter that the cached diamond texture is made with.
struct TDirectRaute : TPatternTileRaute
{
    using TPatternTileBasic::PaintTiles;
};

TEST(PatternTiles, DefaultRecordsAreByteExact)
{
    EXPECT_EQ(Written(TPatternTiles()).toHex(' '), TilesRecord(BrickDefaults).toHex(' '));
    EXPECT_EQ(Written(TPatternTiles(TPatternTileRaute())).toHex(' '),
              TilesRecord(DiamondDefaults).toHex(' '));
    const auto bricks = ExpectRoundTrip<TPatternTiles>(TilesRecord(BrickDefaults));
    ASSERT_TRUE(bricks);
    EXPECT_NE(dynamic_cast<TPatternTileRechteck *>(bricks->Tile()), nullptr);
    const auto diamonds = ExpectRoundTrip<TPatternTiles>(TilesRecord(DiamondDefaults, true));
    ASSERT_TRUE(diamonds);
    EXPECT_TRUE(diamonds->CanPatternFill());
    EXPECT_NE(dynamic_cast<TPatternTileRaute *>(diamonds->Tile()), nullptr);
}

TEST(PatternTiles, VariedBrickRecordRoundTrips)
{
    // Every field after the type differs from its default, so a skipped one would show. The joint
    // colour 0x7F000000 fits a signed 32-bit integer and goes under tag 04; the default grey with
    // alpha FF needs the 64-bit tag 13.
    const QByteArray tile =
        Bytes({"02 00", Ext20, Ext10, Ext2, "02 03 08", "04 00 00 00 7F", Ext10, VariedFillHex});
    const auto pattern = ExpectRoundTrip<TPatternTiles>(TilesRecord(tile));
    ASSERT_TRUE(pattern);
    const auto *bricks = dynamic_cast<TPatternTileRechteck *>(pattern->Tile());
    ASSERT_NE(bricks, nullptr);
    EXPECT_EQ(bricks->SizeX(), 20);
    EXPECT_EQ(bricks->Versatz(), ptrvDreiViertel);
    EXPECT_FALSE(bricks->Fortlaufend());
    EXPECT_EQ(bricks->FugenFarbe(), 0x7F000000u);
    EXPECT_EQ(bricks->Drehung(), 10);
    EXPECT_EQ(Written(*pattern->Clone()), TilesRecord(tile));
}

TEST(PatternTiles, FactoryKeepsTheLowSevenBitsAndReadsOthersAsBricks)
{
    // 03 81 00 is the 16-bit value 129, and 129 & 127 = 1, a diamond. 6 and 127 name no tiling and
    // fall back to bricks instead of failing.
    const struct
    {
        const char *Type;
        bool Diamond;
    } cases[] = {{"02 00", false}, {"02 06", false}, {"02 7F", false}, {"03 81 00", true}, {"02 01", true}};
    for (const auto &c : cases) {
        // Cuts off the two type bytes so that another type can go in front of the same fields.
        // left starts at -1, so a count that was never set cannot pass for a record read to its
        // end.
        const QByteArray rest = (c.Diamond ? DiamondDefaults : BrickDefaults).mid(2);
        int64_t left = -1;
        TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
        const TPatternPtr pattern = LoadedPattern(TilesRecord(Hex(c.Type) + rest), &left);
        EXPECT_EQ(left, 0) << c.Type;
        const auto *tiles = dynamic_cast<TPatternTiles *>(pattern.get());
        ASSERT_NE(tiles, nullptr) << c.Type;
        EXPECT_EQ(tiles->Tile()->TileType(), c.Diamond ? pttRaute : pttRechteck) << c.Type;
    }
}

TEST(PatternTiles, DamagedBrickValuesAreReadErrors)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    for (const char *versatz : {"02 04", "02 FF"}) {
        QByteArray bytes = BrickDefaults;
        bytes.replace(Hex("02 01 09"), Hex(versatz) + Hex("09"));
        EXPECT_THROW(LoadedPattern(TilesRecord(bytes)), EReadError) << versatz;
    }
    QByteArray nan = BrickDefaults;
    // Exponent 7FFF with the top two mantissa bits set is a NaN, here in place of the width. It
    // must be stopped on reading, since comparisons with it are false.
    nan.replace(Hex(Ext100), Hex("05 00 00 00 00 00 00 00 C0 FF 7F"));
    EXPECT_THROW(LoadedPattern(TilesRecord(nan)), EReadError);
}

TEST(PatternTiles, BrickRowsStartAsTheOffsetSays)
{
    const struct
    {
        TPatternTileRechteckVersatz Versatz;
        bool Fortlaufend;
        std::vector<float> Starts; // in tile widths
    } cases[] = {
        {ptrvViertel, true, {0, -0.75f, -0.5f, -0.25f, 0, -0.75f}},
        {ptrvViertel, false, {0, -0.75f, 0, -0.75f, 0, -0.75f}},
        {ptrvHalbe, true, {0, -0.5f, 0, -0.5f, 0, -0.5f}},
        {ptrvHalbe, false, {0, -0.5f, 0, -0.5f, 0, -0.5f}},
        {ptrvDreiViertel, true, {0, -0.25f, -0.5f, -0.75f, 0, -0.25f}},
        {ptrvKein, true, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        TPatternTileRechteck bricks;
        bricks.SetVersatz(c.Versatz);
        bricks.SetFortlaufend(c.Fortlaufend);
        // Rows are 50 + 4 = 54 high, so this area gives six starts, the last at the bottom edge.
        // Shifts count in tile widths without the joint. Running on by a quarter, row 1 starts at
        // 0.25 - 1 = -0.75, so at 10 - 75 = -65, and row 4 is back at 0. No start lies right of
        // the area's left edge, which would leave a gap.
        const std::vector<float> starts = bricks.RowStarts(TGPRectF{10, 0, 300, 5 * 54});
        ASSERT_EQ(starts.size(), c.Starts.size()) << int(c.Versatz);
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_FLOAT_EQ(starts[i], 10 + 100 * c.Starts[i])
                << int(c.Versatz) << c.Fortlaufend << " row " << i;
    }
}

TEST(PatternTiles, JointsShowBetweenBricksAndCanBeLeftOut)
{
    // Row 0 from x 0: joints at 102..106; row 1 from -75: a joint at 27..31; row 2 from -50: 52..56.
    const struct
    {
        // x 29 and x 54 are probed in two rows each, once as joint and once as brick, which ties
        // the result to the start of the row.
        int X, Y;
        bool Joint;
    } probes[] = {{104, 27, true}, {29, 80, true}, {54, 135, true}, {29, 27, false},
                  {54, 80, false}, {50, 52, true}, {50, 60, false}};
    for (int variant = 0; variant < 2; ++variant) {
        auto bricks = RedBricks();
        if (variant == 1)
            bricks->SetFugenFarbe(0x00808080);
        TProbeCanvas canvas(300, 200);
        TPatternTiles(*bricks).Draw(canvas.Graphics.get(), canvas.Rect());
        for (const auto &p : probes) {
            const ARGB expected = !p.Joint ? Red : variant == 0 ? Grey : 0xFFFFFFFFu;
            EXPECT_TRUE(Near(canvas.At(p.X, p.Y), expected))
                << variant << " at " << p.X << "," << p.Y << std::hex << " " << canvas.At(p.X, p.Y);
        }
    }
    // A joint width of 0 draws no joints: nothing grey is left in a row.
    auto bricks = RedBricks();
    bricks->SetSizeF(0);
    TProbeCanvas canvas(300, 200);
    TPatternTiles(*bricks).Draw(canvas.Graphics.get(), canvas.Rect());
    // Without a joint the rows are 50 high, and y 75 runs through the middle of row 1, where only
    // joints between neighbours could show.
    for (int x = 0; x < 300; x += 3)
        EXPECT_FALSE(Near(canvas.At(x, 75), Grey)) << x;
}

TEST(PatternTiles, FilledFormPaintsTilesWithTheGivenFillAndKeepsJoints)
{
    TFillBlending fill(bfVert, Blue, Blue);
    TProbeCanvas canvas(300, 200);
    TPatternTiles(*RedBricks()).Draw(canvas.Graphics.get(), canvas.Rect(), &fill);
    EXPECT_TRUE(Near(canvas.At(29, 27), Blue));
    EXPECT_TRUE(Near(canvas.At(54, 80), Blue));
    EXPECT_TRUE(Near(canvas.At(29, 80), Grey));
    EXPECT_TRUE(Near(canvas.At(104, 27), Grey));
}

TEST(PatternTiles, StoredFlagLetsTheCompositeFillPaintTheTiles)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    QByteArray red = BrickDefaults;
    red.replace(ListFillBytes({0xFFB22222, 0xFFCD853F}), ListFillBytes({Red}));
    for (bool flag : {false, true}) {
        // The flag is read from the record header. Without it the tiles keep their own red
        // although the composite fill holds a blue one; with it they take the blue. The joints
        // stay grey either way. stored is declared before fill and so outlives it.
        const TPatternPtr stored = LoadedPattern(TilesRecord(red, flag));
        ASSERT_TRUE(stored);
        TFillInfo fill(0xFFFFFFFF, true, frtReadLast);
        fill.SetFillPF(TFillPtr(new TFillBlending(bfVert, Blue, Blue)));
        fill.SetPattern(stored.get());
        TProbeCanvas canvas(300, 200);
        fill.Fill(canvas.Graphics.get(), canvas.Rect(), false);
        EXPECT_TRUE(Near(canvas.At(29, 27), flag ? Blue : Red)) << flag;
        EXPECT_TRUE(Near(canvas.At(29, 80), Grey)) << flag;
    }
}

TEST(PatternTiles, SizesWithoutAStepDrawNothing)
{
    for (float size : {0.0f, -5.0f}) {
        auto bricks = RedBricks();
        bricks->SetSizeX(size);
        TProbeCanvas canvas(60, 60);
        TPatternTiles(*bricks).Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(canvas.At(30, 30), 0xFFFFFFFFu);
        TPatternTileRaute diamonds;
        diamonds.SetRautenHoehe(size);
        diamonds.CreateTexture();
        EXPECT_EQ(diamonds.Brush(), nullptr);
        diamonds.Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(canvas.At(30, 30), 0xFFFFFFFFu);
    }
    // A damaged size would give billions of cells.
    auto bricks = RedBricks();
    bricks->SetSizeX(1e-6f);
    bricks->SetSizeY(1e-6f);
    // With the default joint of 4 the step would be about 4 and the tiny size would hardly matter.
    // Without it, 60 / 1e-6 asks for 60 million bricks in a row.
    bricks->SetSizeF(0);
    TProbeCanvas canvas(60, 60);
    TPatternTiles(*bricks).Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(30, 30), 0xFFFFFFFFu);
}

TEST(PatternTiles, DiamondTextureIsCachedOnlyWhenItRepeats)
{
    TPatternTileRaute diamonds;
    ASSERT_NE(diamonds.Brush(), nullptr);
    // The slanted joint of 4 adds 4 * 90 / 174.9 = 2.06 on x and 3.43 on y. Two columns of 90 + 2
    // * 2.06 make 188.2 and four rows of 75 + 3.43 make 313.7, both rounded to whole pixels.
    EXPECT_EQ(diamonds.TextureWidth(), 188);
    EXPECT_EQ(diamonds.TextureHeight(), 314);
    const TPatternTiles copy(diamonds);
    const auto *copied = dynamic_cast<TPatternTileRaute *>(copy.Tile());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->Brush(), nullptr);
    EXPECT_NE(copied->Brush(), diamonds.Brush());

    diamonds.SetDrehung(10);
    diamonds.CreateTexture();
    EXPECT_EQ(diamonds.Brush(), nullptr);
    // The turn is undone before random colours are tried, and those before the large width, so
    // each case has a single reason to go without a texture.
    diamonds.SetDrehung(0);
    diamonds.RautenFuellung()->SetRandomColors(true);
    diamonds.CreateTexture();
    EXPECT_EQ(diamonds.Brush(), nullptr);
    // Too large a texture: painted directly.
    diamonds.RautenFuellung()->SetRandomColors(false);
    diamonds.SetRautenBreite(5000);
    diamonds.CreateTexture();
    EXPECT_EQ(diamonds.Brush(), nullptr);
}

TEST(PatternTiles, CachedAndDirectDiamondsAgreeAtTheOrigin)
{
    TDirectRaute diamonds;
    // Two textures wide and one high. Rounding 188.2 to 188 moves the cached picture by about a
    // quarter pixel per repeat, so close agreement can be expected only near the origin.
    TProbeCanvas cached(376, 314), direct(376, 314);
    diamonds.Draw(cached.Graphics.get(), cached.Rect());
    diamonds.PaintTiles(direct.Graphics.get(), direct.Rect());
    double sx = 4 * std::cos(std::atan2(150.0, 90.0)), sy = 4 * std::sin(std::atan2(150.0, 90.0));
    int probed = 0;
    for (int row = 0; row < 5; ++row)
        for (int k = 0; k < 5; ++k) {
            // Odd rows are moved half a column. Points 20 above and below a centre lie inside a
            // diamond, clear of the joints; 28 of the 50 fall within the margins.
            const double x = (row % 2 ? 45 + sx : 0) + k * (90 + 2 * sx), y = row * (75 + sy);
            for (const double dy : {-20.0, 20.0}) {
                const int px = static_cast<int>(x), py = static_cast<int>(y + dy);
                if (px < 2 || px > 373 || py < 2 || py > 311)
                    continue;
                ++probed;
                EXPECT_TRUE(Near(cached.At(px, py), direct.At(px, py)))
                    << px << "," << py << std::hex << " " << cached.At(px, py) << " " << direct.At(px, py);
                // Without this, two pictures that both show a joint at the point would pass as
                // agreeing.
                EXPECT_FALSE(Near(direct.At(px, py), Grey)) << px << "," << py;
            }
        }
    EXPECT_GT(probed, 20);
}

TEST(PatternTiles, TurnedTilingStillCoversTheArea)
{
    auto bricks = RedBricks();
    bricks->SetDrehung(30);
    TProbeCanvas canvas(200, 200);
    TPatternTiles(*bricks).Draw(canvas.Graphics.get(), canvas.Rect());
    int white = 0;
    // The 20 x 20 points reach close to the corners, which a turned tiling would miss first if it
    // covered only the unturned area.
    for (int y = 5; y < 200; y += 10)
        for (int x = 5; x < 200; x += 10)
            white += canvas.At(x, y) == 0xFFFFFFFFu;
    EXPECT_EQ(white, 0);
}

} // namespace

/*
 * Checks texture patterns from the picture file or stored picture through to the painted pixels.
 * The original picture is turned into a prepared tile, and a brush is made from that tile; drawing
 * builds what is missing, and setters discard only the stages they affect. Several tests watch
 * these stages through BmpTextureOut and TextureBrush. The record tests patch single bytes at
 * offsets counted from the end, so they depend on the layout produced by DefaultValues.
 */
#include "PatternTexture.h"
#include "PatternKindTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

// A 2 × 2 PNG: red, green / blue, white.
constexpr const char *PngHex =
    "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 02 00 00 00 02 08 06 00 00 00 72 B6 0D"
    " 24 00 00 00 12 49 44 41 54 78 DA 63 F8 CF C0 F0 1F 0C 81 34 18 00 00 49 C8 09 F7 03 D9 64 F1 00"
    " 00 00 00 49 45 4E 44 AE 42 60 82";

// The values after the pictures: no recolouring, hue 180, saturation 50, brightness 100, tile
// size 1, no offsets, no turn, plain tiling.
QByteArray DefaultValues()
{
    // Tests use the length of this block to find their way: the tile size must stay 8 bytes in and
    // the wrap mode must stay the last byte.
    return Bytes({"08 03 B4 00 02 32 02 64", Ext1, Ext0, Ext0, Ext0, "02 00"});
}

// "a.png", present, the PNG as a block of 75 bytes, no prepared tile.
QByteArray PngRecord()
{
    // The last byte before the values is the prepared-tile flag, which the round-trip test flips.
    return Bytes({"02 0F 08 06 05 61 2E 70 6E 67 09 0A 4B 00 00 00", PngHex, "08"}) + DefaultValues();
}

// Provides the same small picture as a PNG and a JPEG. The temporary directory deletes its files
// when the object goes out of scope, which one test uses to take the files away.
struct TPictureFolder
{
    TPictureFolder()
    {
        // Left half red, right half blue, with a green dot.
        TGPBitmap picture(8, 6, PixelFormat32bppARGB);
        {
            TMyGraphics g(&picture);
            g.Clear(Red);
            TGPSolidBrush blue(Blue), green(Green);
            g.FillRectangle(&blue, TGPRectF{4, 0, 4, 6});
            g.FillRectangle(&green, TGPRectF{1, 1, 2, 2});
        }
        // These must be EXPECT checks: the ASSERT forms return from the function, which a
        // constructor does not permit.
        EXPECT_EQ(SaveBitmapByExt(Png(), &picture), Ok);
        EXPECT_EQ(SaveBitmapAsJpeg(Jpeg(), &picture, 95), Ok);
    }
    QString Png() const { return Dir.filePath(QStringLiteral("bild.png")); }
    QString Jpeg() const { return Dir.filePath(QStringLiteral("bild.jpg")); }
    // Although declared last, the directory is ready before the constructor body runs and uses the
    // two paths.
    QTemporaryDir Dir;
};

TEST(PatternTexture, RecordWithAPngBlockRoundTrips)
{
    const auto p = ExpectRoundTrip<TPatternTexture>(PngRecord());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TextureFile(), QStringLiteral("a.png"));
    ASSERT_NE(p->BmpTextureOrg(), nullptr);
    EXPECT_EQ(p->BmpTextureOrg()->GetWidth(), 2u);
    TProbeCanvas canvas(8, 8);
    p->Draw(canvas.Graphics.get(), canvas.Rect());
    // The 2 by 2 tile repeats from the origin, so a pixel shows the picture at its coordinates
    // modulo 2: (3, 0) is (1, 0), green, and (2, 3) is (0, 1), blue.
    EXPECT_EQ(canvas.At(0, 0), Red);
    EXPECT_EQ(canvas.At(3, 0), Green);
    EXPECT_EQ(canvas.At(2, 3), Blue);
    EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFFFu);
    // Drawn once, the prepared tile is there and written as a flag alone.
    EXPECT_NE(p->BmpTextureOut(), nullptr);
    QByteArray withTile = PngRecord();
    withTile[withTile.size() - DefaultValues().size() - 1] = 9;
    EXPECT_EQ(Written(*p).toHex(' '), withTile.toHex(' '));
}

TEST(PatternTexture, PictureThatFailedHoldsNameAndFlagOnly)
{
    TPatternTexture p;
    // A failed load still counts as having a picture, so the name and the flag are kept and
    // stored, but no picture data is.
    p.Load(QStringLiteral("/nicht/da.png"));
    EXPECT_TRUE(p.PicturePresent());
    const QByteArray expected =
        Bytes({"02 0F 08 06 0D 2F 6E 69 63 68 74 2F 64 61 2E 70 6E 67 09 08"}) + DefaultValues();
    EXPECT_EQ(Written(p).toHex(' '), expected.toHex(' '));
    TProbeCanvas canvas(10, 10);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFFFu);
    ExpectRoundTrip<TPatternTexture>(expected);
    // A new pattern without its default picture keeps the name and draws nothing as well.
    TPatternTexture fresh;
    EXPECT_TRUE(fresh.TextureFile().endsWith(QStringLiteral("Faltenwurf hell.jpg")));
    fresh.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFFFu);
}

TEST(PatternTexture, ValuesOutsideTheirRangesAreRefused)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    QByteArray wrap = PngRecord();
    // The last byte is the wrap mode. The highest accepted value is 3, flipping both ways; 4 would
    // be clamping in GDI+ numbering.
    wrap[wrap.size() - 1] = 4;
    EXPECT_THROW(LoadedPattern(wrap), EReadError);
    QByteArray size = PngRecord();
    // Replaces the eleven bytes of the tile size, just after the 8 bytes of recolouring values.
    size.replace(size.size() - DefaultValues().size() + 8, 11, Hex("05 00 00 00 00 00 00 00 C0 FF 7F"));
    EXPECT_THROW(LoadedPattern(size), EReadError);
}

TEST(PatternTexture, StoredPictureShowsWithoutItsFile)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    for (const bool jpeg : {false, true}) {
        QByteArray bytes;
        TProbeCanvas before(40, 30), after(40, 30);
        {
            TPictureFolder folder;
            TPatternTexture p;
            p.Load(jpeg ? folder.Jpeg() : folder.Png());
            ASSERT_NE(p.BmpTextureOrg(), nullptr);
            EXPECT_EQ(p.BmpTextureOrg()->GetWidth(), 8u);
            p.SetTileFlipX(true);
            p.Draw(before.Graphics.get(), before.Rect());
            bytes = Written(p);
        }
        const TPatternPtr read = LoadedPattern(bytes);
        read->Draw(after.Graphics.get(), after.Rect());
        for (int y = 0; y < 30; y += 3)
            for (int x = 0; x < 40; x += 3)
                ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
        EXPECT_EQ(Written(*read), bytes);
        EXPECT_EQ(Channel(after.At(1, 4)), 'r');
        EXPECT_EQ(Channel(after.At(6, 4)), 'b');
        // Mirrored: the next tile starts with its blue half.
        EXPECT_EQ(Channel(after.At(9, 4)), 'b');
    }
}

TEST(PatternTexture, TileSizeScalesThePreparedTileRoundedUp)
{
    TPictureFolder folder;
    TPatternTexture p;
    p.Load(folder.Png());
    p.SetTileSize(0.5f);
    ASSERT_TRUE(p.CreateBitmapOut());
    // 8 * 0.5 = 4 and 6 * 0.5 = 3 come out even. At 0.3 the results 2.4 and 1.8 are rounded up to
    // 3 and 2.
    EXPECT_EQ(p.BmpTextureOut()->GetWidth(), 4u);
    EXPECT_EQ(p.BmpTextureOut()->GetHeight(), 3u);
    p.SetTileSize(0.3f);
    // Setting a new size discards the old tile at once; it is not rebuilt until asked for.
    EXPECT_EQ(p.BmpTextureOut(), nullptr);
    ASSERT_TRUE(p.CreateBitmapOut());
    EXPECT_EQ(p.BmpTextureOut()->GetWidth(), 3u);
    EXPECT_EQ(p.BmpTextureOut()->GetHeight(), 2u);
    // None of these gives a tile with a usable size, so drawing must leave the canvas white.
    for (float broken : {0.0f, -1.0f, NAN, INFINITY}) {
        p.SetTileSize(broken);
        TProbeCanvas canvas(10, 10);
        p.Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFFFu) << broken;
    }
}

// Compares all 25 entries with a small tolerance, as the matrices are products of float
// arithmetic.
bool SameMatrix(const TGPColorMatrix &A, const TGPColorMatrix &B)
{
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (std::abs(A.Matrix().m[i][j] - B.Matrix().m[i][j]) > 1e-6f)
                return false;
    return true;
}

TEST(PatternTexture, RecolouringLightensAboveAHundred)
{
    TPictureFolder folder;
    TPatternTexture p;
    p.Load(folder.Png());
    p.SetTextFaerben(true);
    p.SetTextBri(150);
    ASSERT_TRUE(p.CreateBitmapOut());
    TGPColorMatrix light;
    // Brightness above 100 is split: the excess, (150 - 100) / 100 = 0.5, goes to Brightness, and
    // Coloring gets the full 100. At 60 there is no excess, so Brightness gets 0 and Coloring gets
    // 60. Hue 180 and saturation 50 are the defaults.
    light.Brightness(0.5f);
    light.Coloring(180, 50, 100);
    EXPECT_TRUE(SameMatrix(p.ColorMatrix(), light));
    p.SetTextBri(60);
    ASSERT_TRUE(p.CreateBitmapOut());
    TGPColorMatrix dark;
    dark.Brightness(0);
    dark.Coloring(180, 50, 60);
    EXPECT_TRUE(SameMatrix(p.ColorMatrix(), dark));
    // Red and blue became one grey first, so they are tinted alike.
    TProbeCanvas canvas(8, 6);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    // Both points lie in the bottom row, clear of the green dot: one in the red half, one in the
    // blue.
    const ARGB left = canvas.At(0, 5), right = canvas.At(7, 5);
    EXPECT_LE(std::abs(int(left & 0xFF) - int(right & 0xFF)), 40);
    EXPECT_LE(std::abs(int((left >> 16) & 0xFF) - int((right >> 16) & 0xFF)), 40);
}

TEST(PatternTexture, FlipFlagsMakeTheWrapMode)
{
    TPatternTexture p;
    p.SetTileFlipX(true);
    p.SetTileFlipY(true);
    EXPECT_EQ(p.GetWrapMode(), WrapModeTileFlipXY);
    // The two flips are independent parts of one mode, so clearing X must leave Y set.
    p.SetTileFlipX(false);
    EXPECT_EQ(p.GetWrapMode(), WrapModeTileFlipY);
    EXPECT_FALSE(p.TileFlipX());
    EXPECT_TRUE(p.TileFlipY());
}

TEST(PatternTexture, NewAngleRebuildsOnlyTheBrush)
{
    TPictureFolder folder;
    TPatternTexture p;
    p.Load(folder.Png());
    TProbeCanvas canvas(20, 20);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    const TGPBitmap *tile = p.BmpTextureOut();
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(p.TextureBrush(), nullptr);
    p.SetAngle(30);
    // The same pointer shows that the tile survived. Turning concerns only the brush, which is
    // dropped now and made again by the next Draw; a new hue changes the pixels and so discards
    // the tile.
    EXPECT_EQ(p.BmpTextureOut(), tile);
    EXPECT_EQ(p.TextureBrush(), nullptr);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(p.BmpTextureOut(), tile);
    EXPECT_NE(p.TextureBrush(), nullptr);
    p.SetTextHue(20);
    EXPECT_EQ(p.BmpTextureOut(), nullptr);
}

TEST(PatternTexture, CopyKeepsThePicture)
{
    TPictureFolder folder;
    TPatternTexture p;
    p.Load(folder.Png());
    p.SetAngle(12);
    const TPatternPtr copy = p.Clone();
    EXPECT_EQ(Written(*copy), Written(p));
    p.SetTextureFile(QString());
    EXPECT_EQ(p.BmpTextureOrg(), nullptr);
    // The picture is gone, but the pattern keeps its former file name.
    EXPECT_EQ(p.TextureFile(), folder.Png());
    TProbeCanvas canvas(10, 10);
    // Drawn only after the original has let go of its picture, so the copy cannot depend on the
    // original still having it.
    copy->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(Channel(canvas.At(0, 0)), 'r');
}

} // namespace

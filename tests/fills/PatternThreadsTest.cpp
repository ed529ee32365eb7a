/*
 * Checks patterns of randomly placed threads, which are painted into a tile that then repeats.
 * DrawFullTile returns a fresh tile for inspection, while CreateTexture stores one for Draw to
 * use. As the threads are random, most tests check properties that hold for any outcome, such as
 * the number of rows, the range of alpha or the repeat distance. Values are kept as they were set
 * and limited only when a tile is built.
 */
#include "PatternThreads.h"
#include "PatternKindTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *Ext12_5 = "05 00 00 00 00 00 00 00 C8 02 40";

// Size 256, 300 threads of length 300, no turn, curve spread 180, one line each, one green.
const QByteArray DefaultRecord = Bytes({"02 06 08", "08 03 00 01 03 2C 01 03 2C 01", Ext0,
                                        "02 00 03 B4 00 02 01", "08 08", "02 01 13 00 80 00 FF 00 00 00 00"});
// Curved, 64, 50 threads of 50, turned 12.5, 45 off, spread 360, 10 lines, random, crossed,
// a red and a half-transparent blue.
const QByteArray VariedRecord = Bytes({"02 06 08", "09 02 40 02 32 02 32", Ext12_5, "02 2D 03 68 01 02 0A",
                                       "09 09", "02 02 13 00 00 FF FF 00 00 00 00 04 FF 00 00 40"});

// Touched pixels by row.
std::map<int, int> TouchedRows(TGPBitmap &Bitmap)
{
    // Rows without a touched pixel get no entry, and the map keeps the others in ascending order.
    std::map<int, int> rows;
    for (UINT y = 0; y < Bitmap.GetHeight(); ++y)
        for (UINT x = 0; x < Bitmap.GetWidth(); ++x)
            if ((PixelAt(Bitmap, x, y) >> 24) != 0)
                ++rows[static_cast<int>(y)];
    return rows;
}

TEST(PatternThreads, RecordsReadAndWriteByteExactly)
{
    EXPECT_EQ(Written(TPatternThreads()).toHex(' '), DefaultRecord.toHex(' '));
    const auto varied = ExpectRoundTrip<TPatternThreads>(VariedRecord);
    ASSERT_NE(varied, nullptr);
    EXPECT_TRUE(varied->Bezier());
    EXPECT_EQ(varied->PatternSize(), 64);
    EXPECT_EQ(varied->Drehung(), 12.5);
    EXPECT_EQ(varied->Rundung(), 360);
    EXPECT_EQ(varied->GetFarbe(1), 0x400000FFu);
    ExpectRoundTrip<TPatternThreads>(DefaultRecord);
}

TEST(PatternThreads, ColourCountBeyondTheBytesIsRefused)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    QByteArray bytes = DefaultRecord;
    // Swaps the two bytes of the colour count, which precede the single nine-byte colour, for a
    // far larger count. The reader must refuse it.
    bytes.replace(bytes.size() - 11, 2, Hex("04 00 00 00 10"));
    EXPECT_THROW(LoadedPattern(bytes), EReadError);
}

TEST(PatternThreads, CrossedThreadsAreHalvedEachWay)
{
    TPatternThreads p;
    p.SetQuer(true);
    p.SetAnzahl(301);
    p.SetPatternSize(64);
    const auto tile = p.DrawFullTile();
    // 301 / 2 is 150 each way; the odd thread is dropped.
    EXPECT_EQ(tile.Along, 150);
    EXPECT_EQ(tile.Across, 150);
}

TEST(PatternThreads, ThickThreadIsParallelOnePixelLines)
{
    // A fixed seed makes the random choices repeat from run to run.
    SeedPatternChoices(5);
    TPatternThreads p;
    p.SetAnzahl(1);
    // With no turn the single straight thread is horizontal, so its thickness of 3 shows as
    // exactly three touched rows.
    p.SetDicke(3);
    p.SetPatternSize(64);
    p.SetLaenge(50);
    // The random length can come out as 0, which leaves the tile empty. Twenty attempts make it
    // unlikely that none shows a thread; if that happens the test fails below.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto tile = p.DrawFullTile();
        ASSERT_NE(tile.Bitmap, nullptr);
        const std::map<int, int> rows = TouchedRows(*tile.Bitmap);
        if (rows.empty())
            continue; // A thread of length 0.
        ASSERT_EQ(rows.size(), 3u);
        std::set<int> wrapped;
        const int first = rows.begin()->first;
        for (const auto &[row, count] : rows) {
            EXPECT_EQ(count, rows.begin()->second);
            // Records distances from the lowest row number. A thread that wraps and touches rows
            // 0, 1 and 255 gives the set {0, 1, 255}.
            wrapped.insert((row - first + 256) % 256);
        }
        // Three neighbouring rows, possibly wrapped across the tile's bottom edge.
        EXPECT_TRUE(wrapped == (std::set<int>{0, 1, 2}) || wrapped == (std::set<int>{0, 1, 255}) ||
                    wrapped == (std::set<int>{0, 254, 255}));
        // One visible thread is enough.
        return;
    }
    FAIL() << "no thread drawn";
}

TEST(PatternThreads, TouchedPixelsAreHalfToNearlyOpaque)
{
    TPatternThreads p;
    p.SetPatternSize(64);
    const auto tile = p.DrawFullTile();
    ASSERT_NE(tile.Bitmap, nullptr);
    int touched = 0;
    for (UINT y = 0; y < tile.Bitmap->GetHeight(); ++y)
        for (UINT x = 0; x < tile.Bitmap->GetWidth(); ++x) {
            const ARGB pixel = PixelAt(*tile.Bitmap, x, y);
            const ARGB alpha = pixel >> 24;
            if (alpha == 0)
                continue;
            ++touched;
            ASSERT_GE(alpha, 128u);
            ASSERT_LE(alpha, 254u);
            // Coverage may only affect alpha; the colour itself must stay the exact green of the
            // default list.
            ASSERT_EQ(pixel & 0x00FFFFFF, 0x008000u);
        }
    EXPECT_GT(touched, 1000);
}

TEST(PatternThreads, TileRepeatsFromTheDrawingOrigin)
{
    TPatternThreads p;
    p.SetPatternSize(64);
    p.SetAnzahl(400);
    p.CreateTexture();
    ASSERT_NE(p.Tile(), nullptr);
    EXPECT_EQ(const_cast<TGPImage *>(p.Tile())->GetWidth(), 64u);
    TProbeCanvas whole(200, 140), shifted(200, 140);
    p.Draw(whole.Graphics.get(), whole.Rect());
    // The second rectangle starts at (37, 23), not on a multiple of 64. Equal pixels in both
    // drawings prove that the tile is laid from the canvas origin and not from the rectangle's
    // corner.
    p.Draw(shifted.Graphics.get(), TGPRectF{37, 23, 150, 100});
    int compared = 0, coloured = 0;
    // The probes lie inside both rectangles, and adding 64 still stays on the 200 by 140 canvas.
    for (int y = 30; y < 60; y += 3)
        for (int x = 40; x < 100; x += 5) {
            const ARGB here = whole.At(x, y);
            EXPECT_EQ(whole.At(x + 64, y), here);
            EXPECT_EQ(whole.At(x, y + 64), here);
            EXPECT_EQ(shifted.At(x, y), here);
            ++compared;
            coloured += here != 0xFFFFFFFF;
        }
    // Guards against a comparison of nothing but white: more than 12 of the 120 points must show a
    // thread.
    EXPECT_GT(coloured, compared / 10);
}

TEST(PatternThreads, CopyDrawsTheSamePixels)
{
    TPatternThreads p;
    p.SetPatternSize(64);
    // The copy must share the tile, since one built separately would have its threads in other
    // places.
    const TPatternPtr copy = p.Clone();
    EXPECT_EQ(Written(*copy), Written(p));
    TProbeCanvas a(100, 80), b(100, 80);
    p.Draw(a.Graphics.get(), a.Rect());
    copy->Draw(b.Graphics.get(), b.Rect());
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
    // A new texture is the pattern's own; the copy keeps the old one.
    const TGPImage *before = static_cast<TPatternThreads &>(*copy).Tile();
    p.CreateTexture();
    EXPECT_EQ(static_cast<TPatternThreads &>(*copy).Tile(), before);
    EXPECT_NE(p.Tile(), before);
}

TEST(PatternThreads, ValuesBeyondTheRangesAreBuiltAtTheirEnds)
{
    TPatternThreads p;
    p.SetPatternSize(5000);
    p.SetAnzahl(1);
    p.SetLaenge(100000);
    p.SetDicke(1000);
    p.CreateTexture();
    ASSERT_NE(p.Tile(), nullptr);
    EXPECT_EQ(const_cast<TGPImage *>(p.Tile())->GetWidth(), 1024u);
    // The limit of 1024 applies to the tile, not to the setting, which still reads 5000.
    EXPECT_EQ(p.PatternSize(), 5000);
    for (auto setup :
         {+[](TPatternThreads &t) { t.SetPatternSize(0); }, +[](TPatternThreads &t) { t.SetAnzahl(0); },
          +[](TPatternThreads &t) { t.SetDicke(0); }, +[](TPatternThreads &t) { t.DeleteFarbe(0); }}) {
        TPatternThreads none;
        setup(none);
        none.CreateTexture();
        EXPECT_EQ(none.Tile(), nullptr);
        TProbeCanvas canvas(40, 40);
        none.Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(canvas.At(20, 20), 0xFFFFFFFFu);
    }
}

TEST(PatternThreads, ColourListOperations)
{
    TPatternThreads p;
    p.AddFarbe(Red);
    p.AddFarbe(Blue);
    // Moving takes the entry out and puts it back at the target: green, red, blue becomes red,
    // blue, green.
    p.MoveFarbe(0, 2);
    EXPECT_EQ(p.GetFarbe(0), Red);
    EXPECT_EQ(p.GetFarbe(1), Blue);
    EXPECT_EQ(p.GetFarbe(2), 0xFF008000u);
    p.DeleteFarbe(2);
    EXPECT_EQ(p.FarbenAnzahl(), 2);
    EXPECT_EQ(p.GetFarbe(1), Blue);
    // Reading outside the list gives transparent white, and writing there neither adds nor changes
    // an entry.
    EXPECT_EQ(p.GetFarbe(5), 0x00FFFFFFu);
    p.SetFarbe(5, Green);
    EXPECT_EQ(p.FarbenAnzahl(), 2);
}

} // namespace

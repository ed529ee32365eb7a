/*
 * Checks a fill pattern made of a block of small squares, both as bytes in a record and as pixels
 * on a canvas. Expected records are put together from hex constants: a head, the rows of squares,
 * then the settings from Tail. Record tests write or read such bytes and compare them exactly;
 * drawing tests set properties, draw on a probe canvas and look at single pixels whose places
 * follow from the geometry. Squares are addressed column first, then row. Tests that call the
 * loader directly open a version scope first.
 */
#include "PatternQuadrate.h"
#include "PatternKindTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs while static objects are built, because googletest needs its environments before the tests
// start. It also takes ownership of the object, so nothing here deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

// Tag 05, then an 80-bit extended with its low byte first: exponent 4003 less the bias 3FFF gives
// 2^4, mantissa F0 gives 1.875, and 1.875 * 16 = 30.
constexpr const char *Ext30 = "05 00 00 00 00 00 00 00 F0 03 40";
constexpr const char *Ext45 = "05 00 00 00 00 00 00 00 B4 04 40";
constexpr const char *Orchid = "13 D3 55 BA FF 00 00 00 00";
constexpr const char *ClearWhite = "04 FF FF FF 00";
constexpr const char *DefaultList = "02 04 13 93 70 DB FF 00 00 00 00 13 8C B4 D2 FF 00 00 00 00"
                                    " 13 D6 70 DA FF 00 00 00 00 13 6B B7 BD FF 00 00 00 00";

// Everything after the squares: the given rows and columns, then the defaults.
QByteArray Tail(const char *RowsAndColumns)
{
    return Bytes({RowsAndColumns, Ext30, Ext10, Ext0, "02 00 08 08 02 00 02 00", Orchid, ClearWhite,
                  DefaultList, "02 03 08", Ext20, Ext20, "02 01 02 01"});
}

QByteArray DefaultRecord()
{
    QByteArray bytes = Hex("02 0B 08 02 0A");
    // Each row carries its own count of squares, so a row can be shorter than the column count in
    // the tail; OddRecord depends on this.
    for (int r = 0; r < 10; ++r) {
        bytes += Hex("02 0A");
        for (int c = 0; c < 10; ++c)
            bytes += Bytes({Orchid, ClearWhite, "02 00", Ext0});
    }
    return bytes + Tail("02 0A 02 0A");
}

// One row of two squares: a red-to-blue circle blend turned 45, and a plain green; the
// record says one row of three, so it is damaged.
QByteArray OddRecord()
{
    return Bytes({"02 0B 08 02 01 02 02", "13 00 00 FF FF 00 00 00 00 13 FF 00 00 FF 00 00 00 00 02 10",
                  Ext45, "13 00 FF 00 FF 00 00 00 00", ClearWhite, "02 00", Ext0}) +
           Tail("02 01 02 03");
}

constexpr ARGB OrchidColor = 0xFFBA55D3;

TEST(PatternQuadrate, RecordsReadAndWriteByteExactly)
{
    EXPECT_EQ(Written(TPatternQuadrate()).toHex(' '), DefaultRecord().toHex(' '));
    ExpectRoundTrip<TPatternQuadrate>(DefaultRecord());
    const auto odd = ExpectRoundTrip<TPatternQuadrate>(OddRecord());
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetQuadrat(0, 0)->Verlauf(), bfCircular);
    EXPECT_EQ(odd->GetQuadrat(0, 0)->Drehung(), 45.0f);
    // Column 2 lies within the three columns of the tail, but the row holds only two squares, so
    // the lookup gives null and a caller must check for it.
    EXPECT_EQ(odd->GetQuadrat(2, 0), nullptr);
}

TEST(PatternQuadrate, RandomSquaresComeBackUnchanged)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    TPatternQuadrate p;
    p.SetFarben(pqfAuswahl);
    p.SetDrehZufall(true);
    p.SetDrehVerlauf(bfCircular);
    p.SetDrehung(60);
    // The squares are stored one by one with their random picks. Loading and cloning must take
    // these over; picking anew would almost surely change the bytes.
    const QByteArray bytes = Written(p);
    EXPECT_EQ(Written(*LoadedPattern(bytes)), bytes);
    EXPECT_EQ(Written(*p.Clone()), bytes);
}

TEST(PatternQuadrate, ValuesOutsideTheirRangesAreRefused)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    const QByteArray good = OddRecord();
    // The colour mode stands 10 bytes after the rotation gradient's two flags.
    const qsizetype mode = good.indexOf(Hex("02 00 08 08 02 00 02 00")) + 5;
    QByteArray bad = good;
    bad[mode] = 5;
    EXPECT_THROW(LoadedPattern(bad), EReadError);
    // Each case starts again from the good record, so that a single wrong byte is the cause of the
    // exception.
    bad = good;
    bad[good.indexOf(Hex("02 10")) + 1] = 31;
    EXPECT_THROW(LoadedPattern(bad), EReadError);
    bad = good;
    // Index 6 is the first row's count of squares, behind 02 0B 08 02 01 and its own tag 02. It
    // now claims 100 squares where two follow.
    bad[6] = 100;
    EXPECT_THROW(LoadedPattern(bad), EReadError);
}

TEST(PatternQuadrate, NewPatternDrawsACentredBlockOfUnturnedSquares)
{
    TPatternQuadrate p;
    TProbeCanvas canvas(500, 500);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    // Block of 390 from 55 to 445; squares every 40, 30 wide.
    int squares = 0;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            // Ten squares of 30 and nine gaps of 10 make 390, and (500 - 390) / 2 = 55. Offsets 1
            // and 28 sit just inside opposite corners, which a turned square would leave bare;
            // offset 35 is past the square's right side.
            const int x = 55 + 40 * c, y = 55 + 40 * r;
            squares += canvas.At(x + 15, y + 15) == OrchidColor;
            EXPECT_EQ(canvas.At(x + 1, y + 1), OrchidColor) << c << "," << r;
            EXPECT_EQ(canvas.At(x + 28, y + 28), OrchidColor) << c << "," << r;
            EXPECT_EQ(canvas.At(x + 35, y + 15), 0xFFFFFFFFu) << c << "," << r;
        }
    EXPECT_EQ(squares, 100);
    EXPECT_EQ(canvas.At(53, 250), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.At(447, 250), 0xFFFFFFFFu);
}

TEST(PatternQuadrate, FarAlignmentKeepsItsDistance)
{
    TPatternQuadrate p;
    p.SetHAlign(raFar);
    p.SetHAbstand(20);
    TProbeCanvas canvas(500, 500);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    // The block ends at 500 - 20 = 480 and starts at 480 - 390 = 90; each edge is probed two
    // pixels inside and outside.
    EXPECT_EQ(canvas.At(478, 70), OrchidColor);
    EXPECT_EQ(canvas.At(482, 70), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.At(92, 70), OrchidColor);
    EXPECT_EQ(canvas.At(88, 70), 0xFFFFFFFFu);
}

TEST(PatternQuadrate, ColumnsAddedAndTakenBackLeaveTheSameSquares)
{
    TPatternQuadrate p;
    p.SetFarbe2(Blue);
    p.SetFarbVerlauf(bfVert);
    p.SetFarben(pqfVerlaufF);
    const QByteArray before = Written(p);
    p.SetSpalten(12);
    // Column 11 exists only after the growth to 12. The top byte is alpha, so 0xFF shows that the
    // new square received an opaque colour.
    EXPECT_EQ(p.GetQuadrat(11, 9)->Color1() >> 24, 0xFFu);
    p.SetSpalten(10);
    EXPECT_EQ(Written(p), before);
}

TEST(PatternQuadrate, RotationFollowsTheGradient)
{
    TPatternQuadrate p;
    p.SetDrehung(45);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            ASSERT_EQ(p.GetQuadrat(c, r)->Drehung(), 45.0f);
    TProbeCanvas canvas(500, 500);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    // A turned square leaves its box's corner and reaches beyond its side's middle.
    EXPECT_EQ(canvas.At(57, 57), 0xFFFFFFFFu);
    // The first square's centre is (70, 70) and half its diagonal is 21.2. This point is 18 above
    // the centre and so inside, while (57, 57) has 13 + 13 = 26 and is outside.
    EXPECT_EQ(canvas.At(70, 52), OrchidColor);
    p.SetDrehVerlauf(bfColor2);
    p.SetDrehInverse(true);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            ASSERT_EQ(p.GetQuadrat(c, r)->Drehung(), 0.0f);
    // Left to right from black to white: the first column stays, the last turns fully.
    p.SetDrehInverse(false);
    p.SetDrehVerlauf(bfHorz);
    EXPECT_EQ(p.GetQuadrat(0, 3)->Drehung(), 0.0f);
    EXPECT_EQ(p.GetQuadrat(9, 3)->Drehung(), 45.0f);
    EXPECT_GT(p.GetQuadrat(5, 3)->Drehung(), 10.0f);
    EXPECT_LT(p.GetQuadrat(5, 3)->Drehung(), 35.0f);
}

TEST(PatternQuadrate, BrightnessNearTheEndsCountsAsTheEnd)
{
    EXPECT_EQ(QuadratRotationBrightness(3), 0);
    // The lower cut lies between 3 and 5, the upper one between 250 and 252; 4 and 251 are left
    // open here.
    EXPECT_EQ(QuadratRotationBrightness(5), 5);
    EXPECT_EQ(QuadratRotationBrightness(250), 250);
    EXPECT_EQ(QuadratRotationBrightness(252), 255);
}

TEST(PatternQuadrate, OneRowGivesAGradientOnePixelHigh)
{
    TPatternQuadrate p;
    p.SetReihen(1);
    p.SetDrehVerlauf(bfHorz);
    p.SetDrehung(90);
    EXPECT_EQ(p.RowCount(), 1);
    EXPECT_EQ(p.GetQuadrat(9, 0)->Drehung(), 90.0f);
}

TEST(PatternQuadrate, ColourModes)
{
    TPatternQuadrate p;
    p.SetFarben(pqfAuswahl);
    std::set<ARGB> used;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            used.insert(p.GetQuadrat(c, r)->Color1());
    // The default list has four colours. With even picks, the chance that 100 squares miss one is
    // about 4 * 0.75^100, or 1 in 10^12, so the test does not flicker.
    EXPECT_EQ(used.size(), 4u);
    p.FarbenAnzahl(0);
    // With no colours left to choose from, the squares fall back to the first colour.
    EXPECT_EQ(p.GetQuadrat(4, 4)->Color1(), OrchidColor);
    p.SetFarbe2(Blue);
    p.SetFarben(pqfVerlaufQ);
    EXPECT_EQ(p.GetQuadrat(4, 4)->Color2(), Blue);
    EXPECT_EQ(p.GetQuadrat(4, 4)->Verlauf(), bfColor1);
    p.SetFarbVerlauf(bfHorz);
    p.SetFarben(pqfVerlaufF);
    // Orchid on the left, blue on the right.
    EXPECT_GT(p.GetQuadrat(0, 0)->Color1() & 0xFF0000, p.GetQuadrat(9, 0)->Color1() & 0xFF0000);
    // The gradient runs over the whole block and each square gets one plain colour from it, so its
    // own gradient stays bfColor1 although bfHorz is set.
    EXPECT_EQ(p.GetQuadrat(9, 0)->Verlauf(), bfColor1);
}

TEST(PatternQuadrate, EmptyAndDamagedBlocksDrawWhatExists)
{
    TPatternQuadrate p;
    p.SetReihen(0);
    EXPECT_EQ(p.RowCount(), 0);
    TProbeCanvas canvas(200, 200);
    p.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(canvas.At(100, 100), 0xFFFFFFFFu);
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    const TPatternPtr odd = LoadedPattern(OddRecord());
    // One row of three squares of 30 with gaps 10, centred: 110 wide from 45.
    odd->Draw(canvas.Graphics.get(), canvas.Rect());
    // Squares start at 45, 85 and 125, so x = 100 hits the second. Centring only the two existing
    // squares would start at 65 and put a gap here.
    EXPECT_EQ(canvas.At(100, 100), Green);
    EXPECT_EQ(canvas.At(140, 100), 0xFFFFFFFFu);
}

} // namespace

/*
 * Checks graphic fonts, whose letters are pictures, from the bytes of their files up to the
 * painted pixels. The first tests feed hand-written byte records to a font or compare what it
 * saves with them, then send whole files through the font folder and the pool. The later ones
 * build fonts from plain coloured pictures of round sizes, so that character lookup, straight
 * lines and text along a path can be checked against positions worked out by hand. Tests that
 * install fonts share the global pool, which the fixture empties after each test.
 */
#include "GraphicFonts.h"

#include "GraphicFontsTestSupport.h"

#include "Exceptions.h"
#include "GdiPStuffGeometry.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Registered during static initialisation, so its set-up has run before the first test. GoogleTest
// owns and deletes the object.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEnvironment);

// "@@QTN@@", version 1.
#define QTN_HEAD "06 07 40 40 51 54 4E 40 40 02 01 "
// "@@EOF@@".
#define QTN_END "06 07 40 40 45 4F 46 40 40 "
// The four floats behind the version. The last two come back as SpaceSize 100 and CharSpace 10; a
// new font writes just these four values.
#define F_0_0_100_10 F0 F0 F100 F10
// One false per character slot that holds nothing; a slot in use has a true followed by its
// record.
#define NINE_FALSE VF VF VF VF VF VF VF VF VF
// Ten times nine: all 90 slots of a font empty.
#define NINETY_FALSE                                                                                         \
    NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE       \
        NINE_FALSE
// Nine times nine plus eight: the 89 slots left when slot 0 is written out in front.
#define EIGHTY_NINE_FALSE                                                                                    \
    NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE NINE_FALSE VF VF \
        VF VF VF VF VF VF

// Answers what LoadFromStream answers, false for a file it refuses; read errors pass through as
// exceptions. The stream is rewound because writing leaves its position at the end.
bool LoadBytes(TGraphicFont &Font, const QByteArray &Bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes);
    stream.SetPosition(0);
    return Font.LoadFromStream(stream);
}

// The bytes of a whole font file, for comparing with expected ones.
QByteArray SavedBytes(TGraphicFont &Font)
{
    TMemoryStream stream;
    Font.SaveToStream(stream);
    return stream.Bytes();
}

// Installs an empty list of fonts after each test, so that no test finds those of the one before.
class GraphicFontsTest : public ::testing::Test
{
protected:
    void TearDown() override { InstallFonts({}); }
};

} // namespace

// ---- The file ----

TEST_F(GraphicFontsTest, EmptyFontFileLoadsAndNewerVersionIsRefused)
{
    TGraphicFont font;
    EXPECT_TRUE(LoadBytes(font, Hex(QTN_HEAD F_0_0_100_10 NINETY_FALSE QTN_END)));
    // No slot is filled, so there is neither a first character nor a question mark to fall back
    // on.
    EXPECT_EQ(font.GetFirstChar(), nullptr);
    EXPECT_EQ(font.NoCharIdx(), -1);
    EXPECT_FLOAT_EQ(font.SpaceSize(), 100.0f);
    EXPECT_FLOAT_EQ(font.CharSpace(), 10.0f);

    TGraphicFont newer;
    // Only the version differs from the file above, 2 in place of 1, so the refusal can't have
    // another cause.
    EXPECT_FALSE(
        LoadBytes(newer, Hex("06 07 40 40 51 54 4E 40 40 02 02 " F_0_0_100_10 NINETY_FALSE QTN_END)));
    TGraphicFont other;
    // Another head string. The data stops right behind the version, and the answer is still false
    // and not a read error.
    EXPECT_FALSE(LoadBytes(other, Hex("06 07 40 40 51 50 4B 40 40 02 01")));
}

TEST_F(GraphicFontsTest, WritesTheCharacterRecordWithItsRawBytes)
{
    // Bytes that are no picture: the character counts as having none, so the metrics stay 0.
    TMemoryStream raw;
    raw.WriteBuffer(QByteArray("ABC"));
    // Writing left the position behind the last byte, so go back before the stream is handed over.
    raw.SetPosition(0);
    auto info = std::make_unique<TGFCharInfo>(raw);
    info->SetBaseLine(20);
    TGraphicFont font;
    // The font's own name doesn't show up in the expected bytes; the empty name in there belongs
    // to the character.
    font.SetFilename(QStringLiteral("Probe"));
    font.SetCharInfo(0, std::move(info));
    const QByteArray expected =
        Hex(QTN_HEAD F_0_0_100_10
                // Slot 0: no file name, baseline 20, no overlaps, 3 bytes.
                VT "12 00 00 00 00 " F20 F0 F0 "02 03 41 42 43 " EIGHTY_NINE_FALSE QTN_END);
    // Compared as hex text so that a failure shows the differing bytes in readable form.
    EXPECT_EQ(SavedBytes(font).toHex(' '), expected.toHex(' '));

    TGraphicFont back;
    EXPECT_TRUE(LoadBytes(back, expected));
    ASSERT_NE(back.CharInfo(0), nullptr);
    // The three bytes come back unchanged although no picture can be made from them.
    EXPECT_EQ(back.CharInfo(0)->Stream().Bytes(), QByteArray("ABC"));
    EXPECT_FLOAT_EQ(back.CharInfo(0)->BaseLine(), 20.0f);
}

TEST_F(GraphicFontsTest, DamagedFilesKeepWhatWasReadOrRaise)
{
    // The end string is wrong: false, the character before it stays.
    TGraphicFont badEnd;
    // Only the last byte of the end string differs, 58 in place of 40. The character's file name
    // is the short empty string 06 00 here, which the reader takes as well as the longer form the
    // writer uses.
    EXPECT_FALSE(
        LoadBytes(badEnd, Hex(QTN_HEAD F_0_0_100_10 VT "06 00 " F0 F0 F0 "02 01 41 " EIGHTY_NINE_FALSE
                                                       "06 07 40 40 45 4F 46 40 58")));
    EXPECT_NE(badEnd.CharInfo(0), nullptr);
    // A byte count beyond the end of the file is a read error before anything is allocated.
    TGraphicFont longCount;
    // The count is a 64-bit number, 4294967296, with a single byte behind it. Its lower 32 bits
    // are 0, so cutting it down to 32 bits would make it look like an empty picture.
    EXPECT_THROW(
        LoadBytes(longCount, Hex(QTN_HEAD F_0_0_100_10 VT "06 00 " F0 F0 F0 "13 00 00 00 00 01 00 00 00 41")),
        EReadError);
    // Not a number as a baseline.
    TGraphicFont nan;
    EXPECT_THROW(LoadBytes(nan, Hex(QTN_HEAD F_0_0_100_10 VT "06 00 05 00 00 00 00 00 00 00 C0 FF 7F")),
                 EReadError);
}

TEST_F(GraphicFontsTest, FontWithPicturesRoundTripsByteForByteAndDamagedFilesStayOutOfThePool)
{
    std::vector<std::unique_ptr<TGraphicFont>> fonts;
    fonts.push_back(MakeFont(QStringLiteral("Zier"), {{'A', {40, 80, 0xFF0000FF, 10, 5, 5}}, {'?', {}}}));
    fonts.push_back(MakeFont(QStringLiteral("Alt"), {{'b', {}}}));
    // Puts the fonts into the font folder as files, from where the saved bytes are read below.
    InstallFonts(fonts);
    const QString folder = GraphicFontsFolder();
    QFile saved(folder + QStringLiteral("Zier.qtn"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray first = saved.readAll();
    saved.close();

    // Damaged files beside them: a bad end, a count past the end, no font at all.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        // The file is closed when f goes out of scope, so its bytes are on disk before the pool is
        // started again. A failed ASSERT leaves only this lambda, not the test.
        QFile f(folder + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Two bytes short, so the end string is cut off.
    write("Ende.qtn", first.left(first.size() - 2));
    write("Lang.qtn", Hex(QTN_HEAD F_0_0_100_10 VT "06 00 " F0 F0 F0 "03 00 10 41"));
    write("Kein.qtn", QByteArray("kein Font"));
    // The pool is closed and started again so that it reads the folder anew, now with five files
    // in it. The damaged ones must neither get in nor stop the others from loading.
    DoneGraphicFonts();
    InitGraphicFonts();

    TGraphicsFontsPool *pool = GraphicsFontsPool();
    ASSERT_EQ(pool->Count(), 2);
    // Alt comes first although it was installed after Zier.
    EXPECT_EQ(pool->First()->Filename(), QStringLiteral("Alt"));
    // Names are found whatever their case.
    TGraphicFont *zier = pool->FindFont(QStringLiteral("zier"));
    ASSERT_NE(zier, nullptr);
    // Loading a font the pool already has answers the same object and makes no second one.
    EXPECT_EQ(pool->LoadFont(QStringLiteral("Zier")), zier);
    EXPECT_EQ(pool->FindFont(QStringLiteral("Ende")), nullptr);
    EXPECT_EQ(zier->NoCharIdx(), GFNoCharSlot);
    EXPECT_FLOAT_EQ(zier->CharInfo(0)->BaseLine(), 10.0f);
    // Saving what was loaded gives the same file, pictures included.
    EXPECT_EQ(SavedBytes(*zier), first);
}

// ---- Characters ----

TEST_F(GraphicFontsTest, CharacterLookupFallsBackToTheOtherCaseThenTheQuestionMark)
{
    // Has a question mark, the other two fonts have none; that difference decides what a missing
    // letter gets.
    const auto capitalOnly = MakeFont(QStringLiteral("G"), {{'A', {}}, {'?', {}}});
    const auto smallOnly = MakeFont(QStringLiteral("K"), {{'a', {}}});
    const auto umlaut = MakeFont(QStringLiteral("U"), {{QChar(0xC4), {}}});
    struct TCase
    {
        const TGraphicFont *Font;
        QChar Ch;
        // Slots expected: A is 0, Ä is 26, a is 42 and the question mark is the last one, 89. A
        // small a finds slot 0 in the font with the capital only, and a capital A finds 42 in the
        // one with the small letter only. ß without a picture gets 89, or -1 where there is no
        // question mark. Blank, line feed and é get -1 even in the font that has one.
        int32_t Slot;
    } cases[] = {
        {capitalOnly.get(), 'a', 0},          {capitalOnly.get(), 'A', 0},
        {smallOnly.get(), 'A', 42},           {umlaut.get(), QChar(0xE4), 26},
        {capitalOnly.get(), QChar(0xE9), -1}, {capitalOnly.get(), ' ', -1},
        {capitalOnly.get(), QChar(0xDF), 89}, {smallOnly.get(), QChar(0xDF), -1},
        {smallOnly.get(), 'x', -1},           {capitalOnly.get(), '\n', -1},
    };
    // The message gives the character as a number, since some of them can't be printed.
    for (const TCase &c : cases)
        EXPECT_EQ(c.Font->GetIdxOfChar(c.Ch), c.Slot)
            << c.Font->Filename().toStdString() << " " << int(c.Ch.unicode());
}

TEST_F(GraphicFontsTest, PicturesWithoutSizeOrAboveTheBaselineCountAsNone)
{
    // B lies wholly below its baseline: with 100 % below, no height is left above to scale to the
    // text size, and 100 / (100 - 100) has no value.
    auto font = MakeFont(QStringLiteral("L"), {{'A', {}}, {'B', {50, 100, 0xFF00FF00, 100}}});
    TMemoryStream raw;
    raw.WriteBuffer(QByteArray("kein Bild"));
    raw.SetPosition(0);
    // Slot 2 is C, as the capitals follow the alphabet from slot 0.
    font->SetCharInfo(2, std::make_unique<TGFCharInfo>(raw));
    EXPECT_EQ(font->GetIdxOfChar('A'), 0);
    EXPECT_EQ(font->GetIdxOfChar('B'), -1);
    EXPECT_EQ(font->GetIdxOfChar('C'), -1);
    // Only A goes into the average. Counting C with a width of 0 would pull it below 50.
    font->UpdateMetrics();
    EXPECT_FLOAT_EQ(font->AvgWidth(), 50.0f);

    // A font without any picture: nothing to average, blanks take no room.
    auto empty = MakeFont(QStringLiteral("E"), {});
    EXPECT_FLOAT_EQ(empty->AvgWidth(), 0.0f);
    EXPECT_EQ(empty
                  ->CreateTextChars(TGPRectF{0, 0, 100, 100}, QStringLiteral("a b"), 50, StringAlignmentNear,
                                    StringAlignmentNear, 10)
                  ->Count(),
              0);
}

TEST_F(GraphicFontsTest, TheCacheKeepsAHundredPicturesAndDrawingsKeepTheirs)
{
    // One character more than the cache holds, so that exactly one picture has to go.
    std::vector<std::unique_ptr<TGFCharInfo>> chars;
    for (int i = 0; i < GFCharPoolSize + 1; ++i)
        chars.push_back(MakeChar({4, 4}));
    // Keeps a share in the first picture before the cache drops it. The loop then asks for the
    // pictures in order, which leaves the first as the one unused for longest.
    const std::shared_ptr<TGPImage> held = chars[0]->CharImage();
    ASSERT_TRUE(held);
    for (auto &c : chars)
        EXPECT_TRUE(c->CharImage());
    EXPECT_EQ(GFCharPool()->Count(), GFCharPoolSize);
    // DecodedImage tells whether a picture is still decoded; CharImage would decode it again and
    // so change what is being checked.
    EXPECT_FALSE(chars[0]->DecodedImage());
    EXPECT_TRUE(chars[1]->DecodedImage());
    EXPECT_TRUE(chars.back()->DecodedImage());
    // The picture dropped by the cache is still whole for whoever holds it.
    EXPECT_EQ(held->GetWidth(), 4u);
    // Its size stays known without decoding again.
    EXPECT_FLOAT_EQ(chars[0]->GetImgWidth(), 4.0f);
    // Deletes a character whose picture is still in the cache; it has to take the picture along.
    // The first one wouldn't do, as its picture has already been dropped.
    chars.erase(chars.begin() + 1);
    EXPECT_EQ(GFCharPool()->Count(), GFCharPoolSize - 1);
}

// ---- Straight layout ----

TEST_F(GraphicFontsTest, LinesAreStackedByTheLineSpacingAndAligned)
{
    // Square pictures: 100 high at size 100; average width 100, so a blank is 100 and a gap 10.
    auto font = MakeFont(QStringLiteral("Q"), {{'A', {100, 100}}, {'B', {100, 100, 0xFF00FF00}}});
    // Two lines of 100 with 10 between them are 210 high. Centred in 410 they start at 100, so the
    // middles lie at 150 and 260. The carriage return and line feed count as one break; a second
    // one would add an empty line.
    const auto chars = font->CreateTextChars(TGPRectF{0, 0, 500, 410}, QStringLiteral("A\r\nB"), 100,
                                             StringAlignmentNear, StringAlignmentCenter, 10);
    ASSERT_EQ(chars->Count(), 2);
    EXPECT_FLOAT_EQ(chars->Items(0)->CenterY(), 150.0f);
    EXPECT_FLOAT_EQ(chars->Items(1)->CenterY(), 260.0f);
    EXPECT_FLOAT_EQ(font->SpaceWidth(), 100.0f);
    EXPECT_FLOAT_EQ(font->Spacing(), 10.0f);

    // Of the 400 units 80 are left over. Near puts the first middle at 50, centred adds 40 and
    // gives 90, far adds all 80 and gives 130.
    struct TCase
    {
        StringAlignment H;
        float FirstCenter;
    } cases[] = {{StringAlignmentNear, 50}, {StringAlignmentCenter, 90}, {StringAlignmentFar, 130}};
    for (const TCase &c : cases) {
        // "A B" is 100 + 10 + 100 + 10 + 100 = 320 wide in 400.
        const auto line = font->CreateTextChars(TGPRectF{0, 0, 400, 100}, QStringLiteral("A B"), 100, c.H,
                                                StringAlignmentNear, 10);
        // The blank gets no entry of its own but keeps its room: the middles are 100 + 10 + 100 +
        // 10 = 220 apart.
        ASSERT_EQ(line->Count(), 2);
        EXPECT_FLOAT_EQ(line->Items(0)->CenterX(), c.FirstCenter) << c.H;
        EXPECT_FLOAT_EQ(line->Items(1)->CenterX() - line->Items(0)->CenterX(), 220.0f);
        EXPECT_FLOAT_EQ(line->Items(0)->OutRect().Width, 100.0f);
    }
    EXPECT_EQ(font->CreateTextChars(TGPRectF{0, 0, 400, 100}, QStringLiteral("   "), 100, StringAlignmentNear,
                                    StringAlignmentNear, 10)
                  ->Count(),
              0);
}

TEST_F(GraphicFontsTest, BaselineAndOverlapsShapeTheDrawnPicture)
{
    // 25 % below the baseline: the picture is 100 / 75 * 100 high; overlaps of 10 % each side.
    auto font = MakeFont(QStringLiteral("B"), {{'g', {60, 120, 0xFF0000FF, 25, 10, 10}}});
    // The picture is 60 by 120, so a height of 100 makes it 50 wide. 10 % of that is 5 on each
    // side, which leaves the letter from 5 to 45.
    const auto chars = font->CreateTextChars(TGPRectF{0, 0, 400, 300}, QStringLiteral("gg"), 75,
                                             StringAlignmentNear, StringAlignmentNear, 0);
    ASSERT_EQ(chars->Count(), 2);
    const TGFCharInfo *g = chars->Items(0)->CharInfo();
    EXPECT_FLOAT_EQ(g->OutHeight(), 100.0f);
    EXPECT_FLOAT_EQ(g->OutWidth(), 50.0f);
    EXPECT_FLOAT_EQ(g->CharLeft(), 5.0f);
    EXPECT_FLOAT_EQ(g->CharRight(), 45.0f);
    // The baseline lies at the size below the top.
    EXPECT_FLOAT_EQ(chars->Items(0)->CenterY() - 50.0f + 75.0f, 75.0f);
    // The first picture starts at its left overlap; the next follows after 40 + gap.
    EXPECT_FLOAT_EQ(chars->Items(0)->CenterX(), 5.0f + 25.0f);
    EXPECT_FLOAT_EQ(chars->Items(1)->CenterX() - chars->Items(0)->CenterX(), 40.0f + font->Spacing());
}

TEST_F(GraphicFontsTest, DrawTextPaintsThePicturesClippedToTheRectangle)
{
    auto font = MakeFont(QStringLiteral("D"), {{'A', {50, 100, 0xFFFF0000}}, {'B', {50, 100, 0xFF0000FF}}});
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        TMyGraphics g(&image, false, true);
        // The rectangle runs from 20 to 170 across and from 20 to 160 down, larger than the two
        // letters, so the white checks below also hit places inside it.
        font->DrawText(&g, TGPRectF{20, 20, 150, 140}, QStringLiteral("AB"), 100, StringAlignmentNear,
                       StringAlignmentNear, 10);
    }
    // A at x 20..70, gap 5, B at 75..125, both from y 20 to 120.
    EXPECT_TRUE(Near(image.pixel(45, 70), 255, 0, 0)) << std::hex << image.pixel(45, 70);
    EXPECT_TRUE(Near(image.pixel(100, 70), 0, 0, 255)) << std::hex << image.pixel(100, 70);
    // In the gap between the letters.
    EXPECT_TRUE(White(image.pixel(72, 70)));
    // Still inside the rectangle but below the pictures, which end at 120.
    EXPECT_TRUE(White(image.pixel(45, 140)));
    EXPECT_TRUE(White(image.pixel(10, 70)));
    // A size that is no positive number draws nothing.
    QImage blank(100, 100, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    {
        TMyGraphics g(&blank, false, true);
        // Zero, negative, infinite and not a number: none of them may reach the scaling of the
        // pictures.
        for (float size : {0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
            font->DrawText(&g, TGPRectF{0, 0, 100, 100}, QStringLiteral("A"), size, StringAlignmentNear,
                           StringAlignmentNear, 10);
    }
    // At size 100 an A would cover this pixel, so white means that nothing was painted.
    EXPECT_TRUE(White(blank.pixel(10, 50)));
}

TEST_F(GraphicFontsTest, PreviewsDrawTheCharactersInCells)
{
    auto font = MakeFont(QStringLiteral("P"), {{'A', {20, 40, 0xFFFF0000}}, {'B', {40, 40, 0xFF0000FF}}});
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        TMyGraphics g(&image, false, true);
        // Cells are 40 wide with 4 in front of each, so a new one starts every 44 units.
        font->DrawChars(&g, TGPRectF{0, 0, 200, 100});
    }
    // A fitted into 4..44 is 20 wide, centred: 14..34; B fills 48..88.
    EXPECT_TRUE(Near(image.pixel(24, 24), 255, 0, 0));
    // Inside the cell of A but left of its narrower picture.
    EXPECT_TRUE(White(image.pixel(8, 24)));
    EXPECT_TRUE(Near(image.pixel(68, 24), 0, 0, 255));
    // In the third cell, from 92 to 132, which stays empty because the font has two characters.
    EXPECT_TRUE(White(image.pixel(100, 24)));
}

// ---- Text on a path ----

namespace {

// A path of one straight piece, whose length and positions are easy to work out by hand.
std::unique_ptr<TGPGraphicsPath> Line(float X1, float Y1, float X2, float Y2)
{
    auto path = std::make_unique<TGPGraphicsPath>();
    path->AddLine(X1, Y1, X2, Y2);
    return path;
}

// The letters placed, by their pictures.
QString Letters(const TGraphicTextChars &Chars, const TGraphicFont &Font)
{
    // Slot 0 is A and whatever isn't in it counts as B, so this only suits fonts made of these two
    // letters.
    QString s;
    for (const TGraphicTextChar *c : Chars.List())
        s += QChar(c->CharInfo() == Font.CharInfo(0) ? 'A' : 'B');
    return s;
}

// Separating axes: two convex quadrilaterals overlap unless one of their edges separates them.
bool QuadsOverlap(const std::array<TGPPointF, 4> &A, const std::array<TGPPointF, 4> &B)
{
    // Projects both shapes onto the normal of each edge of P and looks for a gap between the two
    // ranges. Only the edges of P are tried, which is why the caller asks a second time with the
    // shapes swapped.
    const auto separated = [](const std::array<TGPPointF, 4> &P, const std::array<TGPPointF, 4> &Q) {
        for (size_t i = 0; i < 4; ++i) {
            const TGPPointF a = P[i], b = P[(i + 1) % 4];
            const double nx = b.Y - a.Y, ny = a.X - b.X;
            double pmin = 1e30, pmax = -1e30, qmin = 1e30, qmax = -1e30;
            for (const TGPPointF &p : P) {
                pmin = std::min(pmin, p.X * nx + p.Y * ny);
                pmax = std::max(pmax, p.X * nx + p.Y * ny);
            }
            for (const TGPPointF &q : Q) {
                qmin = std::min(qmin, q.X * nx + q.Y * ny);
                qmax = std::max(qmax, q.X * nx + q.Y * ny);
            }
            // Edges that touch count as apart.
            const double len = std::hypot(nx, ny);
            // The normal is as long as the edge, so the projections are that much too large and
            // the tolerance has to grow with them. For an edge of 50 it is 0.05, which is 0.001
            // units on the page.
            if (pmax <= qmin + len * 1e-3 || qmax <= pmin + len * 1e-3)
                return true;
        }
        return false;
    };
    return !separated(A, B) && !separated(B, A);
}

// The corners of a placed character as it is drawn, turned if the layout turned it. They come in
// path order, so neighbouring entries form an edge, as QuadsOverlap needs.
std::array<TGPPointF, 4> Box(const TGraphicTextChar &C)
{
    TGPGraphicsPath path;
    C.AddChar(&path, TGPRectF{0, 0, 0, 0});
    std::array<TGPPointF, 4> p{};
    path.GetPathPoints(p.data(), 4);
    return p;
}

} // namespace

TEST_F(GraphicFontsTest, OnAShortPathNearDropsTheEndAndFarTheStart)
{
    // Pictures of 50 with gap 5.
    auto font = MakeFont(QStringLiteral("W"), {{'A', {50, 100, 0xFFFF0000}}, {'B', {50, 100, 0xFF00FF00}}});
    const TGPRectF rect{0, 0, 400, 200};
    // Three letters need 50 + 5 + 50 + 5 + 50 = 160 of the 170 units, a fourth would need 215, so
    // two of the five have to go.
    const auto path = Line(0, 100, 170, 100);
    const auto nearChars = font->CreateTextChars(nullptr, path.get(), rect, QStringLiteral("AABBB"), 100,
                                                 true, StringAlignmentNear);
    EXPECT_EQ(Letters(*nearChars, *font), QStringLiteral("AAB"));
    ASSERT_FALSE(nearChars->List().empty());
    EXPECT_FLOAT_EQ(nearChars->Items(0)->CenterX(), 25.0f);
    // The path runs through the middle of the letters, not along their feet.
    EXPECT_FLOAT_EQ(nearChars->Items(0)->CenterY(), 100.0f);
    const auto farChars = font->CreateTextChars(nullptr, path.get(), rect, QStringLiteral("AABBB"), 100, true,
                                                StringAlignmentFar);
    // The last letter ends where the path ends, so its middle lies at 170 - 25 = 145.
    EXPECT_EQ(Letters(*farChars, *font), QStringLiteral("BBB"));
    ASSERT_FALSE(farChars->List().empty());
    EXPECT_FLOAT_EQ(farChars->List().back()->CenterX(), 145.0f);
    // One character centred sits in the middle of the path.
    const auto one = font->CreateTextChars(nullptr, path.get(), rect, QStringLiteral("A"), 100, true,
                                           StringAlignmentCenter);
    ASSERT_EQ(one->Count(), 1);
    EXPECT_NEAR(one->Items(0)->CenterX(), 85.0f, 0.01f);
    // Centred texts of odd and even length sit around the middle of a long path.
    const auto longPath = Line(0, 100, 400, 100);
    // An odd count has a letter in the middle of the path, an even one has a gap there.
    for (const char *text : {"ABA", "ABAB", "ABBAB"}) {
        const auto centred = font->CreateTextChars(nullptr, longPath.get(), rect, QString::fromLatin1(text),
                                                   100, true, StringAlignmentCenter);
        ASSERT_EQ(centred->Count(), int32_t(std::strlen(text))) << text;
        // Left edge plus right edge is twice the middle. ABA is 160 long and runs from 120 to 280,
        // which adds up to 400.
        EXPECT_NEAR(centred->Items(0)->LeftSide() + centred->List().back()->RightSide(), 400.0f, 0.01f)
            << text;
        for (int32_t i = 1; i < centred->Count(); ++i)
            EXPECT_NEAR(centred->Items(i)->CenterX() - centred->Items(i - 1)->CenterX(), 55.0f, 0.01f)
                << text;
    }
}

TEST_F(GraphicFontsTest, CharactersTurnWithThePathOnlyWhenAsked)
{
    auto font = MakeFont(QStringLiteral("R"), {{'A', {50, 100}}});
    const TGPRectF rect{0, 0, 1000, 1000};
    // Down and to the right at 45 degrees: on the page the letters turn clockwise.
    const auto path = Line(0, 0, 700, 700);
    const auto turned = font->CreateTextChars(nullptr, path.get(), rect, QStringLiteral("AAA"), 100, true,
                                              StringAlignmentNear);
    ASSERT_EQ(turned->Count(), 3);
    for (const TGraphicTextChar *c : turned->List())
        EXPECT_NEAR(c->Rotate(), -45.0f, 0.01f);
    // Upright boxes 50 wide clear each other sideways only when their middles are 50 apart across.
    // At 45 degrees that is also 50 down, about 71 along the path.
    const auto straight = font->CreateTextChars(nullptr, path.get(), rect, QStringLiteral("AAA"), 100, false,
                                                StringAlignmentNear);
    ASSERT_EQ(straight->Count(), 3);
    for (const TGraphicTextChar *c : straight->List())
        EXPECT_EQ(c->Rotate(), 0.0f);
    // Unturned boxes on a diagonal are pushed further apart than the straight distance.
    EXPECT_GT(std::hypot(straight->Items(1)->CenterX() - straight->Items(0)->CenterX(),
                         straight->Items(1)->CenterY() - straight->Items(0)->CenterY()),
              55.0f);
}

TEST_F(GraphicFontsTest, OnATightCurveNeighbouringBoxesNeverOverlap)
{
    auto font = MakeFont(QStringLiteral("T"), {{'A', {50, 100}}});
    const TGPRectF rect{0, 0, 600, 600};
    TGPGraphicsPath arc;
    // The upper half of a circle with radius 80, about 251 long. Boxes 100 high centred on it
    // reach inwards to a radius of 30, where they crowd together.
    arc.AddArc(TGPRectF{200, 200, 160, 160}, 180, 180);
    const auto chars =
        font->CreateTextChars(nullptr, &arc, rect, QStringLiteral("AAAA"), 100, true, StringAlignmentNear);
    // At least two pairs are needed for a useful check. The fourth letter may find no room,
    // because keeping the boxes apart uses up more of the path than the plain gap.
    ASSERT_GE(chars->Count(), 3);
    for (int32_t i = 1; i < chars->Count(); ++i) {
        const auto a = Box(*chars->Items(i - 1)), b = Box(*chars->Items(i));
        EXPECT_FALSE(QuadsOverlap(a, b))
            << i << ": " << a[0].X << "," << a[0].Y << " " << a[1].X << "," << a[1].Y << " " << a[2].X << ","
            << a[2].Y << " " << a[3].X << "," << a[3].Y << " | " << b[0].X << "," << b[0].Y << " " << b[1].X
            << "," << b[1].Y << " " << b[2].X << "," << b[2].Y << " " << b[3].X << "," << b[3].Y;
    }
}

TEST_F(GraphicFontsTest, PathsWithoutLengthOrWithoutNumbersPlaceNothing)
{
    auto font = MakeFont(QStringLiteral("N"), {{'A', {50, 100}}});
    const TGPRectF rect{0, 0, 400, 200};
    // An infinite end point gives a path whose length is no usable number, while the other path
    // has a length of 0. Either must end the layout without a character, whatever the alignment.
    const float inf = std::numeric_limits<float>::infinity();
    const auto point = Line(10, 10, 10, 10);
    const auto wild = Line(0, 0, inf, 5);
    for (const TGPGraphicsPath *path : {point.get(), wild.get()})
        for (StringAlignment h : {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar})
            EXPECT_EQ(font->CreateTextChars(nullptr, path, rect, QStringLiteral("AA"), 100, true, h)->Count(),
                      0);
    // Only blanks or characters without pictures: nothing.
    const auto line = Line(0, 100, 400, 100);
    // Blanks have no picture and é has no slot, so there is nothing to place although the path is
    // long enough.
    EXPECT_EQ(font->CreateTextChars(nullptr, line.get(), rect, QStringLiteral("  é"), 100, true,
                                    StringAlignmentNear)
                  ->Count(),
              0);
}

TEST_F(GraphicFontsTest, ALongTextOnAGentleWaveKeepsEveryCharacter)
{
    auto font = MakeFont(QStringLiteral("V"), {{'A', {40, 80}}, {'B', {40, 80, 0xFF00FF00, 20}}});
    TGPGraphicsPath wave;
    // The points are 250 apart, so the curve is at least 1000 long. At size 35 the text needs
    // about 865 with its blanks and gaps, which leaves some room for pushing letters apart in the
    // bends.
    const std::vector<TGPPointF> pts{{25, 275}, {225, 125}, {425, 275}, {625, 425}, {825, 275}};
    wave.AddCurve(pts.data(), INT(pts.size()));
    const QString text = QStringLiteral("ABABABAB ABABABAB ABABABAB ABABABAB ABAB");
    for (StringAlignment h : {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar}) {
        const auto chars =
            font->CreateTextChars(nullptr, &wave, TGPRectF{25, 25, 800, 500}, text, 35, true, h);
        EXPECT_EQ(chars->Count(), 36) << h;
    }
}

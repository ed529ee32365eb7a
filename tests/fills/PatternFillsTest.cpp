/*
 * Tests a pattern fill as a list of colours with a running index, as a stored record and as a
 * painted legend box. Asking for the current colour or brush also steps the index, so the order
 * and number of such calls decide what later checks see. Line-by-line mode moves that step to the
 * line calls, and random mode leaves the index alone. Records are read under a chosen sub-version
 * and written back for a byte comparison. The legend tests paint into a small image and examine
 * its pixels.
 */
#include "PatternFills.h"

#include "PatternKindTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

std::unique_ptr<TPatternFill> ReadFill(const QByteArray &bytes, int32_t subVersion, int64_t *left = nullptr)
{
    // The scope has to stay alive during the read, because the sub-version decides how many values
    // the constructor takes from the stream.
    TLoadVersionScope scope(12, subVersion);
    return ReadFrom(
        bytes, [](TReader &r) { return std::make_unique<TPatternFill>(r); }, left);
}

TPatternFill ThreeColors()
{
    TPatternFill fill(0xFFFF0000);
    fill.AddColor(0xFF00FF00);
    fill.AddColor(0xFF0000FF);
    return fill;
}

// Each call to CurrentColor may step the index, so this changes the fill and the result shows the
// order in which colours are handed out.
std::vector<ARGB> Choices(TPatternFill &fill, int count)
{
    std::vector<ARGB> colors;
    for (int i = 0; i < count; ++i)
        colors.push_back(fill.CurrentColor());
    return colors;
}

TEST(PatternFills, ColorListIsUsedInTurn)
{
    TPatternFill fill = ThreeColors();
    EXPECT_EQ(Choices(fill, 6),
              (std::vector<ARGB>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));
    // The brushes follow the same turn.
    TPatternFill again = ThreeColors();
    for (ARGB expected : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF0000u}) {
        ARGB color = 0;
        again.CurrentBrush()->GetColor(color);
        EXPECT_EQ(color, expected);
    }
}

TEST(PatternFills, LineByLineHoldsTheColourUntilTheLineMoves)
{
    TPatternFill fill = ThreeColors();
    fill.SetLineByLine(true);
    // Outside line-by-line mode these three calls would have given red, green and blue.
    EXPECT_EQ(Choices(fill, 3), (std::vector<ARGB>(3, 0xFFFF0000)));
    fill.NextLineIdx(1);
    EXPECT_EQ(Choices(fill, 2), (std::vector<ARGB>(2, 0xFF00FF00)));
    fill.SameLineIdx();
    EXPECT_EQ(fill.CurrentColor(), 0xFF00FF00);
    // The index goes from 1 to 2 and then wraps to 0. The step back further down wraps the other
    // way, from 0 to 2.
    fill.NextLineIdx(1);
    fill.NextLineIdx(1); // past the last colour
    EXPECT_EQ(fill.ColorIdx(), 0);
    fill.NextLineIdx(-1); // before the first
    EXPECT_EQ(fill.ColorIdx(), 2);
}

TEST(PatternFills, ResetColorIdxStaysInTheList)
{
    TPatternFill fill = ThreeColors();
    // A start outside the list is clamped, not wrapped: 10 gives the last index 2, where 10 modulo
    // 3 would give 1, and -4 gives 0.
    for (auto [start, expected] : std::vector<std::pair<int, int>>{{10, 2}, {1, 1}, {0, 0}, {-4, 0}}) {
        fill.ResetColorIdx(start);
        EXPECT_EQ(fill.ColorIdx(), expected) << start;
    }
}

TEST(PatternFills, RandomChoiceStaysInTheListAndLeavesTheCounter)
{
    SeedPatternChoices(7);
    TPatternFill fill = ThreeColors();
    fill.SetRandomColors(true);
    for (ARGB color : Choices(fill, 50))
        EXPECT_TRUE(color == 0xFFFF0000 || color == 0xFF00FF00 || color == 0xFF0000FF);
    // Fifty choices in turn would have left the index at 50 modulo 3 = 2, so 0 shows that random
    // choices do not touch it.
    EXPECT_EQ(fill.ColorIdx(), 0);
    EXPECT_TRUE(fill.HasRandom());
    // The random flag is still set here. It counts only for a fill type that uses it, and blending
    // does not.
    fill.SetFillType(pftBlending);
    EXPECT_FALSE(fill.HasRandom());
}

TEST(PatternFills, EmptyListChoosesNothingAndDividesByNothing)
{
    TPatternFill fill(0xFFFF0000);
    fill.DeleteColor(0);
    ASSERT_EQ(fill.ColorCount(), 0);
    EXPECT_EQ(fill.CurrentBrush(), nullptr);
    EXPECT_EQ(fill.CurrentColor(), NoListColor);
    fill.SetLineByLine(true);
    // Wrapping an index needs a modulo by the list length, which is 0 here, so each of these calls
    // has to cope with the empty list first.
    fill.NextLineIdx(1);
    fill.NextLineIdx(-1);
    fill.SameLineIdx();
    fill.ResetColorIdx(3);
    EXPECT_EQ(fill.ColorIdx(), 0);
    fill.SetRandomColors(true);
    EXPECT_EQ(fill.CurrentBrush(), nullptr);

    TProbeCanvas canvas(20, 20);
    fill.Fill(canvas.Graphics.get(), canvas.Rect());
    EXPECT_TRUE(SameColor(canvas.At(10, 10), 0xFFFFFFFF));
}

TEST(PatternFills, ListOperationsKeepColoursAndBrushesInStep)
{
    TPatternFill fill = ThreeColors();
    // Starting from red, green, blue, the two inserts give black, red, green, blue, 123456. The
    // move takes black to the end, and the replacement then changes green at index 1.
    fill.InsertColor(3, 0xFF123456); // the count appends
    fill.InsertColor(0, 0xFF000000);
    fill.MoveColor(0, 4);
    fill.SetFillColors(1, 0xFFABCDEF);
    // Outside the list nothing changes.
    fill.InsertColor(9, 0xFF111111);
    fill.DeleteColor(-1);
    fill.MoveColor(0, 7);
    fill.SetFillColors(5, 0xFF222222);
    const std::vector<ARGB> expected{0xFFFF0000, 0xFFABCDEF, 0xFF0000FF, 0xFF123456, 0xFF000000};
    EXPECT_EQ(fill.FillColors(), expected);
    EXPECT_EQ(fill.GetFillColors(5), NoListColor);
    EXPECT_EQ(fill.GetFillColors(-1), NoListColor);
    // Walking the brushes once through all five entries proves that they were inserted, moved and
    // recoloured along with the colours. It also brings the index back to 0.
    for (ARGB color : expected) {
        ARGB brushColor = 0;
        fill.CurrentBrush()->GetColor(brushColor);
        EXPECT_EQ(brushColor, color);
    }
    // This moves the index to 1, so the 0 expected after the deletion shows that deleting resets
    // it.
    fill.CurrentColor();
    fill.DeleteColor(2);
    EXPECT_EQ(fill.ColorIdx(), 0);
    EXPECT_EQ(fill.ColorCount(), 4);
}

TEST(PatternFills, PathFormsFillWherePosAndBrushSay)
{
    TPatternFill fill = ThreeColors();
    TGPGraphicsPath square(FillModeAlternate);
    square.AddRectangle(TGPRectF{0, 0, 10, 10});
    TGPSolidBrush black(0xFF000000);
    TProbeCanvas canvas(40, 40);
    // The path covers 0 to 10 and the position shifts it to 20 to 30, so the two squares do not
    // touch and (15, 15) between them stays white.
    fill.Fill(canvas.Graphics.get(), &square, false, nullptr, TGPPointF{20, 20});
    fill.Fill(canvas.Graphics.get(), &square, false, &black);
    EXPECT_TRUE(SameColor(canvas.At(25, 25), 0xFFFF0000)); // moved, the first list colour
    EXPECT_TRUE(SameColor(canvas.At(5, 5), 0xFF000000));   // the given brush in place of the list
    EXPECT_TRUE(SameColor(canvas.At(15, 15), 0xFFFFFFFF));
    EXPECT_EQ(fill.ColorIdx(), 1); // the given brush took no colour from the list
}

TEST(PatternFills, SolidnessFollowsTheFillType)
{
    TPatternFill fill;
    EXPECT_TRUE(fill.IsSolidFill());
    // An alpha of 0x80 in one blend colour is enough to make a blending fill count as not solid.
    fill.BlendInfo().SetColor2(0x80FFFFFF);
    EXPECT_FALSE(fill.IsSolidFill());
    fill.SetFillType(pftNone);
    EXPECT_FALSE(fill.IsSolidFill());
    // The half-transparent blend colour is still set, but a hatched fill does not take it into
    // account.
    fill.SetFillType(pftHatched);
    EXPECT_TRUE(fill.IsSolidFill());
    EXPECT_TRUE(fill.CanTilt());
    fill.SetFillType(pftRandomColors);
    EXPECT_TRUE(fill.IsSolidFill());
    EXPECT_EQ(fill.Repeats(), 1);
    fill.SetFillType(pftMultiColor);
    EXPECT_EQ(fill.Repeats(), 2);
}

TEST(PatternFills, CopyHasTheValuesAndFreshCounters)
{
    TPatternFill fill = ThreeColors();
    fill.SetRandomColors(true);
    fill.SetColorRange(rcrDark);
    // The copy must start at 0 although the source stands at 2. The equal records at the end also
    // show that the index is not stored.
    fill.SetColorIdx(2);
    const TPatternFill copy(fill);
    EXPECT_EQ(copy.FillColors(), fill.FillColors());
    EXPECT_TRUE(copy.RandomColors());
    EXPECT_EQ(copy.ColorRange(), rcrDark);
    EXPECT_EQ(copy.ColorIdx(), 0);
    EXPECT_EQ(Written(copy), Written(fill));
}

TEST(PatternFills, RecordOfANewFillIsByteExact)
{
    const TPatternFill fill;
    EXPECT_EQ(Written(fill).toHex(' '), Hex(DefaultFillHex).toHex(' '));
    // Starting at -1 keeps an untouched variable from passing for a fully consumed record.
    int64_t left = -1;
    const auto read = ReadFill(Hex(DefaultFillHex), 29, &left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(Written(*read), Hex(DefaultFillHex));
}

TEST(PatternFills, SubVersion28EndsAfterTilt)
{
    // A two-colour list of a wide blue and a half-transparent black, random, tilted.
    const char *hex = "02 04"
                      " 13 FF 00 00 FF 00 00 00 00  13 FF FF 00 FF 00 00 00 00  02 02"
                      " 02 00 02 00"
                      " 02 03  13 00 BF BF FF 00 00 00 00  13 8C E6 F0 FF 00 00 00 00"
                      " 02 02  13 D3 55 BA FF 00 00 00 00  04 00 00 00 7F"
                      " 09 08 09";
    int64_t left = -1;
    // The two extra bytes look just like a stored range of rcrAll. A reader that wrongly took them
    // would still report the right range, so only the count of bytes left reveals the mistake.
    const auto read = ReadFill(Hex(hex) + Hex("02 00"), 28, &left);
    EXPECT_EQ(left, 2); // the two bytes behind belong to the next value
    EXPECT_EQ(read->FillType(), pftMultiColor);
    EXPECT_EQ(read->FillColors(), (std::vector<ARGB>{0xFFBA55D3, 0x7F000000}));
    EXPECT_TRUE(read->RandomColors());
    EXPECT_FALSE(read->LineByLine());
    EXPECT_TRUE(read->Tilt());
    EXPECT_EQ(read->ColorRange(), rcrAll);
    // Written in the current form: the two newer values follow.
    EXPECT_EQ(Written(*read), Hex(hex) + Hex("02 00 08"));
}

TEST(PatternFills, SubVersion29CarriesRangeAndGrey)
{
    QByteArray bytes = Hex(DefaultFillHex);
    // The last three bytes are the range, which takes two, and the grey flag, which takes one.
    // They are replaced by values that differ from the defaults.
    bytes.chop(3);
    bytes += Hex("02 04 09");
    const auto read = ReadFill(bytes, 29);
    EXPECT_EQ(read->ColorRange(), rcrDark);
    EXPECT_TRUE(read->GrayAllowed());
    EXPECT_EQ(Written(*read), bytes);
}

TEST(PatternFills, DamagedRecordsAreRefused)
{
    const QByteArray good = Hex(DefaultFillHex);
    QByteArray badType = good;
    badType[1] = 6;
    QByteArray badRange = good;
    // The grey flag is the last byte, so the value of the range sits second from the end.
    badRange[badRange.size() - 2] = 6;
    QByteArray negativeRange = good;
    negativeRange[negativeRange.size() - 2] = char(0xFF);
    // A count of 0x7FFFFFFF colours with a few bytes behind it.
    const qsizetype countAt = good.indexOf(Hex("02 02 13 D3"));
    ASSERT_GT(countAt, 0);
    // Only the two bytes of the count are replaced, and the colours behind them stay as they were.
    // The read has to fail with EReadError, not try to build a list of that length.
    QByteArray hugeCount = good.left(countAt) + Hex("04 FF FF FF 7F") + good.mid(countAt + 2);
    for (const QByteArray &bytes : {badType, badRange, negativeRange, hugeCount})
        EXPECT_THROW(ReadFill(bytes, 29), EReadError) << bytes.toHex(' ').constData();
}

TEST(PatternFills, LegendOfTwentyColoursShowsTenStripsTenWide)
{
    // Red rises and blue falls by 12 with each added colour, so neighbouring strips can be told
    // apart. Twenty colours in a box 100 wide would leave 5 pixels each, but the legend shows just
    // the first ten at 10 pixels.
    TPatternFill fill(0xFF000000);
    for (int i = 1; i < 20; ++i)
        fill.AddColor(0xFF000000 | static_cast<ARGB>(i * 12) << 16 | static_cast<ARGB>(255 - i * 12));
    QImage image(120, 30, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        fill.DrawInfoBox(painter, QRect(10, 5, 100, 20));
    }
    for (int strip = 0; strip < 10; ++strip) {
        const ARGB expected = fill.GetFillColors(strip);
        // Both probes lie 2 pixels inside the strip: strip 3 covers x from 40 to 49 and is read at
        // 42 and 48. A strip of the wrong width would miss one of them.
        for (int x : {10 + strip * 10 + 2, 10 + strip * 10 + 8})
            EXPECT_TRUE(SameColor(image.pixel(x, 15), expected)) << strip << " at " << x;
    }
    // Nothing beyond the box.
    EXPECT_EQ(QColor(image.pixel(112, 15)), QColor(Qt::gray));
}

// Texts need the fonts of a GUI application.
std::unique_ptr<QGuiApplication> GuiApplication()
{
    // QGuiApplication keeps references to argc and argv for its whole life, so they are static and
    // outlive this function.
    static int argc = 1;
    static char name[] = "pattern-fills";
    static char *argv[] = {name, nullptr};
    // A null result means that an application already exists and belongs to someone else.
    // Otherwise the caller must hold the pointer for as long as it draws text.
    return QGuiApplication::instance() ? nullptr : std::make_unique<QGuiApplication>(argc, argv);
}

int DarkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    // QRect::bottom and QRect::right name the last pixel inside the rectangle, hence the inclusive
    // bounds. Qt::gray has a grey value of about 160, so an unpainted background is not counted as
    // dark.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

TEST(PatternFills, LegendTextsAreDrawnInTheBox)
{
    const auto app = GuiApplication();
    struct Case
    {
        TPatternFillType Type;
        bool Random;
    };
    for (const Case &c : {Case{pftNone, false}, Case{pftRandomColors, false}, Case{pftBlending, false},
                          Case{pftMultiColor, true}}) {
        // Every colour is set to white, so the dark pixels counted below can only come from the
        // text.
        TPatternFill fill(bfColor1, 0xFFFFFFFF, 0xFFFFFFFF);
        fill.SetFillType(c.Type);
        fill.SetRandomColors(c.Random);
        fill.SetFillColors(0, 0xFFFFFFFF);
        fill.SetFillColors(1, 0xFFFFFFFF);
        QImage image(200, 40, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        {
            QPainter painter(&image);
            fill.DrawInfoBox(painter, QRect(0, 0, 200, 40));
        }
        EXPECT_GT(DarkPixels(image, QRect(0, 0, 200, 40)), 20) << int(c.Type);
        // The corner was grey before, so white here shows that the box itself was painted, clear
        // of the text.
        EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::white)) << int(c.Type);
    }
}

TEST(PatternFills, LegendOfAnEmptyListIsWhite)
{
    TPatternFill fill(0xFF000000);
    fill.DeleteColor(0);
    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        fill.DrawInfoBox(painter, QRect(0, 0, 50, 30));
    }
    EXPECT_EQ(QColor(image.pixel(25, 15)), QColor(Qt::white));
}

} // namespace

#include "RTFStuff.h"

#include "FieldsTestSupport.h"

#include <QImage>
#include <QLocale>

#include <thread>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

// The head a stored layout's rich text starts with: an Arial and a symbol font, black and red.
const QByteArray Head =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;\\red255\\green255"
    "\\blue0;}\r\n{\\*\\generator Riched20 5.50.99.2014;}\\viewkind4\\uc1";

QByteArray Doc(const QByteArray &Body)
{
    return Head + Body + "}\r\n";
}

QStringList RunTexts(const TRTFParagraph &P)
{
    QStringList texts;
    for (const auto &run : P.Runs)
        texts << run.Text;
    return texts;
}

TEST(RTFStuffRead, HelloWorldIsTwoRunsInTenPointArial)
{
    const auto doc = ReadRTFDocument(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0\\fs20 Hello world\\par}");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->FontNames, QStringList{QStringLiteral("Arial")});
    ASSERT_EQ(doc->Paragraphs.size(), 2u);
    EXPECT_EQ(RunTexts(doc->Paragraphs[0]), (QStringList{"Hello ", "world", ""}));
    EXPECT_EQ(doc->Paragraphs[0].Runs[0].Size, 10.0f);
    EXPECT_EQ(doc->Paragraphs[0].Runs[1].Size, 10.0f);
}

TEST(RTFStuffRead, TextOfEscapesWordsAndUnicode)
{
    struct Case
    {
        const char *body;
        const char16_t *text;
    };
    const Case cases[] = {
        {"Gr\\'fc\\'dfe \\'80", u"Grüße €"},
        {"\\u8364?", u"€"},
        {"\\u8364\\'80x", u"?x"},
        {"\\u-3?", u"\uFFFD"},
        {"\\lquote a\\rquote", u"\u2018a\u2019"},
        {"\\emdash\\endash\\bullet", u"\u2014\u2013\u2022"},
        {"a\\foo123 b", u"ab"},
        {"a\\fcharset0 b", u"ab"},
        {"\\{x\\}\\\\", u"{x}\\"},
        {"a{\\*\\unknown {nested} text}b", u"ab"},
        {"a\r\nb\tc", u"abc"},
        {"\\u8364", u"?"},
    };
    for (const Case &c : cases) {
        const auto doc = ReadRTFDocument(Doc(c.body));
        ASSERT_TRUE(doc);
        EXPECT_EQ(RunTexts(doc->Paragraphs.back()).join(QString()), QString::fromUtf16(c.text)) << c.body;
    }
}

TEST(RTFStuffRead, TablesAndParagraphSettings)
{
    const auto doc =
        ReadRTFDocument(Doc("\\pard\\qc\\fi-360\\li720\\ri100\\tqr\\tldot\\tx5000\\tqdec\\tx7000\\tx8000 "
                            "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                            "\\cf1\\highlight2\\b\\i\\ul x\\par"
                            "\\pard\\qj\\uld y\\ulnone\\super z\\sub w\\nosupersub\\strike v\\plain u\\par"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->FontNames, (QStringList{"Arial", "Symbol"}));
    EXPECT_EQ(doc->Colors, (std::vector<ARGB>{0xFF000000, 0xFFFF0000, 0xFFFFFF00}));
    ASSERT_EQ(doc->Paragraphs.size(), 3u);
    const TRTFParagraph &p = doc->Paragraphs[0];
    EXPECT_EQ(p.Alignment, 2);
    EXPECT_EQ(p.FirstIndent, -360);
    EXPECT_EQ(p.LeftIndent, 720);
    EXPECT_EQ(p.RightIndent, 100);
    ASSERT_EQ(p.TabStops.size(), 3u);
    EXPECT_EQ(p.TabStops[0].Position, 5000);
    EXPECT_EQ(p.TabStops[0].Kind, 2);
    EXPECT_EQ(p.TabStops[0].Leader, 1);
    EXPECT_EQ(p.TabStops[1].Kind, 3);
    EXPECT_EQ(p.TabStops[1].Leader, 0);
    EXPECT_EQ(p.TabStops[2].Kind, 0);
    EXPECT_EQ(p.BulletFont, 1);
    EXPECT_EQ(p.BulletText, QString(QChar(0xB7)));
    ASSERT_EQ(RunTexts(p), (QStringList{"x", ""}));
    EXPECT_EQ(p.Runs[0].Color, 1);
    EXPECT_EQ(p.Runs[0].Highlight, 2);
    EXPECT_EQ(p.Runs[0].Flags, rfBold | rfItalic | rfUnderline);

    const TRTFParagraph &q = doc->Paragraphs[1];
    EXPECT_EQ(q.Alignment, 3);
    EXPECT_TRUE(q.TabStops.empty());
    EXPECT_TRUE(q.BulletText.isEmpty());
    ASSERT_EQ(RunTexts(q), (QStringList{"y", "z", "w", "v", "u", ""}));
    EXPECT_EQ(q.Runs[0].Flags, rfDottedUnderline); // \pard cleared bold and italic
    EXPECT_EQ(q.Runs[1].Flags, rfSuperscript);
    EXPECT_EQ(q.Runs[2].Flags, rfSubscript);
    EXPECT_EQ(q.Runs[3].Flags, rfStrikeOut);
    EXPECT_EQ(q.Runs[4].Flags, 0);
}

TEST(RTFStuffRead, GroupsKeepTheirFormatAndSizeNeedsAPositiveParameter)
{
    const auto doc = ReadRTFDocument(Doc("\\fs30{\\b\\fs0 a}b\\fs c\\fs-4 d"));
    ASSERT_TRUE(doc);
    const auto &runs = doc->Paragraphs[0].Runs;
    ASSERT_GE(runs.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[i].Size, 15.0f) << i;
        EXPECT_EQ(runs[i].Flags & rfBold, rfBold) << i;
    }
}

TEST(RTFStuffRead, LineAndTabAreRunsOfTheirOwn)
{
    const auto doc = ReadRTFDocument(Doc("a\\tab b\\line c"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(RunTexts(doc->Paragraphs[0]), (QStringList{"a", "\t", "b", "\n", "c", ""}));
}

TEST(RTFStuffRead, DeepNestingAndDamagedTextsAreReadFlat)
{
    QByteArray deep = Head + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}');
    const auto doc = ReadRTFDocument(deep);
    ASSERT_TRUE(doc);
    EXPECT_EQ(RunTexts(doc->Paragraphs[0]).join(QString()), QStringLiteral("deep"));
    EXPECT_FALSE(ReadRTFDocument("no brace"));
    for (const char *bad : {"{", "{\\", "{\\'", "{\\'4", "{\\u", "{\\fonttbl{", "{\\colortbl\\red",
                            "{\\pntext", "{\\*", "{\\fs99999999999999999999 x"})
        EXPECT_TRUE(ReadRTFDocument(bad)) << bad;
}

// ---- Painting ----

// A white picture at 96 dpi; the graphics works in tenths of a millimetre as cards do.
class RTFStuffPaint : public ::testing::Test
{
protected:
    static constexpr float Mm10PerPixel = 254.0f / 96.0f;

    QImage Paint(const QByteArray &Rtf, int W, int H, StringAlignment AlignmentV = StringAlignmentNear,
                 float Angle = 0)
    {
        QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            TMyGraphics g(&image, false, true);
            g.SetPageUnit(UnitMillimeter);
            g.SetPageScale(0.1f);
            EXPECT_EQ(DrawRTF(g, Rtf, TGPRectF{0, 0, W * Mm10PerPixel, H * Mm10PerPixel}, Angle, AlignmentV),
                      Ok);
        }
        if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
            image.save(QStringLiteral("/tmp/%1.png")
                           .arg(QString::fromLatin1(
                               ::testing::UnitTest::GetInstance()->current_test_info()->name())));
        return image;
    }

    static bool Ink(QRgb c) { return qGray(c) < 128; }
    // First and last row (or column) with ink, -1 when there is none.
    static std::pair<int, int> InkRows(const QImage &I)
    {
        int first = -1, last = -1;
        for (int y = 0; y < I.height(); ++y)
            for (int x = 0; x < I.width(); ++x)
                if (Ink(I.pixel(x, y))) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return {first, last};
    }
    static std::pair<int, int> InkColumns(const QImage &I, int Y0 = 0, int Y1 = -1)
    {
        if (Y1 < 0)
            Y1 = I.height() - 1;
        int first = -1, last = -1;
        for (int x = 0; x < I.width(); ++x)
            for (int y = Y0; y <= Y1; ++y)
                if (Ink(I.pixel(x, y))) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

int ClampedRow(const QImage &I, int Y)
{
    return std::clamp(Y, 0, I.height() - 1);
}

const QByteArray Arial = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0\\fs20 ";

TEST_F(RTFStuffPaint, HelloWorldSitsOnOneLineAtTheTop)
{
    const QImage image = Paint(Arial + "Hello world\\par}", 300, 100);
    const auto [top, bottom] = InkRows(image);
    ASSERT_GE(top, 0);
    // 10 points at 96 dpi: capitals about 10 pixels high, one line of about 15.
    EXPECT_LE(top, 5);
    EXPECT_LE(bottom, 16);
    const auto [left, right] = InkColumns(image);
    EXPECT_LE(left, 2);
    EXPECT_GT(right, 50);
    EXPECT_LT(right, 90);
}

TEST_F(RTFStuffPaint, NoTextWithoutAParagraphEnd)
{
    const QImage image = Paint(Arial + "Hello world}", 300, 100);
    EXPECT_EQ(InkRows(image).first, -1);
}

TEST_F(RTFStuffPaint, WordsWrapAndALongWordIsSplit)
{
    // "Hello world" in 50 pixels: two lines, each starting at the left.
    const QImage wrapped = Paint(Arial + "Hello world\\par}", 50, 100);
    const auto [top, bottom] = InkRows(wrapped);
    EXPECT_GT(bottom - top, 20);
    EXPECT_LE(InkColumns(wrapped, 16, 40).first, 2);
    // One word much wider than the area goes on in the next lines, never past the edge.
    const QImage split = Paint(Arial + "Donaudampfschifffahrtsgesellschaft\\par}", 60, 100);
    EXPECT_GT(InkRows(split).second, 30);
    EXPECT_LE(InkColumns(split).second, 59);
}

// A word that does not fit after a tab or a first-line indent but fits on a whole line moves
// there whole; a word longer than a whole line is still cut.
TEST_F(RTFStuffPaint, AWordAfterATabOrIndentMovesWhole)
{
    const QByteArray Word = "Donaudampfschiff";
    const QImage alone = Paint(Arial + Word + "\\par}", 300, 100);
    const auto [wordTop, wordBottom] = InkRows(alone);
    const int wordRight = InkColumns(alone).second;
    ASSERT_GT(wordRight, 60);
    const int W = wordRight + 10;
    for (const QByteArray lead : {QByteArray("\\tab "), QByteArray("\\fi567 ")}) {
        SCOPED_TRACE(lead.constData());
        const QImage image = Paint(Arial + lead + Word + "\\par}", W, 100);
        const auto [top, bottom] = InkRows(image);
        // Nothing on the first line; the whole word on the second, from the left edge.
        EXPECT_GT(top, wordBottom);
        EXPECT_NEAR(bottom - top, wordBottom - wordTop, 1);
        const auto [left, right] = InkColumns(image);
        EXPECT_LE(left, 2);
        EXPECT_NEAR(right, wordRight, 1);
    }
    const QImage cut = Paint(Arial + "\\tab Donaudampfschifffahrtsgesellschaft\\par}", 60, 100);
    EXPECT_LT(InkRows(cut).first, 16);
    EXPECT_GT(InkRows(cut).second, 30);
    EXPECT_LE(InkColumns(cut).second, 59);
}

TEST_F(RTFStuffPaint, NarrowAreasAndWideIndentsStillEnd)
{
    const QImage narrow = Paint(Arial + "abc def\\par}", 1, 200);
    EXPECT_GT(InkRows(narrow).first, -2);
    const QImage indented = Paint(Arial + "\\li9000\\ri9000 abc def\\par}", 60, 200);
    EXPECT_GT(InkRows(indented).first, -2);
}

// Indents at the reader's largest numbers add up beyond 32 bits: the paragraph lies far outside
// (its bullet too), and the next one is painted at the left as usual.
TEST_F(RTFStuffPaint, IndentsBeyondThirtyTwoBitsDoNotWrap)
{
    const char *const bullet = "{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}";
    const QByteArray cases[] = {
        "\\li2147483647\\fi100 x",
        QByteArray("\\li2147483647\\fi2147483647") + bullet + "x",
        QByteArray("\\li-2147483647\\fi-2147483647") + bullet + "x",
    };
    for (const QByteArray &indents : cases) {
        SCOPED_TRACE(indents.constData());
        const QImage image = Paint(Arial + "\\pard" + indents + "\\par\\pard Hello\\par}", 300, 200);
        const auto [left, right] = InkColumns(image);
        EXPECT_GE(left, 0);
        EXPECT_LE(left, 2);
        EXPECT_LT(right, 60);
    }
}

TEST_F(RTFStuffPaint, FarAlignmentPutsTheTextAtTheBottom)
{
    const QImage image = Paint(Arial + "Hello\\par}", 200, 100, StringAlignmentFar);
    const auto [top, bottom] = InkRows(image);
    EXPECT_GT(top, 80);
    EXPECT_LE(bottom, 99);
    const QImage centred = Paint(Arial + "Hello\\par}", 200, 100, StringAlignmentCenter);
    EXPECT_NEAR((InkRows(centred).first + InkRows(centred).second) / 2.0, 50, 6);
}

TEST_F(RTFStuffPaint, AHalfTurnPutsTheTopLineAtTheBottomRight)
{
    const QImage image = Paint(Arial + "Hello\\par}", 200, 100, StringAlignmentNear, 180);
    const auto [top, bottom] = InkRows(image);
    EXPECT_GT(top, 80);
    EXPECT_LE(bottom, 99);
    EXPECT_GT(InkColumns(image).first, 150);
}

// The layout window keeps its zoom in the world transform over a pixel page (a tenth of a
// millimetre per world unit); the text must land where the same zoom of a millimetre page puts it.
TEST_F(RTFStuffPaint, AZoomInTheWorldTransformPaintsAsAZoomedPage)
{
    const QByteArray rtf = Arial + "\\fs40 Hello world\\par}";
    // A half turn (a card shown turned) must survive axes whose zoom differs by rounding.
    for (const auto [zoom, turn] : {std::pair{0.5f, 1.0f}, std::pair{2.0f, 1.0f}, std::pair{2.0f, -1.0f}}) {
        QImage page(300, 120, QImage::Format_ARGB32_Premultiplied), world = page;
        page.fill(Qt::white);
        world.fill(Qt::white);
        // Centred on the origin, as a field paints it.
        const TGPRectF rect{-170, -60, 340, 120};
        {
            TMyGraphics g(&page, false, true);
            g.SetPageUnit(UnitMillimeter);
            g.SetPageScale(0.1f * zoom);
            g.TranslateTransform(210, 90);
            g.ScaleTransform(turn, turn);
            EXPECT_EQ(DrawRTF(g, rtf, rect, 0, StringAlignmentNear), Ok);
        }
        {
            TMyGraphics g(&world, false, true);
            g.SetPageUnit(UnitPixel);
            g.ScaleTransform(zoom / Mm10PerPixel * 1.0004f, zoom / Mm10PerPixel);
            g.TranslateTransform(210, 90);
            g.ScaleTransform(turn, turn);
            EXPECT_EQ(DrawRTF(g, rtf, rect, 0, StringAlignmentNear), Ok);
        }
        const auto rows = InkRows(page), columns = InkColumns(page);
        ASSERT_GE(rows.first, 0) << zoom << " " << turn;
        EXPECT_NEAR(InkRows(world).first, rows.first, 1) << zoom << " " << turn;
        EXPECT_NEAR(InkRows(world).second, rows.second, 1) << zoom << " " << turn;
        EXPECT_NEAR(InkColumns(world).first, columns.first, 1) << zoom << " " << turn;
        EXPECT_NEAR(InkColumns(world).second, columns.second, 1) << zoom << " " << turn;
    }
}

TEST_F(RTFStuffPaint, OneWordJustifiedLineIsUnchanged)
{
    const QImage left = Paint(Arial + "Hello\\par}", 200, 40);
    const QImage justified = Paint(Arial + "\\qj Hello\\par}", 200, 40);
    EXPECT_EQ(InkColumns(left), InkColumns(justified));
    const QImage right = Paint(Arial + "\\qr Hello\\par}", 200, 40);
    EXPECT_GE(InkColumns(right).second, 195);
}

TEST_F(RTFStuffPaint, ColoursAndHighlight)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;"
        "\\red255\\green255\\blue0;}\\f0\\fs48\\cf1\\b XXXX\\cf0\\highlight2    \\par}";
    const QImage image = Paint(rtf, 300, 60);
    int red = 0, yellow = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb c = image.pixel(x, y);
            if (Near(c, 255, 0, 0, 30))
                ++red;
            if (Near(c, 255, 255, 0, 30))
                ++yellow;
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(yellow, 100);
}

TEST_F(RTFStuffPaint, DecimalStopUsesTheLocaleSeparator)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The decimal stop at 1 inch (96 pixels): "1.234" ends where a right stop would end it.
    const QImage decimal = Paint(Arial + "\\tqdec\\tx1440\\tab 1.234,50\\par}", 300, 40);
    const QImage right = Paint(Arial + "\\tqr\\tx1440\\tab 1.234\\par}", 300, 40);
    QLocale::setDefault(saved);
    EXPECT_NEAR(InkColumns(decimal).first, InkColumns(right).first, 1);
    EXPECT_GT(InkColumns(decimal).second, 100);
}

TEST_F(RTFStuffPaint, LeaderDotsFillUpToARightStop)
{
    const QImage image = Paint(Arial + "\\tqr\\tldot\\tx2880 A\\tab B\\par}", 300, 40);
    // Dots between the A and the B near 192 pixels.
    int dots = 0;
    for (int x = 40; x < 150; ++x)
        for (int y = 0; y < 20; ++y)
            if (Ink(image.pixel(x, y))) {
                ++dots;
                break;
            }
    EXPECT_GT(dots, 15);
    EXPECT_NEAR(InkColumns(image).second, 191, 3);
}

// An underline stretch takes the thickness of the part at hand when it ends: the part that
// starts the next stretch (none without underline: the pen's thinnest line, on the baseline), or
// the line's last part, whose thickness carries on from the parts before it, the line feed's
// included (a 30-point run: its line height / 14, about 3.3 pixels; 10 points: about 1.1).
TEST_F(RTFStuffPaint, UnderlinesTakeTheThicknessOfThePartAtHand)
{
    struct Case
    {
        const char *Body;
        int Top, Bottom; // rows searched for the underline
        int MinRows, MaxRows;
        bool OnBaseline;
    };
    for (const Case &c : {Case{"\\ul Hello \\ulnone world\\par}", 0, 40, 1, 2, true},
                          Case{"\\ul\\fs20 a\\fs60\\line\\fs20 Hello\\par}", 20, 60, 3, 5, false},
                          Case{"\\ul\\fs20 a\\line Hello\\par}", 16, 60, 1, 2, false}}) {
        SCOPED_TRACE(c.Body);
        const QImage image = Paint(Arial + c.Body, 200, 60);
        // Rows crossed by an ink run longer than any stroke of a 10-point letter.
        std::vector<int> rows;
        for (int y = c.Top; y < c.Bottom; ++y) {
            int run = 0, longest = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = Ink(image.pixel(x, y)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            if (longest >= 20)
                rows.push_back(y);
        }
        EXPECT_GE(int(rows.size()), c.MinRows);
        EXPECT_LE(int(rows.size()), c.MaxRows);
        if (rows.empty())
            continue;
        EXPECT_EQ(rows.back() - rows.front() + 1, int(rows.size()));
        // On the baseline: not below the lowest ink row of the same letters without underline.
        if (c.OnBaseline)
            EXPECT_LE(rows.back(), InkRows(Paint(Arial + "Hello world\\par}", 200, 60)).second);
    }
}

// Capital I's in 48 points (cap height about 46 pixels): plain stems, so a long ink run across a
// row is a line, and the stems' slant and width tell italic and bold.
TEST_F(RTFStuffPaint, LineStylesKeepBoldAndItalic)
{
    struct Case
    {
        const char *Words;
        bool Bold, Italic, Struck, Underlined;
    };
    const auto paint = [this](const char *Words) {
        return Paint(Arial + "\\fs96 " + Words + " IIII IIII\\par}", 400, 100);
    };
    const auto longestRun = [](const QImage &I, int Y) {
        int run = 0, longest = 0;
        for (int x = 0; x < I.width(); ++x) {
            run = Ink(I.pixel(x, ClampedRow(I, Y))) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    const auto inkInRow = [](const QImage &I, int Y) {
        int n = 0;
        for (int x = 0; x < I.width(); ++x)
            n += Ink(I.pixel(x, ClampedRow(I, Y))) ? 1 : 0;
        return n;
    };
    const auto firstInk = [](const QImage &I, int Y) {
        for (int x = 0; x < I.width(); ++x)
            if (Ink(I.pixel(x, ClampedRow(I, Y))))
                return x;
        return -1;
    };
    const QImage plain = paint("");
    const int capTop = InkRows(plain).first;
    ASSERT_GE(capTop, 0);
    const int baseline = InkRows(plain).second;
    const int plainStems = inkInRow(plain, capTop + 10);
    for (const Case &c : {Case{"\\strike", false, false, true, false},
                          Case{"\\b\\strike", true, false, true, false},
                          Case{"\\i\\strike", false, true, true, false},
                          Case{"\\b\\i\\strike", true, true, true, false},
                          Case{"\\i\\ul", false, true, false, true},
                          Case{"\\b\\ul\\strike", true, false, true, true},
                          Case{"\\b", true, false, false, false}}) {
        SCOPED_TRACE(c.Words);
        const QImage image = paint(c.Words);
        ASSERT_EQ(InkRows(image).first, capTop);
        // The stems are about 6 pixels wide, bold ones about 9.
        const int stems = inkInRow(image, capTop + 10);
        if (c.Bold)
            EXPECT_GT(stems, plainStems * 5 / 4);
        else
            EXPECT_NEAR(stems, plainStems, 4);
        // Over 18 rows an italic stem leans about 4 pixels to the right.
        const int lean = firstInk(image, capTop + 2) - firstInk(image, capTop + 20);
        if (c.Italic)
            EXPECT_GE(lean, 3);
        else
            EXPECT_LE(std::abs(lean), 1);
        // The strike-out runs through the lower half of each word (about 70 pixels), the
        // underline below the whole line.
        int struck = 0;
        for (int y = capTop + 22; y < baseline - 4; ++y)
            struck = std::max(struck, longestRun(image, y));
        EXPECT_EQ(struck > 50, c.Struck) << struck;
        int underlined = 0;
        for (int y = baseline + 1; y < image.height(); ++y)
            underlined = std::max(underlined, longestRun(image, y));
        EXPECT_EQ(underlined > 150, c.Underlined) << underlined;
    }
}

TEST_F(RTFStuffPaint, EmptyFontTableFallsBackToArial)
{
    const QImage image = Paint("{\\rtf1{\\fonttbl}\\fs20 Hello\\par}", 200, 40);
    EXPECT_GE(InkRows(image).first, 0);
}

TEST_F(RTFStuffPaint, TwoThreadsPaintAtOnce)
{
    const QByteArray rtf = Arial + "\\qc Hello world, the same again and again\\par}";
    QImage a, b;
    std::thread t([&] {
        for (int i = 0; i < 5; ++i)
            a = Paint(rtf, 200, 80);
    });
    for (int i = 0; i < 5; ++i)
        b = Paint(rtf, 200, 80);
    t.join();
    EXPECT_GE(InkRows(a).first, 0);
    EXPECT_EQ(InkRows(a), InkRows(b));
}

} // namespace

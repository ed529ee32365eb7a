// Glyph outlines with the font's own advances and kerning, block text that breaks and justifies
// its lines, and text poured into an outline.

#include "GPEnvelopeText.h"

#include "../graphics/GdiPStuffTestSupport.h"
#include "TextTestFonts.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Joins the two environments these tests need into one, so their order is fixed here and does not
// hang on the order in which separate environments were registered.
class EnvelopeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Qt is up before Gdi, and TearDown runs the other way round, so the Gdi environment has
        // Qt around it for its whole life.
        Qt.SetUp();
        Gdi.SetUp();
    }
    void TearDown() override
    {
        Gdi.TearDown();
        Qt.TearDown();
    }

private:
    texttest::QtEnvironment Qt;
    GdiPStuffEnvironment Gdi;
};
// Initialising this constant registers the environment before RUN_ALL_TESTS starts. GoogleTest
// owns the object from then on and deletes it, so nothing here may do so.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new EnvelopeEnvironment);

// A negative Height asks for the em height in pixels, a positive one for the cell height; the
// tests pass negative ones. At -2048 a font of 2048 units per em has one pixel per design unit, so
// advances and kerning can be compared with the whole numbers in the font's tables.
LOGFONTW Font(const char *Face, LONG Height)
{
    LOGFONTW lf{};
    lf.lfHeight = Height;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::u16string name = texttest::wide(Face);
    // The copy brings no terminator; the zeroed structure supplies it. Face therefore has to stay
    // below the 32 characters of lfFaceName.
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    return lf;
}

TGPRectF Bounds(TGPGraphicsPath &Path)
{
    TGPRectF b;
    Path.GetBounds(b);
    return b;
}

// The boxes of the path's marker sections, one per glyph, in order.
std::vector<TGPRectF> Glyphs(TGPGraphicsPath &Path)
{
    // Blanks have no outline and give no box, so the counts in the tests are of visible glyphs: a
    // line "xx xx" counts 4.
    std::vector<TGPRectF> boxes;
    TGPGraphicsPathIterator it(&Path);
    TGPGraphicsPath section;
    while (it.NextMarker(&section) > 0) {
        boxes.push_back(Bounds(section));
        section.Reset();
    }
    return boxes;
}

// Glyphs grouped into lines: every line runs left to right, so a glyph left of the one before
// starts a new line.
std::vector<std::vector<TGPRectF>> Lines(TGPGraphicsPath &Path)
{
    std::vector<std::vector<TGPRectF>> lines;
    for (const TGPRectF &g : Glyphs(Path)) {
        // The first glyph stands in as its own predecessor, as there is no last line to look into
        // yet.
        const TGPRectF &prev = lines.empty() ? g : lines.back().back();
        // The second test catches a new line that does not start further left, such as one single
        // letter below another with the same X: its top lies below the bottom of the glyph before.
        if (lines.empty() || g.X < prev.X || g.Y > prev.Y + prev.Height)
            lines.emplace_back();
        lines.back().push_back(g);
    }
    return lines;
}

// The right edge of the ink, not of the advance: the last letter's side bearing is left out, so a
// line's measured width comes out slightly below the sum of its advances. An empty line gives
// -1e9.
float Right(const std::vector<TGPRectF> &Line)
{
    float r = -1e9f;
    for (const TGPRectF &g : Line)
        r = std::max(r, g.X + g.Width);
    return r;
}

// The counterpart of Right, again measured on the ink; an empty line gives 1e9.
float Left(const std::vector<TGPRectF> &Line)
{
    float l = 1e9f;
    for (const TGPRectF &g : Line)
        l = std::min(l, g.X);
    return l;
}

// ---- Glyphs and kerning ----

TEST(GPGraphicsText, KerningTableOfTheFont)
{
    TGPGraphicsText liberation;
    liberation.SetFont(Font("Liberation Sans", -2048), true);
    // The order of the pair counts: "To" is drawn together by 227 units, while "oT" has no entry
    // and gives 0.
    EXPECT_EQ(liberation.KerningPairs().GetAmount(u'T', u'o'), -227);
    EXPECT_EQ(liberation.KerningPairs().GetAmount(u'o', u'T'), 0);
    // A previous character of 0 means there is none, so this is the bare advance. Kerning is
    // charged to the second character of a pair, which is why the next check expects the advance
    // of "o" less 227.
    const float plainO = liberation.CharAdvance(0, u'o');
    EXPECT_FLOAT_EQ(liberation.CharAdvance(u'T', u'o'), plainO - 227);

    TGPGraphicsText mono;
    mono.SetFont(Font("DejaVu Sans Mono", -2048), true);
    // A font without kerning pairs has to answer 0 for a pair rather than fail or keep values of
    // another font.
    EXPECT_EQ(mono.KerningPairs().Count(), 0);
    EXPECT_EQ(mono.KerningPairs().GetAmount(u'T', u'o'), 0);
}

TEST(GPGraphicsText, KerningTableLooksUpBothHalvesOfTheKey)
{
    // The pairs are deliberately out of order, and two of them are mirror images, so a lookup that
    // relies on the given order or compares just one character finds the wrong amount. 0xFFFF sets
    // the top bit of the first half, which would upset a signed comparison of a combined key.
    const KERNINGPAIR pairs[] = {{u'b', u'a', 5}, {u'a', u'b', -3}, {0xFFFF, u'a', 7}};
    TETKernings k;
    k.Fill(pairs, 3);
    EXPECT_EQ(k.GetAmount(u'a', u'b'), -3);
    EXPECT_EQ(k.GetAmount(u'b', u'a'), 5);
    EXPECT_EQ(k.GetAmount(0xFFFF, u'a'), 7);
    // Each half occurs in some pair, but not the two together, so the answer must be 0.
    EXPECT_EQ(k.GetAmount(u'a', u'a'), 0);
    k.Clear();
    EXPECT_EQ(k.GetAmount(u'a', u'b'), 0);
}

TEST(GPGraphicsText, BlankHasAnEmptyOutlineAndItsAdvance)
{
    TGPGraphicsText text;
    text.SetFont(Font("Liberation Sans", -2048), true);
    TGPGraphicsPath path;
    // The position is both input and output: AddCharGlyph draws at it and then moves it on by the
    // advance. Here X goes from 100 to 669 although nothing is drawn, and Y stays on the baseline.
    TGPPointF pos{100, 50};
    text.AddCharGlyph(u' ', 0, path, pos);
    EXPECT_EQ(path.GetPointCount(), 0);
    // Liberation Sans gives the blank 569 of 2048 units.
    EXPECT_FLOAT_EQ(pos.X, 100 + 569);
    EXPECT_FLOAT_EQ(pos.Y, 50);
}

TEST(GPGraphicsText, FlippedOutlinesGrowDownwards)
{
    // With flip the letter rises towards negative Y, as on a screen with Y pointing down; without
    // it the letter rises towards positive Y, as in the font's own coordinates. The baseline is at
    // 0 in both cases.
    for (const bool flip : {true, false}) {
        SCOPED_TRACE(flip);
        TGPGraphicsText text;
        text.SetFont(Font("Liberation Sans", -1000), flip);
        TGPGraphicsPath path;
        TGPPointF pos{0, 0};
        text.AddCharGlyph(u'A', 0, path, pos);
        TPathData data;
        path.GetPathData(data);
        ASSERT_GT(data.Count, 0);
        const TGPRectF b = Bounds(path);
        // The apex is the extreme point in the middle of the letter.
        const auto [lo, hi] =
            std::minmax_element(data.Points.get(), data.Points.get() + data.Count,
                                [](const TGPPointF &a, const TGPPointF &c) { return a.Y < c.Y; });
        // The top of the "A" is the smallest Y when flipped, else the largest. Its X may lie 15 %
        // of the width off the middle, since a flat top has two corners and either may be found.
        const TGPPointF apex = flip ? *lo : *hi;
        EXPECT_NEAR(apex.X, b.X + b.Width / 2, b.Width * 0.15);
        if (flip)
            EXPECT_LT(b.Y, -500);
        else
            EXPECT_GT(b.Y + b.Height, 500);
    }
}

TEST(GPGraphicsText, OutlinesMatchTheStringOutlinesOfTheGraphicsLayer)
{
    // Both come from the same font data: the glyph at the baseline of a typographic string.
    const QString letters = QStringLiteral("AgO&");
    const float em = 100;
    const texttest::TableMetrics m = texttest::tableMetrics(texttest::designFont(texttest::LiberationSans));
    // AddString takes the top of the layout box, AddCharGlyph the baseline. The string's baseline
    // lies one ascent below its top, so the single glyph starts at that Y to land in the same
    // place.
    const float ascent = em * float(m.winAscent) / float(m.unitsPerEm);
    TGPGraphicsText text;
    text.SetFont(Font("Liberation Sans", -100), true);
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    for (QChar ch : letters) {
        SCOPED_TRACE(QString(ch).toStdString());
        TGPGraphicsPath mine;
        TGPPointF pos{0, ascent};
        text.AddCharGlyph(ch.unicode(), 0, mine, pos);
        TGPGraphicsPath theirs;
        // The typographic format leaves out the side padding of the default format, which would
        // shift X against the single glyph.
        theirs.AddString(QString(ch), &family, FontStyleRegular, em, TGPPointF{0, 0},
                         TGPStringFormat::GenericTypographic());
        const TGPRectF a = Bounds(mine), b = Bounds(theirs);
        EXPECT_NEAR(a.X, b.X, 0.01);
        EXPECT_NEAR(a.Y, b.Y, 0.01);
        EXPECT_NEAR(a.Width, b.Width, 0.01);
        EXPECT_NEAR(a.Height, b.Height, 0.01);
    }
}

TEST(GPGraphicsText, GraphicsTextReadsEveryOutlineAfreshAndMovesByTheAdvance)
{
    TGPGraphicsText text;
    text.SetFont(Font("Liberation Sans", -100), true);
    TGPGraphicsPath cached;
    TGPPointF pos{10, 200};
    // Both calls pass 0 as the previous character, so "V" is placed without the kerning of the
    // pair "AV". That gives the plain spacing the second path is held against.
    text.AddCharGlyph(u'A', 0, cached, pos);
    text.AddCharGlyph(u'V', 0, cached, pos);
    // Taken after both letters are cached, so that any growth later must come from
    // GetGraphicsText.
    const int32_t inCache = text.GlyphCache().Count();

    TGPGraphicsPath fresh;
    EXPECT_EQ(text.GetGraphicsText(fresh, QStringLiteral("AV"), TGPPointF{10, 200}), 2);
    EXPECT_EQ(text.GlyphCache().Count(), inCache) << "the cache is left alone";
    // Without kerning the pair stands as far apart as the plain advances put it.
    const std::vector<TGPRectF> a = Glyphs(cached), b = Glyphs(fresh);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(b[0].X, a[0].X, 0.01);
    EXPECT_NEAR(b[0].Y, a[0].Y, 0.01);
    EXPECT_NEAR(b[1].X - b[0].X, a[1].X - a[0].X, 0.01);

    TGPGraphicsPath whole;
    // The overload with whole-number coordinates has to give the same outlines as the one with
    // floats.
    EXPECT_EQ(text.GetGraphicsText(whole, QStringLiteral("AV"), TGPPoint{10, 200}), 2);
    const TGPRectF w = Bounds(whole), f = Bounds(fresh);
    EXPECT_NEAR(w.X, f.X, 0.01);
    EXPECT_NEAR(w.Width, f.Width, 0.01);

    // This object never gets a font: the call has to return 0 and leave the path empty.
    TGPGraphicsText none;
    TGPGraphicsPath empty;
    EXPECT_EQ(none.GetGraphicsText(empty, QStringLiteral("AV"), TGPPointF{0, 0}), 0) << "no font, no outlines";
    EXPECT_EQ(empty.GetPointCount(), 0);
}

TEST(GPGraphicsText, FontOfAGdiPlusFontOnAGraphics)
{
    TGPBitmap bitmap(10, 10, PixelFormat32bppARGB);
    TGPGraphics g(&bitmap);
    // The size is in pixels, so the em is 100 whatever the resolution of the bitmap.
    TGPFont font(QStringLiteral("Liberation Sans"), 100, FontStyleRegular, UnitPixel);
    TGPGraphicsText viaGraphics, direct;
    viaGraphics.SetFont(g, font, true);
    // The same font taken the long way, through a LOGFONTW made for the same graphics, is the
    // reference for the direct overload.
    LOGFONTW lf{};
    ASSERT_EQ(font.GetLogFontW(&g, lf), Ok);
    direct.SetFont(lf, true);
    EXPECT_FLOAT_EQ(viaGraphics.CharAdvance(0, u'W'), direct.CharAdvance(0, u'W'));
    // Equal advances would also result if both were 0; this makes sure that a real font was
    // measured.
    EXPECT_GT(viaGraphics.CharAdvance(0, u'W'), 50.0f);
    EXPECT_EQ(viaGraphics.KerningPairs().Count(), direct.KerningPairs().Count());
}

TEST(GPGraphicsText, HandBuiltOutlineBufferParsesToCubics)
{
    // One polygon from (0, 0): a line to (10, 0); a quadratic spline (20, 0), (20, 10),
    // (10, 20.5); a cubic (0, 20), (-5, 10), (0, 0). Points are 16.16: fraction, then integer.
    const QByteArray buffer = Hex("54000000 18000000 00000000 00000000"
                                  "0100 0100 00000a00 00000000"
                                  "0200 0300 00001400 00000000 00001400 00000a00 00000a00 00801400"
                                  "0300 0300 00000000 00001400 0000fbff 00000a00 00000000 00000000");
    ASSERT_EQ(buffer.size(), 0x54);
    TGPGraphicsPath path;
    AddGlyphOutlineBuffer(path, reinterpret_cast<const uint8_t *>(buffer.constData()), size_t(buffer.size()));
    TPathData data;
    path.GetPathData(data);
    // A quadratic curve becomes a cubic one by moving two thirds of the way from each end to its
    // control point. Two control points in a row have an implied end midway: (20, 0) and (20, 10)
    // give (20, 5). The first cubic from (10, 0) thus has controls (16.67, 0) and (20, 1.67), the
    // second (20, 8.33) and (16.67, 13.5).
    const float t = 1.0f / 3, tt = 2.0f / 3;
    const std::vector<TGPPointF> points = {{0, 0},
                                           {10, 0},
                                           {10 + tt * 10, 0},
                                           {20, 5 * t},
                                           {20, 5},
                                           {20, 5 + tt * 5},
                                           {20 - t * 10, 10 + t * 10.5f},
                                           {10, 20.5f},
                                           {0, 20},
                                           {-5, 10},
                                           {0, 0}};
    // 0 starts the figure, 1 is a line, 3 a Bézier point, and 0x80 on the last point closes the
    // figure. The 11 points are the start, one for the line, six for the spline and three for the
    // cubic.
    const std::vector<BYTE> types = {0, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3 | 0x80};
    ASSERT_EQ(data.Count, INT(points.size()));
    for (INT i = 0; i < data.Count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(data.Points[i].X, points[size_t(i)].X, 1e-4);
        EXPECT_NEAR(data.Points[i].Y, points[size_t(i)].Y, 1e-4);
        // The mask keeps the point type and the closing flag and drops others, such as a marker.
        EXPECT_EQ(data.Types[i] & 0x87, types[size_t(i)]);
    }

    // A polygon claiming more bytes than there are, or of another type, adds nothing.
    TGPGraphicsPath cut;
    // One byte short is enough: the polygon is dropped as a whole, not read as far as it goes.
    AddGlyphOutlineBuffer(cut, reinterpret_cast<const uint8_t *>(buffer.constData()),
                          size_t(buffer.size() - 1));
    EXPECT_EQ(cut.GetPointCount(), 0);
    QByteArray other = buffer;
    other[4] = 0x19;
    AddGlyphOutlineBuffer(cut, reinterpret_cast<const uint8_t *>(other.constData()), size_t(other.size()));
    EXPECT_EQ(cut.GetPointCount(), 0);
}

// ---- Block text ----

struct BlockResult
{
    TGPGraphicsPath path;
    TGPRectF bounds{};
    // Passed in as a factor on the line height and handed back as the distance between two
    // baselines.
    float step = 1;
    int32_t end = 0;
};

// The rectangle starts at (0, 0), so positions in the result compare directly with Width, and the
// default Height is too large to limit anything. R.path is not emptied here: give each call a
// fresh BlockResult.
void Layout(BlockResult &R, const QString &Text, float Width, TBTJustification J, float Height = 100000,
            bool TextFill = false, const QString &LFEx = QString(), bool DoScale = false)
{
    TGPBlockText block;
    block.SetFont(Font("Liberation Sans", -100), true);
    // The call overwrites the step, so the factor is put back to 1 first; a distance left from an
    // earlier run would otherwise be taken as a factor.
    R.step = 1;
    R.end = block.GetBlockText(R.path, Text, TGPRectF{0, 0, Width, Height}, J, 0, false, DoScale, TextFill,
                               LFEx, R.bounds, R.step);
}

// The width of Text on one line, kerning included, in the font that Layout uses. Tests build their
// widths from it, so that line breaks fall where they want them without fixed numbers.
float Advance(const QString &Text)
{
    TGPGraphicsText text;
    text.SetFont(Font("Liberation Sans", -100), true);
    float w = 0;
    char16_t prev = 0;
    for (QChar c : Text) {
        w += text.CharAdvance(prev, c.unicode());
        prev = c.unicode();
    }
    return w;
}

TEST(GPBlockText, LineBreaksAndParagraphs)
{
    struct Case
    {
        const char16_t *text;
        std::vector<int> glyphsPerLine;
        std::vector<int> lineSteps; // line positions in steps below the first
    };
    const Case cases[] = {
        {u"xx\nxx", {4}, {0}},
        {u"xx\r\nxx", {2, 2}, {0, 1}},
        {u"xx\r\n\r\nxx", {2, 2}, {0, 2}},
        {u"\r\nxx", {2}, {1}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        BlockResult r;
        Layout(r, text, 5000, btjustLeft);
        const auto lines = Lines(r.path);
        ASSERT_EQ(lines.size(), c.glyphsPerLine.size());
        // An "x" has no descender, so the bottom of its box marks the baseline.
        const float firstBottom = lines[0][0].Y + lines[0][0].Height;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(int(lines[i].size()), c.glyphsPerLine[i]);
            const float bottom = lines[i][0].Y + lines[i][0].Height;
            EXPECT_NEAR(bottom - firstBottom, float(c.lineSteps[i] - c.lineSteps[0]) * r.step, 0.5);
        }
        // With a single line the comparison above is always 0, so the leading empty paragraph is
        // checked by the absolute position instead.
        if (c.lineSteps[0] > 0) {
            // The first baseline is one ascent down; an empty paragraph adds a step.
            EXPECT_GT(r.bounds.Y, r.step * 0.9f);
        }
    }
}

TEST(GPBlockText, SoftHyphensAndBreaksAfterHyphens)
{
    const float xxxx = Advance(QStringLiteral("xxxx"));
    // A line broken at a soft hyphen needs room for the hyphen as well, hence xxxx + hyphen in the
    // widths. The 1 added absorbs rounding.
    const float hyphen = Advance(QStringLiteral("-"));
    struct Case
    {
        const char16_t *text;
        float width;
        // Drawn hyphens and slashes count as glyphs: 5 is four letters and the sign that ends the
        // line, 4 the rest of the word.
        std::vector<int> glyphsPerLine;
    };
    const Case cases[] = {
        // "¦" draws nothing where the word stays whole ...
        {u"xxxx\u00A6xxxx", 5000, {8}},
        // ... and a hyphen where it breaks.
        {u"xxxx\u00A6xxxx", xxxx + hyphen + 1, {5, 4}},
        // After "-" or "/" a line may end without a hyphen being added.
        {u"xxxx-xxxx", xxxx + hyphen + 1, {5, 4}},
        {u"xxxx/xxxx", xxxx + hyphen + 30, {5, 4}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        BlockResult r;
        Layout(r, text, c.width, btjustLeft);
        const auto lines = Lines(r.path);
        ASSERT_EQ(lines.size(), c.glyphsPerLine.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(int(lines[i].size()), c.glyphsPerLine[i]);
    }
}

TEST(GPBlockText, TextFillStopsAtTheHeightAndPlainTextIsNeverCut)
{
    const QString words = QStringLiteral("xx xx xx xx xx xx xx xx xx xx");
    // Room for two words but not three, so the ten words make 5 lines, more than a height of 250
    // can hold.
    const float width = Advance(QStringLiteral("xx xx")) + 5;
    BlockResult plain;
    Layout(plain, words, width, btjustLeft, 250);
    EXPECT_EQ(Lines(plain.path).size(), 5u);
    EXPECT_GT(plain.bounds.Y + plain.bounds.Height, 250);

    BlockResult filled;
    // Filling repeats the text with the blank between the copies: "xx" becomes "xx xx" on each
    // line until the height is used up.
    Layout(filled, QStringLiteral("xx"), width, btjustLeft, 250, true, QStringLiteral(" "));
    const auto lines = Lines(filled.path);
    ASSERT_GE(lines.size(), 2u);
    // Baselines lie at the ascent and one step apart while they stay within the height.
    const TEXTMETRICW tm = [] {
        HDC dc = CreateCompatibleDC(nullptr);
        const LOGFONTW lf = Font("Liberation Sans", -100);
        HFONT f = CreateFontIndirectW(&lf);
        HFONT old = SelectObject(dc, f);
        TEXTMETRICW m{};
        GetTextMetricsW(dc, &m);
        // A font still selected in a device context must not be deleted, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(f);
        DeleteDC(dc);
        return m;
    }();
    // The first baseline needs the ascent, each further one a step. With an ascent of 90 and a
    // step of 115, (250 - 90) / 115 is 1.39, so 2 lines fit, at 90 and 205; a third at 320 would
    // not.
    const size_t expected = size_t(std::floor((250.0f - float(tm.tmAscent)) / filled.step)) + 1;
    EXPECT_EQ(lines.size(), expected);
    for (const auto &line : lines)
        EXPECT_EQ(line.size(), 4u);
}

TEST(GPBlockText, TextWithoutAdvanceFillsNothing)
{
    // Repeating such a text never moves the pen forward, so a fill that waits for the height to be
    // used up would not end. That the call returns is as much the test as the empty result.
    for (const char16_t *text : {u"\n\n", u"\u00A6", u"\r\n"}) {
        BlockResult r;
        Layout(r, QString::fromUtf16(text), 500, btjustFull, 300, true, QString());
        EXPECT_EQ(Glyphs(r.path).size(), 0u);
    }
    // The separator between the copies has no advance either, so it cannot bring the fill forward.
    BlockResult lfEx;
    Layout(lfEx, QStringLiteral("\u00A6"), 500, btjustFull, 300, true, QStringLiteral("\u00A6"));
    EXPECT_EQ(Glyphs(lfEx.path).size(), 0u);
}

TEST(GPBlockText, JustificationStretchesAllButTheParagraphsLastLine)
{
    // The 40 is slack to be shared out, yet too little for a fourth word: the seven words fall
    // into lines of 3, 3 and 1.
    const float width = Advance(QStringLiteral("xx xx xx")) + 40;
    const QString words = QStringLiteral("xx xx xx xx xx xx xx");
    BlockResult natural;
    Layout(natural, words, width, btjustLeft);
    const auto plain = Lines(natural.path);
    ASSERT_EQ(plain.size(), 3u);
    const float naturalWidth = Right(plain[0]) - Left(plain[0]);
    for (const bool scale : {true, false}) {
        SCOPED_TRACE(scale);
        BlockResult full;
        Layout(full, words, width, btjustFull, 100000, false, QString(), scale);
        const auto lines = Lines(full.path);
        ASSERT_EQ(lines.size(), 3u);
        // The last line is left out here and checked against its natural width below. Writing i +
        // 1 keeps the unsigned count from wrapping if there are no lines.
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const float w = Right(lines[i]) - Left(lines[i]);
            // With DoScale the ink has to span the whole width. Without it more than half of the
            // slack must be gone, so a slack of 40 has to shrink below 20.
            if (scale)
                EXPECT_NEAR(w, width, 0.5);
            else
                EXPECT_GT(w, naturalWidth + (width - naturalWidth) / 2);
        }
        EXPECT_NEAR(Right(lines.back()) - Left(lines.back()), Right(plain.back()) - Left(plain.back()), 0.5);
    }

    // Hard justification breaks inside a word where the width is reached.
    BlockResult hard;
    // Five letters and 10 units to spare, which is less than a sixth letter: the 13 letters split
    // into 5, 5 and 3.
    const float five = Advance(QStringLiteral("xxxxx"));
    Layout(hard, QStringLiteral("xxxxxxxxxxxxx"), five + 10, btjustHard, 100000, false, QString(), true);
    const auto lines = Lines(hard.path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 5u);
    EXPECT_EQ(lines[1].size(), 5u);
    EXPECT_NEAR(Right(lines[0]) - Left(lines[0]), five + 10, 0.5);
    // The last line is not stretched: three letters of five are about 0.6 of the width, below the
    // limit of 0.7.
    EXPECT_LT(Right(lines[2]) - Left(lines[2]), five * 0.7f);
}

TEST(GPBlockText, HardJustifiedParagraphEndAfterABlankIsOneBreak)
{
    BlockResult r;
    // The blank is a place to break and the "\r\n" right after it is another. Taken separately
    // they would leave an empty line and put the second "xx" 2 steps down instead of 1.
    Layout(r, QStringLiteral("xx \r\nxx"), 1000, btjustHard);
    const auto lines = Lines(r.path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[1][0].Y - lines[0][0].Y, r.step, 0.5);
}

TEST(GPBlockText, RightAlignedParagraphEndKeepsItsTrailingBlanks)
{
    const float blank = Advance(QStringLiteral(" "));
    BlockResult r;
    Layout(r, QStringLiteral("xx  \r\nxx"), 1000, btjustRight);
    const auto lines = Lines(r.path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(Right(lines[1]), 1000, 1.5);
    // The trailing blanks stay part of the line and push its ink left. At 569 of 2048 units a
    // blank is about 28 wide here, so the ink ends near 944. The tolerance covers the side bearing
    // of the "x".
    EXPECT_NEAR(Right(lines[0]), 1000 - 2 * blank, 1.5);
}

TEST(GPBlockText, BadLineHeightFactorsCountAsOne)
{
    BlockResult normal;
    Layout(normal, QStringLiteral("xx"), 500, btjustLeft);
    // Taken as they are, 0 would put all lines on one baseline, a negative factor would move them
    // upwards, and NaN makes every comparison with the height false. Each has to give exactly the
    // step that factor 1 gives.
    for (const float factor : {0.0f, -2.0f, std::nanf("")}) {
        TGPBlockText block;
        block.SetFont(Font("Liberation Sans", -100), true);
        TGPGraphicsPath path;
        TGPRectF bounds;
        float step = factor;
        block.GetBlockText(path, QStringLiteral("xx\r\nxx"), TGPRectF{0, 0, 500, 300}, btjustLeft, 0, false,
                           false, true, QString(), bounds, step);
        EXPECT_EQ(step, normal.step);
    }
}

// ---- Envelope text ----

TEST(GPEnvelopeText, EnvelopeLowerThanTheAscentHoldsNothing)
{
    TGPGraphicsPath low;
    // At 80 high the rectangle is lower than the ascent of the 100 pixel font, so not even one
    // line fits.
    low.AddRectangle(TGPRectF{0, 0, 1000, 80});
    TGPEnvelopeText text(&low, 2.5f);
    text.SetFont(Font("Liberation Sans", -100), true);
    TGPGraphicsPath out;
    float step = 1;
    text.GetEnvelopeText(out, QStringLiteral("xx xx"), false, false, false, QString(), step);
    EXPECT_EQ(out.GetPointCount(), 0);
}

TEST(GPEnvelopeText, RingGivesTwoStripsAndTextFlowsFromLeftToRight)
{
    // The alternate fill mode turns the inner rectangle into a hole, from 800 to 1200 across and
    // from 300 to 700 down.
    TGPGraphicsPath ring(FillModeAlternate);
    ring.AddRectangle(TGPRectF{0, 0, 2000, 1000});
    ring.AddRectangle(TGPRectF{800, 300, 400, 400});
    TGPEnvelopeText text(&ring, 2.5f);
    text.SetFont(Font("Liberation Sans", -100), true);
    float step = 1;
    const TBTStrips strips = text.GetStrips(step);
    ASSERT_GE(strips.size(), 8u);
    int split = 0;
    for (size_t i = 0; i + 1 < strips.size(); ++i) {
        // Strips of one line carry the same m_y and follow each other from left to right, so an
        // equal neighbour means that the hole has split the line.
        if (strips[i].m_y != strips[i + 1].m_y)
            continue;
        ++split;
        EXPECT_NEAR(strips[i].m_x, 0, 0.5);
        EXPECT_NEAR(strips[i].m_x + strips[i].m_len, 800, 0.5);
        EXPECT_NEAR(strips[i + 1].m_x, 1200, 0.5);
        EXPECT_NEAR(strips[i + 1].m_len, 800, 0.5);
    }
    // Without this count the checks in the loop could pass by never running. The hole is 400 high,
    // enough for at least two lines.
    EXPECT_GE(split, 2);

    // Words fill the left strip, then the right one, then the next line.
    TGPGraphicsPath out;
    // GetStrips has written the line distance into step, so it is made a factor again.
    step = 1;
    const QString words =
        QStringLiteral("xxxx xxxx xxxx xxxx xxxx xxxx xxxx xxxx xxxx xxxx xxxx xxxx xxxx xxxx xxxx");
    text.GetEnvelopeText(out, words, false, false, false, QString(), step);
    const auto glyphs = Glyphs(out);
    ASSERT_FALSE(glyphs.empty());
    // -1 stands for no glyph yet, so the first one is not compared with anything.
    float lastX = -1, lastBottom = -1;
    for (const TGPRectF &g : glyphs) {
        const float bottom = g.Y + g.Height;
        // Bottoms less than 1 apart are one line, where X has to grow even across the hole;
        // otherwise the text must have moved down.
        if (lastBottom >= 0 && std::abs(bottom - lastBottom) < 1) {
            EXPECT_GT(g.X, lastX);
        } else if (lastBottom >= 0) {
            EXPECT_GT(bottom, lastBottom);
        }
        lastX = g.X;
        lastBottom = bottom;
        // Each glyph lies left or right of the hole, or wholly above or below it; the half units
        // allow for rounding.
        EXPECT_TRUE(g.X + g.Width <= 800.5f || g.X >= 1199.5f || bottom < 300 || g.Y > 700);
    }
}

// A diamond's top lines are shorter than a "P": they stay empty, and the text starts whole in the
// first strip that holds its first letter, not squeezed into the top.
TEST(GPEnvelopeText, StripsShorterThanTheFirstCharacterStayEmpty)
{
    TGPGraphicsPath diamond;
    // The upper half widens by 3 units for each unit down: at a depth of 20 it is only 60 across,
    // and it reaches 1200 at the middle.
    const TGPPointF corners[] = {{600, 0}, {1200, 400}, {600, 800}, {0, 400}};
    diamond.AddPolygon(corners, 4);
    TGPEnvelopeText text(&diamond, 2.5f);
    text.SetFont(Font("Liberation Sans", -100), true);
    float step = 1;
    const TBTStrips strips = text.GetStrips(step);
    const float p = Advance(QStringLiteral("P"));
    // Finds the first strip at least as long as the "P"; the two assertions after the loop make
    // sure that there are shorter ones above it and that it exists.
    size_t first = 0;
    while (first < strips.size() && strips[first].m_len < p)
        ++first;
    ASSERT_GT(first, 0u) << "the top strip must be too short for the first letter";
    ASSERT_LT(first, strips.size());

    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "full");
        TGPGraphicsPath out;
        step = 1;
        text.GetEnvelopeText(out, QStringLiteral("Probe Text"), hard, false, false, QString(), step);
        const auto lines = Lines(out);
        ASSERT_FALSE(lines.empty());
        // Every glyph stands on a line of the first long strip or below it.
        for (const auto &line : lines)
            for (const TGPRectF &g : line)
                EXPECT_GT(g.Y + g.Height, strips[first].m_y - 1);
        // "Probe" keeps its letters' widths: its line is no narrower than the word.
        EXPECT_GE(Right(lines[0]) - Left(lines[0]), Advance(QStringLiteral("Probe")) * 0.8f);
    }
}

TEST(GPEnvelopeText, LinesAreCentredAsABlock)
{
    TGPGraphicsPath box;
    // The box starts at 100 rather than 0, so a centring that forgets the top of the envelope is
    // noticed.
    box.AddRectangle(TGPRectF{0, 100, 1000, 1000});
    TGPEnvelopeText text(&box, 2.5f);
    const LOGFONTW lf = Font("Liberation Sans", -100);
    text.SetFont(lf, true);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT f = CreateFontIndirectW(&lf);
    HFONT old = SelectObject(dc, f);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(f);
    DeleteDC(dc);
    // The gap between lines, and with the ascent the full step S. The last line needs no gap below
    // it.
    const float G = float(tm.tmDescent + tm.tmExternalLeading);
    const float S = float(tm.tmAscent) + G;
    // n lines take n * S - G, so the height plus one gap is divided by the step. With an ascent of
    // 90 and a G of 25, S is 115 and 1025 / 115 gives 8 lines.
    const int n = int((G + 1000) / S);
    float step = 1;
    const TBTStrips strips = text.GetStrips(step);
    EXPECT_EQ(step, S);
    ASSERT_EQ(int(strips.size()), n);
    // Half of what the lines leave over goes above them. In the same example they take 8 * 115 -
    // 25 = 895, leaving 105, so the block starts at 52.5 + 100 = 152.5.
    const float top = (1000 - (float(n) * S - G)) / 2 + 100;
    // A strip's m_y is not the baseline itself but lies above it by the internal leading.
    EXPECT_NEAR(strips[0].m_y, top + float(tm.tmAscent - tm.tmInternalLeading), 0.01);
    EXPECT_NEAR(strips[1].m_y - strips[0].m_y, S, 0.01);
}

} // namespace

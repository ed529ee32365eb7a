// The GDI font layer: text metrics from the fonts' own tables, logical fonts and their
// rotation, selection into contexts, enumeration of the TrueType families.

#include "GdiFont.h"
#include "TextTestFonts.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace texttest;

// Registration happens while static objects are initialised, before main starts the tests.
// Googletest takes ownership of the environment, so nothing here deletes it; the variable only
// gives the call a place to run.
const auto *const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Builds the request for a font. A negative height asks for an em of that many pixels, a positive
// one for a cell (ascent plus descent) of that height. The zeroed structure supplies the end of
// the face name, since the copy brings no terminator, so a name may have at most 31 characters.
LOGFONTW logFont(const char *face, LONG height, LONG weight = FW_NORMAL)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::u16string name = wide(face);
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    return lf;
}

TEST(GdiFont, TextMetricsComeFromTheFontTables)
{
    struct Case
    {
        const FontFile *file;
        LONG height;
        double em;
    };
    const TableMetrics dejavu = tableMetrics(designFont(DejaVuSans));
    // For the two negative heights the em is the height without its sign. The positive 40 is the
    // whole cell, so the em is worked back from the font's own ascent and descent: with 2048 units
    // per em and 2400 units of cell it would be 40 * 2048 / 2400, about 34.13 pixels.
    const Case cases[] = {
        {&DejaVuSans, -20, 20.0},
        {&LiberationSans, -35, 35.0},
        {&DejaVuSans, 40, 40.0 * dejavu.unitsPerEm / (dejavu.winAscent + dejavu.winDescent)},
    };
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.file->family << " " << c.height);
        const TableMetrics t = tableMetrics(designFont(*c.file));
        const LOGFONTW lf = logFont(c.file->family, c.height);
        HFONT font = CreateFontIndirectW(&lf);
        HFONT previous = SelectObject(dc, font);
        ASSERT_NE(previous, nullptr);
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(dc, &tm));
        const double scale = c.em / t.unitsPerEm;
        // Ascent and descent are rounded one by one and the height is the sum of the rounded
        // values. Rounding the sum could differ: 18.4 and 4.4 give 18 + 4 = 22, while 22.8 would
        // round to 23.
        EXPECT_EQ(tm.tmAscent, std::lround(t.winAscent * scale));
        EXPECT_EQ(tm.tmDescent, std::lround(t.winDescent * scale));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - std::lround(c.em));
        EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
        EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "proportional fonts carry GDI's variable-pitch bit";
        EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
        // The old font goes back first because GDI does not delete a font that is still selected
        // into a context.
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

TEST(GdiFont, FamilyClassOfThePitchAndFamilyByte)
{
    struct Case
    {
        const char *face;
        BYTE family;
    };
    const Case cases[] = {{"DejaVu Sans", FF_SWISS}, {"DejaVu Serif", FF_ROMAN}, {"DejaVu Sans Mono", FF_MODERN}};
    for (const Case &c : cases) {
        const LOGFONTW lf = logFont(c.face, -16);
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateFontIndirectW(&lf);
        SelectObject(dc, font);
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(dc, &tm));
        // The high four bits hold the family class; the low four hold the pitch and technology
        // flags, which the mask removes.
        EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, c.family) << c.face;
        DeleteDC(dc);
        DeleteObject(font);
    }
}

// Writes one logical font and reads it back in the wide and the ANSI form. Angles are in tenths of
// a degree, so 900 is a quarter turn, and the height has to come back with its minus sign, which
// carries its meaning.
TEST(GdiFont, LogicalFontsKeepRotationAndConvertBetweenForms)
{
    LOGFONTW lf = logFont("Liberation Sans", -35, FW_BOLD);
    lf.lfEscapement = 900;
    lf.lfOrientation = 900;
    lf.lfItalic = 1;
    lf.lfQuality = PROOF_QUALITY;
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_NE(font, nullptr);
    LOGFONTW back{};
    EXPECT_EQ(GetObjectW(font, sizeof(back), &back), int(sizeof(LOGFONTW)));
    EXPECT_EQ(back.lfEscapement, 900);
    EXPECT_EQ(back.lfOrientation, 900);
    EXPECT_EQ(back.lfHeight, -35);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    LOGFONTA ansi{};
    EXPECT_EQ(GetObjectA(font, sizeof(ansi), &ansi), int(sizeof(LOGFONTA)));
    EXPECT_STREQ(ansi.lfFaceName, "Liberation Sans");
    EXPECT_EQ(ansi.lfEscapement, 900);
    EXPECT_EQ(GetObjectW(font, sizeof(back) - 1, &back), 0) << "a short buffer takes nothing";
    // A face name is cut to 31 characters and a terminating zero.
    LOGFONTA longName{};
    // All 32 characters are filled, so the source has no terminator at all. The conversion has to
    // stop by the array's size and put its own zero at index 31, which leaves index 30 as the last
    // letter.
    std::fill(std::begin(longName.lfFaceName), std::end(longName.lfFaceName), 'x');
    LOGFONTW wideName{};
    LogFontAToW(longName, wideName);
    EXPECT_EQ(wideName.lfFaceName[LF_FACESIZE - 1], 0);
    EXPECT_EQ(wideName.lfFaceName[LF_FACESIZE - 2], u'x');
    DeleteObject(font);
}

TEST(GdiFont, GdiPlusFontFromTheSelectedFont)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const LOGFONTW lf = logFont("DejaVu Sans", -27, FW_BOLD);
    HFONT font = CreateFontIndirectW(&lf);
    SelectObject(dc, font);
    GpFont *gp = nullptr;
    ASSERT_EQ(GdipCreateFontFromDC(dc, &gp), Ok);
    REAL size = 0;
    INT style = 0;
    GdipGetFontSize(gp, &size);
    GdipGetFontStyle(gp, &style);
    // The negative height is an em of 27 pixels, and it arrives as a positive size. The bold
    // weight turns into the style bit.
    EXPECT_FLOAT_EQ(size, 27.0f);
    EXPECT_EQ(style, FontStyleBold);
    GdipDeleteFont(gp);
    DeleteDC(dc);
    DeleteObject(font);
}

// Draws an "I" at (20, 30) with three escapements and compares its box with the glyph's own
// outline, scaled and turned by hand. One context serves all cases, so each puts the earlier font
// back before it deletes its own.
TEST(GdiFont, RotatedFontsTurnTheTextByTheirEscapement)
{
    const QRawFont raw = designFont(DejaVuSans);
    const TableMetrics t = tableMetrics(raw);
    const double scale = 40.0 / t.unitsPerEm;
    const QRectF stem = raw.pathForGlyph(raw.glyphIndexesForString(QStringLiteral("I")).at(0)).boundingRect();
    HDC dc = CreateCompatibleDC(nullptr);
    struct Case
    {
        LONG escapement;
        QRectF expected; // around the origin (20, 30)
    };
    // The drawing position is the top of the text cell, so the baseline lies one ascent lower. The
    // outline's y grows downwards and is negative above the baseline: an ascent of 1900 and a stem
    // top of -1500 would leave 400 design units between the position and the letter.
    const double top = (t.winAscent + stem.top()) * scale, bottom = (t.winAscent + stem.bottom()) * scale;
    const double left = stem.left() * scale, right = stem.right() * scale;
    // With y growing downwards, a quarter turn anticlockwise takes the offset (x, y) to (y, -x),
    // and a half turn takes it to (-x, -y). The near and far edges change places in the corners so
    // that each rectangle keeps a positive width and height.
    const Case cases[] = {
        {0, QRectF(QPointF(20 + left, 30 + top), QPointF(20 + right, 30 + bottom))},
        {900, QRectF(QPointF(20 + top, 30 - right), QPointF(20 + bottom, 30 - left))},
        {1800, QRectF(QPointF(20 - right, 30 - bottom), QPointF(20 - left, 30 - top))},
    };
    for (const Case &c : cases) {
        LOGFONTW lf = logFont("DejaVu Sans", -40);
        lf.lfEscapement = lf.lfOrientation = c.escapement;
        HFONT font = CreateFontIndirectW(&lf);
        HFONT previous = SelectObject(dc, font);
        const QRectF box = TextOutPath(dc, 20, 30, u"I", 1).boundingRect();
        EXPECT_NEAR(box.left(), c.expected.left(), 1e-3) << c.escapement;
        EXPECT_NEAR(box.top(), c.expected.top(), 1e-3) << c.escapement;
        EXPECT_NEAR(box.right(), c.expected.right(), 1e-3) << c.escapement;
        EXPECT_NEAR(box.bottom(), c.expected.bottom(), 1e-3) << c.escapement;

        SIZE extent{};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Hallo", 5, &extent));
        // The extent is measured along the unturned text, so the same numbers are expected for
        // each escapement.
        EXPECT_EQ(extent.cx, std::lround(designAdvance(raw, QStringLiteral("Hallo")) * scale));
        EXPECT_EQ(extent.cy, std::lround(t.winAscent * scale) + std::lround(t.winDescent * scale));
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

// Enumeration callback that gathers the names of TrueType families; data carries the address of
// the caller's QStringList. A return of 1 asks for the next family, and 0 ends the run once the
// list holds 1000 names, which bounds a runaway enumeration.
int collect(const LOGFONTW *lf, const TEXTMETRICW *tm, DWORD type, LPARAM data)
{
    auto *names = reinterpret_cast<QStringList *>(data);
    const QString name = QString::fromUtf16(lf->lfFaceName);
    if (type == TRUETYPE_FONTTYPE && (tm->tmPitchAndFamily & TMPF_TRUETYPE))
        names->append(name);
    return names->size() < 1000 ? 1 : 0;
}

// Counts its calls and ends the enumeration on the first. The enumeration returns the callback's
// last value, so its caller should see 0 and a count of one.
int stopAtFirst(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM data)
{
    ++*reinterpret_cast<int *>(data);
    return 0;
}

TEST(GdiFont, EnumerationReportsEachTrueTypeFamily)
{
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    QStringList names;
    EnumFontFamiliesExW(nullptr, &all, &collect, reinterpret_cast<LPARAM>(&names), 0);
    // A count of exactly one catches a family that is missing as well as one reported again for
    // each style or character set.
    for (const char *family : {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Mono"})
        EXPECT_EQ(names.count(QString::fromLatin1(family)), 1) << family;

    QStringList one;
    LOGFONTW only = logFont("Liberation Sans", 0);
    EnumFontFamiliesExW(nullptr, &only, &collect, reinterpret_cast<LPARAM>(&one), 0);
    EXPECT_EQ(one, QStringList{QStringLiteral("Liberation Sans")});

    int calls = 0;
    EXPECT_EQ(EnumFontFamiliesExW(nullptr, &all, &stopAtFirst, reinterpret_cast<LPARAM>(&calls), 0), 0);
    EXPECT_EQ(calls, 1);
}

} // namespace

namespace {

// Holds a memory context with one test font selected for the length of a scope. The destructor has
// to run in this order: the old font back in, then the test font deleted, then the context, since
// a selected font cannot be deleted.
struct SelectedTestFont
{
    HDC dc;
    HFONT font;
    HFONT previous;
    SelectedTestFont(const char *face, LONG height)
    {
        dc = CreateCompatibleDC(nullptr);
        const LOGFONTW lf = logFont(face, height);
        font = CreateFontIndirectW(&lf);
        previous = SelectObject(dc, font);
    }
    ~SelectedTestFont()
    {
        SelectObject(dc, previous);
        DeleteObject(font);
        DeleteDC(dc);
    }
};

// Asks twice: without a buffer the call returns the number of pairs, with one it returns how many
// it stored, and the vector is trimmed to that. A font without pairs gives an empty vector.
std::vector<KERNINGPAIR> kerningPairs(HDC dc)
{
    const DWORD count = GetKerningPairsW(dc, 0, nullptr);
    std::vector<KERNINGPAIR> pairs(count);
    pairs.resize(GetKerningPairsW(dc, count, pairs.data()));
    return pairs;
}

// The order of the two characters matters. The result points into the vector and lasts only as
// long as the vector is left unchanged; nullptr means there is no such pair.
const KERNINGPAIR *findPair(const std::vector<KERNINGPAIR> &pairs, char16_t a, char16_t b)
{
    for (const KERNINGPAIR &p : pairs)
        if (p.wFirst == a && p.wSecond == b)
            return &p;
    return nullptr;
}

// Each FIXED lists its fraction before its whole part, so {0, 1} is 1.0 and {0, -1} is -1.0. FlipY
// negates y, which turns GDI's upward outline axis into the downward one of the Qt paths.
constexpr MAT2 Identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
constexpr MAT2 FlipY{{0, 1}, {0, 0}, {0, 0}, {0, -1}};

} // namespace

TEST(GdiFont, KerningPairsComeFromTheKernTableScaledAndRounded)
{
    struct Case
    {
        LONG height;
        int to; // kerning of "T", "o"
    };
    // Liberation Sans kerns T-o by -227 of 2048 units.
    const Case cases[] = {{-2048, -227}, {-100, -11}, {-1024, -114}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        SelectedTestFont f(LiberationSans.family, c.height);
        const std::vector<KERNINGPAIR> pairs = kerningPairs(f.dc);
        ASSERT_FALSE(pairs.empty());
        const KERNINGPAIR *to = findPair(pairs, u'T', u'o');
        ASSERT_NE(to, nullptr);
        EXPECT_EQ(to->iKernAmount, c.to);
        EXPECT_EQ(findPair(pairs, u'o', u'T'), nullptr);
    }
    SelectedTestFont mono("DejaVu Sans Mono", -2048);
    EXPECT_EQ(GetKerningPairsW(mono.dc, 0, nullptr), 0u);
}

TEST(GdiFont, GlyphOutlineOfABlankIsEmptyWithItsAdvance)
{
    SelectedTestFont f(LiberationSans.family, -2048);
    GLYPHMETRICS gm{};
    // Zero means there is no outline data and is a success; failure would be GDI_ERROR. The
    // metrics are still filled in. At 2048 pixels per em one pixel is one design unit, so the
    // advance needs no scaling.
    EXPECT_EQ(GetGlyphOutlineW(f.dc, u' ', GGO_NATIVE | GGO_UNHINTED, &gm, 0, nullptr, &Identity), 0u);
    const QRawFont design = designFont(LiberationSans);
    EXPECT_EQ(gm.gmCellIncX, std::lround(designAdvance(design, QStringLiteral(" "))));
    EXPECT_EQ(gm.gmCellIncY, 0);
}

// The black box spans the glyph's points: its corner is the top left of the letter, above the
// baseline, at twice the design size too.
TEST(GdiFont, GlyphBlackBoxSpansTheOutline)
{
    const QRawFont design = designFont(LiberationSans);
    const QRectF letter = design.pathForGlyph(design.glyphIndexesForString(QStringLiteral("W"))[0]).boundingRect();
    ASSERT_GT(letter.width(), 100);
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        SelectedTestFont f(LiberationSans.family, LONG(-2048 * scale));
        GLYPHMETRICS gm{};
        ASSERT_NE(GetGlyphOutlineW(f.dc, u'W', GGO_METRICS, &gm, 0, nullptr, &Identity), GDI_ERROR);
        EXPECT_NEAR(double(gm.gmBlackBoxX), letter.width() * scale, 1.0);
        EXPECT_NEAR(double(gm.gmBlackBoxY), letter.height() * scale, 1.0);
        EXPECT_NEAR(double(gm.gmptGlyphOriginX), letter.left() * scale, 1.0);
        // The glyph origin is counted upwards from the baseline while the path's y grows
        // downwards, hence the changed sign.
        EXPECT_NEAR(double(gm.gmptGlyphOriginY), -letter.top() * scale, 1.0);
    }
}

// A font two million units high: the 16-bit cell increment, the 16.16 outline points and the
// text metrics hold their largest values instead of wrapping.
TEST(GdiFont, MetricsOfAHugeFontSaturate)
{
    SelectedTestFont f(LiberationSans.family, -2000000);
    GLYPHMETRICS gm{};
    const DWORD size = GetGlyphOutlineW(f.dc, u'W', GGO_NATIVE | GGO_UNHINTED, &gm, 0, nullptr, &Identity);
    ASSERT_NE(size, GDI_ERROR);
    // At this size an advance of more than about 1.6 percent of the em already passes 32767.
    EXPECT_EQ(gm.gmCellIncX, INT16_MAX);
    EXPECT_EQ(gm.gmCellIncY, 0);
    std::vector<uint8_t> buffer(size);
    ASSERT_EQ(GetGlyphOutlineW(f.dc, u'W', GGO_NATIVE | GGO_UNHINTED, &gm, size, buffer.data(), &Identity), size);
    // The right-hand points of the first polygon lie far beyond the fixed-point range.
    TTPOLYGONHEADER h;
    std::memcpy(&h, buffer.data(), sizeof h);
    double maxX = FixedToDouble(h.pfxStart.x), minX = maxX;
    // cb is the length of the polygon with its header. Each curve record after the header has a
    // two-byte type, a two-byte point count and eight bytes per point, so one with three points
    // takes 4 + 24 = 28 bytes.
    for (size_t c = sizeof h; c < h.cb;) {
        WORD count = 0;
        std::memcpy(&count, buffer.data() + c + 2, 2);
        for (WORD i = 0; i < count; ++i) {
            POINTFX p;
            std::memcpy(&p, buffer.data() + c + 4 + 8 * i, sizeof p);
            maxX = std::max(maxX, FixedToDouble(p.x));
            minX = std::min(minX, FixedToDouble(p.x));
        }
        c += 4 + 8 * size_t(count);
    }
    // The largest 16.16 number has the whole part 32767 and the fraction 65535/65536. A wrapped
    // coordinate could turn negative, which the check on minX would show.
    EXPECT_EQ(maxX, 32767.0 + 65535.0 / 65536.0);
    EXPECT_GE(minX, 0.0);

    // The largest height whose sign can be changed within 32 bits. Ascent and descent together
    // pass that range, so their sum has to stop at INT32_MAX.
    SelectedTestFont largest(LiberationSans.family, -INT32_MAX);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(largest.dc, &tm));
    EXPECT_GT(tm.tmAscent, 1000000000);
    EXPECT_EQ(tm.tmHeight, INT32_MAX);
    EXPECT_GE(tm.tmExternalLeading, 0);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32W(largest.dc, reinterpret_cast<const WCHAR *>(u"WW"), 2, &extent));
    EXPECT_EQ(extent.cx, INT32_MAX);
    EXPECT_EQ(extent.cy, INT32_MAX);
}

TEST(GdiFont, NativeOutlineKeepsTrueTypeQuadraticsInGdiRecords)
{
    SelectedTestFont f(LiberationSans.family, -2048);
    GLYPHMETRICS gm{};
    const DWORD size = GetGlyphOutlineW(f.dc, u'O', GGO_NATIVE | GGO_UNHINTED, &gm, 0, nullptr, &FlipY);
    ASSERT_NE(size, GDI_ERROR);
    ASSERT_GT(size, sizeof(TTPOLYGONHEADER));
    // A buffer one byte too small has to be refused as a whole.
    std::vector<uint8_t> small(size - 1);
    EXPECT_EQ(GetGlyphOutlineW(f.dc, u'O', GGO_NATIVE, &gm, DWORD(small.size()), small.data(), &FlipY), GDI_ERROR);
    std::vector<uint8_t> buffer(size);
    ASSERT_EQ(GetGlyphOutlineW(f.dc, u'O', GGO_NATIVE | GGO_UNHINTED, &gm, size, buffer.data(), &FlipY), size);

    // "O" has two contours made of quadratic splines; every record stays in its polygon.
    int polygons = 0, quadratics = 0;
    double minY = 1e9, maxY = -1e9;
    size_t at = 0;
    // Walks the polygons by their cb, and the curve records inside each by their point counts. The
    // bounds are asserted before the points of a polygon are read, and again after each record, so
    // a wrong length ends the test at once.
    while (at < size) {
        TTPOLYGONHEADER h;
        std::memcpy(&h, buffer.data() + at, sizeof h);
        ASSERT_EQ(h.dwType, TT_POLYGON_TYPE);
        ASSERT_LE(at + h.cb, size);
        ++polygons;
        for (size_t c = at + sizeof h; c < at + h.cb;) {
            WORD type = 0, count = 0;
            std::memcpy(&type, buffer.data() + c, 2);
            std::memcpy(&count, buffer.data() + c + 2, 2);
            ASSERT_TRUE(type == TT_PRIM_LINE || type == TT_PRIM_QSPLINE);
            quadratics += type == TT_PRIM_QSPLINE;
            for (WORD i = 0; i < count; ++i) {
                POINTFX p;
                std::memcpy(&p, buffer.data() + c + 4 + 8 * i, sizeof p);
                minY = std::min(minY, FixedToDouble(p.y));
                maxY = std::max(maxY, FixedToDouble(p.y));
            }
            c += 4 + 8 * size_t(count);
            ASSERT_LE(c, at + h.cb);
        }
        at += h.cb;
    }
    EXPECT_EQ(polygons, 2);
    EXPECT_GT(quadratics, 0);
    // Flipped, the letter lies above the baseline at negative y, as the font's own outline.
    const QRectF box = designFont(LiberationSans).pathForGlyph(designFont(LiberationSans).glyphIndexesForString("O")[0]).boundingRect();
    // The collected points include the control points of the splines, which can lie off the curve,
    // while boundingRect measures the curve itself. The tolerance of 40 units leaves room for
    // that.
    EXPECT_NEAR(minY, box.top(), 40);
    EXPECT_LT(maxY, 60);
    EXPECT_EQ(gm.gmCellIncX, std::lround(designAdvance(designFont(LiberationSans), QStringLiteral("O"))));
    EXPECT_EQ(GetGlyphOutlineW(f.dc, u'O', 3 /* bezier */, &gm, 0, nullptr, &FlipY), GDI_ERROR);
}

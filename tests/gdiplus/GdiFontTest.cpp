// The GDI font layer: text metrics from the fonts' own tables, logical fonts and their
// rotation, selection into contexts, enumeration of the TrueType families.

#include "GdiFont.h"
#include "TextTestFonts.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>

namespace {

using namespace texttest;

const auto *const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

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
        EXPECT_EQ(tm.tmAscent, std::lround(t.winAscent * scale));
        EXPECT_EQ(tm.tmDescent, std::lround(t.winDescent * scale));
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - std::lround(c.em));
        EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
        EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "proportional fonts carry GDI's variable-pitch bit";
        EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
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
        EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, c.family) << c.face;
        DeleteDC(dc);
        DeleteObject(font);
    }
}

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
    EXPECT_FLOAT_EQ(size, 27.0f);
    EXPECT_EQ(style, FontStyleBold);
    GdipDeleteFont(gp);
    DeleteDC(dc);
    DeleteObject(font);
}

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
    const double top = (t.winAscent + stem.top()) * scale, bottom = (t.winAscent + stem.bottom()) * scale;
    const double left = stem.left() * scale, right = stem.right() * scale;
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
        EXPECT_EQ(extent.cx, std::lround(designAdvance(raw, QStringLiteral("Hallo")) * scale));
        EXPECT_EQ(extent.cy, std::lround(t.winAscent * scale) + std::lround(t.winDescent * scale));
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

int collect(const LOGFONTW *lf, const TEXTMETRICW *tm, DWORD type, LPARAM data)
{
    auto *names = reinterpret_cast<QStringList *>(data);
    const QString name = QString::fromUtf16(lf->lfFaceName);
    if (type == TRUETYPE_FONTTYPE && (tm->tmPitchAndFamily & TMPF_TRUETYPE))
        names->append(name);
    return names->size() < 1000 ? 1 : 0;
}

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

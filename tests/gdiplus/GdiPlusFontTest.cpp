// Font families and fonts of the flat interface, checked against the fonts' own tables.

#include "GdiPlusFlatText.h"
#include "TextTestFonts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace texttest;

// Creates families and fonts through the flat calls and compares what the getters return with
// metrics read from the font files or with the values passed in. Raw handles go into FamilyPtr or
// FontPtr as soon as they are made, so a failing assertion does not leak them. The environment has
// to be registered before the tests run, which initialising a namespace-scope constant ensures;
// GoogleTest then owns it. Several expectations name DejaVu and Liberation families, so these
// fonts must be available to the process.
const auto *const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

struct FamilyDeleter
{
    void operator()(GpFontFamily *f) const { GdipDeleteFontFamily(f); }
};
using FamilyPtr = std::unique_ptr<GpFontFamily, FamilyDeleter>;

struct FontDeleter
{
    void operator()(GpFont *f) const { GdipDeleteFont(f); }
};
using FontPtr = std::unique_ptr<GpFont, FontDeleter>;

// On failure the result is an empty pointer, and the reason is lost unless the caller passes
// status. Callers therefore assert on one of the two before they use the family.
FamilyPtr family(const char *name, Status *status = nullptr)
{
    GpFontFamily *made = nullptr;
    const std::u16string text = wide(name);
    const Status s = GdipCreateFontFamilyFromName(text.c_str(), nullptr, &made);
    if (status)
        *status = s;
    return FamilyPtr(made);
}

QString familyName(const GpFontFamily *f)
{
    // The buffer has LF_FACESIZE characters and starts zeroed, so an unsuccessful call leaves an
    // empty name instead of random characters.
    WCHAR name[LF_FACESIZE] = {};
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    EXPECT_EQ(GdipGetFamilyName(f, name, 0), Ok);
    return QString::fromUtf16(name);
}

TEST(GdiPlusFontFamily, MetricsComeFromTheFontTables)
{
    for (const FontFile *file : {&DejaVuSans, &LiberationSans}) {
        SCOPED_TRACE(file->family);
        // The expected numbers are read from the font itself, so another version of the font file
        // does not break the test.
        const TableMetrics expected = tableMetrics(designFont(*file));
        FamilyPtr f = family(file->family);
        ASSERT_TRUE(f);
        UINT16 em = 0, ascent = 0, descent = 0, spacing = 0;
        EXPECT_EQ(GdipGetEmHeight(f.get(), FontStyleRegular, &em), Ok);
        EXPECT_EQ(GdipGetCellAscent(f.get(), FontStyleRegular, &ascent), Ok);
        EXPECT_EQ(GdipGetCellDescent(f.get(), FontStyleRegular, &descent), Ok);
        EXPECT_EQ(GdipGetLineSpacing(f.get(), FontStyleRegular, &spacing), Ok);
        EXPECT_EQ(em, expected.unitsPerEm);
        // Ascent and descent are compared with the win values of the tables, in design units, not
        // in pixels or points.
        EXPECT_EQ(ascent, expected.winAscent);
        EXPECT_EQ(descent, expected.winDescent);
        EXPECT_EQ(spacing, expected.lineSpacing);
        EXPECT_EQ(familyName(f.get()), QString::fromLatin1(file->family));
    }
}

TEST(GdiPlusFontFamily, WindowsCoreFontsTakeTheirMetricCompatibleFamily)
{
    struct Case
    {
        const char *asked;
        const char *drawnWith;
    };
    // The lower-case name also checks that the replacement is found without regard to case.
    for (const Case c : {Case{"Arial", "Liberation Sans"}, Case{"times new roman", "Liberation Serif"},
                         Case{"Courier New", "Liberation Mono"}}) {
        SCOPED_TRACE(c.asked);
        Status status = Ok;
        FamilyPtr asked = family(c.asked, &status);
        ASSERT_EQ(status, Ok);
        FamilyPtr drawn = family(c.drawnWith, &status);
        ASSERT_EQ(status, Ok);
        // Equal em height and ascent are the evidence that both names lead to the same metrics.
        // The getters' statuses are not checked here, and two failed calls would leave equal
        // zeros.
        UINT16 emAsked = 0, emDrawn = 0, ascentAsked = 0, ascentDrawn = 0;
        GdipGetEmHeight(asked.get(), FontStyleRegular, &emAsked);
        GdipGetEmHeight(drawn.get(), FontStyleRegular, &emDrawn);
        GdipGetCellAscent(asked.get(), FontStyleRegular, &ascentAsked);
        GdipGetCellAscent(drawn.get(), FontStyleRegular, &ascentDrawn);
        EXPECT_EQ(emAsked, emDrawn);
        EXPECT_EQ(ascentAsked, ascentDrawn);
        // The name must stay the one asked for, not that of the Liberation family behind it. Case
        // is ignored because the returned spelling may differ from the request.
        EXPECT_EQ(familyName(asked.get()).compare(QLatin1String(c.asked), Qt::CaseInsensitive), 0)
            << "the layout keeps the name it asked for";
    }
}

TEST(GdiPlusFontFamily, MissingFamilyIsNotSubstituted)
{
    for (const char *name : {"Keine Schrift Dieses Namens", "", "   "}) {
        SCOPED_TRACE(name);
        // Starting at Ok means the test passes only if the call really reports the failure.
        Status status = Ok;
        FamilyPtr f = family(name, &status);
        EXPECT_EQ(status, FontFamilyNotFound);
        EXPECT_FALSE(f);
    }
    Status status = Ok;
    FamilyPtr f = family("dejavu sans", &status);
    EXPECT_EQ(status, Ok) << "family names are matched without regard to letter case";
    ASSERT_TRUE(f);
    // For a family found under its own name the font's spelling comes back, even though the
    // request was in lower case.
    EXPECT_EQ(familyName(f.get()), QStringLiteral("DejaVu Sans"));
}

TEST(GdiPlusFontFamily, GenericFamiliesAndStyles)
{
    using Getter = Status (*)(GpFontFamily **);
    for (Getter get : {&GdipGetGenericFontFamilySansSerif, &GdipGetGenericFontFamilySerif,
                       &GdipGetGenericFontFamilyMonospace}) {
        GpFontFamily *made = nullptr;
        ASSERT_EQ(get(&made), Ok);
        // The family returned by a generic getter is released like any other, so each round owns
        // its own handle.
        FamilyPtr f(made);
        EXPECT_FALSE(familyName(f.get()).isEmpty());
        // Starts at the opposite of the expected value, so a getter that writes nothing fails the
        // test.
        BOOL available = 0;
        EXPECT_EQ(GdipIsStyleAvailable(f.get(), FontStyleRegular, &available), Ok);
        EXPECT_TRUE(available);
    }
    FamilyPtr dejavu = family("DejaVu Sans");
    ASSERT_TRUE(dejavu);
    for (INT style : {FontStyleRegular, FontStyleBold, FontStyleItalic, FontStyleBoldItalic}) {
        BOOL available = 0;
        EXPECT_EQ(GdipIsStyleAvailable(dejavu.get(), style, &available), Ok);
        EXPECT_TRUE(available) << style;
    }
    // A bold face has its own tables.
    FamilyPtr f = family("DejaVu Sans");
    // The ascent for FontStyleBold must come from the bold file; reading the regular face for all
    // styles would go unnoticed if only the regular style were checked.
    UINT16 ascent = 0;
    EXPECT_EQ(GdipGetCellAscent(f.get(), FontStyleBold, &ascent), Ok);
    EXPECT_EQ(ascent, tableMetrics(designFont(DejaVuSansBold)).winAscent);
}

TEST(GdiPlusFontFamily, InstalledCollectionListsEveryFamilyOnce)
{
    GpFontCollection *collection = nullptr;
    ASSERT_EQ(GdipNewInstalledFontCollection(&collection), Ok);
    INT count = 0;
    ASSERT_EQ(GdipGetFontCollectionFamilyCount(collection, &count), Ok);
    ASSERT_GT(count, 2);
    // The caller supplies room for count pointers and learns from found how many were filled in,
    // so the loop runs to found.
    std::vector<GpFontFamily *> families(count, nullptr);
    INT found = 0;
    ASSERT_EQ(GdipGetFontCollectionFamilyList(collection, count, families.data(), &found), Ok);
    QStringList names;
    for (INT i = 0; i < found; ++i) {
        names << familyName(families[i]);
        // Each listed family is released by the caller, after its name has been read.
        GdipDeleteFontFamily(families[i]);
    }
    // A count of exactly one fails both for a missing family and for one listed once per style.
    EXPECT_EQ(names.count(QStringLiteral("DejaVu Sans")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Liberation Sans")), 1);
    // A list with no room is an error, not an empty success.
    EXPECT_EQ(GdipGetFontCollectionFamilyList(collection, 0, families.data(), &found), InvalidParameter);
    GpFontCollection *again = nullptr;
    ASSERT_EQ(GdipNewInstalledFontCollection(&again), Ok);
    EXPECT_EQ(again, collection) << "the installed collection is one object, never freed by callers";
}

TEST(GdiPlusFont, SizeUnitAndStyleAreKept)
{
    FamilyPtr f = family("Liberation Sans");
    ASSERT_TRUE(f);
    struct Case
    {
        REAL size;
        INT style;
        INT unit;
        Status status;
    };
    // Sizes must be positive and UnitDisplay is refused for fonts; the other units are kept as
    // given, without conversion to a common one.
    const Case cases[] = {
        {12.0f, FontStyleRegular, UnitPoint, Ok},
        {3.5f, FontStyleBold | FontStyleUnderline, UnitMillimeter, Ok},
        {20.0f, FontStyleBoldItalic | FontStyleStrikeout, UnitPixel, Ok},
        {0.25f, FontStyleItalic, UnitInch, Ok},
        {50.0f, FontStyleRegular, UnitDocument, Ok},
        {7.0f, FontStyleRegular, UnitWorld, Ok},
        {10.0f, FontStyleRegular, UnitDisplay, InvalidParameter},
        {0.0f, FontStyleRegular, UnitPoint, InvalidParameter},
        {-3.0f, FontStyleRegular, UnitPoint, InvalidParameter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.style << " " << c.unit);
        GpFont *made = nullptr;
        ASSERT_EQ(GdipCreateFont(f.get(), c.size, c.style, c.unit, &made), c.status);
        // For a refused case made is still null, and the empty FontPtr then deletes nothing.
        FontPtr font(made);
        if (c.status != Ok)
            continue;
        // None of these start values is expected by an accepted case, so each getter has to write
        // its result.
        REAL size = 0;
        INT style = -1;
        Unit unit = UnitDisplay;
        EXPECT_EQ(GdipGetFontSize(font.get(), &size), Ok);
        EXPECT_EQ(GdipGetFontStyle(font.get(), &style), Ok);
        EXPECT_EQ(GdipGetFontUnit(font.get(), &unit), Ok);
        EXPECT_FLOAT_EQ(size, c.size);
        EXPECT_EQ(style, c.style);
        EXPECT_EQ(unit, c.unit);
        GpFont *clone = nullptr;
        ASSERT_EQ(GdipCloneFont(font.get(), &clone), Ok);
        // The clone is a font of its own and needs its own delete; its size and family are read to
        // show that they were copied.
        FontPtr cloned(clone);
        EXPECT_EQ(GdipGetFontSize(cloned.get(), &size), Ok);
        EXPECT_FLOAT_EQ(size, c.size);
        GpFontFamily *fam = nullptr;
        ASSERT_EQ(GdipGetFamily(cloned.get(), &fam), Ok);
        // GdipGetFamily hands out a family that the caller must delete, separately from the font.
        FamilyPtr owned(fam);
        EXPECT_EQ(familyName(owned.get()), QStringLiteral("Liberation Sans"));
    }
}

TEST(GdiPlusFont, HeightIsTheLineSpacingAtTheResolution)
{
    FamilyPtr f = family("DejaVu Sans");
    ASSERT_TRUE(f);
    const TableMetrics t = tableMetrics(designFont(DejaVuSans));
    const double ratio = double(t.lineSpacing) / t.unitsPerEm;
    struct Case
    {
        REAL size;
        INT unit;
        REAL dpi;
        double emPixels;
    };
    // The last column is the em height in pixels: 12 points at 96 dpi are 12 / 72 * 96 = 16, 10
    // millimetres at 254 dpi are 10 / 25.4 * 254 = 100, and 300 document units are one inch, 72
    // pixels at 72 dpi. A size in pixels ignores the resolution.
    const Case cases[] = {
        {12.0f, UnitPoint, 96.0f, 16.0},   {12.0f, UnitPoint, 600.0f, 100.0}, {10.0f, UnitMillimeter, 254.0f, 100.0},
        {0.5f, UnitInch, 300.0f, 150.0},   {300.0f, UnitDocument, 72.0f, 72.0}, {33.0f, UnitPixel, 600.0f, 33.0},
    };
    for (const Case &c : cases) {
        GpFont *made = nullptr;
        ASSERT_EQ(GdipCreateFont(f.get(), c.size, FontStyleRegular, c.unit, &made), Ok);
        FontPtr font(made);
        REAL height = 0;
        ASSERT_EQ(GdipGetFontHeightGivenDPI(font.get(), c.dpi, &height), Ok);
        // The expected height is the em height in pixels times line spacing over em, so a font
        // with a ratio of 1.2 would give 19.2 for 16 pixels.
        EXPECT_NEAR(height, c.emPixels * ratio, 1e-3) << c.size << " unit " << c.unit << " at " << c.dpi;
    }
}

TEST(GdiPlusFont, LogicalFontGivesEmHeightAndStyle)
{
    struct Case
    {
        LONG height;
        LONG weight;
        BYTE italic, underline, strikeOut;
        const char *face;
        double em; // negative: computed from the cell height
        INT style;
        const char *family;
    };
    const TableMetrics t = tableMetrics(designFont(DejaVuSans));
    // A negative height is the em height itself, so -20 gives 20. A positive one is the cell
    // height, ascent plus descent, and has to be scaled down: with a cell of 1.2 em, 30 would give
    // an em of 25. Weight 700 becomes the bold style, 400 does not.
    const Case cases[] = {
        {-20, 700, 0, 0, 0, "DejaVu Sans", 20.0, FontStyleBold, "DejaVu Sans"},
        {-13, 400, 1, 1, 1, "Liberation Sans", 13.0, FontStyleItalic | FontStyleUnderline | FontStyleStrikeout,
         "Liberation Sans"},
        {30, 400, 0, 0, 0, "DejaVu Sans", 30.0 * t.unitsPerEm / (t.winAscent + t.winDescent), FontStyleRegular,
         "DejaVu Sans"},
    };
    for (const Case &c : cases) {
        // The zeroed structure also ends the face name, because the copy below does not write a
        // terminator. A face must therefore stay shorter than LF_FACESIZE.
        LOGFONTW lf{};
        lf.lfHeight = c.height;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfUnderline = c.underline;
        lf.lfStrikeOut = c.strikeOut;
        const std::u16string face = wide(c.face);
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        GpFont *made = nullptr;
        ASSERT_EQ(GdipCreateFontFromLogfontW(nullptr, &lf, &made), Ok);
        FontPtr font(made);
        REAL size = 0;
        INT style = 0;
        Unit unit = UnitDisplay;
        GdipGetFontSize(font.get(), &size);
        GdipGetFontStyle(font.get(), &style);
        GdipGetFontUnit(font.get(), &unit);
        EXPECT_NEAR(size, c.em, 1e-3) << c.face;
        EXPECT_EQ(style, c.style);
        // The size comes back in world units whichever sign the height had.
        EXPECT_EQ(unit, UnitWorld);
        GpFontFamily *fam = nullptr;
        ASSERT_EQ(GdipGetFamily(font.get(), &fam), Ok);
        FamilyPtr owned(fam);
        EXPECT_EQ(familyName(owned.get()), QString::fromLatin1(c.family));
    }
}

} // namespace

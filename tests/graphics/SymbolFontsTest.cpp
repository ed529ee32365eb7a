/*
 * Checks how characters of symbol fonts such as Wingdings become Unicode text, and which installed
 * face then draws them. The tests climb from the bare code table, through whole strings and the
 * face chosen for them, to single glyphs and the list of font names. What can be expected depends
 * on the machine: substitution shows where a symbol font is absent and Symbola is present, so
 * several checks first ask which families are installed.
 */
#include "SymbolFonts.h"

#include "FontTestEnvironment.h"
#include "MyGDIPOBJ.h"

#include <string>
#include <vector>

namespace {

// Initialising this at namespace scope registers the environment before the tests run. Googletest
// takes ownership of the object, so nothing here deletes it.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new FontTestEnvironment);

// The bounds of one character's outline set in Face at 100 units.
TGPRectF GlyphBounds(const QString &Face, const QString &Text)
{
    TGPFontFamily family(Face);
    EXPECT_EQ(family.GetLastStatus(), Ok) << Face.toStdString();
    TGPGraphicsPath path;
    path.AddString(Text, &family, FontStyleRegular, 100.0f, TGPPointF{0, 0},
                   TGPStringFormat::GenericTypographic());
    TGPRectF bounds{};
    path.GetBounds(bounds);
    return bounds;
}

TEST(SymbolFonts, CodesMapToThePublishedCharacters)
{
    struct Case
    {
        const char *Font;
        char32_t Code, Unicode;
    };
    // 0x21 and 0xF021 give the same character, so the private-use form of a code is accepted, and
    // "wingdings" shows that case in the name is ignored. A result of 0 means no mapping: 0x1F and
    // 0x100 lie just outside 0x20 to 0xFF, and Arial has no table.
    const Case cases[] = {
        {"Wingdings", 0x21, 0x1F589}, {"Wingdings", 0xF021, 0x1F589}, {"wingdings", 0x4A, 0x263A},
        {"Wingdings", 0xFC, 0x2714},  {"Wingdings 2", 0x50, 0x2713},  {"Wingdings 3", 0x70, 0x25B2},
        {"Webdings", 0x21, 0x1F577},  {"Symbol", 0x61, 0x03B1},       {"Symbol", 0xA5, 0x221E},
        {"Symbol", 0x20, 0x20},       {"Wingdings", 0x1F, 0},         {"Wingdings", 0x100, 0},
        {"Arial", 0x41, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SymbolFontCodeToUnicode(QString::fromLatin1(c.Font), c.Code), c.Unicode)
            << c.Font << " " << static_cast<uint32_t>(c.Code);
}

TEST(SymbolFonts, AMissingSymbolFontDrawsItsPicturesFromTheSubstitute)
{
    if (FontFamilyInstalled(QStringLiteral("Wingdings")))
        GTEST_SKIP() << "Wingdings is installed and used as it is";
    ASSERT_TRUE(FontFamilyInstalled(QStringLiteral("Symbola")));
    EXPECT_EQ(UsedSymbolFontFace(QStringLiteral("Wingdings")), QStringLiteral("Symbola"));
    const QString text = SymbolFontText(QStringLiteral("Wingdings"), QStringLiteral("!"));
    // Compared as code points because U+1F589 lies above U+FFFF and takes two QChars in the
    // string.
    EXPECT_EQ(text.toUcs4(), QList<uint>{0x1F589});
    // A pencil lies across; an exclamation mark stands narrow and upright.
    const TGPRectF pencil = GlyphBounds(UsedSymbolFontFace(QStringLiteral("Wingdings")), text);
    EXPECT_GT(pencil.Width, 0.6f * pencil.Height);
    // The counter-check: a real exclamation mark fails the pencil's proportions, so the width test
    // above does tell the two shapes apart.
    const TGPRectF mark = GlyphBounds(QStringLiteral("DejaVu Sans"), QStringLiteral("!"));
    EXPECT_LT(mark.Width, 0.4f * mark.Height);
}

TEST(SymbolFonts, OtherFontsAndInstalledOnesAreUsedAsTheyAre)
{
    EXPECT_EQ(UsedSymbolFontFace(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(SymbolFontText(QStringLiteral("DejaVu Sans"), QStringLiteral("!A")), QStringLiteral("!A"));
    EXPECT_FALSE(FontFamilyInstalled(QString()));
    // Codes outside the table pass through the substitute unchanged.
    if (!FontFamilyInstalled(QStringLiteral("Symbol"))) {
        // 0x263A is above 0xFF and stays as it is, while "a" (0x61) becomes U+03B1 in the same
        // string.
        EXPECT_EQ(SymbolFontText(QStringLiteral("Symbol"), QString(QChar(0x263A)) + QStringLiteral("a")),
                  QString(QChar(0x263A)) + QString(QChar(0x03B1)));
    }
}

TEST(SymbolFonts, AGlyphIsLookedUpInTheFaceThatDrawsIt)
{
    struct Case
    {
        const char *Font;
        int32_t Code;
        std::u32string Expected;
    };
    std::vector<Case> cases{
        {"DejaVu Sans", 0x41, U"A"},
        {"DejaVu Sans", 0x1F, U""},
        {"DejaVu Sans", 0x100, U""},
    };
    // These rows hold where Symbola stands in for Wingdings; an installed Wingdings would be used
    // directly.
    if (!FontFamilyInstalled(QStringLiteral("Wingdings")) && FontFamilyInstalled(QStringLiteral("Symbola"))) {
        cases.push_back({"Wingdings", 0x21, U"\U0001F589"});
        // A code without a picture in the table has no glyph.
        cases.push_back({"Wingdings", 0xFF, U""});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Font) + " " + std::to_string(c.Code));
        const QString expected = QString::fromUcs4(c.Expected.data(), static_cast<qsizetype>(c.Expected.size()));
        EXPECT_EQ(SymbolGlyphText(QString::fromLatin1(c.Font), c.Code), expected);
    }
    const QFont font = SymbolGlyphFont(QStringLiteral("DejaVu Sans"), 21);
    EXPECT_EQ(font.pixelSize(), 21);
    // The strategy is a set of flags, so one bit is masked out. With merging off, Qt does not
    // borrow a missing glyph from another font.
    EXPECT_EQ(font.styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
}

TEST(SymbolFonts, TheListNamesTheFontsTheSubstituteDraws)
{
    EnumSymbolFonts();
    // A copy, so that the names outlast the ClearSymbolFonts call that follows.
    const QStringList fonts = SymbolFonts();
    ClearSymbolFonts();
    EXPECT_TRUE(SymbolFonts().isEmpty());
    QStringList sorted = fonts;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(fonts, sorted);
    if (!FontFamilyInstalled(QStringLiteral("Symbola")))
        return;
    for (const char *name : {"Wingdings", "Wingdings 2", "Wingdings 3", "Webdings"})
        if (!FontFamilyInstalled(QString::fromLatin1(name))) {
            EXPECT_TRUE(fonts.contains(QString::fromLatin1(name))) << name;
        }
}

} // namespace

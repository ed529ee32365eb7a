// TrueType family lists and the GDI font utilities of platform fonts.

#include "FontStuff.h"
#include "FontTestEnvironment.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <utility>
#include <vector>

namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new FontTestEnvironment);

TEST(FontStuff, ListsHoldEachInstalledFamilyOnceSortedWithoutCase)
{
    const QStringList &names = TrueTypeFontNames();
    const std::vector<TFontClassEntry> &classes = FontClassList();
    ASSERT_EQ(static_cast<size_t>(names.size()), classes.size());
    for (const char *family : {"DejaVu Sans", "Liberation Sans", "Liberation Serif"})
        EXPECT_EQ(names.count(QString::fromLatin1(family)), 1) << family;
    for (qsizetype i = 1; i < names.size(); ++i) {
        EXPECT_LT(names[i - 1].compare(names[i], Qt::CaseInsensitive), 0);
        EXPECT_EQ(classes[static_cast<size_t>(i)].Name, names[i]);
    }
    for (const QString &name : names)
        EXPECT_FALSE(name.startsWith(QLatin1Char('@')));
}

TEST(FontStuff, FillByClassKeepsTheExtraNameWhateverItsClass)
{
    std::vector<TFontClassEntry> strings{{QStringLiteral("alt"), fcRoman}};
    FillFontNamesByClass(strings, TFontClasses{}, QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(strings[0].Class, GetFontClassOf(QStringLiteral("DejaVu Sans")));

    FillFontNamesByClass(strings, TFontClasses{}, QStringLiteral("Keine Solche Schrift"));
    EXPECT_TRUE(strings.empty());

    const TFontClasses all{fcDontCare, fcRoman, fcSwiss, fcModern, fcScript, fcDecorative, fcSymbol};
    FillFontNamesByClass(strings, all, QString());
    EXPECT_EQ(strings.size(), FontClassList().size());
}

TEST(FontStuff, ClassLookupIgnoresCaseAndAnswersDontCareForUnknownNames)
{
    EXPECT_EQ(GetFontClassOf(QStringLiteral("dejavu sans")), GetFontClassOf(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(GetFontClassOf(QStringLiteral("Keine Solche Schrift")), fcDontCare);
}

TEST(FontStuff, FontHeightKeepsThePointSizeOnMillimetreCanvases)
{
    struct Case
    {
        TCanvasScaling scaling;
        int32_t height;
    };
    const Case cases[] = {{cscMM10, -35}, {cscMM100, -353}};
    for (const Case &c : cases) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        SetFontHeightForScaling(font, c.scaling);
        EXPECT_EQ(FontHeight(font), c.height) << int(c.scaling);
    }
    for (const TCanvasScaling unchanged : {cscDot, cscMil}) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        SetFontHeightForScaling(font, unchanged);
        EXPECT_EQ(font.pointSize(), 10);
    }
}

TEST(FontStuff, LogFontOfPlatformFont)
{
    QFont font(QStringLiteral("Default"));
    font.setPixelSize(20);
    font.setItalic(true);
    font.setUnderline(true);
    LOGFONTW lf{};
    FontToLogFont(&font, lf);
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfQuality, 2);
    const QString face = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().left(31);
    EXPECT_EQ(QString::fromUtf16(lf.lfFaceName), face);

    LOGFONTW untouched{};
    untouched.lfHeight = 7;
    FontToLogFont(nullptr, untouched);
    EXPECT_EQ(untouched.lfHeight, 7);
    EXPECT_EQ(CreateRotatedFont(nullptr, 900), nullptr);
}

TEST(FontStuff, RotatedFontCarriesTheAngle)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    HFONT rotated = CreateRotatedFont(&font, 450);
    ASSERT_NE(rotated, nullptr);
    LOGFONTW lf{};
    ASSERT_NE(GetObjectW(rotated, sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfEscapement, 450);
    EXPECT_EQ(lf.lfOrientation, 450);
    EXPECT_EQ(lf.lfHeight, -12);
    DeleteObject(rotated);
}

TEST(FontStuff, FaceListNamesTheStylesByCode)
{
    const auto listed = [](const QString &Family) {
        std::vector<std::pair<QString, int>> faces;
        for (const TFontFaceEntry &face : FontFaceList(Family))
            faces.push_back({face.Name, face.Code});
        return faces;
    };
    const std::vector<std::pair<QString, int>> liberation = {{QStringLiteral("Regular"), 0},
                                                             {QStringLiteral("Italic"), 1},
                                                             {QStringLiteral("Bold"), 2},
                                                             {QStringLiteral("Bold Italic"), 3}};
    EXPECT_EQ(listed(QStringLiteral("Liberation Sans")), liberation);
    // A name drawn in a stand-in lists the stand-in's faces; an unknown one none.
    if (QFontInfo(QFont(QStringLiteral("Arial"))).family() == QStringLiteral("Liberation Sans")) {
        EXPECT_EQ(listed(QStringLiteral("Arial")), liberation);
    }
    EXPECT_TRUE(FontFaceList(QStringLiteral("Gibt es nicht")).empty());
    EXPECT_TRUE(FontFaceList(QString()).empty());
    // Light and book weights are not bold; oblique counts as italic.
    for (const TFontFaceEntry &face : FontFaceList(QStringLiteral("DejaVu Sans"))) {
        if (face.Name == QStringLiteral("ExtraLight") || face.Name == QStringLiteral("Book")) {
            EXPECT_EQ(face.Code, 0) << face.Name.toStdString();
        }
        if (face.Name == QStringLiteral("Bold Oblique")) {
            EXPECT_EQ(face.Code, 3);
        }
    }
}

TEST(FontStuff, DrawnFamilyIsTheListedFamilyThatDrawsTheName)
{
    ASSERT_TRUE(TrueTypeFontNames().contains(QStringLiteral("Liberation Sans")));
    // Arial is not installed here: fontconfig draws it in its metric alias.
    ASSERT_FALSE(TrueTypeFontNames().contains(QStringLiteral("Arial"), Qt::CaseInsensitive));
    const struct
    {
        const char *Name;
        const char *Drawn;
    } cases[] = {
        {"Liberation Sans", "Liberation Sans"}, {"liberation sans", "Liberation Sans"},
        {" DejaVu Sans ", "DejaVu Sans"},       {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Gibt es nicht", ""},                  {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DrawnFontFamily(QString::fromUtf8(c.Name)), QString::fromUtf8(c.Drawn)) << c.Name;
}

} // namespace

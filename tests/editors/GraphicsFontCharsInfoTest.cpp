// The picture files of a folder: which names are listed, their order, finding them, and the
// thumbnails made of them.

#include "FieldSessionSupport.h"
#include "GraphicFontCharsSupport.h"

#include "GraphicsFontCharsInfo.h"
#include "MyGDIPOBJ.h"

namespace {

// Checks the folder list and its entries against real files in temporary folders. CreateInfos
// fills the list by name only, so files holding a single "x" are enough there; the content matters
// first in LoadImage, which makes the thumbnail or marks the entry undecodable. Both outcomes last
// for the life of the entry.
const auto *const FontsEnvironment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEditorEnvironment);

// Strips the folder but keeps the list's order, so that one comparison covers selection and order.
QStringList ListedNames(const TGraphicsFontCharsInfos &Infos)
{
    QStringList names;
    for (int32_t i = 0; i < Infos.Count(); ++i)
        names << QFileInfo(Infos.Items(i)->Filename()).fileName();
    return names;
}

// Needs a loaded thumbnail, so callers check Image() for nullptr first. If GetPixel fails, the
// test is marked as failed and 0 is returned.
ARGB ThumbPixel(TGraphicsFontCharsInfo &Info, int X, int Y)
{
    ARGB colour = 0;
    EXPECT_EQ(Info.Image()->GetPixel(X, Y, colour), Ok);
    return colour;
}

TEST(GraphicsFontCharsInfoTest, NamesAreListedByTheirExtension)
{
    struct TCase
    {
        const char *Name;
        bool Listed;
    };
    // Only what follows the last dot counts, in any case: "a.b.bmp" is taken by "bmp", while "png"
    // has no dot and so no extension.
    const TCase cases[] = {
        {"bild.JPG", true}, {"bild.jp", true}, {"bild.txt", false}, {"bild", false},
        {"a.wmf", true},    {"a.Emf", true},   {"a.gif", true},     {"a.jpeg", true},
        {"a.tif", false},   {"a.pngx", false}, {"a.b.bmp", true},   {"png", false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(IsGFListedPicture(QString::fromUtf8(c.Name)), c.Listed) << c.Name;
}

TEST(GraphicsFontCharsInfoTest, FolderIsListedInNameOrderWithoutRegardToCaseAndFoundInAnyCase)
{
    QTemporaryDir dir;
    for (const char *name : {"bild.JPG", "bild.jp", "bild.txt", "bild", "Zebra.png", "apfel.PNG", "Mond.gif"})
        GFTestWrite(dir.path() + u'/' + QString::fromUtf8(name), QByteArray("x"));
    // A folder with a picture's name must not turn up in the list.
    QDir(dir.path()).mkdir(QStringLiteral("ordner.png"));

    TGraphicsFontCharsInfos infos;
    ASSERT_TRUE(infos.CreateInfos(dir.path() + u'/'));
    // Compared without case, "bild.jp" is the beginning of "bild.JPG" and so comes before it; a
    // comparison by case would put "Mond" and "Zebra" ahead of "apfel".
    EXPECT_EQ(ListedNames(infos),
              (QStringList{QStringLiteral("apfel.PNG"), QStringLiteral("bild.jp"), QStringLiteral("bild.JPG"),
                           QStringLiteral("Mond.gif"), QStringLiteral("Zebra.png")}));
    EXPECT_EQ(infos.Items(0)->Filename(), dir.path() + QStringLiteral("/apfel.PNG"));

    const TGraphicsFontCharsInfo *found = infos.FindInfo(dir.path() + QStringLiteral("/ZEBRA.PNG"));
    ASSERT_NE(found, nullptr);
    // The entry keeps the spelling of the file on disk, not the one searched for.
    EXPECT_EQ(found->Filename(), dir.path() + QStringLiteral("/Zebra.png"));
    EXPECT_EQ(infos.FindInfo(dir.path() + QStringLiteral("/bild.txt")), nullptr);
    EXPECT_EQ(infos.FindInfo(QString()), nullptr);
}

TEST(GraphicsFontCharsInfoTest, FolderWithoutPicturesListsNothing)
{
    QTemporaryDir dir;
    GFTestWrite(dir.path() + QStringLiteral("/liesmich.txt"), QByteArray("x"));
    GFTestWrite(dir.path() + QStringLiteral("/b.png"), QByteArray("x"));
    TGraphicsFontCharsInfos infos;
    ASSERT_TRUE(infos.CreateInfos(dir.path()));
    QFile::remove(dir.path() + QStringLiteral("/b.png"));
    // Listing again with the same object also has to drop the entry of the first call; false means
    // that nothing was found, just as for a folder that does not exist.
    EXPECT_FALSE(infos.CreateInfos(dir.path()));
    EXPECT_EQ(infos.Count(), 0);
    EXPECT_FALSE(infos.CreateInfos(dir.path() + QStringLiteral("/fehlt")));
}

TEST(GraphicsFontCharsInfoTest, WidePictureIsCentredInItsThumbnailBetweenTransparentWhiteBands)
{
    QTemporaryDir dir;
    // 200 × 50 scales to 100 × 25, from row 37.5 to 62.5.
    TGraphicsFontCharsInfo info(GFTestPicture(dir, QStringLiteral("breit.png"), 0xFFC02010, 200, 50));
    EXPECT_EQ(info.Image(), nullptr);
    EXPECT_TRUE(info.LoadImage());
    ASSERT_NE(info.Image(), nullptr);
    EXPECT_EQ(info.Image()->GetWidth(), 100u);
    EXPECT_EQ(info.Image()->GetHeight(), 100u);
    // Rows 45 to 55 lie well inside the picture, and rows 30 and 70 below well outside, so the
    // blended edges near 37.5 and 62.5 are not touched.
    for (const QPoint p : {QPoint(50, 50), QPoint(10, 45), QPoint(90, 55)})
        EXPECT_EQ(ThumbPixel(info, p.x(), p.y()), 0xFFC02010u) << p.x() << ',' << p.y();
    // Fully transparent bands: the white of a transparent pixel is not kept apart from its alpha.
    for (const QPoint p : {QPoint(50, 5), QPoint(50, 30), QPoint(50, 70), QPoint(2, 95)})
        EXPECT_EQ(ThumbPixel(info, p.x(), p.y()) >> 24, 0u) << p.x() << ',' << p.y();
    // Made once.
    EXPECT_FALSE(info.LoadImage());
    // LoadImage returns true only when it has just made the thumbnail, so false does not by itself
    // mean a bad file; Undecodable() tells the two apart.
    EXPECT_FALSE(info.Undecodable());
}

TEST(GraphicsFontCharsInfoTest, DamagedOrMissingFileGetsNoThumbnailAndIsNotReadAgain)
{
    QTemporaryDir dir;
    TGraphicsFontCharsInfo damaged(GFTestWrite(dir.path() + QStringLiteral("/kaputt.png"), GFDamagedPng()));
    EXPECT_FALSE(damaged.LoadImage());
    EXPECT_EQ(damaged.Image(), nullptr);
    EXPECT_TRUE(damaged.Undecodable());
    // Even once the file became a picture, the list has it as none until it is read anew.
    GFTestPicture(dir, QStringLiteral("kaputt.png"), 0xFF000000);
    EXPECT_FALSE(damaged.LoadImage());

    // A file that cannot be opened ends in the same state as a damaged one.
    TGraphicsFontCharsInfo missing(dir.path() + QStringLiteral("/fehlt.png"));
    EXPECT_FALSE(missing.LoadImage());
    EXPECT_TRUE(missing.Undecodable());
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()

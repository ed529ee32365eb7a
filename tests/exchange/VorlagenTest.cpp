#include "Vorlagen.h"

#include "ContentServerEnvironment.h"
#include "Filer.h"
#include "Stream.h"

#include <QBuffer>
#include <QColor>
#include <QLocale>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ContentServerEnvironment);

const QString Ident = QStringLiteral("CZN");
const QString Ext = QStringLiteral(".bzr");

QByteArray Png(QColor Colour)
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(Colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Categories sort in the user's locale: "Ärger" before "Nur" in German.
class VorlagenServer : public ContentServerTest
{
protected:
    void SetUp() override
    {
        ContentServerTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ContentServerTest::TearDown();
    }
};

TEST_F(VorlagenServer, CategoriesTemplatesAndTheirFiles)
{
    // Stored as the server keeps them: umlauts coded.
    Server().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/Blau Welle.jpg"), Png(Qt::blue));
    Server().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/Blau Welle.bzr"), QByteArray("layout bytes"));
    Server().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/GROSS.JPG"), Png(Qt::red));
    Server().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/alpha.jpg"), Png(Qt::red));
    Server().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/50%.jpg"), Png(Qt::red));
    Server().Put(QStringLiteral("vorlagen/CZN/Nur Layouts/x.bzr"), QByteArray("layout"));
    Server().Put(QStringLiteral("vorlagen/CZN/100%/y.jpg"), Png(Qt::red));
    TVorlagenInfos infos(Ident, Ext);
    ASSERT_TRUE(infos.Loaded());
    ASSERT_EQ(infos.Count(), 2);
    EXPECT_EQ(infos.FillStrings(),
              QStringList({QStringLiteral("Ärger grün (2)"), QStringLiteral("Nur Layouts (0)")}));
    TVorlagenDir *dir = infos.Dir(0);
    EXPECT_EQ(dir->Vorlage(0)->Name(), QStringLiteral("alpha"));
    TVorlagenInfo *blau = dir->Vorlage(1);
    EXPECT_EQ(blau->Name(), QStringLiteral("Blau Welle"));
    const QImage &img = blau->GetImage();
    ASSERT_EQ(img.size(), QSize(6, 4));
    EXPECT_EQ(QColor(img.pixel(3, 2)), QColor(Qt::blue));
    TMemoryStream layout;
    ASSERT_TRUE(blau->LoadLayout(layout));
    EXPECT_EQ(layout.Bytes(), QByteArray("layout bytes"));
    // No layout beside the preview: the download fails.
    EXPECT_FALSE(dir->Vorlage(0)->LoadLayout(layout));
    EXPECT_EQ(layout.Size(), 0);
    EXPECT_TRUE(dir->Vorlage(0)->GetImage().size() == QSize(6, 4));
}

TEST_F(VorlagenServer, NoServerGivesNoCategories)
{
    Server().Put(QStringLiteral("fault.txt"), "error");
    const TVorlagenInfos infos(Ident, Ext);
    EXPECT_FALSE(infos.Loaded());
    EXPECT_EQ(infos.Count(), 0);
}

QByteArray S(const char *Text)
{
    const QByteArray t(Text);
    return QByteArray(1, char(6)) + char(t.size()) + t;
}

TEST(VorlagenList, TagsShortNamesAndDamage)
{
    struct Row
    {
        QByteArray Bytes;
        bool Loaded;
        QStringList Dirs;
    };
    const Row rows[] = {
        {S("VORLAGEN") + S("T") + S("a") + S("T") + S(".jpg") + S("F") + S("F"), true, {"a (1)"}},
        {S("ANDERS") + S("T") + S("a") + S("F") + S("F"), false, {}},
        {S("VORLAGEN") + S("T") + S("a") + S("T"), false, {}},
        {S("VORLAGEN") + S("T") + S("..") + S("T") + S("x.jpg") + S("F") + S("F"), true, {}},
        {S("VORLAGEN") + S("F"), true, {}},
    };
    for (const Row &r : rows) {
        TMemoryStream s;
        s.WriteBuffer(r.Bytes);
        s.Seek(0, soBeginning);
        const TVorlagenInfos infos(Ident, Ext, s);
        EXPECT_EQ(infos.Loaded(), r.Loaded);
        EXPECT_EQ(infos.FillStrings(), r.Dirs);
    }
    TMemoryStream s;
    s.WriteBuffer(S("VORLAGEN") + S("T") + S("a") + S("T") + S(".jpg") + S("F") + S("F"));
    s.Seek(0, soBeginning);
    const TVorlagenInfos infos(Ident, Ext, s);
    EXPECT_EQ(infos.Dir(0)->Vorlage(0)->Name(), QString());
    EXPECT_EQ(infos.Dir(0)->Vorlage(0)->LayoutName(), QStringLiteral("CZN/a/.bzr"));
}

} // namespace

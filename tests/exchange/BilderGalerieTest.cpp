/*
 * Tests the picture gallery client from its key derivation up to downloads from a local content
 * server. A catalogue lists themes, each with a folder and numbered pictures; TBilderInfos reads
 * it from a given stream, or fetches it in deflated form from the server when built without one.
 * Pictures are packed as tag, version, length and data, then deflated and encrypted with the pass
 * phrase. The server tests must put the catalogue in place before building TBilderInfos, because
 * the constructor does the loading.
 */
#include "BilderGalerie.h"

#include "ContentServerEnvironment.h"
#include "CryptStuff.h"
#include "Filer.h"
#include "HTTPClientStuff.h"
#include "Stream.h"
#include "ZipLowLevel.h"
#include "ui/GalleryCatalogueBytes.h"

#include <QBuffer>
#include <QColor>
#include <QLocale>

namespace {

// Initialised before main, so the environment is registered before the tests run; gtest takes
// ownership of the object.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ContentServerEnvironment);

const QString PassPhrase = QStringLiteral("Galerie-Testschluss");

using TTheme = TGalleryTheme;

QByteArray Catalogue(const QString &Tag, int32_t Version, const std::vector<TTheme> &Themes,
                     bool Complete = true)
{
    return GalleryCatalogue(Tag, Version, Themes, QStringLiteral("1600 x 1200"), Complete);
}

TEST(GalleryKey, PinnedKeyAndKeyStream)
{
    // The derived key has 16 bytes, of which the first five carry key material and the remainder
    // stay zero.
    const auto key = DeriveRc4Key(PassPhrase.toLatin1());
    const std::array<uint8_t, 16> expected{0x07, 0x32, 0xff, 0xee, 0x1a, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(key, expected);
    // RC4 combines data and key stream by XOR, so encrypting zeros yields the key stream itself.
    QByteArray zeros(8, '\0');
    TCryptClass(PassPhrase).CryptBuffer(zeros.data(), zeros.size());
    EXPECT_EQ(zeros.toHex(' '), QByteArray("44 7b d4 ce 3b af 76 2b"));
}

TEST(GalleryPicture, CountMustFitTheBytesLeft)
{
    struct Row
    {
        int64_t Count;
        uint8_t Result;
    };
    // Five data bytes follow the count, so 5 fits and 6 is already one too many. The huge and the
    // negative count must be rejected as read errors as well, not used as a size.
    for (const Row &r : {Row{5, GalleryLoaded}, Row{6, GalleryReadError},
                         Row{int64_t(1) << 40, GalleryReadError}, Row{-1, GalleryReadError}}) {
        TMemoryStream inner;
        {
            TWriter w(inner);
            w.WriteString(QStringLiteral("XRMBILD"));
            w.WriteInteger(1);
            w.WriteInteger(r.Count);
            w.Write("hallo", 5);
        }
        TMemoryStream file;
        file.WriteBuffer(DeflateBuffer(inner.Memory(), int32_t(inner.Size())));
        // Packing deflates first and encrypts second, so unpacking has to decrypt before it
        // inflates. RC4 uses the same operation in both directions.
        TCryptClass(PassPhrase).CryptMemoryStream(file);
        TMemoryStream out;
        EXPECT_EQ(UnpackGalleryPicture(file, out, PassPhrase), r.Result) << r.Count;
        if (r.Result == GalleryLoaded)
            EXPECT_EQ(out.Bytes(), QByteArray("hallo"));
    }
}

TEST(GalleryCatalogue, ReadSortedAndChecked)
{
    TMemoryStream s;
    // The input is unsorted by theme and by picture number, "blumen" lacks its closing slash, and
    // one theme points to the parent folder. The result must be sorted without regard to case,
    // have the slash added and omit the ".." theme.
    s.WriteBuffer(Catalogue(QStringLiteral("XRMKAT"), 1,
                            {{QStringLiteral("tiere"), QStringLiteral("tiere/"), {{9, 1}, {7, 2}}},
                             {QStringLiteral("Blumen"), QStringLiteral("blumen"), {{123, 3}}},
                             {QStringLiteral("Böse"), QStringLiteral(".."), {{1, 1}}}}));
    s.Seek(0, soBeginning);
    const TBilderInfos infos(s);
    EXPECT_EQ(infos.LastResult(), xrmOK);
    EXPECT_EQ(infos.FillStrings(), QStringList({QStringLiteral("Blumen (1)"), QStringLiteral("tiere (2)")}));
    EXPECT_EQ(infos.Thema(0)->Dir(), QStringLiteral("blumen/"));
    EXPECT_EQ(infos.Thema(0)->Bild(0)->Name(), QStringLiteral("XRM000123"));
    TBilderThema *tiere = infos.FindThema(QStringLiteral("TIERE"));
    ASSERT_NE(tiere, nullptr);
    // Each pair starts with the picture number; 9 was written before 7, so index 0 now holds 7.
    EXPECT_EQ(tiere->Bild(0)->BildNr(), 7);
    EXPECT_EQ(tiere->FindBild(QStringLiteral("XRM000009")), tiere->Bild(1));
    EXPECT_EQ(tiere->FindBild(QStringLiteral("XRMabc")), nullptr);
    EXPECT_EQ(tiere->FindBild(QStringLiteral("XRM000008")), nullptr);
}

TEST(GalleryCatalogue, ReadResults)
{
    const std::vector<TTheme> one{{QStringLiteral("A"), QStringLiteral("a/"), {{1, 1}}}};
    struct Row
    {
        QByteArray Bytes;
        TXRMReadError Result;
        int32_t Themes;
    };
    // A wrong tag or version leaves no themes, but a catalogue that breaks off keeps the theme
    // already read and still reports the error. Empty input is a read error too, unlike a
    // catalogue absent from the server.
    const Row rows[] = {
        {Catalogue(QStringLiteral("XRMKAT"), 1, one), xrmOK, 1},
        {Catalogue(QStringLiteral("XRMKAX"), 1, one), xrmWrongID, 0},
        {Catalogue(QStringLiteral("XRMKAT"), 2, one), xrmWrongVers, 0},
        {Catalogue(QStringLiteral("XRMKAT"), 1, one, false), xrmReadError, 1},
        {QByteArray(), xrmReadError, 0},
    };
    for (const Row &r : rows) {
        TMemoryStream s;
        s.WriteBuffer(r.Bytes);
        s.Seek(0, soBeginning);
        const TBilderInfos infos(s);
        EXPECT_EQ(infos.LastResult(), r.Result);
        EXPECT_EQ(infos.Count(), r.Themes);
    }
}

// The size text uses the default locale, so the decimal comma expected below depends on this
// setting; TearDown returns to the C locale for the tests that follow.
class GermanLocale : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(GermanLocale, InfosInKilobytesUpTo896)
{
    TMemoryStream s;
    // Up to 896 KB the size is shown in KB. From 897 on it is divided by 1024: 897 / 1024 = 0.876,
    // shown as 0,88 MB.
    s.WriteBuffer(Catalogue(QStringLiteral("XRMKAT"), 1,
                            {{QStringLiteral("A"), QStringLiteral("a/"), {{1, 896}, {2, 897}, {3, 1024}}}}));
    s.Seek(0, soBeginning);
    const TBilderInfos infos(s);
    ASSERT_EQ(infos.Count(), 1);
    EXPECT_EQ(infos.Thema(0)->Bild(0)->GetInfos(), QStringLiteral("1600 x 1200  (ca. 896 KB)"));
    EXPECT_EQ(infos.Thema(0)->Bild(1)->GetInfos(), QStringLiteral("1600 x 1200  (ca. 0,88 MB)"));
    EXPECT_EQ(infos.Thema(0)->Bild(2)->GetInfos(), QStringLiteral("1600 x 1200  (ca. 1,00 MB)"));
}

class GalleryServer : public ContentServerTest
{
protected:
    void SetUp() override
    {
        ContentServerTest::SetUp();
        ServerAddresses().GalleryPassPhrase = PassPhrase;
        // The length is given explicitly and counts 14 text bytes plus the three control bytes.
        Server().Put(QStringLiteral("galerie/XRM000007.src"), QByteArray("picture bytes \x01\x02\x03", 17));
    }
    // Sets the pass phrase, tag and version with which the server packs its pictures, so a test
    // can make them disagree with what the client expects.
    void Config(const QString &Pass, const QString &Tag, int Version)
    {
        Server().Put(QStringLiteral("galerie/galerie.cfg"),
                     QStringLiteral("pass=%1\ntag=%2\nversion=%3\n").arg(Pass, Tag).arg(Version).toUtf8());
    }
    void PutCatalogue()
    {
        // Picture 7 matches the source file XRM000007 stored in SetUp.
        const QByteArray c = Catalogue(QStringLiteral("XRMKAT"), 1,
                                       {{QStringLiteral("Tiere"), QStringLiteral("tiere/"), {{7, 897}}}});
        Server().Put(QStringLiteral("galerie/katalog.xrc"), DeflateBuffer(c.constData(), int32_t(c.size())));
    }
};

TEST_F(GalleryServer, PicturesMadeByTheServerUnpackOrSayWhyNot)
{
    PutCatalogue();
    const TBilderInfos infos;
    ASSERT_EQ(infos.LastResult(), xrmOK);
    TGalerieBildInfo *bild = infos.FindThema(QStringLiteral("Tiere"))->FindBild(QStringLiteral("XRM000007"));
    ASSERT_NE(bild, nullptr);
    struct Row
    {
        QString Pass, Tag;
        int Version;
        uint8_t Result;
    };
    const Row rows[] = {
        {PassPhrase, QStringLiteral("XRMBILD"), 1, GalleryLoaded},
        {PassPhrase, QStringLiteral("XRMBILD"), 2, GalleryWrongVersion},
        {PassPhrase, QStringLiteral("XRMFALSCH"), 1, GalleryWrongTag},
        {QStringLiteral("Anderer-Schluessel!"), QStringLiteral("XRMBILD"), 1, GalleryReadError},
    };
    for (const Row &r : rows) {
        Config(r.Pass, r.Tag, r.Version);
        // Starts as null in each row, so a pointer from an earlier row cannot pass for a result.
        TMemoryStream *stream = nullptr;
        EXPECT_EQ(bild->GetQpkStream(stream), r.Result) << r.Tag.toStdString() << r.Version;
        if (r.Result == GalleryLoaded) {
            ASSERT_NE(stream, nullptr);
            EXPECT_EQ(stream->Bytes(), QByteArray("picture bytes \x01\x02\x03", 17));
            // Cached: the next call answers at once, whatever the server now holds.
            Config(r.Pass, r.Tag, 2);
            EXPECT_EQ(bild->GetQpkStream(stream), GalleryLoaded);
            // Empties the cache; otherwise the next row would get the picture already loaded and
            // never see its wrong version.
            infos.Thema(0)->FreePreviewImages();
        } else {
            // Nothing is kept after a failure, so the next call fetches again.
            EXPECT_EQ(stream, nullptr);
            EXPECT_EQ(bild->QpkStream(), nullptr);
        }
    }
}

TEST_F(GalleryServer, MissingCatalogueIsEmptyAndABombIsAReadError)
{
    Server().Remove(QStringLiteral("galerie/katalog.xrc"));
    {
        const TBilderInfos infos;
        EXPECT_EQ(infos.LastResult(), xrmOK);
        EXPECT_EQ(infos.Count(), 0);
    }
    // The catalogue is still removed here, so the read error comes from the fault alone; without
    // it the result would be xrmOK with no themes.
    Server().Put(QStringLiteral("fault.txt"), "bomb");
    const TBilderInfos bomb;
    EXPECT_EQ(bomb.LastResult(), xrmReadError);
}

TEST_F(GalleryServer, ThumbnailsDecodeOrStayEmpty)
{
    PutCatalogue();
    const TBilderInfos infos;
    TGalerieBildInfo *bild = infos.Thema(0)->Bild(0);
    QImage jpg(4, 3, QImage::Format_RGB32);
    jpg.fill(Qt::red);
    QByteArray bytes;
    {
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        // PNG is lossless, so the red pixel can be compared exactly. The file is served under a
        // .jpg name, so decoding must go by content rather than by extension.
        jpg.save(&b, "PNG");
    }
    // The path joins the theme folder, the picture name and the suffix _v.jpg, whereas the full
    // picture sources lie directly in galerie/.
    Server().Put(QStringLiteral("galerie/tiere/XRM000007_v.jpg"), bytes);
    const QImage &img = bild->GetJpgImage();
    ASSERT_EQ(img.size(), QSize(4, 3));
    EXPECT_EQ(QColor(img.pixel(2, 1)), QColor(Qt::red));
    // Picture 8 gets a source file but no thumbnail in leer/, so its image must stay null.
    Server().Put(QStringLiteral("galerie/XRM000008.src"), "x");
    const QByteArray c =
        Catalogue(QStringLiteral("XRMKAT"), 1, {{QStringLiteral("T"), QStringLiteral("leer/"), {{8, 1}}}});
    TMemoryStream s;
    s.WriteBuffer(c);
    s.Seek(0, soBeginning);
    const TBilderInfos other(s);
    EXPECT_TRUE(other.Thema(0)->Bild(0)->GetJpgImage().isNull());
}

} // namespace

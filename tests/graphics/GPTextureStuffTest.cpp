#include "GPTextureStuff.h"
#include "StrukturMuster.h"

#include "Basics.h"
#include "Exceptions.h"
#include "Filer.h"
#include "GdiPStuffTestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB White = 0xFFFFFFFF;

QByteArray HexBytes(QByteArray text)
{
    return QByteArray::fromHex(text.replace(' ', ""));
}

TMemoryStream StreamOf(const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    stream.SetPosition(0);
    return stream;
}

// An 8 x 4 tile: the left half red, the right half blue; or one colour.
QByteArray TileBytes(const char *format, ARGB left = Red, ARGB right = Blue)
{
    QImage image(8, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, x < 4 ? left : right);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void WriteFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class TextureLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        InitGPTextureStuff();
    }
    void TearDown() override { DoneGPTextureStuff(); }

    QString Path(const QString &name) const { return Dir.path() + u'/' + name; }
    // The library over the test folder, waited for.
    void LoadFolder()
    {
        LoadTextureLibrary(Dir.path() + u'/', TileSuffixes());
        TextureLibrary()->WaitForLoad();
    }
    QStringList Names()
    {
        TStringItems<TGPTexture> items;
        TextureLibrary()->FillItems(items);
        QStringList names;
        for (const auto &item : items)
            names << item.Text;
        return names;
    }

    QTemporaryDir Dir;
};

// ---- records ----

// true, hash 0x80000001 as Int64, name "ab", file name "ab.bmp", size 5 as Int8, five raw bytes, false.
const char *const EmbeddedTexture =
    "09 13 0100008000000000 06 02 6162 06 06 61622e626d70 02 05 0102030405 08";

TEST_F(TextureLibraryTest, EmbeddedListReadsAndWritesByteExactly)
{
    TMemoryStream in = StreamOf(HexBytes(EmbeddedTexture));
    TReader reader(in);
    TextureLibrary()->Read(reader);
    EXPECT_EQ(in.BytesLeft(), 0);

    TGPTexture *texture = TextureLibrary()->FindTexture(QStringLiteral("ab"));
    ASSERT_NE(texture, NoTexture());
    EXPECT_EQ(texture->Hash(), 0x80000001u);
    EXPECT_EQ(texture->Size(), 5);
    EXPECT_EQ(texture->Filename(), QStringLiteral("ab.bmp"));

    // Nothing marks a texture, so a plain write is the closing false alone.
    TMemoryStream out;
    TWriter writer(out);
    TextureLibrary()->Write(writer);
    EXPECT_EQ(out.Bytes(), HexBytes("08"));

    texture->SetUsed(true);
    TMemoryStream marked;
    TWriter markedWriter(marked);
    TextureLibrary()->Write(markedWriter);
    EXPECT_EQ(marked.Bytes(), HexBytes(EmbeddedTexture));

    TextureLibrary()->ResetUsed();
    EXPECT_FALSE(texture->Used());
}

TEST_F(TextureLibraryTest, ReferenceRecordsByteExactly)
{
    TMemoryStream in = StreamOf(HexBytes(EmbeddedTexture));
    TReader reader(in);
    TextureLibrary()->Read(reader);
    TGPTexture *texture = TextureLibrary()->GetItem(0x80000001u, 5);
    ASSERT_NE(texture, NoTexture());

    struct Case
    {
        TGPTexture *Texture;
        const char *Hex;
    } cases[] = {
        {texture, "13 0100008000000000 02 05"},
        {NoTexture(), "02 00 02 00"},
    };
    for (const Case &c : cases) {
        TMemoryStream out;
        TWriter writer(out);
        c.Texture->WriteIdent(writer);
        EXPECT_EQ(out.Bytes(), HexBytes(c.Hex)) << c.Hex;

        TMemoryStream back = StreamOf(out.Bytes());
        TReader backReader(back);
        EXPECT_EQ(TextureLibrary()->GetItem(backReader), c.Texture) << c.Hex;
    }
}

TEST_F(TextureLibraryTest, DamagedEmbeddedSizeIsRefusedBeforeAllocation)
{
    // The size claims 0x7FFFFFFF bytes where five follow.
    TMemoryStream in = StreamOf(HexBytes("09 02 01 06 01 61 06 01 61 04 ffffff7f 0102030405 08"));
    TReader reader(in);
    EXPECT_THROW(TextureLibrary()->Read(reader), EReadError);
    EXPECT_EQ(TextureLibrary()->Count(), 0);
}

// ---- content identity ----

TEST_F(TextureLibraryTest, IdentityIsChecksumAndByteCount)
{
    // Words 1, 2 and 3 sum to 6; the tail byte beyond the last whole word does not count.
    const QByteArray bytes = HexBytes("01000000 02000000 03000000 ff");
    WriteFile(Path(QStringLiteral("w.png")), bytes);
    TGPTexture *texture = TextureLibrary()->AddItem(Path(QStringLiteral("w.png")));
    EXPECT_EQ(texture->Hash(), 6u);
    EXPECT_EQ(texture->Size(), 13);
    EXPECT_EQ(texture->Name(), QStringLiteral("w"));
    EXPECT_EQ(texture->Filename(), QStringLiteral("w.png"));

    EXPECT_EQ(TextureLibrary()->GetItem(6u, 13), texture);
    EXPECT_EQ(TextureLibrary()->GetItem(StreamOf(bytes)), texture);
    EXPECT_EQ(TextureLibrary()->GetItem(6u, 12), NoTexture());
    EXPECT_EQ(TextureLibrary()->GetItem(7u, 13), NoTexture());
}

TEST_F(TextureLibraryTest, RenamedFileIsFoundAgainByItsReference)
{
    WriteFile(Path(QStringLiteral("Marmor.png")), TileBytes("PNG"));
    LoadFolder();
    TMemoryStream reference;
    TWriter writer(reference);
    TextureLibrary()->FindTexture(QStringLiteral("Marmor"))->WriteIdent(writer);

    // The next run finds the file under another name.
    DoneGPTextureStuff();
    InitGPTextureStuff();
    ASSERT_TRUE(QFile::rename(Path(QStringLiteral("Marmor.png")), Path(QStringLiteral("Stein.png"))));
    LoadFolder();

    reference.SetPosition(0);
    TReader reader(reference);
    TGPTexture *found = TextureLibrary()->GetItem(reader);
    ASSERT_NE(found, NoTexture());
    EXPECT_EQ(found->Name(), QStringLiteral("Stein"));
}

TEST_F(TextureLibraryTest, IdenticalFilesStayTwoItems)
{
    const QByteArray bytes = TileBytes("PNG");
    WriteFile(Path(QStringLiteral("a.png")), bytes);
    WriteFile(Path(QStringLiteral("b.png")), bytes);
    LoadFolder();
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    TGPTexture *found = TextureLibrary()->GetItem(StreamOf(bytes));
    EXPECT_TRUE(found->Name() == QStringLiteral("a") || found->Name() == QStringLiteral("b"));
}

TEST_F(TextureLibraryTest, NamesAreFoundWhateverTheirCase)
{
    WriteFile(Path(QStringLiteral("Holz hell.png")), TileBytes("PNG"));
    WriteFile(Path(QStringLiteral("apfel.png")), TileBytes("PNG", Red, Red));
    LoadFolder();
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("apfel"), QStringLiteral("Holz hell")}));
    EXPECT_EQ(TextureLibrary()->FindTexture(QStringLiteral("HOLZ HELL"))->Name(),
              QStringLiteral("Holz hell"));
    EXPECT_EQ(TextureLibrary()->FindTexture(QStringLiteral("Holz")), NoTexture());
    EXPECT_EQ(GetTextureImage(QStringLiteral("Holz")), nullptr);
    const std::unique_ptr<TGPImage> image = GetTextureImage(QStringLiteral("holz hell"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 8u);
}

// ---- documents ----

TEST_F(TextureLibraryTest, ReadingADocumentAddsOnlyTilesTheLibraryLacks)
{
    // The library holds "Eigen" with identity (0x80000001, 5) under another name.
    WriteFile(Path(QStringLiteral("Eigen.gif")), HexBytes("0100008000"));
    TextureLibrary()->AddItem(Path(QStringLiteral("Eigen.gif")));
    // The document carries that tile as "ab" and a second one, "cd", of bytes 02 00 00 00.
    const QByteArray document = HexBytes(QByteArray(EmbeddedTexture).chopped(2) +
                                         " 09 02 02 06 02 6364 06 06 63642e706e67 02 04 02000000 08");
    ASSERT_EQ(TextureLibrary()->FindTexture(QStringLiteral("Eigen"))->Hash(), 0x80000001u);

    TMemoryStream in = StreamOf(document);
    TReader reader(in);
    TextureLibrary()->Read(reader);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("cd"), QStringLiteral("Eigen")}));
    EXPECT_EQ(TextureLibrary()->GetItem(0x80000001u, 5)->Name(), QStringLiteral("Eigen"));
    EXPECT_EQ(TextureLibrary()->GetItem(2u, 4)->Name(), QStringLiteral("cd"));
}

// ---- the scan ----

TEST_F(TextureLibraryTest, ScanTakesSubfoldersAndOnlyTheStartUpSuffixes)
{
    for (const char *name :
         {"a.png", "b.bmp", "Unter/c.jpg", "Unter/Tiefer/d.gif", "e.JPG", "f.txt", "g", ".h.png"})
        WriteFile(Path(QString::fromUtf8(name)), TileBytes("PNG"));
    LoadFolder();
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                    QStringLiteral("d")}));
}

TEST_F(TextureLibraryTest, UnreadableFileIsSkippedAndTheScanGoesOn)
{
    WriteFile(Path(QStringLiteral("a.png")), TileBytes("PNG"));
    // Readable by nobody but the super-user.
    WriteFile(Path(QStringLiteral("b_locked.png")), TileBytes("PNG"));
    QFile::setPermissions(Path(QStringLiteral("b_locked.png")), QFileDevice::Permissions());
    // Larger than a document's 32-bit byte count can hold; sparse, so it takes no room.
    {
        QFile huge(Path(QStringLiteral("c_huge.png")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(3) << 30));
    }
    WriteFile(Path(QStringLiteral("d.png")), TileBytes("PNG"));
    WriteFile(Path(QStringLiteral("Unter/e.png")), TileBytes("PNG"));
    LoadFolder();

    QStringList expected{QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("e")};
    if (geteuid() == 0)
        expected.insert(1, QStringLiteral("b_locked"));
    EXPECT_EQ(Names(), expected);
}

TEST_F(TextureLibraryTest, SymbolicLinkLoopsAreNotFollowed)
{
    WriteFile(Path(QStringLiteral("a.png")), TileBytes("PNG"));
    WriteFile(Path(QStringLiteral("Unter/b.png")), TileBytes("PNG"));
    ASSERT_TRUE(QFile::link(Dir.path(), Path(QStringLiteral("Unter/Zurueck"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("Unter")), Path(QStringLiteral("Unter/Selbst"))));
    LoadFolder();
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(TextureLibraryTest, SeveralFoldersAreScannedInTurn)
{
    QTemporaryDir user;
    WriteFile(Path(QStringLiteral("geteilt.png")), TileBytes("PNG"));
    WriteFile(user.path() + QStringLiteral("/eigen.png"), TileBytes("PNG", Blue, Blue));
    LoadTextureLibrary(QStringList{Dir.path(), user.path()}, TileSuffixes());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("eigen"), QStringLiteral("geteilt")}));
}

// ---- the loading thread and its lock ----

TEST_F(TextureLibraryTest, LookupsWaitForTheWholeScan)
{
    constexpr int Files = 120;
    for (int i = 0; i < Files; ++i)
        WriteFile(Path(QStringLiteral("Ordner%1/t%2.png").arg(i % 7).arg(i)),
                  TileBytes("PNG", Red, ARGB(0xFF000000 | i)));
    LoadTextureLibrary(Dir.path(), TileSuffixes());

    // Another thread looks up while the scan may still run; it must see the finished library.
    std::atomic<bool> foundLast{false};
    std::atomic<int> seen{0};
    std::thread lookup([&] {
        foundLast = TextureLibrary()->FindTexture(QStringLiteral("t%1").arg(Files - 1)) != NoTexture();
        seen = TextureLibrary()->Count();
    });
    EXPECT_EQ(TextureLibrary()->Count(), Files);
    lookup.join();
    EXPECT_TRUE(foundLast);
    EXPECT_EQ(seen, Files);
}

TEST_F(TextureLibraryTest, ShutDownWhileLoadingJoinsTheThread)
{
    for (int i = 0; i < 40; ++i)
        WriteFile(Path(QStringLiteral("t%1.png").arg(i)), TileBytes("PNG"));
    LoadTextureLibrary(Dir.path(), TileSuffixes());
    DoneGPTextureStuff();
    EXPECT_EQ(TextureLibrary(), nullptr);
    InitGPTextureStuff();
    EXPECT_EQ(TextureLibrary()->Count(), 0);
}

TEST_F(TextureLibraryTest, ALoadEmptiesTheLibraryFirst)
{
    TMemoryStream in = StreamOf(HexBytes(EmbeddedTexture));
    TReader reader(in);
    TextureLibrary()->Read(reader);
    WriteFile(Path(QStringLiteral("a.png")), TileBytes("PNG"));
    LoadFolder();
    EXPECT_EQ(Names(), QStringList{QStringLiteral("a")});
}

// ---- painting ----

class TexturePaintTest : public TextureLibraryTest
{
protected:
    ARGB At(INT x, INT y) { return PixelAt(*Bitmap, x, y); }
    void Clear()
    {
        TGPGraphics graphics(Bitmap.get());
        graphics.Clear(White);
    }

    std::unique_ptr<TGPBitmap> Bitmap = SolidBitmap(16, 16, White);
};

TEST_F(TexturePaintTest, TilesRepeatAndTurnOnlyForThatCall)
{
    WriteFile(Path(QStringLiteral("rb.png")), TileBytes("PNG"));
    TGPTexture *texture = TextureLibrary()->AddItem(Path(QStringLiteral("rb.png")));

    struct Case
    {
        bool Kippen;
        INT X, Y;
        ARGB Expected;
    } cases[] = {
        {false, 1, 1, Red},
        {false, 5, 1, Blue},
        {false, 9, 6, Red},
        {false, 13, 13, Blue},
        // Turned, the halves follow each other downwards.
        {true, 1, 1, Red},
        {true, 1, 5, Blue},
        {true, 5, 1, Red},
        {true, 9, 13, Blue},
    };
    for (bool kippen : {false, true, false}) {
        Clear();
        {
            TGPGraphics graphics(Bitmap.get());
            texture->Fill(&graphics, TGPRectF{0, 0, 16, 16}, kippen);
        }
        for (const Case &c : cases) {
            if (c.Kippen == kippen) {
                EXPECT_TRUE(SameColor(At(c.X, c.Y), c.Expected))
                    << kippen << " at " << c.X << "," << c.Y << ": " << std::hex << At(c.X, c.Y);
            }
        }
    }
}

TEST_F(TexturePaintTest, PathFillStaysInsideThePath)
{
    WriteFile(Path(QStringLiteral("rb.png")), TileBytes("PNG"));
    TGPTexture *texture = TextureLibrary()->AddItem(Path(QStringLiteral("rb.png")));
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{0, 0, 8, 8});
    {
        TGPGraphics graphics(Bitmap.get());
        texture->Fill(&graphics, &path, false);
    }
    EXPECT_TRUE(SameColor(At(1, 1), Red));
    EXPECT_TRUE(SameColor(At(5, 5), Blue));
    EXPECT_TRUE(SameColor(At(12, 12), White));
}

TEST_F(TexturePaintTest, MissingTextureFillsGrey)
{
    {
        TGPGraphics graphics(Bitmap.get());
        TextureLibrary()->GetItem(1u, 1)->Fill(&graphics, TGPRectF{0, 0, 8, 8}, true);
    }
    EXPECT_TRUE(SameColor(At(3, 3), 0xFF808080));
    EXPECT_EQ(NoTexture()->Name(), QStringLiteral("(Keine Textur)"));
    EXPECT_EQ(NoTexture()->Image(), nullptr);
}

TEST_F(TexturePaintTest, DrawStretchesThePictureOnce)
{
    WriteFile(Path(QStringLiteral("rb.bmp")), TileBytes("BMP"));
    TGPTexture *texture = TextureLibrary()->AddItem(Path(QStringLiteral("rb.bmp")));
    {
        TMyGraphics graphics(Bitmap.get());
        texture->Draw(&graphics, TGPRectF{0, 0, 16, 16});
    }
    EXPECT_TRUE(SameColor(At(2, 8), Red));
    EXPECT_TRUE(SameColor(At(6, 8), Red));
    EXPECT_TRUE(SameColor(At(10, 8), Blue));
    EXPECT_TRUE(SameColor(At(14, 8), Blue));
}

TEST_F(TexturePaintTest, UndecodableFileIsAnItemThatPaintsNothing)
{
    WriteFile(Path(QStringLiteral("kaputt.png")), QByteArray("kein Bild"));
    LoadFolder();
    TGPTexture *texture = TextureLibrary()->FindTexture(QStringLiteral("kaputt"));
    ASSERT_NE(texture, NoTexture());
    {
        TGPGraphics graphics(Bitmap.get());
        texture->Fill(&graphics, TGPRectF{0, 0, 16, 16}, false);
    }
    EXPECT_TRUE(SameColor(At(4, 4), White));
}

// ---- folders and start-up ----

// The folders are fixed on first use, so the test's own data home is set before that.
class TileFoldersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Home = new QTemporaryDir;
        qputenv("XDG_DATA_HOME", (Home->path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (Home->path() + QStringLiteral("/config")).toUtf8());
    }
    static void TearDownTestSuite()
    {
        delete Home;
        Home = nullptr;
    }
    void SetUp() override
    {
        InitGPTextureStuff();
        InitStrukturMuster();
    }
    void TearDown() override
    {
        DoneStrukturMuster();
        DoneGPTextureStuff();
    }

    static inline QTemporaryDir *Home = nullptr;
};

TEST_F(TileFoldersTest, UserTexturesLieBesideTheSharedOnes)
{
    const QString data = Home->path() + QStringLiteral("/data/");
    EXPECT_EQ(FillPatternFolder(),
              data + QStringLiteral("Gemeinsame Dateien/Q+S Zovan/Gemeinsame Dateien/Füllmuster/"));
    EXPECT_EQ(StructureFolder(),
              data + QStringLiteral("Gemeinsame Dateien/Q+S Zovan/Gemeinsame Dateien/Strukturen/"));
    EXPECT_EQ(UserFillPatternFolder(), data + QStringLiteral("Q+S Zovan/Füllmuster/"));
}

TEST_F(TileFoldersTest, StartUpLoadsBothTextureFoldersAndTheStructures)
{
    WriteFile(FillPatternFolder() + QStringLiteral("Texturen/Marmor.jpg"), TileBytes("JPG"));
    WriteFile(UserFillPatternFolder() + QStringLiteral("Eigenes.png"), TileBytes("PNG", Blue, Blue));
    WriteFile(StructureFolder() + QStringLiteral("Leinen.png"), TileBytes("PNG", Red, Red));
    LoadTileLibraries();
    TStringItems<TGPTexture> items;
    TextureLibrary()->FillItems(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text, QStringLiteral("Eigenes"));
    EXPECT_EQ(items[1].Text, QStringLiteral("Marmor"));
    ASSERT_EQ(StructureLibrary()->Count(), 1);
    EXPECT_EQ(StructureLibrary()->Items(0)->Name(), QStringLiteral("Leinen.png"));
}

} // namespace

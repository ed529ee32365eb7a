#include "StrukturMuster.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GdiPStuffTestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Black = 0xFF000000;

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

// A 4 x 4 tile, black in its top left pixel quarter and transparent elsewhere.
QByteArray TileBytes(ARGB corner = Black)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            image.setPixel(x, y, corner);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The grid row of the fill dialog as the library sees it.
class RecordingGrid : public IStructureGrid
{
public:
    void SetVisible(bool Visible) override { ShownState = Visible ? 1 : 0; }
    void SetColCount(int32_t Count) override { Cells.assign(static_cast<size_t>(Count), nullptr); }
    void SetCellObject(int32_t Col, int32_t Row, TStruktur *Struktur) override
    {
        EXPECT_EQ(Row, 0);
        Cells.at(static_cast<size_t>(Col)) = Struktur;
    }

    int ShownState = -1;
    std::vector<TStruktur *> Cells;
};

class StructureLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        InitStrukturMuster();
    }
    void TearDown() override { DoneStrukturMuster(); }

    QString Path(const QString &name) const { return Dir.path() + u'/' + name; }
    void WriteFile(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList Names() const
    {
        QStringList names;
        for (int32_t i = 0; i < StructureLibrary()->Count(); ++i)
            names << StructureLibrary()->Items(i)->Name();
        return names;
    }
    QByteArray Written(const std::function<void(TWriter &)> &write) const
    {
        TMemoryStream out;
        TWriter writer(out);
        write(writer);
        return out.Bytes();
    }

    QTemporaryDir Dir;
};

// true, hash 0x80000001 as Int64, size 5 as Int8, five raw bytes, false.
const char *const EmbeddedStructure = "09 13 0100008000000000 02 05 0102030405 08";

TEST_F(StructureLibraryTest, EmbeddedListReadsAndWritesByteExactly)
{
    TMemoryStream in = StreamOf(HexBytes(EmbeddedStructure));
    TReader reader(in);
    StructureLibrary()->Read(reader);
    EXPECT_EQ(in.BytesLeft(), 0);

    TStruktur *struktur = StructureLibrary()->GetItem(0x80000001u, 5);
    ASSERT_NE(struktur, NoStructure());
    EXPECT_TRUE(struktur->Name().isEmpty());

    EXPECT_EQ(Written([](TWriter &w) { StructureLibrary()->Write(w); }), HexBytes("08"));
    struktur->SetUsed(true);
    EXPECT_EQ(Written([](TWriter &w) { StructureLibrary()->Write(w); }), HexBytes(EmbeddedStructure));
    StructureLibrary()->ResetUsed();
    EXPECT_EQ(Written([](TWriter &w) { StructureLibrary()->Write(w); }), HexBytes("08"));
}

TEST_F(StructureLibraryTest, ReferenceRecords)
{
    TMemoryStream in = StreamOf(HexBytes(EmbeddedStructure));
    TReader reader(in);
    StructureLibrary()->Read(reader);
    TStruktur *struktur = StructureLibrary()->GetItem(0x80000001u, 5);

    EXPECT_EQ(Written([&](TWriter &w) { struktur->WriteIdent(w); }), HexBytes("13 0100008000000000 02 05"));
    EXPECT_EQ(Written([](TWriter &w) { NoStructure()->WriteIdent(w); }), HexBytes("02 00 02 00"));

    struct Case
    {
        const char *Hex;
        TStruktur *Expected;
    } cases[] = {
        {"13 0100008000000000 02 05", struktur},
        {"02 00 02 00", NoStructure()},
        // (12345, 0) and (0, 5) need no lookup.
        {"03 3930 02 00", NoStructure()},
        {"02 00 02 05", NoStructure()},
        {"13 0100008000000000 02 06", NoStructure()},
    };
    for (const Case &c : cases) {
        TMemoryStream ref = StreamOf(HexBytes(c.Hex));
        TReader refReader(ref);
        EXPECT_EQ(StructureLibrary()->GetItem(refReader), c.Expected) << c.Hex;
        EXPECT_EQ(ref.BytesLeft(), 0) << c.Hex;
    }
}

TEST_F(StructureLibraryTest, ReadingADocumentKeepsTheLibrarysItem)
{
    WriteFile(QStringLiteral("Leinen.png"), HexBytes("0100008000"));
    TStruktur *own = StructureLibrary()->AddItem(Path(QStringLiteral("Leinen.png")));
    ASSERT_EQ(own->Hash(), 0x80000001u);

    // The same tile, and one the library lacks (hash 2, bytes 02 00 00 00).
    TMemoryStream in =
        StreamOf(HexBytes(QByteArray(EmbeddedStructure).chopped(2) + " 09 02 02 02 04 02000000 08"));
    TReader reader(in);
    StructureLibrary()->Read(reader);
    EXPECT_EQ(StructureLibrary()->Count(), 2);
    EXPECT_EQ(StructureLibrary()->GetItem(0x80000001u, 5), own);
    EXPECT_NE(StructureLibrary()->GetItem(2u, 4), NoStructure());
}

TEST_F(StructureLibraryTest, DamagedEmbeddedSizeIsRefused)
{
    TMemoryStream in = StreamOf(HexBytes("09 02 01 04 ffffff7f 0102 08"));
    TReader reader(in);
    EXPECT_THROW(StructureLibrary()->Read(reader), EReadError);
    EXPECT_EQ(StructureLibrary()->Count(), 0);
}

TEST_F(StructureLibraryTest, LoadTakesTheFolderItselfSuffixBySuffix)
{
    for (const char *name : {"b.png", "a.jpg", "C.BMP", "x.txt", "Unter/d.png"})
        WriteFile(QString::fromUtf8(name), TileBytes(ARGB(0xFF000000 | uint8_t(name[0]))));
    QDir().mkpath(Path(QStringLiteral("Ordner.png")));
    // Unreadable: larger than the 32-bit byte count of a document (sparse, no room taken).
    {
        QFile huge(Path(QStringLiteral("riesig.png")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(3) << 30));
    }
    WriteFile(QStringLiteral("z.png"), TileBytes(White));

    StructureLibrary()->Load(Dir.path(),
                             {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png")});
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("C.BMP"),
                                    QStringLiteral("z.png")}));

    StructureLibrary()->Load(Dir.path(), {QStringLiteral("gif")});
    EXPECT_EQ(StructureLibrary()->Count(), 0);
}

TEST_F(StructureLibraryTest, FillGridShowsOneColumnPerStructureInNameOrder)
{
    RecordingGrid grid;
    StructureLibrary()->FillGrid(grid);
    EXPECT_EQ(grid.ShownState, 0);

    WriteFile(QStringLiteral("b.png"), TileBytes(0xFF000001));
    WriteFile(QStringLiteral("A.png"), TileBytes(0xFF000002));
    TStruktur *b = StructureLibrary()->AddItem(Path(QStringLiteral("b.png")));
    TStruktur *a = StructureLibrary()->AddItem(Path(QStringLiteral("A.png")));
    StructureLibrary()->FillGrid(grid);
    EXPECT_EQ(grid.ShownState, 1);
    EXPECT_EQ(grid.Cells, (std::vector<TStruktur *>{a, b}));

    StructureLibrary()->Delete(a);
    StructureLibrary()->FillGrid(grid);
    EXPECT_EQ(grid.Cells, (std::vector<TStruktur *>{b}));
}

TEST_F(StructureLibraryTest, FillTilesTheStructureAndNoStructurePaintsNothing)
{
    WriteFile(QStringLiteral("Punkte.png"), TileBytes());
    TStruktur *struktur = StructureLibrary()->AddItem(Path(QStringLiteral("Punkte.png")));

    auto bitmap = SolidBitmap(12, 12, White);
    {
        TGPGraphics graphics(bitmap.get());
        NoStructure()->Fill(&graphics, TGPRectF{0, 0, 12, 12}, false);
        TMyGraphics surface(bitmap.get());
        NoStructure()->Draw(&surface, TGPRectF{0, 0, 12, 12});
    }
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 0, 0), White));

    {
        TGPGraphics graphics(bitmap.get());
        struktur->Fill(&graphics, TGPRectF{0, 0, 12, 12}, false);
    }
    struct Case
    {
        INT X, Y;
        ARGB Expected;
    } cases[] = {{0, 0, Black}, {1, 1, Black}, {2, 2, White}, {4, 0, Black}, {9, 8, Black}, {7, 7, White}};
    for (const Case &c : cases)
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, c.X, c.Y), c.Expected)) << c.X << "," << c.Y;
}

} // namespace

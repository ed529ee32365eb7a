#include "GdiPStuffTestSupport.h"

#include "Exceptions.h"
#include "QpkStuff.h"
#include "Stream.h"
#include "ZipLowLevel.h"

#include <QTemporaryDir>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

// A 3 × 2 picture with a different colour in every pixel.
std::unique_ptr<TGPBitmap> Colourful()
{
    auto bitmap = std::make_unique<TGPBitmap>(3, 2, PixelFormat32bppARGB);
    const ARGB colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFF808080};
    for (int i = 0; i < 6; ++i)
        bitmap->SetPixel(i % 3, i / 3, colors[i]);
    return bitmap;
}

void ExpectSamePixels(TGPBitmap &a, TGPBitmap &b)
{
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    ASSERT_EQ(a.GetHeight(), b.GetHeight());
    for (INT y = 0; y < static_cast<INT>(a.GetHeight()); ++y)
        for (INT x = 0; x < static_cast<INT>(a.GetWidth()); ++x)
            EXPECT_TRUE(SameColor(PixelAt(a, x, y), PixelAt(b, x, y), 0)) << x << "," << y;
}

QByteArray Le16(uint16_t v)
{
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8));
}

QByteArray Le32(int32_t v)
{
    return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(uint32_t(v) >> 16));
}

QByteArray BmpOf(TGPBitmap *bitmap)
{
    TMemoryStream s;
    EXPECT_EQ(SaveBitmapAsBmp(bitmap, s), Ok);
    return s.Bytes();
}

// A file built field by field: header block and data scrambled with one keystream seeded from L.
QByteArray BuildFile(uint8_t version, const QByteArray &text, uint16_t reserved, const QByteArray &skipped,
                     const QByteArray &headerSkipped, const QByteArray &zlibData)
{
    QByteArray header = Le16(static_cast<uint16_t>(text.size())) + text +
                        Le16(static_cast<uint16_t>(headerSkipped.size())) + headerSkipped +
                        Le32(static_cast<int32_t>(zlibData.size()));
    QByteArray data = zlibData;
    const int32_t l = static_cast<int32_t>(header.size() + data.size());
    uint64_t state = version == 1 ? SeedKeystreamV1(l) : SeedKeystreamV2(l);
    XorKeystream(version, state, header.data(), header.size());
    XorKeystream(version, state, data.data(), data.size());
    return QByteArray(1, char(version)) + Le32(l) + Le16(reserved) + Le16(static_cast<uint16_t>(skipped.size())) +
           skipped + Le16(static_cast<uint16_t>(header.size())) + header + data;
}

QByteArray Utf16Bytes(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

} // namespace

TEST(QpkKeystream, KnownKeyBytesForEveryBuild)
{
    // Worked out separately with exact integers for the seed 0x00011234 (only its low word counts).
    const struct
    {
        uint8_t version;
        const char *keys;
    } cases[] = {{1, "3a1c4864beeabdf9"}, {2, "d49e46a77fb2f2a9"}};
    for (const auto &c : cases) {
        uint64_t state = c.version == 1 ? SeedKeystreamV1(0x00011234) : SeedKeystreamV2(0x00011234);
        QByteArray keys;
        for (int i = 0; i < 8; ++i)
            keys.append(static_cast<char>(c.version == 1 ? NextKeyByteV1(state) : NextKeyByteV2(state)));
        EXPECT_EQ(keys.toHex(), QByteArray(c.keys)) << int(c.version);
    }
}

TEST(QpkImage, SavedAndLoadedGivesTheSamePixelsVersionTwoAndHalfTheText)
{
    auto original = Colourful();
    TQPKImage qpk;
    EXPECT_EQ(qpk.Version(), 2);
    qpk.SetCopyright(QStringLiteral("ABCDEFGH"));
    qpk.Assign(original.get());
    TMemoryStream file;
    qpk.SaveToStream(file);
    EXPECT_EQ(static_cast<uint8_t>(file.Bytes()[0]), 2);

    file.SetPosition(0);
    TQPKImage loaded;
    loaded.LoadFromStream(file);
    EXPECT_EQ(loaded.Version(), 2);
    EXPECT_EQ(loaded.Copyright(), QStringLiteral("ABCD"));
    ExpectSamePixels(*original, *loaded.Bitmap());

    // Written again with the same text, the file is the same to the byte.
    loaded.SetCopyright(QStringLiteral("ABCDEFGH"));
    TMemoryStream again;
    loaded.SaveToStream(again);
    EXPECT_EQ(again.Bytes(), file.Bytes());
}

TEST(QpkImage, SkippedFieldsAreIgnoredInBothVersions)
{
    auto original = Colourful();
    const QByteArray zlib = DeflateBuffer(BmpOf(original.get()).constData(), BmpOf(original.get()).size());
    for (uint8_t version : {uint8_t(1), uint8_t(2)}) {
        const QByteArray file = BuildFile(version, Utf16Bytes(QStringLiteral("Zo")), 0xBEEF, QByteArray("xyz"),
                                          QByteArray("\x01\x02", 2), zlib);
        TMemoryStream s;
        s.WriteBuffer(file);
        s.SetPosition(0);
        TQPKImage qpk;
        qpk.LoadFromStream(s);
        EXPECT_EQ(qpk.Version(), version);
        EXPECT_EQ(qpk.Copyright(), QStringLiteral("Zo"));
        ExpectSamePixels(*original, *qpk.Bitmap());
    }
}

TEST(QpkImage, ReadFromVersionOneIsWrittenAsVersionTwo)
{
    auto original = Colourful();
    const QByteArray bmp = BmpOf(original.get());
    TMemoryStream s;
    s.WriteBuffer(BuildFile(1, QByteArray(), 0, QByteArray(), QByteArray(), DeflateBuffer(bmp.constData(), bmp.size())));
    s.SetPosition(0);
    TQPKImage qpk;
    qpk.LoadFromStream(s);
    TMemoryStream out;
    qpk.SaveToStream(out);
    EXPECT_EQ(static_cast<uint8_t>(out.Bytes()[0]), 2);
    out.SetPosition(0);
    TQPKImage back;
    back.LoadFromStream(out);
    ExpectSamePixels(*original, *back.Bitmap());
}

TEST(QpkImage, DamagedFilesRaiseAndKeepThePicture)
{
    auto original = Colourful();
    const QByteArray bmp = BmpOf(original.get());
    const QByteArray zlib = DeflateBuffer(bmp.constData(), bmp.size());
    const QByteArray good = BuildFile(2, QByteArray(), 0, QByteArray(), QByteArray(), zlib);

    QByteArray bigC = good;
    {
        // C claims more bytes than the file holds: rebuilt with a lying size field.
        QByteArray header = Le16(0) + Le16(0) + Le32(0x7FFFFFF0);
        const int32_t l = header.size() + zlib.size();
        uint64_t state = SeedKeystreamV2(l);
        XorKeystream(2, state, header.data(), header.size());
        bigC = QByteArray(1, 2) + Le32(l) + Le16(0) + Le16(0) + Le16(header.size()) + header + zlib;
    }
    QByteArray notZlib = BuildFile(2, QByteArray(), 0, QByteArray(), QByteArray(), QByteArray(40, 'z'));
    QByteArray notBmp = BuildFile(2, QByteArray(), 0, QByteArray(), QByteArray(),
                                  DeflateBuffer("no picture", 10));
    QByteArray shortHeader = QByteArray(1, 2) + Le32(3) + Le16(0) + Le16(0) + Le16(3) + QByteArray(3, 'h');

    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *message; // part of the German message, or nullptr for the zlib error
    };
    const Case cases[] = {
        {"version 3", QByteArray(1, 3) + good.mid(1), "Version 3 kann nicht gelesen werden!"},
        {"version 0", QByteArray(1, 0) + good.mid(1), "Version 0 kann nicht gelesen werden!"},
        {"cut inside the data", good.left(good.size() - 5), "beschädigt"},
        {"cut inside the header", good.left(8), "Stream-Lesefehler"},
        {"data size beyond the end", bigC, "beschädigt"},
        {"header block too short", shortHeader, "beschädigt"},
        {"data not compressed", notZlib, nullptr},
        {"data no picture", notBmp, "beschädigt"},
    };
    for (const Case &c : cases) {
        TQPKImage qpk;
        qpk.Assign(original.get());
        TMemoryStream s;
        s.WriteBuffer(c.bytes);
        s.SetPosition(0);
        try {
            qpk.LoadFromStream(s);
            ADD_FAILURE() << c.name;
        } catch (const EStreamError &e) {
            ASSERT_TRUE(c.message) << c.name;
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << c.name << ": "
                                                                           << e.Message().toStdString();
        } catch (const EZlibError &) {
            EXPECT_EQ(c.message, nullptr) << c.name;
        }
        ASSERT_TRUE(qpk.Bitmap()) << c.name;
        ExpectSamePixels(*original, *qpk.Bitmap());
    }
}

TEST(QpkImage, FilesOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bild.qpk");
    auto original = Colourful();
    TQPKImage qpk;
    qpk.Assign(original.get());
    qpk.SaveToFile(path);
    TQPKImage back;
    back.LoadFromFile(path);
    ExpectSamePixels(*original, *back.Bitmap());
}

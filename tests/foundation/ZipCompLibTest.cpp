#include "ZipCompLib.h"
#include "Exceptions.h"
#include "ZipLowLevel.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray Content(const TMemoryZipStream &s)
{
    return QByteArray(s.Memory(), static_cast<qsizetype>(s.Size()));
}

QByteArray Saved(const TMemoryZipStream &s)
{
    TMemoryStream out;
    s.SaveToStream(out);
    return out.Bytes();
}

void Fill(TMemoryZipStream &s, const QByteArray &bytes)
{
    s.WriteBuffer(bytes);
}

// OrgSize 999 (not trusted), CompSize 16, compressed; then a zlib stream holding "hello"
// as one stored block.
const char *const kStoredHelloFile = "E7030000 10000000 01 "
                                     "7801 01 0500 FAFF 68656C6C6F 062C0215";
} // namespace

TEST(MemoryZipStream, HeadIsStoredAsTheFieldsHoldIt)
{
    TMemoryZipStream plain;
    Fill(plain, "ABC");
    // Never compressed: OrgSize is what the writer set, not the size.
    EXPECT_EQ(Saved(plain), Hex("00000000 00000000 00 414243"));
    plain.SetOrgSize(3);
    EXPECT_EQ(Saved(plain), Hex("03000000 00000000 00 414243"));

    TMemoryZipStream empty;
    empty.Compress();
    EXPECT_EQ(Saved(empty), Hex("00000000 08000000 01 78DA030000000001"));

    TMemoryZipStream negative;
    negative.SetOrgSize(-2);
    negative.SetCompSize(0x01020304);
    EXPECT_EQ(Saved(negative), Hex("FEFFFFFF 04030201 00"));
}

TEST(MemoryZipStream, LoadsHandBuiltCompressedFileAndTakesOrgSizeFromInflatedLength)
{
    TMemoryStream src;
    src.WriteBuffer(Hex(kStoredHelloFile));
    src.WriteBuffer(Hex("EEEE")); // trailing bytes are not part of the stream
    // Loading always starts at the beginning of the source.
    src.SetPosition(5);
    TMemoryZipStream s;
    s.LoadFromStream(src);
    EXPECT_TRUE(s.Compressed());
    EXPECT_EQ(s.CompSize(), 16);
    EXPECT_EQ(s.OrgSize(), 999);
    EXPECT_EQ(Content(s), Hex("7801 01 0500 FAFF 68656C6C6F 062C0215"));

    s.Decompress();
    EXPECT_FALSE(s.Compressed());
    EXPECT_EQ(s.OrgSize(), 5);
    EXPECT_EQ(Content(s), QByteArray("hello"));
    s.Decompress(); // nothing to do
    EXPECT_EQ(Content(s), QByteArray("hello"));
}

TEST(MemoryZipStream, LoadsPlainDataOfOrgSize)
{
    TMemoryStream src;
    src.WriteBuffer(Hex("02000000 63000000 00 AABB"));
    TMemoryZipStream s;
    s.LoadFromStream(src);
    EXPECT_FALSE(s.Compressed());
    EXPECT_EQ(s.CompSize(), 0x63);
    EXPECT_EQ(Content(s), Hex("AABB"));
}

TEST(MemoryZipStream, ShortOrLyingSourceRaisesReadErrorAndKeepsTheStream)
{
    const char *const cases[] = {
        "",                             // nothing
        "05000000 0000",                // ends inside the head
        "05000000 00000000 00 0102",    // plain data shorter than OrgSize
        "00000000 FFFFFF7F 01 78DA",    // CompSize far beyond the source
        "00000000 F6FFFFFF 01 78DA",    // negative CompSize
        "03000000 00000000 02 414243",  // Compressed is neither 0 nor 1
        "00000000 02000000 FF 78DA",    // Compressed is neither 0 nor 1
    };
    for (const char *hex : cases) {
        SCOPED_TRACE(hex);
        TMemoryStream src;
        src.WriteBuffer(Hex(hex));
        TMemoryZipStream s;
        Fill(s, "keep");
        EXPECT_THROW(s.LoadFromStream(src), EReadError);
        EXPECT_EQ(Content(s), QByteArray("keep"));
    }
}

TEST(MemoryZipStream, CompressDecompressRoundTrips)
{
    QByteArray big(1024 * 1024, '\0');
    uint32_t x = 12345;
    for (int i = 0; i < big.size(); ++i) {
        x = x * 1103515245u + 12345u;
        // Half noise, half runs: exercises both a poor and a good ratio.
        big[i] = i < big.size() / 2 ? char(x >> 24) : char(i / 4096);
    }
    const QByteArray inputs[] = {QByteArray(), QByteArray("Visitenkarte"), big};
    for (const QByteArray &plain : inputs) {
        SCOPED_TRACE(plain.size());
        TMemoryZipStream s;
        Fill(s, plain);
        s.Compress();
        EXPECT_TRUE(s.Compressed());
        EXPECT_EQ(s.OrgSize(), plain.size());
        EXPECT_EQ(s.Size(), s.CompSize());
        const QByteArray packed = Content(s);
        s.Compress(); // compresses once only
        EXPECT_EQ(Content(s), packed);

        // Through the stored form, as a picture file would.
        TMemoryStream file;
        s.SaveToStream(file);
        TMemoryZipStream back;
        back.LoadFromStream(file);
        back.Decompress();
        EXPECT_FALSE(back.Compressed());
        EXPECT_EQ(back.OrgSize(), plain.size());
        EXPECT_EQ(Content(back), plain);
    }
}

TEST(MemoryZipStream, DamagedBlockRaisesDecompressionErrorAndKeepsContent)
{
    struct Case
    {
        const char *name;
        const char *data;
        int32_t compSize;
        int code;
    };
    const Case cases[] = {
        {"wrong checksum", "7801 01 0500 FAFF 68656C6C6F 062C0216", 16, -3},
        {"CompSize cuts the stream", "7801 01 0500 FAFF 68656C6C6F 062C0215", 10, -5},
        {"CompSize beyond the block", "7801 01 0500 FAFF 68656C6C6F 062C0215", 17, -5},
        {"negative CompSize", "7801 01 0500 FAFF 68656C6C6F 062C0215", -1, -3},
        {"garbage", "0123456789ABCDEF", 8, -3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryZipStream s;
        Fill(s, Hex(c.data));
        s.SetCompSize(c.compSize);
        s.SetCompressed(true);
        try {
            s.Decompress();
            ADD_FAILURE() << "no exception";
        } catch (const EDecompressionError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Fehler beim Entpacken [Error-Code: %1]").arg(c.code));
        }
        EXPECT_TRUE(s.Compressed());
        EXPECT_EQ(Content(s), Hex(c.data));
    }
}

TEST(MemoryZipStream, CapacityGrowsInWholeBlocksOf8192)
{
    const struct
    {
        int count;
        int32_t capacity;
    } cases[] = {{1, 8192}, {8192, 8192}, {8193, 16384}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        TMemoryZipStream s;
        Fill(s, QByteArray(c.count, 'x'));
        EXPECT_EQ(s.Capacity(), c.capacity);
        EXPECT_EQ(s.Size(), c.count);
    }
    TMemoryZipStream s;
    Fill(s, "abc");
    s.Clear();
    EXPECT_EQ(s.Capacity(), 0);
    EXPECT_EQ(s.Memory(), nullptr);
    EXPECT_EQ(s.Size(), 0);
}

TEST(MemoryZipStream, ReadWriteSeekAndSetSize)
{
    TMemoryZipStream s;
    char buf[8] = {};
    EXPECT_EQ(s.Write("ab", -1), 0);
    EXPECT_EQ(s.Seek(-4, soBeginning), -4);
    EXPECT_EQ(s.Write("ab", 2), 0); // ends at or before the start
    EXPECT_EQ(s.Read(buf, 2), 0);

    EXPECT_EQ(s.Seek(3, soBeginning), 3); // past the end: the gap reads as zeros
    EXPECT_EQ(s.Write("ab", 2), 2);
    EXPECT_EQ(Content(s), Hex("000000 6162"));
    EXPECT_EQ(s.Seek(-2, soEnd), 3);
    EXPECT_EQ(s.Seek(10, soCurrent), 13); // no clamping
    EXPECT_EQ(s.Read(buf, 1), 0);
    EXPECT_EQ(s.Seek(1, soBeginning), 1);
    EXPECT_EQ(s.Read(buf, 8), 4);
    EXPECT_EQ(QByteArray(buf, 4), Hex("00006162"));
    EXPECT_EQ(s.Seek(1, soBeginning), 1);
    EXPECT_EQ(s.Write(nullptr, 0), 0);
    EXPECT_EQ(s.Read(nullptr, 0), 0);
    EXPECT_EQ(s.Position(), 1);
    EXPECT_EQ(s.Seek(0, soEnd), 5);

    s.SetSize(2); // the position moves back to the new end
    EXPECT_EQ(s.Position(), 2);
    s.SetSize(4); // earlier content beyond the old size does not come back
    EXPECT_EQ(Content(s), Hex("00000000"));
}

TEST(MemoryZipStream, FileRoundTripAndMissingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("bild.bin"));
    TMemoryZipStream s;
    Fill(s, "Visitenkarte Visitenkarte Visitenkarte");
    s.Compress();
    s.SaveToFile(name);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Saved(s));

    TMemoryZipStream back;
    back.LoadFromFile(name);
    back.Decompress();
    EXPECT_EQ(Content(back), QByteArray("Visitenkarte Visitenkarte Visitenkarte"));
    EXPECT_THROW(back.LoadFromFile(dir.filePath(QStringLiteral("fehlt.bin"))), EFOpenError);
}

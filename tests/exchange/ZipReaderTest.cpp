// ZIP archives read from memory: entries as the directory lists them, data checked to its end.

#include "ZipReader.h"

#include "ZipBytes.h"

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(TZipReader &Reader, int32_t Index, int64_t MaxBytes, bool &Ok)
{
    QByteArray data;
    Ok = Reader.ReadEntry(Index, MaxBytes, [&data](const char *Bytes, int64_t Count) {
        data.append(Bytes, Count);
        return true;
    });
    return data;
}

TEST(ZipReader, StoredAndDeflatedEntriesComeBackWhole)
{
    const QByteArray text("Streifen und Punkte\r\n");
    const QByteArray big = QByteArray(200000, 'x') + "ende";
    const QByteArray archive = ZipBuild({ZipEntry("liesmich.txt", text), ZipEntry("gross.bin", big, true),
                                         ZipUnixEntry("leer.png", QByteArray(), 0100644)});
    TZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    ASSERT_EQ(reader.Count(), 3);
    TZipEntryInfo info;
    ASSERT_TRUE(reader.Entry(1, info));
    EXPECT_EQ(info.Name, QStringLiteral("gross.bin"));
    EXPECT_EQ(info.Size, big.size());
    EXPECT_LT(info.CompressedSize, 2000);
    EXPECT_FALSE(info.Encrypted);
    EXPECT_FALSE(info.SpecialFile);
    EXPECT_FALSE(info.Folder);
    bool ok = false;
    EXPECT_EQ(ReadAll(reader, 0, text.size(), ok), text);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadAll(reader, 1, big.size(), ok), big);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadAll(reader, 2, 0, ok), QByteArray());
    EXPECT_TRUE(ok);
    EXPECT_FALSE(reader.Entry(3, info));
    EXPECT_FALSE(reader.Entry(-1, info));
}

TEST(ZipReader, KindsFromTheDirectory)
{
    TZipTestEntry locked = ZipEntry("geheim.png", QByteArray(40, 'g'));
    locked.Flags = 1;
    TZipTestEntry utf8 = ZipEntry("Grün.png", "g");
    utf8.Flags = 1 << 11;
    const QByteArray archive =
        ZipBuild({ZipUnixEntry("link.png", "../x.png", 0120777), ZipUnixEntry("fifo", "", 0010644),
                  ZipUnixEntry("ordner/", "", 0040755), locked, utf8, ZipEntry("\x81.png", "u")});
    TZipReader reader;
    ASSERT_TRUE(reader.Open(archive));
    TZipEntryInfo info;
    ASSERT_TRUE(reader.Entry(0, info));
    EXPECT_TRUE(info.SpecialFile);
    ASSERT_TRUE(reader.Entry(1, info));
    EXPECT_TRUE(info.SpecialFile);
    ASSERT_TRUE(reader.Entry(2, info));
    EXPECT_FALSE(info.SpecialFile);
    EXPECT_TRUE(info.Folder);
    ASSERT_TRUE(reader.Entry(3, info));
    EXPECT_TRUE(info.Encrypted);
    bool ok = true;
    ReadAll(reader, 3, 1000, ok);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(reader.Entry(4, info));
    EXPECT_EQ(info.Name, QStringLiteral("Grün.png"));
    // Code page 437 without the UTF-8 mark: 0x81 is "ü".
    ASSERT_TRUE(reader.Entry(5, info));
    EXPECT_EQ(info.Name, QStringLiteral("ü.png"));
}

TEST(ZipReader, DamagedDataFailsAtItsEnd)
{
    struct Case
    {
        const char *What;
        TZipTestEntry Entry;
        int64_t MaxBytes;
    };
    const QByteArray data(5000, 'd');
    TZipTestEntry storedCrc = ZipEntry("a.png", data);
    storedCrc.Crc = 0x12345678;
    TZipTestEntry deflatedCrc = ZipEntry("a.png", data, true);
    deflatedCrc.Crc = 0x12345678;
    // The directory claims fewer bytes than the data holds.
    TZipTestEntry longer = ZipEntry("a.png", QByteArray(70000, 'z'), true);
    longer.Size = 100;
    const Case cases[] = {
        {"stored, wrong CRC", storedCrc, 1 << 20},
        {"deflated, wrong CRC", deflatedCrc, 1 << 20},
        {"more data than listed", longer, 1 << 20},
        {"more than asked for", ZipEntry("a.png", data, true), 4999},
    };
    for (const Case &c : cases) {
        TZipReader reader;
        ASSERT_TRUE(reader.Open(ZipBuild({c.Entry}))) << c.What;
        bool ok = true;
        ReadAll(reader, 0, c.MaxBytes, ok);
        EXPECT_FALSE(ok) << c.What;
    }
}

TEST(ZipReader, TruncatedOrForeignBytesDoNotOpen)
{
    const QByteArray archive =
        ZipBuild({ZipEntry("a.png", QByteArray(3000, 'a'), true), ZipEntry("b.png", "b")});
    for (const qsizetype keep :
         {qsizetype(0), qsizetype(4), qsizetype(30), archive.size() / 2, archive.size() - 1}) {
        TZipReader reader;
        EXPECT_FALSE(reader.Open(archive.left(keep))) << keep;
        EXPECT_EQ(reader.Count(), 0);
    }
    TZipReader reader;
    EXPECT_FALSE(reader.Open(QByteArray("PK\x03\x04 kein Archiv, nur Text")));
    // The directory's offset of an entry pointing at the wrong place.
    QByteArray moved = archive;
    const qsizetype end = moved.lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GT(end, 0);
    moved[end + 16] = char(moved[end + 16] + 1);
    EXPECT_FALSE(reader.Open(moved));
}

TEST(ZipReader, SinkCanStopTheRead)
{
    TZipReader reader;
    ASSERT_TRUE(reader.Open(ZipBuild({ZipEntry("a.png", QByteArray(100, 'a'))})));
    EXPECT_FALSE(reader.ReadEntry(0, 100, [](const char *, int64_t) { return false; }));
    // Still usable afterwards.
    bool ok = false;
    EXPECT_EQ(ReadAll(reader, 0, 100, ok), QByteArray(100, 'a'));
    EXPECT_TRUE(ok);
}

} // namespace

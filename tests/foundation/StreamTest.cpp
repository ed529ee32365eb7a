#include "Stream.h"
#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}
} // namespace

TEST(MemoryStream, WriteSeekReadAndGrowthFillsGapWithZeros)
{
    TMemoryStream s;
    s.WriteBuffer(Hex("0102"));
    EXPECT_EQ(s.Seek(2, soCurrent), 4);
    s.WriteBuffer(Hex("FF"));
    EXPECT_EQ(s.Bytes(), Hex("0102 0000 FF"));
    EXPECT_EQ(s.Size(), 5);

    s.SetPosition(1);
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 8), 4); // only what is there
    EXPECT_EQ(QByteArray(buf, 4), Hex("020000FF"));
    EXPECT_EQ(s.Read(buf, 1), 0);
    EXPECT_EQ(s.BytesLeft(), 0);
}

TEST(MemoryStream, ReadBufferPastEndRaisesReadError)
{
    TMemoryStream s;
    s.WriteBuffer(Hex("0102"));
    s.SetPosition(0);
    char buf[3];
    try {
        s.ReadBuffer(buf, 3);
        FAIL() << "no exception";
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Stream-Lesefehler"));
    }
}

TEST(MemoryStream, SetSizeShrinksAndPullsPositionBack)
{
    TMemoryStream s;
    s.WriteBuffer(Hex("0102030405"));
    s.SetSize(2);
    EXPECT_EQ(s.Position(), 2);
    EXPECT_EQ(s.Bytes(), Hex("0102"));
    s.SetSize(4);
    EXPECT_EQ(s.Bytes(), Hex("01020000"));
    s.Clear();
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
}

TEST(MemoryStream, MovingHandsContentAndPositionOver)
{
    TMemoryStream a;
    a.WriteBuffer(Hex("0102"));
    TMemoryStream b(std::move(a));
    EXPECT_EQ(b.Bytes(), Hex("0102"));
    EXPECT_EQ(b.Position(), 2);
    EXPECT_EQ(a.Size(), 0); // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_EQ(a.Position(), 0);
    a = std::move(b);
    EXPECT_EQ(a.Bytes(), Hex("0102"));
}

TEST(MemoryStream, NegativePositionMovesNothing)
{
    TMemoryStream s;
    s.WriteBuffer(Hex("01"));
    s.Seek(-5, soEnd);
    char c = 0;
    EXPECT_EQ(s.Read(&c, 1), 0);
    EXPECT_EQ(s.Write(&c, 1), 0);
    EXPECT_EQ(s.Size(), 1);
}

TEST(MemoryStream, CopyFromWholeSourceAndPart)
{
    TMemoryStream src;
    src.WriteBuffer(Hex("0A0B0C0D"));
    TMemoryStream dst;
    EXPECT_EQ(dst.CopyFrom(src, 0), 4); // 0: whole source from its start
    src.SetPosition(1);
    EXPECT_EQ(dst.CopyFrom(src, 2), 2);
    EXPECT_EQ(dst.Bytes(), Hex("0A0B0C0D 0B0C"));
    src.SetPosition(3);
    EXPECT_THROW(dst.CopyFrom(src, 2), EReadError);
}

TEST(FileStream, SaveLoadRoundTripAndReplaceKeepsNoTemporaryFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("Karte.bin"));
    TMemoryStream s;
    s.WriteBuffer(Hex("00FF7F80"));
    s.SaveToFile(name);
    s.SetSize(1);
    s.SaveToFile(name); // replaces the old file

    TMemoryStream back;
    back.LoadFromFile(name);
    EXPECT_EQ(back.Bytes(), Hex("00"));
    EXPECT_EQ(back.Position(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Karte.bin")});
}

TEST(FileStream, OpenErrorsAndReadWriteSeek)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.bin"));
    EXPECT_THROW(TFileStream(name, fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(dir.filePath(QStringLiteral("fehlt/a.bin")), fmCreate), EFCreateError);
    {
        TFileStream f(name, fmCreate);
        f.WriteBuffer(Hex("010203"));
        EXPECT_EQ(f.Size(), 3);
        f.Seek(-2, soEnd);
        char c = 0;
        f.ReadBuffer(&c, 1);
        EXPECT_EQ(c, 2);
    }
    TFileStream r(name, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(r.Size(), 3);
    char buf[4];
    EXPECT_EQ(r.Read(buf, 4), 3);
    EXPECT_THROW(r.ReadBuffer(buf, 1), EReadError);
}

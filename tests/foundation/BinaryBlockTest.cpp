#include "BinaryBlock.h"
#include "Exceptions.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

struct InStream : TMemoryStream
{
    explicit InStream(const QByteArray &bytes)
    {
        WriteBuffer(bytes);
        SetPosition(0);
    }
};

QByteArray ReadAll(TStream &s)
{
    QByteArray bytes(s.Size() - s.Position(), '\0');
    s.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}
} // namespace

TEST(BinaryBlock, WritesTagSizeAndBytesBetweenValues)
{
    TMemoryStream s;
    {
        TWriter w(s);
        w.WriteInteger(1);
        WriteBinaryBlock(w, [](TStream &data) { data.WriteBuffer(Hex("DEADBEEF")); });
        WriteBinaryBlock(w, [](TStream &) {});
        w.WriteBoolean(true);
    }
    EXPECT_EQ(s.Bytes(), Hex("0201 0A04000000DEADBEEF 0A00000000 09"));

    s.SetPosition(0);
    TReader r(s);
    EXPECT_EQ(r.ReadInteger(), 1);
    QByteArray first;
    EXPECT_TRUE(ReadBinaryBlock(r, [&](TStream &data) {
        EXPECT_EQ(data.Position(), 0);
        first = ReadAll(data);
    }));
    EXPECT_EQ(first, Hex("DEADBEEF"));
    int64_t emptySize = -1;
    EXPECT_TRUE(ReadBinaryBlock(r, [&](TStream &data) { emptySize = data.Size(); }));
    EXPECT_EQ(emptySize, 0);
    EXPECT_TRUE(r.ReadBoolean());
}

TEST(BinaryBlock, OtherByteAnswersFalseAndStaysConsumed)
{
    InStream s(Hex("09 0205"));
    TReader r(s);
    bool called = false;
    EXPECT_FALSE(ReadBinaryBlock(r, [&](TStream &) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(r.Position(), 1);
    EXPECT_EQ(r.ReadInteger(), 5);
}

TEST(BinaryBlock, DamagedSizeIsRefusedBeforeAllocating)
{
    for (const char *hex : {"0AFFFFFFFF00", "0A05000000AABB", "0A0100"}) {
        InStream s(Hex(hex));
        TReader r(s);
        TMemoryStream data;
        EXPECT_THROW(ReadBinaryBlock(r, data), EReadError) << hex;
    }
}

TEST(BinaryBlock, FailingProcedurePassesItsErrorOn)
{
    TMemoryStream s;
    TWriter w(s);
    EXPECT_THROW(WriteBinaryBlock(w, [](TStream &) { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_EQ(s.Size(), 0);

    InStream in(Hex("0A0100000077"));
    TReader r(in);
    EXPECT_THROW(ReadBinaryBlock(r, [](TStream &) { throw std::runtime_error("y"); }), std::runtime_error);
}

TEST(BinaryBlock, SkipValuePassesOverABlock)
{
    TMemoryStream s;
    {
        TWriter w(s);
        TMemoryStream data;
        data.WriteBuffer(Hex("0102030405"));
        WriteBinaryBlock(w, data);
        w.WriteInteger(7);
    }
    s.SetPosition(0);
    TReader r(s);
    r.SkipValue();
    EXPECT_EQ(r.ReadInteger(), 7);
}

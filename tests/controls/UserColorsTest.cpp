#include "UserColors.h"

#include "Filer.h"
#include "Stream.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

TMemoryStream StreamOf(const char *Hex)
{
    const QByteArray bytes = QByteArray::fromHex(Hex);
    TMemoryStream s;
    s.WriteBuffer(bytes.constData(), bytes.size());
    s.SetPosition(0);
    return s;
}

QByteArray Written()
{
    TMemoryStream s;
    TWriter w(s);
    WriteUserColors(w);
    return s.Bytes();
}

TEST(UserColorsTest, DefaultRecordBytes)
{
    UserColors() = DefaultUserColors();
    ASSERT_EQ(UserColors().size(), 14u);
    const QByteArray bytes = Written();
    // Count 14, then opaque black as a negative 32-bit integer and pure red.
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("020e"
                                                     "04000000ff"
                                                     "040000ffff")))
        << bytes.toHex().data();
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("02ff"))) << "opaque white is -1";
}

TEST(UserColorsTest, ReadTakesEveryIntegerKind)
{
    // Count 4 (tag 3); 0xFF000000 as tag 4; -1 as tag 2; 0x7F00 as tag 3; a 64-bit value whose
    // low 32 bits are 0x80FF0000.
    TMemoryStream s = StreamOf("030400"
                               "04000000ff"
                               "02ff"
                               "03007f"
                               "130000ff8001000000");
    TReader r(s);
    ReadUserColors(r);
    const std::vector<ARGB> expected{0xFF000000, 0xFFFFFFFF, 0x00007F00, 0x80FF0000};
    EXPECT_EQ(UserColors(), expected);
}

TEST(UserColorsTest, DamagedRecordsKeepTheList)
{
    const char *cases[] = {
        "020302010202",     // one colour short
        "02010648656c6c6f", // a string where a colour belongs
        "05",           // not an integer count
        "04ffffff7f",   // a count no stream can hold
        "02ff",         // a negative count
    };
    for (const char *hex : cases) {
        UserColors() = DefaultUserColors();
        TMemoryStream s = StreamOf(hex);
        TReader r(s);
        EXPECT_ANY_THROW(ReadUserColors(r)) << hex;
        EXPECT_EQ(UserColors(), DefaultUserColors()) << hex;
    }
}

TEST(UserColorsTest, ListKeepsSixtyNewest)
{
    UserColors().clear();
    for (ARGB c = 1; c <= 61; ++c)
        AddUserColor(c);
    ASSERT_EQ(UserColors().size(), 60u);
    EXPECT_EQ(UserColors().front(), 61u);
    EXPECT_EQ(UserColors().back(), 2u) << "the oldest went";
    AddUserColor(30);
    EXPECT_EQ(UserColors().front(), 30u);
    EXPECT_EQ(UserColors().size(), 60u) << "a known colour moves to the front";

    // A longer record keeps its first sixty.
    QByteArray hex = "0241";
    for (int i = 0; i < 65; ++i)
        hex += QByteArray::number(0x10 + i, 16).rightJustified(2, '0').prepend("02");
    TMemoryStream s = StreamOf(hex.constData());
    TReader r(s);
    ReadUserColors(r);
    ASSERT_EQ(UserColors().size(), 60u);
    EXPECT_EQ(UserColors()[59], 0x10u + 59);
}

} // namespace

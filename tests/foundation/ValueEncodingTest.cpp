#include "Exceptions.h"
#include "Filer.h"
#include "Stream.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray Written(const std::function<void(TWriter &)> &write)
{
    TMemoryStream s;
    {
        TWriter w(s, 1024);
        write(w);
    }
    return s.Bytes();
}

// A memory stream holding the given bytes, positioned at their start.
struct InStream : TMemoryStream
{
    explicit InStream(const QByteArray &bytes)
    {
        WriteBuffer(bytes);
        SetPosition(0);
    }
};

TExtended80 Ext(const char *hex)
{
    const QByteArray b = Hex(hex);
    TExtended80 e{};
    if (b.size() != qsizetype(e.size()))
        throw std::invalid_argument(hex);
    std::copy(b.begin(), b.end(), e.begin());
    return e;
}

struct WriteCase
{
    const char *what;
    std::function<void(TWriter &)> write;
    const char *hex;
};

} // namespace

TEST(ValueEncoding, WritesEveryKindByteExactly)
{
    const WriteCase cases[] = {
        {"true", [](TWriter &w) { w.WriteBoolean(true); }, "09"},
        {"false", [](TWriter &w) { w.WriteBoolean(false); }, "08"},
        {"0", [](TWriter &w) { w.WriteInteger(0); }, "0200"},
        {"-1", [](TWriter &w) { w.WriteInteger(-1); }, "02FF"},
        {"200", [](TWriter &w) { w.WriteInteger(200); }, "03C800"},
        {"-32768", [](TWriter &w) { w.WriteInteger(-32768); }, "030080"},
        {"type ID 65280", [](TWriter &w) { w.WriteInteger(65280); }, "0400FF0000"},
        {"-129", [](TWriter &w) { w.WriteInteger(-129); }, "037FFF"},
        {"-128", [](TWriter &w) { w.WriteInteger(-128); }, "0280"},
        {"127", [](TWriter &w) { w.WriteInteger(127); }, "027F"},
        {"128", [](TWriter &w) { w.WriteInteger(128); }, "038000"},
        {"-32769", [](TWriter &w) { w.WriteInteger(-32769); }, "04FF7FFFFF"},
        {"32767", [](TWriter &w) { w.WriteInteger(32767); }, "03FF7F"},
        {"32768", [](TWriter &w) { w.WriteInteger(32768); }, "0400800000"},
        {"int64 small", [](TWriter &w) { w.WriteInteger(int64_t(-2)); }, "02FE"},
        {"int64 max32", [](TWriter &w) { w.WriteInteger(int64_t(2147483647)); }, "04FFFFFF7F"},
        {"int64 max32+1", [](TWriter &w) { w.WriteInteger(int64_t(2147483648)); }, "130000008000000000"},
        {"int64 min32-1", [](TWriter &w) { w.WriteInteger(int64_t(-2147483649)); }, "13FFFFFF7FFFFFFFFF"},
        {"opaque black", [](TWriter &w) { w.WriteInteger(int64_t(0xFF000000u)); }, "13000000FF00000000"},
        {"transparent white", [](TWriter &w) { w.WriteInteger(int64_t(0x00FFFFFF)); }, "04FFFFFF00"},
        {"unsigned colour", [](TWriter &w) { w.WriteInteger(uint32_t(0xFF000000u)); }, "13000000FF00000000"},
        {"long long", [](TWriter &w) { w.WriteInteger(qint64(-5)); }, "02FB"},
        {"word", [](TWriter &w) { w.WriteInteger(uint16_t(65535)); }, "04FFFF0000"},
        {"1.0", [](TWriter &w) { w.WriteFloat(1.0); }, "050000000000000080FF3F"},
        {"-2.5", [](TWriter &w) { w.WriteFloat(-2.5); }, "0500000000000000A000C0"},
        {"100.0", [](TWriter &w) { w.WriteFloat(100.0); }, "0500000000000000C80540"},
        {"0.0", [](TWriter &w) { w.WriteFloat(0.0); }, "0500000000000000000000"},
        {"-0.0", [](TWriter &w) { w.WriteFloat(-0.0); }, "0500000000000000000080"},
        {"single 0.1f", [](TWriter &w) { w.WriteFloat(0.1f); }, "050000000000CDCCCCFB3F"},
        {"empty string", [](TWriter &w) { w.WriteString(QString()); }, "1200000000"},
        {"Standard", [](TWriter &w) { w.WriteString(QStringLiteral("Standard")); }, "06085374616E64617264"},
        {"Rückseite", [](TWriter &w) { w.WriteString(QStringLiteral("Rückseite")); },
         "140A00000052C3BC636B7365697465"},
        {"Größe", [](TWriter &w) { w.WriteString(QStringLiteral("Größe")); }, "14070000004772C3B6C39F65"},
        {"ä", [](TWriter &w) { w.WriteString(QStringLiteral("ä")); }, "1201000000E400"},
        {"€ only", [](TWriter &w) { w.WriteString(QStringLiteral("€€")); }, "1202000000AC20AC20"},
        {"char A", [](TWriter &w) { w.WriteChar(QLatin1Char('A')); }, "060141"},
        {"char ä", [](TWriter &w) { w.WriteChar(QChar(0xE4)); }, "1201000000E400"},
        {"raw block", [](TWriter &w) { w.Write("\x0A\0\0\0\0", 5); }, "0A00000000"},
    };
    for (const WriteCase &c : cases)
        EXPECT_EQ(Written(c.write).toHex(), Hex(c.hex).toHex()) << c.what;
}

TEST(ValueEncoding, AsciiLengthBoundaryBetweenShortAndLongString)
{
    const QString s255(255, QLatin1Char('x'));
    const QString s256(256, QLatin1Char('x'));
    EXPECT_EQ(Written([&](TWriter &w) { w.WriteString(s255); }), Hex("06FF") + QByteArray(255, 'x'));
    EXPECT_EQ(Written([&](TWriter &w) { w.WriteString(s256); }), Hex("0C00010000") + QByteArray(256, 'x'));

    InStream s(Hex("06FF") + QByteArray(255, 'x') + Hex("0C00010000") + QByteArray(256, 'x'));
    TReader r(s);
    EXPECT_EQ(r.ReadString(), s255);
    EXPECT_EQ(r.ReadString(), s256);
    EXPECT_EQ(r.BytesLeft(), 0);
}

TEST(ValueEncoding, ReadsAcceptedKindsWithWidening)
{
    InStream s(Hex("09 08"                                      // booleans
                   "0280 03C800 0400FF0000"                     // integers
                   "130000008000000000 02FF"                    // int64 from tag 19 and from tag 2
                   "0205 15000000000000F83F 13000000FF00000000" // floats from int, double, int64
                   "0500000000000000A000C0"                     // -2.5
                   "0603 80E441"                                // Windows-1252 bytes
                   "0C03000000 414243"                          // long ANSI string
                   "1202000000 3DD800DE"                        // a surrogate pair
                   "1407000000 4772C3B6C39F65"                  // UTF-8
                   "1404000000 EFBBBF41"                        // UTF-8 starting with U+FEFF
                   "1200000000 060141 1201000000E400"));        // chars
    TReader r(s);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadInteger(), -128);
    EXPECT_EQ(r.ReadInteger(), 200);
    EXPECT_EQ(r.ReadInteger(), 65280);
    EXPECT_EQ(r.ReadInt64(), int64_t(2147483648));
    EXPECT_EQ(r.ReadInt64(), -1);
    EXPECT_EQ(r.ReadFloat(), 5.0);
    EXPECT_EQ(r.ReadFloat(), 1.5);
    EXPECT_EQ(r.ReadFloat(), 4278190080.0);
    EXPECT_EQ(r.ReadFloat(), -2.5);
    EXPECT_EQ(r.ReadString(), QStringLiteral("€äA"));
    EXPECT_EQ(r.ReadString(), QStringLiteral("ABC"));
    EXPECT_EQ(r.ReadString(), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(r.ReadString(), QStringLiteral("Größe"));
    EXPECT_EQ(r.ReadString(), QStringLiteral("\uFEFFA"));
    EXPECT_EQ(r.ReadChar(), QChar(0));
    EXPECT_EQ(r.ReadChar(), QLatin1Char('A'));
    EXPECT_EQ(r.ReadChar(), QChar(0xE4));
    EXPECT_EQ(r.Position(), s.Size());
}

TEST(ValueEncoding, WrongKindsAndShortStreamsRaiseTheReadErrors)
{
    const QString invalid = QStringLiteral("Ungültiger Eigenschaftswert");
    const QString readError = QStringLiteral("Stream-Lesefehler");
    struct Case
    {
        const char *what;
        const char *hex;
        std::function<void(TReader &)> read;
        QString message;
        int64_t positionAfter; // the tag of a refused kind stays consumed
    };
    const Case cases[] = {
        {"ReadInteger on int64", "130000008000000000", [](TReader &r) { r.ReadInteger(); }, invalid, 1},
        {"ReadBoolean on integer", "0201", [](TReader &r) { r.ReadBoolean(); }, invalid, 1},
        {"ReadString on identifier", "070141", [](TReader &r) { r.ReadString(); }, invalid, 1},
        {"ReadFloat on single", "0F0000803F", [](TReader &r) { r.ReadFloat(); }, invalid, 1},
        {"ReadFloat on currency", "100000000000000000", [](TReader &r) { r.ReadFloat(); }, invalid, 1},
        {"ReadFloat on date", "110000000000000000", [](TReader &r) { r.ReadFloat(); }, invalid, 1},
        {"ReadInt64 on string", "060141", [](TReader &r) { r.ReadInt64(); }, invalid, 1},
        {"ReadChar on two chars", "06024142", [](TReader &r) { r.ReadChar(); }, invalid, 4},
        {"empty stream", "", [](TReader &r) { r.ReadInteger(); }, readError, 0},
        {"NextValue at end", "", [](TReader &r) { r.NextValue(); }, readError, 0},
        {"int16 cut short", "03C8", [](TReader &r) { r.ReadInteger(); }, readError, 1},
        {"extended cut short", "050000", [](TReader &r) { r.ReadFloat(); }, readError, 1},
        {"short string cut short", "06054142", [](TReader &r) { r.ReadString(); }, readError, 2},
        {"wide string cut short", "12020000004100", [](TReader &r) { r.ReadString(); }, readError, 5},
        {"huge UTF-8 length", "14FFFFFFFF41", [](TReader &r) { r.ReadString(); }, readError, 5},
        {"huge wide count", "12FFFFFF7F", [](TReader &r) { r.ReadString(); }, readError, 5},
        {"huge binary size", "0AFFFFFFFF00", [](TReader &r) { r.SkipValue(); }, readError, 5},
        {"raw read past end", "01",
         [](TReader &r) {
             char b[2];
             r.Read(b, 2);
         },
         readError, 1},
    };
    for (const Case &c : cases) {
        InStream s(Hex(c.hex));
        TReader r(s);
        try {
            c.read(r);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), c.message) << c.what;
        }
        if (c.message == invalid) {
            EXPECT_EQ(s.Position(), c.positionAfter) << c.what;
        }
    }
}

TEST(ValueEncoding, SkipValuePassesOverEveryKind)
{
    const char *values[] = {
        "00",                                   // null
        "01 0200 060141 01 09 00 00",           // list holding a nested list
        "027F",                                 // int8
        "03FF7F",                               // int16
        "04FFFFFF7F",                           // int32
        "050000000000000080FF3F",               // extended
        "06024142",                             // short string
        "07026162",                             // identifier
        "08",                                   // false
        "09",                                   // true
        "0A00000000",                           // binary block of size 0
        "0A02000000ABCD",                       // binary block of size 2
        "0B 026162 0163 00",                    // set of short strings
        "0C0100000041",                         // long string
        "0D",                                   // nil
        "0E 0201 01 03616263 0205 00 01 00 00", // collection: item with index and one property, bare item
        "0F0000803F",                           // single
        "100000000000000000",                   // currency
        "110000000000000000",                   // date
        "12010000004100",                       // wide string
        "130000008000000000",                   // int64
        "140100000041",                         // UTF-8 string
        "15000000000000F03F",                   // double
        "16",                                   // unknown tags carry nothing
        "FF",                                   // likewise
    };
    for (const char *hex : values) {
        InStream s(Hex(hex) + Hex("99"));
        TReader r(s);
        r.SkipValue();
        EXPECT_EQ(r.Position(), s.Size() - 1) << hex;
        EXPECT_EQ(uint8_t(r.NextValue()), 0x99) << hex;
    }
}

TEST(ValueEncoding, SkipValueRefusesDamagedNesting)
{
    const int tooDeep = TReader::MaxSkipDepth + 2;
    InStream deep(QByteArray(tooDeep, '\x01') + QByteArray(tooDeep, '\x00'));
    TReader r(deep);
    EXPECT_THROW(r.SkipValue(), EReadError);

    InStream fine(QByteArray(8, '\x01') + QByteArray(8, '\x00'));
    TReader f(fine);
    f.SkipValue();
    EXPECT_EQ(f.BytesLeft(), 0);

    InStream unterminated(Hex("01 0200 0201"));
    TReader u(unterminated);
    EXPECT_THROW(u.SkipValue(), EReadError);

    InStream noListTag(Hex("0E 0201 09 00"));
    TReader n(noListTag);
    EXPECT_THROW(n.SkipValue(), EReadError);
}

TEST(ValueEncoding, NextValuePeeksAndRawBytesFollowTheLastValue)
{
    InStream s(Hex("0A03000000 010203 0205 EE"));
    {
        TReader r(s, 2048);
        EXPECT_EQ(r.NextValue(), vaBinary);
        EXPECT_EQ(r.Position(), 0);
        r.SkipValue();
        EXPECT_EQ(r.ReadInteger(), 5);
    }
    char raw = 0;
    s.ReadBuffer(&raw, 1);
    EXPECT_EQ(uint8_t(raw), 0xEE);
}

TEST(ExtendedFloat, ConvertsExactlyAndRoundsToNearestEven)
{
    struct Case
    {
        const char *hex;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"0000000000000080FF3F", 1.0},
        {"00000000000000A000C0", -2.5},
        {"00000000000000C80540", 100.0},
        {"0004000000000080FF3F", 1.0},                        // 1 + 2^-53: a tie, kept even
        {"0104000000000080FF3F", 1.0 + std::ldexp(1.0, -52)}, // just above the tie
        {"000C000000000080FF3F", 1.0 + std::ldexp(1.0, -51)}, // tie rounded up to even
        {"FFFFFFFFFFFFFFFFFE43", inf},                        // beyond the double range
        {"0000000000000080FF7F", inf},
        {"0000000000000080FFFF", -inf},
        {"0000000000000080CD3B", std::ldexp(1.0, -1074)}, // smallest denormal double
        {"0000000000000080CC3B", 0.0},                    // half of it: tie to even zero
        {"00000000000000400000", 0.0},                    // extended denormal far below
        {"0000000000000000FF3F", 0.0},                    // unnormal zero significand
        {"0000000000000040FF3F", 0.5},                    // unnormal: integer bit clear
    };
    for (const Case &c : cases)
        EXPECT_EQ(Extended80ToDouble(Ext(c.hex)), c.value) << c.hex;

    EXPECT_TRUE(std::isnan(Extended80ToDouble(Ext("00000000000000C0FF7F"))));
    EXPECT_TRUE(std::isnan(Extended80ToDouble(DoubleToExtended80(std::nan("")))));
    EXPECT_EQ(DoubleToExtended80(std::ldexp(1.0, -1074)), Ext("0000000000000080CD3B"));
    EXPECT_EQ(DoubleToExtended80(-inf), Ext("0000000000000080FFFF"));
}

TEST(ExtendedFloat, DoublesAndSinglesComeBackIdentical)
{
    const double doubles[] = {3.141592653589793,
                              -1e300,
                              1e-310,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(),
                              -0.0,
                              123456789.125};
    for (double d : doubles)
        EXPECT_EQ(std::bit_cast<uint64_t>(Extended80ToDouble(DoubleToExtended80(d))),
                  std::bit_cast<uint64_t>(d))
            << d;

    const float singles[] = {0.1f, -2.5f, 1234.5678f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -0.0f, 297.0f};
    TMemoryStream s;
    {
        TWriter w(s);
        for (float f : singles)
            w.WriteFloat(f);
    }
    s.SetPosition(0);
    TReader r(s);
    for (float f : singles) {
        const auto back = static_cast<float>(r.ReadFloat());
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << f;
    }
}

TEST(ValueEncoding, CheckCountRefusesCountsTheStreamCannotHold)
{
    InStream s(QByteArray(10, '\0'));
    TReader r(s);
    r.CheckCount(10);
    r.CheckCount(2, 5);
    EXPECT_THROW(r.CheckCount(11), EReadError);
    EXPECT_THROW(r.CheckCount(3, 4), EReadError);
    EXPECT_THROW(r.CheckCount(-1), EReadError);
}

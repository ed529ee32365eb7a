#include "CryptStuff.h"
#include "Stream.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Worked out apart from this code: MD5("Geheim") = d1c9a9d96ec1b245bd976930be6b9ab3, key =
// its first 5 bytes and 11 zero bytes, RC4 of "Visitenkarte" under that key.
constexpr char kGeheimKey[] = "d1c9a9d96e0000000000000000000000";
constexpr char kGeheimBlock[] = "0c000000"
                                "94dc512ebbae109c9db566ac";

} // namespace

TEST(CryptStuff, KeyIsFiveDigestBytesAndElevenZeroBytes)
{
    const auto key = DeriveRc4Key("Geheim");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(key.data()), 16), Hex(kGeheimKey));
}

TEST(CryptStuff, CryptStringGivesTheHandWorkedBlock)
{
    TCryptClass crypt(QByteArray("Geheim"));
    EXPECT_EQ(crypt.CryptString("Visitenkarte"), Hex(kGeheimBlock));
    EXPECT_EQ(crypt.DecryptString(Hex(kGeheimBlock)), QByteArray("Visitenkarte"));
}

TEST(CryptStuff, WidePasswordIsTakenInTheOneByteCodePage)
{
    // MD5 of the bytes 53 63 68 6C FC 73 73 65 6C 80 ("Schlüssel€" in Windows-1252).
    TCryptClass crypt(QStringLiteral("Schlüssel€"));
    TMemoryStream stream;
    stream.WriteBuffer(Hex("000102ff"));
    crypt.CryptMemoryStream(stream);
    EXPECT_EQ(stream.Bytes(), Hex("a74ba7fe"));
    crypt.DecryptMemoryStream(stream);
    EXPECT_EQ(stream.Bytes(), Hex("000102ff"));
}

TEST(CryptStuff, EmptyTextGivesALengthWordOfZero)
{
    TCryptClass crypt(QByteArray("Geheim"));
    EXPECT_EQ(crypt.CryptString(QByteArray()), Hex("00000000"));
    EXPECT_EQ(crypt.DecryptString(Hex("00000000")), QByteArray());
}

TEST(CryptStuff, OtherPasswordGivesOtherTextOfTheSameLength)
{
    const QByteArray block = TCryptClass(QByteArray("Geheim")).CryptString("Visitenkarte");
    const QByteArray text = TCryptClass(QByteArray("geheim")).DecryptString(block);
    EXPECT_EQ(text.size(), 12);
    EXPECT_NE(text, QByteArray("Visitenkarte"));
}

TEST(CryptStuff, BlockShorterThanItsLengthWordGivesNothing)
{
    TCryptClass crypt(QByteArray("Geheim"));
    for (const char *hex : {"", "0c00", "0d00000094dc512ebbae109c9db566ac", "ffffffff00"})
        EXPECT_TRUE(crypt.DecryptString(Hex(hex)).isEmpty()) << hex;
}

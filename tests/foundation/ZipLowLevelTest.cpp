#include "ZipLowLevel.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// zlib head 78 01, one final stored block of 5 bytes, Adler-32 of "hello".
const char *const kStoredHello = "7801 01 0500 FAFF 68656C6C6F 062C0215";
} // namespace

TEST(ZipLowLevel, CheckResultsPassNonNegativeAndRaiseGermanMessages)
{
    for (int32_t code : {0, 1, 2}) {
        EXPECT_EQ(CheckDeflateResult(code), code);
        EXPECT_EQ(CheckInflateResult(code), code);
    }
    try {
        CheckDeflateResult(-2);
        FAIL() << "no exception";
    } catch (const ECompressionError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fehler beim Packen [Error-Code: -2]"));
    }
    try {
        CheckInflateResult(-3);
        FAIL() << "no exception";
    } catch (const EDecompressionError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fehler beim Entpacken [Error-Code: -3]"));
    }
    EXPECT_THROW(CheckInflateResult(-5), EZlibError);
}

TEST(ZipLowLevel, EmptyInputDeflatesToTheEmptyLevel9Stream)
{
    // 78 DA: zlib head for the best level; 03 00: final fixed block holding only its end code;
    // Adler-32 of nothing is 1.
    EXPECT_EQ(DeflateBuffer(nullptr, 0), Hex("78DA 0300 00000001"));
}

TEST(ZipLowLevel, InflatesHandBuiltStoredBlockWithAnyEstimate)
{
    const QByteArray in = Hex(kStoredHello);
    for (int32_t estimate : {0, 1, 5, 100000}) {
        SCOPED_TRACE(estimate);
        EXPECT_EQ(InflateBuffer(in.constData(), int32_t(in.size()), estimate), QByteArray("hello"));
    }
}

TEST(ZipLowLevel, RoundTripGrowsTheOutputInSteps)
{
    // Highly compressible: the inflated size is far beyond the first guess from the input length.
    QByteArray plain(300000, '\0');
    for (int i = 0; i < plain.size(); ++i)
        plain[i] = char((i / 1000) & 0x7F);
    const QByteArray packed = DeflateBuffer(plain.constData(), int32_t(plain.size()));
    ASSERT_LT(packed.size(), plain.size() / 20);
    for (int32_t estimate : {0, 7, 300000}) {
        SCOPED_TRACE(estimate);
        EXPECT_EQ(InflateBuffer(packed.constData(), int32_t(packed.size()), estimate), plain);
    }
}

TEST(ZipLowLevel, DamagedInputRaisesDecompressionErrorWithZlibCode)
{
    struct Case
    {
        const char *name;
        const char *hex;
        int code;
    };
    const Case cases[] = {
        {"wrong checksum", "7801 01 0500 FAFF 68656C6C6F 062C0216", -3},
        {"cut inside data", "7801 01 0500 FAFF 6865", -5},
        {"cut before checksum", "7801 01 0500 FAFF 68656C6C6F", -5},
        {"not a zlib head", "0000 01 0500 FAFF 68656C6C6F 062C0215", -3},
        {"preset dictionary asked", "78BB 00000001 0300", -3},
        {"empty", "", -5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray in = Hex(c.hex);
        try {
            InflateBuffer(in.constData(), int32_t(in.size()), 0);
            ADD_FAILURE() << "no exception";
        } catch (const EDecompressionError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Fehler beim Entpacken [Error-Code: %1]").arg(c.code));
        }
    }
}

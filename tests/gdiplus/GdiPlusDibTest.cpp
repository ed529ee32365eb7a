// Device-independent bitmaps as metafiles carry them: every bit count, both row orders and
// header forms, and sizes that the data does not hold.

#include "GdiPlusDib.h"
#include "MetafileBytes.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

using mfbytes::Put16;
using mfbytes::Put32;

// Builds small packed bitmaps byte by byte and checks what DecodePackedDib makes of them.
// InfoHeader writes the header, the tests append palette, masks and rows as hex, and Decode hands
// over the finished bytes. Complete input must give an image with the expected pixels; input that
// is cut short or of an unsupported kind must give a null QImage.
QByteArray InfoHeader(int width, int height, int bits, uint32_t compression = 0, uint32_t colorsUsed = 0)
{
    QByteArray b;
    Put32(b, 40);
    Put32(b, width);
    Put32(b, height);
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, compression);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, colorsUsed);
    Put32(b, 0);
    return b;
}

QImage Decode(const QByteArray &packed)
{
    return DecodePackedDib(reinterpret_cast<const uint8_t *>(packed.constData()), size_t(packed.size()));
}

TEST(GdiPlusDibTest, BitCountsDecodeToTheirColours)
{
    const QByteArray palette = QByteArray::fromHex("0000ff00"
                                                   "00ff0000"); // red, green (blue, green, red, 0)
    // In the indexed rows 0 is red and 1 is green: 0x40 holds the bits 01 first, 0x01 the nibbles
    // 0 and 1. Rows are filled up to four bytes, so two 24-bit pixels take 6 bytes plus 2. The
    // 16-bit words are little-endian: 007c is 0x7c00. From 16 bits up the two rows differ, so a
    // swapped row order fails.
    struct
    {
        const char *name;
        QByteArray dib;
        QRgb topLeft;
        QRgb topRight;
    } cases[] = {
        // Two rows of two pixels, bottom row stored first; the top row is red, green.
        {"1 bit",
         InfoHeader(2, 2, 1, 0, 2) + palette +
             QByteArray::fromHex("40000000"
                                 "40000000"),
         qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"4 bits",
         InfoHeader(2, 2, 4, 0, 2) + palette +
             QByteArray::fromHex("01000000"
                                 "01000000"),
         qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"8 bits",
         InfoHeader(2, 2, 8, 0, 2) + palette +
             QByteArray::fromHex("00010000"
                                 "00010000"),
         qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"16 bits 555",
         InfoHeader(2, 2, 16) + QByteArray::fromHex("0000ffff"
                                                    "007ce003"),
         qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"16 bits masks 565",
         InfoHeader(2, 2, 16, 3) +
             QByteArray::fromHex("00f80000"
                                 "e0070000"
                                 "1f000000") +
             QByteArray::fromHex("00000000"
                                 "00f8e007"),
         qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"24 bits",
         InfoHeader(2, 2, 24) + QByteArray::fromHex("0000000000000000"
                                                    "0000ff00ff000000"),
         qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"32 bits",
         InfoHeader(2, 2, 32) + QByteArray::fromHex("0000000000000000"
                                                    "0000ff0000ff0000"),
         qRgb(255, 0, 0), qRgb(0, 255, 0)},
        {"top-down 24 bits",
         InfoHeader(2, -2, 24) + QByteArray::fromHex("0000ff00ff000000"
                                                     "0000000000000000"),
         qRgb(255, 0, 0), qRgb(0, 255, 0)},
    };
    for (const auto &c : cases) {
        const QImage image = Decode(c.dib);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), QSize(2, 2)) << c.name;
        // qRgb sets alpha to 255, so the 32-bit case also requires that its zero fourth byte is
        // not taken as transparency.
        EXPECT_EQ(image.pixel(0, 0), c.topLeft) << c.name;
        EXPECT_EQ(image.pixel(1, 0), c.topRight) << c.name;
    }
}

TEST(GdiPlusDibTest, CoreHeaderWithThreeByteColours)
{
    QByteArray dib;
    // The 12-byte header has 16-bit width and height, where InfoHeader writes 32-bit ones.
    Put32(dib, 12);
    Put16(dib, 1);
    Put16(dib, 1);
    Put16(dib, 1);
    Put16(dib, 8);
    dib += QByteArray::fromHex("00ff00"); // palette entry 0: green
    // Eight bits mean 256 entries, here 3 + 255 * 3 = 768 bytes. Stepping four bytes per entry
    // would look for the row beyond the end.
    dib.append(QByteArray(255 * 3, '\0'));
    dib += QByteArray::fromHex("00000000");
    const QImage image = Decode(dib);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 255, 0));
}

TEST(GdiPlusDibTest, SizesTheDataDoesNotHoldAreRefused)
{
    // The first case needs 195000 * 65000 bytes, more than 32 bits can count, so a wrapped product
    // must not pass. Four 24-bit pixels take 12 bytes a row, 48 in all, against 47 given. The
    // run-length case has bytes to spare, so its compression alone must cause the refusal.
    const QByteArray cases[] = {
        InfoHeader(65000, 65000, 24) + QByteArray(12, '\x7f'), // far too large
        InfoHeader(4, 4, 24) + QByteArray(47, '\0'),           // one byte short
        InfoHeader(0, 4, 24) + QByteArray(64, '\0'),           // no width
        InfoHeader(2, 2, 7) + QByteArray(64, '\0'),            // no such bit count
        InfoHeader(2, 2, 8, 1) + QByteArray(2000, '\0'),       // run-length rows
        InfoHeader(2, 2, 8, 0, 256) + QByteArray(100, '\0'),   // palette beyond the data
        InfoHeader(2, 2, 24).left(30),                         // header cut
        QByteArray::fromHex("ffffffff"),
    };
    for (const QByteArray &dib : cases)
        EXPECT_TRUE(Decode(dib).isNull()) << dib.left(16).toHex().constData();
}

} // namespace

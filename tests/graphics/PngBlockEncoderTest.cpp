#include "PngBlockEncoder.h"

#include "GdiPStuffTestSupport.h"
#include "Stream.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <zlib.h>

#include <random>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

namespace ZvPngBlockTest {

// A picture with flat areas, a gradient, noise and every alpha, so that filters and blocks meet
// all kinds of rows.
QImage Mixed(int W, int H, bool Alpha)
{
    QImage image(W, H, Alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::mt19937 random(static_cast<unsigned>(W * 1000 + H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            QRgb c;
            if (y < H / 3)
                c = qRgba(20, 40, 90, 255);
            else if (y < 2 * H / 3)
                c = qRgba(x * 255 / W, y * 255 / H, (x + y) % 256, (x * 7 + y) % 256);
            else
                c = random();
            image.setPixel(x, y, Alpha ? c : (c | 0xFF000000u));
        }
    return image;
}

TPngRows RowsOf(const QImage &Image, bool Alpha)
{
    TPngRows rows;
    rows.Scan0 = Image.constBits();
    rows.Stride = Image.bytesPerLine();
    rows.Width = Image.width();
    rows.Height = Image.height();
    rows.Alpha = Alpha;
    return rows;
}

QImage Decoded(const QByteArray &Png)
{
    QImage image;
    EXPECT_TRUE(image.loadFromData(Png, "PNG"));
    return image;
}

// The chunks of a PNG file: type and data, after checking each CRC.
std::vector<std::pair<QByteArray, QByteArray>> Chunks(const QByteArray &Png)
{
    std::vector<std::pair<QByteArray, QByteArray>> chunks;
    qsizetype at = 8;
    while (at + 12 <= Png.size()) {
        const auto *p = reinterpret_cast<const uint8_t *>(Png.constData() + at);
        const uint32_t length = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        const QByteArray typeAndData = Png.mid(at + 4, 4 + qsizetype(length));
        const auto *c = reinterpret_cast<const uint8_t *>(Png.constData() + at + 8 + length);
        const uint32_t crc = (uint32_t(c[0]) << 24) | (uint32_t(c[1]) << 16) | (uint32_t(c[2]) << 8) | c[3];
        EXPECT_EQ(crc, crc32(0, reinterpret_cast<const Bytef *>(typeAndData.constData()), uInt(typeAndData.size())));
        chunks.emplace_back(typeAndData.left(4), typeAndData.mid(4));
        at += 12 + qsizetype(length);
    }
    EXPECT_EQ(at, Png.size());
    return chunks;
}

} // namespace ZvPngBlockTest

} // namespace

using namespace ZvPngBlockTest;

TEST(PngBlockEncoder, EveryReaderGetsThePixelsGiven)
{
    struct Case
    {
        int W, H;
        bool Alpha;
        int32_t Threads;
    };
    // One row, rows fewer than a block, block boundaries with one and several threads, more
    // blocks than threads.
    const Case cases[] = {{1, 1, true, 1},   {3, 2, false, 4},   {17, 40, true, 1},  {17, 40, true, 3},
                          {300, 200, true, 4}, {300, 200, false, 2}, {64, 700, true, 8}, {5, 33, false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H << (c.Alpha ? " RGBA" : " RGB") << ", "
                                        << c.Threads << " threads");
        const QImage source = Mixed(c.W, c.H, c.Alpha);
        QByteArray png;
        ASSERT_TRUE(EncodePngBlocks(RowsOf(source, c.Alpha), png, c.Threads));
        const QImage back = Decoded(png).convertToFormat(source.format());
        ASSERT_EQ(back.size(), source.size());
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x)
                ASSERT_EQ(back.pixel(x, y), source.pixel(x, y)) << x << ", " << y;
    }
}

TEST(PngBlockEncoder, WritesTheHeaderChunksAndPaethRowsByteForByte)
{
    // Two pixels: A 0x80 R 0x10 G 0x20 B 0x30, then an opaque 0x112233.
    const uint32_t pixels[] = {0x80102030u, 0xFF112233u};
    TPngRows rows;
    rows.Scan0 = reinterpret_cast<const uint8_t *>(pixels);
    rows.Stride = sizeof pixels;
    rows.Width = 2;
    rows.Height = 1;
    rows.DotsPerMeterX = rows.DotsPerMeterY = 23622; // 600 dpi
    QByteArray png;
    ASSERT_TRUE(EncodePngBlocks(rows, png, 1));

    // Signature; IHDR 2 x 1, 8 bits, RGBA, deflate, filters, not interlaced; pHYs per metre.
    EXPECT_EQ(png.left(8 + 25 + 21).toHex().toStdString(),
              "89504e470d0a1a0a"
              "0000000d4948445200000002000000010806000000f4227f8a"
              "0000000970485973"
              "00005c4600005c460114944341");
    EXPECT_EQ(png.right(12).toHex().toStdString(), "0000000049454e44ae426082");

    const auto chunks = Chunks(png);
    QByteArray zlibStream;
    for (const auto &[type, data] : chunks)
        if (type == "IDAT")
            zlibStream += data;
    // Filter 4 (Paeth): nothing above or left of the first pixel, the left neighbour predicts the
    // second (R, G, B, A in the file).
    QByteArray raw(64, '\0');
    uLongf size = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(raw.data()), &size,
                         reinterpret_cast<const Bytef *>(zlibStream.constData()), uLong(zlibStream.size())),
              Z_OK);
    EXPECT_EQ(raw.left(qsizetype(size)).toHex().toStdString(), "04102030800102037f");
}

TEST(PngBlockEncoder, BlocksJoinIntoOneZlibStreamWithItsChecksum)
{
    const QImage source = Mixed(40, 300, true);
    QByteArray png;
    ASSERT_TRUE(EncodePngBlocks(RowsOf(source, true), png, 4));
    QByteArray zlibStream;
    int idats = 0;
    for (const auto &[type, data] : Chunks(png))
        if (type == "IDAT") {
            zlibStream += data;
            ++idats;
        }
    EXPECT_GT(idats, 1) << "one block per chunk";
    // The whole stream inflates in one go: its adler32 over all rows is checked by zlib.
    QByteArray raw(300 * (1 + 40 * 4) + 16, '\0');
    uLongf size = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(raw.data()), &size,
                         reinterpret_cast<const Bytef *>(zlibStream.constData()), uLong(zlibStream.size())),
              Z_OK);
    EXPECT_EQ(size, uLongf(300 * (1 + 40 * 4)));
}

TEST(PngBlockEncoder, BitmapsDecodeAsTheGeneralEncodersFileWithItsResolution)
{
    for (const PixelFormat format : {PixelFormat32bppARGB, PixelFormat32bppRGB}) {
        SCOPED_TRACE(format);
        const bool alpha = format == PixelFormat32bppARGB;
        const QImage source = Mixed(120, 90, alpha);
        TGPBitmap bitmap(120, 90, format);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                bitmap.SetPixel(x, y, source.pixel(x, y));
        bitmap.SetResolution(600, 600);

        QByteArray fast;
        ASSERT_TRUE(EncodeBitmapAsPngBlocks(bitmap, fast));
        TMemoryStream general;
        ASSERT_EQ(SaveBitmapAsPng(&bitmap, general), Ok);

        QBuffer fastBuffer(&fast);
        QImageReader fastReader(&fastBuffer, "png");
        const QImage a = fastReader.read();
        const QImage b = Decoded(general.Bytes());
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a.format(), b.format());
        EXPECT_EQ(a.hasAlphaChannel(), alpha);
        EXPECT_EQ(a.dotsPerMeterX(), b.dotsPerMeterX());
        EXPECT_EQ(a.dotsPerMeterY(), b.dotsPerMeterY());
        EXPECT_EQ(a.dotsPerMeterX(), 23622);
        ASSERT_EQ(a.size(), b.size());
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << ", " << y;
    }
}

TEST(PngBlockEncoder, LeavesOtherFormatsAndEmptyRowsToTheGeneralEncoder)
{
    TGPBitmap premultiplied(4, 4, PixelFormat32bppPARGB);
    TGPBitmap rgb24(4, 4, PixelFormat24bppRGB);
    QByteArray out("kept");
    EXPECT_FALSE(EncodeBitmapAsPngBlocks(premultiplied, out));
    EXPECT_FALSE(EncodeBitmapAsPngBlocks(rgb24, out));
    EXPECT_FALSE(EncodePngBlocks(TPngRows{}, out));
    EXPECT_EQ(out, "kept");
}

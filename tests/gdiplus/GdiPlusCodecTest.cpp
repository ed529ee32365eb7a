/*
 * Checks the image codecs behind the GDI+ flat API, mostly in memory and once through files on
 * disk. Round-trip tests build a bitmap, turn it into file bytes with Save, hand those to Load and
 * inspect the image that comes back. Others start at Load with bytes written out as hex, or stop
 * at the bytes that Save returns. The helpers record a failure without ending the test, so a
 * caller has to rule out a null image before it reads pixels. The tests share only constants and
 * can run in any order.
 */
#include "GdiPlusFlat.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// unique_ptr skips its deleter for a null pointer, so an ImagePtr left empty by a failed call
// never reaches GdipDisposeImage.
struct ImageDeleter
{
    void operator()(GpImage *i) const { GdipDisposeImage(i); }
};
using ImagePtr = std::unique_ptr<GpImage, ImageDeleter>;

// Spaces are removed before the digits are paired, so literals can be grouped by field, with
// groups of any length.
QByteArray Hex(const char *hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

// The result points into the string's own buffer and is valid only while that QString lives
// unchanged. Callers therefore keep the path in a named variable instead of passing a temporary
// that must outlast the statement. The cast relies on WCHAR being 16 bits wide.
const WCHAR *W(const QString &s) { return reinterpret_cast<const WCHAR *>(s.utf16()); }

// A null scan pointer with stride 0 makes GDI+ allocate the pixels itself, so no buffer has to
// outlive the bitmap. The status is checked with EXPECT because gtest's ASSERT macros work only in
// functions returning void; after a failure the caller gets whatever pointer was set, at worst
// null.
ImagePtr NewBitmap(INT w, INT h, PixelFormat format = PixelFormat32bppARGB)
{
    GpBitmap *b = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(w, h, 0, format, nullptr, &b), Ok);
    return ImagePtr(b);
}

ARGB PixelAt(GpImage *b, INT x, INT y)
{
    // Preset to a colour that no test expects, so a failed read also shows up in the caller's
    // comparison instead of passing by chance.
    ARGB c = 0xDEADBEEF;
    EXPECT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
    return c;
}

// Null params leave the settings to the encoder. If saving fails, the failure is recorded and the
// bytes written up to then are returned, so a following Load usually fails as well.
QByteArray Save(GpImage *image, const CLSID &clsid, const EncoderParameters *params = nullptr)
{
    ByteArrayStream stream;
    EXPECT_EQ(GdipSaveImageToStream(image, &stream, &clsid, params), Ok);
    return stream.Data();
}

// The stream is a local that is gone on return, so whatever a test does with the image, such as
// selecting a GIF frame, happens after the stream has ended. Tests of bad input pass the status
// they expect; the pointer then stays null unless the loader sets it.
ImagePtr Load(const QByteArray &bytes, Status expected = Ok)
{
    ByteArrayStream stream(bytes);
    GpImage *image = nullptr;
    EXPECT_EQ(GdipLoadImageFromStream(&stream, &image), expected);
    return ImagePtr(image);
}

// A 2 × 2 bottom-up 24-bit BMP: red, green over blue, white; 600 × 300 dpi.
const char *const Bmp2x2 = "424D 46000000 00000000 36000000"
                           "28000000 02000000 02000000 0100 1800 00000000 10000000 465C0000 232E0000 00000000 00000000"
                           "FF0000 FFFFFF 0000"
                           "0000FF 00FF00 0000";

TEST(GdiPlusCodec, DecodesAHandBuiltBmp)
{
    ImagePtr image = Load(Hex(Bmp2x2));
    ASSERT_TRUE(image);
    // BMP stores each pixel as blue, green, red, and here the bottom row first. The first stored
    // row, FF0000 FFFFFF plus two padding bytes, is thus blue and white at y = 1, while 0000FF
    // 00FF00 is red and green at y = 0.
    EXPECT_EQ(PixelAt(image.get(), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(image.get(), 1, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(image.get(), 0, 1), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(image.get(), 1, 1), 0xFFFFFFFFu);
    PixelFormat format = 0;
    GdipGetImagePixelFormat(image.get(), &format);
    EXPECT_EQ(format, PixelFormat24bppRGB);
    GUID raw{};
    GdipGetImageRawFormat(image.get(), &raw);
    EXPECT_TRUE(IsEqualGUID(raw, ImageFormatBMP));
    REAL dpiX = 0, dpiY = 0;
    GdipGetImageHorizontalResolution(image.get(), &dpiX);
    GdipGetImageVerticalResolution(image.get(), &dpiY);
    // The file holds whole pixels per metre, so the resolution is not exact: 465C0000 is 0x5C46 =
    // 23622, times 0.0254 gives 599.9988, and 232E0000 is 11811, giving 299.9994. The tolerance
    // covers this rounding.
    EXPECT_NEAR(dpiX, 600.0, 0.01);
    EXPECT_NEAR(dpiY, 300.0, 0.01);
}

// Two 1 × 1 frames over a red and blue palette: index 0, then index 1.
const char *const Gif2Frames = "474946383961 0100 0100 80 00 00 FF0000 0000FF"
                               "2C 0000 0000 0100 0100 00 02 02 4401 00"
                               "2C 0000 0000 0100 0100 00 02 02 4C01 00"
                               "3B";

TEST(GdiPlusCodec, SelectsFramesOfAnAnimatedGif)
{
    ImagePtr image = Load(Hex(Gif2Frames));
    ASSERT_TRUE(image);
    UINT count = 0;
    ASSERT_EQ(GdipImageGetFrameCount(image.get(), &FrameDimensionTime, &count), Ok);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(PixelAt(image.get(), 0, 0), 0xFFFF0000u);
    ASSERT_EQ(GdipImageSelectActiveFrame(image.get(), &FrameDimensionTime, 1), Ok);
    // The frames differ only in their LZW data. Read in 3 bits from the low end, 44 01 gives 4
    // (clear), 0, 5 (end), and 4C 01 gives 4, 1, 5, so the second frame shows palette entry 1,
    // blue.
    EXPECT_EQ(PixelAt(image.get(), 0, 0), 0xFF0000FFu);
    // Frame indices start at 0, so with two frames 2 is the first one out of range. The page
    // dimension is refused even for index 0, as the frames of a GIF lie along time.
    EXPECT_EQ(GdipImageSelectActiveFrame(image.get(), &FrameDimensionTime, 2), InvalidParameter);
    EXPECT_EQ(GdipImageSelectActiveFrame(image.get(), &FrameDimensionPage, 0), InvalidParameter);
}

TEST(GdiPlusCodec, EncoderListNamesTheBuiltInEncoders)
{
    UINT count = 0, size = 0;
    ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
    ASSERT_EQ(count, 5u);
    // The size is in bytes and covers more than count structures, because the strings the entries
    // point to lie in the same block. The buffer must therefore live as long as codecs is read.
    std::vector<char> buffer(size);
    auto *codecs = reinterpret_cast<ImageCodecInfo *>(buffer.data());
    ASSERT_EQ(GdipGetImageEncoders(count, size, codecs), Ok);
    const struct
    {
        const char *mime;
        uint32_t clsid;
    } want[] = {{"image/bmp", 0x557cf400}, {"image/jpeg", 0x557cf401}, {"image/gif", 0x557cf402},
                {"image/tiff", 0x557cf405}, {"image/png", 0x557cf406}};
    // Entries are looked up by MIME type, so their order does not matter. As the count is 5 and
    // five different types must be found, there can be no further encoder in the list.
    for (const auto &w : want) {
        bool found = false;
        for (UINT i = 0; i < count; ++i)
            if (QString::fromUtf16(codecs[i].MimeType) == QLatin1String(w.mime)) {
                found = true;
                EXPECT_EQ(codecs[i].Clsid.Data1, w.clsid) << w.mime;
                EXPECT_EQ(codecs[i].Clsid.Data2, 0x1a04);
                EXPECT_TRUE(codecs[i].Flags & ImageCodecFlagsEncoder);
            }
        EXPECT_TRUE(found) << w.mime;
    }
    // One byte too few must be refused outright, not answered with a shortened list.
    EXPECT_EQ(GdipGetImageEncoders(count, size - 1, codecs), InvalidParameter);
}

// Draws noise from a generator with a fixed seed, so each call encodes the same picture and only
// the quality can change the bytes. Noise is full of fine detail, which is what a low JPEG quality
// throws away, so the sizes differ clearly.
QByteArray NoisyJpeg(uint32_t quality)
{
    ImagePtr image = NewBitmap(32, 32, PixelFormat24bppRGB);
    uint32_t seed = 12345;
    for (INT y = 0; y < 32; ++y)
        for (INT x = 0; x < 32; ++x) {
            seed = seed * 1103515245u + 12345u;
            GdipBitmapSetPixel(image.get(), x, y, 0xFF000000u | (seed >> 8));
        }
    EncoderParameters params{};
    params.Count = 1;
    params.Parameter[0].Guid = EncoderQuality;
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Type = EncoderParameterValueTypeLong;
    // Value is a plain pointer to the by-value argument, which stays alive until Save has
    // returned. The Long type means 32 bits in GDI+, hence uint32_t and not the platform's long.
    params.Parameter[0].Value = &quality;
    return Save(image.get(), CodecClsidJPEG, &params);
}

TEST(GdiPlusCodec, JpegQualityChangesTheFile)
{
    const QByteArray low = NoisyJpeg(10);
    const QByteArray high = NoisyJpeg(95);
    ASSERT_TRUE(low.startsWith(Hex("FFD8")));
    EXPECT_NE(low, high);
    EXPECT_GT(high.size(), low.size() * 2);
    // Equal input at equal quality must give equal bytes; otherwise the difference between low and
    // high would prove nothing about the quality setting.
    EXPECT_EQ(NoisyJpeg(10), low);
}

TEST(GdiPlusCodec, ResolutionIsWrittenIntoTheFile)
{
    const struct
    {
        CLSID clsid;
        PixelFormat format;
    } cases[] = {{CodecClsidPNG, PixelFormat24bppRGB},  {CodecClsidJPEG, PixelFormat24bppRGB},
                 {CodecClsidTIFF, PixelFormat24bppRGB}, {CodecClsidBMP, PixelFormat24bppRGB},
                 {CodecClsidPNG, PixelFormat8bppIndexed}, {CodecClsidTIFF, PixelFormat1bppIndexed}};
    for (const auto &[clsid, format] : cases) {
        ImagePtr image = NewBitmap(4, 4, format);
        // The two values differ so that swapped axes would be noticed. PNG keeps whole pixels per
        // metre, 23622 for 600 dpi, which reads back as 599.9988 and stays within the tolerance
        // below.
        ASSERT_EQ(GdipBitmapSetResolution(image.get(), 600.0f, 300.0f), Ok);
        ImagePtr back = Load(Save(image.get(), clsid));
        ASSERT_TRUE(back);
        REAL x = 0, y = 0;
        GdipGetImageHorizontalResolution(back.get(), &x);
        GdipGetImageVerticalResolution(back.get(), &y);
        EXPECT_NEAR(x, 600.0, 0.01) << std::hex << clsid.Data1;
        EXPECT_NEAR(y, 300.0, 0.01) << std::hex << clsid.Data1;
        UINT flags = 0;
        GdipGetImageFlags(back.get(), &flags);
        EXPECT_TRUE(flags & ImageFlagsHasRealDPI);
    }
}

TEST(GdiPlusCodec, ResolutionFieldsHaveTheStoredBytes)
{
    ImagePtr image = NewBitmap(1, 1, PixelFormat24bppRGB);
    ASSERT_EQ(GdipBitmapSetResolution(image.get(), 600.0f, 600.0f), Ok);
    // PNG pHYs: pixels per metre in X and Y, unit metre.
    const QByteArray png = Save(image.get(), CodecClsidPNG);
    const qsizetype phys = png.indexOf("pHYs");
    ASSERT_GE(phys, 0);
    // Skipping the four letters of the chunk name leads to nine bytes: two big-endian 32-bit
    // numbers and the unit. 600 / 0.0254 = 23622.05 is stored as 23622 = 0x5C46.
    EXPECT_EQ(png.mid(phys + 4, 9), Hex("00005C46 00005C46 01"));
    // JFIF density: unit dots per inch, then X and Y.
    const QByteArray jpeg = Save(image.get(), CodecClsidJPEG);
    // The explicit length keeps the closing NUL in the search pattern; a plain literal would end
    // before it.
    const qsizetype jfif = jpeg.indexOf(QByteArray("JFIF\0", 5));
    ASSERT_GE(jfif, 0);
    // The offset 7 passes the five-byte identifier and two version bytes. Then come the unit 01
    // and 0x0258 = 600 twice.
    EXPECT_EQ(jpeg.mid(jfif + 7, 5), Hex("01 0258 0258"));
}

TEST(GdiPlusCodec, PngKeepsTheColourOfTransparentPixels)
{
    ImagePtr image = NewBitmap(2, 1);
    GdipBitmapSetPixel(image.get(), 0, 0, 0x00FF8000);
    GdipBitmapSetPixel(image.get(), 1, 0, 0x80102030);
    ImagePtr back = Load(Save(image.get(), CodecClsidPNG));
    ASSERT_TRUE(back);
    // With alpha 0, any step through premultiplied colour would turn FF8000 into 000000, so this
    // value comes back only if the stored channels are left alone.
    EXPECT_EQ(PixelAt(back.get(), 0, 0), 0x00FF8000u);
    EXPECT_EQ(PixelAt(back.get(), 1, 0), 0x80102030u);
}

TEST(GdiPlusCodec, GifRoundTripKeepsColoursAndTransparency)
{
    // 300 × 40 pixels in 200 colours: long enough to fill the code table more than once.
    ImagePtr image = NewBitmap(300, 40);
    uint32_t seed = 7;
    std::vector<ARGB> written;
    for (INT y = 0; y < 40; ++y)
        for (INT x = 0; x < 300; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Exact return needs all colours to fit one GIF table of 256 entries. x / 3 reaches 99
            // and the top four bits of seed add at most 15, so k stays between 0 and 114. The
            // product with 0x010307 stays below 2^24 and never touches alpha.
            const uint32_t k = (x / 3 + (seed >> 28)) % 200;
            const ARGB c = (x == 5 && y == 5) ? 0x00000000u : 0xFF000000u | (k * 0x010307u);
            written.push_back(c);
            GdipBitmapSetPixel(image.get(), x, y, c);
        }
    const QByteArray gif = Save(image.get(), CodecClsidGIF);
    ASSERT_TRUE(gif.startsWith("GIF89a"));
    ImagePtr back = Load(gif);
    ASSERT_TRUE(back);
    int wrong = 0;
    for (INT y = 0; y < 40; ++y)
        for (INT x = 0; x < 300; ++x) {
            const ARGB want = written[size_t(y * 300 + x)];
            const ARGB got = PixelAt(back.get(), x, y);
            // A GIF marks transparency by a single table index, so for the transparent pixel only
            // alpha 0 is required and its colour is ignored. Opaque pixels must match exactly.
            // Mismatches are counted, as 12000 separate checks could flood the log.
            if ((want >> 24) == 0 ? (got >> 24) != 0 : got != want)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

// Whole GIF files as the encoder writes them, worked out by hand: the screen, the colour table
// padded to a power of two, the transparency entry, and the LZW stream (minimum code size 2,
// codes packed from the low bit, widened one code after the table needs the wider code).
TEST(GdiPlusCodec, GifFilesComeOutAsTheseBytes)
{
    // Inside this test W is the colour white and hides the string helper of the same name.
    constexpr ARGB R = 0xFFFF0000, B = 0xFF0000FF, K = 0xFF000000, W = 0xFFFFFFFF, T = 0x00000000;
    // A pixel is white when its index has an odd number of set bits, which begins black, white,
    // white, black. The sequence never repeats a block three times running, so matches stay short
    // and the code table grows quickly.
    std::vector<ARGB> thueMorse;
    for (int i = 0; i < 48; ++i)
        thueMorse.push_back(__builtin_popcount(unsigned(i)) % 2 ? W : K);
    const struct
    {
        const char *name;
        INT width;
        std::vector<ARGB> pixels;
        // Colour tables are expected in the order in which the colours first appear. Packing, for
        // the first case: the 3-bit codes 4, 0, 6, 0, 5 fill bytes from the low end and give 84
        // 51, where 4 is clear, 5 is end and 6 is the first code added.
        const char *hex;
    } cases[] = {
        // Codes clear, 0, 6 (0 0), 0, end in 3 bits.
        {"one colour", 4, {B, B, B, B},
         "474946383961 0400 0100 80 00 00 0000FF 000000 2C 0000 0000 0400 0100 00 02 02 8451 00 3B"},
        // Two rows with a transparent pixel: three entries padded to four; codes clear, 0, 0, 1
        // in 3 bits, then 1, 0, 2, 6, end in 4 bits once code 8 is in the table.
        {"transparent pixel", 4, {R, R, B, B, R, T, R, R},
         "474946383961 0400 0200 91 00 00 FF0000 0000FF 000000 000000 21F904 01 0000 02 00"
         "2C 0000 0000 0400 0200 00 02 04 04122056 00 3B"},
        // 48 pixels black and white by the Thue-Morse sequence: codes widen to 4 and 5 bits.
        {"codes widen twice", 48, thueMorse,
         "474946383961 3000 0100 80 00 00 000000 FFFFFF 2C 0000 0000 3000 0100 00"
         "02 0C 446260 9897CD 5C8C4B 495B00 00 3B"},
    };
    for (const auto &c : cases) {
        const INT height = INT(c.pixels.size()) / c.width;
        ImagePtr image = NewBitmap(c.width, height);
        for (INT i = 0; i < INT(c.pixels.size()); ++i)
            GdipBitmapSetPixel(image.get(), i % c.width, i / c.width, c.pixels[size_t(i)]);
        // Both sides are turned into spaced hex, so the grouping in the literal does not matter
        // and a failure prints readable bytes.
        EXPECT_EQ(Save(image.get(), CodecClsidGIF).toHex(' '), Hex(c.hex).toHex(' ')) << c.name;
    }
}

// A long picture of one colour: its codes run past 255 bytes, which go out in full sub-blocks of
// 255 bytes and a last shorter one, ended by an empty one; read back it is that colour throughout.
TEST(GdiPlusCodec, GifImageDataComesInSubBlocks)
{
    ImagePtr image = NewBitmap(2000, 300);
    GpGraphics *g = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(image.get(), &g), Ok);
    GdipGraphicsClear(g, 0xFF336699);
    GdipDeleteGraphics(g);
    const QByteArray gif = Save(image.get(), CodecClsidGIF);
    // Header, screen, table of two, image descriptor, minimum code size.
    qsizetype at = 6 + 7 + 6 + 10 + 1;
    ASSERT_GT(gif.size(), at);
    std::vector<int> blocks;
    // Each block starts with its length, so the walk jumps by 1 plus that length and stops at the
    // zero length that ends the data. The cast to uchar matters because a length of 255 would be
    // -1 in a signed char.
    while (at < gif.size() && gif[at] != '\0') {
        blocks.push_back(uchar(gif[at]));
        at += 1 + uchar(gif[at]);
    }
    ASSERT_GE(blocks.size(), 2u);
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        EXPECT_EQ(blocks[i], 255) << i;
    EXPECT_LT(blocks.back(), 255);
    // Only the empty block and the trailer 3B may remain, which also shows that the block lengths
    // added up.
    EXPECT_EQ(gif.mid(at), QByteArray("\0\x3B", 2));
    ImagePtr back = Load(gif);
    ASSERT_TRUE(back);
    // The four corners and the middle; a stream decoded only in part would miss the last row.
    for (const auto &[x, y] : {std::pair{0, 0}, {1999, 0}, {1000, 150}, {0, 299}, {1999, 299}})
        EXPECT_EQ(PixelAt(back.get(), x, y), 0xFF336699u) << x << "," << y;
}

// An indexed bitmap whose pixels use entries beyond its palette: the file's table covers them,
// so every pixel is read back, the ones beyond the palette black.
TEST(GdiPlusCodec, GifOfIndicesBeyondThePaletteReadsBackWhole)
{
    ImagePtr image = NewBitmap(4, 1, PixelFormat8bppIndexed);
    // ColorPalette itself has room for one entry, so one more ARGB makes space for the two used
    // here.
    std::vector<char> paletteBytes(sizeof(ColorPalette) + sizeof(ARGB));
    auto *palette = reinterpret_cast<ColorPalette *>(paletteBytes.data());
    palette->Count = 2;
    palette->Entries[0] = 0xFFFF0000;
    palette->Entries[1] = 0xFF0000FF;
    ASSERT_EQ(GdipSetImagePalette(image.get(), palette), Ok);
    BitmapData data{};
    const GpRect all{0, 0, 4, 1};
    ASSERT_EQ(GdipBitmapLockBits(image.get(), &all, ImageLockModeWrite, PixelFormat8bppIndexed, &data), Ok);
    const uint8_t indices[] = {0, 1, 9, 0};
    // A single row can be copied without regard to the stride. Index 9 lies beyond the two palette
    // entries, and as GIF tables have power-of-two sizes, the file needs at least 16 entries to
    // cover it.
    std::memcpy(data.Scan0, indices, sizeof indices);
    GdipBitmapUnlockBits(image.get(), &data);
    ImagePtr back = Load(Save(image.get(), CodecClsidGIF));
    ASSERT_TRUE(back);
    EXPECT_EQ(PixelAt(back.get(), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(back.get(), 1, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(back.get(), 2, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(back.get(), 3, 0), 0xFFFF0000u);
}

TEST(GdiPlusCodec, GifOfManyColoursUsesTheNearestHalftoneColour)
{
    // The 20 × 20 pixels all differ, and 400 colours cannot fit a GIF table of 256, so the encoder
    // has to fall back on a fixed palette.
    ImagePtr image = NewBitmap(20, 20, PixelFormat24bppRGB);
    for (INT y = 0; y < 20; ++y)
        for (INT x = 0; x < 20; ++x)
            GdipBitmapSetPixel(image.get(), x, y, 0xFF000000u | (uint32_t(x * 12) << 16) | (uint32_t(y * 12) << 8) | 0x60);
    ImagePtr back = Load(Save(image.get(), CodecClsidGIF));
    ASSERT_TRUE(back);
    const ARGB got = PixelAt(back.get(), 10, 15);
    // Pixel (10, 15) was written as red 10 * 12 = 120, green 15 * 12 = 180 and blue 96. Halftone
    // levels lie 51 apart, so the nearest is at most 25.5 away; green 180, for instance, goes to
    // 204, a distance of 24.
    EXPECT_NEAR(int((got >> 16) & 0xff), 120, 26);
    EXPECT_NEAR(int((got >> 8) & 0xff), 180, 26);
    EXPECT_NEAR(int(got & 0xff), 0x60, 26);
}

TEST(GdiPlusCodec, PixelFormatSurvivesTheRoundTrip)
{
    const struct
    {
        PixelFormat format;
        const CLSID *encoder;
        PixelFormat loaded;
    } cases[] = {
        {PixelFormat24bppRGB, &CodecClsidBMP, PixelFormat24bppRGB},
        {PixelFormat24bppRGB, &CodecClsidPNG, PixelFormat24bppRGB},
        {PixelFormat24bppRGB, &CodecClsidTIFF, PixelFormat24bppRGB},
        {PixelFormat24bppRGB, &CodecClsidJPEG, PixelFormat24bppRGB},
        {PixelFormat32bppARGB, &CodecClsidPNG, PixelFormat32bppARGB},
        {PixelFormat32bppARGB, &CodecClsidTIFF, PixelFormat32bppARGB},
        {PixelFormat8bppIndexed, &CodecClsidGIF, PixelFormat8bppIndexed},
        {PixelFormat8bppIndexed, &CodecClsidPNG, PixelFormat8bppIndexed},
        {PixelFormat1bppIndexed, &CodecClsidPNG, PixelFormat1bppIndexed},
        {PixelFormat1bppIndexed, &CodecClsidBMP, PixelFormat1bppIndexed},
        {PixelFormat4bppIndexed, &CodecClsidBMP, PixelFormat4bppIndexed},
    };
    for (const auto &c : cases) {
        // A width of 5 leaves rows that do not fill their bytes or words: 5 bits at one bit per
        // pixel, 15 bytes at 24 bits, which BMP pads to 16. The width check below would notice
        // padding counted as pixels.
        ImagePtr image = NewBitmap(5, 4, c.format);
        ImagePtr back = Load(Save(image.get(), *c.encoder));
        ASSERT_TRUE(back);
        PixelFormat format = 0;
        GdipGetImagePixelFormat(back.get(), &format);
        EXPECT_EQ(format, c.loaded) << std::hex << c.format << " through " << c.encoder->Data1;
        UINT w = 0;
        GdipGetImageWidth(back.get(), &w);
        EXPECT_EQ(w, 5u);
    }
}

TEST(GdiPlusCodec, FilesAreSavedAndLoaded)
{
    // The folder and its contents are removed when dir is destroyed, so the files must be used
    // within this test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Karte.png"));
    ImagePtr image = NewBitmap(3, 2);
    GdipBitmapSetPixel(image.get(), 2, 1, 0xFF123456);
    ASSERT_EQ(GdipSaveImageToFile(image.get(), W(path), &CodecClsidPNG, nullptr), Ok);
    GpBitmap *loaded = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromFile(W(path), &loaded), Ok);
    // The raw pointer gets its owner before any further check can leave the test.
    ImagePtr back(loaded);
    EXPECT_EQ(PixelAt(back.get(), 2, 1), 0xFF123456u);
    const QString missing = dir.filePath(QStringLiteral("fehlt.png"));
    GpImage *none = nullptr;
    EXPECT_EQ(GdipLoadImageFromFile(W(missing), &none), FileNotFound);
    EXPECT_EQ(none, nullptr);
    const QString noFolder = dir.filePath(QStringLiteral("kein/Ordner.png"));
    // Saving does not create missing parent folders; it fails with the general system error.
    EXPECT_EQ(GdipSaveImageToFile(image.get(), W(noFolder), &CodecClsidPNG, nullptr), Win32Error);
    const CLSID unknown{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // The path is the one saved to successfully above, so FileNotFound here refers to the encoder:
    // an unknown CLSID shares its status with a missing file.
    EXPECT_EQ(GdipSaveImageToFile(image.get(), W(path), &unknown, nullptr), FileNotFound);
}

// A 1 × 1 PNG of two bits per pixel with a palette of black, red, green and blue; the pixel
// holds index 2.
const char *const Png2Bit = "89504E470D0A1A0A 0000000D 49484452 00000001 00000001 0203000000 627B2C1A"
                            "0000000C 504C5445 000000 FF0000 00FF00 0000FF 9BC013DC"
                            "0000000A 49444154 789C636800000082 0081 77CD72B6"
                            "00000000 49454E44 AE426082";

TEST(GdiPlusCodec, DecodesATwoBitPalettedPng)
{
    ImagePtr image = Load(Hex(Png2Bit));
    ASSERT_TRUE(image);
    UINT width = 0, height = 0;
    GdipGetImageWidth(image.get(), &width);
    GdipGetImageHeight(image.get(), &height);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(height, 1u);
    // The image data unpack to a zero filter byte and 0x80. At two bits per pixel the top bits 10
    // are index 2, the green entry; the remaining bits are padding.
    EXPECT_EQ(PixelAt(image.get(), 0, 0), 0xFF00FF00u);
}

// A 1 × 1 PNG of eight grey bits per pixel; the pixel is grey 0x80.
const char *const PngGrey = "89504E470D0A1A0A 0000000D 49484452 00000001 00000001 0800000000 3A7E9B55"
                            "0000000A 49444154 789C636800000082 0081 77CD72B6"
                            "00000000 49454E44 AE426082";

// A decoded PNG names the colour space of its pixels: grey ones as grey, a palette as RGB. Its
// data are read once: asking the reader after the pixels made the decoder read the used-up data
// again, which libpng reports on the error output as a read error.
TEST(GdiPlusCodec, APngNamesItsColourSpaceAndIsReadOnce)
{
    // Both files carry the same image data, the byte 0x80 after its filter byte. Only the header
    // tells whether it means grey 0x80 or palette index 2, so the two expected pixels differ.
    const struct
    {
        const char *What;
        const char *Png;
        UINT Space;
        ARGB Pixel;
    } cases[] = {{"grey", PngGrey, ImageFlagsColorSpaceGRAY, 0xFF808080},
                 {"palette", Png2Bit, ImageFlagsColorSpaceRGB, 0xFF00FF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        testing::internal::CaptureStderr();
        ImagePtr image = Load(Hex(c.Png));
        // The capture ends before the next ASSERT, which could leave the test with the error
        // output still redirected.
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(image);
        EXPECT_EQ(errors, "");
        UINT flags = 0;
        GdipGetImageFlags(image.get(), &flags);
        // The mask keeps just the colour space bits, and comparing for equality demands that
        // exactly the expected one is set, not merely included.
        EXPECT_EQ(flags & (ImageFlagsColorSpaceRGB | ImageFlagsColorSpaceGRAY | ImageFlagsColorSpaceYCBCR),
                  c.Space);
        EXPECT_EQ(PixelAt(image.get(), 0, 0), c.Pixel);
    }
}

TEST(GdiPlusCodec, BadDataIsReportedNotDecoded)
{
    const struct
    {
        const char *hex;
        // The status depends on how far recognition gets. Bytes without a known signature give
        // UnknownImageFormat. A valid signature with a cut-off header gives OutOfMemory: the PNG
        // stops before the 13 bytes its first chunk announces, and the BMP after the size field of
        // its 40-byte info header.
        Status status;
    } cases[] = {
        {"", UnknownImageFormat},
        {"00112233445566778899", UnknownImageFormat},
        {"89504E470D0A1A0A 0000000D 49484452", OutOfMemory},
        {"424D 46000000 00000000 36000000 28000000", OutOfMemory},
    };
    for (const auto &c : cases) {
        ImagePtr image = Load(Hex(c.hex), c.status);
        // Besides the status, no half-built image may be handed out.
        EXPECT_FALSE(image) << c.hex;
    }
}

} // namespace

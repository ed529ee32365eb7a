#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct BitmapDeleter
{
    void operator()(GpBitmap *b) const { GdipDisposeImage(b); }
};
using BitmapPtr = std::unique_ptr<GpBitmap, BitmapDeleter>;

BitmapPtr NewBitmap(INT w, INT h, PixelFormat format)
{
    GpBitmap *b = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(w, h, 0, format, nullptr, &b), Ok);
    return BitmapPtr(b);
}

ARGB PixelAt(GpBitmap *b, INT x, INT y)
{
    ARGB c = 0xDEADBEEF;
    EXPECT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
    return c;
}

std::vector<uint8_t> Bytes(const char *hex)
{
    std::vector<uint8_t> out;
    for (const char *p = hex; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        out.push_back(uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return out;
}

TEST(GdiPlusBitmap, TransparentArgbPixelKeepsItsColour)
{
    const ARGB colours[] = {0x00FF0000, 0x00123456, 0x01ABCDEF, 0x7F00FF00};
    auto bmp = NewBitmap(4, 1, PixelFormat32bppARGB);
    for (INT x = 0; x < 4; ++x)
        ASSERT_EQ(GdipBitmapSetPixel(bmp.get(), x, 0, colours[x]), Ok);
    for (INT x = 0; x < 4; ++x)
        EXPECT_EQ(PixelAt(bmp.get(), x, 0), colours[x]) << x;

    // Through a read-write lock pointing into the bitmap, and one into the caller's buffer.
    for (UINT extra : {0u, UINT(ImageLockModeUserInputBuf)}) {
        ARGB own[4] = {};
        BitmapData data{};
        data.Scan0 = own;
        data.Stride = 16;
        ASSERT_EQ(GdipBitmapLockBits(bmp.get(), nullptr, ImageLockModeRead | ImageLockModeWrite | extra,
                                     PixelFormat32bppARGB, &data),
                  Ok);
        ARGB first;
        std::memcpy(&first, data.Scan0, 4);
        EXPECT_EQ(first, colours[0]);
        ASSERT_EQ(GdipBitmapUnlockBits(bmp.get(), &data), Ok);
    }
    for (INT x = 0; x < 4; ++x)
        EXPECT_EQ(PixelAt(bmp.get(), x, 0), colours[x]) << x;

    // A PARGB view writes back the same non-premultiplied colour where alpha allows it.
    BitmapData data{};
    ASSERT_EQ(GdipBitmapLockBits(bmp.get(), nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppPARGB,
                                 &data),
              Ok);
    ASSERT_EQ(GdipBitmapUnlockBits(bmp.get(), &data), Ok);
    EXPECT_EQ(PixelAt(bmp.get(), 3, 0), colours[3]);
}

struct LockCase
{
    ARGB colour;
    PixelFormat format;
    const char *bytes; // the first pixel as GDI+ lays it out
};

TEST(GdiPlusBitmap, LockBitsConvertsFormats)
{
    const LockCase cases[] = {
        {0xFF112233, PixelFormat24bppRGB, "33 22 11"},
        {0xFF112233, PixelFormat32bppRGB, "33 22 11 FF"},
        {0x00ABCDEF, PixelFormat32bppARGB, "EF CD AB 00"},
        {0x80FF0000, PixelFormat32bppPARGB, "00 00 80 80"},
        {0x80FF0000, PixelFormat24bppRGB, "00 00 FF"}, // alpha dropped, colour kept
        {0x00123456, PixelFormat24bppRGB, "56 34 12"},
        {0x00123456, PixelFormat32bppRGB, "56 34 12 FF"},
        {0x40FF0000, PixelFormat16bppRGB565, "00 F8"},
        {0x0000FF00, PixelFormat16bppRGB555, "E0 03"},
        {0xFFFF0000, PixelFormat16bppRGB565, "00 F8"},
        {0xFF00FF00, PixelFormat16bppRGB555, "E0 03"},
        {0x800000FF, PixelFormat16bppARGB1555, "1F 80"},
    };
    for (const LockCase &c : cases) {
        auto bmp = NewBitmap(3, 2, PixelFormat32bppARGB);
        ASSERT_EQ(GdipBitmapSetPixel(bmp.get(), 1, 1, c.colour), Ok);
        const GpRect area{1, 1, 2, 1};
        BitmapData data{};
        ASSERT_EQ(GdipBitmapLockBits(bmp.get(), &area, ImageLockModeRead, c.format, &data), Ok) << c.bytes;
        EXPECT_EQ(data.Width, 2u);
        EXPECT_EQ(data.Height, 1u);
        EXPECT_EQ(data.PixelFormat, c.format);
        EXPECT_EQ(data.Stride % 4, 0);
        const std::vector<uint8_t> want = Bytes(c.bytes);
        const std::vector<uint8_t> got(static_cast<uint8_t *>(data.Scan0), static_cast<uint8_t *>(data.Scan0) + want.size());
        EXPECT_EQ(got, want) << c.bytes;
        EXPECT_EQ(GdipBitmapUnlockBits(bmp.get(), &data), Ok);
    }
}

TEST(GdiPlusBitmap, WriteLockStoresConvertedPixels)
{
    auto bmp = NewBitmap(2, 2, PixelFormat32bppARGB);
    const GpRect area{0, 1, 2, 1};
    BitmapData data{};
    ASSERT_EQ(GdipBitmapLockBits(bmp.get(), &area, ImageLockModeWrite, PixelFormat24bppRGB, &data), Ok);
    const std::vector<uint8_t> row = Bytes("0A 0B 0C FF 00 80");
    std::memcpy(data.Scan0, row.data(), row.size());
    ASSERT_EQ(GdipBitmapUnlockBits(bmp.get(), &data), Ok);
    EXPECT_EQ(PixelAt(bmp.get(), 0, 1), 0xFF0C0B0Au);
    EXPECT_EQ(PixelAt(bmp.get(), 1, 1), 0xFF8000FFu);
    EXPECT_EQ(PixelAt(bmp.get(), 0, 0), 0x00000000u);
}

TEST(GdiPlusBitmap, ArgbWrittenIntoFormatsWithoutAlphaKeepsItsColour)
{
    // A transparent pixel written through an ARGB lock reads back opaque in its own colour.
    struct Case
    {
        PixelFormat format;
        ARGB want;
    };
    const Case cases[] = {
        {PixelFormat24bppRGB, 0xFF563412},
        {PixelFormat32bppRGB, 0xFF563412},
        {PixelFormat16bppRGB565, 0xFF523410}, // 5-6-5 bits widened by repeating their top bits
        {PixelFormat16bppRGB555, 0xFF523110},
    };
    for (const Case &c : cases) {
        auto bmp = NewBitmap(1, 1, c.format);
        BitmapData data{};
        ASSERT_EQ(GdipBitmapLockBits(bmp.get(), nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
        const std::vector<uint8_t> pixel = Bytes("12 34 56 00");
        std::memcpy(data.Scan0, pixel.data(), pixel.size());
        ASSERT_EQ(GdipBitmapUnlockBits(bmp.get(), &data), Ok);
        EXPECT_EQ(PixelAt(bmp.get(), 0, 0), c.want) << c.format;
    }
}

TEST(GdiPlusBitmap, LockStateIsChecked)
{
    auto bmp = NewBitmap(2, 2, PixelFormat24bppRGB);
    BitmapData data{};
    EXPECT_EQ(GdipBitmapUnlockBits(bmp.get(), &data), WrongState);
    ASSERT_EQ(GdipBitmapLockBits(bmp.get(), nullptr, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
    BitmapData second{};
    EXPECT_EQ(GdipBitmapLockBits(bmp.get(), nullptr, ImageLockModeRead, PixelFormat24bppRGB, &second), WrongState);
    EXPECT_EQ(GdipBitmapUnlockBits(bmp.get(), &data), Ok);
    const GpRect outside{1, 1, 2, 2};
    EXPECT_EQ(GdipBitmapLockBits(bmp.get(), &outside, ImageLockModeRead, PixelFormat24bppRGB, &data), InvalidParameter);
}

TEST(GdiPlusBitmap, Scan0MemoryIsSharedWithTheCaller)
{
    // Two 24-bit pixels per row, rows padded to 8 bytes.
    std::vector<uint8_t> memory = Bytes("01 02 03 04 05 06 00 00 07 08 09 0A 0B 0C 00 00");
    GpBitmap *raw = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat24bppRGB, memory.data(), &raw), Ok);
    BitmapPtr bmp(raw);
    EXPECT_EQ(PixelAt(bmp.get(), 1, 1), 0xFF0C0B0Au);
    memory[0] = 0x7F;
    EXPECT_EQ(PixelAt(bmp.get(), 0, 0), 0xFF03027Fu);
    ASSERT_EQ(GdipBitmapSetPixel(bmp.get(), 1, 0, 0xFFAABBCC), Ok);
    EXPECT_EQ(memory[3], 0xCC);
    EXPECT_EQ(memory[5], 0xAA);
}

TEST(GdiPlusBitmap, NegativeStrideRunsBottomUp)
{
    // The top row lies second in memory; scan0 points at it and the stride steps back.
    std::vector<uint8_t> memory = Bytes("07 08 09 0A 0B 0C 00 00 01 02 03 04 05 06 00 00");
    GpBitmap *raw = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, -8, PixelFormat24bppRGB, memory.data() + 8, &raw), Ok);
    BitmapPtr bmp(raw);
    EXPECT_EQ(PixelAt(bmp.get(), 0, 0), 0xFF030201u);
    EXPECT_EQ(PixelAt(bmp.get(), 1, 1), 0xFF0C0B0Au);
    EXPECT_EQ(GdipCreateBitmapFromScan0(2, 2, 6, PixelFormat24bppRGB, memory.data(), &raw), InvalidParameter);
}

TEST(GdiPlusBitmap, IndexedPixelsReadThroughThePalette)
{
    // 1 bit: most significant bit first. 4 bits: high nibble first, default system palette.
    std::vector<uint8_t> mono = Bytes("A0 00 00 00");
    std::vector<uint8_t> nibbles = Bytes("1F C0 00 00");
    GpBitmap *m = nullptr;
    GpBitmap *n = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 1, 4, PixelFormat1bppIndexed, mono.data(), &m), Ok);
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 1, 4, PixelFormat4bppIndexed, nibbles.data(), &n), Ok);
    BitmapPtr monoBmp(m), nibbleBmp(n);
    EXPECT_EQ(PixelAt(m, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(m, 1, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(m, 2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(n, 0, 0), 0xFF800000u);
    EXPECT_EQ(PixelAt(n, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(n, 2, 0), 0xFF0000FFu);
    EXPECT_EQ(GdipBitmapSetPixel(n, 0, 0, 0xFF000000), InvalidParameter);

    // A lock in the bitmap's own indexed format hands out the packed indices.
    BitmapData data{};
    ASSERT_EQ(GdipBitmapLockBits(n, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat4bppIndexed, &data), Ok);
    EXPECT_EQ(static_cast<uint8_t *>(data.Scan0)[0], 0x1F);
    EXPECT_EQ(static_cast<uint8_t *>(data.Scan0)[1] & 0xF0, 0xC0);
    static_cast<uint8_t *>(data.Scan0)[0] = 0x9E;
    ASSERT_EQ(GdipBitmapUnlockBits(n, &data), Ok);
    EXPECT_EQ(PixelAt(n, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(n, 1, 0), 0xFF00FFFFu);
    EXPECT_EQ(GdipBitmapLockBits(n, nullptr, ImageLockModeRead, PixelFormat8bppIndexed, &data), InvalidParameter);
}

// A 3 × 2 picture of six colours, A B C over D E F, exact in every format below.
constexpr ARGB A = 0xFFFF0000, B = 0xFF00FF00, C = 0xFF0000FF, D = 0xFFFFFFFF, E = 0xFF000000, F = 0xFFFF00FF;

struct RotateCase
{
    RotateFlipType type;
    INT width;
    std::vector<ARGB> rows;
};

TEST(GdiPlusBitmap, RotateFlipMovesPixels)
{
    const RotateCase cases[] = {
        {RotateNoneFlipNone, 3, {A, B, C, D, E, F}},
        {Rotate90FlipNone, 2, {D, A, E, B, F, C}},
        {Rotate180FlipNone, 3, {F, E, D, C, B, A}},
        {Rotate270FlipNone, 2, {C, F, B, E, A, D}},
        {RotateNoneFlipX, 3, {C, B, A, F, E, D}},
        {Rotate90FlipX, 2, {A, D, B, E, C, F}},
        {Rotate180FlipX, 3, {D, E, F, A, B, C}},
        {Rotate270FlipX, 2, {F, C, E, B, D, A}},
    };
    for (PixelFormat format : {PixelFormat32bppARGB, PixelFormat24bppRGB, PixelFormat16bppRGB565}) {
        for (const RotateCase &c : cases) {
            auto bmp = NewBitmap(3, 2, format);
            const ARGB source[] = {A, B, C, D, E, F};
            for (INT i = 0; i < 6; ++i)
                ASSERT_EQ(GdipBitmapSetPixel(bmp.get(), i % 3, i / 3, source[i]), Ok);
            ASSERT_EQ(GdipBitmapSetResolution(bmp.get(), 100.0f, 200.0f), Ok);
            ASSERT_EQ(GdipImageRotateFlip(bmp.get(), c.type), Ok);
            UINT w = 0, h = 0;
            GdipGetImageWidth(bmp.get(), &w);
            GdipGetImageHeight(bmp.get(), &h);
            ASSERT_EQ(INT(w), c.width) << c.type;
            ASSERT_EQ(w * h, 6u);
            for (INT i = 0; i < 6; ++i)
                EXPECT_EQ(PixelAt(bmp.get(), i % c.width, i / c.width), c.rows[size_t(i)])
                    << "type " << c.type << " format " << format << " pixel " << i;
            REAL dpiX = 0;
            GdipGetImageHorizontalResolution(bmp.get(), &dpiX);
            EXPECT_EQ(dpiX, c.width == 2 ? 200.0f : 100.0f);
        }
    }
}

TEST(GdiPlusBitmap, CloneAreaTakesTheAskedFormat)
{
    auto bmp = NewBitmap(4, 4, PixelFormat32bppARGB);
    ASSERT_EQ(GdipBitmapSetPixel(bmp.get(), 2, 1, 0xFF336699), Ok);
    ASSERT_EQ(GdipBitmapSetPixel(bmp.get(), 1, 2, 0x00FF0000), Ok);
    GpBitmap *raw = nullptr;
    ASSERT_EQ(GdipCloneBitmapAreaI(1, 1, 2, 2, PixelFormat24bppRGB, bmp.get(), &raw), Ok);
    BitmapPtr part(raw);
    PixelFormat format = 0;
    GdipGetImagePixelFormat(part.get(), &format);
    EXPECT_EQ(format, PixelFormat24bppRGB);
    EXPECT_EQ(PixelAt(part.get(), 1, 0), 0xFF336699u);
    EXPECT_EQ(PixelAt(part.get(), 0, 1), 0xFFFF0000u); // the colour of a transparent pixel stays

    raw = nullptr;
    ASSERT_EQ(GdipCloneBitmapArea(0.0f, 0.0f, 4.0f, 4.0f, PixelFormatDontCare, bmp.get(), &raw), Ok);
    BitmapPtr whole(raw);
    EXPECT_EQ(PixelAt(whole.get(), 1, 2), 0x00FF0000u);
    EXPECT_EQ(GdipCloneBitmapAreaI(3, 3, 2, 2, PixelFormat24bppRGB, bmp.get(), &raw), OutOfMemory);
}

TEST(GdiPlusBitmap, PropertiesOfANewBitmap)
{
    auto bmp = NewBitmap(5, 3, PixelFormat32bppPARGB);
    GpRectF bounds{};
    GpUnit unit = UnitWorld;
    ASSERT_EQ(GdipGetImageBounds(bmp.get(), &bounds, &unit), Ok);
    EXPECT_EQ(bounds.Width, 5.0f);
    EXPECT_EQ(bounds.Height, 3.0f);
    EXPECT_EQ(unit, UnitPixel);
    ImageType type = ImageTypeUnknown;
    GdipGetImageType(bmp.get(), &type);
    EXPECT_EQ(type, ImageTypeBitmap);
    UINT flags = 0;
    GdipGetImageFlags(bmp.get(), &flags);
    EXPECT_TRUE(flags & ImageFlagsHasAlpha);
    GUID raw{};
    GdipGetImageRawFormat(bmp.get(), &raw);
    EXPECT_TRUE(IsEqualGUID(raw, ImageFormatMemoryBMP));
    EXPECT_EQ(GdipBitmapSetResolution(bmp.get(), 0.0f, 96.0f), InvalidParameter);
    ASSERT_EQ(GdipBitmapSetResolution(bmp.get(), 600.0f, 300.0f), Ok);
    REAL x = 0, y = 0;
    GdipGetImageHorizontalResolution(bmp.get(), &x);
    GdipGetImageVerticalResolution(bmp.get(), &y);
    EXPECT_EQ(x, 600.0f);
    EXPECT_EQ(y, 300.0f);
    GpImage *thumb = nullptr;
    ASSERT_EQ(GdipGetImageThumbnail(bmp.get(), 0, 0, &thumb, nullptr, nullptr), Ok);
    UINT tw = 0;
    GdipGetImageWidth(thumb, &tw);
    EXPECT_EQ(tw, 120u);
    GdipDisposeImage(thumb);
}

} // namespace

/*
 * Exercises bitmaps through the flat GDI+ interface: storage and conversion of pixels, locks,
 * memory shared with the caller, palettes, rotation and cloning. Most tests create a bitmap, put
 * pixels in by SetPixel, a lock or wrapped memory, and read them back as 32-bit ARGB whatever the
 * format. Memory given to a bitmap has to outlive it, so the vectors are declared before the
 * owning pointers. A lock lasts until it is ended with its BitmapData, and only then are converted
 * pixels back in the bitmap. The tests share constants and helpers but no changing state.
 */
#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Lets a unique_ptr own a bitmap. The pointer skips its deleter when it is empty, which matters
// because GdipDisposeImage refuses null.
struct BitmapDeleter
{
    void operator()(GpBitmap *b) const { GdipDisposeImage(b); }
};
using BitmapPtr = std::unique_ptr<GpBitmap, BitmapDeleter>;

// With a null scan0 and a stride of 0 the library allocates the pixels itself, and they start as
// zeros. A failure is recorded by the expectation and leaves an empty pointer.
BitmapPtr NewBitmap(INT w, INT h, PixelFormat format)
{
    GpBitmap *b = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(w, h, 0, format, nullptr, &b), Ok);
    return BitmapPtr(b);
}

ARGB PixelAt(GpBitmap *b, INT x, INT y)
{
    // The start value matches no colour expected in these tests, so a call that leaves it
    // untouched fails the comparison as well.
    ARGB c = 0xDEADBEEF;
    EXPECT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
    return c;
}

// Turns hex text into bytes in memory order: "33 22 11" gives 0x33, 0x22, 0x11. Digits have to
// come in whole pairs, because the cursor moves two characters at a time and looks for a space or
// the end only between pairs.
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
    // These colours would not survive premultiplied storage: 0x00FF0000 would become 0, and
    // 0x01ABCDEF would become 0x01010101. Reading them back unchanged shows that plain ARGB is
    // kept.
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
        // The buffer and its stride of 4 * 4 = 16 bytes count only when the user buffer flag is
        // set. Otherwise the lock puts its own address into Scan0, so the check below reads
        // through data in both rounds.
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
    // Only the last pixel is compared, because its colour survives the trip: green 0xFF at alpha
    // 0x7F is stored as 0x7F and divides back to 0xFF. The nearly transparent ones lose theirs.
    EXPECT_EQ(PixelAt(bmp.get(), 3, 0), colours[3]);
}

// One colour and the bytes it should turn into when locked in the given format. The bytes stand in
// memory order, so blue comes first and 16-bit values have their low byte first.
struct LockCase
{
    ARGB colour;
    PixelFormat format;
    const char *bytes; // the first pixel as GDI+ lays it out
};

TEST(GdiPlusBitmap, LockBitsConvertsFormats)
{
    // Half transparent red premultiplies to 255 * 128 / 255 = 0x80, giving 00 00 80 80. Red in
    // 5-6-5 is 31 << 11 = 0xF800, stored as 00 F8. Blue in 1-5-5-5 with its alpha bit set is
    // 0x801F, stored as 1F 80.
    const LockCase cases[] = {
        {0xFF112233, PixelFormat24bppRGB, "33 22 11"},     {0xFF112233, PixelFormat32bppRGB, "33 22 11 FF"},
        {0x00ABCDEF, PixelFormat32bppARGB, "EF CD AB 00"}, {0x80FF0000, PixelFormat32bppPARGB, "00 00 80 80"},
        {0x80FF0000, PixelFormat24bppRGB, "00 00 FF"}, // alpha dropped, colour kept
        {0x00123456, PixelFormat24bppRGB, "56 34 12"},     {0x00123456, PixelFormat32bppRGB, "56 34 12 FF"},
        {0x40FF0000, PixelFormat16bppRGB565, "00 F8"},     {0x0000FF00, PixelFormat16bppRGB555, "E0 03"},
        {0xFFFF0000, PixelFormat16bppRGB565, "00 F8"},     {0xFF00FF00, PixelFormat16bppRGB555, "E0 03"},
        {0x800000FF, PixelFormat16bppARGB1555, "1F 80"},
    };
    for (const LockCase &c : cases) {
        auto bmp = NewBitmap(3, 2, PixelFormat32bppARGB);
        // The coloured pixel is the top left corner of the locked area, not of the bitmap, so a
        // lock that ignored the area's offset would show the wrong bytes.
        ASSERT_EQ(GdipBitmapSetPixel(bmp.get(), 1, 1, c.colour), Ok);
        const GpRect area{1, 1, 2, 1};
        BitmapData data{};
        ASSERT_EQ(GdipBitmapLockBits(bmp.get(), &area, ImageLockModeRead, c.format, &data), Ok) << c.bytes;
        EXPECT_EQ(data.Width, 2u);
        EXPECT_EQ(data.Height, 1u);
        EXPECT_EQ(data.PixelFormat, c.format);
        EXPECT_EQ(data.Stride % 4, 0);
        const std::vector<uint8_t> want = Bytes(c.bytes);
        // Only the bytes of the first pixel are taken; the second pixel and any padding are not
        // compared.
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
    // Blue, green, red for two pixels: 0A 0B 0C reads as 0xFF0C0B0A and FF 00 80 as 0xFF8000FF.
    // The 24-bit format has no alpha, so the pixels become opaque. Row 0 lies outside the lock and
    // has to stay zero.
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
    // The written bytes are blue 0x12, green 0x34, red 0x56. In five bits red is 86 >> 3 = 10,
    // widened to 10 * 8 + 2 = 0x52. Green keeps 0x34 in six bits, but in five it is 6, widened to
    // 6 * 8 + 1 = 0x31.
    const Case cases[] = {
        {PixelFormat24bppRGB, 0xFF563412},
        {PixelFormat32bppRGB, 0xFF563412},
        {PixelFormat16bppRGB565, 0xFF523410}, // 5-6-5 bits widened by repeating their top bits
        {PixelFormat16bppRGB555, 0xFF523110},
    };
    for (const Case &c : cases) {
        auto bmp = NewBitmap(1, 1, c.format);
        BitmapData data{};
        ASSERT_EQ(GdipBitmapLockBits(bmp.get(), nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data),
                  Ok);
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
    // A bitmap takes one lock at a time, even when both are only for reading.
    EXPECT_EQ(GdipBitmapLockBits(bmp.get(), nullptr, ImageLockModeRead, PixelFormat24bppRGB, &second), WrongState);
    EXPECT_EQ(GdipBitmapUnlockBits(bmp.get(), &data), Ok);
    // The area ends at column and row 3 of a bitmap of 2 and is refused, not clipped. The first
    // lock is closed by now, so the answer cannot be WrongState from that.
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
    // Pixel (1, 1) starts at byte 8 + 3 = 11 and holds 0A 0B 0C. The next steps go both ways: a
    // change in the caller's memory shows in the bitmap, and SetPixel writes blue to byte 3 and
    // red to byte 5.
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
    // Row y starts at scan0 + y * stride, so row 0 is at byte 8 and row 1 at byte 0.
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, -8, PixelFormat24bppRGB, memory.data() + 8, &raw), Ok);
    BitmapPtr bmp(raw);
    EXPECT_EQ(PixelAt(bmp.get(), 0, 0), 0xFF030201u);
    EXPECT_EQ(PixelAt(bmp.get(), 1, 1), 0xFF0C0B0Au);
    // Six bytes would hold the two pixels exactly, but a stride has to be a multiple of four.
    EXPECT_EQ(GdipCreateBitmapFromScan0(2, 2, 6, PixelFormat24bppRGB, memory.data(), &raw), InvalidParameter);
}

TEST(GdiPlusBitmap, StridesShorterThanTheRowAreAcceptedAndRowsOverlap)
{
    struct Case
    {
        INT width, height, stride;
        PixelFormat format;
        const char *memory;
        std::vector<std::pair<GpPoint, ARGB>> pixels;
    };
    // In the second case row 1 starts at byte 4, so its pixels are 05 06 07 and 08 09 0A, and the
    // first shares two bytes with row 0. The memory needs (height - 1) * stride plus one full row:
    // 4 + 6 = 10 bytes. In the third, pixel 9 lies at byte 18, past the stride of 12.
    const Case cases[] = {
        {2, 1, 4, PixelFormat24bppRGB, "01 02 03 04 05 06", {{{0, 0}, 0xFF030201}, {{1, 0}, 0xFF060504}}},
        // The second row starts four bytes in, inside the first one.
        {2, 2, 4, PixelFormat24bppRGB, "01 02 03 04 05 06 07 08 09 0A",
         {{{1, 0}, 0xFF060504}, {{0, 1}, 0xFF070605}, {{1, 1}, 0xFF0A0908}}},
        {10, 1, 12, PixelFormat16bppRGB565, "1F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F8",
         {{{0, 0}, 0xFF0000FF}, {{1, 0}, 0xFF000000}, {{9, 0}, 0xFFFF0000}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " stride " << c.stride);
        std::vector<uint8_t> memory = Bytes(c.memory);
        GpBitmap *raw = nullptr;
        ASSERT_EQ(GdipCreateBitmapFromScan0(c.width, c.height, c.stride, c.format, memory.data(), &raw), Ok);
        BitmapPtr bmp(raw);
        for (const auto &[at, colour] : c.pixels)
            EXPECT_EQ(PixelAt(bmp.get(), at.X, at.Y), colour) << at.X << "," << at.Y;
    }
}

TEST(GdiPlusBitmap, SixteenBitGreyPixelsHoldTheirLevel)
{
    // Little-endian 16-bit levels: black, white, mid grey, and 0x8080 next to it.
    std::vector<uint8_t> memory = Bytes("00 00 FF FF 00 80 80 80");
    GpBitmap *raw = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 1, 8, PixelFormat16bppGrayScale, memory.data(), &raw), Ok);
    BitmapPtr bmp(raw);
    PixelFormat format = 0;
    ASSERT_EQ(GdipGetImagePixelFormat(bmp.get(), &format), Ok);
    EXPECT_EQ(format, PixelFormat16bppGrayScale);
    EXPECT_EQ(PixelAt(bmp.get(), 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(bmp.get(), 1, 0), 0xFFFFFFFFu);
    // The levels 0x8000 and 0x8080 both come out as 0x80, since the ARGB result has only eight
    // bits per channel.
    EXPECT_EQ(PixelAt(bmp.get(), 2, 0), 0xFF808080u);
    EXPECT_EQ(PixelAt(bmp.get(), 3, 0), 0xFF808080u);
    BitmapPtr own = NewBitmap(3, 2, PixelFormat16bppGrayScale);
    ASSERT_TRUE(own);
    EXPECT_EQ(PixelAt(own.get(), 2, 1), 0xFF000000u);
    ASSERT_EQ(GdipBitmapSetPixel(own.get(), 1, 1, 0xFFFFFFFF), Ok);
    EXPECT_EQ(PixelAt(own.get(), 1, 1), 0xFFFFFFFFu);
    GpGraphics *graphics = nullptr;
    // The format holds pixels but cannot be drawn on: the request ends with OutOfMemory and the
    // output pointer stays null.
    EXPECT_EQ(GdipGetImageGraphicsContext(own.get(), &graphics), OutOfMemory);
    EXPECT_EQ(graphics, nullptr);
}

TEST(GdiPlusBitmap, IndexedPixelsReadThroughThePalette)
{
    // 1 bit: most significant bit first. 4 bits: high nibble first, default system palette.
    std::vector<uint8_t> mono = Bytes("A0 00 00 00");
    // The bytes 1F C0 hold the indices 1, 15 and 12: dark red, white and blue in the default
    // palette.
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
    // An indexed pixel cannot be set by colour; its index is changed through a lock, as below.
    EXPECT_EQ(GdipBitmapSetPixel(n, 0, 0, 0xFF000000), InvalidParameter);

    // A lock in the bitmap's own indexed format hands out the packed indices.
    BitmapData data{};
    ASSERT_EQ(GdipBitmapLockBits(n, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat4bppIndexed, &data), Ok);
    EXPECT_EQ(static_cast<uint8_t *>(data.Scan0)[0], 0x1F);
    // Three pixels fill one and a half bytes, so only the high half of the second byte belongs to
    // the picture.
    EXPECT_EQ(static_cast<uint8_t *>(data.Scan0)[1] & 0xF0, 0xC0);
    // Puts index 9, red, into the first pixel and index 14, cyan, into the second.
    static_cast<uint8_t *>(data.Scan0)[0] = 0x9E;
    ASSERT_EQ(GdipBitmapUnlockBits(n, &data), Ok);
    EXPECT_EQ(PixelAt(n, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(n, 1, 0), 0xFF00FFFFu);
    // No conversion is made from one indexed format to another.
    EXPECT_EQ(GdipBitmapLockBits(n, nullptr, ImageLockModeRead, PixelFormat8bppIndexed, &data), InvalidParameter);
}

// A 3 × 2 picture of six colours, A B C over D E F, exact in every format below.
constexpr ARGB A = 0xFFFF0000, B = 0xFF00FF00, C = 0xFF0000FF, D = 0xFFFFFFFF, E = 0xFF000000, F = 0xFFFF00FF;

// The expected pixels are listed row by row in a single run, and width says where each row ends: 2
// after a quarter turn, otherwise 3.
struct RotateCase
{
    RotateFlipType type;
    INT width;
    std::vector<ARGB> rows;
};

TEST(GdiPlusBitmap, RotateFlipMovesPixels)
{
    // The turn is clockwise and the flip comes after it. Rotate90 makes the rows D A, E B, F C out
    // of A B C over D E F; Rotate90FlipX then mirrors each row to A D, B E, C F.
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
            // The two resolutions differ so that a quarter turn can be seen to swap them: the
            // horizontal one becomes 200 when the width has become 2.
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
    // The part starts at (1, 1), so source pixel (2, 1) lands at (1, 0) and (1, 2) at (0, 1).
    ASSERT_EQ(GdipCloneBitmapAreaI(1, 1, 2, 2, PixelFormat24bppRGB, bmp.get(), &raw), Ok);
    BitmapPtr part(raw);
    PixelFormat format = 0;
    GdipGetImagePixelFormat(part.get(), &format);
    EXPECT_EQ(format, PixelFormat24bppRGB);
    EXPECT_EQ(PixelAt(part.get(), 1, 0), 0xFF336699u);
    EXPECT_EQ(PixelAt(part.get(), 0, 1), 0xFFFF0000u); // the colour of a transparent pixel stays

    raw = nullptr;
    // PixelFormatDontCare keeps the source's format, so the transparent red pixel keeps its alpha
    // of 0 here, unlike in the 24-bit copy above.
    ASSERT_EQ(GdipCloneBitmapArea(0.0f, 0.0f, 4.0f, 4.0f, PixelFormatDontCare, bmp.get(), &raw), Ok);
    BitmapPtr whole(raw);
    EXPECT_EQ(PixelAt(whole.get(), 1, 2), 0x00FF0000u);
    // The area reaches column and row 5 of a bitmap of 4. Cloning answers this with OutOfMemory,
    // where a lock gives InvalidParameter.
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
    // Zero for both sides asks for the default thumbnail, 120 pixels wide whatever the size of the
    // picture.
    ASSERT_EQ(GdipGetImageThumbnail(bmp.get(), 0, 0, &thumb, nullptr, nullptr), Ok);
    UINT tw = 0;
    GdipGetImageWidth(thumb, &tw);
    EXPECT_EQ(tw, 120u);
    GdipDisposeImage(thumb);
}

// A palette record with room for 256 entries.
struct PaletteBuffer
{
    // ColorPalette already has room for one entry, so 255 more make 256. The alignment is needed
    // because get() views the bytes as a ColorPalette.
    alignas(ColorPalette) uint8_t bytes[sizeof(ColorPalette) + 255 * sizeof(ARGB)] = {};
    ColorPalette *get() { return reinterpret_cast<ColorPalette *>(bytes); }
    ARGB entry(UINT i) { return get()->Entries[i]; }
};

TEST(GdiPlusBitmap, DefaultPalettesCarryTheirFlags)
{
    struct Case
    {
        PixelFormat format;
        UINT count;
        UINT flags;
    };
    const Case cases[] = {
        {PixelFormat1bppIndexed, 2, PaletteFlagsGrayScale},
        {PixelFormat4bppIndexed, 16, 0},
        {PixelFormat8bppIndexed, 256, PaletteFlagsHalftone | PaletteFlagsHasAlpha},
    };
    for (const Case &c : cases) {
        auto bmp = NewBitmap(2, 2, c.format);
        PaletteBuffer palette;
        INT size = 0;
        // The size is asked for first, as it depends on the number of entries in the bitmap's
        // palette.
        ASSERT_EQ(GdipGetImagePaletteSize(bmp.get(), &size), Ok);
        ASSERT_EQ(GdipGetImagePalette(bmp.get(), palette.get(), size), Ok);
        EXPECT_EQ(palette.get()->Count, c.count) << c.format;
        EXPECT_EQ(palette.get()->Flags, c.flags) << c.format;
    }

    // The halftone palette: system colours, 24 transparent entries, then the colour cube.
    auto bmp = NewBitmap(2, 2, PixelFormat8bppIndexed);
    PaletteBuffer halftone;
    ASSERT_EQ(GdipGetImagePalette(bmp.get(), halftone.get(), sizeof(halftone.bytes)), Ok);
    EXPECT_EQ(halftone.entry(15), 0xFFFFFFFFu);
    for (UINT i = 16; i < 40; ++i)
        EXPECT_EQ(halftone.entry(i), 0x00000000u) << i;
    // The cube has six levels per channel, 0x33 apart, with blue changing fastest. Its 216 colours
    // fill the entries 40 to 255, so entry 41 is 0xFF000033 and the last one is white.
    EXPECT_EQ(halftone.entry(40), 0xFF000000u);
    EXPECT_EQ(halftone.entry(41), 0xFF000033u);
    EXPECT_EQ(halftone.entry(255), 0xFFFFFFFFu);
}

TEST(GdiPlusBitmap, SetPaletteKeepsCountAndFlags)
{
    auto bmp = NewBitmap(2, 1, PixelFormat8bppIndexed);
    PaletteBuffer given;
    given.get()->Count = 3;
    // The flag is deliberately at odds with the colours, none of which is grey: flags are kept as
    // given, not worked out from the entries.
    given.get()->Flags = PaletteFlagsGrayScale;
    given.get()->Entries[0] = 0xFF102030;
    given.get()->Entries[1] = 0xFF405060;
    given.get()->Entries[2] = 0xFF708090;
    ASSERT_EQ(GdipSetImagePalette(bmp.get(), given.get()), Ok);
    INT size = 0;
    ASSERT_EQ(GdipGetImagePaletteSize(bmp.get(), &size), Ok);
    // The structure counts one entry itself, so a palette of three adds two more. The size follows
    // the entries that were set, not the 256 the format could address.
    EXPECT_EQ(size, INT(sizeof(ColorPalette) + 2 * sizeof(ARGB)));
    PaletteBuffer back;
    ASSERT_EQ(GdipGetImagePalette(bmp.get(), back.get(), size), Ok);
    EXPECT_EQ(back.get()->Count, 3u);
    EXPECT_EQ(back.get()->Flags, UINT(PaletteFlagsGrayScale));
    EXPECT_EQ(back.entry(2), 0xFF708090u);
    UINT flags = 0xFFFF;
    ASSERT_EQ(GdipGetImageFlags(bmp.get(), &flags), Ok);
    // All three entries are opaque, so the alpha flag that the default halftone palette brings is
    // gone.
    EXPECT_EQ(flags & ImageFlagsHasAlpha, 0u);

    // Pixels of their own colour take the palette without a change.
    auto rgb = NewBitmap(2, 1, PixelFormat24bppRGB);
    ASSERT_EQ(GdipBitmapSetPixel(rgb.get(), 1, 0, 0xFF123456), Ok);
    EXPECT_EQ(GdipSetImagePalette(rgb.get(), given.get()), Ok);
    EXPECT_EQ(PixelAt(rgb.get(), 1, 0), 0xFF123456u);
    PixelFormat format = 0;
    ASSERT_EQ(GdipGetImagePixelFormat(rgb.get(), &format), Ok);
    EXPECT_EQ(format, PixelFormat24bppRGB);
}

TEST(GdiPlusBitmap, ImageFlagsOfMemoryBitmaps)
{
    struct Case
    {
        PixelFormat format;
        UINT flags;
    };
    const Case cases[] = {
        {PixelFormat24bppRGB, 0},
        {PixelFormat32bppRGB, 0},
        {PixelFormat16bppRGB565, 0},
        {PixelFormat32bppARGB, ImageFlagsHasAlpha},
        {PixelFormat32bppPARGB, ImageFlagsHasAlpha},
        {PixelFormat1bppIndexed, 0},
        {PixelFormat8bppIndexed, ImageFlagsHasAlpha}, // transparent entries in the halftone palette
    };
    for (const Case &c : cases) {
        auto bmp = NewBitmap(2, 2, c.format);
        // Starts with many bits set, so the exact comparison also fails if the call leaves the
        // value alone.
        UINT flags = 0xFFFF;
        ASSERT_EQ(GdipGetImageFlags(bmp.get(), &flags), Ok);
        EXPECT_EQ(flags, c.flags) << c.format;
    }
}

TEST(GdiPlusBitmap, MemoryBitmapHasOneFrameInEveryDimension)
{
    auto bmp = NewBitmap(2, 2, PixelFormat24bppRGB);
    for (const GUID &dimension : {FrameDimensionPage, FrameDimensionTime}) {
        UINT count = 0;
        EXPECT_EQ(GdipImageGetFrameCount(bmp.get(), &dimension, &count), Ok);
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(GdipImageSelectActiveFrame(bmp.get(), &dimension, 0), Ok);
        // Frame 1 is accepted although only frame 0 exists, so an Ok from this call does not show
        // that the index is valid.
        EXPECT_EQ(GdipImageSelectActiveFrame(bmp.get(), &dimension, 1), Ok);
    }
}

TEST(GdiPlusBitmap, CallersLockBufferMayHaveLongOrNegativeStride)
{
    auto bmp = NewBitmap(2, 2, PixelFormat24bppRGB);
    ASSERT_EQ(GdipBitmapSetPixel(bmp.get(), 0, 0, 0xFF010203), Ok);
    ASSERT_EQ(GdipBitmapSetPixel(bmp.get(), 1, 1, 0xFF0A0B0C), Ok);
    // 12 bytes per row where 8 would do; then the same rows bottom-up.
    std::vector<uint8_t> memory(24, 0xEE);
    for (INT stride : {12, -12}) {
        BitmapData data{};
        data.Stride = stride;
        // For the bottom-up round Scan0 points at the second row in memory, and the stride of -12
        // leads from the picture's top row back to the start of the buffer.
        data.Scan0 = stride > 0 ? memory.data() : memory.data() + 12;
        ASSERT_EQ(GdipBitmapLockBits(bmp.get(), nullptr, ImageLockModeRead | ImageLockModeUserInputBuf,
                                     PixelFormat24bppRGB, &data),
                  Ok)
            << stride;
        const uint8_t *top = static_cast<uint8_t *>(data.Scan0);
        EXPECT_EQ(top[0], 0x03);
        EXPECT_EQ(top[2], 0x01);
        // Pixel (1, 1) lies one stride and three bytes after the top row's start. With a stride of
        // -12 that is 9 bytes before it, which is byte 3 of the buffer.
        EXPECT_EQ(top[stride + 3], 0x0C);
        EXPECT_EQ(top[stride + 5], 0x0A);
        ASSERT_EQ(GdipBitmapUnlockBits(bmp.get(), &data), Ok);
    }
}

} // namespace

TEST(GdiPlusBitmap, DisposingAnObjectThatIsNoImageIsRefused)
{
    GpPath *path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    ASSERT_EQ(GdipAddPathLine(path, 0, 0, 10, 10), Ok);
    GpBrush *brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xff102030, &brush), Ok);
    GpMatrix *matrix = nullptr;
    ASSERT_EQ(GdipCreateMatrix(&matrix), Ok);
    GpRegion *region = nullptr;
    ASSERT_EQ(GdipCreateRegion(&region), Ok);
    // The way through void pointers lets objects of other kinds be passed as images, so the
    // library has to tell from the object itself that it is no image.
    void *const others[] = {path, brush, matrix, region};
    for (void *other : others)
        EXPECT_EQ(GdipDisposeImage(static_cast<GpImage *>(other)), InvalidParameter);
    // Each object is untouched and still works.
    INT count = 0;
    EXPECT_EQ(GdipGetPointCount(path, &count), Ok);
    EXPECT_EQ(count, 2);
    ARGB colour = 0;
    EXPECT_EQ(GdipGetSolidFillColor(brush, &colour), Ok);
    EXPECT_EQ(colour, 0xff102030u);
    GdipDeletePath(path);
    GdipDeleteBrush(brush);
    GdipDeleteMatrix(matrix);
    GdipDeleteRegion(region);

    GpBitmap *bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
    // Null is refused with a status, just as an object of another kind is.
    EXPECT_EQ(GdipDisposeImage(nullptr), InvalidParameter);
}

/*
 * Turns Windows bitmap data held in memory into opaque 32-bit images. The header is parsed first
 * into a layout holding sizes, row order and pixel kind, and decoding starts only once that
 * succeeds and the pixel buffer is long enough for it. Each pixel then becomes a colour through a
 * palette, directly from three bytes, or through channel masks. The packed entry point uses the
 * layout to find where the rows begin, then hands both parts to the general decoder, which parses
 * the header again.
 */
#include "GdiPlusDib.h"
#include "GdiPlusImagePixels.h"

#include <QtEndian>

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr size_t CoreHeaderBytes = 12;
constexpr size_t InfoHeaderBytes = 40;

// Works at any alignment and on hosts of either byte order, so header fields and pixels can be
// read straight from the byte buffer.
uint32_t U32(const uint8_t *p)
{
    return qFromLittleEndian<quint32>(p);
}
uint16_t U16(const uint8_t *p)
{
    return qFromLittleEndian<quint16>(p);
}

// Index 0 is red, 1 green and 2 blue. Shift and Bits are derived from Mask, so PrepareMasks must
// run before Channel.
struct Masks
{
    uint32_t Mask[3] = {0, 0, 0};
    int Shift[3] = {0, 0, 0};
    int Bits[3] = {0, 0, 0};
};

void PrepareMasks(Masks &m)
{
    for (int i = 0; i < 3; ++i) {
        uint32_t v = m.Mask[i];
        int shift = 0;
        // Testing v first ends the loop for a zero mask, which is left with 0 bits. Mask 0x03E0
        // gives shift 5 and 5 bits.
        while (v && !(v & 1)) {
            v >>= 1;
            ++shift;
        }
        int bits = 0;
        while (v & 1) {
            v >>= 1;
            ++bits;
        }
        m.Shift[i] = shift;
        m.Bits[i] = bits;
    }
}

uint8_t Channel(uint32_t pixel, const Masks &m, int i)
{
    // An absent channel reads as 0; going on would divide by a max of 0.
    if (m.Bits[i] == 0)
        return 0;
    const uint32_t v = (pixel & m.Mask[i]) >> m.Shift[i];
    // Shifting a 32-bit value by 32 is undefined, hence the separate case.
    const uint32_t max = m.Bits[i] >= 32 ? 0xFFFFFFFFu : (1u << m.Bits[i]) - 1;
    // Scales to 0..255, rounding down: in 5 bits, 31 gives 255 and 16 gives 4080 / 31 = 131. The
    // 64-bit product keeps wide channels from overflowing.
    return uint8_t(uint64_t(v) * 255 / max);
}

} // namespace

bool ReadDibLayout(const uint8_t *info, size_t infoSize, DibLayout &layout)
{
    if (!info || infoSize < 4)
        return false;
    const uint32_t headerSize = U32(info);
    // 64 bits let the lowest 32-bit height be negated and width * height be formed without
    // overflow.
    int64_t width = 0, height = 0;
    size_t paletteEntry = 4;
    uint32_t colorsUsed = 0;
    if (headerSize == CoreHeaderBytes) {
        if (infoSize < CoreHeaderBytes)
            return false;
        width = U16(info + 4);
        height = int16_t(U16(info + 6));
        if (U16(info + 8) != 1)
            return false;
        layout.BitCount = U16(info + 10);
        layout.Compression = BI_RGB;
        paletteEntry = 3;
    } else {
        if (headerSize < InfoHeaderBytes || infoSize < headerSize)
            return false;
        width = int32_t(U32(info + 4));
        height = int32_t(U32(info + 8));
        layout.BitCount = U16(info + 14);
        layout.Compression = U32(info + 16);
        colorsUsed = U32(info + 32);
    }
    layout.TopDown = height < 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width * height > MaxDecodedPixels)
        return false;
    switch (layout.BitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        break;
    case 16:
    case 32:
        if (layout.Compression != BI_RGB && layout.Compression != BI_BITFIELDS)
            return false;
        break;
    default:
        return false;
    }
    if (layout.BitCount <= 8 && layout.Compression != BI_RGB)
        return false; // run-length rows are not decoded
    if (layout.BitCount == 24 && layout.Compression != BI_RGB)
        return false;
    size_t colors = 0;
    if (layout.BitCount <= 8) {
        const uint32_t most = 1u << layout.BitCount;
        // Zero means a full table, and a count above what the bit depth can index is cut to that.
        colors = colorsUsed == 0 || colorsUsed > most ? most : colorsUsed;
    }
    size_t header = headerSize;
    // The three masks follow a plain info header; the longer headers hold them inside.
    if (layout.Compression == BI_BITFIELDS && headerSize == InfoHeaderBytes)
        header += 12;
    header += colors * paletteEntry;
    layout.Width = int(width);
    layout.Height = int(height);
    layout.HeaderBytes = header;
    // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, so (72 + 31) / 32 = 3 words,
    // or 12 bytes.
    const size_t row = ((size_t(width) * size_t(layout.BitCount) + 31) / 32) * 4;
    layout.ImageBytes = row * size_t(height);
    return header <= infoSize;
}

QImage DecodeDib(const uint8_t *info, size_t infoSize, const uint8_t *bits, size_t bitsSize)
{
    DibLayout layout;
    if (!ReadDibLayout(info, infoSize, layout) || !bits || bitsSize < layout.ImageBytes)
        return {};
    const uint32_t headerSize = U32(info);
    const bool core = headerSize == CoreHeaderBytes;
    const size_t entry = core ? 3 : 4;
    QList<QRgb> palette;
    if (layout.BitCount <= 8) {
        // Paletted bitmaps are accepted only without masks, so everything after the header here is
        // colour table.
        const size_t count = (layout.HeaderBytes - headerSize) / entry;
        const uint8_t *p = info + headerSize;
        for (size_t i = 0; i < count; ++i, p += entry)
            palette.append(qRgb(p[2], p[1], p[0]));
        // Filling up with black makes every index the pixels can hold valid, even when the file's
        // table is short.
        palette.resize(qsizetype(1) << layout.BitCount, qRgb(0, 0, 0));
    }
    Masks masks;
    if (layout.Compression == BI_BITFIELDS) {
        const uint8_t *m = info + InfoHeaderBytes; // after the plain header, or inside a longer one
        for (int i = 0; i < 3; ++i)
            masks.Mask[i] = U32(m + 4 * i);
    } else if (layout.BitCount == 16) {
        masks.Mask[0] = 0x7C00;
        masks.Mask[1] = 0x03E0;
        masks.Mask[2] = 0x001F;
    } else {
        masks.Mask[0] = 0xFF0000;
        masks.Mask[1] = 0x00FF00;
        masks.Mask[2] = 0x0000FF;
    }
    PrepareMasks(masks);

    QImage image(layout.Width, layout.Height, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    const size_t rowBytes = layout.ImageBytes / size_t(layout.Height);
    for (int y = 0; y < layout.Height; ++y) {
        // Output row 0 is the top one, so a bottom-up bitmap of height 3 takes it from stored row
        // 2.
        const uint8_t *row = bits + rowBytes * size_t(layout.TopDown ? y : layout.Height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < layout.Width; ++x) {
            switch (layout.BitCount) {
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted by 5.
                out[x] = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                out[x] = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
                break;
            case 8:
                out[x] = palette[row[x]];
                break;
            case 24:
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            case 16: {
                const uint32_t v = U16(row + 2 * x);
                out[x] = qRgb(Channel(v, masks, 0), Channel(v, masks, 1), Channel(v, masks, 2));
                break;
            }
            default: {
                const uint32_t v = U32(row + 4 * x);
                out[x] = qRgb(Channel(v, masks, 0), Channel(v, masks, 1), Channel(v, masks, 2));
                break;
            }
            }
        }
    }
    return image;
}

QImage DecodePackedDib(const uint8_t *data, size_t size)
{
    DibLayout layout;
    if (!ReadDibLayout(data, size, layout))
        return {};
    // The subtraction cannot wrap, because ReadDibLayout succeeds only when HeaderBytes fits in
    // size.
    return DecodeDib(data, layout.HeaderBytes, data + layout.HeaderBytes, size - layout.HeaderBytes);
}

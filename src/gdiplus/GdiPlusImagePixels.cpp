/*
 * Translates rows of pixels between the GDI+ formats and plain, non-premultiplied ARGB, and
 * builds, copies and shares bitmaps on top of that. DecodeRow and EncodeRow work on raw rows in a
 * given format. ReadStorageRow and WriteStorageRow use them on an image's own rows, first asking
 * StorageLayoutOf how the format is really kept in memory. MakeBitmap creates the empty image that
 * CopyBitmapArea then fills, and NewBitmapFromQImage relies on both when a picture needs an
 * indexed or 1555 format.
 */
#include "GdiPlusImagePixels.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

inline uint8_t A(ARGB c) { return static_cast<uint8_t>(c >> 24); }
inline uint8_t R(ARGB c) { return static_cast<uint8_t>(c >> 16); }
inline uint8_t G(ARGB c) { return static_cast<uint8_t>(c >> 8); }
inline uint8_t B(ARGB c) { return static_cast<uint8_t>(c); }
// Nothing is masked, so each part must already lie between 0 and 255.
inline ARGB MakeArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Five- and six-bit channels widen by repeating their high bits, so white stays white.
inline uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
// For example 63 becomes 252 | 3 = 255, where a plain shift would stop at 252.
inline uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }

// Conversion to a format without alpha drops the alpha and keeps the colour, even that of a
// fully transparent pixel.
inline ARGB Opaque(ARGB c)
{
    return c | 0xFF000000u;
}

// Finds the entry with the smallest squared distance over all four channels, so alpha weighs as
// much as a colour. On a tie the lowest index wins, and an empty palette gives 0. The largest
// distance, 4 * 255 * 255, fits an int easily.
uint8_t NearestIndex(ARGB c, const QList<QRgb> &palette)
{
    int best = 0;
    int bestDist = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const QRgb p = palette[i];
        const int da = int(A(c)) - qAlpha(p), dr = int(R(c)) - qRed(p), dg = int(G(c)) - qGreen(p),
                  db = int(B(c)) - qBlue(p);
        const int dist = da * da + dr * dr + dg * dg + db * db;
        if (dist < bestDist) {
            bestDist = dist;
            best = i;
            if (dist == 0)
                break;
        }
    }
    return static_cast<uint8_t>(best);
}

// Copies the bytes instead of casting the pointer, because a row need not be aligned for 16-bit
// access. The value is in the machine's byte order.
inline uint16_t Load16(const uint8_t *p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

inline void Store16(uint8_t *p, uint16_t v) { std::memcpy(p, &v, 2); }

inline ARGB Load32(const uint8_t *p)
{
    ARGB v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void Store32(uint8_t *p, ARGB v) { std::memcpy(p, &v, 4); }

} // namespace

// Scales each channel by alpha, rounding to nearest: 200 at alpha 128 gives (25600 + 127) / 255 =
// 100. At alpha 0 the colour is lost for good.
ARGB PremultiplyArgb(ARGB c)
{
    const uint32_t a = A(c);
    if (a == 255)
        return c;
    if (a == 0)
        return 0;
    auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
    return MakeArgb(a, mul(R(c)), mul(G(c)), mul(B(c)));
}

// Reverses PremultiplyArgb only approximately: 100 at alpha 128 comes back as (25500 + 64) / 128 =
// 199, not 200. Alpha 0 is returned early because it would divide by zero.
ARGB UnpremultiplyArgb(ARGB c)
{
    const uint32_t a = A(c);
    if (a == 255 || a == 0)
        return c;
    // A channel larger than its alpha would exceed 255, so the result is capped before packing.
    auto div = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return MakeArgb(a, div(R(c)), div(G(c)), div(B(c)));
}

// The gate for creating bitmaps. Each format listed here also needs a storage format in
// StorageFormatOf, or MakeBitmap ends up with a null QImage.
bool IsSupportedPixelFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat16bppARGB1555:
    case PixelFormat16bppGrayScale:
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
        return true;
    default:
        return false;
    }
}

// Two formats are kept in a wider layout: 4-bit indices take one byte each, and 1555 pixels are
// kept as 32-bit ARGB. Code that touches the rows of Pixels must use this layout and not the
// image's Format.
PixelFormat StorageLayoutOf(PixelFormat format)
{
    if (format == PixelFormat4bppIndexed)
        return PixelFormat8bppIndexed;
    if (format == PixelFormat16bppARGB1555)
        return PixelFormat32bppARGB;
    return format;
}

QImage::Format StorageFormatOf(PixelFormat format)
{
    switch (StorageLayoutOf(format)) {
    case PixelFormat1bppIndexed: return QImage::Format_Mono;
    case PixelFormat8bppIndexed: return QImage::Format_Indexed8;
    case PixelFormat16bppRGB555: return QImage::Format_RGB555;
    case PixelFormat16bppRGB565: return QImage::Format_RGB16;
    case PixelFormat16bppGrayScale: return QImage::Format_Grayscale16;
    case PixelFormat24bppRGB: return QImage::Format_BGR888;
    case PixelFormat32bppRGB: return QImage::Format_RGB32;
    case PixelFormat32bppARGB: return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_Invalid;
    }
}

// Rounds a row up to whole 32-bit words. Five pixels at 24 bits are 120 bits, so (120 + 31) / 32 =
// 4 words, or 16 bytes. The product is taken in 64 bits so that a large width does not overflow.
INT DefaultStride(PixelFormat format, INT width)
{
    const int64_t bits = int64_t(width) * GetPixelFormatSize(format);
    return static_cast<INT>(((bits + 31) / 32) * 4);
}

// Gives an empty list for formats without a palette. Entry 0 is black in all three palettes, which
// is why a zero-filled indexed bitmap starts out black.
QList<QRgb> DefaultPalette(PixelFormat format)
{
    static constexpr QRgb System16[16] = {
        0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFF808080,
        0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
    };
    QList<QRgb> palette;
    if (format == PixelFormat1bppIndexed) {
        palette = {0xFF000000, 0xFFFFFFFF};
    } else if (format == PixelFormat4bppIndexed) {
        palette = QList<QRgb>(std::begin(System16), std::end(System16));
    } else if (format == PixelFormat8bppIndexed) {
        // Halftone: the sixteen system colours, a gap of transparent entries, then the
        // 6x6x6 colour cube.
        palette = QList<QRgb>(std::begin(System16), std::end(System16));
        // Fills entries 16 to 39, so the cube starts at 40 and the total is 16 + 24 + 216 = 256.
        while (palette.size() < 40)
            palette.append(0x00000000);
        // A cube colour sits at 40 + 36 * r + 6 * g + b, with steps of 51 per level. Pure red is
        // therefore at 220 as well as at 9, and NearestIndex picks 9.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    palette.append(MakeArgb(255, r * 0x33, g * 0x33, b * 0x33));
    }
    return palette;
}

// Unpacks indices to one byte each, starting at any pixel, even in the middle of a byte. With 1
// bit, pixel 10 is in byte 1, shifted down by 5; with 4 bits, even pixels use the high nibble and
// odd ones the low.
void ReadIndices(PixelFormat format, const uint8_t *row, int x, int count, uint8_t *out)
{
    for (int i = 0; i < count; ++i) {
        const int px = x + i;
        switch (format) {
        case PixelFormat1bppIndexed: out[i] = (row[px >> 3] >> (7 - (px & 7))) & 1; break;
        case PixelFormat4bppIndexed: out[i] = (px & 1) ? (row[px >> 1] & 0x0F) : (row[px >> 1] >> 4); break;
        default: out[i] = row[px]; break;
        }
    }
}

// The counterpart of ReadIndices. Packed formats change only their own bits of a byte, so pixels
// beside the written range survive. An index too large for the format loses its high bits.
void WriteIndices(PixelFormat format, const uint8_t *in, int count, uint8_t *row, int x)
{
    for (int i = 0; i < count; ++i) {
        const int px = x + i;
        switch (format) {
        case PixelFormat1bppIndexed: {
            const uint8_t bit = uint8_t(0x80u >> (px & 7));
            row[px >> 3] = (in[i] & 1) ? (row[px >> 3] | bit) : (row[px >> 3] & ~bit);
            break;
        }
        case PixelFormat4bppIndexed: {
            uint8_t &b = row[px >> 1];
            b = (px & 1) ? uint8_t((b & 0xF0) | (in[i] & 0x0F)) : uint8_t((b & 0x0F) | (in[i] << 4));
            break;
        }
        default: row[px] = in[i]; break;
        }
    }
}

// Turns count pixels from column x into non-premultiplied ARGB. The row must hold x + count
// pixels, as nothing is checked here. Indexed formats are unpacked first and then looked up; an
// index beyond the palette reads as opaque black.
void DecodeRow(PixelFormat format, const uint8_t *row, int x, int count, const QList<QRgb> &palette, ARGB *out)
{
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed: {
        // A negative count would turn into a huge size, so it is raised to 0; the loops then do
        // nothing.
        std::vector<uint8_t> idx(size_t(std::max(count, 0)));
        ReadIndices(format, row, x, count, idx.data());
        for (int i = 0; i < count; ++i)
            out[i] = idx[size_t(i)] < palette.size() ? palette[idx[size_t(i)]] : 0xFF000000u;
        return;
    }
    default: break;
    }
    for (int i = 0; i < count; ++i) {
        const int px = x + i;
        switch (format) {
        case PixelFormat16bppRGB555: {
            const uint16_t v = Load16(row + px * 2);
            out[i] = MakeArgb(255, Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31));
            break;
        }
        case PixelFormat16bppRGB565: {
            const uint16_t v = Load16(row + px * 2);
            out[i] = MakeArgb(255, Widen5((v >> 11) & 31), Widen6((v >> 5) & 63), Widen5(v & 31));
            break;
        }
        case PixelFormat16bppARGB1555: {
            const uint16_t v = Load16(row + px * 2);
            // The top bit is the whole alpha: the pixel is either opaque or fully transparent, and
            // its colour is kept in both cases.
            out[i] = MakeArgb((v & 0x8000) ? 255 : 0, Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31));
            break;
        }
        case PixelFormat16bppGrayScale: {
            // Scales 65535 down to 255 with rounding. A grey written by EncodeRow as luma * 257
            // comes back as exactly luma.
            const uint8_t g = uint8_t((Load16(row + px * 2) * 255u + 32767u) / 65535u);
            out[i] = MakeArgb(255, g, g, g);
            break;
        }
        case PixelFormat24bppRGB: {
            const uint8_t *p = row + px * 3;
            out[i] = MakeArgb(255, p[2], p[1], p[0]);
            break;
        }
        case PixelFormat32bppRGB: out[i] = Load32(row + px * 4) | 0xFF000000u; break;
        case PixelFormat32bppARGB: out[i] = Load32(row + px * 4); break;
        // Callers get plain colours whatever the storage, so premultiplied pixels are divided out
        // here and multiplied again in EncodeRow.
        case PixelFormat32bppPARGB: out[i] = UnpremultiplyArgb(Load32(row + px * 4)); break;
        default: out[i] = 0; break;
        }
    }
}

// The reverse of DecodeRow, with the same demand on the row's size. For indexed formats each pixel
// searches the palette in turn, so the cost grows with the palette, and colours that are not in it
// move to the nearest entry.
void EncodeRow(PixelFormat format, const ARGB *in, int count, uint8_t *row, int x, const QList<QRgb> &palette)
{
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed: {
        std::vector<uint8_t> idx(size_t(std::max(count, 0)));
        for (int i = 0; i < count; ++i)
            idx[size_t(i)] = NearestIndex(in[i], palette);
        WriteIndices(format, idx.data(), count, row, x);
        return;
    }
    default: break;
    }
    for (int i = 0; i < count; ++i) {
        const int px = x + i;
        const ARGB c = in[i];
        switch (format) {
        case PixelFormat16bppRGB555: {
            const ARGB o = Opaque(c);
            // The low bits are cut off, not rounded: 255 becomes 31, and 7 becomes 0.
            Store16(row + px * 2, uint16_t(((R(o) >> 3) << 10) | ((G(o) >> 3) << 5) | (B(o) >> 3)));
            break;
        }
        case PixelFormat16bppRGB565: {
            const ARGB o = Opaque(c);
            Store16(row + px * 2, uint16_t(((R(o) >> 3) << 11) | ((G(o) >> 2) << 5) | (B(o) >> 3)));
            break;
        }
        case PixelFormat16bppARGB1555:
            // Alpha has a single bit here, so 128 and above counts as opaque and 127 and below as
            // transparent.
            Store16(row + px * 2, uint16_t((A(c) >= 128 ? 0x8000 : 0) | ((R(c) >> 3) << 10) | ((G(c) >> 3) << 5) |
                                           (B(c) >> 3)));
            break;
        case PixelFormat16bppGrayScale: {
            // Luminance with the video weights, widened to 16 bits.
            const ARGB o = Opaque(c);
            // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and
            // pure red gives 76.
            const uint32_t luma = (299u * R(o) + 587u * G(o) + 114u * B(o) + 500u) / 1000u;
            Store16(row + px * 2, uint16_t(luma * 257u));
            break;
        }
        case PixelFormat24bppRGB: {
            const ARGB o = Opaque(c);
            uint8_t *p = row + px * 3;
            p[0] = B(o);
            p[1] = G(o);
            p[2] = R(o);
            break;
        }
        case PixelFormat32bppRGB: Store32(row + px * 4, Opaque(c)); break;
        case PixelFormat32bppARGB: Store32(row + px * 4, c); break;
        case PixelFormat32bppPARGB: Store32(row + px * 4, PremultiplyArgb(c)); break;
        default: break;
        }
    }
}

// Reads part of one image row as non-premultiplied ARGB. The caller keeps x, y and count inside
// the image. Using constScanLine avoids detaching pixels that are shared with another QImage.
void ReadStorageRow(const GpImage &image, int x, int y, int count, ARGB *out)
{
    const PixelFormat layout = StorageLayoutOf(image.Format);
    DecodeRow(layout, image.Pixels.constScanLine(y), x, count, image.Pixels.colorTable(), out);
    // The 32-bit storage of a 1555 image can hold in-between alpha values, so they are forced to 0
    // or 255 to show what the format can express.
    if (image.Format == PixelFormat16bppARGB1555)
        for (int i = 0; i < count; ++i)
            out[i] = (out[i] & 0x00FFFFFFu) | (A(out[i]) >= 128 ? 0xFF000000u : 0u);
}

// Writes part of one row, under the same bounds as ReadStorageRow. Calling scanLine detaches
// shared pixels first, so a QImage handed out earlier for drawing keeps its old content.
void WriteStorageRow(GpImage &image, int x, int y, int count, const ARGB *in)
{
    const PixelFormat layout = StorageLayoutOf(image.Format);
    if (image.Format == PixelFormat16bppARGB1555) {
        // The input is const, so alpha is forced to 0 or 255 in a copy.
        std::vector<ARGB> clipped(in, in + count);
        for (ARGB &c : clipped)
            c = (c & 0x00FFFFFFu) | (A(c) >= 128 ? 0xFF000000u : 0u);
        EncodeRow(layout, clipped.data(), count, image.Pixels.scanLine(y), x, image.Pixels.colorTable());
        return;
    }
    EncodeRow(layout, in, count, image.Pixels.scanLine(y), x, image.Pixels.colorTable());
}

// Returns null for a size that is not positive, an unsupported format or a failed allocation.
// Otherwise the new image has zeroed pixels and, for indexed formats, its default palette.
std::unique_ptr<GpImage> MakeBitmap(INT width, INT height, PixelFormat format)
{
    if (width <= 0 || height <= 0 || !IsSupportedPixelFormat(format))
        return nullptr;
    auto image = std::make_unique<GpImage>();
    image->Format = format;
    image->Pixels = QImage(width, height, StorageFormatOf(format));
    if (image->Pixels.isNull())
        return nullptr;
    // Zero bytes are pixel 0 in every layout; the library's fill writes a large picture one
    // pixel at a time, several times slower.
    std::memset(image->Pixels.bits(), 0, static_cast<size_t>(image->Pixels.sizeInBytes()));
    if (IsIndexedPixelFormat(format)) {
        image->Pixels.setColorTable(DefaultPalette(format));
        // The default 8-bit palette has transparent entries in its gap, hence the alpha flag
        // beside the halftone one.
        if (format == PixelFormat8bppIndexed)
            image->PaletteFlags = PaletteFlagsHalftone | PaletteFlagsHasAlpha;
    }
    // Qt expects the unused top byte of RGB32 pixels to be 0xFF, so zero bytes will not do for
    // this format.
    if (format == PixelFormat32bppRGB)
        image->Pixels.fill(0xFF000000u);
    return image;
}

// Copies an area into a new bitmap of the given format, keeping the resolution. The area is not
// clipped, so it must lie inside the source. An empty area already fails in MakeBitmap, before the
// row buffers are sized.
std::unique_ptr<GpImage> CopyBitmapArea(const GpImage &source, const GpRect &area, PixelFormat format)
{
    auto copy = MakeBitmap(area.Width, area.Height, format);
    if (!copy)
        return nullptr;
    copy->DpiX = source.DpiX;
    copy->DpiY = source.DpiY;
    copy->RawFormat = ImageFormatMemoryBMP;
    // With the same indexed format, the indices are copied along with the palette. Going through
    // colours would match them against the default palette and could change both the colours and
    // the index numbers.
    const bool sameIndexed = IsIndexedPixelFormat(format) && format == source.Format;
    if (sameIndexed) {
        copy->Pixels.setColorTable(source.Pixels.colorTable());
        copy->PaletteFlags = source.PaletteFlags;
        std::vector<uint8_t> idx(size_t(area.Width));
        for (int y = 0; y < area.Height; ++y) {
            // Unpacking is needed because the area may start inside a byte, for example at pixel 3
            // of a 1-bit row, while the copy starts at pixel 0.
            ReadIndices(StorageLayoutOf(source.Format), source.Pixels.constScanLine(area.Y + y), area.X, area.Width,
                        idx.data());
            WriteIndices(StorageLayoutOf(format), idx.data(), area.Width, copy->Pixels.scanLine(y), 0);
        }
        return copy;
    }
    // Other pairs of formats meet in ARGB. An indexed target keeps the default palette from
    // MakeBitmap, so its colours are the nearest ones found there.
    std::vector<ARGB> row(size_t(area.Width));
    for (int y = 0; y < area.Height; ++y) {
        ReadStorageRow(source, area.X, area.Y + y, area.Width, row.data());
        WriteStorageRow(*copy, 0, y, area.Width, row.data());
    }
    return copy;
}

// The caller owns the returned image. Until the release at the end a unique_ptr holds it, so the
// early returns free it.
GpImage *NewBitmapFromQImage(const QImage &pixels, PixelFormat format)
{
    if (pixels.isNull() || !IsSupportedPixelFormat(format))
        return nullptr;
    auto image = std::make_unique<GpImage>();
    image->Format = format;
    // A picture already in the right indexed storage is taken over with its own palette and
    // without matching colours.
    if (IsIndexedPixelFormat(format) && pixels.format() == StorageFormatOf(format)) {
        image->Pixels = pixels;
    } else if (IsIndexedPixelFormat(format) || format == PixelFormat16bppARGB1555) {
        auto made = MakeBitmap(pixels.width(), pixels.height(), format);
        if (!made)
            return nullptr;
        // A temporary image wraps the picture as ARGB so that CopyBitmapArea can do the palette
        // matching or the 1555 alpha cut, which a plain Qt conversion would not do in the same
        // way.
        GpImage source;
        source.Format = PixelFormat32bppARGB;
        source.Pixels = pixels.convertToFormat(QImage::Format_ARGB32);
        made = CopyBitmapArea(source, GpRect{0, 0, pixels.width(), pixels.height()}, format);
        if (!made)
            return nullptr;
        image = std::move(made);
    } else {
        image->Pixels = pixels.convertToFormat(StorageFormatOf(format));
    }
    // The conversion can fail for lack of memory, which shows up as a null QImage.
    if (image->Pixels.isNull())
        return nullptr;
    return image.release();
}

QImage SharedOrCopiedPixels(const GpImage &image)
{
    // Pixels in caller's memory may change or go while a copy is still held. (A QImage under
    // an active painter copies itself deeply anyway.)
    if (image.UserScan0)
        return image.Pixels.copy();
    // Sharing costs no pixel copy; whichever side writes first gets its own copy from Qt.
    return image.Pixels;
}

QImage ImagePixelsForDrawing(const GpImage *image)
{
    // A null image gives a null QImage, so ImagePixelsAdjusted can pass its argument on without a
    // test.
    if (!image)
        return {};
    return SharedOrCopiedPixels(*image);
}

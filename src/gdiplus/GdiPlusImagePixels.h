#pragma once

// Row codecs between the GDI+ pixel layouts and plain non-premultiplied ARGB, and the
// helpers the image files share. Internal to the image part of the flat interface.

#include "GdiPlusImageImpl.h"

#include <QList>
#include <QRgb>

#include <memory>

// The most pixels a picture read from outside bytes may have; larger pictures are refused, so
// that a hostile header cannot make us allocate gigabytes or work for minutes.
inline constexpr int64_t MaxDecodedPixels = int64_t(1) << 26;

// Whether our bitmaps can hold pixels of this format.
bool IsSupportedPixelFormat(PixelFormat format);

// The GDI+ format whose layout the storage QImage has (4bpp is kept as 8bpp, 1555 as ARGB).
PixelFormat StorageLayoutOf(PixelFormat format);

// Bytes of one row of `width` pixels in the format, padded to four bytes as GDI+ pads.
INT DefaultStride(PixelFormat format, INT width);

// The palette a new indexed bitmap of the format starts with.
QList<QRgb> DefaultPalette(PixelFormat format);

// Decodes `count` pixels from pixel `x` of a row in the format's layout.
void DecodeRow(PixelFormat format, const uint8_t *row, int x, int count, const QList<QRgb> &palette, ARGB *out);
// Encodes `count` pixels into a row at pixel `x`; indexed formats take the nearest palette entry.
void EncodeRow(PixelFormat format, const ARGB *in, int count, uint8_t *row, int x, const QList<QRgb> &palette);

// Palette indices of indexed layouts (1, 4, 8 bits) without colour lookup.
void ReadIndices(PixelFormat format, const uint8_t *row, int x, int count, uint8_t *out);
void WriteIndices(PixelFormat format, const uint8_t *in, int count, uint8_t *row, int x);

// Pixels of a bitmap's storage as ARGB, and back.
void ReadStorageRow(const GpImage &image, int x, int y, int count, ARGB *out);
void WriteStorageRow(GpImage &image, int x, int y, int count, const ARGB *in);

// A bitmap of the format, width and height with owned, zeroed pixels (palette set for
// indexed formats). Null when the size or format cannot be had.
std::unique_ptr<GpImage> MakeBitmap(INT width, INT height, PixelFormat format);

// Copies an area of one bitmap into a new one of the given format.
std::unique_ptr<GpImage> CopyBitmapArea(const GpImage &source, const GpRect &area, PixelFormat format);

// A copy of the pixels that stays valid on its own: shared copy-on-write where that is safe,
// a deep copy for pixels in caller's memory.
QImage SharedOrCopiedPixels(const GpImage &image);

// Whether the pixels may be replaced: not while a graphics object paints on them.
inline bool PixelsReplaceable(const GpImage &image) { return !image.Pixels.paintingActive(); }

// Premultiplication as GDI+ rounds it.
ARGB PremultiplyArgb(ARGB color);
ARGB UnpremultiplyArgb(ARGB color);

// Status for a null pointer argument, for the flat functions.
template <typename... T>
bool AnyNull(const T *...p)
{
    return ((p == nullptr) || ...);
}

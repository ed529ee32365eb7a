#pragma once

// Device-independent bitmaps of our GDI layer, 24 or 32 bits per pixel. Rows are laid out as
// the platform lays them out: blue, green, red (and alpha) bytes, each row padded to whole
// 32-bit words, and a bottom-up bitmap stores its top row last. ScanLine(y) answers the row
// that is y-th from the top whatever the storage order.

#include "Basics.h"
#include "GdiPlusFlat.h"

#include <QImage>

#include <cstdint>
#include <optional>

class GdiBitmap
{
public:
    // An empty bitmap (0 x 0, 24 bits, bottom-up).
    GdiBitmap() = default;
    // BitCount 24 or 32 (anything else is taken as 24); every byte starts as 0.
    GdiBitmap(int Width, int Height, int BitCount = 24, bool TopDown = false);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int BitCount() const { return FBitCount; }
    bool TopDown() const { return FTopDown; }
    bool Empty() const { return FWidth <= 0 || FHeight <= 0; }
    // Bytes per row: the bit count times the width rounded up to whole 32-bit words.
    int RowSize() const;

    // Start of the pixel memory, in storage order.
    uint8_t *Bits();
    const uint8_t *Bits() const;
    // Row y counted from the top; null outside the bitmap.
    uint8_t *ScanLine(int Y);
    const uint8_t *ScanLine(int Y) const;

    // Keeps the format; the pixels of the new size start as 0. Sizes below 0 count as 0, and a
    // size the memory cannot hold leaves the bitmap empty.
    void SetSize(int Width, int Height);
    void SetBitCount(int BitCount);

    // The colour painted as "transparent": the one set, or else the bottom-left pixel's.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor Color) { FTransparentColor = Color; }
    void SetTransparentAuto() { FTransparentColor.reset(); }

    // 0x00BBGGRR of a pixel; 0 outside.
    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);

    // A copy in top-to-bottom order (RGB888 or ARGB32) for showing or saving.
    QImage ToImage() const;

    // The pixel memory as an image in storage order; the device context draws through it.
    QImage &Storage() { return FStorage; }

private:
    void Allocate();

    int FWidth = 0;
    int FHeight = 0;
    int FBitCount = 24;
    bool FTopDown = false;
    QImage FStorage;
    std::optional<TColor> FTransparentColor;
};

#pragma once

// Device-independent bitmaps as metafiles and the clipboard carry them: an info header
// (core or info form), an optional colour table and the rows, bottom-up unless the height is
// negative. Outside bytes: every size is checked against the data before a pixel is read.

#include <QImage>

#include <cstddef>
#include <cstdint>

struct DibLayout
{
    int Width = 0;
    int Height = 0; // always positive; TopDown tells the row order
    bool TopDown = false;
    int BitCount = 0;
    uint32_t Compression = 0;
    size_t HeaderBytes = 0; // info header and colour table
    size_t ImageBytes = 0;  // rows of the pixels, padded to 32 bits
};

// Reads the info header and the size of the colour table; false when they are damaged or
// describe a kind of bitmap that is not decoded (compressed rows, odd bit counts).
bool ReadDibLayout(const uint8_t *info, size_t infoSize, DibLayout &layout);

// The pixels as opaque ARGB32; a null image when the header is damaged or the rows are
// shorter than the header says. 32-bit pixels are opaque, as GDI draws them.
QImage DecodeDib(const uint8_t *info, size_t infoSize, const uint8_t *bits, size_t bitsSize);

// A packed DIB: the rows follow the header and colour table.
QImage DecodePackedDib(const uint8_t *data, size_t size);

#pragma once

// A PNG writer for large pictures made to be written at once, such as a card face exported for a
// print shop: the rows are filtered and deflated in blocks on several threads, each block an
// independent deflate stream ended at a byte boundary, so that the blocks joined give one valid
// zlib stream. Every reader decodes it to the same pixels as the rows given; only the size of
// the file differs from a single-stream writer's.

#include <QByteArray>

#include <cstdint>

class TGPBitmap;

// Rows of 32-bit pixels as the raster keeps them in memory (0xAARRGGBB words), top row first.
struct TPngRows
{
    const uint8_t *Scan0 = nullptr;
    int64_t Stride = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    // Colour type RGBA; without it RGB, and the alpha bytes are not written.
    bool Alpha = true;
    // The physical pixel size (pHYs), pixels per metre; not written when both are 0.
    int32_t DotsPerMeterX = 0;
    int32_t DotsPerMeterY = 0;
};

// The whole file of Rows. Threads 0 takes as many as the machine has. False (Out untouched)
// when the rows are empty or too large for the format, or memory runs out.
bool EncodePngBlocks(const TPngRows &Rows, QByteArray &Out, int32_t Threads = 0);

// A 32-bit bitmap (with or without alpha) as a PNG file, with its resolution: the colour type
// and physical size the general PNG encoder gives the same bitmap. False for other pixel formats
// or when the bitmap cannot be read.
bool EncodeBitmapAsPngBlocks(TGPBitmap &Bitmap, QByteArray &Out, int32_t Threads = 0);

#pragma once

// Pixel routines on device-independent bitmaps: blending towards a colour or through a mask,
// grey levels, rotation with bilinear sampling, and the alpha bytes of 32-bit bitmaps around
// GDI drawing (GDI writes alpha 0 where it paints).

#include "GdiBitmap.h"

#include <cstdint>

// Pixels of Rect (right and bottom exclusive, limited to the bitmap) move towards Color: 255
// gives the colour exactly, 0 leaves each byte within one step of where it was.
void BlendRectToColor(GdiBitmap &Bitmap, const TRect &Rect, TColor Color, uint8_t Alpha);
// Out = A + (B - A) x Mask / 256 per colour byte, floored. Bitmaps of different sizes are
// blended where all four overlap; Out keeps its pixels elsewhere.
void BlendBitmapsByMask(const GdiBitmap &A, const GdiBitmap &B, GdiBitmap &Out, const GdiBitmap &Mask);
void GrayscaleBitmap(GdiBitmap &Bitmap);
// Dst keeps its size; what the turned source does not cover shows Dst's transparent colour.
void RotateBitmap(const GdiBitmap &Src, GdiBitmap &Dst, double Angle);
// Dst takes the size of Src's bounding box turned by Angle degrees.
void SizeRotatedBitmap(const GdiBitmap &Src, GdiBitmap &Dst, double Angle);
// 32-bit bitmaps only; other formats are left alone.
void SetBitmapAlpha(GdiBitmap &Bitmap, uint8_t Alpha);
void MakeBitmapOpaque(GdiBitmap &Bitmap);
// 32-bit: pixels with alpha 255 (those GDI did not paint) become green.
void MarkOpaquePixels(GdiBitmap &Bitmap);

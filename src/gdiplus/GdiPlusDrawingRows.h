#pragma once

// Our own addition to the flat interface, for drawing one picture in horizontal bands on several
// threads: each thread draws on a bitmap of the whole picture that only lets its band be written.

#include "GdiPlusFlatImage.h"

extern "C" {

// Graphics objects made on the bitmap from now on write only the rows top .. top + height - 1
// (and perhaps the picture's first and last pixel), whatever clip they are given, and give those
// rows the pixels that drawing without the limit gives them. Height 0 lifts the limit.
// WrongState while a graphics object or a lock is open on the bitmap.
Status GdipBitmapSetDrawingRows(GpBitmap *bitmap, INT top, INT height);

} // extern "C"

#pragma once

#include "MyGDIPOBJ.h"

// Largest bitmap side whose outline is traced; larger bitmaps give an empty path.
inline constexpr int32_t MaxBorderBitmapSide = 16384;

// The outline of the bitmap's pixels whose alpha is not 0, as a closed path in coordinates
// relative to the bitmap's size (0 to 1 across and down).
void GetBitmapBorderPath(TGPBitmap &Bitmap, TGPGraphicsPath &Path);

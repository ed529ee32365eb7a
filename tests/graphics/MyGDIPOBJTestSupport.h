#pragma once

// Shared ground of the object-layer tests: GDI+ runs for the whole test program, and
// pixels are read from small bitmaps with a tolerance.

#include "MyGDIPOBJ.h"

#include <gtest/gtest.h>

#include <cstdlib>

class GdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { StartGdiplus(); }
    void TearDown() override { StopGdiplus(); }
};

inline bool SameColor(ARGB a, ARGB b, int tolerance = 8)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

inline ARGB PixelAt(TGPBitmap &bitmap, INT x, INT y)
{
    ARGB color = 0;
    bitmap.GetPixel(x, y, color);
    return color;
}

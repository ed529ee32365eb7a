#pragma once

// GDI+ and the shared drawing objects run for the whole test program.

#include "GdiPStuff.h"
#include "MyGDIPOBJTestSupport.h"

#include <QByteArray>

#include <vector>

class GdiPStuffEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartGdiplus();
        InitGdiPStuff();
    }
    void TearDown() override
    {
        DoneGdiPStuff();
        StopGdiplus();
    }
};

// A bitmap of one colour.
inline std::unique_ptr<TGPBitmap> SolidBitmap(INT width, INT height, ARGB color)
{
    auto bitmap = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
    for (INT y = 0; y < height; ++y)
        for (INT x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, color);
    return bitmap;
}

inline QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

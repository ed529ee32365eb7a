/*
 * Owns raw pens, brushes, paths and matrices in unique_ptr types that hand each one back to its
 * matching Gdip delete call, and supplies an in-memory canvas to paint on. A test draws through
 * the canvas's graphics pointer, reads pixels back as plain ARGB and compares them channel by
 * channel.
 */
#pragma once

// Small canvases and handle holders for the tests of graphics objects, pens and brushes.

#include "GdiPlusFlat.h"
#include "GdiPlusGraphicsImpl.h"

#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>

struct PenDeleter
{
    void operator()(GpPen *p) const { GdipDeletePen(p); }
};
struct BrushDeleter
{
    void operator()(GpBrush *b) const { GdipDeleteBrush(b); }
};
struct PathDeleter
{
    void operator()(GpPath *p) const { GdipDeletePath(p); }
};
struct MatrixDeleter
{
    void operator()(GpMatrix *m) const { GdipDeleteMatrix(m); }
};
using PenPtr = std::unique_ptr<GpPen, PenDeleter>;
using BrushPtr = std::unique_ptr<GpBrush, BrushDeleter>;
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;
using MatrixPtr = std::unique_ptr<GpMatrix, MatrixDeleter>;

inline PenPtr MakePen(ARGB color, REAL width)
{
    GpPen *pen = nullptr;
    GdipCreatePen1(color, width, UnitWorld, &pen);
    return PenPtr(pen);
}

inline BrushPtr MakeSolid(ARGB color)
{
    GpBrush *brush = nullptr;
    GdipCreateSolidFill(color, &brush);
    return BrushPtr(brush);
}

// A bitmap with a graphics object on it, filled with one colour.
class Canvas
{
public:
    Canvas(int width, int height, ARGB background = 0xffffffff, REAL dpi = 96.0f)
        : m_image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        // Going through QColor keeps the alpha and lets Qt premultiply it; the integer overload of
        // fill would store the bits as they are.
        m_image.fill(QColor::fromRgba(background));
        m_graphics = gdip::NewGraphicsOnImage(&m_image, dpi, dpi);
    }
    // Runs before m_image is destroyed, so the graphics goes before the image it was given a
    // pointer to.
    ~Canvas() { GdipDeleteGraphics(m_graphics); }
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    GpGraphics *g() const { return m_graphics; }
    // The stored pixel is premultiplied: 0x80800000 in memory reads back as 0x80FF0000.
    ARGB At(int x, int y) const { return qUnpremultiply(m_image.pixel(x, y)); }

private:
    QImage m_image;
    GpGraphics *m_graphics = nullptr;
};

inline int Channel(ARGB c, int shift)
{
    // Signed, so that Near can subtract two channels without wrapping around.
    return static_cast<int>((c >> shift) & 0xff);
}

// Colours equal within a tolerance per channel.
inline bool Near(ARGB actual, ARGB expected, int tolerance)
{
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
            return false;
    }
    return true;
}

inline std::string Hex(ARGB c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", c);
    return buffer;
}

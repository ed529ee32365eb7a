#pragma once

// A small white bitmap to paint what a target read, as the program would show it.

#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"

#include <functional>

inline void PaintOnBitmap(INT Width, INT Height, const std::function<void(TMyGraphics &)> &Paint)
{
    TGPBitmap bitmap(Width, Height, PixelFormat32bppARGB);
    TMyGraphics graphics(&bitmap);
    graphics.Clear(0xFFFFFFFF);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    Paint(graphics);
}

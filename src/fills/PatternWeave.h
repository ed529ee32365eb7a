#pragma once

// What the woven patterns (gingham and tartan) share: a stripe painted in a hatch style, the
// tile they paint their stripes into, and the tile repeated at an angle over the rectangle.

#include "GdiPStuff.h"

#include <functional>
#include <memory>

// The hatch style that stands for a solid fill.
constexpr int32_t SolidHatchStyle = 53;

// Reads a hatch style, raising EReadError outside 0 .. SolidHatchStyle.
int32_t ReadWovenHatchStyle(TReader &Reader);

// A horizontal stripe shows Color with transparent hatch lines, a vertical one only the hatch
// lines in Color; the solid style fills with Color either way. Opaque makes Color's alpha 255.
void DrawWovenStripe(TGPGraphics *Graphics, const TGPRectF &Rect, ARGB Color, int32_t HatchStyle, bool Opaque,
                     bool Vertical);

// A brush of a ceil(Width) × ceil(Height) tile, cleared to transparent white and painted with
// anti-aliasing by Paint. Nil for an empty, non-finite or too large tile.
std::unique_ptr<TGPTextureBrush> MakeWovenBrush(float Width, float Height,
                                                const std::function<void(TMyGraphics &)> &Paint);

// Fills OutRect with the tile anchored at its top-left corner, turned by Angle degrees
// counter-clockwise about its centre.
void FillWovenRect(TMyGraphics *Graphics, const TGPRectF &OutRect, TGPTextureBrush *Brush, float Angle);

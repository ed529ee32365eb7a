#pragma once

// Two-colour blends painted on a GDI device context in steps of solid colour, for canvases
// drawn directly (the tiled canvas, dialog previews, confetti and star patterns). Colours are
// TColors; clTransparentFill (0x10FFFFFF) means no colour. With one colour missing the blend
// is laid over what the context already shows, through a mask.
//
// ColBands is the number of colour steps (below 3 counts as 3); Faktor divides the ring width
// of the centred styles (callers pass 2; 0 counts as 1).

#include "BlendFill.h"
#include "GdiDC.h"

#include <cstdint>
#include <vector>

// Rgn is in device pixels and is intersected with the context's clip for the painting; the
// clip is restored afterwards. An empty FRect means Rgn's bounding box.
void PaintBlendFill(GdiDC &DC, const GdiRegion &Rgn, const TRect &FRect, TColor Color1, TColor Color2,
                    TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor);
void PaintBlendFill(GdiDC &DC, const GdiRegion &Rgn, const TRect &FRect, const TColorInfo &ColorInfo,
                    uint8_t ColBands, uint8_t Faktor);
// Paints inside the logical rectangle SRect.
void PaintBlendFillRect(GdiDC &DC, const TRect &SRect, const TRect &FRect, TColor Color1, TColor Color2,
                        TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor);
void PaintBlendFillRect(GdiDC &DC, const TRect &SRect, const TRect &FRect, const TColorInfo &ColorInfo,
                        uint8_t ColBands, uint8_t Faktor);
// Paints inside the logical polygon (winding).
void PaintBlendFillPolygon(GdiDC &DC, const std::vector<TPoint> &Points, const TRect &FRect, TColor Color1,
                           TColor Color2, TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor);
void PaintBlendFillPolygon(GdiDC &DC, const std::vector<TPoint> &Points, const TRect &FRect,
                           const TColorInfo &ColorInfo, uint8_t ColBands, uint8_t Faktor);

// A horizontal gradient across Rect in solid steps.
void PaintGradientBand(GdiDC &DC, const TRect &Rect, TColor Color1, TColor Color2);
// Count gradient bands across Rect, colours taken from Colors from Index on (wrapping); Index
// is left where the next call goes on. An Index outside Colors starts at 0.
void PaintColorBands(GdiDC &DC, const TRect &Rect, const TColors &Colors, int32_t &Index, int32_t Count,
                     float BandWidth);

// The step colours from Start to End: Steps + 1 entries (Steps below 3 count as 3).
std::vector<TColor> BlendColorSteps(TColor Start, TColor End, int Steps);

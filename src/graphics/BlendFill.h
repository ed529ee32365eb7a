#pragma once

// Blend fills: two colours in one of 31 styles, their stored records in every generation, the
// painters of paths and rectangles, and the small gradient routines of colour bands, the hue
// spectrum and HSV conversions of ARGB colours.

#include "MyGDIPOBJ.h"

#include <QString>

#include <cstdint>

class TReader;
class TWriter;

// Stored as its ordinal.
enum TBlendFillType : uint8_t {
    bfColor1,
    bfColor2,
    bfVert,
    bfVertM,
    bfHorz,
    bfHorzM,
    bfSquareM,
    bfSquareTL,
    bfSquareTR,
    bfSquareBL,
    bfSquareBR,
    bfRectM,
    bfRectTL,
    bfRectTR,
    bfRectBL,
    bfRectBR,
    bfCircular,
    bfElliptic,
    bfRounded,
    bfOval,
    bfConic,
    bfDiagTL,
    bfDiagTR,
    bfDiagBL,
    bfDiagBR,
    bfVertR,
    bfHorzR,
    bfToOuter,
    bfToInner,
    bfDiagForew,
    bfDiagBackw,
};

constexpr int32_t BlendFillTypeCount = 31;

constexpr bool IsValidBlendFillType(int32_t Value)
{
    return Value >= 0 && Value < BlendFillTypeCount;
}

// What the choosers show; empty for a value outside the 31 styles.
QString BlendFillTypeText(TBlendFillType Fill);

// The form in which older files and the colour controls carry a blend.
struct TColorInfo
{
    TColor ciColor1 = 0;
    uint8_t ciAlpha1 = 0;
    TColor ciColor2 = 0;
    uint8_t ciAlpha2 = 0;
    TBlendFillType ciFill = bfColor1;
    bool ciUsed = false;

    bool operator==(const TColorInfo &) const = default;
};

// Old-format readers; each sets ciUsed. A stored style that names no style reads as bfVert.
void ReadColorInfoV2(TReader &Reader, TColorInfo &Info);
void ReadColorInfoV3(TReader &Reader, TColorInfo &Info);
void ReadColorInfoV10(TReader &Reader, TColorInfo &Info);

class TBlendInfo
{
public:
    TBlendInfo() = default;
    TBlendInfo(TBlendFillType Fill, ARGB Color1, ARGB Color2);
    TBlendInfo(const TBlendInfo &Source) = default;
    TBlendInfo &operator=(const TBlendInfo &Source) = default;

    void Copy(const TBlendInfo &Source) { *this = Source; }
    // Alpha and colour bytes are packed as stored: the no-colour value becomes white.
    void Copy(const TColorInfo &Source);

    ARGB Color1() const { return FColor1; }
    void SetColor1(ARGB Value) { FColor1 = Value; }
    ARGB Color2() const { return FColor2; }
    void SetColor2(ARGB Value) { FColor2 = Value; }
    TBlendFillType Fill() const { return FFill; }
    void SetFill(TBlendFillType Value) { FFill = Value; }

    // Both colours opaque: nothing below shows through.
    bool IsSolidFill() const;

    void Read(TReader &Reader);
    void ReadV2(TReader &Reader);
    void ReadV3(TReader &Reader);
    void ReadV10(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool operator==(const TBlendInfo &) const = default;

private:
    ARGB FColor1 = 0xFF0000FF;
    ARGB FColor2 = 0xFF00FFFF;
    TBlendFillType FFill = bfVert;
};

// The painters leave the graphics state (clip, smoothing) as they found it. A style outside the
// 31 paints nothing.
void GpBlendFillPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPRectF &Rect,
                     const TBlendInfo &BlendInfo);
// The scales reach only the path gradients of the shape styles, and only with UseFocusScales.
void GpBlendFillRect(TGPGraphics *Graphics, const TGPRectF &Rect, ARGB Color1, ARGB Color2, TBlendFillType Fill,
                     bool UseFocusScales, float XScale, float YScale);
void GpBlendFillRect(TGPGraphics *Graphics, const TGPRectF &Rect, const TBlendInfo &BlendInfo);
void GpBlendFillPathClip(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPRectF &Rect,
                         const TColorInfo &ColorInfo);
void GpBlendFillPathClip(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPRectF &Rect, ARGB Color1,
                         ARGB Color2, TBlendFillType Fill);
void GpBlendFillRectClip(TGPGraphics *Graphics, const TGPRectF &ClipRect, const TGPRectF &Rect,
                         const TColorInfo &ColorInfo);
void GpBlendFillRectClip(TGPGraphics *Graphics, const TGPRectF &ClipRect, const TGPRectF &Rect, ARGB Color1,
                         ARGB Color2, TBlendFillType Fill);
// C2 to the right of the centre, C1 to the left, mirrored about the horizontal centre line.
void GpConicBlendFill(TGPGraphics *Graphics, const TGPRectF &Rect, ARGB Color1, ARGB Color2,
                      const TGPGraphicsPath *Path = nullptr);

// Count two-colour bands across Rect, colours taken from Colors from Index on (wrapping);
// Index is left where the next call goes on. Empty Colors paint nothing.
void DrawGradientBandsLeftToRight(TGPGraphics *Graphics, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth);
void DrawGradientBandsTopToBottom(TGPGraphics *Graphics, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth);
void DrawGradientBandsRightToLeft(TGPGraphics *Graphics, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth);
void DrawGradientBandsBottomToTop(TGPGraphics *Graphics, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth);
// The same into a bitmap, in pixels.
void DrawGradientBandsLeftToRight(TGPBitmap *Bitmap, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth);
void DrawGradientBandsTopToBottom(TGPBitmap *Bitmap, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth);
void DrawGradientBandsRightToLeft(TGPBitmap *Bitmap, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth);
void DrawGradientBandsBottomToTop(TGPBitmap *Bitmap, const TGPRectF &Rect, const TColors &Colors,
                                  int32_t &Index, int32_t Count, float BandWidth);

// Red to red through the spectrum, left to right.
void DrawHueGradient(TGPGraphics *Graphics, const TGPRectF &Rect);

// Hue in degrees, saturation and value in percent.
void GpColorToHSV(ARGB Color, int32_t &Hue, uint8_t &Saturation, uint8_t &Value);
// Opaque.
ARGB HSVToGpColor(int32_t Hue, uint8_t Saturation, uint8_t Value);

#pragma once

// Colour matrix for pictures and in-place pixel filters on 32-bit GDI+ bitmaps. Every filter
// locks the whole bitmap as 32bpp ARGB; when the lock fails the bitmap is left as it was.

#include "MyGDIPOBJ.h"

#include <QStringList>

#include <cstdint>
#include <memory>

class TGPColorMatrix
{
public:
    TGPColorMatrix();

    void GrayScale(bool Value);
    // An offset in the 0 .. 1 colour scale.
    void Brightness(float Value);
    void Contrast(float Value);
    void Saturation(float Value);
    // Hue in degrees, saturation and value in percent.
    void Coloring(int32_t Hue, uint8_t Saturation, uint8_t Value);
    void SetColors(float Red, float Green, float Blue);
    void SetColor(ARGB Color);
    void SetColorRed(float Value);
    void SetColorGreen(float Value);
    void SetColorBlue(float Value);
    void Reset();

    const ColorMatrix &Matrix() const { return FMatrix; }
    Status SetColorMatrix(TGPImageAttributes &ImageAttributes) const;

    // New bitmaps owned by the caller, drawn through the matrix; nil when the source has no pixels.
    std::unique_ptr<TGPBitmap> CreateBitmap(TGPBitmap &Bitmap, PixelFormat Format) const;
    std::unique_ptr<TGPBitmap> CreateBitmap(TGPBitmap &Bitmap, const TGPRect &SrcRect, PixelFormat Format) const;
    std::unique_ptr<TGPBitmap> CreateBitmap(TGPBitmap &Bitmap, int32_t DestWidth, int32_t DestHeight,
                                            PixelFormat Format) const;

    void Dump(QStringList &Strings) const;

private:
    void Update();

    ColorMatrix FMatrix;
    ColorMatrix FGrayMatrix;
    ColorMatrix FColorMatrix;
    ColorMatrix FContrastMatrix;
    ColorMatrix FBrightnessMatrix;
    ColorMatrix FSaturationMatrix;
    bool FUseGray = false;
    bool FUseColor = false;
    bool FUseContrast = false;
    bool FUseBrightness = false;
    bool FUseSaturation = false;
};

void AdjustBitmapContrast(TGPBitmap &Bitmap, int32_t Amount);
void MakeBitmapGray(TGPBitmap &Bitmap, uint8_t MaxAlpha);
void LimitBitmapAlpha(TGPBitmap &Bitmap, uint8_t MaxAlpha);
void ClearBitmapToColor(TGPBitmap &Bitmap, ARGB Color);
// Depth 0 .. 127.
void SepiaBitmap(TGPBitmap &Bitmap, int32_t Depth, bool Mono);
void ColorNoiseBitmap(TGPBitmap &Bitmap, int32_t Range);
void MonoNoiseBitmap(TGPBitmap &Bitmap, int32_t Range);
void EmbossBitmap(TGPBitmap &Bitmap);
void SplitBlurBitmap(TGPBitmap &Bitmap, int32_t Distance);
void BlurBitmap(TGPBitmap &Bitmap, int32_t Count);
void MosaicBitmap(TGPBitmap &Bitmap, int32_t Size);
void TriangleBitmap(TGPBitmap &Bitmap, int32_t Size);
void TriangleRippleBitmap(TGPBitmap &Bitmap, int32_t Amplitude);
void SawToothRippleBitmap(TGPBitmap &Bitmap, int32_t Amplitude);
void RandomRippleBitmap(TGPBitmap &Bitmap, int32_t Amplitude);
void PosterizeBitmap(TGPBitmap &Bitmap, int32_t Level);
void SolarizeBitmap(TGPBitmap &Bitmap, int32_t Threshold);

// The noise and random-ripple filters draw from a generator of the calling thread; seeding
// it makes their results repeatable.
void SeedBitmapFilters(uint32_t Seed);

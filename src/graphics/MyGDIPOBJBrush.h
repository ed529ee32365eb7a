#pragma once

#include "MyGDIPOBJBase.h"

// A platform colour where an ARGB would also fit, as both are 32-bit values here:
// TGPSolidBrush(TColorValue{clWindow}) resolves the system colour, TGPSolidBrush(0xFF000000)
// takes the ARGB as it is.
struct TColorValue
{
    TColor Value;
};

class TGPBrush : public TGdiplusBase
{
public:
    // A plain brush cannot be made: the object keeps NotImplemented.
    TGPBrush();
    ~TGPBrush() override;
    TGPBrush(const TGPBrush &) = delete;
    TGPBrush &operator=(const TGPBrush &) = delete;

    // Always a plain TGPBrush holding the copy, whatever kind this brush is.
    virtual std::unique_ptr<TGPBrush> Clone();
    // -1 when the call fails.
    BrushType GetType();
    Status GetLastStatus();

protected:
    TGPBrush(GpBrush *nativeBrush, Status status);
    Status SetStatus(Status status);

    GpBrush *nativeBrush = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

class TGPSolidBrush : public TGPBrush
{
public:
    // Opaque black.
    TGPSolidBrush();
    explicit TGPSolidBrush(ARGB color);
    explicit TGPSolidBrush(TColorValue color);

    Status GetColor(ARGB &color);
    Status SetColor(ARGB color);
    Status SetColor(TColorValue color);

protected:
    using TGPBrush::TGPBrush;
    friend struct TGdiplusFriend;
};

class TGPTextureBrush : public TGPBrush
{
public:
    // A null handle and Ok.
    TGPTextureBrush();
    explicit TGPTextureBrush(const TGPImage *image, WrapMode wrapMode = WrapModeTile);
    TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const TGPRectF &dstRect);
    TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const TGPRect &dstRect);
    TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const IRectF &dstRect);
    TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, REAL dstX, REAL dstY, REAL dstWidth,
                    REAL dstHeight);
    TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, INT dstX, INT dstY, INT dstWidth,
                    INT dstHeight);
    TGPTextureBrush(const TGPImage *image, const TGPRectF &dstRect,
                    const TGPImageAttributes *imageAttributes = nullptr);
    TGPTextureBrush(const TGPImage *image, const TGPRect &dstRect,
                    const TGPImageAttributes *imageAttributes = nullptr);

    Status SetTransform(const TGPMatrix *matrix);
    Status GetTransform(TGPMatrix *matrix);
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode();
    // A copy of the texture, owned by the caller, starting with this brush's kept status.
    std::unique_ptr<TGPImage> GetImage();

protected:
    using TGPBrush::TGPBrush;
    friend struct TGdiplusFriend;
};

class TGPLinearGradientBrush : public TGPBrush
{
public:
    // A null handle and Ok.
    TGPLinearGradientBrush();
    TGPLinearGradientBrush(const TGPPointF &point1, const TGPPointF &point2, ARGB color1, ARGB color2);
    TGPLinearGradientBrush(const TGPPoint &point1, const TGPPoint &point2, ARGB color1, ARGB color2);
    TGPLinearGradientBrush(const TGPRectF &rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    TGPLinearGradientBrush(const IRectF &rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    TGPLinearGradientBrush(const TGPRect &rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    TGPLinearGradientBrush(const TGPRectF &rect, ARGB color1, ARGB color2, REAL angle,
                           bool isAngleScalable = false);
    TGPLinearGradientBrush(const IRectF &rect, ARGB color1, ARGB color2, REAL angle,
                           bool isAngleScalable = false);
    TGPLinearGradientBrush(const TGPRect &rect, ARGB color1, ARGB color2, REAL angle,
                           bool isAngleScalable = false);
    // Platform rectangle and colours (system colours resolved, no-colour values transparent).
    TGPLinearGradientBrush(const TRect &Rect, TColor Color1, TColor Color2, LinearGradientMode Mode);
    TGPLinearGradientBrush(const TRect &Rect, TColor Color1, TColor Color2, REAL Angle, bool IsAngleScalable);

    Status SetLinearColors(ARGB color1, ARGB color2);
    // Both colours are written only on success; the kept status is answered.
    Status GetLinearColors(ARGB &color1, ARGB &color2);
    Status GetRectangle(TGPRectF &rect);
    Status GetRectangle(TGPRect &rect);
    Status GetRectangle(IRectF &rect);
    Status SetGammaCorrection(bool useGammaCorrection);
    bool GetGammaCorrection();
    INT GetBlendCount();
    Status SetBlend(const REAL *blendFactors, const REAL *blendPositions, INT count);
    Status GetBlend(REAL *blendFactors, REAL *blendPositions, INT count);
    INT GetInterpolationColorCount();
    Status SetInterpolationColors(const ARGB *presetColors, const REAL *blendPositions, INT count);
    Status GetInterpolationColors(ARGB *presetColors, REAL *blendPositions, INT count);
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);
    Status SetTransform(const TGPMatrix *matrix);
    Status GetTransform(TGPMatrix *matrix);
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode();

protected:
    using TGPBrush::TGPBrush;
    friend struct TGdiplusFriend;
};

class TGPHatchBrush : public TGPBrush
{
public:
    // A null handle and Ok.
    TGPHatchBrush();
    TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor = 0xFF000000);

    HatchStyle GetHatchStyle();
    Status GetForegroundColor(ARGB &color);
    Status GetBackgroundColor(ARGB &color);

protected:
    using TGPBrush::TGPBrush;
    friend struct TGdiplusFriend;
};

class TGPPathGradientBrush : public TGPBrush
{
public:
    // A null handle and Ok.
    TGPPathGradientBrush();
    TGPPathGradientBrush(const TGPPointF *points, INT count, WrapMode wrapMode = WrapModeClamp);
    TGPPathGradientBrush(const TGPPoint *points, INT count, WrapMode wrapMode = WrapModeClamp);
    explicit TGPPathGradientBrush(const TPointDynArray &Points, WrapMode wrapMode = WrapModeClamp);
    // The path is required.
    explicit TGPPathGradientBrush(const TGPGraphicsPath *path);

    Status GetCenterColor(ARGB &color);
    Status SetCenterColor(ARGB color);
    Status SetCenterColor(TColorValue Color);
    INT GetPointCount();
    INT GetSurroundColorCount();
    // count in: room in colors; out: colours read.
    Status GetSurroundColors(ARGB *colors, INT &count);
    // count in: colours given, at most the point count; out: colours taken.
    Status SetSurroundColors(const ARGB *colors, INT &count);
    Status SetSurroundColors(const TGPColors &Colors);
    Status SetSurroundColor(ARGB Color);
    Status SetSurroundColor(TColorValue Color);
    Status GetGraphicsPath(TGPGraphicsPath *path);
    Status SetGraphicsPath(const TGPGraphicsPath *path);
    Status GetCenterPoint(TGPPointF &point);
    Status GetCenterPoint(TGPPoint &point);
    Status SetCenterPoint(const TGPPointF &point);
    Status SetCenterPoint(const TGPPoint &point);
    Status GetRectangle(TGPRectF &rect);
    Status GetRectangle(TGPRect &rect);
    Status GetRectangle(IRectF &rect);
    Status SetGammaCorrection(bool useGammaCorrection);
    bool GetGammaCorrection();
    INT GetBlendCount();
    Status GetBlend(REAL *blendFactors, REAL *blendPositions, INT count);
    Status SetBlend(const REAL *blendFactors, const REAL *blendPositions, INT count);
    INT GetInterpolationColorCount();
    Status SetInterpolationColors(const ARGB *presetColors, const REAL *blendPositions, INT count);
    Status GetInterpolationColors(ARGB *presetColors, REAL *blendPositions, INT count);
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);
    Status GetTransform(TGPMatrix *matrix);
    Status SetTransform(const TGPMatrix *matrix);
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status GetFocusScales(REAL &xScale, REAL &yScale);
    Status SetFocusScales(REAL xScale, REAL yScale);
    WrapMode GetWrapMode();
    Status SetWrapMode(WrapMode wrapMode);

protected:
    using TGPBrush::TGPBrush;
    friend struct TGdiplusFriend;
};

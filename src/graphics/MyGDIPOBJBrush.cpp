#include "MyGDIPOBJBrush.h"

#include "MyGDIPOBJImage.h"
#include "MyGDIPOBJMatrix.h"
#include "MyGDIPOBJPath.h"

#include <algorithm>
#include <new>

TGPBrush::TGPBrush() : lastResult(NotImplemented) {}

TGPBrush::TGPBrush(GpBrush *nativeBrush, Status status) : nativeBrush(nativeBrush), lastResult(status) {}

TGPBrush::~TGPBrush()
{
    if (nativeBrush)
        GdipDeleteBrush(nativeBrush);
}

Status TGPBrush::SetStatus(Status status)
{
    return KeepStatus(lastResult, status);
}

Status TGPBrush::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

std::unique_ptr<TGPBrush> TGPBrush::Clone()
{
    GpBrush *cloneBrush = nullptr;
    SetStatus(GdipCloneBrush(nativeBrush, &cloneBrush));
    return AdoptNative<TGPBrush>(cloneBrush, lastResult, GdipDeleteBrush);
}

BrushType TGPBrush::GetType()
{
    BrushType type = static_cast<BrushType>(-1);
    SetStatus(GdipGetBrushType(nativeBrush, &type));
    return type;
}

TGPSolidBrush::TGPSolidBrush() : TGPSolidBrush(TColorValue{0}) {}

TGPSolidBrush::TGPSolidBrush(ARGB color) : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateSolidFill(color, &nativeBrush);
}

TGPSolidBrush::TGPSolidBrush(TColorValue color) : TGPSolidBrush(GpColorFromTColor(color.Value)) {}

Status TGPSolidBrush::GetColor(ARGB &color)
{
    SetStatus(GdipGetSolidFillColor(nativeBrush, &color));
    return lastResult;
}

Status TGPSolidBrush::SetColor(ARGB color)
{
    return SetStatus(GdipSetSolidFillColor(nativeBrush, color));
}

Status TGPSolidBrush::SetColor(TColorValue color)
{
    return SetColor(GpColorFromTColor(color.Value));
}

TGPTextureBrush::TGPTextureBrush() : TGPBrush(nullptr, Ok) {}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode) : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateTexture(NativeOf(image), wrapMode, &nativeBrush);
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const TGPRectF &dstRect)
    : TGPTextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const TGPRect &dstRect)
    : TGPTextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const IRectF &dstRect)
    : TGPTextureBrush(image, wrapMode, dstRect->GetX(), dstRect->GetY(), dstRect->GetWidth(),
                      dstRect->GetHeight())
{
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, REAL dstX, REAL dstY,
                                 REAL dstWidth, REAL dstHeight)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateTexture2(NativeOf(image), wrapMode, dstX, dstY, dstWidth, dstHeight, &nativeBrush);
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, INT dstX, INT dstY, INT dstWidth,
                                 INT dstHeight)
    : TGPBrush(nullptr, Ok)
{
    lastResult =
        GdipCreateTexture2I(NativeOf(image), wrapMode, dstX, dstY, dstWidth, dstHeight, &nativeBrush);
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, const TGPRectF &dstRect,
                                 const TGPImageAttributes *imageAttributes)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateTextureIA(NativeOf(image), NativeOf(imageAttributes), dstRect.X, dstRect.Y,
                                     dstRect.Width, dstRect.Height, &nativeBrush);
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, const TGPRect &dstRect,
                                 const TGPImageAttributes *imageAttributes)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateTextureIAI(NativeOf(image), NativeOf(imageAttributes), dstRect.X, dstRect.Y,
                                      dstRect.Width, dstRect.Height, &nativeBrush);
}

Status TGPTextureBrush::SetTransform(const TGPMatrix *matrix)
{
    return SetStatus(GdipSetTextureTransform(nativeBrush, NativeOf(matrix)));
}

Status TGPTextureBrush::GetTransform(TGPMatrix *matrix)
{
    return SetStatus(GdipGetTextureTransform(nativeBrush, NativeOf(matrix)));
}

Status TGPTextureBrush::ResetTransform()
{
    return SetStatus(GdipResetTextureTransform(nativeBrush));
}

Status TGPTextureBrush::MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyTextureTransform(nativeBrush, NativeOf(matrix), order));
}

Status TGPTextureBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateTextureTransform(nativeBrush, dx, dy, order));
}

Status TGPTextureBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScaleTextureTransform(nativeBrush, sx, sy, order));
}

Status TGPTextureBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateTextureTransform(nativeBrush, angle, order));
}

Status TGPTextureBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipSetTextureWrapMode(nativeBrush, wrapMode));
}

WrapMode TGPTextureBrush::GetWrapMode()
{
    WrapMode wrapMode = WrapModeTile;
    SetStatus(GdipGetTextureWrapMode(nativeBrush, &wrapMode));
    return wrapMode;
}

std::unique_ptr<TGPImage> TGPTextureBrush::GetImage()
{
    GpImage *image = nullptr;
    SetStatus(GdipGetTextureImage(nativeBrush, &image));
    return AdoptNative<TGPImage>(image, lastResult, GdipDisposeImage);
}

TGPLinearGradientBrush::TGPLinearGradientBrush() : TGPBrush(nullptr, Ok) {}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF &point1, const TGPPointF &point2, ARGB color1,
                                               ARGB color2)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateLineBrush(&point1, &point2, color1, color2, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPoint &point1, const TGPPoint &point2, ARGB color1,
                                               ARGB color2)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateLineBrushI(&point1, &point2, color1, color2, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF &rect, ARGB color1, ARGB color2,
                                               LinearGradientMode mode)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateLineBrushFromRect(&rect, color1, color2, mode, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const IRectF &rect, ARGB color1, ARGB color2,
                                               LinearGradientMode mode)
    : TGPLinearGradientBrush(rect->GetRectF(), color1, color2, mode)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect &rect, ARGB color1, ARGB color2,
                                               LinearGradientMode mode)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateLineBrushFromRectI(&rect, color1, color2, mode, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF &rect, ARGB color1, ARGB color2, REAL angle,
                                               bool isAngleScalable)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateLineBrushFromRectWithAngle(&rect, color1, color2, angle, isAngleScalable ? 1 : 0,
                                                      WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const IRectF &rect, ARGB color1, ARGB color2, REAL angle,
                                               bool isAngleScalable)
    : TGPLinearGradientBrush(rect->GetRectF(), color1, color2, angle, isAngleScalable)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect &rect, ARGB color1, ARGB color2, REAL angle,
                                               bool isAngleScalable)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateLineBrushFromRectWithAngleI(&rect, color1, color2, angle, isAngleScalable ? 1 : 0,
                                                       WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TRect &Rect, TColor Color1, TColor Color2,
                                               LinearGradientMode Mode)
    : TGPLinearGradientBrush(GpRectFromTRect(Rect), GpColorFromTColor(Color1), GpColorFromTColor(Color2),
                             Mode)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TRect &Rect, TColor Color1, TColor Color2, REAL Angle,
                                               bool IsAngleScalable)
    : TGPLinearGradientBrush(GpRectFromTRect(Rect), GpColorFromTColor(Color1), GpColorFromTColor(Color2),
                             Angle, IsAngleScalable)
{
}

Status TGPLinearGradientBrush::SetLinearColors(ARGB color1, ARGB color2)
{
    return SetStatus(GdipSetLineColors(nativeBrush, color1, color2));
}

Status TGPLinearGradientBrush::GetLinearColors(ARGB &color1, ARGB &color2)
{
    ARGB colors[2] = {0, 0};
    if (SetStatus(GdipGetLineColors(nativeBrush, colors)) == Ok) {
        color1 = colors[0];
        color2 = colors[1];
    }
    return lastResult;
}

Status TGPLinearGradientBrush::GetRectangle(TGPRectF &rect)
{
    return SetStatus(GdipGetLineRect(nativeBrush, &rect));
}

Status TGPLinearGradientBrush::GetRectangle(TGPRect &rect)
{
    return SetStatus(GdipGetLineRectI(nativeBrush, &rect));
}

Status TGPLinearGradientBrush::GetRectangle(IRectF &rect)
{
    rect.reset();
    TGPRectF bounds{0, 0, 0, 0};
    const Status status = GetRectangle(bounds);
    if (status == Ok)
        rect = std::make_shared<TRectF>(bounds);
    return status;
}

Status TGPLinearGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    return SetStatus(GdipSetLineGammaCorrection(nativeBrush, useGammaCorrection ? 1 : 0));
}

bool TGPLinearGradientBrush::GetGammaCorrection()
{
    BOOL useGammaCorrection = 0;
    SetStatus(GdipGetLineGammaCorrection(nativeBrush, &useGammaCorrection));
    return useGammaCorrection != 0;
}

INT TGPLinearGradientBrush::GetBlendCount()
{
    INT count = 0;
    SetStatus(GdipGetLineBlendCount(nativeBrush, &count));
    return count;
}

Status TGPLinearGradientBrush::SetBlend(const REAL *blendFactors, const REAL *blendPositions, INT count)
{
    return SetStatus(GdipSetLineBlend(nativeBrush, blendFactors, blendPositions, count));
}

Status TGPLinearGradientBrush::GetBlend(REAL *blendFactors, REAL *blendPositions, INT count)
{
    if (count <= 0 || !blendFactors || !blendPositions)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipGetLineBlend(nativeBrush, blendFactors, blendPositions, count));
}

INT TGPLinearGradientBrush::GetInterpolationColorCount()
{
    INT count = 0;
    SetStatus(GdipGetLinePresetBlendCount(nativeBrush, &count));
    return count;
}

Status TGPLinearGradientBrush::SetInterpolationColors(const ARGB *presetColors, const REAL *blendPositions,
                                                      INT count)
{
    if (count <= 0 || !presetColors)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipSetLinePresetBlend(nativeBrush, presetColors, blendPositions, count));
}

Status TGPLinearGradientBrush::GetInterpolationColors(ARGB *presetColors, REAL *blendPositions, INT count)
{
    if (count <= 0 || !presetColors)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipGetLinePresetBlend(nativeBrush, presetColors, blendPositions, count));
}

Status TGPLinearGradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    return SetStatus(GdipSetLineSigmaBlend(nativeBrush, focus, scale));
}

Status TGPLinearGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    return SetStatus(GdipSetLineLinearBlend(nativeBrush, focus, scale));
}

Status TGPLinearGradientBrush::SetTransform(const TGPMatrix *matrix)
{
    return SetStatus(GdipSetLineTransform(nativeBrush, NativeOf(matrix)));
}

Status TGPLinearGradientBrush::GetTransform(TGPMatrix *matrix)
{
    return SetStatus(GdipGetLineTransform(nativeBrush, NativeOf(matrix)));
}

Status TGPLinearGradientBrush::ResetTransform()
{
    return SetStatus(GdipResetLineTransform(nativeBrush));
}

Status TGPLinearGradientBrush::MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyLineTransform(nativeBrush, NativeOf(matrix), order));
}

Status TGPLinearGradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateLineTransform(nativeBrush, dx, dy, order));
}

Status TGPLinearGradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScaleLineTransform(nativeBrush, sx, sy, order));
}

Status TGPLinearGradientBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateLineTransform(nativeBrush, angle, order));
}

Status TGPLinearGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipSetLineWrapMode(nativeBrush, wrapMode));
}

WrapMode TGPLinearGradientBrush::GetWrapMode()
{
    WrapMode wrapMode = WrapModeTile;
    SetStatus(GdipGetLineWrapMode(nativeBrush, &wrapMode));
    return wrapMode;
}

TGPHatchBrush::TGPHatchBrush() : TGPBrush(nullptr, Ok) {}

TGPHatchBrush::TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor) : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreateHatchBrush(hatchStyle, foreColor, backColor, &nativeBrush);
}

HatchStyle TGPHatchBrush::GetHatchStyle()
{
    HatchStyle hatchStyle = HatchStyleHorizontal;
    SetStatus(GdipGetHatchStyle(nativeBrush, &hatchStyle));
    return hatchStyle;
}

Status TGPHatchBrush::GetForegroundColor(ARGB &color)
{
    return SetStatus(GdipGetHatchForegroundColor(nativeBrush, &color));
}

Status TGPHatchBrush::GetBackgroundColor(ARGB &color)
{
    return SetStatus(GdipGetHatchBackgroundColor(nativeBrush, &color));
}

TGPPathGradientBrush::TGPPathGradientBrush() : TGPBrush(nullptr, Ok) {}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPPointF *points, INT count, WrapMode wrapMode)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreatePathGradient(points, count, wrapMode, &nativeBrush);
}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPPoint *points, INT count, WrapMode wrapMode)
    : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreatePathGradientI(points, count, wrapMode, &nativeBrush);
}

TGPPathGradientBrush::TGPPathGradientBrush(const TPointDynArray &Points, WrapMode wrapMode)
    : TGPPathGradientBrush(Points.data(), static_cast<INT>(Points.size()), wrapMode)
{
}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath *path) : TGPBrush(nullptr, Ok)
{
    lastResult = GdipCreatePathGradientFromPath(NativeOf(path), &nativeBrush);
}

Status TGPPathGradientBrush::GetCenterColor(ARGB &color)
{
    SetStatus(GdipGetPathGradientCenterColor(nativeBrush, &color));
    return lastResult;
}

Status TGPPathGradientBrush::SetCenterColor(ARGB color)
{
    SetStatus(GdipSetPathGradientCenterColor(nativeBrush, color));
    return lastResult;
}

Status TGPPathGradientBrush::SetCenterColor(TColorValue Color)
{
    return SetCenterColor(GpColorFromTColor(Color.Value));
}

INT TGPPathGradientBrush::GetPointCount()
{
    INT count = 0;
    SetStatus(GdipGetPathGradientPointCount(nativeBrush, &count));
    return count;
}

INT TGPPathGradientBrush::GetSurroundColorCount()
{
    INT count = 0;
    SetStatus(GdipGetPathGradientSurroundColorCount(nativeBrush, &count));
    return count;
}

Status TGPPathGradientBrush::GetSurroundColors(ARGB *colors, INT &count)
{
    if (!colors)
        return SetStatus(InvalidParameter);
    INT available = 0;
    const Status status = SetStatus(GdipGetPathGradientSurroundColorCount(nativeBrush, &available));
    if (status != Ok)
        return status;
    if (count < available || available <= 0)
        return SetStatus(InsufficientBuffer);
    INT read = available;
    const Status result = SetStatus(GdipGetPathGradientSurroundColorsWithCount(nativeBrush, colors, &read));
    if (result == Ok)
        count = read;
    return result;
}

Status TGPPathGradientBrush::SetSurroundColors(const ARGB *colors, INT &count)
{
    if (!colors)
        return SetStatus(InvalidParameter);
    const INT points = GetPointCount();
    if (points <= 0 || count > points)
        return SetStatus(InvalidParameter);
    INT taken = count;
    const Status status = SetStatus(GdipSetPathGradientSurroundColorsWithCount(nativeBrush, colors, &taken));
    if (status == Ok)
        count = taken;
    return status;
}

Status TGPPathGradientBrush::SetSurroundColors(const TGPColors &Colors)
{
    INT count = static_cast<INT>(Colors.size());
    return SetSurroundColors(Colors.data(), count);
}

Status TGPPathGradientBrush::SetSurroundColor(ARGB Color)
{
    INT count = 1;
    return SetSurroundColors(&Color, count);
}

Status TGPPathGradientBrush::SetSurroundColor(TColorValue Color)
{
    return SetSurroundColor(GpColorFromTColor(Color.Value));
}

Status TGPPathGradientBrush::GetGraphicsPath(TGPGraphicsPath *path)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipGetPathGradientPath(nativeBrush, NativeOf(path)));
}

Status TGPPathGradientBrush::SetGraphicsPath(const TGPGraphicsPath *path)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipSetPathGradientPath(nativeBrush, NativeOf(path)));
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPointF &point)
{
    return SetStatus(GdipGetPathGradientCenterPoint(nativeBrush, &point));
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPoint &point)
{
    return SetStatus(GdipGetPathGradientCenterPointI(nativeBrush, &point));
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPointF &point)
{
    return SetStatus(GdipSetPathGradientCenterPoint(nativeBrush, &point));
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPoint &point)
{
    return SetStatus(GdipSetPathGradientCenterPointI(nativeBrush, &point));
}

Status TGPPathGradientBrush::GetRectangle(TGPRectF &rect)
{
    return SetStatus(GdipGetPathGradientRect(nativeBrush, &rect));
}

Status TGPPathGradientBrush::GetRectangle(TGPRect &rect)
{
    return SetStatus(GdipGetPathGradientRectI(nativeBrush, &rect));
}

Status TGPPathGradientBrush::GetRectangle(IRectF &rect)
{
    rect.reset();
    TGPRectF bounds{0, 0, 0, 0};
    const Status status = GetRectangle(bounds);
    if (status == Ok)
        rect = std::make_shared<TRectF>(bounds);
    return status;
}

Status TGPPathGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    return SetStatus(GdipSetPathGradientGammaCorrection(nativeBrush, useGammaCorrection ? 1 : 0));
}

bool TGPPathGradientBrush::GetGammaCorrection()
{
    BOOL useGammaCorrection = 0;
    SetStatus(GdipGetPathGradientGammaCorrection(nativeBrush, &useGammaCorrection));
    return useGammaCorrection != 0;
}

INT TGPPathGradientBrush::GetBlendCount()
{
    INT count = 0;
    SetStatus(GdipGetPathGradientBlendCount(nativeBrush, &count));
    return count;
}

Status TGPPathGradientBrush::GetBlend(REAL *blendFactors, REAL *blendPositions, INT count)
{
    return SetStatus(GdipGetPathGradientBlend(nativeBrush, blendFactors, blendPositions, count));
}

Status TGPPathGradientBrush::SetBlend(const REAL *blendFactors, const REAL *blendPositions, INT count)
{
    return SetStatus(GdipSetPathGradientBlend(nativeBrush, blendFactors, blendPositions, count));
}

INT TGPPathGradientBrush::GetInterpolationColorCount()
{
    INT count = 0;
    SetStatus(GdipGetPathGradientPresetBlendCount(nativeBrush, &count));
    return count;
}

Status TGPPathGradientBrush::SetInterpolationColors(const ARGB *presetColors, const REAL *blendPositions,
                                                    INT count)
{
    if (count <= 0 || !presetColors)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipSetPathGradientPresetBlend(nativeBrush, presetColors, blendPositions, count));
}

Status TGPPathGradientBrush::GetInterpolationColors(ARGB *presetColors, REAL *blendPositions, INT count)
{
    if (count <= 0 || !presetColors)
        return SetStatus(InvalidParameter);
    std::unique_ptr<ARGB[]> colors(new (std::nothrow) ARGB[count]);
    if (!colors)
        return SetStatus(OutOfMemory);
    const Status status =
        SetStatus(GdipGetPathGradientPresetBlend(nativeBrush, colors.get(), blendPositions, count));
    if (status == Ok)
        std::copy(colors.get(), colors.get() + count, presetColors);
    return status;
}

Status TGPPathGradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    return SetStatus(GdipSetPathGradientSigmaBlend(nativeBrush, focus, scale));
}

Status TGPPathGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    return SetStatus(GdipSetPathGradientLinearBlend(nativeBrush, focus, scale));
}

Status TGPPathGradientBrush::GetTransform(TGPMatrix *matrix)
{
    return SetStatus(GdipGetPathGradientTransform(nativeBrush, NativeOf(matrix)));
}

Status TGPPathGradientBrush::SetTransform(const TGPMatrix *matrix)
{
    return SetStatus(GdipSetPathGradientTransform(nativeBrush, NativeOf(matrix)));
}

Status TGPPathGradientBrush::ResetTransform()
{
    return SetStatus(GdipResetPathGradientTransform(nativeBrush));
}

Status TGPPathGradientBrush::MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyPathGradientTransform(nativeBrush, NativeOf(matrix), order));
}

Status TGPPathGradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslatePathGradientTransform(nativeBrush, dx, dy, order));
}

Status TGPPathGradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScalePathGradientTransform(nativeBrush, sx, sy, order));
}

Status TGPPathGradientBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotatePathGradientTransform(nativeBrush, angle, order));
}

Status TGPPathGradientBrush::GetFocusScales(REAL &xScale, REAL &yScale)
{
    return SetStatus(GdipGetPathGradientFocusScales(nativeBrush, &xScale, &yScale));
}

Status TGPPathGradientBrush::SetFocusScales(REAL xScale, REAL yScale)
{
    return SetStatus(GdipSetPathGradientFocusScales(nativeBrush, xScale, yScale));
}

WrapMode TGPPathGradientBrush::GetWrapMode()
{
    WrapMode wrapMode = WrapModeClamp;
    SetStatus(GdipGetPathGradientWrapMode(nativeBrush, &wrapMode));
    return wrapMode;
}

Status TGPPathGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipSetPathGradientWrapMode(nativeBrush, wrapMode));
}

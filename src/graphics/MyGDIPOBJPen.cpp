#include "MyGDIPOBJPen.h"

#include "MyGDIPOBJBrush.h"
#include "MyGDIPOBJCaps.h"
#include "MyGDIPOBJMatrix.h"

TGPPen::TGPPen(ARGB color, REAL width)
{
    lastResult = GdipCreatePen1(color, width, UnitWorld, &nativePen);
}

TGPPen::TGPPen(const TGPBrush *brush, REAL width)
{
    lastResult = GdipCreatePen2(NativeOf(brush), width, UnitWorld, &nativePen);
}

TGPPen::TGPPen(GpPen *nativePen, Status status) : nativePen(nativePen), lastResult(status) {}

TGPPen::~TGPPen()
{
    if (nativePen)
        GdipDeletePen(nativePen);
}

Status TGPPen::SetStatus(Status status)
{
    return KeepStatus(lastResult, status);
}

Status TGPPen::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

std::unique_ptr<TGPPen> TGPPen::Clone()
{
    GpPen *clonePen = nullptr;
    lastResult = GdipClonePen(nativePen, &clonePen);
    return AdoptNative<TGPPen>(clonePen, lastResult, GdipDeletePen);
}

Status TGPPen::SetWidth(REAL width)
{
    return SetStatus(GdipSetPenWidth(nativePen, width));
}

REAL TGPPen::GetWidth()
{
    REAL width = 1;
    SetStatus(GdipGetPenWidth(nativePen, &width));
    return width;
}

Status TGPPen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    return SetStatus(GdipSetPenLineCap197819(nativePen, startCap, endCap, dashCap));
}

Status TGPPen::SetStartCap(LineCap startCap)
{
    return SetStatus(GdipSetPenStartCap(nativePen, startCap));
}

Status TGPPen::SetEndCap(LineCap endCap)
{
    return SetStatus(GdipSetPenEndCap(nativePen, endCap));
}

Status TGPPen::SetDashCap(DashCap dashCap)
{
    return SetStatus(GdipSetPenDashCap197819(nativePen, dashCap));
}

LineCap TGPPen::GetStartCap()
{
    LineCap startCap = LineCapFlat;
    SetStatus(GdipGetPenStartCap(nativePen, &startCap));
    return startCap;
}

LineCap TGPPen::GetEndCap()
{
    LineCap endCap = LineCapFlat;
    SetStatus(GdipGetPenEndCap(nativePen, &endCap));
    return endCap;
}

DashCap TGPPen::GetDashCap()
{
    DashCap dashCap = DashCapFlat;
    SetStatus(GdipGetPenDashCap197819(nativePen, &dashCap));
    return dashCap;
}

Status TGPPen::SetLineJoin(LineJoin lineJoin)
{
    return SetStatus(GdipSetPenLineJoin(nativePen, lineJoin));
}

LineJoin TGPPen::GetLineJoin()
{
    LineJoin lineJoin = LineJoinMiter;
    SetStatus(GdipGetPenLineJoin(nativePen, &lineJoin));
    return lineJoin;
}

Status TGPPen::SetCustomStartCap(const TGPCustomLineCap *customCap)
{
    return SetStatus(GdipSetPenCustomStartCap(nativePen, NativeOf(customCap)));
}

Status TGPPen::SetCustomEndCap(const TGPCustomLineCap *customCap)
{
    return SetStatus(GdipSetPenCustomEndCap(nativePen, NativeOf(customCap)));
}

// A handle the cap object held before is released, so filling a used cap object leaks nothing.
Status TGPPen::GetCustomStartCap(TGPCustomLineCap *customCap)
{
    if (!customCap)
        return SetStatus(InvalidParameter);
    GpCustomLineCap *cap = nullptr;
    const Status status = SetStatus(GdipGetPenCustomStartCap(nativePen, &cap));
    if (status == Ok)
        TGdiplusFriend::AdoptCap(customCap, cap);
    return status;
}

Status TGPPen::GetCustomEndCap(TGPCustomLineCap *customCap)
{
    if (!customCap)
        return SetStatus(InvalidParameter);
    GpCustomLineCap *cap = nullptr;
    const Status status = SetStatus(GdipGetPenCustomEndCap(nativePen, &cap));
    if (status == Ok)
        TGdiplusFriend::AdoptCap(customCap, cap);
    return status;
}

Status TGPPen::SetMiterLimit(REAL miterLimit)
{
    return SetStatus(GdipSetPenMiterLimit(nativePen, miterLimit));
}

REAL TGPPen::GetMiterLimit()
{
    REAL miterLimit = 0;
    SetStatus(GdipGetPenMiterLimit(nativePen, &miterLimit));
    return miterLimit;
}

Status TGPPen::SetAlignment(PenAlignment penAlignment)
{
    return SetStatus(GdipSetPenMode(nativePen, penAlignment));
}

PenAlignment TGPPen::GetAlignment()
{
    PenAlignment penAlignment = PenAlignmentCenter;
    SetStatus(GdipGetPenMode(nativePen, &penAlignment));
    return penAlignment;
}

Status TGPPen::SetTransform(const TGPMatrix *matrix)
{
    return SetStatus(GdipSetPenTransform(nativePen, NativeOf(matrix)));
}

Status TGPPen::GetTransform(TGPMatrix *matrix)
{
    return SetStatus(GdipGetPenTransform(nativePen, NativeOf(matrix)));
}

Status TGPPen::ResetTransform()
{
    return SetStatus(GdipResetPenTransform(nativePen));
}

Status TGPPen::MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyPenTransform(nativePen, NativeOf(matrix), order));
}

Status TGPPen::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslatePenTransform(nativePen, dx, dy, order));
}

Status TGPPen::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScalePenTransform(nativePen, sx, sy, order));
}

Status TGPPen::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotatePenTransform(nativePen, angle, order));
}

PenType TGPPen::GetPenType()
{
    PenType type = PenTypeUnknown;
    SetStatus(GdipGetPenFillType(nativePen, &type));
    return type;
}

Status TGPPen::SetColor(ARGB color)
{
    return SetStatus(GdipSetPenColor(nativePen, color));
}

Status TGPPen::GetColor(ARGB &color)
{
    if (GetPenType() != PenTypeSolidColor)
        return WrongState;
    ARGB argb = 0;
    if (SetStatus(GdipGetPenColor(nativePen, &argb)) == Ok)
        color = argb;
    return lastResult;
}

Status TGPPen::SetBrush(const TGPBrush *brush)
{
    return SetStatus(GdipSetPenBrushFill(nativePen, NativeOf(brush)));
}

std::unique_ptr<TGPBrush> TGPPen::GetBrush()
{
    const PenType type = GetPenType();
    if (type < PenTypeSolidColor || type > PenTypeLinearGradient)
        return nullptr;
    GpBrush *brush = nullptr;
    const Status status = SetStatus(GdipGetPenBrushFill(nativePen, &brush));
    switch (type) {
    case PenTypeSolidColor:
        return AdoptNative<TGPSolidBrush>(brush, status, GdipDeleteBrush);
    case PenTypeHatchFill:
        return AdoptNative<TGPHatchBrush>(brush, status, GdipDeleteBrush);
    case PenTypeTextureFill:
        return AdoptNative<TGPTextureBrush>(brush, status, GdipDeleteBrush);
    case PenTypeLinearGradient:
        return AdoptNative<TGPLinearGradientBrush>(brush, status, GdipDeleteBrush);
    default:
        return AdoptNative<TGPBrush>(brush, status, GdipDeleteBrush);
    }
}

DashStyle TGPPen::GetDashStyle()
{
    DashStyle dashStyle = DashStyleSolid;
    SetStatus(GdipGetPenDashStyle(nativePen, &dashStyle));
    return dashStyle;
}

Status TGPPen::SetDashStyle(DashStyle dashStyle)
{
    return SetStatus(GdipSetPenDashStyle(nativePen, dashStyle));
}

REAL TGPPen::GetDashOffset()
{
    REAL dashOffset = 0;
    SetStatus(GdipGetPenDashOffset(nativePen, &dashOffset));
    return dashOffset;
}

Status TGPPen::SetDashOffset(REAL dashOffset)
{
    return SetStatus(GdipSetPenDashOffset(nativePen, dashOffset));
}

Status TGPPen::SetDashPattern(const REAL *dashArray, INT count)
{
    return SetStatus(GdipSetPenDashArray(nativePen, dashArray, count));
}

INT TGPPen::GetDashPatternCount()
{
    INT count = 0;
    SetStatus(GdipGetPenDashCount(nativePen, &count));
    return count;
}

Status TGPPen::GetDashPattern(REAL *dashArray, INT count)
{
    if (!dashArray || count <= 0)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipGetPenDashArray(nativePen, dashArray, count));
}

Status TGPPen::SetCompoundArray(const REAL *compoundArray, INT count)
{
    return SetStatus(GdipSetPenCompoundArray(nativePen, compoundArray, count));
}

INT TGPPen::GetCompoundArrayCount()
{
    INT count = 0;
    SetStatus(GdipGetPenCompoundCount(nativePen, &count));
    return count;
}

Status TGPPen::GetCompoundArray(REAL *compoundArray, INT count)
{
    if (!compoundArray || count <= 0)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipGetPenCompoundArray(nativePen, compoundArray, count));
}

#include "MyGDIPOBJCaps.h"

#include "MyGDIPOBJPath.h"

TGPCustomLineCap::TGPCustomLineCap() = default;

TGPCustomLineCap::TGPCustomLineCap(const TGPGraphicsPath *fillPath, const TGPGraphicsPath *strokePath,
                                   LineCap baseCap, REAL baseInset)
{
    lastResult =
        GdipCreateCustomLineCap(NativeOf(fillPath), NativeOf(strokePath), baseCap, baseInset, &nativeCap);
}

TGPCustomLineCap::TGPCustomLineCap(GpCustomLineCap *nativeCap, Status status)
    : nativeCap(nativeCap), lastResult(status)
{
}

TGPCustomLineCap::~TGPCustomLineCap()
{
    if (nativeCap)
        GdipDeleteCustomLineCap(nativeCap);
}

Status TGPCustomLineCap::SetStatus(Status status)
{
    return KeepStatus(lastResult, status);
}

Status TGPCustomLineCap::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

std::unique_ptr<TGPCustomLineCap> TGPCustomLineCap::Clone()
{
    GpCustomLineCap *clonedCap = nullptr;
    SetStatus(GdipCloneCustomLineCap(nativeCap, &clonedCap));
    if (lastResult != Ok) {
        if (clonedCap)
            GdipDeleteCustomLineCap(clonedCap);
        return nullptr;
    }
    return AdoptNative<TGPCustomLineCap>(clonedCap, Ok, GdipDeleteCustomLineCap);
}

Status TGPCustomLineCap::SetStrokeCap(LineCap strokeCap)
{
    return SetStrokeCaps(strokeCap, strokeCap);
}

Status TGPCustomLineCap::SetStrokeCaps(LineCap startCap, LineCap endCap)
{
    return SetStatus(GdipSetCustomLineCapStrokeCaps(nativeCap, startCap, endCap));
}

Status TGPCustomLineCap::GetStrokeCaps(LineCap &startCap, LineCap &endCap)
{
    return SetStatus(GdipGetCustomLineCapStrokeCaps(nativeCap, &startCap, &endCap));
}

Status TGPCustomLineCap::SetStrokeJoin(LineJoin lineJoin)
{
    return SetStatus(GdipSetCustomLineCapStrokeJoin(nativeCap, lineJoin));
}

LineJoin TGPCustomLineCap::GetStrokeJoin()
{
    LineJoin lineJoin = LineJoinMiter;
    SetStatus(GdipGetCustomLineCapStrokeJoin(nativeCap, &lineJoin));
    return lineJoin;
}

Status TGPCustomLineCap::SetBaseCap(LineCap baseCap)
{
    return SetStatus(GdipSetCustomLineCapBaseCap(nativeCap, baseCap));
}

LineCap TGPCustomLineCap::GetBaseCap()
{
    LineCap baseCap = LineCapFlat;
    SetStatus(GdipGetCustomLineCapBaseCap(nativeCap, &baseCap));
    return baseCap;
}

Status TGPCustomLineCap::SetBaseInset(REAL inset)
{
    return SetStatus(GdipSetCustomLineCapBaseInset(nativeCap, inset));
}

REAL TGPCustomLineCap::GetBaseInset()
{
    REAL inset = 0;
    SetStatus(GdipGetCustomLineCapBaseInset(nativeCap, &inset));
    return inset;
}

Status TGPCustomLineCap::SetWidthScale(REAL widthScale)
{
    return SetStatus(GdipSetCustomLineCapWidthScale(nativeCap, widthScale));
}

REAL TGPCustomLineCap::GetWidthScale()
{
    REAL widthScale = 0;
    SetStatus(GdipGetCustomLineCapWidthScale(nativeCap, &widthScale));
    return widthScale;
}

TGPAdjustableArrowCap::TGPAdjustableArrowCap(REAL height, REAL width, bool isFilled)
{
    lastResult = GdipCreateAdjustableArrowCap(height, width, isFilled ? 1 : 0, &nativeCap);
}

Status TGPAdjustableArrowCap::SetHeight(REAL height)
{
    return SetStatus(GdipSetAdjustableArrowCapHeight(nativeCap, height));
}

REAL TGPAdjustableArrowCap::GetHeight()
{
    REAL height = 0;
    SetStatus(GdipGetAdjustableArrowCapHeight(nativeCap, &height));
    return height;
}

Status TGPAdjustableArrowCap::SetWidth(REAL width)
{
    return SetStatus(GdipSetAdjustableArrowCapWidth(nativeCap, width));
}

REAL TGPAdjustableArrowCap::GetWidth()
{
    REAL width = 0;
    SetStatus(GdipGetAdjustableArrowCapWidth(nativeCap, &width));
    return width;
}

Status TGPAdjustableArrowCap::SetMiddleInset(REAL middleInset)
{
    return SetStatus(GdipSetAdjustableArrowCapMiddleInset(nativeCap, middleInset));
}

REAL TGPAdjustableArrowCap::GetMiddleInset()
{
    REAL middleInset = 0;
    SetStatus(GdipGetAdjustableArrowCapMiddleInset(nativeCap, &middleInset));
    return middleInset;
}

Status TGPAdjustableArrowCap::SetFillState(bool isFilled)
{
    return SetStatus(GdipSetAdjustableArrowCapFillState(nativeCap, isFilled ? 1 : 0));
}

bool TGPAdjustableArrowCap::IsFilled()
{
    BOOL isFilled = 0;
    SetStatus(GdipGetAdjustableArrowCapFillState(nativeCap, &isFilled));
    return isFilled != 0;
}

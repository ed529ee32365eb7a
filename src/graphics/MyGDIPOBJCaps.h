#pragma once

#include "MyGDIPOBJBase.h"

class TGPCustomLineCap : public TGdiplusBase
{
public:
    // A null handle and Ok, to receive a pen's cap later.
    TGPCustomLineCap();
    // Nil paths are passed on as null handles.
    TGPCustomLineCap(const TGPGraphicsPath *fillPath, const TGPGraphicsPath *strokePath,
                     LineCap baseCap = LineCapFlat, REAL baseInset = 0);
    ~TGPCustomLineCap() override;
    TGPCustomLineCap(const TGPCustomLineCap &) = delete;
    TGPCustomLineCap &operator=(const TGPCustomLineCap &) = delete;

    std::unique_ptr<TGPCustomLineCap> Clone();
    Status SetStrokeCap(LineCap strokeCap);
    Status SetStrokeCaps(LineCap startCap, LineCap endCap);
    Status GetStrokeCaps(LineCap &startCap, LineCap &endCap);
    Status SetStrokeJoin(LineJoin lineJoin);
    LineJoin GetStrokeJoin();
    Status SetBaseCap(LineCap baseCap);
    LineCap GetBaseCap();
    Status SetBaseInset(REAL inset);
    REAL GetBaseInset();
    Status SetWidthScale(REAL widthScale);
    REAL GetWidthScale();
    Status GetLastStatus();

protected:
    TGPCustomLineCap(GpCustomLineCap *nativeCap, Status status);
    Status SetStatus(Status status);

    GpCustomLineCap *nativeCap = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

class TGPAdjustableArrowCap : public TGPCustomLineCap
{
public:
    TGPAdjustableArrowCap(REAL height, REAL width, bool isFilled = true);

    Status SetHeight(REAL height);
    REAL GetHeight();
    Status SetWidth(REAL width);
    REAL GetWidth();
    Status SetMiddleInset(REAL middleInset);
    REAL GetMiddleInset();
    Status SetFillState(bool isFilled);
    bool IsFilled();
};

#pragma once

#include "MyGDIPOBJBase.h"

// Pens are made in world units.
class TGPPen : public TGdiplusBase
{
public:
    explicit TGPPen(ARGB color, REAL width = 1.0f);
    // The brush is required.
    explicit TGPPen(const TGPBrush *brush, REAL width = 1.0f);
    ~TGPPen() override;
    TGPPen(const TGPPen &) = delete;
    TGPPen &operator=(const TGPPen &) = delete;

    // The clone status is stored in this pen directly and given to the copy.
    std::unique_ptr<TGPPen> Clone();
    Status SetWidth(REAL width);
    REAL GetWidth();
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status SetStartCap(LineCap startCap);
    Status SetEndCap(LineCap endCap);
    Status SetDashCap(DashCap dashCap);
    LineCap GetStartCap();
    LineCap GetEndCap();
    DashCap GetDashCap();
    Status SetLineJoin(LineJoin lineJoin);
    LineJoin GetLineJoin();
    // Nil removes the custom cap.
    Status SetCustomStartCap(const TGPCustomLineCap *customCap);
    Status SetCustomEndCap(const TGPCustomLineCap *customCap);
    // The pen's cap goes into customCap, which then owns it.
    Status GetCustomStartCap(TGPCustomLineCap *customCap);
    Status GetCustomEndCap(TGPCustomLineCap *customCap);
    Status SetMiterLimit(REAL miterLimit);
    REAL GetMiterLimit();
    Status SetAlignment(PenAlignment penAlignment);
    PenAlignment GetAlignment();
    Status SetTransform(const TGPMatrix *matrix);
    Status GetTransform(TGPMatrix *matrix);
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    PenType GetPenType();
    Status SetColor(ARGB color);
    // WrongState (not kept) for a pen that does not paint with a solid colour.
    Status GetColor(ARGB &color);
    Status SetBrush(const TGPBrush *brush);
    // A new brush of the kind the pen paints with, owned by the caller; nil for an unknown kind.
    std::unique_ptr<TGPBrush> GetBrush();
    DashStyle GetDashStyle();
    Status SetDashStyle(DashStyle dashStyle);
    REAL GetDashOffset();
    Status SetDashOffset(REAL dashOffset);
    Status SetDashPattern(const REAL *dashArray, INT count);
    INT GetDashPatternCount();
    Status GetDashPattern(REAL *dashArray, INT count);
    Status SetCompoundArray(const REAL *compoundArray, INT count);
    INT GetCompoundArrayCount();
    Status GetCompoundArray(REAL *compoundArray, INT count);
    Status GetLastStatus();

protected:
    TGPPen(GpPen *nativePen, Status status);
    Status SetStatus(Status status);

    GpPen *nativePen = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

#pragma once

#include "MyGDIPOBJBase.h"

class TGPMatrix : public TGdiplusBase
{
public:
    TGPMatrix();
    TGPMatrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    // Maps the rectangle onto the parallelogram of three points (upper-left, upper-right,
    // lower-left).
    TGPMatrix(const TGPRectF &rect, const TGPPointF *dstplg);
    TGPMatrix(const IRectF &rect, const TGPPointF *dstplg);
    TGPMatrix(const TGPRect &rect, const TGPPoint *dstplg);
    ~TGPMatrix() override;
    TGPMatrix(const TGPMatrix &) = delete;
    TGPMatrix &operator=(const TGPMatrix &) = delete;

    std::unique_ptr<TGPMatrix> Clone();
    // Six elements m11, m12, m21, m22, dx, dy.
    Status GetElements(REAL *m);
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX();
    REAL OffsetY();
    Status Reset();
    Status Multiply(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(REAL angle, const TGPPointF &center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();
    Status TransformPoints(TGPPointF *pts, INT count = 1);
    Status TransformPoints(TGPPoint *pts, INT count = 1);
    Status TransformVectors(TGPPointF *pts, INT count = 1);
    Status TransformVectors(TGPPoint *pts, INT count = 1);
    bool IsInvertible();
    bool IsIdentity();
    bool Equals(const TGPMatrix *matrix);
    Status GetLastStatus();

protected:
    TGPMatrix(GpMatrix *nativeMatrix, Status status);
    Status SetStatus(Status status);

    GpMatrix *nativeMatrix = nullptr;
    Status lastResult = Ok;

    friend struct TGdiplusFriend;
};

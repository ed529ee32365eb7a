#include "MyGDIPOBJMatrix.h"

TGPMatrix::TGPMatrix()
{
    lastResult = GdipCreateMatrix(&nativeMatrix);
}

TGPMatrix::TGPMatrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    lastResult = GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &nativeMatrix);
}

TGPMatrix::TGPMatrix(const TGPRectF &rect, const TGPPointF *dstplg)
{
    lastResult = GdipCreateMatrix3(&rect, dstplg, &nativeMatrix);
}

TGPMatrix::TGPMatrix(const IRectF &rect, const TGPPointF *dstplg) : TGPMatrix(rect->GetRectF(), dstplg) {}

TGPMatrix::TGPMatrix(const TGPRect &rect, const TGPPoint *dstplg)
{
    lastResult = GdipCreateMatrix3I(&rect, dstplg, &nativeMatrix);
}

TGPMatrix::TGPMatrix(GpMatrix *nativeMatrix, Status status) : nativeMatrix(nativeMatrix), lastResult(status)
{
}

TGPMatrix::~TGPMatrix()
{
    if (nativeMatrix)
        GdipDeleteMatrix(nativeMatrix);
}

Status TGPMatrix::SetStatus(Status status)
{
    return KeepStatus(lastResult, status);
}

Status TGPMatrix::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

// An earlier failure kept by the source also gives no clone.
std::unique_ptr<TGPMatrix> TGPMatrix::Clone()
{
    GpMatrix *cloneMatrix = nullptr;
    SetStatus(GdipCloneMatrix(nativeMatrix, &cloneMatrix));
    if (lastResult != Ok) {
        if (cloneMatrix)
            GdipDeleteMatrix(cloneMatrix);
        return nullptr;
    }
    return AdoptNative<TGPMatrix>(cloneMatrix, Ok, GdipDeleteMatrix);
}

Status TGPMatrix::GetElements(REAL *m)
{
    return SetStatus(GdipGetMatrixElements(nativeMatrix, m));
}

Status TGPMatrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    return SetStatus(GdipSetMatrixElements(nativeMatrix, m11, m12, m21, m22, dx, dy));
}

REAL TGPMatrix::OffsetX()
{
    REAL elements[6] = {};
    return GetElements(elements) == Ok ? elements[4] : 0.0f;
}

REAL TGPMatrix::OffsetY()
{
    REAL elements[6] = {};
    return GetElements(elements) == Ok ? elements[5] : 0.0f;
}

Status TGPMatrix::Reset()
{
    return SetStatus(GdipSetMatrixElements(nativeMatrix, 1, 0, 0, 1, 0, 0));
}

Status TGPMatrix::Multiply(const TGPMatrix *matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyMatrix(nativeMatrix, NativeOf(matrix), order));
}

Status TGPMatrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order)
{
    return SetStatus(GdipTranslateMatrix(nativeMatrix, offsetX, offsetY, order));
}

Status TGPMatrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order)
{
    return SetStatus(GdipScaleMatrix(nativeMatrix, scaleX, scaleY, order));
}

Status TGPMatrix::Rotate(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
}

// Either order turns the points about the centre; only the side the steps join differs.
Status TGPMatrix::RotateAt(REAL angle, const TGPPointF &center, MatrixOrder order)
{
    if (order == MatrixOrderPrepend) {
        SetStatus(GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order));
        SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
        return SetStatus(GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order));
    }
    SetStatus(GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order));
    SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
    return SetStatus(GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order));
}

Status TGPMatrix::Shear(REAL shearX, REAL shearY, MatrixOrder order)
{
    return SetStatus(GdipShearMatrix(nativeMatrix, shearX, shearY, order));
}

Status TGPMatrix::Invert()
{
    return SetStatus(GdipInvertMatrix(nativeMatrix));
}

Status TGPMatrix::TransformPoints(TGPPointF *pts, INT count)
{
    return SetStatus(GdipTransformMatrixPoints(nativeMatrix, pts, count));
}

Status TGPMatrix::TransformPoints(TGPPoint *pts, INT count)
{
    return SetStatus(GdipTransformMatrixPointsI(nativeMatrix, pts, count));
}

Status TGPMatrix::TransformVectors(TGPPointF *pts, INT count)
{
    return SetStatus(GdipVectorTransformMatrixPoints(nativeMatrix, pts, count));
}

Status TGPMatrix::TransformVectors(TGPPoint *pts, INT count)
{
    return SetStatus(GdipVectorTransformMatrixPointsI(nativeMatrix, pts, count));
}

bool TGPMatrix::IsInvertible()
{
    BOOL result = 0;
    SetStatus(GdipIsMatrixInvertible(nativeMatrix, &result));
    return result != 0;
}

bool TGPMatrix::IsIdentity()
{
    BOOL result = 0;
    SetStatus(GdipIsMatrixIdentity(nativeMatrix, &result));
    return result != 0;
}

bool TGPMatrix::Equals(const TGPMatrix *matrix)
{
    BOOL result = 0;
    if (SetStatus(GdipIsMatrixEqual(nativeMatrix, NativeOf(matrix), &result)) != Ok)
        return false;
    return result != 0;
}

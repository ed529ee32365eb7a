// Matrices of the flat interface. Points are row vectors: x' = m11·x + m21·y + dx,
// y' = m12·x + m22·y + dy; "prepend" applies the new operation before the matrix.

#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <new>
#include <type_traits>

namespace {


// Applies op after the matrix for append and before it for prepend. QTransform multiplies for row
// vectors, so the left factor acts first. With a matrix that moves x by 10 and an op that scales
// by 2, append gives 2x + 20 and prepend gives 2x + 10. An order other than append counts as
// prepend, so callers check it with ValidOrder first.
void Combine(GpMatrix &matrix, const QTransform &op, GpMatrixOrder order)
{
    const QTransform current = gdip::ToQTransform(matrix);
    gdip::FromQTransform(order == MatrixOrderAppend ? current * op : op * current, matrix);
}

// Works in double: the product of two REAL values fits there exactly and cannot overflow, so the
// result is not finite only when an element is not. The offsets play no part in it.
double Determinant(const GpMatrix &matrix)
{
    return double(matrix.m[0]) * matrix.m[3] - double(matrix.m[1]) * matrix.m[2];
}

// Shared body of the four point and vector functions; it changes the array in place. A count of
// zero is refused like a negative one. Vectors pass withOffset as false, because a direction or a
// distance must not move with the origin.
template <typename Point>
Status TransformArray(const GpMatrix *matrix, Point *pts, INT count, bool withOffset)
{
    if (!matrix || !pts || count <= 0)
        return InvalidParameter;
    const REAL *m = matrix->m;
    const double dx = withOffset ? m[4] : 0.0;
    const double dy = withOffset ? m[5] : 0.0;
    for (INT i = 0; i < count; ++i) {
        const double x = pts[i].X;
        const double y = pts[i].Y;
        // Both results are computed before either is stored, since y' still needs the old x.
        const double nx = m[0] * x + m[2] * y + dx;
        const double ny = m[1] * x + m[3] * y + dy;
        if constexpr (std::is_same_v<Point, GpPoint>) {
            // Rounds to the nearest integer and, in the default rounding mode, takes halves to the
            // even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
            pts[i].X = static_cast<INT>(std::nearbyint(nx));
            pts[i].Y = static_cast<INT>(std::nearbyint(ny));
        } else {
            pts[i].X = static_cast<REAL>(nx);
            pts[i].Y = static_cast<REAL>(ny);
        }
    }
    return Ok;
}

// Finds the matrix that takes the rectangle's upper left, upper right and lower left corners to
// the three points in p; the fourth corner follows from them. The rectangle (10, 20, 100, 50) sent
// to (0,0), (200,0), (0,50) gives m11 = 2, m22 = 1 and offsets of -20 and -20, so (10, 20) lands
// on (0, 0).
Status CreateFromParallelogram(double x, double y, double w, double h, const double p[6], GpMatrix **matrix)
{
    if (!matrix)
        return InvalidParameter;
    *matrix = nullptr;
    // The sides are divisors below. Negative sides are accepted and mirror the result.
    if (w == 0.0 || h == 0.0)
        return InvalidParameter;
    auto *result = new (std::nothrow) GpMatrix;
    if (!result)
        return OutOfMemory;
    const double m11 = (p[2] - p[0]) / w;
    const double m12 = (p[3] - p[1]) / w;
    const double m21 = (p[4] - p[0]) / h;
    const double m22 = (p[5] - p[1]) / h;
    gdip::FromQTransform(QTransform(m11, m12, m21, m22, p[0] - m11 * x - m21 * y, p[1] - m12 * x - m22 * y),
                         *result);
    *matrix = result;
    return Ok;
}

} // namespace

namespace gdip {

// The six elements lie in the order the QTransform constructor takes them, so the result is
// affine.
QTransform ToQTransform(const GpMatrix &matrix)
{
    const REAL *m = matrix.m;
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// Narrows to REAL and drops the projective column, which the affine transforms passed here leave
// at its default.
void FromQTransform(const QTransform &transform, GpMatrix &matrix)
{
    matrix.m[0] = static_cast<REAL>(transform.m11());
    matrix.m[1] = static_cast<REAL>(transform.m12());
    matrix.m[2] = static_cast<REAL>(transform.m21());
    matrix.m[3] = static_cast<REAL>(transform.m22());
    matrix.m[4] = static_cast<REAL>(transform.dx());
    matrix.m[5] = static_cast<REAL>(transform.dy());
}

} // namespace gdip

extern "C" {

// The new matrix is the identity, and the caller owns it until GdipDeleteMatrix. Allocation does
// not throw, so running out of memory comes back as a status across the C interface.
Status GdipCreateMatrix(GpMatrix **matrix)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!matrix)
        return InvalidParameter;
    *matrix = new (std::nothrow) GpMatrix;
    return *matrix ? Ok : OutOfMemory;
}

Status GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix **matrix)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    // Also checks the output pointer and leaves it null when memory runs out, so the elements are
    // set only on a matrix that exists.
    const Status status = GdipCreateMatrix(matrix);
    if (status == Ok)
        GdipSetMatrixElements(*matrix, m11, m12, m21, m22, dx, dy);
    return status;
}

// A null rectangle or point array returns before the output is touched, while a rectangle with a
// zero side leaves the output null.
Status GdipCreateMatrix3(const GpRectF *rect, const GpPointF *dstplg, GpMatrix **matrix)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!rect || !dstplg)
        return InvalidParameter;
    const double p[6] = {dstplg[0].X, dstplg[0].Y, dstplg[1].X, dstplg[1].Y, dstplg[2].X, dstplg[2].Y};
    return CreateFromParallelogram(rect->X, rect->Y, rect->Width, rect->Height, p, matrix);
}

Status GdipCreateMatrix3I(const GpRect *rect, const GpPoint *dstplg, GpMatrix **matrix)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!rect || !dstplg)
        return InvalidParameter;
    // Integers go straight to double, which holds each 32-bit value exactly. By way of REAL,
    // 16777217 would already become 16777216.
    const double p[6] = {double(dstplg[0].X), double(dstplg[0].Y), double(dstplg[1].X),
                         double(dstplg[1].Y), double(dstplg[2].X), double(dstplg[2].Y)};
    return CreateFromParallelogram(rect->X, rect->Y, rect->Width, rect->Height, p, matrix);
}

// The copy is separate from its source and is released by its own GdipDeleteMatrix.
Status GdipCloneMatrix(GpMatrix *matrix, GpMatrix **cloneMatrix)
{
    if (!matrix || !cloneMatrix)
        return InvalidParameter;
    *cloneMatrix = new (std::nothrow) GpMatrix(*matrix);
    return *cloneMatrix ? Ok : OutOfMemory;
}

Status GdipDeleteMatrix(GpMatrix *matrix)
{
    if (!matrix)
        return InvalidParameter;
    delete matrix;
    return Ok;
}

// Takes the values as they are, singular or not; GdipInvertMatrix is where a singular matrix is
// refused.
Status GdipSetMatrixElements(GpMatrix *matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    if (!matrix)
        return InvalidParameter;
    const REAL values[6] = {m11, m12, m21, m22, dx, dy};
    std::copy(values, values + 6, matrix->m);
    return Ok;
}

// The caller's array must have room for six values, written as m11, m12, m21, m22, dx, dy.
Status GdipGetMatrixElements(const GpMatrix *matrix, REAL *matrixOut)
{
    if (!matrix || !matrixOut)
        return InvalidParameter;
    std::copy(matrix->m, matrix->m + 6, matrixOut);
    return Ok;
}

Status GdipMultiplyMatrix(GpMatrix *matrix, GpMatrix *matrix2, GpMatrixOrder order)
{
    if (!matrix || !matrix2 || !gdip::ValidOrder(order))
        return InvalidParameter;
    // The second matrix is converted to a value of its own before the first is written, so passing
    // the same matrix twice squares it.
    Combine(*matrix, gdip::ToQTransform(*matrix2), order);
    return Ok;
}

Status GdipTranslateMatrix(GpMatrix *matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order)
{
    if (!matrix || !gdip::ValidOrder(order))
        return InvalidParameter;
    // On a matrix that scales by 2, prepending a move of 5 gives dx = 10, since the move is scaled
    // too; appending it gives dx = 5.
    Combine(*matrix, QTransform::fromTranslate(offsetX, offsetY), order);
    return Ok;
}

// A factor of zero is accepted and makes the matrix singular.
Status GdipScaleMatrix(GpMatrix *matrix, REAL scaleX, REAL scaleY, GpMatrixOrder order)
{
    if (!matrix || !gdip::ValidOrder(order))
        return InvalidParameter;
    Combine(*matrix, QTransform::fromScale(scaleX, scaleY), order);
    return Ok;
}

Status GdipRotateMatrix(GpMatrix *matrix, REAL angle, GpMatrixOrder order)
{
    if (!matrix || !gdip::ValidOrder(order))
        return InvalidParameter;
    // Exact values at the quarter turns keep rotated rectangles axis-aligned.
    const double a = std::fmod(double(angle), 360.0);
    double c = std::cos(a * std::numbers::pi / 180.0);
    double s = std::sin(a * std::numbers::pi / 180.0);
    // The cosine of 90 degrees computed from pi is about 6e-17, not 0. The angle is a multiple of
    // 90 here, so rounding gives exactly -1, 0 or 1.
    if (std::fmod(a, 90.0) == 0.0) {
        c = std::nearbyint(c);
        s = std::nearbyint(s);
    }
    // At 90 degrees this takes (1, 0) to (0, 1), which is clockwise when y points down.
    Combine(*matrix, QTransform(c, s, -s, c, 0.0, 0.0), order);
    return Ok;
}

Status GdipShearMatrix(GpMatrix *matrix, REAL shearX, REAL shearY, GpMatrixOrder order)
{
    if (!matrix || !gdip::ValidOrder(order))
        return InvalidParameter;
    // shearX is m21 and shearY is m12: with shearX = 2 and shearY = 0, the point (1, 3) goes to
    // (7, 3). The determinant is 1 - shearX·shearY, so shearing by 1 both ways is singular.
    Combine(*matrix, QTransform(1.0, shearY, shearX, 1.0, 0.0, 0.0), order);
    return Ok;
}

// Swaps and negates the 2x2 part, divides it by the determinant, then carries the negated offsets
// through that inverse. Scale 2 with dx = 10 becomes scale 0.5 with dx = -5. A matrix that cannot
// be inverted is left unchanged.
Status GdipInvertMatrix(GpMatrix *matrix)
{
    if (!matrix)
        return InvalidParameter;
    const double det = Determinant(*matrix);
    if (det == 0.0 || !std::isfinite(det))
        return InvalidParameter;
    // This points into the matrix being replaced, so the six results are held in locals until the
    // last one is done.
    const REAL *m = matrix->m;
    const double i11 = m[3] / det;
    const double i12 = -m[1] / det;
    const double i21 = -m[2] / det;
    const double i22 = m[0] / det;
    const double idx = -(m[4] * i11 + m[5] * i21);
    const double idy = -(m[4] * i12 + m[5] * i22);
    gdip::FromQTransform(QTransform(i11, i12, i21, i22, idx, idy), *matrix);
    return Ok;
}

Status GdipTransformMatrixPoints(GpMatrix *matrix, GpPointF *pts, INT count)
{
    return TransformArray(matrix, pts, count, true);
}

Status GdipTransformMatrixPointsI(GpMatrix *matrix, GpPoint *pts, INT count)
{
    return TransformArray(matrix, pts, count, true);
}

Status GdipVectorTransformMatrixPoints(GpMatrix *matrix, GpPointF *pts, INT count)
{
    return TransformArray(matrix, pts, count, false);
}

Status GdipVectorTransformMatrixPointsI(GpMatrix *matrix, GpPoint *pts, INT count)
{
    return TransformArray(matrix, pts, count, false);
}

// Makes the same test as GdipInvertMatrix, so a true answer means that the inversion will be
// accepted.
Status GdipIsMatrixInvertible(const GpMatrix *matrix, BOOL *result)
{
    if (!matrix || !result)
        return InvalidParameter;
    const double det = Determinant(*matrix);
    *result = det != 0.0 && std::isfinite(det);
    return Ok;
}

// Compares with a default matrix exactly, without tolerance, so small rounding remains from
// earlier operations make it false.
Status GdipIsMatrixIdentity(const GpMatrix *matrix, BOOL *result)
{
    if (!matrix || !result)
        return InvalidParameter;
    const GpMatrix identity;
    *result = std::equal(matrix->m, matrix->m + 6, identity.m);
    return Ok;
}

// An exact comparison of the elements: -0 equals 0, and a matrix holding a NaN is not equal even
// to itself.
Status GdipIsMatrixEqual(const GpMatrix *matrix, const GpMatrix *matrix2, BOOL *result)
{
    if (!matrix || !matrix2 || !result)
        return InvalidParameter;
    *result = std::equal(matrix->m, matrix->m + 6, matrix2->m);
    return Ok;
}
}

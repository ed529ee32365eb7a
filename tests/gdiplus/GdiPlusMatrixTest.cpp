/*
 * Checks the flat GDI+ matrix calls by building small matrices and comparing elements or mapped
 * points with values worked out by hand. Make turns six elements into an owning MatrixPtr, Apply
 * sends one point through a matrix, and the tests lend the raw pointer to the API while the owner
 * deletes it. Points are row vectors: x' = x·m11 + y·m21 + dx and y' = x·m12 + y·m22 + dy, so an
 * appended operation works on the result of what the matrix already did.
 */
#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

struct MatrixDeleter
{
    void operator()(GpMatrix *m) const { GdipDeleteMatrix(m); }
};
using MatrixPtr = std::unique_ptr<GpMatrix, MatrixDeleter>;

MatrixPtr Make(REAL m11 = 1, REAL m12 = 0, REAL m21 = 0, REAL m22 = 1, REAL dx = 0, REAL dy = 0)
{
    GpMatrix *m = nullptr;
    EXPECT_EQ(GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &m), Ok);
    return MatrixPtr(m);
}

// The point is taken by value and transformed in place, so the caller's point keeps its
// coordinates.
GpPointF Apply(GpMatrix *m, GpPointF p)
{
    EXPECT_EQ(GdipTransformMatrixPoints(m, &p, 1), Ok);
    return p;
}

} // namespace

// Each case applies one operation to a matrix that already translates by (10, 0) and
// checks where the point (1, 0) lands: prepend acts before the translation, append after.
TEST(GdiPlusMatrix, OperationsHonourTheOrder)
{
    struct Case
    {
        const char *name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        Status (*op)(GpMatrix *, GpMatrixOrder);
        GpMatrixOrder order;
        GpPointF expected;
    };
    // Scaling first gives 1·2 + 10 = 12, scaling last (1 + 10)·2 = 22. The appended shear sees
    // (11, 0) and adds 2·11 to y, the prepended one sees (1, 0) and adds 2.
    const Case cases[] = {
        {"scale prepend",
         [](GpMatrix *m, GpMatrixOrder o) { return GdipScaleMatrix(m, 2, 3, o); },
         MatrixOrderPrepend,
         {12, 0}},
        {"scale append",
         [](GpMatrix *m, GpMatrixOrder o) { return GdipScaleMatrix(m, 2, 3, o); },
         MatrixOrderAppend,
         {22, 0}},
        {"rotate prepend",
         [](GpMatrix *m, GpMatrixOrder o) { return GdipRotateMatrix(m, 90, o); },
         MatrixOrderPrepend,
         {10, 1}},
        {"rotate append",
         [](GpMatrix *m, GpMatrixOrder o) { return GdipRotateMatrix(m, 90, o); },
         MatrixOrderAppend,
         {0, 11}},
        {"translate append",
         [](GpMatrix *m, GpMatrixOrder o) { return GdipTranslateMatrix(m, 0, 5, o); },
         MatrixOrderAppend,
         {11, 5}},
        {"shear append",
         [](GpMatrix *m, GpMatrixOrder o) { return GdipShearMatrix(m, 0, 2, o); },
         MatrixOrderAppend,
         {11, 22}},
        {"shear prepend",
         [](GpMatrix *m, GpMatrixOrder o) { return GdipShearMatrix(m, 0, 2, o); },
         MatrixOrderPrepend,
         {11, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MatrixPtr m = Make(1, 0, 0, 1, 10, 0);
        ASSERT_EQ(c.op(m.get(), c.order), Ok);
        const GpPointF p = Apply(m.get(), {1, 0});
        EXPECT_NEAR(p.X, c.expected.X, 1e-4);
        EXPECT_NEAR(p.Y, c.expected.Y, 1e-4);
    }
}

TEST(GdiPlusMatrix, RotationTurnsClockwiseOnTheScreen)
{
    MatrixPtr m = Make();
    ASSERT_EQ(GdipRotateMatrix(m.get(), 90, MatrixOrderPrepend), Ok);
    // The comparison below is exact, so a cosine of about -4e-8 from plain float arithmetic would
    // fail it.
    std::array<REAL, 6> e{};
    ASSERT_EQ(GdipGetMatrixElements(m.get(), e.data()), Ok);
    // Exactly (0, 1, -1, 0): x-axis turns onto the downward y-axis.
    EXPECT_EQ(e, (std::array<REAL, 6>{0, 1, -1, 0, 0, 0}));
}

TEST(GdiPlusMatrix, MultiplyInvertAndVectors)
{
    // The inverse is (0.5, 0, 0, 0.25, -3, -2), all exact in binary, so the product is the
    // identity without rounding error.
    MatrixPtr m = Make(2, 0, 0, 4, 6, 8);
    MatrixPtr inverse = Make(2, 0, 0, 4, 6, 8);
    ASSERT_EQ(GdipInvertMatrix(inverse.get()), Ok);
    ASSERT_EQ(GdipMultiplyMatrix(m.get(), inverse.get(), MatrixOrderAppend), Ok);
    BOOL identity = 0;
    ASSERT_EQ(GdipIsMatrixIdentity(m.get(), &identity), Ok);
    EXPECT_TRUE(identity);

    // A fresh matrix, since m now holds the product. Vectors skip the translation: (1, 1) becomes
    // (2, 4), where a point would become (8, 12).
    MatrixPtr v = Make(2, 0, 0, 4, 6, 8);
    GpPointF vector{1, 1};
    ASSERT_EQ(GdipVectorTransformMatrixPoints(v.get(), &vector, 1), Ok);
    EXPECT_FLOAT_EQ(vector.X, 2);
    EXPECT_FLOAT_EQ(vector.Y, 4);
    GpPoint rounded{1, 1};
    ASSERT_EQ(GdipTransformMatrixPointsI(Make(1.25f, 0, 0, 1.75f, 0, 0).get(), &rounded, 1), Ok);
    // 1.25 and 1.75 round to the nearest integers.
    EXPECT_EQ(rounded.X, 1);
    EXPECT_EQ(rounded.Y, 2);
}

TEST(GdiPlusMatrix, SingularMatrixIsNotInvertible)
{
    // The determinant is 1·4 - 2·2 = 0.
    MatrixPtr m = Make(1, 2, 2, 4, 0, 0);
    // Starts out true, so the call has to write the answer.
    BOOL invertible = 1;
    ASSERT_EQ(GdipIsMatrixInvertible(m.get(), &invertible), Ok);
    EXPECT_FALSE(invertible);
    EXPECT_EQ(GdipInvertMatrix(m.get()), InvalidParameter);
    std::array<REAL, 6> e{};
    GdipGetMatrixElements(m.get(), e.data());
    EXPECT_EQ(e, (std::array<REAL, 6>{1, 2, 2, 4, 0, 0})) << "a failed inversion leaves the matrix";
}

TEST(GdiPlusMatrix, RectangleToParallelogram)
{
    const GpRectF rect{10, 20, 100, 50};
    // Top left, top right and bottom left; the fourth corner follows as (200 + 50, 100).
    const GpPointF plg[3] = {{0, 0}, {200, 0}, {50, 100}};
    GpMatrix *raw = nullptr;
    ASSERT_EQ(GdipCreateMatrix3(&rect, plg, &raw), Ok);
    MatrixPtr m(raw);
    const struct
    {
        GpPointF source, target;
    } corners[] = {{{10, 20}, {0, 0}}, {{110, 20}, {200, 0}}, {{10, 70}, {50, 100}}, {{110, 70}, {250, 100}}};
    for (const auto &c : corners) {
        const GpPointF p = Apply(m.get(), c.source);
        EXPECT_NEAR(p.X, c.target.X, 1e-3);
        EXPECT_NEAR(p.Y, c.target.Y, 1e-3);
    }
    // With a width of zero there is no horizontal scale to solve for.
    const GpRectF flat{0, 0, 0, 10};
    EXPECT_EQ(GdipCreateMatrix3(&flat, plg, &raw), InvalidParameter);
}

TEST(GdiPlusMatrix, EqualityAndClone)
{
    MatrixPtr a = Make(1, 2, 3, 4, 5, 6);
    GpMatrix *raw = nullptr;
    ASSERT_EQ(GdipCloneMatrix(a.get(), &raw), Ok);
    MatrixPtr b(raw);
    BOOL equal = 0;
    ASSERT_EQ(GdipIsMatrixEqual(a.get(), b.get(), &equal), Ok);
    EXPECT_TRUE(equal);
    // Moving the clone must not move a, which shows that the two share no elements.
    GdipTranslateMatrix(b.get(), 1, 0, MatrixOrderAppend);
    GdipIsMatrixEqual(a.get(), b.get(), &equal);
    EXPECT_FALSE(equal);
    EXPECT_EQ(GdipSetMatrixElements(nullptr, 1, 0, 0, 1, 0, 0), InvalidParameter);
    EXPECT_EQ(GdipTranslateMatrix(a.get(), 1, 1, static_cast<GpMatrixOrder>(7)), InvalidParameter);
}

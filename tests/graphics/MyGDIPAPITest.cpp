#include "MyGDIPAPI.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const IRectF &R, REAL X, REAL Y, REAL W, REAL H)
{
    ASSERT_TRUE(R);
    EXPECT_FLOAT_EQ(R->GetX(), X);
    EXPECT_FLOAT_EQ(R->GetY(), Y);
    EXPECT_FLOAT_EQ(R->GetWidth(), W);
    EXPECT_FLOAT_EQ(R->GetHeight(), H);
    // The invariant every setter keeps.
    EXPECT_FLOAT_EQ(R->GetRight(), X + W);
    EXPECT_FLOAT_EQ(R->GetBottom(), Y + H);
}

IRectF MakeRect(REAL X, REAL Y, REAL W, REAL H)
{
    return std::make_shared<TRectF>(X, Y, W, H);
}

} // namespace

TEST(MyGDIPAPI, ColourConversions)
{
    struct Case
    {
        const char *name;
        ARGB got;
        ARGB expected;
    };
    const Case cases[] = {
        {"none value", GpColorFromTColor(0x1FFFFFFF), 0},
        {"transparent fill value", GpColorFromTColor(0x10FFFFFF), 0},
        {"black", GpColorFromTColor(0x000000), 0xFF000000},
        {"red is the low byte", GpColorFromTColor(0x0000FF), 0xFFFF0000},
        {"blue is the third byte", GpColorFromTColor(0xFF0000), 0xFF0000FF},
        {"system window colour", GpColorFromTColor(0xFF000005), 0xFFFFFFFF},
        {"system button face", GpColorFromTColor(0xFF00000F), 0xFFF0F0F0},
        {"alpha with TColor", GpColorFromAlphaTColor(128, 0x0000FF), 0x80FF0000},
        {"alpha keeps no-colour bytes", GpColorFromAlphaTColor(0x40, 0x10FFFFFF), 0x40FFFFFF},
        {"to TColor drops alpha", GpColorToTColor(0x80102030), 0x302010},
        {"RGB is opaque", GpColorRGB(1, 2, 3), 0xFF010203},
        {"ARGB", GpColorARGB(4, 1, 2, 3), 0x04010203},
        {"alpha replaced", GpColorWithAlpha(0x7F, 0xFF112233), 0x7F112233},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;

    uint8_t Alpha = 0;
    TColor Color = 0;
    GpColorSplitAlpha(0x80102030, Alpha, Color);
    EXPECT_EQ(Alpha, 0x80);
    EXPECT_EQ(Color, 0x302010u);
    uint8_t R = 0, G = 0, B = 0;
    GpColorToRGB(0x80102030, R, G, B);
    EXPECT_EQ(R, 0x10);
    EXPECT_EQ(G, 0x20);
    EXPECT_EQ(B, 0x30);
}

TEST(MyGDIPAPI, RoundingGoesToEvenNeighbour)
{
    const TRect R = GpRectFToTRect(GpRectFFromPoints(GpPt(0.5f, 1.5f), GpPt(3.0f, 5.0f)));
    EXPECT_EQ(R.Left, 0);
    EXPECT_EQ(R.Top, 2);
    EXPECT_EQ(R.Right, 2);  // 0 + round(2.5)
    EXPECT_EQ(R.Bottom, 6); // 2 + round(3.5)

    const TGPPoint P = GpPointFToPoint(GpPt(2.5f, -2.5f));
    EXPECT_EQ(P.X, 2);
    EXPECT_EQ(P.Y, -2);

    const TGPRect I = GpRectFToRect(TGPRectF{0.5f, 1.5f, 2.5f, 3.5f});
    EXPECT_EQ(I.X, 0);
    EXPECT_EQ(I.Y, 2);
    EXPECT_EQ(I.Width, 2);
    EXPECT_EQ(I.Height, 4);

    // The offset is added before rounding.
    const TRect O = GpRectFToTRectOffset(TGPRectF{0.25f, 0, 2, 2}, 0.25f, 1.5f);
    EXPECT_EQ(O.Left, 0);
    EXPECT_EQ(O.Top, 2);
    EXPECT_EQ(O.Right, 2);
    EXPECT_EQ(O.Bottom, 4);
}

TEST(MyGDIPAPI, RectanglesAreNormalised)
{
    const TGPRectF F = GpRectF(10, 10, -4, 6);
    EXPECT_FLOAT_EQ(F.X, 6);
    EXPECT_FLOAT_EQ(F.Y, 10);
    EXPECT_FLOAT_EQ(F.Width, 4);
    EXPECT_FLOAT_EQ(F.Height, 6);

    const TGPRect I = GpRect(5, 5, -10, -10);
    EXPECT_EQ(I.X, -5);
    EXPECT_EQ(I.Y, -5);
    EXPECT_EQ(I.Width, 10);
    EXPECT_EQ(I.Height, 10);

    const TGPRectF E = GpRectFFromEdges(10, 10, 4, 20);
    EXPECT_FLOAT_EQ(E.X, 4);
    EXPECT_FLOAT_EQ(E.Width, 6);

    // From two points the extents are kept as given.
    const TGPRectF P = GpRectFFromPoints(GpPt(10, 10), GpPt(4, 20));
    EXPECT_FLOAT_EQ(P.X, 10);
    EXPECT_FLOAT_EQ(P.Width, -6);

    const TRect T = GpRectToTRect(GpRectFromTRect(TRect{1, 2, 11, 22}));
    EXPECT_EQ(T.Left, 1);
    EXPECT_EQ(T.Top, 2);
    EXPECT_EQ(T.Right, 11);
    EXPECT_EQ(T.Bottom, 22);
}

TEST(MyGDIPAPI, SharedRectangleSetters)
{
    auto R = std::make_shared<TRectF>();
    EXPECT_TRUE(R->IsEmptyArea());

    R->SetBounds(0, 0, 10, 10);
    R->SetLeft(4); // the right edge stays
    ExpectRect(R, 4, 0, 6, 10);
    R->SetX(0); // moves
    ExpectRect(R, 0, 0, 6, 10);
    R->SetBottomRight(GpPt(8, 9));
    ExpectRect(R, 0, 0, 8, 9);
    R->Offset(2, 3);
    ExpectRect(R, 2, 3, 8, 9);

    auto Inflated = MakeRect(0, 0, 10, 10);
    Inflated->Inflate(1, 2);
    ExpectRect(Inflated, -1, -2, 12, 14);

    // A rectangle from swapped platform edges comes out ordered.
    const IRectF Swapped = std::make_shared<TRectF>(TRect{10, 10, 3, 4});
    ExpectRect(Swapped, 3, 4, 7, 6);

    ExpectRect(TRectF::Rect(1, 2, 5, 7), 1, 2, 4, 5);

    // IRectF shares; Clone copies.
    const IRectF Shared = R;
    const IRectF Copy = R->Clone();
    R->SetWidth(1);
    EXPECT_FLOAT_EQ(Shared->GetWidth(), 1);
    EXPECT_FLOAT_EQ(Copy->GetWidth(), 8);
    EXPECT_FALSE(Copy->Equals(R));

    const TRect T = MakeRect(0.5f, 1.5f, 2, 2)->GetTRect();
    EXPECT_EQ(T.Left, 0);
    EXPECT_EQ(T.Top, 2);
    EXPECT_EQ(T.Right, 2);
    EXPECT_EQ(T.Bottom, 4);
}

TEST(MyGDIPAPI, ContainsIsInclusiveOnEveryEdge)
{
    const IRectF R = MakeRect(10, 20, 30, 40);
    const TGPPointF inside[] = {{10, 20}, {40, 20}, {10, 60}, {40, 60},
                                {25, 20}, {10, 40}, {40, 40}, {25, 60}};
    for (const TGPPointF &P : inside)
        EXPECT_TRUE(R->Contains(P)) << P.X << "," << P.Y;
    const TGPPointF outside[] = {{9.9f, 30}, {40.1f, 30}, {20, 19.9f}, {20, 60.1f}};
    for (const TGPPointF &P : outside)
        EXPECT_FALSE(R->Contains(P.X, P.Y)) << P.X << "," << P.Y;
    EXPECT_TRUE(R->Contains(MakeRect(10, 20, 30, 40)));
    EXPECT_FALSE(R->Contains(MakeRect(10, 20, 31, 40)));
}

TEST(MyGDIPAPI, IntersectAnswersOverlapOrZero)
{
    struct Case
    {
        const char *name;
        TGPRectF b;
        bool overlap;
        TGPRectF expected;
    };
    // A is (10, 10, 10, 10).
    const Case cases[] = {
        {"overlap", {15, 12, 10, 4}, true, {15, 12, 5, 4}},
        {"inside", {12, 12, 2, 2}, true, {12, 12, 2, 2}},
        {"touching right edge", {20, 10, 5, 10}, false, {0, 0, 0, 0}},
        {"touching bottom edge", {10, 20, 10, 5}, false, {0, 0, 0, 0}},
        {"disjoint left", {0, 10, 5, 10}, false, {0, 0, 0, 0}},
        {"disjoint right", {30, 10, 5, 10}, false, {0, 0, 0, 0}},
        {"disjoint above", {10, 0, 10, 5}, false, {0, 0, 0, 0}},
        {"disjoint below", {10, 30, 10, 5}, false, {0, 0, 0, 0}},
        {"disjoint diagonal", {30, 30, 5, 5}, false, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const IRectF A = MakeRect(10, 10, 10, 10);
        const IRectF B = std::make_shared<TRectF>(c.b);
        const IRectF C = std::make_shared<TRectF>();
        EXPECT_EQ(TRectF::Intersect(C, A, B), c.overlap);
        ExpectRect(C, c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height);

        // The one-rectangle form changes itself; IntersectWidth only answers.
        const IRectF Self = MakeRect(10, 10, 10, 10);
        EXPECT_EQ(Self->IntersectWidth(B), c.overlap);
        ExpectRect(Self, 10, 10, 10, 10);
        EXPECT_EQ(Self->Intersect(B), c.overlap);
        ExpectRect(Self, c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height);
    }
}

TEST(MyGDIPAPI, UnionIncludesEmptyFirstRectangleCorner)
{
    struct Case
    {
        const char *name;
        TGPRectF a;
        TGPRectF b;
        bool result;
        TGPRectF expected;
    };
    const Case cases[] = {
        {"two rectangles", {0, 0, 10, 10}, {5, 5, 10, 10}, true, {0, 0, 15, 15}},
        {"empty B gives A", {1, 2, 3, 4}, {50, 50, 0, 0}, true, {1, 2, 3, 4}},
        {"both empty", {1, 2, 0, 4}, {50, 50, 0, 0}, false, {0, 0, 0, 0}},
        {"empty A corner takes part", {0, 0, 0, 0}, {5, 5, 2, 2}, true, {0, 0, 7, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const IRectF C = std::make_shared<TRectF>();
        EXPECT_EQ(TRectF::Union(C, std::make_shared<TRectF>(c.a), std::make_shared<TRectF>(c.b)), c.result);
        ExpectRect(C, c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height);
    }
}

TEST(MyGDIPAPI, CombiningIntoOneOfTheSourcesReadsItFirst)
{
    const IRectF A = MakeRect(0, 0, 10, 10);
    const IRectF B = MakeRect(5, 5, 10, 10);
    EXPECT_TRUE(TRectF::Union(B, A, B));
    ExpectRect(B, 0, 0, 15, 15);

    const IRectF C = MakeRect(0, 0, 10, 10);
    const IRectF D = MakeRect(5, 5, 10, 10);
    EXPECT_TRUE(TRectF::Intersect(D, C, D));
    ExpectRect(D, 5, 5, 5, 5);
}

#include "Regions.h"

#include <gtest/gtest.h>

namespace {

int AreaOf(const TRegion &Region)
{
    TRects Rects;
    Region.GetRects(Rects);
    int Area = 0;
    for (const TRect &R : Rects)
        Area += R.Width() * R.Height();
    return Area;
}

TEST(RegionsTest, SetOperationsByAreaAndPoints)
{
    struct Case
    {
        int (TRegion::*Op)(const TRegion *);
        int Area;
        bool In2x2;
        bool In12x12;
        bool In7x7;
    };
    const Case Cases[] = {{&TRegion::CombineAnd, 25, false, false, true},
                          {&TRegion::CombineOr, 175, true, true, true},
                          {&TRegion::CombineXor, 150, true, true, false},
                          {&TRegion::CombineDiff, 75, true, false, false}};
    const TRegion Other(5, 5, 15, 15);
    for (const Case &C : Cases) {
        TRegion R(0, 0, 10, 10);
        EXPECT_NE((R.*C.Op)(&Other), 0);
        EXPECT_EQ(AreaOf(R), C.Area);
        EXPECT_EQ(R.PointIsInside(2, 2), C.In2x2);
        EXPECT_EQ(R.PointIsInside(TPoint{12, 12}), C.In12x12);
        EXPECT_EQ(R.PointIsInside(7, 7), C.In7x7);
        // A missing region changes nothing.
        EXPECT_EQ((R.*C.Op)(nullptr), 0);
        EXPECT_EQ(AreaOf(R), C.Area);
    }
    TRegion R(TRect{0, 0, 10, 10});
    EXPECT_EQ(R.CombineDiff(TRect{0, 0, 10, 5}), SIMPLEREGION);
    EXPECT_EQ(R.Bounds(), (TRect{0, 5, 10, 10}));
}

TEST(RegionsTest, InnerAndOuter)
{
    const TRegion Big(0, 0, 10, 10);
    const TRegion Small(2, 2, 5, 5);
    const TRegion Touching(10, 0, 20, 10);
    EXPECT_TRUE(Big.IsInner(&Big));
    EXPECT_TRUE(Big.IsInner(&Small));
    EXPECT_FALSE(Small.IsInner(&Big));
    EXPECT_TRUE(Big.IsOuter(&Touching));
    EXPECT_FALSE(Big.IsOuter(&Small));
    EXPECT_FALSE(Big.IsInner(nullptr));
    EXPECT_FALSE(Big.IsOuter(nullptr));
    EXPECT_FALSE(Big.RectIsInside(TRect{10, 0, 12, 2}));
    EXPECT_TRUE(Big.RectIsInside(TRect{9, 9, 12, 12}));
}

TEST(RegionsTest, RotatedRectangle)
{
    // A quarter turn about the centre: 10 x 4 becomes 4 x 10 about the same centre.
    const auto R = TRegion::CreateRotateRect(TRect{0, 0, 10, 4}, TPoint{5, 2}, 900);
    EXPECT_EQ(R->Bounds(), (TRect{3, -3, 7, 7}));
    EXPECT_EQ(AreaOf(*R), 40);
    const auto Same = TRegion::CreateRotateRect(TRect{0, 0, 10, 4}, TPoint{5, 2}, 0);
    const TRegion Plain(0, 0, 10, 4);
    EXPECT_TRUE(Same->IsEqual(&Plain));
}

TEST(RegionsTest, CopiesAndShapes)
{
    TRegion Source(1, 1, 4, 4);
    const TRegion Copy(&Source);
    Source.Offset(10, 0);
    EXPECT_TRUE(Copy.PointIsInside(1, 1));
    EXPECT_FALSE(Copy.IsEqual(&Source));
    TRegion Target(0, 0, 1, 1);
    EXPECT_EQ(Target.Assign(&Source), SIMPLEREGION);
    EXPECT_TRUE(Target.IsEqual(&Source));
    EXPECT_EQ(TRegion(nullptr).Bounds(), TRect{});

    const auto E = TRegion::CreateElliptic(TRect{0, 0, 4, 4});
    EXPECT_FALSE(E->PointIsInside(0, 0));
    EXPECT_TRUE(E->PointIsInside(0, 1));
    const auto Round = TRegion::CreateRoundRect(0, 0, 10, 10, 6, 6);
    EXPECT_FALSE(Round->PointIsInside(0, 0));
    EXPECT_TRUE(Round->PointIsInside(5, 0));

    const auto Poly = TRegion::CreatePolyPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {6, 2}, {6, 6}, {2, 6}},
                                                 {4, 4}, ALTERNATE);
    EXPECT_EQ(AreaOf(*Poly), 24);
    const auto Short = TRegion::CreatePolyPolygon({{0, 0}, {4, 0}, {4, 4}}, {3, 4}, WINDING);
    EXPECT_EQ(AreaOf(*Short), 0);
}

TEST(RegionsTest, PaintingOnAContext)
{
    GdiBitmap Bitmap(12, 12);
    GdiDC Canvas(Bitmap);
    PatBlt(Canvas, 0, 0, 12, 12, WHITENESS);
    SelectObject(Canvas, CreateSolidBrush(0x000000FF));
    SelectObject(Canvas, CreatePen(PS_SOLID, 2, 0x00FF0000));
    TRegion R(2, 2, 10, 10);
    R.StrokeAndFill(Canvas);
    EXPECT_EQ(Bitmap.Pixel(2, 2), 0x00FF0000u);
    EXPECT_EQ(Bitmap.Pixel(3, 5), 0x00FF0000u);
    EXPECT_EQ(Bitmap.Pixel(4, 5), 0x000000FFu);
    EXPECT_EQ(Bitmap.Pixel(10, 10), 0x00FFFFFFu);
    R.Invert(Canvas);
    EXPECT_EQ(Bitmap.Pixel(4, 5), 0x00FFFF00u);
    EXPECT_EQ(Bitmap.Pixel(1, 1), 0x00FFFFFFu);

    const GdiRegion Clip = CreateRectRgn(0, 0, 6, 6);
    SelectClipRgn(Canvas, &Clip);
    const auto Current = TRegion::CreateCurrentClipRgn(Canvas);
    EXPECT_EQ(Current->Bounds(), (TRect{0, 0, 6, 6}));

    BeginPath(Canvas);
    Rectangle(Canvas, 1, 1, 3, 3);
    EndPath(Canvas);
    const auto FromPath = TRegion::CreateFormPath(Canvas);
    EXPECT_EQ(FromPath->Bounds(), (TRect{1, 1, 3, 3}));
}

} // namespace

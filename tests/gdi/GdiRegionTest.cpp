/*
 * Checks regions as sets of pixels: they are built from rectangles, ellipses, polygons and rounded
 * rectangles, combined or moved, and then examined by area, by point and by their list of
 * rectangles. Shapes are kept small enough to count by hand. Edges follow the half-open rule, so a
 * right or bottom edge does not belong to the region.
 */
#include "GdiRegion.h"

#include <gtest/gtest.h>

namespace {

// Adding up the rectangles gives the true area only because they do not overlap.
int AreaOf(const GdiRegion &Region)
{
    int Area = 0;
    for (const TRect &R : GetRegionRects(Region))
        Area += R.Width() * R.Height();
    return Area;
}

TEST(GdiRegionTest, CombineModesGiveExactAreas)
{
    // Each square holds 100 pixels and they share 25, so OR gives 175, XOR 150 and DIFF 75. The
    // probes lie in A only (2, 2), in B only (12, 12) and in both (7, 7).
    const GdiRegion A = CreateRectRgn(0, 0, 10, 10);
    const GdiRegion B = CreateRectRgn(5, 5, 15, 15);
    struct Case
    {
        int Mode;
        int Area;
        int Kind;
        bool Has2x2;
        bool Has12x12;
        bool Has7x7;
    };
    const Case Cases[] = {
        {RGN_AND, 25, SIMPLEREGION, false, false, true},   {RGN_OR, 175, COMPLEXREGION, true, true, true},
        {RGN_XOR, 150, COMPLEXREGION, true, true, false},  {RGN_DIFF, 75, COMPLEXREGION, true, false, false},
        {RGN_COPY, 100, SIMPLEREGION, true, false, true},
    };
    for (const Case &C : Cases) {
        GdiRegion Result;
        EXPECT_EQ(CombineRgn(Result, A, B, C.Mode), C.Kind) << C.Mode;
        EXPECT_EQ(AreaOf(Result), C.Area) << C.Mode;
        EXPECT_EQ(PtInRegion(Result, 2, 2), C.Has2x2) << C.Mode;
        EXPECT_EQ(PtInRegion(Result, 12, 12), C.Has12x12) << C.Mode;
        EXPECT_EQ(PtInRegion(Result, 7, 7), C.Has7x7) << C.Mode;
    }
    GdiRegion Result;
    EXPECT_EQ(CombineRgn(Result, A, B, 99), RGN_ERROR);
}

TEST(GdiRegionTest, RectanglesLeaveOutRightAndBottomEdge)
{
    const GdiRegion R = CreateRectRgn(10, 10, 0, 0); // corners in any order
    EXPECT_TRUE(PtInRegion(R, 0, 0));
    EXPECT_TRUE(PtInRegion(R, 9, 9));
    EXPECT_FALSE(PtInRegion(R, 10, 5));
    EXPECT_FALSE(PtInRegion(R, 5, 10));
    // A rectangle starting at column 10 merely touches the region's edge and shares no pixel; the
    // next one shares exactly (9, 9).
    EXPECT_FALSE(RectInRegion(R, TRect{10, 0, 20, 10}));
    EXPECT_TRUE(RectInRegion(R, TRect{9, 9, 20, 20}));
    EXPECT_EQ(CreateRectRgn(3, 3, 3, 8).Kind(), NULLREGION);
}

TEST(GdiRegionTest, EllipseCoversPixelsWhoseCentresLieInside)
{
    const GdiRegion E = CreateEllipticRgn(0, 0, 4, 4);
    // Centre (2, 2), radius 2: pixel (0, 0) has its centre 1.5 away on both axes, and 2.25 + 2.25
    // = 4.5 exceeds 4. Pixel (1, 0) gives 2.5 and is in. The two equal middle rows share one
    // rectangle.
    const TRects Expected = {{1, 0, 3, 1}, {0, 1, 4, 3}, {1, 3, 3, 4}};
    EXPECT_EQ(GetRegionRects(E), Expected);
    TRect Box;
    EXPECT_EQ(GetRgnBox(E, Box), COMPLEXREGION);
    EXPECT_EQ(Box, (TRect{0, 0, 4, 4}));
}

TEST(GdiRegionTest, PolygonFillModes)
{
    // Two overlapping squares of the same orientation: the overlap is a hole only in
    // alternate mode.
    const TPoint Points[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {6, 2}, {6, 6}, {2, 6}};
    const int Counts[] = {4, 4};
    const GdiRegion Alternate = CreatePolyPolygonRgn(Points, Counts, 2, ALTERNATE);
    const GdiRegion Winding = CreatePolyPolygonRgn(Points, Counts, 2, WINDING);
    // Two squares of 16 overlap on 4 pixels: 32 - 8 = 24 with the hole, 32 - 4 = 28 without it.
    EXPECT_EQ(AreaOf(Alternate), 24);
    EXPECT_EQ(AreaOf(Winding), 28);
    EXPECT_FALSE(PtInRegion(Alternate, 3, 3));
    EXPECT_TRUE(PtInRegion(Winding, 3, 3));

    // The hypotenuse is a right edge: pixels whose centre lies on it stay out.
    const TPoint Triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    const GdiRegion T = CreatePolygonRgn(Triangle, 3, ALTERNATE);
    // The rows hold 3, 2, 1 and 0 pixels. In row 0 the slanted edge passes x = 3.5, the centre of
    // pixel 3.
    EXPECT_EQ(AreaOf(T), 6);
    EXPECT_TRUE(PtInRegion(T, 2, 0));
    EXPECT_FALSE(PtInRegion(T, 3, 0));
    EXPECT_FALSE(PtInRegion(T, 1, 2));
}

TEST(GdiRegionTest, RoundRectCutsItsCorners)
{
    // Corner ellipses of 6 by 6 have radius 3. Pixel (0, 0) is 2.5 off on both axes, 12.5 against
    // 9, and falls out; (1, 1) gives 4.5 and stays.
    const GdiRegion R = CreateRoundRectRgn(0, 0, 10, 10, 6, 6);
    EXPECT_FALSE(PtInRegion(R, 0, 0));
    EXPECT_FALSE(PtInRegion(R, 9, 9));
    EXPECT_TRUE(PtInRegion(R, 5, 0));
    EXPECT_TRUE(PtInRegion(R, 0, 5));
    EXPECT_TRUE(PtInRegion(R, 1, 1));
    EXPECT_TRUE(EqualRgn(CreateRoundRectRgn(0, 0, 10, 10, 0, 0), CreateRectRgn(0, 0, 10, 10)));
}

TEST(GdiRegionTest, OffsetEqualityAndBandedRects)
{
    GdiRegion L = CreateRectRgn(0, 0, 2, 4);
    // The result may be one of the operands. The L comes out as two bands, split where its width
    // changes.
    CombineRgn(L, L, CreateRectRgn(0, 2, 6, 4), RGN_OR);
    const TRects Expected = {{0, 0, 2, 2}, {0, 2, 6, 4}};
    EXPECT_EQ(GetRegionRects(L), Expected);
    EXPECT_EQ(OffsetRgn(L, 10, 20), COMPLEXREGION);
    TRect Box;
    GetRgnBox(L, Box);
    EXPECT_EQ(Box, (TRect{10, 20, 16, 24}));

    // The same area built two ways compares equal.
    GdiRegion Other = CreateRectRgn(10, 22, 16, 24);
    CombineRgn(Other, Other, CreateRectRgn(10, 20, 12, 23), RGN_OR);
    EXPECT_TRUE(EqualRgn(L, Other));
    // Equal bounding boxes are not enough; the areas must match.
    EXPECT_FALSE(EqualRgn(L, CreateRectRgn(10, 20, 16, 24)));

    GdiRegion Empty;
    // An empty region overwrites the box with zeros, so no earlier value survives.
    EXPECT_EQ(GetRgnBox(Empty, Box), NULLREGION);
    EXPECT_EQ(Box, TRect{});
}

TEST(GdiRegionTest, AbsurdSizesGiveAnEmptyRegion)
{
    // Shapes with thousands of millions of rows come back empty instead of being built row by row.
    // The polygon is only 10 wide; its height of 4000000000 alone is what counts.
    EXPECT_EQ(CreateEllipticRgn(0, 0, 2000000000, 2000000000).Kind(), NULLREGION);
    const TPoint Far[] = {{0, -2000000000}, {10, 2000000000}, {0, 2000000000}};
    EXPECT_EQ(CreatePolygonRgn(Far, 3, WINDING).Kind(), NULLREGION);
    EXPECT_EQ(CreatePolygonRgn(Far, 3, 7).Kind(), NULLREGION);
}

} // namespace

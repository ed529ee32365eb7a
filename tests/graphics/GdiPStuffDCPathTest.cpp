/*
 * Turns GDI+ paths into a device context's path and checks the resulting region for rounding,
 * curves, a null path and a cut-off curve.
 */
#include "GdiPStuffDCPath.h"

#include "MyGDIPOBJTestSupport.h"

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

GdiRegion RegionOf(TGPGraphicsPath *Path)
{
    // One pixel is enough, as the region follows the path's coordinates, not the bitmap's size.
    GdiBitmap Bitmap(1, 1);
    GdiDC DC(Bitmap);
    GpPathToDCPath(DC, Path);
    EXPECT_FALSE(DC.PathOpen);
    GdiRegion Region;
    PathToRegion(DC, Region);
    return Region;
}

TEST(GdiPStuffDCPathTest, LinesAndClosedFigures)
{
    TGPGraphicsPath Path;
    Path.AddLine(0.4f, 0.0f, 4.0f, 0.0f); // rounded to whole units
    Path.AddLine(4.0f, 0.0f, 4.0f, 3.6f);
    Path.AddLine(4.0f, 4.0f, 0.0f, 4.0f);
    Path.CloseFigure();
    EXPECT_TRUE(EqualRgn(RegionOf(&Path), CreateRectRgn(0, 0, 4, 4)));
}

TEST(GdiPStuffDCPathTest, BeziersBecomeCurves)
{
    TGPGraphicsPath Path;
    Path.AddEllipse(0.0f, 0.0f, 20.0f, 20.0f);
    const GdiRegion Circle = RegionOf(&Path);
    EXPECT_TRUE(PtInRegion(Circle, 10, 10));
    EXPECT_TRUE(PtInRegion(Circle, 1, 10));
    // About 12.7 from the centre (10, 10), so outside the radius of 10 though inside the bounding
    // square.
    EXPECT_FALSE(PtInRegion(Circle, 1, 1));
    EXPECT_FALSE(PtInRegion(Circle, 18, 18));
}

TEST(GdiPStuffDCPathTest, MissingOrShortPathsEndThePath)
{
    EXPECT_EQ(RegionOf(nullptr).Kind(), NULLREGION);
    // A curve point without its two followers is not read past the end.
    const TGPPointF Points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A curve (3) takes three points, so the lone (0, 10) is dropped and the fill closes from (10,
    // 10) to (0, 0), leaving a triangle.
    const BYTE Types[] = {0, 1, 1, 3};
    TGPGraphicsPath Path(Points, Types, 4);
    const GdiRegion Region = RegionOf(&Path);
    EXPECT_TRUE(PtInRegion(Region, 8, 2));
    EXPECT_FALSE(PtInRegion(Region, 2, 8));
}

} // namespace

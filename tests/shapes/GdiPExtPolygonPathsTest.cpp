#include "GdiPExtPolygon.h"

#include "MyGDIPOBJ.h"
#include "ShapeGraphicsPath.h"
#include "ShapeTestSupport.h"

namespace {

class GdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { StartGdiplus(); }
    void TearDown() override { StopGdiplus(); }
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

TGPRectF BoundsOf(TGPGraphicsPath &Path)
{
    TGPRectF bounds{};
    Path.GetBounds(bounds);
    return bounds;
}

} // namespace

TEST(GdiPExtPolygonPathsTest, OutlineGoesIntoGraphicsPathsAsOneClosedFigure)
{
    TGPExtPolygons shape;
    TGPExtPolygon rectangle(&shape, esfRectangle, 0, 0, 0, 0);
    TGPGraphicsPath path(FillModeAlternate);
    rectangle.AddPath(&path, TGPRectF{10, 20, 100, 50});
    const TShapePath data = FromGraphicsPath(path);
    ASSERT_EQ(data.Count(), 5);
    EXPECT_EQ(data.Types()[0], TShapePath::TypeStart);
    EXPECT_TRUE(data.Types()[4] & TShapePath::TypeClose);
    ExpectPoint(data.Points()[2], 110, 70);
    ExpectRect(BoundsOf(path), 10, 20, 100, 50);

    auto preview = rectangle.PartsPath(32, 16);
    ExpectRect(BoundsOf(*preview), 0, 0, 32, 16);

    TGPGraphicsPath fill(FillModeAlternate);
    rectangle.DrawToBitmap(&fill, 32, 16);
    rectangle.DrawToBitmap(&fill, 8, 8);
    EXPECT_EQ(FigureOf(FromGraphicsPath(fill), 1).Count(), 5);
}

TEST(GdiPExtPolygonPathsTest, MovePathToMapsTheBox)
{
    TGPGraphicsPath path(FillModeAlternate);
    path.AddLine(GpPt(0, 0), GpPt(1, 1));
    TGPExtPolygon::MovePathTo(&path, TGPRectF{10, 20, 100, 50});
    const TShapePath data = FromGraphicsPath(path);
    ASSERT_EQ(data.Count(), 2);
    ExpectPoint(data.Points()[0], 10, 20);
    ExpectPoint(data.Points()[1], 110, 70);
}

TEST(GdiPExtPolygonPathsTest, EdgePathsAndDeformationOnGraphicsPaths)
{
    TGPExtPolygons shape;
    TGPExtPolygon rectangle(&shape, esfRectangle, 0, 0, 0, 0);
    auto top = rectangle.GetTLPath(TGPRectF{0, 0, 100, 50});
    ExpectRect(BoundsOf(*top), 0, 0, 100, 0);

    TGPGraphicsPath source(FillModeAlternate);
    source.AddLine(GpPt(10, 10), GpPt(20.5f, 30));
    TGPGraphicsPath out(FillModeAlternate);
    EXPECT_FALSE(rectangle.DeformPath(TGPRectF{0, 0, 100, 50}, &source, &out));
    EXPECT_EQ(out.GetPointCount(), 2);

    rectangle.SetDeformKind(edkHorz);
    EXPECT_TRUE(rectangle.DeformPath(TGPRectF{0, 0, 100, 50}, &source, &out));
    // Resampled at unit steps along X: 10, 11, ... 20.
    EXPECT_EQ(out.GetPointCount(), 11);
    ExpectRect(BoundsOf(out), 10, 10, 10, 20 * 10 / 10.5f, 1e-3f);
}

TEST(GdiPExtPolygonPathsTest, InnerAndOuterPathsShrinkAndGrow)
{
    TGPExtPolygons shape;
    TGPExtPolygon rectangle(&shape, esfRectangle, 0, 0, 0, 0);
    const TGPRectF box{0, 0, 100, 80};
    TGPGraphicsPath inner(FillModeAlternate), outer(FillModeAlternate);
    rectangle.GetInnerPath(&inner, box, 10);
    rectangle.GetOuterPath(&outer, box, 10);
    // The pen of width 10 lies half inside, half outside the outline.
    ExpectRect(BoundsOf(inner), 5, 5, 90, 70, 0.5f);
    ExpectRect(BoundsOf(outer), -5, -5, 110, 90, 0.5f);
}

TEST(GdiPExtPolygonPathsTest, FilledStarCoversItsPointsOnly)
{
    TGPExtPolygons shape;
    TGPExtPolygon star(&shape);
    star.SetDellung(0.5f);
    star.MakeStar(5, 0);
    star.UpdatePath(1);

    TGPBitmap bitmap(40, 40, PixelFormat32bppARGB);
    {
        TGPGraphics graphics(&bitmap);
        graphics.Clear(0x00FFFFFF);
        TGPGraphicsPath path(FillModeAlternate);
        star.AddPath(&path, TGPRectF{0, 0, 40, 40});
        TGPSolidBrush brush(0xFF000000);
        graphics.FillPath(&brush, &path);
    }
    struct Probe
    {
        int X, Y;
        bool Filled;
    };
    // Spikes point at -90, -18, 54, 126 and 198 degrees; the inner points lie 14 pixels
    // from the centre, halfway between. Probes: the centre, the top and the right spike,
    // the gaps at -54, 18 and 90 degrees just outside the inner points, and a box corner.
    const Probe probes[] = {{20, 20, true},  {20, 3, true},   {35, 15, true}, {30, 5, false},
                            {35, 25, false}, {20, 37, false}, {2, 2, false}};
    for (const Probe &p : probes) {
        ARGB colour = 0;
        ASSERT_EQ(bitmap.GetPixel(p.X, p.Y, colour), Ok);
        if (p.Filled)
            EXPECT_GT(GpColorAlpha(colour), 200) << p.X << ", " << p.Y;
        else
            EXPECT_LT(GpColorAlpha(colour), 55) << p.X << ", " << p.Y;
    }
}

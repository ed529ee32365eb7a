#include "GdiPExtParts.h"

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

} // namespace

TEST(GdiPExtPartsPathsTest, PartsContinueTheFigureOfAGraphicsPath)
{
    TGPPolyLinePart line(GpPt(0, 0), GpPt(1, 1), nullptr);
    TGPPolyBezier3Part arc(GpPt(1, 1), GpPt(1, 0), GpPt(0, 1), nullptr);
    TGPGraphicsPath path(FillModeAlternate);
    line.AddPath(&path, TGPRectF{10, 20, 100, 50});
    arc.AddPath(&path, TGPRectF{10, 20, 100, 50});
    const TShapePath data = FromGraphicsPath(path);
    ASSERT_EQ(data.Count(), 5);
    EXPECT_EQ(data.Types()[0], TShapePath::TypeStart);
    EXPECT_EQ(data.Types()[1], TShapePath::TypeLine);
    EXPECT_EQ(data.Types()[4], TShapePath::TypeBezier);
    ExpectPoint(data.Points()[1], 110, 70);
    ExpectPoint(data.Points()[2], 110, 20);
    ExpectPoint(data.Points()[3], 110, 20);
    ExpectPoint(data.Points()[4], 10, 70);

    TGPGraphicsPath pixels(FillModeAlternate);
    line.AddPath(&pixels, 100, 50);
    ExpectPoint(FromGraphicsPath(pixels).Points()[1], 100, 50);
}

TEST(GdiPExtPartsPathsTest, CurveTakesTheFlattenedPointsOfAPath)
{
    TGPGraphicsPath source(FillModeAlternate);
    const TGPPointF corners[] = {{0, 0}, {10, 0}, {10, 10}};
    source.AddLines(corners, 3);
    TGPPolyCurvePart curve(&source, nullptr);
    ASSERT_EQ(curve.CtrlPoints().size(), 3u);
    ExpectPoint(curve.Ps(), 0, 0);
    ExpectPoint(curve.Pe(), 10, 10);
}

#include "MyGDIPOBJTestSupport.h"

#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

struct PathContent
{
    std::vector<TGPPointF> points;
    std::vector<BYTE> types;
};

PathContent ContentOf(TGPGraphicsPath &path)
{
    PathContent content;
    const INT count = path.GetPointCount();
    content.points.resize(count);
    content.types.resize(count);
    if (count > 0) {
        path.GetPathPoints(content.points.data(), count);
        path.GetPathTypes(content.types.data(), count);
    }
    return content;
}

void ExpectPoint(const TGPPointF &P, REAL X, REAL Y)
{
    EXPECT_NEAR(P.X, X, 0.01f);
    EXPECT_NEAR(P.Y, Y, 0.01f);
}

INT FigureCount(TGPGraphicsPath &path)
{
    TGPGraphicsPathIterator iterator(&path);
    return iterator.GetSubpathCount();
}

} // namespace

TEST(MyGDIPOBJPath, KeptFailureSurvivesSuccessUntilRead)
{
    TGPGraphicsPath path;
    EXPECT_EQ(path.AddLines(static_cast<const TGPPointF *>(nullptr), 0), InvalidParameter);
    EXPECT_EQ(path.AddLine(0.0f, 0.0f, 1.0f, 1.0f), Ok);
    EXPECT_EQ(path.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(path.GetLastStatus(), Ok);

    // Reset is the one operation whose success clears a kept failure.
    path.AddLines(static_cast<const TGPPointF *>(nullptr), 0);
    EXPECT_EQ(path.Reset(), Ok);
    EXPECT_EQ(path.GetLastStatus(), Ok);
    EXPECT_EQ(path.GetPointCount(), 0);
}

TEST(MyGDIPOBJPath, TurtleSegmentsContinueFromTheLastPoint)
{
    TGPGraphicsPath path;
    EXPECT_EQ(path.AddMoveTo(10, 10), Ok);
    EXPECT_EQ(path.AddLineTo(20, 10), Ok);
    PathContent content = ContentOf(path);
    ASSERT_GE(content.points.size(), 2u);
    ExpectPoint(content.points.front(), 10, 10);
    ExpectPoint(content.points.back(), 20, 10);
    ExpectPoint(path.GetLastPoint(), 20, 10);
    EXPECT_EQ(FigureCount(path), 1);
    for (size_t i = 0; i < content.types.size(); ++i) {
        EXPECT_EQ(content.types[i] & PathPointTypePathTypeMask,
                  i == 0 ? PathPointTypeStart : PathPointTypeLine);
        EXPECT_EQ(content.types[i] & PathPointTypeCloseSubpath, 0);
    }

    // A move in an open figure joins the new point to the figure.
    path.AddMoveTo(20, 30);
    EXPECT_EQ(FigureCount(path), 1);
    ExpectPoint(path.GetLastPoint(), 20, 30);

    path.AddBezierTo(GpPt(30, 30), GpPt(40, 40), GpPt(50, 40));
    content = ContentOf(path);
    ASSERT_GE(content.points.size(), 4u);
    ExpectPoint(content.points[content.points.size() - 4], 20, 30);
    ExpectPoint(content.points.back(), 50, 40);
    EXPECT_EQ(content.types.back() & PathPointTypePathTypeMask, PathPointTypeBezier);
    EXPECT_EQ(path.GetLastStatus(), Ok);
}

TEST(MyGDIPOBJPath, SegmentsOnAnEmptyPathStartAtADefinedPoint)
{
    TGPGraphicsPath line;
    line.AddLineTo(5.0f, 7.0f);
    EXPECT_NE(line.GetLastStatus(), Ok);
    for (const TGPPointF &P : ContentOf(line).points)
        ExpectPoint(P, 5, 7);

    TGPGraphicsPath curve;
    curve.AddBezierTo(GpPt(1, 2), GpPt(3, 4), GpPt(5, 6));
    EXPECT_NE(curve.GetLastStatus(), Ok);
    const PathContent content = ContentOf(curve);
    ASSERT_EQ(content.points.size(), 4u);
    ExpectPoint(content.points[0], 1, 2);
    ExpectPoint(content.points[3], 5, 6);
}

TEST(MyGDIPOBJPath, QuarterArcAndRoundedRectangle)
{
    TGPGraphicsPath arc;
    EXPECT_EQ(arc.AddArc90(50.0f, 50.0f, 10.0f, 0.0f), Ok);
    const PathContent arcContent = ContentOf(arc);
    ASSERT_FALSE(arcContent.points.empty());
    ExpectPoint(arcContent.points.front(), 60, 50);
    ExpectPoint(arcContent.points.back(), 50, 60);

    TGPGraphicsPath round;
    EXPECT_EQ(round.AddRoundRect(TGPRectF{0, 0, 100, 50}, 10.0f, 5.0f), Ok);
    const PathContent content = ContentOf(round);
    ASSERT_GE(content.points.size(), 6u);
    ExpectPoint(content.points[0], 50, 50);
    ExpectPoint(content.points[1], 10, 50); // first arc starts here
    // The first arc ends on the left edge, RoundH above the bottom.
    bool reachedLeftEdge = false;
    for (size_t i = 2; i < content.points.size() && !reachedLeftEdge; ++i)
        if (std::abs(content.points[i].X) < 0.01f && std::abs(content.points[i].Y - 45) < 0.01f)
            reachedLeftEdge = true;
    EXPECT_TRUE(reachedLeftEdge);
    ExpectPoint(content.points.back(), 50, 50);
    EXPECT_NE(content.types.back() & PathPointTypeCloseSubpath, 0);
    EXPECT_EQ(FigureCount(round), 1);

    TGPRectF bounds{};
    round.GetBounds(bounds);
    EXPECT_NEAR(bounds.X, 0, 0.01f);
    EXPECT_NEAR(bounds.Y, 0, 0.01f);
    EXPECT_NEAR(bounds.Width, 100, 0.01f);
    EXPECT_NEAR(bounds.Height, 50, 0.01f);
}

TEST(MyGDIPOBJPath, CopiesTranslationAndRotation)
{
    TGPGraphicsPath adding(TGPRectF{0, 0, 10, 20});
    TGPGraphicsPath path;
    EXPECT_EQ(path.AddPath(&adding, GpPt(5, 5), false), Ok);

    TGPRectF source{};
    adding.GetBounds(source);
    EXPECT_NEAR(source.X, 0, 0.01f);
    EXPECT_NEAR(source.Y, 0, 0.01f);
    TGPRectF copy{};
    path.GetBounds(copy);
    EXPECT_NEAR(copy.X, 5, 0.01f);
    EXPECT_NEAR(copy.Y, 5, 0.01f);
    EXPECT_NEAR(copy.Width, 10, 0.01f);

    path.Translate(-5, 10);
    IRectF moved;
    EXPECT_EQ(path.GetBounds(moved), Ok);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->GetX(), 0, 0.01f);
    EXPECT_NEAR(moved->GetY(), 15, 0.01f);

    // Half a turn about the centre of the bounds leaves them where they were.
    TGPGraphicsPath rect(TGPRectF{10, 20, 30, 40});
    EXPECT_EQ(rect.RotateAtCenter(180), Ok);
    TGPRectF turned{};
    rect.GetBounds(turned);
    EXPECT_NEAR(turned.X, 10, 0.01f);
    EXPECT_NEAR(turned.Y, 20, 0.01f);
    EXPECT_NEAR(turned.Width, 30, 0.01f);
    EXPECT_NEAR(turned.Height, 40, 0.01f);

    EXPECT_EQ(rect.Transform(nullptr), Ok);
}

TEST(MyGDIPOBJPath, PathDataHolder)
{
    TGPGraphicsPath empty;
    TPathData data;
    EXPECT_EQ(empty.GetPathData(data), Ok);
    EXPECT_EQ(data.Count, 0);
    EXPECT_FALSE(data.Points);
    EXPECT_FALSE(data.Types);

    TGPGraphicsPath path(TGPRectF{1, 2, 3, 4});
    EXPECT_EQ(path.GetPathData(data), Ok);
    ASSERT_EQ(data.Count, 4);
    ExpectPoint(data.Points[0], 1, 2);
    ExpectPoint(data.Points[2], 4, 6);
    EXPECT_EQ(data.Types[0] & PathPointTypePathTypeMask, PathPointTypeStart);

    // The holder that was filled before is given up once the path is emptied.
    path.Reset();
    EXPECT_EQ(path.GetPathData(data), Ok);
    EXPECT_EQ(data.Count, 0);
    EXPECT_FALSE(data.Points);
}

TEST(MyGDIPOBJPath, CloneResults)
{
    TGPGraphicsPath path(TGPRectF{0, 0, 10, 10});
    path.AddLines(static_cast<const TGPPointF *>(nullptr), 0);
    const auto copy = path.Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetLastStatus(), Ok);
    EXPECT_EQ(copy->GetPointCount(), 4);
    EXPECT_EQ(path.GetLastStatus(), InvalidParameter);

    // Matrices give no clone after a failure.
    TGPMatrix broken(TGPRectF{0, 0, 1, 1}, static_cast<const TGPPointF *>(nullptr));
    EXPECT_EQ(broken.GetLastStatus(), InvalidParameter);
    EXPECT_FALSE(broken.Clone());
    EXPECT_EQ(broken.GetLastStatus(), InvalidParameter);

    TGPMatrix matrix(1, 0, 0, 1, 5, 6);
    const auto matrixCopy = matrix.Clone();
    ASSERT_TRUE(matrixCopy);
    EXPECT_TRUE(matrixCopy->Equals(&matrix));
    EXPECT_FLOAT_EQ(matrixCopy->OffsetX(), 5);
    EXPECT_FLOAT_EQ(matrixCopy->OffsetY(), 6);

    TGPRegion region(TGPRectF{0, 0, 10, 10});
    const auto regionCopy = region.Clone();
    ASSERT_TRUE(regionCopy);
    EXPECT_TRUE(regionCopy->IsVisible(5, 5));
}

TEST(MyGDIPOBJMatrix, RotateAtTurnsAboutTheCentreInBothOrders)
{
    for (MatrixOrder order : {MatrixOrderPrepend, MatrixOrderAppend}) {
        SCOPED_TRACE(order);
        TGPMatrix matrix;
        EXPECT_EQ(matrix.RotateAt(90, GpPt(10, 10), order), Ok);
        TGPPointF points[] = {{10, 10}, {20, 10}, {10, 0}};
        EXPECT_EQ(matrix.TransformPoints(points, 3), Ok);
        ExpectPoint(points[0], 10, 10);
        ExpectPoint(points[1], 10, 20); // clockwise on a y-down surface
        ExpectPoint(points[2], 20, 10);
    }

    TGPMatrix matrix(2, 0, 0, 2, 3, 4);
    EXPECT_FALSE(matrix.IsIdentity());
    EXPECT_EQ(matrix.Reset(), Ok);
    EXPECT_TRUE(matrix.IsIdentity());
}

TEST(MyGDIPOBJRegion, RectangleResultsAndFailures)
{
    TGPBitmap bitmap(8, 8, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);

    TGPRegion region(TGPRectF{0, 0, 10, 10});
    EXPECT_EQ(region.Exclude(TGPRectF{5, 0, 5, 10}), Ok);
    // The shared-rectangle form delivers a new rectangle with the float form's answer.
    TGPRectF expected{};
    EXPECT_EQ(region.GetBounds(expected, &graphics), Ok);
    IRectF bounds;
    EXPECT_EQ(region.GetBounds(bounds, &graphics), Ok);
    ASSERT_TRUE(bounds);
    EXPECT_FLOAT_EQ(bounds->GetX(), expected.X);
    EXPECT_FLOAT_EQ(bounds->GetWidth(), expected.Width);
    EXPECT_FLOAT_EQ(bounds->GetHeight(), expected.Height);
    EXPECT_TRUE(region.IsVisible(2, 2));
    EXPECT_FALSE(region.IsVisible(7, 2));

    // A region without a handle answers nothing and keeps the failure.
    TGPRegion broken(static_cast<const TGPGraphicsPath *>(nullptr));
    EXPECT_NE(broken.GetLastStatus(), Ok);
    IRectF none = std::make_shared<TRectF>(1, 1, 1, 1);
    EXPECT_NE(broken.GetBounds(none, &graphics), Ok);
    EXPECT_FALSE(none);
    EXPECT_FALSE(broken.IsVisible(TGPRectF{0, 0, 1, 1}));
    EXPECT_NE(broken.GetLastStatus(), Ok);
}

TEST(MyGDIPOBJRegion, SharedRectangleIsNormalisedForRegions)
{
    const IRectF mirrored = std::make_shared<TRectF>(20.0f, 0.0f, -10.0f, 10.0f);
    TGPRegion region(mirrored);
    EXPECT_EQ(region.GetLastStatus(), Ok);
    EXPECT_TRUE(region.IsVisible(15, 5));
    EXPECT_FALSE(region.IsVisible(25, 5));

    TGPRegion combined(TGPRectF{0, 0, 30, 10});
    EXPECT_EQ(combined.Exclude(mirrored), Ok);
    EXPECT_FALSE(combined.IsVisible(15, 5));
    EXPECT_TRUE(combined.IsVisible(5, 5));
}

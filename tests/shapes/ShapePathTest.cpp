#include "ShapePath.h"

#include "ShapeTestSupport.h"

#include <cmath>

namespace {

int CountStarts(const TShapePath &Path)
{
    int n = 0;
    for (uint8_t t : Path.Types())
        n += (t & TShapePath::TypeMask) == TShapePath::TypeStart;
    return n;
}

} // namespace

TEST(ShapePathTest, FlattenStaysWithinFlatnessAndKeepsFlags)
{
    // Quarter circle of radius 100 about the origin; the Bezier itself is within 0.03 of it.
    const float k = 0.552284f * 100;
    for (float flatness : {0.05f, 0.25f, 2.0f}) {
        SCOPED_TRACE(flatness);
        TShapePath path;
        path.AddBezier(GpPt(100, 0), GpPt(100, k), GpPt(k, 100), GpPt(0, 100));
        path.CloseFigure();
        path.SetMarker();
        path.Flatten(flatness);
        ASSERT_GE(path.Count(), 3);
        ExpectPoint(path.Points().front(), 100, 0);
        ExpectPoint(path.Points().back(), 0, 100);
        for (size_t i = 1; i < path.Points().size(); ++i) {
            const TGPPointF a = path.Points()[i - 1], b = path.Points()[i];
            EXPECT_NEAR(std::hypot(b.X, b.Y), 100, 0.03);
            // The chord's middle is no further from the arc than the flatness allows.
            const TGPPointF m{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
            EXPECT_LE(100 - std::hypot(m.X, m.Y), flatness + 0.03);
            EXPECT_EQ(path.Types()[i] & TShapePath::TypeMask, TShapePath::TypeLine);
        }
        EXPECT_EQ(path.Types().back(), TShapePath::TypeLine | TShapePath::TypeClose | TShapePath::TypeMarker);
    }
}

TEST(ShapePathTest, FiguresContinueOrStartAsAsked)
{
    TShapePath a;
    a.AddLine(GpPt(0, 0), GpPt(1, 0));
    a.AddLine(GpPt(1, 0), GpPt(1, 1));
    // The shared point is not repeated.
    EXPECT_EQ(a.Count(), 3);

    TShapePath b;
    b.AddLine(GpPt(2, 2), GpPt(3, 3));
    TShapePath joined = a;
    joined.AddPath(b, true);
    EXPECT_EQ(CountStarts(joined), 1);
    EXPECT_EQ(joined.Count(), 5);

    // Without connecting, the added figure is a figure of its own.
    TShapePath apart = a;
    apart.AddPath(b, false);
    EXPECT_EQ(CountStarts(apart), 2);
    EXPECT_EQ(apart.Count(), 5);

    a.CloseFigure();
    a.AddLine(GpPt(5, 5), GpPt(6, 6));
    EXPECT_EQ(CountStarts(a), 2);
    ExpectRect(a.GetBounds(), 0, 0, 6, 6);
}

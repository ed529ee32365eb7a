#include "GdiPExtEnvelope.h"

#include "GdiPExtPolygon.h"
#include "ShapeTestSupport.h"

#include <cmath>
#include <limits>

namespace {

TShapePath RectanglePath(float X, float Y, float W, float H)
{
    TShapePath path;
    const TGPPointF p[] = {{X, Y}, {X + W, Y}, {X + W, Y + H}, {X, Y + H}};
    path.AddLines(p, 4);
    path.CloseFigure();
    return path;
}

// Nearest output point to Target, after mapping, for paths whose points are kept in order.
TGPPointF MappedPointNear(const TShapePath &Path, float X)
{
    TGPPointF best = Path.Points().front();
    for (const TGPPointF &p : Path.Points())
        if (std::fabs(p.X - X) < std::fabs(best.X - X))
            best = p;
    return best;
}

// Top edge: a quadratic from (0, 0) bowing up to its control point (0.5, -0.5); the rest
// of the box straight.
void BuildBowedBox(TGPExtPolygon &Outline)
{
    Outline.Add(std::make_unique<TGPPolyBezier3Part>(GpPt(0, 0), GpPt(0.5f, -0.5f), GpPt(1, 0), &Outline));
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 0), GpPt(1, 1), &Outline));
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 1), GpPt(0, 1), &Outline));
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1), GpPt(0, 0), &Outline));
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({0});
    Outline.SetBLParts({2});
    Outline.UpdatePath(1);
}

} // namespace

TEST(GdiPExtEnvelopeTest, SegmentsResampleAtUnitSteps)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        TGPPointF P, Q;
        std::vector<TGPPointF> Expected;
    };
    const Case cases[] = {
        {{0, 0}, {2.5f, 1}, {{0, 0}, {1, 0.4f}, {2, 0.8f}}},
        {{0, 0}, {0, 3}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {{3, 1}, {0, 1}, {{3, 1}, {2, 1}, {1, 1}, {0, 1}}},
        {{0, 2}, {0, 0.5f}, {{0, 2}, {0, 1}}},
        {{1, 1}, {1.5f, 9}, {{1, 1}}},
        {{0, 0}, {1e30f, 0}, {{0, 0}, {1e30f, 0}}},
    };
    for (const Case &c : cases) {
        TPointFDynArray out;
        ResampleSegment(c.P, c.Q, out);
        ASSERT_EQ(out.size(), c.Expected.size()) << c.Q.X << ", " << c.Q.Y;
        for (size_t i = 0; i < out.size(); ++i)
            ExpectPoint(out[i], c.Expected[i].X, c.Expected[i].Y);
    }
    TPointFDynArray broken;
    ResampleSegment(GpPt(0, 0), GpPt(nan, 5), broken);
    EXPECT_EQ(broken.size(), 2u);
}

TEST(GdiPExtEnvelopeTest, ResamplingKeepsFiguresClosesAndCurves)
{
    TShapePath source = RectanglePath(0, 0, 3, 2);
    source.SetMarker();
    source.StartFigure();
    source.AddBezier(GpPt(10, 0), GpPt(11, 1), GpPt(12, 1), GpPt(13, 0));
    const TShapePath out = ResamplePath(source);
    const auto &t = out.Types();
    // 3 + 2 + 3 + 2 unit steps around the rectangle, back at its start, then the Bezier.
    ASSERT_EQ(out.Count(), 11 + 4);
    EXPECT_EQ(t[0], TShapePath::TypeStart);
    ExpectPoint(out.Points()[10], 0, 0);
    EXPECT_EQ(t[10], TShapePath::TypeLine | TShapePath::TypeClose | TShapePath::TypeMarker);
    EXPECT_EQ(t[11], TShapePath::TypeStart);
    EXPECT_EQ(t[14], TShapePath::TypeBezier);
    ExpectPoint(out.Points()[13], 12, 1);
}

TEST(GdiPExtEnvelopeTest, EdgeLookupClampsInsteadOfJumpingToZero)
{
    const TPointFDynArray edge = {{100, 50}, {150, 40}, {150, 30}, {200, 60}};
    struct Case
    {
        float F;
        float Expected;
    };
    const Case cases[] = {
        {0, 50},     {0.25f, 45}, {0.5f, 40},
        {0.75f, 45}, {1, 60},     {-0.5f, 60}, // extrapolates the first segment
        {1.5f, 60},                            // past the last point: the edge's end, not 0
    };
    for (const Case &c : cases)
        EXPECT_NEAR(EdgeLookup(edge, 100, c.F, false), c.Expected, 1e-4) << c.F;
    // An edge without extent answers its ends.
    EXPECT_EQ(EdgeLookup(edge, 0, 0.5f, false), 60);
    EXPECT_EQ(EdgeLookup({{5, 0}, {7, 10}, {9, 20}}, 20, 0.5f, true), 7);
    EXPECT_EQ(EdgeLookup({{5, 0}, {9, 20}}, 20, 0.25f, true), 6);
}

TEST(GdiPExtEnvelopeTest, NoDeformKindCopiesThePath)
{
    TGPExtPolygons shape;
    TGPExtPolygon outline(&shape, esfRectangle, 0, 0, 0, 0);
    const TShapePath source = RectanglePath(10, 10, 30, 20);
    TShapePath out;
    out.AddLine(GpPt(1, 1), GpPt(2, 2));
    EXPECT_FALSE(outline.DeformPath(TGPRectF{0, 0, 100, 50}, source, out));
    ASSERT_EQ(out.Count(), source.Count());
    for (int32_t i = 0; i < out.Count(); ++i) {
        ExpectPoint(out.Points()[size_t(i)], source.Points()[size_t(i)].X, source.Points()[size_t(i)].Y, 0);
        EXPECT_EQ(out.Types()[size_t(i)], source.Types()[size_t(i)]);
    }

    // A kind whose edges are missing draws undeformed as well.
    TGPExtPolygon bare(&shape);
    bare.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 0), GpPt(1, 0), &bare));
    bare.SetDeformKind(edkBoth);
    bare.SetTLParts({0});
    EXPECT_FALSE(bare.DeformPath(TGPRectF{0, 0, 100, 50}, source, out));
    EXPECT_EQ(out.Count(), source.Count());
}

TEST(GdiPExtEnvelopeTest, StraightBoxMapsEveryPointOntoItself)
{
    for (TGPExtDeformKind kind : {edkHorz, edkVert, edkBoth}) {
        SCOPED_TRACE(int(kind));
        TGPExtPolygons shape;
        TGPExtPolygon outline(&shape, esfRectangle, 0, 0, 0, 0);
        outline.SetDeformKind(kind);
        const TGPRectF rect{20, 10, 100, 50};
        TShapePath source = RectanglePath(30, 20, 40, 10);
        source.AddLine(GpPt(80, 15), GpPt(110, 55));
        TShapePath out;
        EXPECT_TRUE(outline.DeformPath(rect, source, out));
        const TShapePath expected = ResamplePath(source);
        ASSERT_EQ(out.Count(), expected.Count());
        for (int32_t i = 0; i < out.Count(); ++i)
            ExpectPoint(out.Points()[size_t(i)], expected.Points()[size_t(i)].X,
                        expected.Points()[size_t(i)].Y, 1e-3f);
        EXPECT_TRUE(out.Types().back() & TShapePath::TypeMarker);
    }
}

TEST(GdiPExtEnvelopeTest, BowedTopEdgeLiftsTheTopOnly)
{
    TGPExtPolygons shape;
    TGPExtPolygon outline(&shape);
    BuildBowedBox(outline);
    const TGPRectF rect{0, 100, 100, 100};
    TShapePath top, bottom;
    top.AddLine(GpPt(0, 100), GpPt(100, 100));
    bottom.AddLine(GpPt(0, 200), GpPt(100, 200));
    TShapePath outTop, outBottom;
    ASSERT_TRUE(outline.DeformPath(rect, top, outTop));
    ASSERT_TRUE(outline.DeformPath(rect, bottom, outBottom));
    // The cubic (Ps, SP, SP, Pe) peaks at 3/4 of the control point's height: 37.5 units up.
    EXPECT_NEAR(MappedPointNear(outTop, 50).Y, 100 - 37.5f, 0.2f);
    EXPECT_NEAR(MappedPointNear(outTop, 0).Y, 100, 0.2f);
    EXPECT_NEAR(MappedPointNear(outBottom, 50).Y, 200, 1e-3f);

    // Text overhanging the box on the right stays on the edge's end, not at y = 0.
    TShapePath overhang;
    overhang.AddLine(GpPt(120, 100), GpPt(120, 100));
    TShapePath outOverhang;
    outline.DeformPath(rect, overhang, outOverhang);
    EXPECT_NEAR(outOverhang.Points().front().Y, 100, 0.2f);
}

TEST(GdiPExtEnvelopeTest, BulgingRightEdgeWidensTheRightSideOnly)
{
    TGPExtPolygons shape;
    TGPExtPolygon outline(&shape);
    outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 0), GpPt(1, 0), &outline));
    outline.Add(std::make_unique<TGPPolyBezier3Part>(GpPt(1, 0), GpPt(1.5f, 0.5f), GpPt(1, 1), &outline));
    outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 1), GpPt(0, 1), &outline));
    outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1), GpPt(0, 0), &outline));
    outline.SetDeformKind(edkVert);
    outline.SetRLParts({1});
    outline.SetLLParts({3});
    outline.UpdatePath(1);
    const TGPRectF rect{0, 0, 100, 100};
    struct Case
    {
        TGPPointF In, Out;
    };
    // The cubic (Ps, SP, SP, Pe) reaches 3/4 of the way to its control point: 37.5 units.
    const Case cases[] = {
        {{100, 50}, {137.5f, 50}}, {{0, 50}, {0, 50}}, {{50, 50}, {68.75f, 50}}, {{100, 0}, {100, 0}}};
    for (const Case &c : cases) {
        TShapePath in, out;
        in.AddLine(c.In, c.In);
        ASSERT_TRUE(outline.DeformPath(rect, in, out));
        ExpectPoint(out.Points().front(), c.Out.X, c.Out.Y, 0.2f);
    }
}

TEST(GdiPExtEnvelopeTest, DiamondSidesStayAtTheCorners)
{
    TGPExtPolygons shape;
    TGPExtPolygon diamond(&shape);
    diamond.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 0.5f), GpPt(0.5f, 0), &diamond));
    diamond.Add(std::make_unique<TGPPolyLinePart>(GpPt(0.5f, 0), GpPt(1, 0.5f), &diamond));
    diamond.Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 0.5f), GpPt(0.5f, 1), &diamond));
    diamond.Add(std::make_unique<TGPPolyLinePart>(GpPt(0.5f, 1), GpPt(0, 0.5f), &diamond));
    diamond.SetDeformKind(edkHorz);
    diamond.SetTLParts({0, 1});
    diamond.SetBLParts({2, 3});
    diamond.UpdatePath(1);
    const TGPRectF rect{0, 0, 100, 100};
    for (float y : {0.0f, 30.0f, 100.0f}) {
        TShapePath left, right;
        left.AddLine(GpPt(0, y), GpPt(0, y));
        right.AddLine(GpPt(100, y), GpPt(100, y));
        TShapePath outLeft, outRight;
        diamond.DeformPath(rect, left, outLeft);
        diamond.DeformPath(rect, right, outRight);
        ExpectPoint(outLeft.Points().front(), 0, 50, 1e-3f);
        ExpectPoint(outRight.Points().front(), 100, 50, 1e-3f);
    }
    // The middle of the text box goes to the diamond's middle.
    TShapePath centre;
    centre.AddLine(GpPt(50, 0), GpPt(50, 0));
    TShapePath outCentre;
    diamond.DeformPath(rect, centre, outCentre);
    ExpectPoint(outCentre.Points().front(), 50, 0, 1e-3f);
}

TEST(GdiPExtEnvelopeTest, TextRectangleFromEdges)
{
    TGPExtPolygons shape;
    TGPExtPolygon none(&shape);
    none.Add(std::make_unique<TGPPolyLinePart>(GpPt(0.2f, 0.2f), GpPt(0.8f, 0.2f), &none));
    none.InnerRectFromEdges();
    ExpectRect(none.InnerRect(), 0, 0, 1, 1);

    TGPExtPolygon bowed(&shape);
    BuildBowedBox(bowed);
    bowed.SetRLParts({1});
    bowed.SetLLParts({3});
    bowed.InnerRectFromEdges();
    // The top sits at the innermost point of the top edge: its ends at y = 0.
    ExpectRect(bowed.InnerRect(), 0, 0, 1, 1);

    TGPExtPolygon inward(&shape);
    inward.Add(std::make_unique<TGPPolyBezier3Part>(GpPt(0, 0), GpPt(0.5f, 0.4f), GpPt(1, 0), &inward));
    inward.Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 0), GpPt(0.9f, 1), &inward));
    inward.Add(std::make_unique<TGPPolyLinePart>(GpPt(0.9f, 1), GpPt(0, 1), &inward));
    inward.SetTLParts({0});
    inward.SetRLParts({1});
    inward.InnerRectFromEdges();
    EXPECT_NEAR(inward.InnerRect().Y, 0.3f, 0.05f);
    EXPECT_NEAR(inward.InnerRect().X + inward.InnerRect().Width, 0.9f, 1e-6f);
}

#include "GdiPExtPolygon.h"

#include "ShapeTestSupport.h"

#include <cmath>
#include <limits>

namespace {

constexpr float Cos45 = 0.70710678f;

double DistanceFromCentre(const TGPPointF &P)
{
    return std::hypot(P.X - 0.5, P.Y - 0.5);
}

double AngleOf(const TGPPointF &P)
{
    return std::atan2(P.Y - 0.5, P.X - 0.5) * 180 / M_PI;
}

// Four straight quadratic sides clockwise from (0, 0), as the bent rectangles have them.
void AddQuadraticBox(TGPExtPolygon &Outline)
{
    const TGPPointF c[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        Outline.Add(std::make_unique<TGPPolyBezier3Part>(c[i], c[(i + 1) % 4], &Outline));
    Outline.UpdatePath(1);
}

const TGPPolyBezier3Part &Quadratic(const TGPExtPolygon &Outline, int Index)
{
    return static_cast<const TGPPolyBezier3Part &>(*Outline.Part(Index));
}

bool AllFinite(const TShapePath &Path)
{
    for (const TGPPointF &p : Path.Points())
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    return true;
}

} // namespace

TEST(GdiPExtGeneratorsTest, RoundRectCornersFollowTheirValues)
{
    TGPExtPolygons shape;
    {
        TGPExtPolygon square(&shape, 0, 0, 0, 0);
        square.MakeRoundRect(true);
        ASSERT_EQ(square.PartCount(), 8);
        for (int i = 1; i < 8; i += 2) {
            EXPECT_EQ(square.Part(i)->PartType(), pptBezier4);
            ExpectPoint(square.Part(i)->Ps(), square.Part(i)->Pe().X, square.Part(i)->Pe().Y);
        }
        ExpectRect(square.Bounds(), 0, 0, 1, 1);
        ExpectRect(square.InnerRect(), 0, 0, 1, 1);
    }
    {
        TGPExtPolygon round(&shape, 1, 1, 1, 1);
        round.MakeRoundRect(true);
        const TGPPointF mids[] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
        for (int i = 0; i < 4; ++i) {
            ExpectPoint(round.Part(2 * i)->Ps(), mids[i].X, mids[i].Y);
            ExpectPoint(round.Part(2 * i)->Pe(), mids[i].X, mids[i].Y);
        }
        for (const TGPPointF &p : round.Path().Points())
            EXPECT_LE(DistanceFromCentre(p), 0.5 * std::sqrt(2.0) + 1e-6);
    }
    {
        TGPExtPolygon oneCorner(&shape, 0.4f, 0, 0, 0);
        oneCorner.MakeRoundRect(true);
        ExpectPoint(oneCorner.Part(0)->Ps(), 0.2f, 0);
        ExpectPoint(oneCorner.Part(7)->Ps(), 0, 0.2f);
        ExpectPoint(oneCorner.Part(2)->Ps(), 1, 0);
        const float c = 0.2f - 0.2f * Cos45;
        ExpectRect(oneCorner.InnerRect(), c, c, 1 - c, 1 - c);
    }
}

TEST(GdiPExtGeneratorsTest, PartialAndInvertedRoundRects)
{
    TGPExtPolygons shape;
    TGPExtPolygon first(&shape, 0.4f, 0.4f, 0.2f, 0.2f);
    first.MakeRoundRect1(true);
    ASSERT_EQ(first.PartCount(), 6);
    ExpectPoint(first.Part(0)->Ps(), 0.2f, 0);
    ExpectPoint(first.Part(3)->Ps(), 0.9f, 1);
    ExpectRect(first.InnerRect(), 0.2f - 0.2f * Cos45, 0.2f - 0.2f * Cos45,
               0.9f + 0.1f * Cos45 - (0.2f - 0.2f * Cos45), 0.9f + 0.1f * Cos45 - (0.2f - 0.2f * Cos45));

    TGPExtPolygon second(&shape, 0, 0.4f, 0, 0.2f);
    second.MakeRoundRect2(true);
    ASSERT_EQ(second.PartCount(), 6);
    ExpectPoint(second.Part(0)->Pe(), 0.8f, 0);
    ExpectPoint(second.Part(4)->Ps(), 0.1f, 1);

    TGPExtPolygon inverted(&shape, 0.4f, 0.4f, 0.4f, 0.4f);
    inverted.MakeInvRoundRect(true);
    ASSERT_EQ(inverted.PartCount(), 8);
    // The corner arcs bend inwards: their handles lie inside the box, away from the corner.
    const auto &arc = static_cast<const TGPPolyBezier4Part &>(*inverted.Part(1));
    ExpectPoint(arc.SP1(), 0.8f, TGPExtPolygon::Kappa * 0.2f);
    ExpectPoint(arc.SP2(), 1 - TGPExtPolygon::Kappa * 0.2f, 0.2f);
    ExpectRect(inverted.InnerRect(), 0.2f * Cos45, 0.2f * Cos45, 1 - 0.4f * Cos45, 1 - 0.4f * Cos45);
}

TEST(GdiPExtGeneratorsTest, RegularPolygonRunsClockwiseFromBottom)
{
    TGPExtPolygons shape;
    TGPExtPolygon rhombus(&shape);
    rhombus.MakeRegularPolygon(4, 0);
    ASSERT_EQ(rhombus.PartCount(), 4);
    const TGPPointF corners[] = {{0.5f, 1}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rhombus.Part(i)->PartType(), pptBezier3);
        ExpectPoint(rhombus.Part(i)->Ps(), corners[i].X, corners[i].Y);
        ExpectPoint(rhombus.Part(i)->Pe(), corners[(i + 1) % 4].X, corners[(i + 1) % 4].Y);
        ExpectPoint(Quadratic(rhombus, i).SP(), (corners[i].X + corners[(i + 1) % 4].X) / 2,
                    (corners[i].Y + corners[(i + 1) % 4].Y) / 2);
    }
    rhombus.InnerRectFromParts(1, 3);
    ExpectRect(rhombus.InnerRect(), 0.25f, 0.25f, 0.5f, 0.5f);
}

TEST(GdiPExtGeneratorsTest, StarHasOuterAndInnerPoints)
{
    TGPExtPolygons shape;
    TGPExtPolygon star(&shape);
    star.SetDellung(0.7f);
    star.MakeStar(5, 0);
    ASSERT_EQ(star.PartCount(), 10);
    ExpectPoint(star.Part(0)->Ps(), 0.5f, 0);
    const double a = -54 * M_PI / 180;
    ExpectPoint(star.Part(0)->Pe(), float(0.5 + 0.25 * std::cos(a)), float(0.5 + 0.25 * std::sin(a)));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(star.Part(i)->PartType(), pptLine);
        EXPECT_NEAR(DistanceFromCentre(star.Part(i)->Pe()), i % 2 == 0 ? 0.25 : 0.5, 1e-6);
    }
    const float d = 0.25f * Cos45;
    ExpectRect(star.InnerRect(), 0.5f - d, 0.5f - d, 2 * d, 2 * d);
}

TEST(GdiPExtGeneratorsTest, GearWheelAndSawBladeTeeth)
{
    TGPExtPolygons shape;
    TGPExtPolygon gear(&shape);
    gear.SetDellung(0.5f);
    gear.MakeGearWheel(8, 0);
    ASSERT_EQ(gear.PartCount(), 32);
    for (int i = 0; i < 32; ++i) {
        // Tooth tops on the outer circle, gap floors on the root circle of radius 0.35.
        const int step = i % 4;
        EXPECT_NEAR(DistanceFromCentre(gear.Part(i)->Ps()), step <= 1 ? 0.5 : 0.35, 1e-6) << i;
        EXPECT_NEAR(DistanceFromCentre(gear.Part(i)->Pe()), step == 0 || step == 3 ? 0.5 : 0.35, 1e-6) << i;
        ExpectPoint(gear.Part(i)->Pe(), gear.Part((i + 1) % 32)->Ps().X, gear.Part((i + 1) % 32)->Ps().Y);
    }
    // The first tooth top is centred on the top; its gap floor half a pitch (22.5 degrees) later.
    TGPPointF top, floor;
    PartMidPoint(*gear.Part(0), top);
    PartMidPoint(*gear.Part(2), floor);
    EXPECT_NEAR(AngleOf(top), -90, 1e-3);
    EXPECT_NEAR(AngleOf(floor), -67.5, 1e-3);
    const float d = 0.35f * Cos45;
    ExpectRect(gear.InnerRect(), 0.5f - d, 0.5f - d, 2 * d, 2 * d);

    TGPExtPolygon saw(&shape);
    saw.SetDellung(0.4f);
    saw.MakeSawBlade(10, 0);
    ASSERT_EQ(saw.PartCount(), 40);
    PartMidPoint(*saw.Part(2), floor);
    PartMidPoint(*saw.Part(4), top);
    // The floor after a tooth lies right below the next tooth top.
    EXPECT_NEAR(AngleOf(floor), AngleOf(top), 1e-3);
    EXPECT_NEAR(DistanceFromCentre(saw.Part(2)->Ps()), 0.4, 1e-6);
}

TEST(GdiPExtGeneratorsTest, BentRectanglesMoveOnlyTheirSides)
{
    TGPExtPolygons concave(esfRectHKoncav);
    TGPExtPolygon sides(&concave);
    AddQuadraticBox(sides);
    sides.InnerRectFromPoints(GpPt(0.1f, 0.1f), GpPt(0.9f, 0.9f));
    sides.SetValue2(50);
    ExpectPoint(Quadratic(sides, 1).SP(), 0.75f, 0.5f);
    ExpectPoint(Quadratic(sides, 3).SP(), 0, 0.5f);
    ExpectPoint(Quadratic(sides, 0).SP(), 0.5f, 0);
    // The text rectangle stays as the builder made it.
    ExpectRect(sides.InnerRect(), 0.1f, 0.1f, 0.8f, 0.8f);
    EXPECT_NEAR(sides.Path().Points()[5].X, 0.75f, 1e-6);

    TGPExtPolygons convex(esfRectKonvex);
    TGPExtPolygon bulges(&convex);
    AddQuadraticBox(bulges);
    bulges.SetAlterValues(20, 40, 60, 80);
    const TGPPointF corners[] = {{0.4f, 0.1f}, {0.8f, 0.1f}, {0.8f, 0.7f}, {0.4f, 0.7f}};
    for (int i = 0; i < 4; ++i) {
        ExpectPoint(bulges.Part(i)->Ps(), corners[i].X, corners[i].Y);
        ExpectPoint(bulges.Part(i)->Pe(), corners[(i + 1) % 4].X, corners[(i + 1) % 4].Y);
    }

    // A value that is no number is not taken, so no point becomes one.
    bulges.SetValue2(std::nanf(""));
    bulges.SetAlterValues(std::numeric_limits<float>::infinity());
    EXPECT_EQ(bulges.Value2(), 0.4f);
    EXPECT_TRUE(AllFinite(bulges.Path()));
}

TEST(GdiPExtGeneratorsTest, RebuildChecksThePartsItBends)
{
    // Sides of another kind than expected, or too few of them, are left alone.
    TGPExtPolygons concave(esfRectKoncav);
    TGPExtPolygon lines(&concave, esfRectangle, 0, 0, 0, 0);
    lines.SetAlterValues(50);
    ExpectPoint(lines.Part(1)->Ps(), 1, 0);
    ExpectPoint(lines.Part(1)->Pe(), 1, 1);

    TGPExtPolygons convex(esfRectHKonvex);
    TGPExtPolygon two(&convex);
    two.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 0), GpPt(1, 0), &two));
    two.Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 0), GpPt(0, 0), &two));
    two.SetAlterValues(40);
    ASSERT_EQ(two.PartCount(), 2);
    ExpectPoint(two.Part(0)->Ps(), 0.2f, 0);
    ExpectPoint(two.Part(1)->Pe(), 0.8f, 1);
}

TEST(GdiPExtGeneratorsTest, RebuildByShapeNumber)
{
    // Numbers outside the parametric groups keep their parts; only the values change.
    for (int number : {esfUserForm, esfRectangle, esfKreuz03, esfZahnrad8}) {
        SCOPED_TRACE(number);
        TGPExtPolygons shape(static_cast<TGPExtShapeForm>(number));
        TGPExtPolygon outline(&shape);
        outline.MakeRegularPolygon(6, 0);
        outline.UpdatePath(1);
        const std::vector<TGPPointF> before = outline.Path().Points();
        outline.SetAlterValues(10, 20, 30, 40);
        EXPECT_EQ(outline.Value2(), 0.2f);
        EXPECT_EQ(outline.Value4(), 0.4f);
        ASSERT_EQ(outline.Path().Points().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            ExpectPoint(outline.Path().Points()[i], before[i].X, before[i].Y, 0);
    }

    // A rounded rectangle is made anew with the same parts and edges.
    TGPExtPolygons rounded(esfRoundRect);
    TGPExtPolygon outline(&rounded, 0.2f, 0.2f, 0.2f, 0.2f);
    outline.MakeRoundRect(false);
    outline.SetDeformKind(edkHorz);
    outline.SetTLParts({7, 0, 1});
    outline.SetBLParts({3, 4, 5});
    outline.UpdatePath(1);
    const TGPPolyBasisPart *oldFirst = outline.Part(0);
    outline.SetAlterValues(60);
    ASSERT_EQ(outline.PartCount(), 8);
    EXPECT_NE(outline.Part(0), oldFirst);
    EXPECT_EQ(outline.Value1(), 0.6f);
    EXPECT_EQ(outline.Value3(), 0.6f);
    ExpectPoint(outline.Part(0)->Ps(), 0.3f, 0);
    ExpectPoint(outline.Part(4)->Pe(), 0.3f, 1);
    const float c = 0.3f - 0.3f * Cos45;
    ExpectRect(outline.InnerRect(), c, c, 1 - 2 * c, 1 - 2 * c);
    EXPECT_EQ(outline.DeformKind(), edkHorz);
    EXPECT_EQ(outline.TLParts(), (TIntegerDynArray{7, 0, 1}));
    ExpectPoint(outline.Path().Points()[0], 0.3f, 0);
}

TEST(GdiPExtGeneratorsTest, PolygonSidesBendAndStraightenAgain)
{
    TGPExtPolygons shape(esfSechseckH);
    TGPExtPolygon hexagon(&shape);
    hexagon.MakeRegularPolygon(6, 0);
    hexagon.SetValue1(50);
    for (int i = 0; i < 6; ++i) {
        TGPPointF mid;
        PartMidPoint(*hexagon.Part(i), mid);
        ExpectPoint(Quadratic(hexagon, i).SP(), 0.5f + 0.5f * (mid.X - 0.5f), 0.5f + 0.5f * (mid.Y - 0.5f));
    }
    hexagon.SetValue1(0);
    for (int i = 0; i < 6; ++i) {
        TGPPointF mid;
        PartMidPoint(*hexagon.Part(i), mid);
        ExpectPoint(Quadratic(hexagon, i).SP(), mid.X, mid.Y);
    }
}

TEST(GdiPExtGeneratorsTest, StarInnerPointsFollowTheValueEvenThroughTheCentre)
{
    TGPExtPolygons shape(esfStern05);
    TGPExtPolygon star(&shape);
    star.SetDellung(0.7f);
    star.MakeStar(5, 0);
    std::vector<double> angles;
    for (int i = 0; i < 10; i += 2)
        angles.push_back(AngleOf(star.Part(i)->Pe()));

    star.SetValue1(20);
    for (int i = 0; i < 10; ++i) {
        const TGPPointF inner = i % 2 == 0 ? star.Part(i)->Pe() : star.Part(i)->Ps();
        EXPECT_NEAR(DistanceFromCentre(inner), 0.4, 1e-6);
    }

    // 100 % puts the inner points on the centre; from there they go out on their own rays.
    star.SetValue1(100);
    EXPECT_NEAR(DistanceFromCentre(star.Part(0)->Pe()), 0, 1e-6);
    EXPECT_TRUE(AllFinite(star.Path()));
    star.SetValue1(50);
    for (int i = 0; i < 10; i += 2) {
        EXPECT_NEAR(DistanceFromCentre(star.Part(i)->Pe()), 0.25, 1e-6);
        EXPECT_NEAR(AngleOf(star.Part(i)->Pe()), angles[size_t(i / 2)], 1e-3);
        ExpectPoint(star.Part(i + 1)->Ps(), star.Part(i)->Pe().X, star.Part(i)->Pe().Y);
    }
    EXPECT_TRUE(AllFinite(star.Path()));
}

/*
 * Checks two catalogue shapes, a ship's wheel and a looped square, as cubic curves and straight
 * lines in a unit square whose y grows downwards. Shape registration runs before the first test,
 * and each test builds its own shape and reads its outlines by zero-based index, while failure
 * messages count outlines from 1. One outline of each kind is compared with literal coordinates;
 * its copies are then compared with it under turns and mirrors, so an edit to that first outline
 * must be carried into the copies. Extents, radii, handle lengths and the clearance between
 * outlines are bounded separately.
 */
#include "CatalogueShapeFacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace catalogue_shape_facts;

namespace {

// The catalogue is registered once for the whole suite, before any test body runs, so the tests
// can call BuildShape straight away and in any order.
class CatalogueShipWheelLoopedSquareTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

TGPRectF PointBounds(const TGPExtPolygon &O)
{
    // The box starts inside out, at 1 for the minima and 0 for the maxima, so the first point in
    // the unit square sets all four edges. An outline without points would come back with origin
    // (1, 1) and size -1 by -1.
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    for (const TGPPointF &p : AllPoints(O)) {
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    // Callers get an origin and a size, so they must add the two to recover the right and bottom
    // edges, which brings in float rounding.
    return TGPRectF{x0, y0, x1 - x0, y1 - y0};
}

// The four turns and four mirrors of the square about the centre.
const catalogue_grid::TMap MirrorX = [](const TGPPointF &P) { return GpPt(1 - P.X, P.Y); };
const catalogue_grid::TMap MirrorY = [](const TGPPointF &P) { return GpPt(P.X, 1 - P.Y); };
const catalogue_grid::TMap HalfTurn = [](const TGPPointF &P) { return GpPt(1 - P.X, 1 - P.Y); };
// Swapping the coordinates keeps the corners (0, 0) and (1, 1) in place. Like each mirror, it
// reverses the direction in which an outline is walked, which is why the mirrors below are paired
// with Backwards = true.
const catalogue_grid::TMap Diagonal = [](const TGPPointF &P) { return GpPt(P.Y, P.X); };
const catalogue_grid::TMap AntiDiagonal = [](const TGPPointF &P) { return GpPt(1 - P.Y, 1 - P.X); };
// With y downwards this is counter-clockwise on screen: the right point (1, 0.5) goes to the top,
// (0.5, 0).
const catalogue_grid::TMap TurnLeft = [](const TGPPointF &P) { return GpPt(P.Y, 1 - P.X); };
// The opposite quarter turn: (1, 0.5) goes to the bottom, (0.5, 1). Turns keep the walking
// direction, so they go with Backwards = false.
const catalogue_grid::TMap TurnRight = [](const TGPPointF &P) { return GpPt(1 - P.Y, P.X); };

// Room for float rounding only. Coordinates are written to the thousandth, so a change of one last
// digit is a thousand times larger and still fails.
constexpr double Eps = 1e-6;

} // namespace

TEST_F(CatalogueShipWheelLoopedSquareTest, FirstOpeningsAndCentreAreBuiltAsWritten)
{
    // Index 0 is the wheel's contour, so Polygon(1) is the opening that the comments call outline
    // 2. The other openings are measured against it further down.
    const auto wheel = BuildShape(esfSteuerrad);
    ExpectOutlineIs(*wheel->Polygon(1),
                    "0.382,0.448 C 0.364,0.438 0.354,0.423 0.352,0.402 C 0.322,0.398 0.306,0.381 0.302,0.352 "
                    "C 0.281,0.349 0.265,0.339 0.255,0.321 C 0.228,0.362 0.21,0.406 0.201,0.453 "
                    "C 0.21,0.451 0.217,0.45 0.222,0.45 C 0.232,0.45 0.243,0.455 0.255,0.464 "
                    "C 0.267,0.455 0.279,0.45 0.291,0.45 C 0.302,0.45 0.314,0.455 0.326,0.464 "
                    "C 0.338,0.455 0.349,0.45 0.358,0.45 C 0.364,0.45 0.371,0.451 0.38,0.453 L 0.382,0.448");
    // The loop opening is a circle squared off at one corner: two straight sides meet at (0.7,
    // 0.3), and six curves lead around from (0.8, 0.3) to (0.7, 0.2).
    const auto square = BuildShape(esfSkandSymbol);
    ExpectOutlineIs(*square->Polygon(1),
                    "0.7,0.3 L 0.8,0.3 C 0.827,0.3 0.851,0.29 0.871,0.27 C 0.89,0.251 0.9,0.227 0.9,0.2 "
                    "C 0.9,0.173 0.89,0.15 0.871,0.13 C 0.851,0.111 0.827,0.101 0.8,0.101 "
                    "C 0.773,0.101 0.749,0.111 0.729,0.13 C 0.71,0.15 0.7,0.173 0.7,0.2 L 0.7,0.3");
    // The centre is 0.2 wide but 0.198 high, from 0.401 to 0.599. That thousandth on either side
    // is why the quarter turns of this shape need a wider tolerance than its mirrors.
    ExpectOutlineIs(*square->Polygon(5), "0.6,0.599 L 0.6,0.401 L 0.4,0.401 L 0.4,0.599 L 0.6,0.599");
}

// Every outline's points span the extent it is drawn with, to the thousandth.
TEST_F(CatalogueShipWheelLoopedSquareTest, OutlinesHaveTheirExtents)
{
    const struct
    {
        TGPExtShapeForm Form;
        int Outline;
        // These are the four edges, not an origin with a size.
        float X0, Y0, X1, Y1;
    } cases[] = {
        {esfSteuerrad, 0, 0, 0, 1, 1},
        {esfSteuerrad, 1, 0.201f, 0.321f, 0.382f, 0.464f},
        {esfSteuerrad, 2, 0.201f, 0.535f, 0.382f, 0.679f},
        {esfSteuerrad, 3, 0.321f, 0.618f, 0.464f, 0.799f},
        {esfSteuerrad, 4, 0.321f, 0.2f, 0.465f, 0.382f},
        {esfSteuerrad, 5, 0.433f, 0.433f, 0.567f, 0.567f},
        {esfSteuerrad, 6, 0.617f, 0.321f, 0.799f, 0.464f},
        {esfSteuerrad, 7, 0.618f, 0.535f, 0.799f, 0.679f},
        {esfSteuerrad, 8, 0.535f, 0.618f, 0.679f, 0.799f},
        {esfSteuerrad, 9, 0.535f, 0.2f, 0.679f, 0.382f},
        {esfSkandSymbol, 0, 0, 0, 1, 1},
        {esfSkandSymbol, 1, 0.7f, 0.101f, 0.9f, 0.3f},
        {esfSkandSymbol, 2, 0.1f, 0.7f, 0.3f, 0.899f},
        {esfSkandSymbol, 3, 0.1f, 0.101f, 0.3f, 0.3f},
        {esfSkandSymbol, 4, 0.7f, 0.7f, 0.9f, 0.899f},
        {esfSkandSymbol, 5, 0.4f, 0.401f, 0.6f, 0.599f},
    };
    for (const auto &c : cases) {
        const auto shape = BuildShape(c.Form);
        const TGPRectF b = PointBounds(*shape->Polygon(c.Outline));
        SCOPED_TRACE(testing::Message() << "shape " << int(c.Form) << " outline " << c.Outline + 1);
        // The left and top edges are coordinates taken over unchanged, so they can be compared
        // exactly. The other two have been through a subtraction and an addition and need Eps.
        EXPECT_EQ(b.X, c.X0);
        EXPECT_EQ(b.Y, c.Y0);
        EXPECT_NEAR(b.X + b.Width, c.X1, Eps);
        EXPECT_NEAR(b.Y + b.Height, c.Y1, Eps);
    }
}

// Each opening is outline 2 under a turn or mirror of the square, with its own part order;
// the right half's openings are the left half's mirrored.
TEST_F(CatalogueShipWheelLoopedSquareTest, WheelOpeningsAreImagesOfTheFirst)
{
    const auto wheel = BuildShape(esfSteuerrad);
    const struct
    {
        // Both are zero-based; the trace message adds 1. Outline Of is put through Map and held
        // against outline Image.
        int Of, Image;
        const catalogue_grid::TMap *Map;
        bool Backwards;
        // The offset between the part numbers of the two outlines, needed because a copy may start
        // at a different corner. An opening has 11 parts, so shifts run from 0 to 10.
        int Shift;
        // Both cases that end at index 7 allow 0.002, the others 0.001.
        double Tol;
    } cases[] = {
        {1, 2, &MirrorY, true, 9, 0.001},     {1, 3, &TurnLeft, false, 0, 0.001},
        {1, 4, &Diagonal, true, 9, 0.001},    {1, 6, &MirrorX, true, 10, 0.001},
        {1, 7, &HalfTurn, false, 10, 0.002},  {1, 8, &AntiDiagonal, true, 10, 0.001},
        {1, 9, &TurnRight, false, 10, 0.001}, {2, 7, &MirrorX, true, 10, 0.002},
        {3, 8, &MirrorX, true, 10, 0.001},    {4, 9, &MirrorX, true, 10, 0.001},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "outline " << c.Image + 1 << " from " << c.Of + 1);
        EXPECT_LE(Deviation(*wheel->Polygon(c.Of), *wheel->Polygon(c.Image), *c.Map, c.Backwards, c.Shift),
                  c.Tol + Eps);
    }
    // The cut at the hub is a straight part of its own, 0.005 to 0.006 long, 0.128 to 0.129
    // from the centre.
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) {
        // k leaves out index 0, the contour, and index 5, the axle hole, which have their own
        // checks in the next test.
        const TGPExtPolygon &o = *wheel->Polygon(k);
        int straight = 0;
        for (int i = 0; i < o.PartCount(); ++i) {
            if (o.Part(i)->PartType() != pptLine)
                continue;
            ++straight;
            const TGPPointF a = o.Part(i)->Ps(), b = o.Part(i)->Pe();
            // For outline 2 the cut runs from (0.38, 0.453) to (0.382, 0.448), so its length is
            // hypot(0.002, 0.005), about 0.0054. The extra 0.0005 is half a step of the last
            // written digit.
            EXPECT_GE(std::hypot(b.X - a.X, b.Y - a.Y), 0.005 - 0.0005) << k;
            EXPECT_LE(std::hypot(b.X - a.X, b.Y - a.Y), 0.006 + 0.0005) << k;
            for (const TGPPointF &e : {a, b}) {
                EXPECT_NEAR(std::hypot(e.X - 0.5, e.Y - 0.5), 0.1285, 0.001) << k;
            }
        }
        // Counting matters because the loop skips curves: an opening with no straight part would
        // otherwise pass without a single check.
        EXPECT_EQ(straight, 1) << k;
    }
}

TEST_F(CatalogueShipWheelLoopedSquareTest, WheelContourKeepsItsKnobsAndSymmetry)
{
    const auto wheel = BuildShape(esfSteuerrad);
    const TGPExtPolygon &c = *wheel->Polygon(0);
    // Stops the test here on a mismatch, since all that follows addresses parts by fixed numbers
    // up to 43. The 44 are 8 rim arcs, 4 axis knobs of 4 parts and 4 diagonal knobs of 5.
    ASSERT_EQ(c.PartCount(), 44);
    // The left neck of the bottom knob. From here the contour runs clockwise on screen, and every
    // part number below depends on this start.
    EXPECT_TRUE(SamePointBits(c.Part(0)->Ps(), GpPt(0.481f, 0.903f)));
    // The top knob from part 19 on, the upper left one from part 13 on, as drawn.
    const struct
    {
        int FirstPart;
        const char *Ends; // the neck, then every part's end
    } knobs[] = {{18, "0.481,0.097 0.45,0.05 0.5,0 0.549,0.05 0.519,0.097"},
                 {12, "0.201,0.229 0.179,0.232 0.132,0.182 0.182,0.132 0.232,0.18 0.228,0.201"}};
    for (const auto &k : knobs) {
        const std::vector<TGPPointF> ends = PointList(k.Ends);
        // Entry 0 is where the first part starts, and entry i is where part FirstPart + i - 1
        // ends. For the top knob, entry 4 is the end of part 21, where rim arc 22 begins.
        EXPECT_TRUE(SamePointBits(c.Part(k.FirstPart)->Ps(), ends[0])) << k.FirstPart;
        for (size_t i = 1; i < ends.size(); ++i)
            EXPECT_TRUE(SamePointBits(c.Part(k.FirstPart + int(i) - 1)->Pe(), ends[i]))
                << k.FirstPart << " " << i;
    }
    // The arcs above the side knobs meet them vertically.
    EXPECT_TRUE(SamePointBits(PartPoints(*c.Part(11))[1], GpPt(0.097f, 0.389f)));
    // Part 11 leaves the left knob, so its second point sets the direction there; part 28 arrives
    // at the right knob, so here it is the third.
    EXPECT_TRUE(SamePointBits(PartPoints(*c.Part(28))[2], GpPt(0.904f, 0.389f)));
    // The box is touched only at the four axis knobs' tips.
    std::set<std::pair<float, float>> touching;
    for (int i = 0; i < 44; ++i) {
        const TGPPointF e = c.Part(i)->Pe();
        // Exact comparison is intended: a tip at 0.999 would not reach the box. The set drops
        // repeats and sorts, so the order of the expected points doesn't matter.
        if (e.X == 0 || e.X == 1 || e.Y == 0 || e.Y == 1)
            touching.insert({e.X, e.Y});
    }
    EXPECT_EQ(touching, (std::set<std::pair<float, float>>{{0.5f, 0}, {0, 0.5f}, {1, 0.5f}, {0.5f, 1}}));
    // Every neck point lies 0.4034 to 0.4045 from the centre; the rim arcs between them.
    const int rimArcs[] = {0, 6, 11, 17, 22, 28, 33, 39};
    for (int i : rimArcs) {
        for (const TGPPointF &e : {c.Part(i)->Ps(), c.Part(i)->Pe()}) {
            // For example the neck point (0.481, 0.903) gives hypot(0.019, 0.403), about 0.4035.
            const double r = std::hypot(e.X - 0.5, e.Y - 0.5);
            EXPECT_GE(r, 0.4034 - 0.0005) << i;
            EXPECT_LE(r, 0.4045 + 0.0005) << i;
        }
        // About 39.5 degrees of the rim's outer circle, handles 0.091 to 0.103.
        const std::vector<TGPPointF> p = PartPoints(*c.Part(i));
        // Evaluates the cubic at 21 evenly spaced parameters, both ends included, because correct
        // end points alone would not show an arc that sags or bulges between them.
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0, u = 1 - t;
            const double x =
                u * u * u * p[0].X + 3 * u * u * t * p[1].X + 3 * u * t * t * p[2].X + t * t * t * p[3].X;
            const double y =
                u * u * u * p[0].Y + 3 * u * u * t * p[1].Y + 3 * u * t * t * p[2].Y + t * t * t * p[3].Y;
            EXPECT_GE(std::hypot(x - 0.5, y - 0.5), 0.4034 - 0.0005) << i;
            EXPECT_LE(std::hypot(x - 0.5, y - 0.5), 0.4071) << i;
        }
        // A handle is the distance from an end to its neighbouring control point. A circular arc
        // of 39.5 degrees at radius 0.404 would have 4/3 * tan(9.875 degrees) * 0.404, about
        // 0.094.
        for (const double handle :
             {std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y), std::hypot(p[2].X - p[3].X, p[2].Y - p[3].Y)}) {
            EXPECT_GE(handle, 0.091 - Eps) << i;
            EXPECT_LE(handle, 0.103 + Eps) << i;
        }
    }
    // Mirror image in x = 0.5 within 0.001; the other symmetries of the square within 0.002,
    // except the rim arcs' control points, within 0.005.
    EXPECT_LE(Deviation(c, c, MirrorX, true, 39), 0.001 + Eps);
    const struct
    {
        const catalogue_grid::TMap *Map;
        bool Backwards;
        int Shift;
    } symmetries[] = {{&MirrorY, true, 17},   {&HalfTurn, false, 22}, {&TurnRight, false, 33},
                      {&TurnLeft, false, 11}, {&Diagonal, true, 28},  {&AntiDiagonal, true, 6}};
    for (const auto &s : symmetries) {
        for (int i = 0; i < 44; ++i) {
            // Finds the part j that should land on part i. Adding 44 before the second remainder
            // is needed because % keeps the sign: for shift 17 and part 20, -3 becomes 41, the
            // bottom knob's counterpart.
            const int j = s.Backwards ? ((s.Shift - i) % 44 + 44) % 44 : (i + s.Shift) % 44;
            std::vector<TGPPointF> a = PartPoints(*c.Part(j));
            const std::vector<TGPPointF> b = PartPoints(*c.Part(i));
            // A mirrored part runs from its end to its start, so its points are turned round
            // before they are compared one by one.
            if (s.Backwards)
                std::reverse(a.begin(), a.end());
            const bool rim = std::find(std::begin(rimArcs), std::end(rimArcs), i) != std::end(rimArcs);
            for (size_t k = 0; k < 4; ++k) {
                // Only the two inner points of a rim arc get the wider limit; its ends must still
                // agree within 0.002.
                const double tol = rim && (k == 1 || k == 2) ? 0.005 : 0.002;
                const TGPPointF m = (*s.Map)(a[k]);
                EXPECT_NEAR(m.X, b[k].X, tol + Eps) << "shift " << s.Shift << " part " << i << " point " << k;
                EXPECT_NEAR(m.Y, b[k].Y, tol + Eps) << "shift " << s.Shift << " part " << i << " point " << k;
            }
        }
    }
    // The axle hole: eight arcs through the axis and diagonal points, from the bottom.
    const TGPExtPolygon &axle = *wheel->Polygon(5);
    // Runs counter-clockwise on screen, against the direction of the contour.
    const std::vector<TGPPointF> axlePoints =
        PointList("0.5,0.567 0.548,0.548 0.567,0.5 0.548,0.453 0.5,0.433 0.453,0.453 0.433,0.5 0.453,0.548");
    for (int i = 0; i < 8; ++i) {
        const std::vector<TGPPointF> p = PartPoints(*axle.Part(i));
        EXPECT_TRUE(SamePointBits(p[0], axlePoints[size_t(i)])) << i;
        // A circle of radius 0.067 cut into eight arcs has handles of about 0.0178, which lies
        // within the allowed 0.0175 to 0.0195.
        EXPECT_NEAR(std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y), 0.0185, 0.001) << i;
        EXPECT_NEAR(std::hypot(p[2].X - p[3].X, p[2].Y - p[3].Y), 0.0185, 0.001) << i;
    }
}

TEST_F(CatalogueShipWheelLoopedSquareTest, LoopedSquareLoopsAndContour)
{
    const auto square = BuildShape(esfSkandSymbol);
    // Opening 3 is the half turn of opening 2 exactly, 4 and 5 its quarter turns within 0.001;
    // all keep its part order and start at their own corner.
    EXPECT_LE(Deviation(*square->Polygon(1), *square->Polygon(2), HalfTurn), Eps);
    // The turn swaps the axes, so the opening's extent of 0.101 to 0.3 in y becomes its extent in
    // x, where outline 4 starts at 0.1. Hence the thousandth of tolerance.
    EXPECT_LE(Deviation(*square->Polygon(1), *square->Polygon(3), TurnLeft), 0.001 + Eps);
    EXPECT_LE(Deviation(*square->Polygon(1), *square->Polygon(4), TurnRight), 0.001 + Eps);
    // The contour runs through the loops' outermost points, where it touches the box, and
    // bends only at the frame's eight corners.
    const TGPExtPolygon &c = *square->Polygon(0);
    EXPECT_TRUE(SamePointBits(c.Part(0)->Ps(), GpPt(0.7f, 0.599f)));
    const struct
    {
        // Zero-based. Numbers left out of the table are the ends halfway between two extreme
        // points of a loop; each loop takes six arcs and the frame twelve straight parts.
        int Part;
        float X, Y; // where it ends
    } ends[] = {{0, 0.8f, 0.599f},  {2, 1, 0.8f},       {4, 0.8f, 1},       {6, 0.6f, 0.8f},
                {7, 0.6f, 0.7f},    {8, 0.4f, 0.7f},    {9, 0.4f, 0.8f},    {11, 0.2f, 1},
                {13, 0, 0.8f},      {15, 0.2f, 0.599f}, {16, 0.3f, 0.599f}, {17, 0.3f, 0.401f},
                {18, 0.2f, 0.401f}, {20, 0, 0.2f},      {22, 0.2f, 0},      {24, 0.4f, 0.2f},
                {25, 0.4f, 0.3f},   {26, 0.6f, 0.3f},   {27, 0.6f, 0.2f},   {29, 0.8f, 0},
                {31, 1, 0.2f},      {33, 0.8f, 0.401f}, {34, 0.7f, 0.401f}, {35, 0.7f, 0.599f}};
    for (const auto &e : ends)
        EXPECT_TRUE(SamePointBits(c.Part(e.Part)->Pe(), GpPt(e.X, e.Y))) << "part " << e.Part;
    for (int i = 0; i < c.PartCount(); ++i) {
        // The straight parts have no handles to measure.
        if (c.Part(i)->PartType() != pptBezier4)
            continue;
        const std::vector<TGPPointF> p = PartPoints(*c.Part(i));
        // A 45-degree arc of a loop, handles 0.054 to 0.056.
        EXPECT_GE(std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y), 0.054 - Eps) << i;
        EXPECT_LE(std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y), 0.056 + Eps) << i;
        EXPECT_GE(std::hypot(p[2].X - p[3].X, p[2].Y - p[3].Y), 0.054 - Eps) << i;
        EXPECT_LE(std::hypot(p[2].X - p[3].X, p[2].Y - p[3].Y), 0.056 + Eps) << i;
    }
    // The symmetries of the square: turn and mirrors in the axes within 0.001, quarter turns
    // and diagonals within 0.002.
    EXPECT_LE(Deviation(c, c, MirrorX, true, 16), 0.001 + Eps);
    EXPECT_LE(Deviation(c, c, MirrorY, true, 34), 0.001 + Eps);
    // Part 18 starts at (0.3, 0.401), which the half turn takes to (0.7, 0.599), the start of part
    // 0. The other shifts follow in the same way and change if the contour's start moves.
    EXPECT_LE(Deviation(c, c, HalfTurn, false, 18), 0.001 + Eps);
    // Part 9 starts at (0.4, 0.7) and turns to (0.7, 0.6), a thousandth from part 0's start at y
    // 0.599.
    EXPECT_LE(Deviation(c, c, TurnLeft, false, 9), 0.002 + Eps);
    EXPECT_LE(Deviation(c, c, TurnRight, false, 27), 0.002 + Eps);
    EXPECT_LE(Deviation(c, c, Diagonal, true, 7), 0.002 + Eps);
    EXPECT_LE(Deviation(c, c, AntiDiagonal, true, 25), 0.002 + Eps);
}

// The outlines of each shape keep clear of each other: none crosses or touches another.
TEST_F(CatalogueShipWheelLoopedSquareTest, OutlinesKeepClearOfEachOther)
{
    for (const TGPExtShapeForm form : {esfSteuerrad, esfSkandSymbol}) {
        // Each pair is measured once, as j starts after i, and the contour takes part too, so an
        // opening can't come too close to the rim either.
        const auto shape = BuildShape(form);
        for (int i = 0; i < shape->PolygonCount(); ++i)
            for (int j = i + 1; j < shape->PolygonCount(); ++j)
                EXPECT_GE(Clearance(*shape->Polygon(i), *shape->Polygon(j)), 0.005)
                    << "shape " << int(form) << " outlines " << i + 1 << ", " << j + 1;
    }
}

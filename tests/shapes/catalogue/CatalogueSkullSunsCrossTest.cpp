/*
 * Checks the skull and crossbones, two suns and the Celtic cross in the same unit square with y
 * downwards. Some outlines are compared with literal coordinates, others by their part ends, and
 * the rest by ratios, extents and symmetry. Two kinds of comparison are used: Deviation pairs part
 * with part and needs the right shift, while CurveDistance compares only the drawn lines and
 * serves where two outlines are divided differently. Its limits therefore add FlatSlack, where the
 * others add Eps.
 */
#include "CatalogueShapeFacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace catalogue_shape_facts;

namespace {

// Registration happens once, ahead of the first test in the suite; the tests share nothing else
// and each builds its own shapes.
class CatalogueSkullSunsCrossTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// The largest distance of a flattened point of either outline from the other one, B mapped.
double CurveDistance(const TGPExtPolygon &A, const TGPExtPolygon &B, const catalogue_grid::TMap &Map)
{
    // Both outlines become point lists first, so their start, direction and number of parts have
    // no influence on the result.
    const std::vector<TGPPointF> fa = Flattened(A);
    std::vector<TGPPointF> fb = Flattened(B);
    // Mapping the flattened points instead of the outline is enough here, since the maps passed in
    // are mirrors and shifts, which keep distances.
    for (TGPPointF &p : fb)
        p = Map(p);
    double worst = 0;
    // Both directions are needed. If A had a bulge that B lacks, every point of B could still lie
    // close to A, and only the loop over A's points would show it.
    for (const TGPPointF &p : fb)
        worst = std::max(worst, DistanceToPolygon(p, fa));
    for (const TGPPointF &p : fa)
        worst = std::max(worst, DistanceToPolygon(p, fb));
    return worst;
}

catalogue_grid::TMap MirrorAbout(double X)
{
    // X is captured by value because the map outlives this call. With X = 0.501, a point at 0.465
    // goes to 0.537.
    return [X](const TGPPointF &P) { return GpPt(float(2 * X - P.X), P.Y); };
}

TGPRectF PointBounds(const TGPExtPolygon &O)
{
    const std::vector<TGPPointF> all = AllPoints(O);
    // Starts inside out so that any point in the unit square replaces the edges; points outside it
    // on one side only would leave a start value standing.
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    for (const TGPPointF &p : all) {
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    return TGPRectF{x0, y0, x1 - x0, y1 - y0};
}

constexpr double Eps = 1e-6;
// What flattening the curves may add to a distance between them.
constexpr double FlatSlack = 0.0005;

} // namespace

TEST_F(CatalogueSkullSunsCrossTest, FirstSunAndCelticCrossAreBuiltAsWritten)
{
    const auto sun = BuildShape(esfSonne1);
    // Eighteen straight parts alternate between notch and tip, starting at the notch between the
    // two bottom rays, which gives nine rays.
    ExpectOutlineIs(*sun->Polygon(0),
                    "0.5,0.852 L 0.326,1 L 0.287,0.774 L 0.06,0.774 L 0.174,0.574 L 0,0.426 "
                    "L 0.213,0.347 L 0.174,0.121 L 0.387,0.199 L 0.5,0 L 0.614,0.199 "
                    "L 0.826,0.121 L 0.787,0.347 L 1,0.426 L 0.826,0.574 L 0.94,0.774 "
                    "L 0.713,0.774 L 0.674,1 L 0.5,0.852");
    // The text keeps small irregularities: 0.71 on the right stands against 0.291 on the left,
    // where an exact mirror would give 0.29. Evening them out breaks this check.
    ExpectOutlineIs(*sun->Polygon(1),
                    "0.5,0.817 C 0.582,0.817 0.652,0.787 0.71,0.729 C 0.767,0.67 0.796,0.599 0.796,0.516 "
                    "C 0.796,0.433 0.767,0.362 0.71,0.303 C 0.652,0.244 0.582,0.215 0.5,0.215 "
                    "C 0.418,0.215 0.348,0.244 0.29,0.303 C 0.233,0.362 0.204,0.433 0.204,0.516 "
                    "C 0.204,0.599 0.233,0.67 0.291,0.729 C 0.349,0.787 0.419,0.817 0.5,0.817");
    const auto cross = BuildShape(esfKeltischesKreuz);
    // In outline order: the lower right window, then the contour at index 1, then the lower left,
    // upper left and upper right windows. The symmetry test relies on the same order.
    const char *outlines[] = {
        "0.565,0.561 C 0.648,0.54 0.703,0.498 0.73,0.434 L 0.653,0.434 L 0.58,0.409 "
        "C 0.569,0.425 0.554,0.437 0.533,0.445 L 0.565,0.501 L 0.565,0.561",
        "0.136,0.434 L 0,0.434 L 0,0.333 L 0.136,0.333 C 0.175,0.211 0.275,0.134 0.435,0.104 L 0.435,0 "
        "L 0.565,0 L 0.565,0.105 C 0.725,0.135 0.825,0.212 0.864,0.333 L 1,0.333 L 1,0.434 L 0.864,0.434 "
        "C 0.825,0.556 0.725,0.632 0.565,0.663 L 0.565,1 L 0.435,1 L 0.435,0.663 "
        "C 0.275,0.632 0.175,0.556 0.136,0.434",
        "0.348,0.434 L 0.27,0.434 C 0.295,0.497 0.35,0.54 0.435,0.561 L 0.435,0.501 L 0.467,0.445 "
        "C 0.446,0.437 0.43,0.425 0.419,0.409 L 0.348,0.434",
        "0.419,0.358 C 0.43,0.342 0.446,0.33 0.467,0.322 L 0.435,0.266 L 0.435,0.207 "
        "C 0.351,0.228 0.296,0.27 0.27,0.333 L 0.348,0.333 L 0.419,0.358",
        "0.533,0.322 C 0.554,0.33 0.569,0.342 0.58,0.358 L 0.653,0.333 L 0.73,0.333 "
        "C 0.709,0.284 0.663,0.244 0.592,0.214 L 0.565,0.207 L 0.565,0.266 L 0.533,0.322",
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "cross outline " << i + 1);
        ExpectOutlineIs(*cross->Polygon(i), outlines[i]);
    }
}

TEST_F(CatalogueSkullSunsCrossTest, SecondSunKeepsItsCornersAndAConcentricDisc)
{
    const auto sun = BuildShape(esfSonne2);
    const TGPExtPolygon &rays = *sun->Polygon(0);
    // The 17 tips run clockwise on screen from the right; corners[k] is the notch that follows
    // tips[k].
    const std::vector<TGPPointF> tips = PointList(
        "1,0.51 0.96,0.693 0.859,0.849 0.713,0.957 0.532,1 0.349,0.981 0.182,0.895 0.063,0.754 0,0.579 "
        "0.003,0.397 0.077,0.224 0.203,0.089 0.372,0.011 0.555,0 0.732,0.056 0.878,0.169 0.972,0.33");
    const std::vector<TGPPointF> corners = PointList(
        "0.895,0.581 0.837,0.719 0.735,0.831 0.597,0.891 0.448,0.903 0.309,0.857 0.192,0.768 0.117,0.64 "
        "0.092,0.49 0.122,0.344 0.203,0.218 0.324,0.132 0.47,0.092 0.616,0.109 0.749,0.178 0.846,0.295 "
        "0.897,0.435");
    // Two parts for each tip, one down to the notch and one up to the next tip. The indices below
    // reach part 32, so a wrong count ends the test.
    ASSERT_EQ(rays.PartCount(), 34);
    double cx = 0, cy = 0;
    for (int k = 0; k < 17; ++k) {
        EXPECT_TRUE(SamePointBits(rays.Part(2 * k)->Ps(), tips[size_t(k)])) << "tip " << k;
        EXPECT_TRUE(SamePointBits(rays.Part(2 * k)->Pe(), corners[size_t(k)])) << "corner " << k;
        // Sums up the mean of the tips, about (0.4971, 0.4996), which serves as the star's centre
        // further down.
        cx += tips[size_t(k)].X / 17.0;
        cy += tips[size_t(k)].Y / 17.0;
    }
    // The disc: eight 45-degree arcs of the ellipse about (0.4975, 0.499), 0.3565 by 0.358,
    // from its right point, handles 0.276 of the tangent.
    const TGPExtPolygon &disc = *sun->Polygon(1);
    EXPECT_TRUE(SamePointBits(disc.Part(0)->Ps(), GpPt(0.854f, 0.498f)));
    const TGPRectF box = PointBounds(disc);
    EXPECT_NEAR(box.X, 0.141, Eps);
    EXPECT_NEAR(box.Y, 0.141, Eps);
    EXPECT_NEAR(box.X + box.Width, 0.854, Eps);
    EXPECT_NEAR(box.Y + box.Height, 0.857, Eps);
    // These follow from the box above: the centre x is (0.141 + 0.854) / 2 = 0.4975 and the half
    // width (0.854 - 0.141) / 2 = 0.3565, and likewise in y.
    const double a = 0.3565, b = 0.358, ex = 0.4975, ey = 0.499;
    for (int i = 0; i < 8; ++i) {
        const std::vector<TGPPointF> p = PartPoints(*disc.Part(i));
        // Dividing by the half axes turns the ellipse into a unit circle, so every arc's end
        // should lie at distance 1.
        EXPECT_NEAR(std::hypot((p[3].X - ex) / a, (p[3].Y - ey) / b), 1, 0.004) << i;
        // y is subtracted from the centre, not the other way round, so that angles grow
        // counter-clockwise on screen although y points down.
        const double t = std::atan2((ey - p[0].Y) / b, (p[0].X - ex) / a);
        // atan2 gives at most 180 degrees while 45 * i goes up to 315. The remainder removes full
        // turns: for i = 6, -90 - 270 = -360 becomes 0.
        EXPECT_NEAR(std::remainder(t * 180 / M_PI - 45.0 * i, 360), 0, 0.2) << i; // counter-clockwise
        // The length of the ellipse's derivative at angle t. At the right point it is about 0.358,
        // so the first handle should be about 0.0988.
        const double tangent = std::hypot(a * std::sin(t), b * std::cos(t));
        EXPECT_NEAR(std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y), 0.276 * tangent, 0.0015) << i;
    }
    // Concentric with the star, as the first sun's disc is with its own.
    EXPECT_NEAR(box.X + box.Width / 2, cx, 0.001);
    EXPECT_NEAR(box.Y + box.Height / 2, cy, 0.001);
    const auto first = BuildShape(esfSonne1);
    const TGPRectF firstDisc = PointBounds(*first->Polygon(1));
    EXPECT_NEAR(firstDisc.X + firstDisc.Width / 2, 0.5, Eps);
    // The first sun's disc reaches from 0.215 to 0.817 in y, so its centre is at 0.516 and not in
    // the middle of the box.
    EXPECT_NEAR(firstDisc.Y + firstDisc.Height / 2, 0.516, Eps);
}

// The skull's end point lists, each part's end exactly as written, from the start on.
TEST_F(CatalogueSkullSunsCrossTest, SkullPartsEndAtTheListedPoints)
{
    const struct
    {
        // Zero-based. Index 2, the bones, is left out because only some of its part ends are
        // listed, and these are checked after the loop.
        int Outline;
        const char *Points; // the start, then every part's end
    } cases[] = {
        {0, "0.623,0.458 0.603,0.491 0.501,0.499 0.444,0.497 0.399,0.491 0.379,0.458 0.239,0.415 0.226,0.361 "
            "0.184,0.301 0.153,0.193 0.249,0.053 0.501,0 0.752,0.053 0.848,0.193 0.785,0.338 0.775,0.361 "
            "0.762,0.415 0.623,0.458"},
        {1,
         "0.688,0.473 0.663,0.537 0.603,0.571 0.561,0.601 0.499,0.611 0.395,0.571 0.334,0.537 0.309,0.473 "
         "0.345,0.467 0.354,0.482 0.404,0.527 0.495,0.538 0.593,0.528 0.644,0.482 0.652,0.467 0.688,0.473"},
        {3, "0.273,0.298 0.356,0.36 0.44,0.293 0.359,0.239 0.295,0.254 0.273,0.298"},
        {4, "0.567,0.298 0.65,0.36 0.734,0.293 0.714,0.252 0.652,0.239 0.567,0.298"},
        {5, "0.501,0.35 0.465,0.384 0.441,0.411 0.45,0.427 0.478,0.432 0.501,0.427 0.525,0.432 0.562,0.411 "
            "0.538,0.384 0.501,0.35"},
    };
    const auto skull = BuildShape(esfPiratensymbol);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "outline " << c.Outline + 1);
        const TGPExtPolygon &o = *skull->Polygon(c.Outline);
        const std::vector<TGPPointF> points = PointList(c.Points);
        // One point more than there are parts, as the start is listed too. The check must come
        // first, because the loop indexes the list by part number.
        ASSERT_EQ(int(points.size()), o.PartCount() + 1);
        EXPECT_TRUE(SamePointBits(o.Part(0)->Ps(), points[0]));
        for (int i = 0; i < o.PartCount(); ++i)
            EXPECT_TRUE(SamePointBits(o.Part(i)->Pe(), points[size_t(i) + 1])) << "part " << i;
    }
    // The bones: the four notches of the crossing and the four at the ends, and where the
    // ends reach the box, are part ends, met in this order from the top notch.
    const TGPExtPolygon &bones = *skull->Polygon(2);
    // The last named point repeats this start, so finding it also shows that the outline closes.
    EXPECT_TRUE(SamePointBits(bones.Part(0)->Ps(), GpPt(0.504f, 0.739f)));
    const std::vector<TGPPointF> named = PointList("0.956,0.66 0.591,0.775 1,0.924 0.903,0.964 0.827,1 "
                                                   "0.497,0.809 0.177,1 0.101,0.959 0,0.923 0.412,0.775 "
                                                   "0.046,0.66 0.504,0.739");
    // Walks the parts once and moves to the next named point only on a match. Unlisted part ends
    // in between are passed over, but a named point out of order is never found.
    size_t next = 0;
    for (int i = 0; i < bones.PartCount() && next < named.size(); ++i)
        if (SamePointBits(bones.Part(i)->Pe(), named[next]))
            ++next;
    // On failure, next still stands at the first point that was not met, and the message prints
    // it.
    EXPECT_EQ(next, named.size()) << "missing " << named[std::min(next, named.size() - 1)].X << ","
                                  << named[std::min(next, named.size() - 1)].Y;
    // The upper ends reach up to y 0.582, the lower ones down to the box.
    const TGPRectF box = PointBounds(bones);
    EXPECT_NEAR(box.Y, 0.582, Eps);
    EXPECT_NEAR(box.Y + box.Height, 1, Eps);
}

TEST_F(CatalogueSkullSunsCrossTest, SkullKeepsItsCopiesAndMirrorImages)
{
    const auto skull = BuildShape(esfPiratensymbol);
    const TGPExtPolygon &left = *skull->Polygon(3), &right = *skull->Polygon(4);
    // The right socket's lower half is the left one's moved by (0.294, 0); the rest follows it.
    for (int i = 0; i < 2; ++i) {
        // Parts 0 and 1 run through the three lower points: 0.273, 0.356 and 0.44 become 0.567,
        // 0.65 and 0.734.
        const std::vector<TGPPointF> l = PartPoints(*left.Part(i)), r = PartPoints(*right.Part(i));
        for (size_t k = 0; k < l.size(); ++k) {
            EXPECT_NEAR(r[k].X, l[k].X + 0.294, Eps) << i << " " << k;
            EXPECT_EQ(r[k].Y, l[k].Y) << i << " " << k;
        }
    }
    const catalogue_grid::TMap shift = [](const TGPPointF &P) { return GpPt(P.X + 0.294f, P.Y); };
    // The upper halves are divided at different places, with an end at (0.295, 0.254) on the left
    // and (0.714, 0.252) on the right, so they can be compared only as curves.
    EXPECT_LE(CurveDistance(right, left, shift), 0.002 + FlatSlack);
    // So they are not each other's mirror image: their centres lie at 0.3565 and 0.6505.
    const TGPRectF lb = PointBounds(left), rb = PointBounds(right);
    // The mirror image of 0.3565 about 0.5 would be 0.6435, which is 0.007 away from the right
    // socket's centre.
    EXPECT_NEAR(lb.X + lb.Width / 2, 0.3565, Eps);
    EXPECT_NEAR(rb.X + rb.Width / 2, 0.6505, Eps);

    const struct
    {
        int Outline;
        // Each outline has its own axis and tolerance. The sockets, indices 3 and 4, are not in
        // the table because they are shifted copies.
        double Axis, Tol;
    } mirrors[] = {{0, 0.5, 0.005}, {1, 0.5, 0.003}, {2, 0.5, 0.007}, {5, 0.501, 0.002}};
    for (const auto &m : mirrors) {
        // The outline is compared with its own mirror image as a curve, since its two halves need
        // not have matching parts: the cranium has an end at (0.785, 0.338) with no counterpart on
        // the left.
        const TGPExtPolygon &o = *skull->Polygon(m.Outline);
        EXPECT_LE(CurveDistance(o, o, MirrorAbout(m.Axis)), m.Tol + FlatSlack) << "outline " << m.Outline + 1;
    }
    // The jaw hangs below the cranium, 0.017 apart at the closest.
    EXPECT_GE(Clearance(*skull->Polygon(0), *skull->Polygon(1)), 0.015);
    // The upper limit keeps the jaw from drifting away, as the lower one keeps it from closing up
    // on the cranium.
    EXPECT_LE(Clearance(*skull->Polygon(0), *skull->Polygon(1)), 0.02);
}

TEST_F(CatalogueSkullSunsCrossTest, CelticWindowsMirrorEachOther)
{
    const auto cross = BuildShape(esfKeltischesKreuz);
    const catalogue_grid::TMap mirror = catalogue_grid::PlainMirrorX;
    // Mirrors about y = 0.3835, the middle of the crossbar, whose edges lie at 0.333 and 0.434.
    // Window 3's 0.445 becomes 0.322, as in window 4.
    const catalogue_grid::TMap flip = [](const TGPPointF &P) { return GpPt(P.X, float(0.767 - P.Y)); };
    // The shift is the part that mirrors part 0. Here the curve from (0.565, 0.561) to (0.73,
    // 0.434) answers to part 1 of the left window, walked the other way.
    EXPECT_LE(Deviation(*cross->Polygon(0), *cross->Polygon(2), mirror, true, 1), 0.002 + Eps);
    EXPECT_LE(Deviation(*cross->Polygon(2), *cross->Polygon(3), flip, true, 4), 0.002 + Eps);
    // The contour against itself: part 0, the lower edge of the left arm, answers to part 10, that
    // of the right arm.
    EXPECT_LE(Deviation(*cross->Polygon(1), *cross->Polygon(1), mirror, true, 10), 0.001 + Eps);
    // Window 5 has a part more than window 4 and follows its mirror image as a curve.
    EXPECT_EQ(cross->Polygon(4)->PartCount(), cross->Polygon(3)->PartCount() + 1);
    // Window 5 draws its outer arc as two curves that meet at (0.592, 0.214), window 4 as one, so
    // no shift could pair their parts.
    EXPECT_LE(CurveDistance(*cross->Polygon(4), *cross->Polygon(3), mirror), 0.004 + FlatSlack);
}

// The outlines of each shape keep clear of each other: none crosses or touches another.
TEST_F(CatalogueSkullSunsCrossTest, OutlinesKeepClearOfEachOther)
{
    for (const TGPExtShapeForm form : {esfPiratensymbol, esfSonne1, esfSonne2, esfKeltischesKreuz}) {
        // Every pair of outlines is measured once. The jaw and cranium lie closest to this limit
        // among the distances tested above, at about 0.017.
        const auto shape = BuildShape(form);
        for (int i = 0; i < shape->PolygonCount(); ++i)
            for (int j = i + 1; j < shape->PolygonCount(); ++j)
                EXPECT_GE(Clearance(*shape->Polygon(i), *shape->Polygon(j)), 0.005)
                    << "shape " << int(form) << " outlines " << i + 1 << ", " << j + 1;
    }
}

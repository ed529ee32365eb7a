/*
 * Checks three suns and two galaxies by repeated runs, listed points, the angles at joints and
 * where the outlines meet themselves. The suns are built from turned copies of a first run, so
 * quarters are compared part by part, while the flame sun's halves differ in part count and are
 * compared as sampled curves. The helpers supply that sampling, a one-way distance between
 * polylines, a search for the part ending at a point, and the angle about the centre. The tip and
 * valley tables of the flame sun are shared by two of the tests.
 */
#include "CatalogueShapeChecks.h"

#include "../ShapeGuiEnvironment.h"

#include <gtest/gtest.h>

#include <array>

using namespace catalogue_checks;

namespace {

class CatalogueSunsGalaxiesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Points along parts From to To (inclusive), each part cut into equal steps of its parameter.
std::vector<TGPPointF> Sampled(const TGPExtPolygon &O, int From, int To, const TMap &Map = nullptr)
{
    std::vector<TGPPointF> out;
    for (int i = From; i <= To; ++i) {
        const auto p = PartPoints(*O.Part(i));
        // Both ends of each part are included, so a joint appears twice and leaves a segment of
        // zero length, which Farthest copes with. A part gives 25 points.
        for (int s = 0; s <= 24; ++s) {
            const double t = s / 24.0, u = 1 - t;
            TGPPointF q;
            // Four points mean a cubic curve, evaluated with the Bernstein weights; otherwise the
            // part is taken as a straight line from its first to its last point.
            if (p.size() == 4) {
                q = GpPt(float(u * u * u * p[0].X + 3 * u * u * t * p[1].X + 3 * u * t * t * p[2].X +
                               t * t * t * p[3].X),
                         float(u * u * u * p[0].Y + 3 * u * u * t * p[1].Y + 3 * u * t * t * p[2].Y +
                               t * t * t * p[3].Y));
            } else {
                q = GpPt(float(u * p[0].X + t * p.back().X), float(u * p[0].Y + t * p.back().Y));
            }
            // An empty map leaves the point as it is. The map is applied after the curve has been
            // evaluated, so it needs to handle single points only.
            out.push_back(Map ? Map(q) : q);
        }
    }
    return out;
}

// Farthest any point of A lies from the open polyline B.
double Farthest(const std::vector<TGPPointF> &A, const std::vector<TGPPointF> &B)
{
    // This is a one-way measure: points of B far from A go unnoticed, so showing that two curves
    // coincide takes a call in each direction.
    double worst = 0;
    for (const TGPPointF &q : A) {
        double best = 1e9;
        // The last point is not joined to the first. A caller with a closed outline has to append
        // its first point to B, as GalaxiesAreSeparateDrawings does.
        for (size_t i = 0; i + 1 < B.size(); ++i) {
            const TGPPointF &a = B[i], &b = B[i + 1];
            const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, len2 = dx * dx + dy * dy;
            // The foot of the perpendicular is clamped to the segment, so beyond its ends the
            // nearer end point counts. A segment of zero length would divide by zero and is
            // treated as its start point.
            const double t =
                len2 > 0 ? std::clamp(((q.X - a.X) * dx + (q.Y - a.Y) * dy) / len2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(a.X + t * dx - q.X, a.Y + t * dy - q.Y));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

// Index of the part that ends within Tol of P, or -1.
int PartEndingAt(const TGPExtPolygon &O, const TGPPointF &P, float Tol = 1e-6f)
{
    // The lowest matching index wins. Tol applies to x and y separately, so the accepted area is a
    // square and not a circle.
    for (int i = 0; i < O.PartCount(); ++i)
        if (std::fabs(O.Part(i)->Pe().X - P.X) <= Tol && std::fabs(O.Part(i)->Pe().Y - P.Y) <= Tol)
            return i;
    return -1;
}

// Clockwise from straight up, in degrees.
double Angle(const TGPPointF &P)
{
    // The arguments are dx and minus dy, in place of the usual dy and dx, which puts zero at the
    // top and runs clockwise on screen: (1, 0.502) gives atan2(0.5, -0.002), about 90.2 degrees.
    double a = std::atan2(P.X - 0.5, 0.5 - P.Y) * 180 / std::numbers::pi;
    // Points on the left half come out negative: (0.498, 1) gives about -179.8 and becomes 180.2.
    return a < 0 ? a + 360 : a;
}

struct TRayPoint
{
    TGPPointF P;
    // Both values can be derived from P and are compared with what P yields, so they check the
    // table's own figures and not the drawing.
    double Radius, Angle;
};

// The right half of the flame sun: tips and the valleys that follow them.
const std::vector<TRayPoint> Sonne4Tips = {
    {{0.501f, 0}, 0.5, 0.1},          {{0.668f, 0.084f}, 0.449, 22.0},  {{0.842f, 0.174f}, 0.472, 46.4},
    {{0.937f, 0.336f}, 0.467, 69.4},  {{1, 0.502f}, 0.5, 90.2},         {{0.934f, 0.669f}, 0.466, 111.3},
    {{0.842f, 0.826f}, 0.472, 133.6}, {{0.662f, 0.917f}, 0.447, 158.8}, {{0.498f, 1}, 0.5, 180.2}};
// Eight valleys lie between the nine tips, each in the gap after its tip. Half-turned they give
// the other eight, so the sun has sixteen valleys in all.
const std::vector<TRayPoint> Sonne4Valleys = {
    {{0.538f, 0.177f}, 0.325, 6.7},   {{0.7f, 0.238f}, 0.33, 37.4},    {{0.781f, 0.316f}, 0.336, 56.8},
    {{0.836f, 0.455f}, 0.339, 82.4},  {{0.834f, 0.546f}, 0.337, 97.8}, {{0.781f, 0.685f}, 0.336, 123.4},
    {{0.699f, 0.762f}, 0.329, 142.8}, {{0.535f, 0.822f}, 0.324, 173.8}};

} // namespace

TEST_F(CatalogueSunsGalaxiesTest, QuarterRunsRepeatTurned)
{
    // The second number is how many parts a quarter has: 4 * 29 = 116 and 4 * 32 = 128 parts in
    // total.
    for (const auto &[form, run] : {std::pair{esfSonne3, 29}, std::pair{esfSonne5, 32}}) {
        SCOPED_TRACE(int(form));
        const auto o = BuildOutline(form);
        ASSERT_EQ(o->PartCount(), 4 * run);
        // Each part is compared with the one a quarter further on, which covers three steps
        // between the four quarters. The tolerance is one step of the three-decimal grid with a
        // little room for rounding.
        for (int k = 0; k + run < o->PartCount(); ++k)
            EXPECT_LE(PartDeviation(*o->Part(k), *o->Part(k + run), QuarterTurn), 0.0011) << "part " << k;
    }
}

TEST_F(CatalogueSunsGalaxiesTest, FirstRunsKeepTheirPoints)
{
    const auto s3 = BuildOutline(esfSonne3);
    EXPECT_TRUE(SamePointBits(s3->Part(0)->Ps(), GpPt(0.5f, 0.001f)));
    // This part is only 0.001 long, from y = 0.161 to 0.162: one of the tiny valley parts that
    // ThornSunMeetsItselfOnlyInItsValleys is about.
    EXPECT_TRUE(SamePointBits(s3->Part(4)->Ps(), GpPt(0.569f, 0.161f)));
    EXPECT_TRUE(SamePointBits(s3->Part(4)->Pe(), GpPt(0.569f, 0.162f)));
    // Part 28 is the last of the first run of 29, and its end is the start 0.5,0.001 after a
    // quarter turn clockwise.
    EXPECT_TRUE(SamePointBits(s3->Part(28)->Pe(), GpPt(0.999f, 0.5f)));
    for (const TGPPointF &p : {GpPt(0.694f, 0.041f), GpPt(0.856f, 0.151f), GpPt(0.962f, 0.313f),
                               GpPt(0.696f, 0.212f), GpPt(0.789f, 0.311f), GpPt(0.839f, 0.434f),
                               GpPt(0.513f, 0), GpPt(1, 0.513f), GpPt(0.487f, 1), GpPt(0, 0.487f)})
        EXPECT_GE(PartEndingAt(*s3, p), 0) << p.X << "," << p.Y;
    const auto s5 = BuildOutline(esfSonne5);
    EXPECT_TRUE(SamePointBits(PartPoints(*s5->Part(3))[2], GpPt(0.538f, 0.152f)));
    for (const TGPPointF &p : {GpPt(0.694f, 0.039f), GpPt(0.856f, 0.149f), GpPt(0.964f, 0.312f),
                               GpPt(1, 0.5f), GpPt(0.5f, 1), GpPt(0, 0.5f)}) {
        EXPECT_GE(PartEndingAt(*s5, p), 0) << p.X << "," << p.Y;
        // The tips lie on a circle that touches the box sides: 0.694,0.039 is 0.194 and 0.461 from
        // the centre, which gives a radius of about 0.5002. The valleys below lie on one of 0.349.
        EXPECT_NEAR(Radius(p), 0.5, 0.0015);
    }
    for (const TGPPointF &p :
         {GpPt(0.569f, 0.158f), GpPt(0.696f, 0.211f), GpPt(0.792f, 0.309f), GpPt(0.842f, 0.433f)}) {
        EXPECT_GE(PartEndingAt(*s5, p), 0) << p.X << "," << p.Y;
        EXPECT_NEAR(Radius(p), 0.349, 0.0015);
    }
}

TEST_F(CatalogueSunsGalaxiesTest, FlameSunTipsAndValleys)
{
    const auto o = BuildOutline(esfSonne4);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(0.501f, 0)));
    // Parts 0 to 99 make up the right half, 100 parts, which leaves 99 for the left half.
    EXPECT_TRUE(SamePointBits(o->Part(99)->Pe(), GpPt(0.498f, 1)));
    for (const auto *list : {&Sonne4Tips, &Sonne4Valleys})
        for (const TRayPoint &r : *list) {
            EXPECT_TRUE(HasPartEnd(*o, r.P) || SamePointBits(o->Part(0)->Ps(), r.P)) << r.P.X << "," << r.P.Y;
            EXPECT_NEAR(Radius(r.P), r.Radius, 0.0015);
            EXPECT_NEAR(Angle(r.P), r.Angle, 0.15);
        }
    // Valley to valley, clockwise from the ray at 22 degrees; the left half's valleys are the
    // right half's turned.
    std::vector<int> at;
    for (const TRayPoint &v : Sonne4Valleys)
        at.push_back(PartEndingAt(*o, v.P));
    // Half-turned valleys may be a grid step away from the drawn ones, so this search gets a wider
    // tolerance than the exact one above.
    for (const TRayPoint &v : Sonne4Valleys)
        at.push_back(PartEndingAt(*o, HalfTurn(v.P), 0.0015f));
    // An index of -1 would feed a meaningless number into the differences below, so the test stops
    // here.
    for (int i : at)
        ASSERT_GE(i, 0);
    // The first eight add up to 100 and the last eight to 99, 199 parts altogether. The halves
    // differ only in their seventh entry, 13 against 12.
    const int counts[] = {15, 11, 12, 13, 15, 10, 13, 11, 15, 11, 12, 13, 15, 10, 12, 11};
    for (size_t r = 0; r < 16; ++r)
        EXPECT_EQ((at[(r + 1) % 16] - at[r] + 199) % 199, counts[r]) << "ray " << r;
}

TEST_F(CatalogueSunsGalaxiesTest, FlameSunLeftHalfFollowsTheTurnedRightHalf)
{
    const auto o = BuildOutline(esfSonne4);
    ASSERT_EQ(o->PartCount(), 199);
    // The halves have 100 and 99 parts and cannot be paired one to one, so they are compared as
    // curves, in both directions because Farthest measures one way only.
    EXPECT_LE(Farthest(Sampled(*o, 0, 99, HalfTurn), Sampled(*o, 100, 198)), 0.003);
    EXPECT_LE(Farthest(Sampled(*o, 100, 198), Sampled(*o, 0, 99, HalfTurn)), 0.003);
}

// 26 tiny parts, each at a tip or valley or next to one.
TEST_F(CatalogueSunsGalaxiesTest, FlameSunTinyPartsSitAtTipsAndValleys)
{
    // Tips and valleys are listed for the right half only, so their half-turned copies are added
    // to cover the left.
    std::vector<TGPPointF> marks;
    for (const auto *list : {&Sonne4Tips, &Sonne4Valleys})
        for (const TRayPoint &r : *list) {
            marks.push_back(r.P);
            marks.push_back(HalfTurn(r.P));
        }
    const auto o = BuildOutline(esfSonne4);
    int tiny = 0;
    for (int i = 0; i < o->PartCount(); ++i) {
        const auto p = PartPoints(*o->Part(i));
        // Reach is the largest distance of any of the part's points from its start. Controls count
        // too, so a part that merely ends near its start is not taken for a tiny one.
        double reach = 0;
        for (const TGPPointF &q : p)
            reach = std::max(reach, std::hypot(double(q.X) - p[0].X, double(q.Y) - p[0].Y));
        if (reach > 0.004)
            continue;
        ++tiny;
        // Both ends of the part are tried, since the mark may be where it begins or where it
        // finishes.
        double nearest = 1;
        for (const TGPPointF &m : marks)
            nearest = std::min({nearest, std::hypot(double(m.X) - p[0].X, double(m.Y) - p[0].Y),
                                std::hypot(double(m.X) - p[3].X, double(m.Y) - p[3].Y)});
        EXPECT_LE(nearest, 0.0045) << "part " << i;
    }
    EXPECT_EQ(tiny, 26);
}

TEST_F(CatalogueSunsGalaxiesTest, GalaxiesPassEveryListedEnd)
{
    const std::vector<TGPPointF> g1 = {{0.11f, 0.559f},  {0.106f, 0.599f}, {0.231f, 0.847f}, {0.595f, 0.976f},
                                       {0.711f, 0.977f}, {0.694f, 0.982f}, {0.553f, 1},      {0.322f, 0.957f},
                                       {0.078f, 0.78f},  {0, 0.553f},      {0.215f, 0.219f}, {0.443f, 0.163f},
                                       {0.556f, 0.176f}, {0.77f, 0.316f},  {0.832f, 0.472f}, {0.852f, 0.526f},
                                       {0.885f, 0.477f}, {0.897f, 0.403f}, {0.809f, 0.186f}, {0.467f, 0.024f},
                                       {0.345f, 0.013f}, {0.361f, 0.009f}, {0.456f, 0},      {0.715f, 0.057f},
                                       {0.94f, 0.244f},  {1, 0.446f},      {0.987f, 0.541f}, {0.773f, 0.787f},
                                       {0.556f, 0.837f}, {0.44f, 0.822f},  {0.166f, 0.562f}, {0.14f, 0.501f}};
    const std::vector<TGPPointF> g2 = {
        {0.457f, 0.836f}, {0.427f, 0.853f}, {0.516f, 0.922f}, {0.633f, 0.956f}, {0.69f, 0.976f},
        {0.656f, 0.99f},  {0.552f, 1},      {0.378f, 0.976f}, {0.042f, 0.728f}, {0, 0.563f},
        {0.075f, 0.344f}, {0.353f, 0.169f}, {0.442f, 0.126f}, {0.393f, 0.094f}, {0.317f, 0.079f},
        {0.21f, 0.073f},  {0.162f, 0.065f}, {0.214f, 0.037f}, {0.43f, 0},       {0.542f, 0.009f},
        {0.769f, 0.087f}, {0.948f, 0.253f}, {1, 0.435f},      {0.907f, 0.673f}, {0.558f, 0.827f}};
    for (const auto &[form, ends] : {std::pair{esfGalaxie01, g1}, std::pair{esfGalaxie02, g2}}) {
        SCOPED_TRACE(int(form));
        const auto o = BuildOutline(form);
        // The ends are listed in part order, one per part, so the count has to match before they
        // are compared by index.
        ASSERT_EQ(o->PartCount(), int(ends.size()));
        for (size_t i = 0; i < ends.size(); ++i)
            EXPECT_TRUE(SamePointBits(o->Part(int(i))->Pe(), ends[i])) << "part " << i;
    }
}

// The finger sun's given points turn by up to 13.2 degrees where a cap meets a flank.
TEST_F(CatalogueSunsGalaxiesTest, TurnsAtTheJoints)
{
    const auto s5 = BuildOutline(esfSonne5);
    for (int i = 0; i < 128; ++i)
        EXPECT_LE(TurnAfter(*s5, i), 13.2) << "Sonne5 after part " << i;
    const auto g1 = BuildOutline(esfGalaxie01);
    for (int i = 0; i < 32; ++i) {
        // Parts 4 and 20 end at 0.711,0.977 and 0.345,0.013, the two sharp tips of this galaxy,
        // where a clear bend is required and not forbidden.
        if (i == 4 || i == 20)
            EXPECT_GT(TurnAfter(*g1, i), 30.0) << "Galaxie01 tip after part " << i;
        else
            EXPECT_LE(TurnAfter(*g1, i), 5.0) << "Galaxie01 after part " << i;
    }
    const auto g2 = BuildOutline(esfGalaxie02);
    for (int i = 0; i < 25; ++i)
        EXPECT_LE(TurnAfter(*g2, i), 9.0) << "Galaxie02 after part " << i;
}

// Neither galaxy is the other turned or mirrored: under each of the box's eight symmetries
// some point of the one lies at least 0.15 from the other.
TEST_F(CatalogueSunsGalaxiesTest, GalaxiesAreSeparateDrawings)
{
    const auto a = Flattened(*BuildOutline(esfGalaxie01));
    const auto b = Flattened(*BuildOutline(esfGalaxie02));
    // These are the identity, the three turns, the mirrorings about both centre lines and those
    // about both diagonals, which is every way of laying a square onto itself.
    const TMap maps[] = {[](const TGPPointF &p) { return p; },
                         QuarterTurn,
                         HalfTurn,
                         [](const TGPPointF &p) { return QuarterTurn(HalfTurn(p)); },
                         MirrorX,
                         MirrorY,
                         [](const TGPPointF &p) { return GpPt(p.Y, p.X); },
                         [](const TGPPointF &p) { return GpPt(1 - p.Y, 1 - p.X); }};
    for (size_t m = 0; m < std::size(maps); ++m) {
        std::vector<TGPPointF> mapped;
        for (const TGPPointF &p : a)
            mapped.push_back(maps[m](p));
        // Farthest takes B as open, so the first point is repeated at the end; otherwise the
        // closing stretch would be left out and distances near it would come out too large.
        std::vector<TGPPointF> closed = b;
        closed.push_back(b.front());
        EXPECT_GE(Farthest(mapped, closed), 0.15) << "symmetry " << m;
    }
}

// The thorn sun's tiny valley parts run back over the flank they came down by about 0.001:
// the flattened outline meets itself there and nowhere else.
TEST_F(CatalogueSunsGalaxiesTest, ThornSunMeetsItselfOnlyInItsValleys)
{
    const TGPPointF valleys[] = {{0.569f, 0.161f}, {0.696f, 0.212f}, {0.789f, 0.311f}, {0.839f, 0.434f}};
    std::vector<TGPPointF> at;
    // The crossing points are collected in the vector, because the test asks where they lie and
    // not how many there are.
    ProperCrossings(Flattened(*BuildOutline(esfSonne3)), &at);
    for (const TGPPointF &p : at) {
        double nearest = 1;
        // The valley is copied and turned after each comparison, so four listed valleys stand for
        // all sixteen.
        for (TGPPointF v : valleys)
            for (int j = 0; j < 4; ++j, v = QuarterTurn(v))
                nearest = std::min(nearest, std::hypot(double(v.X) - p.X, double(v.Y) - p.Y));
        EXPECT_LE(nearest, 0.005) << p.X << "," << p.Y;
    }
}

TEST_F(CatalogueSunsGalaxiesTest, CannotDeformAndDrawFinite)
{
    for (TGPExtShapeForm form : {esfSonne3, esfSonne4, esfSonne5, esfGalaxie01, esfGalaxie02}) {
        // A new object is built for each form, so no answer can carry over from the form before.
        EXPECT_FALSE(TGPExtPolygons(form).CanDeform()) << int(form);
        ExpectDrawsFinite(form);
    }
}

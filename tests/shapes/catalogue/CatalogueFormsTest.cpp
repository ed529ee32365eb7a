/*
 * Compares seven catalogue outlines, part by part, with coordinates, tolerances and turning angles
 * written into the tests. The fixture registers the catalogue once, then each test builds the
 * outlines it needs and shares none with the others. Most checks address a part by its index, so
 * the order and number of parts matter as much as the drawn shape: splitting, merging or
 * reordering parts breaks them even where the curve stays the same. Points that are given exactly
 * go through SamePointBits, while mirrored or turned halves are compared within a tolerance.
 */
#include "CatalogueShapeChecks.h"

#include "../ShapeGuiEnvironment.h"

#include <gtest/gtest.h>

using namespace catalogue_checks;

namespace {

class CatalogueFormsTest : public testing::Test
{
protected:
    // GoogleTest calls this once, before the first test of the suite, so the registration precedes
    // every outline built below.
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Drives the side and drawing tests at the end. The table in StartWhereListed is separate, so a
// form added here needs its own row there.
constexpr TGPExtShapeForm Forms[] = {esfForm18, esfForm19, esfForm20, esfForm22,
                                     esfForm23, esfForm24, esfForm25};

// Part I mapped is part J, every point within Tol.
void ExpectMapped(const TGPExtPolygon &O, int I, int J, const TMap &Map, double Tol, bool Backwards = false)
{
    // Backwards is needed for mirror maps, which reverse the direction of travel, so the start of
    // one part meets the end of its partner. A half turn keeps the direction and leaves it false.
    EXPECT_LE(PartDeviation(*O.Part(I), *O.Part(J), Map, Backwards), Tol) << "part " << I << " against " << J;
}

} // namespace

TEST_F(CatalogueFormsTest, StartWhereListed)
{
    const std::pair<TGPExtShapeForm, TGPPointF> starts[] = {
        {esfForm18, {1, 0.628f}},      {esfForm19, {0.987f, 0.465f}}, {esfForm20, {0.997f, 0.408f}},
        {esfForm22, {0.986f, 0.472f}}, {esfForm23, {0.506f, 0.001f}}, {esfForm24, {0.502f, 0}},
        {esfForm25, {0.5f, 0}}};
    for (const auto &[form, start] : starts)
        EXPECT_TRUE(SamePointBits(BuildOutline(form)->Part(0)->Ps(), start)) << int(form);
}

// A few points of the forms given whole, read off their outlines by hand.
TEST_F(CatalogueFormsTest, GivenFormsKeepTheirPoints)
{
    const auto f18 = BuildOutline(esfForm18);
    // Part 2 is its own mirror image about y = 0.5, since 1 - 0.649 = 0.351. That makes it the
    // fixed part of the pairing i to 4 - i used in MirrorSymmetries.
    EXPECT_TRUE(SamePointBits(f18->Part(2)->Ps(), GpPt(0, 0.649f)));
    EXPECT_TRUE(SamePointBits(f18->Part(2)->Pe(), GpPt(0, 0.351f)));
    EXPECT_TRUE(SamePointBits(PartPoints(*f18->Part(4))[2], GpPt(0.841f, 0.124f)));
    const auto f23 = BuildOutline(esfForm23);
    EXPECT_TRUE(SamePointBits(f23->Part(3)->Pe(), GpPt(1, 0.5f)));
    EXPECT_TRUE(SamePointBits(PartPoints(*f23->Part(12))[2], GpPt(0.013f, 0.451f)));
    const auto f24 = BuildOutline(esfForm24);
    EXPECT_TRUE(SamePointBits(f24->Part(9)->Pe(), GpPt(0.502f, 1)));
    EXPECT_TRUE(SamePointBits(PartPoints(*f24->Part(14))[3], GpPt(0, 0.509f)));
    const auto f25 = BuildOutline(esfForm25);
    EXPECT_TRUE(SamePointBits(f25->Part(8)->Pe(), GpPt(0.808f, 0.747f)));
    EXPECT_TRUE(SamePointBits(f25->Part(13)->Pe(), GpPt(0.5f, 1)));
    EXPECT_TRUE(SamePointBits(f25->Part(18)->Pe(), GpPt(0.192f, 0.747f)));
    EXPECT_TRUE(SamePointBits(f25->Part(20)->Pe(), GpPt(0, 0.5f)));
    EXPECT_TRUE(SamePointBits(f25->Part(23)->Pe(), GpPt(0.217f, 0.223f)));
}

TEST_F(CatalogueFormsTest, MirrorSymmetries)
{
    // Form18 and Form23 about y = 0.5: part i is part K - i mirrored and run backwards.
    for (const auto &[form, k] : {std::pair{esfForm18, 4}, std::pair{esfForm23, 7}}) {
        // The partner index wraps round the closed outline. With k = 4, part 0 pairs with 4 and
        // part 5 with n - 1; adding n first matters because % in C++ would give a negative index
        // for 4 - 5.
        SCOPED_TRACE(int(form));
        const auto o = BuildOutline(form);
        const int n = o->PartCount();
        for (int i = 0; i < n; ++i)
            ExpectMapped(*o, i, (k - i + n) % n, MirrorY, 1e-6, true);
    }
    // Form25 about x = 0.5 exactly; about y = 0.5 but for the lower shoulders.
    const auto o = BuildOutline(esfForm25);
    // Parts 0 to 13 run from (0.5, 0) to (0.5, 1) and parts 14 to 27 return, so mirrored partners
    // add up to 27. Part 20 ends at (0, 0.5), where its partner 7 starts at (1, 0.5).
    for (int i = 0; i < 28; ++i)
        ExpectMapped(*o, i, 27 - i, MirrorX, 1e-6, true);
    // Each half is folded onto itself: parts 0 to 6 against 13 to 7, and parts 27 to 21 against 14
    // to 20.
    for (int i = 0; i < 7; ++i) {
        // Covers parts 4 and 5 with partners 9 and 8, and parts 23 and 22 with 18 and 19.
        // Coordinates have three decimals, so 0.0011 admits a difference of one in the last place,
        // whereas 1e-6 leaves room for float rounding alone.
        const bool shoulder = i == 4 || i == 5;
        ExpectMapped(*o, i, 13 - i, MirrorY, shoulder ? 0.0011 : 1e-6, true);
        ExpectMapped(*o, 27 - i, 14 + i, MirrorY, shoulder ? 0.0011 : 1e-6, true);
    }
}

TEST_F(CatalogueFormsTest, ScallopedOvalIsTurnedHalfByHalf)
{
    const auto o = BuildOutline(esfForm19);
    // The second half repeats the first 76 indices later, in the same direction. Part 56 is left
    // out because its partner 132 is of another type, and the two are compared by hand after the
    // loop.
    for (int i = 0; i < 76; ++i) {
        if (i == 56)
            continue;
        // The first and last parts of the half need the wider tolerance.
        const bool nearNotch = i == 0 || i == 75;
        ExpectMapped(*o, i, i + 76, HalfTurn, nearNotch ? 0.008 : 0.0011);
    }
    // Part 56 is straight; its counterpart a Bezier part on the same chord.
    ASSERT_EQ(o->Part(56)->PartType(), pptLine);
    // Asserted rather than expected, because the lines below read p[3] and so need a part with
    // four points.
    ASSERT_EQ(o->Part(132)->PartType(), pptBezier4);
    const auto p = PartPoints(*o->Part(132));
    EXPECT_NEAR(HalfTurn(o->Part(56)->Ps()).X, p[0].X, 0.0011);
    EXPECT_NEAR(HalfTurn(o->Part(56)->Pe()).Y, p[3].Y, 0.0011);
    for (int k : {1, 2}) {
        // The cross product divided by the chord length is a control point's distance from the
        // chord. With both control points within 0.0011 of that line, the Bezier curve stays as
        // close to it, so it passes for the straight part 56.
        const double cross = (double(p[3].X) - p[0].X) * (double(p[k].Y) - p[0].Y) -
                             (double(p[3].Y) - p[0].Y) * (double(p[k].X) - p[0].X);
        EXPECT_LT(std::fabs(cross) / std::hypot(p[3].X - p[0].X, p[3].Y - p[0].Y), 0.0011);
    }
}

TEST_F(CatalogueFormsTest, JaggedOvalIsTurnedHalfByHalf)
{
    const auto o = BuildOutline(esfForm20);
    for (int i = 0; i < 33; ++i) {
        // The second half has one extra part, number 50, which the mapping steps over: 16 goes to
        // 49, 17 to 51 and 18 to 52.
        const int j = i < 17 ? i + 33 : i == 17 ? 51 : i + 34;
        ExpectMapped(*o, i, j, HalfTurn, i < 2 ? 0.022 : 0.0011);
    }
    ASSERT_EQ(o->Part(50)->PartType(), pptLine);
    // Part 50 starts and ends at the same point. It still takes up an index, so dropping it as
    // empty would shift every later part and break the mapping above.
    EXPECT_TRUE(SamePointBits(o->Part(50)->Ps(), GpPt(0.5f, 0.129f)));
    EXPECT_TRUE(SamePointBits(o->Part(50)->Pe(), GpPt(0.5f, 0.129f)));
    EXPECT_TRUE(SamePointBits(o->Part(51)->Pe(), GpPt(0.505f, 0.129f)));
    for (int i : {17, 50, 51})
        EXPECT_EQ(o->Part(i)->PartType(), pptLine) << i;
}

TEST_F(CatalogueFormsTest, ToothedOvalIsNearlyMirrored)
{
    // Here whole flattened outlines are compared instead of numbered parts, so the two sides may
    // be divided differently. The largest distance from a mirrored vertex to the outline decides.
    const std::vector<TGPPointF> flat = Flattened(*BuildOutline(esfForm22));
    double worst = 0;
    for (const TGPPointF &p : flat)
        worst = std::max(worst, DistanceToPolygon(MirrorX(p), flat));
    EXPECT_LT(worst, 0.007);
}

// Every tip, valley, notch and corner listed for the three free-drawn ovals ends a part,
// and keeps to its ellipse or circle. Measured along the ray from the centre, the listed
// points themselves stray from their ellipses by up to 1.4 %, 0.26 %, 0.6 % and 0.22 %.
TEST_F(CatalogueFormsTest, ListedPointsAreEndsOnTheirRings)
{
    // A and B are the half axes of an ellipse about the box centre, and Share is the permitted
    // relative distance from it. For (0.5, 0.891) with B = 0.39, 0.391 / 0.39 is about 1.0026, a
    // stray of 0.26 % against a Share of 0.003.
    struct TRing
    {
        TGPExtShapeForm Form;
        double A, B, Share;
        std::vector<TGPPointF> Points;
    };
    const TRing rings[] = {
        {esfForm19,
         0.543,
         0.503,
         0.014,
         {{0.837f, 0.89f},
          {0.704f, 0.966f},
          {0.567f, 1},
          {0.429f, 1},
          {0.292f, 0.965f},
          {0.162f, 0.885f},
          {0.163f, 0.11f},
          {0.297f, 0.034f},
          {0.434f, 0},
          {0.571f, 0},
          {0.708f, 0.035f},
          {0.838f, 0.115f},
          {0.976f, 0.735f},
          {0.011f, 0.723f}}},
        {esfForm19,
         0.475,
         0.39,
         0.003,
         {{0.892f, 0.72f},
          {0.765f, 0.823f},
          {0.632f, 0.875f},
          {0.5f, 0.891f},
          {0.362f, 0.874f},
          {0.229f, 0.82f},
          {0.103f, 0.714f},
          {0.975f, 0.5f},
          {0.025f, 0.5f}}},
        {esfForm20,
         0.548,
         0.506,
         0.006,
         {{0.853f, 0.89f},
          {0.711f, 0.967f},
          {0.569f, 1},
          {0.426f, 1},
          {0.284f, 0.965f},
          {0.142f, 0.886f},
          {0.146f, 0.11f},
          {0.288f, 0.033f},
          {0.431f, 0},
          {0.574f, 0},
          {0.716f, 0.035f},
          {0.858f, 0.114f},
          {0.994f, 0.717f},
          {0.002f, 0.708f},
          {0.006f, 0.282f},
          {0.998f, 0.292f}}},
        {esfForm20,
         0.475,
         0.371,
         0.0025,
         {{0.894f, 0.706f},
          {0.89f, 0.711f},
          {0.768f, 0.806f},
          {0.764f, 0.808f},
          {0.635f, 0.855f},
          {0.63f, 0.856f},
          {0.5f, 0.871f},
          {0.495f, 0.871f},
          {0.365f, 0.856f},
          {0.36f, 0.854f},
          {0.232f, 0.806f},
          {0.227f, 0.803f},
          {0.106f, 0.706f},
          {0.102f, 0.701f},
          {0.975f, 0.5f},
          {0.975f, 0.51f},
          {0.025f, 0.5f},
          {0.025f, 0.49f}}},
        {esfForm22,
         0.468,
         0.418,
         0.005,
         {{0.957f, 0.409f}, {0.969f, 0.502f}, {0.031f, 0.501f}, {0.031f, 0.498f}, {0.5f, 0.919f}}},
    };
    for (const TRing &ring : rings) {
        SCOPED_TRACE(int(ring.Form));
        const auto o = BuildOutline(ring.Form);
        for (const TGPPointF &p : ring.Points) {
            EXPECT_TRUE(HasPartEnd(*o, p)) << p.X << "," << p.Y;
            EXPECT_LE(EllipseShare(p, ring.A, ring.B), ring.Share) << p.X << "," << p.Y;
        }
    }
    // The teeth of Form22 reach out to the inscribed circle or a little beyond it.
    const std::vector<TGPPointF> teeth = {
        {0.068f, 0.232f}, {0.151f, 0.132f}, {0.237f, 0.069f}, {0.325f, 0.029f}, {0.412f, 0.007f},
        {0.501f, 0},      {0.589f, 0.007f}, {0.677f, 0.03f},  {0.764f, 0.071f}, {0.85f, 0.134f},
        {0.933f, 0.235f}, {0.97f, 0.691f},  {0.891f, 0.826f}, {0.805f, 0.904f}, {0.719f, 0.955f},
        {0.631f, 0.986f}, {0.543f, 1},      {0.455f, 1},      {0.367f, 0.985f}, {0.279f, 0.954f},
        {0.192f, 0.903f}, {0.107f, 0.824f}, {0.028f, 0.688f}, {1, 0.43f},       {0.978f, 0.414f},
        {0.986f, 0.472f}, {0, 0.425f}};
    const auto o = BuildOutline(esfForm22);
    for (size_t i = 0; i < teeth.size(); ++i) {
        EXPECT_TRUE(HasPartEnd(*o, teeth[i])) << i;
        // The first 23 entries are tips held to the circle; the last four are checked as part ends
        // alone. The order therefore matters: (0.978, 0.414) lies about 0.486 from the centre and
        // would fail the lower bound.
        if (i < 23) {
            EXPECT_GE(Radius(teeth[i]), 0.4995) << i;
            EXPECT_LE(Radius(teeth[i]), 0.5105) << i;
        }
    }
    const auto f19 = BuildOutline(esfForm19);
    for (const TGPPointF &p : {GpPt(0.975f, 0.504f), GpPt(0.025f, 0.496f), GpPt(0.499f, 0.891f),
                               GpPt(0.996f, 0.649f), GpPt(0.995f, 0.709f), GpPt(0, 0.679f), GpPt(1, 0.321f)})
        EXPECT_TRUE(HasPartEnd(*f19, p)) << p.X << "," << p.Y;
}

// The short parts stay parts of their own.
TEST_F(CatalogueFormsTest, ShortPartsKeepTheirLengths)
{
    // Measures the chord between the ends, which equals the drawn length for a straight part.
    const auto length = [](const TGPPolyBasisPart &P) {
        return std::hypot(P.Pe().X - P.Ps().X, P.Pe().Y - P.Ps().Y);
    };
    const auto f19 = BuildOutline(esfForm19);
    EXPECT_NEAR(length(*f19->Part(1)), 0.004, 1e-5);
    EXPECT_NEAR(length(*f19->Part(40)), 0.001, 1e-5);
    EXPECT_EQ(f19->Part(40)->PartType(), pptLine);
    const auto f22 = BuildOutline(esfForm22);
    bool found = false;
    // Searches by end points, so the part's index is left open but its direction is not: a part
    // running from 0.498 to 0.501 would not count.
    for (int i = 0; i < f22->PartCount(); ++i)
        found |= SamePointBits(f22->Part(i)->Ps(), GpPt(0.031f, 0.501f)) &&
                 SamePointBits(f22->Part(i)->Pe(), GpPt(0.031f, 0.498f));
    EXPECT_TRUE(found);
}

// The given points of Form23 turn by up to 6.5 degrees at two joints, those of Form25 by
// up to 3.25 degrees at the knobs' outer feet.
TEST_F(CatalogueFormsTest, TurnsAtTheJoints)
{
    const auto f23 = BuildOutline(esfForm23);
    for (int i = 0; i < 16; ++i)
        EXPECT_LE(TurnAfter(*f23, i), 6.5) << "Form23 after part " << i;
    const auto f24 = BuildOutline(esfForm24);
    for (int i = 0; i < 21; ++i) {
        const double turn = TurnAfter(*f24, i);
        // The corners are bounded on both sides, so rounding one off fails just as sharpening it
        // does. Part 9 ends at the bottom point (0.502, 1).
        if (i == 9 || i == 20)
            EXPECT_NEAR(turn, 85, 2.5) << "Form24 after part " << i;
        else
            EXPECT_LE(turn, 5.0) << "Form24 after part " << i;
    }
    const auto f25 = BuildOutline(esfForm25);
    for (int i = 0; i < 28; ++i) {
        const double turn = TurnAfter(*f25, i);
        // Parts 13 and 27 end at the bottom and top points, parts 6 and 20 at the right and left
        // ones. Index 27 is the joint that closes the outline, back to part 0.
        if (i == 13 || i == 27)
            EXPECT_NEAR(turn, 140, 2.5) << "Form25 after part " << i;
        else if (i == 6 || i == 20)
            EXPECT_NEAR(turn, 104, 2.5) << "Form25 after part " << i;
        else
            EXPECT_LE(turn, 3.25) << "Form25 after part " << i;
    }
}

// Form23 keeps its drawn top and bottom 0.001 inside the box; the others reach every side
// with their part ends.
TEST_F(CatalogueFormsTest, OnCurvePointsReachTheSides)
{
    for (TGPExtShapeForm form : Forms) {
        SCOPED_TRACE(int(form));
        const auto o = BuildOutline(form);
        ExpectReachesEverySide(AllPoints(*o));
        std::vector<TGPPointF> ends;
        for (int i = 0; i < o->PartCount(); ++i)
            ends.push_back(o->Part(i)->Pe());
        if (form != esfForm23) {
            ExpectReachesEverySide(ends);
            continue;
        }
        // The limits start at the opposite sides of the box, so the first points replace them.
        // Flattened vertices are used because they follow the drawn curve, unlike control points,
        // which may lie beyond it.
        float y0 = 1, y1 = 0;
        for (const TGPPointF &p : Flattened(*o)) {
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        EXPECT_NEAR(y0, 0.001f, 1e-4f);
        EXPECT_NEAR(y1, 0.999f, 1e-4f);
    }
}

TEST_F(CatalogueFormsTest, CannotDeformAndDrawFinite)
{
    for (TGPExtShapeForm form : Forms) {
        EXPECT_FALSE(TGPExtPolygons(form).CanDeform()) << int(form);
        ExpectDrawsFinite(form);
    }
}

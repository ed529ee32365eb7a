/*
 * Checks eight flower forms, each built as one closed outline of numbered parts in a unit box.
 * Listed points are compared bit for bit with part starts, ends and controls, while symmetry,
 * extent and distance from the centre are measured with tolerances. Part numbers count from 0 and
 * wrap at the end of the outline, so a petal may begin in the last parts and finish in part 0.
 * Several tests share the same valleys and petals, so a change in part numbering has to be carried
 * through all their tables.
 */
#include "CatalogueFacts.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>

using namespace catalogue_facts;

namespace {

class CatalogueFlowersTest : public testing::Test
{
protected:
    // Registration happens once for the suite, before any outline is built.
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Points a flower must contain. Start is tied to part 0, whereas Ends may be met by any part and
// their order is not checked.
struct TLandmarks
{
    TGPExtShapeForm Form;
    TGPPointF Start;
    std::vector<TGPPointF> Ends; // tips, valleys and straight parts' ends
};

// Turns P about the centre 0.5,0.5, working in double and rounding to float once at the end. A
// turn by 90 takes 1,0.5 to 0.5,1, so positive angles lead from the right side towards larger y.
TGPPointF Turn(const TGPPointF &P, double Degrees)
{
    const double a = Degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    const double dx = P.X - 0.5, dy = P.Y - 0.5;
    return GpPt(float(0.5 + dx * c - dy * s), float(0.5 + dx * s + dy * c));
}

// Part i turned by Degrees is part i + Step, every point within Tol.
void ExpectTurned(TGPExtShapeForm Form, double Degrees, int Step, float Tol)
{
    SCOPED_TRACE(int(Form));
    const auto o = BuildOutline(Form);
    const int n = o->PartCount();
    for (int i = 0; i < n; ++i) {
        // The index wraps so that the last petal is compared with the first. With 64 parts and a
        // step of 8, part 60 is matched with part 4.
        const auto a = PartPoints(*o->Part(i)), b = PartPoints(*o->Part((i + Step) % n));
        for (size_t k = 0; k < a.size(); ++k) {
            const TGPPointF t = Turn(a[k], Degrees);
            // Tol bounds x and y separately, not the distance between the points.
            EXPECT_NEAR(t.X, b[k].X, Tol) << "part " << i << " point " << k;
            EXPECT_NEAR(t.Y, b[k].Y, Tol) << "part " << i << " point " << k;
        }
    }
}

// Every point of the flattened outline, mirrored, lies within Tol of the outline.
double MirrorDeviation(TGPExtShapeForm Form, bool AboutX)
{
    // Works on the flattened curve, so the two halves need not be divided into matching parts. A
    // mirror undoes itself, so measuring the mirrored points against the outline also covers the
    // opposite direction.
    const std::vector<TGPPointF> flat = Flattened(*BuildOutline(Form));
    double worst = 0;
    for (const TGPPointF &p : flat) {
        // AboutX true swaps left and right across x = 0.5; false swaps top and bottom across y =
        // 0.5.
        const TGPPointF m = AboutX ? GpPt(1 - p.X, p.Y) : GpPt(p.X, 1 - p.Y);
        worst = std::max(worst, DistanceToPolygon(m, flat));
    }
    return worst;
}

} // namespace

// Start and listed points of the flowers whose other points are free.
TEST_F(CatalogueFlowersTest, ListedPointsArePartEnds)
{
    // In esfBlume12 the points 0,0.491 and 0,0.494 are not a slip: part 11 is the short straight
    // line between them.
    const TLandmarks table[] = {
        {esfBlume02,
         {0.311f, 0.61f},
         {{0.303f, 0.584f},
          {0.372f, 0.369f},
          {0.391f, 0.355f},
          {0.609f, 0.355f},
          {0.63f, 0.369f},
          {0.697f, 0.584f},
          {0.689f, 0.61f},
          {0.513f, 0.741f},
          {0.488f, 0.741f},
          {0, 0.421f},
          {0.5f, 0},
          {1, 0.427f},
          {0.693f, 1},
          {0.307f, 1}}},
        {esfBlume07,
         {0.55f, 0.993f},
         {{0.392f, 0.65f}, {0.278f, 0.466f}, {0.43f, 0.295f}, {0.654f, 0.389f}, {0.617f, 0.626f}}},
        {esfBlume09, {0.459f, 1}, {{0.414f, 0.76f}, {0.562f, 0.771f}}},
        {esfBlume10, {0.458f, 0.992f}, {{0.471f, 0.618f}, {0.521f, 0.621f}, {0.533f, 0.368f}}},
        {esfBlume12,
         {0.629f, 1},
         {{0.187f, 0.902f},
          {0, 0.491f},
          {0, 0.494f},
          {0.191f, 0.084f},
          {0.646f, 0},
          {0.99f, 0.276f},
          {1, 0.741f},
          {0.497f, 0.597f},
          {0.435f, 0.536f},
          {0.418f, 0.452f},
          {0.497f, 0.409f},
          {0.586f, 0.419f},
          {0.598f, 0.498f},
          {0.586f, 0.579f},
          {0.486f, 0.665f},
          {0.667f, 0.347f},
          {0.839f, 0.28f},
          {0.958f, 0.283f},
          {0.616f, 0.612f}}},
        {esfBlume13,
         {0.337f, 0.931f},
         {{0, 0.626f},      {0.14f, 0.136f},  {0.64f, 0},       {1, 0.37f},       {0.869f, 0.866f},
          {0.361f, 1},      {0.415f, 0.567f}, {0.398f, 0.466f}, {0.468f, 0.385f}, {0.574f, 0.417f},
          {0.603f, 0.51f},  {0.525f, 0.583f}, {0.224f, 0.373f}, {0.197f, 0.339f}, {0.172f, 0.295f},
          {0.161f, 0.249f}, {0.158f, 0.215f}, {0.21f, 0.153f},  {0.266f, 0.159f}, {0.849f, 0.324f},
          {0.906f, 0.344f}}},
    };
    for (const TLandmarks &row : table) {
        SCOPED_TRACE(int(row.Form));
        const auto o = BuildOutline(row.Form);
        EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), row.Start));
        for (const TGPPointF &p : row.Ends)
            EXPECT_TRUE(HasPartEnd(*o, p)) << p.X << "," << p.Y;
    }
}

TEST_F(CatalogueFlowersTest, StraightPartsLieWhereListed)
{
    // Unlike the landmarks, these rows fix the part number and the direction. Inserting or
    // splitting a part earlier in an outline shifts the numbers here.
    const struct
    {
        TGPExtShapeForm Form;
        int Part;
        TGPPointF From, To;
    } lines[] = {
        {esfBlume02, 0, {0.311f, 0.61f}, {0.303f, 0.584f}},
        {esfBlume02, 36, {0.513f, 0.741f}, {0.488f, 0.741f}},
        {esfBlume12, 2, {0.486f, 0.665f}, {0.497f, 0.597f}},
        {esfBlume12, 11, {0, 0.494f}, {0, 0.491f}},
        {esfBlume12, 27, {0.586f, 0.419f}, {0.667f, 0.347f}},
        {esfBlume12, 29, {0.839f, 0.28f}, {0.958f, 0.283f}},
        {esfBlume12, 30, {0.958f, 0.283f}, {0.99f, 0.276f}},
        {esfBlume12, 39, {0.616f, 0.612f}, {0.586f, 0.579f}},
        {esfBlume13, 9, {0.224f, 0.373f}, {0.197f, 0.339f}},
        {esfBlume13, 12, {0.161f, 0.249f}, {0.158f, 0.215f}},
        {esfBlume13, 15, {0.21f, 0.153f}, {0.266f, 0.159f}},
        {esfBlume13, 27, {0.849f, 0.324f}, {0.906f, 0.344f}},
    };
    for (const auto &l : lines) {
        SCOPED_TRACE(testing::Message() << int(l.Form) << " part " << l.Part);
        const auto o = BuildOutline(l.Form);
        // The type is checked as well as the ends, because a curve between the same two points
        // would pass the other checks.
        EXPECT_EQ(o->Part(l.Part)->PartType(), pptLine);
        EXPECT_TRUE(SamePointBits(o->Part(l.Part)->Ps(), l.From));
        EXPECT_TRUE(SamePointBits(o->Part(l.Part)->Pe(), l.To));
    }
}

// Another flower of several outlines takes these three points over.
TEST_F(CatalogueFlowersTest, NarrowPetalsKeepTheSharedPoints)
{
    const auto o = BuildOutline(esfBlume10);
    // A cubic part yields four points: start, two controls, end. Index 3 of part 16 is therefore
    // the valley between two petals, and p16[2] and p17[1] are the controls on either side of it.
    const auto p16 = PartPoints(*o->Part(16)), p17 = PartPoints(*o->Part(17));
    EXPECT_TRUE(SamePointBits(p16[3], GpPt(0.533f, 0.368f)));
    EXPECT_TRUE(SamePointBits(p16[2], GpPt(0.59f, 0.138f)));
    EXPECT_TRUE(SamePointBits(p17[1], GpPt(0.608f, 0.149f)));
}

TEST_F(CatalogueFlowersTest, TurnedPetalsRepeatAroundTheCentre)
{
    // Eight petals of eight parts each, 45 degrees apart. The tolerance absorbs coordinates
    // written in thousandths: the tip 1,0.5 turned by 45 degrees lands at about 0.8536,0.8536,
    // while the listed tip is 0.853,0.853.
    ExpectTurned(esfBlume03, 45, 8, 0.005f);
    // Twelve turns of 30 degrees close the circle, each moving on by two parts.
    ExpectTurned(esfBlume04, 30, 2, 0.005f);
    EXPECT_TRUE(SamePointBits(BuildOutline(esfBlume03)->Part(0)->Ps(), GpPt(0.51f, 0.481f)));
    EXPECT_TRUE(SamePointBits(BuildOutline(esfBlume04)->Part(0)->Ps(), GpPt(0.615f, 0.069f)));
    // The petal pointing right is the one given, unturned.
    const auto o = BuildOutline(esfBlume03);
    // Part 11 is the fourth part of the second petal and ends at its tip. The next control,
    // 1,0.552, lies straight below in x, so the curve leaves the tip along the side of the box.
    EXPECT_TRUE(SamePointBits(o->Part(11)->Pe(), GpPt(1, 0.5f)));
    EXPECT_TRUE(SamePointBits(PartPoints(*o->Part(12))[1], GpPt(1, 0.552f)));
}

// The petal and the lobe given in full stand as written, from their first point on, and the
// eight petals of the teardrop flower reach the tips listed for them.
TEST_F(CatalogueFlowersTest, GivenPetalsAndTipsStandAsWritten)
{
    const struct
    {
        TGPExtShapeForm Form;
        int First;                     // the part the given run begins with
        std::vector<TGPPointF> Points; // start, then controls and end of each part
    } runs[] = {
        {esfBlume03,
         8,
         {{0.516f, 0.492f}, {0.573f, 0.47f},  {0.629f, 0.449f}, {0.687f, 0.427f}, {0.744f, 0.406f},
          {0.796f, 0.392f}, {0.843f, 0.386f}, {0.889f, 0.379f}, {0.927f, 0.383f}, {0.956f, 0.399f},
          {0.985f, 0.414f}, {1, 0.448f},      {1, 0.5f},        {1, 0.552f},      {0.985f, 0.586f},
          {0.956f, 0.602f}, {0.927f, 0.617f}, {0.889f, 0.622f}, {0.843f, 0.615f}, {0.796f, 0.608f},
          {0.744f, 0.594f}, {0.687f, 0.573f}, {0.629f, 0.551f}, {0.573f, 0.529f}, {0.516f, 0.506f}}},
        {esfBlume04,
         4,
         {{0.933f, 0.384f},
          {0.978f, 0.4f},
          {1, 0.439f},
          {1, 0.5f},
          {1, 0.561f},
          {0.978f, 0.6f},
          {0.933f, 0.616f}}},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(int(r.Form));
        const auto o = BuildOutline(r.Form);
        EXPECT_TRUE(SamePointBits(o->Part(r.First)->Ps(), r.Points[0]));
        for (size_t k = 1; k < r.Points.size(); ++k) {
            // After the start, each part takes three points, two controls and an end. In
            // esfBlume03 with First 8, k = 12 gives part 8 + 11 / 3 = 11 and point 11 % 3 + 1 = 3,
            // the end at the tip 1,0.5.
            const int part = r.First + int(k - 1) / 3;
            EXPECT_TRUE(SamePointBits(PartPoints(*o->Part(part))[(k - 1) % 3 + 1], r.Points[k]))
                << "part " << part << " point " << (k - 1) % 3 + 1;
        }
    }
    // Listed in the order in which the outline visits the petals, so the index is the petal
    // number.
    const TGPPointF tips[] = {{0.853f, 0.145f}, {1, 0.5f}, {0.853f, 0.853f}, {0.5f, 1},
                              {0.145f, 0.853f}, {0, 0.5f}, {0.145f, 0.145f}, {0.5f, 0}};
    const auto flower = BuildOutline(esfBlume03);
    // Petal k covers parts 8k to 8k + 7, and its fourth part, 8k + 3, ends at the tip.
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(SamePointBits(flower->Part(8 * k + 3)->Pe(), tips[k])) << "petal " << k + 1;
}

TEST_F(CatalogueFlowersTest, MirrorSymmetryWithinItsTolerance)
{
    // The listed points themselves are not exact mirrors: 0,0.421 faces 1,0.427. The deviation is
    // measured to the nearest place on the outline, not to the opposite point.
    EXPECT_LT(MirrorDeviation(esfBlume02, true), 0.006);
    EXPECT_LT(MirrorDeviation(esfBlume04, false), 0.003);
}

// Over all points, controls included, every flower reaches 0 and 1 on both axes; some
// drawn curves keep a margin.
TEST_F(CatalogueFlowersTest, PointsSpanTheWholeBox)
{
    for (TGPExtShapeForm form :
         {esfBlume02, esfBlume03, esfBlume04, esfBlume07, esfBlume09, esfBlume10, esfBlume12, esfBlume13}) {
        SCOPED_TRACE(int(form));
        // Controls can touch a side that the curve stays short of, which is why the drawn curve is
        // measured separately below.
        ExpectReachesEverySide(AllPoints(*BuildOutline(form)));
        // Ends up as the smallest gap between the flattened curve and any of the four sides. The
        // limit therefore asks the curve to come within 0.015 of at least one side, not of each.
        float margin = 1;
        for (const TGPPointF &p : Flattened(*BuildOutline(form)))
            margin = std::min({margin, p.X, p.Y, 1 - p.X, 1 - p.Y});
        EXPECT_LE(margin, 0.015f);
    }
}

// Each valley closes its petal after the petal's own number of parts.
TEST_F(CatalogueFlowersTest, PetalsHaveTheirPartCounts)
{
    const struct
    {
        TGPExtShapeForm Form;
        // Parallel to Valleys: entry i is the part that ends at valley i. The differences are the
        // petals' part counts; in esfBlume07 the step from 25 to 31 is the six-part petal that
        // ModelPetalsStayAsGiven spells out.
        std::vector<int> ValleyParts;
        std::vector<TGPPointF> Valleys;
    } cases[] = {
        {esfBlume07,
         {3, 11, 18, 25, 31},
         {{0.392f, 0.65f}, {0.278f, 0.466f}, {0.43f, 0.295f}, {0.654f, 0.389f}, {0.617f, 0.626f}}},
        {esfBlume12,
         {2, 7, 14, 20, 26, 33, 39},
         {{0.497f, 0.597f},
          {0.435f, 0.536f},
          {0.418f, 0.452f},
          {0.497f, 0.409f},
          {0.586f, 0.419f},
          {0.598f, 0.498f},
          {0.586f, 0.579f}}},
        {esfBlume13,
         {1, 7, 17, 23, 31, 37},
         {{0.415f, 0.567f},
          {0.398f, 0.466f},
          {0.468f, 0.385f},
          {0.574f, 0.417f},
          {0.603f, 0.51f},
          {0.525f, 0.583f}}},
        {esfBlume09, {0, 22}, {{0.414f, 0.76f}, {0.562f, 0.771f}}},
        {esfBlume10, {0, 16, 30}, {{0.471f, 0.618f}, {0.533f, 0.368f}, {0.521f, 0.621f}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Form));
        const auto o = BuildOutline(c.Form);
        for (size_t i = 0; i < c.ValleyParts.size(); ++i)
            EXPECT_TRUE(SamePointBits(o->Part(c.ValleyParts[i])->Pe(), c.Valleys[i]))
                << "part " << c.ValleyParts[i];
    }
}

// The rounded and narrow petals alternate out to a tip and back to a valley, each within
// its ring.
TEST_F(CatalogueFlowersTest, TipsAndValleysKeepToTheirRings)
{
    const struct
    {
        TGPExtShapeForm Form;
        // Smallest and largest distance from the centre 0.5,0.5, for tips and for valleys.
        float TipMin, TipMax, ValleyMin, ValleyMax;
    } cases[] = {{esfBlume09, 0.488f, 0.51f, 0.274f, 0.296f}, {esfBlume10, 0.49f, 0.52f, 0.12f, 0.136f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Form));
        const auto o = BuildOutline(c.Form);
        // Even parts run from a tip in to a valley and odd parts back out to the next tip, so
        // every second part supplies one of each. An extra part anywhere would swap the roles of
        // those after it.
        for (int i = 0; i < o->PartCount(); i += 2) {
            const TGPPointF tip = o->Part(i)->Ps(), valley = o->Part(i)->Pe();
            const float rt = std::hypot(tip.X - 0.5f, tip.Y - 0.5f),
                        rv = std::hypot(valley.X - 0.5f, valley.Y - 0.5f);
            EXPECT_TRUE(rt >= c.TipMin - 5e-4f && rt <= c.TipMax + 5e-4f) << "tip " << i << ": " << rt;
            // The slack of half a thousandth is needed: esfBlume09's valley 0.414,0.76 lies about
            // 0.2739 from the centre, just under the ring's 0.274.
            EXPECT_TRUE(rv >= c.ValleyMin - 5e-4f && rv <= c.ValleyMax + 5e-4f)
                << "valley " << i << ": " << rv;
        }
    }
}

// The model petal of each flower drawn petal by petal is kept as given.
TEST_F(CatalogueFlowersTest, ModelPetalsStayAsGiven)
{
    const struct
    {
        TGPExtShapeForm Form;
        int FirstPart;
        // Each row holds x and y of the first control, the second control and the end. The start
        // is left out, being the end of the part before.
        std::vector<std::array<float, 6>> Parts; // controls and end of each cubic part
    } cases[] = {
        {esfBlume07,
         26,
         {{0.734f, 0.345f, 0.81f, 0.338f, 0.881f, 0.366f},
          {0.909f, 0.376f, 0.934f, 0.391f, 0.956f, 0.412f},
          {0.989f, 0.459f, 1, 0.504f, 0.988f, 0.548f},
          {0.98f, 0.607f, 0.956f, 0.648f, 0.915f, 0.672f},
          {0.874f, 0.697f, 0.838f, 0.708f, 0.808f, 0.706f},
          {0.728f, 0.704f, 0.664f, 0.677f, 0.617f, 0.626f}}},
        {esfBlume09,
         23,
         {{0.578f, 0.92f, 0.544f, 0.996f, 0.459f, 1}, {0.368f, 0.967f, 0.353f, 0.887f, 0.414f, 0.76f}}},
        {esfBlume10,
         31,
         {{0.538f, 0.876f, 0.517f, 1, 0.458f, 0.992f}, {0.403f, 0.983f, 0.408f, 0.858f, 0.471f, 0.618f}}},
        {esfBlume12,
         21,
         {{0.488f, 0.33f, 0.488f, 0.272f, 0.498f, 0.233f},
          {0.508f, 0.195f, 0.54f, 0.147f, 0.595f, 0.088f},
          {0.615f, 0.061f, 0.632f, 0.032f, 0.646f, 0},
          {0.646f, 0.036f, 0.648f, 0.07f, 0.654f, 0.1f},
          {0.669f, 0.177f, 0.673f, 0.235f, 0.665f, 0.273f},
          {0.656f, 0.311f, 0.63f, 0.36f, 0.586f, 0.419f}}},
        {esfBlume13,
         18,
         {{0.455f, 0.321f, 0.453f, 0.269f, 0.46f, 0.227f},
          {0.469f, 0.166f, 0.492f, 0.124f, 0.529f, 0.101f},
          {0.573f, 0.069f, 0.61f, 0.035f, 0.64f, 0},
          {0.649f, 0.037f, 0.664f, 0.073f, 0.685f, 0.109f},
          {0.712f, 0.159f, 0.716f, 0.207f, 0.697f, 0.251f},
          {0.673f, 0.307f, 0.632f, 0.362f, 0.574f, 0.417f}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Form));
        const auto o = BuildOutline(c.Form);
        for (size_t i = 0; i < c.Parts.size(); ++i) {
            // Wraps for petals that cross the outline's start. esfBlume09 has 24 parts, so its
            // second row, 23 + 1, is part 0, which ends at the valley 0.414,0.76.
            const int index = (c.FirstPart + int(i)) % o->PartCount();
            const auto p = PartPoints(*o->Part(index));
            // Stops the test unless the part is a cubic, since points 1 to 3 are read next.
            ASSERT_EQ(p.size(), 4u) << index;
            const auto &w = c.Parts[i];
            EXPECT_TRUE(SamePointBits(p[1], GpPt(w[0], w[1])) && SamePointBits(p[2], GpPt(w[2], w[3])) &&
                        SamePointBits(p[3], GpPt(w[4], w[5])))
                << "part " << index;
        }
    }
}

// The tips of the five unequal petals lie on their drawn curves, not at part ends.
TEST_F(CatalogueFlowersTest, UnequalPetalsPassTheirTips)
{
    // A part-end lookup would miss these tips, so the distance to the flattened curve is used. The
    // tip 0.993,0.518, for instance, falls inside part 28, between its ends 0.956,0.412 and
    // 0.988,0.548.
    const std::vector<TGPPointF> flat = Flattened(*BuildOutline(esfBlume07));
    for (const TGPPointF &tip : {GpPt(0.536f, 0.995f), GpPt(0.021f, 0.748f), GpPt(0.062f, 0.159f),
                                 GpPt(0.701f, 0.019f), GpPt(0.993f, 0.518f)})
        EXPECT_LT(DistanceToPolygon(tip, flat), 0.003) << tip.X << "," << tip.Y;
}

/*
 * Checks a run of catalogue forms from the airliners to the heart: planes, arrows, a lozenge and
 * braces. One member of a family is pinned by listed points, and its relatives are then compared
 * with it through a reflection, so a wrong number shows up either in the list or in the mapping.
 * Checks that hold for the whole run loop over the enum values from esfFlugzeug2R to esfHerz, so
 * they depend on the order of that enum. The fixture registers the catalogue before the first test
 * builds a form.
 */
#include "CatalogueFigureChecks.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;
using namespace catalogue_figures;
using catalogue_grid::FromMilli;
using catalogue_grid::Milli;

namespace {

class CataloguePlanesBracesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// The reflections on the thousandths grid, so that a mapped point can be compared bit for
// bit.
TGPPointF GridMirrorY(const TGPPointF &P)
{
    // Subtracting in whole thousandths gives the float nearest to the wanted decimal: 0.492
    // becomes 492, then 508, then 0.508. In floats, 1 - 0.492f need not have the same bits as
    // 0.508f.
    return GpPt(P.X, FromMilli(1000 - Milli(P.Y)));
}

TGPPointF GridSwap(const TGPPointF &P)
{
    // No rounding is needed here, because the coordinates only change places and keep their bits.
    return GpPt(P.Y, P.X);
}

TGPPointF GridAntiDiagonal(const TGPPointF &P)
{
    // Reflects about the diagonal from the top right to the bottom left: 0.1,0.2 goes to 0.8,0.9,
    // and 1,0 stays where it is.
    return GpPt(FromMilli(1000 - Milli(P.Y)), FromMilli(1000 - Milli(P.X)));
}

} // namespace

TEST_F(CataloguePlanesBracesTest, ReflectedMembersMapPartForPart)
{
    catalogue_grid::ExpectMapped(esfFlugzeug2R, esfFlugzeug2L, catalogue_grid::MirrorX);
    for (TGPExtShapeForm up : {esfRunderPfeilO, esfGedellterPfeilO}) {
        // The enum has to list each arrow family as up, right, down, left without gaps, since the
        // other three are reached by adding 1, 2 and 3.
        const auto right = static_cast<TGPExtShapeForm>(up + 1), down = static_cast<TGPExtShapeForm>(up + 2),
                   left = static_cast<TGPExtShapeForm>(up + 3);
        // A tip at 0.5,0 shows why each direction has its own reflection: this one takes it to
        // 1,0.5, GridMirrorY to 0.5,1 and GridSwap to 0,0.5.
        catalogue_grid::ExpectMapped(up, right, GridAntiDiagonal);
        catalogue_grid::ExpectMapped(up, down, GridMirrorY);
        catalogue_grid::ExpectMapped(up, left, GridSwap);
    }
    // The left concave arrow as written out.
    const auto left = BuildOutline(esfGedellterPfeilL);
    // The mappings above compare members only with each other, so a mistake shared by all four
    // would pass. These fixed points tie the family to real coordinates, controls included.
    const auto p0 = PartPoints(*left->Part(0));
    EXPECT_TRUE(SamePointBits(p0[0], GpPt(0, 0.492f)) && SamePointBits(p0[1], GpPt(0.107f, 0.476f)) &&
                SamePointBits(p0[2], GpPt(0.204f, 0.425f)) && SamePointBits(p0[3], GpPt(0.292f, 0.339f)));
    // Part 11 comes back to the point where part 0 starts.
    EXPECT_TRUE(SamePointBits(left->Part(11)->Pe(), GpPt(0, 0.492f)));
}

TEST_F(CataloguePlanesBracesTest, ConstructedMembersEndTheirPartsAtTheNamedPoints)
{
    // Here the ends are given for the parts in order, without indexes. The last entry repeats the
    // start point, so the path has to close. The left airliner needs no list of its own, as the
    // mapping test derives it from this one.
    ExpectEndsInSequence(
        esfFlugzeug2R, {0.451f, 0.683f},
        {{0.467f, 0.593f}, {0.469f, 0.584f}, {0.47f, 0.577f},  {0.376f, 0.545f}, {0.171f, 0.529f},
         {0.078f, 0.667f}, {0, 0.68f},       {0.055f, 0.512f}, {0.029f, 0.507f}, {0.018f, 0.5f},
         {0.029f, 0.493f}, {0.055f, 0.488f}, {0, 0.319f},      {0.078f, 0.333f}, {0.171f, 0.471f},
         {0.376f, 0.455f}, {0.47f, 0.421f},  {0.467f, 0.406f}, {0.451f, 0.317f}, {0.325f, 0},
         {0.39f, 0.008f},  {0.425f, 0.039f}, {0.482f, 0.12f},  {0.557f, 0.125f}, {0.573f, 0.129f},
         {0.578f, 0.139f}, {0.578f, 0.153f}, {0.559f, 0.167f}, {0.556f, 0.167f}, {0.519f, 0.175f},
         {0.583f, 0.26f},  {0.658f, 0.264f}, {0.674f, 0.269f}, {0.679f, 0.278f}, {0.679f, 0.292f},
         {0.659f, 0.306f}, {0.658f, 0.307f}, {0.619f, 0.313f}, {0.717f, 0.447f}, {0.924f, 0.466f},
         {1, 0.5f},        {0.925f, 0.534f}, {0.717f, 0.552f}, {0.619f, 0.686f}, {0.658f, 0.693f},
         {0.675f, 0.699f}, {0.679f, 0.709f}, {0.679f, 0.721f}, {0.674f, 0.732f}, {0.658f, 0.736f},
         {0.583f, 0.739f}, {0.519f, 0.825f}, {0.556f, 0.832f}, {0.559f, 0.833f}, {0.578f, 0.847f},
         {0.578f, 0.86f},  {0.573f, 0.871f}, {0.556f, 0.875f}, {0.482f, 0.879f}, {0.425f, 0.96f},
         {0.39f, 0.992f},  {0.325f, 1},      {0.451f, 0.683f}});
    // The brace's point is a short edge, not a single spot: part 0 runs from 0.001,0.509 to
    // 0,0.49.
    ExpectEndsInSequence(esfGeschwKlammerL, {0.001f, 0.509f},
                         {{0, 0.49f},       {0.202f, 0.442f}, {0.259f, 0.286f}, {0.259f, 0.201f},
                          {0.315f, 0.037f}, {0.51f, 0},       {0.553f, 0},      {0.999f, 0},
                          {0.999f, 0.029f}, {0.808f, 0.054f}, {0.76f, 0.181f},  {0.76f, 0.288f},
                          {0.704f, 0.448f}, {0.504f, 0.5f},   {0.705f, 0.552f}, {0.76f, 0.711f},
                          {0.76f, 0.818f},  {0.809f, 0.945f}, {0.999f, 0.97f},  {1, 1},
                          {0.553f, 1},      {0.522f, 0.999f}, {0.502f, 0.999f}, {0.314f, 0.961f},
                          {0.259f, 0.799f}, {0.259f, 0.713f}, {0.202f, 0.557f}, {0.001f, 0.509f}});
    // This list has 32 entries against 28 for the opening brace, so the two cannot be compared
    // part for part.
    ExpectEndsInSequence(esfGeschwKlammerR, {1, 0.509f},
                         {{0.798f, 0.557f}, {0.742f, 0.713f}, {0.742f, 0.84f},  {0.683f, 0.963f},
                          {0.488f, 0.999f}, {0.481f, 0.999f}, {0.447f, 1},      {0, 1},
                          {0, 0.97f},       {0.189f, 0.945f}, {0.237f, 0.852f}, {0.238f, 0.836f},
                          {0.239f, 0.818f}, {0.239f, 0.711f}, {0.295f, 0.552f}, {0.496f, 0.5f},
                          {0.295f, 0.448f}, {0.239f, 0.288f}, {0.239f, 0.181f}, {0.238f, 0.163f},
                          {0.237f, 0.137f}, {0.187f, 0.054f}, {0, 0.029f},      {0, 0},
                          {0.498f, 0},      {0.684f, 0.037f}, {0.742f, 0.157f}, {0.742f, 0.201f},
                          {0.742f, 0.286f}, {0.799f, 0.442f}, {1, 0.49f},       {1, 0.509f}});
}

// The braces turn sharply only at their points and the ends of their arms.
TEST_F(CataloguePlanesBracesTest, BracesTurnOnlyAtTheirCorners)
{
    // The numbers are the parts after which the path turns. For the opening brace, 27 and 0 end at
    // the two corners of its point, 7 and 8 at the upper arm's end, 18 and 19 at the lower arm's
    // end, and 13 at the inner corner 0.504,0.5.
    ExpectCornersOnly(esfGeschwKlammerL, {0, 7, 8, 13, 18, 19, 27}, 10, 5);
    ExpectCornersOnly(esfGeschwKlammerR, {7, 8, 15, 22, 23, 30, 31}, 10, 5);
}

TEST_F(CataloguePlanesBracesTest, EveryMemberReachesEverySide)
{
    // A form added to the enum between these two is checked here as well.
    for (int v = esfFlugzeug2R; v <= esfHerz; ++v)
        ExpectReachesSides(static_cast<TGPExtShapeForm>(v), 0.003);
}

TEST_F(CataloguePlanesBracesTest, StatedSymmetriesHold)
{
    // The braces get looser checks of their own below, as their numbers are not exact mirror
    // images. The opening brace has an end at 0.315,0.037, which mirrors to y 0.963, while its
    // counterpart is 0.314,0.961.
    ExpectStatedSymmetries(esfFlugzeug2R, esfHerz);
    // The opening brace's two halves, drawn, within 0.002 of each other's mirror image.
    EXPECT_LE(catalogue_grid::MapDeviation(esfGeschwKlammerL,
                                           [](const TGPPointF &P) { return GpPt(P.X, 1 - P.Y); }),
              0.002 + 0.0003);
    // The closing brace is drawn on its own, within 0.005 of the opening one mirrored.
    EXPECT_LE(CrossDeviation(esfGeschwKlammerL, esfGeschwKlammerR, catalogue_checks::MirrorX), 0.005 + 0.001);
}

// Text rectangles are each member's own: the airliners keep the whole box, the lozenge's
// band reaches past its sides, the braces' bands span the full height.
TEST_F(CataloguePlanesBracesTest, TextRectanglesAreTheMembersOwn)
{
    for (TGPExtShapeForm form : {esfFlugzeug2R, esfFlugzeug2L}) {
        // Taken by value, so the rectangle stays readable after the temporary that BuildOutline
        // returns is gone.
        const TGPRectF r = BuildOutline(form)->InnerRect();
        EXPECT_TRUE(r.X == 0 && r.Y == 0 && r.Width == 1 && r.Height == 1);
    }
    const auto karo = BuildOutline(esfKaro);
    EXPECT_FALSE(catalogue_grid::Inside(GpPt(0.193f, 0.377f), Flattened(*karo)));
    const TGPRectF brace = BuildOutline(esfGeschwKlammerL)->InnerRect();
    // The right edge is a sum of two floats and is compared with a tolerance, while the height of
    // 1 is exact.
    EXPECT_NEAR(brace.X + brace.Width, 0.565f, 1e-6f);
    EXPECT_EQ(brace.Height, 1);
}

TEST_F(CataloguePlanesBracesTest, NoneBendsText)
{
    for (int v = esfFlugzeug2R; v <= esfHerz; ++v) {
        // Bending is read in two places, from the shape's CanDeform and from its outline's
        // Dellung, and both have to be off.
        EXPECT_FALSE(TGPExtPolygons(static_cast<TGPExtShapeForm>(v)).CanDeform()) << v;
        EXPECT_EQ(BuildOutline(static_cast<TGPExtShapeForm>(v))->Dellung(), 0) << v;
    }
}

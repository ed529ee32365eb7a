/*
 * Holds the frame, cloud, badge and banner outlines to tables of part ends, corners, single
 * points, scallop depths and symmetries. The tables of ends and the corner lists belong together:
 * a corner is given by the index of the part it follows, so inserting a part means renumbering
 * both. Some tests walk the enumerators from esfRahmen01 to esfBanner03 as integers, so the values
 * in between must all be forms, and one added inside that range is tested with them. Depth and
 * reach are measured on flattened outlines, because a curve can go further than its ends.
 */
#include "CatalogueFigureChecks.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;
using namespace catalogue_figures;

namespace {

class CatalogueFramesBadgesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

} // namespace

TEST_F(CatalogueFramesBadgesTest, ConstructedMembersEndTheirPartsAtTheNamedPoints)
{
    // The chain starts at the bottom right corner and runs along the bottom, up the left side,
    // along the top and down the right side. The last of the 35 ends repeats the start, so the
    // outline closes without an implied line.
    ExpectEndsInSequence(
        esfRahmen01, {1, 1},
        {{0.904f, 1},      {0.829f, 0.964f}, {0.743f, 0.954f}, {0.564f, 1},      {0.437f, 1},
         {0.257f, 0.954f}, {0.171f, 0.964f}, {0.096f, 1},      {0, 1},           {0, 0.887f},
         {0.055f, 0.727f}, {0.046f, 0.629f}, {0, 0.537f},      {0, 0.463f},      {0.055f, 0.273f},
         {0, 0.113f},      {0, 0},           {0.096f, 0},      {0.171f, 0.036f}, {0.257f, 0.046f},
         {0.437f, 0},      {0.564f, 0},      {0.743f, 0.046f}, {0.829f, 0.036f}, {0.904f, 0},
         {1, 0},           {1, 0.113f},      {0.945f, 0.273f}, {0.953f, 0.371f}, {1, 0.463f},
         {1, 0.538f},      {0.954f, 0.629f}, {0.945f, 0.727f}, {1, 0.887f},      {1, 1}});
    // The two sides are not exact mirror images, so both are written out: (0.124, 0.681) on the
    // left faces (0.87, 0.693) on the right.
    ExpectEndsInSequence(esfAbzeichen04, {0.5f, 1},
                         {{0.423f, 0.93f},  {0.325f, 0.893f}, {0.228f, 0.86f},  {0.154f, 0.803f},
                          {0.124f, 0.681f}, {0.15f, 0.549f},  {0.174f, 0.415f}, {0.14f, 0.286f},
                          {0.077f, 0.221f}, {0, 0.181f},      {0.056f, 0.081f}, {0.286f, 0.108f},
                          {0.5f, 0},        {0.712f, 0.108f}, {0.94f, 0.081f},  {1, 0.181f},
                          {0.921f, 0.221f}, {0.856f, 0.286f}, {0.823f, 0.417f}, {0.846f, 0.556f},
                          {0.87f, 0.693f},  {0.84f, 0.817f},  {0.768f, 0.873f}, {0.671f, 0.9f},
                          {0.574f, 0.932f}, {0.5f, 1}});
    // Facing ends share their heights below the shoulders, but their middle is slightly off
    // centre: (0.053, 0.7) and (0.942, 0.7) meet at x = 0.4975. Deriving one side by mirroring
    // about 0.5 would miss these values.
    ExpectEndsInSequence(esfAbzeichen05, {0.497f, 1},
                         {{0.407f, 0.932f}, {0.289f, 0.905f}, {0.171f, 0.883f}, {0.083f, 0.825f},
                          {0.053f, 0.7f},   {0.092f, 0.578f}, {0.129f, 0.452f}, {0.096f, 0.321f},
                          {0.049f, 0.269f}, {0, 0.227f},      {0.064f, 0.109f}, {0.289f, 0.132f},
                          {0.497f, 0},      {0.709f, 0.132f}, {0.932f, 0.109f}, {1, 0.227f},
                          {0.947f, 0.269f}, {0.901f, 0.321f}, {0.869f, 0.452f}, {0.905f, 0.578f},
                          {0.942f, 0.7f},   {0.912f, 0.825f}, {0.825f, 0.883f}, {0.706f, 0.905f},
                          {0.585f, 0.932f}, {0.497f, 1}});
    // This chain starts on the lower left curve, not at the bottom point. (0.5, 1) is therefore
    // the last end but one, and the closing joint is a smooth one that the corner list below
    // leaves out.
    ExpectEndsInSequence(esfAbzeichen07, {0.336f, 0.959f},
                         {{0.219f, 0.779f},
                          {0.178f, 0.546f},
                          {0.132f, 0.316f},
                          {0, 0.146f},
                          {0.062f, 0.069f},
                          {0.278f, 0.109f},
                          {0.499f, 0},
                          {0.724f, 0.109f},
                          {0.94f, 0.069f},
                          {1, 0.146f},
                          {0.868f, 0.316f},
                          {0.824f, 0.546f},
                          {0.784f, 0.779f},
                          {0.668f, 0.959f},
                          {0.5f, 1},
                          {0.336f, 0.959f}});
    ExpectEndsInSequence(esfBanner01, {0.53f, 0.679f},
                         {{0.53f, 0.801f},  {0.428f, 0.965f}, {0.26f, 0.992f},  {0.095f, 0.932f},
                          {0, 0.835f},      {0, 0.096f},      {0.136f, 0.238f}, {0.3f, 0.257f},
                          {0.443f, 0.2f},   {0.522f, 0.106f}, {0.511f, 0.098f}, {0.48f, 0.126f},
                          {0.463f, 0.106f}, {0.472f, 0.062f}, {0.58f, 0.005f},  {0.745f, 0.018f},
                          {0.906f, 0.079f}, {1, 0.169f},      {1, 0.892f},      {0.905f, 0.79f},
                          {0.773f, 0.704f}, {0.637f, 0.658f}, {0.53f, 0.679f}});
    ExpectEndsInSequence(esfBanner02, {0.46f, 0.701f},
                         {{0.051f, 0.821f}, {0.005f, 0.463f}, {0.033f, 0.11f},  {0.123f, 0.033f},
                          {0.262f, 0.002f}, {0.41f, 0.02f},   {0.524f, 0.085f}, {0.535f, 0.125f},
                          {0.513f, 0.149f}, {0.471f, 0.125f}, {0.454f, 0.134f}, {0.532f, 0.231f},
                          {0.658f, 0.299f}, {0.808f, 0.288f}, {0.958f, 0.145f}, {0.966f, 0.821f},
                          {0.872f, 0.922f}, {0.724f, 0.989f}, {0.57f, 0.97f},   {0.46f, 0.814f},
                          {0.46f, 0.701f}});
}

// Joins are smooth but where a scallop, a shoulder, a point or a side meets the next piece.
TEST_F(CatalogueFramesBadgesTest, ConstructedMembersTurnOnlyAtTheirCorners)
{
    // Index i stands for the i-th end listed for this form, counted from 0. The listed ends are
    // exactly those on the box sides, such as 0 at (0.904, 1) and 8 at (0, 1); the other 15 lie
    // inside the box, within the scallops, and must stay smooth.
    ExpectCornersOnly(esfRahmen01, {0, 3, 4, 7, 8, 9, 12, 13, 15, 16, 17, 20, 21, 24, 25, 26, 29, 30, 33, 34},
                      10, 5);
    // Apart from 25, the closing joint at the bottom point, the corners pair up across the badge
    // with indices adding up to 24: 3 with 21, 9 with 15 and 10 with 14, while 12 is the top
    // point.
    ExpectCornersOnly(esfAbzeichen04, {3, 9, 10, 12, 14, 15, 21, 25}, 10, 5);
    ExpectCornersOnly(esfAbzeichen05, {3, 9, 10, 12, 14, 15, 21, 25}, 10, 5);
    ExpectCornersOnly(esfAbzeichen07, {3, 4, 6, 8, 9}, 10, 5);
    // The curls' parts are only about 0.02 long.
    ExpectCornersOnly(esfBanner01, {0, 4, 5, 17, 18, 22}, 10, 6);
    ExpectCornersOnly(esfBanner02, {0, 2, 14, 15, 19, 20}, 10, 6);
}

TEST_F(CatalogueFramesBadgesTest, WrittenMembersKeepTheirLiterals)
{
    const auto cloud = BuildOutline(esfWolke);
    EXPECT_TRUE(SamePointBits(cloud->Part(0)->Ps(), GpPt(1, 1)));
    EXPECT_TRUE(SamePointBits(cloud->Part(0)->Pe(), GpPt(0, 1)));
    const auto p5 = PartPoints(*cloud->Part(5));
    // Index 1 is an inner point of the four and index 3 the end. Checking the inner one pins the
    // curve's bulge, which the ends alone would leave free.
    EXPECT_TRUE(SamePointBits(p5[1], GpPt(0.362f, 0.032f)) && SamePointBits(p5[3], GpPt(0.437f, 0)));
    const auto gable = BuildOutline(esfAbzeichen06);
    // The part ends on the top side at x = 0.502, so moving the point to the exact middle would
    // fail.
    EXPECT_TRUE(SamePointBits(gable->Part(5)->Pe(), GpPt(0.502f, 0)));
    EXPECT_TRUE(SamePointBits(gable->Part(4)->Pe(), GpPt(0.004f, 0.166f)));
    const auto ribbon = BuildOutline(esfBanner03);
    EXPECT_TRUE(SamePointBits(ribbon->Part(0)->Ps(), GpPt(0.86f, 0.395f)));
    EXPECT_TRUE(SamePointBits(ribbon->Part(8)->Pe(), GpPt(0.094f, 0.325f)));
}

// The scallops reach 0.046 into the box at top and bottom and 0.055 at the sides, deepest
// near their middles; the frame's corners are the box's corners.
TEST_F(CatalogueFramesBadgesTest, FrameScallopsKeepTheirDepth)
{
    const std::vector<TGPPointF> flat = Flattened(*BuildOutline(esfRahmen01));
    double top = 0, left = 0;
    for (const TGPPointF &p : flat) {
        // The window lies inside one top scallop, whose ends are at x = 0.096 and 0.437. It shuts
        // out the left side's scallops, which reach x = 0.055, and the bottom ones. If no vertex
        // fell inside, top would stay 0 and the check below would fail.
        if (p.X > 0.1f && p.X < 0.43f && p.Y < 0.5f)
            top = std::max(top, double(p.Y));
        // The same for the upper left scallop, between y = 0.113 and 0.463. Starting at 0.12 keeps
        // out the top scallops, which reach down to 0.046.
        if (p.Y > 0.12f && p.Y < 0.46f && p.X < 0.5f)
            left = std::max(left, double(p.X));
    }
    EXPECT_NEAR(top, 0.046, 0.004);
    EXPECT_NEAR(left, 0.055, 0.004);
    // The middle pieces are on the box sides.
    EXPECT_LT(DistanceToPolygon(GpPt(0.5f, 0), flat), 1e-6);
    // The point lies between the ends at y = 0.463 and 0.538, so a scallop running across the
    // middle would show up here.
    EXPECT_LT(DistanceToPolygon(GpPt(1, 0.5f), flat), 1e-6);
}

// The heater shield's written left side comes to x 0.01607.
TEST_F(CatalogueFramesBadgesTest, MembersReachEverySideToWithinTheirShare)
{
    // The 0.0161 clears the shield's 0.01607 by just 0.00003, so even a small move of that side
    // inwards fails.
    for (int v = esfRahmen01; v <= esfBanner03; ++v)
        ExpectReachesSides(static_cast<TGPExtShapeForm>(v), v == esfAbzeichen01 ? 0.0161 : 0.016);
    // The wavy banner's right side bulges out to about 0.99.
    const std::vector<TGPPointF> flat = Flattened(*BuildOutline(esfBanner02));
    // The right side's ends have x = 0.958 and 0.966, which would leave a gap of 0.034 to the box.
    // The curve between them has to bring it down to about 0.01, inside the 0.016 allowed above,
    // hence the flattened outline.
    float right = 0;
    for (const TGPPointF &p : flat)
        right = std::max(right, p.X);
    EXPECT_NEAR(right, 0.99f, 0.003f);
}

TEST_F(CatalogueFramesBadgesTest, StatedSymmetriesHold)
{
    ExpectStatedSymmetries(esfRahmen01, esfBanner03);
}

// The two wavy banners are different drawings, not mirror images of each other.
TEST_F(CatalogueFramesBadgesTest, SecondBannerIsNotTheFirstMirrored)
{
    // A lower bound: replacing one banner by the mirrored other would bring the deviation close to
    // 0 and fail.
    EXPECT_GT(CrossDeviation(esfBanner01, esfBanner02, catalogue_checks::MirrorX), 0.05);
}

TEST_F(CatalogueFramesBadgesTest, NoneBendsText)
{
    for (int v = esfRahmen01; v <= esfBanner03; ++v) {
        // The flag is read from the polygon object and the Dellung value from the built outline,
        // so the two have to agree for each form.
        EXPECT_FALSE(TGPExtPolygons(static_cast<TGPExtShapeForm>(v)).CanDeform()) << v;
        EXPECT_EQ(BuildOutline(static_cast<TGPExtShapeForm>(v))->Dellung(), 0) << v;
    }
}

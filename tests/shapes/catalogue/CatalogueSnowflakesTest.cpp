/*
 * Checks four snowflake outlines by how they relate to each other, by their symmetry and by listed
 * points. The third is compared with the second under a clockwise turn, the first two with their
 * own mirror images, and the free-hand fourth with landmarks along its path. Mapping and mirroring
 * only compare drawings with each other, so fixed coordinates are added where the position itself
 * matters.
 */
#include "CatalogueGrid.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;
using namespace catalogue_grid;

namespace {

class CatalogueSnowflakesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

} // namespace

TEST_F(CatalogueSnowflakesTest, ThirdIsTheSecondTurnedInTheSameOrder)
{
    ExpectMapped(esfSchneeflocke2, esfSchneeflocke3, TurnCw);
    // The mapping check would still hold if both flakes changed together, so the first and last
    // start tie the third one to fixed coordinates.
    const auto v = Starts(esfSchneeflocke3);
    EXPECT_TRUE(SamePointBits(v.front(), GpPt(0.403f, 1)));
    EXPECT_TRUE(SamePointBits(v.back(), GpPt(0.495f, 0.911f)));
}

TEST_F(CatalogueSnowflakesTest, StraightFlakesMirrorAboutBothCentreLines)
{
    EXPECT_LE(MapDeviation(esfSchneeflocke1, PlainMirrorX), 0.002);
    EXPECT_LE(MapDeviation(esfSchneeflocke1, PlainMirrorY), 0.002);
    // The second flake is less regular than the first and gets six times its tolerance.
    EXPECT_LE(MapDeviation(esfSchneeflocke2, PlainMirrorX), 0.012);
    EXPECT_LE(MapDeviation(esfSchneeflocke2, PlainMirrorY), 0.012);
}

// The free-hand flake passes its landmarks in order, from its start on the top arm.
TEST_F(CatalogueSnowflakesTest, FreeHandFlakePassesItsLandmarksInOrder)
{
    const auto o = BuildOutline(esfSchneeflocke4);
    ASSERT_EQ(o->PartCount(), 182);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(0.539f, 0.038f)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(o->Part(i)->PartType(), pptLine);
    // The list names 59 ends of 182 parts, so other ends may lie between two landmarks, but the
    // order has to hold. Its last entry is the start again, which takes the check once around the
    // outline.
    ExpectEndsInOrder(
        *o, {{0.539f, 0.059f}, {0.539f, 0.079f}, {0.539f, 0.098f}, {0.656f, 0.09f},  {0.683f, 0.107f},
             {0.539f, 0.218f}, {0.539f, 0.427f}, {0.561f, 0.437f}, {0.793f, 0.158f}, {0.816f, 0.17f},
             {0.983f, 0.24f},  {0.996f, 0.267f}, {0.973f, 0.298f}, {0.993f, 0.433f}, {0.987f, 0.445f},
             {0.779f, 0.391f}, {0.587f, 0.502f}, {0.781f, 0.606f}, {0.976f, 0.551f}, {0.991f, 0.567f},
             {1, 0.732f},      {0.989f, 0.76f},  {0.82f, 0.838f},  {0.803f, 0.839f}, {0.759f, 0.663f},
             {0.551f, 0.553f}, {0.533f, 0.701f}, {0.675f, 0.884f}, {0.67f, 0.902f},  {0.526f, 0.993f},
             {0.508f, 1},      {0.496f, 1},      {0.483f, 0.996f}, {0.331f, 0.897f}, {0.317f, 0.897f},
             {0.476f, 0.565f}, {0.211f, 0.824f}, {0.187f, 0.824f}, {0.038f, 0.756f}, {0.018f, 0.749f},
             {0, 0.72f},       {0.023f, 0.559f}, {0.046f, 0.538f}, {0.43f, 0.499f},  {0.07f, 0.42f},
             {0.032f, 0.409f}, {0.012f, 0.253f}, {0.024f, 0.224f}, {0.194f, 0.171f}, {0.22f, 0.167f},
             {0.465f, 0.437f}, {0.476f, 0.219f}, {0.334f, 0.106f}, {0.338f, 0.089f}, {0.464f, 0.031f},
             {0.477f, 0},      {0.494f, 0},      {0.529f, 0.009f}, {0.539f, 0.038f}});
    // The centre region between the arms is filled.
    EXPECT_TRUE(Inside(GpPt(0.5f, 0.5f), Flattened(*o)));
}

TEST_F(CatalogueSnowflakesTest, EndPointsReachEverySideOfTheBox)
{
    ExpectEndsReachEverySide(esfSchneeflocke1, esfSchneeflocke3);
    ExpectEndsReachEverySide(esfSchneeflocke4, esfSchneeflocke4);
}

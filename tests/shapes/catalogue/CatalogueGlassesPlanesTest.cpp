#include "CatalogueGrid.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;
using namespace catalogue_grid;

namespace {

class CatalogueGlassesPlanesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

struct TNamedEnd
{
    int Part;
    TGPPointF End;
};

} // namespace

TEST_F(CatalogueGlassesPlanesTest, LeftFacingBoltAndPlaneAreMirroredInTheSameOrder)
{
    ExpectMapped(esfBlitzR, esfBlitzL, MirrorX);
    ExpectMapped(esfFlugzeug1R, esfFlugzeug1L, MirrorX);
    EXPECT_TRUE(SamePointBits(BuildOutline(esfFlugzeug1L)->Part(0)->Pe(), GpPt(1, 0.35f)));
}

TEST_F(CatalogueGlassesPlanesTest, BoltTipsLieJustInsideTheCorners)
{
    EXPECT_TRUE(HasPartEnd(*BuildOutline(esfBlitzR), GpPt(0.001f, 1)));
    EXPECT_TRUE(HasPartEnd(*BuildOutline(esfBlitzL), GpPt(0.999f, 1)));
    EXPECT_FALSE(HasPartEnd(*BuildOutline(esfBlitzR), GpPt(0, 1)));
}

// The goblet's chain stops at the top right corner; only the path's closing joins it to the
// start lower down the same side.
TEST_F(CatalogueGlassesPlanesTest, GobletLeavesItsUpperRightSideToTheClosing)
{
    const auto o = BuildOutline(esfWeinglas);
    ASSERT_EQ(o->PartCount(), 15);
    EXPECT_TRUE(SamePointBits(o->Part(14)->Pe(), GpPt(1, 0)));
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(1, 0.308f)));
    for (int i = 0; i < 15; ++i)
        EXPECT_FALSE(SamePointBits(o->Part(i)->Ps(), GpPt(1, 0)) &&
                     SamePointBits(o->Part(i)->Pe(), GpPt(1, 0.308f)));
    // The waist is two short straight parts 0.138 apart.
    EXPECT_NEAR(o->Part(2)->Ps().X - o->Part(10)->Ps().X, 0.138f, 1e-6f);
}

TEST_F(CatalogueGlassesPlanesTest, FiguresMirrorWithinTheirTolerances)
{
    const struct
    {
        TGPExtShapeForm Form;
        bool AboutX;
        double Tol;
    } table[] = {{esfWeinglas, true, 0.002},   {esfSpielfigur, true, 0.003},  {esfCoktailglas, true, 0.008},
                 {esfTannenbaum, true, 0.013}, {esfLindenblatt, true, 0.025}, {esfFlugzeug1R, false, 0.002}};
    for (const auto &row : table)
        EXPECT_LE(MapDeviation(row.Form, row.AboutX ? PlainMirrorX : PlainMirrorY), row.Tol + 0.001)
            << int(row.Form);
}

// The hand's named points are the ends of the parts given, in order; three unnamed ends in
// the heel, at the thumb's end and up the index finger keep the straight parts at 30 and 45.
TEST_F(CatalogueGlassesPlanesTest, HandPassesThroughItsNamedPoints)
{
    const TNamedEnd named[] = {
        {0, {0.993f, 0.345f}},  {1, {0.921f, 0.519f}},  {2, {0.882f, 0.581f}},  {3, {0.855f, 0.649f}},
        {4, {0.838f, 0.765f}},  {5, {0.733f, 0.934f}},  {7, {0.542f, 1}},       {8, {0.361f, 0.951f}},
        {9, {0.267f, 0.861f}},  {10, {0.176f, 0.763f}}, {11, {0.15f, 0.731f}},  {12, {0.086f, 0.676f}},
        {14, {0, 0.552f}},      {15, {0.056f, 0.501f}}, {16, {0.15f, 0.538f}},  {17, {0.221f, 0.607f}},
        {18, {0.265f, 0.644f}}, {19, {0.316f, 0.593f}}, {20, {0.332f, 0.519f}}, {21, {0.274f, 0.323f}},
        {23, {0.215f, 0.13f}},  {24, {0.23f, 0.084f}},  {25, {0.273f, 0.064f}}, {26, {0.373f, 0.196f}},
        {27, {0.441f, 0.371f}}, {28, {0.456f, 0.396f}}, {29, {0.472f, 0.362f}}, {30, {0.472f, 0.136f}},
        {31, {0.533f, 0}},      {32, {0.591f, 0.041f}}, {33, {0.597f, 0.116f}}, {34, {0.603f, 0.243f}},
        {35, {0.609f, 0.37f}},  {36, {0.628f, 0.421f}}, {37, {0.65f, 0.386f}},  {38, {0.698f, 0.234f}},
        {39, {0.744f, 0.103f}}, {40, {0.789f, 0.084f}}, {41, {0.83f, 0.102f}},  {42, {0.848f, 0.143f}},
        {43, {0.808f, 0.315f}}, {44, {0.762f, 0.486f}}, {45, {0.766f, 0.487f}}, {46, {0.854f, 0.369f}},
        {47, {0.941f, 0.263f}}, {48, {1, 0.311f}},
    };
    const auto o = BuildOutline(esfHand);
    ASSERT_EQ(o->PartCount(), 49);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(1, 0.311f)));
    for (const TNamedEnd &n : named)
        EXPECT_TRUE(SamePointBits(o->Part(n.Part)->Pe(), n.End)) << "part " << n.Part;
    EXPECT_EQ(o->Part(30)->PartType(), pptLine);
    EXPECT_EQ(o->Part(45)->PartType(), pptLine);
    // The box centre of the palm is inside, the gap between index and middle finger outside.
    const auto flat = Flattened(*o);
    EXPECT_GT(DistanceToPolygon(GpPt(0.55f, 0.7f), flat), 0.05);
}

TEST_F(CatalogueGlassesPlanesTest, EndPointsReachEverySideOfTheBox)
{
    ExpectEndsReachEverySide(esfWeinglas, esfFlugzeug1L);
}

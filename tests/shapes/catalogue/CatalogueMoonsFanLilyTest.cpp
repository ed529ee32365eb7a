/*
 * Checks the built outlines of two moons, a fan, a cactus, a clover and a lily against fixed
 * numbers in the unit box, where y grows downwards. Each test builds a form with BuildOutline and
 * then reads its parts, counted from 0. Listed end points pin single coordinates, while the
 * mapping checks compare a whole outline with a mirrored or turned one. The catalogue has to be
 * registered before a form is built, which the fixture does once for the suite.
 */
#include "CatalogueGrid.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;
using namespace catalogue_grid;

namespace {

class CatalogueMoonsFanLilyTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

struct TNamedEnd
{
    // Zero-based index into the outline. A list may skip indexes, as the fan's does between 9 and
    // 14.
    int Part;
    TGPPointF End;
};

void ExpectNamedEnds(TGPExtShapeForm Form, const TGPPointF &Start, const std::vector<TNamedEnd> &Named)
{
    SCOPED_TRACE(int(Form));
    const auto o = BuildOutline(Form);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), Start));
    for (const TNamedEnd &n : Named) {
        // Stops the helper before an index past the last part is used. ASSERT returns from this
        // function only, so the calling test goes on.
        ASSERT_LT(n.Part, o->PartCount());
        EXPECT_TRUE(SamePointBits(o->Part(n.Part)->Pe(), n.End))
            << "part " << n.Part << " ends at " << o->Part(n.Part)->Pe().X << "," << o->Part(n.Part)->Pe().Y;
    }
}

} // namespace

TEST_F(CatalogueMoonsFanLilyTest, WaxingMoonIsTheWaningOneMirroredInTheSameOrder)
{
    ExpectMapped(esfMondAb, esfMondZu, MirrorX);
    // A mirror in x leaves y alone, so both moons shifted alike in y would still map. The fixed
    // start point rules that out.
    EXPECT_TRUE(SamePointBits(BuildOutline(esfMondZu)->Part(0)->Ps(), GpPt(0, 0.696f)));
    // The waning moon mirrors about its diagonal from the top right to the bottom left.
    EXPECT_LE(MapDeviation(esfMondAb, [](const TGPPointF &P) { return GpPt(1 - P.Y, 1 - P.X); }), 0.002);
}

TEST_F(CatalogueMoonsFanLilyTest, FanRunsThroughItsNamedPoints)
{
    // Part 57 ends at the start point 1,0.466, so the list also shows that the path closes.
    ExpectNamedEnds(
        esfFaecher, {1, 0.466f},
        {{0, {0.996f, 0.492f}},  {1, {0.536f, 0.896f}},  {2, {0.583f, 0.937f}},  {3, {0.561f, 0.997f}},
         {4, {0.491f, 0.935f}},  {5, {0.417f, 1}},       {6, {0.395f, 0.94f}},   {7, {0.445f, 0.895f}},
         {8, {0.005f, 0.508f}},  {9, {0, 0.477f}},       {14, {0.092f, 0.307f}}, {15, {0.091f, 0.292f}},
         {17, {0.129f, 0.249f}}, {18, {0.129f, 0.241f}}, {31, {0.45f, 0.004f}},  {32, {0.476f, 0.027f}},
         {33, {0.503f, 0}},      {34, {0.53f, 0.027f}},  {35, {0.556f, 0.004f}}, {48, {0.866f, 0.236f}},
         {49, {0.876f, 0.235f}}, {51, {0.903f, 0.293f}}, {52, {0.909f, 0.293f}}, {57, {1, 0.466f}}});
    const auto o = BuildOutline(esfFaecher);
    // End points cannot tell a line from a curve, so the straight pieces are checked by type.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 15, 18, 49, 52})
        EXPECT_EQ(o->Part(i)->PartType(), pptLine) << i;
    // The middle scallop alone touches the top.
    for (int i = 0; i < o->PartCount(); ++i)
        if (i != 33) {
            // Part 33 ends at y 0 itself while parts 31 and 35 stop at 0.004, so the comparison
            // has to be strict.
            EXPECT_GT(o->Part(i)->Pe().Y, 0) << i;
        }
}

TEST_F(CatalogueMoonsFanLilyTest, CactusKeepsItsUprightCubicParts)
{
    const auto o = BuildOutline(esfKaktus);
    for (int i : {14, 15})
        for (const TGPPointF &p : PartPoints(*o->Part(i)))
            EXPECT_FLOAT_EQ(p.X, 0.258f) << i;
}

TEST_F(CatalogueMoonsFanLilyTest, CloverLeavesMeetAtTheirCornersAroundAFilledCentre)
{
    // These are the ends of every third part from 2 on. Parts 11, 23, 35 and 47 each finish a
    // leaf, and 47 is back at the start.
    ExpectNamedEnds(esfKleeblatt, {0.832f, 0.832f},
                    {{2, {0.701f, 1}},
                     {5, {0.5f, 0.603f}},
                     {8, {0.298f, 1}},
                     {11, {0.167f, 0.832f}},
                     {14, {0, 0.701f}},
                     {17, {0.397f, 0.5f}},
                     {20, {0, 0.298f}},
                     {23, {0.167f, 0.168f}},
                     {26, {0.299f, 0}},
                     {29, {0.5f, 0.397f}},
                     {32, {0.702f, 0}},
                     {35, {0.832f, 0.168f}},
                     {38, {1, 0.299f}},
                     {41, {0.603f, 0.5f}},
                     {44, {1, 0.702f}},
                     {47, {0.832f, 0.832f}}});
    const auto o = BuildOutline(esfKleeblatt);
    // Each leaf is the one before it turned a quarter clockwise.
    for (int i = 0; i < 36; ++i) {
        // A leaf has twelve parts, so i + 12 is the same part of the next leaf. The loop stops at
        // 35 to keep i + 12 within the 48 parts.
        const auto a = PartPoints(*o->Part(i)), b = PartPoints(*o->Part(i + 12));
        for (size_t k = 0; k < a.size(); ++k) {
            // A quarter turn takes x,y to 1 - y,x: the end of part 2 at 0.701,1 goes to 0,0.701,
            // the end of part 14. The end of part 47 at 0.832,0.832 would go to 0.168,0.832, but
            // part 11 ends at 0.167, hence the tolerance.
            EXPECT_NEAR(1 - a[k].Y, b[k].X, 0.002 + 1e-6) << i << " " << k;
            EXPECT_NEAR(a[k].X, b[k].Y, 0.002 + 1e-6) << i << " " << k;
        }
    }
    const auto flat = Flattened(*o);
    EXPECT_TRUE(Inside(GpPt(0.5f, 0.5f), flat));
    // The nearest outline points are the corners between the leaves: 0.5,0.603 lies 0.603 - 0.5 =
    // 0.103 from the centre.
    EXPECT_NEAR(DistanceToPolygon(GpPt(0.5f, 0.5f), flat), 0.103, 1e-4);
}

TEST_F(CatalogueMoonsFanLilyTest, LilyRunsThroughItsNamedPointsAndMirrors)
{
    ExpectNamedEnds(
        esfLilie, {0.948f, 0.655f},
        {{0, {0.89f, 0.585f}},   {1, {0.797f, 0.56f}},   {2, {0.684f, 0.609f}},  {3, {0.71f, 0.609f}},
         {4, {0.71f, 0.697f}},   {5, {0.663f, 0.697f}},  {6, {0.688f, 0.752f}},  {7, {0.747f, 0.778f}},
         {8, {0.822f, 0.732f}},  {9, {0.848f, 0.789f}},  {11, {0.75f, 0.859f}},  {13, {0.579f, 0.697f}},
         {14, {0.542f, 0.697f}}, {15, {0.574f, 0.832f}}, {16, {0.5f, 1}},        {17, {0.426f, 0.832f}},
         {18, {0.457f, 0.697f}}, {19, {0.42f, 0.697f}},  {21, {0.25f, 0.859f}},  {24, {0.177f, 0.732f}},
         {27, {0.337f, 0.697f}}, {28, {0.29f, 0.697f}},  {29, {0.29f, 0.609f}},  {30, {0.316f, 0.609f}},
         {31, {0.203f, 0.56f}},  {32, {0.109f, 0.585f}}, {33, {0.052f, 0.655f}}, {34, {0, 0.559f}},
         {35, {0.055f, 0.454f}}, {36, {0.186f, 0.411f}}, {37, {0.343f, 0.474f}}, {38, {0.412f, 0.609f}},
         {39, {0.448f, 0.609f}}, {40, {0.358f, 0.327f}}, {41, {0.5f, 0}},        {42, {0.64f, 0.327f}},
         {43, {0.552f, 0.609f}}, {44, {0.587f, 0.609f}}, {49, {0.948f, 0.655f}}});
    // The halves differ by thousandths: part 40 ends at x 0.358, which mirrors to 0.642, but part
    // 42 ends at 0.64.
    EXPECT_LE(MapDeviation(esfLilie, PlainMirrorX), 0.003);
}

TEST_F(CatalogueMoonsFanLilyTest, MoonsAndCloverKeepTheWholeBoxForText)
{
    for (TGPExtShapeForm form : {esfMondAb, esfMondZu, esfKleeblatt}) {
        const auto o = BuildOutline(form);
        const TGPRectF &r = o->InnerRect();
        EXPECT_TRUE(r.X == 0 && r.Y == 0 && r.Width == 1 && r.Height == 1) << int(form);
    }
}

TEST_F(CatalogueMoonsFanLilyTest, EndPointsReachEverySideOfTheBox)
{
    // The lily's list above meets three sides, y 1 at part 16, x 0 at part 34 and y 0 at part 41.
    // The side at x 1 needs a part that the list skips.
    ExpectEndsReachEverySide(esfMondAb, esfLilie);
}

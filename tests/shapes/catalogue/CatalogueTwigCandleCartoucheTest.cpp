/*
 * Checks three shapes that are looked at as a single outline each: a sprig, a candle and a
 * cartouche. Selected part ends are compared bit by bit through ExpectEnds, while symmetry, part
 * lengths, area and the turn at the cusps are measured with tolerances. The remaining tests ask
 * whether the shapes allow text or deforming, and draw them. The tests rely on the catalogue
 * registered in the suite's set-up and build their own outlines.
 */
#include "CatalogueShapeChecks.h"

#include "../ShapeGuiEnvironment.h"

#include <gtest/gtest.h>

using namespace catalogue_checks;

namespace {

class CatalogueTwigCandleCartoucheTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// An expected end for one numbered part. Because the number is stored, a list may leave parts out.
struct TEnd
{
    int Part;
    TGPPointF P;
};

// Builds the outline and compares the ends of the listed parts bit by bit. Parts missing from the
// list go unchecked, and so does the part count.
void ExpectEnds(TGPExtShapeForm Form, const std::vector<TEnd> &Ends)
{
    SCOPED_TRACE(int(Form));
    const auto o = BuildOutline(Form);
    for (const TEnd &e : Ends)
        EXPECT_TRUE(SamePointBits(o->Part(e.Part)->Pe(), e.P)) << "part " << e.Part;
}

} // namespace

TEST_F(CatalogueTwigCandleCartoucheTest, SprigPassesItsStretchPoints)
{
    // A selection: the numbers jump from 13 to 20 to 27, and the parts between them are not
    // compared here.
    ExpectEnds(
        esfBlaetter01,
        {{13, {0.777f, 0.672f}},  {20, {0.653f, 0.57f}},   {27, {0.769f, 0.454f}},  {36, {0.387f, 0.56f}},
         {47, {0.598f, 0.606f}},  {54, {0.574f, 0.825f}},  {63, {0.675f, 0.971f}},  {68, {0.607f, 1}},
         {69, {0.588f, 1}},       {84, {0.25f, 0.771f}},   {90, {0.325f, 0.661f}},  {94, {0.434f, 0.721f}},
         {100, {0.27f, 0.606f}},  {109, {0.053f, 0.81f}},  {114, {0.094f, 0.88f}},  {118, {0.064f, 0.904f}},
         {122, {0, 0.844f}},      {134, {0.065f, 0.584f}}, {135, {0.116f, 0.584f}}, {142, {0.346f, 0.507f}},
         {147, {0.4f, 0.377f}},   {153, {0.353f, 0.262f}}, {162, {0.276f, 0.464f}}, {170, {0.175f, 0.354f}},
         {181, {0.302f, 0}},      {182, {0.308f, 0.002f}}, {183, {0.308f, 0.016f}}, {184, {0.304f, 0.039f}},
         {185, {0.302f, 0.063f}}, {189, {0.361f, 0.115f}}, {192, {0.503f, 0.149f}}, {197, {0.577f, 0.248f}},
         {208, {0.434f, 0.456f}}, {214, {0.677f, 0.396f}}, {217, {0.658f, 0.297f}}, {225, {0.728f, 0.192f}},
         {236, {1, 0.516f}},      {237, {1, 0.544f}},      {238, {1, 0.544f}}});
    // Part 237 already closes the outline by reaching the start point. Part 238 covers the stretch
    // from 1,0.516 to 1,0.544 a second time, so it does not begin where part 237 ends. Code that
    // walks the parts as an unbroken chain has to allow for this.
    const auto o = BuildOutline(esfBlaetter01);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(1, 0.544f)));
    // The last part repeats the one before it.
    EXPECT_TRUE(SamePointBits(o->Part(238)->Ps(), GpPt(1, 0.516f)));
    EXPECT_TRUE(SamePointBits(o->Part(237)->Ps(), GpPt(1, 0.516f)));
}

TEST_F(CatalogueTwigCandleCartoucheTest, SprigPartLengthsAndCover)
{
    const auto o = BuildOutline(esfBlaetter01);
    double sum = 0, shortest = 1, longest = 0;
    for (int i = 0; i < o->PartCount(); ++i) {
        // This is the straight distance between the part's ends, not the length along a curve.
        const double len =
            std::hypot(o->Part(i)->Pe().X - o->Part(i)->Ps().X, o->Part(i)->Pe().Y - o->Part(i)->Ps().Y);
        shortest = std::min(shortest, len);
        longest = std::max(longest, len);
        sum += len;
    }
    EXPECT_GE(shortest, 0.0019);
    EXPECT_LE(longest, 0.0825);
    EXPECT_NEAR(sum / o->PartCount(), 0.028, 0.004);
    // Without the repeated part the polygon covers about 0.36 of the box.
    std::vector<TGPPointF> polygon;
    // Parts 0 to 237. Part 238 ends at the same point as part 237, so including it would put that
    // corner into the polygon twice.
    for (int i = 0; i < 238; ++i)
        polygon.push_back(o->Part(i)->Pe());
    // The sign is checked along with the size: an outline run the other way round would give about
    // -0.36.
    EXPECT_NEAR(SignedArea(polygon) / 2, 0.36, 0.02);
    // This looks at the straight lines between part ends, so it says nothing about how the curves
    // themselves bulge.
    EXPECT_EQ(ProperCrossings(polygon), 0);
}

TEST_F(CatalogueTwigCandleCartoucheTest, PicturesAllowNoText)
{
    for (TGPExtShapeForm form : {esfBlaetter01, esfKerze01}) {
        const TGPRectF r = BuildOutline(form)->InnerRect();
        EXPECT_TRUE(r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0) << int(form);
        EXPECT_FALSE(TGPExtPolygons(form).TextAllowed()) << int(form);
    }
    // The counterpart: without a shape that does allow text, a TextAllowed that returned false for
    // everything would pass.
    EXPECT_TRUE(TGPExtPolygons(esfSchild35).TextAllowed());
}

TEST_F(CatalogueTwigCandleCartoucheTest, CandlePassesItsPoints)
{
    // Parts 8, 10 and 11 are left out of this list; the others from 0 to 35 are in it.
    ExpectEnds(esfKerze01, {{0, {0, 0.926f}},       {1, {0.358f, 0.926f}},  {2, {0.328f, 0.901f}},
                            {3, {0.328f, 0.856f}},  {4, {0.277f, 0.782f}},  {5, {0.336f, 0.782f}},
                            {6, {0.336f, 0.442f}},  {7, {0.297f, 0.404f}},  {9, {0.479f, 0.33f}},
                            {12, {0.487f, 0.269f}}, {13, {0.444f, 0.244f}}, {14, {0.42f, 0.197f}},
                            {15, {0.461f, 0.121f}}, {16, {0.497f, 0.032f}}, {17, {0.491f, 0}},
                            {18, {0.618f, 0.169f}}, {19, {0.612f, 0.202f}}, {20, {0.56f, 0.267f}},
                            {21, {0.521f, 0.272f}}, {22, {0.504f, 0.312f}}, {23, {0.509f, 0.327f}},
                            {24, {0.592f, 0.292f}}, {25, {0.612f, 0.272f}}, {26, {0.637f, 0.255f}},
                            {27, {0.664f, 0.279f}}, {28, {0.664f, 0.782f}}, {29, {0.724f, 0.782f}},
                            {30, {0.672f, 0.856f}}, {31, {0.672f, 0.901f}}, {32, {0.642f, 0.926f}},
                            {33, {1, 0.926f}},      {34, {0.956f, 1}},      {35, {0.044f, 1}}});
    // Part 3 runs straight up although it is a Bezier part.
    for (const TGPPointF &p : PartPoints(*BuildOutline(esfKerze01)->Part(3)))
        EXPECT_EQ(p.X, 0.328f);
}

TEST_F(CatalogueTwigCandleCartoucheTest, CandleDishAndHolderAreMirrored)
{
    const auto o = BuildOutline(esfKerze01);
    // The outline runs down one side and up the other, so mirrored parts have numbers that add up
    // to 34. Part 35 is the base and its own mirror image. Parts 6 to 28 are not compared.
    const std::pair<int, int> pairs[] = {{0, 34}, {1, 33}, {2, 32}, {3, 31}, {4, 30}, {5, 29}, {35, 35}};
    // Part 4 ends at 0.277,0.782, while its partner starts at 0.724,0.782, mirrored 0.276. That
    // difference of 0.001 is what the tolerance has to admit.
    for (const auto &[a, b] : pairs)
        EXPECT_LE(PartDeviation(*o->Part(a), *o->Part(b), MirrorX, true), 0.0011) << a << " against " << b;
}

TEST_F(CatalogueTwigCandleCartoucheTest, CartouchePassesItsEnds)
{
    // The position in this array is the part number, so the order matters, and the loop below must
    // run to the array's length of 32.
    const TGPPointF ends[] = {{0.783f, 0.884f}, {0.709f, 0.867f}, {0.641f, 0.849f}, {0.501f, 1},
                              {0.37f, 0.856f},  {0.306f, 0.872f}, {0.232f, 0.889f}, {0.079f, 0.8f},
                              {0.082f, 0.764f}, {0.061f, 0.713f}, {0.021f, 0.661f}, {0, 0.5f},
                              {0.021f, 0.341f}, {0.061f, 0.292f}, {0.082f, 0.238f}, {0.079f, 0.2f},
                              {0.232f, 0.111f}, {0.306f, 0.128f}, {0.37f, 0.144f},  {0.501f, 0},
                              {0.641f, 0.151f}, {0.709f, 0.133f}, {0.783f, 0.116f}, {0.921f, 0.2f},
                              {0.919f, 0.228f}, {0.94f, 0.291f},  {0.979f, 0.344f}, {1, 0.517f},
                              {0.979f, 0.67f},  {0.94f, 0.716f},  {0.919f, 0.774f}, {0.921f, 0.8f}};
    std::vector<TEnd> list;
    for (int i = 0; i < 32; ++i)
        list.push_back({i, ends[i]});
    ExpectEnds(esfSchild35, list);
}

TEST_F(CatalogueTwigCandleCartoucheTest, CartoucheSymmetriesAndCusps)
{
    const auto o = BuildOutline(esfSchild35);
    // Mirroring top to bottom pairs parts 0 to 7 with 23 down to 16. Parts 8 to 15 are paired
    // among themselves, as are 24 to 31, so those pairs come up twice, once from each side.
    for (int k = 0; k < 8; ++k) {
        EXPECT_LE(PartDeviation(*o->Part(k), *o->Part(23 - k), MirrorY, true), 0.0011) << "edge part " << k;
        EXPECT_LE(PartDeviation(*o->Part(8 + k), *o->Part(15 - k), MirrorY, true), 0.006)
            << "left part " << k;
        // The right side is the least even. Parts 27 and 28 meet at 1,0.517, whose mirror point
        // 1,0.483 is 0.034 away, hence the wide limit.
        EXPECT_LE(PartDeviation(*o->Part(24 + k), *o->Part(31 - k), MirrorY, true), 0.0345)
            << "right part " << k;
    }
    // Parts 3 and 19 end in the points at the bottom and top, 0.501,1 and 0.501,0, where the
    // outline turns back sharply.
    EXPECT_NEAR(TurnAfter(*o, 3), 132, 3);
    EXPECT_NEAR(TurnAfter(*o, 19), 132, 3);
}

TEST_F(CatalogueTwigCandleCartoucheTest, CannotDeformAndDrawFinite)
{
    // The cartouche belongs in this list too: it differs from the two pictures in allowing text,
    // but not in this flag.
    for (TGPExtShapeForm form : {esfBlaetter01, esfKerze01, esfSchild35}) {
        EXPECT_FALSE(TGPExtPolygons(form).CanDeform()) << int(form);
        ExpectDrawsFinite(form);
    }
}

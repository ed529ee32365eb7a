/*
 * Checks the plaque forms esfSchild03 to esfSchild18 point by point and by their geometry. The
 * first two tests belong together: one lists where the parts of six forms end, the other names the
 * parts after which those outlines may turn a corner, using the same numbering. The remaining
 * tests cover right angles, extents, symmetry, deliberate irregularities and the absence of text
 * bending. The loops cast integers to forms and so rely on these enum values being consecutive.
 */
#include "CatalogueFigureChecks.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;
using namespace catalogue_figures;
using catalogue_checks::TurnAfter;

namespace {

class CatalogueCornerPlaquesTest : public testing::Test
{
protected:
    // One registration serves the whole suite and has to come before the first outline is built.
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

} // namespace

TEST_F(CatalogueCornerPlaquesTest, ConstructedMembersEndTheirPartsAtTheNamedPoints)
{
    // The first point is the start of part 0, and entry i of the list is the end of part i,
    // counted from 0. The last entry repeats the start, which states that the outline closes.
    // Inserting a part shifts the later indices, which the corner lists in the next test depend
    // on.
    ExpectEndsInSequence(esfSchild03, {0.138f, 0.468f},
                         {{0.067f, 0.535f},
                          {0.038f, 0.697f},
                          {0.067f, 0.853f},
                          {0.138f, 0.916f},
                          {0.862f, 0.916f},
                          {0.933f, 0.853f},
                          {0.962f, 0.697f},
                          {0.933f, 0.535f},
                          {0.862f, 0.468f},
                          {0.738f, 0.468f},
                          {0.664f, 0.175f},
                          {0.501f, 0.075f},
                          {0.338f, 0.172f},
                          {0.262f, 0.468f},
                          {0.138f, 0.468f}});
    ExpectEndsInSequence(esfSchild04, {0.107f, 0.307f},
                         {{0.029f, 0.362f}, {0, 0.483f},      {0.023f, 0.604f}, {0.1f, 0.659f},
                          {0.244f, 0.659f}, {0.325f, 0.914f}, {0.497f, 1},      {0.671f, 0.915f},
                          {0.756f, 0.659f}, {0.893f, 0.659f}, {0.975f, 0.604f}, {1, 0.483f},
                          {0.972f, 0.362f}, {0.893f, 0.307f}, {0.758f, 0.307f}, {0.678f, 0.079f},
                          {0.499f, 0},      {0.322f, 0.076f}, {0.24f, 0.307f},  {0.107f, 0.307f}});
    ExpectEndsInSequence(esfSchild06, {0.2f, 1},
                         {{0.08f, 0.799f},
                          {0.025f, 0.706f},
                          {0, 0.505f},
                          {0.025f, 0.301f},
                          {0.08f, 0.211f},
                          {0.2f, 0},
                          {0.8f, 0},
                          {0.92f, 0.196f},
                          {0.975f, 0.29f},
                          {1, 0.491f},
                          {0.975f, 0.695f},
                          {0.92f, 0.784f},
                          {0.8f, 1},
                          {0.2f, 1}});
    ExpectEndsInSequence(esfSchild07, {0.874f, 0.201f},
                         {{0.969f, 0.298f},
                          {1, 0.5f},
                          {0.969f, 0.708f},
                          {0.874f, 0.806f},
                          {0.755f, 0.958f},
                          {0.502f, 1},
                          {0.248f, 0.958f},
                          {0.13f, 0.806f},
                          {0.036f, 0.735f},
                          {0, 0.5f},
                          {0.036f, 0.27f},
                          {0.13f, 0.201f},
                          {0.248f, 0.05f},
                          {0.502f, 0},
                          {0.755f, 0.051f},
                          {0.874f, 0.201f}});
    ExpectEndsInSequence(esfSchild10, {0.792f, 0},
                         {{0.842f, 0.019f},
                          {0.875f, 0.061f},
                          {0.918f, 0.105f},
                          {1, 0.13f},
                          {1, 0.873f},
                          {0.875f, 0.934f},
                          {0.786f, 1},
                          {0.214f, 0.996f},
                          {0.122f, 0.935f},
                          {0, 0.877f},
                          {0.002f, 0.12f},
                          {0.09f, 0.101f},
                          {0.14f, 0.06f},
                          {0.177f, 0.019f},
                          {0.226f, 0},
                          {0.792f, 0}});
    ExpectEndsInSequence(esfSchild12, {0.936f, 0.72f},
                         {{0.854f, 0.921f},
                          {0.72f, 1},
                          {0.286f, 1},
                          {0.157f, 0.921f},
                          {0.076f, 0.72f},
                          {0, 0.72f},
                          {0, 0.265f},
                          {0.076f, 0.265f},
                          {0.16f, 0.074f},
                          {0.286f, 0},
                          {0.72f, 0},
                          {0.846f, 0.074f},
                          {0.936f, 0.265f},
                          {1, 0.265f},
                          {1, 0.72f},
                          {0.936f, 0.72f}});
}

// Joins are smooth where no corner is named.
TEST_F(CatalogueCornerPlaquesTest, ConstructedMembersTurnOnlyAtTheirCorners)
{
    // The indices name the part before the corner. For esfSchild03, part 9 ends at (0.738, 0.468)
    // and part 13 at (0.262, 0.468), the two places where the tab meets the band.
    ExpectCornersOnly(esfSchild03, {9, 13});
    ExpectCornersOnly(esfSchild04, {4, 8, 14, 18});
    // Part 13 is the last one, so its corner is the closing join at (0.2, 1), where part 0 starts.
    ExpectCornersOnly(esfSchild06, {0, 4, 5, 6, 7, 11, 12, 13});
    ExpectCornersOnly(esfSchild07, {3, 7, 11, 15}, 80);
    ExpectCornersOnly(esfSchild10, {3, 4, 9, 10});
    // The corners come in two groups of four, one for each side tab: parts 4 to 7 step out to x =
    // 0 and back, parts 12 to 15 do the same at x = 1.
    ExpectCornersOnly(esfSchild12, {4, 5, 6, 7, 12, 13, 14, 15});
}

// The tab and the lobes leave the band upright; the cushion's arcs meet square.
TEST_F(CatalogueCornerPlaquesTest, LobesLeaveTheBandSquare)
{
    // The angle is in degrees and is taken at the join behind the given part, so these are the
    // same indices as in the corner lists above.
    EXPECT_NEAR(TurnAfter(*BuildOutline(esfSchild03), 9), 90, 0.5);
    EXPECT_NEAR(TurnAfter(*BuildOutline(esfSchild03), 13), 90, 0.5);
    const auto band = BuildOutline(esfSchild04);
    for (int i : {4, 8, 14, 18})
        EXPECT_NEAR(TurnAfter(*band, i), 90, 0.5) << i;
    const auto cushion = BuildOutline(esfSchild07);
    for (int i : {3, 7, 11, 15})
        EXPECT_NEAR(TurnAfter(*cushion, i), 90, 0.5) << i;
}

TEST_F(CatalogueCornerPlaquesTest, ExtentsAreAsStated)
{
    // Starts at esfSchild04 because esfSchild03 is inset and gets its own check below. The
    // tolerance is needed by forms such as esfSchild18, whose outermost points at x = 0.998 and
    // 0.002 stop 0.002 short of the sides.
    for (int v = esfSchild04; v <= esfSchild18; ++v)
        ExpectReachesSides(static_cast<TGPExtShapeForm>(v), 0.003);
    // The first band touches no side.
    const auto band = BuildOutline(esfSchild03);
    // The limits are read from part ends, which are stored values, so exact comparison is
    // possible. They match the list for esfSchild03: 0.038 and 0.962 across, 0.075 and 0.916 down.
    const TExtent e = EndExtent(*band);
    EXPECT_EQ(e.X0, 0.038f);
    EXPECT_EQ(e.X1, 0.962f);
    EXPECT_EQ(e.Y0, 0.075f);
    EXPECT_EQ(e.Y1, 0.916f);
    // The part ends alone would not show a curve bulging past them, so the flattened outline is
    // held to the same limits with a little room for rounding.
    for (const TGPPointF &p : Flattened(*band)) {
        EXPECT_GE(p.X, 0.038f - 1e-4f);
        EXPECT_LE(p.X, 0.962f + 1e-4f);
        EXPECT_GE(p.Y, 0.075f - 1e-4f);
        EXPECT_LE(p.Y, 0.916f + 1e-4f);
    }
    // Its text rectangle reaches 0.01 below the band.
    EXPECT_NEAR(band->InnerRect().Y + band->InnerRect().Height, 0.926f, 1e-6f);
}

TEST_F(CatalogueCornerPlaquesTest, StatedSymmetriesHold)
{
    // The two arguments are the first and last form of the range to be checked.
    ExpectStatedSymmetries(esfSchild03, esfSchild18);
}

// The faceted square keeps the whole box for text; the forked plaque's top-left spike has
// its extra short part; the stepped-out edges of the S-cut plaque are not quite level.
TEST_F(CatalogueCornerPlaquesTest, QuirksAreKept)
{
    const TGPRectF r = BuildOutline(esfSchild13)->InnerRect();
    EXPECT_TRUE(r.X == 0 && r.Y == 0 && r.Width == 1 && r.Height == 1);
    const auto forked = BuildOutline(esfSchild16);
    // This part is only about 0.0125 long, from (0.114, 0.106) to (0.12, 0.095). Merging it into a
    // neighbour would also renumber the parts after it.
    EXPECT_TRUE(SamePointBits(forked->Part(19)->Ps(), GpPt(0.114f, 0.106f)));
    EXPECT_TRUE(SamePointBits(forked->Part(19)->Pe(), GpPt(0.12f, 0.095f)));
    const auto cut = BuildOutline(esfSchild10);
    // The bottom edge rises by 0.004 on its way from right to left; levelling it would break both
    // this check and the list of ends above.
    EXPECT_TRUE(SamePointBits(cut->Part(7)->Ps(), GpPt(0.786f, 1)));
    EXPECT_TRUE(SamePointBits(cut->Part(7)->Pe(), GpPt(0.214f, 0.996f)));
    const auto notched = BuildOutline(esfSchild18);
    // Start and opposite point both stay 0.002 inside the box, so the form is centred although it
    // does not quite touch its sides.
    EXPECT_TRUE(SamePointBits(notched->Part(0)->Ps(), GpPt(0.998f, 0.498f)));
    EXPECT_TRUE(HasPartEnd(*notched, GpPt(0.002f, 0.498f)));
}

TEST_F(CatalogueCornerPlaquesTest, NoneBendsText)
{
    // Covers the whole range, including the forms without a list of ends. CanDeform is asked of
    // the shape object, Dellung of the single outline.
    for (int v = esfSchild03; v <= esfSchild18; ++v) {
        EXPECT_FALSE(TGPExtPolygons(static_cast<TGPExtShapeForm>(v)).CanDeform()) << v;
        EXPECT_EQ(BuildOutline(static_cast<TGPExtShapeForm>(v))->Dellung(), 0) << v;
    }
}

/*
 * Pins the outlines of esfStern101 to esfStern117 to the numbers written for them. The tests build
 * an outline, address its parts by zero-based index and compare chosen starts, ends and control
 * points bit for bit, while shared helpers look at mirror images, quarter turns and reach. The
 * indexes follow from the part kinds listed in the catalogue facts, so a builder that adds, drops
 * or splits a part shifts the numbers used here. The catalogue is registered once, before the
 * first test of the suite runs.
 */
#include "CatalogueFigureChecks.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;
using namespace catalogue_figures;

namespace {

class CatalogueDecorativeStarsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

} // namespace

TEST_F(CatalogueDecorativeStarsTest, MirroredAndTurnedMembersMapPartForPart)
{
    catalogue_grid::ExpectMapped(esfStern106, esfStern107, catalogue_grid::MirrorX);
    catalogue_grid::ExpectMapped(esfStern116, esfStern117, catalogue_grid::MirrorX);
    // A quarter turn maps each part of the crowned cross six places on, of the notched four.
    catalogue_grid::ExpectMapped(esfStern109, esfStern109, catalogue_grid::TurnCw, 24 - 6);
    // The 16 parts fall into four quarters of 4, as the 24 above fall into quarters of 6. 16 - 4 =
    // 12 means four places back around the closed ring of parts.
    catalogue_grid::ExpectMapped(esfStern110, esfStern110, catalogue_grid::TurnCw, 16 - 4);
    // Comparing bits is stricter than ==, so a start whose y came out as -0 would fail.
    EXPECT_TRUE(SamePointBits(BuildOutline(esfStern117)->Part(0)->Ps(), GpPt(0.515f, 0)));
    EXPECT_TRUE(SamePointBits(BuildOutline(esfStern107)->Part(0)->Ps(), GpPt(0.207f, 0.581f)));
}

TEST_F(CatalogueDecorativeStarsTest, OnCurvePointsReachExactlyEverySide)
{
    catalogue_grid::ExpectEndsReachEverySide(esfStern101, esfStern117);
}

TEST_F(CatalogueDecorativeStarsTest, AsteriskPassesItsTipsAndValleys)
{
    // The outline has 2 + 7 * 6 + 2 + 2 = 48 parts: two curves, seven runs of two lines and four
    // curves, then two lines and two curves.
    const auto o = BuildOutline(esfStern101);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(0.499f, 0)));
    // Valleys end the first straight part of each run, tips the second curve of each end.
    const TGPPointF valleys[] = {{0.587f, 0.282f}, {0.722f, 0.415f}, {0.722f, 0.592f}, {0.587f, 0.721f},
                                 {0.409f, 0.721f}, {0.278f, 0.592f}, {0.278f, 0.415f}, {0.409f, 0.282f}};
    const TGPPointF tips[] = {{0.856f, 0.144f}, {1, 0.502f}, {0.856f, 0.856f}, {0.499f, 1},
                              {0.144f, 0.856f}, {0, 0.502f}, {0.144f, 0.144f}};
    std::vector<TEnd> ends;
    // Run k begins at part 2 + 6 * k, so the eight valleys end parts 2, 8 and so on up to 44.
    for (int k = 0; k < 8; ++k)
        ends.push_back({2 + 6 * k, valleys[k]});
    // The tip of run k comes three parts after its valley. Seven rounds are enough because the
    // eighth tip, at the top, is the outline's start and is reached again by the last part, 47.
    for (int k = 0; k < 7; ++k)
        ends.push_back({5 + 6 * k, tips[k]});
    ends.push_back({47, {0.499f, 0}});
    ExpectEndsAt(*o, ends);
    // The right arm as written.
    const auto arm = PartPoints(*o->Part(13));
    // Part 13 is the last of run 1, which holds parts 8 to 13. Reading arm[3] needs a cubic, since
    // a straight part gives two points.
    EXPECT_TRUE(SamePointBits(arm[1], GpPt(0.956f, 0.584f)) && SamePointBits(arm[3], GpPt(0.912f, 0.592f)));
    EXPECT_TRUE(SamePointBits(o->Part(14)->Pe(), GpPt(0.722f, 0.592f)));
}

// The asterisk and the quatrefoil turn sharply only in their valleys; the asterisk's right
// arm, as written, bends by about 11 degrees at 0.976,0.568.
TEST_F(CatalogueDecorativeStarsTest, CurvedStarsTurnOnlyInTheirValleys)
{
    // The list repeats the valley parts 2 + 6 * k. Part 12 ends where part 13, the last curve of
    // the right arm, begins.
    ExpectCornersOnly(esfStern101, {2, 8, 14, 20, 26, 32, 38, 44}, 60, 5, {12});
    ExpectCornersOnly(esfStern102, {11, 23, 35, 47}, 60, 5);
}

TEST_F(CatalogueDecorativeStarsTest, QuatrefoilPassesItsNamedPoints)
{
    const auto o = BuildOutline(esfStern102);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(0.475f, 0.524f)));
    // The left leaf, parts 0 to 11, is listed in full. The other leaves give their tip and valley,
    // each 12 parts after the one before: tips end parts 5, 17, 29 and 41, valleys 11, 23, 35 and
    // 47.
    ExpectEndsAt(*o, {{0, {0.41f, 0.545f}},
                      {1, {0.349f, 0.598f}},
                      {2, {0.272f, 0.66f}},
                      {3, {0.183f, 0.68f}},
                      {4, {0.052f, 0.63f}},
                      {5, {0, 0.5f}},
                      {6, {0.051f, 0.37f}},
                      {7, {0.178f, 0.318f}},
                      {8, {0.268f, 0.337f}},
                      {9, {0.348f, 0.401f}},
                      {10, {0.408f, 0.452f}},
                      {11, {0.475f, 0.475f}},
                      {17, {0.499f, 0}},
                      {23, {0.524f, 0.475f}},
                      {29, {1, 0.5f}},
                      {35, {0.524f, 0.524f}},
                      {41, {0.499f, 1}},
                      {47, {0.475f, 0.524f}}});
    const TGPRectF r = o->InnerRect();
    EXPECT_TRUE(r.X == 0 && r.Y == 0 && r.Width == 1 && r.Height == 1);
}

TEST_F(CatalogueDecorativeStarsTest, ClubStarKeepsItsHubAndArms)
{
    const auto o = BuildOutline(esfStern103);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(0.461f, 0.688f)));
    // Part 14 is the single straight part among 73, a step of 0.003 on the left side of the hub.
    EXPECT_TRUE(SamePointBits(o->Part(14)->Ps(), GpPt(0.323f, 0.506f)));
    EXPECT_TRUE(SamePointBits(o->Part(14)->Pe(), GpPt(0.323f, 0.503f)));
    catalogue_grid::ExpectEndsInOrder(*o, {{0.42f, 0.64f},
                                           {0, 0.7f},
                                           {0, 0.298f},
                                           {0.42f, 0.36f},
                                           {0.461f, 0.313f},
                                           {0.501f, 0},
                                           {0.541f, 0.313f},
                                           {0.581f, 0.36f},
                                           {1, 0.3f},
                                           {1, 0.699f},
                                           {0.581f, 0.641f},
                                           {0.541f, 0.688f},
                                           {0.501f, 1},
                                           {0.461f, 0.688f}});
    // The vertical arms are 0.206 wide near their ends.
    EXPECT_TRUE(HasPartEnd(*o, GpPt(0.398f, 0.103f)));
    EXPECT_TRUE(HasPartEnd(*o, GpPt(0.604f, 0.103f)));
    // The parts around the short straight one must end within a strip 0.003 wide. Part 14 itself
    // ends at 0.323, so the lower bound has to admit equality.
    for (int i = 11; i <= 16; ++i) {
        EXPECT_GE(o->Part(i)->Pe().X, 0.323f);
        EXPECT_LE(o->Part(i)->Pe().X, 0.326f);
    }
}

TEST_F(CatalogueDecorativeStarsTest, PetalStarKeepsItsHexagonAndTopPetal)
{
    const auto o = BuildOutline(esfStern104);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(0.487f, 0.52f)));
    ExpectEndsAt(*o, {{9, {0.472f, 0.498f}},
                      {19, {0.487f, 0.475f}},
                      {20, {0.487f, 0.466f}},
                      {24, {0.499f, 0}},
                      {28, {0.514f, 0.475f}},
                      {38, {0.529f, 0.498f}},
                      {48, {0.514f, 0.52f}},
                      {52, {0.501f, 1}},
                      {56, {0.487f, 0.52f}}});
    EXPECT_EQ(o->Part(20)->PartType(), pptLine);
    catalogue_grid::ExpectEndsInOrder(*o, {{0, 0.719f}, {0, 0.274f}, {1, 0.284f}, {1, 0.721f}});
    // Part 23 is the curve before the one that reaches the top point. Its points 1 and 2 are the
    // controls, which takes a cubic.
    const auto top = PartPoints(*o->Part(23));
    EXPECT_TRUE(SamePointBits(top[1], GpPt(0.406f, 0.082f)) && SamePointBits(top[2], GpPt(0.417f, 0.056f)));
    const TGPRectF r = o->InnerRect();
    EXPECT_TRUE(r.X == 0 && r.Y == 0 && r.Width == 1 && r.Height == 1);
}

TEST_F(CatalogueDecorativeStarsTest, WrittenStarsKeepTheirLiterals)
{
    const auto burst = BuildOutline(esfStern105);
    EXPECT_TRUE(SamePointBits(burst->Part(14)->Pe(), GpPt(0.5f, 0.699f)));
    const auto fork = BuildOutline(esfStern115);
    EXPECT_TRUE(SamePointBits(fork->Part(0)->Ps(), GpPt(0.826f, 0.123f)));
    // Two lines and two curves repeat eight times, so part 4 is the first line of the second
    // group.
    EXPECT_TRUE(SamePointBits(fork->Part(4)->Pe(), GpPt(0.961f, 0.5f)));
    const auto needle = BuildOutline(esfStern111);
    EXPECT_TRUE(SamePointBits(needle->Part(3)->Pe(), GpPt(0, 0.498f)));
    // The needle tips turn back by 175 to 180 degrees.
    for (int i : {1, 3, 5, 7})
        EXPECT_GE(catalogue_checks::TurnAfter(*needle, i), 175) << i;
}

TEST_F(CatalogueDecorativeStarsTest, StatedSymmetriesHold)
{
    ExpectStatedSymmetries(esfStern101, esfStern117);
}

TEST_F(CatalogueDecorativeStarsTest, NoneBendsText)
{
    // The loop counts through the enum's numbers, so it relies on these forms having consecutive
    // values.
    for (int v = esfStern101; v <= esfStern117; ++v) {
        EXPECT_FALSE(TGPExtPolygons(static_cast<TGPExtShapeForm>(v)).CanDeform()) << v;
        // BuildOutline passes 0.2 for the four alter values, so the expected 0 cannot be one of
        // them handed through.
        EXPECT_EQ(BuildOutline(static_cast<TGPExtShapeForm>(v))->Dellung(), 0) << v;
    }
}

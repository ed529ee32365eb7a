#include "CatalogueGrid.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace catalogue_facts;
using namespace catalogue_grid;

namespace {

class CatalogueArrowsMarksTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

} // namespace

TEST_F(CatalogueArrowsMarksTest, UprightArrowsAreTheUpwardOnesTurned)
{
    for (TGPExtShapeForm up : {esfPfeil02O, esfPfeil03O}) {
        const int step = up - esfPfeil02O;
        ExpectMapped(up, TGPExtShapeForm(esfPfeil02U + step), HalfTurn);
        ExpectMapped(up, TGPExtShapeForm(esfPfeil02L + step), TurnCcw);
        // Pointing right: turned clockwise, starting at the image of part 1's start.
        ExpectMapped(up, TGPExtShapeForm(esfPfeil02R + step), TurnCw, 1);
    }
    EXPECT_TRUE(SamePointBits(BuildOutline(esfPfeil02R)->Part(0)->Ps(), GpPt(0.554f, 1)));
    EXPECT_TRUE(SamePointBits(BuildOutline(esfPfeil03R)->Part(0)->Ps(), GpPt(0.598f, 1)));
    EXPECT_TRUE(SamePointBits(BuildOutline(esfPfeil02U)->Part(0)->Ps(), GpPt(0.5f, 1)));
    EXPECT_TRUE(SamePointBits(BuildOutline(esfPfeil03L)->Part(0)->Ps(), GpPt(0, 0.5f)));
}

TEST_F(CatalogueArrowsMarksTest, DiagonalArrowsFollowTheirSiblings)
{
    // The thin arrow to the upper left is the one to the upper right mirrored, run backwards.
    const auto tl = Starts(esfPfeil02OL);
    const auto tr = BuildOutline(esfPfeil02OR);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(SamePointBits(tl[size_t(i)], MirrorX(tr->Part(8 - i)->Ps()))) << i;
    ExpectCycleMapped(esfPfeil03OR, esfPfeil03UL, TurnCw, 0);
    ExpectCycleMapped(esfPfeil02OR, esfPfeil02UR, TurnCw, 0.001f);
    ExpectCycleMapped(esfPfeil02OR, esfPfeil02UL, HalfTurn, 0.001f);
    ExpectCycleMapped(esfPfeil03OR, esfPfeil03UR, TurnCcw, 0.001f);
    ExpectCycleMapped(esfPfeil03OR, esfPfeil03OL, HalfTurn, 0.001f);
}

// The bold diagonals point against their names; the thin ones as named.
TEST_F(CatalogueArrowsMarksTest, DiagonalTipsSitInTheirCorners)
{
    const struct
    {
        TGPExtShapeForm Form;
        TGPPointF Tip;
    } table[] = {{esfPfeil02OR, {1, 0}}, {esfPfeil02UR, {1, 1}}, {esfPfeil02UL, {0, 1}},
                 {esfPfeil02OL, {0, 0}}, {esfPfeil03OR, {1, 1}}, {esfPfeil03UR, {1, 0}},
                 {esfPfeil03UL, {0, 1}}, {esfPfeil03OL, {0, 0}}};
    for (const auto &row : table)
        EXPECT_TRUE(HasPartEnd(*BuildOutline(row.Form), row.Tip)) << int(row.Form);
    // The corner opposite the tip is no vertex: the shaft ends in a cut.
    EXPECT_FALSE(HasPartEnd(*BuildOutline(esfPfeil03OR), GpPt(0, 0)));
    EXPECT_FALSE(HasPartEnd(*BuildOutline(esfPfeil02OR), GpPt(0, 1)));
}

TEST_F(CatalogueArrowsMarksTest, ZigzagArrowToTheRightIsTheLeftOneMirroredInOrder)
{
    ExpectMapped(esfBlitz2L, esfBlitz2R, MirrorX);
}

TEST_F(CatalogueArrowsMarksTest, BoldXMapsOntoItself)
{
    const auto corners = Starts(esfKreuzX);
    for (const TMap &map : {TMap(TurnCw), TMap(HalfTurn), TMap(TurnCcw), TMap(MirrorX)})
        for (const TGPPointF &p : corners) {
            const TGPPointF m = map(p);
            EXPECT_TRUE(std::any_of(corners.begin(), corners.end(),
                                    [&](const TGPPointF &q) { return SamePointBits(m, q); }))
                << m.X << "," << m.Y;
        }
    // Turned, the corners keep their order round the figure.
    ExpectCycleMapped(esfKreuzX, esfKreuzX, TurnCw, 0);
}

TEST_F(CatalogueArrowsMarksTest, SymmetricMarksMirrorAboutBothCentreLines)
{
    const struct
    {
        TGPExtShapeForm Form;
        double Tol;
    } table[] = {{esfKreuz2, 0.002}, {esfDiamant1, 0.001}, {esfKissen, 0.002}};
    for (const auto &row : table) {
        EXPECT_LE(MapDeviation(row.Form, PlainMirrorX), row.Tol + 0.001) << int(row.Form);
        EXPECT_LE(MapDeviation(row.Form, PlainMirrorY), row.Tol + 0.001) << int(row.Form);
    }
    // The Maltese cross's arms meet at its four inner corners.
    const auto cross = BuildOutline(esfKreuz2);
    for (const TGPPointF &p :
         {GpPt(0.466f, 0.466f), GpPt(0.534f, 0.466f), GpPt(0.534f, 0.534f), GpPt(0.466f, 0.534f)})
        EXPECT_TRUE(HasPartEnd(*cross, p));
}

// Each edge of the sparkle and the cushion runs its own way: the top from left to right, the
// right side downwards, the bottom from right to left, the left side upwards.
TEST_F(CatalogueArrowsMarksTest, BentTextEdgesRunTheirWays)
{
    for (TGPExtShapeForm form : {esfDiamant1, esfKissen}) {
        SCOPED_TRACE(int(form));
        const auto o = BuildOutline(form);
        const auto span = [&](const TIntegerDynArray &List) {
            return std::pair{o->Part(List.front())->Ps(), o->Part(List.back())->Pe()};
        };
        const auto [t0, t1] = span(o->TLParts());
        EXPECT_LT(t0.X, t1.X);
        const auto [r0, r1] = span(o->RLParts());
        EXPECT_LT(r0.Y, r1.Y);
        const auto [b0, b1] = span(o->BLParts());
        EXPECT_GT(b0.X, b1.X);
        const auto [l0, l1] = span(o->LLParts());
        EXPECT_GT(l0.Y, l1.Y);
    }
}

TEST_F(CatalogueArrowsMarksTest, EndPointsReachEverySideOfTheBox)
{
    ExpectEndsReachEverySide(esfKreuz2, esfBlitz2R);
}

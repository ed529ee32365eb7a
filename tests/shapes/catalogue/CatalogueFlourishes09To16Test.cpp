/*
 * Checks the flourish forms esfSchnoerkel09 to esfSchnoerkel16, each made of a body outline
 * (polygon 0) and an opening (polygon 1) inside a unit box. The forms fall into two designs, and
 * 09 and 13 are compared with coordinates written out here. The other six are tied to them by
 * mirroring or half turns, so an error in a source design also shows up in its partners. Further
 * tests look at bounding boxes, corners, areas and filled or empty spots. The catalogue is
 * registered before any shape is built.
 */
#include "CatalogueShapeChecks.h"
#include "CatalogueShapeFacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace catalogue_shape_facts;

namespace {

class CatalogueFlourishes09To16Test : public testing::Test
{
protected:
    // Runs once ahead of the suite's first test, so the tests can build shapes by form in any
    // order.
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Added to the tolerances because coordinates are floats: a step of exactly one thousandth can
// come out slightly above 0.001.
constexpr double Eps = 1e-6;

// The start followed by the end of each part, 46 points for 45 parts. The last point repeats the
// first because the outline is closed. Controls of curves are not listed.
const char *const Body09 =
    "1,0 1,0.091 0.957,0.118 0.928,0.22 0.92,0.266 0.832,0.467 0.923,0.553 0.956,0.709 0.905,0.918 "
    "0.774,1 0.589,0.81 0.627,0.75 0.715,0.834 0.778,0.79 0.805,0.683 0.784,0.594 0.735,0.556 "
    "0.594,0.688 0.563,0.732 0.28,0.948 0.081,0.806 0,0.46 0.084,0.127 0.305,0 0.321,0 0.321,0.091 "
    "0.193,0.195 0.145,0.437 0.205,0.689 0.35,0.794 0.496,0.702 0.56,0.492 0.541,0.397 0.492,0.358 "
    "0.448,0.387 0.433,0.475 0.444,0.56 0.399,0.598 0.369,0.378 0.407,0.192 0.5,0.114 0.563,0.146 "
    "0.614,0.24 0.706,0.053 0.896,0 1,0";
// Same layout as Body09, with 43 points for 42 parts.
const char *const Body13 =
    "0.763,0.659 0.711,0.744 0.573,0.949 0.48,1 0.362,0.921 0.31,0.741 0.335,0.617 0.396,0.566 "
    "0.485,0.652 0.466,0.648 0.39,0.695 0.359,0.806 0.376,0.875 0.415,0.904 0.622,0.642 0.665,0.565 "
    "0.528,0.462 0.374,0.418 0.183,0.54 0.106,0.843 0.112,0.921 0,0.75 0.104,0.448 0.348,0.32 "
    "0.565,0.414 0.526,0.35 0.405,0.185 0.305,0.119 0.255,0.149 0.234,0.222 0.236,0.25 0.163,0.126 "
    "0.193,0.037 0.267,0 0.565,0.333 0.602,0.397 0.691,0.526 0.872,0.366 0.963,0.417 1,0.542 "
    "0.965,0.665 0.877,0.715 0.763,0.659";

// Maps of the four orientations, on the grid of thousandths.
const catalogue_grid::TMap Orientation[] = {
    [](const TGPPointF &P) { return P; },
    catalogue_grid::MirrorX,
    catalogue_grid::HalfTurn,
    [](const TGPPointF &P) { return catalogue_grid::MirrorX(catalogue_grid::HalfTurn(P)); },
};

} // namespace

TEST_F(CatalogueFlourishes09To16Test, SourceDesignsHoldEveryListedPoint)
{
    const auto a = BuildShape(esfSchnoerkel09);
    ExpectStartAndEnds(*a->Polygon(0), Body09);
    // C gives two controls and an end, L an end alone, so for the openings the controls are pinned
    // down too.
    ExpectOutlineIs(*a->Polygon(1),
                    "0.64,0.449 C 0.689,0.432 0.734,0.357 0.774,0.224 L 0.783,0.197 "
                    "C 0.801,0.139 0.822,0.102 0.847,0.084 C 0.72,0.084 0.651,0.206 0.64,0.449");
    const auto b = BuildShape(esfSchnoerkel13);
    ExpectStartAndEnds(*b->Polygon(0), Body13);
    ExpectOutlineIs(*b->Polygon(1),
                    "0.79,0.616 C 0.822,0.636 0.848,0.646 0.868,0.646 "
                    "C 0.893,0.646 0.912,0.64 0.925,0.627 C 0.937,0.613 0.943,0.594 0.943,0.567 "
                    "C 0.943,0.549 0.94,0.535 0.932,0.526 C 0.925,0.517 0.914,0.512 0.898,0.512 "
                    "C 0.866,0.512 0.83,0.547 0.79,0.616");
}

TEST_F(CatalogueFlourishes09To16Test, OrientationsStartWhereTheirRulesPutThem)
{
    // The start depends on the part order as well as on the map. 10 begins with the mirror of 09's
    // last but one part run backwards; that part ends at 0.896,0, which gives 0.104,0. 14 begins
    // with the mirror of 13's last part, which ends at the start 0.763,0.659, hence 0.237,0.659.
    const struct
    {
        TGPExtShapeForm Form;
        TGPPointF Body;
    } cases[] = {
        {esfSchnoerkel09, GpPt(1, 0)},
        {esfSchnoerkel10, GpPt(0.104f, 0)},
        {esfSchnoerkel11, GpPt(0, 1)},
        {esfSchnoerkel12, GpPt(0.896f, 1)},
        {esfSchnoerkel13, GpPt(0.763f, 0.659f)},
        {esfSchnoerkel14, GpPt(0.237f, 0.659f)},
        // A thousandth below the turn of 0.659.
        {esfSchnoerkel15, GpPt(0.237f, 0.342f)},
        {esfSchnoerkel16, GpPt(0.763f, 0.342f)},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(SamePointBits(BuildShape(c.Form)->Polygon(0)->Part(0)->Ps(), c.Body)) << int(c.Form);
    // 10 closes with the mirror of the flush cut, from the corner 0,0.
    const auto f10 = BuildShape(esfSchnoerkel10);
    // 09's last part runs from 0.896,0 to 1,0. Mirrored and reversed it runs from 0,0 to 0.104,0
    // and is still the last part, index 44.
    EXPECT_TRUE(SamePointBits(f10->Polygon(0)->Part(44)->Ps(), GpPt(0, 0)));
}

// The openings' boxes of all points, controls included, and the bodies' unit box.
TEST_F(CatalogueFlourishes09To16Test, OutlinesFillTheirBoxes)
{
    const struct
    {
        TGPExtShapeForm Form;
        // Smallest x, largest x, smallest y, largest y. Turned boxes may be a thousandth off the
        // exact turn: 09's largest y of 0.449 would give 0.551, but 11 has 0.552.
        TBox Opening;
    } cases[] = {
        {esfSchnoerkel09, {0.64f, 0.847f, 0.084f, 0.449f}},
        {esfSchnoerkel10, {0.153f, 0.36f, 0.084f, 0.449f}},
        {esfSchnoerkel11, {0.153f, 0.36f, 0.552f, 0.916f}},
        {esfSchnoerkel12, {0.64f, 0.847f, 0.552f, 0.916f}},
        {esfSchnoerkel13, {0.79f, 0.943f, 0.512f, 0.646f}},
        {esfSchnoerkel14, {0.057f, 0.21f, 0.512f, 0.646f}},
        {esfSchnoerkel15, {0.057f, 0.209f, 0.355f, 0.488f}},
        {esfSchnoerkel16, {0.791f, 0.943f, 0.355f, 0.488f}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Form));
        const auto shape = BuildShape(c.Form);
        const TBox body = BoxOf(*shape->Polygon(0)), opening = BoxOf(*shape->Polygon(1));
        // Compared without tolerance, since the body has to touch all four sides of the unit box
        // exactly.
        EXPECT_EQ(body.X0, 0);
        EXPECT_EQ(body.X1, 1);
        EXPECT_EQ(body.Y0, 0);
        EXPECT_EQ(body.Y1, 1);
        EXPECT_EQ(opening.X0, c.Opening.X0);
        EXPECT_EQ(opening.X1, c.Opening.X1);
        EXPECT_EQ(opening.Y0, c.Opening.Y0);
        EXPECT_EQ(opening.Y1, c.Opening.Y1);
    }
}

// Each derived shape against its partner by its rule and part order. Design A's body mirrored
// runs from the mirror of the last but one part (44, ..., 1, 45); its opening and both
// outlines of design B from the mirror of the last.
TEST_F(CatalogueFlourishes09To16Test, OrientationsFollowTheirPartners)
{
    using catalogue_checks::MirrorY;
    using catalogue_grid::HalfTurn;
    using catalogue_grid::MirrorX;
    // 12 and 16 are each checked along three routes: from the half-turned neighbour, from the
    // mirrored neighbour and straight from the source design. A change to one form therefore tends
    // to fail several rows.
    const struct
    {
        TGPExtShapeForm Shape, From;
        catalogue_grid::TMap Map;
        // True for mirrors, which reverse the sense in which an outline turns; running the parts
        // backwards restores it. A half turn keeps the sense and the order.
        bool Backwards;
        double Tol;
    } cases[] = {
        {esfSchnoerkel10, esfSchnoerkel09, MirrorX, true, 0.001},
        {esfSchnoerkel11, esfSchnoerkel09, HalfTurn, false, 0.001},
        {esfSchnoerkel12, esfSchnoerkel10, HalfTurn, false, 0.001},
        {esfSchnoerkel12, esfSchnoerkel11, MirrorX, true, 0.001},
        {esfSchnoerkel12, esfSchnoerkel09, MirrorY, true, 0.001},
        {esfSchnoerkel14, esfSchnoerkel13, MirrorX, true, 0.001},
        {esfSchnoerkel15, esfSchnoerkel13, HalfTurn, false, 0.002},
        {esfSchnoerkel16, esfSchnoerkel14, HalfTurn, false, 0.002},
        {esfSchnoerkel16, esfSchnoerkel15, MirrorX, true, 0.002},
        {esfSchnoerkel16, esfSchnoerkel13, MirrorY, true, 0.002},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Shape) << " from " << int(c.From));
        // Relies on the enumerators ascending in the order of their numbers.
        const bool designA = c.From <= esfSchnoerkel12;
        const auto shape = BuildShape(c.Shape), from = BuildShape(c.From);
        for (int k = 0; k < 2; ++k) {
            const TGPExtPolygon &a = *from->Polygon(k), &b = *shape->Polygon(k);
            const int n = a.PartCount();
            // Index of the partner's part that the first derived part is matched with. For 10's
            // body it is 45 - 2 = 43, for its four-part opening 4 - 1 = 3. Half turns begin at
            // part 0.
            const int shift = c.Backwards ? (designA && k == 0 ? n - 2 : n - 1) : 0;
            EXPECT_LE(Deviation(a, b, c.Map, c.Backwards, shift), c.Tol + Eps) << "outline " << k + 1;
            if (c.Backwards) {
                // Counter-check: with the parts in forward order the mirror must not fit,
                // otherwise the comparison above would say nothing about direction.
                EXPECT_GT(Deviation(a, b, c.Map, false, 0), 0.01) << "outline " << k + 1;
            }
        }
    }
}

TEST_F(CatalogueFlourishes09To16Test, SourceDesignsAreSmoothButAtTheirCorners)
{
    const struct
    {
        TGPExtShapeForm Form;
        std::vector<int> Corners; // parts after which the outline turns sharply
        // Area of the body less its opening, as a share of the unit box. The opening runs the
        // other way round and has a negative signed area, so adding the two subtracts it.
        double Ink;
    } cases[] = {
        {esfSchnoerkel09, {0, 4, 9, 10, 23, 24, 35, 36, 41, 44}, 0.49},
        {esfSchnoerkel13, {7, 8, 14, 19, 23, 29, 35, 41}, 0.30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Form));
        const auto shape = BuildShape(c.Form);
        const TGPExtPolygon &body = *shape->Polygon(0), &hole = *shape->Polygon(1);
        for (int i = 0; i < body.PartCount(); ++i) {
            // The limits leave a gap on purpose. A joint that turns by 12 fails whether or not it
            // is listed as a corner, so each joint has to be clearly sharp or clearly smooth.
            const double turn = catalogue_checks::TurnAfter(body, i);
            const bool corner = std::find(c.Corners.begin(), c.Corners.end(), i) != c.Corners.end();
            if (corner) {
                EXPECT_GT(turn, 20) << "after part " << i + 1;
            } else {
                EXPECT_LT(turn, 5) << "after part " << i + 1;
            }
        }
        ExpectReachesEverySide(AllPoints(body));
        // SignedArea counts twice the area.
        EXPECT_NEAR((SignedArea(Flattened(body)) + SignedArea(Flattened(hole))) / 2, c.Ink, 0.015);
        // Outlines that touch would have a clearance near 0.
        EXPECT_GT(Clearance(body, hole), 0.02);
    }
}

// The probes of both designs, carried to every orientation.
TEST_F(CatalogueFlourishes09To16Test, FillProbesHoldInEveryOrientation)
{
    const struct
    {
        int Design; // 0 for 09 to 12, 1 for 13 to 16
        // Position in the source design, 09 or 13, before it is carried to the other forms.
        float X, Y;
        bool Filled;
        const char *What;
    } probes[] = {
        {0, 0.07f, 0.46f, true, "bowl"},     {0, 0.5f, 0.25f, true, "curl's head"},
        {0, 0.72f, 0.24f, false, "opening"}, {0, 0.25f, 0.45f, false, "inside the bowl"},
        {1, 0.05f, 0.75f, true, "long arm"}, {1, 0.8f, 0.45f, true, "loop"},
        {1, 0.88f, 0.59f, false, "eye"},     {1, 0.25f, 0.6f, false, "under the long arm"},
    };
    // The columns must follow the order of Orientation: as given, mirrored, half-turned, and
    // half-turned then mirrored.
    const TGPExtShapeForm forms[2][4] = {
        {esfSchnoerkel09, esfSchnoerkel10, esfSchnoerkel11, esfSchnoerkel12},
        {esfSchnoerkel13, esfSchnoerkel14, esfSchnoerkel15, esfSchnoerkel16},
    };
    for (const auto &p : probes)
        for (int o = 0; o < 4; ++o) {
            // The probe 0.72,0.24 in 09's opening becomes 0.28,0.24 in 10, 0.28,0.76 in 11 and
            // 0.72,0.76 in 12.
            const TGPPointF q = Orientation[o](GpPt(p.X, p.Y));
            const TGPExtShapeForm form = forms[p.Design][o];
            EXPECT_EQ(IsFilled(*BuildShape(form), q.X, q.Y), p.Filled) << int(form) << " " << p.What;
        }
}

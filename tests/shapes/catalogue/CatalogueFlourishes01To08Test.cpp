#include "CatalogueShapeChecks.h"
#include "CatalogueShapeFacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace catalogue_shape_facts;

namespace {

class CatalogueFlourishes01To08Test : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

constexpr double Eps = 1e-6;

const char *const Body01 =
    "1,0 1,0.057 0.924,0.22 0.914,0.265 0.875,0.392 0.811,0.459 0.927,0.543 0.967,0.721 0.914,0.919 "
    "0.781,1 0.595,0.824 0.623,0.785 0.735,0.887 0.825,0.828 0.863,0.685 0.834,0.574 0.764,0.529 "
    "0.616,0.651 0.595,0.683 0.439,0.851 0.278,0.915 0.079,0.789 0,0.475 0.088,0.137 0.305,0 0.315,0 "
    "0.315,0.057 0.16,0.167 0.104,0.426 0.168,0.716 0.331,0.831 0.507,0.722 0.586,0.481 0.559,0.358 "
    "0.497,0.306 0.442,0.349 0.42,0.456 0.424,0.504 0.392,0.521 0.382,0.407 0.417,0.224 0.506,0.152 "
    "0.572,0.185 0.623,0.285 0.922,0 1,0";
const char *const Body05 =
    "0.764,0.686 0.73,0.749 0.474,1 0.349,0.919 0.297,0.72 0.325,0.598 0.39,0.546 0.483,0.686 "
    "0.445,0.672 0.388,0.704 0.364,0.781 0.376,0.839 0.411,0.859 0.592,0.621 0.629,0.552 0.404,0.441 "
    "0.233,0.539 0.165,0.785 0.193,0.93 0.052,0.871 0,0.712 0.097,0.437 0.327,0.321 0.526,0.388 "
    "0.499,0.343 0.319,0.148 0.283,0.166 0.271,0.219 0.279,0.266 0.179,0.122 0.204,0.03 0.277,0 "
    "0.535,0.272 0.561,0.32 0.668,0.491 0.861,0.313 0.96,0.379 1,0.542 0.966,0.681 0.884,0.738 "
    "0.764,0.686";

// Maps of the four orientations, on the grid of thousandths.
const catalogue_grid::TMap Orientation[] = {
    [](const TGPPointF &P) { return P; },
    catalogue_grid::MirrorX,
    catalogue_grid::HalfTurn,
    [](const TGPPointF &P) { return catalogue_grid::MirrorX(catalogue_grid::HalfTurn(P)); },
};

} // namespace

TEST_F(CatalogueFlourishes01To08Test, SourceDesignsHoldEveryListedPoint)
{
    const auto f01 = BuildShape(esfSchnoerkel01);
    ExpectStartAndEnds(*f01->Polygon(0), Body01);
    ExpectOutlineIs(*f01->Polygon(1), "0.642,0.531 C 0.694,0.482 0.732,0.437 0.756,0.397 "
                                      "C 0.78,0.357 0.799,0.305 0.815,0.241 L 0.822,0.212 "
                                      "C 0.839,0.142 0.859,0.091 0.883,0.058 "
                                      "C 0.722,0.073 0.642,0.213 0.642,0.478 L 0.642,0.531");
    // The loop's left side keeps its given control points and arrives along the top edge.
    const std::vector<TGPPointF> side = PartPoints(*f01->Polygon(0)->Part(43));
    EXPECT_TRUE(SamePointBits(side[1], GpPt(0.664f, 0.095f)));
    EXPECT_TRUE(SamePointBits(side[2], GpPt(0.764f, 0)));

    const auto f05 = BuildShape(esfSchnoerkel05);
    ExpectStartAndEnds(*f05->Polygon(0), Body05);
    ExpectOutlineIs(*f05->Polygon(1),
                    "0.804,0.614 C 0.829,0.631 0.851,0.64 0.872,0.64 "
                    "C 0.89,0.64 0.904,0.634 0.913,0.622 C 0.922,0.61 0.926,0.592 0.926,0.568 "
                    "C 0.926,0.55 0.923,0.537 0.918,0.528 C 0.912,0.519 0.903,0.515 0.892,0.515 "
                    "C 0.874,0.515 0.845,0.548 0.804,0.614");
}

TEST_F(CatalogueFlourishes01To08Test, OrientationsStartWhereTheirRulesPutThem)
{
    const struct
    {
        TGPExtShapeForm Form;
        TGPPointF Body, Opening;
    } cases[] = {
        {esfSchnoerkel01, GpPt(1, 0), GpPt(0.642f, 0.531f)},
        {esfSchnoerkel02, GpPt(0.078f, 0), GpPt(0.358f, 0.478f)},
        {esfSchnoerkel03, GpPt(0, 1), GpPt(0.358f, 0.469f)},
        // The mirror of 03, but the body starts a thousandth right of the mirror's 0.922; its
        // base ends at 0.519, so the opening starts there.
        {esfSchnoerkel04, GpPt(0.923f, 1), GpPt(0.642f, 0.519f)},
        {esfSchnoerkel05, GpPt(0.764f, 0.686f), GpPt(0.804f, 0.614f)},
        {esfSchnoerkel06, GpPt(0.236f, 0.686f), GpPt(0.196f, 0.614f)},
        {esfSchnoerkel07, GpPt(0.236f, 0.314f), GpPt(0.196f, 0.386f)},
        {esfSchnoerkel08, GpPt(0.764f, 0.314f), GpPt(0.804f, 0.386f)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Form));
        const auto shape = BuildShape(c.Form);
        EXPECT_TRUE(SamePointBits(shape->Polygon(0)->Part(0)->Ps(), c.Body));
        EXPECT_TRUE(SamePointBits(shape->Polygon(1)->Part(0)->Ps(), c.Opening));
    }
    // 03 joins the underside of the sweep into one part and ends its base at 0.358,0.519.
    const auto f03 = BuildShape(esfSchnoerkel03);
    const std::vector<TGPPointF> joined = PartPoints(*f03->Polygon(0)->Part(18));
    const TGPPointF expected[] = {GpPt(0.405f, 0.317f), GpPt(0.506f, 0.163f), GpPt(0.612f, 0.086f),
                                  GpPt(0.722f, 0.086f)};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(SamePointBits(joined[k], expected[k])) << k;
    EXPECT_TRUE(SamePointBits(f03->Polygon(1)->Part(4)->Pe(), GpPt(0.358f, 0.519f)));
    EXPECT_TRUE(SamePointBits(f03->Polygon(1)->Part(5)->Ps(), GpPt(0.358f, 0.519f)));
}

// Each derived shape against its partner: mirrors run backwards, from the mirror of the last
// part (pn, ..., p1) or of the last but one (pn-1, ..., p1, pn); half turns keep the order.
TEST_F(CatalogueFlourishes01To08Test, OrientationsFollowTheirPartners)
{
    using catalogue_checks::MirrorY;
    using catalogue_grid::HalfTurn;
    using catalogue_grid::MirrorX;
    const struct
    {
        TGPExtShapeForm Shape, From;
        catalogue_grid::TMap Map;
        bool Backwards;
        bool FromLastButOne;
        double Tol;
    } cases[] = {
        {esfSchnoerkel02, esfSchnoerkel01, MirrorX, true, true, 0.001},
        {esfSchnoerkel04, esfSchnoerkel03, MirrorX, true, true, 0.001},
        {esfSchnoerkel06, esfSchnoerkel05, MirrorX, true, false, 0},
        {esfSchnoerkel07, esfSchnoerkel05, HalfTurn, false, false, 0.001},
        {esfSchnoerkel08, esfSchnoerkel07, MirrorX, true, false, 0.001},
        {esfSchnoerkel08, esfSchnoerkel05, MirrorY, true, false, 0.001},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Shape) << " from " << int(c.From));
        const auto shape = BuildShape(c.Shape), from = BuildShape(c.From);
        for (int k = 0; k < 2; ++k) {
            const TGPExtPolygon &a = *from->Polygon(k), &b = *shape->Polygon(k);
            const int n = a.PartCount();
            // 01's and 03's outlines both start from the last but one; 05's from the last.
            const int shift = c.Backwards ? (c.FromLastButOne ? n - 2 : n - 1) : 0;
            EXPECT_LE(Deviation(a, b, c.Map, c.Backwards, shift), c.Tol + Eps) << "outline " << k + 1;
            if (c.Backwards) {
                // Mirrored without running backwards the outline turns the other way.
                EXPECT_GT(Deviation(a, b, c.Map, false, 0), 0.01) << "outline " << k + 1;
            }
        }
    }
}

// 03 is 01 turned but for the joined part, and 04 is 01 flipped top to bottom the same way.
TEST_F(CatalogueFlourishes01To08Test, TurnedFirstDesignKeepsAllButTheJoinedPart)
{
    using catalogue_checks::MirrorY;
    using catalogue_checks::PartDeviation;
    const auto f01 = BuildShape(esfSchnoerkel01), f03 = BuildShape(esfSchnoerkel03),
               f04 = BuildShape(esfSchnoerkel04);
    const TGPExtPolygon &a = *f01->Polygon(0), &b = *f03->Polygon(0), &d = *f04->Polygon(0);
    ASSERT_EQ(b.PartCount(), 44);
    for (int i = 0; i < 44; ++i) {
        if (i == 18)
            continue;
        const int j = i < 18 ? i : i + 1;
        EXPECT_LE(PartDeviation(*a.Part(j), *b.Part(i), catalogue_checks::HalfTurn), 0.002 + Eps) << i;
        // 04 runs 01's parts flipped and backwards, from the flip of 01's part 44.
        const int k = (42 - i + 44) % 44; // 04's part for 03's part i
        EXPECT_LE(PartDeviation(*a.Part(j), *d.Part(k), MirrorY, true), 0.003 + Eps) << i;
    }
    EXPECT_LE(Deviation(*f01->Polygon(1), *f03->Polygon(1), catalogue_checks::HalfTurn), 0.003 + Eps);

    // The joined part runs within 0.005 of the two parts it stands for.
    std::vector<TGPPointF> turned;
    for (int j : {18, 19}) {
        const std::vector<TGPPointF> p = PartPoints(*a.Part(j));
        for (int s = 0; s <= 200; ++s) {
            const double t = s / 200.0, u = 1 - t;
            const double x =
                u * u * u * p[0].X + 3 * u * u * t * p[1].X + 3 * u * t * t * p[2].X + t * t * t * p[3].X;
            const double y =
                u * u * u * p[0].Y + 3 * u * u * t * p[1].Y + 3 * u * t * t * p[2].Y + t * t * t * p[3].Y;
            turned.push_back(GpPt(float(1 - x), float(1 - y)));
        }
    }
    const std::vector<TGPPointF> q = PartPoints(*b.Part(18));
    double worst = 0;
    for (int s = 0; s <= 100; ++s) {
        const double t = s / 100.0, u = 1 - t;
        const double x =
            u * u * u * q[0].X + 3 * u * u * t * q[1].X + 3 * u * t * t * q[2].X + t * t * t * q[3].X;
        const double y =
            u * u * u * q[0].Y + 3 * u * u * t * q[1].Y + 3 * u * t * t * q[2].Y + t * t * t * q[3].Y;
        double best = 1;
        for (const TGPPointF &p : turned)
            best = std::min(best, std::hypot(p.X - x, p.Y - y));
        worst = std::max(worst, best);
    }
    EXPECT_LE(worst, 0.005);
}

TEST_F(CatalogueFlourishes01To08Test, SourceDesignsAreSmoothButAtTheirCorners)
{
    const struct
    {
        TGPExtShapeForm Form;
        std::vector<int> Corners; // parts after which the outline turns sharply
        double Ink, Hole, Clearance;
    } cases[] = {
        {esfSchnoerkel01, {0, 4, 9, 10, 24, 25, 36, 37, 42, 44}, 0.34, 0.049, 0.037},
        // The turned first design with its joined part keeps the corners and the smooth joins.
        {esfSchnoerkel03, {0, 4, 9, 10, 23, 24, 35, 36, 41, 43}, 0.34, 0.049, 0.037},
        {esfSchnoerkel05, {6, 13, 17, 22, 27, 33, 39}, 0.41, 0.010, 0.071},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Form));
        const auto shape = BuildShape(c.Form);
        const TGPExtPolygon &body = *shape->Polygon(0), &hole = *shape->Polygon(1);
        for (int i = 0; i < body.PartCount(); ++i) {
            const double turn = catalogue_checks::TurnAfter(body, i);
            const bool corner = std::find(c.Corners.begin(), c.Corners.end(), i) != c.Corners.end();
            if (corner) {
                EXPECT_GT(turn, 20) << "after part " << i + 1;
            } else {
                EXPECT_LT(turn, 5) << "after part " << i + 1;
            }
        }
        // The body's points span exactly the box.
        ExpectReachesEverySide(AllPoints(body));
        // SignedArea counts twice the area.
        const double bodyArea = SignedArea(Flattened(body)) / 2, holeArea = SignedArea(Flattened(hole)) / 2;
        EXPECT_NEAR(-holeArea, c.Hole, 0.003);
        EXPECT_NEAR(bodyArea + holeArea, c.Ink, 0.015);
        EXPECT_NEAR(Clearance(body, hole), c.Clearance, 0.005);
    }
}

// The probes of both designs, carried to every orientation.
TEST_F(CatalogueFlourishes01To08Test, FillProbesHoldInEveryOrientation)
{
    const struct
    {
        int Design; // 0 for 01 to 04, 1 for 05 to 08
        float X, Y;
        bool Filled;
        const char *What;
    } probes[] = {
        {0, 0.72f, 0.3f, false, "loop's counter"},
        {0, 0.25f, 0.45f, false, "inside the bowl"},
        {0, 0.75f, 0.7f, false, "inside the hook"},
        {0, 0.5f, 0.225f, true, "curl"},
        {0, 0.85f, 0.9f, true, "hook"},
        {1, 0.87f, 0.58f, false, "eye"},
        {1, 0.42f, 0.76f, false, "spiral"},
        {1, 0.85f, 0.425f, true, "loop above the eye"},
        {1, 0.625f, 0.75f, true, "lower stroke"},
    };
    const TGPExtShapeForm forms[2][4] = {
        {esfSchnoerkel01, esfSchnoerkel02, esfSchnoerkel03, esfSchnoerkel04},
        {esfSchnoerkel05, esfSchnoerkel06, esfSchnoerkel07, esfSchnoerkel08},
    };
    for (const auto &p : probes)
        for (int o = 0; o < 4; ++o) {
            const TGPPointF q = Orientation[o](GpPt(p.X, p.Y));
            const TGPExtShapeForm form = forms[p.Design][o];
            const auto shape = BuildShape(form);
            EXPECT_EQ(IsFilled(*shape, q.X, q.Y), p.Filled) << int(form) << " " << p.What;
        }
}

// The hole runs against the body, so the winding fill leaves it open as the even-odd one does.
TEST_F(CatalogueFlourishes01To08Test, WindingFillEqualsEvenOddFill)
{
    for (int v = esfSchnoerkel01; v <= esfSchnoerkel08; ++v) {
        const auto shape = BuildShape(static_cast<TGPExtShapeForm>(v));
        TGPGraphicsPath alternate(FillModeAlternate), winding(FillModeWinding);
        shape->GetPath(&alternate, TGPRectF{0, 0, 100, 100});
        shape->GetPath(&winding, TGPRectF{0, 0, 100, 100});
        winding.SetFillMode(FillModeWinding);
        alternate.SetFillMode(FillModeAlternate);
        int differ = 0;
        for (float x = 0.5f; x < 100; x += 2)
            for (float y = 0.5f; y < 100; y += 2)
                differ += alternate.IsVisible(TGPPointF{x, y}) != winding.IsVisible(TGPPointF{x, y}) ? 1 : 0;
        EXPECT_EQ(differ, 0) << v;
    }
}

/*
 * Checks shapes made of several outlines, among them a spoked wheel, a planet, fruit, an eye, an
 * hourglass and a horseshoe. Outlines are compared with written paths, start points or bounding
 * boxes, and with turned or mirrored copies of themselves or of their neighbours. Two kinds of
 * comparison serve for the copies: Hausdorff looks at the flattened curves and needs no matching
 * part numbers, while Deviation is given the offset between the part numbers. The catalogue is
 * registered once before the first test.
 */
#include "CatalogueShapeFacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace catalogue_shape_facts;

namespace {

class CatalogueWheelPlanetFruitTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Turns P about the centre by Degrees, counter-clockwise as seen on the screen.
TGPPointF Turned(const TGPPointF &P, double Degrees)
{
    // With y growing downwards, the sine terms carry the opposite signs to the textbook formula.
    // Turning 1,0.5 by 90 degrees gives 0.5,0, the top of the box.
    const double a = Degrees * M_PI / 180, dx = P.X - 0.5, dy = P.Y - 0.5;
    return GpPt(float(0.5 + dx * std::cos(a) + dy * std::sin(a)),
                float(0.5 - dx * std::sin(a) + dy * std::cos(a)));
}

// The largest distance of a flattened point of B, mapped, from the flattened outline A.
double Hausdorff(const TGPExtPolygon &A, const TGPExtPolygon &B, const catalogue_grid::TMap &Map)
{
    const std::vector<TGPPointF> fa = Flattened(A);
    std::vector<TGPPointF> fb = Flattened(B);
    for (TGPPointF &p : fb)
        p = Map(p);
    // The distance is taken in both directions, from B to A and then from A to B. One direction
    // alone would miss a stretch of the other outline that has no counterpart. Start point,
    // direction and number of parts play no role.
    double worst = 0;
    for (const TGPPointF &p : fb)
        worst = std::max(worst, DistanceToPolygon(p, fa));
    for (const TGPPointF &p : fa)
        worst = std::max(worst, DistanceToPolygon(p, fb));
    return worst;
}

// Outline index of the gap centred on 11.25 + 22.5 K degrees.
int GapOutline(int K)
{
    // Entry i is the position K of outline i + 1, as outline 0 is the wheel's rim. K = 0 stands at
    // index 2, so the result is 3, counted from 0 as Polygon takes it. The table holds each of 0
    // to 15 once; another K gives -1.
    const int order[] = {1, 2, 0, 3, 15, 4, 14, 5, 6, 13, 7, 12, 8, 11, 9, 10};
    for (int i = 0; i < 16; ++i)
        if (order[i] == K)
            return i + 1;
    return -1;
}

// Slack for float rounding, far below the step of 0.001 in which the coordinates are written.
constexpr double Eps = 1e-6;

} // namespace

TEST_F(CatalogueWheelPlanetFruitTest, EyeAndHourglassAreBuiltAsWritten)
{
    const auto eye = BuildShape(esfAuge);
    ExpectOutlineIs(*eye->Polygon(0),
                    "1.000,0.501 C 0.948,0.655 0.879,0.776 0.792,0.864 C 0.703,0.955 0.606,1.000 0.500,1.000 "
                    "C 0.394,1.000 0.296,0.955 0.207,0.864 C 0.121,0.776 0.052,0.655 0.000,0.501 "
                    "C 0.052,0.346 0.121,0.224 0.207,0.135 C 0.296,0.045 0.394,0.000 0.500,0.000 "
                    "C 0.606,0.000 0.703,0.045 0.792,0.135 C 0.879,0.224 0.948,0.346 1.000,0.501");
    // Outline 1 lies on the right and outline 2 on the left. Their inner edges stand at x 0.736
    // and 0.263 on the line y 0.501, with the middle of the eye between them.
    ExpectOutlineIs(*eye->Polygon(1),
                    "0.915,0.501 C 0.879,0.410 0.834,0.335 0.778,0.273 C 0.723,0.211 0.663,0.170 0.599,0.148 "
                    "C 0.641,0.180 0.674,0.228 0.699,0.291 C 0.724,0.355 0.736,0.425 0.736,0.501 "
                    "C 0.736,0.576 0.724,0.645 0.699,0.709 C 0.674,0.773 0.641,0.820 0.599,0.852 "
                    "C 0.663,0.830 0.723,0.789 0.778,0.727 C 0.834,0.666 0.879,0.590 0.915,0.501");
    ExpectOutlineIs(*eye->Polygon(2),
                    "0.400,0.852 C 0.359,0.820 0.325,0.773 0.300,0.709 C 0.275,0.645 0.263,0.576 0.263,0.501 "
                    "C 0.263,0.425 0.275,0.355 0.300,0.291 C 0.325,0.228 0.359,0.180 0.400,0.148 "
                    "C 0.336,0.170 0.276,0.211 0.221,0.273 C 0.166,0.335 0.120,0.410 0.084,0.501 "
                    "C 0.120,0.590 0.166,0.666 0.221,0.727 C 0.276,0.789 0.336,0.830 0.400,0.852");
    const auto glass = BuildShape(esfSanduhr);
    // The frame is one outline of twelve straight parts. The two triangles that follow point at
    // each other from right and left, and their tips at x 0.547 and 0.453 leave a neck 0.094 wide.
    ExpectOutlineIs(*glass->Polygon(0), "1,1 L 0,1 L 0,0.901 L 0.062,0.901 L 0.062,0.099 L 0,0.099 L 0,0 "
                                        "L 1,0 L 1,0.099 L 0.938,0.099 L 0.938,0.901 L 1,0.901 L 1,1");
    ExpectOutlineIs(*glass->Polygon(1), "0.813,0.864 L 0.813,0.135 L 0.547,0.5 L 0.813,0.864");
    ExpectOutlineIs(*glass->Polygon(2), "0.453,0.5 L 0.187,0.135 L 0.187,0.864 L 0.453,0.5");
}

// Every part end of the outlines drawn through named points, from the start on.
TEST_F(CatalogueWheelPlanetFruitTest, NamedPointsAreThePartEnds)
{
    const struct
    {
        TGPExtShapeForm Form;
        // Counted from 0; outline 17 of the wheel is the small ring at the hub.
        int Outline;
        const char *Ends; // the start point first, which the last part ends at
    } cases[] = {
        {esfWagenrad, 0, "1,0.5 0.853,0.853 0.5,1 0.146,0.853 0,0.5 0.147,0.147 0.5,0 0.853,0.147"},
        {esfWagenrad, 17,
         "0.5,0.449 0.464,0.464 0.448,0.5 0.464,0.536 0.5,0.551 0.535,0.536 0.551,0.5 0.535,0.464"},
        {esfSaturn, 0,
         "1,0.5 0.785,0.782 0.661,0.942 0.5,1 0.339,0.942 0.215,0.782 0,0.5 0.216,0.216 0.34,0.057 0.5,0 "
         "0.661,0.058 0.785,0.218"},
        {esfSaturn, 1,
         "0.808,0.282 0.838,0.424 0.882,0.5 0.715,0.634 0.5,0.665 0.285,0.634 0.117,0.5 0.161,0.423 "
         "0.192,0.283 0.036,0.5 0.227,0.732 0.5,0.784 0.773,0.732 0.964,0.5"},
        {esfApfel, 0, "0.733,0.03 0.675,0.174 0.533,0.271 0.443,0.283 0.727,0"},
        {esfApfel, 1,
         "1,0.574 0.96,0.739 0.851,0.917 0.69,1 0.595,0.981 0.5,0.962 0.404,0.981 0.309,1 0.147,0.917 "
         "0.039,0.739 0,0.574 0.064,0.379 0.274,0.285 0.388,0.301 0.5,0.318 0.611,0.301 0.725,0.285 "
         "0.935,0.379"},
        {esfHufeisen, 0,
         "1,0.46 0.87,0.824 0.499,1 0.13,0.824 0,0.46 0.043,0.232 0.169,0.03 0.242,0 0.308,0.024 "
         "0.336,0.083 0.314,0.136 0.188,0.46 0.266,0.705 0.499,0.834 0.734,0.706 0.812,0.46 0.686,0.136 "
         "0.663,0.083 0.692,0.024 0.758,0 0.831,0.03 0.957,0.232"},
        {esfKirschen, 0, "0.903,0.41 0.805,0.394 0.65,0.26 0.586,0.06 0.591,0.02"},
        {esfKirschen, 1,
         "1,0.779 0.934,0.932 0.786,1 0.641,0.945 0.564,0.815 0.583,0.75 0.634,0.71 0.458,0.523 "
         "0.393,0.271 0.413,0.13 0.253,0.292 0.193,0.514 0.207,0.624 0.293,0.582 0.402,0.654 0.436,0.789 "
         "0.37,0.94 0.211,1 0.06,0.926 0,0.766 0.031,0.681 0.107,0.644 0.141,0.649 0.122,0.514 0.217,0.216 "
         "0.465,0.028 0.545,0 0.487,0.131 0.464,0.271 0.525,0.497 0.691,0.66 0.725,0.584 0.801,0.554 "
         "0.939,0.63"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << int(c.Form) << " outline " << c.Outline + 1);
        const auto shape = BuildShape(c.Form);
        const TGPExtPolygon &o = *shape->Polygon(c.Outline);
        const std::vector<TGPPointF> points = PointList(c.Ends);
        // A wrong count must end the test here, as the loop below takes one listed point for each
        // part.
        ASSERT_EQ(int(points.size()), o.PartCount());
        // Point i is the start of part i, because the list opens with the start of part 0. This
        // differs from a list of part ends, which would be shifted by one.
        for (int i = 0; i < o.PartCount(); ++i)
            EXPECT_TRUE(SamePointBits(o.Part(i)->Ps(), points[size_t(i)])) << "part " << i;
    }
    // The apple's leaf: its long upper edge as given; the cherries' cut end is part 26.
    const auto apple = BuildShape(esfApfel);
    // Elements 1 and 2 are the two control points; the part itself runs from 0.443,0.283 to
    // 0.727,0.
    EXPECT_TRUE(SamePointBits(PartPoints(*apple->Polygon(0)->Part(3))[1], GpPt(0.446f, 0.129f)));
    EXPECT_TRUE(SamePointBits(PartPoints(*apple->Polygon(0)->Part(3))[2], GpPt(0.541f, 0.035f)));
    const auto cherries = BuildShape(esfKirschen);
    // Index 25 is the 26th part, the straight cut from 0.465,0.028 to 0.545,0.
    EXPECT_EQ(cherries->Polygon(1)->Part(25)->PartType(), pptLine);
    // Part 4 closes the leaf, running from 0.591,0.02 back to the start at 0.903,0.41, and these
    // are its controls.
    EXPECT_TRUE(SamePointBits(PartPoints(*cherries->Polygon(0)->Part(4))[1], GpPt(0.797f, 0.068f)));
    EXPECT_TRUE(SamePointBits(PartPoints(*cherries->Polygon(0)->Part(4))[2], GpPt(0.901f, 0.197f)));
}

TEST_F(CatalogueWheelPlanetFruitTest, WheelGapsAreOneGapTurned)
{
    const auto wheel = BuildShape(esfWagenrad);
    // The gap centred on 11.25 degrees is the pattern that the others are turned back on to.
    const TGPExtPolygon &first = *wheel->Polygon(GapOutline(0));
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        const TGPExtPolygon &gap = *wheel->Polygon(GapOutline(k));
        // Gap k is centred 22.5 k degrees further on than gap 0, so it takes the negative angle to
        // bring it back.
        const double turn = -22.5 * k;
        EXPECT_LE(Hausdorff(first, gap, [turn](const TGPPointF &P) { return Turned(P, turn); }), 0.007);
        // Mirroring left to right turns an angle a into 180 - a, which sends 11.25 + 22.5 k to
        // 11.25 + 22.5 (7 - k). Adding 16 keeps the left side of % from going negative: k = 15
        // gives 8, where -8 % 16 would stay -8.
        const TGPExtPolygon &mirror = *wheel->Polygon(GapOutline((7 - k + 16) % 16));
        EXPECT_LE(Hausdorff(mirror, gap, catalogue_grid::PlainMirrorX), 0.008);
        for (int i = 0; i < gap.PartCount(); ++i) {
            const std::vector<TGPPointF> p = PartPoints(*gap.Part(i));
            if (gap.Part(i)->PartType() == pptBezier4) {
                // The rim's inside, radius 0.404, handles 4/3 tan(span / 4) r long.
                const double a0 = std::atan2(0.5 - p[0].Y, p[0].X - 0.5),
                             a3 = std::atan2(0.5 - p[3].Y, p[3].X - 0.5);
                double span = a3 - a0;
                // The result of atan2 jumps from pi to -pi on the left, so an arc across that line
                // would give a negative difference; a full turn corrects it. An arc run clockwise
                // would come out near 344 degrees and fail the next check.
                span += span < 0 ? 2 * M_PI : 0;
                EXPECT_NEAR(span * 180 / M_PI, 15.7, 0.5);
                // For a span of 15.7 degrees this is 4/3 tan(3.925 degrees) times 0.404, about
                // 0.037.
                const double handle = 4.0 / 3 * std::tan(span / 4) * 0.404;
                EXPECT_NEAR(std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y), handle, 0.0015);
                EXPECT_NEAR(std::hypot(p[2].X - p[3].X, p[2].Y - p[3].Y), handle, 0.0015);
                for (const TGPPointF &e : {p[0], p[3]})
                    EXPECT_NEAR(std::hypot(e.X - 0.5, e.Y - 0.5), 0.404, 0.001);
            } else {
                const double length = std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y);
                // The limit of 0.01 tells the tip edge from the long sides: the gap at 11.25
                // degrees reaches from x 0.623 to 0.903.
                if (length < 0.01) { // the tip edge at the hub
                    // The lower bound makes sure the tip is a short edge and has not shrunk to a
                    // point.
                    EXPECT_GE(length, 0.001 - Eps);
                    EXPECT_LE(length, 0.005);
                }
            }
        }
    }
}

TEST_F(CatalogueWheelPlanetFruitTest, WheelGapsFillTheirBoxes)
{
    const struct
    {
        int Outline; // counted from 1
        // Left, right, top, bottom. The table covers the sixteen gaps; the rim, number 1, and the
        // hub ring, number 18, are not in it.
        TBox Box;
    } cases[] = {
        {2, {0.606f, 0.863f, 0.232f, 0.429f}},  {3, {0.570f, 0.769f, 0.136f, 0.396f}},
        {4, {0.623f, 0.903f, 0.367f, 0.476f}},  {5, {0.521f, 0.632f, 0.097f, 0.376f}},
        {6, {0.623f, 0.903f, 0.524f, 0.633f}},  {7, {0.364f, 0.473f, 0.097f, 0.377f}},
        {8, {0.604f, 0.863f, 0.571f, 0.770f}},  {9, {0.230f, 0.427f, 0.138f, 0.396f}},
        {10, {0.135f, 0.394f, 0.233f, 0.431f}}, {11, {0.567f, 0.766f, 0.606f, 0.865f}},
        {12, {0.097f, 0.375f, 0.370f, 0.476f}}, {13, {0.521f, 0.629f, 0.624f, 0.903f}},
        {14, {0.097f, 0.376f, 0.524f, 0.631f}}, {15, {0.368f, 0.473f, 0.629f, 0.903f}},
        {16, {0.135f, 0.396f, 0.569f, 0.769f}}, {17, {0.232f, 0.430f, 0.605f, 0.864f}},
    };
    const auto wheel = BuildShape(esfWagenrad);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Outline);
        // The table counts from 1 and Polygon from 0, hence the - 1.
        const TBox b = BoxOf(*wheel->Polygon(c.Outline - 1));
        // The edges are compared as exact floats, without a tolerance, so moving an outermost
        // point of a gap means changing its row.
        EXPECT_EQ(b.X0, c.Box.X0);
        EXPECT_EQ(b.X1, c.Box.X1);
        EXPECT_EQ(b.Y0, c.Box.Y0);
        EXPECT_EQ(b.Y1, c.Box.Y1);
    }
}

TEST_F(CatalogueWheelPlanetFruitTest, HorseshoeNailHolesFillTheirBoxes)
{
    const struct
    {
        int Outline; // counted from 1
        TBox Box;
    } cases[] = {
        {2, {0.880f, 0.930f, 0.411f, 0.509f}}, {3, {0.851f, 0.922f, 0.548f, 0.644f}},
        {4, {0.793f, 0.880f, 0.670f, 0.762f}}, {5, {0.711f, 0.806f, 0.770f, 0.855f}},
        {6, {0.070f, 0.120f, 0.411f, 0.509f}}, {7, {0.078f, 0.149f, 0.548f, 0.644f}},
        {8, {0.120f, 0.207f, 0.670f, 0.762f}}, {9, {0.194f, 0.288f, 0.770f, 0.855f}},
    };
    const auto shoe = BuildShape(esfHufeisen);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Outline);
        const TBox b = BoxOf(*shoe->Polygon(c.Outline - 1));
        EXPECT_EQ(b.X0, c.Box.X0);
        EXPECT_EQ(b.X1, c.Box.X1);
        EXPECT_EQ(b.Y0, c.Box.Y0);
        EXPECT_EQ(b.Y1, c.Box.Y1);
    }
}

TEST_F(CatalogueWheelPlanetFruitTest, MirrorImagesHold)
{
    const catalogue_grid::TMap mirror = catalogue_grid::PlainMirrorX;
    // Turns the picture upside down: top and bottom change places and x stays.
    const catalogue_grid::TMap flip = [](const TGPPointF &P) { return GpPt(P.X, 1 - P.Y); };
    const struct
    {
        TGPExtShapeForm Form;
        // Counted from 0. Both are the same where an outline is its own mirror image.
        int Of, Image;
        // Points at the two maps above, which therefore have to be declared before the table and
        // outlive it.
        const catalogue_grid::TMap *Map;
        // The part of Of that, run backwards and mapped, matches part 0 of Image. The eye's
        // outline 2 starts at 0.400,0.852, mirrored 0.600,0.852, and part 5 of its outline 1 ends
        // at 0.599,0.852, so the shift is 5. A new start point for either outline changes this
        // number.
        int Shift;
        // How far the written coordinates may miss exact symmetry. On the planet, 0.216,0.216
        // mirrors to 0.784,0.216, but its partner is 0.785,0.218, about 0.0022 away.
        double Tol;
    } cases[] = {
        {esfAuge, 1, 2, &mirror, 5, 0.001},     {esfAuge, 0, 0, &mirror, 3, 0.001},
        {esfSanduhr, 1, 2, &mirror, 1, Eps},    {esfSanduhr, 0, 0, &mirror, 0, Eps},
        {esfSanduhr, 0, 0, &flip, 6, Eps},      {esfHufeisen, 1, 5, &mirror, 1, Eps},
        {esfHufeisen, 2, 6, &mirror, 1, 0.001}, {esfHufeisen, 3, 7, &mirror, 1, 0.001},
        {esfHufeisen, 4, 8, &mirror, 1, 0.001}, {esfHufeisen, 0, 0, &mirror, 3, 0.002},
        {esfSaturn, 0, 0, &mirror, 5, 0.003},   {esfSaturn, 0, 0, &flip, 11, 0.003},
        {esfSaturn, 1, 1, &mirror, 7, 0.002},   {esfApfel, 1, 1, &mirror, 9, 0.002},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "shape " << int(c.Form) << " outlines " << c.Of + 1 << ", " << c.Image + 1);
        const auto shape = BuildShape(c.Form);
        // A reflection reverses the direction in which an outline runs, so the parts are compared
        // backwards in each row.
        EXPECT_LE(Deviation(*shape->Polygon(c.Of), *shape->Polygon(c.Image), *c.Map, true, c.Shift),
                  c.Tol + Eps);
    }
    // The topmost nail holes' straight piece, 0.012 long on x = 0.93 and x = 0.07.
    const auto shoe = BuildShape(esfHufeisen);
    // Outlines 1 and 5 are the holes numbered 2 and 6 in the box table, and their straight pieces
    // lie on the outer edges of those boxes.
    const TGPExtPolygon &right = *shoe->Polygon(1), &left = *shoe->Polygon(5);
    EXPECT_EQ(right.Part(5)->PartType(), pptLine);
    EXPECT_EQ(right.Part(5)->Ps().X, 0.93f);
    EXPECT_EQ(right.Part(5)->Pe().X, 0.93f);
    // The difference has a sign: the piece starts at the larger y and so runs upwards.
    EXPECT_NEAR(right.Part(5)->Ps().Y - right.Part(5)->Pe().Y, 0.012, Eps);
    EXPECT_EQ(left.Part(2)->Ps().X, 0.07f);
    EXPECT_EQ(left.Part(2)->Pe().X, 0.07f);
}

/*
 * Checks shapes made of several outlines: a question mark with hook and dot, and three clouds with
 * snowflakes, raindrops or a lightning bolt below them. Coordinates are first pinned by listed
 * points or paths, and then relations between outlines are tested, such as mirror images, scaled
 * clouds and moved copies. Polygons and parts are indexed from 0 in the code, while several
 * comments and failure messages count from 1. References to polygons point into the built shape,
 * so the shape is kept in a local variable for as long as they are used. The catalogue is
 * registered once, before the first test.
 */
#include "CatalogueShapeChecks.h"
#include "CatalogueShapeFacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace catalogue_shape_facts;

namespace {

class CatalogueQuestionMarkCloudsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Allowance for float rounding. It stands alone where a relation should be exact and is added to
// the tolerance where coordinates rounded to thousandths may differ.
constexpr double Eps = 1e-6;

// Evaluates a cubic curve from its start, two controls and end, so P must hold four points. At T
// 0.5 the weights are 1/8, 3/8, 3/8 and 1/8. The sums run in double and are narrowed to float only
// at the end.
TGPPointF Bezier(const std::vector<TGPPointF> &P, double T)
{
    const double u = 1 - T;
    // The pointer to member lets one formula serve both X and Y.
    auto at = [&](float TGPPointF::*C) {
        return u * u * u * (P[0].*C) + 3 * u * u * T * (P[1].*C) + 3 * u * T * T * (P[2].*C) +
               T * T * T * (P[3].*C);
    };
    return GpPt(float(at(&TGPPointF::X)), float(at(&TGPPointF::Y)));
}

// Points along the outline's curves, Steps per part.
std::vector<TGPPointF> Sampled(const TGPExtPolygon &O, int Steps = 100)
{
    std::vector<TGPPointF> out;
    for (int i = 0; i < O.PartCount(); ++i) {
        const std::vector<TGPPointF> p = PartPoints(*O.Part(i));
        // s stops short of Steps, so a part's end is left out. In a closed outline the next part's
        // start supplies it, and no point is doubled. Parts with four points are curves, and the
        // others are taken as lines between two points.
        for (int s = 0; s < Steps; ++s)
            out.push_back(p.size() == 4 ? Bezier(p, double(s) / Steps)
                                        : GpPt(p[0].X + (p[1].X - p[0].X) * s / Steps,
                                               p[0].Y + (p[1].Y - p[0].Y) * s / Steps));
    }
    return out;
}

// The lightning cloud, whole.
const char *const LightningCloud =
    "1,0.488 L 0,0.488 C 0.017,0.425 0.047,0.39 0.088,0.381 C 0.092,0.236 0.141,0.164 0.234,0.164 "
    "C 0.246,0.164 0.257,0.165 0.267,0.169 C 0.277,0.119 0.298,0.078 0.331,0.046 "
    "C 0.362,0.015 0.398,0 0.437,0 C 0.492,0 0.542,0.028 0.587,0.084 C 0.614,0.062 0.644,0.052 0.676,0.052 "
    "C 0.757,0.052 0.803,0.112 0.814,0.232 C 0.822,0.228 0.831,0.227 0.842,0.227 "
    "C 0.873,0.227 0.898,0.239 0.916,0.264 C 0.934,0.289 0.943,0.322 0.943,0.364 "
    "C 0.943,0.375 0.943,0.388 0.941,0.403 C 0.977,0.415 0.996,0.443 1,0.488";

} // namespace

TEST_F(CatalogueQuestionMarkCloudsTest, QuestionMarkHoldsItsListedPoints)
{
    const auto shape = BuildShape(esfFragezeichen);
    const TGPExtPolygon &hook = *shape->Polygon(0), &dot = *shape->Polygon(1);
    // Twenty points describe nineteen parts: entry i is the start of part i and entry i + 1 its
    // end. Neighbouring parts therefore have to share their joint bit for bit, and the last entry
    // repeats the first so that the hook closes.
    const TGPPointF ends[] = {
        {1, 0.222f},      {0.784f, 0.421f}, {0.667f, 0.546f}, {0.667f, 0.667f}, {0.333f, 0.667f},
        {0.333f, 0.556f}, {0.387f, 0.433f}, {0.526f, 0.348f}, {0.667f, 0.222f}, {0.618f, 0.143f},
        {0.5f, 0.111f},   {0.382f, 0.143f}, {0.333f, 0.222f}, {0.333f, 0.288f}, {0, 0.288f},
        {0, 0.222f},      {0.179f, 0.053f}, {0.5f, 0},        {0.822f, 0.053f}, {1, 0.222f},
    };
    // A wrong count has to end the test here, because the loop below indexes all nineteen parts.
    ASSERT_EQ(hook.PartCount(), 19);
    for (int i = 0; i < 19; ++i) {
        EXPECT_TRUE(SamePointBits(hook.Part(i)->Ps(), ends[i])) << i;
        EXPECT_TRUE(SamePointBits(hook.Part(i)->Pe(), ends[i + 1])) << i;
    }
    const TGPPointF dotEnds[] = {{0.667f, 0.889f}, {0.618f, 0.968f}, {0.5f, 1},      {0.382f, 0.968f},
                                 {0.333f, 0.889f}, {0.382f, 0.81f},  {0.5f, 0.778f}, {0.618f, 0.81f}};
    ASSERT_EQ(dot.PartCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(SamePointBits(dot.Part(i)->Ps(), dotEnds[i])) << i;
    // Ends alone do not fix a curve, so the controls of one part are pinned too. The loop below
    // covers the controls of all eight by their geometry.
    const std::vector<TGPPointF> first = PartPoints(*dot.Part(0));
    EXPECT_TRUE(SamePointBits(first[1], GpPt(0.667f, 0.92f)));
    EXPECT_TRUE(SamePointBits(first[2], GpPt(0.651f, 0.946f)));
    // Every control point of the dot sits on its end's tangent, 0.26 to 0.29 of the half-axes
    // away (the tangent of the ellipse about 0.5,0.889 with half-axes 0.167 and 0.111).
    for (int i = 0; i < 8; ++i) {
        const std::vector<TGPPointF> p = PartPoints(*dot.Part(i));
        for (int k : {0, 3}) {
            // Each end is paired with the control next to it: point 0 with control 1, point 3 with
            // control 2.
            const TGPPointF &end = p[size_t(k)], &control = p[k == 0 ? 1 : 2];
            // Dividing by the half-axes first gives the ellipse's own parameter, with x = 0.5 +
            // 0.167 cos t and y = 0.889 - 0.111 sin t. The minus sign is there because y grows
            // downwards.
            const double t = std::atan2((0.889 - end.Y) / 0.111, (end.X - 0.5) / 0.167);
            // The derivative of that ellipse by t, which is the tangent with its full length.
            const double tx = -0.167 * std::sin(t), ty = -0.111 * std::cos(t);
            const double dx = control.X - end.X, dy = control.Y - end.Y;
            // Dividing by the length twice gives the control's distance as a fraction of the
            // tangent vector. At the start of part 0, t is 0 and the tangent is 0,-0.111. The
            // control lies 0.92 - 0.889 = 0.031 below, so the result is about -0.279. The sign
            // depends on which end is looked at, hence fabs in the check.
            const double along = (dx * tx + dy * ty) / std::hypot(tx, ty) / std::hypot(tx, ty);
            EXPECT_NEAR(std::fabs(along), 0.275, 0.015) << i << " " << k;
            // The cross product over the tangent's length is the control's distance from the
            // tangent line.
            EXPECT_LT(std::fabs(dx * ty - dy * tx) / std::hypot(tx, ty), 0.0012) << i << " " << k;
        }
    }
}

TEST_F(CatalogueQuestionMarkCloudsTest, QuestionMarkKeepsItsRelations)
{
    const auto shape = BuildShape(esfFragezeichen);
    const TGPExtPolygon &hook = *shape->Polygon(0), &dot = *shape->Polygon(1);
    // The dot is its own mirror image: part i mirrored and run backwards is part 3 - i.
    for (int i = 0; i < 8; ++i) {
        // In C++ the remainder of a negative number is negative, so 8 is added before the second
        // one. For i 5, 3 - 5 = -2 becomes 6, and parts 5 and 6 meet at the dot's top, 0.5,0.778.
        const int j = ((3 - i) % 8 + 8) % 8;
        EXPECT_LE(
            catalogue_checks::PartDeviation(*dot.Part(i), *dot.Part(j), catalogue_checks::MirrorX, true), Eps)
            << i;
    }
    // The inner edge (parts 9 to 12) likewise, and the outer edge (16 to 19) within 0.001.
    for (int i = 0; i < 4; ++i) {
        // Indexes 8 to 11 are the parts that the comment above counts as 9 to 12.
        EXPECT_LE(catalogue_checks::PartDeviation(*hook.Part(8 + i), *hook.Part(11 - i),
                                                  catalogue_checks::MirrorX, true),
                  Eps)
            << i;
        // The outer edge cannot match exactly: its end at x 0.179 mirrors to 0.821, but the listed
        // point is 0.822.
        EXPECT_LE(catalogue_checks::PartDeviation(*hook.Part(15 + i), *hook.Part(18 - i),
                                                  catalogue_checks::MirrorX, true),
                  0.001 + Eps)
            << i;
    }
    // The inner edge is the dot's upper half 0.667 higher, run backwards.
    const auto up = [](const TGPPointF &P) { return GpPt(P.X, P.Y - 0.667f); };
    // Dot part 7 runs from 0.618,0.81 to 0.667,0.889. Moved up, that is 0.618,0.143 to
    // 0.667,0.222, which is hook part 8 run backwards.
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(catalogue_checks::PartDeviation(*dot.Part(7 - i), *hook.Part(8 + i), up, true), 0.001 + Eps)
            << i;
    // Four corners; smooth everywhere else, the dot included.
    for (int i = 0; i < 19; ++i) {
        const double turn = catalogue_checks::TurnAfter(hook, i);
        // Parts 2 and 3 end at the foot of the hook, 0.667,0.667 and 0.333,0.667. Parts 12 and 13
        // end at the two corners of its open end, at y 0.288.
        if (i == 2 || i == 3 || i == 12 || i == 13) {
            EXPECT_NEAR(turn, 90, 0.5) << i;
        } else {
            EXPECT_LT(turn, 3) << i;
        }
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_LT(catalogue_checks::TurnAfter(dot, i), 1) << i;
}

TEST_F(CatalogueQuestionMarkCloudsTest, CloudsAreOneCloudWithDifferentBases)
{
    const auto blitz = BuildShape(esfWolkeBlitz);
    ExpectOutlineIs(*blitz->Polygon(0), LightningCloud);
    ExpectOutlineIs(*blitz->Polygon(1), "0.573,0.718 L 0.394,1 L 0.45,0.78 L 0.35,0.748 L 0.434,0.566 "
                                        "L 0.522,0.566 L 0.466,0.688 L 0.573,0.718");
    const struct
    {
        TGPExtShapeForm Form;
        // The y of the flat base. It is also the first and the last entry of Ends, since part 0
        // runs along the base and part 13 returns to its right end.
        float H;
        float Ends[14]; // y of each part's end; x as in the lightning cloud
    } clouds[] = {
        {esfWolkeSchnee,
         0.516f,
         {0.516f, 0.404f, 0.173f, 0.179f, 0.049f, 0, 0.088f, 0.055f, 0.246f, 0.24f, 0.279f, 0.385f, 0.426f,
          0.516f}},
        {esfWolkeRegen,
         0.525f,
         {0.525f, 0.41f, 0.176f, 0.182f, 0.05f, 0, 0.09f, 0.055f, 0.25f, 0.244f, 0.284f, 0.391f, 0.433f,
          0.525f}},
        {esfWolkeBlitz,
         0.488f,
         {0.488f, 0.381f, 0.164f, 0.169f, 0.046f, 0, 0.084f, 0.052f, 0.232f, 0.227f, 0.264f, 0.364f, 0.403f,
          0.488f}},
    };
    // This outline has just been compared with its full path, so its x values can serve for the
    // other two clouds.
    const TGPExtPolygon &model = *blitz->Polygon(0);
    const auto wolke = BuildOutline(esfWolke);
    for (const auto &c : clouds) {
        SCOPED_TRACE(int(c.Form));
        const auto shape = BuildShape(c.Form);
        const TGPExtPolygon &cloud = *shape->Polygon(0);
        ASSERT_EQ(cloud.PartCount(), 14);
        EXPECT_TRUE(SamePointBits(cloud.Part(0)->Ps(), GpPt(1, c.H)));
        for (int i = 0; i < 14; ++i) {
            // x has to have the model's bits, while y is listed, because the clouds differ in
            // height only.
            EXPECT_TRUE(SamePointBits(cloud.Part(i)->Pe(), GpPt(model.Part(i)->Pe().X, c.Ends[i]))) << i;
        }
        const float h = c.H;
        // Scales the lightning cloud, whose base is at 0.488, to this cloud's base. For snow, part
        // 1's end goes from 0.381 to 0.381 * 0.516 / 0.488 = 0.4029. The listed value is 0.404,
        // which nearly uses up the tolerance.
        const auto fromModel = [h](const TGPPointF &P) { return GpPt(P.X, P.Y * h / 0.488f); };
        EXPECT_LE(Deviation(model, cloud, fromModel), 0.0012 + Eps);
        // The plain cloud is scaled by h alone, so its own base has to lie at y 1.
        const auto fromWolke = [h](const TGPPointF &P) { return GpPt(P.X, P.Y * h); };
        EXPECT_LE(Deviation(*wolke, cloud, fromWolke), 0.0011 + Eps);
        // Everything else lies below the base; the text rectangle is the same in all three.
        for (int k = 1; k < shape->PolygonCount(); ++k)
            for (const TGPPointF &p : AllPoints(*shape->Polygon(k)))
                EXPECT_GT(p.Y, h) << "outline " << k + 1;
        const TGPRectF &r = cloud.InnerRect();
        // The base height is subtracted on both sides, so what is tested is that the rectangle's
        // bottom lies at 0.514 for each cloud.
        EXPECT_NEAR(r.Y + r.Height - h, 0.514 - c.H, Eps);
    }
}

TEST_F(CatalogueQuestionMarkCloudsTest, FlakesAndDropsAreMovedCopies)
{
    const auto snow = BuildShape(esfWolkeSchnee);
    ExpectOutlineIs(*snow->Polygon(1), "0.653,0.722 L 0.649,0.754 L 0.605,0.744 L 0.609,0.808 L 0.585,0.811 "
                                       "L 0.582,0.746 L 0.54,0.774 L 0.531,0.743 L 0.572,0.718 L 0.54,0.665 "
                                       "L 0.558,0.643 L 0.587,0.692 L 0.611,0.636 L 0.631,0.653 L 0.608,0.71 "
                                       "L 0.653,0.722");
    const auto rain = BuildShape(esfWolkeRegen);
    ExpectOutlineIs(*rain->Polygon(1),
                    "0.631,0.644 C 0.625,0.675 0.621,0.71 0.621,0.75 "
                    "C 0.621,0.787 0.61,0.806 0.588,0.806 C 0.565,0.806 0.554,0.79 0.554,0.758 "
                    "C 0.554,0.711 0.58,0.673 0.631,0.644");
    ExpectOutlineIs(*rain->Polygon(2),
                    "0.376,0.644 C 0.371,0.669 0.368,0.694 0.367,0.72 "
                    "C 0.367,0.75 0.365,0.769 0.363,0.777 C 0.359,0.796 0.349,0.806 0.333,0.806 "
                    "C 0.31,0.806 0.299,0.79 0.299,0.758 C 0.299,0.711 0.325,0.673 0.376,0.644");
    const struct
    {
        // Does not own the shape. snow and rain have to outlive the table.
        const TGPExtPolygons *Shape;
        // Zero-based polygon indexes. The failure message adds 1.
        int From, To;
        float Dx, Dy;
    } copies[] = {
        {snow.get(), 1, 2, -0.253f, 0},      {snow.get(), 1, 3, -0.133f, 0.189f},
        {snow.get(), 1, 4, -0.386f, 0.189f}, {rain.get(), 1, 3, -0.133f, 0.194f},
        {rain.get(), 2, 4, -0.133f, 0.194f},
    };
    // The first flake's rightmost point, x 0.653, moved by -0.253 lands on 0.4. Its lowest, y
    // 0.811, moved by 0.189 lands on 1. Both agree with the boxes listed in the next test.
    for (const auto &c : copies) {
        const float dx = c.Dx, dy = c.Dy;
        const auto move = [dx, dy](const TGPPointF &P) { return GpPt(P.X + dx, P.Y + dy); };
        EXPECT_LE(Deviation(*c.Shape->Polygon(c.From), *c.Shape->Polygon(c.To), move), 0.001 + Eps)
            << c.From + 1 << " to " << c.To + 1;
    }
    // The drop of five arcs traces the drop of four moved 0.255 to the left, within 0.001.
    const std::vector<TGPPointF> five = Sampled(*rain->Polygon(2)), four = Sampled(*rain->Polygon(1), 400);
    double worst = 0;
    for (const TGPPointF &p : five) {
        // Starts far above the limit, so a point with no near neighbour makes the test fail.
        double best = 1;
        for (const TGPPointF &q : four)
            best = std::min(best, std::hypot(q.X - 0.255 - p.X, q.Y - p.Y));
        worst = std::max(worst, best);
    }
    EXPECT_LE(worst, 0.001);
}

// Each outline's box of all points, controls included, as the shapes' descriptions give it.
TEST_F(CatalogueQuestionMarkCloudsTest, OutlinesFillTheirBoxes)
{
    // Each row gives the form, the outline counted from 1, and the box as left, right, top,
    // bottom. The dot's row therefore reads x 0.333 to 0.667 and y 0.778 to 1.
    ExpectOutlinesFillTheirBoxes({
        {esfFragezeichen, 1, {0, 1, 0, 0.667f}},
        {esfFragezeichen, 2, {0.333f, 0.667f, 0.778f, 1}},
        {esfWolkeSchnee, 1, {0, 1, 0, 0.516f}},
        {esfWolkeSchnee, 2, {0.531f, 0.653f, 0.636f, 0.811f}},
        {esfWolkeSchnee, 3, {0.277f, 0.4f, 0.636f, 0.811f}},
        {esfWolkeSchnee, 4, {0.398f, 0.52f, 0.825f, 1}},
        {esfWolkeSchnee, 5, {0.144f, 0.267f, 0.825f, 1}},
        {esfWolkeRegen, 1, {0, 1, 0, 0.525f}},
        {esfWolkeRegen, 2, {0.554f, 0.631f, 0.644f, 0.806f}},
        {esfWolkeRegen, 3, {0.299f, 0.376f, 0.644f, 0.806f}},
        {esfWolkeRegen, 4, {0.42f, 0.498f, 0.838f, 1}},
        {esfWolkeRegen, 5, {0.166f, 0.242f, 0.838f, 1}},
        {esfWolkeBlitz, 1, {0, 1, 0, 0.488f}},
        {esfWolkeBlitz, 2, {0.35f, 0.573f, 0.566f, 1}},
    });
}

// The base's ends and the five notches are corners turning inwards; the lobes join smoothly
// and their tops lie flat.
TEST_F(CatalogueQuestionMarkCloudsTest, CloudsAreSmoothButAtTheirNotches)
{
    for (TGPExtShapeForm form : {esfWolkeSchnee, esfWolkeRegen, esfWolkeBlitz}) {
        SCOPED_TRACE(int(form));
        const auto shape = BuildShape(form);
        const TGPExtPolygon &cloud = *shape->Polygon(0);
        for (int i = 0; i < 14; ++i) {
            const double turn = catalogue_checks::TurnAfter(cloud, i);
            // Parts 0 and 13 end at the base's two ends. Parts 1, 3, 6, 8 and 12 end in the
            // notches, for instance part 6 at x 0.587 between the two highest lobes.
            const bool corner = i == 0 || i == 1 || i == 3 || i == 6 || i == 8 || i == 12 || i == 13;
            if (corner) {
                EXPECT_GT(turn, 60) << "after part " << i + 1;
            } else {
                EXPECT_LT(turn, 3) << "after part " << i + 1;
            }
        }
        // The tops of the lobes at x 0.234, 0.437, 0.676 and 0.842 are ends of parts 3, 6, 8, 10.
        for (int i : {2, 5, 7, 9}) {
            // The direction is taken at the part's end, where the lobe reaches its top.
            const TGPPointF h = catalogue_checks::Heading(*cloud.Part(i), true);
            // An angle near 0 means level and heading right. A level path heading left would give
            // 180 degrees and fail, so the direction of travel is checked too.
            EXPECT_LT(std::fabs(std::atan2(h.Y, h.X)) * 180 / 3.14159265358979323846, 2) << "part " << i + 1;
        }
    }
}

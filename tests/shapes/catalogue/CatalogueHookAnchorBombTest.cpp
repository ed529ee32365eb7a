/*
 * Compares built outlines with figures held in tables: part ends and some controls bit for bit,
 * holes against ellipses, boxes of all points, and mirror symmetry within small tolerances. Each
 * test builds its shapes afresh once the suite has registered the catalogue, so the tests do not
 * depend on each other. Parts are addressed by index, so adding, removing or reordering parts in
 * an outline shifts the indices used here.
 */
#include "CatalogueShapeFacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace catalogue_shape_facts;

namespace {

class CatalogueHookAnchorBombTest : public testing::Test
{
protected:
    // Runs once before the suite's first test, so that the catalogue is registered by the time
    // BuildShape is called.
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Slack for float rounding, so that grid figures exactly 0.002 or 0.004 apart still pass.
constexpr double Eps = 1e-6;

} // namespace

// The end point lists, each part's end exactly as written, from the start on.
TEST_F(CatalogueHookAnchorBombTest, PartsEndAtTheListedPoints)
{
    const struct
    {
        TGPExtShapeForm Form;
        // Counts from 0, as Polygon() does; the trace adds 1, so a failure in the bomb's first
        // spark reads outline 2.
        int Outline;
        const char *Points; // the start, then every part's end
    } cases[] = {
        {esfAngelhaken, 0,
         "1,0.138 0.958,0.217 0.847,0.268 0.847,0.752 0.722,0.927 0.423,1 0.123,0.927 0,0.752 0,0.63 "
         "0,0.444 0.248,0.695 0.162,0.694 0.162,0.752 0.239,0.859 0.423,0.904 0.605,0.859 0.68,0.752 "
         "0.681,0.268 0.57,0.217 0.527,0.138 0.597,0.041 0.763,0 0.931,0.041 1,0.138"},
        {esfAnker, 0,
         "1,0.663 0.935,0.901 0.889,0.857 0.5,1 0.11,0.857 0.065,0.9 0,0.663 0.244,0.727 0.2,0.769 "
         "0.437,0.873 0.437,0.443 0.316,0.443 0.316,0.32 0.437,0.32 0.437,0.253 0.363,0.134 0.403,0.04 "
         "0.5,0 0.598,0.04 0.638,0.134 0.564,0.253 0.564,0.32 0.701,0.32 0.701,0.443 0.564,0.443 "
         "0.564,0.873 0.799,0.769 0.756,0.727 1,0.663"},
        {esfBombe, 0,
         "0.347,0.25 0.347,0.338 0.523,0.659 0.447,0.9 0.261,1 0.077,0.9 0,0.66 0.177,0.338 0.177,0.25 "
         "0.238,0.226 0.238,0.212 0.271,0.101 0.352,0.055 0.507,0.158 0.534,0.187 0.688,0.293 0.738,0.273 "
         "0.75,0.27 0.773,0.293 0.746,0.338 0.684,0.357 0.502,0.237 0.474,0.207 0.351,0.119 0.286,0.226 "
         "0.347,0.25"},
        {esfBombe, 1, "0.58,0.021 0.6,0 0.721,0.208 0.58,0.021"},
        {esfBombe, 2, "0.751,0 0.776,0 0.764,0.189 0.751,0"},
        {esfBombe, 3, "0.926,0 0.946,0.02 0.808,0.209 0.926,0"},
        {esfBombe, 4, "0.971,0.213 0.975,0.243 0.83,0.261 0.971,0.213"},
        {esfBombe, 5, "1,0.437 0.988,0.463 0.822,0.319 1,0.437"},
        {esfBombe, 6, "0.847,0.528 0.823,0.539 0.787,0.356 0.847,0.528"},
        {esfBombe, 7, "0.68,0.606 0.657,0.595 0.74,0.355 0.68,0.606"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << int(c.Form) << " outline " << c.Outline + 1);
        const auto shape = BuildShape(c.Form);
        const TGPExtPolygon &o = *shape->Polygon(c.Outline);
        const std::vector<TGPPointF> points = PointList(c.Points);
        // One more point than parts, as the start is listed too. This must precede the loop, which
        // reads points[i + 1]; a mismatch ends the whole test, later cases included.
        ASSERT_EQ(int(points.size()), o.PartCount() + 1);
        EXPECT_TRUE(SamePointBits(o.Part(0)->Ps(), points[0]));
        for (int i = 0; i < o.PartCount(); ++i)
            EXPECT_TRUE(SamePointBits(o.Part(i)->Pe(), points[size_t(i) + 1])) << "part " << i;
    }
    // The anchor's arms and flukes keep their given control points.
    const auto anchor = BuildShape(esfAnker);
    // A and B are the two inner points of a curve, which the end point lists above cannot cover.
    // Part counts from 0: part 2 runs from 0.889,0.857 to 0.5,1.
    const struct
    {
        int Part;
        TGPPointF A, B;
    } controls[] = {{2, GpPt(0.778f, 0.952f), GpPt(0.648f, 1)},
                    {3, GpPt(0.351f, 1), GpPt(0.221f, 0.952f)},
                    {8, GpPt(0.269f, 0.827f), GpPt(0.348f, 0.861f)},
                    {25, GpPt(0.652f, 0.86f), GpPt(0.731f, 0.826f)}};
    for (const auto &c : controls) {
        const std::vector<TGPPointF> p = PartPoints(*anchor->Polygon(0)->Part(c.Part));
        EXPECT_TRUE(SamePointBits(p[1], c.A)) << c.Part;
        EXPECT_TRUE(SamePointBits(p[2], c.B)) << c.Part;
    }
}

TEST_F(CatalogueHookAnchorBombTest, HolesAreEightArcsAboutTheirCentres)
{
    const struct
    {
        TGPExtShapeForm Form;
        // Centre and half axes: for the hook, 0.7625 plus and minus 0.0825 gives x from 0.68 to
        // 0.845.
        float Cx, Cy, A, B;
    } cases[] = {{esfAngelhaken, 0.7625f, 0.1385f, 0.0825f, 0.0485f},
                 {esfAnker, 0.5005f, 0.134f, 0.0415f, 0.0415f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Form));
        const auto shape = BuildShape(c.Form);
        const TGPExtPolygon &hole = *shape->Polygon(1);
        ASSERT_EQ(hole.PartCount(), 8);
        for (int i = 0; i < 8; ++i) {
            const std::vector<TGPPointF> p = PartPoints(*hole.Part(i));
            // Dividing by the half axes turns the ellipse into a unit circle, so one tolerance
            // serves both holes; on the anchor's radius of 0.0415 it allows about 0.0012.
            const double dx = (p[3].X - c.Cx) / c.A, dy = (p[3].Y - c.Cy) / c.B;
            EXPECT_NEAR(std::hypot(dx, dy), 1, 0.03) << i;
            // Handles 0.276 of the tangent vector (a sin t, b cos t) at the arc's start.
            const double t = std::atan2((c.Cy - p[0].Y) / c.B, (p[0].X - c.Cx) / c.A);
            // On the anchor's circle this is the radius whatever t is, giving a handle of about
            // 0.0115; on the hook's ellipse it varies with t.
            const double tangent = std::hypot(c.A * std::sin(t), c.B * std::cos(t));
            EXPECT_NEAR(std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y), 0.276 * tangent, 0.0015) << i;
        }
    }
}

// Each outline's box of all points, controls included, as the shapes' descriptions give it.
TEST_F(CatalogueHookAnchorBombTest, OutlinesFillTheirBoxes)
{
    // Outlines count from 1 here, unlike in the tables above, and a box reads left, right, top,
    // bottom. The hook's outline 2 is thus the hole that the previous test takes from Polygon(1).
    ExpectOutlinesFillTheirBoxes({
        {esfAngelhaken, 1, {0, 1, 0, 1}},
        {esfAngelhaken, 2, {0.68f, 0.845f, 0.09f, 0.187f}},
        {esfAnker, 1, {0, 1, 0, 1}},
        {esfAnker, 2, {0.459f, 0.542f, 0.093f, 0.175f}},
        {esfBombe, 1, {0, 0.773f, 0.055f, 1}},
        {esfPiratensymbol, 1, {0.153f, 0.848f, 0, 0.499f}},
        {esfPiratensymbol, 2, {0.309f, 0.688f, 0.467f, 0.611f}},
        {esfPiratensymbol, 3, {0, 1, 0.582f, 1}},
        {esfPiratensymbol, 4, {0.273f, 0.44f, 0.239f, 0.36f}},
        {esfPiratensymbol, 5, {0.567f, 0.734f, 0.239f, 0.36f}},
        {esfPiratensymbol, 6, {0.441f, 0.562f, 0.35f, 0.432f}},
        {esfSonne1, 2, {0.204f, 0.796f, 0.215f, 0.817f}},
        {esfSonne2, 2, {0.141f, 0.854f, 0.141f, 0.857f}},
        {esfKeltischesKreuz, 1, {0.533f, 0.73f, 0.409f, 0.561f}},
        {esfKeltischesKreuz, 3, {0.27f, 0.467f, 0.409f, 0.561f}},
        {esfKeltischesKreuz, 4, {0.27f, 0.467f, 0.207f, 0.358f}},
        {esfKeltischesKreuz, 5, {0.533f, 0.73f, 0.207f, 0.358f}},
    });
}

TEST_F(CatalogueHookAnchorBombTest, AnchorAndBombKeepTheirAxes)
{
    // The anchor's stock ends at x = 0.701, 0.137 right of the shank but 0.121 left of it.
    const auto anchor = BuildShape(esfAnker);
    const TGPExtPolygon &a = *anchor->Polygon(0);
    EXPECT_EQ(a.Part(21)->Pe().X, 0.701f);
    EXPECT_EQ(a.Part(10)->Pe().X, 0.316f);
    // Its flukes, arms and ring mirror each other about x = 0.5 within 0.002.
    const int pairs[][2] = {{0, 5}, {1, 4}, {2, 3}, {6, 27}, {7, 26}, {8, 25}, {14, 19}, {15, 18}, {16, 17}};
    // Parts 9 to 13 and 20 to 24 are left out: they run along the shank and the stock, whose ends
    // differ.
    for (const auto &p : pairs) {
        const std::vector<TGPPointF> l = PartPoints(*a.Part(p[0]));
        const std::vector<TGPPointF> r = PartPoints(*a.Part(p[1]));
        ASSERT_EQ(l.size(), r.size());
        for (size_t k = 0; k < l.size(); ++k) {
            // Mirroring reverses the direction of travel, so the last point of one part meets the
            // first of the other: part 0 ends at 0.935,0.901, which mirrors to 0.065,0.901 against
            // part 5's start at 0.065,0.9.
            const TGPPointF &m = l[l.size() - 1 - k];
            EXPECT_NEAR(1 - m.X, r[k].X, 0.002 + Eps) << p[0] << " " << k;
            EXPECT_NEAR(m.Y, r[k].Y, 0.002 + Eps) << p[0] << " " << k;
        }
    }
    // The bomb's body, neck and shoulders about x = 0.262 within 0.004.
    const auto bomb = BuildShape(esfBombe);
    const TGPExtPolygon &b = *bomb->Polygon(0);
    const int bombPairs[][2] = {{0, 7}, {1, 6}, {2, 5}, {3, 4}, {8, 24}};
    for (const auto &p : bombPairs) {
        const std::vector<TGPPointF> l = PartPoints(*b.Part(p[0]));
        const std::vector<TGPPointF> r = PartPoints(*b.Part(p[1]));
        ASSERT_EQ(l.size(), r.size());
        for (size_t k = 0; k < l.size(); ++k) {
            const TGPPointF &m = l[l.size() - 1 - k];
            // Twice the axis, 0.262, less x mirrors a point: the neck's right side at 0.347 lands
            // on 0.177, its left side.
            EXPECT_NEAR(0.524 - m.X, r[k].X, 0.004 + Eps) << p[0] << " " << k;
            EXPECT_NEAR(m.Y, r[k].Y, 0.004 + Eps) << p[0] << " " << k;
        }
    }
    // The sparks' axes meet near the fuse's end, their points 0.067 to 0.086 from there.
    for (int s = 1; s <= 7; ++s) {
        const TGPExtPolygon &spark = *bomb->Polygon(s);
        // A spark is a triangle whose third listed point, the end of part 1, is the one nearest
        // the fuse. For the first spark that is 0.721,0.208, about 0.080 from the meeting point.
        const TGPPointF tip = spark.Part(1)->Pe();
        const double d = std::hypot(tip.X - 0.765, tip.Y - 0.275);
        EXPECT_GE(d, 0.067 - 0.002) << s;
        EXPECT_LE(d, 0.086 + 0.002) << s;
    }
}

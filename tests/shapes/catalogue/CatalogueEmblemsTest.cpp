/*
 * Checks seven shapes that have at least two outlines against the coordinates written for them.
 * Two are compared with complete point lists and the other five by the ends of their parts; start
 * points and bounding boxes are checked besides. Symmetry is tested last and with a tolerance,
 * because coordinates written to three decimals are not perfect mirror images. The outlines are
 * references taken from a built shape, so that shape has to stay alive while they are read.
 */
#include "CatalogueShapeFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace catalogue_shape_facts;

namespace {

class CatalogueEmblemsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Part ends in order along an outline, from its start on, each exactly as written.
struct TEnds
{
    TGPExtShapeForm Form;
    // Zero-based index for Polygon; the trace messages add one to it.
    int Outline;
    // Coordinates as text, "x,y" pairs parted by blanks, which PointList turns into points. This
    // one holds a single pair.
    const char *Start;
    const char *Ends;
    bool All; // every end is listed; else the listed ones come in this order
};

// Part I of O against part J of O mirrored about x = Axis and run backwards.
double MirrorPartDeviation(const TGPExtPolygon &O, int I, int J, float Axis)
{
    // With Axis 0.5 an x of 0.362 becomes 0.638, while y stays as it is.
    const catalogue_grid::TMap mirror = [Axis](const TGPPointF &P) { return GpPt(2 * Axis - P.X, P.Y); };
    std::vector<TGPPointF> a = PartPoints(*O.Part(J));
    const std::vector<TGPPointF> b = PartPoints(*O.Part(I));
    // A line has two points and a cubic four. Such a pair can't match, and infinity makes any
    // upper bound in the caller fail instead of reading past the shorter list.
    if (a.size() != b.size())
        return INFINITY;
    // A mirror image runs the other way round, so the end of part J answers to the start of part
    // I. Reversing also swaps the two controls of a cubic, as it must.
    std::reverse(a.begin(), a.end());
    double worst = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        const TGPPointF m = mirror(a[k]);
        // Keeps the largest difference in a single coordinate, not a distance between points. The
        // subtraction is done in double so that it adds no float rounding of its own.
        worst = std::max({worst, std::fabs(double(m.X) - b[k].X), std::fabs(double(m.Y) - b[k].Y)});
    }
    return worst;
}

// One unit in the third decimal, plus a little for float rounding. In the bell, x = 0.24 mirrors
// to 0.76 while the other flank has 0.759, which is just within it.
constexpr double Tol1 = 0.001 + 1e-6;

} // namespace

// The male sign and the pear as their full point lists give them.
TEST_F(CatalogueEmblemsTest, FullPointListsAreBuiltAsWritten)
{
    const auto male = BuildShape(esfMaennlich);
    // The text gives the start point, then L with one point for a line or C with two controls and
    // an end for a cubic. The last point repeats the start, so the outline closes.
    ExpectOutlineIs(
        *male->Polygon(0),
        "1,0.346 L 0.882,0.228 L 0.704,0.406 C 0.745,0.470 0.766,0.540 0.766,0.617 C 0.766,0.722 "
        "0.729,0.813 0.654,0.888 C 0.579,0.963 0.489,1.000 0.383,1.000 C 0.277,1.000 0.187,0.963 "
        "0.112,0.888 C 0.037,0.813 0.000,0.722 0.000,0.617 C 0.000,0.511 0.037,0.420 0.112,0.345 C "
        "0.187,0.270 0.277,0.233 0.383,0.233 C 0.460,0.233 0.530,0.254 0.593,0.296 L 0.772,0.117 L "
        "0.653,0.000 L 1.000,0.000 L 1.000,0.346");
    ExpectOutlineIs(
        *male->Polygon(1),
        "0.610,0.617 C 0.610,0.554 0.588,0.501 0.543,0.456 C 0.499,0.412 0.445,0.390 0.383,0.390 C "
        "0.321,0.390 0.268,0.412 0.223,0.456 C 0.179,0.501 0.156,0.554 0.156,0.617 C 0.156,0.679 "
        "0.179,0.732 0.223,0.776 C 0.268,0.821 0.321,0.843 0.383,0.843 C 0.445,0.843 0.499,0.821 "
        "0.543,0.776 C 0.588,0.732 0.610,0.679 0.610,0.617");
    const auto pear = BuildShape(esfBirne);
    ExpectOutlineIs(
        *pear->Polygon(0),
        "0.859,0.024 C 0.859,0.063 0.833,0.103 0.782,0.143 C 0.727,0.184 0.662,0.211 0.588,0.223 C "
        "0.564,0.227 0.523,0.230 0.467,0.233 C 0.471,0.106 0.599,0.029 0.852,0.000 C 0.857,0.008 "
        "0.859,0.016 0.859,0.024");
    ExpectOutlineIs(
        *pear->Polygon(1),
        "1.000,0.755 C 1.000,0.823 0.951,0.880 0.853,0.928 C 0.755,0.976 0.637,1.000 0.499,1.000 C "
        "0.361,1.000 0.244,0.976 0.146,0.928 C 0.049,0.880 0.000,0.823 0.000,0.755 C 0.000,0.712 "
        "0.021,0.674 0.062,0.638 C 0.100,0.608 0.139,0.577 0.178,0.546 C 0.220,0.503 0.240,0.451 "
        "0.240,0.389 C 0.240,0.354 0.266,0.325 0.317,0.300 C 0.368,0.275 0.429,0.263 0.499,0.263 C "
        "0.571,0.263 0.632,0.275 0.683,0.300 C 0.734,0.325 0.760,0.354 0.760,0.389 C 0.760,0.451 "
        "0.781,0.503 0.822,0.546 C 0.860,0.577 0.899,0.608 0.938,0.638 C 0.979,0.674 1.000,0.712 "
        "1.000,0.755");
}

TEST_F(CatalogueEmblemsTest, NamedPointsAreThePartEnds)
{
    // Where the last field is false, the outline has parts that are not named here, so the
    // position in the list is not a part index.
    const TEnds cases[] = {
        {esfGlobus, 0, "1,0.376",
         "0.854,0.698 0.492,0.853 0.492,0.937 0.818,0.937 0.856,0.968 0.818,1 0.091,1 0.054,0.968 "
         "0.091,0.937 "
         "0.418,0.937 0.418,0.853 0.018,0.691 0.104,0.618 0,0.375 0.129,0.11 0.44,0 0.724,0.089 0.811,0.016 "
         "1,0.376",
         false},
        {esfGlobus, 1, "0.809,0.097",
         "0.766,0.133 0.871,0.375 0.745,0.636 0.439,0.744 0.156,0.654 0.112,0.691 0.441,0.797 0.789,0.674 "
         "0.933,0.377 0.809,0.097",
         true},
        {esfWeiblich, 0, "1,0.334",
         "0.888,0.545 0.602,0.662 0.602,0.754 0.764,0.754 0.764,0.892 0.602,0.892 0.602,1 0.397,1 "
         "0.397,0.892 "
         "0.235,0.892 0.235,0.754 0.397,0.754 0.397,0.662 0.112,0.545 0,0.334 0.147,0.098 0.5,0 0.853,0.098 "
         "1,0.334",
         true},
        {esfSchloss, 0, "1,0.957",
         "0.933,1 0.066,1 0,0.957 0,0.511 0.092,0.468 0.092,0.26 0.211,0.076 0.496,0 0.781,0.076 0.905,0.318 "
         "0.899,0.468 1,0.511 1,0.957",
         false},
        {esfSchloss, 1, "0.743,0.259",
         "0.67,0.147 0.496,0.101 0.321,0.147 0.249,0.259 0.249,0.468 0.743,0.468 0.743,0.259", true},
        {esfGlocke, 0, "1,0.909",
         "0.601,0.909 0.571,0.973 0.5,1 0.431,0.975 0.396,0.921 0.396,0.909 0,0.909 0,0.788 0.161,0.679 "
         "0.197,0.485 0.24,0.329 0.362,0.215 0.339,0.143 0.386,0.042 0.5,0 0.613,0.042 0.66,0.143 "
         "0.638,0.215 "
         "0.759,0.329 0.802,0.485 0.839,0.679 1,0.788 1,0.909",
         true},
        {esfSignalhorn, 0, "1,0.816",
         "0.795,0.549 0.808,0.668 0.751,0.902 0.615,1 0.478,0.902 0.421,0.668 0.463,0.463 0.438,0.463 "
         "0.418,0.463 0.418,0.481 0.38,0.481 0.38,0.501 0.316,0.501 0.248,0.535 0.198,0.598 0.131,0.632 "
         "0.038,0.567 0,0.408 0.038,0.249 0.131,0.183 0.198,0.218 0.248,0.281 0.316,0.315 0.38,0.315 "
         "0.38,0.335 "
         "0.418,0.335 0.418,0.352 0.438,0.352 0.754,0.29 1,0 1,0.816",
         true},
    };
    for (const TEnds &c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << int(c.Form) << " outline " << c.Outline + 1);
        const auto shape = BuildShape(c.Form);
        const TGPExtPolygon &o = *shape->Polygon(c.Outline);
        EXPECT_TRUE(SamePointBits(o.Part(0)->Ps(), PointList(c.Start).front()));
        const std::vector<TGPPointF> ends = PointList(c.Ends);
        if (!c.All) {
            catalogue_grid::ExpectEndsInOrder(o, ends);
            continue;
        }
        // The loop below uses the part number as index into the list, so the counts must agree
        // first. A mismatch ends the whole test, and the later cases are not run.
        ASSERT_EQ(int(ends.size()), o.PartCount());
        for (int i = 0; i < o.PartCount(); ++i)
            EXPECT_TRUE(SamePointBits(o.Part(i)->Pe(), ends[size_t(i)])) << "part " << i;
    }
}

// Where each outline starts and how far its points reach; the first outline reaches every
// side of the box but in the pear, whose two outlines do together.
TEST_F(CatalogueEmblemsTest, OutlinesStartAndReachAsListed)
{
    const struct
    {
        TGPExtShapeForm Form;
        int Outline;
        TGPPointF Start;
        // Filled in the order X0, X1, Y0, Y1, so the two x values come first.
        TBox Box;
    } cases[] = {
        {esfGlobus, 1, GpPt(0.809f, 0.097f), {0.112f, 0.933f, 0.097f, 0.797f}},
        {esfMaennlich, 1, GpPt(0.61f, 0.617f), {0.156f, 0.61f, 0.39f, 0.843f}},
        {esfWeiblich, 1, GpPt(0.795f, 0.334f), {0.204f, 0.795f, 0.137f, 0.532f}},
        {esfSchloss, 1, GpPt(0.743f, 0.259f), {0.249f, 0.743f, 0.101f, 0.468f}},
        {esfGlocke, 1, GpPt(0.5f, 0.098f), {0.451f, 0.548f, 0.098f, 0.186f}},
        {esfBirne, 0, GpPt(0.859f, 0.024f), {0.467f, 0.859f, 0, 0.233f}},
        {esfBirne, 1, GpPt(1, 0.755f), {0, 1, 0.263f, 1}},
        {esfSignalhorn, 1, GpPt(0.725f, 0.668f), {0.505f, 0.725f, 0.481f, 0.856f}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << int(c.Form) << " outline " << c.Outline + 1);
        const auto shape = BuildShape(c.Form);
        const TGPExtPolygon &o = *shape->Polygon(c.Outline);
        EXPECT_TRUE(SamePointBits(o.Part(0)->Ps(), c.Start));
        const TBox b = BoxOf(o);
        // Exact equality works because BoxOf picks coordinates that are in the outline and
        // computes nothing new. Control points count too.
        EXPECT_EQ(b.X0, c.Box.X0);
        EXPECT_EQ(b.X1, c.Box.X1);
        EXPECT_EQ(b.Y0, c.Box.Y0);
        EXPECT_EQ(b.Y1, c.Box.Y1);
    }
    // The pear is left out: its first outline ends at y = 0.233 and its second starts at 0.263, so
    // neither one covers the full height.
    for (TGPExtShapeForm form :
         {esfGlobus, esfMaennlich, esfWeiblich, esfSchloss, esfGlocke, esfSignalhorn}) {
        SCOPED_TRACE(int(form));
        ExpectReachesEverySide(AllPoints(*BuildShape(form)->Polygon(0)));
    }
}

TEST_F(CatalogueEmblemsTest, SymmetriesHold)
{
    // The male sign about its arrow's axis: (x, y) becomes (1 - y, 1 - x).
    const catalogue_grid::TMap diagonal = [](const TGPPointF &P) { return GpPt(1 - P.Y, 1 - P.X); };
    const auto male = BuildShape(esfMaennlich);
    // Here 11 is the partner of part 0: its start 1,0.346 maps to 0.654,0, and part 11 ends at
    // 0.653,0. From there the pairs run in opposite directions around the 14 parts.
    EXPECT_LE(Deviation(*male->Polygon(0), *male->Polygon(0), diagonal, true, 11), Tol1);
    EXPECT_LE(Deviation(*male->Polygon(1), *male->Polygon(1), diagonal, true, 1), Tol1);

    const auto female = BuildShape(esfWeiblich);
    // Part 0 runs from 1,0.334 to 0.888,0.545, and part 14 from 0.112,0.545 to 0,0.334, which is
    // its mirror image backwards.
    EXPECT_LE(Deviation(*female->Polygon(0), *female->Polygon(0), catalogue_grid::PlainMirrorX, true, 14),
              Tol1);
    EXPECT_LE(Deviation(*female->Polygon(1), *female->Polygon(1), catalogue_grid::PlainMirrorX, true, 3),
              Tol1);

    // The bell but its clapper: flanks and loop pair off, and so do the rim's ends.
    const auto bell = BuildShape(esfGlocke);
    const TGPExtPolygon &b = *bell->Polygon(0);
    // The right flank, parts 18 to 21, is matched with the left one, parts 11 down to 8. Parts 0
    // to 6 can't be included: the rim meets the clapper at x = 0.601 and 0.396, and 0.601 mirrors
    // to 0.399, which is 0.003 off.
    for (int k = 0; k < 4; ++k)
        EXPECT_LE(MirrorPartDeviation(b, 18 + k, 11 - k, 0.5f), Tol1) << k;
    // The loop consists of parts 12 to 17 and is paired with itself, so each pair is checked from
    // both sides.
    for (int k = 0; k < 6; ++k)
        EXPECT_LE(MirrorPartDeviation(b, 12 + k, 17 - k, 0.5f), Tol1) << k;
    EXPECT_LE(MirrorPartDeviation(b, 22, 7, 0.5f), Tol1);
    EXPECT_LE(Deviation(*bell->Polygon(1), *bell->Polygon(1), catalogue_grid::PlainMirrorX, true, 7), Tol1);
    // Its short clapper part stays on x = 0.396, 0.012 long.
    for (const TGPPointF &p : PartPoints(*b.Part(5)))
        EXPECT_EQ(p.X, 0.396f);
    // The part runs upwards from y = 0.921 to 0.909, so start minus end is positive.
    EXPECT_NEAR(b.Part(5)->Ps().Y - b.Part(5)->Pe().Y, 0.012, 1e-6);

    // The padlock's opening about x = 0.496; the pear's body about x = 0.5 within 0.002.
    const auto lock = BuildShape(esfSchloss);
    // 0.992 is twice the axis at 0.496; the opening's right side at 0.743 lands on 0.249.
    const catalogue_grid::TMap lockAxis = [](const TGPPointF &P) { return GpPt(0.992f - P.X, P.Y); };
    EXPECT_LE(Deviation(*lock->Polygon(1), *lock->Polygon(1), lockAxis, true, 3), Tol1);
    const auto pear = BuildShape(esfBirne);
    // The wider bound is needed at the bottom point, x = 0.499, whose mirror image is 0.501.
    EXPECT_LE(Deviation(*pear->Polygon(1), *pear->Polygon(1), catalogue_grid::PlainMirrorX, true, 3),
              0.002 + 1e-6);
}

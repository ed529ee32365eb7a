/*
 * Compares built catalogue shapes with coordinates and distances written into the tests. Short
 * outlines are given in full as path text, longer ones by the ends of their parts, and the rest is
 * measured: clearance between outlines, extreme points, and how well one shape matches the mirror
 * image of another. The suite's set-up registers the catalogue, and the tests then build the
 * shapes they need, so that registration is what they share. Written points are compared bit by
 * bit, measured values within a tolerance.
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

class CatalogueSymbolsTest : public testing::Test
{
protected:
    // Runs once, before the first test of the suite, so the registration is in place by the time a
    // test calls BuildShape.
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// One outline written out completely. Text begins with the start point; after it, C takes two
// control points and an end, and L takes an end alone.
struct TWholeOutline
{
    TGPExtShapeForm Form;
    // Counted from 0, as Polygon takes it; the failure messages add 1.
    int Outline;
    const char *Text;
};

// Part ends in order along an outline, from its start on.
struct TNamedEnds
{
    TGPExtShapeForm Form;
    int Outline;
    // A single point, where part 0 begins.
    const char *Start;
    // One point for each part. The outlines listed here are closed, so the last point is Start
    // again.
    const char *Ends;
};

} // namespace

TEST_F(CatalogueSymbolsTest, OutlinesGivenWholeAreBuiltAsWritten)
{
    // Each text ends at the point it starts from, so the closing part is written out as well. The
    // star, for one, is ten straight parts leading from 0.499,0.01 back to 0.499,0.01.
    const TWholeOutline cases[] = {
        {esfSternSymbol1, 0,
         "0.499,0.01 L 0.369,0.345 L 0.03,0.345 L 0.29,0.557 L 0.194,0.894 L 0.499,0.697 L 0.805,0.894 L "
         "0.693,0.557 "
         "L 0.97,0.345 L 0.631,0.345 L 0.499,0.01"},
        {esfAusrufeZchn1, 1,
         "0.5,0.606 C 0.594,0.606 0.672,0.624 0.735,0.661 C 0.797,0.697 0.829,0.745 0.829,0.803 C 0.829,0.86 "
         "0.798,0.906 0.737,0.944 C 0.676,0.981 0.597,1 0.5,1 C 0.406,1 0.328,0.982 0.265,0.945 C "
         "0.203,0.909 "
         "0.171,0.861 0.171,0.803 C 0.171,0.747 0.202,0.7 0.263,0.662 C 0.324,0.625 0.403,0.606 0.5,0.606"},
        {esfAusrufeZchn2, 1,
         "0.5,0.605 C 0.586,0.605 0.657,0.624 0.714,0.66 C 0.771,0.697 0.8,0.744 0.8,0.803 C 0.8,0.857 "
         "0.771,0.903 "
         "0.713,0.942 C 0.655,0.981 0.584,1 0.5,1 C 0.417,1 0.346,0.981 0.288,0.944 C 0.23,0.906 0.2,0.859 "
         "0.2,0.803 "
         "C 0.2,0.749 0.229,0.703 0.287,0.664 C 0.345,0.625 0.416,0.605 0.5,0.605"},
        {esfSymbol01, 1,
         "0.598,0.209 C 0.606,0.189 0.611,0.172 0.611,0.157 C 0.611,0.128 0.603,0.102 0.586,0.08 C "
         "0.57,0.057 "
         "0.55,0.046 0.527,0.046 C 0.495,0.046 0.479,0.062 0.479,0.095 C 0.479,0.118 0.494,0.141 0.525,0.165 "
         "L "
         "0.59,0.206 L 0.598,0.209"},
        {esfSymbol02, 0,
         "1,0.356 C 1,0.467 0.969,0.576 0.907,0.682 C 0.853,0.774 0.785,0.851 0.702,0.913 C 0.625,0.971 "
         "0.557,1 "
         "0.5,1 C 0.443,1 0.375,0.971 0.298,0.913 C 0.215,0.851 0.147,0.774 0.093,0.682 C 0.031,0.576 "
         "0,0.467 "
         "0,0.356 C 0,0.251 0.042,0.167 0.125,0.103 C 0.215,0.034 0.34,0 0.5,0 C 0.66,0 0.785,0.034 "
         "0.875,0.103 C "
         "0.958,0.167 1,0.251 1,0.356"},
        {esfSymbol02, 1,
         "0.846,0.473 C 0.815,0.477 0.788,0.482 0.763,0.488 C 0.702,0.502 0.661,0.519 0.638,0.54 C "
         "0.61,0.567 "
         "0.595,0.611 0.593,0.674 C 0.621,0.67 0.648,0.666 0.672,0.66 C 0.73,0.647 0.771,0.631 0.795,0.611 C "
         "0.832,0.581 0.849,0.535 0.846,0.473"},
        {esfSymbol02, 2,
         "0.407,0.674 C 0.407,0.656 0.405,0.639 0.402,0.623 C 0.394,0.586 0.38,0.558 0.362,0.54 C "
         "0.328,0.508 "
         "0.259,0.486 0.154,0.473 C 0.151,0.535 0.168,0.581 0.205,0.611 C 0.24,0.64 0.308,0.661 0.407,0.674"},
        {esfSprechBlase03, 0,
         "1,0.937 C 1,0.958 0.99,0.974 0.971,0.986 C 0.956,0.995 0.94,1 0.924,1 C 0.907,1 0.892,0.995 "
         "0.877,0.986 "
         "C 0.857,0.974 0.848,0.958 0.848,0.937 C 0.848,0.916 0.857,0.899 0.877,0.887 C 0.892,0.878 "
         "0.907,0.874 "
         "0.924,0.874 C 0.94,0.874 0.956,0.878 0.971,0.887 C 0.99,0.899 1,0.916 1,0.937"},
        {esfSprechBlase04, 1,
         "0.152,0.937 C 0.152,0.958 0.143,0.974 0.123,0.986 C 0.108,0.995 0.093,1 0.076,1 C 0.06,1 "
         "0.044,0.995 "
         "0.029,0.986 C 0.01,0.974 0,0.958 0,0.937 C 0,0.916 0.01,0.899 0.029,0.887 C 0.044,0.878 0.06,0.874 "
         "0.076,0.874 C 0.093,0.874 0.108,0.878 0.123,0.887 C 0.143,0.899 0.152,0.916 0.152,0.937"},
    };
    for (const TWholeOutline &c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << int(c.Form) << " outline " << c.Outline + 1);
        // The built shape is a temporary that lasts to the end of this statement, so the polygon
        // is used within the same expression. Code that keeps a reference to it needs a named
        // shape, as in the next test.
        ExpectOutlineIs(*BuildShape(c.Form)->Polygon(c.Outline), c.Text);
    }
}

TEST_F(CatalogueSymbolsTest, NamedPointsAreThePartEnds)
{
    const TNamedEnds cases[] = {
        {esfSternSymbol1, 1, "0,0.5",
         "0.037,0.308 0.146,0.146 0.307,0.037 0.499,0 0.691,0.037 0.854,0.146 0.963,0.307 1,0.5 0.963,0.694 "
         "0.854,0.856 0.693,0.963 0.499,1 0.307,0.963 0.146,0.856 0.037,0.693 0,0.5"},
        {esfAusrufeZchn1, 0, "0.5,0.568",
         "0.424,0.474 0.292,0.416 0.156,0.37 0.086,0.336 0,0.208 0.053,0.099 0.148,0.038 0.324,0.006 0.461,0 "
         "0.747,0.011 0.922,0.076 1,0.208 0.873,0.359 0.711,0.415 0.574,0.474 0.5,0.568"},
        {esfAusrufeZchn2, 0, "0.5,0.109",
         "0.53,0.077 0.546,0.061 0.743,0 0.929,0.05 1,0.187 0.886,0.364 0.802,0.395 0.738,0.414 0.595,0.475 "
         "0.5,0.569 0.41,0.476 0.262,0.414 0.16,0.382 0,0.194 0.068,0.053 0.257,0 0.454,0.061 0.479,0.086 "
         "0.5,0.109"},
        {esfSymbol01, 0, "0.42,0.099",
         "0.42,0.054 0.517,0 0.604,0.04 0.64,0.141 0.637,0.186 0.628,0.222 0.7,0.258 0.774,0.27 0.85,0.245 "
         "0.881,0.178 0.874,0.143 0.86,0.134 0.831,0.095 0.912,0 0.974,0.025 1,0.089 0.896,0.242 0.717,0.297 "
         "0.611,0.267 0.58,0.341 0.535,0.429 0.525,0.447 0.521,0.42 0.53,0.387 0.547,0.352 0.573,0.295 "
         "0.579,0.283 0.583,0.27 0.588,0.257 0.541,0.234 0.463,0.185 0.307,0.099 0.208,0.07 0.114,0.108 "
         "0.072,0.196 0.088,0.244 0.109,0.276 0.094,0.309 0.052,0.325 0.014,0.311 0,0.266 0.081,0.105 "
         "0.246,0.024 0.326,0.039 0.42,0.099"},
        {esfSymbol01, 2, "0.498,0.478",
         "0.525,0.489 0.561,0.433 0.622,0.383 0.714,0.358 0.828,0.407 0.877,0.528 0.836,0.659 0.67,0.77 "
         "0.559,0.831 0.53,0.891 0.554,0.944 0.615,0.967 0.732,0.838 0.771,0.82 0.816,0.833 0.834,0.872 "
         "0.767,0.961 0.608,1 0.292,0.874 0.159,0.571 0.203,0.403 0.357,0.322 0.46,0.358 0.498,0.461 "
         "0.498,0.478"},
    };
    for (const TNamedEnds &c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << int(c.Form) << " outline " << c.Outline + 1);
        const auto shape = BuildShape(c.Form);
        const TGPExtPolygon &o = *shape->Polygon(c.Outline);
        // The list holds part ends, so the start of part 0 has to be compared on its own.
        EXPECT_TRUE(SamePointBits(o.Part(0)->Ps(), PointList(c.Start).front()));
        const std::vector<TGPPointF> ends = PointList(c.Ends);
        // This must be an ASSERT: it leaves the test on a wrong count, where an EXPECT would go on
        // and index ends past its last point in the loop below.
        ASSERT_EQ(int(ends.size()), o.PartCount());
        for (int i = 0; i < o.PartCount(); ++i)
            EXPECT_TRUE(SamePointBits(o.Part(i)->Pe(), ends[size_t(i)])) << "part " << i;
    }
    // The disc's first arc is written out; every control lies on the circle's tangent at its
    // neighbouring end, 0.065 to 0.069 from it.
    const auto star = BuildShape(esfSternSymbol1);
    const TGPExtPolygon &disc = *star->Polygon(1);
    const std::vector<TGPPointF> first = PartPoints(*disc.Part(0));
    // The order is start, first control, second control, end. The first control is 0.068 from its
    // end and the second 0.065 from the other.
    const TGPPointF written[] = {GpPt(0, 0.5f), GpPt(0, 0.432f), GpPt(0.012f, 0.368f), GpPt(0.037f, 0.308f)};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(SamePointBits(first[k], written[k])) << k;
    // Sixteen parts go round the disc, so each spans 22.5 degrees. A circle of radius 0.5 then
    // wants handles of 4/3 tan(5.625 degrees) times 0.5, about 0.066, which lies within the
    // tolerance below.
    for (int i = 0; i < disc.PartCount(); ++i) {
        const std::vector<TGPPointF> p = PartPoints(*disc.Part(i));
        // A control belongs to the end next to it, so p[1] is measured from p[0], but p[2] from
        // p[3].
        for (const auto &[end, control] : {std::pair{p[0], p[1]}, std::pair{p[3], p[2]}}) {
            const double dx = control.X - end.X, dy = control.Y - end.Y;
            EXPECT_NEAR(std::hypot(dx, dy), 0.067, 0.0025) << "part " << i;
            const double rx = end.X - 0.5, ry = end.Y - 0.5;
            // The dot product divided by both lengths is the cosine of the angle between handle
            // and radius, and 0 means a right angle. The limit of 0.03 allows about 1.7 degrees.
            // For the first handle, 0,-0.068 against the radius -0.5,0 gives exactly 0.
            EXPECT_NEAR((dx * rx + dy * ry) / std::hypot(dx, dy) / std::hypot(rx, ry), 0, 0.03)
                << "part " << i;
        }
    }
}

// The star's points come within 0.003 to 0.01 of the disc's edge; the dot of the first
// exclamation mark 0.038 below its tip; the small bubble about 0.008 from the cloud.
TEST_F(CatalogueSymbolsTest, OutlinesKeepTheirDistances)
{
    const auto star = BuildShape(esfSternSymbol1);
    EXPECT_NEAR(Clearance(*star->Polygon(0), *star->Polygon(1)), 0.0065, 0.0045);
    const auto mark = BuildShape(esfAusrufeZchn1);
    // The tip is at 0.5,0.568 and the top of the dot at 0.5,0.606, which leaves 0.038.
    EXPECT_NEAR(Clearance(*mark->Polygon(0), *mark->Polygon(1)), 0.038, 0.001);
    for (TGPExtShapeForm form : {esfSprechBlase03, esfSprechBlase04}) {
        const auto bubble = BuildShape(form);
        // Outline 0 is the small bubble in esfSprechBlase03 but the cloud in esfSprechBlase04, so
        // the two arguments change roles between the passes.
        EXPECT_NEAR(Clearance(*bubble->Polygon(0), *bubble->Polygon(1)), 0.008, 0.003) << int(form);
    }
}

// Twenty-one bulges of 2 to 5 parts meet in the written inward corners; the cloud reaches
// its leftmost point at 0,0.411, its top at y 0, its largest bulge down to y 0.899 and its
// start, 0.994,0.303, is its rightmost point.
TEST_F(CatalogueSymbolsTest, CloudBulgesMeetInTheWrittenCorners)
{
    const auto shape = BuildShape(esfSprechBlase03);
    const TGPExtPolygon &cloud = *shape->Polygon(1);
    EXPECT_TRUE(SamePointBits(cloud.Part(0)->Ps(), GpPt(0.994f, 0.303f)));
    const std::vector<TGPPointF> corners = PointList(
        "0.971,0.408 0.924,0.567 0.879,0.665 0.709,0.771 0.626,0.767 0.516,0.773 0.419,0.772 0.299,0.741 "
        "0.188,0.68 0.099,0.601 0.054,0.489 0.052,0.331 0.11,0.183 0.201,0.107 0.274,0.083 0.389,0.051 "
        "0.492,0.041 0.611,0.051 0.724,0.082 0.833,0.14 0.923,0.24");
    // Parts in the bulges that follow corner 0, one number for each further corner, so this table
    // must stay one shorter than corners.
    const int bulges[] = {2, 3, 5, 2, 2, 2, 2, 2, 4, 3, 3, 4, 4, 4, 3, 2, 2, 2, 3, 4};
    int part = 0;
    EXPECT_TRUE(SamePointBits(cloud.Part(part)->Pe(), corners[0]));
    // Here part is the number of the part that ends in the current corner. It runs 0, 2, 5, 10 and
    // so on, and reaches 58 at the last corner. A wrong number in bulges therefore shifts the
    // corners after it too.
    for (size_t b = 0; b < std::size(bulges); ++b) {
        part += bulges[b];
        EXPECT_TRUE(SamePointBits(cloud.Part(part)->Pe(), corners[b + 1])) << "corner " << b + 2;
    }
    // Parts 59 and 60 lead from the last corner to the start, and part 0 goes on from there to
    // corner 0, so this bulge has three parts in all.
    EXPECT_EQ(cloud.PartCount() - 1 - part, 2); // the last bulge holds the start
    EXPECT_TRUE(HasPartEnd(cloud, GpPt(0, 0.411f)));
    // The limits begin at the opposite sides of the unit box, so that points inside it pull them
    // to their real values.
    float x0 = 1, x1 = 0, y0 = 1, y1 = 0;
    for (const TGPPointF &p : AllPoints(cloud)) {
        x0 = std::min(x0, p.X);
        x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y);
        y1 = std::max(y1, p.Y);
    }
    // Exact comparison works because min and max pick one of the stored floats and compute
    // nothing. The f suffixes below matter: 0.994 as a double would not equal the float.
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 0.994f);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 0.899f);
}

// The mirrored bubble: every x mirrored, each outline run backwards, the outlines swapped,
// the cloud begun at the mirror of the leftmost point.
TEST_F(CatalogueSymbolsTest, MirroredThoughtBubbleIsTheOtherRunBackwards)
{
    const auto a = BuildShape(esfSprechBlase03), b = BuildShape(esfSprechBlase04);
    EXPECT_TRUE(SamePointBits(b->Polygon(0)->Part(0)->Ps(), GpPt(1, 0.411f)));
    // The mirrored cloud begins elsewhere, so its part numbers are offset against the original.
    // The corners on either side of the leftmost point end parts 27 and 30, and the offset of 29
    // falls between them.
    EXPECT_LE(Deviation(*a->Polygon(1), *b->Polygon(0), catalogue_grid::PlainMirrorX, true, 29),
              0.001 + 1e-6);
    // The offset is 3 because the mirrored bubble starts at 0.152,0.937, the mirror of
    // 0.848,0.937, where part 3 of the original ends. Run backwards, that part matches part 0 of
    // the mirrored bubble.
    EXPECT_LE(Deviation(*a->Polygon(0), *b->Polygon(1), catalogue_grid::PlainMirrorX, true, 3), 0.001 + 1e-6);
    // Swapped outlines and a reversed direction must not change which areas are filled, so a grid
    // of 16 points is compared as well. The point 0.93,0.95 lies in the small bubble, near its
    // centre.
    for (float y : {0.2f, 0.5f, 0.85f, 0.95f})
        for (float x : {0.05f, 0.3f, 0.82f, 0.93f}) {
            EXPECT_EQ(IsFilled(*a, x, y), IsFilled(*b, 1 - x, y)) << x << "," << y;
        }
}

/*
 * Compares catalogue outlines of a smiley, a tree, a trefoil and several flowers with listed
 * coordinates and with geometric relations between them. Short outlines are written out whole as
 * path text, while longer ones are pinned by their start, their part ends or a few chosen parts.
 * Stored points are compared bit for bit, whereas results of turning, mirroring, flattening or
 * measuring get a tolerance. The catalogue is registered once for the suite, after which the tests
 * build the shapes they need and can run in any order.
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

// Registration sits in the suite-level hook, which GoogleTest runs once before the first of these
// tests and not before each one. Nothing here undoes it afterwards.
class CatalogueSmileyTreeFlowersTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

struct TWholeOutline
{
    // Form and Outline select one outline, with Outline counted from zero because it goes straight
    // to Polygon(). Text gives the start point, then C followed by two controls and an end, or L
    // followed by an end alone.
    TGPExtShapeForm Form;
    int Outline;
    const char *Text;
};

// Part ends in order along an outline, from its start on.
struct TNamedEnds
{
    TGPExtShapeForm Form;
    int Outline;
    const char *Start;
    const char *Ends;
};

// The points of a turn by Degrees clockwise on screen about the box centre.
TGPPointF Turned(const TGPPointF &P, double Degrees)
{
    const double a = Degrees * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
    // The box centre is moved to the origin before turning and back afterwards, since the formula
    // turns about the origin.
    const double dx = P.X - 0.5, dy = P.Y - 0.5;
    // With y growing downwards this ordinary rotation formula runs clockwise on screen: (1, 0.5)
    // turned by 90 degrees has dx 0.5 and dy 0 and lands on (0.5, 1), so the right side goes to
    // the bottom. The work is done in double and narrowed once, so results suit a tolerance and
    // not a bit comparison.
    return GpPt(float(0.5 + dx * c - dy * s), float(0.5 + dx * s + dy * c));
}

} // namespace

TEST_F(CatalogueSmileyTreeFlowersTest, OutlinesGivenWholeAreBuiltAsWritten)
{
    // Every text comes back to its own start point, so the closing part is compared as well.
    // Adjacent literals are joined without a separator, hence the space before the closing quote
    // on each line that continues; without it the last number would run into the next token.
    const TWholeOutline cases[] = {
        {esfSmiley1, 0,
         "0.5,0 C 0.584,0 0.665,0.022 0.745,0.065 C 0.825,0.108 0.888,0.17 0.933,0.25 C 0.978,0.33 1,0.414 "
         "1,0.5 "
         "C 1,0.587 0.978,0.669 0.934,0.749 C 0.89,0.828 0.828,0.89 0.748,0.934 C 0.669,0.978 0.586,1 0.5,1 "
         "C "
         "0.413,1 0.33,0.978 0.251,0.934 C 0.172,0.89 0.11,0.828 0.066,0.749 C 0.022,0.669 0,0.587 0,0.5 C "
         "0,0.414 "
         "0.022,0.33 0.067,0.25 C 0.112,0.17 0.174,0.108 0.254,0.065 C 0.334,0.022 0.416,0 0.5,0"},
        {esfSmiley1, 1,
         "0.308,0.333 C 0.291,0.333 0.276,0.34 0.263,0.352 C 0.251,0.364 0.245,0.379 0.245,0.397 C "
         "0.245,0.414 "
         "0.251,0.429 0.263,0.442 C 0.276,0.454 0.291,0.46 0.308,0.46 C 0.326,0.46 0.341,0.454 0.353,0.442 C "
         "0.365,0.429 0.371,0.414 0.371,0.397 C 0.371,0.379 0.365,0.364 0.353,0.352 C 0.341,0.34 0.326,0.333 "
         "0.308,0.333"},
        {esfSmiley1, 2,
         "0.691,0.333 C 0.673,0.333 0.658,0.34 0.646,0.352 C 0.634,0.364 0.628,0.379 0.628,0.397 C "
         "0.628,0.414 "
         "0.634,0.429 0.647,0.442 C 0.659,0.454 0.674,0.46 0.691,0.46 C 0.709,0.46 0.724,0.454 0.736,0.442 C "
         "0.749,0.429 0.755,0.414 0.755,0.397 C 0.755,0.379 0.749,0.364 0.736,0.352 C 0.724,0.34 0.709,0.333 "
         "0.691,0.333"},
        {esfSmiley1, 3,
         "0.27,0.661 C 0.296,0.711 0.328,0.749 0.366,0.775 C 0.404,0.801 0.449,0.814 0.5,0.814 C 0.551,0.814 "
         "0.595,0.801 0.634,0.775 C 0.672,0.749 0.704,0.711 0.73,0.661 L 0.681,0.633 C 0.64,0.708 0.58,0.746 "
         "0.5,0.746 C 0.42,0.746 0.359,0.708 0.318,0.633 L 0.27,0.661"},
        {esfBaum02, 0,
         "0.456,0.562 L 0.365,0.562 L 0.354,0.546 L 0.312,0.563 L 0.318,0.603 L 0.285,0.613 L 0.297,0.645 C "
         "0.32,0.655 0.343,0.665 0.368,0.673 C 0.392,0.681 0.418,0.688 0.444,0.694 L 0.456,0.562"},
        {esfBaum02, 1,
         "0.729,0.578 L 0.72,0.534 L 0.663,0.524 L 0.653,0.496 L 0.601,0.486 L 0.571,0.504 L 0.571,0.541 L "
         "0.586,0.556 L 0.6,0.647 C 0.606,0.638 0.619,0.628 0.639,0.617 C 0.659,0.606 0.689,0.593 "
         "0.729,0.578"},
        {esfRadioAktiv, 0,
         "0,0.545 L 0.335,0.545 L 0.335,0.561 C 0.335,0.586 0.342,0.61 0.355,0.633 C 0.367,0.656 0.385,0.675 "
         "0.409,0.691 L 0.23,1 C 0.156,0.944 0.1,0.878 0.061,0.802 C 0.023,0.726 0.003,0.64 0,0.545"},
        {esfRadioAktiv, 1,
         "0.765,1 L 0.589,0.694 C 0.614,0.676 0.633,0.655 0.646,0.631 C 0.659,0.606 0.665,0.577 0.666,0.545 "
         "L "
         "1,0.545 C 0.997,0.644 0.976,0.732 0.937,0.809 C 0.897,0.885 0.84,0.949 0.765,1"},
        {esfRadioAktiv, 2,
         "0.417,0.539 C 0.417,0.514 0.425,0.492 0.442,0.475 C 0.458,0.457 0.477,0.448 0.501,0.448 C "
         "0.524,0.448 "
         "0.543,0.457 0.559,0.475 C 0.575,0.493 0.583,0.514 0.583,0.539 C 0.583,0.565 0.575,0.586 "
         "0.559,0.603 C "
         "0.543,0.62 0.524,0.628 0.501,0.628 C 0.477,0.628 0.457,0.62 0.441,0.603 C 0.425,0.586 0.417,0.565 "
         "0.417,0.539"},
        {esfRadioAktiv, 3,
         "0.736,0.063 L 0.578,0.384 C 0.563,0.376 0.55,0.37 0.537,0.366 C 0.525,0.363 0.513,0.361 "
         "0.501,0.361 C "
         "0.487,0.361 0.474,0.363 0.461,0.366 C 0.449,0.37 0.436,0.376 0.422,0.384 L 0.257,0.07 C "
         "0.298,0.046 "
         "0.338,0.029 0.377,0.017 C 0.416,0.006 0.454,0 0.493,0 C 0.537,0 0.58,0.005 0.62,0.016 C 0.66,0.026 "
         "0.699,0.042 0.736,0.063"},
        {esfBlume05, 1,
         "0.646,0.508 C 0.646,0.467 0.632,0.431 0.604,0.402 C 0.575,0.373 0.541,0.358 0.501,0.358 C "
         "0.461,0.358 "
         "0.427,0.373 0.398,0.402 C 0.37,0.431 0.355,0.467 0.355,0.508 C 0.355,0.549 0.37,0.584 0.398,0.613 "
         "C "
         "0.427,0.643 0.461,0.657 0.501,0.657 C 0.541,0.657 0.575,0.643 0.604,0.613 C 0.632,0.584 "
         "0.646,0.549 "
         "0.646,0.508"},
        {esfBlume06, 1,
         "0.28,0.07 C 0.314,0.07 0.343,0.082 0.367,0.107 C 0.391,0.134 0.403,0.164 0.403,0.195 C 0.403,0.229 "
         "0.391,0.258 0.367,0.282 C 0.344,0.309 0.315,0.323 0.28,0.323 C 0.247,0.323 0.216,0.309 0.189,0.282 "
         "C "
         "0.167,0.26 0.155,0.231 0.155,0.195 C 0.155,0.16 0.167,0.131 0.189,0.107 C 0.217,0.082 0.247,0.07 "
         "0.28,0.07"},
        {esfBlume11, 1,
         "0.556,0.602 C 0.577,0.589 0.595,0.571 0.61,0.547 C 0.622,0.507 0.621,0.469 0.606,0.434 C "
         "0.582,0.39 "
         "0.541,0.372 0.483,0.38 C 0.449,0.382 0.422,0.399 0.401,0.43 L 0.386,0.481 C 0.384,0.532 0.4,0.566 "
         "0.431,0.584 C 0.456,0.604 0.483,0.612 0.51,0.61 L 0.556,0.602"},
    };
    for (const TWholeOutline &c : cases) {
        // The comparison happens inside a helper that does not know the case, so the trace names
        // it on failure. Outlines are numbered from one in the message: "outline 1" is Polygon(0).
        SCOPED_TRACE(testing::Message() << "shape " << int(c.Form) << " outline " << c.Outline + 1);
        // The outline is used in the same statement that builds the shape, so a temporary owner
        // stays alive until the comparison has finished.
        ExpectOutlineIs(*BuildShape(c.Form)->Polygon(c.Outline), c.Text);
    }
}

TEST_F(CatalogueSmileyTreeFlowersTest, NamedPointsAreThePartEnds)
{
    const auto flower = BuildShape(esfBlume05);
    const TGPExtPolygon &petals = *flower->Polygon(0);
    // The list below holds ends only, so the start needs its own check. The last listed end is
    // 1,0.435 again, which means the list also proves that the petals close.
    EXPECT_TRUE(SamePointBits(petals.Part(0)->Ps(), GpPt(1, 0.435f)));
    const std::vector<TGPPointF> ends = PointList(
        "0.959,0.565 0.852,0.647 0.892,0.777 0.828,0.934 0.674,1 0.5,0.91 0.325,1 0.172,0.934 0.108,0.777 "
        "0.147,0.647 0.041,0.565 0,0.435 0.064,0.277 0.217,0.211 0.282,0.221 0.347,0.065 0.5,0 0.652,0.065 "
        "0.717,0.221 0.782,0.211 0.936,0.277 1,0.435");
    // The loop indexes the list by part number, so a differing count has to stop the test here and
    // not merely be reported.
    ASSERT_EQ(int(ends.size()), petals.PartCount());
    for (int i = 0; i < petals.PartCount(); ++i)
        EXPECT_TRUE(SamePointBits(petals.Part(i)->Pe(), ends[size_t(i)])) << "part " << i;

    // The tree: from its start the named points of the crown, branches, trunk and ground.
    const auto tree = BuildShape(esfBaum02);
    // Outlines 0 and 1 of this shape are the gaps whose distance from this edge
    // PiecesKeepTheirDistances measures; the big outline comes last.
    const TGPExtPolygon &crown = *tree->Polygon(2);
    EXPECT_TRUE(SamePointBits(crown.Part(0)->Ps(), GpPt(0.884f, 0.34f)));
    // The list finishes at 0.884,0.34, the start checked just above, so it covers one full round
    // of the outline.
    catalogue_grid::ExpectEndsInOrder(
        crown,
        PointList("1,0.41 0.898,0.492 0.935,0.504 0.969,0.579 0.914,0.638 0.84,0.674 0.747,0.615 "
                  "0.667,0.65 0.606,0.712 0.601,0.743 0.624,0.959 0.744,0.971 0.866,0.974 0.908,0.989 "
                  "0.91,1 0.113,1 0.112,0.989 0.215,0.973 0.318,0.965 0.393,0.966 0.419,0.961 0.42,0.923 "
                  "0.438,0.784 0.441,0.746 0.339,0.71 0.244,0.669 0,0.561 0.112,0.484 0.175,0.471 "
                  "0.147,0.42 0.175,0.381 0.09,0.335 0.219,0.257 0.278,0.208 0.194,0.154 0.3,0.105 "
                  "0.375,0.069 0.404,0.07 0.462,0.019 0.556,0 0.695,0.087 0.788,0.161 0.822,0.213 "
                  "0.903,0.193 0.955,0.234 0.924,0.251 0.878,0.307 0.884,0.34"));
}

// Each dot of the flower of dots: where it starts and how far it reaches.
TEST_F(CatalogueSmileyTreeFlowersTest, DotsStartAndReachAsListed)
{
    const struct
    {
        // Row i describes Polygon(i), so the order of the rows matters. The first dot is the one
        // in the middle and the other eight stand around it. The second row agrees with the text
        // given for outline 1 of this shape in the first test: x from 0.155 to 0.403, y from 0.07
        // to 0.323.
        TGPPointF Start;
        float X0, X1, Y0, Y1;
    } dots[] = {
        {GpPt(0.503f, 0.361f), 0.352f, 0.652f, 0.361f, 0.659f},
        {GpPt(0.28f, 0.07f), 0.155f, 0.403f, 0.07f, 0.323f},
        {GpPt(0.656f, 0.038f), 0.437f, 0.686f, 0, 0.254f},
        {GpPt(0.932f, 0.282f), 0.683f, 0.932f, 0.149f, 0.412f},
        {GpPt(0.964f, 0.648f), 0.747f, 1, 0.438f, 0.689f},
        {GpPt(0.721f, 0.941f), 0.599f, 0.845f, 0.68f, 0.941f},
        {GpPt(0.35f, 0.964f), 0.312f, 0.565f, 0.752f, 1},
        {GpPt(0.07f, 0.727f), 0.07f, 0.32f, 0.6f, 0.845f},
        {GpPt(0.038f, 0.354f), 0, 0.253f, 0.315f, 0.572f},
    };
    const auto shape = BuildShape(esfBlume06);
    // A fatal check, because the loop runs over the shape's outlines but reads the table with the
    // same index.
    ASSERT_EQ(shape->PolygonCount(), int(std::size(dots)));
    for (int i = 0; i < shape->PolygonCount(); ++i) {
        SCOPED_TRACE(i + 1);
        const TGPExtPolygon &o = *shape->Polygon(i);
        EXPECT_TRUE(SamePointBits(o.Part(0)->Ps(), dots[i].Start));
        // Each range starts inverted, so the first point inside the unit box sets both of its
        // ends. An outline without points would leave 1 to 0, which no row lists.
        float x0 = 1, x1 = 0, y0 = 1, y1 = 0;
        for (const TGPPointF &p : AllPoints(o)) {
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        // Exact comparison works here because min and max only pick stored coordinates and never
        // compute new ones.
        EXPECT_EQ(x0, dots[i].X0);
        EXPECT_EQ(x1, dots[i].X1);
        EXPECT_EQ(y0, dots[i].Y0);
        EXPECT_EQ(y1, dots[i].Y1);
    }
    // From the fifth outline on, each dot is the one before it turned by 45 degrees.
    for (int i = 4; i < shape->PolygonCount(); ++i) {
        const auto turn = [](const TGPPointF &P) { return Turned(P, 45); };
        EXPECT_LE(Deviation(*shape->Polygon(i - 1), *shape->Polygon(i), turn), 0.01) << i + 1;
    }
}

// Face, eyes and mouth of the smiley are mirror images about x = 0.5: run backwards, as a
// mirror image runs, each from its own start.
TEST_F(CatalogueSmileyTreeFlowersTest, SmileyIsSymmetric)
{
    const auto s = BuildShape(esfSmiley1);
    const catalogue_grid::TMap mirror = catalogue_grid::PlainMirrorX;
    // Coordinates are listed to three decimals, so a mirrored point can miss its partner by one
    // step: 0.745 mirrors to 0.255, but the face has 0.254 there. The extra 1e-6 absorbs float
    // rounding on top of that step.
    constexpr double Tol = 0.001 + 1e-6;
    // The last number fits the part that mirrors part 0. The face has twelve parts and starts on
    // the axis at 0.5,0, so part 0 answers to part 11, the last one.
    EXPECT_LE(Deviation(*s->Polygon(0), *s->Polygon(0), mirror, true, 11), Tol);
    // The eyes are two outlines, so one is compared with the other and not with itself. Each has
    // eight parts and starts at the top of its eye, which pairs part 0 with part 7.
    EXPECT_LE(Deviation(*s->Polygon(1), *s->Polygon(2), mirror, true, 7), Tol);
    // The mouth starts at its left corner, off the axis, so the pairing is not with the last part:
    // part 0 runs from 0.27,0.661 to 0.366,0.775, and its mirror image is part 3, from 0.634,0.775
    // to 0.73,0.661, run backwards.
    EXPECT_LE(Deviation(*s->Polygon(3), *s->Polygon(3), mirror, true, 3), Tol);
}

// The daisy with a hole is the one-outline daisy but for one valley and the controls either
// side of it; its hole comes within 0.005 of the valleys without touching them.
TEST_F(CatalogueSmileyTreeFlowersTest, DaisyWithAHoleIsTheDaisyWithOneValleyMoved)
{
    const auto daisy = BuildOutline(esfBlume10);
    const auto shape = BuildShape(esfBlume11);
    const TGPExtPolygon &petals = *shape->Polygon(0);
    ASSERT_EQ(petals.PartCount(), daisy->PartCount());
    // Points are counted per part, so a joint shared by two parts counts twice when it moves.
    int differing = 0;
    for (int i = 0; i < petals.PartCount(); ++i) {
        const std::vector<TGPPointF> a = PartPoints(*daisy->Part(i)), b = PartPoints(*petals.Part(i));
        for (size_t k = 0; k < a.size(); ++k)
            if (!SamePointBits(a[k], b[k]))
                ++differing;
    }
    EXPECT_EQ(differing, 4); // the valley as end and as start, and its two controls
    // A curve's points come as start, first control, second control, end. The moved valley is
    // therefore p16[3] and p17[0], and the controls either side of it are p16[2] and p17[1]; these
    // are the four differences counted above.
    const std::vector<TGPPointF> p16 = PartPoints(*petals.Part(16)), p17 = PartPoints(*petals.Part(17));
    EXPECT_TRUE(SamePointBits(p16[2], GpPt(0.59f, 0.14f)));
    EXPECT_TRUE(SamePointBits(p16[3], GpPt(0.533f, 0.376f)));
    EXPECT_TRUE(SamePointBits(p17[0], GpPt(0.533f, 0.376f)));
    EXPECT_TRUE(SamePointBits(p17[1], GpPt(0.608f, 0.152f)));
    const double clearance = Clearance(petals, *shape->Polygon(1));
    // The two bounds work together: the lower one fails when hole and petals touch, the upper one
    // when the hole shrinks or drifts away from the valleys.
    EXPECT_GT(clearance, 0.0005);
    EXPECT_LE(clearance, 0.005);
}

// The trefoil's disc keeps about 0.083 from each blade; the gaps of the tree keep 0.039 or
// more from its edge.
TEST_F(CatalogueSmileyTreeFlowersTest, PiecesKeepTheirDistances)
{
    const auto trefoil = BuildShape(esfRadioAktiv);
    // The disc is outline 2, in the middle of the list, so the blades are 0, 1 and 3. For example,
    // blade 0 has a corner at 0.335,0.545 and the disc's left end is 0.417,0.539, about 0.082
    // apart, inside the accepted 0.079 to 0.087.
    for (int blade : {0, 1, 3})
        EXPECT_NEAR(Clearance(*trefoil->Polygon(2), *trefoil->Polygon(blade)), 0.083, 0.004) << blade;
    const auto tree = BuildShape(esfBaum02);
    for (int gap : {0, 1})
        EXPECT_GE(Clearance(*tree->Polygon(gap), *tree->Polygon(2)), 0.039) << gap;
}

// The flower with a contour band: where its outlines start and run straight.
TEST_F(CatalogueSmileyTreeFlowersTest, BandedFlowerStartsAndRunsStraightAsListed)
{
    const struct
    {
        int Outline;
        int Part; // -1: only the start
        // To stays a default point in the rows with Part -1, and the loop does not read it for
        // them.
        TGPPointF From, To;
    } cases[] = {
        {0, -1, GpPt(0.554f, 0.997f), {}},
        {0, 24, GpPt(0.678f, 0.366f), GpPt(0.636f, 0.398f)},
        {1, -1, GpPt(0.608f, 0.968f), {}},
        {1, 12, GpPt(0.61f, 0.398f), GpPt(0.709f, 0.324f)},
        {1, 18, GpPt(0.443f, 0.256f), GpPt(0.45f, 0.313f)},
        {2, -1, GpPt(0.541f, 0.936f), {}},
        {2, 10, GpPt(0.256f, 0.522f), GpPt(0.337f, 0.525f)},
        {2, 19, GpPt(0.479f, 0.34f), GpPt(0.481f, 0.213f)},
        {2, 25, GpPt(0.664f, 0.31f), GpPt(0.575f, 0.383f)},
    };
    const auto shape = BuildShape(esfBlume08);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "outline " << c.Outline + 1 << " part " << c.Part);
        const TGPExtPolygon &o = *shape->Polygon(c.Outline);
        // This branch has to leave before the reads below, which would otherwise use -1 as a part
        // index.
        if (c.Part < 0) {
            EXPECT_TRUE(SamePointBits(o.Part(0)->Ps(), c.From));
            continue;
        }
        // Equal end points alone would also fit a curve between them, so the type is what shows
        // that the part is straight.
        EXPECT_EQ(o.Part(c.Part)->PartType(), pptLine);
        EXPECT_TRUE(SamePointBits(o.Part(c.Part)->Ps(), c.From));
        EXPECT_TRUE(SamePointBits(o.Part(c.Part)->Pe(), c.To));
    }
}

// The band between the outer and the middle outline is 0.012 to 0.05 wide, the gap around
// the inner flower 0.025 to 0.057; the outer petals' tips lie where they are listed.
TEST_F(CatalogueSmileyTreeFlowersTest, BandedFlowerKeepsItsBandAndGap)
{
    const auto shape = BuildShape(esfBlume08);
    // Distances and tip radii are taken on flattened outlines, so the curves count with the path
    // they really take and not just with their end points.
    const std::vector<TGPPointF> outer = Flattened(*shape->Polygon(0)),
                                 middle = Flattened(*shape->Polygon(1)),
                                 inner = Flattened(*shape->Polygon(2));
    // Yields the smallest and largest distance from points of From to the outline To. The
    // direction matters: only points of From are sampled, so swapping the arguments measures
    // something else.
    const auto widths = [](const std::vector<TGPPointF> &From, const std::vector<TGPPointF> &To) {
        double lo = 1, hi = 0;
        // Every fourth flattened point is enough to sample the width and saves three quarters of
        // the distance searches.
        for (size_t i = 0; i < From.size(); i += 4) {
            const double d = DistanceToPolygon(From[i], To);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
    };
    // Measured from the middle outline outwards; the gap below is measured from the inner flower
    // to the middle one.
    const auto [bandLo, bandHi] = widths(middle, outer);
    EXPECT_GE(bandLo, 0.012);
    EXPECT_LE(bandHi, 0.05);
    const auto [gapLo, gapHi] = widths(inner, middle);
    EXPECT_GE(gapLo, 0.025);
    EXPECT_LE(gapHi, 0.057);

    const struct
    {
        // Degrees run clockwise on screen from the right, because y grows downwards: 82 is near
        // the bottom and 293 near the top. The outline's start 0.554,0.997 lies at about 83.8
        // degrees and radius 0.5, close to the first tip.
        double Degrees, Radius;
    } tips[] = {{82, 0.5}, {151, 0.534}, {220, 0.537}, {293, 0.516}, {5, 0.501}};
    for (const auto &tip : tips) {
        double best = 0, at = 0;
        for (const TGPPointF &p : outer) {
            double a = std::atan2(p.Y - 0.5, p.X - 0.5) * 180 / 3.14159265358979323846;
            // atan2 returns -180 to 180, while the tips are listed from 0 to 360.
            a = a < 0 ? a + 360 : a;
            // The remainder brings the difference into -180 to 180, so the tip at 5 degrees also
            // sees points just before 360: a point at 359 gives 354, which becomes -6 and counts
            // as 6 degrees off.
            const double off = std::fabs(std::remainder(a - tip.Degrees, 360.0));
            const double r = std::hypot(p.X - 0.5, p.Y - 0.5);
            // Neighbouring tips are at least 69 degrees apart, so windows of 20 degrees to either
            // side never overlap and a longer petal next door cannot win. If no point falls into
            // the window, best stays 0 and the radius check fails.
            if (off < 20 && r > best) {
                best = r;
                at = a;
            }
        }
        EXPECT_NEAR(best, tip.Radius, 0.005) << tip.Degrees;
        // The direction of the farthest point is checked apart from its radius, since a petal of
        // the right length could still point elsewhere.
        EXPECT_LE(std::fabs(std::remainder(at - tip.Degrees, 360.0)), 3) << tip.Degrees;
    }
}

// The banded flower has no text rectangle and says so, whatever was built before it.
TEST_F(CatalogueSmileyTreeFlowersTest, BandedFlowerOffersNoTextAfterAShapeThatDid)
{
    TGPExtPolygons shape(esfBaum02);
    // Without a shape that does allow text first, the later refusal would not show that the state
    // had changed.
    ASSERT_TRUE(shape.TextAllowed());
    // The same object is emptied and filled again, because a new one could not reveal a text
    // permission left over from the tree.
    shape.Clear();
    shape.Add(esfBlume08);
    EXPECT_FALSE(shape.TextAllowed());
    // The rectangle is compared with exact zeros, so values kept from the tree would show up here
    // as well.
    const TGPRectF &r = shape.Polygon(0)->InnerRect();
    EXPECT_TRUE(r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0);
}

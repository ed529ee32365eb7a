/*
 * Checks the cross and sickle forms in two ways: by the exact stored points of their parts and by
 * pixels of a small rendering. Plus produces expected floats with the rounding the stored values
 * have, and ExpectCubics compares whole outlines made of cubic parts with them. RenderedPixel
 * serves where the filled result matters more than the parts, such as an edge that no part draws.
 */
#include "CatalogueFacts.h"

#include "../ShapeGuiEnvironment.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;

namespace {

class CatalogueCrossesSicklesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Adds in double and rounds to float once. Adding two floats would round each operand first and
// could differ in the last bit, which the bitwise comparisons would report.
float Plus(double A, double K)
{
    return static_cast<float>(A + K);
}

// The four points stand in the order in which PartPoints returns them: start, first control,
// second control, end.
struct TCubic
{
    TGPPointF P1, S1, S2, P2;
};

// Requires that each part be a cubic and that all of its points match bit for bit. The two size
// checks come first because the loops index both sides.
void ExpectCubics(TGPExtShapeForm Form, const std::vector<TCubic> &Expected)
{
    SCOPED_TRACE(int(Form));
    const auto o = BuildOutline(Form);
    ASSERT_EQ(o->PartCount(), int(Expected.size()));
    for (size_t i = 0; i < Expected.size(); ++i) {
        const auto pts = PartPoints(*o->Part(int(i)));
        ASSERT_EQ(pts.size(), 4u);
        const TGPPointF want[] = {Expected[i].P1, Expected[i].S1, Expected[i].S2, Expected[i].P2};
        for (size_t k = 0; k < 4; ++k)
            EXPECT_TRUE(SamePointBits(pts[k], want[k]))
                << "part " << i << " point " << k << ": " << pts[k].X << "," << pts[k].Y;
    }
}

// Pixel of a 100 x 100 rendering of the shape, filled black on white.
ARGB RenderedPixel(TGPExtShapeForm Form, int X, int Y)
{
    TGPBitmap bitmap(100, 100, PixelFormat32bppARGB);
    {
        TGPGraphics g(&bitmap);
        g.Clear(0xFFFFFFFF);
        TGPSolidBrush black(0xFF000000);
        TGPGraphicsPath path;
        // The unit box is scaled to 100 pixels, so pixel (55, 10) tests the shape near (0.55,
        // 0.10).
        TGPExtPolygons(Form).GetPath(&path, TGPRectF{0, 0, 100, 100});
        g.FillPath(&black, &path);
    }
    // The initial value is transparent black, which equals neither the opaque black nor the opaque
    // white the tests expect, so a failed read cannot pass.
    ARGB pixel = 0;
    bitmap.GetPixel(X, Y, pixel);
    return pixel;
}

} // namespace

// Each sickle is the left one mirrored, exchanged or turned, with its arc controls the
// end point plus or minus k.
TEST_F(CatalogueCrossesSicklesTest, SicklesFollowTheirArcs)
{
    // Both are the usual factor for a quarter ellipse, 0.552284, times a half axis: 0.5 for the
    // outer arc gives k, 0.3 for the inner arc, from 0.2 to 0.5, gives j.
    const double k = 0.276142, j = 0.1656852;
    const float lo = Plus(0.5, -k), hi = Plus(0.5, k), ilo = Plus(0.5, -j), ihi = Plus(0.5, j);
    ExpectCubics(esfSichelLinks, {{{0.5f, 0}, {lo, 0}, {0, lo}, {0, 0.5f}},
                                  {{0, 0.5f}, {0, hi}, {lo, 1}, {0.5f, 1}},
                                  {{0.5f, 1}, {ilo, 1}, {0.2f, hi}, {0.2f, 0.5f}},
                                  {{0.2f, 0.5f}, {0.2f, lo}, {ilo, 0}, {0.5f, 0}}});
    ExpectCubics(esfSichelRechts, {{{0.5f, 0}, {hi, 0}, {1, lo}, {1, 0.5f}},
                                   {{1, 0.5f}, {1, hi}, {hi, 1}, {0.5f, 1}},
                                   {{0.5f, 1}, {ihi, 1}, {0.8f, hi}, {0.8f, 0.5f}},
                                   {{0.8f, 0.5f}, {0.8f, lo}, {ihi, 0}, {0.5f, 0}}});
    ExpectCubics(esfSichelOben, {{{0, 0.5f}, {0, lo}, {lo, 0}, {0.5f, 0}},
                                 {{0.5f, 0}, {hi, 0}, {1, lo}, {1, 0.5f}},
                                 {{1, 0.5f}, {1, ilo}, {hi, 0.2f}, {0.5f, 0.2f}},
                                 {{0.5f, 0.2f}, {lo, 0.2f}, {0, ilo}, {0, 0.5f}}});
    ExpectCubics(esfSichelUnten, {{{0, 0.5f}, {0, hi}, {lo, 1}, {0.5f, 1}},
                                  {{0.5f, 1}, {hi, 1}, {1, hi}, {1, 0.5f}},
                                  {{1, 0.5f}, {1, ihi}, {hi, 0.8f}, {0.5f, 0.8f}},
                                  {{0.5f, 0.8f}, {lo, 0.8f}, {0, ihi}, {0, 0.5f}}});
    // Unten is also Links turned a quarter turn counter-clockwise: (x, y) to (y, 1 - x).
    const auto links = BuildOutline(esfSichelLinks), unten = BuildOutline(esfSichelUnten);
    // The parts correspond index by index under the turn: part 0 of Links starts at (0.5, 0),
    // which becomes (0, 0.5), the start of Unten. The tolerance covers the rounding of 1 - x.
    for (int i = 0; i < 4; ++i) {
        const auto a = PartPoints(*links->Part(i)), b = PartPoints(*unten->Part(i));
        for (size_t n = 0; n < 4; ++n) {
            EXPECT_NEAR(b[n].X, a[n].Y, 1e-6f);
            EXPECT_NEAR(b[n].Y, 1 - a[n].X, 1e-6f);
        }
    }
}

TEST_F(CatalogueCrossesSicklesTest, RoundedSaltireReachesOutsideTheBoxWithItsControlsOnly)
{
    const float k = 0.0552284f;
    const auto o = BuildOutline(esfKreuz04);
    const auto first = PartPoints(*o->Part(0));
    // 0.05 - 0.0552284 is -0.0052284, so this control point lies left of the box.
    EXPECT_EQ(first[1].X, Plus(0.05, -0.0552284));
    EXPECT_EQ(first[1].Y, Plus(0.25, -0.0552284));
    EXPECT_EQ(first[2].Y, Plus(0.05, 0.0552284));
    // Starting from the opposite ends of the range lets the first point replace both values.
    float lo = 1, hi = 0;
    for (const TGPPointF &p : AllPoints(*o)) {
        lo = std::min({lo, p.X, p.Y});
        hi = std::max({hi, p.X, p.Y});
    }
    EXPECT_NEAR(lo, 0.05f - k, 1e-7f);
    EXPECT_NEAR(hi, 0.95f + k, 1e-7f);
    float near = 1;
    for (const TGPPointF &p : Flattened(*o))
        near = std::min({near, p.X, p.Y, 1 - p.X, 1 - p.Y});
    // The rounded end is an arc of radius 0.1 * sqrt(2) about a centre 0.15 from the side, so the
    // curve itself stays about 0.0086 inside the box while its controls leave it.
    EXPECT_NEAR(near, 0.15 - 0.1 * std::sqrt(2.0), 2e-4);
}

TEST_F(CatalogueCrossesSicklesTest, RoundedEndsAreQuarterCircles)
{
    const auto o = BuildOutline(esfKreuz07);
    const auto arc = PartPoints(*o->Part(1));
    // For a radius of 0.1 the control offset is 0.0552284, which puts this point at y = 0.0447716;
    // the lobes below have half the radius and half the offset.
    EXPECT_TRUE(SamePointBits(arc[1], GpPt(0.4f, Plus(0.1, -0.0552284))));
    EXPECT_TRUE(SamePointBits(arc[2], GpPt(Plus(0.5, -0.0552284), 0)));
    const auto lobes = BuildOutline(esfKreuz09);
    EXPECT_TRUE(SamePointBits(PartPoints(*lobes->Part(1))[1], GpPt(Plus(0.45, -0.0276142), 0.15f)));
    EXPECT_TRUE(HasPartEnd(*lobes, GpPt(0.45f, 0.05f)));
    EXPECT_TRUE(HasPartEnd(*lobes, GpPt(0.65f, 0.35f)));
    const auto balls = BuildOutline(esfKreuz08);
    const auto flare = PartPoints(*balls->Part(0));
    EXPECT_TRUE(SamePointBits(flare[1], GpPt(0.45f, 0.175f)));
    EXPECT_TRUE(SamePointBits(flare[2], GpPt(0.4f, 0.175f)));
}

// The upper arm's right edge has no part: the path joins part 0 to part 1 with it.
TEST_F(CatalogueCrossesSicklesTest, PlainCrossGetsItsMissingEdgeFromTheJoin)
{
    const auto o = BuildOutline(esfKreuz06);
    // A plus-shaped outline has twelve edges; one of them is left to the join between the first
    // two parts.
    ASSERT_EQ(o->PartCount(), 11);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Pe(), GpPt(0.6f, 0)));
    EXPECT_TRUE(SamePointBits(o->Part(1)->Ps(), GpPt(0.6f, 0.2f)));
    EXPECT_EQ(RenderedPixel(esfKreuz06, 55, 10), 0xFF000000u);
    // Lies just right of the upper arm, whose edge is at x = 0.6, so it turns black if the join
    // does not run straight down.
    EXPECT_EQ(RenderedPixel(esfKreuz06, 65, 10), 0xFFFFFFFFu);
    EXPECT_EQ(RenderedPixel(esfKreuz06, 70, 30), 0xFF000000u);
}

TEST_F(CatalogueCrossesSicklesTest, SaltireEndsAndWedges)
{
    EXPECT_EQ(RenderedPixel(esfKreuz03, 5, 5), 0xFF000000u);
    EXPECT_EQ(RenderedPixel(esfKreuz03, 50, 10), 0xFFFFFFFFu);
    // The wedges leave the box corners and the centre open.
    EXPECT_EQ(RenderedPixel(esfKreuz05, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(RenderedPixel(esfKreuz05, 15, 15), 0xFF000000u);
    // At half height the sickle reaches from x = 0 to 0.2, so pixel 10 is inside it and pixel 40
    // is in the open part.
    EXPECT_EQ(RenderedPixel(esfSichelLinks, 10, 50), 0xFF000000u);
    EXPECT_EQ(RenderedPixel(esfSichelLinks, 40, 50), 0xFFFFFFFFu);
}

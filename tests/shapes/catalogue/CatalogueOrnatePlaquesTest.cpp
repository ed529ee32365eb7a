#include "CatalogueFigureChecks.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;
using namespace catalogue_figures;

namespace {

class CatalogueOrnatePlaquesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

using TPoints = std::vector<TGPPointF>;
using TPointMap = TGPPointF (*)(const TGPPointF &);

// The parts of Piece (each as its points, start to end) mapped, in order or run backwards.
std::vector<TPoints> MappedPiece(const std::vector<TPoints> &Piece, TPointMap Map, bool Backwards)
{
    std::vector<TPoints> out;
    for (const TPoints &part : Piece) {
        TPoints m;
        for (const TGPPointF &p : part)
            m.push_back(Map(p));
        if (Backwards)
            std::reverse(m.begin(), m.end());
        out.push_back(m);
    }
    if (Backwards)
        std::reverse(out.begin(), out.end());
    return out;
}

std::vector<TPoints> PartsOf(const TGPExtPolygon &O, int From, int Count)
{
    std::vector<TPoints> out;
    for (int i = From; i < From + Count; ++i)
        out.push_back(PartPoints(*O.Part(i)));
    return out;
}

// Every point of the outline within Tol of the plain assembly: the given piece (the first
// PieceParts parts, or its eighth and the eighth's mirror) and its three images.
void ExpectNearAssembly(TGPExtShapeForm Form, int EighthParts, TPointMap EighthMirror, double Tol)
{
    SCOPED_TRACE(int(Form));
    const auto o = BuildOutline(Form);
    const int n = o->PartCount(), q = n / 4;
    std::vector<TPoints> quarter = PartsOf(*o, 0, q);
    if (EighthParts > 0) {
        quarter = PartsOf(*o, 0, EighthParts);
        for (const TPoints &p : MappedPiece(quarter, EighthMirror, true))
            quarter.push_back(p);
    }
    std::vector<TPoints> plain = quarter;
    for (const auto &piece : {MappedPiece(quarter, catalogue_checks::MirrorX, true),
                              MappedPiece(quarter, catalogue_checks::HalfTurn, false),
                              MappedPiece(quarter, catalogue_checks::MirrorY, true)})
        plain.insert(plain.end(), piece.begin(), piece.end());
    ASSERT_EQ(int(plain.size()), n);
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        const TPoints built = PartPoints(*o->Part(i));
        ASSERT_EQ(built.size(), plain[size_t(i)].size());
        for (size_t k = 0; k < built.size(); ++k)
            worst = std::max({worst, std::fabs(double(built[k].X) - plain[size_t(i)][k].X),
                              std::fabs(double(built[k].Y) - plain[size_t(i)][k].Y)});
    }
    EXPECT_LE(worst, Tol);
}

} // namespace

TEST_F(CatalogueOrnatePlaquesTest, MirroredPlaquesLieNearTheirAssembly)
{
    for (TGPExtShapeForm form : {esfSchild19, esfSchild20, esfSchild21, esfSchild24})
        ExpectNearAssembly(form, 0, nullptr, 0.0041);
    ExpectNearAssembly(esfSchild22, 6, Diagonal, 0.0041);
    ExpectNearAssembly(esfSchild23, 6, AntiDiagonal, 0.0041);
}

// The given quarters are kept as written, and the pieces meet at the given piece's seam.
TEST_F(CatalogueOrnatePlaquesTest, GivenPiecesAreKeptAndSeamsShared)
{
    const auto tabbed = BuildOutline(esfSchild21);
    EXPECT_TRUE(SamePointBits(tabbed->Part(0)->Ps(), GpPt(1, 0.5f)));
    EXPECT_TRUE(SamePointBits(tabbed->Part(4)->Pe(), GpPt(0.933f, 0.912f)));
    EXPECT_TRUE(SamePointBits(tabbed->Part(8)->Pe(), GpPt(0.499f, 1)));
    EXPECT_TRUE(SamePointBits(tabbed->Part(9)->Ps(), GpPt(0.499f, 1)));
    const auto lobed = BuildOutline(esfSchild24);
    EXPECT_TRUE(SamePointBits(lobed->Part(23)->Pe(), GpPt(1, 0.498f)));
    const auto wavy = BuildOutline(esfSchild22);
    EXPECT_TRUE(SamePointBits(wavy->Part(5)->Pe(), GpPt(0.96f, 0.96f)));
    EXPECT_TRUE(SamePointBits(wavy->Part(11)->Pe(), GpPt(0.499f, 0.994f)));
}

// The top edge of the notched rectangle is its bottom edge half-turned, but its straight
// runs lie at y 0.015, where the sides end.
TEST_F(CatalogueOrnatePlaquesTest, NotchedRectangleTopRunsMeetTheSides)
{
    const auto o = BuildOutline(esfSchild25);
    EXPECT_TRUE(SamePointBits(o->Part(10)->Pe(), GpPt(0, 0.015f)));
    EXPECT_TRUE(SamePointBits(o->Part(11)->Pe(), GpPt(0.28f, 0.015f)));
    EXPECT_TRUE(SamePointBits(o->Part(19)->Pe(), GpPt(0.72f, 0.015f)));
    EXPECT_TRUE(SamePointBits(o->Part(20)->Pe(), GpPt(1, 0.015f)));
    for (int i = 0; i < 11; ++i) {
        const auto a = PartPoints(*o->Part(i)), b = PartPoints(*o->Part(i + 11));
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_NEAR(b[k].X, 1 - a[k].X, 0.0021);
            EXPECT_NEAR(b[k].Y, 1 - a[k].Y, 0.0021);
        }
    }
}

TEST_F(CatalogueOrnatePlaquesTest, BracePlaquesKeepTheirExactPaths)
{
    const auto swung = BuildOutline(esfSchild28);
    const auto p0 = PartPoints(*swung->Part(0));
    EXPECT_TRUE(SamePointBits(p0[0], GpPt(0.1f, 0.2f)) && SamePointBits(p0[1], GpPt(0.1f, -0.2f)) &&
                SamePointBits(p0[2], GpPt(0.5f, 0.2f)) && SamePointBits(p0[3], GpPt(0.5f, 0)));
    const auto p3 = PartPoints(*swung->Part(3));
    EXPECT_TRUE(SamePointBits(p3[1], GpPt(0.9f, 0.5f)) && SamePointBits(p3[2], GpPt(0.9f, 0.7f)) &&
                SamePointBits(p3[3], GpPt(0.9f, 0.8f)));
    // Arc control points are one-decimal constants plus or minus the arc constant.
    const float k = 0.0552284f;
    const auto arc = PartPoints(*BuildOutline(esfSchild29)->Part(2));
    EXPECT_FLOAT_EQ(arc[1].X, 0.9f + k);
    EXPECT_FLOAT_EQ(arc[2].Y, 0.3f - k);
    const auto tab = PartPoints(*BuildOutline(esfSchild30)->Part(12));
    EXPECT_FLOAT_EQ(tab[1].X, 0.1f - k);
    EXPECT_FLOAT_EQ(tab[2].Y, 0.5f + k);
    EXPECT_TRUE(SamePointBits(tab[3], GpPt(0, 0.5f)));
}

// The brace plaques with two sides left to the path: part 2 starts away from the end of
// part 1, and the last part ends away from the start.
TEST_F(CatalogueOrnatePlaquesTest, OpenSidesAreLeftToThePath)
{
    const auto o = BuildOutline(esfSchild27);
    EXPECT_TRUE(SamePointBits(o->Part(1)->Pe(), GpPt(1, 0.2f)));
    EXPECT_TRUE(SamePointBits(o->Part(2)->Ps(), GpPt(1, 0.8f)));
    EXPECT_TRUE(SamePointBits(o->Part(3)->Pe(), GpPt(0, 0.8f)));
    // The drawn outline has its straight sides all the same.
    const auto flat = Flattened(*o);
    EXPECT_LT(DistanceToPolygon(GpPt(1, 0.5f), flat), 1e-5);
    EXPECT_LT(DistanceToPolygon(GpPt(0, 0.5f), flat), 1e-5);
    const auto turned = Flattened(*BuildOutline(esfSchild32));
    EXPECT_LT(DistanceToPolygon(GpPt(0.5f, 0), turned), 1e-5);
    EXPECT_LT(DistanceToPolygon(GpPt(0.5f, 1), turned), 1e-5);
}

TEST_F(CatalogueOrnatePlaquesTest, TurnedBracePlaquesMapPartForPart)
{
    catalogue_grid::ExpectMapped(esfSchild27, esfSchild32, catalogue_grid::TurnCw);
    // Each part of the four-brace plaque is the part two places earlier turned.
    catalogue_grid::ExpectMapped(esfSchild31, esfSchild31, catalogue_grid::TurnCw, 6);
    // The turned plaque keeps its own text rectangle.
    const TGPRectF r = BuildOutline(esfSchild32)->InnerRect();
    EXPECT_TRUE(r.X == 0.055f && r.Y == 0 && r.Width == 0.889f && r.Height == 1);
}

TEST_F(CatalogueOrnatePlaquesTest, OnlyTheBracePlaquesBendText)
{
    for (int v = esfSchild19; v <= esfSchild34; ++v) {
        const bool brace = v >= esfSchild27 && v <= esfSchild33;
        EXPECT_EQ(TGPExtPolygons(static_cast<TGPExtShapeForm>(v)).CanDeform(), brace) << v;
        EXPECT_EQ(BuildOutline(static_cast<TGPExtShapeForm>(v))->Dellung(), 0) << v;
    }
    for (int v = esfSchild27; v <= esfSchild33; ++v)
        ExpectBentTextInBox(static_cast<TGPExtShapeForm>(v));
}

TEST_F(CatalogueOrnatePlaquesTest, ExtentsAreAsStated)
{
    for (int v = esfSchild19; v <= esfSchild34; ++v)
        if (v != esfSchild22 && v != esfSchild23)
            ExpectReachesSides(static_cast<TGPExtShapeForm>(v), 0.003);
    const auto drawnExtent = [](TGPExtShapeForm Form) {
        TExtent e;
        for (const TGPPointF &p : Flattened(*BuildOutline(Form))) {
            e.X0 = std::min(e.X0, p.X);
            e.X1 = std::max(e.X1, p.X);
            e.Y0 = std::min(e.Y0, p.Y);
            e.Y1 = std::max(e.Y1, p.Y);
        }
        return e;
    };
    const TExtent wavy = drawnExtent(esfSchild22);
    EXPECT_NEAR(wavy.X0, 0.004f, 0.001f);
    EXPECT_NEAR(wavy.X1, 0.996f, 0.001f);
    EXPECT_NEAR(wavy.Y0, 0.004f, 0.001f);
    EXPECT_NEAR(wavy.Y1, 0.996f, 0.001f);
    const TExtent e = drawnExtent(esfSchild23);
    EXPECT_NEAR(e.X0, 0.036f, 0.003f);
    EXPECT_NEAR(e.X1, 0.964f, 0.003f);
    EXPECT_NEAR(e.Y0, 0.037f, 0.003f);
    EXPECT_NEAR(e.Y1, 0.964f, 0.003f);
}

TEST_F(CatalogueOrnatePlaquesTest, StatedSymmetriesHold)
{
    ExpectStatedSymmetries(esfSchild19, esfSchild34);
}

#include "CatalogueFacts.h"

#include "ShapePath.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;

namespace {

class CatalogueBulbLensesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

using TMap = TGPPointF (*)(const TGPPointF &);

// A mapped coordinate on the thousandths grid must be that thousandth's float exactly; an
// arc control point (end point plus or minus k) only to within rounding.
void ExpectCoordinate(float Actual, double Ideal)
{
    const double milli = std::round(Ideal * 1000);
    if (std::fabs(Ideal * 1000 - milli) < 1e-3)
        EXPECT_TRUE(SameBits(Actual, static_cast<float>(milli / 1000))) << Actual << " for " << Ideal;
    else
        EXPECT_NEAR(Actual, Ideal, 2e-7);
}

// Part i of Derived is part Order[i] of Source with every point mapped, exactly; Backwards
// runs each part the other way.
void ExpectDerived(TGPExtShapeForm Source, TGPExtShapeForm Derived, std::vector<int> Order, TMap Map,
                   bool Backwards = false)
{
    SCOPED_TRACE(int(Derived));
    const auto s = BuildOutline(Source), d = BuildOutline(Derived);
    ASSERT_EQ(d->PartCount(), int(Order.size()));
    for (size_t i = 0; i < Order.size(); ++i) {
        auto from = PartPoints(*s->Part(Order[i]));
        if (Backwards)
            std::reverse(from.begin(), from.end());
        const auto to = PartPoints(*d->Part(int(i)));
        ASSERT_EQ(from.size(), to.size());
        for (size_t k = 0; k < to.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "part " << i << " point " << k);
            const TGPPointF ideal = Map(from[k]);
            ExpectCoordinate(to[k].X, ideal.X);
            ExpectCoordinate(to[k].Y, ideal.Y);
        }
    }
}

// Builds a rectangle path over the whole target and warps it into Form.
TShapePath WarpedRectangle(TGPExtShapeForm Form, const TGPRectF &Target)
{
    const auto o = BuildOutline(Form);
    TShapePath source, out;
    const TGPPointF corners[] = {{Target.X, Target.Y},
                                 {Target.X + Target.Width, Target.Y},
                                 {Target.X + Target.Width, Target.Y + Target.Height},
                                 {Target.X, Target.Y + Target.Height},
                                 {Target.X, Target.Y}};
    source.AddLines(corners, 5);
    EXPECT_TRUE(o->DeformPath(Target, source, out));
    return out;
}

std::vector<TGPPointF> Scaled(std::vector<TGPPointF> Points, float S)
{
    for (TGPPointF &p : Points)
        p = GpPt(p.X * S, p.Y * S);
    return Points;
}

} // namespace

TEST_F(CatalogueBulbLensesTest, LowerLensHalfIsTheUpperOneMirroredAndRunBackwards)
{
    ExpectDerived(
        esfForm12, esfForm13, {1, 0}, [](const TGPPointF &P) { return GpPt(P.X, 1 - P.Y); }, true);
    const auto o = BuildOutline(esfForm13);
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), GpPt(0, 0.5f)));
    // Its arc is the full lens' lower arc.
    const auto lens = BuildOutline(esfForm11);
    const auto a = PartPoints(*lens->Part(1)), b = PartPoints(*o->Part(1));
    for (size_t k = 0; k < 4; ++k)
        EXPECT_TRUE(SamePointBits(a[k], b[k]));
}

TEST_F(CatalogueBulbLensesTest, RightSegmentsAreTheLeftOnesTurnedHalfRound)
{
    const TMap turn = [](const TGPPointF &P) { return GpPt(1 - P.X, 1 - P.Y); };
    ExpectDerived(esfForm14, esfForm15, {1, 2, 0}, turn);
    ExpectDerived(esfForm16, esfForm17, {1, 2, 3, 0}, turn);
    const auto o = BuildOutline(esfForm16);
    const auto hollow = PartPoints(*o->Part(1));
    EXPECT_EQ(hollow[1].X, static_cast<float>(0.5 - 0.15 * 0.552284));
    EXPECT_EQ(hollow[2].Y, static_cast<float>(0.5 - 0.37 * 0.552284));
    EXPECT_NEAR(hollow[1].X, 0.417157f, 1e-6f);
    EXPECT_NEAR(hollow[2].Y, 0.295655f, 1e-6f);
}

TEST_F(CatalogueBulbLensesTest, BulbPassesItsPoints)
{
    const auto o = BuildOutline(esfGluehbirne);
    const TGPPointF points[] = {{0.339f, 0.955f}, {0.3f, 0.928f},   {0.339f, 0.899f}, {0.3f, 0.868f},
                                {0.339f, 0.834f}, {0.3f, 0.8f},     {0.339f, 0.766f}, {0.283f, 0.703f},
                                {0.23f, 0.652f},  {0.166f, 0.594f}, {0.051f, 0.473f}, {0, 0.36f},
                                {0.037f, 0.231f}, {0.14f, 0.117f},  {0.3f, 0.032f},   {0.499f, 0},
                                {0.695f, 0.029f}, {0.861f, 0.11f},  {0.964f, 0.22f},  {1, 0.344f},
                                {1, 0.36f},       {0.949f, 0.475f}, {0.829f, 0.596f}, {0.794f, 0.626f},
                                {0.762f, 0.654f}, {0.706f, 0.701f}, {0.653f, 0.762f}, {0.684f, 0.8f},
                                {0.653f, 0.832f}, {0.684f, 0.868f}, {0.653f, 0.899f}, {0.684f, 0.928f},
                                {0.653f, 0.955f}, {0.607f, 0.986f}, {0.492f, 1},      {0.384f, 0.986f}};
    ASSERT_EQ(o->PartCount(), 36);
    for (int i = 0; i < 36; ++i)
        EXPECT_TRUE(SamePointBits(o->Part(i)->Ps(), points[i])) << "part " << i;
    EXPECT_EQ(o->Part(19)->PartType(), pptLine);
    ExpectReachesEverySide(AllPoints(*o));
}

// The left side of the flat segment wraps from the last part over the start to part 0, so
// warped text follows the whole arc as one line.
TEST_F(CatalogueBulbLensesTest, TextBentIntoTheSegmentFollowsItsArc)
{
    const TGPRectF target{0, 0, 100, 100};
    const TShapePath out = WarpedRectangle(esfForm14, target);
    ASSERT_GT(out.Count(), 8);
    const std::vector<TGPPointF> arc = Scaled(Flattened(*BuildOutline(esfForm14)), 100);
    float minX = 100;
    for (const TGPPointF &p : out.Points()) {
        EXPECT_GE(p.X, -0.5f);
        EXPECT_LE(p.X, 50.5f);
        EXPECT_GE(p.Y, 12.5f);
        EXPECT_LE(p.Y, 87.5f);
        minX = std::min(minX, p.X);
        // Every warped point lies on the outline: on the arc or on the flat side.
        EXPECT_LT(DistanceToPolygon(p, arc), 1.0) << p.X << "," << p.Y;
    }
    EXPECT_NEAR(minX, 0, 0.5f);
}

TEST_F(CatalogueBulbLensesTest, TextBentIntoTheLensesFollowsTheirEdges)
{
    for (TGPExtShapeForm form : {esfForm11, esfForm16, esfForm17}) {
        SCOPED_TRACE(int(form));
        const TShapePath out = WarpedRectangle(form, TGPRectF{0, 0, 100, 100});
        const std::vector<TGPPointF> outline = Scaled(Flattened(*BuildOutline(form)), 100);
        ASSERT_GT(out.Count(), 8);
        for (const TGPPointF &p : out.Points())
            EXPECT_LT(DistanceToPolygon(p, outline), 1.0) << p.X << "," << p.Y;
    }
}

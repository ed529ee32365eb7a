#include "ShapeCatalogue1.h"

#include "GdiPExtDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float Tol = 1e-5f;

class ShapeCatalogue1Test : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }

    static std::unique_ptr<TGPExtPolygon> Build(int Form, float Alter = 0.2f)
    {
        return std::make_unique<TGPExtPolygon>(nullptr, static_cast<TGPExtShapeForm>(Form), Alter, Alter, Alter,
                                               Alter);
    }
};

bool Near(const TGPPointF &A, const TGPPointF &B)
{
    return std::fabs(A.X - B.X) < Tol && std::fabs(A.Y - B.Y) < Tol;
}

// Twice the area enclosed by the flattened outline, positive when it runs clockwise on a
// y-down screen.
double SignedArea(const TGPExtPolygon &Outline)
{
    TShapePath flat = Outline.Path();
    flat.Flatten(0.0005f);
    const auto &p = flat.Points();
    double sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const TGPPointF &a = p[i], &b = p[(i + 1) % p.size()];
        sum += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return sum;
}

bool IsPlainRectangle(const TGPExtPolygon &Outline)
{
    if (Outline.PartCount() != 4)
        return false;
    const TGPPointF corners[] = {GpPt(0, 0), GpPt(1, 0), GpPt(1, 1), GpPt(0, 1)};
    for (int i = 0; i < 4; ++i)
        if (Outline.Part(i)->PartType() != pptLine || !Near(Outline.Part(i)->Ps(), corners[i]))
            return false;
    return true;
}

std::vector<int> CatalogueValues()
{
    std::vector<int> values;
    for (int v = esfRectangle; v <= esfPfeilL; ++v)
        if (v != esfSternSymbol1)
            values.push_back(v);
    return values;
}

} // namespace

TEST_F(ShapeCatalogue1Test, EveryEntryIsClosedClockwiseWithValidEdgesAndText)
{
    const std::vector<int> values = CatalogueValues();
    ASSERT_EQ(values.size(), 157u);
    for (int v : values) {
        SCOPED_TRACE(::testing::Message() << "shape " << v);
        const auto o = Build(v);
        const int n = o->PartCount();
        ASSERT_GT(n, 0);

        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(Near(o->Part(i)->Pe(), o->Part((i + 1) % n)->Ps())) << "gap after part " << i;
            EXPECT_NE(o->Part(i)->PartType(), pptCurve);
        }
        EXPECT_GT(SignedArea(*o), 0.01);

        // Only values 1 and 126 are the rectangle; every other number has its own builder.
        if (v != esfRectangle) {
            EXPECT_FALSE(IsPlainRectangle(*o));
        }

        const TIntegerDynArray *edges[] = {&o->TLParts(), &o->RLParts(), &o->BLParts(), &o->LLParts()};
        for (const TIntegerDynArray *edge : edges)
            for (int32_t i : *edge)
                EXPECT_TRUE(i >= 0 && i < n) << "edge index " << i;
        const bool horz = o->DeformKind() == edkHorz || o->DeformKind() == edkBoth;
        const bool vert = o->DeformKind() == edkVert || o->DeformKind() == edkBoth;
        if (v != esfRectangle) {
            EXPECT_EQ(horz, !o->TLParts().empty());
            EXPECT_EQ(horz, !o->BLParts().empty());
            EXPECT_EQ(vert, !o->RLParts().empty());
            EXPECT_EQ(vert, !o->LLParts().empty());
        }

        const TGPRectF &r = o->InnerRect();
        EXPECT_GT(r.Width, 0.01f);
        EXPECT_GT(r.Height, 0.01f);
        EXPECT_GE(r.X, -Tol);
        EXPECT_GE(r.Y, -Tol);
        EXPECT_LE(r.X + r.Width, 1 + Tol);
        EXPECT_LE(r.Y + r.Height, 1 + Tol);

        const TGPRectF &b = o->Bounds();
        EXPECT_GE(b.X, -0.2f);
        EXPECT_GE(b.Y, -0.2f);
        EXPECT_LE(b.X + b.Width, 1.2f);
        EXPECT_LE(b.Y + b.Height, 1.2f);
    }
}

TEST_F(ShapeCatalogue1Test, PartCounts)
{
    const struct {
        int Form;
        int Parts;
    } cases[] = {{esfRectangle, 4},    {esfKreuzRund, 16},   {esfStern60, 120},    {esfSaegeblatt40, 160},
                 {esfRoundRect, 8},    {esfRoundRect1, 6},   {esfZwoelfeck, 12},   {esfStern03, 6},
                 {esfZahnrad8, 32},    {esfSternSymbol2R, 14}, {esfSternSymbol2L, 14}, {esfMalteserKreuz, 16},
                 {esfZickZack5, 10},   {esfPfeilL, 7}};
    for (const auto &c : cases)
        EXPECT_EQ(Build(c.Form)->PartCount(), c.Parts) << "shape " << c.Form;
}

TEST_F(ShapeCatalogue1Test, InnerRectangles)
{
    const struct {
        int Form;
        float X1, Y1, X2, Y2;
    } cases[] = {
        {esfEllipse, 0.146447f, 0.146447f, 0.853553f, 0.853553f},
        {esfRectangle, 0, 0, 1, 1},
        {esfRaute, 0.25f, 0.25f, 0.75f, 0.75f},
        {esfSechseckH, 0.25f, 0.066987f, 0.75f, 0.933013f},
        {esfSechseckV, 0.066987f, 0.25f, 0.933013f, 0.75f},
        {esfAchteckR, 0.173359f, 0.173359f, 0.826641f, 0.826641f},
        {esfAchteckU, 0.1f, 0.1f, 0.9f, 0.9f},
        {esfZehneck, 0.206107f, 0.095492f, 0.793893f, 0.904508f},
        {esfZwoelfeck, 0.158494f, 0.158494f, 0.841506f, 0.841506f},
        {esfSpitzeO, 0.283494f, 0.375f, 0.716506f, 0.75f},
        {esfSpitzeR, 0.25f, 0.283494f, 0.625f, 0.716506f},
        {esfSpitzeU, 0.283494f, 0.25f, 0.716506f, 0.625f},
        {esfSpitzeL, 0.375f, 0.283494f, 0.75f, 0.716506f},
        {esfHalbkreisU, 0.146447f, 0.5f, 0.853553f, 0.853553f},
        {esfSternSymbol2R, 0.21f, 0.41f, 0.59f, 0.70f},
        {esfSternSymbol2L, 0.4f, 0.41f, 0.79f, 0.70f},
        {esfKreuzRund, 0.165f, 0.33f, 0.835f, 0.67f},
        {esfDreieckO, 0.25f, 0.5f, 0.75f, 1},
        // From the edges: the text keeps clear of the innermost point of each listed edge.
        {esfTrapezR, 0, 0.25f, 1, 0.75f},
        {esfDoppelpfeilR, 0.25f, 0, 0.75f, 1},
        {esfTrog2O, 0, 0.4f, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.Form);
        const TGPRectF r = Build(c.Form)->InnerRect();
        EXPECT_NEAR(r.X, c.X1, Tol);
        EXPECT_NEAR(r.Y, c.Y1, Tol);
        EXPECT_NEAR(r.X + r.Width, c.X2, Tol);
        EXPECT_NEAR(r.Y + r.Height, c.Y2, Tol);
    }
}

TEST_F(ShapeCatalogue1Test, GeneratedStarRunsThroughItsPoints)
{
    const auto o = Build(esfStern05);
    EXPECT_FLOAT_EQ(o->Dellung(), 0.7f);
    const TGPPointF expected[] = {{0.5f, 0},          {0.646946f, 0.297746f}, {0.975528f, 0.345491f},
                                  {0.737764f, 0.577254f}, {0.793893f, 0.904508f}, {0.5f, 0.75f},
                                  {0.206107f, 0.904508f}, {0.262236f, 0.577254f}, {0.024472f, 0.345491f},
                                  {0.353054f, 0.297746f}};
    ASSERT_EQ(o->PartCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(o->Part(i)->PartType(), pptLine);
        EXPECT_NEAR(o->Part(i)->Ps().X, expected[i].X, Tol) << i;
        EXPECT_NEAR(o->Part(i)->Ps().Y, expected[i].Y, Tol) << i;
    }
}

// Part kinds are stored with the shape, so a wrong kind is a wrong file.
TEST_F(ShapeCatalogue1Test, PartKindsAndPoints)
{
    const struct {
        int Form;
        int Part;
        TGPPolyPartType Kind;
        float PsX, PsY, PeX, PeY;
    } cases[] = {
        {esfRectangle, 2, pptLine, 1, 1, 0, 1},
        {esfAchteckU, 0, pptBezier3, 0.2f, 0, 0.8f, 0},
        {esfRaute, 0, pptBezier3, 0.5f, 1, 0, 0.5f},
        {esfEllipse, 0, pptBezier4, 0.5f, 0, 1, 0.5f},
        {esfFahne1, 2, pptBezier4, 1, 1, 0, 0.9f},
        {esfZickZack1, 3, pptBezier3, 1, 0, 1, 0.8f},
        {esfZickZack1, 4, pptLine, 1, 0.8f, 0.67f, 1},
        {esfGekruemmt1, 2, pptBezier3, 1, 0.9f, 0, 0.9f},
        {esfHalbkreisU, 2, pptBezier3, 0, 0.5f, 1, 0.5f},
        {esfKreuzKonvex, 1, pptBezier4, 0.67f, 0, 1, 0.33f},
        {esfEisernesKreuz, 0, pptBezier3, 0.4f, 0.4f, 0.3f, 0},
        {esfSternSymbol2L, 13, pptLine, 0.487f, 0.718f, 0, 0.609f},
        {esfEckeUR, 2, pptBezier3, 0, 1, 1, 0},
        {esfPfeilO, 6, pptBezier3, 0.25f, 0.5f, 0, 0.5f},
        {esfSpitzeO, 0, pptBezier3, 0.5f, 0, 0.933013f, 0.75f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.Form << " part " << c.Part);
        const auto o = Build(c.Form);
        ASSERT_LT(c.Part, o->PartCount());
        const TGPPolyBasisPart *p = o->Part(c.Part);
        EXPECT_EQ(p->PartType(), c.Kind);
        EXPECT_TRUE(Near(p->Ps(), GpPt(c.PsX, c.PsY)));
        EXPECT_TRUE(Near(p->Pe(), GpPt(c.PeX, c.PeY)));
    }
}

TEST_F(ShapeCatalogue1Test, EdgeListsFollowTheOutline)
{
    const auto kreuz = Build(esfKreuz);
    EXPECT_EQ(kreuz->DeformKind(), edkHorz);
    EXPECT_EQ(kreuz->TLParts(), (TIntegerDynArray{10, 0, 2}));
    EXPECT_EQ(kreuz->BLParts(), (TIntegerDynArray{4, 6, 8}));
    const auto rund = Build(esfKreuzRund);
    EXPECT_EQ(rund->TLParts(), (TIntegerDynArray{13, 14, 0, 1, 3, 4}));
    EXPECT_EQ(rund->BLParts(), (TIntegerDynArray{5, 6, 8, 9, 11, 12}));
    const auto round = Build(esfRoundRect);
    EXPECT_EQ(round->DeformKind(), edkBoth);
    EXPECT_EQ(round->TLParts(), (TIntegerDynArray{7, 0, 1}));
    EXPECT_EQ(round->LLParts(), (TIntegerDynArray{5, 6, 7}));
    const auto arrow = Build(esfPfeilR);
    EXPECT_EQ(arrow->DeformKind(), edkNone);
}

// With no alter value the bent sides come out straight; with 20 per cent the concave
// controls lie 0.1 inside the box and the convex sides end 0.1 inside the corners.
TEST_F(ShapeCatalogue1Test, BentSidesFollowTheAlterValues)
{
    for (int v = esfRectHKoncav; v <= esfRectKonvex; ++v) {
        SCOPED_TRACE(::testing::Message() << "shape " << v);
        const auto flat = Build(v, 0);
        EXPECT_NEAR(flat->Bounds().Width, 1, 1e-3);
        EXPECT_NEAR(flat->Bounds().Height, 1, 1e-3);
        EXPECT_NEAR(flat->InnerRect().Width, 1, 1e-3);
        EXPECT_NEAR(flat->InnerRect().Height, 1, 1e-3);
    }
    const auto koncav = Build(esfRectKoncav);
    const auto *top = static_cast<const TGPPolyBezier3Part *>(koncav->Part(0));
    const auto *left = static_cast<const TGPPolyBezier3Part *>(koncav->Part(3));
    EXPECT_TRUE(Near(top->SP(), GpPt(0.5f, 0.1f)));
    EXPECT_TRUE(Near(left->SP(), GpPt(0.1f, 0.5f)));
    const auto konvex = Build(esfRectHKonvex);
    EXPECT_TRUE(Near(konvex->Part(0)->Ps(), GpPt(0.1f, 0)));
    EXPECT_TRUE(Near(konvex->Part(0)->Pe(), GpPt(0.9f, 0)));
}

TEST_F(ShapeCatalogue1Test, NumbersWithoutABuilderStayTheRectangle)
{
    for (int v : {int(esfUserForm), int(esfSternSymbol1), 439, 500}) {
        const auto o = Build(v);
        EXPECT_TRUE(IsPlainRectangle(*o)) << v;
    }
}

// The handles of a text path lie on the rectangle each text-carrying kind lays its text out in:
// drawn there in the editing view and found there by the mouse, for shapes, forms and QR codes
// as for the plain text field.

#include "CZN_FeldQRCode.h"
#include "CZN_FeldText.h"
#include "FeldForm.h"
#include "FeldShape.h"

#include "FieldsTestSupport.h"
#include "ShapeFieldEnvironment.h"
#include "TextInfo.h"

#include <functional>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ShapeFieldEnvironment);

constexpr TCursor CR_MOVECTRLPTR = 204;
constexpr TCursor CR_VERTCTRLPTR = 205;
constexpr float FieldX = 50, FieldY = 50, FieldW = 300, FieldH = 160;

class TextPathHandlesTest : public FieldPaintTest
{
protected:
    void SetUp() override
    {
        FieldPaintTest::SetUp();
        Surface(400, 260);
        // At 500 % the mouse finds a point within 10 units.
        View.ZoomValue = 500;
    }

    TCountingView View;
};

struct TKind
{
    const char *Name;
    std::function<std::unique_ptr<TFeldTextBasis>(TLayoutBereich *)> Make;
};

template <class F> std::unique_ptr<F> Made(TLayoutBereich *Bereich)
{
    return std::make_unique<F>(Bereich, nullptr, FieldX, FieldY);
}

TEST_F(TextPathHandlesTest, HandlesLieOnTheRectangleTheTextIsLaidOutIn)
{
    const TKind kinds[] = {
        {"text field", [](TLayoutBereich *B) { return Made<TFeldText>(B); }},
        {"shape", [](TLayoutBereich *B) { return Made<TFeldShape>(B); }},
        {"star form",
         [](TLayoutBereich *B) {
             auto f = Made<TFeldForm>(B);
             f->SetFormType(ftSternPoly);
             return f;
         }},
        {"raised board",
         [](TLayoutBereich *B) {
             auto f = Made<TFeldForm>(B);
             f->SetFormType(ftErhTafel);
             f->SetRahmenBreite(30);
             return f;
         }},
        {"QR code",
         [](TLayoutBereich *B) {
             auto f = Made<TFeldQRCode>(B);
             f->SetInhalt(qriURL);
             f->SetURL(QStringLiteral("https://zovan.de"));
             return f;
         }},
    };
    const TGPPointF c{FieldX + FieldW / 2, FieldY + FieldH / 2};
    for (const TKind &kind : kinds) {
        SCOPED_TRACE(kind.Name);
        Image.fill(Qt::white);
        std::unique_ptr<TFeldTextBasis> f = kind.Make(Bereich.get());
        Place(*f, FieldW, FieldH);
        f->SetText(QStringLiteral("Bogen"));
        TTextInfo &t = *f->TextInfo();
        t.SetTextRichtung(trGeschwungen);
        t.SetTextPfadTyp(tptKurve);
        t.SetCurvePts({{0, 0}, {0.5f, 1}, {1, 0}});
        PaintOnce(*f);
        // Where the kind laid its text out, about the field's centre.
        const TGPRectF T = f->TextRect();
        ASSERT_GT(T.Width, 20);
        ASSERT_GT(T.Height, 20);
        const TGPPointF first{c.X + T.X, c.Y + T.Y};
        const TGPPointF inner{c.X + T.X + T.Width / 2, c.Y + T.Y + T.Height};

        Image.fill(Qt::white);
        {
            TMyGraphics g(&Image, false, true);
            f->DrawEditTextPath(g, 10, false);
        }
        // The end point's diamond and the inner point's disc, both black.
        EXPECT_TRUE(Near(At(int(first.X), int(first.Y + 2)), 0, 0, 0, 60));
        EXPECT_TRUE(Near(At(int(inner.X + 2), int(inner.Y - 2)), 0, 0, 0, 60));

        f->SetPreview(&View);
        EXPECT_EQ(f->EditTextPathMouseMove(first, false, false), CR_VERTCTRLPTR);
        EXPECT_EQ(f->EditTextPathMouseMove(inner, false, false), CR_MOVECTRLPTR);
        // Dragging the inner point moves it to where the mouse is within that rectangle.
        const TGPPointF to{c.X + T.X + T.Width / 4, c.Y + T.Y + T.Height / 2};
        f->EditTextPathPointMove(to);
        ASSERT_EQ(t.CurvePts().size(), 3u);
        EXPECT_NEAR(t.CurvePts()[1].X, 0.25f, 0.01f);
        EXPECT_NEAR(t.CurvePts()[1].Y, 0.5f, 0.01f);
        f->SetPreview(nullptr);
    }
}

} // namespace

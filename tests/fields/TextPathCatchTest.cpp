// A text path's point is caught where its handle is drawn and not beyond, at every zoom: both
// follow the preview's scale, for the text base's kinds as for the graphic text.

#include "CZN_FeldText.h"
#include "FeldGrafikText.h"

#include "GraphicFontsTestSupport.h"

#include "LayoutView.h"
#include "TextInfo.h"

#include <cmath>
#include <functional>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEnvironment);

constexpr TCursor CR_ADDCTRLPTR = 202;
constexpr TCursor CR_MOVECTRLPTR = 204;
constexpr float FieldX = 50, FieldY = 50, FieldW = 600, FieldH = 300;

// A layout window's preview at a zoom: its scale grows with the zoom as the real window's does
// (pixels per millimetre of the page on a 96 dpi screen).
class TZoomedView : public ILayoutView
{
public:
    explicit TZoomedView(int32_t Zoom) : FZoom(Zoom) {}
    int32_t Zoom() const override { return FZoom; }
    double Scale() const override { return 96.0 / 25.4 * FZoom / 100.0; }
    TGPRectF VisibleRect() const override { return TGPRectF{0, 0, 10000, 10000}; }
    void Invalidate() override {}

private:
    int32_t FZoom;
};

struct TKind
{
    const char *Name;
    std::function<std::unique_ptr<TFeldBasis>(TLayoutBereich *)> Make;
};

const TKind Kinds[] = {
    {"text field", [](TLayoutBereich *B) { return std::make_unique<TFeldText>(B, nullptr, FieldX, FieldY); }},
    {"graphic text", [](TLayoutBereich *B) { return std::make_unique<TFeldGrafikText>(B, nullptr, FieldX, FieldY); }},
};

class TextPathCatchTest : public FieldPaintTest
{
protected:
    void SetUp() override
    {
        FieldPaintTest::SetUp();
        Surface(700, 400);
    }

    // A field of the kind on a curved path of Kind through Pts, painted once, then shown in View
    // with its path drawn for editing.
    std::unique_ptr<TFeldBasis> EditedField(const TKind &K, TTextPfadTyp Kind, const std::vector<TGPPointF> &Pts,
                                            TZoomedView &View, TTextInfo *&Info)
    {
        std::unique_ptr<TFeldBasis> f = K.Make(Bereich.get());
        Place(*f, FieldW, FieldH);
        auto *text = dynamic_cast<TFeldTextBasis *>(f.get());
        Info = text ? text->TextInfo() : dynamic_cast<TFeldGrafikText *>(f.get())->TextInfo();
        Info->SetTextRichtung(trGeschwungen);
        Info->SetTextPfadTyp(Kind);
        Info->SetCurvePts(Pts);
        Info->SetBezier3Pts({TGPPointF{0, 0.5f}, TGPPointF{0.5f, 0.2f}, TGPPointF{1, 0.5f}});
        PaintOnce(*f);
        f->SetPreview(&View);
        Image.fill(Qt::white);
        TMyGraphics g(&Image, false, true);
        f->DrawEditTextPath(g, float(View.Scale()), false);
        return f;
    }

    // Where the field lays its text path out, in surface coordinates.
    static TGPRectF PathRect(TFeldBasis &f)
    {
        const TGPPointF c{FieldX + FieldW / 2, FieldY + FieldH / 2};
        TGPRectF T{-FieldW / 2, -FieldH / 2, FieldW, FieldH};
        if (auto *text = dynamic_cast<TFeldTextBasis *>(&f))
            T = text->TextRect();
        return TGPRectF{c.X + T.X, c.Y + T.Y, T.Width, T.Height};
    }

    // The point of the drawn curve nearest to the given X.
    static TGPPointF OnCurve(const TGPRectF &T, const std::vector<TGPPointF> &Pts, float X)
    {
        std::vector<TGPPointF> mapped;
        for (const TGPPointF &p : Pts)
            mapped.push_back(TGPPointF{T.X + p.X * T.Width, T.Y + p.Y * T.Height});
        TGPGraphicsPath curve;
        curve.AddCurve(mapped.data(), INT(mapped.size()));
        curve.Flatten(nullptr, 0.1f);
        std::vector<TGPPointF> flat(size_t(curve.GetPointCount()));
        curve.GetPathPoints(flat.data(), INT(flat.size()));
        TGPPointF best = flat.front();
        for (const TGPPointF &p : flat)
            if (std::abs(p.X - X) < std::abs(best.X - X))
                best = p;
        return best;
    }
};

TEST_F(TextPathCatchTest, APointIsCaughtWhereItsHandleIsDrawnAndNotBeyond)
{
    InstallFonts({});
    const std::vector<TGPPointF> pts{{0, 0.5f}, {0.5f, 0.2f}, {1, 0.5f}};
    for (const TKind &kind : Kinds)
        for (const int32_t zoom : {100, 400}) {
            SCOPED_TRACE(std::string(kind.Name) + " at " + std::to_string(zoom) + " %");
            TZoomedView view(zoom);
            TTextInfo *t = nullptr;
            std::unique_ptr<TFeldBasis> f = EditedField(kind, tptKurve, pts, view, t);
            const TGPRectF T = PathRect(*f);
            const TGPPointF inner{T.X + 0.5f * T.Width, T.Y + 0.2f * T.Height};
            // The disc's half size on this surface of one pixel per layout unit.
            const float half = float(50.0 / view.Scale());
            const int x = int(std::lround(inner.X)), y = int(std::lround(inner.Y));
            EXPECT_TRUE(Near(At(int(inner.X + half - 1.5f), y), 0, 0, 0, 60)) << half;
            // Beside it only the red path runs.
            EXPECT_FALSE(Near(At(int(inner.X + half + 2.5f), y), 0, 0, 0, 60)) << half;
            EXPECT_TRUE(White(At(x, int(inner.Y - half - 2.5f)))) << half;

            EXPECT_EQ(f->EditTextPathMouseMove(TGPPointF{inner.X + half - 1, inner.Y}, false, false), CR_MOVECTRLPTR);
            EXPECT_EQ(f->EditTextPathMouseMove(TGPPointF{inner.X, inner.Y - half + 1}, false, false), CR_MOVECTRLPTR);
            EXPECT_EQ(f->EditTextPathMouseMove(TGPPointF{inner.X + half + 2, inner.Y}, false, false), 0);
            EXPECT_EQ(f->EditTextPathMouseMove(TGPPointF{inner.X, inner.Y - half - 2}, false, false), 0);

            // Just beside the handle, on the curve, a click with adding asked for adds a point
            // there, on either side of the handle.
            for (const float side : {1.0f, -1.0f}) {
                t->SetCurvePts(pts);
                const TGPPointF near = OnCurve(T, pts, inner.X + side * (half + 3));
                const size_t before = t->CurvePts().size();
                EXPECT_EQ(f->EditTextPathMouseMove(near, true, false), CR_ADDCTRLPTR) << side;
                EXPECT_TRUE(f->EditTextPathMouseDown(near, true, false)) << side;
                EXPECT_EQ(t->CurvePts().size(), before + 1) << side;
                // The middle point is where it was.
                EXPECT_TRUE(std::find_if(t->CurvePts().begin(), t->CurvePts().end(), [](const TGPPointF &p) {
                                return p.X == 0.5f && p.Y == 0.2f;
                            }) != t->CurvePts().end());
            }
            f->SetPreview(nullptr);
        }
}

// With the add or delete key held over a Bezier path, a press on its control point or beside it
// leaves the hidden free curve alone and the point can still be dragged.
TEST_F(TextPathCatchTest, KeysHeldOverABezierPathChangeNoPoints)
{
    InstallFonts({});
    const std::vector<TGPPointF> curve{{0, 0.5f}, {0.25f, 0.2f}, {0.5f, 0.2f}, {0.75f, 0.8f}, {1, 0.5f}};
    for (const TKind &kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        TZoomedView view(100);
        TTextInfo *t = nullptr;
        std::unique_ptr<TFeldBasis> f = EditedField(kind, tptBezier3, curve, view, t);
        const TGPRectF T = PathRect(*f);
        const TGPPointF p1{T.X + 0.5f * T.Width, T.Y + 0.2f * T.Height};
        for (const bool add : {false, true}) {
            EXPECT_EQ(f->EditTextPathMouseMove(p1, add, !add), CR_MOVECTRLPTR) << add;
            EXPECT_FALSE(f->EditTextPathMouseDown(p1, add, !add)) << add;
            EXPECT_EQ(t->CurvePts().size(), curve.size()) << add;
        }
        // Beside the handle on the hidden curve's second point.
        const TGPPointF hidden{T.X + 0.25f * T.Width, T.Y + 0.2f * T.Height};
        f->EditTextPathMouseMove(hidden, true, false);
        EXPECT_FALSE(f->EditTextPathMouseDown(hidden, true, false));
        EXPECT_EQ(t->CurvePts().size(), curve.size());
        // The drag after the press moves the Bezier point.
        f->EditTextPathMouseMove(p1, false, true);
        f->EditTextPathPointMove(TGPPointF{p1.X, p1.Y + 0.1f * T.Height});
        EXPECT_NEAR(t->Bezier3Pts()[1].Y, 0.3f, 0.01f);
        f->SetPreview(nullptr);
    }
}

} // namespace

#include "FeldForm.h"

#include "../document/FelderBasisTestSupport.h"
#include "EditState.h"
#include "Felder.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GPEnvelopeText.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "ProgressLine.h"
#include "SchriftInfo.h"
#include "TextInfo.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

QByteArray Written(const TFeldBasis &f)
{
    return WrittenBy([&](TWriter &w) { f._Write(w); });
}

bool Near(QRgb c, int r, int g, int b, int tol = 40)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

std::vector<TGPPointF> PointsOf(const TGPGraphicsPath *Path)
{
    TGPGraphicsPath copy(Path);
    std::vector<TGPPointF> pts(static_cast<size_t>(copy.GetPointCount()));
    if (!pts.empty())
        copy.GetPathPoints(pts.data(), static_cast<INT>(pts.size()));
    return pts;
}

int FigureCount(const TGPGraphicsPath *Path)
{
    TGPGraphicsPath copy(Path);
    std::vector<BYTE> types(static_cast<size_t>(copy.GetPointCount()));
    if (!types.empty())
        copy.GetPathTypes(types.data(), static_cast<INT>(types.size()));
    int n = 0;
    for (BYTE t : types)
        n += (t & PathPointTypePathTypeMask) == PathPointTypeStart;
    return n;
}

bool AllFinite(const TGPGraphicsPath *Path)
{
    for (const TGPPointF &p : PointsOf(Path))
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    return true;
}

// Every point of Inner (flattened) lies in Outer, filled by winding. Each point is probed a hair
// beside itself, off the rows of Outer's vertices, where the containment test counts crossings.
bool Inside(const TGPGraphicsPath *Inner, const TGPGraphicsPath *Outer)
{
    TGPGraphicsPath in(Inner);
    in.Flatten(nullptr, 0.25f);
    TGPGraphicsPath out(Outer);
    out.SetFillMode(FillModeWinding);
    const std::vector<TGPPointF> pts = PointsOf(&in);
    if (pts.empty())
        return false;
    for (const TGPPointF &p : pts)
        if (!out.IsVisible(TGPPointF{p.X + 0.0137f, p.Y + 0.0071f}))
            return false;
    return true;
}

const TGPRectF Rect200x100{-100, -50, 200, 100};

// Whether a glyph of Glyphs stands in the strip: a point of its outline inside the strip's
// length, in the upper half of a line step above its baseline, where the line's letters are
// and those of the lines above and below are not.
bool HoldsAGlyph(const std::vector<TGPPointF> &Glyphs, const TBTStrip &Strip, float Step)
{
    return std::any_of(Glyphs.begin(), Glyphs.end(), [&](const TGPPointF &p) {
        return p.X > Strip.m_x && p.X < Strip.m_x + Strip.m_len && p.Y > Strip.m_y - Step / 2 && p.Y < Strip.m_y;
    });
}

class FeldFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        OutlineView = false;
        SetProgressLine(&Steps);
        Bereich = MakeBereich(0, 0, 300, 200, 0, 0, 0, 0);
        Feld = NewForm(50, 50, 200, 100);
    }
    void TearDown() override
    {
        OutlineView = false;
        ResetEditState();
        SetProgressLine(nullptr);
    }
    std::unique_ptr<TFeldForm> NewForm(float X, float Y, float W, float H)
    {
        auto f = std::make_unique<TFeldForm>(Bereich.get(), nullptr, X, Y);
        f->SetWidth(W);
        f->SetHeight(H);
        f->SetIstNeu(false);
        f->EndChanging();
        return f;
    }
    QImage Painted(TFeldBasis &f)
    {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        TMyGraphics g(&image, false, true);
        OutputMode = true;
        f.Paint(g);
        OutputMode = false;
        return image;
    }
    // Big dark glyphs in the field's own font.
    static void GiveText(TFeldTextBasis &f, const char *Text)
    {
        f.SetUseParentFont(false);
        f.DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        f.DefinedFontInfo()->SetSize(60);
        f.SetText(QString::fromLatin1(Text));
    }

    QuietProgressLine Steps;
    std::unique_ptr<TLayoutBereich> Bereich;
    std::unique_ptr<TFeldForm> Feld;
};

} // namespace

TEST_F(FeldFormTest, NewFieldHasTheDocumentedDefaults)
{
    EXPECT_EQ(Feld->FeldType(), ftForm);
    EXPECT_EQ(Feld->FormType(), ftRechteck);
    EXPECT_EQ(Feld->RundungG(), 100);
    EXPECT_EQ(Feld->Ecken(), 5);
    EXPECT_EQ(Feld->Schaerfe(), 50);
    EXPECT_FLOAT_EQ(Feld->Abrundung(), 0.2f);
    EXPECT_TRUE(Feld->DoOuterFill());
    EXPECT_FLOAT_EQ(Feld->OuterFill()->LineWidth(), 3.0f);
    EXPECT_TRUE(Feld->InnerFill()->DoFill());
    EXPECT_EQ(Feld->GetTypName(), QStringLiteral("Rechteck"));
}

TEST_F(FeldFormTest, NewFieldPaintsARedOutlinedVerticalGreenBlend)
{
    const QImage image = Painted(*Feld);
    EXPECT_TRUE(Near(image.pixel(150, 51), 255, 0, 0)) << std::hex << image.pixel(150, 51);
    EXPECT_TRUE(Near(image.pixel(150, 56), 0, 250, 0)) << std::hex << image.pixel(150, 56);
    EXPECT_TRUE(Near(image.pixel(150, 144), 0, 133, 0)) << std::hex << image.pixel(150, 144);
    EXPECT_TRUE(Near(image.pixel(150, 160), 255, 255, 255));
}

TEST_F(FeldFormTest, KindNamesAndChooserList)
{
    const struct
    {
        TFormType Type;
        const char16_t *Name;
    } cases[] = {{ftRoundRect, u"Abgr. Rechteck"},
                 {ftSternWeihn, u"Weihnachststern"},
                 {ftErhTafel, u"Erhöhte Tafel"},
                 {ftStern3D, u"3D-Stern"}};
    for (const auto &c : cases) {
        Feld->SetFormType(c.Type);
        EXPECT_EQ(Feld->GetTypName(), QString::fromUtf16(c.Name));
    }
    const std::vector<TFormTypeItem> list = FillFormTypeList();
    ASSERT_EQ(list.size(), 22u);
    EXPECT_EQ(list[1].Name, QStringLiteral("Abgerundestes Rechteck"));
    EXPECT_EQ(list[11].FormType, ftSternAbger);
    EXPECT_EQ(list[13].Name, QStringLiteral("Weihnachststern"));
    EXPECT_EQ(list[21].FormType, ftDiagStreifen);
    for (const TFormTypeItem &item : list)
        EXPECT_NE(item.FormType, ftStern3D);
}

TEST_F(FeldFormTest, OutlineViewShowsTheKindName)
{
    // The name is drawn in blue on the grey placeholder; another kind name draws other pixels.
    OutlineView = true;
    auto count = [&](TFormType Type) {
        Feld->SetFormType(Type);
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        TMyGraphics g(&image, false, true);
        Feld->Paint(g);
        int blue = 0;
        for (int y = 50; y < 150; ++y)
            for (int x = 50; x < 250; ++x)
                blue += qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 60;
        return blue;
    };
    const int a = count(ftRoundRect);
    const int b = count(ftSternWeihn);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
}

TEST_F(FeldFormTest, AngleQuadrantTable)
{
    const int cases[][2] = {{45, 0},  {46, 1},  {135, 1}, {136, 2}, {225, 2},  {226, 3},
                            {315, 3}, {316, 0}, {-45, 0}, {-46, 3}, {-135, 3}, {-136, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(AngleQuadrant(c[0]), c[1]) << c[0];
}

TEST_F(FeldFormTest, GeometryOnA200By100Rect)
{
    Feld->SetDoOuterFill(false);
    Feld->SetAbstand(0);
    auto first = [&](TFormType Type) {
        Feld->SetFormType(Type);
        Feld->BuildPaths(Rect200x100);
        return PointsOf(Feld->FormPath());
    };
    // Bevels of 10 mm meet at the centre lines.
    Feld->SetRundungG(100);
    std::vector<TGPPointF> p = first(ftAchteck);
    ASSERT_EQ(p.size(), 8u);
    EXPECT_FLOAT_EQ(p[0].X, -100);
    EXPECT_FLOAT_EQ(p[0].Y, 0);
    EXPECT_FLOAT_EQ(p[1].X, 0);
    EXPECT_FLOAT_EQ(p[1].Y, -50);
    // The standing hexagon's slopes stop at the centre.
    p = first(ftSechseckV);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_FLOAT_EQ(p[1].X, 100);
    EXPECT_FLOAT_EQ(p[1].Y, 0);
    EXPECT_FLOAT_EQ(p[2].Y, 0);
    // Rounding radii are not limited: the first arc begins a whole radius below the top.
    p = first(ftRoundRect);
    ASSERT_FALSE(p.empty());
    EXPECT_NEAR(p[0].X, -100, 0.01);
    EXPECT_NEAR(p[0].Y, 50, 0.01);
    // An absolute notch above half the shorter side is 45 percent of it.
    Feld->SetRelativ(false);
    Feld->SetRundungG(60);
    p = first(ftKreuz1);
    ASSERT_EQ(p.size(), 12u);
    EXPECT_FLOAT_EQ(p[0].X, -55);
    EXPECT_FLOAT_EQ(p[0].Y, -50);
    Feld->SetRundungG(40);
    EXPECT_FLOAT_EQ(first(ftKreuz1)[0].X, -60);
}

TEST_F(FeldFormTest, StarIsOneLineForOddPointsAndTwoPolygonsForEven)
{
    Feld->SetFormType(ftStern);
    Feld->SetEcken(5);
    Feld->BuildPaths(Rect200x100);
    EXPECT_EQ(FigureCount(Feld->FormPath()), 1);
    EXPECT_EQ(PointsOf(Feld->FormPath()).size(), 5u);
    Feld->SetEcken(6);
    Feld->BuildPaths(Rect200x100);
    EXPECT_EQ(FigureCount(Feld->FormPath()), 2);
    EXPECT_EQ(PointsOf(Feld->FormPath()).size(), 6u);
}

TEST_F(FeldFormTest, StripeTextTurnsByItsCornerWhateverTheStoredAngle)
{
    Feld->SetFormType(ftDiagStreifen);
    Feld->SetDStrWinkel(30);
    const struct
    {
        TFormDStrPos Pos;
        float Turn;
    } cases[] = {{fdspObenLinks, 45}, {fdspObenRechts, -45}, {fdspUntenLinks, -45}, {fdspUntenRechts, 45}};
    for (const auto &c : cases) {
        Feld->SetDStrPosition(c.Pos);
        Feld->BuildPaths(Rect200x100);
        EXPECT_FLOAT_EQ(Feld->TxtRotate(), c.Turn) << int(c.Pos);
        // The band is always at 45 degrees: its four corners lie on two lines of x + y or x - y.
        const std::vector<TGPPointF> p = PointsOf(Feld->FormPath());
        ASSERT_EQ(p.size(), 4u);
        const float sign = c.Pos == fdspObenLinks || c.Pos == fdspUntenRechts ? 1.0f : -1.0f;
        std::vector<float> v;
        for (const TGPPointF &q : p)
            v.push_back(q.X + sign * q.Y);
        std::sort(v.begin(), v.end());
        EXPECT_NEAR(v[0], v[1], 0.01f) << int(c.Pos);
        EXPECT_NEAR(v[2], v[3], 0.01f) << int(c.Pos);
        EXPECT_GT(v[2] - v[0], 10.0f) << int(c.Pos);
    }
}

TEST_F(FeldFormTest, TextAreaInsideFormInsideShadowOutline)
{
    // A 0.3 mm line and 2 mm distance, on a rect that leaves the stripe room for both.
    const TGPRectF Rect{-200, -150, 400, 300};
    Feld->SetAbstand(20);
    for (int t = 0; t < FormTypeCount; ++t) {
        const auto type = static_cast<TFormType>(t);
        if (type == ftErhTafel || type == ftVertTafel || type == ftStern3D)
            continue;
        Feld->SetFormType(type);
        Feld->BuildPaths(Rect);
        EXPECT_TRUE(Inside(Feld->InnerPath(), Feld->FormPath())) << t;
        EXPECT_TRUE(Inside(Feld->FormPath(), Feld->OuterPath())) << t;
    }
}

TEST_F(FeldFormTest, Star3DPaintsNothingNotEvenTextOrShadow)
{
    Feld->SetFormType(ftStern3D);
    GiveText(*Feld, "AB");
    Feld->Schatten()->SetSchattenArt(saSchatten);
    const QImage image = Painted(*Feld);
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 300; x += 3)
            ASSERT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    // Its focus outline while sizing shows the facets.
    Feld->BuildPaths(Rect200x100);
    EXPECT_EQ(FigureCount(Feld->OuterPath()), 10);
}

TEST_F(FeldFormTest, MaskedTextShowsAsHolesAlsoInClonesAndCopies)
{
    auto holes = [&](TFeldBasis &f) {
        const QImage image = Painted(f);
        int white = 0;
        for (int y = 60; y < 140; ++y)
            for (int x = 60; x < 240; ++x)
                white += image.pixel(x, y) == 0xFFFFFFFFu;
        return white;
    };
    EXPECT_EQ(holes(*Feld), 0);
    GiveText(*Feld, "HH");
    Feld->SchriftInfo()->SetTextFuellung(tfMaske);
    const int own = holes(*Feld);
    EXPECT_GT(own, 200);
    auto clone = TFeldForm::CreateClone(Feld.get());
    auto copy = TFeldForm::CreateCopy(Feld.get(), 0, 0);
    EXPECT_NEAR(holes(*clone), own, own / 10);
    EXPECT_NEAR(holes(*copy), own, own / 10);
    // The board too, with bevels narrow enough to leave the text room.
    Feld->SetFormType(ftErhTafel);
    Feld->SetRahmenBreite(5);
    EXPECT_GT(holes(*Feld), 200);
}

// A star's text area lies in its hollow; with the text cut out of the fill every arm is still
// filled, the hollow stays empty, at every turn, on paper and on screen alike.
TEST_F(FeldFormTest, MaskedStarFillsEveryArmAndLeavesItsHollowEmpty)
{
    Bereich = MakeBereich(0, 0, 300, 300, 0, 0, 0, 0);
    const auto Star = [&](float Angle, bool Mask, const char *Text) {
        auto f = NewForm(70, 70, 160, 160);
        f->SetFormType(ftStern);
        f->SetFldAngle(Angle);
        f->UpdateWinRect();
        if (Text)
            GiveText(*f, Text);
        if (Mask)
            f->SchriftInfo()->SetTextFuellung(tfMaske);
        return f;
    };
    const auto Paint = [](TFeldBasis &f, bool Output) { return PaintOnWhite(f, 300, Output); };
    const auto Ink = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != 0xFFFFFFFFu;
        return n;
    };
    // The hollow's inscribed circle is about 24 across the centre (150, 150).
    const auto HollowInk = [](const QImage &image) {
        int n = 0;
        for (int y = 128; y <= 172; ++y)
            for (int x = 128; x <= 172; ++x)
                if ((x - 150) * (x - 150) + (y - 150) * (y - 150) <= 20 * 20)
                    n += image.pixel(x, y) != 0xFFFFFFFFu;
        return n;
    };
    for (float Angle : {0.0f, 30.0f, 90.0f, 270.0f})
        for (bool Output : {true, false}) {
            SCOPED_TRACE(::testing::Message() << Angle << (Output ? " output" : " screen"));
            auto Plain = Star(Angle, false, nullptr);
            const int Whole = Ink(Paint(*Plain, Output));
            ASSERT_GT(Whole, 5000);
            for (const char *Text : {static_cast<const char *>(nullptr), "ZOV"}) {
                SCOPED_TRACE(Text ? Text : "no text");
                auto Masked = Star(Angle, true, Text);
                const QImage image = Paint(*Masked, Output);
                EXPECT_NEAR(Ink(image), Whole, Whole / 100);
                EXPECT_EQ(HollowInk(image), 0);
            }
        }
}

// Cutting the text out of a form leaves the rest of the form as it is without the cut: no seam
// along the text area, for every kind that fills, upright and turned, on paper and on screen,
// also when the same field is painted a second time.
TEST_F(FeldFormTest, MaskedFormEqualsTheUnmaskedOneApartFromItsGlyphs)
{
    Bereich = MakeBereich(0, 0, 200, 200, 0, 0, 0, 0);
    const auto Form = [&](int Type, float Angle, bool Mask, const char *Text) {
        auto f = NewForm(20, 45, 160, 110);
        f->SetFormType(static_cast<TFormType>(Type));
        f->SetFldAngle(Angle);
        f->UpdateWinRect();
        // Boards with bevels narrow enough to leave the text room.
        f->SetRahmenBreite(10);
        if (Text) {
            GiveText(*f, Text);
            f->DefinedFontInfo()->SetSize(18);
        }
        if (Mask)
            f->SchriftInfo()->SetTextFuellung(tfMaske);
        return f;
    };
    const auto Apart = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))});
    };
    for (int t = 0; t < FormTypeCount; ++t) {
        if (t == ftStern3D)
            continue;
        for (float Angle : {0.0f, 30.0f})
            for (bool Output : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "kind " << t << " at " << Angle << (Output ? " output" : " screen"));
                auto Bare = Form(t, Angle, false, nullptr);
                auto Plain = Form(t, Angle, false, "Zov");
                auto Masked = Form(t, Angle, true, "Zov");
                const QImage bare = PaintOnWhite(*Bare, 200, Output);
                const QImage plain = PaintOnWhite(*Plain, 200, Output);
                const auto At = [](const QImage &image, int x, int y) {
                    return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
                };
                // Where the plain text shows, with a pixel around it for its anti-aliased edge.
                std::vector<bool> Glyph(200 * 200, false);
                for (int y = 1; y < 199; ++y)
                    for (int x = 1; x < 199; ++x)
                        if (At(plain, x, y) != At(bare, x, y))
                            for (int dy = -1; dy <= 1; ++dy)
                                for (int dx = -1; dx <= 1; ++dx)
                                    Glyph[static_cast<size_t>((y + dy) * 200 + x + dx)] = true;
                for (int Round = 1; Round <= 2; ++Round) {
                    const QImage masked = PaintOnWhite(*Masked, 200, Output);
                    int Seam = 0, Holes = 0;
                    for (int y = 0; y < 200; ++y)
                        for (int x = 0; x < 200; ++x) {
                            if (!Glyph[static_cast<size_t>(y * 200 + x)])
                                Seam += Apart(At(masked, x, y), At(plain, x, y)) > 2;
                            else
                                Holes += At(masked, x, y) == 0xFFFFFFFFu;
                        }
                    EXPECT_EQ(Seam, 0) << "paint " << Round;
                    // The star's text area is its hollow, too small for these letters.
                    if (t != ftStern)
                        EXPECT_GT(Holes, 20) << "paint " << Round;
                }
            }
    }
}

// The text area is the form's inside less the distance, also where the default rounding of
// 10 mm exceeds half the height of a small label and the outline crosses itself.
TEST_F(FeldFormTest, SmallRoundedRectanglesShowTheirText)
{
    Bereich = MakeBereich(0, 0, 300, 300, 0, 0, 0, 0);
    struct Case
    {
        float H;
        std::vector<float> Abstaende;
    };
    const Case cases[] = {{60, {0, 5, 10}}, {80, {0, 5, 10}}, {100, {0, 5, 10}}, {120, {0, 5}}, {150, {0}}};
    for (float W : {160.0f, 250.0f})
        for (const Case &c : cases)
            for (float Abstand : c.Abstaende) {
                SCOPED_TRACE(::testing::Message() << W << " x " << c.H << ", distance " << Abstand);
                auto f = NewForm(150 - W / 2, 150 - c.H / 2, W, c.H);
                f->SetFormType(ftRoundRect);
                f->SetAbstand(Abstand);
                GiveText(*f, "Zov");
                f->DefinedFontInfo()->SetSize(10);
                f->DefinedFontInfo()->SetColor(0xFF0000FF);
                for (int Round = 1; Round <= 2; ++Round) {
                    const QImage image = PaintOnWhite(*f, 300, true);
                    int Text = 0;
                    for (int y = 0; y < 300; ++y)
                        for (int x = 0; x < 300; ++x) {
                            const QRgb p = image.pixel(x, y);
                            Text += qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100;
                        }
                    EXPECT_GT(Text, 300) << "paint " << Round;
                }
            }
}

// Glow, oversized copy and plates stand behind the text, not held to its text area.
TEST_F(FeldFormTest, TextBackgroundsReachBeyondTheTextArea)
{
    // The text area of the 200 x 100 field at (50, 50), its line and distance in from every side,
    // with the pixels its edges touch.
    const QRect TextArea(62, 62, 176, 76);
    Feld->InnerFill()->SetDoFill(false);
    GiveText(*Feld, "HH");
    Feld->DefinedFontInfo()->SetSize(28);
    TSchriftInfo *s = Feld->SchriftInfo();
    s->SetFarbeHGGluehen(0xFF0000FF);
    s->SetFarbeHGOversized(0xFF0000FF);
    s->SetFarbeHGPolygon(0xFF0000FF);
    s->SetRelSizeHGGluehen(1.0f);
    s->SetRelSizeHGOversized(1.0f);
    s->SetRelSizeHGPolygonX(1.0f);
    s->SetRelSizeHGPolygonY(1.0f);
    for (TTextHintergrund Kind : {thGluehen, thOversized, thPolygon}) {
        SCOPED_TRACE(static_cast<int>(Kind));
        s->SetTextHG(Kind);
        const QImage image = Painted(*Feld);
        int Beyond = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                Beyond += !TextArea.contains(x, y) && qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 60;
            }
        EXPECT_GT(Beyond, 500) << Beyond;
    }
}

TEST_F(FeldFormTest, CornerCountsOutsideTheEditorsLimitsPaintFinitePaths)
{
    const int32_t few[] = {0, -7, 1, 2, 4, INT32_MIN};
    const int32_t many[] = {INT32_MAX};
    const TFormType counted[] = {ftPolygon,    ftStern,       ftSternPoly, ftStern3D,
                                 ftSternAbger, ftSternKonkav, ftSternWeihn};
    struct Case
    {
        TFormType Type;
        int32_t Ecken;
    };
    std::vector<Case> cases;
    for (TFormType t : counted) {
        for (int32_t n : few)
            cases.push_back({t, n});
        for (int32_t n : many)
            cases.push_back({t, n});
    }
    GiveText(*Feld, "A");
    Feld->Schatten()->SetSchattenArt(saSchatten);
    for (const Case &c : cases) {
        const int t = c.Type;
        const int32_t n = c.Ecken;
        Feld->SetFormType(c.Type);
        {
            Feld->SetEcken(n);
            Feld->ResetTextChars();
            Painted(*Feld);
            EXPECT_EQ(Feld->Ecken(), n);
            EXPECT_TRUE(AllFinite(Feld->OuterPath())) << t << " " << n;
            EXPECT_TRUE(AllFinite(Feld->FormPath())) << t << " " << n;
            EXPECT_TRUE(AllFinite(Feld->InnerPath())) << t << " " << n;
        }
    }
}

TEST_F(FeldFormTest, CloneAndCopyKeepBoardLines)
{
    Feld->SetFormType(ftVertTafel);
    Feld->SetTafelLinien(true);
    Feld->SetTLDicke(7);
    Feld->SetTLColor(0xFF112233);
    Feld->SetTLDashStyle(3);
    Feld->SetID(9);
    for (const auto &f : {TFeldForm::CreateClone(Feld.get()), TFeldForm::CreateCopy(Feld.get(), 10, 0)}) {
        EXPECT_EQ(f->FormType(), ftVertTafel);
        EXPECT_TRUE(f->TafelLinien());
        EXPECT_FLOAT_EQ(f->TLDicke(), 7);
        EXPECT_EQ(f->TLColor(), 0xFF112233u);
        EXPECT_EQ(f->TLDashStyle(), 3);
    }
    EXPECT_EQ(TFeldForm::CreateClone(Feld.get())->ID(), 9);
    EXPECT_EQ(TFeldForm::CreateCopy(Feld.get(), 10, 0)->ID(), 0);
}

namespace {

// The form's own values in a record, as the test sets them.
struct TFormValues
{
    TFormType Type = ftRechteck;
    int32_t Ecken = 7;
    bool TafelLinien = true;
    int32_t TLDicke = 6;
    // A TColor in the files before sub-version 13, ARGB after.
    uint32_t TLColor = 0x00332211;
    int32_t Dash = 3;
    bool Gleich = false;
    int32_t RundungH = 70;
    int32_t RundungV = 30;
    float Abrundung = 0.5f;
};

// The fill of old files with no background (kind 0): colours, the texture name, from 10 on the
// hatch, then the picture record.
QByteArray Fill12Empty(int32_t Sub)
{
    const QByteArray picture =
        Hex("08 06 00 06 00 02 00 08 02 00 08 02 00 02 00 08 02 00 09 02 00 02 00 02 00 "
            "02 00 08 08 02 00 02 00 02 32");
    if (Sub < 10)
        return Hex("02 00 02 00 02 00 02 00 06 00") + picture;
    return Hex("02 00 02 00 02 00 02 00 02 00 02 00 06 00 02 05 02 00 02 00 02 00 02 00") + picture;
}

// A form record of sub-version Sub, written value by value in that generation's order, followed
// by the integer 77 that must be left for the next reader.
QByteArray FormRecord(int32_t Sub, const TFormValues &V)
{
    TMemoryStream stream;
    TWriter w(stream);
    auto raw = [&](const QByteArray &b) { w.Write(b.constData(), b.size()); };
    auto formValues = [&] {
        w.WriteInteger(int32_t(V.Type));
        w.WriteBoolean(true); // equal sides
        w.WriteInteger(int32_t{80});
        w.WriteInteger(V.Ecken);
        w.WriteInteger(int32_t{15});
        w.WriteInteger(int32_t{40});
    };
    auto stripe = [&] {
        if (V.Type != ftDiagStreifen)
            return;
        w.WriteInteger(int32_t{fdspObenRechts});
        w.WriteInteger(int32_t{44});
        w.WriteInteger(int32_t{30});
    };
    auto board = [&](bool FloatWidth) {
        w.WriteBoolean(false); // notch absolute
        w.WriteInteger(int32_t{12});
        if (FloatWidth)
            w.WriteFloat(35.0);
        else
            w.WriteInteger(int32_t{35});
        w.WriteBoolean(false); // own bevel colours
        w.WriteInteger(int32_t{0x0000FF});
        w.WriteInteger(int32_t{0x00FF00});
        stripe();
    };
    const TFontInfo font;
    const TLineInfo line(bfColor1, 0xFF0000FF, 0xFF00FF00, 9.0f);
    const TFillInfo fill(bfVert, 0xFF101010, 0xFF202020, true, frtNone);
    if (Sub < 13) {
        // First generation of the base: no area, 100/50, 200 by 100, the turn from 8 on, the fill
        // switch of the turn from 9 on.
        w.WriteInteger(int32_t{-1});
        for (int32_t v : {100, 50, 200, 100})
            w.WriteInteger(v);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(int32_t{0});
        w.WriteInteger(int32_t{0});
        if (Sub >= 8)
            w.WriteFloat(0.0);
        if (Sub >= 9)
            w.WriteBoolean(true);
        formValues();
        if (Sub < 3) {
            w.WriteString(QStringLiteral("Arial"));
            w.WriteInteger(int32_t{12});
            w.WriteInteger(int32_t{0});
            w.WriteBoolean(true);
            w.WriteBoolean(false);
            w.WriteBoolean(false); // own font
            w.WriteString(QStringLiteral("Max"));
            w.WriteInteger(int32_t{150}); // hundredths of a millimetre
            w.WriteBoolean(true);         // word break
            w.WriteInteger(int32_t{0});
            w.WriteBoolean(V.TafelLinien);
            w.WriteInteger(V.TLDicke);
            w.WriteInteger(int32_t(V.TLColor));
            w.WriteBoolean(true);
            raw(Hex("04 00 00 FF 00 02 00 02 03"));
        } else {
            board(false);
            w.WriteString(QStringLiteral("Arial"));
            w.WriteInteger(int32_t{12});
            w.WriteInteger(int32_t{0});
            w.WriteBoolean(true);
            w.WriteBoolean(false);
            w.WriteBoolean(false);
            // Effects: none, outline off, black, the old fill.
            raw(Hex("02 00 02 00 08 02 00"));
            raw(Fill12Empty(Sub));
            w.WriteString(QStringLiteral("Max"));
            w.WriteInteger(int32_t{15});
            // Layout: alignments, word break, one line, no turn, not vertical.
            raw(Hex("02 00 02 00 09 08 02 00 08"));
            w.WriteBoolean(V.TafelLinien);
            w.WriteInteger(V.TLDicke);
            w.WriteInteger(int32_t(V.TLColor));
            if (Sub >= 10)
                w.WriteInteger(V.Dash);
            raw(Fill12Empty(Sub));
        }
    } else if (Sub < 23) {
        w.WriteInteger(int32_t{-1});
        for (double v : {100.0, 50.0, 200.0, 100.0})
            w.WriteFloat(v);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(int32_t{0});
        w.WriteInteger(int32_t{0});
        w.WriteFloat(0.0);
        w.WriteBoolean(true);
        if (Sub > 16)
            TFeldSchatten().Write(w);
        if (Sub > 17)
            w.WriteBoolean(false);
        formValues();
        board(true);
        font.Write(w);
        w.WriteBoolean(false);
        // Effects of that generation: none, outline off, black, no filled outline, a fill.
        raw(Hex("02 00 02 00 08 02 00 08"));
        TSchriftInfo().Fuellung()->Write(w);
        w.WriteString(QStringLiteral("Max"));
        w.WriteFloat(15.0);
        if (Sub >= 22) {
            w.WriteInteger(int32_t{0});
            w.WriteInteger(int32_t{0});
        } else {
            raw(Hex("02 00 02 00"));
        }
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteFloat(0.0);
        w.WriteBoolean(false); // not vertical
        w.WriteBoolean(false); // not a circle
        w.WriteInteger(int32_t{0});
        w.WriteFloat(0.0);
        w.WriteFloat(180.0);
        w.WriteBoolean(false);
        w.WriteBoolean(V.TafelLinien);
        w.WriteFloat(V.TLDicke);
        w.WriteInteger(int64_t{V.TLColor});
        w.WriteInteger(V.Dash);
        w.WriteBoolean(true);
        line.Write(w);
        w.WriteBoolean(true);
        fill.Write(w);
        if (Sub >= 16) {
            w.WriteBoolean(V.Gleich);
            w.WriteInteger(V.RundungH);
            w.WriteInteger(V.RundungV);
            for (bool b : {false, true, false, true})
                w.WriteBoolean(b);
        }
    } else {
        if (Sub >= 28)
            w.WriteInteger(int32_t{3});
        w.WriteInteger(int32_t{-1});
        for (double v : {100.0, 50.0, 200.0, 100.0})
            w.WriteFloat(v);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(int32_t{0});
        w.WriteInteger(int32_t{0});
        w.WriteFloat(0.0);
        w.WriteBoolean(true);
        TFeldSchatten().Write(w);
        w.WriteBoolean(false);
        if (Sub > 27) {
            w.WriteInteger(int32_t{0});
            w.WriteInteger(int32_t{0});
        }
        w.WriteBoolean(true);
        w.WriteBoolean(true);
        line.Write(w);
        fill.Write(w);
        font.Write(w);
        w.WriteBoolean(false);
        TSchriftInfo().Write(w);
        w.WriteString(QStringLiteral("Max"));
        w.WriteFloat(15.0);
        QByteArray layout = WrittenBy([](TWriter &lw) { TTextInfo().Write(lw); });
        // Before 28 the layout has no line height: the float after direction, alignments, two
        // switches, the turn, the new alignment switch and the justification.
        if (Sub < 28)
            layout.remove(2 + 2 + 2 + 1 + 1 + 11 + 1 + 2, 11);
        raw(layout);
        formValues();
        board(true);
        w.WriteBoolean(V.TafelLinien);
        w.WriteFloat(V.TLDicke);
        w.WriteInteger(int64_t{V.TLColor});
        w.WriteInteger(V.Dash);
        w.WriteBoolean(V.Gleich);
        w.WriteInteger(V.RundungH);
        w.WriteInteger(V.RundungV);
        for (bool b : {false, true, false, true})
            w.WriteBoolean(b);
        if (Sub >= 29)
            w.WriteFloat(V.Abrundung);
    }
    w.WriteInteger(int32_t{77});
    return stream.Bytes();
}

} // namespace

TEST_F(FeldFormTest, RecordsOfEveryGeneration)
{
    struct Case
    {
        int32_t Sub;
        TFormType Type;
    };
    const Case cases[] = {{2, ftSternPoly}, {9, ftRoundRect}, {10, ftDiagStreifen},
                          {15, ftAchteck},  {16, ftKreuz1},   {22, ftDiagStreifen},
                          {23, ftOval},     {28, ftErhTafel}, {29, ftDiagStreifen}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Sub);
        TFormValues v;
        v.Type = c.Type;
        if (c.Sub >= 13)
            v.TLColor = 0xFF332211;
        const QByteArray bytes = FormRecord(c.Sub, v);
        TFeldForm g(nullptr, nullptr, 0, 0);
        int32_t after = 0;
        {
            TLoadVersionScope scope(c.Sub < 11 ? c.Sub : 12, c.Sub);
            EXPECT_NO_THROW(ReadFrom(bytes, [&](TReader &r) {
                g._Read(r);
                after = r.ReadInteger();
            }));
        }
        EXPECT_EQ(after, 77);
        EXPECT_EQ(g.FormType(), c.Type);
        EXPECT_EQ(g.Ecken(), 7);
        EXPECT_EQ(g.Drehung(), 15);
        EXPECT_EQ(g.Text(), QStringLiteral("Max"));
        EXPECT_TRUE(g.TafelLinien());
        EXPECT_FLOAT_EQ(g.TLDicke(), 6);
        // Old files hold $BBGGRR.
        const ARGB colour = c.Sub < 13 ? 0xFF112233u : 0xFF332211u;
        EXPECT_EQ(g.TLColor(), colour);
        EXPECT_EQ(g.TLDashStyle(), c.Sub >= 10 ? 3 : 0);
        if (c.Sub >= 3) {
            EXPECT_FALSE(g.Relativ());
            EXPECT_EQ(g.RelValue(), 12);
            EXPECT_FLOAT_EQ(g.RahmenBreite(), 35);
        }
        // The stripe's integers belong to the stripe only.
        if (c.Type == ftDiagStreifen && c.Sub >= 3) {
            EXPECT_EQ(g.DStrPosition(), fdspObenRechts);
            EXPECT_EQ(g.DStrHoehe(), 44);
            EXPECT_EQ(g.DStrWinkel(), 30u);
        } else {
            EXPECT_EQ(g.DStrPosition(), fdspUntenRechts);
            EXPECT_EQ(g.DStrHoehe(), 33);
        }
        // Corner flags and separate roundings from 16.
        EXPECT_EQ(g.RundungGleich(), c.Sub < 16);
        EXPECT_EQ(g.RundungH(), c.Sub < 16 ? 200 : 70);
        EXPECT_EQ(g.EckeOL(), c.Sub < 16);
        EXPECT_TRUE(g.EckeOR());
        EXPECT_FLOAT_EQ(g.Abrundung(), c.Sub < 29 ? 0.2f : 0.5f);
        if (c.Sub < 13) {
            // The board lines were the outline of every form but the boards.
            EXPECT_TRUE(g.DoOuterFill());
            EXPECT_FLOAT_EQ(g.OuterFill()->LineWidth(), 6);
            EXPECT_EQ(g.OuterFill()->FillLine()->FillBlending()->BlendInfo().Color1(), colour);
            EXPECT_EQ(g.OuterFill()->DashStyle(), c.Sub >= 10 ? PenStyleToExtDashStyle(3) : edsSolid);
        } else {
            EXPECT_FLOAT_EQ(g.OuterFill()->LineWidth(), 9);
        }
    }
}

// Boards draw their bevels, the board lines only when switched on, and the field's outer line
// around the whole field whenever that line is on.
TEST_F(FeldFormTest, BoardsStrokeBoardLinesOnlyWhenAskedAndTheOuterLineWhenOn)
{
    for (TFormType type : {ftErhTafel, ftVertTafel}) {
        for (bool lines : {false, true}) {
            for (bool outer : {true, false}) {
                auto f = NewForm(50, 50, 200, 100);
                f->SetFormType(type);
                f->SetRahmenBreite(20);
                f->SetTafelLinien(lines);
                f->SetTLDicke(5);
                f->SetTLColor(0xFF0000FF);
                f->SetDoOuterFill(outer);
                const QImage image = Painted(*f);
                int blue = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        blue += Near(image.pixel(x, y), 0, 0, 255, 60);
                const std::string what = std::to_string(type) + (lines ? " lines" : "") + (outer ? " outer" : "");
                EXPECT_EQ(blue > 200, lines) << what << ": " << blue;
                EXPECT_EQ(Near(image.pixel(150, 51), 255, 0, 0), outer) << what << std::hex << image.pixel(150, 51);
                EXPECT_EQ(Near(image.pixel(51, 100), 255, 0, 0), outer) << what << std::hex << image.pixel(51, 100);
            }
        }
    }
}

TEST_F(FeldFormTest, BoardsOfOldFilesKeepTheirOwnOutline)
{
    TFormValues v;
    v.Type = ftVertTafel;
    v.TafelLinien = true;
    TFeldForm g(nullptr, nullptr, 0, 0);
    const bool before = g.DoOuterFill();
    {
        TLoadVersionScope scope(10, 10);
        ReadFrom(FormRecord(10, v), [&](TReader &r) { g._Read(r); });
    }
    EXPECT_EQ(g.DoOuterFill(), before);
    EXPECT_FLOAT_EQ(g.OuterFill()->LineWidth(), 3);
}

TEST_F(FeldFormTest, CurrentRecordIsByteExactAndReadsBackEqual)
{
    Feld->SetID(7);
    // The record's own part of a new form, behind the text record.
    const char *const Rect =
        "02 00 08 02 64 02 05 02 00 02 32 09 02 19 05 00 00 00 00 00 00 00 C8 04 40 09 04 C0 C0 C0 00 "
        "04 80 80 80 00 08 05 00 00 00 00 00 00 00 A0 01 40 13 00 00 FF FF 00 00 00 00 02 00 09 03 C8 00 "
        "02 64 09 09 09 09 05 00 00 00 00 00 CD CC CC FC 3F";
    const QByteArray text = WrittenBy([&](TWriter &w) { Feld->TFeldTextBasis::_Write(w); });
    const QByteArray bytes = Written(*Feld);
    EXPECT_EQ(bytes.toHex(' '), (Hex("04 05 FF 00 00") + text + Hex(Rect)).toHex(' '));

    // The stripe adds its three integers behind the bevel colours.
    Feld->SetFormType(ftDiagStreifen);
    const QByteArray stripe = Written(*Feld);
    QByteArray expected = Hex(Rect);
    expected.replace(0, 2, Hex("02 12"));
    expected.insert(Hex(Rect).indexOf(Hex("08 05 00 00 00 00 00 00 00 A0 01 40")), Hex("02 03 02 21 02 2D"));
    EXPECT_EQ(stripe.toHex(' '), (Hex("04 05 FF 00 00") + text + expected).toHex(' '));

    for (const QByteArray &record : {bytes, stripe}) {
        TFeldForm g(nullptr, nullptr, 0, 0);
        {
            TLoadVersionScope scope(12, 32);
            EXPECT_EQ(ReadFrom(record.mid(5), [&](TReader &r) { g._Read(r); }), 0);
        }
        EXPECT_EQ(Written(g).toHex(' '), record.toHex(' '));
    }
}

TEST_F(FeldFormTest, OutOfRangeFormTypeIsAReadError)
{
    QByteArray bytes = Written(*Feld).mid(5);
    const QByteArray text = WrittenBy([&](TWriter &w) { Feld->TFeldTextBasis::_Write(w); });
    bytes[text.size() + 1] = char(23);
    TFeldForm g(nullptr, nullptr, 0, 0);
    TLoadVersionScope scope(12, 32);
    EXPECT_THROW(ReadFrom(bytes, [&](TReader &r) { g._Read(r); }), EReadError);
}

TEST_F(FeldFormTest, SizingShowsTheFormsOutlineInTheEditOverlay)
{
    Feld->SetFormType(ftRaute);
    Feld->SetSelected(true);
    EditOverlay().Clear();
    Feld->DrawFocusRect(true);
    const TOverlayEntry *outline = nullptr;
    for (const TOverlayEntry &e : EditOverlay().Entries())
        if (e.Owner == Feld.get() && e.Kind == TOverlayEntry::okXorPath)
            outline = &e;
    ASSERT_NE(outline, nullptr);
    // The diamond about the field's centre (150, 100), reaching its edges.
    const QRectF box = outline->Path.boundingRect();
    EXPECT_NEAR(box.center().x(), 150, 1);
    EXPECT_NEAR(box.center().y(), 100, 1);
    EXPECT_NEAR(box.width(), 200, 4);
    EXPECT_TRUE(outline->Path.contains(QPointF(150, 100)));
    EXPECT_FALSE(outline->Path.contains(QPointF(60, 60)));
    // Shown twice, it is taken away again.
    Feld->DrawFocusRect(true);
    for (const TOverlayEntry &e : EditOverlay().Entries())
        EXPECT_FALSE(e.Owner == Feld.get() && e.Kind == TOverlayEntry::okXorPath);
    Feld->SetSelected(false);
    EditOverlay().Clear();
}


// Text poured into forms whose top narrows to a point or whose strips are all short: a strip
// too short for the character that would come next stays empty, and the text starts whole in
// the first strip that holds its first letter, not squeezed into the top.
TEST_F(FeldFormTest, EnvelopeStripsTooShortForTheirFirstCharacterStayEmpty)
{
    const QString Text = QStringLiteral("Probe Text");
    for (const TFormType type : {ftPolygon, ftSternKonkav, ftSternWeihn, ftSternPoly, ftSternAbger, ftParallel}) {
        SCOPED_TRACE(int(type));
        auto f = NewForm(0, 0, 300, 200);
        f->SetFormType(type);
        f->SetUseParentFont(false);
        f->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        f->DefinedFontInfo()->SetSize(10);
        f->TextInfo()->SetTextRichtung(trFormFuellung);
        f->SetText(Text);
        Painted(*f);

        // The strips of the text area the form has built, in the field's font.
        TGPEnvelopeText envelope(f->InnerPath(), 2.5f);
        envelope.SetFont(f->TextFont()->GetLogFont(), true);
        float step = f->TextInfo()->Zeilenhoehe();
        const TBTStrips strips = envelope.GetStrips(step);
        const float first = envelope.CharAdvance(0, Text.at(0).unicode());
        float narrowest = first;
        for (const QChar c : Text)
            if (c != u' ')
                narrowest = std::min(narrowest, envelope.CharAdvance(0, c.unicode()));
        ASSERT_TRUE(std::any_of(strips.begin(), strips.end(), [&](const TBTStrip &s) { return s.m_len < first; }))
            << "the form must have a strip too short for the first letter";

        std::vector<TGPPointF> points;
        if (f->TextPath()) {
            TGPGraphicsPath glyphs(f->TextPath());
            glyphs.Flatten(nullptr, 0.25f);
            points = PointsOf(&glyphs);
        }
        bool started = false;
        for (const TBTStrip &s : strips) {
            const bool holds = HoldsAGlyph(points, s, step);
            if (!started && holds)
                EXPECT_GE(s.m_len, first) << "the text starts in a strip at " << s.m_y << " of length " << s.m_len;
            if (s.m_len < narrowest)
                EXPECT_FALSE(holds) << "strip at " << s.m_y << " of length " << s.m_len;
            started = started || holds;
        }
    }
}

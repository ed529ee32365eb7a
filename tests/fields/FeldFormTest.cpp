#include "FeldForm.h"

#include "../document/FelderBasisTestSupport.h"
#include "EditState.h"
#include "Felder.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "ProgressLine.h"
#include "SchriftInfo.h"
#include "TextInfo.h"

#include <QElapsedTimer>
#include <QImage>

#include <climits>
#include <cmath>
#include <algorithm>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

class NoSteps : public IProgressLine
{
public:
    void OneStep() override {}
    void PaintLine(int32_t) override {}
};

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

    NoSteps Steps;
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
    } cases[] = {{ftRoundRect, u"Abgr. Rechteck"}, {ftSternWeihn, u"Weihnachststern"},
                 {ftErhTafel, u"Erhöhte Tafel"},   {ftStern3D, u"3D-Stern"}};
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
    const int cases[][2] = {{45, 0},   {46, 1},   {135, 1},  {136, 2},  {225, 2},  {226, 3},
                            {315, 3},  {316, 0},  {-45, 0},  {-46, 3},  {-135, 3}, {-136, 2}};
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

TEST_F(FeldFormTest, CornerCountsOutsideTheEditorsLimitsPaintFiniteInBoundedTime)
{
    const int32_t few[] = {0, -7, 1, 2, 4, INT32_MIN};
    const int32_t many[] = {INT32_MAX, 100};
    const TFormType counted[] = {ftPolygon, ftStern, ftSternPoly, ftStern3D};
    // The curved stars widen slowly with many points; their cases above the limit are the
    // straight ones' business of clamping, which is shared.
    const TFormType curved[] = {ftSternAbger, ftSternKonkav, ftSternWeihn};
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
    for (TFormType t : curved)
        for (int32_t n : few)
            cases.push_back({t, n});
    GiveText(*Feld, "A");
    Feld->Schatten()->SetSchattenArt(saGluehen);
    for (const Case &c : cases) {
        const int t = c.Type;
        const int32_t n = c.Ecken;
        Feld->SetFormType(c.Type);
        {
            Feld->SetEcken(n);
            Feld->ResetTextChars();
            QElapsedTimer timer;
            timer.start();
            Painted(*Feld);
            EXPECT_LT(timer.elapsed(), 5000) << t << " " << n;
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



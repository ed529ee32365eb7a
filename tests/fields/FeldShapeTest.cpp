#include "FeldShape.h"

#include "../document/FelderBasisTestSupport.h"

#include "EditState.h"
#include "Felder.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "MyGDIPOBJMatrix.h"
#include "ProgressLine.h"
#include "SchriftInfo.h"
#include "ShapeCatalogue1.h"
#include "ShapeFieldEnvironment.h"
#include "ShapePreviews.h"
#include "TextInfo.h"

#include <QImage>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ShapeFieldEnvironment);

QByteArray Written(const TFeldBasis &f)
{
    return WrittenBy([&](TWriter &w) { f._Write(w); });
}

bool Near(QRgb c, int r, int g, int b, int tol = 40)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

// The default outline's colour.
bool IsCoral(QRgb c)
{
    return Near(c, 0xFF, 0x7F, 0x50, 30);
}

// Coral on the pixel of p or one beside it (where lines meet at a sharp point).
bool CoralBeside(const QImage &image, const TGPPointF &p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (IsCoral(image.pixel(static_cast<int>(p.X) + dx, static_cast<int>(p.Y) + dy)))
                return true;
    return false;
}

// The points of the field's flattened shape outline on the picture: the field's centre at
// (150, 150), turned by its angle.
std::vector<TGPPointF> PlacedOutline(const TFeldShape &f, float Angle)
{
    TGPGraphicsPath Outline(f.FormPath());
    TGPMatrix Place;
    Place.Translate(150.0f, 150.0f);
    Place.Rotate(-Angle);
    Outline.Flatten(&Place);
    std::vector<TGPPointF> Points(static_cast<size_t>(Outline.GetPointCount()));
    Outline.GetPathPoints(Points.data(), static_cast<INT>(Points.size()));
    return Points;
}

class FeldShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        OutlineView = false;
        SetProgressLine(&Steps);
        Bereich = MakeBereich(0, 0, 300, 200, 0, 0, 0, 0);
        Feld = NewShape();
    }
    void TearDown() override
    {
        OutlineView = false;
        ResetEditState();
        SetProgressLine(nullptr);
    }
    std::unique_ptr<TFeldShape> NewShape()
    {
        auto f = std::make_unique<TFeldShape>(Bereich.get(), nullptr, 50, 50);
        f->SetWidth(200);
        f->SetHeight(100);
        f->SetIstNeu(false);
        f->EndChanging();
        return f;
    }
    // A catalogue shape 200 by 100 about (150, 150), turned; for an area of 300 by 300.
    std::unique_ptr<TFeldShape> CentredShape(int Form, float Angle)
    {
        auto f = std::make_unique<TFeldShape>(Bereich.get(), nullptr, 50, 100);
        f->SetWidth(200);
        f->SetHeight(100);
        f->SetIstNeu(false);
        f->EndChanging();
        f->SetOuterForm(static_cast<TGPExtShapeForm>(Form));
        f->SetFldAngle(Angle);
        f->UpdateWinRect();
        return f;
    }
    static QImage Painted(TFeldBasis &f)
    {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        TMyGraphics g(&image, false, true);
        OutputMode = true;
        f.Paint(g);
        OutputMode = false;
        return image;
    }
    static void GiveText(TFeldTextBasis &f, const char *Text)
    {
        f.SetUseParentFont(false);
        f.DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        f.DefinedFontInfo()->SetSize(60);
        f.SetText(QString::fromLatin1(Text));
    }
    // White pixels inside the shape's fill, away from its edges.
    // Within the image of W by H with the field centred in it.
    static int Holes(const QImage &image, const TGPGraphicsPath *Inner, int W = 300, int H = 200)
    {
        TGPGraphicsPath in(Inner);
        int white = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (in.IsVisible(TGPPointF{x - W / 2.0f + 0.5f, y - H / 2.0f + 0.5f}))
                    white += image.pixel(x, y) == 0xFFFFFFFFu;
        return white;
    }

    QuietProgressLine Steps;
    std::unique_ptr<TLayoutBereich> Bereich;
    std::unique_ptr<TFeldShape> Feld;
};

// The fill's colours run from violet to thistle: red and blue alike and high, green lower.
bool IsDefaultFill(QRgb c)
{
    return qRed(c) > 190 && qBlue(c) > 190 && std::abs(qRed(c) - qBlue(c)) < 12 && qGreen(c) < qRed(c) - 20;
}

// The text is black; neither the fill nor the coral outline comes near it.
bool IsText(QRgb c)
{
    return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
}

struct TFillAndText
{
    int Fill = 0;
    int Text = 0;
};

// The field painted at half size, to keep the catalogue's pictures small.
TFillAndText HalfSizePixels(TFeldBasis &f)
{
    QImage image(150, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        TMyGraphics g(&image, false, true);
        g.ScaleTransform(0.5f, 0.5f);
        OutputMode = true;
        f.Paint(g);
        OutputMode = false;
    }
    TFillAndText count;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            count.Fill += IsDefaultFill(line[x]);
            count.Text += IsText(line[x]);
        }
    }
    return count;
}

struct TShapeRange
{
    int First;
    int Last;
};

// Shapes that offer no text area: their text flag is off and their text rectangle empty (the
// star in a disc, the smiley, the alien head, flowers, signs, tools, flourishes, the question
// mark, the lozenges, the drop pinwheel, the twig and the candle).
constexpr TShapeRange NoTextArea[] = {{126, 126}, {163, 163}, {175, 175}, {338, 338}, {340, 341},
                                      {346, 346}, {350, 354}, {356, 378}, {412, 414}, {416, 416},
                                      {419, 419}, {422, 423}};
// Shapes that keep the whole box as their text rectangle, so that the centred text falls into
// their hollow or between their thin arms: the two moons, the first snowflake, the propeller
// star and the four sickles.
constexpr TShapeRange TextOverAHollow[] = {{216, 217}, {233, 233}, {321, 321}, {400, 403}};

template <size_t N> bool Listed(const TShapeRange (&List)[N], int Value)
{
    return std::any_of(std::begin(List), std::end(List),
                       [&](const TShapeRange &r) { return Value >= r.First && Value <= r.Last; });
}

} // namespace

TEST_F(FeldShapeTest, NewFieldIsACoralOutlinedFlagWithAVioletToThistleBlend)
{
    EXPECT_EQ(Feld->FeldType(), ftShape);
    EXPECT_EQ(Feld->OuterForm(), esfFahne1);
    EXPECT_EQ(Feld->InnerForm(), esfEllipse);
    EXPECT_FALSE(Feld->UseInnerForm());
    EXPECT_FLOAT_EQ(Feld->OuterFill()->LineWidth(), 3.0f);
    const QImage image = Painted(*Feld);
    // The fill runs from violet on the left to thistle on the right, along the middle row.
    TGPGraphicsPath in(Feld->InnerPath());
    int left = -1, right = -1;
    for (int x = 50; x < 250; ++x)
        if (in.IsVisible(TGPPointF{x - 150.0f + 0.5f, 0.5f})) {
            if (left < 0)
                left = x;
            right = x;
        }
    ASSERT_GT(right - left, 100);
    EXPECT_TRUE(Near(image.pixel(left + 5, 100), 0xEE, 0x82, 0xEE)) << std::hex << image.pixel(left + 5, 100);
    EXPECT_TRUE(Near(image.pixel(right - 5, 100), 0xD8, 0xBF, 0xD8))
        << std::hex << image.pixel(right - 5, 100);
    // A coral outline crosses the middle row at the shape's left edge.
    bool coral = false;
    for (int x = 45; x < left + 3; ++x)
        coral = coral || Near(image.pixel(x, 100), 0xFF, 0x7F, 0x50, 30);
    EXPECT_TRUE(coral);
}

TEST_F(FeldShapeTest, MaskedTextShowsAsHolesAlsoInClonesAndCopies)
{
    Feld->SchriftInfo()->SetTextFuellung(tfMaske);
    // Without text the shape is painted whole.
    Painted(*Feld);
    EXPECT_EQ(Holes(Painted(*Feld), Feld->InnerPath()), 0);
    GiveText(*Feld, "HH");
    const int own = Holes(Painted(*Feld), Feld->InnerPath());
    EXPECT_GT(own, 200);
    auto clone = TFeldShape::CreateClone(Feld.get());
    auto copy = TFeldShape::CreateCopy(Feld.get(), 0, 0);
    // The copies paint their own fill, also when the source is gone.
    Feld.reset();
    EXPECT_NEAR(Holes(Painted(*clone), clone->InnerPath()), own, own / 10);
    EXPECT_NEAR(Holes(Painted(*copy), copy->InnerPath()), own, own / 10);
}

// The masked shape keeps its margin and outline: only the glyphs are cut out of it, turned or
// not, on paper and on screen.
TEST_F(FeldShapeTest, MaskedTextKeepsTheShapesOutlineAndMargin)
{
    Bereich = MakeBereich(0, 0, 300, 300, 0, 0, 0, 0);
    const auto Shape = [&](float Angle, bool Mask) {
        auto f = CentredShape(1, Angle);
        if (Mask) {
            GiveText(*f, "ZOV");
            // Small enough to stay inside the text area.
            f->DefinedFontInfo()->SetSize(12);
            f->SchriftInfo()->SetTextFuellung(tfMaske);
        }
        return f;
    };
    const auto Paint = [](TFeldBasis &f, bool Output) { return PaintOnWhite(f, 300, Output); };
    const auto Extent = [](const QImage &image) {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != 0xFFFFFFFFu)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const auto Coral = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += IsCoral(image.pixel(x, y));
        return n;
    };
    for (float Angle : {0.0f, 90.0f, 270.0f})
        for (bool Output : {true, false}) {
            SCOPED_TRACE(::testing::Message() << Angle << (Output ? " output" : " screen"));
            auto Plain = Shape(Angle, false);
            const QImage whole = Paint(*Plain, Output);
            auto Masked = Shape(Angle, true);
            const QImage image = Paint(*Masked, Output);
            const QRect want = Extent(whole), got = Extent(image);
            EXPECT_NEAR(got.left(), want.left(), 1);
            EXPECT_NEAR(got.top(), want.top(), 1);
            EXPECT_NEAR(got.right(), want.right(), 1);
            EXPECT_NEAR(got.bottom(), want.bottom(), 1);
            const int line = Coral(whole);
            ASSERT_GT(line, 200);
            EXPECT_GT(Coral(image), line * 8 / 10);
            // And the glyphs are holes (the text area is known in the unturned frame).
            if (Angle == 0.0f)
                EXPECT_GT(Holes(image, Masked->InnerPath(), 300, 300), 200);
        }
}

// A masked shape with no glyphs to cut out (no text, or a shape without a text area) is painted
// as the plain shape: every outline, the inner ones too, with its smoothed edges, turned or not,
// on paper and on screen, also painted a second time.
TEST_F(FeldShapeTest, MaskedShapeWithoutGlyphsKeepsEveryOutlinePixel)
{
    Bereich = MakeBereich(0, 0, 300, 300, 0, 0, 0, 0);
    struct Case
    {
        int Form;
        const char *Text;
    };
    // Shapes of many outlines that lost most of their inner ones, and shapes of one outline that
    // lost their smoothed edge; a text in a shape without a text area gives no glyphs either.
    const Case Cases[] = {{346, ""},    {346, "ZOV"}, {126, "ZOV"}, {360, ""}, {339, ""},
                          {416, "ZOV"}, {175, ""},    {1, ""},      {22, ""},  {233, ""}};
    const auto Shape = [&](const Case &c, float Angle, bool Mask) {
        auto f = CentredShape(c.Form, Angle);
        GiveText(*f, c.Text);
        if (Mask)
            f->SchriftInfo()->SetTextFuellung(tfMaske);
        return f;
    };
    for (const Case &c : Cases)
        for (float Angle : {0.0f, 30.0f, 270.0f})
            for (bool Output : {true, false}) {
                SCOPED_TRACE(::testing::Message() << c.Form << " '" << c.Text << "' " << Angle
                                                  << (Output ? " output" : " screen"));
                auto Plain = Shape(c, Angle, false);
                const QImage whole = PaintOnWhite(*Plain, 300, Output);
                auto Masked = Shape(c, Angle, true);
                for (int Round = 0; Round < 2; ++Round) {
                    const QImage image = PaintOnWhite(*Masked, 300, Output);
                    if (const TGPGraphicsPath *Glyphs = Masked->TextPath())
                        ASSERT_EQ(TGPGraphicsPath(Glyphs).GetPointCount(), 0);
                    // The outline runs through every point of the flattened shape.
                    const std::vector<TGPPointF> Points = PlacedOutline(*Masked, Angle);
                    ASSERT_GT(Points.size(), 3u);
                    EXPECT_EQ(std::count_if(Points.begin(), Points.end(),
                                            [&](const TGPPointF &p) { return CoralBeside(image, p); }),
                              static_cast<ptrdiff_t>(Points.size()));
                    // And nothing of the plain shape is missing, its smoothed edge included.
                    int coral = 0, lostCoral = 0, lostEdge = 0;
                    for (int y = 0; y < 300; ++y)
                        for (int x = 0; x < 300; ++x) {
                            const QRgb want = whole.pixel(x, y), got = image.pixel(x, y);
                            coral += IsCoral(want);
                            lostCoral += IsCoral(want) && !IsCoral(got);
                            lostEdge += want != got;
                        }
                    ASSERT_GT(coral, 200);
                    EXPECT_EQ(lostCoral, 0);
                    EXPECT_EQ(lostEdge, 0);
                }
            }
}

TEST_F(FeldShapeTest, DeformedTextInAShapeThatCannotDeformShowsUndeformed)
{
    TGPExtShapeForm rigid = esfUserForm;
    for (int v = 1; v <= 158 && rigid == esfUserForm; ++v) {
        TGPExtPolygons probe(static_cast<TGPExtShapeForm>(v));
        if (probe.TextAllowed() && !probe.CanDeform())
            rigid = static_cast<TGPExtShapeForm>(v);
    }
    ASSERT_NE(rigid, esfUserForm);
    Feld->SetOuterForm(rigid);
    GiveText(*Feld, "Ab");
    const QImage normal = Painted(*Feld);
    Feld->TextInfo()->SetTextRichtung(trDeformiert);
    Feld->ResetTextChars();
    const QImage deformed = Painted(*Feld);
    EXPECT_EQ(deformed, normal);
    // A shape that deforms moves the glyphs.
    Feld->SetOuterForm(esfFahne1);
    Feld->TextInfo()->SetTextRichtung(trNormal);
    const QImage flagNormal = Painted(*Feld);
    Feld->TextInfo()->SetTextRichtung(trDeformiert);
    Feld->ResetTextChars();
    if (Feld->OFPolygons()->CanDeform())
        EXPECT_NE(Painted(*Feld), flagNormal);
}

TEST_F(FeldShapeTest, InnerFormChangesNoPixel)
{
    GiveText(*Feld, "Ab");
    const QImage before = Painted(*Feld);
    Feld->SetUseInnerForm(true);
    Feld->SetInnerForm(esfRaute);
    EXPECT_EQ(Painted(*Feld), before);
}

TEST_F(FeldShapeTest, ShadowFollowsTheOutline)
{
    Feld->Schatten()->SetSchattenArt(saSchatten);
    Feld->Schatten()->SetHarterSchatten(true);
    Feld->Schatten()->SetSchattenFarbe(0xFF000000);
    const QImage image = Painted(*Feld);
    // The shape itself at the full field rect, moved by the shadow's width.
    TGPGraphicsPath shape;
    Feld->OFPolygons()->GetPath(&shape, TGPRectF{-100, -50, 200, 100});
    TGPGraphicsPath moved(&shape);
    moved.Translate(20, 20);
    int checked = 0;
    for (int y = 60; y < 190; y += 4)
        for (int x = 60; x < 290; x += 4) {
            const TGPPointF p{x - 150.0f + 0.5f, y - 100.0f + 0.5f};
            const TGPPointF q1{p.X + 3, p.Y + 3}, q2{p.X - 3, p.Y - 3}, q3{p.X + 3, p.Y - 3},
                q4{p.X - 3, p.Y + 3};
            // Away from every edge, so that smoothing does not count.
            auto all = [&](TGPGraphicsPath &path, bool in) {
                return path.IsVisible(p) == in && path.IsVisible(q1) == in && path.IsVisible(q2) == in &&
                       path.IsVisible(q3) == in && path.IsVisible(q4) == in;
            };
            if (all(moved, true) && all(shape, false)) {
                EXPECT_TRUE(Near(image.pixel(x, y), 0, 0, 0, 60)) << x << "," << y;
                ++checked;
            } else if (all(moved, false) && all(shape, false) && x > 60 && y > 60) {
                EXPECT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
                ++checked;
            }
        }
    EXPECT_GT(checked, 50);
}

TEST_F(FeldShapeTest, SettingTheSameOuterFormKeepsTheGlyphs)
{
    GiveText(*Feld, "Ab");
    Painted(*Feld);
    const TGPGraphicsPath *glyphs = Feld->TextPath();
    ASSERT_NE(glyphs, nullptr);
    Feld->SetOuterForm(Feld->OuterForm());
    EXPECT_EQ(Feld->TextPath(), glyphs);
    Feld->SetOuterForm(esfRaute);
    EXPECT_EQ(Feld->TextPath(), nullptr);
    EXPECT_EQ(Feld->OuterForm(), esfRaute);
}

TEST_F(FeldShapeTest, CurrentRecordWithTheInnerFormOn)
{
    Feld->SetID(4);
    Feld->SetUseInnerForm(true);
    Feld->SetInnerForm(esfRaute);
    Feld->SetIFDoOuterFill(false);
    const QByteArray bytes = Written(*Feld);
    const QByteArray text = WrittenBy([&](TWriter &w) { Feld->TFeldTextBasis::_Write(w); });
    const QByteArray outer = WrittenBy([&](TWriter &w) { Feld->OFPolygons()->Write(w); });
    const QByteArray inner = WrittenBy([&](TWriter &w) { Feld->IFPolygons()->Write(w); });
    const QByteArray line = WrittenBy([&](TWriter &w) { Feld->IFOuterFill()->Write(w); });
    const QByteArray fill = WrittenBy([&](TWriter &w) { Feld->IFInnerFill()->Write(w); });
    // Type marker 65298, the text record, the outer shape, inner form on, the inner shape, its
    // outline off, its line and its fill.
    EXPECT_EQ(
        bytes.toHex(' '),
        (Hex("04 12 FF 00 00") + text + outer + Hex("09") + inner + Hex("08") + line + fill).toHex(' '));

    TFeldShape g(nullptr, nullptr, 0, 0);
    {
        TLoadVersionScope scope(12, 32);
        EXPECT_EQ(ReadFrom(bytes.mid(5), [&](TReader &r) { g._Read(r); }), 0);
    }
    EXPECT_TRUE(g.UseInnerForm());
    EXPECT_EQ(g.InnerForm(), esfRaute);
    EXPECT_FALSE(g.IFDoOuterFill());
    EXPECT_EQ(Written(g).toHex(' '), bytes.toHex(' '));
}

TEST_F(FeldShapeTest, RegisteredKindMakesClonesAndCopies)
{
    RegisterFeldShape();
    const TFeldKind *kind = RegisteredFeldKind(ftShape);
    ASSERT_NE(kind, nullptr);
    Feld->SetOuterForm(esfRaute);
    Feld->SetID(6);
    auto clone = kind->Clone(Feld.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->ID(), 6);
    EXPECT_EQ(Written(*clone), Written(*Feld));
    auto copy = kind->Copy(Feld.get(), 10, 5);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), Feld->PosX() + 10);
    EXPECT_EQ(dynamic_cast<TFeldShape &>(*copy).OuterForm(), esfRaute);
    EXPECT_EQ(kind->Create(nullptr)->FeldType(), ftShape);
    RegisterFeldKind(ftShape, TFeldKind{});
}

TEST_F(FeldShapeTest, TextRectEdgesAreDraggedThroughTheHooks)
{
    EXPECT_EQ(Feld->CanEditTextRect(), Feld->TextInfo()->CanEditTextRect());
    // The layout window draws the text rect before the mouse reaches it.
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    {
        TMyGraphics g(&image, false, true);
        Feld->DrawEditTextRect(g, 1.0f, false);
    }
    // The shape's text rect within the line's inner rect, in page units (field centre 150, 100).
    const TGPRectF inner = Feld->OuterFill()->GetInnerRect(Feld->RelRect());
    const TGPRectF before = Feld->OFPolygons()->GetTextRect(inner);
    const TGPPointF edge{before.X + 150.0f, before.Y + before.Height / 2.0f + 100.0f};
    EXPECT_NE(Feld->EditTextRectMouseMove(edge), 0);
    EXPECT_EQ(Feld->EditTextRectMouseMove(TGPPointF{150, 100}), 0);
    ASSERT_TRUE(Feld->EditTextRectMouseDown(edge));
    Feld->EditTextRectLineMove(TGPPointF{edge.X + 10.0f, edge.Y});
    const TGPRectF after = Feld->OFPolygons()->GetTextRect(inner);
    EXPECT_NEAR(after.X, before.X + 10.0f, 1.0f);
    EXPECT_NEAR(after.X + after.Width, before.X + before.Width, 1.0f);
}

TEST_F(FeldShapeTest, EditTextRectShowsTheTextInBlueAndTheFrame)
{
    GiveText(*Feld, "HH");
    Feld->DefinedFontInfo()->SetSize(20);
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        TMyGraphics g(&image, false, true);
        Feld->DrawEditTextRect(g, 1.0f, true);
    }
    int blue = 0, frame = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb c = image.pixel(x, y);
            blue += Near(c, 0, 0, 255, 30);
            frame += Near(c, 0x80, 0, 0, 30);
        }
    EXPECT_GT(blue, 50);
    EXPECT_GT(frame, 50);
}

// Every catalogue shape, chosen in turn on one field with the default fill and outline, shows
// its fill, and the text in its text area wherever that area holds it.
TEST_F(FeldShapeTest, EveryCatalogueShapeShowsItsFillAndTheTextItsTextAreaHolds)
{
    Feld->SetPosX(0);
    Feld->SetPosY(0);
    Feld->SetWidth(300);
    Feld->SetHeight(200);
    GiveText(*Feld, "Ab");
    Feld->DefinedFontInfo()->SetSize(12);
    Feld->SetOuterForm(esfRectangle);
    ASSERT_GT(HalfSizePixels(*Feld).Text, 50);
    constexpr int FieldPixels = 150 * 100;
    for (int v : {126, 346, 360, 416}) {
        SCOPED_TRACE(v);
        Feld->SetOuterForm(static_cast<TGPExtShapeForm>(v));
        const bool noTextArea = Listed(NoTextArea, v);
        EXPECT_EQ(Feld->OFPolygons()->TextAllowed(), !noTextArea);
        const TFillAndText seen = HalfSizePixels(*Feld);
        // The thinnest shapes still cover well over a twentieth of the field.
        EXPECT_GT(seen.Fill, FieldPixels / 20);
        if (noTextArea)
            EXPECT_EQ(seen.Text, 0);
        else if (!Listed(TextOverAHollow, v))
            EXPECT_GT(seen.Text, 0);
    }
}

// A curved shape whose outline turns back on itself in a tiny loop: intersecting its clips
// once lost the whole fill at some turns.
TEST_F(FeldShapeTest, ACurvedShapeKeepsItsFillWhenTurned)
{
    const auto FillPixels = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Near(image.pixel(x, y), 0xE3, 0xA0, 0xE3, 40))
                    ++n;
        return n;
    };
    const auto Painted = [&](float Angle, bool Output) {
        auto f = std::make_unique<TFeldShape>(Bereich.get(), nullptr, 100, 100);
        f->SetWidth(400);
        f->SetHeight(400);
        f->SetIstNeu(false);
        f->EndChanging();
        f->SetOuterForm(esfGeschwKlammerL);
        f->SetFldAngle(Angle);
        f->UpdateWinRect();
        return PaintOnWhite(*f, 600, Output);
    };
    const int Upright = FillPixels(Painted(0.0f, false));
    ASSERT_GT(Upright, 20000);
    for (float Angle : {1.0f, 45.0f, 1.0f})
        for (bool Output : {false, true}) {
            SCOPED_TRACE(::testing::Message() << Angle << (Output ? " output" : " screen"));
            EXPECT_GT(FillPixels(Painted(Angle, Output)), Upright * 9 / 10);
        }
}

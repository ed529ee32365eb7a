/*
 * Puts a text field through its life: which text it shows, writing and reading its record, its
 * glyph path, painting to an image, and cloning. The fixture holds one field of 200 by 100 at (50,
 * 50) in a 300 by 200 area, so pixel checks can count on it covering 50 to 249 across and 50 to
 * 149 down. OutlineView, OutputMode and the progress line are global state, so the fixture puts
 * them back after each test. The last test does without the fixture and paints eight fields with
 * different directions and effects onto one card.
 */
#include "CZN_FeldText.h"

#include "EditState.h"
#include "Felder.h"
#include "FelderBasisTestSupport.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "ProgressLine.h"
#include "SchriftInfo.h"
#include "TextInfo.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Registered while statics are set up, before any test runs; googletest takes over the object and
// deletes it, so nothing here may.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

// The result holds the whole record. Its first five bytes come before the part that _Read takes,
// so tests that read it back pass mid(5).
QByteArray Written(const TFeldBasis &f)
{
    return WrittenBy([&](TWriter &w) { f._Write(w); });
}

// The member order matters for destruction: Feld was made with Bereich and goes first, being
// declared after it; Steps, whose address was handed to SetProgressLine, goes last.
class FeldTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        OutlineView = false;
        SetProgressLine(&Steps);
        Bereich = MakeBereich(0, 0, 300, 200, 0, 0, 0, 0);
        Feld = std::make_unique<TFeldText>(Bereich.get(), nullptr, 50, 50);
        Feld->SetWidth(200);
        Feld->SetHeight(100);
        Feld->SetIstNeu(false);
        Feld->EndChanging();
    }
    void TearDown() override
    {
        OutlineView = false;
        OutputMode = false;
        ResetEditState();
        SetProgressLine(nullptr);
    }
    // Paints over whatever Image holds; a test that looks at pixels fills it first. The graphics
    // object ends with the function, so the painting is finished before anyone reads Image.
    void PaintOnce()
    {
        TMyGraphics g(&Image, false, true);
        Feld->Paint(g);
    }

    QuietProgressLine Steps;
    std::unique_ptr<TLayoutBereich> Bereich;
    std::unique_ptr<TFeldText> Feld;
    QImage Image{300, 200, QImage::Format_ARGB32_Premultiplied};
};

} // namespace

TEST_F(FeldTextTest, TextToShowFollowsSourceAndView)
{
    EXPECT_EQ(Feld->FeldType(), ftText);
    EXPECT_EQ(Feld->GetTypName(), QStringLiteral("Textfeld"));
    EXPECT_EQ(Feld->FeldQuelle(), fqText);
    EXPECT_TRUE(Feld->IsSpecial());
    // With no text set, the normal view shows a mark; the outline view shows the kind of field,
    // and there the source decides between "Textfeld" and "Datenfeld".
    EXPECT_EQ(Feld->GetText(0, false), QStringLiteral("?Text?"));
    OutlineView = true;
    EXPECT_EQ(Feld->GetText(0, false), QStringLiteral("Textfeld"));
    EXPECT_EQ(Feld->GetText(0, true), QStringLiteral("Textfeld"));
    Feld->SetFeldQuelle(fqData);
    EXPECT_EQ(Feld->GetText(0, false), QStringLiteral("Datenfeld"));
    OutlineView = false;
    Feld->SetFeldQuelle(fqText);
    Feld->SetText(QStringLiteral("Max"));
    EXPECT_EQ(Feld->GetText(0, false), QStringLiteral("Max"));
}

TEST_F(FeldTextTest, DataTextUsesTheSourceOnlyWithAPlaceholder)
{
    struct Case
    {
        TFeldQuelle Quelle;
        const char16_t *DQText;
        bool Uses;
    };
    // Both conditions are needed, the data source kind and a complete placeholder: the second case
    // lacks the opening mark, the third has a whole placeholder but the wrong kind.
    const Case cases[] = {
        {fqData, u"»Vorname«", true},
        {fqData, u"Vorname«", false},
        {fqText, u"»Vorname«", false},
    };
    for (const Case &c : cases) {
        Feld->SetFeldQuelle(c.Quelle);
        Feld->SetDQText(QString::fromUtf16(c.DQText));
        EXPECT_EQ(Feld->UseDatenquelle(), c.Uses) << int(c.Quelle);
    }
    // Outside printing an empty result shows the data-source mark.
    Feld->SetFeldQuelle(fqData);
    Feld->SetDQText(QString());
    EXPECT_EQ(Feld->GetText(0, false), QStringLiteral("<<?DaQuelle?>>"));
}

TEST_F(FeldTextTest, RecordKeepsSourceAndDataText)
{
    Feld->SetID(5);
    Feld->SetFeldQuelle(fqData);
    Feld->SetDQText(QStringLiteral("Hr."));
    const QByteArray bytes = Written(*Feld);
    // After the five leading bytes comes the ID, 02 05 for 5. At the end stand the source, 02 00,
    // and the data text with its length, 06 03 and the three characters of "Hr.".
    EXPECT_EQ(bytes.left(7), Hex("04 01 FF 00 00 02 05"));
    EXPECT_EQ(bytes.right(7), Hex("02 00 06 03 48 72 2E"));

    TFeldText g(nullptr, nullptr, 0, 0);
    {
        TLoadVersionScope scope(12, 32);
        EXPECT_EQ(ReadFrom(bytes.mid(5), [&](TReader &r) { g._Read(r); }), 0);
    }
    EXPECT_EQ(g.ID(), 5);
    EXPECT_EQ(g.FeldQuelle(), fqData);
    EXPECT_EQ(g.DQText(), QStringLiteral("Hr."));
    EXPECT_EQ(Written(g).toHex(' '), bytes.toHex(' '));

    // A source outside the two kinds is a damaged record.
    QByteArray bad = bytes.mid(5);
    // Counting from the end, "Hr." takes 3 bytes and its head 2, so the sixth byte from the end is
    // the value of the source.
    bad[bad.size() - 6] = 0x07;
    TFeldText h(nullptr, nullptr, 0, 0);
    TLoadVersionScope scope(12, 32);
    EXPECT_THROW(ReadFrom(bad, [&](TReader &r) { h._Read(r); }), EReadError);
}

TEST_F(FeldTextTest, OldRecordTakesItsValuesAndDropsTheTrailingOnes)
{
    // Version 10: first-generation base without area (100/50, 200 by 100), the old line (kind 4,
    // width 5) and fill (kind 0), source text, old font Arial 12 black bold, old effects record,
    // layout record of that period, UseParentFont off, "Max", inner distance 15, data text "Hr",
    // six values to drop.
    const QByteArray bytes =
        Hex("02 FF 02 64 02 32 03 C8 00 02 64 08 08 02 00 02 00 " F0 "09 "
            "02 04 02 05 03 FF 00 04 00 00 FF 00 03 C8 00 03 FF 00 02 04 06 04 48 6F 6C 7A"
            " 02 05 02 00 03 FF 00 04 FF FF FF 00 02 00"
            " 02 00 02 00 02 00 02 00 02 00 02 00 06 00 02 05 02 00 02 00 02 00 02 00"
            " 08 06 00 06 00 02 00 08 02 00 08 02 00 02 00 08 02 00 09 02 00 02 00 02 00"
            " 02 00 08 08 02 00 02 00 02 32"
            " 02 01"
            " 06 05 41 72 69 61 6C 02 0C 02 00 09 08"
            " 02 01 02 03 09 03 FF 00 02 01"
            " 02 00 02 00 02 00 02 00 02 00 06 00 02 05 02 00 02 00 02 00 02 00"
            " 08 06 00 06 00 02 00 08 02 00 08 02 00 02 00 08 02 00 09 02 00 02 00 02 00"
            " 02 00 08 08 02 00 02 00 02 32"
            " 02 00 02 01 09 08 02 00 08"
            " 08 06 03 4D 61 78 02 0F 06 02 48 72"
            " 02 01 02 02 09 02 03 02 04 02 05");
    TFeldText g(nullptr, nullptr, 0, 0);
    {
        // The same _Read takes old and new records; the load versions set here, 10 in place of 12
        // and 32, select the old layout.
        TLoadVersionScope scope(10, 10);
        EXPECT_EQ(ReadFrom(bytes, [&](TReader &r) { g._Read(r); }), 0);
    }
    // The checks look at values from different parts of the record, and the data text "Hr" near
    // its end comes out right only if everything before it was consumed at the right length.
    EXPECT_FLOAT_EQ(g.PosX(), 100.0f);
    EXPECT_FLOAT_EQ(g.Height(), 100.0f);
    EXPECT_TRUE(g.DoOuterFill());
    EXPECT_FALSE(g.InnerFill()->DoFill());
    EXPECT_EQ(g.FeldQuelle(), fqText);
    EXPECT_EQ(g.DefinedFontInfo()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(g.DefinedFontInfo()->Size(), 12.0f);
    EXPECT_TRUE(g.DefinedFontInfo()->Bold());
    EXPECT_EQ(g.SchriftInfo()->TextFuellung(), tfSchriftFarbe);
    EXPECT_TRUE(g.TextInfo()->WordBreak());
    EXPECT_FALSE(g.UseParentFont());
    EXPECT_EQ(g.Text(), QStringLiteral("Max"));
    EXPECT_FLOAT_EQ(g.Abstand(), 15.0f);
    EXPECT_EQ(g.DQText(), QStringLiteral("Hr"));
}

TEST_F(FeldTextTest, ShiftedAnchorCommandsAlsoAlignTheText)
{
    // With false only the anchor moves; with true the text takes the alignment of that side as
    // well. The centred text thus stays centred after MoveRight(false) and goes right after
    // MoveRight(true).
    Feld->TextInfo()->SetHorzAlignment(StringAlignmentCenter);
    Feld->MoveRight(false);
    EXPECT_EQ(Feld->RelXPos(), rxpRahmenRechts);
    EXPECT_EQ(Feld->TextInfo()->AktHorzAlignment(), taCenter);
    Feld->MoveRight(true);
    EXPECT_EQ(Feld->TextInfo()->AktHorzAlignment(), taRightJustify);
    Feld->MoveBottom(true);
    EXPECT_EQ(Feld->TextInfo()->AlignmentV(), StringAlignmentFar);
    Feld->MoveTop(false);
    EXPECT_EQ(Feld->TextInfo()->AlignmentV(), StringAlignmentFar);
}

TEST_F(FeldTextTest, GlyphsAreRebuiltOnlyWhenTheTextChanges)
{
    Image.fill(Qt::white);
    Feld->SetText(QStringLiteral("A"));
    PaintOnce();
    // The address shows whether the path was kept: a repaint with the same text must return the
    // same one. After the change to "B" it is not compared, since a new path may get the old
    // address, and it must not be used any more.
    const TGPGraphicsPath *first = Feld->TextPath();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Feld->OutText(), QStringLiteral("A"));
    PaintOnce();
    EXPECT_EQ(Feld->TextPath(), first);
    Feld->SetText(QStringLiteral("B"));
    PaintOnce();
    EXPECT_EQ(Feld->OutText(), QStringLiteral("B"));
    ASSERT_NE(Feld->TextPath(), nullptr);

    Feld->SetText(QStringLiteral("   "));
    PaintOnce();
    EXPECT_EQ(Feld->OutText(), QStringLiteral("   "));
    EXPECT_EQ(Feld->TextPath(), nullptr);
    // Inner rect less the inner distance of 10 on every side.
    EXPECT_FLOAT_EQ(Feld->TextRect().Width, 180.0f);
    EXPECT_FLOAT_EQ(Feld->TextRect().Height, 80.0f);
}

TEST_F(FeldTextTest, TextIsPaintedInsideTheFieldInTheFontColour)
{
    Image.fill(Qt::white);
    Feld->SetUseParentFont(false);
    Feld->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
    Feld->DefinedFontInfo()->SetSize(20);
    Feld->DefinedFontInfo()->SetColor(0xFFFF0000);
    Feld->SetText(QStringLiteral("WWW"));
    PaintOnce();
    int inside = 0, outside = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb c = Image.pixel(x, y);
            // Only clearly red pixels count, not the paler ones at blended edges. The bounds are
            // the field's: 50 + 200 = 250 across and 50 + 100 = 150 down.
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) {
                if (x >= 50 && x < 250 && y >= 50 && y < 150)
                    ++inside;
                else
                    ++outside;
            }
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // Outline view: the grey placeholder and no text.
    Image.fill(Qt::white);
    OutlineView = true;
    PaintOnce();
    EXPECT_EQ(qRed(Image.pixel(150, 100)), qGreen(Image.pixel(150, 100)));
}

namespace {

// A text with a glowing line, red line and halo over a black fill, as the effects page sets it.
void MakeGlowing(TFeldText &Feld, const QString &Text)
{
    Feld.SetUseParentFont(false);
    Feld.DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
    Feld.DefinedFontInfo()->SetSize(20);
    Feld.SetText(Text);
    Feld.SchriftInfo()->SetTextOutline(toGlowing);
    // Both glow colours are the same, so the pixel tests need to look for only one colour in the
    // halo.
    Feld.SchriftInfo()->SetFarbeGL1(0xFFFF0000);
    Feld.SchriftInfo()->SetFarbeGL2(0xFFFF0000);
}

// Paints into a fresh white image, so no call sees the pixels of an earlier one; only what the
// field itself keeps between paints can carry over. Scale enlarges the field and its position, not
// the image: at 2 the fixture's field reaches to 500 by 300.
QImage Painted(TFeldText &Feld, QSize Size, float Scale = 1.0f)
{
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TMyGraphics g(&image, false, true);
    g.ScaleTransform(Scale, Scale);
    Feld.Paint(g);
    return image;
}

int CountPixels(const QImage &Image, const std::function<bool(QRgb)> &Test)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += Test(Image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The limits leave room for edges blended with white or black, but no pixel can be both reddish
// and bluish: one needs red above 150, the other below 110.
bool Reddish(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110;
}

bool Bluish(QRgb c)
{
    return qBlue(c) > 150 && qRed(c) < 110 && qGreen(c) < 110;
}

bool Inked(QRgb c)
{
    return qRed(c) < 250 || qGreen(c) < 250 || qBlue(c) < 250;
}

// Alpha is left out. For (255, 10, 0) and (250, 12, 0) the differences are 5, 2 and 0, so the
// result is 5.
int MaxChannelDifference(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

// The screen keeps a glowing text's painted pixels while only its place changes: they match
// the text painted directly, and a move puts the same pixels at the new place.
TEST_F(FeldTextTest, MovedGlowingTextPaintsTheSamePixelsShifted)
{
    MakeGlowing(*Feld, QStringLiteral("Zovan\r\nVisitenkarten"));
    const QSize size(300, 200);
    // Printing paints directly; the screen through the layer, also at a zoom off the pixel grid.
    for (const float scale : {0.7559f, 1.0f}) {
        // OutputMode chooses the way of painting, so both images come from the same field in the
        // same state.
        OutputMode = true;
        const QImage direct = Painted(*Feld, size, scale);
        OutputMode = false;
        const QImage layered = Painted(*Feld, size, scale);
        int worst = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                worst = std::max(worst, MaxChannelDifference(layered.pixel(x, y), direct.pixel(x, y)));
        EXPECT_LE(worst, 3) << scale;
    }
    const QImage before = Painted(*Feld, size);
    // Without enough red the comparisons below would also pass on empty images.
    ASSERT_GT(CountPixels(before, Reddish), 100);

    // The key step of the editor, seven units right and three down.
    Feld->ChangePos(7, 3, false);
    Feld->EndChanging();
    const QImage after = Painted(*Feld, size);
    int differing = 0;
    // The loop stops short of the edges so that x + 7 and y + 3 stay inside the image; the pixel
    // at (60, 60) is sought at (67, 63). The strip at the left and top that it cannot see is
    // covered by comparing the number of red pixels.
    for (int y = 0; y + 3 < size.height(); ++y)
        for (int x = 0; x + 7 < size.width(); ++x)
            differing += before.pixel(x, y) != after.pixel(x + 7, y + 3) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(CountPixels(after, Reddish), CountPixels(before, Reddish));
}

// Every kind of outline, turned, looks on screen as it prints.
TEST_F(FeldTextTest, EveryOutlineTurnedLooksOnScreenAsItPrints)
{
    MakeGlowing(*Feld, QStringLiteral("Zovan\r\nVisitenkarten"));
    const QSize size(300, 200);
    // Five outlines at six angles give 30 pairs of images, all painted by one field, so pixels
    // kept from the previous pair must not be shown again.
    for (const TTextOutline outline : {toNormal, toOutline, toDblOutline, toGlowing, toMultiColor})
        for (const float angle : {0.0f, 1.0f, 15.0f, 30.0f, 45.0f, 270.0f}) {
            Feld->SchriftInfo()->SetTextOutline(outline);
            Feld->SetFldAngle(angle);
            OutputMode = true;
            const QImage direct = Painted(*Feld, size);
            OutputMode = false;
            const QImage layered = Painted(*Feld, size);
            int worst = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    worst = std::max(worst, MaxChannelDifference(layered.pixel(x, y), direct.pixel(x, y)));
            EXPECT_LE(worst, 3) << "outline " << int(outline) << ", " << angle << " degrees";
            // Two blank images would agree as well, so ink is asked for too.
            EXPECT_GT(CountPixels(layered, Inked), 100) << "outline " << int(outline) << ", " << angle;
        }
}

// What the kept pixels depend on: the glow's and the font's colour, the text and the zoom, each
// changed after a paint, show on the next one.
TEST_F(FeldTextTest, GlowingTextShowsItsChangesAfterAKeptPaint)
{
    MakeGlowing(*Feld, QStringLiteral("I"));
    // The image is twice the usual size, so that the field still fits at the zoom of 2 used at the
    // end.
    const QSize size(600, 400);
    const QImage red = Painted(*Feld, size);
    ASSERT_GT(CountPixels(red, Reddish), 20);
    // A second paint without a change, so that the following changes meet pixels that were already
    // kept.
    Painted(*Feld, size);

    Feld->SchriftInfo()->SetFarbeGL1(0xFF0000FF);
    Feld->SchriftInfo()->SetFarbeGL2(0xFF0000FF);
    const QImage blue = Painted(*Feld, size);
    EXPECT_EQ(CountPixels(blue, Reddish), 0);
    EXPECT_GT(CountPixels(blue, Bluish), 20);

    // The fill takes the font's colour.
    const auto green = [](QRgb c) { return qGreen(c) > 100 && qRed(c) < 60 && qBlue(c) < 60; };
    EXPECT_EQ(CountPixels(blue, green), 0);
    Feld->DefinedFontInfo()->SetColor(0xFF00A000);
    EXPECT_GT(CountPixels(Painted(*Feld, size), green), 5);

    const int one = CountPixels(blue, Inked);
    Feld->SetText(QStringLiteral("IIIIII"));
    const QImage six = Painted(*Feld, size);
    // Six letters could give up to six times the ink; halos of neighbours may overlap, so only
    // four times is asked for.
    EXPECT_GT(CountPixels(six, Inked), 4 * one);

    const QImage zoomed = Painted(*Feld, size, 2.0f);
    // Doubling both directions gives about four times the area; the limit of three leaves room for
    // the edges.
    EXPECT_GT(CountPixels(zoomed, Inked), 3 * CountPixels(six, Inked));
    EXPECT_GT(CountPixels(zoomed, Bluish), 3 * CountPixels(six, Bluish));
}

// Masked text is a hole through the field's fill: the ground beneath shows through the glyphs,
// the fill and its outline stay around them; a field without text shows its fill whole.
TEST_F(FeldTextTest, MaskedTextLetsTheGroundShowThroughTheFill)
{
    // Ground, fill and outline get blue, red and green, far enough apart that no pixel passes two
    // of the tests.
    const QRgb Ground = qRgb(0, 0, 255);
    const auto IsGround = [&](QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 215; };
    const auto IsFill = [](QRgb c) { return qRed(c) > 215 && qGreen(c) < 40 && qBlue(c) < 40; };
    const auto IsLine = [](QRgb c) { return qRed(c) < 40 && qGreen(c) > 100 && qBlue(c) < 40; };
    Feld->InnerFill()->Reset(0xFFFF0000, true);
    Feld->SetDoOuterFill(true);
    Feld->OuterFill()->Copy(TLineInfo(bfColor1, 0xFF00A000, 0xFF00A000, 6));
    Feld->SetUseParentFont(false);
    Feld->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
    Feld->DefinedFontInfo()->SetSize(40);
    Feld->SchriftInfo()->SetTextFuellung(tfMaske);
    for (float Angle : {0.0f, 30.0f}) {
        SCOPED_TRACE(Angle);
        Feld->SetFldAngle(Angle);
        Feld->UpdateWinRect();
        Feld->SetText(QString());
        Image.fill(Ground);
        PaintOnce();
        EXPECT_TRUE(IsFill(Image.pixel(150, 100)));
        Feld->SetText(QStringLiteral("HH"));
        // Painted twice: a repaint shows the same.
        for (int Round = 0; Round < 2; ++Round) {
            Image.fill(Ground);
            PaintOnce();
            ASSERT_NE(Feld->TextPath(), nullptr);
            TGPGraphicsPath Glyphs(Feld->TextPath());
            // Within 45 of the centre, inside the field at either turn.
            int inGlyph = 0, groundInGlyph = 0, around = 0, fillAround = 0;
            for (int y = 55; y < 145; ++y)
                for (int x = 105; x < 195; ++x) {
                    // The glyph path is asked in coordinates around the field's centre (150, 100),
                    // and 0.5 moves to the middle of the pixel: pixel (160, 90) becomes (10.5,
                    // -9.5). The points are not turned back by Angle, so the path has to carry the
                    // turn itself.
                    const TGPPointF p{x - 150.0f + 0.5f, y - 100.0f + 0.5f};
                    if (p.X * p.X + p.Y * p.Y > 45.0f * 45.0f)
                        continue;
                    const QRgb c = Image.pixel(x, y);
                    // Well inside a glyph, or well clear of every glyph.
                    const bool In = Glyphs.IsVisible(TGPPointF{p.X - 2, p.Y}) && Glyphs.IsVisible(p) &&
                                    Glyphs.IsVisible(TGPPointF{p.X + 2, p.Y});
                    // In and Out are not opposites: pixels near a glyph's edge can belong to
                    // neither, as their colour may be blended from both sides.
                    const bool Out = !In && !Glyphs.IsVisible(TGPPointF{p.X - 3, p.Y}) &&
                                     !Glyphs.IsVisible(p) && !Glyphs.IsVisible(TGPPointF{p.X + 3, p.Y});
                    inGlyph += In;
                    groundInGlyph += In && IsGround(c);
                    around += Out;
                    fillAround += Out && IsFill(c);
                }
            ASSERT_GT(inGlyph, 150);
            EXPECT_GT(groundInGlyph, inGlyph * 95 / 100);
            ASSERT_GT(around, 1000);
            EXPECT_GT(fillAround, around * 95 / 100);
            // An outline of width 6 along 2 * (200 + 100) = 600 covers about 3600 pixels; the
            // limits below are 600 * 4 = 2400 and 600 * 9 = 5400.
            int line = 0;
            for (int y = 0; y < Image.height(); ++y)
                for (int x = 0; x < Image.width(); ++x)
                    line += IsLine(Image.pixel(x, y));
            // The outline all around the field, once.
            EXPECT_GT(line, 2 * (200 + 100) * 4);
            EXPECT_LT(line, 2 * (200 + 100) * 9);
        }
    }
}

TEST_F(FeldTextTest, CloneAndCopyKeepSourceAndPainter)
{
    Feld->SetFeldQuelle(fqData);
    Feld->SetDQText(QStringLiteral("»Name«"));
    Feld->SetText(QStringLiteral("x"));
    auto c = TFeldText::CreateClone(Feld.get());
    EXPECT_EQ(c->FeldQuelle(), fqData);
    EXPECT_EQ(c->DQText(), QStringLiteral("»Name«"));
    EXPECT_TRUE(static_cast<bool>(c->SchriftInfo()->DoPaintFlaeche()));
    // A copy is a new field: it has no ID of its own yet and is shifted by the given distance,
    // here 20 down.
    auto k = TFeldText::CreateCopy(Feld.get(), 10, 20);
    EXPECT_EQ(k->ID(), 0);
    EXPECT_FLOAT_EQ(k->PosY(), Feld->PosY() + 20);
    TFeldText t(nullptr, nullptr, 0, 0);
    t.CopyValues(Feld.get());
    EXPECT_EQ(t.DQText(), QStringLiteral("»Name«"));
    EXPECT_EQ(t.Text(), QStringLiteral("x"));
}

TEST_F(FeldTextTest, RegisteredKindMakesReadsAndClonesTextFields)
{
    // The kind registered for ftText bundles ways to create, clone and copy, so code that knows
    // only the type number can work with text fields; the dynamic_cast checks prove that the right
    // class comes out.
    RegisterFeldText();
    const TFeldKind *Kind = RegisteredFeldKind(ftText);
    ASSERT_NE(Kind, nullptr);
    Feld->SetID(4);
    Feld->SetText(QStringLiteral("Max"));
    const QByteArray bytes = Written(*Feld);
    auto Made = Kind->Create(nullptr);
    ASSERT_NE(dynamic_cast<TFeldText *>(Made.get()), nullptr);
    {
        TLoadVersionScope scope(12, 32);
        EXPECT_EQ(ReadFrom(bytes.mid(5), [&](TReader &r) { Made->_Read(r); }), 0);
    }
    EXPECT_EQ(Written(*Made), bytes);
    auto Cloned = Kind->Clone(Made.get());
    ASSERT_NE(dynamic_cast<TFeldText *>(Cloned.get()), nullptr);
    EXPECT_EQ(Written(*Cloned), bytes);
    EXPECT_EQ(Kind->Copy(Made.get(), 1, 1)->ID(), 0);
    // An empty kind replaces the registered one, so later tests do not find it. Kind is not used
    // after this point.
    RegisterFeldKind(ftText, {});
}

namespace {

// One text field of the sample card: position and size in layout units, a text and a setter
// for its direction, effects and background.
struct CardText
{
    // One unit is a tenth of a millimetre: the card of 85 by 55 mm is 850 by 550.
    float x, y, w, h;
    const char16_t *text;
    std::function<void(TFeldText &)> setUp;
};

// Each call builds a new list. The two circular texts use overlapping squares, one 30 units lower,
// for the upper and the lower half of a ring.
std::vector<CardText> CardTexts()
{
    return {
        {20, 20, 400, 160, u"Zovan Musterfrau\r\nBlocksatz mit Kerning, gleichmäßig verteilt über die Zeilen",
         [](TFeldText &f) {
             f.SetUseParentFont(false);
             f.DefinedFontInfo()->SetSize(10);
             f.TextInfo()->SetJustification(btjustFull);
             f.SchriftInfo()->SetTextEffekt(teSchatten);
             f.SchriftInfo()->SetTextHG(thGluehen);
             f.SchriftInfo()->SetFarbeHGGluehen(0xFFFFD700);
         }},
        {440, 20, 390, 160, u"Gedreht\r\nmit Schildern",
         [](TFeldText &f) {
             f.TextInfo()->SetTextRichtung(trGedreht);
             f.TextInfo()->SetTxtAngle(15);
             f.SchriftInfo()->SetTextHG(thPolygon);
             f.SchriftInfo()->SetTextHGForm(sfRoundLabel);
             f.SchriftInfo()->SetFarbeHGPolygon(0xFF87CEEB);
         }},
        {20, 200, 60, 330, u"HOCH", [](TFeldText &f) { f.TextInfo()->SetTextRichtung(trSenkrecht); }},
        {90, 200, 80, 330, u"nach oben", [](TFeldText &f) { f.TextInfo()->SetTextRichtung(trNachOben); }},
        {180, 190, 300, 300, u"Rund um die Karte im Kreis",
         [](TFeldText &f) {
             f.TextInfo()->SetTextRichtung(trKreisfoermig);
             f.TextInfo()->SetKreisTextArt(ktaHalbOben);
             f.TextInfo()->SetWordBreak(true);
             f.SchriftInfo()->SetTextFuellung(tfMehrfarbig);
         }},
        {180, 220, 300, 300, u"und unten herum",
         [](TFeldText &f) {
             f.TextInfo()->SetTextRichtung(trKreisfoermig);
             f.TextInfo()->SetKreisTextArt(ktaHalbUnten);
             f.SchriftInfo()->SetTextOutline(toOutline);
             f.SchriftInfo()->SetFarbeUL1(0xFF800000);
         }},
        {500, 200, 330, 170, u"Im Schwung",
         [](TFeldText &f) {
             f.TextInfo()->SetTextRichtung(trGeschwungen);
             f.TextInfo()->SetTextPfadTyp(tptBezier5);
             f.SchriftInfo()->SetCharRotate(true);
         }},
        {500, 390, 330, 140, u"Übergroß",
         [](TFeldText &f) {
             f.SchriftInfo()->SetTextHG(thOversized);
             f.SchriftInfo()->SetTextEffekt(teExtruiert);
             f.SchriftInfo()->SetCharOffset(true);
         }},
    };
}

} // namespace

TEST(FeldTextCard, TextsInEveryDirectionAt600Dpi)
{
    // A card of 85 x 55 mm at 600 dpi: 600 / 254 pixels per layout unit.
    const float scale = 600.0f / 254.0f;
    // 850 * 600 / 254 is 2007.9 and 550 * 600 / 254 is 1299.2; rounding up gives 2008 by 1300
    // pixels, so no part of the card is cut off.
    QImage image(int(std::ceil(850 * scale)), int(std::ceil(550 * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    auto bereich = MakeBereich(0, 0, 850, 550, 0, 0, 0, 0);
    bereich->CurrentFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
    bereich->CurrentFontInfo()->SetSize(14);
    std::vector<std::unique_ptr<TFeldText>> fields;
    for (const CardText &c : CardTexts()) {
        auto f = std::make_unique<TFeldText>(bereich.get(), nullptr, c.x, c.y);
        f->SetWidth(c.w);
        f->SetHeight(c.h);
        f->SetText(QString::fromUtf16(c.text));
        f->SetIstNeu(false);
        f->EndChanging();
        c.setUp(*f);
        fields.push_back(std::move(f));
    }
    {
        // The graphics object ends with this block, before the image is saved or read.
        TMyGraphics g(&image, false, true);
        g.ScaleTransform(scale, scale);
        for (auto &f : fields)
            f->Paint(g);
    }
    if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
        image.save(QStringLiteral("/tmp/text-card-600dpi.png"));

    // Every field leaves ink inside its own rectangle; the card's bottom right corner stays blank.
    const auto CardTextsList = CardTexts();
    for (size_t i = 0; i < CardTextsList.size(); ++i) {
        const CardText &c = CardTextsList[i];
        int inked = 0;
        for (int y = int(c.y * scale); y < int((c.y + c.h) * scale); y += 3)
            for (int x = int(c.x * scale); x < int((c.x + c.w) * scale); x += 3)
                inked += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(inked, 50) << i;
    }
    // The fields end at 830 and 530, 20 units or about 47 pixels before the card's edge, and the
    // pixel looked at is 3 from the corner.
    EXPECT_EQ(image.pixel(image.width() - 3, image.height() - 3), qRgb(255, 255, 255));
    // The circle texts leave the middle of their ring free.
    EXPECT_EQ(image.pixel(int(330 * scale), int(370 * scale)), qRgb(255, 255, 255));
}

#include "FeldNotizen.h"

#include "Exceptions.h"
#include "FieldsTestSupport.h"
#include "FontInfo.h"
#include "LineStuff.h"
#include "SchriftInfo.h"
#include "TextInfo.h"

#include <QElapsedTimer>

#include <cmath>
#include <limits>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

// 0xFF10 as an Integer.
#define NOTES_ID "04 10 FF 00 00 "
// Heading on, top, fixed size 50, share 0.1, no inner margins, distance 0, separator on, 2 wide,
// grey as a 64-bit value.
#define F01 "05 00 00 00 00 00 CD CC CC FB 3F "
#define F05 "05 00 00 00 00 00 00 00 80 FE 3F "
#define HEADING                                                                                              \
    "09 02 00 09 " F50 F01 F0 F0 F0 "09 "                                                                    \
    "05 00 00 00 00 00 00 00 80 00 40 "                                                                      \
    "13 80 80 80 FF 00 00 00 00 "
// The text "Notizen:".
#define TEXT "06 08 4E 6F 74 69 7A 65 6E 3A "
// Ruling on, fixed spacing 40, count 10, 1 wide, light grey as a 64-bit value, no margins.
#define F1 "05 00 00 00 00 00 00 00 80 FF 3F "
#define RULING "09 09 " F40 "02 0A " F1 "13 C0 C0 C0 FF 00 00 00 00 " F0 F0 F0 F0

class FeldNotizenRecord : public ::testing::Test
{
protected:
    void SetUp() override { ResetEditState(); }

    // The parts the notes field takes from its neighbours, written by their own writers.
    static QByteArray Expected(TFeldNotizen &f, const QByteArray &Heading, const QByteArray &Text,
                               const QByteArray &Ruling)
    {
        return Hex(NOTES_ID) + WrittenBy([&](TWriter &w) { f.TFeldFlaeche::_Write(w); }) + Heading +
               WrittenBy([&](TWriter &w) { f.FontInfo()->Write(w); }) + Hex("09 ") +
               WrittenBy([&](TWriter &w) { f.SchriftInfo()->Write(w); }) + Text +
               WrittenBy([&](TWriter &w) { f.TextInfo()->Write(w); }) + Ruling;
    }
};

TEST_F(FeldNotizenRecord, ANewFieldHasTheDefaults)
{
    TFeldNotizen f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(f.FeldType(), ftNotizen);
    EXPECT_EQ(f.Text(), QStringLiteral("Notizen:"));
    EXPECT_FALSE(f.InnerFill()->DoFill());
    EXPECT_TRUE(f.DoOuterFill());
    EXPECT_FLOAT_EQ(f.OuterFill()->LineWidth(), 3.0f);
    TSelCountHelper one;
    SetEditHelper(&one);
    EXPECT_FALSE(f.CanRotate());
    SetEditHelper(nullptr);
}

TEST_F(FeldNotizenRecord, CurrentRecordIsByteExactAndReadsBackEqual)
{
    TFeldNotizen f(nullptr, nullptr, 0, 0);
    const QByteArray written = Written(f);
    EXPECT_EQ(written.toHex(' '), Expected(f, Hex(HEADING), Hex(TEXT), Hex(RULING)).toHex(' '));

    // Every value changed, read from the record as a file holds it.
    TFeldNotizen g(nullptr, nullptr, 0, 0);
    const QByteArray area = WrittenBy([&](TWriter &w) { g.TFeldFlaeche::_Write(w); });
    const QByteArray changed = area + Hex("08 02 02 08 " F40 F05 F10 F20 F30 "08 " F5 "04 00 00 FF 00 ") +
                               WrittenBy([&](TWriter &w) { g.FontInfo()->Write(w); }) + Hex("08 ") +
                               WrittenBy([&](TWriter &w) { g.SchriftInfo()->Write(w); }) +
                               Hex("06 03 41 62 63 ") +
                               WrittenBy([&](TWriter &w) { g.TextInfo()->Write(w); }) +
                               Hex("08 08 " F20 "02 07 " F5 "13 00 00 FF FF 00 00 00 00 " F10 F20 F30 F40);
    ASSERT_EQ(ReadRecord(g, changed, 32), 0);
    EXPECT_FALSE(g.ZeigeUeberschrift());
    EXPECT_EQ(g.UeberSchriftLage(), ulRechts);
    EXPECT_FALSE(g.FesteGroesse());
    EXPECT_FLOAT_EQ(g.Fest(), 40.0f);
    EXPECT_FLOAT_EQ(g.Relativ(), 0.5f);
    EXPECT_FLOAT_EQ(g.UebHorzAbstand(), 10.0f);
    EXPECT_FLOAT_EQ(g.UebVertAbstand(), 20.0f);
    EXPECT_FLOAT_EQ(g.Abstand(), 30.0f);
    EXPECT_FALSE(g.TLAnzeigen());
    EXPECT_FLOAT_EQ(g.TLDicke(), 5.0f);
    EXPECT_EQ(g.TLFarbe(), 0x00FF0000u);
    EXPECT_FALSE(g.UseParentFont());
    EXPECT_EQ(g.Text(), QStringLiteral("Abc"));
    EXPECT_FALSE(g.LinienAnzeigen());
    EXPECT_FALSE(g.FesterAbstand());
    EXPECT_FLOAT_EQ(g.LinienFest(), 20.0f);
    EXPECT_EQ(g.LinienAnzahl(), 7);
    EXPECT_FLOAT_EQ(g.LinienDicke(), 5.0f);
    EXPECT_EQ(g.LinienFarbe(), 0xFFFF0000u);
    EXPECT_FLOAT_EQ(g.AbstLinks(), 10.0f);
    EXPECT_FLOAT_EQ(g.AbstOben(), 20.0f);
    EXPECT_FLOAT_EQ(g.AbstRechts(), 30.0f);
    EXPECT_FLOAT_EQ(g.AbstUnten(), 40.0f);
    const QByteArray back = Written(g);
    EXPECT_EQ(back.mid(5).toHex(' '), changed.toHex(' '));

    TFeldNotizen h(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(h, back.mid(5), 32), 0);
    EXPECT_EQ(Written(h), back);
}

TEST_F(FeldNotizenRecord, AHeadingPlaceOutOfRangeIsAReadError)
{
    TFeldNotizen f(nullptr, nullptr, 0, 0);
    QByteArray bytes = Written(f).mid(5);
    const QByteArray area = WrittenBy([&](TWriter &w) { f.TFeldFlaeche::_Write(w); });
    bytes[area.size() + 2] = 3;
    EXPECT_THROW(ReadRecord(f, bytes, 32), EReadError);
}

TEST_F(FeldNotizenRecord, CloneAndCopyCarryEveryValueAndOwnTheirObjects)
{
    TFeldNotizen f(nullptr, nullptr, 0, 0);
    f.SetText(QStringLiteral("Ideen"));
    f.SetUeberSchriftLage(ulLinks);
    f.SetLinienAnzahl(4);
    f.SetFesterAbstand(false);
    f.FontInfo()->SetSize(20);
    auto clone = TFeldNotizen::CreateClone(&f);
    EXPECT_EQ(Written(*clone), Written(f));
    EXPECT_NE(clone->FontInfo(), f.FontInfo());
    EXPECT_NE(clone->SchriftInfo(), f.SchriftInfo());
    EXPECT_NE(clone->TextInfo(), f.TextInfo());
    auto copy = TFeldNotizen::CreateCopy(&f, 5, 6);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_EQ(copy->Text(), QStringLiteral("Ideen"));
    EXPECT_EQ(copy->UeberSchriftLage(), ulLinks);
    EXPECT_FLOAT_EQ(copy->PosY(), f.PosY() + 6);
}

// ---- Painting, one pixel per layout unit ----

class FeldNotizenPaint : public FieldPaintTest
{
protected:
    // 80 mm wide, 50 mm high at (50, 50).
    std::unique_ptr<TFeldNotizen> Notes()
    {
        Surface(900, 600);
        Bereich->CurrentFontInfo()->SetSize(12);
        auto f = std::make_unique<TFeldNotizen>(Bereich.get(), nullptr, 50, 50);
        Place(*f, 800, 500);
        return f;
    }
    int Ink(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += qGray(At(x, y)) < 128;
        return n;
    }
    // The darkest grey of the three rows about y.
    int Darkest(int x, int y) const
    {
        return std::min({qGray(At(x, y - 1)), qGray(At(x, y)), qGray(At(x, y + 1))});
    }
};

TEST_F(FeldNotizenPaint, ADefaultFieldShowsHeadingSeparatorAndRulingEveryFourMillimetres)
{
    auto f = Notes();
    PaintOnce(*f);
    // The outer line 3 wide; the heading band from y 53 to 103 with the text in it.
    EXPECT_TRUE(Near(At(450, 51), 0, 0, 0));
    EXPECT_GT(Ink(56, 56, 846, 101), 100);
    // The grey separator under the band.
    EXPECT_TRUE(Near(At(450, 103), 128, 128, 128, 24));
    // Light grey lines every 40 from the body's top at 103; the last at 503, 4.4 mm above the
    // inner bottom at 547; nothing between them.
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_LT(Darkest(450, 103 + 40 * k), 236);
        EXPECT_GT(Darkest(450, 103 + 40 * k), 150);
        EXPECT_TRUE(White(At(450, 103 + 40 * k - 20)));
    }
    for (int y = 506; y < 546; ++y)
        EXPECT_TRUE(White(At(450, y))) << y;
}

TEST_F(FeldNotizenPaint, AFixedCountDividesTheUsableHeightIntoEqualGaps)
{
    auto f = Notes();
    f->SetFesterAbstand(false);
    f->SetLinienAnzahl(10);
    const std::vector<float> ys = f->LinienPositionen(103.0f, 440.0f);
    ASSERT_EQ(ys.size(), 10u);
    for (size_t k = 0; k < ys.size(); ++k)
        EXPECT_NEAR(ys[k], 103.0f + 40.0f * static_cast<float>(k + 1), 1e-3);
    PaintOnce(*f);
    // Usable height 444 from y 103: gaps of 40.36.
    for (int k = 1; k <= 10; ++k)
        EXPECT_LT(Darkest(450, static_cast<int>(std::lround(103 + k * 444.0 / 11))), 236) << k;
}

TEST_F(FeldNotizenPaint, AHeadingOfBlanksPaintsNoTextButKeepsBandAndSeparator)
{
    auto f = Notes();
    f->SetText(QStringLiteral("   "));
    f->ResetTextChars();
    PaintOnce(*f);
    EXPECT_EQ(Ink(56, 56, 846, 101), 0);
    EXPECT_TRUE(Near(At(450, 103), 128, 128, 128, 24));
    EXPECT_LT(Darkest(450, 143), 236);
}

TEST_F(FeldNotizenPaint, AChangedHeadingShowsAfterResetTextChars)
{
    auto f = Notes();
    PaintOnce(*f);
    const int before = Ink(56, 56, 846, 101);
    f->SetText(QStringLiteral("Notizen: WWWWWWWW"));
    Image.fill(Qt::white);
    PaintOnce(*f);
    EXPECT_EQ(Ink(56, 56, 846, 101), before);
    f->ResetTextChars();
    Image.fill(Qt::white);
    PaintOnce(*f);
    EXPECT_GT(Ink(56, 56, 846, 101), before + 100);
}

TEST_F(FeldNotizenPaint, TheHeadingStandsAtTheLeftOrRightWithItsSeparatorTowardsTheBody)
{
    for (TUberschriftLage lage : {ulLinks, ulRechts}) {
        SCOPED_TRACE(int(lage));
        auto f = Notes();
        f->SetUeberSchriftLage(lage);
        f->SetFest(150);
        f->ResetTextChars();
        PaintOnce(*f);
        // The separator 150 in from the inner edge; the lines only across the body.
        const int sep = lage == ulLinks ? 53 + 150 : 847 - 150;
        EXPECT_TRUE(Near(At(sep, 300), 128, 128, 128, 24));
        const int inHead = lage == ulLinks ? 120 : 780;
        const int inBody = lage == ulLinks ? 500 : 400;
        EXPECT_TRUE(White(At(inHead, 93)));
        EXPECT_LT(Darkest(inBody, 93), 236);
        const int x0 = lage == ulLinks ? 56 : 700;
        EXPECT_GT(Ink(x0, 56, x0 + 144, 544), 50);
    }
}

// The heading takes its font's colour, as every other field's text does: the card's font or the
// field's own one from the file; on the screen and in print, painted twice.
TEST_F(FeldNotizenPaint, TheHeadingShowsInItsFontsColour)
{
    struct Case
    {
        const char *Name;
        bool OwnFont;
        ARGB Colour;
    };
    const Case Cases[] = {{"card font red", false, 0xFFFF0000}, {"own font blue", true, 0xFF0000FF}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        auto f = Notes();
        TFeldNotizen written(Bereich.get(), nullptr, 50, 50);
        Place(written, 800, 500);
        written.SetUseParentFont(!c.OwnFont);
        written.FontInfo()->SetSize(12);
        written.FontInfo()->SetColor(c.OwnFont ? c.Colour : 0xFF00FF00);
        Bereich->CurrentFontInfo()->SetColor(c.OwnFont ? 0xFF00FF00 : c.Colour);
        ASSERT_EQ(ReadRecord(*f, Written(written).mid(5), 32), 0);
        // The record names the card by its number; the test's card stands in for it.
        f->SetBereich(Bereich.get());
        f->ResetTextChars();
        for (const bool print : {true, false, false}) {
            SCOPED_TRACE(print ? "printed" : "shown");
            Image.fill(Qt::white);
            if (print) {
                PaintOnce(*f);
            } else {
                TMyGraphics g(&Image, false, true);
                f->Paint(g);
            }
            int coloured = 0, black = 0;
            for (int y = 56; y < 101; ++y)
                for (int x = 56; x < 846; ++x) {
                    const QRgb p = At(x, y);
                    coloured += Near(p, qRed(c.Colour), qGreen(c.Colour), qBlue(c.Colour), 60);
                    black += qMax(qMax(qRed(p), qGreen(p)), qBlue(p)) < 96;
                }
            EXPECT_GT(coloured, 100);
            EXPECT_EQ(black, 0);
        }
    }
}

// A masked heading is a hole through the field's fill: the ground shows through its glyphs, the
// fill stays around them and under the separator and the ruling, and the outline is painted
// once. A heading of blanks, or one whose margins leave it no room, leaves the fill whole. A
// repaint shows the same.
TEST_F(FeldNotizenPaint, AMaskedHeadingLetsTheGroundShowThroughTheFill)
{
    const QRgb Ground = qRgb(0, 0, 255);
    const auto IsGround = [](QRgb c) { return Near(c, 0, 0, 255, 40); };
    const auto IsFill = [](QRgb c) { return Near(c, 255, 0, 0, 40); };
    struct Case
    {
        const char *Text;
        float VertAbstand;
        bool Hole;
    };
    const Case Cases[] = {{"Notizen:", 0.0f, true}, {"   ", 0.0f, false}, {"Notizen:", 30.0f, false}};
    for (const Case &c : Cases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.Text << "' " << c.VertAbstand);
        auto f = Notes();
        Bereich->CurrentFontInfo()->SetSize(14);
        f->InnerFill()->Reset(0xFFFF0000, true);
        f->SchriftInfo()->SetTextFuellung(tfMaske);
        f->SetText(QString::fromLatin1(c.Text));
        f->SetUebVertAbstand(c.VertAbstand);
        f->ResetTextChars();
        for (int Round = 0; Round < 2; ++Round) {
            SCOPED_TRACE(Round);
            Image.fill(Ground);
            PaintOnce(*f);
            // The heading band inside the outline, the field's centre at (450, 300).
            const TGPGraphicsPath *Path = f->TextPath();
            ASSERT_EQ(Path != nullptr, c.Hole);
            TGPGraphicsPath Glyphs;
            if (Path)
                Glyphs.AddPath(Path, false);
            const auto InGlyph = [&](int x, int y) {
                return Glyphs.IsVisible(TGPPointF{x - 450.0f + 0.5f, y - 300.0f + 0.5f});
            };
            int inGlyph = 0, groundInGlyph = 0, around = 0, fillAround = 0;
            for (int y = 57; y < 100; ++y)
                for (int x = 57; x < 843; ++x) {
                    const bool In = InGlyph(x, y) && InGlyph(x - 1, y) && InGlyph(x + 1, y) &&
                                    InGlyph(x, y - 1) && InGlyph(x, y + 1);
                    bool Out = true;
                    for (int d = -2; d <= 2 && Out; ++d)
                        Out = !InGlyph(x + d, y) && !InGlyph(x, y + d);
                    inGlyph += In;
                    groundInGlyph += In && IsGround(At(x, y));
                    around += Out;
                    fillAround += Out && IsFill(At(x, y));
                }
            if (c.Hole) {
                ASSERT_GT(inGlyph, 100);
                EXPECT_GT(groundInGlyph, inGlyph * 95 / 100);
            }
            EXPECT_GT(fillAround, around * 99 / 100);
            // The grey separator and a light grey ruling line stand over the fill.
            EXPECT_TRUE(Near(At(450, 103), 128, 128, 128, 24));
            EXPECT_GT(std::max({qGreen(At(450, 142)), qGreen(At(450, 143)), qGreen(At(450, 144))}), 90);
            // The black outline on every side once: as much black as a line 3 wide, over the
            // pure colours around it.
            const auto Black = [](QRgb c) { return 1.0 - std::max({qRed(c), qGreen(c), qBlue(c)}) / 255.0; };
            double left = 0, right = 0, top = 0, bottom = 0;
            for (int d = 40; d < 62; ++d) {
                left += Black(At(d, 300));
                right += Black(At(899 - d, 300));
                top += Black(At(450, d));
                bottom += Black(At(450, 599 - d));
            }
            EXPECT_NEAR(left, 3.0, 0.3);
            EXPECT_NEAR(right, 3.0, 0.3);
            EXPECT_NEAR(top, 3.0, 0.3);
            EXPECT_NEAR(bottom, 3.0, 0.3);
        }
    }
}

// Values only a file can hold: painting ends promptly with a bounded number of lines, and the
// stored values are kept.
TEST_F(FeldNotizenPaint, UnusableRulingValuesPaintInBoundedTime)
{
    struct Case
    {
        const char *Name;
        bool Fest;
        float Abstand;
        int32_t Anzahl;
        size_t Lines;
    };
    const Case cases[] = {
        {"spacing 0", true, 0.0f, 10, 0},
        {"negative spacing", true, -40.0f, 10, 0},
        {"tiny spacing", true, 1e-6f, 10, 444},
        {"count 0", false, 40.0f, 0, 0},
        {"negative count", false, 40.0f, -5, 0},
        {"highest count", false, 40.0f, std::numeric_limits<int32_t>::max(), 444},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto f = Notes();
        f->SetFesterAbstand(c.Fest);
        f->SetLinienFest(c.Abstand);
        f->SetLinienAnzahl(c.Anzahl);
        EXPECT_EQ(f->LinienPositionen(103.0f, 444.0f).size(), c.Lines);
        for (float y : f->LinienPositionen(103.0f, 444.0f))
            ASSERT_TRUE(std::isfinite(y) && y >= 103.0f && y <= 547.0f);
        QElapsedTimer t;
        t.start();
        PaintOnce(*f);
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_FLOAT_EQ(f->LinienFest(), c.Abstand);
        EXPECT_EQ(f->LinienAnzahl(), c.Anzahl);
        const QByteArray written = Written(*f);
        TFeldNotizen back(nullptr, nullptr, 0, 0);
        EXPECT_EQ(ReadRecord(back, written.mid(5), 32), 0);
        EXPECT_EQ(Written(back), written);
    }
    // Non-finite values set in code draw nothing either.
    auto f = Notes();
    for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        f->SetLinienFest(v);
        EXPECT_TRUE(f->LinienPositionen(103.0f, 444.0f).empty());
        EXPECT_TRUE(f->LinienPositionen(103.0f, v).empty());
    }
}

} // namespace

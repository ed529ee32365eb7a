/*
 * Checks a rich-text field in two ways: by the bytes of its stored record and by the pixels it
 * paints. The record tests build byte strings from hex macros, read them into a field and compare
 * getters or the rewritten bytes. Written returns the record with its five-byte ID, whereas
 * ReadRecord expects it without, so the tests cut those bytes off with mid(5). The painting tests
 * place a field on a white surface, paint it through PaintMm in tenths of a millimetre and then
 * search the image for dark or coloured pixels.
 */
#include "FeldMengenText.h"

#include "DocumentSessionTestSupport.h"
#include "Exceptions.h"
#include "Fuellungen.h"

namespace {

// Registered during static initialisation, so it is in place before the tests run; googletest
// takes ownership of the object, which must not be deleted here.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new DocumentSessionEnvironment);

// 0xFF11 as an Integer: the tag byte 04, then four bytes with the lowest first, five bytes in all.
#define MENGEN_ID "04 11 FF 00 00 "
// "{\rtf1 Hallo}"
#define RTF_HALLO "06 0D 7B 5C 72 74 66 31 20 48 61 6C 6C 6F 7D "

TEST(FeldMengenTextRecord, NewFieldHasTheEmptyDocumentAtTheTopWithoutFill)
{
    TFeldMengenText f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(f.FeldType(), ftMengenText);
    EXPECT_EQ(f.GetTypName(), QStringLiteral("Mengentextfeld"));
    EXPECT_EQ(f.MengenText(),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil "
                         "Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20\\par}"));
    EXPECT_EQ(f.AlignmentV(), StringAlignmentNear);
    EXPECT_FALSE(f.InnerFill()->DoFill());
    EXPECT_FLOAT_EQ(f.Abstand(), 0.0f);
}

TEST(FeldMengenTextRecord, CurrentRecordIsByteExactBothWays)
{
    // The order is part of the format: ID, base part, area part, document, distance, alignment.
    // The document's length byte 0D counts the 13 characters of "{\rtf1 Hallo}".
    const QByteArray bytes = Hex(MENGEN_ID BASE_32 AREA_NEW RTF_HALLO F20 "02 01");
    TFeldMengenText f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(ReadRecord(f, bytes.mid(5), 32), 0);
    EXPECT_EQ(f.MengenText(), QByteArray("{\\rtf1 Hallo}"));
    EXPECT_FLOAT_EQ(f.Abstand(), 20.0f);
    EXPECT_EQ(f.AlignmentV(), StringAlignmentCenter);
    EXPECT_EQ(Written(f).toHex(' '), bytes.toHex(' '));
}

TEST(FeldMengenTextRecord, AlignmentsOfEveryGenerationAndOutOfRangeValues)
{
    struct Case
    {
        int32_t SubVersion;
        const char *Value;
        StringAlignment Expected;
    };
    // Values outside 0 to 2 fall back to Near instead of raising a read error. Read as signed
    // numbers, 02 FF is -1 and 04 00 00 00 80 is the lowest 32-bit Integer.
    const Case cases[] = {
        {21, "02 00", StringAlignmentNear},          {21, "02 01", StringAlignmentCenter},
        {21, "02 02", StringAlignmentFar},           {32, "02 02", StringAlignmentFar},
        {21, "02 03", StringAlignmentNear},          {32, "02 FF", StringAlignmentNear},
        {32, "04 00 00 00 80", StringAlignmentNear},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.SubVersion) + " " + c.Value);
        const QByteArray base = c.SubVersion >= 28 ? Hex(BASE_32) : Hex(BASE_21);
        TFeldMengenText f(nullptr, nullptr, 0, 0);
        // A new field already stands at Near, so starting from Center proves that Near came from
        // the record.
        f.SetAlignmentV(StringAlignmentCenter);
        EXPECT_EQ(ReadRecord(f, base + Hex(AREA_NEW RTF_HALLO F0) + Hex(c.Value), c.SubVersion), 0);
        EXPECT_EQ(f.AlignmentV(), c.Expected);
    }
}

TEST(FeldMengenTextRecord, CodePageTextComesBackUnchanged)
{
    // "Käse €5" in Windows-1252, beside an escaped character of another code page.
    const QByteArray rtf("{\\rtf1\\ansi K\xE4se \x80\x35 \\u1046?}");
    TFeldMengenText f(nullptr, nullptr, 0, 0);
    f.SetText(QString::fromUtf8("{\\rtf1\\ansi Käse €5 \\u1046?}"));
    EXPECT_EQ(f.MengenText(), rtf);
    const QByteArray written = Written(f);
    // The document is stored as Unicode text.
    EXPECT_TRUE(written.contains(QString::fromUtf8("Käse €5").toUtf8()));
    TFeldMengenText back(nullptr, nullptr, 0, 0);
    EXPECT_EQ(ReadRecord(back, written.mid(5), 32), 0);
    EXPECT_EQ(back.MengenText(), rtf);
    EXPECT_EQ(Written(back), written);
}

TEST(FeldMengenTextRecord, CopiesTakeDocumentDistanceAndAlignment)
{
    TFeldMengenText f(nullptr, nullptr, 0, 0);
    f.SetText(QStringLiteral("{\\rtf1 A}"));
    f.SetAbstand(15);
    f.SetAlignmentV(StringAlignmentFar);
    f.SetID(4);
    auto clone = TFeldMengenText::CreateClone(&f);
    auto copy = TFeldMengenText::CreateCopy(&f, 5, 6);
    for (const TFeldMengenText *c : {clone.get(), copy.get()}) {
        EXPECT_EQ(c->MengenText(), QByteArray("{\\rtf1 A}"));
        EXPECT_FLOAT_EQ(c->Abstand(), 15.0f);
        EXPECT_EQ(c->AlignmentV(), StringAlignmentFar);
    }
    // A clone keeps the ID, while a copy starts with 0.
    EXPECT_EQ(clone->ID(), 4);
    EXPECT_EQ(copy->ID(), 0);

    // Building a text field from an area takes over the outer fill set here. The inner fill is on
    // as well, unlike in a new text field, which starts without one.
    TFeldFlaeche area(nullptr, nullptr, 30, 40);
    area.SetDoOuterFill(true);
    TFeldMengenText made(&area, QStringLiteral("{\\rtf1 B}"), StringAlignmentCenter);
    EXPECT_EQ(made.FeldType(), ftMengenText);
    EXPECT_TRUE(made.DoOuterFill());
    EXPECT_TRUE(made.InnerFill()->DoFill());
    EXPECT_EQ(made.MengenText(), QByteArray("{\\rtf1 B}"));
    EXPECT_EQ(made.AlignmentV(), StringAlignmentCenter);
}

// ---- Painting, one pixel per layout unit ----

// The card's units as printed: a tenth of a millimetre, 96 pixels per inch.
class FeldMengenTextPaint : public FieldPaintTest
{
protected:
    // Output: as printed or exported; otherwise as the layout window shows it.
    void PaintMm(TFeldBasis &f, bool Output = true)
    {
        OutputMode = Output;
        {
            // The inner block ends the graphics object's life before the image is saved or its
            // pixels are read.
            TMyGraphics g(&Image, false, true);
            // One unit is 0.1 mm, or 96 / 254 = 0.378 pixels, so a field 600 units wide covers
            // about 227 pixels.
            g.SetPageUnit(UnitMillimeter);
            g.SetPageScale(0.1f);
            f.Paint(g);
        }
        OutputMode = false;
        // The file is named after the running test, so a test that paints several times keeps just
        // its last picture.
        if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
            Image.save(QStringLiteral("/tmp/%1.png")
                           .arg(QString::fromLatin1(
                               ::testing::UnitTest::GetInstance()->current_test_info()->name())));
    }

    // The leftmost and topmost dark pixel of the surface; -1 when there is none.
    QPoint FirstDark() const
    {
        // Both values are found independently: left is the minimum over all rows, top the first
        // row with ink. The returned point therefore need not be dark itself.
        int left = -1, top = -1;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (qGray(Image.pixel(x, y)) < 100) {
                    if (left < 0 || x < left)
                        left = x;
                    if (top < 0)
                        top = y;
                }
        return QPoint(left, top);
    }
};

TEST_F(FeldMengenTextPaint, ANewFieldDrawsNothing)
{
    Surface(800, 500);
    TFeldMengenText f(Bereich.get(), nullptr, 20, 20);
    Place(f, 600, 400);
    PaintMm(f);
    for (int y = 0; y < Image.height(); y += 3)
        for (int x = 0; x < Image.width(); x += 3)
            ASSERT_TRUE(White(At(x, y))) << x << "," << y;
}

TEST_F(FeldMengenTextPaint, ADistanceOf20MovesTheText2mmIn)
{
    // 40-point capitals; 2 mm are 7.56 pixels.
    const QString rtf =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs80 HH\\par}");
    Surface(800, 500);
    QPoint at[2];
    for (int i = 0; i < 2; ++i) {
        // Both rounds share one surface, so the first round's ink has to go before the second is
        // measured.
        Image.fill(Qt::white);
        TFeldMengenText f(Bereich.get(), nullptr, 20, 20);
        Place(f, 600, 400);
        f.SetText(rtf);
        f.SetAbstand(i == 0 ? 0.0f : 20.0f);
        PaintMm(f);
        at[i] = FirstDark();
        // Without ink the position is -1, and the shifts compared below would mean nothing.
        ASSERT_GE(at[i].x(), 0);
    }
    EXPECT_NEAR(at[1].x() - at[0].x(), 7.56, 1.5);
    EXPECT_NEAR(at[1].y() - at[0].y(), 7.56, 1.5);
}

TEST_F(FeldMengenTextPaint, FillAndOutlineAreDrawnBehindTheText)
{
    Surface(800, 500);
    TFeldMengenText f(Bereich.get(), nullptr, 20, 20);
    Place(f, 600, 400);
    f.InnerFill()->Reset(ARGB{0xFF00FF00}, true);
    f.SetText(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs80 HH\\par}"));
    PaintMm(f);
    // 600 by 400 units from 20/20 are pixels 7 to 234 and 7 to 159.
    EXPECT_TRUE(Near(At(200, 140), 0, 255, 0));
    EXPECT_TRUE(White(At(3, 3)));
    EXPECT_TRUE(White(At(240, 165)));
    bool dark = false;
    // The pure green fill has a qGray value of 127, above the limit of 100, so the fill cannot
    // pass for text.
    for (int x = 8; x < 120 && !dark; ++x)
        for (int y = 8; y < 70 && !dark; ++y)
            dark = qGray(At(x, y)) < 100;
    EXPECT_TRUE(dark);
}

// Struck-out capitals keep their line on the card and in print: a run of ink across the four
// stems (40 points: cap height about 38 pixels, the word about 55 wide, the stems 5) in the lower
// half of the capitals.
TEST_F(FeldMengenTextPaint, StruckOutTextShowsItsLineOnScreenAndInOutput)
{
    Surface(800, 500);
    for (const bool output : {false, true}) {
        SCOPED_TRACE(output ? "output" : "screen");
        Image.fill(Qt::white);
        TFeldMengenText f(Bereich.get(), nullptr, 20, 20);
        Place(f, 600, 400);
        f.SetText(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs80\\b\\strike IIII\\par}"));
        PaintMm(f, output);
        const QPoint top = FirstDark();
        ASSERT_GE(top.y(), 0);
        int longest = 0;
        // Rows 19 to 33 below the top of the capitals lie in their lower half and end before their
        // foot at about 38.
        for (int y = top.y() + 19; y < top.y() + 34; ++y) {
            int run = 0;
            for (int x = 0; x < Image.width(); ++x) {
                // A light pixel resets the run. A stem alone gives about 5 pixels, so a run above
                // 40 needs ink that bridges the gaps between stems.
                run = qGray(At(x, y)) < 100 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        EXPECT_GT(longest, 40);
    }
}

} // namespace

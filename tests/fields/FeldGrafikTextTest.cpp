/*
 * Checks a field that draws its text with the pictures of a graphic font: layout, painted pixels,
 * mouse editing of the text path, byte records, copying, and reading records whose font is not
 * installed. The fixture installs a small font pool before a test and empties it afterwards, and a
 * field takes its font from that pool. Painting fills the list of laid-out characters, so tests
 * look at TextChars only after a paint. A test that changes the layout after painting calls
 * ResetTextChars before it paints the same field again. The derived fixture adds the global field
 * list, through which records are written and read back.
 */
#include "FeldGrafikText.h"

#include "GraphicFontsTestSupport.h"

#include "CZN_Felder.h"
#include "EditState.h"
#include "Exceptions.h"
#include "Felder.h"
#include "Filer.h"
#include "LoadVersions.h"
#include "TextInfo.h"

#include <cmath>
#include <numbers>
#include <set>

namespace {

// GoogleTest takes ownership of the environment, so nothing here deletes it. As a static
// initialiser the call runs before main, early enough for the environment to be set up ahead of
// the first test.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEnvironment);

// Zier is handed over first, yet a new field is expected to start with Alt, so the pool's order is
// not the order of this list. A is red in Zier and blue in Alt, which lets a pixel tell the two
// fonts apart. The letters are capitals only.
std::vector<std::unique_ptr<TGraphicFont>> TwoFonts()
{
    std::vector<std::unique_ptr<TGraphicFont>> fonts;
    fonts.push_back(
        MakeFont(QStringLiteral("Zier"),
                 {{'A', {50, 100, 0xFFFF0000}}, {'B', {50, 100, 0xFF00FF00}}, {'C', {50, 100, 0xFF0000FF}}}));
    fonts.push_back(MakeFont(QStringLiteral("Alt"), {{'A', {100, 100, 0xFF0000FF}}}));
    return fonts;
}

class FeldGrafikTextTest : public FieldPaintTest
{
protected:
    void SetUp() override
    {
        FieldPaintTest::SetUp();
        InstallFonts(TwoFonts());
    }
    // The resolver goes first: tests install lambdas that capture their local variables by
    // reference, and those are gone by now. The fonts are removed before the base class tears down
    // what it set up.
    void TearDown() override
    {
        SetGraphicFontResolver(nullptr);
        InstallFonts({});
        FieldPaintTest::TearDown();
    }
    // Places the field at (50, 50), so with the default size its centre is (50 + 200/2, 50 +
    // 100/2) = (150, 100). Zier is set by name because the constructor would have taken the pool's
    // first font. At size 80 its pictures of 50 by 100 shrink to 40 by 80.
    std::unique_ptr<TFeldGrafikText> NewField(const QString &Text, float W = 200, float H = 100)
    {
        auto f = std::make_unique<TFeldGrafikText>(Bereich.get(), nullptr, 50, 50);
        Place(*f, W, H);
        f->SetText(Text);
        f->SetGraphicFont(GraphicsFontsPool()->FindFont(QStringLiteral("Zier")));
        f->SetFontSize(80);
        return f;
    }
    // Needs a field that has been painted, since TextChars is dereferenced without a check. The
    // order is that of the characters in the text.
    std::vector<float> Rotations(const TFeldGrafikText &f) const
    {
        std::vector<float> r;
        for (const TGraphicTextChar *c : f.TextChars()->List())
            r.push_back(c->Rotate());
        return r;
    }
};

} // namespace

TEST_F(FeldGrafikTextTest, NewFieldTakesThePoolsFirstFontAndItsDefaults)
{
    TFeldGrafikText f(Bereich.get(), nullptr, 0, 0);
    EXPECT_EQ(f.FeldType(), ftGrafikText);
    ASSERT_NE(f.GraphicFont(), nullptr);
    EXPECT_EQ(f.GraphicFont()->Filename(), QStringLiteral("Alt"));
    EXPECT_FALSE(f.InnerFill()->DoFill());
    EXPECT_FLOAT_EQ(f.FontSize(), 200.0f);
    EXPECT_FLOAT_EQ(f.LineSpace(), 10.0f);
    EXPECT_FALSE(f.CharRotate());
    EXPECT_FLOAT_EQ(f.CharMaxRotate(), 10.0f);
    // The lists are already filled while CharRotate and CharOffset are off, so switching a flag on
    // has an effect without further setup.
    EXPECT_EQ(f.CharRotates(), (std::vector<float>{-5.0f, 5.0f}));
    EXPECT_FALSE(f.CharOffset());
    EXPECT_FLOAT_EQ(f.CharMaxOffsetX(), 9.9f);
    EXPECT_FLOAT_EQ(f.CharMaxOffsetY(), 9.9f);
    ASSERT_EQ(f.CharOffsets().size(), 2u);
    EXPECT_FLOAT_EQ(f.CharOffsets()[1].Y, -2.0f);
}

TEST_F(FeldGrafikTextTest, WithoutFontsNothingButTheFillIsDrawn)
{
    // The pool must be emptied before the field is made, because the constructor is where the
    // field picks its font.
    InstallFonts({});
    TFeldGrafikText f(Bereich.get(), nullptr, 50, 50);
    EXPECT_EQ(f.GraphicFont(), nullptr);
    Place(f, 200, 100);
    f.SetText(QStringLiteral("ABC"));
    PaintOnce(f);
    // Samples every tenth pixel of an area that reaches beyond the field, which covers 50 to 250
    // across and 50 to 150 down. The field's own fill is off by default, so even its inside has to
    // stay white.
    for (int x = 0; x < 300; x += 10)
        for (int y = 0; y < 200; y += 10)
            ASSERT_TRUE(White(At(x, y))) << x << "," << y;
}

TEST_F(FeldGrafikTextTest, PaintsThePicturesInTheTextRectangle)
{
    auto f = NewField(QStringLiteral("A"));
    // Centred: the picture of 40 by 80 lies around the field's centre (150, 100).
    PaintOnce(*f);
    // The picture covers 130 to 170 across and 60 to 140 down. (135, 65) lies just inside its
    // upper left corner, while (125, 100) and (150, 55) lie just outside it but still within the
    // field.
    EXPECT_TRUE(Near(At(150, 100), 255, 0, 0)) << std::hex << At(150, 100);
    EXPECT_TRUE(Near(At(135, 65), 255, 0, 0));
    EXPECT_TRUE(White(At(125, 100)));
    EXPECT_TRUE(White(At(150, 55)));
    // Turned by 90 degrees the tall picture lies across.
    Image.fill(Qt::white);
    f->SetFldAngle(90);
    f->ResetTextChars();
    PaintOnce(*f);
    // Turned, the picture covers 110 to 190 across and 80 to 120 down. (180, 100) was white before
    // and is red now; (150, 70) was red before and is white now.
    EXPECT_TRUE(Near(At(180, 100), 255, 0, 0)) << std::hex << At(180, 100);
    EXPECT_TRUE(White(At(150, 70)));
    // Sizes that are no positive number draw nothing.
    for (float size : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Image.fill(Qt::white);
        f->SetFontSize(size);
        f->ResetTextChars();
        PaintOnce(*f);
        EXPECT_TRUE(White(At(150, 100))) << size;
    }
}

TEST_F(FeldGrafikTextTest, RotationsAndOffsetsAreTakenInTurn)
{
    // The fonts hold capitals only, so the three characters expected below also show that small
    // letters are drawn with the capitals' pictures.
    auto f = NewField(QStringLiteral("abc"));
    f->SetCharRotate(true);
    PaintOnce(*f);
    ASSERT_NE(f->TextChars(), nullptr);
    // The list {-5, 5} starts again when it is used up: characters 0 and 1 take -5 and 5,
    // character 2 takes -5 again.
    EXPECT_EQ(Rotations(*f), (std::vector<float>{-5.0f, 5.0f, -5.0f}));
    // Taken while the characters are turned but not shifted. Comparing with it later works only
    // because a turn leaves a character's centre where it is.
    const float y = f->TextChars()->Items(0)->CenterY();

    f->SetCharRotate(false);
    f->SetCharOffset(true);
    f->ResetTextChars();
    PaintOnce(*f);
    EXPECT_EQ(Rotations(*f), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    // The default offsets have Y values of 2 and -2, and the third character begins the list
    // again.
    EXPECT_FLOAT_EQ(f->TextChars()->Items(0)->CenterY(), y + 2.0f);
    EXPECT_FLOAT_EQ(f->TextChars()->Items(1)->CenterY(), y - 2.0f);
    EXPECT_FLOAT_EQ(f->TextChars()->Items(2)->CenterY(), y + 2.0f);
    // The bounds path holds one box per character.
    EXPECT_EQ(const_cast<TGPGraphicsPath *>(f->CharBounds())->GetPointCount(), 12);

    // Empty lists change nothing.
    f->SetCharRotate(true);
    f->CharRotatesAnzahl(0);
    f->CharOffsetsAnzahl(0);
    f->ResetTextChars();
    PaintOnce(*f);
    EXPECT_EQ(Rotations(*f), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(FeldGrafikTextTest, LineBreaksAndVerticalTextAreLaidOutStraight)
{
    // A line break makes even curved text run in straight rows, "\r\n" counts as one break, and
    // vertical text puts one character in a row. The count of 3 in each case shows that break
    // characters get no entry in TextChars.
    struct TCase
    {
        const char16_t *Text;
        TTextRichtung Richtung;
        int32_t Lines;
    } cases[] = {{u"AB\rC", trGeschwungen, 2}, {u"AB\r\nC", trNormal, 2}, {u"ABC", trSenkrecht, 3}};
    for (const TCase &c : cases) {
        auto f = NewField(QString::fromUtf16(c.Text), 300, 150);
        // Three rows at the fixture's size of 80 would need 240 units of height where the field
        // has 150; at 20 they need 60 plus the line spacing.
        f->SetFontSize(20);
        f->TextInfo()->SetTextRichtung(c.Richtung);
        PaintOnce(*f);
        ASSERT_NE(f->TextChars(), nullptr);
        ASSERT_EQ(f->TextChars()->Count(), 3);
        // A set keeps equal values once, so its size is the number of rows. This relies on
        // characters of one row having exactly the same CenterY.
        std::set<float> rows;
        for (const TGraphicTextChar *ch : f->TextChars()->List()) {
            rows.insert(ch->CenterY());
            EXPECT_EQ(ch->Rotate(), 0.0f);
        }
        EXPECT_EQ(int32_t(rows.size()), c.Lines) << int(c.Richtung);
    }
}

TEST_F(FeldGrafikTextTest, CurvedTextFollowsTheTextPath)
{
    auto f = NewField(QStringLiteral("ABCABC"), 400, 200);
    f->SetFontSize(40);
    f->TextInfo()->SetTextRichtung(trGeschwungen);
    f->TextInfo()->SetTextPfadTyp(tptBezier3);
    // The points are fractions of the text rectangle with Y growing downwards. In a field of 400
    // by 200 the path starts at (0, 160), is drawn up towards (200, 0) and ends at (400, 160).
    f->TextInfo()->SetBezier3Pts({TGPPointF{0, 0.8f}, TGPPointF{0.5f, 0.0f}, TGPPointF{1, 0.8f}});
    PaintOnce(*f);
    ASSERT_NE(f->TextChars(), nullptr);
    ASSERT_GE(f->TextChars()->Count(), 4);
    // Rising first, falling later: the turn changes its sign along the arch.
    EXPECT_GT(f->TextChars()->Items(0)->Rotate(), 5.0f);
    EXPECT_LT(f->TextChars()->List().back()->Rotate(), -5.0f);
}

TEST_F(FeldGrafikTextTest, AnchoringWithShiftAlsoAlignsTheText)
{
    using TMove = void (TFeldGrafikText::*)(bool);
    struct TCase
    {
        TMove Move;
        bool Horizontal;
        StringAlignment Alignment;
    } cases[] = {
        {&TFeldGrafikText::MoveLeft, true, StringAlignmentNear},
        {&TFeldGrafikText::MoveHCenter, true, StringAlignmentCenter},
        {&TFeldGrafikText::MoveRight, true, StringAlignmentFar},
        {&TFeldGrafikText::MoveTop, false, StringAlignmentNear},
        {&TFeldGrafikText::MoveVCenter, false, StringAlignmentCenter},
        {&TFeldGrafikText::MoveBottom, false, StringAlignmentFar},
    };
    for (const TCase &c : cases) {
        auto f = NewField(QStringLiteral("A"));
        // Both alignments start centred. The call with false must leave them so; the call with
        // true must then set the alignment on the method's own axis, the only one checked after
        // it.
        f->TextInfo()->SetAlignmentH(StringAlignmentCenter);
        f->TextInfo()->SetAlignmentV(StringAlignmentCenter);
        (f.get()->*c.Move)(false);
        EXPECT_EQ(f->TextInfo()->AlignmentH(), StringAlignmentCenter);
        EXPECT_EQ(f->TextInfo()->AlignmentV(), StringAlignmentCenter);
        (f.get()->*c.Move)(true);
        EXPECT_EQ(c.Horizontal ? f->TextInfo()->AlignmentH() : f->TextInfo()->AlignmentV(), c.Alignment);
    }
}

TEST_F(FeldGrafikTextTest, TextPathCursorsFollowThePointUnderTheMouse)
{
    // The field covers 50 to 650 across and 50 to 350 down, so this surface holds it with a margin
    // of 50.
    Surface(700, 400);
    auto f = NewField(QStringLiteral("ABC"), 600, 300);
    TTextInfo *ti = f->TextInfo();
    ti->SetTextRichtung(trGeschwungen);
    ti->SetTextPfadTyp(tptKurve);
    // Both point lists are filled at once, so the loop over the cases only has to switch the path
    // type.
    ti->SetCurvePts({TGPPointF{0, 0.5f}, TGPPointF{0.33f, 0.2f}, TGPPointF{0.66f, 0.8f}, TGPPointF{1, 0.5f}});
    ti->SetBezier3Pts({TGPPointF{0, 0.5f}, TGPPointF{0.5f, 0.0f}, TGPPointF{1, 0.5f}});
    {
        // The path is drawn for editing once, as the free curve. The cases below switch the type
        // without drawing again, so the cursor has to follow the type set at that moment.
        TMyGraphics g(&Image, false, true);
        f->DrawEditTextPath(g, 1.0f, true);
    }
    // The text rectangle is (-300, -150, 600, 300) about the field's centre (350, 200).
    const auto at = [](float fx, float fy) { return TGPPointF{350 - 300 + fx * 600, 200 - 150 + fy * 300}; };
    // A point on the free curve midway between its inner points.
    TGPGraphicsPath curve;
    const std::vector<TGPPointF> pts{at(0, 0.5f), at(0.33f, 0.2f), at(0.66f, 0.8f), at(1, 0.5f)};
    curve.AddCurve(pts.data(), 4);
    // Flattening replaces the curve by short lines whose ends lie on it. The end nearest to X =
    // 350 is therefore a spot on the curve, about 100 away from the inner points at X = 248 and X
    // = 446, so it cannot be mistaken for one of them.
    curve.Flatten(nullptr, 0.1f);
    std::vector<TGPPointF> flat(size_t(curve.GetPointCount()));
    curve.GetPathPoints(flat.data(), INT(flat.size()));
    TGPPointF onCurve = flat.front();
    for (const TGPPointF &p : flat)
        if (std::abs(p.X - 350) < std::abs(onCurve.X - 350))
            onCurve = p;

    // In this table 205 belongs to the end points, 204 to an inner point, 203 to an inner point
    // that may be deleted, 202 to a place on the free curve where a point may be added, and 0 to
    // everything else. End points keep 205 even with Del set, and the three-point Bezier path
    // offers neither adding nor deleting.
    struct TCase
    {
        TTextPfadTyp Kind;
        TGPPointF Mouse;
        bool Add, Del;
        TCursor Cursor;
    } cases[] = {
        {tptBezier3, at(0, 0.5f), false, false, 205},  {tptBezier3, at(0.5f, 0), false, false, 204},
        {tptBezier3, at(1, 0.5f), false, false, 205},  {tptBezier3, at(0.5f, 0.9f), true, true, 0},
        {tptKurve, at(0, 0.5f), false, true, 205},     {tptKurve, at(1, 0.5f), true, true, 205},
        {tptKurve, at(0.33f, 0.2f), false, true, 203}, {tptKurve, at(0.33f, 0.2f), false, false, 204},
        {tptKurve, onCurve, true, false, 202},         {tptKurve, onCurve, false, false, 0},
        {tptKurve, at(0.5f, -0.4f), true, false, 0},
    };
    for (const TCase &c : cases) {
        ti->SetTextPfadTyp(c.Kind);
        EXPECT_EQ(f->EditTextPathMouseMove(c.Mouse, c.Add, c.Del), c.Cursor)
            << int(c.Kind) << " " << c.Mouse.X << "," << c.Mouse.Y << " " << c.Add << c.Del;
    }
    // A free curve of three points keeps its inner point.
    ti->SetTextPfadTyp(tptKurve);
    ti->SetCurvePts({TGPPointF{0, 0.5f}, TGPPointF{0.33f, 0.2f}, TGPPointF{1, 0.5f}});
    // Del is set, but the answer is 204 and not 203: with three points left, the free curve no
    // longer offers deletion.
    EXPECT_EQ(f->EditTextPathMouseMove(at(0.33f, 0.2f), false, true), 204);

    // Pressing on the curve with AddPoint adds a point there; on an inner point with DelPoint deletes it.
    ti->SetCurvePts({TGPPointF{0, 0.5f}, TGPPointF{0.33f, 0.2f}, TGPPointF{0.66f, 0.8f}, TGPPointF{1, 0.5f}});
    // A move comes before each press that should succeed, as with a real mouse. The point count
    // goes from 4 to 5 and back to 4.
    EXPECT_EQ(f->EditTextPathMouseMove(onCurve, true, false), 202);
    EXPECT_TRUE(f->EditTextPathMouseDown(onCurve, true, false));
    EXPECT_EQ(ti->CurvePts().size(), 5u);
    EXPECT_EQ(f->EditTextPathMouseMove(at(0.33f, 0.2f), false, true), 203);
    EXPECT_TRUE(f->EditTextPathMouseDown(at(0.33f, 0.2f), false, true));
    EXPECT_EQ(ti->CurvePts().size(), 4u);
    EXPECT_FALSE(f->EditTextPathMouseDown(at(0.5f, -0.4f), false, false));
    // Dragging the last point moves it only up and down.
    EXPECT_EQ(f->EditTextPathMouseMove(at(1, 0.5f), false, false), 205);
    f->EditTextPathPointMove(at(0.9f, 0.75f));
    EXPECT_NEAR(ti->CurvePts().back().Y, 0.75f, 0.01f);
    EXPECT_NEAR(ti->CurvePts().back().X, 1.0f, 0.01f);
}

TEST_F(FeldGrafikTextTest, PerCharacterListsRefuseIndexesOutsideThem)
{
    auto f = NewField(QStringLiteral("A"));
    f->CharRotatesAdd(1);
    // The value comes first and the index second. From the default {-5, 5}, adding 1 gives {-5, 5,
    // 1}, and inserting 7 at index 0 gives the list below.
    f->CharRotatesInsert(7, 0);
    EXPECT_EQ(f->CharRotates(), (std::vector<float>{7, -5, 5, 1}));
    // The target index counts in the list after the entry has been taken out: {-5, 5, 1} is left,
    // and index 3 is its end.
    f->CharRotatesMove(0, 3);
    EXPECT_EQ(f->CharRotates(), (std::vector<float>{-5, 5, 1, 7}));
    f->CharRotatesDelete(1);
    EXPECT_EQ(f->CharRotates(), (std::vector<float>{-5, 1, 7}));
    // Growing the list fills the new places with 0 and keeps the values before them.
    f->CharRotatesAnzahl(5);
    EXPECT_EQ(f->CharRotates(), (std::vector<float>{-5, 1, 7, 0, 0}));
    // An index equal to the count is allowed for inserting and appends; here the list has two
    // entries.
    f->CharOffsetsInsert(TGPPointF{3, 4}, 2);
    f->CharOffsetsMove(2, 0);
    EXPECT_FLOAT_EQ(f->CharOffsets()[0].X, 3.0f);
    f->CharOffsetsDelete(0);
    EXPECT_EQ(f->CharOffsets().size(), 2u);

    // Succeeds only if the call throws EListError and the message names the refused index.
    // ADD_FAILURE records the missing error without leaving the test, so the remaining calls are
    // still tried.
    const auto expectBounds = [](const std::function<void()> &call, int index) {
        try {
            call();
            ADD_FAILURE() << "no error for " << index;
        } catch (const EListError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Der Index %1 liegt außerhalb der Grenzen").arg(index));
        }
    };
    // The rotation list has five entries, so 5 would still be a place to insert while 6 is not.
    // Deleting and moving need an existing entry and already refuse 5. A negative count is
    // reported with the same message as a bad index.
    expectBounds([&] { f->CharRotatesInsert(1, 6); }, 6);
    expectBounds([&] { f->CharRotatesDelete(5); }, 5);
    expectBounds([&] { f->CharRotatesDelete(-1); }, -1);
    expectBounds([&] { f->CharRotatesMove(0, 5); }, 5);
    expectBounds([&] { f->CharRotatesAnzahl(-2); }, -2);
    expectBounds([&] { f->CharOffsetsDelete(2); }, 2);
    expectBounds([&] { f->CharOffsetsMove(3, 0); }, 3);
    expectBounds([&] { f->CharOffsetsInsert(TGPPointF{}, -1); }, -1);
    // The refused calls must have left the list as it was.
    EXPECT_EQ(f->CharRotates().size(), 5u);
}

// ---- Record ----

namespace {

// Writes the text layout alone, so the expected record can be put together without spelling out
// that part's bytes.
QByteArray TextInfoBytes(const TTextInfo &Info)
{
    return WrittenBy([&](TWriter &w) { Info.Write(w); });
}

} // namespace

TEST_F(FeldGrafikTextTest, RecordHoldsTextFontSizesLayoutAndBothListsAndReadsBackExactly)
{
    auto f = NewField(QStringLiteral("Ab"));
    // These values differ from the defaults of a new field. A value skipped on reading would fall
    // back to its default and show up when the field is written again.
    f->SetFontSize(100);
    f->SetLineSpace(20);
    f->SetCharRotate(true);
    f->SetCharMaxRotate(5);
    f->SetCharMaxOffsetX(2);
    f->SetCharMaxOffsetY(50);
    const QByteArray bytes = Written(*f);
    // Type ID 0xFF13, then the area record.
    EXPECT_TRUE(bytes.startsWith(Hex("04 13 FF 00 00")));
    const QByteArray own =
        Hex("06 02 41 62 06 04 5A 69 65 72 " F100 F20) + TextInfoBytes(*f->TextInfo()) +
        Hex(VT "05 00 00 00 00 00 00 00 A0 01 40 "
               "02 02 05 00 00 00 00 00 00 00 A0 01 C0 05 00 00 00 00 00 00 00 A0 01 40 " VF
               "05 00 00 00 00 00 00 00 80 00 40 " F50 "02 02 " F0 "05 00 00 00 00 00 00 00 80 00 40 " F0
               "05 00 00 00 00 00 00 00 80 00 C0");
    // Only the end of the record is compared, because the area record stands between the type ID
    // and the field's own values.
    EXPECT_TRUE(bytes.endsWith(own)) << bytes.right(own.size()).toHex(' ').toStdString();

    TFeldGrafikText back(nullptr, nullptr, 0, 0);
    // The five bytes of the type ID are left out, since ReadRecord starts behind them.
    EXPECT_EQ(ReadRecord(back, bytes.mid(5), CurrentLayoutSubVersion), 0);
    EXPECT_EQ(back.Text(), QStringLiteral("Ab"));
    EXPECT_EQ(back.GraphicFont(), f->GraphicFont());
    // Comparing the bytes of a second writing covers every value in the record without a check for
    // each.
    EXPECT_EQ(Written(back), bytes);
}

TEST_F(FeldGrafikTextTest, RecordsWithWrongValuesAreReadErrors)
{
    auto f = NewField(QStringLiteral("A"));
    const QByteArray good = Written(*f).mid(5);
    // The font size as not a number, and a rotation list longer than the record.
    const int at = good.indexOf(Hex("06 04 5A 69 65 72")) + 6;
    QByteArray nan = good;
    nan.replace(at, 11, Hex("05 00 00 00 00 00 00 00 C0 FF 7F"));
    QByteArray longList = good;
    const int list = longList.indexOf(Hex("02 02 05 00 00 00 00 00 00 00 A0 01 C0"));
    ASSERT_GT(list, 0);
    // The second byte of the match holds the number of entries. Raising it from 2 to 112 makes the
    // reader run out of data.
    longList[list + 1] = char(0x70);
    for (const QByteArray &bytes : {nan, longList}) {
        TFeldGrafikText back(nullptr, nullptr, 0, 0);
        EXPECT_THROW(ReadRecord(back, bytes, CurrentLayoutSubVersion), EReadError);
    }
}

TEST_F(FeldGrafikTextTest, ClonesAndCopiesShareTheFontAndOwnTheirLists)
{
    auto f = NewField(QStringLiteral("AB"));
    f->SetID(9);
    f->SetCharOffset(true);
    auto clone = TFeldGrafikText::CreateClone(f.get());
    auto copy = TFeldGrafikText::CreateCopy(f.get(), 10, 0);
    // Changed only after both duplicates exist: the original now has three rotations, and a shared
    // list would show three in them as well.
    f->CharRotatesAdd(3);
    // A clone keeps the ID, while a copy gets ID 0 and is moved by the given distance.
    EXPECT_EQ(clone->ID(), 9);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), f->PosX() + 10);
    for (const TFeldGrafikText *c : {clone.get(), copy.get()}) {
        EXPECT_EQ(c->GraphicFont(), f->GraphicFont());
        EXPECT_EQ(c->Text(), QStringLiteral("AB"));
        EXPECT_TRUE(c->CharOffset());
        EXPECT_EQ(c->CharRotates().size(), 2u);
        EXPECT_TRUE(*c->TextInfo() == *f->TextInfo());
    }
    EXPECT_EQ(Written(*clone), Written(*TFeldGrafikText::CreateClone(clone.get())));
}

// ---- Fonts missing on this computer ----

namespace {

// Adds the global field list and registers the field kind, which reading a list needs to create
// such fields. TearDown goes the opposite way and ends the list while the fonts are still
// installed.
class MissingFontTest : public FeldGrafikTextTest
{
protected:
    void SetUp() override
    {
        FeldGrafikTextTest::SetUp();
        StartCZNFelder(nullptr);
        RegisterFeldGrafikText();
    }
    void TearDown() override
    {
        RegisterFeldKind(ftGrafikText, TFeldKind{});
        EndCZNFelder();
        FeldGrafikTextTest::TearDown();
    }
    // A field list of fields naming the fonts given, written while "Fehlt" was still installed.
    QByteArray ListNaming(const std::vector<QString> &Fonts)
    {
        std::vector<std::unique_ptr<TGraphicFont>> fonts = TwoFonts();
        fonts.push_back(MakeFont(QStringLiteral("Fehlt"), {{'A', {}}}));
        InstallFonts(fonts);
        for (size_t i = 0; i < Fonts.size(); ++i) {
            auto f = NewField(QStringLiteral("Text %1").arg(i));
            f->SetGraphicFont(GraphicsFontsPool()->FindFont(Fonts[i]));
            GetFelder()->Add(std::move(f));
        }
        const QByteArray bytes = WrittenBy([](TWriter &w) { GetFelder()->_Write(w); });
        // The fields are removed before the pool is exchanged, because they hold pointers to its
        // fonts. From here on Fehlt can no longer be found.
        GetFelder()->ClearList();
        InstallFonts(TwoFonts());
        return bytes;
    }
    void ReadList(const QByteArray &Bytes)
    {
        // Sets the versions the record is read as, for the duration of this read only.
        TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
        EXPECT_EQ(ReadFrom(Bytes, [](TReader &r) { GetFelder()->_Read(r); }), 0);
    }
    // The list keeps ownership, so the pointers hold only until it is cleared or read again. An
    // entry of another type would appear as a null pointer.
    std::vector<TFeldGrafikText *> Fields() const
    {
        std::vector<TFeldGrafikText *> out;
        for (TFeldBasis *f : GetFelder()->List())
            out.push_back(dynamic_cast<TFeldGrafikText *>(f));
        return out;
    }
};

} // namespace

TEST_F(MissingFontTest, EachFieldWithAMissingFontAsksWhileItIsReadShowingItsText)
{
    const QByteArray bytes = ListNaming(
        {QStringLiteral("Fehlt"), QStringLiteral("Zier"), QStringLiteral("Fehlt"), QStringLiteral("fehlt")});
    // What the resolver saw at the time of one question. ReadBefore is the length of the list
    // then, which shows which field was being read.
    struct Question
    {
        QString Name;
        QString Text;
        int32_t ReadBefore;
    };
    std::vector<Question> asked;
    SetGraphicFontResolver([&](const QString &Name, const QString &Text) {
        asked.push_back({Name, Text, GetFelder()->Count()});
        return GraphicsFontsPool()->FindFont(QStringLiteral("Alt"));
    });
    ReadList(bytes);
    // One question per field, while that field is read (the fields before it are in the list).
    const std::vector<std::pair<QString, int32_t>> expected = {
        {QStringLiteral("Text 0"), 0}, {QStringLiteral("Text 2"), 2}, {QStringLiteral("Text 3"), 3}};
    ASSERT_EQ(asked.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The last field was set up with the name in small letters, so case is ignored here.
        EXPECT_EQ(asked[i].Name.toCaseFolded(), QStringLiteral("fehlt"));
        EXPECT_EQ(asked[i].Text, expected[i].first);
        EXPECT_EQ(asked[i].ReadBefore, expected[i].second);
    }
    const auto fields = Fields();
    ASSERT_EQ(fields.size(), 4u);
    for (size_t i : {0u, 2u, 3u})
        EXPECT_EQ(fields[i]->GraphicFont()->Filename(), QStringLiteral("Alt"));
    EXPECT_EQ(fields[1]->GraphicFont()->Filename(), QStringLiteral("Zier"));
    const QByteArray again = WrittenBy([](TWriter &w) { GetFelder()->_Write(w); });
    // The font given as the answer is written from now on: three times for fields 0, 2 and 3, with
    // the missing name gone.
    EXPECT_EQ(again.count(Hex("06 03 41 6C 74")), 3);
    EXPECT_EQ(again.count(Hex("06 05 46 65 68 6C 74")), 0);
}

TEST_F(MissingFontTest, WithoutAnAnswerTheFieldsKeepTheNameTheyWereReadWith)
{
    const QByteArray bytes = ListNaming({QStringLiteral("Fehlt"), QStringLiteral("Fehlt")});
    int asked = 0;
    SetGraphicFontResolver([&](const QString &, const QString &) -> TGraphicFont * {
        ++asked;
        return nullptr;
    });
    ReadList(bytes);
    EXPECT_EQ(asked, 2);
    for (TFeldGrafikText *f : Fields()) {
        EXPECT_EQ(f->GraphicFont(), nullptr);
        EXPECT_EQ(f->FontName(), QStringLiteral("Fehlt"));
    }
    // The kept name makes the new record equal to the old one, so loading and saving without the
    // font loses nothing.
    EXPECT_EQ(WrittenBy([](TWriter &w) { GetFelder()->_Write(w); }), bytes);

    // No resolver installed: the same, without a question.
    SetGraphicFontResolver(nullptr);
    // The list still holds the two fields read before. The equal bytes below show that reading
    // replaces them, as appending would give four.
    ReadList(bytes);
    EXPECT_EQ(WrittenBy([](TWriter &w) { GetFelder()->_Write(w); }), bytes);
}

TEST_F(FeldGrafikTextTest, ACardWithStraightVerticalAndCurvedTexts)
{
    std::map<QChar, TPic> letters;
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Widths go through 30, 35 and 40, and the hue advances by 13 for each letter, reaching 325 at
    // Z, so no two letters share a hue.
    for (int i = 0; i < alphabet.size(); ++i)
        letters[alphabet[i]] = TPic{30 + i % 3 * 5, 60, QColor::fromHsv(i * 13 % 360, 220, 210).rgb(),
                                    alphabet[i] == 'G' || alphabet[i] == 'J' ? 20.0f : 0.0f};
    std::vector<std::unique_ptr<TGraphicFont>> fonts;
    fonts.push_back(MakeFont(QStringLiteral("Bunt"), letters));
    InstallFonts(fonts);
    Surface(850, 550);
    // No font is set here: Bunt is the only one in the pool, so the constructor picks it.
    const auto make = [&](float X, float Y, float W, float H, const char *Text, TTextRichtung Richtung) {
        auto f = std::make_unique<TFeldGrafikText>(Bereich.get(), nullptr, X, Y);
        Place(*f, W, H);
        f->SetText(QString::fromLatin1(Text));
        f->SetFontSize(50);
        f->SetCharRotate(Richtung != trSenkrecht);
        f->TextInfo()->SetTextRichtung(Richtung);
        return f;
    };
    auto straight = make(20, 20, 500, 150, "Guten Tag\rJuliane", trNormal);
    auto vertical = make(560, 20, 120, 300, "HALLO", trSenkrecht);
    auto curved = make(20, 200, 520, 330, "Schwungvoll", trGeschwungen);
    curved->TextInfo()->SetTextPfadTyp(tptBezier3);
    curved->TextInfo()->SetBezier3Pts({TGPPointF{0, 0.9f}, TGPPointF{0.5f, 0.0f}, TGPPointF{1, 0.9f}});
    OutputMode = true;
    {
        TMyGraphics g(&Image, false, true);
        straight->Paint(g);
        vertical->Paint(g);
        curved->Paint(g);
    }
    OutputMode = false;
    // The picture is written to disk only on request, for looking at it; the checks do not depend
    // on it.
    if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
        Image.save(QStringLiteral("/tmp/graphic-text-card.png"));
    // Counts pixels that are not white, looking at every second one in both directions, so about a
    // quarter of the area is sampled. The right and lower limits are excluded.
    const auto inked = [&](int X0, int Y0, int X1, int Y1) {
        int n = 0;
        for (int y = Y0; y < Y1; y += 2)
            for (int x = X0; x < X1; x += 2)
                n += !White(Image.pixel(x, y));
        return n;
    };
    // Two centred lines in the straight field, one letter per line down the vertical one.
    EXPECT_GT(inked(20, 20, 520, 95), 500);
    EXPECT_GT(inked(20, 95, 520, 170), 500);
    EXPECT_EQ(vertical->TextChars()->Count(), 5);
    // The vertical field is 120 wide from 560, which puts its centre at 620; the strip reaches 20
    // to either side. The field ends at 680, so nothing may be drawn from 690 on.
    EXPECT_GT(inked(600, 40, 640, 85), 100);
    EXPECT_GT(inked(600, 260, 640, 300), 100);
    EXPECT_EQ(inked(690, 20, 850, 530), 0);
    // The arch: letters high in the middle, low at its ends, nothing in the empty middle below.
    ASSERT_EQ(curved->TextChars()->Count(), 11);
    EXPECT_GT(inked(230, 290, 330, 400), 100);
    EXPECT_EQ(inked(200, 420, 360, 530), 0);
}

/*
 * Checks the text-carrying field base by driving a small derived kind through font choice, layout,
 * streaming, copying, painting and the editing of curved text paths. A fixture supplies a fresh
 * 300 by 200 area with a fixed font, and the tests build their fields on it. The painting tests
 * draw into an image and judge single pixels, while the editing tests feed page points to the
 * mouse methods and read back cursors and curve points. Outline mode, progress line and edit
 * overlay are state outside the fields, so the fixture or the test itself puts them back.
 */
#include "FeldTextBasis.h"

#include "FelderBasisTestSupport.h"
#include "FontInfo.h"
#include "GPTextStuff.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "ProgressLine.h"
#include "SchriftInfo.h"
#include "TextInfo.h"

#include <QImage>

namespace {

// GoogleTest takes ownership of the environment and runs its set-up before the first test. The
// static initialiser registers it before RUN_ALL_TESTS starts; the constant exists to carry that
// call.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

// Records what it was asked to draw and fills the inner rect green.
class TTestText : public TFeldTextBasis
{
public:
    TTestText(TLayoutBereich *Bereich, float X, float Y) : TFeldTextBasis(Bereich, nullptr, X, Y)
    {
        SetFeldType(ftForm);
    }
    static std::unique_ptr<TTestText> Clone(const TTestText *Source)
    {
        // The copying constructor is private, so std::make_unique could not reach it; the object
        // is created with new and handed straight to its owner.
        return std::unique_ptr<TTestText>(new TTestText(Source));
    }
    void PaintText(TMyGraphics &Graphics, const TGPRectF &, const TGPRectF &InnerRect) override
    {
        // The counter tells a call that left no visible trace from no call at all, which pixels
        // alone could not show.
        ++Painted;
        TGPSolidBrush Green(0xFF00FF00);
        Graphics.FillRectangle(&Green, InnerRect);
    }
    int Painted = 0;
    using TFeldTextBasis::EditTextRect;

private:
    // Hands the source to the base and nothing else, so Painted starts at 0 again in a clone.
    explicit TTestText(const TTestText *Source) : TFeldTextBasis(Source) {}
};

QByteArray Written(const TFeldBasis &f)
{
    // The empty call contributes whatever a writer puts out by itself, and the field's own bytes
    // follow it.
    return WrittenBy([](TWriter &) {}) + WrittenBy([&](TWriter &w) { f._Write(w); });
}

bool Near(QRgb c, int r, int g, int b, int tol = 40)
{
    // The channels are compared one by one and the limit itself still passes: with the default of
    // 40, a red of 215 counts as 255 but 214 does not. Alpha is ignored.
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

class FeldTextBasisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // State left by an earlier test in the same process would change what is painted, so it is
        // reset before the area is made.
        ResetEditState();
        OutlineView = false;
        SetProgressLine(&Steps);
        Bereich = MakeBereich(0, 0, 300, 200, 0, 0, 0, 0);
        // Fixing the font keeps the layout independent of the default font, and the size of 14 is
        // the one the first test expects in a new field.
        Bereich->CurrentFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        Bereich->CurrentFontInfo()->SetSize(14);
    }
    void TearDown() override
    {
        OutlineView = false;
        // The progress line is reached through a pointer to the member Steps, so the pointer must
        // be cleared before the fixture is destroyed.
        SetProgressLine(nullptr);
    }

    QuietProgressLine Steps;
    std::unique_ptr<TLayoutBereich> Bereich;
};

} // namespace

TEST_F(FeldTextBasisTest, NewFieldTakesTheAreaFontAndStartsUnfilled)
{
    TTestText f(Bereich.get(), 50, 50);
    EXPECT_FLOAT_EQ(f.Abstand(), 10.0f);
    EXPECT_TRUE(f.UseParentFont());
    EXPECT_TRUE(f.DrawText());
    EXPECT_FALSE(f.InnerFill()->DoFill());
    EXPECT_TRUE(f.Text().isEmpty());
    EXPECT_EQ(f.TextPath(), nullptr);
    EXPECT_EQ(f.DefinedFontInfo()->Size(), 14.0f);
    // The field holds a font object of its own with the area's size, not the area's object. The
    // checks below depend on the two being separate.
    EXPECT_NE(f.DefinedFontInfo(), Bereich->CurrentFontInfo());
    // With the area's font in use, a later change of it is followed without touching the field.
    EXPECT_EQ(f.TextFont(), Bereich->CurrentFontInfo());
    // TextFont() hands out the area's font while UseParentFont is set, so it shows 20; the field's
    // own font keeps the 14 it got on creation.
    Bereich->CurrentFontInfo()->SetSize(20);
    EXPECT_EQ(f.TextFont()->Size(), 20.0f);
    EXPECT_EQ(f.DefinedFontInfo()->Size(), 14.0f);
    f.SetUseParentFont(false);
    EXPECT_EQ(f.TextFont(), f.DefinedFontInfo());
}

TEST_F(FeldTextBasisTest, TwoLinesMakeTheLayoutMultiLine)
{
    TTestText f(Bereich.get(), 50, 50);
    f.SetText(QStringLiteral("A"));
    EXPECT_FALSE(f.TextInfo()->MultiLines());
    // The same field is reused, so this also shows that SetText brings an existing layout up to
    // date.
    f.SetText(QStringLiteral("A\r\nB"));
    EXPECT_TRUE(f.TextInfo()->MultiLines());
    EXPECT_EQ(f.GetText(3, true), QStringLiteral("A\r\nB"));
}

TEST_F(FeldTextBasisTest, TextPartFollowsTheAreaPart)
{
    TTestText f(Bereich.get(), 50, 50);
    f.SetID(3);
    f.SetText(QStringLiteral("Max"));
    f.SetUseParentFont(false);
    f.SetAbstand(20);
    const QByteArray all = Written(f);
    // Area part of a derived kind: no kind ID of its own.
    TFeldFlaeche plain(Bereich.get(), nullptr, 50, 50);
    // Font, effects and layout are written separately to get their expected bytes. The test thus
    // pins down their order within the field and not the format of each part.
    const QByteArray font = WrittenBy([&](TWriter &w) { f.DefinedFontInfo()->Write(w); });
    const QByteArray effects = WrittenBy([&](TWriter &w) { f.SchriftInfo()->Write(w); });
    const QByteArray layout = WrittenBy([&](TWriter &w) { f.TextInfo()->Write(w); });
    const QByteArray tail = font + Hex("08") + effects + Hex("06 03 4D 61 78") + Hex(F20) + layout;
    // Text bytes alone are not enough: the area part has to stand in front of them, so the whole
    // must be longer than the tail.
    ASSERT_GT(all.size(), tail.size());
    // Comparing hex strings makes a mismatch readable in the test output.
    EXPECT_EQ(all.right(tail.size()).toHex(' '), tail.toHex(' '));
    EXPECT_EQ(all.left(2), Hex("02 03"));

    // Read back: the same bytes and values; a layout line height of 0 becomes the font's old one.
    f.TextInfo()->SetZeilenhoehe(0);
    const QByteArray zero = Written(f);
    // Built at another position and without text, so the values checked below must come from the
    // stream.
    TTestText g(Bereich.get(), 0, 0);
    {
        // The load version is set for the reading alone; the scope ends before the values are
        // checked.
        TLoadVersionScope scope(12, 32);
        EXPECT_EQ(ReadFrom(zero, [&](TReader &r) { g._Read(r); }), 0);
    }
    EXPECT_EQ(g.Text(), QStringLiteral("Max"));
    EXPECT_FALSE(g.UseParentFont());
    EXPECT_FLOAT_EQ(g.Abstand(), 20.0f);
    EXPECT_FLOAT_EQ(g.TextInfo()->Zeilenhoehe(), g.DefinedFontInfo()->GetOldLineHeight());
    // Reading replaced the stored 0 by the font's old line height. It has to be set back to 0
    // first, or the bytes would differ from those that were read.
    g.TextInfo()->SetZeilenhoehe(0);
    EXPECT_EQ(Written(g).toHex(' '), zero.toHex(' '));
}

TEST_F(FeldTextBasisTest, CloneAndCopyValuesTakeTheTextPart)
{
    TTestText f(Bereich.get(), 50, 50);
    f.SetText(QStringLiteral("Muster"));
    f.SetUseParentFont(false);
    // The values set here differ from a new field's defaults, such as size 33 instead of 14, so a
    // part forgotten in copying shows up.
    f.DefinedFontInfo()->SetSize(33);
    f.SetDrawText(false);
    f.SchriftInfo()->SetTextEffekt(teGluehen);
    f.TextInfo()->SetTextRichtung(trSenkrecht);
    auto c = TTestText::Clone(&f);
    EXPECT_EQ(c->Text(), QStringLiteral("Muster"));
    EXPECT_FALSE(c->UseParentFont());
    EXPECT_EQ(c->DefinedFontInfo()->Size(), 33.0f);
    EXPECT_FALSE(c->DrawText());
    EXPECT_EQ(c->SchriftInfo()->TextEffekt(), teGluehen);
    EXPECT_EQ(c->TextInfo()->TextRichtung(), trSenkrecht);
    // Equal values are not enough: with a shared effects object, a change to the clone would reach
    // into its source.
    EXPECT_NE(c->SchriftInfo(), f.SchriftInfo());

    TTestText t(Bereich.get(), 0, 0);
    t.CopyValues(&f);
    EXPECT_EQ(t.Text(), QStringLiteral("Muster"));
    EXPECT_EQ(t.TextInfo()->TextRichtung(), trSenkrecht);
    // The first two bytes, which are 02 03 for the field with ID 3 in the streaming test, are left
    // out. What follows must agree although the two fields were built at different positions.
    EXPECT_EQ(Written(t).mid(2), Written(f).mid(2));
}

TEST_F(FeldTextBasisTest, PaintingHandsTheInnerRectToTheKind)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TTestText f(Bereich.get(), 50, 50);
    f.SetWidth(200);
    f.SetHeight(100);
    // EndChanging gives a new field that was not dragged a default size, so the field is marked as
    // not new before it is called.
    f.SetIstNeu(false);
    f.EndChanging();
    f.SetDoOuterFill(true);
    f.OuterFill()->Copy(TLineInfo(bfColor1, 0xFF0000FF, 0xFF0000FF, 10));
    {
        // The block ends the drawing before the pixels are read.
        TMyGraphics g(&image, false, true);
        f.Paint(g);
    }
    EXPECT_EQ(f.Painted, 1);
    EXPECT_EQ(f.ShowBitmap(), nullptr);
    // The field covers x from 50 to 250 and y from 50 to 150. At x = 54, 4 units in, the blue
    // outer fill shows; at x = 62, 12 units in, the green inner rect has begun. The point at y =
    // 137 lies 13 units above the lower edge and is green too, and x = 45 lies outside the field.
    EXPECT_TRUE(Near(image.pixel(54, 100), 0, 0, 255));
    EXPECT_TRUE(Near(image.pixel(62, 100), 0, 255, 0));
    EXPECT_TRUE(Near(image.pixel(150, 137), 0, 255, 0));
    EXPECT_TRUE(Near(image.pixel(45, 100), 255, 255, 255));
}

TEST_F(FeldTextBasisTest, WithoutDrawTextNothingIsPaintedEvenAsPlaceholder)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // QImage shares its data until one side is written to, so this copy keeps the blank picture
    // while painting changes the other.
    const QImage before = image;
    TTestText f(Bereich.get(), 50, 50);
    f.SetWidth(200);
    f.SetHeight(100);
    f.SetDrawText(false);
    // Outline view is tried as well because it could draw a placeholder in place of the text;
    // TearDown switches it off again.
    for (bool outline : {false, true}) {
        OutlineView = outline;
        TMyGraphics g(&image, false, true);
        f.Paint(g);
    }
    EXPECT_EQ(f.Painted, 0);
    EXPECT_EQ(image, before);
}

TEST_F(FeldTextBasisTest, BlankTextBuildsNoGlyphsAndTheFocusShowsOnlyTheRectangle)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    TMyGraphics g(&image, false, true);
    TTestText f(Bereich.get(), 50, 50);
    f.SetWidth(200);
    f.SetHeight(100);
    // The text rectangle is given relative to the field's centre: 200 by 100 less 10 on each side
    // leaves 180 by 80, starting at (-90, -40).
    f.SetTextRect(TGPRectF{-90, -40, 180, 80});
    f.SetText(QStringLiteral("  \r\n "));
    // Blanks and line breaks have no outline, so no path object is made and callers must expect a
    // null TextPath().
    f.BuildTextChars(g, nullptr);
    EXPECT_EQ(f.TextPath(), nullptr);
    f.SetText(QStringLiteral("Max"));
    f.BuildTextChars(g, nullptr);
    ASSERT_NE(f.TextPath(), nullptr);

    // The overlay is shared between tests, and the counts below hold only if it starts empty.
    EditOverlay().Clear();
    f.SetSelected(true);
    f.DrawFocusRect(false);
    ASSERT_EQ(EditOverlay().Entries().size(), 2u);
    EXPECT_EQ(EditOverlay().Entries()[1].Kind, TOverlayEntry::okXorPath);
    // Drawing works like XOR: the second call with the same state takes both entries away again.
    f.DrawFocusRect(false);
    EXPECT_TRUE(EditOverlay().Entries().empty());
    f.ResetTextChars();
    EXPECT_EQ(f.TextPath(), nullptr);
    // Without a text path just the rectangle is left to show, hence one entry instead of two.
    f.DrawFocusRect(false);
    EXPECT_EQ(EditOverlay().Entries().size(), 1u);
    EditOverlay().Clear();
}

TEST(TextHelpers, TrimAndOneCharacterPerLine)
{
    // Trimming removes tabs, blanks and line breaks at both ends and keeps the blank between the
    // words.
    EXPECT_EQ(TrimText(QStringLiteral("\t A b \r\n")), QStringLiteral("A b"));
    EXPECT_TRUE(TrimText(QStringLiteral(" \r\n ")).isEmpty());
    // The last character gets its line break as well.
    EXPECT_EQ(OneCharPerLine(QStringLiteral("AB")), QStringLiteral("A\r\nB\r\n"));
}

TEST_F(FeldTextBasisTest, CharacterPathsLiveAndDieWithTheTextPath)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    TMyGraphics g(&image, false, true);
    TTestText f(Bereich.get(), 50, 50);
    f.SetTextRect(TGPRectF{-90, -40, 180, 80});
    f.SetText(QStringLiteral("Max"));
    f.BuildTextChars(g, nullptr);
    ASSERT_NE(f.CharPaths(), nullptr);
    // One path for each letter of "Max".
    EXPECT_EQ(f.CharPaths()->Count(), 3);
    f.ResetTextChars();
    EXPECT_EQ(f.CharPaths(), nullptr);
    EXPECT_EQ(f.TextPath(), nullptr);

    // Text that fills a form takes the form's outline; other directions ignore it.
    TGPGraphicsPath form;
    form.AddRectangle(TGPRectF{200, 200, 400, 300});
    f.TextInfo()->SetTextRichtung(trFormFuellung);
    f.BuildTextChars(g, &form);
    ASSERT_NE(f.CharPaths(), nullptr);
    // Items(0) is read next, so an empty list has to stop the test here.
    ASSERT_GT(f.CharPaths()->Count(), 0);
    // The form starts at x = 200; one unit is allowed for rounding.
    EXPECT_GE(f.CharPaths()->Items(0)->CharRect().X, 199);
    // The old glyphs are dropped before the direction changes, so the next paths are built anew.
    f.ResetTextChars();
    f.TextInfo()->SetTextRichtung(trNormal);
    f.BuildTextChars(g, &form);
    ASSERT_NE(f.CharPaths(), nullptr);
    // The same form is passed again but has no effect in the normal direction: the text stays in
    // its rectangle, which starts at x = -90, far from the form's 200.
    EXPECT_LT(f.CharPaths()->Items(0)->CharRect().X, 100);
}

TEST_F(FeldTextBasisTest, TextPathEditingCursorsAndPoints)
{
    constexpr TCursor Add = 202, Del = 203, Move = 204, Vert = 205;
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    TCountingView view;
    view.ZoomValue = 1000; // handles of 5 units
    TTestText f(Bereich.get(), 50, 50);
    f.SetPreview(&view);
    f.SetWidth(200);
    f.SetHeight(100);
    f.SetIstNeu(false);
    f.EndChanging();
    {
        TMyGraphics g(&image, false, true);
        f.Paint(g);
    }
    TTextInfo &t = *f.TextInfo();
    t.SetTextRichtung(trGeschwungen);
    t.SetTextPfadTyp(tptBezier3);
    const TGPRectF R = f.EditTextRect();
    ASSERT_GT(R.Width, 100);
    // Page points of fractions of the text rectangle; the field's centre lies at (150, 100).
    auto page = [&](float x, float y) {
        // With a text rectangle of (-90, -40, 180, 80), for example, page(0.5, 0.2) would give
        // (150 - 90 + 90, 100 - 40 + 16) = (150, 76).
        return TGPPointF{150 + R.X + x * R.Width, 100 + R.Y + y * R.Height};
    };

    // The first flag asks for adding a point, the second for deleting one. With neither, an inner
    // point can be moved freely and an end only up and down; on this path type the flags change
    // nothing, and away from the points the cursor is 0.
    EXPECT_EQ(f.EditTextPathMouseMove(page(0.5f, 0.2f), false, false), Move);
    EXPECT_EQ(f.EditTextPathMouseMove(page(0, 0.5f), false, false), Vert);
    EXPECT_EQ(f.EditTextPathMouseMove(page(1, 0.5f), true, true), Vert);
    EXPECT_EQ(f.EditTextPathMouseMove(page(0.3f, 0.9f), true, true), 0);

    // Three points never offer deleting, four do.
    t.SetTextPfadTyp(tptKurve);
    EXPECT_EQ(f.EditTextPathMouseMove(page(0.5f, 0.2f), false, true), Move);
    t.SetCurvePts({{0, 0.5f}, {0.3f, 0.2f}, {0.6f, 0.2f}, {1, 0.5f}});
    EXPECT_EQ(f.EditTextPathMouseMove(page(0.3f, 0.2f), false, true), Del);
    EXPECT_EQ(f.EditTextPathMouseMove(page(0.3f, 0.2f), false, false), Move);
    // The click removes the point under the mouse, leaving three, and asks the view to repaint.
    EXPECT_TRUE(f.EditTextPathMouseDown(page(0.3f, 0.2f), false, true));
    EXPECT_EQ(t.CurvePts().size(), 3u);
    EXPECT_GT(view.Invalidations, 0);

    // On the curve, off its points, a click adds a point.
    t.SetCurvePts({{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}});
    EXPECT_EQ(f.EditTextPathMouseMove(page(0.25f, 0.5f), true, false), Add);
    EXPECT_EQ(f.EditTextPathMouseMove(page(0.25f, 0.5f), false, false), 0);
    EXPECT_EQ(f.EditTextPathMouseMove(page(0.25f, 0.9f), true, false), 0);
    // The last move went off the curve, so the mouse is brought back onto it before the click.
    f.EditTextPathMouseMove(page(0.25f, 0.5f), true, false);
    EXPECT_TRUE(f.EditTextPathMouseDown(page(0.25f, 0.5f), true, false));
    ASSERT_EQ(t.CurvePts().size(), 4u);
    // The new point is inserted between its neighbours at x = 0 and 0.5, not appended, so the
    // points stay ordered from left to right.
    EXPECT_NEAR(t.CurvePts()[1].X, 0.25f, 1e-4);
    // Without either flag a click changes nothing, even though a point now lies here.
    EXPECT_FALSE(f.EditTextPathMouseDown(page(0.25f, 0.5f), false, false));

    // Dragging: an inner point follows the mouse, an end only vertically.
    f.EditTextPathMouseMove(page(0.5f, 0.5f), false, false);
    f.EditTextPathPointMove(page(0.6f, 0.8f));
    EXPECT_NEAR(t.CurvePts()[2].X, 0.6f, 1e-4);
    EXPECT_NEAR(t.CurvePts()[2].Y, 0.8f, 1e-4);
    f.EditTextPathMouseMove(page(0, 0.5f), false, false);
    // The end keeps its x of 0 whatever the mouse does, and the y of -2 is limited to 0, the upper
    // edge of the text rectangle.
    f.EditTextPathPointMove(page(0.4f, -2));
    EXPECT_FLOAT_EQ(t.CurvePts()[0].X, 0);
    EXPECT_FLOAT_EQ(t.CurvePts()[0].Y, 0);
    // No point lies here, so none is picked and the following drag must leave the curve as it is.
    f.EditTextPathMouseMove(page(0.3f, 0.95f), false, false);
    const TPointFDynArray before = t.CurvePts();
    f.EditTextPathPointMove(page(0.1f, 0.1f));
    EXPECT_EQ(t.CurvePts().size(), before.size());
    EXPECT_FLOAT_EQ(t.CurvePts()[1].X, before[1].X);
    f.SetPreview(nullptr);
}

TEST_F(FeldTextBasisTest, PathEditingFollowsAResizeThatWasNotPaintedYet)
{
    constexpr TCursor Add = 202;
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    TCountingView view;
    TTestText f(Bereich.get(), 50, 50);
    f.SetPreview(&view);
    f.SetWidth(100);
    f.SetHeight(40);
    f.SetIstNeu(false);
    f.EndChanging();
    {
        TMyGraphics g(&image, false, true);
        f.Paint(g);
    }
    TTextInfo &t = *f.TextInfo();
    t.SetTextRichtung(trGeschwungen);
    t.SetTextPfadTyp(tptKurve);
    t.SetCurvePts({{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}});
    // Left, top, width and height. The field was last painted with 100 by 40 at (50, 50); it is
    // deliberately not painted again before the mouse methods are used.
    f.ChangeWinRect(100, 100, 600, 200);
    // The straight curve now runs through y = 200; x = 250 lies on it, far from its points and
    // outside the old, painted size.
    EXPECT_EQ(f.EditTextPathMouseMove(TGPPointF{250, 200}, true, false), Add);
    EXPECT_TRUE(f.EditTextPathMouseDown(TGPPointF{250, 200}, true, false));
    ASSERT_EQ(t.CurvePts().size(), 4u);
    // The click lies 150 units from the left edge of a field 600 wide, so about 0.25. The
    // tolerance leaves room for the text rectangle being a little narrower than the field: an
    // inset of 10 on each side would give 140 / 580 = 0.241.
    EXPECT_NEAR(t.CurvePts()[1].X, 150.0f / f.WinRect().Width, 0.02f);
    f.SetPreview(nullptr);
}

TEST_F(FeldTextBasisTest, EditingViewDrawsPathAndHandles)
{
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TTestText f(Bereich.get(), 50, 50);
    f.SetWidth(200);
    f.SetHeight(100);
    f.SetText(QStringLiteral("Bogen"));
    f.TextInfo()->SetTextRichtung(trGeschwungen);
    f.TextInfo()->SetTextPfadTyp(tptBezier3);
    {
        TMyGraphics g(&image, false, true);
        f.Paint(g);
        // Drawn after the field, or the field's own fill would cover path and handles.
        f.DrawEditTextPath(g, 10, true);
    }
    const TGPRectF R = f.EditTextRect();
    // The black diamond of the first point at the left end of the path.
    const QRgb first = image.pixel(int(150 + R.X), int(100 + R.Y + 0.5f * R.Height));
    EXPECT_TRUE(Near(first, 0, 0, 0, 60));
    // Somewhere on the path between the ends: red.
    bool red = false;
    // The height of the curve at a quarter of the width is not known here, so the column is
    // searched from top to bottom, leaving out 3 units at both ends.
    for (int y = int(100 + R.Y + 3); y < int(100 + R.Y + R.Height - 3) && !red; ++y) {
        const QRgb c = image.pixel(int(150 + R.X + 0.25f * R.Width), y);
        // A thin line over the kind's green inner fill.
        red = qRed(c) > 90 && qBlue(c) < 60;
    }
    EXPECT_TRUE(red);
    // Saves the picture for looking at it when the variable is set; the result of the test does
    // not depend on it.
    if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
        image.save(QStringLiteral("/tmp/edit-text-path.png"));
}

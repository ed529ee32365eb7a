/*
 * Exercises the rich text control from loading and saving RTF, through attributes, paragraphs,
 * line access and input rules, to drawing the result. Most tests set a selection first and then
 * read or change attributes, because the attribute objects act on the current selection of the
 * shared fixture control. Written RTF is also handed to the separate painter's reader, so both
 * sides must agree on the format. The rendering tests draw into images of 96 dots per inch and
 * judge the result by which pixels are inked.
 */
#include "MyRichEdit.h"

#include "RichEditTestSupport.h"

#include "ControlColors.h"
#include "Exceptions.h"
#include "RTFStuff.h"
#include "Stream.h"

#include <QClipboard>
#include <QLineEdit>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <tuple>
#include <vector>

namespace {

// TColor values.
constexpr TColor Red = 0x000000FF;
// These colours hold red in the lowest byte, the reverse of the painter's ARGB values: Red,
// 0x000000FF, appears in its colour table as 0xFFFF0000, and Yellow as 0xFFFFFF00.
constexpr TColor Yellow = 0x0000FFFF;

// Gives each test a fresh control of a fixed size. GoogleTest builds a new fixture object per
// test, so no text, limit or handler carries over from one to the next.
class MyRichEditTest : public ::testing::Test
{
protected:
    void SetUp() override { Edit.resize(400, 200); }
    // Puts the caret on the Index-th character (0-based) of the whole text.
    void At(int Index, int Length = 1)
    {
        // The start has to be set first, because the length is counted from it.
        Edit.SetSelStart(Index);
        Edit.SetSelLength(Length);
    }
    // Text without any style, whatever the caret's format was before.
    void Plain(const QString &Text)
    {
        Edit.setPlainText(Text);
        // The style is cleared over the whole text, then the undo stacks are emptied, so that a
        // later undo can't reach back into this preparation.
        Edit.selectAll();
        Edit.SelAttributes().SetStyle({});
        Edit.document()->clearUndoRedoStacks();
    }
    void AtBlock(int Block, int Offset = 0, int Length = 1)
    {
        // Turns a paragraph number into a position in the whole text. A paragraph end counts as
        // one character there, so the result is also a valid index for At.
        At(Edit.document()->findBlockByNumber(Block).position() + Offset, Length);
    }
    TMyRichEdit Edit;
};

// Checks a control that holds the fixture text. The way to select is passed in, because the same
// checks run on the fixture's control and on a second one that was loaded from the written text.
void ExpectFixtureAttributes(TMyRichEdit &Edit, const std::function<void(int, int, int)> &At)
{
    ASSERT_EQ(Edit.document()->blockCount(), 4);
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Zovan\nGrüße €\nPunkt\nName\t12,50"));

    At(0, 1, 1);
    TTextAttributes2 &a = Edit.SelAttributes();
    EXPECT_TRUE(a.Style().Contains(rfsBold));
    EXPECT_EQ(a.Color(), Red);
    EXPECT_EQ(a.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(a.Size(), 12);
    EXPECT_EQ(a.Charset(), 0);
    EXPECT_EQ(a.BkColor(), 0x10FFFFFFu);
    EXPECT_EQ(Edit.Paragraph().Alignment(), paaCenter);

    At(1, 0, 5);
    TTextAttributes2 &b = Edit.SelAttributes();
    EXPECT_FALSE(b.Style().Contains(rfsBold));
    EXPECT_EQ(b.Color(), clWindowText);
    EXPECT_EQ(b.BkColor(), Yellow);
    EXPECT_EQ(Edit.Paragraph().Alignment(), paaLeft);

    At(2, 0, 1);
    TParaAttributes2 &p = Edit.Paragraph();
    EXPECT_EQ(p.Numbering(), nusBullet);
    EXPECT_EQ(p.FirstIndent(), 0);
    // 360 twips are a quarter of an inch, at 1440 to the inch. The control counts indents and tabs
    // in its own units, so values are converted before they are compared with RTF numbers.
    EXPECT_EQ(Edit.UnitsToTwips(p.LeftIndent()), 360);

    At(3, 0, 1);
    TParaAttributes2 &t = Edit.Paragraph();
    EXPECT_EQ(t.Numbering(), nusNone);
    EXPECT_EQ(t.TabCount(), 2);
    EXPECT_EQ(t.GetTab(0), (TRETabInfo{Edit.TwipsToUnits(5000), tjRight, tfDotted}));
    EXPECT_EQ(t.GetTab(1), (TRETabInfo{Edit.TwipsToUnits(7000), tjDecimal, tfNone}));
    // Valid tab indices run from 0 to 31. Outside them, or on an unused slot, an empty tab is
    // returned instead of an error.
    EXPECT_EQ(t.GetTab(32), TRETabInfo{});
    EXPECT_EQ(t.GetTab(-1), TRETabInfo{});
}

TEST_F(MyRichEditTest, StoredTextLoadsWithItsAttributesAndSurvivesARoundTrip)
{
    Edit.SetFormatedText(FixtureRtf);
    auto at = [&](int Block, int Offset, int Length) { AtBlock(Block, Offset, Length); };
    ExpectFixtureAttributes(Edit, at);

    const QByteArray written = Edit.FormatedText();
    TMyRichEdit again;
    again.resize(400, 200);
    again.SetFormatedText(written);
    // AtBlock always selects in the fixture's own control, so the second control needs its own
    // selector.
    auto atAgain = [&](int Block, int Offset, int Length) {
        again.SetSelStart(again.document()->findBlockByNumber(Block).position() + Offset);
        again.SetSelLength(Length);
    };
    ExpectFixtureAttributes(again, atAgain);
    // Comparing the second output with the first shows that saving is stable: loading and saving
    // again must not add or reorder anything.
    EXPECT_EQ(again.FormatedText(), written);
}

TEST_F(MyRichEditTest, WrittenTextIsWhatThePainterReads)
{
    Edit.SetFormatedText(FixtureRtf);
    const auto doc = ReadRTFDocument(Edit.FormatedText());
    ASSERT_TRUE(doc);
    // The painter's reader gives one paragraph more than the control's four blocks, so the loop
    // below takes only the first four.
    ASSERT_EQ(doc->Paragraphs.size(), 5u);
    QStringList texts;
    for (size_t i = 0; i < 4; ++i) {
        QString s;
        for (const auto &run : doc->Paragraphs[i].Runs)
            s += run.Text;
        texts << s;
    }
    EXPECT_EQ(texts, (QStringList{"Zovan", "Grüße €", "Punkt", "Name\t12,50"}));
    // The painter uses plain numbers where the control has enumerations: 2 is centred here, tab
    // kinds 2 and 3 are right and decimal, and leader 1 is dotted, matching the attributes checked
    // for the fixture text.
    EXPECT_EQ(doc->Paragraphs[0].Alignment, 2);
    EXPECT_EQ(doc->Paragraphs[0].Runs[0].Flags & rfBold, rfBold);
    EXPECT_EQ(doc->Colors.at(static_cast<size_t>(doc->Paragraphs[0].Runs[0].Color)), 0xFFFF0000u);
    EXPECT_EQ(doc->Paragraphs[1].Runs[0].Flags & rfBold, 0);
    EXPECT_EQ(doc->Colors.at(static_cast<size_t>(doc->Paragraphs[1].Runs[0].Highlight)), 0xFFFFFF00u);
    EXPECT_EQ(doc->Paragraphs[2].BulletText, QString(QChar(0xB7)));
    EXPECT_EQ(doc->FontNames.at(doc->Paragraphs[2].BulletFont), QStringLiteral("Symbol"));
    // A negative first indent of the same size as the left indent pulls the bullet back to
    // position 0, while the text starts at 360 twips.
    EXPECT_EQ(doc->Paragraphs[2].FirstIndent, -360);
    EXPECT_EQ(doc->Paragraphs[2].LeftIndent, 360);
    ASSERT_EQ(doc->Paragraphs[3].TabStops.size(), 2u);
    EXPECT_EQ(doc->Paragraphs[3].TabStops[0].Position, 5000);
    EXPECT_EQ(doc->Paragraphs[3].TabStops[0].Kind, 2);
    EXPECT_EQ(doc->Paragraphs[3].TabStops[0].Leader, 1);
    EXPECT_EQ(doc->Paragraphs[3].TabStops[1].Kind, 3);
}

TEST_F(MyRichEditTest, CharactersOutsideTheCodePageAreWrittenAsUnicode)
{
    Edit.setPlainText(QStringLiteral("a\u0141{\\}"));
    const QByteArray rtf = Edit.FormatedText();
    // U+0141 is 321 in decimal. The question mark after it is the replacement for readers without
    // Unicode and has to disappear again on loading, as the second control shows. Braces and
    // backslashes are RTF syntax and need a backslash before them.
    EXPECT_TRUE(rtf.contains("a\\u321?\\{\\\\\\}")) << rtf.constData();
    TMyRichEdit again;
    again.SetFormatedText(rtf);
    EXPECT_EQ(again.toPlainText(), QStringLiteral("a\u0141{\\}"));
}

TEST_F(MyRichEditTest, PlainStringsShowAsTextWithOneBreakPerLineEnd)
{
    Edit.SetFormatedText("Hallo\r\nWelt\rund\nmehr");
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Hallo\nWelt\nund\nmehr"));
    // The literal is split before the last letter because "e" is a hex digit and would otherwise
    // be read as part of the \xDF escape. The two bytes are the ANSI codes of ü and ß.
    Edit.SetFormatedText("Gr\xFC\xDF"
                         "e");
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Grüße"));
}

TEST_F(MyRichEditTest, ReaderEdgeCases)
{
    // RTF gives sizes in half points, so \fs17 becomes 8 after integer division, and text without
    // a usable size is 12 points. The expected face and size are those of the first character
    // only.
    struct Case
    {
        const char *rtf;
        const char16_t *text;
        const char *face;
        int size;
    };
    const Case cases[] = {
        // An empty font table reads as Arial; a size without a positive parameter keeps the size.
        {"{\\rtf1{\\fonttbl}\\fs0 x\\fs\\fs-4 y\\par}", u"xy", "Arial", 12},
        // The replacement after a Unicode character is skipped, whatever form it has.
        {"{\\rtf1\\uc1\\u8364\\'80a\\u8364?b\\par}", u"€a€b", "Arial", 12},
        {"{\\rtf1{\\fonttbl{\\f0\\fnil Gr\\'fc\\'df;}}\\f0\\fs17 x\\par}", u"x", "Grüß", 8},
        // Unknown words and starred groups leave no text; escaped specials stay.
        {"{\\rtf1\\foo12 a{\\*\\bar b}c\\{\\}\\\\\\par}", u"ac{}\\", "Arial", 12},
    };
    for (const Case &c : cases) {
        Edit.SetFormatedText(c.rtf);
        EXPECT_EQ(Edit.toPlainText(), QString::fromUtf16(c.text)) << c.rtf;
        At(0, 1);
        EXPECT_EQ(Edit.SelAttributes().Name(), QString::fromUtf8(c.face)) << c.rtf;
        EXPECT_EQ(Edit.SelAttributes().Size(), c.size) << c.rtf;
    }
}

TEST_F(MyRichEditTest, DeepGroupsAreReadFlat)
{
    // Five thousand nested groups would cost as many nested calls in a reader that recursed for
    // each brace, so this text guards the way groups are handled against running out of stack.
    const QByteArray deep = "{\\rtf1" + QByteArray(5000, '{') + "tief" + QByteArray(5000, '}') + "}";
    Edit.SetFormatedText(deep);
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("tief"));
}

TEST_F(MyRichEditTest, CharacterAttributeSetters)
{
    Edit.setPlainText(QStringLiteral("abcdef"));
    At(0, 3);
    Edit.SelAttributes().SetBkColor(Yellow);
    EXPECT_EQ(Edit.SelAttributes().BkColor(), Yellow);
    // Setting this value after a real colour must take the colour away again; it is also what
    // unmarked text in the fixture reports.
    Edit.SelAttributes().SetBkColor(0x10FFFFFF);
    EXPECT_EQ(Edit.SelAttributes().BkColor(), 0x10FFFFFFu);

    Edit.SelAttributes().SetName(QStringLiteral("Symbol"));
    EXPECT_EQ(Edit.SelAttributes().Name(), QStringLiteral("Symbol"));
    // Only the name was set. The character set has to follow it, and 2 is the symbol set of
    // Windows fonts.
    EXPECT_EQ(Edit.SelAttributes().Charset(), 2);

    Edit.SelAttributes().SetColor(Red);
    EXPECT_EQ(Edit.SelAttributes().Color(), Red);
    Edit.SelAttributes().SetColor(clWindowText);
    EXPECT_EQ(Edit.SelAttributes().Color(), clWindowText);

    Edit.SelAttributes().SetSize(14);
    EXPECT_EQ(Edit.SelAttributes().Size(), 14);
    // Size is in points and Height in pixels. At 96 dots per inch, 14 points give 14 * 96 / 72 =
    // 18 in integer arithmetic.
    EXPECT_EQ(Edit.SelAttributes().Height(), 14 * Edit.ScreenLogPixels() / 72);

    Edit.SelAttributes().SetStyle({rfsDotted, rfsSuperScript});
    EXPECT_EQ(Edit.SelAttributes().Style(), (TREFontStyles{rfsDotted, rfsSuperScript}));
    // A dotted line counts as an underline, so a selection that is dotted throughout is consistent
    // in that attribute.
    EXPECT_TRUE(Edit.SelAttributes().ConsistentAttributes().Contains(isUnderline));
}

TEST_F(MyRichEditTest, AttributesGoToAndComeFromAPlatformFont)
{
    Edit.setPlainText(QStringLiteral("abc"));
    At(0, 3);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(18);
    font.setBold(true);
    font.setUnderline(true);
    // Assign copies the font into the selection's attributes, and AssignTo goes the other way.
    // Reading into a fresh QFont shows that family, size and styles all make the trip, and that
    // italic isn't switched on along the way.
    Edit.SelAttributes().Assign(font);
    EXPECT_EQ(Edit.SelAttributes().Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Edit.SelAttributes().Size(), 18);
    EXPECT_EQ(Edit.SelAttributes().Style(), (TREFontStyles{rfsBold, rfsUnderline}));
    QFont back;
    Edit.SelAttributes().AssignTo(back);
    EXPECT_EQ(back.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(back.pointSize(), 18);
    EXPECT_TRUE(back.bold());
    EXPECT_TRUE(back.underline());
    EXPECT_FALSE(back.italic());
}

TEST_F(MyRichEditTest, AFontAssignedToTheControlBecomesTheDefaultFormat)
{
    Edit.setPlainText(QStringLiteral("abc"));
    // The second font isn't bold although the first one is, so a bold flag left over from the
    // first round would be noticed.
    for (const auto &[family, size, bold] : {std::tuple{QStringLiteral("Liberation Serif"), 14, true},
                                             std::tuple{QStringLiteral("Liberation Mono"), 9, false}}) {
        QFont font(family);
        font.setPointSize(size);
        font.setBold(bold);
        Edit.setFont(font);
        TTextAttributes2 &d = Edit.DefAttributes();
        EXPECT_EQ(d.Name(), family);
        EXPECT_EQ(d.Size(), size);
        EXPECT_EQ(d.Style().Contains(rfsBold), bold);
        EXPECT_EQ(Edit.document()->defaultFont().family(), family);
        // Text without a format of its own takes it.
        At(1);
        EXPECT_EQ(Edit.SelAttributes().Name(), family);
        EXPECT_EQ(Edit.SelAttributes().Size(), size);
    }
}

TEST_F(MyRichEditTest, AFontOnlyInheritedFromTheParentLeavesTheDefaultFormat)
{
    QWidget parent;
    TMyRichEdit edit(&parent);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(20);
    parent.setFont(font);
    // The parent's 20 points must not come through. Stored text relies on the control's own
    // default of Arial 10, which only a font set on the control itself may change.
    EXPECT_EQ(edit.DefAttributes().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(edit.DefAttributes().Size(), 10);
    EXPECT_EQ(edit.document()->defaultFont().pointSize(), 10);
}

// How many pixels of the control show either selection colour.
int SelectionPixels(QWidget &Edit)
{
    const QImage image = Edit.grab().toImage();
    // The palette has one highlight colour for the focused and one for the unfocused state. Either
    // counts, so the caller need not know which state the control was painted in. Only exact
    // matches are counted; blended pixels at glyph edges are left out.
    const QRgb active = Edit.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = Edit.palette().color(QPalette::Inactive, QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb p = image.pixel(x, y); p == active || p == inactive)
                ++count;
    return count;
}

TEST(MyRichEditSelectionTest, HideSelectionHidesItOnlyWhileTheControlHasNoFocus)
{
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        QWidget window;
        auto *edit = new TMyRichEdit(&window);
        // A second widget is needed to take the focus away, and both need a real active window, as
        // focus isn't given otherwise.
        auto *other = new QLineEdit(&window);
        edit->setGeometry(0, 0, 300, 100);
        other->setGeometry(0, 110, 300, 24);
        edit->SetHideSelection(hide);
        edit->setPlainText(QStringLiteral("WWWWWWWWWW"));
        edit->SetSelStart(0);
        edit->SetSelLength(10);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The second round shows that the selection becomes visible again when the focus returns,
        // and that hiding still works after that.
        for (int round = 0; round < 2; ++round) {
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            EXPECT_GT(SelectionPixels(*edit), 200);
            other->setFocus();
            QTRY_VERIFY(other->hasFocus());
            if (hide)
                EXPECT_EQ(SelectionPixels(*edit), 0);
            else
                EXPECT_GT(SelectionPixels(*edit), 200);
            // Hiding concerns the painting only; the selection itself must stay ten characters
            // long in both modes.
            EXPECT_EQ(edit->SelLength(), 10);
        }
    }
}

TEST_F(MyRichEditTest, MixedUnderlineIsNotConsistentAndDefaultsReportNothing)
{
    Edit.setPlainText(QStringLiteral("abcdef"));
    At(0, 3);
    Edit.SelAttributes().SetStyle({rfsUnderline});
    At(3, 3);
    Edit.SelAttributes().SetStyle({rfsDotted});
    At(0, 6);
    // The first three characters have a plain underline and the last three a dotted one. Both are
    // underlines, but of different kinds, so the attribute isn't consistent, whereas bold and face
    // are the same throughout.
    const TConsistentAttributes2 mixed = Edit.SelAttributes().ConsistentAttributes();
    EXPECT_FALSE(mixed.Contains(isUnderline));
    EXPECT_TRUE(mixed.Contains(isBold));
    EXPECT_TRUE(mixed.Contains(isFace));
    At(1, 4);
    EXPECT_FALSE(Edit.SelAttributes().ConsistentAttributes().Contains(isUnderline));
    At(0, 2);
    EXPECT_TRUE(Edit.SelAttributes().ConsistentAttributes().Contains(isUnderline));
    EXPECT_TRUE(Edit.DefAttributes().ConsistentAttributes().Empty());
}

// The styles of each character of the text, one set per character.
std::vector<TREFontStyles> CharStyles(TMyRichEdit &Edit)
{
    std::vector<TREFontStyles> styles;
    // Qt counts the final paragraph separator as a character, hence the subtraction. The loop
    // moves the selection, so a caller that needs its own has to set it again afterwards.
    const int count = Edit.document()->characterCount() - 1;
    for (int i = 0; i < count; ++i) {
        Edit.SetSelStart(i);
        Edit.SetSelLength(1);
        styles.push_back(Edit.SelAttributes().Style());
    }
    return styles;
}

TEST_F(MyRichEditTest, ChangingNamedStylesKeepsEachCharactersOthers)
{
    // "ab" underlined, "cd" dotted, "e" subscript, "f" plain; each case changes the whole text.
    const struct
    {
        // Named lists the styles that may change, and Value says which of them are switched on. A
        // style in Value but not in Named has no effect, as the last case shows. Superscript and
        // subscript exclude each other, so naming superscript also removes the subscript of "e".
        TREFontStyles Value;
        TREFontStyles Named;
        std::vector<TREFontStyles> Expected;
    } cases[] = {
        {{rfsBold},
         {rfsBold},
         {{rfsBold, rfsUnderline}, {rfsBold, rfsUnderline}, {rfsBold, rfsDotted}, {rfsBold, rfsDotted},
          {rfsBold, rfsSubScript}, {rfsBold}}},
        {{},
         {rfsUnderline},
         {{}, {}, {}, {}, {rfsSubScript}, {}}},
        {{rfsSuperScript},
         {rfsSuperScript},
         {{rfsUnderline, rfsSuperScript}, {rfsUnderline, rfsSuperScript}, {rfsDotted, rfsSuperScript},
          {rfsDotted, rfsSuperScript}, {rfsSuperScript}, {rfsSuperScript}}},
        {{rfsStrikeOut},
         {},
         {{rfsUnderline}, {rfsUnderline}, {rfsDotted}, {rfsDotted}, {rfsSubScript}, {}}},
    };
    for (const auto &c : cases) {
        Plain(QStringLiteral("abcdef"));
        At(0, 2);
        Edit.SelAttributes().SetStyle({rfsUnderline});
        At(2, 2);
        Edit.SelAttributes().SetStyle({rfsDotted});
        At(4, 1);
        Edit.SelAttributes().SetStyle({rfsSubScript});
        At(0, 6);
        Edit.SelAttributes().ChangeStyle(c.Value, c.Named);
        EXPECT_EQ(CharStyles(Edit), c.Expected);
    }
    // Without a selection the change is what the next typed character gets.
    Plain(QStringLiteral("x"));
    At(1, 0);
    Edit.SelAttributes().ChangeStyle({rfsItalic}, {rfsItalic});
    QTest::keyClicks(&Edit, QStringLiteral("y"));
    At(1, 1);
    EXPECT_EQ(Edit.SelAttributes().Style(), TREFontStyles{rfsItalic});
    // One undo step takes the whole change back.
    Plain(QStringLiteral("abc"));
    At(0, 1);
    Edit.SelAttributes().SetStyle({rfsUnderline});
    At(0, 3);
    Edit.SelAttributes().ChangeStyle({rfsBold}, {rfsBold});
    // Only the bold change goes. The underline on the first character was an earlier step of its
    // own and has to remain.
    Edit.undo();
    EXPECT_EQ(CharStyles(Edit), (std::vector<TREFontStyles>{{rfsUnderline}, {}, {}}));
}

TEST_F(MyRichEditTest, SelectedTextReplacedByRtfTakesTheSelectionsFormat)
{
    Edit.setPlainText(QStringLiteral("abcd"));
    At(1, 2);
    Edit.SelAttributes().SetName(QStringLiteral("Liberation Serif"));
    Edit.SelAttributes().SetStyle({rfsBold});
    // A string that begins as RTF is interpreted, not inserted literally: \'E4 becomes ä. Its
    // empty font table would lead to Arial, so the expected serif face can only come from the
    // replaced selection.
    Edit.SetSelText(QStringLiteral("{\\rtf1{\\fonttbl}\\'E4}"));
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("a\u00E4d"));
    At(1, 1);
    EXPECT_EQ(Edit.SelAttributes().Name(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(Edit.SelAttributes().Style().Contains(rfsBold));
    // The neighbour before the insertion must keep its own face, so the format didn't spread
    // beyond the new character.
    At(0, 1);
    EXPECT_EQ(Edit.SelAttributes().Name(), QStringLiteral("Arial"));
    // Plain text goes in as it is, at the caret.
    At(3, 0);
    Edit.SetSelText(QStringLiteral("xy"));
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("a\u00E4dxy"));
}

TEST_F(MyRichEditTest, BulletsRaiseTheLeftIndentAndNoneClearsIt)
{
    Edit.setPlainText(QStringLiteral("eins\nzwei"));
    // Six characters reach past the line break into the second paragraph. Both are changed
    // together, which is why the numbering can be reported as the same for the whole selection.
    At(0, 6);
    Edit.Paragraph().SetLeftIndent(Edit.TwipsToUnits(100));
    Edit.Paragraph().SetNumbering(nusBullet);
    // The bullet needs room to hang, so 100 twips are raised to 360. An indent that is already
    // larger, like the 720 below, is left alone, and removing the numbering sets the indent to 0.
    EXPECT_EQ(Edit.UnitsToTwips(Edit.Paragraph().LeftIndent()), 360);
    EXPECT_EQ(Edit.Paragraph().Numbering(), nusBullet);
    EXPECT_TRUE(Edit.Paragraph().SameParaAttributes().Contains(isNumbering));
    Edit.Paragraph().SetLeftIndent(Edit.TwipsToUnits(720));
    Edit.Paragraph().SetNumbering(nusNumbers);
    EXPECT_EQ(Edit.UnitsToTwips(Edit.Paragraph().LeftIndent()), 720);
    EXPECT_EQ(Edit.Paragraph().Numbering(), nusNumbers);
    Edit.Paragraph().SetNumbering(nusNone);
    EXPECT_EQ(Edit.Paragraph().LeftIndent(), 0);
    EXPECT_EQ(Edit.Paragraph().Numbering(), nusNone);
}

TEST_F(MyRichEditTest, TabStopsOutsideTheArrayAreIgnoredAndOthersKept)
{
    Edit.setPlainText(QStringLiteral("a\tb"));
    Edit.Paragraph().SetTab(0, {Edit.TwipsToUnits(1440), tjCenter, tfDashed});
    Edit.Paragraph().SetTab(1, {Edit.TwipsToUnits(2880), tjRight, tfNone});
    // The array has 32 places, so 32 and -1 fall just outside it on either side. These calls must
    // leave both the count and the two valid stops as they were.
    Edit.Paragraph().SetTab(32, {10, tjRight, tfNone});
    Edit.Paragraph().SetTab(-1, {10, tjRight, tfNone});
    TParaAttributes2 &p = Edit.Paragraph();
    EXPECT_EQ(p.TabCount(), 2);
    EXPECT_EQ(p.GetTab(0), (TRETabInfo{Edit.TwipsToUnits(1440), tjCenter, tfDashed}));
    EXPECT_EQ(p.GetTab(1), (TRETabInfo{Edit.TwipsToUnits(2880), tjRight, tfNone}));
}

TEST_F(MyRichEditTest, CtrlMinusInsertsASoftHyphen)
{
    Edit.setPlainText(QStringLiteral("abcd"));
    At(2, 0);
    QTest::keyClick(&Edit, Qt::Key_Minus, Qt::ControlModifier);
    // U+00AD is the soft hyphen. It is a real character of the text, so it is counted and saved,
    // even though it usually shows only at a line end.
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("ab\u00ADcd"));
}

TEST_F(MyRichEditTest, InputStopsAtTheTextLimitAndLoadingLiftsIt)
{
    EXPECT_EQ(Edit.TextLimit(), TCustomRichEdit2::DefaultTextLimit);
    Edit.SetTextLimit(5);
    At(0, 0);
    // Six letters against a limit of five: the last one is dropped, while those before it stay.
    QTest::keyClicks(&Edit, QStringLiteral("Kartei"));
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Karte"));
    QTest::keyClick(&Edit, Qt::Key_Return);
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Karte")) << "a line break counts too";
    // A paste gets the room of the selection it replaces, and no more.
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    At(3, 2);
    // The text is full, but the two selected characters are to be replaced, so there is room for 5
    // - 5 + 2 = 2 of the three pasted ones.
    Edit.paste();
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Karxy"));
    At(1, 0);
    // With only a caret nothing is given up, so there is no room and nothing goes in. With one
    // character selected, as below, one of the two letters fits.
    Edit.SetSelText(QStringLiteral("\u00c4\u00d6"));
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Karxy"));
    At(1, 1);
    Edit.SetSelText(QStringLiteral("\u00c4\u00d6"));
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("K\u00c4rxy"));

    // Loaded content is never cut, and typing may go on after it.
    const QByteArray big = QByteArray("abcd ").repeated(8000);
    Edit.SetFormatedText(big);
    // Five characters times 8000 make 40000, well over the limit that was in force. Loading raises
    // the limit itself, so the text is kept whole and one more letter can be typed.
    EXPECT_EQ(Edit.TextLength(), 40000);
    EXPECT_EQ(Edit.TextLimit(), TCustomRichEdit2::LoadedTextLimit);
    // The limit is lowered again to show that loading through Lines lifts it in the same way as
    // SetFormatedText does.
    Edit.SetTextLimit(5);
    TMemoryStream stream;
    stream.WriteBuffer(big.constData(), big.size());
    stream.SetPosition(0);
    Edit.SetPlainText(true);
    Edit.Lines().LoadFromStream(stream, teNone);
    Edit.SetPlainText(false);
    EXPECT_EQ(Edit.TextLength(), 40000);
    EXPECT_EQ(Edit.TextLimit(), TCustomRichEdit2::LoadedTextLimit);
    At(40000, 0);
    QTest::keyClicks(&Edit, QStringLiteral("b"));
    EXPECT_EQ(Edit.TextLength(), 40001);
    Edit.SetTextLimit(0);
    // Zero doesn't forbid input; it selects a limit of 65536 characters.
    EXPECT_EQ(Edit.TextLimit(), 65536);
}

// Pasted lines become paragraphs whatever ends them, and each line end takes one character of
// the room: a text that fits with LF fits with CR LF too. Pasted twice, the lines follow on.
TEST_F(MyRichEditTest, PastedLinesAreParagraphsWithOneCharacterPerLineEnd)
{
    const QString Lines = QStringLiteral("eins\nzwei\ndrei");
    for (const QString &pasted : {QStringLiteral("eins\r\nzwei\r\ndrei"), QStringLiteral("eins\nzwei\ndrei"),
                                  QStringLiteral("eins\rzwei\rdrei"), QStringLiteral("eins\r\nzwei\rdrei")}) {
        SCOPED_TRACE(pasted.toStdString());
        QGuiApplication::clipboard()->setText(pasted);
        // The previous round left the limit at the length of a single text, which would cut off
        // the second paste.
        Edit.SetTextLimit(TCustomRichEdit2::DefaultTextLimit);
        Edit.clear();
        Edit.paste();
        Edit.paste();
        EXPECT_EQ(Edit.toPlainText(), QStringLiteral("eins\nzwei\ndreieins\nzwei\ndrei"));
        // Two pastes of three lines give five paragraphs, not six, because the second starts in
        // the last line of the first and makes "dreieins".
        EXPECT_EQ(Edit.document()->blockCount(), 5);
        Edit.clear();
        // The limit is 14: twelve letters and two line ends. The CR LF version is 16 characters
        // long on the clipboard and must still fit, so line ends have to be reduced to one
        // character before the room is measured.
        Edit.SetTextLimit(int32_t(Lines.size()));
        Edit.paste();
        EXPECT_EQ(Edit.toPlainText(), Lines);
    }
}

TEST_F(MyRichEditTest, StreamsWithoutAConverterOfTheirOwnUseTheDefaultOne)
{
    struct Upper : TConversion
    {
        QByteArray ConvertRead(TStream &Stream) override { return TConversion::ConvertRead(Stream).toUpper(); }
    };
    // The control gets a factory, not a converter, so it can make a new one whenever a stream
    // comes without its own.
    Edit.SetDefaultConverter([] { return std::make_unique<Upper>(); });
    TMemoryStream in;
    in.WriteBuffer(QByteArray("karte"));
    in.SetPosition(0);
    Edit.Lines().SetPlainText(true);
    Edit.Lines().LoadFromStream(in);
    Edit.Lines().SetPlainText(false);
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("KARTE"));

    At(1, 3);
    // The buffer is filled with letters so that the closing zero has to be written by the call.
    // Three characters are selected but only "AR" fits beside it; without the zero, fromUtf16
    // would read past the array.
    char16_t buffer[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(Edit.GetSelTextBuf(buffer, 3), 2) << "room for two and the closing 0";
    EXPECT_EQ(QString::fromUtf16(buffer), QStringLiteral("AR"));
}

TEST_F(MyRichEditTest, WritingTheTextClearsUndo)
{
    Edit.SetFormatedText("{\\rtf1 abc\\par}");
    At(3, 0);
    QTest::keyClicks(&Edit, QStringLiteral("xy"));
    EXPECT_TRUE(Edit.document()->isUndoAvailable());
    // The text is replaced by its own written form. The content stays the same, but the typed
    // letters can no longer be undone.
    Edit.SetFormatedText(Edit.FormatedText());
    EXPECT_FALSE(Edit.document()->isUndoAvailable());
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("abcxy"));
}

TEST_F(MyRichEditTest, ProtectedTextRefusesEditsUnlessTheHandlerAllows)
{
    Edit.setPlainText(QStringLiteral("ab XYZ cd"));
    // The protected letters are characters 3 to 5. The edits below try a caret inside them, a
    // selection that reaches in from the left, and a paste over the last one; all must leave the
    // text as it was.
    At(3, 3);
    Edit.SelAttributes().SetProtected(true);
    At(4, 0);
    QTest::keyClicks(&Edit, QStringLiteral("q"));
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("ab XYZ cd"));
    At(2, 3);
    QTest::keyClick(&Edit, Qt::Key_Delete);
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("ab XYZ cd"));
    QApplication::clipboard()->setText(QStringLiteral("neu"));
    At(5, 1);
    Edit.paste();
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("ab XYZ cd"));
    // Pasting outside the protected part works as usual. The undo after it puts the protected
    // letters back at 3 to 5, which the positions below depend on.
    At(1, 0);
    Edit.paste();
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("aneub XYZ cd"));
    Edit.undo();

    int asked = 0;
    // The handler is asked with the range about to change; for typing at a caret, start and end
    // are the same position. Setting Allow lets this one edit through.
    Edit.OnProtectChange = [&](TCustomRichEdit2 *, int32_t Start, int32_t End, bool &Allow) {
        ++asked;
        EXPECT_EQ(Start, 4);
        EXPECT_EQ(End, 4);
        Allow = true;
    };
    At(4, 0);
    QTest::keyClicks(&Edit, QStringLiteral("q"));
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("ab XqYZ cd"));
    EXPECT_EQ(asked, 1);
}

TEST_F(MyRichEditTest, GrowingTextAsksForMoreRoomAndTheCaretIsFound)
{
    // The control has to be on screen first, since the measurements below depend on a finished
    // layout.
    Edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Edit));
    int lastHeight = 0;
    Edit.OnResizeRequest = [&](TCustomRichEdit2 *, const QRect &R) { lastHeight = R.height(); };
    Edit.setPlainText(QStringLiteral("eins\nzwei\ndrei"));
    const int three = lastHeight;
    Edit.setPlainText(QStringLiteral("eins"));
    EXPECT_GT(lastHeight, 0);
    EXPECT_GT(three, 2 * lastHeight);
    Edit.setPlainText(QStringLiteral("eins\nzwei\ndrei"));
    At(5, 0);
    const QPoint caret = Edit.CaretPos();
    At(0, 0);
    // One pixel right and down puts the point inside the character cell instead of on its edge,
    // where rounding might choose the line above or the letter before. Position 5 is the start of
    // "zwei".
    Edit.SetCaretPos(caret + QPoint(1, 1));
    EXPECT_EQ(Edit.SelStart(), 5);
}

TEST_F(MyRichEditTest, LinesAreTheParagraphs)
{
    TRichEditStrings &lines = Edit.Lines();
    lines.SetText(QStringLiteral("eins\r\nzwei\r\n"));
    // The break at the end closes the second line and doesn't open an empty third one.
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Get(1), QStringLiteral("zwei"));
    lines.Insert(1, QStringLiteral("mitte"));
    lines.Add(QStringLiteral("ende"));
    lines.Put(0, QStringLiteral("EINS"));
    EXPECT_EQ(lines.Text(), QStringLiteral("EINS\r\nmitte\r\nzwei\r\nende"));
    // The last line goes first, so the index of the other deletion isn't shifted. Text joins lines
    // with CR LF and puts none after the last.
    lines.Delete(3);
    lines.Delete(0);
    EXPECT_EQ(lines.Text(), QStringLiteral("mitte\r\nzwei"));
    // With two lines left, 5 lies beyond the end. Inserting there raises an error instead of
    // appending.
    EXPECT_THROW(lines.Insert(5, QStringLiteral("x")), EOutOfResources);
    lines.AddStrings({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(lines.Count(), 4);
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
    // Changes made through Lines don't mark the document as modified.
    EXPECT_FALSE(Edit.document()->isModified());
}

// A stream that fails: it holds bytes, but reading them raises and writes take nothing.
class TBrokenStream : public TMemoryStream
{
public:
    TBrokenStream()
    {
        // The base class is called by name because this class's own Write accepts nothing. The
        // nine bytes are the length of the text, and the seek puts the position back so that a
        // reader would find them.
        TMemoryStream::Write("{\\rtf1 x}", 9);
        Seek(0, soBeginning);
    }
    int64_t Read(void *, int64_t) override { throw EReadError(QStringLiteral("kaputt")); }
    int64_t Write(const void *, int64_t) override { return 0; }
};

QByteArray Hex(const char *Text)
{
    return QByteArray::fromHex(Text);
}

TEST_F(MyRichEditTest, LinesGoThroughStreamsAndFilesByteForByte)
{
    // "Grüße" CR LF "€1" in each encoding, with and without its byte-order mark.
    struct Case
    {
        const char *Name;
        TTextEncoding Encoding;
        QByteArray Bytes;
    };
    const Case cases[] = {
        {"UTF-8 with mark", teUTF8, Hex("efbbbf" "4772c3bcc39f65" "0d0a" "e282ac31")},
        {"UTF-8 without mark", teUTF8, Hex("4772c3bcc39f65" "0d0a" "e282ac31")},
        {"UTF-16 LE with mark", teUnicode, Hex("fffe" "47007200fc00df006500" "0d000a00" "ac203100")},
        {"UTF-16 LE found by its mark", teNone, Hex("fffe" "47007200fc00df006500" "0d000a00" "ac203100")},
        {"UTF-8 found by its mark", teNone, Hex("efbbbf" "4772c3bcc39f65" "0d0a" "e282ac31")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRichEditStrings &lines = Edit.Lines();
    // Plain-text mode keeps the control from treating the bytes as RTF, so what is tested is the
    // text encoding alone.
    lines.SetPlainText(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream in;
        in.Write(c.Bytes.constData(), c.Bytes.size());
        in.Seek(0, soBeginning);
        lines.LoadFromStream(in, c.Encoding);
        EXPECT_EQ(lines.Text(), QStringLiteral("Grüße\r\n€1"));
        EXPECT_EQ(lines.Count(), 2);
        TMemoryStream out;
        // Encoding tells which encoding the last load really used, also when it was found by its
        // mark. The output must equal the input byte for byte, so the control also has to remember
        // whether there was a mark: the two UTF-8 cases differ in nothing else.
        lines.SaveToStream(out, lines.Encoding());
        EXPECT_EQ(out.Bytes().toHex(), c.Bytes.toHex());

        const QString file = dir.filePath(QStringLiteral("zeilen.txt"));
        lines.SaveToFile(file, lines.Encoding());
        // Cleared before loading, so text left over from the stream part can't make the file part
        // pass.
        lines.Clear();
        lines.LoadFromFile(file, c.Encoding);
        EXPECT_EQ(lines.Text(), QStringLiteral("Grüße\r\n€1"));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().toHex(), c.Bytes.toHex());
    }

    // Line ends of every kind come in as CR LF; ANSI text without a mark.
    TMemoryStream mixed;
    // The bytes are a LF b CR c CR LF d ü. Saving must turn all three kinds of line end into CR
    // LF, while ü stays the single byte FC.
    const QByteArray ansi = Hex("610a620d630d0a64fc");
    mixed.Write(ansi.constData(), ansi.size());
    mixed.Seek(0, soBeginning);
    lines.LoadFromStream(mixed);
    EXPECT_EQ(lines.Text(), QStringLiteral("a\r\nb\r\nc\r\ndü"));
    EXPECT_EQ(lines.Encoding(), teANSI);
    TMemoryStream back;
    lines.SaveToStream(back);
    EXPECT_EQ(back.Bytes().toHex(), Hex("610d0a620d0a630d0a64fc").toHex());
}

TEST_F(MyRichEditTest, StreamsThatFailRaiseTheirMessagesAndRtfFallsBackToText)
{
    TRichEditStrings &lines = Edit.Lines();
    lines.SetPlainText(false);
    TMemoryStream rtf;
    const QByteArray fixture = QByteArray(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}{\b Fett} normal\par})");
    rtf.WriteBuffer(QByteArray("xx") + fixture);
    // Two foreign bytes come first and the position is set behind them: loading has to begin at
    // the stream's current position, not at its start.
    rtf.Seek(2, soBeginning);
    lines.LoadFromStream(rtf);
    EXPECT_TRUE(Edit.toPlainText().startsWith(QStringLiteral("Fett normal"))) << Edit.toPlainText().toStdString();

    // Not RTF: read again from the same place as text.
    TMemoryStream text;
    text.WriteBuffer(QByteArray("xxKein RTF"));
    text.Seek(2, soBeginning);
    // The first attempt as RTF has already moved the stream on. The second must go back to
    // position 2; from the very start it would bring in the "xx" as well.
    lines.LoadFromStream(text);
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Kein RTF"));

    TBrokenStream broken;
    try {
        lines.LoadFromStream(broken);
        ADD_FAILURE() << "no error";
    } catch (const EOutOfResources &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Stream konnte nicht geladen werden"));
    }
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Kein RTF"));
    try {
        // This stream raises nothing on writing; it only reports that no bytes were taken. Saving
        // has to check that count to notice the failure.
        lines.SaveToStream(broken);
        ADD_FAILURE() << "no error";
    } catch (const EOutOfResources &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Stream konnte nicht gespeichert werden"));
    }
    // In plain-text mode a failed read goes unreported.
    lines.SetPlainText(true);
    EXPECT_NO_THROW(lines.LoadFromStream(broken));
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("Kein RTF"));
}

TEST_F(MyRichEditTest, FilesAreConvertedByTheConverterOfTheirExtension)
{
    // Upper-cases what it writes and lower-cases what it reads.
    struct TCaseConversion : TConversion
    {
        QByteArray ConvertRead(TStream &Stream) override { return TConversion::ConvertRead(Stream).toLower(); }
        bool ConvertWrite(TStream &Stream, const QByteArray &Bytes) override
        {
            return TConversion::ConvertWrite(Stream, Bytes.toUpper());
        }
    };
    TRichEditStrings::RegisterConversionFormat(QStringLiteral("GROSS"),
                                               [] { return std::make_unique<TCaseConversion>(); });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TMyRichEdit other;
    TRichEditStrings &lines = other.Lines();
    lines.SetPlainText(true);
    lines.SetText(QStringLiteral("Abc"));
    // The format was registered in capitals while the file's extension is in small letters, so the
    // lookup must ignore case. The registration is made on the class and not on this one control.
    const QString file = dir.filePath(QStringLiteral("text.gross"));
    lines.SaveToFile(file);
    ASSERT_NE(lines.Converter(), nullptr);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("ABC"));
    lines.LoadFromFile(file);
    // The file holds capitals, so small letters here show that loading went through the
    // converter's read side as well.
    EXPECT_EQ(lines.Text(), QStringLiteral("abc"));
    // A file that cannot be opened lets its error through and frees the converter.
    TMyRichEdit third;
    EXPECT_THROW(third.Lines().LoadFromFile(dir.filePath(QStringLiteral("fehlt.txt"))), Exception);
    EXPECT_EQ(third.Lines().Converter(), nullptr);
}

TEST_F(MyRichEditTest, UpdateLockingAnnouncesOneChangeAtTheEnd)
{
    int changes = 0;
    TRichEditStrings &lines = Edit.Lines();
    // Two calls are nested on purpose: the lock is counted, and only the second EndUpdate switches
    // painting on again and reports the change made in between.
    lines.BeginUpdate();
    lines.BeginUpdate();
    EXPECT_FALSE(Edit.updatesEnabled());
    Edit.OnChange = [&changes](TCustomRichEdit2 *) { ++changes; };
    lines.SetText(QStringLiteral("eins"));
    lines.EndUpdate();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Edit.updatesEnabled());
    lines.EndUpdate();
    EXPECT_TRUE(Edit.updatesEnabled());
    EXPECT_EQ(changes, 1);
    lines.EndUpdate();
    EXPECT_EQ(changes, 1) << "an end without a begin changes nothing";
    // The handler refers to a local counter, and the fixture's control lives longer than this
    // function, so it is detached before the counter goes away.
    Edit.OnChange = nullptr;
}

TEST_F(MyRichEditTest, FindTextSearchesOnlyItsRange)
{
    Plain(QStringLiteral("Karte kartei Karte"));
    // The words start at 0, 6 and 13, and the text is 18 characters long. The third argument is a
    // length, not an end position: from 1 with 16 the range stops at 17, one short of the last
    // word's end, while 17 just reaches it.
    EXPECT_EQ(Edit.FindText(QStringLiteral("karte"), 0, 18, {}), 0);
    EXPECT_EQ(Edit.FindText(QStringLiteral("karte"), 0, 18, {stMatchCase}), 6);
    EXPECT_EQ(Edit.FindText(QStringLiteral("karte"), 1, 18, {stWholeWord}), 13);
    EXPECT_EQ(Edit.FindText(QStringLiteral("Karte"), 1, 16, {stWholeWord}), -1) << "ends past the range";
    EXPECT_EQ(Edit.FindText(QStringLiteral("Karte"), 1, 17, {stWholeWord}), 13);
    EXPECT_EQ(Edit.FindText(QStringLiteral("Blatt"), 0, 18, {}), -1);
}

TEST_F(MyRichEditTest, AControlThatGoesAsksWhetherItsClipboardTextStays)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        auto edit = std::make_unique<TMyRichEdit>();
        edit->setPlainText(QStringLiteral("Ausschnitt"));
        edit->SetSelStart(0);
        edit->SetSelLength(5);
        edit->copy();
        ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Aussc"));
        int asked = 0, chars = -1;
        // Save arrives as true, so the copied text stays unless the handler says otherwise. The
        // question comes when the control is destroyed, and the counts describe what was copied:
        // five characters here.
        edit->OnSaveClipboard = [&](TCustomRichEdit2 *, int32_t, int32_t NumChars, bool &Save) {
            ++asked;
            chars = NumChars;
            EXPECT_TRUE(Save);
            Save = keep;
        };
        edit.reset();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(chars, 5);
        EXPECT_EQ(QGuiApplication::clipboard()->text().isEmpty(), !keep);
    }
    // A picture in the copied text counts as an object and as one character.
    {
        auto edit = std::make_unique<TMyRichEdit>();
        edit->setPlainText(QStringLiteral("Bild "));
        QTextCursor c(edit->document());
        c.movePosition(QTextCursor::End);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        c.insertImage(picture);
        edit->selectAll();
        edit->copy();
        int objects = -1, chars = -1;
        edit->OnSaveClipboard = [&](TCustomRichEdit2 *, int32_t NumObjects, int32_t NumChars, bool &) {
            objects = NumObjects;
            chars = NumChars;
        };
        edit.reset();
        EXPECT_EQ(objects, 1);
        // "Bild " has five characters and the picture stands for one more.
        EXPECT_EQ(chars, 6);
    }
    // Another program's clipboard content is not this control's to ask about.
    QGuiApplication::clipboard()->setText(QStringLiteral("fremd"));
    auto edit = std::make_unique<TMyRichEdit>();
    int asked = 0;
    edit->OnSaveClipboard = [&asked](TCustomRichEdit2 *, int32_t, int32_t, bool &) { ++asked; };
    edit.reset();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("fremd"));
}

// ---- Rendering into a rectangle ----

class RtfRenderTest : public ::testing::Test
{
protected:
    // 3780 dots per metre are 96 per inch, whatever screen the tests run on. The pixel limits in
    // the tests below rest on this.
    static QImage White(int W, int H)
    {
        QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        return image;
    }
    // Gives the first and last row that contain a pixel darker than mid-grey, or -1 for both on a
    // blank image. Faint edges of the letters don't count, so the result can be a row or so inside
    // the real glyph.
    static std::pair<int, int> InkRows(const QImage &I)
    {
        int first = -1, last = -1;
        for (int y = 0; y < I.height(); ++y)
            for (int x = 0; x < I.width(); ++x)
                if (qGray(I.pixel(x, y)) < 128) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return {first, last};
    }
};

const QByteArray TwoLines = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Eins\\par Zwei\\par}";

TEST_F(RtfRenderTest, TopCentreAndHeight)
{
    QImage top = White(200, 100);
    int32_t topHeight = 0;
    {
        // The inner block ends the painter before the image is examined; pixels should not be read
        // while it is still drawing.
        QPainter p(&top);
        topHeight = DrawRtfText(p, TwoLines, QRect(0, 0, 200, 100), 0, 0);
    }
    EXPECT_LE(InkRows(top).first, 6);
    // Two lines of 10 points, about 13 pixels each at this resolution plus their spacing, should
    // come to roughly 30 pixels. The limits are wide because the installed font may differ.
    EXPECT_GT(topHeight, 25);
    EXPECT_LT(topHeight, 45);

    QImage centred = White(200, 100);
    int32_t centredHeight = 0;
    {
        QPainter p(&centred);
        centredHeight = DrawRtfText(p, TwoLines, QRect(0, 0, 200, 100), 0, 1);
    }
    EXPECT_EQ(centredHeight, topHeight);
    const auto [first, last] = InkRows(centred);
    // The ink isn't spread evenly within the line height, as there is more room above small
    // letters than below them, so the middle may be a few pixels away from 50.
    EXPECT_NEAR((first + last) / 2.0, 50, 6);

    QImage bottom = White(200, 100);
    {
        QPainter p(&bottom);
        DrawRtfText(p, TwoLines, QRect(0, 0, 200, 100), 0, 2);
    }
    EXPECT_GT(InkRows(bottom).second, 85);
}

// Builds a text of N equal one-line paragraphs. RTF counts the size in half points, so 20 means 10
// points and 48 means 24.
QByteArray Lines(int N, int HalfPoints)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs" + QByteArray::number(HalfPoints) + " ";
    for (int i = 0; i < N; ++i)
        rtf += "Zeile\\par ";
    return rtf + "}";
}

TEST_F(RtfRenderTest, NinetySixPixelsAtNinetySixDpiAreOneInch)
{
    const QByteArray many = Lines(20, 20);
    int32_t line = 0;
    {
        QImage scratch = White(200, 100);
        QPainter p(&scratch);
        // One line is measured first, because its height depends on the installed font; the checks
        // below are expressed in terms of it.
        line = DrawRtfText(p, Lines(1, 20), QRect(0, 0, 200, 96), 0, 0);
    }
    ASSERT_GT(line, 10);
    QImage image = White(200, 300);
    QPainter p(&image);
    // The whole lines that fit into one inch.
    const int32_t h = DrawRtfText(p, many, QRect(0, 0, 200, 96), 0, 0);
    EXPECT_LE(h, 96);
    // The space left under the last whole line must be smaller than one more line, otherwise
    // another would have fitted.
    EXPECT_GT(h, 96 - line);
    // At 48 units per inch the same text is half as tall: twice as many lines fit.
    const int32_t h48 = DrawRtfText(p, many, QRect(0, 0, 200, 96), 48, 0);
    EXPECT_LE(h48, 96);
    // Lines are half as tall now, so less than half of the measured height may stay free. The
    // extra 1 allows for the integer division.
    EXPECT_GT(h48, 96 - line / 2 - 1);
    p.end();
    EXPECT_EQ(InkRows(image).second < 96, true);
}

// A text taller than its box shows the whole lines that fit, placed as they are, and answers
// their height: the same picture as a text of just those lines.
TEST_F(RtfRenderTest, ATallTextShowsOnlyTheWholeLinesThatFit)
{
    constexpr int BoxTop = 10, BoxHeight = 100;
    const QRect box(0, BoxTop, 200, BoxHeight);
    // Draws onto a fresh white image each time and returns it together with the height, so the
    // pictures can be compared without traces of an earlier one.
    const auto draw = [&](const QByteArray &Rtf, const QRect &R, int32_t Alignment, int32_t *Height) {
        QImage image = White(200, 130);
        QPainter p(&image);
        *Height = DrawRtfText(p, Rtf, R, 0, Alignment);
        return image;
    };
    // 24 points: about 37 pixels a line, so two whole lines fit and a third would be cut.
    int fitting = 0;
    int32_t fitHeight = 0;
    for (int n = 1; n < 6; ++n) {
        int32_t h = 0;
        // The box is 1000 high, so nothing is cut and the full height of n lines comes back. The
        // last n that stays within the real box tells how many whole lines it can show.
        draw(Lines(n, 48), QRect(0, 0, 200, 1000), 0, &h);
        if (h > BoxHeight)
            break;
        fitting = n;
        fitHeight = h;
    }
    ASSERT_EQ(fitting, 2);
    // There must be more than 10 pixels to spare, otherwise top, centre and bottom would lie too
    // close together to be told apart below.
    ASSERT_LT(fitHeight, BoxHeight - 10);
    // Unlike InkRows this counts even the faintest grey, so a sliver of a cut third line would be
    // noticed.
    const auto anyInk = [](const QImage &I) {
        int first = -1, last = -1;
        for (int y = 0; y < I.height(); ++y)
            for (int x = 0; x < I.width(); ++x)
                if (qGray(I.pixel(x, y)) < 250) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return std::pair{first, last};
    };
    for (const int32_t alignment : {0, 1, 2}) {
        SCOPED_TRACE(alignment);
        int32_t shownHeight = 0, fitOnlyHeight = 0;
        const QImage shown = draw(Lines(6, 48), box, alignment, &shownHeight);
        const QImage fitOnly = draw(Lines(fitting, 48), box, alignment, &fitOnlyHeight);
        EXPECT_EQ(shownHeight, fitHeight);
        EXPECT_EQ(fitOnlyHeight, fitHeight);
        const auto [first, last] = anyInk(shown);
        EXPECT_EQ(std::pair(first, last), anyInk(fitOnly));
        // The height that was drawn, not that of all six lines, decides the position. If two lines
        // take 74 of the 100 pixels, the text starts at 10, 23 or 36.
        const int top = alignment == 0   ? BoxTop
                        : alignment == 1 ? BoxTop + (BoxHeight - fitHeight) / 2
                                         : BoxTop + BoxHeight - fitHeight;
        EXPECT_GE(first, top);
        EXPECT_LE(last, top + fitHeight);
        EXPECT_LT(first, top + 12);
    }
}

TEST_F(RtfRenderTest, TheRenderEditorEndsEmptyWithItsDefaults)
{
    TMyRichEdit *editor = GetRtfRenderEditor();
    editor->DefAttributes().SetName(QStringLiteral("Liberation Serif"));
    editor->DefAttributes().SetSize(20);
    editor->setPlainText(QStringLiteral("Vorschau"));
    editor->selectAll();
    editor->Paragraph().SetAlignment(paaCenter);
    const QByteArray rtf = editor->FormatedText();
    EXPECT_TRUE(rtf.contains("Liberation Serif"));
    // 20 points are written as 40 half points.
    EXPECT_TRUE(rtf.contains("\\fs40"));
    QImage image = White(200, 100);
    {
        QPainter p(&image);
        // Drawing works in the same editor that was filled above, so its preview text is gone
        // afterwards. Its default font and size, and the centred paragraph, have to outlast the
        // call.
        DrawRtfText(p, rtf, QRect(0, 0, 200, 100), 0, 1);
    }
    EXPECT_TRUE(editor->document()->isEmpty());
    EXPECT_EQ(editor->DefAttributes().Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(editor->DefAttributes().Size(), 20);
    EXPECT_EQ(editor->Paragraph().Alignment(), paaCenter);
    // The defaults of this editor were changed here, so it is released at the end of the test.
    FreeRtfRenderEditor();
}

// ---- The card's painter draws what the control wrote ----

TEST_F(MyRichEditTest, BoldRedCentredLineWithTabAndBulletPaintsOnTheCard)
{
    Edit.setPlainText(QStringLiteral("Preis\t9,50"));
    Edit.selectAll();
    Edit.SelAttributes().SetStyle({rfsBold});
    Edit.SelAttributes().SetColor(Red);
    Edit.SelAttributes().SetSize(14);
    Edit.Paragraph().SetAlignment(paaCenter);
    Edit.Paragraph().SetNumbering(nusBullet);
    // 2880 twips are two inches, which is 192 pixels on the card.
    Edit.Paragraph().SetTab(0, {Edit.TwipsToUnits(2880), tjRight, tfNone});
    const QByteArray rtf = Edit.FormatedText();

    QImage card(300, 60, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    {
        // The block makes sure that the graphics object is finished before the image's pixels are
        // read.
        TMyGraphics g(&card, false, true);
        g.SetPageUnit(UnitMillimeter);
        g.SetPageScale(0.1f);
        // With millimetres scaled by 0.1, one drawing unit is a tenth of a millimetre. An inch has
        // 254 of them, so one pixel at 96 per inch is about 2.65 units, and the 300 pixels of the
        // card are 793.75.
        const float mm10 = 254.0f / 96.0f;
        DrawRTF(g, rtf, TGPRectF{0, 0, 300 * mm10, 60 * mm10}, 0, StringAlignmentNear);
    }
    if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES")) {
        card.save(QStringLiteral("/tmp/RichTextOnTheCard.png"));
        Edit.show();
        Edit.grab().save(QStringLiteral("/tmp/RichTextInTheControl.png"));
    }
    int red = 0, darkRed = 0, blackLeft = -1, redLeft = -1, redRight = -1;
    // Going column by column from the left makes the first hit the leftmost one, and the last red
    // hit the rightmost. Only strongly coloured pixels count; the soft edges of the letters would
    // blur the borders.
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 60; ++y) {
            const QRgb c = card.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60) {
                ++red;
                if (redLeft < 0)
                    redLeft = x;
                redRight = x;
            }
            if (qRed(c) > 150 && qGreen(c) < 40)
                ++darkRed;
            if (qGray(c) < 60 && qRed(c) < 60 && blackLeft < 0)
                blackLeft = x;
        }
    // Bold 14-point red text.
    EXPECT_GT(red, 250);
    EXPECT_GT(darkRed, red / 2);
    // The bullet, black, stands left of the red words.
    ASSERT_GE(blackLeft, 0);
    EXPECT_LT(blackLeft, redLeft);
    // "9,50" ends at the right stop at two inches (192 pixels), moved by the centring.
    EXPECT_GT(redRight, 150);
    // Ink in the last column would mean that the text ran into the card's right edge and was cut
    // off there.
    EXPECT_LT(redRight, 299);
}

} // namespace

ZV_RICH_EDIT_TEST_MAIN()

// The selection of a formatted text: its attribute summaries and changes, the selected text,
// delete, and the clipboard in the own format beside Unicode text.

#include "MyFormTextRange.h"

#include "ExtClipbrd.h"
#include "MyFormTextCaret.h"
#include "MyFormTextTestSupport.h"
#include "MyFormTextUndo.h"
#include "Stream.h"

#include <string>
#include <vector>

namespace {

// Runs one selection at a time over a small text and checks what its summaries, edits, painting
// and clipboard traffic leave behind. Each test builds an Editing, which lays out the text and
// ties a caret to it; Select then moves that caret to set both ends, and the range is read or
// changed through SelRange(). Results come from the parts, from Plain() or from the caret, whose
// undo stack shows how many steps an action took. The clipboard is shared between tests, so those
// that paste fill it first. Googletest owns the registered environment and sets it up before the
// first test.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

struct Editing
{
    explicit Editing(const QString &Plain)
    {
        Text = NewText(12.0f);
        Text->SetText(Plain, btjustLeft);
        // The drawing and hit tests read line rectangles and character positions, so the layout is
        // made here, before a test can ask for them.
        Text->FormatText(3000, 2000);
        Caret = std::make_unique<TMyFormCaretPos>(Text.get());
    }
    TMyFormEditRange *Range() const { return Text->SelRange(); }
    // One caret serves both ends: it is handed over at the start, moved on and handed over again,
    // so it is left at the To position. From may lie behind To, which gives a backward selection.
    // The paragraph is set before the offset because the offset counts within it: in "eins\rzwei"
    // the pair (1, 2) stands between w and e.
    void Select(int32_t FromPara, int32_t FromOffset, int32_t ToPara, int32_t ToOffset)
    {
        Caret->SetParaIdx(FromPara);
        Caret->SetParaCharIdx(FromOffset);
        Range()->SetStartPos(Caret.get());
        Caret->SetParaIdx(ToPara);
        Caret->SetParaCharIdx(ToOffset);
        Range()->SetEndPos(Caret.get());
    }
    // Joins the paragraphs as AsString gives them. Each brings its own CR LF, the last one
    // included, so "Hallo" reads back as "Hallo\r\n"; a variable appears with its name in marks.
    QString Plain() const
    {
        QString s;
        for (int32_t i = 0; i < Text->ParaCount(); ++i)
            s += Text->GetPara(i)->AsString();
        return s;
    }
    // Members are destroyed in reverse order, so the caret goes before the text it was built on.
    // Swapping these two declarations would leave the caret pointing at a dead text for a moment.
    std::unique_ptr<TMyFormText> Text;
    std::unique_ptr<TMyFormCaretPos> Caret;
};

TEST(MyFormEditRange, MarkersChangeNothingAndRecordNoUndo)
{
    Editing e(QStringLiteral("eins zwei"));
    e.Select(0, 0, 0, 4);
    TMyFormTextAttributes *a = e.Range()->TextAttributes();
    // These values stand for "no single value". Writing them back must leave the text alone, or
    // returning an untouched summary of a mixed selection would flatten it.
    a->SetBold(bsIndefinite);
    a->SetFontSize(MFTUnset);
    a->SetFontColor(MFTColorDifferent);
    a->SetFontName(QString());
    a->SetBold(a->Bold()); // the value already held
    e.Range()->ParaAttributes()->SetJustification(btjustHard);
    EXPECT_TRUE(e.Caret->UndoStack()->Empty());
    EXPECT_EQ(e.Text->GetPara(0)->PartsCount(), 1);
}

TEST(MyFormEditRange, MixedBoldIsIndefiniteUntilSet)
{
    Editing e(QStringLiteral("eins zwei"));
    // Five characters take in the blank. It becomes the terminator of the new first part, shown as
    // 4, while "zwei" keeps the paragraph end, shown as 9.
    e.Select(0, 0, 0, 5);
    e.Range()->TextAttributes()->SetBold(bsTrue);
    EXPECT_EQ(PartTexts(e.Text->GetPara(0)), QStringLiteral("eins#4|zwei#9"));
    e.Select(0, 0, 0, 9);
    // The range now spans a bold and a plain part, so neither true nor false would hold for all of
    // it.
    EXPECT_EQ(e.Range()->TextAttributes()->Bold(), bsIndefinite);
    e.Range()->TextAttributes()->SetBold(bsTrue);
    EXPECT_EQ(e.Range()->TextAttributes()->Bold(), bsTrue);
    EXPECT_TRUE(e.Text->GetPara(0)->GetPart(0)->AktBold());
    EXPECT_EQ(e.Text->GetPara(0)->PartsCount(), 1); // merged again
}

TEST(MyFormEditRange, BoldOnTheCaretsWord)
{
    Editing e(QStringLiteral("eins zwei drei"));
    // Offset 6 lies between z and w. With nothing selected the change takes the whole word around
    // the caret, so one part becomes three.
    e.Select(0, 6, 0, 6);
    e.Range()->TextAttributes()->SetBold(bsTrue);
    const TMyFormTextParagraph *para = e.Text->GetPara(0);
    EXPECT_EQ(PartTexts(para), QStringLiteral("eins#4|zwei#4|drei#9"));
    EXPECT_FALSE(para->GetPart(0)->AktBold());
    EXPECT_TRUE(para->GetPart(1)->AktBold());
    EXPECT_FALSE(para->GetPart(2)->AktBold());
}

TEST(MyFormEditRange, SelectionEndingBehindABlankChangesOnlyThatPart)
{
    Editing e(QStringLiteral("ab cd"));
    // Offset 3 is both the end of "ab " and the start of "cd". A border counted one too far would
    // underline the second part as well.
    e.Select(0, 0, 0, 3);
    e.Range()->TextAttributes()->SetUnderline(mftuDouble);
    const TMyFormTextParagraph *para = e.Text->GetPara(0);
    EXPECT_EQ(PartTexts(para), QStringLiteral("ab#4|cd#9"));
    EXPECT_EQ(para->GetPart(0)->Underline(), mftuDouble);
    EXPECT_EQ(para->GetPart(1)->Underline(), mftuNone);
    // Splitting the part must not shift the selection: its end counts from the start of the
    // paragraph, so 3 stays right although the text now lies in two parts.
    EXPECT_EQ(e.Range()->ToPos()->ParaCharIdx(), 3);
    EXPECT_EQ(e.Range()->SelText(), QStringLiteral("ab "));
}

TEST(MyFormEditRange, ColourBehindATextPartGoesToTheVariable)
{
    Editing e(QStringLiteral("ab\u00BBN\u00AB cd"));
    // A variable counts as one character, and offset 2 is the border in front of it. The empty
    // selection there must colour the variable and leave the word before it as it was.
    e.Select(0, 2, 0, 2);
    e.Range()->TextAttributes()->SetFontColor(0xFFFF0000);
    const TMyFormTextParagraph *para = e.Text->GetPara(0);
    EXPECT_EQ(para->GetPart(1)->AktFontColor(), 0xFFFF0000u);
    EXPECT_NE(para->GetPart(0)->AktFontColor(), 0xFFFF0000u);
    EXPECT_NE(para->GetPart(2)->AktFontColor(), 0xFFFF0000u);
}

TEST(MyFormEditRange, BatchIsOneUndoStep)
{
    Editing e(QStringLiteral("eins zwei"));
    e.Select(0, 0, 0, 4);
    TMyFormTextAttributes *a = e.Range()->TextAttributes();
    // The setters up to EndUpdate are gathered into one change, so the undo stack grows by one and
    // a single CallUndo takes back name, size and bold together.
    a->BeginUpdate();
    a->SetFontName(QStringLiteral("Liberation Serif"));
    a->SetFontSize(20);
    a->SetBold(bsTrue);
    a->EndUpdate();
    EXPECT_EQ(e.Caret->UndoStack()->Count(), 1);
    const TMyFormTextPart *part = e.Text->GetPara(0)->GetPart(0);
    EXPECT_EQ(part->AktFontName(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(part->AktFontSize(), 20.0f);
    EXPECT_TRUE(part->AktBold());
    ASSERT_TRUE(e.Caret->CallUndo());
    // One part again shows that the undo also removed the split made behind "eins", not just the
    // attributes.
    EXPECT_EQ(e.Text->GetPara(0)->PartsCount(), 1);
    EXPECT_FALSE(e.Text->GetPara(0)->GetPart(0)->AktBold());
}

TEST(MyFormEditRange, SelectedTextForwardsAndBackwards)
{
    struct Case
    {
        const char *Name;
        QString Start;
        int32_t P1, O1, P2, O2;
        QString Text;
    };
    // Offsets count a variable as one character, and SelText writes it as U+00A4, not as its name.
    // In "ab»N«cd" the range 1 to 5 therefore holds b, the variable, c and d. A blank that ends a
    // part counts too, although it is kept as the terminator: in "ab »N«" offset 2 is that blank
    // and 3 the variable.
    const Case cases[] = {
        {"two in a part", QStringLiteral("Hallo"), 0, 1, 0, 3, QStringLiteral("al")},
        {"to the paragraph end", QStringLiteral("Hallo\rWelt"), 0, 3, 0, 5, QStringLiteral("lo\r\n")},
        {"over parts to the end", QStringLiteral("ab\u00BBN\u00ABcd"), 0, 1, 0, 5,
         QStringLiteral("b\u00A4cd")},
        {"the blank that ends a part first", QStringLiteral("ab \u00BBN\u00AB"), 0, 2, 0, 4,
         QStringLiteral(" \u00A4")},
        {"across paragraphs", QStringLiteral("eins\rzwei\rdrei"), 0, 2, 2, 2,
         QStringLiteral("ns\r\nzwei\r\ndr")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editing forward(c.Start);
        forward.Select(c.P1, c.O1, c.P2, c.O2);
        EXPECT_EQ(forward.Range()->SelText(), c.Text);
        Editing backward(c.Start);
        // With the ends swapped the range starts behind its end, yet the text must still come out
        // in reading order.
        backward.Select(c.P2, c.O2, c.P1, c.O1);
        EXPECT_EQ(backward.Range()->SelText(), c.Text);
        forward.Range()->DeleteRange();
        backward.Range()->DeleteRange();
        // The two results are compared with each other only. This pins that the direction makes no
        // difference, not what DeleteRange leaves in each case.
        EXPECT_EQ(forward.Plain(), backward.Plain());
    }
}

// The paragraph summary covers every selected paragraph whichever end the anchor sits at, and a
// justification pressed on it reaches all of them.
TEST(MyFormEditRange, ParagraphSummaryOfSelectionsBothWays)
{
    struct Case
    {
        const char *Name;
        QString Start;
        std::vector<TBTJustification> Paras;
        // Paragraphs that differ give btjustHard; paragraphs that agree give their common value.
        TBTJustification Summary;
    };
    const Case cases[] = {
        {"two, centred and left", QStringLiteral("eins\rzwei"), {btjustCenter, btjustLeft}, btjustHard},
        {"three, the first centred",
         QStringLiteral("eins\rzwei\rdrei"),
         {btjustCenter, btjustLeft, btjustLeft},
         btjustHard},
        {"three, the last right",
         QStringLiteral("eins\rzwei\rdrei"),
         {btjustLeft, btjustLeft, btjustRight},
         btjustHard},
        {"three alike",
         QStringLiteral("eins\rzwei\rdrei"),
         {btjustCenter, btjustCenter, btjustCenter},
         btjustCenter},
    };
    for (const Case &c : cases) {
        for (const bool backwards : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (backwards ? ", backwards" : ", forwards"));
            Editing e(c.Start);
            const auto last = static_cast<int32_t>(c.Paras.size()) - 1;
            for (int32_t i = 0; i <= last; ++i)
                e.Text->GetPara(i)->SetJustification(c.Paras[i]);
            // Offsets 1 and 2 leave the first and last paragraph only partly selected. Both still
            // count in full, for the summary and for the change.
            if (backwards)
                e.Select(last, 2, 0, 1);
            else
                e.Select(0, 1, last, 2);
            EXPECT_EQ(int(e.Range()->ParaAttributes()->Justification()), int(c.Summary));
            e.Range()->ParaAttributes()->SetJustification(btjustLeft);
            for (int32_t i = 0; i <= last; ++i)
                EXPECT_EQ(int(e.Text->GetPara(i)->Justification()), int(btjustLeft)) << "paragraph " << i;
            // Read a second time to show that the summary follows the changed paragraphs and does
            // not keep the earlier answer.
            EXPECT_EQ(int(e.Range()->ParaAttributes()->Justification()), int(btjustLeft));
        }
    }
}

TEST(MyFormEditRange, EmptySelectionDrawsAndCutsNothing)
{
    Editing e(QStringLiteral("Hallo"));
    e.Select(0, 2, 0, 2);
    EXPECT_EQ(e.Range()->SelText(), QString());
    EXPECT_FALSE(e.Range()->IsClicked(5, 5));
    // The attribute setters fall back to the caret's word when nothing is selected. The cut must
    // not do so, and "Hallo" stays whole.
    e.Range()->CutToClipboard();
    EXPECT_EQ(e.Plain(), QStringLiteral("Hallo\r\n"));
}

TEST(MyFormEditRange, MarkedAreaCoversTheSelectedLines)
{
    Editing e(QStringLiteral("eins\rzwei"));
    e.Select(0, 1, 1, 2);
    const TMyFormTextParagraph *p0 = e.Text->GetPara(0);
    const TMyFormTextParagraph *p1 = e.Text->GetPara(1);
    const TMyFormTextSubPart *s0 = p0->GetPart(0)->GetSubPart(0);
    const TMyFormTextSubPart *s1 = p1->GetPart(0)->GetSubPart(0);
    TGPRegion *area = e.Range()->MarkedArea();
    const float y0 = s0->TextRect().Y + 5;
    const float y1 = s1->TextRect().Y + 5;
    // The probes lie 1 unit inside a character and 5 below the top of the line, clear of the
    // borders. From offset 1 in "eins" the area starts at i and, as the selection goes on in the
    // next paragraph, runs past the last letter; in "zwei" it stops at offset 2, before e.
    EXPECT_FALSE(area->IsVisible(TGPPointF{s0->GetCharPos(0).X + 1, y0}));
    EXPECT_TRUE(area->IsVisible(TGPPointF{s0->GetCharPos(1).X + 1, y0}));
    EXPECT_TRUE(area->IsVisible(TGPPointF{2000, y0})); // to the right edge
    EXPECT_TRUE(area->IsVisible(TGPPointF{s1->GetCharPos(1).X + 1, y1}));
    EXPECT_FALSE(area->IsVisible(TGPPointF{s1->GetCharPos(2).X + 1, y1}));
}

TEST(MyFormEditRange, SelectionIsDrawnAndHitInEditorPixels)
{
    Editing e(QStringLiteral("eins zwei drei"));
    e.Select(0, 5, 0, 9);
    // The layout cuts the single part into one subpart per word, so index 1 is "zwei", exactly the
    // range 5 to 9, and index 2 is the unselected "drei".
    const TMyFormTextSubPart *zwei = e.Text->GetPara(0)->GetPart(0)->GetSubPart(1);
    const TMyFormTextSubPart *drei = e.Text->GetPara(0)->GetPart(0)->GetSubPart(2);
    auto page = SolidBitmap(800, 100, 0xFFFFFFFF);
    {
        TMyGraphics g(page.get());
        // Here one text unit is drawn as one pixel, so TextRect values serve directly as bitmap
        // coordinates. IsClicked takes editor pixels instead, which is why its arguments go
        // through MMToScreen.
        e.Text->DrawEditText(g);
    }
    // Between the letters of "zwei": the translucent highlight; in "drei": none.
    const INT y = INT(zwei->TextRect().Y + 2);
    const ARGB inside = PixelAt(*page, INT(zwei->TextRect().X + zwei->Width() / 2), y);
    // ARGB keeps red in bits 16 to 23 and blue in the lowest eight. On the white page both are
    // 255, so red below 250 with blue above it means a bluish tint over the page.
    EXPECT_LT(int(inside >> 16 & 0xFF), 250);
    EXPECT_GT(int(inside & 0xFF), int(inside >> 16 & 0xFF));
    EXPECT_TRUE(SameColor(PixelAt(*page, INT(drei->TextRect().X + drei->Width() / 2), y), 0xFFFFFFFF, 2));
    // The editor shows the text at 150 %.
    const int x = MMToScreen(zwei->TextRect().X + zwei->Width() / 2);
    EXPECT_TRUE(e.Range()->IsClicked(x, MMToScreen(zwei->TextRect().Y + 5)));
    EXPECT_FALSE(
        e.Range()->IsClicked(MMToScreen(drei->TextRect().X + 5), MMToScreen(zwei->TextRect().Y + 5)));
}

TEST(MyFormEditRange, CopyPutsTextAndOwnRecord)
{
    Editing e(QStringLiteral("Hallo"));
    e.Select(0, 1, 0, 3);
    e.Range()->CopyToClipboard();
    EXPECT_EQ(ExtClipboard()->AsText(), QStringLiteral("al"));
    TMemoryStream stream;
    ASSERT_TRUE(ExtClipboard()->GetMemoryStream(FormTextClipboardFormat(), stream));
    // false, the part "al" with terminator 0, false.
    const QByteArray bytes = stream.Bytes();
    // The head, the text, its terminator and the last byte are pinned. The bytes from index 10 up
    // to the last are not compared.
    EXPECT_EQ(bytes.left(5).toHex(), QByteArray("0809020006"));
    EXPECT_TRUE(bytes.mid(5, 3) == QByteArray::fromHex("02616c"));
    EXPECT_EQ(bytes.mid(8, 2).toHex(), QByteArray("0200"));
    EXPECT_EQ(bytes.right(1).toHex(), QByteArray("08"));
}

TEST(MyFormEditRange, CutAndReplace)
{
    Editing cut(QStringLiteral("Hallo"));
    int changes = 0;
    // Connected before Select, so the counter would also catch notices from merely moving the
    // caret. The expected 1 covers selecting and cutting together.
    cut.Caret->OnChange = [&](TMyFormCaretPos *) { ++changes; };
    cut.Select(0, 1, 0, 3);
    cut.Range()->CutToClipboard();
    EXPECT_EQ(cut.Plain(), QStringLiteral("Hlo\r\n"));
    EXPECT_EQ(ExtClipboard()->AsText(), QStringLiteral("al"));
    EXPECT_EQ(cut.Caret->ParaCharIdx(), 1);
    EXPECT_TRUE(cut.Range()->IsEmpty());
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(cut.Caret->CallUndo());
    EXPECT_EQ(cut.Plain(), QStringLiteral("Hallo\r\n"));

    Editing replace(QStringLiteral("Hallo"));
    // The range runs backwards from 3 to 1 and covers "al". The caret ends behind the new text, at
    // 1 + 2 = 3, not at either old end.
    replace.Select(0, 3, 0, 1);
    replace.Range()->SetSelText(QStringLiteral("XY"));
    EXPECT_EQ(replace.Plain(), QStringLiteral("HXYlo\r\n"));
    EXPECT_EQ(replace.Caret->ParaCharIdx(), 3);
}

TEST(MyFormEditRange, CopyAndPasteOfSeveralPartsKeepsAttributes)
{
    Editing e(QStringLiteral("ab \u00BBN\u00AB cd"));
    e.Select(0, 0, 0, 2);
    e.Range()->TextAttributes()->SetItalic(bsTrue);
    // The range 1 to 6 begins inside the italic "ab" and takes in the variable, so the copy has to
    // carry a cut part, a placeholder and plain text. Offset 7, where it is pasted, is the end of
    // the paragraph.
    e.Select(0, 1, 0, 6);
    e.Range()->CopyToClipboard();
    e.Select(0, 7, 0, 7);
    e.Range()->PasteFromClipboard();
    const TMyFormTextParagraph *para = e.Text->GetPara(0);
    EXPECT_EQ(e.Plain(), QStringLiteral("ab \u00ABN\u00BB cdb \u00ABN\u00BB c \r\n"));
    int vars = 0;
    for (int32_t i = 0; i < para->PartsCount(); ++i)
        vars += para->GetPart(i)->Kind() == mftkVariable ? 1 : 0;
    EXPECT_EQ(vars, 2);
    // The pasted "b" kept its italics.
    bool italicB = false;
    // Parts 0 to 2 belong to the old text, so the search starts behind them. The pasted b begins a
    // part of its own because its italics keep it from merging with the upright "cd" before it.
    for (int32_t i = 3; i < para->PartsCount(); ++i)
        italicB |= para->GetPart(i)->Text().startsWith(u'b') && para->GetPart(i)->AktItalic();
    EXPECT_TRUE(italicB);
}

TEST(MyFormEditRange, ThreeParagraphsPastedGiveFourParagraphs)
{
    Editing source(QStringLiteral("eins\rzwei\rdrei"));
    source.Select(0, 2, 2, 2);
    source.Range()->CopyToClipboard();
    Editing e(QStringLiteral("ABCD"));
    e.Select(0, 2, 0, 2);
    e.Range()->PasteFromClipboard();
    // In the own format the last piece "dr" stays a paragraph of its own and "CD" follows as the
    // fourth. Plain text behaves differently: its last line joins the rest of the split paragraph.
    ASSERT_EQ(e.Text->ParaCount(), 4);
    EXPECT_EQ(e.Plain(), QStringLiteral("ABns \r\nzwei\r\ndr\r\nCD\r\n"));
    EXPECT_EQ(e.Caret->ParaIdx(), 2);
    EXPECT_EQ(e.Caret->ParaCharIdx(), 2);
    // The whole paste is one undo step, which has to join the paragraphs again as well as remove
    // the text.
    ASSERT_TRUE(e.Caret->CallUndo());
    EXPECT_EQ(e.Plain(), QStringLiteral("ABCD\r\n"));
}

// Other programs end their lines with CR LF, LF or CR: each line becomes a paragraph, and no line
// end stays in the text as a character. A blank right before a line end goes, as when Enter is
// pressed after it. Pasted twice, the second lands where the first left the caret.
TEST(MyFormEditRange, PlainTextPasteSplitsAtEveryKindOfLineEnd)
{
    struct Case
    {
        const char *Name;
        QString Pasted;
        QString Once;
        int32_t CaretPara, CaretChar;
        QString Twice;
    };
    // With "xy\nz" pasted between AB and CD, "xy" completes the first paragraph and z opens the
    // second in front of CD, so the caret stands at paragraph 1, offset 1. When the pasted text
    // ends in a line end, the caret stands at offset 0, directly before CD.
    const Case Cases[] = {
        {"CR LF", QStringLiteral("xy\r\nz"), QStringLiteral("ABxy\r\nzCD\r\n"), 1, 1,
         QStringLiteral("ABxy\r\nzxy\r\nzCD\r\n")},
        {"LF", QStringLiteral("xy\nz"), QStringLiteral("ABxy\r\nzCD\r\n"), 1, 1,
         QStringLiteral("ABxy\r\nzxy\r\nzCD\r\n")},
        {"CR", QStringLiteral("xy\rz"), QStringLiteral("ABxy\r\nzCD\r\n"), 1, 1,
         QStringLiteral("ABxy\r\nzxy\r\nzCD\r\n")},
        {"mixed", QStringLiteral("a\nb\r\nc\rd"), QStringLiteral("ABa\r\nb\r\nc\r\ndCD\r\n"), 3, 1,
         QStringLiteral("ABa\r\nb\r\nc\r\nda\r\nb\r\nc\r\ndCD\r\n")},
        {"blanks inside and before LF", QStringLiteral("x y \nz w"), QStringLiteral("ABx y\r\nz wCD\r\n"), 1,
         3, QStringLiteral("ABx y\r\nz wx y\r\nz wCD\r\n")},
        {"LF at the end", QStringLiteral("xy\n"), QStringLiteral("ABxy\r\nCD\r\n"), 1, 0,
         QStringLiteral("ABxy\r\nxy\r\nCD\r\n")},
        {"empty lines", QStringLiteral("\n\n"), QStringLiteral("AB\r\n\r\nCD\r\n"), 2, 0,
         QStringLiteral("AB\r\n\r\n\r\n\r\nCD\r\n")},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        ExtClipboard()->Open();
        ExtClipboard()->SetAsText(c.Pasted);
        ExtClipboard()->Close();
        Editing e(QStringLiteral("ABCD"));
        e.Select(0, 2, 0, 2);
        e.Range()->PasteFromClipboard();
        EXPECT_EQ(e.Plain(), c.Once);
        EXPECT_EQ(e.Caret->ParaIdx(), c.CaretPara);
        EXPECT_EQ(e.Caret->ParaCharIdx(), c.CaretChar);
        // No Select comes in between, so the second paste depends on the range the first one left
        // behind, not just on the caret.
        e.Range()->PasteFromClipboard();
        EXPECT_EQ(e.Plain(), c.Twice);
        // A CR LF kept as characters in one paragraph would look the same in Plain() as a real
        // paragraph end, so the part texts are searched directly.
        for (int32_t i = 0; i < e.Text->ParaCount(); ++i)
            for (int32_t k = 0; k < e.Text->GetPara(i)->PartsCount(); ++k)
                EXPECT_FALSE(e.Text->GetPara(i)->GetPart(k)->Text().contains(u'\n')) << i << " " << k;
        // Each paste is one step, however many lines it brought.
        ASSERT_TRUE(e.Caret->CallUndo());
        ASSERT_TRUE(e.Caret->CallUndo());
        EXPECT_EQ(e.Plain(), QStringLiteral("ABCD\r\n"));
    }
}

TEST(MyFormEditRange, OwnFormatWinsOverText)
{
    Editing source(QStringLiteral("eigen"));
    source.Select(0, 0, 0, 5);
    source.Range()->CopyToClipboard();
    // Both formats are there: the copy wrote them together.
    EXPECT_TRUE(ExtClipboard()->HasFormat(CF_UNICODETEXT));
    TMemoryStream own;
    ASSERT_TRUE(ExtClipboard()->GetMemoryStream(FormTextClipboardFormat(), own));
    ExtClipboard()->Open();
    // The own record is kept from the copy, but the text beside it is replaced by a different
    // word. The result then tells which format was read: "eigen" from the record, "fremd" from the
    // text.
    ExtClipboard()->SetAsText(QStringLiteral("fremd"));
    ExtClipboard()->SetMemoryStream(FormTextClipboardFormat(), own);
    ExtClipboard()->Close();
    Editing e(QStringLiteral("|"));
    e.Select(0, 1, 0, 1);
    e.Range()->PasteFromClipboard();
    EXPECT_EQ(e.Plain(), QStringLiteral("|eigen\r\n"));
}

TEST(MyFormEditRange, DamagedOwnStreamPastesNothing)
{
    const QByteArray damaged[] = {QByteArray::fromHex("09"), QByteArray::fromHex("0809020306"),
                                  QByteArray::fromHex("0909020000")};
    for (const QByteArray &bytes : damaged) {
        TMemoryStream stream;
        stream.Write(bytes.constData(), bytes.size());
        ExtClipboard()->Open();
        ExtClipboard()->SetAsText(QStringLiteral("text"));
        ExtClipboard()->SetMemoryStream(FormTextClipboardFormat(), stream);
        ExtClipboard()->Close();
        Editing e(QStringLiteral("ABCD"));
        // "BC" is selected so that a paste which deletes first and reads the stream afterwards
        // would show as "AD". The readable "text" beside the damaged record must not be taken as a
        // substitute either.
        e.Select(0, 1, 0, 3);
        EXPECT_NO_THROW(e.Range()->PasteFromClipboard());
        EXPECT_EQ(e.Plain(), QStringLiteral("ABCD\r\n"));
        EXPECT_TRUE(e.Caret->UndoStack()->Empty());
    }
}

} // namespace

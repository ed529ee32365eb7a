// The formatted-text editor's caret: typing, deleting, moves, the window caret and the delayed
// change report.

#include "MyFormTextCaret.h"

#include "MyFormTextRange.h"
#include "MyFormTextTestSupport.h"
#include "MyFormTextUndo.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

class RecordingWindow : public IMyFormCaretWindow
{
public:
    bool Focused() const override { return true; }
    void ShowCaret(int32_t X, int32_t Y, int32_t Width, int32_t Height) override
    {
        Shown = {X, Y, Width, Height};
        ++Count;
    }
    std::array<int32_t, 4> Shown{};
    int Count = 0;
};

// A text being edited, laid out wide, with its caret.
struct Editing
{
    explicit Editing(const QString &Plain, float Width = 3000)
    {
        Text = NewText(12.0f);
        Text->SetText(Plain, btjustLeft);
        if (Text->ParaCount() == 0)
            Text->AddPara(std::make_unique<TMyFormTextParagraph>(Text.get(), nullptr, true));
        Text->FormatText(Width, 2000);
        Caret = std::make_unique<TMyFormCaretPos>(Text.get());
    }
    void At(int32_t Para, int32_t Offset)
    {
        Caret->SetParaIdx(Para);
        Caret->SetParaCharIdx(Offset);
        Caret->SetNextPart(false);
        Text->SelRange()->SetStartPos(Caret.get());
    }
    void Type(const QString &Keys)
    {
        for (QChar c : Keys)
            Caret->ProcessChar(c, true);
    }
    QString Plain() const
    {
        QString s;
        for (int32_t i = 0; i < Text->ParaCount(); ++i)
            s += Text->GetPara(i)->AsString();
        return s;
    }
    std::unique_ptr<TMyFormText> Text;
    std::unique_ptr<TMyFormCaretPos> Caret;
};

void Wait(int Ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(MyFormCaretPos, TypingReportsOnceAfterTheLastKey)
{
    Editing e(QStringLiteral("ab"));
    int changes = 0;
    e.Caret->OnChange = [&](TMyFormCaretPos *) { ++changes; };
    e.At(0, 2);
    e.Type(QStringLiteral("cde"));
    EXPECT_EQ(e.Plain(), QStringLiteral("abcde\r\n"));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(e.Caret->TimerActive());
    Wait(800);
    EXPECT_EQ(changes, 1);
}

TEST(MyFormCaretPos, ChangesAreWrittenBackToTheOriginal)
{
    auto original = NewText(12.0f);
    original->SetText(QStringLiteral("Herr \u00BBName\u00AB"), btjustLeft);
    TMyFormText working;
    working.SetOrgFormText(original.get());
    EXPECT_EQ(working.DefaultFont(), original->DefaultFont());
    working.FormatText(3000, 2000);
    TMyFormCaretPos caret(&working);
    caret.SetParaCharIdx(4);
    working.SelRange()->SetStartPos(&caret);
    caret.ProcessChar(u'n', true);
    EXPECT_EQ(original->FirstLineText(), QStringLiteral("Herr \u00ABName\u00BB"));
    Wait(800);
    EXPECT_EQ(original->FirstLineText(), QStringLiteral("Herrn \u00ABName\u00BB"));
}

TEST(MyFormCaretPos, TypingTable)
{
    struct Case
    {
        const char *Name;
        QString Start;
        int32_t Offset;
        bool Insert;
        QString Keys;
        QString After;
        int32_t CaretAfter;
    };
    const Case cases[] = {
        {"insert in a word", QStringLiteral("Hallo"), 2, true, QStringLiteral("xy"),
         QStringLiteral("Haxyllo\r\n"), 4},
        {"blank then letter", QStringLiteral("ab"), 2, true, QStringLiteral(" c"), QStringLiteral("ab c\r\n"),
         4},
        {"overwrite inside", QStringLiteral("abcd"), 1, false, QStringLiteral("XY"),
         QStringLiteral("aXYd\r\n"), 3},
        {"overwrite at the end appends", QStringLiteral("ab"), 2, false, QStringLiteral("cd"),
         QStringLiteral("abcd\r\n"), 4},
        {"overwrite on a placeholder replaces it", QStringLiteral("a \u00BBN\u00AB b"), 2, false,
         QStringLiteral("x"), QStringLiteral("a x b\r\n"), 3},
        {"insert before a placeholder", QStringLiteral("a \u00BBN\u00AB b"), 2, true, QStringLiteral("x"),
         QStringLiteral("a x\u00ABN\u00BB b\r\n"), 3},
        {"insert after a placeholder", QStringLiteral("a \u00BBN\u00AB b"), 3, true, QStringLiteral("x"),
         QStringLiteral("a \u00ABN\u00BBx b\r\n"), 4},
        {"line break", QStringLiteral("ab"), 1, true, QStringLiteral("\r"), QStringLiteral("a\rb\r\n"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editing e(c.Start);
        e.Caret->SetInsertMode(c.Insert);
        e.At(0, c.Offset);
        e.Type(c.Keys);
        EXPECT_EQ(e.Plain(), c.After);
        EXPECT_EQ(e.Caret->ParaCharIdx(), c.CaretAfter);
    }
}

TEST(MyFormCaretPos, BackspaceAfterAVariableRemovesItInOneStep)
{
    Editing e(QStringLiteral("a \u00BBN\u00AB b"));
    e.At(0, 3);
    e.Type(QStringLiteral("\b"));
    EXPECT_EQ(e.Plain(), QStringLiteral("a  b\r\n"));
    EXPECT_EQ(e.Caret->ParaCharIdx(), 2);
    EXPECT_TRUE(e.Caret->CallUndo());
    EXPECT_EQ(e.Plain(), QStringLiteral("a \u00ABN\u00BB b\r\n"));

    Editing first(QStringLiteral("\u00BBN\u00AB b"));
    first.At(0, 1);
    first.Type(QStringLiteral("\b"));
    EXPECT_EQ(first.Plain(), QStringLiteral("\u00ABN\u00BB b\r\n"));
    EXPECT_EQ(first.Caret->ParaCharIdx(), 0);
}

TEST(MyFormCaretPos, BackspaceAndDeleteJoinParagraphsAtTheJoint)
{
    Editing back(QStringLiteral("ab\rcd"));
    back.At(1, 0);
    back.Type(QStringLiteral("\b"));
    EXPECT_EQ(back.Plain(), QStringLiteral("abcd\r\n"));
    EXPECT_EQ(back.Caret->ParaIdx(), 0);
    EXPECT_EQ(back.Caret->ParaCharIdx(), 2);

    Editing del(QStringLiteral("ab\rcd"));
    del.At(0, 2);
    del.Caret->DeleteChar();
    EXPECT_EQ(del.Plain(), QStringLiteral("abcd\r\n"));
    EXPECT_EQ(del.Caret->ParaIdx(), 0);
    EXPECT_EQ(del.Caret->ParaCharIdx(), 2);
}

TEST(MyFormCaretPos, DeleteTable)
{
    struct Case
    {
        const char *Name;
        QString Start;
        int32_t Offset;
        QString After;
    };
    const Case cases[] = {
        {"letter", QStringLiteral("abc"), 1, QStringLiteral("ac\r\n")},
        {"blank of a part", QStringLiteral("ab \u00BBN\u00AB"), 2, QStringLiteral("ab\u00ABN\u00BB\r\n")},
        {"placeholder", QStringLiteral("ab \u00BBN\u00AB c"), 3, QStringLiteral("ab  c\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editing e(c.Start);
        e.At(0, c.Offset);
        e.Caret->DeleteChar();
        EXPECT_EQ(e.Plain(), c.After);
        EXPECT_TRUE(e.Caret->CallUndo());
        EXPECT_EQ(e.Plain(), Editing(c.Start).Plain());
    }
}

TEST(MyFormCaretPos, EnterSplitsTheParagraph)
{
    Editing e(QStringLiteral("Hallo Welt"));
    e.At(0, 6);
    e.Caret->InsertParagraph();
    EXPECT_EQ(e.Plain(), QStringLiteral("Hallo\r\nWelt\r\n"));
    EXPECT_EQ(e.Caret->ParaIdx(), 1);
    EXPECT_EQ(e.Caret->ParaCharIdx(), 0);
}

TEST(MyFormCaretPos, HomeAfterAHyphenBreakGoesToTheLineBefore)
{
    Editing e(QStringLiteral("Donau-dampfschiff"), 300);
    const TMyFormTextParagraph *para = e.Text->GetPara(0);
    ASSERT_EQ(para->Lines().Count(), 2);
    ASSERT_EQ(para->GetPart(0)->GetSubPart(0)->Terminator(), mfttHyphenBreak);
    e.At(0, 10);
    e.Caret->MoveLineStart();
    EXPECT_EQ(e.Caret->ParaCharIdx(), 0);
    e.At(0, 2);
    e.Caret->MoveLineEnd();
    EXPECT_EQ(e.Caret->ParaCharIdx(), 17);
}

TEST(MyFormCaretPos, UpAndDownKeepTheColumn)
{
    Editing e(QStringLiteral("lang lang lang\rk\rlang lang lang"));
    e.At(0, 10);
    e.Caret->UpdatePosition(true, false);
    const float column = e.Caret->CurrentPos().X;
    e.Caret->MoveDown(false);
    EXPECT_EQ(e.Caret->ParaIdx(), 1);
    EXPECT_EQ(e.Caret->ParaCharIdx(), 1); // the short line's end
    e.Caret->MoveDown(false);
    EXPECT_EQ(e.Caret->ParaIdx(), 2);
    EXPECT_EQ(e.Caret->ParaCharIdx(), 10);
    EXPECT_FLOAT_EQ(e.Caret->CurrentPos().X, column);
    e.Caret->MoveUp(false);
    e.Caret->MoveUp(false);
    EXPECT_EQ(e.Caret->ParaIdx(), 0);
    EXPECT_EQ(e.Caret->ParaCharIdx(), 10);
}

TEST(MyFormCaretPos, ShiftExtendsTheSelection)
{
    Editing e(QStringLiteral("eins\reins\reins"));
    e.At(0, 2);
    e.Caret->UpdatePosition(true, false);
    e.Caret->MoveDown(true);
    EXPECT_FALSE(e.Text->SelRange()->IsEmpty());
    EXPECT_EQ(e.Text->SelRange()->SelText(), QStringLiteral("ns\r\nei"));
    e.Caret->MoveDown(false);
    EXPECT_TRUE(e.Text->SelRange()->IsEmpty());
}

TEST(MyFormCaretPos, WindowCaretSizes)
{
    Editing e(QStringLiteral("Wort \u00BBName\u00AB"));
    RecordingWindow window;
    e.At(0, 1);
    e.Caret->SetCaretWidth(-1);
    e.Caret->UpdateCaret(&window, 0, 0, true, false);
    TMyFormTextFont *font = e.Text->GetPara(0)->GetPart(0)->Font();
    EXPECT_EQ(window.Shown[2], 1);
    EXPECT_EQ(window.Shown[3], MMToScreen(font->LineHeight()));

    e.Caret->SetInsertMode(false);
    e.Caret->SetCaretWidth(-1);
    e.Caret->UpdateCaret(&window, 0, 0, true, false);
    EXPECT_EQ(window.Shown[2], MMToScreen(font->GlyphWidth(u'W', u'o')));

    // On the placeholder in insert mode: a bar under it, as wide as it.
    e.Caret->SetInsertMode(true);
    e.At(0, 5);
    e.Caret->SetCaretWidth(-1);
    e.Caret->UpdateCaret(&window, 0, 0, true, false);
    const TMyFormTextSubPart *var = e.Text->GetPara(0)->GetPart(1)->GetSubPart(0);
    EXPECT_EQ(window.Shown[3], 1);
    EXPECT_EQ(window.Shown[2], MMToScreen(var->Width()));
}

TEST(MyFormCaretPos, SpecialCharacterInItsOwnFont)
{
    Editing e(QStringLiteral("abcd"));
    e.At(0, 2);
    e.Caret->InsertChar(u'\u263A', QStringLiteral("DejaVu Sans Mono"));
    const TMyFormTextParagraph *para = e.Text->GetPara(0);
    ASSERT_EQ(para->PartsCount(), 3);
    EXPECT_EQ(para->GetPart(1)->Text(), QStringLiteral("\u263A"));
    EXPECT_EQ(para->GetPart(1)->FontName(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(para->GetPart(0)->FontName().isEmpty());
    EXPECT_EQ(e.Plain(), QStringLiteral("ab\u263Acd\r\n"));
    EXPECT_EQ(e.Caret->ParaCharIdx(), 3);
    ASSERT_TRUE(e.Caret->CallUndo());
    EXPECT_EQ(e.Plain(), QStringLiteral("abcd\r\n"));
}

TEST(MyFormCaretPos, ClickPutsTheCaretOnTheCharacter)
{
    Editing e(QStringLiteral("eins zwei\rdrei"));
    const TMyFormTextSubPart *zwei = e.Text->GetPara(0)->GetPart(0)->GetSubPart(1);
    // Into the middle of the "w", then into the second paragraph's "r".
    e.Caret->SetCurrentPos(zwei->TextRect().X + zwei->CharPos()[1] + zwei->CharWidths()[1] / 2,
                           zwei->TextRect().Y + 5);
    EXPECT_EQ(e.Caret->ParaIdx(), 0);
    EXPECT_EQ(e.Caret->ParaCharIdx(), 6);
    const TMyFormTextSubPart *drei = e.Text->GetPara(1)->GetPart(0)->GetSubPart(0);
    e.Caret->SetCurrentPos(drei->TextRect().X + drei->CharPos()[1] + 1, drei->TextRect().Y + 5);
    EXPECT_EQ(e.Caret->ParaIdx(), 1);
    EXPECT_EQ(e.Caret->ParaCharIdx(), 1);
    // Right of every line: the end of the line.
    e.Caret->SetCurrentPos(2900, zwei->TextRect().Y + 5);
    EXPECT_EQ(e.Caret->ParaCharIdx(), 9);
}

TEST(MyFormCaretPos, InsertVariableReportsAtOnce)
{
    Editing e(QStringLiteral("Herr Meier"));
    int changes = 0;
    TMyFormTextVariable *selected = nullptr;
    e.Caret->OnChange = [&](TMyFormCaretPos *) { ++changes; };
    e.Caret->OnVarSelected = [&](TMyFormCaretPos *, TMyFormTextVariable *Var) { selected = Var; };
    e.At(0, 5);
    e.Caret->InsertVariable(QStringLiteral("Vorname"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e.Plain(), QStringLiteral("Herr \u00ABVorname\u00BBMeier\r\n"));
    EXPECT_EQ(e.Caret->ParaCharIdx(), 6);
    // Right behind the variable the caret stands on the text after it; right before, on it.
    EXPECT_EQ(selected, nullptr);
    e.At(0, 5);
    e.Caret->UpdatePosition(true, false);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->VarName(), QStringLiteral("Vorname"));
}

TEST(MFTUndoStack, SixtyEditsAllowFiftyUndos)
{
    Editing e{QString()};
    e.At(0, 0);
    for (int i = 0; i < 60; ++i)
        e.Type(QStringLiteral("x"));
    EXPECT_EQ(e.Caret->UndoStack()->Count(), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(e.Caret->CallUndo()) << i;
    EXPECT_FALSE(e.Caret->CallUndo());
    EXPECT_EQ(e.Plain(), QString(10, u'x') + QStringLiteral("\r\n"));
    EXPECT_TRUE(e.Caret->UndoStack()->Empty());
}

TEST(MFTUndoStack, TypingUndoesCharacterByCharacterWithTheCaret)
{
    Editing e(QStringLiteral("ab cd"));
    e.At(0, 2);
    e.Type(QStringLiteral("XYZ"));
    for (int32_t i = 2; i >= 0; --i) {
        ASSERT_TRUE(e.Caret->CallUndo());
        EXPECT_EQ(e.Caret->ParaCharIdx(), 2 + i);
    }
    EXPECT_EQ(e.Plain(), QStringLiteral("ab cd\r\n"));
}

TEST(MFTUndoStack, OverwriteAtAPartEndUndoesExactly)
{
    Editing e{QString()};
    TMyFormTextParagraph *para = e.Text->GetPara(0);
    para->DeletePart(0);
    auto first = std::make_unique<TMyFormTextPart>(para, mfttNone);
    first->SetText(QStringLiteral("ab"));
    auto second = std::make_unique<TMyFormTextPart>(para, mfttParaEnd);
    second->SetText(QStringLiteral("cd"));
    second->SetBold(bsTrue);
    para->AddPart(std::move(first));
    para->AddPart(std::move(second));
    e.Text->FormatText();
    e.Caret->SetInsertMode(false);
    e.At(0, 2);
    e.Type(QStringLiteral("X"));
    EXPECT_EQ(e.Plain(), QStringLiteral("abXd\r\n"));
    ASSERT_TRUE(e.Caret->CallUndo());
    EXPECT_EQ(PartTexts(para), QStringLiteral("ab#0|cd#9"));
}

TEST(MFTUndoStack, UnreadableSnapshotIsDropped)
{
    Editing e(QStringLiteral("ab\rcd"));
    e.At(1, 1);
    e.Type(QStringLiteral("x"));
    e.Text->DeletePara(1); // the snapshot's paragraph is gone
    EXPECT_FALSE(e.Caret->CallUndo());
    EXPECT_TRUE(e.Caret->UndoStack()->Empty());
    EXPECT_EQ(e.Plain(), QStringLiteral("ab\r\n"));
}

TEST(MFTUndoStack, JustificationUndoRestoresOnlyAttributes)
{
    Editing e(QStringLiteral("eins\rzwei"));
    e.At(0, 1);
    e.Text->SelRange()->ParaAttributes()->SetJustification(btjustRight);
    EXPECT_EQ(e.Text->GetPara(0)->Justification(), btjustRight);
    e.Text->SelRange()->ParaAttributes()->SetMarginTop(30);
    const int32_t steps = e.Caret->UndoStack()->Count();
    ASSERT_TRUE(e.Caret->CallUndo());
    EXPECT_EQ(e.Text->GetPara(0)->Justification(), btjustLeft);
    EXPECT_EQ(e.Caret->UndoStack()->Count(), steps - 1);
    EXPECT_EQ(e.Plain(), QStringLiteral("eins\r\nzwei\r\n"));
}

} // namespace

/*
 * Turns caret moves, typing and deletions into changes of the form text and keeps the selection
 * and the window caret in step with them. The place itself is the pair FParaIdx and FCharIdx;
 * UpdateCurrentPos refreshes FParagraph from it, and GetIndexes translates it into part, sub-part
 * and character. An edit generally records an undo step first, changes the parts, reformats, moves
 * the selection start to the caret and then reports the change at once or through the timer. Two
 * marks carry work over to the next UpdateCaret: FCaretWidth at -1 means the width is unknown, and
 * FUpdateMode means the position is out of date.
 */
#include "MyFormTextCaret.h"

#include "MyFormTextRange.h"
#include "MyFormTextUndo.h"

#include <algorithm>

// The undo stack receives this pointer while the caret is still being built: FSelRange, FTimer and
// the other members declared after FUndoStack do not exist yet. Its constructor may keep the
// pointer but must not use those members.
TMyFormCaretPos::TMyFormCaretPos(TMyFormText *FormText)
    : TMyFormTextPos(FormText), FUndoStack(std::make_unique<TMFTUndoStack>(FormText, this)),
      FSelRange(FormText->SelRange())
{
    FSelRange->SetCaretPos(this);
    FTimer.setInterval(500);
    // The timer is also the context object of the connection, so the connection ends with the
    // timer and the lambda cannot run on a destroyed caret.
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
        // Nothing may pass out of the event loop's call.
        try {
            TimerChange();
        } catch (...) {
        }
    });
    UpdateCurrentPos();
}

TMyFormCaretPos::~TMyFormCaretPos()
{
    FTimer.stop();
    // The range is cleared only if it still points here. If another caret has registered since,
    // its registration must survive. The range itself has to be alive at this moment.
    if (FSelRange && FSelRange->CaretPos() == this)
        FSelRange->SetCaretPos(nullptr);
}

// ---- Notifications ----

void TMyFormCaretPos::DoChange()
{
    // Runs before the listener and also when no listener is set, so OnChange is called with this
    // update already done.
    FFormText->UpdateOrgFormText();
    if (OnChange)
        OnChange(this);
}

void TMyFormCaretPos::DoRedraw()
{
    if (OnRedraw)
        OnRedraw(this);
}

void TMyFormCaretPos::DoRepaint()
{
    if (OnRepaint)
        OnRepaint(this);
}

void TMyFormCaretPos::DoSelChange()
{
    if (OnSelChange)
        OnSelChange(this);
}

void TMyFormCaretPos::Change(bool Delayed)
{
    if (!Delayed) {
        DoChange();
        return;
    }
    // Restarting pushes the report back with each change. With the interval of 500 ms, changes at
    // 0 and 300 ms give one report at about 800 ms.
    FTimer.stop();
    FTimer.start();
}

void TMyFormCaretPos::TimerChange()
{
    // The timer is not single-shot, so without this stop it would report again every 500 ms.
    FTimer.stop();
    DoChange();
}

bool TMyFormCaretPos::CanUndo() const
{
    return !FUndoStack->Empty();
}

bool TMyFormCaretPos::CallUndo()
{
    // A false result means that nothing was restored, so neither width nor listeners are touched.
    if (!FUndoStack->PullFormStack())
        return false;
    FUpdateMode = true;
    FCaretWidth = -1;
    DoChange();
    DoSelChange();
    return true;
}

QString TMyFormCaretPos::AktFontname() const
{
    const TMyFormTextPart *part = TextPart();
    return part ? part->AktFontName() : QString();
}

// Both listeners are called on each selection, and the one that does not fit gets null, so it can
// drop what it showed before. A non-empty selection sends null to both. The Kind test is what
// makes the static_cast valid.
void TMyFormCaretPos::TextPartSelected(TMyFormTextPart *Part)
{
    const bool empty = FSelRange->IsEmpty();
    if (OnVarSelected)
        OnVarSelected(this, empty && Part && Part->Kind() == mftkVariable
                                ? static_cast<TMyFormTextVariable *>(Part)
                                : nullptr);
    if (OnFuncSelected)
        OnFuncSelected(this, empty && Part && Part->Kind() == mftkFunction
                                 ? static_cast<TMyFormTextFunction *>(Part)
                                 : nullptr);
}

// ---- Geometry ----

void TMyFormCaretPos::ComputeWidth()
{
    // FParagraph may be out of date after an index change, so it is refreshed before the place is
    // split into part, sub-part and character.
    UpdateCurrentPos();
    if (!FParagraph) {
        FCaretWidth = 1;
        return;
    }
    int32_t p = 0, s = 0, i = 0;
    GetIndexes(p, s, false, i);
    if (p >= FParagraph->PartsCount() || s >= FParagraph->GetPart(p)->SubPartsCount()) {
        FCaretWidth = 1;
        return;
    }
    const TMyFormTextPart *part = FParagraph->GetPart(p);
    const TMyFormTextSubPart *sub = part->GetSubPart(s);
    float w = 0;
    // Behind the last character of a sub-part the width depends on what follows: the next
    // sub-part's first character, the blank, or the character after a placeholder. At other line
    // ends it is 0, which ShowWindowCaret draws as a thin caret.
    if (i == sub->CharCount()) {
        switch (sub->Terminator()) {
        case mfttNone:
        case mfttCharBreak:
            w = FParagraph->NextCharWidth(p, s + 1);
            break;
        case mfttSpace:
            w = sub->SpaceWidth();
            break;
        default:
            w = part->IsPlaceholder() ? FParagraph->NextCharWidth(p + 1, 0) : 0.0f;
            break;
        }
    } else if (i == sub->GetTextLength()) {
        w = FParagraph->NextCharWidth(p, s + 1);
    } else {
        w = sub->GetCharWidth(i);
    }
    FCaretWidth = MMToScreen(w);
}

// Recomputes the width only when it is marked unknown, and the place only on request. The early
// return leaves FUpdateMode set, so the next UpdateCaret tries again.
void TMyFormCaretPos::UpdatePosition(bool UpdatePos, bool /*Shift*/)
{
    UpdateCurrentPos();
    if (FCaretWidth == -1)
        ComputeWidth();
    if (!UpdatePos || !FParagraph)
        return;
    int32_t p = 0, s = 0, i = 0;
    GetIndexes(p, s, false, i);
    FCurrentPos = FParagraph->GetCaretPos(p, s, i, this);
    // FCurrentPos stays in millimetres, the unit of the text layout, while FCaretPos holds the
    // same place in pixels for the window.
    FCaretPos = QPoint(MMToScreen(FCurrentPos.X), MMToScreen(FCurrentPos.Y));
    FUpdateMode = false;
}

void TMyFormCaretPos::ShowWindowCaret(IMyFormCaretWindow *Handle, int32_t OffsetX, int32_t OffsetY)
{
    if (!Handle || !Handle->Focused())
        return;
    // Overwrite mode shows a block as wide as the character, insert mode a bar. With a width of 9
    // and a normal height, overwriting gives 9 pixels and inserting 1; a width of 0 in overwrite
    // mode also falls back to 1.
    const bool full = (!FInsertMode && FCaretWidth != 0) || FCaretHeight < 2;
    Handle->ShowCaret(OffsetX + FCaretPos.x(), OffsetY + FCaretPos.y(), full ? FCaretWidth : 1, FCaretHeight);
}

void TMyFormCaretPos::UpdateSelection(bool Shift)
{
    // Asked before the ends move, because it has to know whether a selection was on show that must
    // now be wiped from the window.
    if (Shift || !FSelRange->IsEmpty())
        DoRepaint();
    if (Shift)
        FSelRange->SetEndPos(this);
    else
        FSelRange->SetStartPos(this);
    DoSelChange();
}

// The order matters: the position is brought up to date, the selection takes its end from it, and
// the window caret is drawn last. FUpdateMode forces a new position after an edit even if
// UpdatePos is false, but the selection moves only when UpdatePos is true.
void TMyFormCaretPos::UpdateCaret(IMyFormCaretWindow *Handle, int32_t OffsetX, int32_t OffsetY,
                                  bool UpdatePos, bool ShiftPressed)
{
    UpdatePosition(UpdatePos || FUpdateMode, ShiftPressed);
    if (UpdatePos)
        UpdateSelection(ShiftPressed);
    ShowWindowCaret(Handle, OffsetX, OffsetY);
}

// ---- Moves ----

void TMyFormCaretPos::MoveLeft()
{
    FNextPart = false;
    // Going back over a paragraph start counts as one step. From character 0 behind a paragraph of
    // 5 characters the caret lands on 5 there. At the start of the text it stays where it is.
    if (FCharIdx > 0) {
        --FCharIdx;
    } else if (FParaIdx > 0) {
        --FParaIdx;
        // Loads the previous paragraph into FParagraph; without it the count below would come from
        // the paragraph just left.
        UpdateCurrentPos();
        FCharIdx = FParagraph ? FParagraph->CharCount() : 0;
    }
    FCaretWidth = -1;
    ComputeWidth();
    DoSelChange();
}

void TMyFormCaretPos::MoveRight()
{
    FNextPart = false;
    UpdateCurrentPos();
    if (FParagraph && FCharIdx < FParagraph->CharCount()) {
        ++FCharIdx;
    } else if (FParaIdx + 1 < FFormText->ParaCount()) {
        ++FParaIdx;
        FCharIdx = 0;
    }
    FCaretWidth = -1;
    ComputeWidth();
    DoSelChange();
}

void TMyFormCaretPos::MoveTextStart()
{
    FNextPart = false;
    FParaIdx = 0;
    FCharIdx = 0;
    FUpdateMode = true;
    FCaretWidth = -1;
    ComputeWidth();
    DoSelChange();
}

void TMyFormCaretPos::MoveTextEnd()
{
    FNextPart = false;
    // For a text without paragraphs the index stays 0 instead of becoming -1.
    FParaIdx = std::max(0, FFormText->ParaCount() - 1);
    UpdateCurrentPos();
    FCharIdx = FParagraph ? FParagraph->CharCount() : 0;
    FCaretWidth = -1;
    ComputeWidth();
    DoSelChange();
}

// Searches forward from the caret's sub-part for the first one that ends a line and goes behind
// its text. If none follows in this paragraph, the character index stays unchanged and no
// selection change is reported.
void TMyFormCaretPos::MoveLineEnd()
{
    FNextPart = false;
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    int32_t p = 0, s = 0, i = 0;
    GetIndexes(p, s, false, i);
    for (; p < FParagraph->PartsCount(); ++p, s = 0) {
        const TMyFormTextPart *part = FParagraph->GetPart(p);
        for (; s < part->SubPartsCount(); ++s) {
            const TMFTTerminator t = part->GetSubPart(s)->Terminator();
            if (t == mfttLinefeed || t == mfttReturn || t == mfttParaEnd) {
                SetNewPos(p, s, part->GetSubPart(s)->GetTextLength(), false);
                FCaretWidth = -1;
                DoSelChange();
                return;
            }
        }
    }
}

// Searches backwards for the nearest sub-part that ends a line; the current line starts right
// behind it. If there is none, the line starts with the paragraph at character 0.
void TMyFormCaretPos::MoveLineStart()
{
    FNextPart = false;
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    int32_t p = 0, s = 0, i = 0;
    GetIndexes(p, s, false, i);
    FCaretWidth = -1;
    if (p == 0 && s == 0) {
        FCharIdx = 0;
        return;
    }
    int32_t wp = p, ws = s;
    while (true) {
        // Steps back before the first test, since the terminator of the caret's own sub-part ends
        // the current line and not the one before.
        --ws;
        // A loop and not a single step, so that parts without sub-parts are passed over. From part
        // 1, sub-part 0, with three sub-parts in part 0, it arrives at part 0, sub-part 2.
        while (ws < 0 && wp > 0) {
            --wp;
            ws = FParagraph->GetPart(wp)->SubPartsCount() - 1;
        }
        if (ws < 0)
            break;
        const TMFTTerminator t = FParagraph->GetPart(wp)->GetSubPart(ws)->Terminator();
        if (t == mfttLinefeed || t == mfttReturn || t == mfttParaEnd) {
            // The line start may be in the same part or be the first place of the next one. In the
            // example above, 2 + 1 is not below 3, so the caret goes to part 1, sub-part 0.
            if (ws + 1 < FParagraph->GetPart(wp)->SubPartsCount())
                SetNewPos(wp, ws + 1, 0, false);
            else
                SetNewPos(wp + 1, 0, 0, true);
            DoSelChange();
            return;
        }
    }
    FCharIdx = 0;
    DoSelChange();
}

// Shared last step of MoveUp and MoveDown. A Line needs its Para as well; Para alone means a place
// in another paragraph; with both null the caret stays, yet the selection is still updated, so a
// Shift press on the last line works too.
void TMyFormCaretPos::MoveToLinePlace(TMyFormTextParagraph *Para, const TMyFormTextLine *Line, float PosY,
                                      bool Shift)
{
    int32_t p = 0, s = 0, c = 0, width = 1;
    bool hit = false;
    if (Line) {
        // Tries the wanted height first and, if that misses, the line's own top edge.
        hit = Line->GetClickedPos(FCurrentPos.X, PosY, p, s, c, width) ||
              Line->GetClickedPos(FCurrentPos.X, Line->LineRect().Y, p, s, c, width);
    } else if (Para) {
        Para->GetClickedPos(FCurrentPos.X, PosY, p, s, c, width);
        hit = true;
    }
    if (hit) {
        FParaIdx = Para->GetParaIdx();
        UpdateCurrentPos();
        SetNewPos(p, s, c, false);
        FCaretWidth = width;
    }
    // Passes false so that FCurrentPos.X is not replaced by the new place's own X.
    UpdatePosition(false, Shift);
    int32_t rp = 0, rs = 0, ri = 0;
    GetIndexes(rp, rs, false, ri);
    if (FParagraph) {
        const TGPPointF point = FParagraph->GetCaretPos(rp, rs, ri, this);
        // X keeps the column the run of moves started from and only Y is new. Starting at X 80 and
        // passing a line that ends at 30, the next line is again searched at 80.
        FCaretPos = QPoint(MMToScreen(FCurrentPos.X), MMToScreen(point.Y));
        FCurrentPos.Y = point.Y;
    }
    UpdateSelection(Shift);
}

void TMyFormCaretPos::MoveDown(bool Shift)
{
    FNextPart = false;
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    const TMyFormTextSubPart *sub = TextSubPart();
    const int32_t line = sub ? FParagraph->Lines().GetLineOfSubPart(sub) : -1;
    if (line >= 0 && line + 1 < FParagraph->Lines().Count()) {
        const TMyFormTextLine *next = FParagraph->Lines().GetLine(line + 1);
        MoveToLinePlace(FParagraph, next,
                        FCurrentPos.Y + FParagraph->CurrentLineHeight(next->Leading(), next->LineHeight()),
                        Shift);
    } else if (FParaIdx + 1 < FFormText->ParaCount()) {
        TMyFormTextParagraph *para = FFormText->GetPara(FParaIdx + 1);
        MoveToLinePlace(para, nullptr, para->ParaRect().Y, Shift);
    } else {
        MoveToLinePlace(nullptr, nullptr, 0, Shift);
    }
}

void TMyFormCaretPos::MoveUp(bool Shift)
{
    FNextPart = false;
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    const TMyFormTextSubPart *sub = TextSubPart();
    const int32_t line = sub ? FParagraph->Lines().GetLineOfSubPart(sub) : -1;
    if (line > 0) {
        const TMyFormTextLine *prev = FParagraph->Lines().GetLine(line - 1);
        MoveToLinePlace(FParagraph, prev,
                        FCurrentPos.Y - FParagraph->CurrentLineHeight(prev->Leading(), prev->LineHeight()),
                        Shift);
    } else if (FParaIdx > 0) {
        TMyFormTextParagraph *para = FFormText->GetPara(FParaIdx - 1);
        // Aims at the bottom edge, so that moving up enters the previous paragraph from below.
        MoveToLinePlace(para, nullptr, para->ParaRect().Y + para->ParaRect().Height, Shift);
    } else {
        MoveToLinePlace(nullptr, nullptr, 0, Shift);
    }
}

// The range takes its ends from the caret, so the caret has to stand at the start for the first
// call and at the end for the second. It remains at the end of the text.
void TMyFormCaretPos::SeletcAll()
{
    MoveTextStart();
    FSelRange->SetStartPos(this);
    MoveTextEnd();
    FSelRange->SetEndPos(this);
    DoSelChange();
}

void TMyFormCaretPos::SetCurrentPos(float PosX, float PosY)
{
    if (FFormText->ParaCount() == 0)
        return;
    int32_t index = FFormText->ParaCount() - 1;
    for (int32_t i = 0; i < FFormText->ParaCount(); ++i) {
        const TGPRectF &r = FFormText->GetPara(i)->ParaRect();
        // Takes the first paragraph whose bottom edge is not above the point. With bottoms at 10
        // and 25, a height of 12 gives the second one. A point below them all keeps the last
        // paragraph, set as the start value.
        if (r.Y + r.Height >= PosY) {
            index = i;
            break;
        }
    }
    FParaIdx = index;
    UpdateCurrentPos();
    int32_t p = 0, s = 0, c = 0, width = 1;
    FParagraph->GetClickedPos(PosX, PosY, p, s, c, width);
    FCaretWidth = width;
    SetNewPos(p, s, c, false);
    DoSelChange();
}

void TMyFormCaretPos::SetCurrentPos(IMyFormCaretWindow *Handle, int32_t MouseX, int32_t MouseY,
                                    int32_t OffsetX, int32_t OffsetY, bool Shift)
{
    // Only the mouse place is converted to millimetres. The offsets serve just to draw the caret,
    // so the mouse place must already be relative to the text.
    SetCurrentPos(static_cast<float>(ScreenToMM(MouseX)), static_cast<float>(ScreenToMM(MouseY)));
    UpdateCaret(Handle, OffsetX, OffsetY, true, Shift);
}

// ---- Edits ----

void TMyFormCaretPos::ProcessChar(QChar Ch, bool Undo)
{
    // Character 8 is backspace. DeletePrevChar records its own undo step, so Undo decides here
    // only whether the change is reported.
    if (Ch.unicode() == 8) {
        DeletePrevChar();
        FNextPart = false;
        FUpdateMode = true;
        if (Undo)
            Change(true);
        return;
    }
    // Tells whether this call still has to record an undo step; it is cleared once a selection has
    // been saved together with the text.
    bool record = Undo;
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    int32_t p = 0, s = 0, c = 0;
    if (FSelRange->IsEmpty()) {
        FNextPart = false;
        GetIndexes(p, s, false, c);
        const TMyFormTextPart *part = FParagraph->GetPart(p);
        // Right after a placeholder, or behind a part's own blank or line end, typing starts the next part.
        const bool afterPlaceholder = part->IsPlaceholder() && (c > 0 || s > 0);
        // The comparison depends on the order of the terminator enum: values listed after
        // mfttSoftHyphen count as a blank or line end. Inserting a new value there changes where
        // typing goes.
        if ((afterPlaceholder || (IsBehindPart(p, s, c) && part->Terminator() > mfttSoftHyphen)) &&
            p + 1 < FParagraph->PartsCount()) {
            ++p;
            s = 0;
            c = 0;
        }
    } else {
        if (Undo)
            FUndoStack->UndoComplete();
        // The snapshot above was taken before the deletion, so one undo brings back the selected
        // text and removes the typed character. A second step would split the two.
        record = false;
        // Copies the start of the selection beforehand, because the range's own ends may not be
        // relied on after DeleteRange.
        TMyFormTextPos from(FFormText);
        from.MoveToPos(FSelRange->FromPos());
        FSelRange->DeleteRange();
        MoveToPos(&from);
        FNextPart = true;
        UpdateCurrentPos();
        FFormText->FormatText();
        GetIndexes(p, s, false, c);
    }
    TMyFormTextParagraph *para = FParagraph;
    // When overwriting, a placeholder right behind the caret is the thing to be replaced, so the
    // place moves onto it.
    if (!FInsertMode && IsBehindPart(p, s, c) && para->GetPart(p + 1)->IsPlaceholder()) {
        ++p;
        s = 0;
        c = 0;
    }
    TMyFormTextPart *part = para->GetPart(p);
    if (part->IsPlaceholder()) {
        // Parts may be added or removed in this branch, so the whole text is saved; the text
        // branch below can do with the text of one part.
        if (record)
            FUndoStack->UndoComplete();
        bool newPart = true;
        if (!FInsertMode) {
            // Built before DeletePart, since the constructor is given the placeholder that is
            // about to go.
            auto typed = std::make_unique<TMyFormTextPart>(para, part, Ch);
            para->DeletePart(p);
            para->InsertPart(p, std::move(typed));
        } else if (p > 0 && !para->GetPart(p - 1)->IsPlaceholder()) {
            // Typing in front of a placeholder extends the text part before it, which avoids a new
            // part for each character.
            TMyFormTextPart *before = para->GetPart(p - 1);
            int32_t rp = 0, rs = 0, rc = 0;
            FNextPart = false;
            GetIndexes(rp, rs, false, rc);
            // If the caret's place does not resolve to that earlier part, the character goes
            // behind the text of its last sub-part.
            if (rp != p - 1) {
                rp = p - 1;
                rs = std::max(0, before->SubPartsCount() - 1);
                rc = before->SubPartsCount() > 0 ? before->GetSubPart(rs)->GetTextLength() : 0;
            }
            before->InsertChar(before->CurrentIndex(rs, rc), Ch);
            ++FCharIdx;
            newPart = false;
        } else {
            // Between two placeholders, or before the first one, there is no text to extend. A new
            // part is made, modelled on the left neighbour or else on the placeholder itself.
            const TMyFormTextPart *source = p > 0 ? para->GetPart(p - 1) : part;
            para->InsertPart(p, std::make_unique<TMyFormTextPart>(para, source, Ch));
        }
        FFormText->FormatText();
        // Has to come before ReduceTextParts, which may change the part numbers. FCharIdx counts
        // through the paragraph and does not depend on them.
        if (newPart)
            SetNewPos(p, 0, 1, false);
        para->ReduceTextParts();
        FFormText->FormatText();
    } else {
        int32_t index = part->CurrentIndex(s, c);
        // At the paragraph's end there is nothing to overwrite, so the character is inserted in
        // overwrite mode too.
        const bool atParaEnd = index > part->GetTextLength() && part->Terminator() == mfttParaEnd;
        TMyFormTextPart *target = part;
        if (!FInsertMode && !atParaEnd && index > part->CharCount() && part->Terminator() == mfttNone &&
            p + 1 < para->PartsCount() && !para->GetPart(p + 1)->IsPlaceholder()) {
            // Overwriting at the end of a part that runs on changes the next part.
            target = para->GetPart(p + 1);
            index = 1;
        }
        if (record)
            FUndoStack->UndoOnlyText(target);
        if (FInsertMode || atParaEnd) {
            target->InsertChar(index, Ch);
            ++FCharIdx;
        } else {
            // Overwrites by inserting and then deleting the character pushed along. Typing X at
            // index 2 of "abc" gives "aXbc", and deleting index 3 leaves "aXc".
            target->InsertChar(index, Ch);
            ++FCharIdx;
            // CharCount already includes the new character. For "ab" with a blank as terminator, X
            // at index 3 makes 3 characters; 4 <= 3 fails, so the overwritten item is the blank,
            // and clearing the terminator removes it.
            if (index + 1 <= target->CharCount())
                target->DeleteChar(index + 1);
            else if (target->Terminator() == mfttSpace || target->Terminator() == mfttReturn)
                target->SetTerminator(mfttNone);
        }
        FFormText->FormatText();
        FSelRange->SetStartPos(this);
    }
    FCaretWidth = -1;
    ComputeWidth();
    FNextPart = false;
    FUpdateMode = true;
    if (Undo)
        Change(true);
}

void TMyFormCaretPos::InsertText(const QString &Text)
{
    // Saves the text once for the whole insertion, and ProcessChar gets false so that printable
    // characters add no steps or reports of their own. One undo takes the whole text back.
    FUndoStack->UndoComplete();
    for (const QChar c : Text) {
        ProcessChar(c, false);
        FFormText->FormatText();
    }
    FUpdateMode = true;
    DoChange();
}

void TMyFormCaretPos::InsertChar(QChar Ch, const QString &Fontname)
{
    FUndoStack->UndoComplete();
    ProcessChar(Ch, false);
    FFormText->FormatText();
    UpdateCurrentPos();
    const TMyFormTextPart *part = TextPart();
    if (FParagraph && part && !part->IsPlaceholder() && part->AktFontName() != Fontname && FCharIdx > 0) {
        // The character becomes a part of its own in the given font.
        const int32_t after = FCharIdx;
        // Goes back to the place in front of the new character, where the first cut is made.
        FCharIdx = after - 1;
        int32_t p = 0, s = 0, c = 0;
        GetIndexes(p, s, false, c);
        FParagraph->InsertAfterPart(p, s, c);
        FFormText->FormatText();
        int32_t q = p, qs = 0, qc = 1;
        // After the cut p names the part behind it, which begins with the new character. The
        // pointer is taken now because the second cut moves only what follows: "abXcd" becomes
        // "ab", "X" and "cd".
        TMyFormTextPart *single = FParagraph->GetPart(p);
        FParagraph->InsertAfterPart(q, qs, qc);
        single->SetFontNameRaw(Fontname);
        FFormText->FormatText();
        SetNewPos(q, 0, 0, true);
        // Cutting parts does not change the number of characters, so the index from before is
        // valid again.
        FCharIdx = after;
        FUpdateMode = true;
    }
    DoChange();
}

void TMyFormCaretPos::InsertParagraph()
{
    FUndoStack->UndoComplete();
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    int32_t p = 0, s = 0, c = 0;
    GetIndexes(p, s, false, c);
    // Behind a part the cut falls on the start of the next one, so that no part has to be divided.
    if (IsBehindPart(p, s, c)) {
        ++p;
        s = 0;
        c = 0;
    }
    auto next = std::make_unique<TMyFormTextParagraph>(FParagraph, p, s, c);
    FFormText->InsertPara(FParaIdx + 1, std::move(next));
    ++FParaIdx;
    FCharIdx = 0;
    FNextPart = false;
    UpdateCurrentPos();
    FFormText->FormatText();
    FSelRange->SetStartPos(this);
    FUpdateMode = true;
    FCaretWidth = -1;
    Change(true);
}

// The callers must have recorded the undo step, removed the selection and checked FParagraph,
// which is used here without a test.
void TMyFormCaretPos::InsertPlaceholder(std::unique_ptr<TMyFormTextPart> Placeholder)
{
    TMyFormTextParagraph *para = FParagraph;
    int32_t p = 0, s = 0, c = 0;
    GetIndexes(p, s, false, c);
    int32_t at = p;
    // Between two parts the placeholder simply goes in between. Elsewhere the part is cut first,
    // and p then names the second half, in front of which it is placed.
    if (IsBehindPart(p, s, c)) {
        at = p + 1;
    } else {
        para->InsertAfterPart(p, s, c);
        at = p;
    }
    para->InsertPart(at, std::move(Placeholder));
    FFormText->FormatText();
    // Puts the caret behind the placeholder, which counts as one character.
    SetNewPos(at, 0, 1, false);
    FSelRange->SetStartPos(this);
    FUpdateMode = true;
    FCaretWidth = -1;
    UpdatePosition(true, false);
    Change(false);
}

void TMyFormCaretPos::InsertVariable(const QString &VarName)
{
    FUndoStack->UndoComplete();
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    if (!FSelRange->IsEmpty()) {
        // The snapshot comes first, so one undo restores the selection as well. The refresh after
        // the deletion matters because FParagraph and TextPart are handed to the new placeholder
        // and must not refer to removed text.
        FSelRange->DeleteRange();
        UpdateCurrentPos();
    }
    FNextPart = false;
    InsertPlaceholder(std::make_unique<TMyFormTextVariable>(FParagraph, VarName, TextPart()));
}

void TMyFormCaretPos::InsertFunction(const QString &FuncText)
{
    FUndoStack->UndoComplete();
    UpdateCurrentPos();
    if (!FParagraph)
        return;
    if (!FSelRange->IsEmpty()) {
        FSelRange->DeleteRange();
        UpdateCurrentPos();
    }
    FNextPart = false;
    InsertPlaceholder(std::make_unique<TMyFormTextFunction>(FParagraph, FuncText, TextPart()));
}

void TMyFormCaretPos::ChangeVarName(TMyFormTextVariable *VarPart, const QString &VarName)
{
    FUndoStack->UndoComplete();
    VarPart->SetVarName(VarName);
    // A new name can change the placeholder's width and with it the line breaks, so the text is
    // formatted before the caret's place is computed.
    FFormText->FormatText();
    FUpdateMode = true;
    FCaretWidth = -1;
    UpdatePosition(true, false);
    DoChange();
}

void TMyFormCaretPos::ChangeFunction(TMyFormTextFunction *FuncPart, const QString &FuncText)
{
    FUndoStack->UndoComplete();
    FuncPart->SetFuncText(FuncText);
    FFormText->FormatText();
    FUpdateMode = true;
    FCaretWidth = -1;
    UpdatePosition(true, false);
    DoChange();
}

void TMyFormCaretPos::DeleteChar()
{
    UpdateCurrentPos();
    if (FSelRange->IsEmpty())
        FUndoStack->UndoComplete();
    int32_t p = 0, s = 0, c = 0;
    GetIndexes(p, s, false, c);
    DeleteChar(p, s, c);
    Change(true);
}

// Deletes what stands behind the given place and records no undo step itself; a caller has to do
// that beforehand.
void TMyFormCaretPos::DeleteChar(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx)
{
    FUpdateMode = true;
    if (!FSelRange->IsEmpty()) {
        FSelRange->DeleteRange();
        return;
    }
    UpdateCurrentPos();
    TMyFormTextParagraph *para = FParagraph;
    if (!para)
        return;
    // Behind a part, the thing to delete is at the start of the next one.
    if (IsBehindPart(PartIdx, SubPartIdx, CharIdx)) {
        ++PartIdx;
        SubPartIdx = 0;
        CharIdx = 0;
    }
    TMyFormTextPart *part = para->GetPart(PartIdx);
    if (part->IsPlaceholder()) {
        // A placeholder goes only if the caret is right in front of it, and never as the
        // paragraph's last remaining part.
        if (SubPartIdx == 0 && CharIdx == 0 && para->PartsCount() > 1)
            para->DeletePart(PartIdx);
    } else {
        const int32_t index = part->CurrentIndex(SubPartIdx, CharIdx);
        // Indexes count from 1. Past the last character the terminator is the next thing to
        // delete: in "ab", blank, "cd" with the caret behind b, index 3 exceeds 2, so the blank
        // goes and the words join.
        if (index >= 1 && index <= part->CharCount()) {
            part->DeleteChar(index);
        } else if (part->Terminator() == mfttSpace || part->Terminator() == mfttLinefeed ||
                   part->Terminator() == mfttReturn) {
            part->SetTerminator(mfttNone);
        } else if (PartIdx + 1 < para->PartsCount()) {
            TMyFormTextPart *next = para->GetPart(PartIdx + 1);
            if (next->IsPlaceholder())
                para->DeletePart(PartIdx + 1);
            else if (!next->Text().isEmpty())
                next->DeleteChar(1);
            else if (next->Terminator() == mfttSpace || next->Terminator() == mfttReturn)
                next->SetTerminator(mfttNone);
        } else if (FParaIdx + 1 < FFormText->ParaCount()) {
            // At the paragraph's end the next paragraph is joined on. Its content must be appended
            // before DeletePara removes it.
            para->Append(FFormText->GetPara(FParaIdx + 1));
            FFormText->DeletePara(FParaIdx + 1);
            FNextPart = true;
        }
    }
    para->ReduceTextParts();
    FFormText->FormatText();
    FSelRange->SetStartPos(this);
    FCaretWidth = -1;
    ComputeWidth();
}

void TMyFormCaretPos::DeletePrevChar()
{
    FUpdateMode = true;
    if (!FSelRange->IsEmpty()) {
        FSelRange->DeleteRange();
        return;
    }
    FNextPart = false;
    UpdateCurrentPos();
    TMyFormTextParagraph *para = FParagraph;
    if (!para)
        return;
    int32_t p = 0, s = 0, c = 0;
    GetIndexes(p, s, false, c);
    if (FCharIdx > 0) {
        TMyFormTextPart *part = para->GetPart(p);
        if (part->IsPlaceholder()) {
            FUndoStack->UndoComplete();
            para->DeleteTextPart(p);
            // Matches the one place a placeholder takes up in the character count.
            --FCharIdx;
        } else {
            // The index is that of the character behind the caret, so the one to delete is index -
            // 1. In "abc" with the caret behind b the index is 3, and 2 is deleted.
            const int32_t index = part->CurrentIndex(s, c);
            const bool beyond = index > part->GetTextLength();
            // A part that goes away with its last character needs the whole text in its snapshot.
            const bool removes = !beyond && p > 0 && part->CharCount() == 1 &&
                                 part->Terminator() != mfttSpace && part->Terminator() != mfttReturn &&
                                 part->Terminator() != mfttParaEnd;
            if (removes)
                FUndoStack->UndoComplete();
            else
                FUndoStack->UndoOnlyText(part);
            if (beyond) {
                if (part->Terminator() == mfttSpace || part->Terminator() == mfttReturn)
                    part->SetTerminator(mfttNone);
                else
                    part->DeleteChar(index - 1);
            } else {
                part->DeleteChar(index - 1);
                if (removes && part->Text().isEmpty())
                    para->DeletePart(p);
            }
            --FCharIdx;
        }
    } else if (FParaIdx > 0) {
        FUndoStack->UndoComplete();
        TMyFormTextParagraph *prev = FFormText->GetPara(FParaIdx - 1);
        // Read before Append makes the paragraph longer. If it had 5 characters, the caret lands
        // on 5, exactly at the seam.
        const int32_t joint = prev->CharCount();
        prev->Append(para);
        FFormText->DeletePara(FParaIdx);
        --FParaIdx;
        FCharIdx = joint;
        UpdateCurrentPos();
    }
    // Uses FParagraph and not para, because after a join para points to the paragraph that
    // DeletePara has removed.
    if (FParagraph)
        FParagraph->ReduceTextParts();
    FFormText->FormatText();
    FSelRange->SetStartPos(this);
    FCaretWidth = -1;
}

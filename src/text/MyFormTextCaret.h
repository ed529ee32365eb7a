#pragma once

// The caret of a formatted text being edited: a place that also does the work behind keys and
// mouse (moves, typing, deleting, paragraphs and placeholders), keeps the selection's ends,
// shapes the editor window's caret, records undo steps and reports changes. Main thread only.

#include "MyFormText.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <memory>

class TMFTUndoStack;

// What the caret needs of the editor window; the editor control implements it.
class IMyFormCaretWindow
{
public:
    virtual ~IMyFormCaretWindow() = default;
    virtual bool Focused() const = 0;
    // Replaces the window's caret by one of this size at this pixel place and shows it.
    virtual void ShowCaret(int32_t X, int32_t Y, int32_t Width, int32_t Height) = 0;
};

using TMyFormCaretNotify = std::function<void(class TMyFormCaretPos *Sender)>;

class TMyFormCaretPos : public TMyFormTextPos
{
public:
    explicit TMyFormCaretPos(TMyFormText *FormText);
    ~TMyFormCaretPos() override;

    // Notifications.
    void DoChange();
    void DoRedraw();
    void DoRepaint();
    void DoSelChange();
    void Change(bool Delayed);
    bool CanUndo() const;
    bool CallUndo();
    QString AktFontname() const;
    void TextPartSelected(TMyFormTextPart *Part);

    // Moves.
    void MoveLeft();
    void MoveRight();
    void MoveTextStart();
    void MoveTextEnd();
    void MoveLineStart();
    void MoveLineEnd();
    void MoveUp(bool Shift);
    void MoveDown(bool Shift);
    void SeletcAll();
    void SetCurrentPos(float PosX, float PosY);
    void SetCurrentPos(IMyFormCaretWindow *Handle, int32_t MouseX, int32_t MouseY, int32_t OffsetX,
                       int32_t OffsetY, bool Shift);
    void UpdateCaret(IMyFormCaretWindow *Handle, int32_t OffsetX, int32_t OffsetY, bool UpdatePos,
                     bool ShiftPressed);

    // Edits.
    void ProcessChar(QChar Ch, bool Undo);
    void InsertText(const QString &Text);
    void InsertChar(QChar Ch, const QString &Fontname);
    void InsertParagraph();
    void InsertVariable(const QString &VarName);
    void InsertFunction(const QString &FuncText);
    void ChangeVarName(TMyFormTextVariable *VarPart, const QString &VarName);
    void ChangeFunction(TMyFormTextFunction *FuncPart, const QString &FuncText);
    void DeleteChar();
    void DeleteChar(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx);
    void DeletePrevChar();

    // Caret geometry.
    void UpdatePosition(bool UpdatePos, bool Shift) override;
    void ShowWindowCaret(IMyFormCaretWindow *Handle, int32_t OffsetX, int32_t OffsetY);
    void UpdateSelection(bool Shift);

    const QPoint &CaretPos() const { return FCaretPos; }
    const TGPPointF &CurrentPos() const { return FCurrentPos; }
    int32_t CaretWidth() const { return FCaretWidth; }
    void SetCaretWidth(int32_t Value) { FCaretWidth = Value; }
    int32_t CaretHeight() const { return FCaretHeight; }
    void SetCaretHeight(int32_t Value) { FCaretHeight = Value; }
    bool InsertMode() const { return FInsertMode; }
    void SetInsertMode(bool Value) { FInsertMode = Value; }
    bool UpdateMode() const { return FUpdateMode; }
    void SetUpdateMode(bool Value) { FUpdateMode = Value; }
    TMyFormEditRange *SelRange() const { return FSelRange; }
    TMFTUndoStack *UndoStack() const { return FUndoStack.get(); }
    bool TimerActive() const { return FTimer.isActive(); }
    int32_t ChangeInterval() const { return FTimer.interval(); }
    // A change waiting for the timer is dropped (the editor window reports it in its own way).
    void CancelChange() { FTimer.stop(); }

    TMyFormCaretNotify OnChange;
    TMyFormCaretNotify OnRedraw;
    TMyFormCaretNotify OnRepaint;
    TMyFormCaretNotify OnSelChange;
    TMFTVarSelected OnVarSelected;
    TMFTFuncSelected OnFuncSelected;

private:
    void TimerChange();
    void ComputeWidth();
    void InsertPlaceholder(std::unique_ptr<TMyFormTextPart> Placeholder);
    void MoveToLinePlace(TMyFormTextParagraph *Para, const TMyFormTextLine *Line, float PosY, bool Shift);

    std::unique_ptr<TMFTUndoStack> FUndoStack;
    TMyFormEditRange *FSelRange = nullptr;
    TGPPointF FCurrentPos{0, 0};
    QPoint FCaretPos;
    int32_t FCaretWidth = -1;
    int32_t FCaretHeight = 0;
    bool FInsertMode = true;
    bool FUpdateMode = true;
    QTimer FTimer;
};

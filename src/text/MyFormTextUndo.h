#pragma once

// The formatted-text editor's own undo: snapshots of one part's text, of paragraph attributes
// or of the whole text, as value streams, newest undone first; at most 50 are kept.

#include "MyFormText.h"
#include "Stream.h"

#include <memory>
#include <vector>

enum TMFTUndoAction : uint8_t { mftaOnlyText, mftaParaAttr, mftaComplete };

class TMFTUndoItem
{
public:
    explicit TMFTUndoItem(TMFTUndoAction Action) : FUndoAction(Action) {}
    TMFTUndoAction UndoAction() const { return FUndoAction; }
    TMemoryStream &Stream() { return FStream; }

private:
    TMFTUndoAction FUndoAction;
    TMemoryStream FStream;
};

class TMFTUndoStack
{
public:
    static constexpr int32_t MaxItems = 50;

    TMFTUndoStack(TMyFormText *FormText, TMyFormCaretPos *CaretPos);
    TMFTUndoStack(const TMFTUndoStack &) = delete;
    TMFTUndoStack &operator=(const TMFTUndoStack &) = delete;

    void UndoOnlyText(const TMyFormTextPart *TextPart);
    void UndoParaAttr(const std::vector<TMyFormTextParagraph *> &Paras);
    void UndoComplete();
    bool Empty() const { return FStack.empty(); }
    int32_t Count() const { return static_cast<int32_t>(FStack.size()); }
    // Restores the newest snapshot and drops it; a snapshot that cannot be read is dropped too,
    // leaving the text as it was. False when there was none or it could not be read.
    bool PullFormStack();

private:
    void WritePositions(TWriter &Writer) const;
    void ReadPositions(TReader &Reader);
    void Add(std::unique_ptr<TMFTUndoItem> Item);

    TMyFormText *FFormText;
    TMyFormCaretPos *FCaretPos;
    TMyFormEditRange *FEditRange;
    std::vector<std::unique_ptr<TMFTUndoItem>> FStack;
};

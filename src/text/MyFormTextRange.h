#pragma once

// The selection of a formatted text: anchor and moving end, the highlighted area, the summaries
// of its attributes and what the editor does with it: delete, copy, cut, paste (the "QZS:
// FormText" clipboard format beside Unicode text) and attribute changes. Main thread only.

#include "MyFormText.h"
#include "MyFormTextAttributes.h"

#include <memory>
#include <vector>

class TGPGraphics;
class TGPRegion;
class TStream;

class TMyFormEditRange
{
public:
    explicit TMyFormEditRange(TMyFormText *FormText);
    ~TMyFormEditRange();
    TMyFormEditRange(const TMyFormEditRange &) = delete;
    TMyFormEditRange &operator=(const TMyFormEditRange &) = delete;

    TMyFormTextPos *StartPos() const { return FStartPos.get(); }
    TMyFormTextPos *EndPos() const { return FEndPos.get(); }
    TMyFormTextPos *FromPos() const;
    TMyFormTextPos *ToPos() const;
    TMyFormTextAttributes *TextAttributes() const { return FTextAttributes.get(); }
    TMyFormParaAttributes *ParaAttributes() const { return FParaAttributes.get(); }
    TMyFormCaretPos *CaretPos() const { return FCaretPos; }
    void SetCaretPos(TMyFormCaretPos *Value) { FCaretPos = Value; }
    TGPRegion *MarkedArea() const { return FMarkedArea.get(); }
    const std::vector<TMyFormTextPart *> &SelParts() const { return FSelParts; }

    void SetStartPos(const TMyFormTextPos *CaretPos);
    void SetEndPos(const TMyFormTextPos *CaretPos);
    bool IsEmpty() const;
    void UpdateRange();
    void DrawRange(TGPGraphics &Graphics) const;
    bool IsClicked(int32_t MouseX, int32_t MouseY) const;
    QString SelText() const;
    void SetSelText(const QString &Value);
    QString GetRangeText() const;

    void DeleteRange();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // The selection as a value stream of part and paragraph records, and back into the text at
    // the caret. Reading raises the reader's error on damage, before anything is inserted.
    void WriteRangeStream(TStream &Stream) const;
    void ReadRangeStream(TStream &Stream);
    void InsertPlainText(const QString &Text);

    void UndoWrite(TWriter &Writer) const;
    void UndoRead(TReader &Reader);
    void Reformat();

    // Character attributes of the selection, or of the word at the caret.
    void SetFontName(const QString &Value);
    void SetFontSize(float Value);
    void SetFontBold(TBoolState Value);
    void SetFontItalic(TBoolState Value);
    void SetUppercase(bool Value);
    void SetSmallcaps(bool Value);
    void SetUnderline(TMyFormTextUnderline Value);
    void SetUnderWord(bool Value);
    void SetUnderColor(uint32_t Value);
    void SetFontColor(uint32_t Value);
    void SetBackColor(uint32_t Value);
    void SetTextAttribute(const TMyFormTextAttributes *Attribute);
    void SetTextDefault();

    // Paragraph attributes of the paragraphs the selection touches.
    void SetJustification(TBTJustification Value);
    void SetMarginTop(float Value);
    void SetMarginBottom(float Value);
    void SetIndentFirst(float Value);
    void SetIndentLeft(float Value);
    void SetIndentRight(float Value);
    void SetLineDistance(TMyFormTextLineDistance Value);
    void SetProportional(float Value);
    void SetMinLineHeight(float Value);
    void SetLeading(float Value);
    void SetParaBackColor(uint32_t Value);
    void SetParaAttribute(const TMyFormParaAttributes *Attribute);

private:
    void ApplyToParts(const std::function<void(TMyFormTextPart *)> &Apply);
    void ApplyToParas(const std::function<void(TMyFormTextParagraph *)> &Apply, bool Undo);
    void SplitSelParts();
    void SelectCaretWord();
    void CollectSelParas();
    void FinishChange();
    void RecordUndo();
    // Resolves a position into a part index and the 1-based index in its text.
    bool Resolve(const TMyFormTextPos *Pos, bool NextPart, int32_t &PartIdx, int32_t &TextIdx) const;
    void ReadPartsInto(TReader &Reader, TMyFormTextParagraph *Para, int32_t &Index);

    TMyFormText *FFormText;
    TMyFormCaretPos *FCaretPos = nullptr;
    std::unique_ptr<TMyFormTextPos> FStartPos;
    std::unique_ptr<TMyFormTextPos> FEndPos;
    std::unique_ptr<TMyFormTextAttributes> FTextAttributes;
    std::unique_ptr<TMyFormParaAttributes> FParaAttributes;
    std::unique_ptr<TGPRegion> FMarkedArea;
    std::vector<TMyFormTextPart *> FSelParts;
    std::vector<TMyFormTextParagraph *> FSelParas;
};

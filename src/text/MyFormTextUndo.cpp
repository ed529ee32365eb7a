/*
 * Keeps the editor's undo history as serialised snapshots and plays the newest one back. An Undo
 * method has to be called before the change it guards, since it records the present state; it
 * writes a block specific to its kind, then selection and caret, and hands the item to Add.
 * PullFormStack takes the item off the end, reads the same fields in the same order and puts them
 * into the text. The records carry no field tags, so writer and reader here must be changed
 * together.
 */
#include "MyFormTextUndo.h"

#include "Exceptions.h"
#include "Filer.h"
#include "MyFormTextCaret.h"
#include "MyFormTextRange.h"

namespace {

// Snapshots always hold the current record layout.
constexpr int32_t SnapshotVersion = 2;

} // namespace

// Text, caret and selection are held as plain pointers and not owned. The selection is fetched
// once here, so it must already exist in FormText and has to stay the same object as long as the
// stack is used.
TMFTUndoStack::TMFTUndoStack(TMyFormText *FormText, TMyFormCaretPos *CaretPos)
    : FFormText(FormText), FCaretPos(CaretPos), FEditRange(FormText->SelRange())
{
}

void TMFTUndoStack::Add(std::unique_ptr<TMFTUndoItem> Item)
{
    // With 50 items held, the oldest at the front goes first and the new one becomes number 50
    // again; the back stays the newest, which PullFormStack relies on.
    if (Count() >= MaxItems)
        FStack.erase(FStack.begin());
    FStack.push_back(std::move(Item));
}

void TMFTUndoStack::WritePositions(TWriter &Writer) const
{
    // Selection first, then caret: ReadPositions reads them in this order.
    FEditRange->UndoWrite(Writer);
    FCaretPos->UndoWrite(Writer);
}

void TMFTUndoStack::ReadPositions(TReader &Reader)
{
    FEditRange->UndoRead(Reader);
    FCaretPos->UndoRead(Reader);
}

void TMFTUndoStack::UndoOnlyText(const TMyFormTextPart *TextPart)
{
    auto item = std::make_unique<TMFTUndoItem>(mftaOnlyText);
    TWriter writer(item->Stream(), 1024);
    writer.WriteInteger(TextPart->Parent()->GetParaIdx());
    writer.WriteInteger(TextPart->GetPartIdx());
    writer.WriteString(TextPart->Text());
    writer.WriteInteger(static_cast<int32_t>(TextPart->Terminator()));
    WritePositions(writer);
    Add(std::move(item));
}

void TMFTUndoStack::UndoParaAttr(const std::vector<TMyFormTextParagraph *> &Paras)
{
    auto item = std::make_unique<TMFTUndoItem>(mftaParaAttr);
    TWriter writer(item->Stream(), 1024);
    for (const TMyFormTextParagraph *para : Paras) {
        // A true before each paragraph and a false after the last replace a count, so an empty
        // list is stored as the single false.
        writer.WriteBoolean(true);
        writer.WriteInteger(para->GetParaIdx());
        writer.WriteInteger(static_cast<int32_t>(para->Justification()));
        writer.WriteFloat(para->MarginTop());
        writer.WriteFloat(para->MarginBottom());
        writer.WriteFloat(para->IndentFirst());
        writer.WriteFloat(para->IndentLeft());
        writer.WriteFloat(para->IndentRight());
        writer.WriteInteger(static_cast<int32_t>(para->LineDistance()));
        writer.WriteFloat(para->Proportional());
        writer.WriteFloat(para->MinLineHeight());
        writer.WriteFloat(para->Leading());
        writer.WriteInteger(static_cast<int64_t>(para->BackColor()));
    }
    writer.WriteBoolean(false);
    WritePositions(writer);
    Add(std::move(item));
}

void TMFTUndoStack::UndoComplete()
{
    auto item = std::make_unique<TMFTUndoItem>(mftaComplete);
    TWriter writer(item->Stream(), 1024);
    for (int32_t i = 0; i < FFormText->ParaCount(); ++i)
        FFormText->GetPara(i)->Write(writer);
    // PullFormStack reads a boolean before each paragraph here too. This method writes just the
    // closing false, so the leading true has to come from the paragraph's own Write.
    writer.WriteBoolean(false);
    WritePositions(writer);
    Add(std::move(item));
}

bool TMFTUndoStack::PullFormStack()
{
    if (FStack.empty())
        return false;
    std::unique_ptr<TMFTUndoItem> item = std::move(FStack.back());
    // Popped before reading, so a snapshot that fails is gone as well and the next call gets the
    // one below it.
    FStack.pop_back();
    TMemoryStream &stream = item->Stream();
    stream.Seek(0, soBeginning);
    TReader reader(stream, 1024);
    try {
        switch (item->UndoAction()) {
        case mftaOnlyText: {
            const int32_t paraIdx = reader.ReadInteger();
            const int32_t partIdx = reader.ReadInteger();
            const QString text = reader.ReadString();
            const auto terminator = reader.ReadOrdinal<TMFTTerminator>(MFTTerminatorCount);
            TMyFormTextParagraph *para = FFormText->GetPara(paraIdx);
            if (partIdx < 0 || partIdx >= para->PartsCount())
                throw EReadError(QStringLiteral("Ungültiger Eigenschaftswert"));
            para->GetPart(partIdx)->SetText(text, terminator);
            break;
        }
        case mftaParaAttr: {
            // Read everything first, so that a damaged snapshot changes nothing.
            std::vector<std::pair<int32_t, std::unique_ptr<TMyFormTextParagraph>>> values;
            while (reader.ReadBoolean()) {
                const int32_t paraIdx = reader.ReadInteger();
                auto p = std::make_unique<TMyFormTextParagraph>(FFormText, nullptr, false);
                p->SetJustification(reader.ReadOrdinal<TBTJustification>(btjustHard));
                p->SetMarginTop(reader.ReadSingle());
                p->SetMarginBottom(reader.ReadSingle());
                p->SetIndentFirst(reader.ReadSingle());
                p->SetIndentLeft(reader.ReadSingle());
                p->SetIndentRight(reader.ReadSingle());
                p->SetLineDistance(reader.ReadOrdinal<TMyFormTextLineDistance>(MyFormTextLineDistanceCount));
                p->SetProportional(reader.ReadSingle());
                p->SetMinLineHeight(reader.ReadSingle());
                p->SetLeading(reader.ReadSingle());
                p->SetBackColor(static_cast<uint32_t>(reader.ReadInt64() & 0xFFFFFFFF));
                // The result is not needed; a lookup that throws does so here, before the loop
                // below has assigned anything.
                FFormText->GetPara(paraIdx);
                values.emplace_back(paraIdx, std::move(p));
            }
            for (const auto &[index, attributes] : values)
                FFormText->GetPara(index)->AssignAttributes(attributes.get());
            break;
        }
        case mftaComplete: {
            std::vector<std::unique_ptr<TMyFormTextParagraph>> paras;
            // The new paragraphs are built completely before ClearParas, so a read error in this
            // loop leaves the present text standing.
            while (reader.ReadBoolean())
                paras.push_back(std::make_unique<TMyFormTextParagraph>(FFormText, reader, SnapshotVersion));
            FFormText->ClearParas();
            for (auto &para : paras)
                FFormText->AddPara(std::move(para));
            FFormText->FormatText();
            break;
        }
        }
        ReadPositions(reader);
    } catch (const std::exception &) {
        // The snapshot is dropped, so that undo never sticks on it.
        return false;
    }
    return true;
}

/*
 * Keeps the editor's selection between an anchor and a movable end, and carries out what is done
 * to it: reading its text, deleting, clipboard transfer and attribute changes. Positions are
 * resolved to part and text indexes that depend on the layout, so the text is formatted again
 * after structural changes and before the caret is placed. Attribute setters funnel into one path
 * for parts and one for paragraphs; both apply a callback, reformat, and refresh the marked area
 * and the attribute summaries. The caret is not created by the range and may be absent, in which
 * case pasting does nothing.
 */
#include "MyFormTextRange.h"

#include "ExtClipbrd.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "GdiPUtils.h"
#include "LineBreaks.h"
#include "MyFormTextCaret.h"
#include "MyFormTextUndo.h"
#include "Stream.h"

#include <algorithm>

namespace {

// WriteRangeStream puts no version of its own into the stream, so this constant has to match what
// the paragraphs' Write produces.
constexpr int32_t StreamVersion = 2;

// Terminators without a case, mfttLinefeed among them, contribute nothing to the plain text.
QString TerminatorText(TMFTTerminator Terminator)
{
    switch (Terminator) {
    case mfttSpace:
        return QStringLiteral(" ");
    case mfttReturn:
        return QStringLiteral("\n");
    case mfttParaEnd:
        return QStringLiteral("\r\n");
    default:
        return {};
    }
}

// The text a part contributes to the plain text of a selection.
QString PartText(const TMyFormTextPart *Part)
{
    return Part->Text() + TerminatorText(Part->Terminator());
}

// The kind number is consumed here, so the constructors start reading right behind it. An unknown
// kind raises, which ends the whole parse.
std::unique_ptr<TMyFormTextPart> ReadPartRecord(TMyFormTextParagraph *Para, TReader &Reader)
{
    switch (Reader.ReadInteger()) {
    case mftkText:
        return std::make_unique<TMyFormTextPart>(Para, Reader);
    case mftkVariable:
        return std::make_unique<TMyFormTextVariable>(Para, Reader);
    case mftkFunction:
        return std::make_unique<TMyFormTextFunction>(Para, Reader);
    default:
        throw EReadError(QStringLiteral("Ungültiger Eigenschaftswert"));
    }
}

// A selection read from the clipboard stream, complete before anything is inserted.
struct TPastedRange
{
    // False when the selection lay within a single part; the stream then ends after the first
    // list.
    bool Several = false;
    // A paragraph used purely as a holder for the loose parts of the first list; it is not
    // inserted into the text itself.
    std::unique_ptr<TMyFormTextParagraph> FirstParts;
    bool HasParagraphs = false;
    std::vector<std::unique_ptr<TMyFormTextParagraph>> Middle;
    std::unique_ptr<TMyFormTextParagraph> Last;
};

// Reads in exactly the order in which WriteRangeStream writes, so a change to one needs the same
// change in the other. Lists have no count: a true stands before each entry and a false ends the
// list.
TPastedRange ParseRangeStream(TMyFormText *Text, TStream &Stream)
{
    TReader reader(Stream, 1024);
    TPastedRange pasted;
    pasted.Several = reader.ReadBoolean();
    pasted.FirstParts = std::make_unique<TMyFormTextParagraph>(Text, nullptr, false);
    while (reader.ReadBoolean())
        pasted.FirstParts->AddPart(ReadPartRecord(pasted.FirstParts.get(), reader));
    if (!pasted.Several)
        return pasted;
    pasted.HasParagraphs = reader.ReadBoolean();
    if (!pasted.HasParagraphs)
        return pasted;
    while (reader.ReadBoolean())
        pasted.Middle.push_back(std::make_unique<TMyFormTextParagraph>(Text, reader, StreamVersion));
    if (reader.ReadBoolean())
        pasted.Last = std::make_unique<TMyFormTextParagraph>(Text, reader, StreamVersion);
    return pasted;
}

// Runs the closing steps of an attribute change also when the change raises.
class TFinally
{
public:
    explicit TFinally(std::function<void()> Action) : FAction(std::move(Action)) {}
    // Runs during stack unwinding too, and destructors do not let exceptions out: an action that
    // raises would end the program.
    ~TFinally() { FAction(); }
    // A copy would run the closing steps a second time.
    TFinally(const TFinally &) = delete;
    TFinally &operator=(const TFinally &) = delete;

private:
    std::function<void()> FAction;
};

} // namespace

TMyFormEditRange::TMyFormEditRange(TMyFormText *FormText)
    : FFormText(FormText), FStartPos(std::make_unique<TMyFormTextPos>(FormText)),
      FEndPos(std::make_unique<TMyFormTextPos>(FormText)),
      FTextAttributes(std::make_unique<TMyFormTextAttributes>(this)),
      FParaAttributes(std::make_unique<TMyFormParaAttributes>(this)),
      FMarkedArea(std::make_unique<TGPRegion>())
{
    // A newly made GDI+ region covers the whole plane, so it has to be emptied before anything is
    // united with it.
    FMarkedArea->MakeEmpty();
}

TMyFormEditRange::~TMyFormEditRange() = default;

// The end may lie before the start when the selection was made backwards, so the order is worked
// out on each call. The result is one of the two members, not a copy: a later move of either
// position can change which one is From.
TMyFormTextPos *TMyFormEditRange::FromPos() const
{
    return FEndPos->IsLessThen(FStartPos.get()) ? FEndPos.get() : FStartPos.get();
}

TMyFormTextPos *TMyFormEditRange::ToPos() const
{
    return FEndPos->IsLessThen(FStartPos.get()) ? FStartPos.get() : FEndPos.get();
}

bool TMyFormEditRange::IsEmpty() const
{
    return FStartPos->IsEqual(FEndPos.get());
}

// Puts both positions on the same spot, which empties the selection and sets the anchor that
// SetEndPos then leaves in place.
void TMyFormEditRange::SetStartPos(const TMyFormTextPos *CaretPos)
{
    FStartPos->MoveToPos(CaretPos);
    FEndPos->MoveToPos(CaretPos);
    UpdateRange();
}

void TMyFormEditRange::SetEndPos(const TMyFormTextPos *CaretPos)
{
    FEndPos->MoveToPos(CaretPos);
    UpdateRange();
}

// Turns a position into a part index, counted from 0, and a text index, counted from 1, that names
// the character behind the position. NextPart is passed on to GetIndexes to choose the part at a
// boundary, so the callers pass true for a beginning that should belong to the following part.
// Returns false, with both results untouched, if there is no paragraph or it has no parts.
bool TMyFormEditRange::Resolve(const TMyFormTextPos *Pos, bool NextPart, int32_t &PartIdx,
                               int32_t &TextIdx) const
{
    const_cast<TMyFormTextPos *>(Pos)->UpdateCurrentPos();
    const TMyFormTextParagraph *para = Pos->Paragraph();
    if (!para || para->PartsCount() == 0)
        return false;
    int32_t s = 0, c = 0;
    Pos->GetIndexes(PartIdx, s, NextPart, c);
    // GetIndexes may deliver an index outside the list; GetPart must not see it.
    PartIdx = std::clamp(PartIdx, 0, para->PartsCount() - 1);
    TextIdx = para->GetPart(PartIdx)->CurrentIndex(s, c);
    return true;
}

// Rebuilds the attribute summaries and the marked area from the two positions. It needs a current
// layout, because the rectangles are taken from the laid-out sub-parts. For an empty range it
// stops after taking the attributes of the part at the position, and the area stays empty.
void TMyFormEditRange::UpdateRange()
{
    FMarkedArea->MakeEmpty();
    FStartPos->UpdateCurrentPos();
    FEndPos->UpdateCurrentPos();
    if (FStartPos->Paragraph())
        FParaAttributes->SetAttributes(FStartPos->Paragraph());
    int32_t fp = 0, fi = 0;
    if (IsEmpty()) {
        if (Resolve(FStartPos.get(), true, fp, fi))
            FTextAttributes->SetAttributes(FStartPos->Paragraph()->GetPart(fp));
        return;
    }
    const TMyFormTextPos *from = FromPos();
    const TMyFormTextPos *to = ToPos();
    int32_t tp = 0, ti = 0;
    if (!Resolve(from, true, fp, fi) || !Resolve(to, false, tp, ti))
        return;
    const int32_t fromPara = from->ParaIdx();
    const int32_t toPara = to->ParaIdx();
    // Replaces the old summary with the first part's values; the loop then merges the selected
    // parts into it.
    FTextAttributes->SetAttributes(from->Paragraph()->GetPart(fp));
    for (int32_t p = fromPara; p <= toPara; ++p) {
        const TMyFormTextParagraph *para = FFormText->GetPara(p);
        // Every selected paragraph, From's too: the summary began at the anchor's, which is the
        // last one when the selection was made backwards.
        FParaAttributes->AddAttributes(para);
        const int32_t first = p == fromPara ? fp : 0;
        const int32_t last = p == toPara ? tp : para->PartsCount() - 1;
        for (int32_t i = first; i <= last; ++i)
            FTextAttributes->AddAttributes(para->GetPart(i));
    }

    // One rectangle per laid-out line from the first selected character to To.
    int32_t fps = 0, fs = 0, fc = 0;
    // Asked again because the area needs sub-part and character indexes, where the summary above
    // needed parts alone.
    from->GetIndexes(fps, fs, true, fc);
    int32_t tps = 0, ts = 0, tc = 0;
    to->GetIndexes(tps, ts, false, tc);
    const TGPRectF out = FFormText->OutRect();
    const TMyFormTextParagraph *startPara = from->Paragraph();
    // These indexes are not clamped as in Resolve, and a part that has no sub-parts offers no
    // starting corner.
    if (fps >= startPara->PartsCount() || startPara->GetPart(fps)->SubPartsCount() == 0)
        return;
    TGPPointF p = startPara->StartPos(fps, fs, fc);
    // p holds the upper left corner of the line being collected. Each line end closes a rectangle
    // and moves p on. With an area from 0 to 200, a selection from 50 in the first line to 80 in
    // the third gives 50 to 200, 0 to 200 and 0 to 80.
    auto addRect = [&](const TGPPointF &Corner) {
        const TGPRectF r{p.X, p.Y, Corner.X - p.X, Corner.Y - p.Y};
        if (r.Width > 0 && r.Height > 0)
            FMarkedArea->Union(r);
    };
    const TMyFormTextSubPart *toSub = to->TextSubPart();
    for (int32_t pi = fromPara; pi <= toPara; ++pi) {
        const TMyFormTextParagraph *para = FFormText->GetPara(pi);
        if (pi > fromPara)
            p = {para->ParaRect().X, para->ParaRect().Y};
        const int32_t firstPart = pi == fromPara ? fps : 0;
        const int32_t lastPart = pi == toPara ? tps : para->PartsCount() - 1;
        for (int32_t part = firstPart; part <= lastPart; ++part) {
            const TMyFormTextPart *tpart = para->GetPart(part);
            const int32_t firstSub = pi == fromPara && part == fps ? fs : 0;
            for (int32_t si = firstSub; si < tpart->SubPartsCount(); ++si) {
                const TMyFormTextSubPart *sub = tpart->GetSubPart(si);
                // Leaves just the innermost loop; the line that holds the end is closed after the
                // loops, at the last selected character and not at the right edge.
                if (sub == toSub)
                    break;
                if (!sub->IsLineEnd())
                    continue;
                addRect({out.X + out.Width, sub->TextRect().Y + sub->FullLineHeight()});
                if (si + 1 < tpart->SubPartsCount()) {
                    // The next line starts either in this part, and then at the left edge of the
                    // area, or with the first sub-part of the next part. If neither exists, the
                    // next paragraph sets p.
                    p = {out.X, tpart->GetSubPart(si + 1)->TextRect().Y};
                } else if (part + 1 < para->PartsCount() && para->GetPart(part + 1)->SubPartsCount() > 0) {
                    const TGPRectF &next = para->GetPart(part + 1)->GetSubPart(0)->TextRect();
                    p = {next.X, next.Y};
                }
            }
        }
    }
    if (toSub)
        addRect(toSub->EndPos(tc - 1));
}

void TMyFormEditRange::DrawRange(TGPGraphics &Graphics) const
{
    if (IsEmpty())
        return;
    // An alpha of 0x40 lets the text show through the fill, while the outline in the same colour
    // is opaque.
    GPBrush()->SetColor(ARGB(0x40B0E0E6));
    Graphics.FillRegion(GPBrush(), FMarkedArea.get());
    SetupSharedPen(ARGB(0xFFB0E0E6), DashStyleSolid, 1.0f);
    DrawRegionOutline(Graphics, GPPen(), *FMarkedArea);
}

bool TMyFormEditRange::IsClicked(int32_t MouseX, int32_t MouseY) const
{
    if (IsEmpty())
        return false;
    // The marked area is in layout units, so the mouse position has to be converted before the
    // test.
    return FMarkedArea->IsVisible(
        TGPPointF{static_cast<float>(ScreenToMM(MouseX)), static_cast<float>(ScreenToMM(MouseY))});
}

QString TMyFormEditRange::SelText() const
{
    return IsEmpty() ? QString() : GetRangeText();
}

// Leaves the insertion to the caret; without one the value is dropped.
void TMyFormEditRange::SetSelText(const QString &Value)
{
    if (FCaretPos)
        FCaretPos->InsertText(Value);
}

QString TMyFormEditRange::GetRangeText() const
{
    const TMyFormTextPos *from = FromPos();
    const TMyFormTextPos *to = ToPos();
    int32_t fp = 0, fi = 0, tp = 0, ti = 0;
    if (!Resolve(from, false, fp, fi) || !Resolve(to, false, tp, ti))
        return {};
    const TMyFormTextParagraph *fromPara = from->Paragraph();
    if (from->ParaIdx() == to->ParaIdx() && fp == tp) {
        const TMyFormTextPart *part = fromPara->GetPart(fp);
        // Text indexes count from 1 and ti names the first character outside the selection:
        // "Hello" with fi 2 and ti 4 gives mid(1, 2), which is "el".
        const int32_t begin = std::max(1, fi);
        QString s = part->Text().mid(begin - 1, std::max(0, ti - begin));
        // The end has to lie behind the blank for it to count, whereas a break counts once the end
        // is behind the last character. With a CharCount of 5 that is ti 7 for the blank and ti 6
        // for the break.
        if (ti > part->CharCount() + 1 && part->Terminator() == mfttSpace)
            s += u' ';
        else if (ti > part->CharCount() &&
                 (part->Terminator() == mfttReturn || part->Terminator() == mfttParaEnd))
            s += QStringLiteral("\r\n");
        return s;
    }
    QString s;
    const TMyFormTextPart *first = fromPara->GetPart(fp);
    // Skipped when the selection starts behind the first part's text and terminator.
    if (fi <= first->GetTextLength())
        s += first->Text().mid(std::max(0, fi - 1)) + TerminatorText(first->Terminator());
    for (int32_t p = from->ParaIdx(); p <= to->ParaIdx(); ++p) {
        const TMyFormTextParagraph *para = FFormText->GetPara(p);
        const int32_t begin = p == from->ParaIdx() ? fp + 1 : 0;
        // Stops before the part that holds the end, which is added in part below; earlier
        // paragraphs are taken to their last part.
        const int32_t end = p == to->ParaIdx() ? tp : para->PartsCount();
        for (int32_t i = begin; i < end; ++i)
            s += PartText(para->GetPart(i));
    }
    const TMyFormTextPart *last = to->Paragraph()->GetPart(tp);
    s += last->Text().left(std::max(0, ti - 1));
    return s;
}

// Called before the text is changed. Without a caret or its undo stack the change goes ahead and
// nothing is recorded.
void TMyFormEditRange::RecordUndo()
{
    if (FCaretPos && FCaretPos->UndoStack())
        FCaretPos->UndoStack()->UndoComplete();
}

// Removes the selected text, formats, and leaves an empty range where it began. There are three
// ways: characters within one part, parts within one paragraph, and a stretch over several
// paragraphs that the text object handles.
void TMyFormEditRange::DeleteRange()
{
    if (IsEmpty())
        return;
    RecordUndo();
    // Works on copies, because FromPos and ToPos return the range's own positions and both are
    // reset at the end.
    TMyFormTextPos from(FFormText);
    TMyFormTextPos to(FFormText);
    from.MoveToPos(FromPos());
    to.MoveToPos(ToPos());
    int32_t fp = 0, fi = 0, tp = 0, ti = 0;
    if (!Resolve(&from, true, fp, fi) || !Resolve(&to, false, tp, ti))
        return;
    TMyFormTextParagraph *para = from.Paragraph();
    if (from.ParaIdx() == to.ParaIdx()) {
        if (fp == tp)
            para->GetPart(fp)->DeleteChars(fi, ti);
        else
            para->DeleteRange(fp, fi, tp, ti);
        // The deletion can take away the part that ended the paragraph; a part left alone must
        // then carry the paragraph end itself.
        if (para->PartsCount() == 1)
            para->GetPart(0)->SetTerminator(mfttParaEnd);
        para->ReduceTextParts();
    } else {
        FFormText->DeleteRange(&from, &to);
        from.UpdateCurrentPos();
        if (from.Paragraph() && from.Paragraph()->PartsCount() == 1)
            from.Paragraph()->GetPart(0)->SetTerminator(mfttParaEnd);
    }
    from.SetNextPart(false);
    // The caret and the range can be placed once the shortened text is laid out, so this comes
    // before the moves.
    FFormText->FormatText();
    if (FCaretPos) {
        FCaretPos->MoveToPos(&from);
        FCaretPos->SetNextPart(false);
        FCaretPos->SetCaretWidth(-1);
        FCaretPos->SetUpdateMode(true);
        SetStartPos(FCaretPos);
    } else {
        SetStartPos(&from);
    }
}

// ---- Clipboard ----

void TMyFormEditRange::WriteRangeStream(TStream &Stream) const
{
    // Order in the stream: the flag for several parts, then the parts closed by false. If there
    // are several, a flag for further paragraphs follows, then the paragraphs between closed by
    // false, and at last the attributes and parts of the last paragraph.
    TWriter writer(Stream, 1024);
    const TMyFormTextPos *from = FromPos();
    const TMyFormTextPos *to = ToPos();
    int32_t fp = 0, fi = 0, tp = 0, ti = 0;
    if (!Resolve(from, false, fp, fi) || !Resolve(to, false, tp, ti)) {
        // Two false values read back as one part's selection with an empty list, so the stream
        // stays readable.
        writer.WriteBoolean(false);
        writer.WriteBoolean(false);
        return;
    }
    const TMyFormTextParagraph *fromPara = from->Paragraph();
    const TMyFormTextParagraph *toPara = to->Paragraph();
    const TMyFormTextPart *first = fromPara->GetPart(fp);
    const TMyFormTextPart *last = toPara->GetPart(tp);
    // A placeholder is written whole, as it cannot be cut; ordinary text is cut to its first ti -
    // 1 characters and loses its terminator, which lies outside the selection.
    auto writeLast = [&] {
        // A placeholder is in the selection only when the end lies behind it.
        if (!last->IsPlaceholder() || ti > 1)
            last->Write(writer, last->IsPlaceholder() ? last->Text() : last->Text().left(std::max(0, ti - 1)),
                        last->IsPlaceholder() ? mfttVarBreak : mfttNone);
    };
    auto writeFirst = [&] {
        if (fi <= first->GetTextLength())
            first->Write(writer,
                         first->IsPlaceholder() ? first->Text() : first->Text().mid(std::max(0, fi - 1)),
                         first->Terminator());
    };
    if (from->ParaIdx() == to->ParaIdx() && fp == tp) {
        writer.WriteBoolean(false);
        const int32_t begin = std::max(1, fi);
        TMFTTerminator terminator = first->IsPlaceholder() ? mfttVarBreak : mfttNone;
        // A selected blank that ends the part goes with it.
        if (!first->IsPlaceholder() && ti > first->CharCount() + 1 && first->Terminator() == mfttSpace)
            terminator = mfttSpace;
        // Within a single placeholder the selection must reach from its start to behind it for the
        // placeholder to be copied.
        if (!first->IsPlaceholder() || (fi <= 1 && ti > 1))
            first->Write(writer,
                         first->IsPlaceholder() ? first->Text()
                                                : first->Text().mid(begin - 1, std::max(0, ti - begin)),
                         terminator);
        else
            first->TMyFormTextPart::Write(writer, QString(), mfttNone);
        writer.WriteBoolean(false);
        return;
    }
    writer.WriteBoolean(true);
    writeFirst();
    if (from->ParaIdx() == to->ParaIdx()) {
        for (int32_t i = fp + 1; i < tp; ++i)
            fromPara->GetPart(i)->Write(writer);
        writeLast();
        // The first false closes the list of parts, the second says that no paragraphs follow.
        writer.WriteBoolean(false);
        writer.WriteBoolean(false);
        return;
    }
    for (int32_t i = fp + 1; i < fromPara->PartsCount(); ++i)
        fromPara->GetPart(i)->Write(writer);
    writer.WriteBoolean(false);
    writer.WriteBoolean(true);
    for (int32_t p = from->ParaIdx() + 1; p < to->ParaIdx(); ++p)
        FFormText->GetPara(p)->Write(writer);
    writer.WriteBoolean(false);
    // The last paragraph is not written through Write, since it must stop at the selection's end:
    // its attributes and full parts come first, then the cut part, then the closing false.
    toPara->WriteAttributes(writer);
    for (int32_t i = 0; i < tp; ++i)
        toPara->GetPart(i)->Write(writer);
    writeLast();
    writer.WriteBoolean(false);
}

void TMyFormEditRange::CopyToClipboard()
{
    TExtClipboard *clipboard = ExtClipboard();
    clipboard->Open();
    // Set up right after Open, so the clipboard is closed on every way out, also when writing the
    // stream raises.
    TFinally close([clipboard] { clipboard->Close(); });
    QString text = SelText();
    // With nothing selected, a position behind the last character of a line copies the line break
    // as text.
    if (IsEmpty()) {
        int32_t p = 0, i = 0;
        if (Resolve(FStartPos.get(), false, p, i)) {
            const TMyFormTextPart *part = FStartPos->Paragraph()->GetPart(p);
            if (i > part->CharCount() &&
                (part->Terminator() == mfttReturn || part->Terminator() == mfttParaEnd))
                text = QStringLiteral("\r\n");
        }
    }
    clipboard->SetAsText(text);
    TMemoryStream stream;
    WriteRangeStream(stream);
    clipboard->SetMemoryStream(FormTextClipboardFormat(), stream);
}

void TMyFormEditRange::CutToClipboard()
{
    CopyToClipboard();
    // An empty selection still goes through the copy above; what is skipped is deleting and
    // reporting a change.
    if (IsEmpty())
        return;
    DeleteRange();
    if (FCaretPos) {
        FCaretPos->SetUpdateMode(true);
        FCaretPos->UpdateCurrentPos();
        FCaretPos->DoRedraw();
        FCaretPos->Change(false);
    }
}

// Inserts whole parts at the caret's part index, so the caller must already have split the text
// there. The stream is parsed completely before the first insertion.
void TMyFormEditRange::ReadRangeStream(TStream &Stream)
{
    if (!FCaretPos)
        return;
    TPastedRange pasted = ParseRangeStream(FFormText, Stream);
    TMyFormTextParagraph *para = FCaretPos->Paragraph();
    if (!para)
        return;
    int32_t p = FCaretPos->PartIdx();
    int32_t index = p;
    std::vector<TMyFormTextPart *> inserted;
    // TakePart(0) is right in each round because the remaining parts move up. Afterwards index
    // names the part behind the inserted ones.
    while (pasted.FirstParts->PartsCount() > 0)
        inserted.push_back(para->InsertPart(index++, pasted.FirstParts->TakePart(0)));
    if (!pasted.Several) {
        FFormText->FormatText();
        // Placed before ReduceTextParts, while index still counts the parts as inserted.
        FCaretPos->SetNewPos(index, 0, 0, true);
        para->ReduceTextParts();
        return;
    }
    // Replaces the terminator the last part was read with, which is mfttNone when it was cut at
    // the selection's end.
    if (!inserted.empty() && !inserted.back()->IsPlaceholder())
        inserted.back()->SetTerminator(mfttSpace);
    if (!pasted.HasParagraphs) {
        FFormText->FormatText();
        FCaretPos->SetNewPos(index, 0, 0, true);
        return;
    }
    int32_t paraIdx = para->GetParaIdx();
    // After inserting at the end of the paragraph index is one past the last part, hence the
    // limit.
    auto tail = std::make_unique<TMyFormTextParagraph>(para, std::min(index, para->PartsCount() - 1), 0, 0);
    // The tail goes in first and is pushed down by what follows. With the caret in paragraph 3,
    // two paragraphs between and a last one, the tail starts at 4; the others take 4, 5 and 6, and
    // the tail ends at 7.
    FFormText->InsertPara(paraIdx + 1, std::move(tail));
    for (auto &middle : pasted.Middle)
        FFormText->InsertPara(++paraIdx, std::move(middle));
    if (pasted.Last) {
        TMyFormTextParagraph *last = FFormText->InsertPara(++paraIdx, std::move(pasted.Last));
        if (last->PartsCount() > 0 && !last->GetPart(last->PartsCount() - 1)->IsPlaceholder())
            last->GetPart(last->PartsCount() - 1)->SetTerminator(mfttParaEnd);
        else
            last->AddPart(std::make_unique<TMyFormTextPart>(last, mfttParaEnd));
    }
    FFormText->FormatText();
    FCaretPos->SetParaIdx(paraIdx);
    TMyFormTextParagraph *caretPara = FCaretPos->Paragraph();
    const TMyFormTextPart *lastPart = caretPara->GetPart(caretPara->PartsCount() - 1);
    // Puts the caret behind the last character but before the terminator: a paragraph count of 20,
    // a last part of length 6 and a CharCount of 5 give 19.
    FCaretPos->SetParaCharIdx(caretPara->CharCount() - lastPart->GetTextLength() + lastPart->CharCount());
    FCaretPos->SetNextPart(false);
}

void TMyFormEditRange::InsertPlainText(const QString &Text)
{
    if (!FCaretPos || !FCaretPos->Paragraph())
        return;
    TMyFormTextParagraph *para = FCaretPos->Paragraph();
    int32_t p = std::clamp(FCaretPos->PartIdx(), 0, para->PartsCount() - 1);
    // Counted from 1: insertion begins at the start of the caret's part, which relies on the split
    // made before the paste.
    int32_t index = 1;
    // Other programs end their lines with LF or a lone CR as well: every line is a paragraph.
    const QString lines = WithLineBreaks(Text, u'\r');
    for (const QChar c : lines) {
        if (c == u'\r') {
            // The paragraph ends after what was inserted so far.
            TMyFormTextPart *part = para->GetPart(p);
            auto next = std::make_unique<TMyFormTextParagraph>(para);
            auto tail = std::make_unique<TMyFormTextPart>(next.get(), part);
            // Taken before SetText below shortens the part. With "AB" and index 2 the tail gets
            // "B" and the head keeps "A".
            tail->SetText(part->Text().mid(index - 1));
            QString head = part->Text().left(index - 1);
            if (head.endsWith(u' '))
                head.chop(1);
            part->SetText(head, mfttParaEnd);
            next->AddPart(std::move(tail));
            // What followed the split part belongs to the new paragraph. Taking index p + 1 again
            // and again keeps the order, as the list closes up.
            while (para->PartsCount() > p + 1)
                next->AddPart(para->TakePart(p + 1));
            const int32_t paraIdx = para->GetParaIdx() + 1;
            para = FFormText->InsertPara(paraIdx, std::move(next));
            FCaretPos->SetParaIdx(paraIdx);
            FCaretPos->SetParaCharIdx(0);
            // Insertion goes on at the very start of the new paragraph, in front of the tail.
            p = 0;
            index = 1;
            continue;
        }
        TMyFormTextPart *part = para->GetPart(p);
        const int32_t before = part->GetTextLength();
        part->InsertChar(index, c);
        // Advances by what the part really gained, so a character that does not lengthen it leaves
        // the index where it was.
        index += part->GetTextLength() - before;
        FCaretPos->SetParaCharIdx(FCaretPos->ParaCharIdx() + 1);
    }
}

// Prefers the editor's own format and falls back to plain text. The order matters: the stream is
// tested, undo is recorded, the selection is removed, the part is split at the caret, and then the
// content goes in.
void TMyFormEditRange::PasteFromClipboard()
{
    if (!FCaretPos)
        return;
    TExtClipboard *clipboard = ExtClipboard();
    const uint16_t own = FormTextClipboardFormat();
    const bool hasOwn = own != 0 && clipboard->HasFormat(own);
    if (!hasOwn && !clipboard->HasFormat(CF_UNICODETEXT))
        return;
    TMemoryStream stream;
    if (hasOwn) {
        // A damaged stream pastes nothing: it is read once before the text is touched.
        if (!clipboard->GetMemoryStream(own, stream))
            return;
        try {
            ParseRangeStream(FFormText, stream);
        } catch (const std::exception &) {
            return;
        }
        // The trial parse has moved the stream to its end; the real one must start from the
        // beginning.
        stream.Seek(0, soBeginning);
    }
    RecordUndo();
    FCaretPos->UpdateCurrentPos();
    int32_t p = 0, s = 0, c = 0;
    FCaretPos->GetIndexes(p, s, false, c);
    if (!IsEmpty()) {
        FCaretPos->DeleteChar(p, s, c);
        // The deletion shifts the indexes, so they are fetched again before the split.
        FCaretPos->UpdateCurrentPos();
        FCaretPos->GetIndexes(p, s, false, c);
    }
    TMyFormTextParagraph *para = FCaretPos->Paragraph();
    if (!para)
        return;
    para->InsertAfterPart(p, s, c);
    FFormText->FormatText();
    FCaretPos->SetNewPos(p, 0, 0, true);
    FCaretPos->SetCaretWidth(-1);
    try {
        if (hasOwn)
            ReadRangeStream(stream);
        else
            InsertPlainText(clipboard->AsText());
    } catch (const std::exception &) {
        // Parsed once already; nothing is expected here.
    }
    FFormText->FormatText();
    FCaretPos->SetUpdateMode(true);
    FCaretPos->UpdateCurrentPos();
    // Collapses the selection onto the caret behind the pasted content, after the final layout.
    SetStartPos(FCaretPos);
    FCaretPos->DoRedraw();
    FCaretPos->Change(false);
}

// ---- Undo ----

void TMyFormEditRange::UndoWrite(TWriter &Writer) const
{
    FStartPos->UndoWrite(Writer);
    FEndPos->UndoWrite(Writer);
}

// Reads in the order UndoWrite used, start before end, and then formats, because the marked area
// must match the restored text.
void TMyFormEditRange::UndoRead(TReader &Reader)
{
    FStartPos->UndoRead(Reader);
    FEndPos->UndoRead(Reader);
    Reformat();
}

void TMyFormEditRange::Reformat()
{
    // Must come before UpdateRange, which reads rectangles from the layout.
    FFormText->FormatText();
    UpdateRange();
    if (FCaretPos)
        FCaretPos->SetUpdateMode(true);
}

// ---- Attributes ----

void TMyFormEditRange::SplitSelParts()
{
    // Holds plain pointers to parts the paragraphs own. They are good until the parts are merged
    // again in FinishChange, so callers use them at once.
    FSelParts.clear();
    TMyFormTextPos *from = FromPos();
    TMyFormTextPos *to = ToPos();
    from->UpdateCurrentPos();
    to->UpdateCurrentPos();
    int32_t fp = 0, fs = 0, fc = 0;
    from->GetIndexes(fp, fs, false, fc);
    TMyFormTextParagraph *fromPara = from->Paragraph();
    if (!fromPara || !to->Paragraph())
        return;
    fromPara->InsertBeforePart(fp, fs, fc);
    // The first split changes parts and sub-parts, so the text is laid out and the end position
    // worked out again before its indexes are read.
    FFormText->FormatText();
    int32_t tp = 0, ts = 0, tc = 0;
    to->UpdateCurrentPos();
    to->GetIndexes(tp, ts, false, tc);
    TMyFormTextParagraph *toPara = to->Paragraph();
    int32_t lastListed = tp;
    const TMyFormTextPart *toPart = toPara->GetPart(tp);
    // The very end of the paragraph has no part behind it, so it is recognised by the last
    // sub-part's length.
    const bool atTextEnd = tp == toPara->PartsCount() - 1 && toPart->SubPartsCount() > 0 &&
                           ts == toPart->SubPartsCount() - 1 && tc >= toPart->GetSubPart(ts)->GetTextLength();
    const bool behind = to->IsBehindPart(tp, ts, tc) || atTextEnd;
    if (!behind) {
        if (ts == 0 && tc == 0) {
            // The end stands right before this part, so the part is not selected. With tp 2 the
            // list stops at part 1; with tp 0 it becomes -1 and the paragraph adds nothing.
            lastListed = tp - 1;
        } else {
            // Passes copies to the split, because tp must go on naming the part in front of it.
            int32_t p = tp, s = ts, c = tc;
            toPara->InsertAfterPart(p, s, c);
            FFormText->FormatText();
        }
    }
    for (int32_t pi = from->ParaIdx(); pi <= to->ParaIdx(); ++pi) {
        TMyFormTextParagraph *para = FFormText->GetPara(pi);
        const int32_t first = pi == from->ParaIdx() ? fp : 0;
        const int32_t last = pi == to->ParaIdx() ? lastListed : para->PartsCount() - 1;
        for (int32_t i = first; i <= last && i < para->PartsCount(); ++i)
            FSelParts.push_back(para->GetPart(i));
    }
}

// Lists the parts of the word around the caret, splitting parts where the word starts or ends
// inside one. The caret must exist; ApplyToParts checks that. In "one two three" with the caret in
// "two", the search back stops at the blank behind "one" and the search on at the blank behind
// "two".
void TMyFormEditRange::SelectCaretWord()
{
    FSelParts.clear();
    TMyFormCaretPos *caret = FCaretPos;
    caret->UpdateCurrentPos();
    TMyFormTextParagraph *para = caret->Paragraph();
    if (!para)
        return;
    // A paragraph of at most one sub-part is taken whole, with nothing to split.
    if (para->PartsCount() == 1 && para->GetPart(0)->SubPartsCount() <= 1) {
        FSelParts.push_back(para->GetPart(0));
        return;
    }
    int32_t p = 0, s = 0, c = 0;
    caret->GetIndexes(p, s, false, c);
    // Back to the sub-part after the nearest one that carries a terminator.
    int32_t bp = p, bs = s;
    int32_t wp = p, ws = s;
    bool found = false;
    while (true) {
        --ws;
        // A loop rather than a single step, so parts without sub-parts are passed over.
        while (ws < 0 && wp > 0) {
            --wp;
            ws = para->GetPart(wp)->SubPartsCount() - 1;
        }
        if (ws < 0)
            break;
        if (para->GetPart(wp)->GetSubPart(ws)->Terminator() != mfttNone) {
            found = true;
            break;
        }
    }
    // Without an earlier terminator the word starts at the beginning of the paragraph.
    if (!found) {
        bp = 0;
        bs = 0;
    } else if (ws + 1 < para->GetPart(wp)->SubPartsCount()) {
        bp = wp;
        bs = ws + 1;
    } else {
        bp = wp + 1;
        bs = 0;
    }
    if (bs > 0) {
        int32_t c0 = 0;
        para->InsertBeforePart(bp, bs, c0);
        // The split moved the caret's part and sub-part, and the search for the word's end starts
        // from them.
        caret->GetIndexes(p, s, false, c);
    }
    for (int32_t i = bp; i < p; ++i)
        FSelParts.push_back(para->GetPart(i));
    // On to the first sub-part that carries a terminator.
    while (p < para->PartsCount()) {
        TMyFormTextPart *part = para->GetPart(p);
        FSelParts.push_back(part);
        bool ended = false;
        for (; s < part->SubPartsCount(); ++s) {
            const TMyFormTextSubPart *sub = part->GetSubPart(s);
            if (sub->Terminator() == mfttNone)
                continue;
            // Text behind the word in the same part is split off, so that it keeps its attributes.
            if (s < part->SubPartsCount() - 1) {
                int32_t sp = p, ss = s, sc = sub->GetTextLength();
                para->InsertAfterPart(sp, ss, sc);
                FFormText->FormatText();
            }
            ended = true;
            break;
        }
        if (ended)
            break;
        ++p;
        s = 0;
    }
}

void TMyFormEditRange::CollectSelParas()
{
    FSelParas.clear();
    const TMyFormTextPos *from = FromPos();
    const TMyFormTextPos *to = ToPos();
    // Both limits matter: a paragraph index below 0 or beyond the last paragraph must not reach
    // GetPara.
    for (int32_t i = std::max(0, from->ParaIdx()); i <= to->ParaIdx() && i < FFormText->ParaCount(); ++i)
        FSelParas.push_back(FFormText->GetPara(i));
}

void TMyFormEditRange::FinishChange()
{
    if (!IsEmpty()) {
        const int32_t last = std::min(ToPos()->ParaIdx(), FFormText->ParaCount() - 1);
        // Merges what SplitSelParts cut apart, then formats again, since the sub-parts have
        // changed. With an empty selection this step is left out.
        for (int32_t i = std::max(0, FromPos()->ParaIdx()); i <= last; ++i)
            FFormText->GetPara(i)->ReduceTextParts();
        FFormText->FormatText();
        UpdateRange();
    }
    if (FCaretPos) {
        FCaretPos->DoRedraw();
        FCaretPos->Change(false);
    }
}

void TMyFormEditRange::ApplyToParts(const std::function<void(TMyFormTextPart *)> &Apply)
{
    RecordUndo();
    // Declared before any splitting, so every return below and any exception still ends in a
    // formatted text and a refreshed caret.
    TFinally finish([this] {
        if (FCaretPos)
            FCaretPos->SetUpdateMode(true);
        Reformat();
        FinishChange();
    });
    if (!IsEmpty()) {
        SplitSelParts();
        for (TMyFormTextPart *part : FSelParts)
            Apply(part);
        return;
    }
    if (!FCaretPos)
        return;
    FCaretPos->UpdateCurrentPos();
    TMyFormTextParagraph *para = FCaretPos->Paragraph();
    if (!para)
        return;
    int32_t p = 0, s = 0, c = 0;
    FCaretPos->GetIndexes(p, s, false, c);
    // Between two parts there is no word to take: the next part is changed if it is a placeholder
    // or follows one that is not the first part, otherwise nothing is.
    if (FCaretPos->IsBehindPart(p, s, c)) {
        TMyFormTextPart *next = para->GetPart(p + 1);
        if (next->IsPlaceholder() || (para->GetPart(p)->IsPlaceholder() && p > 0))
            Apply(next);
        return;
    }
    SelectCaretWord();
    for (TMyFormTextPart *part : FSelParts)
        Apply(part);
}

// Works on whole paragraphs, so no part is split, and an empty selection changes the paragraph it
// stands in.
void TMyFormEditRange::ApplyToParas(const std::function<void(TMyFormTextParagraph *)> &Apply, bool Undo)
{
    CollectSelParas();
    if (Undo && FCaretPos && FCaretPos->UndoStack())
        FCaretPos->UndoStack()->UndoParaAttr(FSelParas);
    for (TMyFormTextParagraph *para : FSelParas)
        Apply(para);
    Reformat();
    FinishChange();
}

void TMyFormEditRange::SetFontName(const QString &Value)
{
    // Capturing by reference is enough in these setters, because the callback has run by the time
    // ApplyToParts returns.
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetFontName(Value); });
}

void TMyFormEditRange::SetFontSize(float Value)
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetFontSize(Value); });
}

void TMyFormEditRange::SetFontBold(TBoolState Value)
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetBold(Value); });
}

void TMyFormEditRange::SetFontItalic(TBoolState Value)
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetItalic(Value); });
}

void TMyFormEditRange::SetUppercase(bool Value)
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetUppercase(Value); });
}

void TMyFormEditRange::SetSmallcaps(bool Value)
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetSmallCaps(Value); });
}

void TMyFormEditRange::SetUnderline(TMyFormTextUnderline Value)
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetUnderline(Value); });
}

void TMyFormEditRange::SetUnderWord(bool Value)
{
    // With this set, drawing underlines the sub-parts one by one and leaves the gaps between them
    // free.
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetUnderWord(Value); });
}

void TMyFormEditRange::SetUnderColor(uint32_t Value)
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetUnderColor(Value); });
}

void TMyFormEditRange::SetFontColor(uint32_t Value)
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetFontColor(Value); });
}

void TMyFormEditRange::SetBackColor(uint32_t Value)
{
    // A value of 0 takes the background away, as drawing fills just the parts whose colour is not
    // 0.
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetBackColor(Value); });
}

void TMyFormEditRange::SetTextAttribute(const TMyFormTextAttributes *Attribute)
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetAttribute(Attribute); });
}

void TMyFormEditRange::SetTextDefault()
{
    ApplyToParts([&](TMyFormTextPart *Part) { Part->SetDefault(); });
}

void TMyFormEditRange::SetJustification(TBTJustification Value)
{
    // The one paragraph setter that asks for an undo record; the following ones pass false.
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetJustification(Value); }, true);
}

void TMyFormEditRange::SetMarginTop(float Value)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetMarginTop(Value); }, false);
}

void TMyFormEditRange::SetMarginBottom(float Value)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetMarginBottom(Value); }, false);
}

void TMyFormEditRange::SetIndentFirst(float Value)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetIndentFirst(Value); }, false);
}

void TMyFormEditRange::SetIndentLeft(float Value)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetIndentLeft(Value); }, false);
}

void TMyFormEditRange::SetIndentRight(float Value)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetIndentRight(Value); }, false);
}

void TMyFormEditRange::SetLineDistance(TMyFormTextLineDistance Value)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetLineDistance(Value); }, false);
}

void TMyFormEditRange::SetProportional(float Value)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetProportional(Value); }, false);
}

void TMyFormEditRange::SetMinLineHeight(float Value)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetMinLineHeight(Value); }, false);
}

void TMyFormEditRange::SetLeading(float Value)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetLeading(Value); }, false);
}

void TMyFormEditRange::SetParaBackColor(uint32_t Value)
{
    // As with parts, 0 means that no background is painted, and the outline test for light text
    // then falls back to the text colour alone.
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetBackColor(Value); }, false);
}

void TMyFormEditRange::SetParaAttribute(const TMyFormParaAttributes *Attribute)
{
    ApplyToParas([&](TMyFormTextParagraph *Para) { Para->SetAttribute(Attribute); }, false);
}

// Places in a formatted text and the structural edits of parts, paragraphs and the text.

#include "MyFormText.h"

#include "Filer.h"

#include <algorithm>

namespace {

// The emptiness test comes first because back() needs at least one character.
bool IsSpaceEnd(const QString &Text)
{
    return !Text.isEmpty() && Text.back() == u' ';
}

// The part's remaining text lost its end: a trailing blank becomes its terminator.
void CloseAfterCut(TMyFormTextPart *Part)
{
    // "one " becomes "one" with mfttSpace. Any other ending gets mfttNone, whatever terminator the
    // part had, because that terminator lay behind the cut.
    if (IsSpaceEnd(Part->Text())) {
        Part->SetText(Part->Text().chopped(1));
        Part->SetTerminator(mfttSpace);
    } else {
        Part->SetTerminator(mfttNone);
    }
}

} // namespace

// ---- Positions ----

TMyFormTextPos::TMyFormTextPos(TMyFormText *FormText) : FFormText(FormText) {}

void TMyFormTextPos::UpdatePosition(bool /*UpdatePos*/, bool /*Shift*/)
{
    UpdateCurrentPos();
}

// FParagraph is a cached lookup of FParaIdx, so it has to be renewed after paragraphs are added or
// removed. It becomes null without a text or with an index outside 0 to ParaCount() - 1.
void TMyFormTextPos::UpdateCurrentPos()
{
    FParagraph = FFormText && FParaIdx >= 0 && FParaIdx < FFormText->ParaCount()
                     ? FFormText->GetPara(FParaIdx)
                     : nullptr;
}

void TMyFormTextPos::SetParaIdx(int32_t Value)
{
    FParaIdx = Value;
    UpdateCurrentPos();
}

// On entry CharIdx counts from the paragraph's start, on return from the start of part PartIdx.
// The comparison is strict, so a boundary belongs to the end of the earlier part: with part
// lengths 5 and 4, offset 5 gives part 0, character 5, and offset 6 gives part 1, character 1.
bool TMyFormTextPos::FindPart(int32_t &CharIdx, int32_t &PartIdx) const
{
    PartIdx = 0;
    if (!FParagraph || FParagraph->PartsCount() == 0)
        return false;
    const int32_t last = FParagraph->PartsCount() - 1;
    while (PartIdx < last && CharIdx > FParagraph->GetPart(PartIdx)->GetTextLength()) {
        CharIdx -= FParagraph->GetPart(PartIdx)->GetTextLength();
        ++PartIdx;
    }
    if (PartIdx < last)
        return true;
    // The loop stops at the last part with whatever offset is left, so only here can the place lie
    // beyond the paragraph.
    return CharIdx <= FParagraph->GetPart(last)->CharCount();
}

// Continues from the part and the relative CharIdx that FindPart left. PartIdx is an output as
// well, since FNextPart can move the place on to the next part.
bool TMyFormTextPos::FindSubPart(int32_t &CharIdx, int32_t &PartIdx, int32_t &SubPartIdx) const
{
    SubPartIdx = 0;
    if (!FParagraph || PartIdx < 0 || PartIdx >= FParagraph->PartsCount())
        return false;
    const TMyFormTextPart *part = FParagraph->GetPart(PartIdx);
    const int32_t count = part->SubPartsCount();
    if (count == 0)
        return false;
    while (SubPartIdx < count && CharIdx > part->GetSubPart(SubPartIdx)->GetTextLength()) {
        CharIdx -= part->GetSubPart(SubPartIdx)->GetTextLength();
        ++SubPartIdx;
    }
    const bool lastPart = PartIdx == FParagraph->PartsCount() - 1;
    if (SubPartIdx < count) {
        // With FNextPart set, the end of a part is read as the start of the following one. The
        // last part is excluded because nothing follows it.
        if (FNextPart && SubPartIdx == count - 1 && !lastPart &&
            CharIdx == part->GetSubPart(SubPartIdx)->GetTextLength()) {
            ++PartIdx;
            SubPartIdx = 0;
            CharIdx = 0;
        }
        return true;
    }
    // CharIdx is now only the excess behind all sub-parts. In the last part, an excess below the
    // last sub-part's length is pulled back to that sub-part's end: with one sub-part of length 5,
    // an incoming 6 leaves 1 and becomes 5.
    SubPartIdx = count - 1;
    const int32_t length = part->GetSubPart(SubPartIdx)->GetTextLength();
    if (lastPart && CharIdx < length) {
        CharIdx = length;
        return true;
    }
    return false;
}

bool TMyFormTextPos::GetIndexes(int32_t &PartIdx, int32_t &SubPartIdx, bool NextPartFlag,
                                int32_t &CharIdx) const
{
    CharIdx = FCharIdx;
    PartIdx = 0;
    SubPartIdx = 0;
    const bool partFound = FindPart(CharIdx, PartIdx);
    // FindSubPart stands on the left of && so that it runs and fills the indexes even when
    // FindPart failed.
    const bool found = FindSubPart(CharIdx, PartIdx, SubPartIdx) && partFound;
    // NextPartFlag asks for the same step as FNextPart, but for this call only. IsBehindPart
    // refuses the last part, so the increment stays inside the paragraph.
    if (NextPartFlag && IsBehindPart(PartIdx, SubPartIdx, CharIdx)) {
        ++PartIdx;
        SubPartIdx = 0;
        CharIdx = 0;
    }
    return found;
}

bool TMyFormTextPos::IsBehindPart(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx) const
{
    if (!FParagraph || PartIdx < 0 || PartIdx >= FParagraph->PartsCount() - 1)
        return false;
    const TMyFormTextPart *part = FParagraph->GetPart(PartIdx);
    return part->SubPartsCount() > 0 && SubPartIdx == part->SubPartsCount() - 1 &&
           CharIdx == part->GetSubPart(SubPartIdx)->GetTextLength();
}

// 0 means the first part as well as a failed lookup; GetIndexes tells the two apart.
int32_t TMyFormTextPos::PartIdx() const
{
    int32_t p = 0, s = 0, c = 0;
    return GetIndexes(p, s, false, c) ? p : 0;
}

int32_t TMyFormTextPos::SubPartIdx() const
{
    int32_t p = 0, s = 0, c = 0;
    return GetIndexes(p, s, false, c) ? s : 0;
}

int32_t TMyFormTextPos::CharIdx() const
{
    int32_t p = 0, s = 0, c = 0;
    return GetIndexes(p, s, false, c) ? c : 0;
}

TMyFormTextPart *TMyFormTextPos::TextPart() const
{
    if (!FParagraph || FParagraph->PartsCount() == 0)
        return nullptr;
    return FParagraph->GetPart(std::clamp(PartIdx(), 0, FParagraph->PartsCount() - 1));
}

// A place that cannot be found falls back to the first sub-part of the first part. A part without
// sub-parts gives null.
TMyFormTextSubPart *TMyFormTextPos::TextSubPart() const
{
    if (!FParagraph || FParagraph->PartsCount() == 0)
        return nullptr;
    int32_t p = 0, s = 0, c = 0;
    const TMyFormTextPart *part = FParagraph->GetPart(0);
    if (GetIndexes(p, s, false, c))
        part = FParagraph->GetPart(p);
    else
        s = 0;
    return s < part->SubPartsCount() ? part->GetSubPart(s) : nullptr;
}

// Only the two indexes count, not the text or FNextPart, so the comparison has a meaning only for
// positions in one text.
bool TMyFormTextPos::IsEqual(const TMyFormTextPos *Pos) const
{
    return FParaIdx == Pos->FParaIdx && FCharIdx == Pos->FCharIdx;
}

bool TMyFormTextPos::IsLessThen(const TMyFormTextPos *Pos) const
{
    return FParaIdx < Pos->FParaIdx || (FParaIdx == Pos->FParaIdx && FCharIdx < Pos->FCharIdx);
}

// Derived from IsLessThen with the sides swapped, so one ordering, paragraph first and then
// offset, serves all the comparisons.
bool TMyFormTextPos::IsLessOrEqual(const TMyFormTextPos *Pos) const
{
    return !Pos->IsLessThen(this);
}

bool TMyFormTextPos::IsGreaterThen(const TMyFormTextPos *Pos) const
{
    return Pos->IsLessThen(this);
}

// FNextPart is not copied: this position keeps its own reading of part boundaries.
void TMyFormTextPos::MoveToPos(const TMyFormTextPos *CaretPos)
{
    FFormText = CaretPos->FFormText;
    FParagraph = CaretPos->FParagraph;
    FParaIdx = CaretPos->FParaIdx;
    FCharIdx = CaretPos->FCharIdx;
}

// The reverse of GetIndexes: adds up the lengths before the place. With parts of 5 and 4, part 1,
// sub-part 0 and character 2 give 7. A PartIdx at or above the part count adds every part and no
// sub-parts.
void TMyFormTextPos::SetNewPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx, bool NextPart)
{
    int32_t offset = 0;
    if (FParagraph) {
        const int32_t parts = std::min(PartIdx, FParagraph->PartsCount());
        for (int32_t i = 0; i < parts; ++i)
            offset += FParagraph->GetPart(i)->GetTextLength();
        if (PartIdx >= 0 && PartIdx < FParagraph->PartsCount()) {
            const TMyFormTextPart *part = FParagraph->GetPart(PartIdx);
            const int32_t subs = std::min(SubPartIdx, part->SubPartsCount());
            for (int32_t i = 0; i < subs; ++i)
                offset += part->GetSubPart(i)->GetTextLength();
        }
    }
    FCharIdx = offset + CharIdx;
    FNextPart = NextPart;
}

void TMyFormTextPos::SetNewPos(TMyFormTextParagraph *Paragraph, int32_t PartIdx, int32_t SubPartIdx,
                               int32_t CharIdx, bool NextPart)
{
    // The paragraph is set first because the other SetNewPos measures the parts of FParagraph.
    // With null, FParaIdx keeps its value and the offset is just CharIdx.
    FParagraph = Paragraph;
    if (Paragraph)
        FParaIdx = Paragraph->GetParaIdx();
    SetNewPos(PartIdx, SubPartIdx, CharIdx, NextPart);
}

// UndoRead expects these two integers in this order.
void TMyFormTextPos::UndoWrite(TWriter &Writer) const
{
    Writer.WriteInteger(FParaIdx);
    Writer.WriteInteger(FCharIdx);
}

void TMyFormTextPos::UndoRead(TReader &Reader)
{
    FParaIdx = Reader.ReadInteger();
    FCharIdx = Reader.ReadInteger();
    // Only indexes are stored, so the paragraph is looked up in the text as it stands at this
    // moment.
    UpdateCurrentPos();
}

// ---- Parts ----

int32_t TMyFormTextPart::CurrentIndex(int32_t SubPartIdx, int32_t CharIdx) const
{
    // The result is a 1-based index into the text, the form DeleteChars works with. An empty part
    // gives 0, unless its blank terminator offers a place before it (1) or behind it (2).
    if (FText.isEmpty())
        return FTerminator == mfttSpace ? CharIdx + 1 : 0;
    int32_t index = 0;
    const int32_t subs = std::min(SubPartIdx, SubPartsCount());
    for (int32_t i = 0; i < subs; ++i)
        index += GetSubPart(i)->GetTextLength();
    // With sub-part lengths 4 and 3, sub-part 1 and character 2 give 4 + 2 + 1 = 7.
    return index + CharIdx + 1;
}

TMyFormTextPart::TMyFormTextPart(TMyFormTextParagraph *Parent, TMyFormTextPart *Source, int32_t SubPartIdx,
                                 int32_t CharIdx)
    : TMyFormTextPart(Parent, Source)
{
    // The number of characters before the cut. "one two" cut at 4 gives the new part "two", while
    // the source's "one " closes as "one" with mfttSpace.
    const int32_t index = Source->CurrentIndex(SubPartIdx, CharIdx) - 1;
    if (index > Source->FText.size()) {
        // Behind the part's own terminator: the part stays whole and the tail is empty.
        FTerminator = mfttNone;
        return;
    }
    // An empty part without a blank terminator yields -1 here, which is raised to 0.
    const auto at = static_cast<qsizetype>(std::max(0, index));
    // The tail is taken before the source's text is shortened; the other order would lose it.
    FText = Source->FText.mid(at);
    Source->FText = Source->FText.left(at);
    CloseAfterCut(Source);
}

// Index is 1-based and names the character that Ch goes in front of; an index above
// GetTextLength() appends.
void TMyFormTextPart::InsertChar(int32_t Index, QChar Ch)
{
    if (FText.isEmpty() && FTerminator == mfttNone && Ch == u' ') {
        FTerminator = mfttSpace;
        return;
    }
    if (Index > GetTextLength()) {
        if (Ch == u' ') {
            if (FTerminator == mfttNone)
                FTerminator = mfttSpace;
            else
                FText += Ch;
        } else if (FTerminator == mfttSpace) {
            // The blank terminator would now stand inside the text, so it is written out first:
            // "ab" with mfttSpace plus "c" becomes "ab c" with mfttNone.
            FText += u' ';
            FText += Ch;
            FTerminator = mfttNone;
        } else {
            FText += Ch;
        }
        return;
    }
    FText.insert(std::clamp<qsizetype>(Index - 1, 0, FText.size()), Ch);
}

void TMyFormTextPart::DeleteChar(int32_t Index)
{
    // An index on the terminator or outside the text changes nothing.
    if (Index >= 1 && Index <= FText.size())
        FText.remove(Index - 1, 1);
}

// Removes from IdxS up to but not including IdxE, both 1-based: 2 and 4 turn "abcdef" into "adef".
void TMyFormTextPart::DeleteChars(int32_t IdxS, int32_t IdxE)
{
    const qsizetype from = std::clamp<qsizetype>(IdxS - 1, 0, FText.size());
    // Such a range reaches over the terminator too. Only a blank is removed; a return or a
    // paragraph end survives.
    if (IdxE > FText.size() + 1) {
        FText = FText.left(from);
        if (FTerminator == mfttSpace)
            FTerminator = mfttNone;
        return;
    }
    const qsizetype to = std::clamp<qsizetype>(IdxE - 1, from, FText.size());
    FText.remove(from, to - from);
}

// This part's own terminator ends up in the middle, so a blank or return becomes a real character,
// and the other part's terminator takes its place. TextPart loses its sub-parts but stays with the
// caller to dispose of.
void TMyFormTextPart::Append(TMyFormTextPart *TextPart)
{
    for (auto &s : TextPart->FSubParts) {
        s->SetParent(this);
        FSubParts.push_back(std::move(s));
    }
    TextPart->FSubParts.clear();
    if (FTerminator == mfttSpace)
        FText += u' ';
    else if (FTerminator == mfttReturn)
        FText += u'\r';
    FText += TextPart->FText;
    FTerminator = TextPart->FTerminator;
}

// ---- Paragraphs ----

TMyFormTextParagraph::TMyFormTextParagraph(TMyFormTextParagraph *Source, int32_t PartIdx, int32_t SubPartIdx,
                                           int32_t CharIdx)
    : FParent(Source->FParent)
{
    AssignAttributes(Source);
    // Even an empty source gives two paragraphs that each hold one part with the paragraph end.
    if (Source->PartsCount() == 0) {
        AddPart(std::make_unique<TMyFormTextPart>(this, mfttParaEnd));
        Source->AddPart(std::make_unique<TMyFormTextPart>(Source, mfttParaEnd));
        return;
    }
    PartIdx = std::clamp(PartIdx, 0, Source->PartsCount() - 1);
    TMyFormTextPart *at = Source->GetPart(PartIdx);
    int32_t moveFrom = PartIdx + 1;
    if (at->IsPlaceholder()) {
        // A placeholder is not cut: it goes with the tail when the place is before it.
        if (CharIdx == 0 && SubPartIdx == 0)
            moveFrom = PartIdx;
    } else {
        AddPart(std::make_unique<TMyFormTextPart>(this, at, SubPartIdx, CharIdx));
        // Replaces the terminator that the cut chose, since this part now closes the source
        // paragraph.
        at->SetTerminator(mfttParaEnd);
    }
    // The index stays fixed because each TakePart shifts the following parts down by one.
    while (Source->PartsCount() > moveFrom)
        AddPart(Source->TakePart(moveFrom));
    // The placeholder may belong to the new paragraph by now, but only its owner changed, so it
    // still serves as the pattern for the source's closing part.
    if (at->IsPlaceholder()) {
        auto end = std::make_unique<TMyFormTextPart>(Source, at);
        end->SetText(QString());
        end->SetTerminator(mfttParaEnd);
        Source->AddPart(std::move(end));
    }
    if (FParts.empty() || FParts.back()->IsPlaceholder()) {
        auto end = std::make_unique<TMyFormTextPart>(this, at);
        end->SetText(QString());
        end->SetTerminator(mfttParaEnd);
        AddPart(std::move(end));
    }
    Source->FLines.Clear();
}

void TMyFormTextParagraph::Append(TMyFormTextParagraph *Paragraph)
{
    FLines.Clear();
    Paragraph->FLines.Clear();
    if (!FParts.empty()) {
        TMyFormTextPart *last = FParts.back().get();
        // Depends on the order of the enumerators: everything above mfttSpace is cleared, because
        // the paragraph no longer ends here.
        if (last->Terminator() > mfttSpace)
            last->SetTerminator(mfttNone);
        if (!Paragraph->FParts.empty()) {
            TMyFormTextPart *first = Paragraph->FParts.front().get();
            last->UpdateFont();
            first->UpdateFont();
            // Equal parts on both sides of the seam become one. The absorbed part is then taken
            // out and dropped, so the loop below does not add its text twice.
            if (last->HasSameAttributes(first)) {
                last->Append(first);
                Paragraph->TakePart(0);
            }
        }
    }
    while (Paragraph->PartsCount() > 0)
        AddPart(Paragraph->TakePart(0));
}

void TMyFormTextParagraph::ReduceTextParts()
{
    FLines.Clear();
    for (auto &part : FParts)
        part->UpdateFont();
    // Runs backwards so that a deletion never shifts parts still to be visited and a merged part
    // is ready for its left neighbour: "a", "b", "c" with equal attributes become "bc", then
    // "abc". Starting at the last but one keeps an empty last part from being deleted for its
    // emptiness.
    for (int32_t i = PartsCount() - 2; i >= 0; --i) {
        TMyFormTextPart *part = GetPart(i);
        TMyFormTextPart *next = GetPart(i + 1);
        if (part->Terminator() == mfttNone && part->Text().isEmpty() && !part->IsPlaceholder()) {
            DeletePart(i);
        } else if (part->HasSameAttributes(next)) {
            QString text = part->Text();
            if (part->Terminator() == mfttSpace)
                text += u' ';
            else if (part->Terminator() == mfttReturn)
                text += u'\r';
            part->SetText(text + next->Text(), next->Terminator());
            DeletePart(i + 1);
        }
    }
}

void TMyFormTextParagraph::DeleteTextPart(int32_t Index)
{
    // Index 0 is refused, so the first part stays.
    if (Index > 0 && Index < PartsCount())
        DeletePart(Index);
}

void TMyFormTextParagraph::InsertAfterPart(int32_t &PartIdx, int32_t &SubPartIdx, int32_t &CharIdx)
{
    if (PartIdx < 0 || PartIdx >= PartsCount())
        return;
    TMyFormTextPart *part = GetPart(PartIdx);
    if (part->IsPlaceholder()) {
        // Before a placeholder the tail is the placeholder itself.
        if (SubPartIdx > 0 || CharIdx > 0) {
            ++PartIdx;
            if (PartIdx >= PartsCount()) {
                auto end = std::make_unique<TMyFormTextPart>(this, part);
                end->SetText(QString());
                end->SetTerminator(mfttParaEnd);
                AddPart(std::move(end));
            }
        }
        SubPartIdx = 0;
        CharIdx = 0;
        return;
    }
    // The tail of the cut becomes a part of its own, and the returned indexes name its start,
    // where new content can be inserted.
    InsertPart(PartIdx + 1, std::make_unique<TMyFormTextPart>(this, part, SubPartIdx, CharIdx));
    ++PartIdx;
    SubPartIdx = 0;
    CharIdx = 0;
}

void TMyFormTextParagraph::InsertBeforePart(int32_t &PartIdx, int32_t &SubPartIdx, int32_t &CharIdx)
{
    if (PartIdx < 0 || PartIdx >= PartsCount())
        return;
    const TMyFormTextPart *part = GetPart(PartIdx);
    const int32_t last = part->SubPartsCount() - 1;
    // At the part's end no cut is needed. The returned PartIdx can then equal PartsCount(), which
    // means appending.
    if (last < 0 || SubPartIdx > last ||
        (SubPartIdx == last && CharIdx >= part->GetSubPart(last)->GetTextLength())) {
        ++PartIdx;
        SubPartIdx = 0;
        CharIdx = 0;
        return;
    }
    if (SubPartIdx == 0 && CharIdx == 0)
        return;
    InsertAfterPart(PartIdx, SubPartIdx, CharIdx);
    if (FParent)
        FParent->FormatText();
}

void TMyFormTextParagraph::DeleteRange(int32_t &FromPartIdx, int32_t FromTextIdx, int32_t ToPartIdx,
                                       int32_t ToTextIdx)
{
    FLines.Clear();
    const int32_t count = PartsCount();
    // A range with both ends in one part is not handled here and leaves the parts unchanged.
    if (FromPartIdx < 0 || ToPartIdx >= count || FromPartIdx >= ToPartIdx)
        return;
    // Parts are only marked at first, because deleting them at once would shift the indexes still
    // in use.
    std::vector<bool> drop(static_cast<size_t>(count), false);
    TMyFormTextPart *from = GetPart(FromPartIdx);
    TMyFormTextPart *to = GetPart(ToPartIdx);
    // The start part keeps its text before the range; its end lies in the range.
    if (from->IsPlaceholder()) {
        drop[static_cast<size_t>(FromPartIdx)] = FromTextIdx <= 1;
    } else {
        // FromTextIdx is 1-based: 5 on "abc def" keeps "abc ", which closes as "abc" with
        // mfttSpace.
        from->SetText(from->Text().left(std::max(0, FromTextIdx - 1)));
        CloseAfterCut(from);
        drop[static_cast<size_t>(FromPartIdx)] = from->Text().isEmpty() && from->Terminator() == mfttNone;
    }
    for (int32_t i = FromPartIdx + 1; i < ToPartIdx; ++i)
        drop[static_cast<size_t>(i)] = true;
    // The end part keeps its text from the range's end on, and always its own terminator.
    if (to->IsPlaceholder()) {
        drop[static_cast<size_t>(ToPartIdx)] = ToTextIdx > 1;
    } else {
        // ToTextIdx 3 on "hello" leaves "llo".
        to->SetText(to->Text().mid(std::clamp(ToTextIdx - 1, 0, static_cast<int32_t>(to->Text().size()))));
        drop[static_cast<size_t>(ToPartIdx)] = to->Text().isEmpty() && to->Terminator() == mfttNone;
    }
    bool fromDropped = drop[static_cast<size_t>(FromPartIdx)];
    // Deletes from the back so the marks keep matching, and leaves one part even if all are
    // marked.
    for (int32_t i = count - 1; i >= 0; --i)
        if (drop[static_cast<size_t>(i)] && PartsCount() > 1)
            DeletePart(i);
    // The start part is gone, so the caller gets the part before it.
    if (fromDropped && FromPartIdx > 0)
        --FromPartIdx;
    FromPartIdx = std::clamp(FromPartIdx, 0, PartsCount() - 1);
}

void TMyFormTextParagraph::SeparateTextPart(int32_t &PartIdx, int32_t &SubPartIdx)
{
    if (PartIdx < 0 || PartIdx >= PartsCount())
        return;
    TMyFormTextPart *part = GetPart(PartIdx);
    if (part->IsPlaceholder() || SubPartIdx < 0 || SubPartIdx >= part->SubPartsCount())
        return;
    // Read before the first cut, which changes the part this length comes from.
    const int32_t length = part->GetSubPart(SubPartIdx)->GetTextLength();
    int32_t s = SubPartIdx;
    int32_t c = 0;
    if (SubPartIdx > 0) {
        InsertAfterPart(PartIdx, s, c);
        if (FParent)
            FParent->FormatText();
    }
    // A copy takes the second cut's index, so PartIdx stays on the separated part. With sub-parts
    // "one ", "two " and "three", SubPartIdx 1 ends with PartIdx raised by one, on "two".
    int32_t p = PartIdx;
    s = 0;
    c = length;
    InsertAfterPart(p, s, c);
    SubPartIdx = 0;
}

// ---- Text ----

void TMyFormText::DeleteRange(const TMyFormTextPos *FromPos, const TMyFormTextPos *ToPos)
{
    const int32_t fromPara = FromPos->ParaIdx();
    const int32_t toPara = ToPos->ParaIdx();
    // Only ranges over at least two paragraphs are handled here.
    if (fromPara < 0 || toPara >= ParaCount() || fromPara >= toPara)
        return;
    TMyFormTextParagraph *p1 = GetPara(fromPara);
    TMyFormTextParagraph *p2 = GetPara(toPara);
    int32_t fp = 0, fs = 0, fc = 0;
    int32_t tp = 0, ts = 0, tc = 0;
    // A start on a part boundary moves to the next part, while an end on one stays with the
    // earlier part. Both text indexes are worked out before either paragraph changes.
    FromPos->GetIndexes(fp, fs, true, fc);
    ToPos->GetIndexes(tp, ts, false, tc);
    const int32_t fi = fp < p1->PartsCount() ? p1->GetPart(fp)->CurrentIndex(fs, fc) : 1;
    const int32_t ti = p2->GetPart(tp)->CurrentIndex(ts, tc);

    // The first paragraph keeps what lies before the start place.
    fp = std::min(fp, p1->PartsCount() - 1);
    while (p1->PartsCount() > fp + 1)
        p1->DeletePart(fp + 1);
    TMyFormTextPart *first = p1->GetPart(fp);
    if (first->IsPlaceholder()) {
        if (fi <= 1) {
            // The empty part is made before the placeholder is deleted, because it takes that
            // placeholder as its source.
            auto empty = std::make_unique<TMyFormTextPart>(p1, first);
            empty->SetText(QString());
            empty->SetTerminator(mfttNone);
            p1->DeletePart(fp);
            p1->AddPart(std::move(empty));
        }
    } else {
        first->SetText(first->Text().left(std::max(0, fi - 1)));
        CloseAfterCut(first);
    }
    // An emptied part goes only if others remain, so the first paragraph still has a part for
    // Append to join to.
    if (p1->PartsCount() > 1 && p1->GetPart(fp)->Text().isEmpty() &&
        p1->GetPart(fp)->Terminator() == mfttNone)
        p1->DeletePart(fp);
    p1->ReduceTextParts();

    // The last paragraph keeps what lies from the end place on; its end part stays.
    for (int32_t i = 0; i < tp; ++i)
        p2->DeletePart(0);
    TMyFormTextPart *last = p2->GetPart(0);
    if (last->IsPlaceholder()) {
        if (ti > 1)
            p2->DeletePart(0);
    } else {
        last->SetText(last->Text().mid(std::clamp(ti - 1, 0, static_cast<int32_t>(last->Text().size()))));
        if (last->Text().isEmpty() && last->Terminator() == mfttNone && p2->PartsCount() > 1)
            p2->DeletePart(0);
    }
    p2->ReduceTextParts();

    // The remains are joined before any paragraph is deleted. "Hello world" cut at 6 and "second
    // line" cut at 7 leave "Hello " and "line", joined as "Hello line".
    p1->Append(p2);
    // Backwards, so the lower indexes stay valid; the range covers the emptied last paragraph and
    // those between.
    for (int32_t i = toPara; i > fromPara; --i)
        DeletePara(i);
}

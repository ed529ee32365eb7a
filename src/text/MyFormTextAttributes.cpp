/*
 * Keeps one summary of character attributes and one of paragraph attributes for a selection and
 * turns changes to them into operations on the range. SetAttributes loads a summary from the first
 * part or paragraph, and AddAttributes then merges in each further one, so they have to be called
 * in that order. A setter ignores marker values and values equal to the current one; otherwise it
 * writes the field while an update is being collected, or calls the range at once. EndUpdate hands
 * a collected summary to the range as a single operation.
 */
#include "MyFormTextAttributes.h"

#include "MyFormTextRange.h"

#include <cmath>

namespace {

// Two infinities of the same sign count as equal, so two unset values do not look like a
// difference. NaN equals nothing, itself included, and therefore ends up as mixed.
bool SameFloat(float a, float b)
{
    return a == b || (std::isinf(a) && std::isinf(b) && (a > 0) == (b > 0));
}

} // namespace

// ---- Character summary ----

TMyFormTextAttributes::TMyFormTextAttributes(TMyFormEditRange *Parent) : FParent(Parent) {}

// An empty name is the marker for mixed fonts and cannot be set. Outside an update the field is
// not changed here; the new name goes to the range only.
void TMyFormTextAttributes::SetFontName(const QString &Value)
{
    if (Value.isEmpty() || Value == FFontName)
        return;
    if (FUpdating)
        FFontName = Value;
    else
        FParent->SetFontName(Value);
}

void TMyFormTextAttributes::SetFontSize(float Value)
{
    // Refuses NaN as well as MFTUnset. With a mixed size any finite value gets past the second
    // test, because infinity equals no finite number: choosing 12 then applies 12 to the whole
    // range.
    if (!std::isfinite(Value) || Value == FFontSize)
        return;
    if (FUpdating)
        FFontSize = Value;
    else
        FParent->SetFontSize(Value);
}

void TMyFormTextAttributes::SetBold(TBoolState Value)
{
    // While the field is bsIndefinite, both bsTrue and bsFalse differ from it, so a mixed
    // selection can be made uniform either way.
    if (Value == bsIndefinite || Value == FBold)
        return;
    if (FUpdating)
        FBold = Value;
    else
        FParent->SetFontBold(Value);
}

void TMyFormTextAttributes::SetItalic(TBoolState Value)
{
    if (Value == bsIndefinite || Value == FItalic)
        return;
    if (FUpdating)
        FItalic = Value;
    else
        FParent->SetFontItalic(Value);
}

void TMyFormTextAttributes::SetUppercase(TBoolState Value)
{
    if (Value == bsIndefinite || Value == FUppercase)
        return;
    if (FUpdating)
        FUppercase = Value;
    else
        FParent->SetUppercase(Value == bsTrue);
}

void TMyFormTextAttributes::SetSmallCaps(TBoolState Value)
{
    if (Value == bsIndefinite || Value == FSmallCaps)
        return;
    if (FUpdating)
        FSmallCaps = Value;
    else
        FParent->SetSmallcaps(Value == bsTrue);
}

void TMyFormTextAttributes::SetUnderline(TMyFormTextUnderline Value)
{
    if (Value == mftuDifferent || Value == FUnderline)
        return;
    if (FUpdating)
        FUnderline = Value;
    else
        FParent->SetUnderline(Value);
}

void TMyFormTextAttributes::SetUnderWord(TBoolState Value)
{
    if (Value == bsIndefinite || Value == FUnderWord)
        return;
    if (FUpdating)
        FUnderWord = Value;
    else
        FParent->SetUnderWord(Value == bsTrue);
}

void TMyFormTextAttributes::SetUnderColor(uint32_t Value)
{
    // Only this exact number is refused. Opaque white, 0xFFFFFFFF, has another alpha and passes.
    if (Value == MFTColorDifferent || Value == FUnderColor)
        return;
    if (FUpdating)
        FUnderColor = Value;
    else
        FParent->SetUnderColor(Value);
}

void TMyFormTextAttributes::SetFontColor(uint32_t Value)
{
    if (Value == MFTColorDifferent || Value == FFontColor)
        return;
    if (FUpdating)
        FFontColor = Value;
    else
        FParent->SetFontColor(Value);
}

void TMyFormTextAttributes::SetBackColor(uint32_t Value)
{
    // Zero, the fully transparent value, is not the marker and passes, so a background can be
    // removed this way.
    if (Value == MFTColorDifferent || Value == FBackColor)
        return;
    if (FUpdating)
        FBackColor = Value;
    else
        FParent->SetBackColor(Value);
}

void TMyFormTextAttributes::EndUpdate()
{
    if (FUpdating) {
        // Cleared before the call, so a setter reached while the range works acts directly instead
        // of writing into the summary being applied. Without a running update the whole call does
        // nothing.
        FUpdating = false;
        FParent->SetTextAttribute(this);
    }
    FUpdating = false;
}

void TMyFormTextAttributes::SetDefault()
{
    // Acts at once even while an update is being collected, and leaves the collected fields and
    // the flag as they are.
    FParent->SetTextDefault();
}

void TMyFormTextAttributes::SetAttributes(const TMyFormTextPart *TextPart)
{
    // Loading drops a running update: values collected so far are overwritten and a later
    // EndUpdate applies nothing.
    FUpdating = false;
    // Font name, size, bold, italic and font colour use the effective values, so a part that
    // relies on defaults and one that sets the same values itself look alike in the summary.
    FFontName = TextPart->AktFontName();
    FFontSize = TextPart->AktFontSize();
    FBold = TextPart->AktBold() ? bsTrue : bsFalse;
    FItalic = TextPart->AktItalic() ? bsTrue : bsFalse;
    FFontColor = TextPart->AktFontColor();
    FUppercase = TextPart->Uppercase() ? bsTrue : bsFalse;
    FSmallCaps = TextPart->SmallCaps() ? bsTrue : bsFalse;
    FUnderline = TextPart->Underline();
    FUnderWord = TextPart->UnderWord() ? bsTrue : bsFalse;
    FUnderColor = TextPart->UnderColor();
    FBackColor = TextPart->BackColor();
}

void TMyFormTextAttributes::AddAttributes(const TMyFormTextPart *TextPart)
{
    // Once mixed, a flag stays mixed: bsTrue merged with false gives bsIndefinite, and a later
    // true differs from bsIndefinite and sets it again.
    auto merge = [](TBoolState &Field, bool Value) {
        if (Field != (Value ? bsTrue : bsFalse))
            Field = bsIndefinite;
    };
    // A cleared name differs from any real one, so further parts cannot bring a name back.
    if (FFontName != TextPart->AktFontName())
        FFontName.clear();
    if (!SameFloat(FFontSize, TextPart->AktFontSize()))
        FFontSize = MFTUnset;
    merge(FBold, TextPart->AktBold());
    merge(FItalic, TextPart->AktItalic());
    merge(FUppercase, TextPart->Uppercase());
    merge(FSmallCaps, TextPart->SmallCaps());
    merge(FUnderWord, TextPart->UnderWord());
    if (FUnderline != TextPart->Underline())
        FUnderline = mftuDifferent;
    FUnderColor = TextPart->UnderColor();
    FFontColor = TextPart->AktFontColor();
    FBackColor = TextPart->BackColor();
}

// ---- Paragraph summary ----

TMyFormParaAttributes::TMyFormParaAttributes(TMyFormEditRange *Parent) : FParent(Parent) {}

// Shared by all float settings: Field is the summary's own value, Operation the range method for
// the same setting. With Field at 20 a Value of 30 is stored during an update and otherwise passed
// to Operation; another 20 does nothing.
void TMyFormParaAttributes::SetFloat(float &Field, float Value, void (TMyFormEditRange::*Operation)(float))
{
    if (!std::isfinite(Value) || Value == Field)
        return;
    if (FUpdating)
        Field = Value;
    else
        (FParent->*Operation)(Value);
}

void TMyFormParaAttributes::SetJustification(TBTJustification Value)
{
    // btjustHard serves as the marker for mixed justification in this summary, so it cannot be
    // chosen as a setting.
    if (Value == btjustHard || Value == FJustification)
        return;
    if (FUpdating)
        FJustification = Value;
    else
        FParent->SetJustification(Value);
}

void TMyFormParaAttributes::SetMarginTop(float Value)
{
    // Field and range method have to name the same setting. The compiler cannot catch a mismatch,
    // since all these methods have the same signature.
    SetFloat(FMarginTop, Value, &TMyFormEditRange::SetMarginTop);
}

void TMyFormParaAttributes::SetMarginBottom(float Value)
{
    SetFloat(FMarginBottom, Value, &TMyFormEditRange::SetMarginBottom);
}

void TMyFormParaAttributes::SetIndentFirst(float Value)
{
    SetFloat(FIndentFirst, Value, &TMyFormEditRange::SetIndentFirst);
}

void TMyFormParaAttributes::SetIndentLeft(float Value)
{
    SetFloat(FIndentLeft, Value, &TMyFormEditRange::SetIndentLeft);
}

void TMyFormParaAttributes::SetIndentRight(float Value)
{
    SetFloat(FIndentRight, Value, &TMyFormEditRange::SetIndentRight);
}

void TMyFormParaAttributes::SetLineDistance(TMyFormTextLineDistance Value)
{
    if (Value == mftldDifferent || Value == FLineDistance)
        return;
    if (FUpdating)
        FLineDistance = Value;
    else
        FParent->SetLineDistance(Value);
}

void TMyFormParaAttributes::SetProportional(float Value)
{
    SetFloat(FProportional, Value, &TMyFormEditRange::SetProportional);
}

void TMyFormParaAttributes::SetMinLineHeight(float Value)
{
    SetFloat(FMinLineHeight, Value, &TMyFormEditRange::SetMinLineHeight);
}

void TMyFormParaAttributes::SetLeading(float Value)
{
    SetFloat(FLeading, Value, &TMyFormEditRange::SetLeading);
}

// Cannot go through SetFloat because colours are integers. It calls SetParaBackColor, as the
// range's SetBackColor belongs to the character background.
void TMyFormParaAttributes::SetBackColor(uint32_t Value)
{
    if (Value == MFTColorDifferent || Value == FBackColor)
        return;
    if (FUpdating)
        FBackColor = Value;
    else
        FParent->SetParaBackColor(Value);
}

void TMyFormParaAttributes::EndUpdate()
{
    if (FUpdating) {
        // As in the character summary, the flag falls before the range is called, so setters
        // reached from there take the direct way.
        FUpdating = false;
        FParent->SetParaAttribute(this);
    }
    FUpdating = false;
}

void TMyFormParaAttributes::SetAttributes(const TMyFormTextParagraph *Para)
{
    // Ends a running update without applying it, since the fields now describe another paragraph.
    FUpdating = false;
    FJustification = Para->Justification();
    FMarginTop = Para->MarginTop();
    FMarginBottom = Para->MarginBottom();
    FIndentFirst = Para->IndentFirst();
    FIndentLeft = Para->IndentLeft();
    FIndentRight = Para->IndentRight();
    FLineDistance = Para->LineDistance();
    FProportional = Para->Proportional();
    FMinLineHeight = Para->MinLineHeight();
    FLeading = Para->Leading();
    FBackColor = Para->BackColor();
}

void TMyFormParaAttributes::AddAttributes(const TMyFormTextParagraph *Para)
{
    // Margins of 10 and 20 give MFTUnset; a third paragraph with 10 no longer matches infinity, so
    // the field stays unset.
    auto merge = [](float &Field, float Value) {
        if (!SameFloat(Field, Value))
            Field = MFTUnset;
    };
    // The marker holds through later paragraphs: left and right give btjustHard, and another left
    // still differs from it.
    if (FJustification != Para->Justification())
        FJustification = btjustHard;
    merge(FMarginTop, Para->MarginTop());
    merge(FMarginBottom, Para->MarginBottom());
    merge(FIndentFirst, Para->IndentFirst());
    merge(FIndentLeft, Para->IndentLeft());
    merge(FIndentRight, Para->IndentRight());
    if (FLineDistance != Para->LineDistance())
        FLineDistance = mftldDifferent;
    merge(FProportional, Para->Proportional());
    merge(FMinLineHeight, Para->MinLineHeight());
    merge(FLeading, Para->Leading());
    // A paragraph with opaque red and one with 0 give the marker, which no later ordinary colour
    // replaces.
    if (FBackColor != Para->BackColor())
        FBackColor = MFTColorDifferent;
}

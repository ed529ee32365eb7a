/*
 * Two caches of formatting values, one for characters and one for paragraphs, sit in front of an
 * edit range. Data comes in from const text parts or paragraphs through SetAttributes and
 * AddAttributes and is read back through the plain getters. The setters work the other way,
 * towards the range held in FParent. Setter calls between BeginUpdate and EndUpdate form one
 * batch, and FUpdating is the switch that the setters share for it.
 */
#pragma once

// Summaries of the character and paragraph attributes of a formatted text's selection. A value
// that the selected pieces do not share holds its "different" marker; setting a marker changes
// nothing. Without a batch every change goes to the edit range at once.

#include "Basics.h"
#include "MyFormText.h"

class TMyFormTextAttributes
{
public:
    explicit TMyFormTextAttributes(TMyFormEditRange *Parent);

    // Returns a reference to the cached member, so a caller that keeps the name across a later
    // change must copy it.
    const QString &FontName() const { return FFontName; }
    void SetFontName(const QString &Value);
    float FontSize() const { return FFontSize; }
    void SetFontSize(float Value);
    TBoolState Bold() const { return FBold; }
    void SetBold(TBoolState Value);
    TBoolState Italic() const { return FItalic; }
    void SetItalic(TBoolState Value);
    TBoolState Uppercase() const { return FUppercase; }
    void SetUppercase(TBoolState Value);
    TBoolState SmallCaps() const { return FSmallCaps; }
    void SetSmallCaps(TBoolState Value);
    TMyFormTextUnderline Underline() const { return FUnderline; }
    void SetUnderline(TMyFormTextUnderline Value);
    TBoolState UnderWord() const { return FUnderWord; }
    void SetUnderWord(TBoolState Value);
    uint32_t UnderColor() const { return FUnderColor; }
    void SetUnderColor(uint32_t Value);
    uint32_t FontColor() const { return FFontColor; }
    void SetFontColor(uint32_t Value);
    uint32_t BackColor() const { return FBackColor; }
    void SetBackColor(uint32_t Value);

    // The batch is a plain flag and not a counter, so two BeginUpdate calls in a row still make
    // one batch. Do not nest batches.
    void BeginUpdate() { FUpdating = true; }
    void EndUpdate();
    void SetDefault();
    void SetAttributes(const TMyFormTextPart *TextPart);
    void AddAttributes(const TMyFormTextPart *TextPart);

private:
    // Not owned: the class declares no destructor and never deletes the range, which must
    // therefore stay alive as long as setters can be called.
    TMyFormEditRange *FParent;
    QString FFontName;
    // From here down to FBackColor the start values are the "different" markers, so a new object
    // claims no common value before it has been filled from a text part.
    float FFontSize = MFTUnset;
    TBoolState FBold = bsIndefinite;
    TBoolState FItalic = bsIndefinite;
    TBoolState FUppercase = bsIndefinite;
    TBoolState FSmallCaps = bsIndefinite;
    TMyFormTextUnderline FUnderline = mftuDifferent;
    TBoolState FUnderWord = bsIndefinite;
    uint32_t FUnderColor = MFTColorDifferent;
    uint32_t FFontColor = MFTColorDifferent;
    uint32_t FBackColor = MFTColorDifferent;
    bool FUpdating = false;
};

class TMyFormParaAttributes
{
public:
    explicit TMyFormParaAttributes(TMyFormEditRange *Parent);

    TBTJustification Justification() const { return FJustification; }
    void SetJustification(TBTJustification Value);
    float MarginTop() const { return FMarginTop; }
    void SetMarginTop(float Value);
    float MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(float Value);
    float IndentFirst() const { return FIndentFirst; }
    void SetIndentFirst(float Value);
    float IndentLeft() const { return FIndentLeft; }
    void SetIndentLeft(float Value);
    float IndentRight() const { return FIndentRight; }
    void SetIndentRight(float Value);
    TMyFormTextLineDistance LineDistance() const { return FLineDistance; }
    void SetLineDistance(TMyFormTextLineDistance Value);
    float Proportional() const { return FProportional; }
    void SetProportional(float Value);
    float MinLineHeight() const { return FMinLineHeight; }
    void SetMinLineHeight(float Value);
    float Leading() const { return FLeading; }
    void SetLeading(float Value);
    uint32_t BackColor() const { return FBackColor; }
    void SetBackColor(uint32_t Value);

    void BeginUpdate() { FUpdating = true; }
    void EndUpdate();
    void SetAttributes(const TMyFormTextParagraph *Para);
    void AddAttributes(const TMyFormTextParagraph *Para);

private:
    // Stores the value in a batch, else hands it to the range; markers and equal values do nothing.
    void SetFloat(float &Field, float Value, void (TMyFormEditRange::*Operation)(float));

    // Held as a plain pointer and not owned, as in the character class. It has no start value
    // here, so the constructor has to set it.
    TMyFormEditRange *FParent;
    TBTJustification FJustification = btjustHard;
    float FMarginTop = MFTUnset;
    float FMarginBottom = MFTUnset;
    float FIndentFirst = MFTUnset;
    float FIndentLeft = MFTUnset;
    float FIndentRight = MFTUnset;
    TMyFormTextLineDistance FLineDistance = mftldDifferent;
    float FProportional = MFTUnset;
    float FMinLineHeight = MFTUnset;
    float FLeading = MFTUnset;
    uint32_t FBackColor = MFTColorDifferent;
    // Separate from the flag in the character class, so a batch on the paragraph values does not
    // hold back character changes.
    bool FUpdating = false;
};

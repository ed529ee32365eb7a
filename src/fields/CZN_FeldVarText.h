#pragma once

// The variable text: an area field holding a formatted text whose placeholders (»Vorname« …)
// show the values of the current company and person of the data source, so one layout prints a
// card for each person. Nothing is cached: every paint asks the data source again.
//
// Threads: the data source belongs to the main thread. The zoom thread paints a clone that
// FreezeForRendering gave the values of its placeholders, the show-values switch and its font
// on the main thread; such a clone never reads AktFirma, AktPerson or its card area.

#include "FeldFlaeche.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

class TFeldText;
class TFontInfo;
class TMyFormText;

class TFeldVarText : public TFeldFlaeche
{
public:
    TFeldVarText(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    // A data-bound text field turned into a variable text: same ID, place, size, line, fill and
    // font; its data-source text becomes the formatted text.
    explicit TFeldVarText(const TFeldText *FeldText);
    ~TFeldVarText() override;

    static std::unique_ptr<TFeldVarText> CreateClone(const TFeldVarText *Source);
    static std::unique_ptr<TFeldVarText> CreateCopy(const TFeldVarText *Source, float OffsetX, float OffsetY);

    QString GetTypName() const override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    QString GetText(int32_t AufnNr, bool Edit) const override;
    bool IsSpecial() const override;
    // With Shift the text block also moves to that edge or the middle.
    void MoveTop(bool Shift) override;
    void MoveVCenter(bool Shift) override;
    void MoveBottom(bool Shift) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    bool UseDatenquelle() const override;
    void FreezeForRendering() override;

    // Draws the text into Rect (about the field centre) less the inset.
    void PaintVarText(TMyGraphics &Graphics, const TGPRectF &Rect);

    TMyFormText *VarText() const { return FVarText.get(); }
    TFontInfo *DefinedFontInfo() const { return FFontInfo.get(); }
    // The card area's current font; the own font without an area.
    TFontInfo *ParentFontInfo() const;
    TFontInfo *TextFont() const;
    void SetTextFont(const TGPFontInfo *Value);
    bool UseParentFont() const { return FUseParentFont; }
    void SetUseParentFont(bool Value) { FUseParentFont = Value; }
    StringAlignment AlignmentV() const { return FAlignmentV; }
    void SetAlignmentV(StringAlignment Value) { FAlignmentV = Value; }
    // The rectangle the text was last drawn into.
    const TGPRectF &TextRect() const { return FTextRect; }
    // Values shown in place of the placeholders: the data source's, or the frozen ones.
    bool ShowsValues() const;

private:
    explicit TFeldVarText(const TFeldVarText *Source);
    void CreateParts();
    void CopyVarValues(const TFeldVarText *Source);
    QString VarRequest(const QString &VarName) const;

    std::unique_ptr<TFontInfo> FFontInfo;
    std::unique_ptr<TMyFormText> FVarText;
    bool FUseParentFont = false;
    StringAlignment FAlignmentV = StringAlignmentNear;
    TGPRectF FTextRect{};
    // Set on a zoom-thread clone only: the placeholder values and the switch of its clone time.
    std::optional<std::map<QString, QString>> FFrozenWerte;
    bool FFrozenShowValues = false;
};

// Replaces the text field Feld by its conversion at Feld's place in its layer and in the field
// list, under the same ID; Feld is freed. Answers the new field, nullptr (and changes nothing)
// for a field outside the field list or inside a group. Selection and undo are the caller's.
TFeldVarText *ReplaceFeldTextByVarText(TFeldText *Feld);

// Lets the field list make, clone and copy variable texts; called once at start-up.
void RegisterFeldVarText();

#pragma once

// An area field that carries a text: the text, its font (its own or its area's), its font
// effects and its layout, and the glyph outlines built from them. The base of the text field and
// of the form, shape and QR-code kinds.

#include "FeldFlaeche.h"

#include <QString>

#include <memory>

class TFontInfo;
class TGPTextCharPaths;
class TGPFontInfo;
class TSchriftInfo;
class TTextInfo;

class TFeldTextBasis : public TFeldFlaeche
{
public:
    ~TFeldTextBasis() override;

    static std::unique_ptr<TFeldTextBasis> CreateClone(const TFeldTextBasis *Source);
    static std::unique_ptr<TFeldTextBasis> CreateCopy(const TFeldTextBasis *Source, float OffsetX,
                                                      float OffsetY);

    // Own font, font switch, effects, text, inner distance, DrawText and layout; the glyphs are
    // dropped.
    void AssignText(const TFeldTextBasis *Source);

    void SetText(const QString &Value);
    const QString &Text() const { return FText; }
    void SetHorzAlignment(StringAlignment Alignment);

    // The glyph outlines into TextPath unless they exist or the text is blank. A form path is
    // taken by kinds whose text fills a form.
    void BuildTextChars(TMyGraphics &Graphics, const TGPGraphicsPath *FormPath);
    void BuildTextCharsRotated(TMyGraphics &Graphics, const TGPGraphicsPath *Path, float TxtRotate);

    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    bool CanEditTextPath() const override;
    // The stored text, whatever the record number.
    QString GetText(int32_t AufnNr, bool Edit) const override;
    void GetUsedFonts(GdiDC *Canvas) override;
    void ResetTextChars() override;
    void TakeRenderCaches(const TFeldBasis &Source) override;
    void UpdateUsedResources() override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void DrawFocusRect(bool Scaling) override;
    // Text-path editing; mouse positions are page points.
    void DrawEditTextPath(TMyGraphics &Graphics, float Scale, bool ShowText) override;
    bool EditTextPathMouseDown(const TGPPointF &MousePos, bool AddPoint, bool DelPoint) override;
    TCursor EditTextPathMouseMove(TGPPointF MousePos, bool AddPoint, bool DelPoint) override;
    void EditTextPathPointMove(const TGPPointF &MousePos) override;
    // Draws the text into the field rect and its inner rect (centre-relative).
    virtual void PaintText(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &InnerRect);

    TFontInfo *DefinedFontInfo() const { return FFontInfo.get(); }
    // The area's current font; the own font without an area.
    TFontInfo *ParentFontInfo() const;
    TFontInfo *TextFont() const;
    void SetTextFont(const TGPFontInfo *Value);
    bool UseParentFont() const { return FUseParentFont; }
    void SetUseParentFont(bool Value) { FUseParentFont = Value; }
    TSchriftInfo *SchriftInfo() const { return FSchriftInfo.get(); }
    TTextInfo *TextInfo() const { return FTextInfo.get(); }
    bool DrawText() const { return FDrawText; }
    void SetDrawText(bool Value) { FDrawText = Value; }
    const TGPRectF &TextRect() const { return FTextRect; }
    void SetTextRect(const TGPRectF &Value) { FTextRect = Value; }
    float TextAbstand() const { return FTextAbstand; }
    void SetTextAbstand(float Value) { FTextAbstand = Value; }
    // nullptr until the glyphs are built.
    const TGPGraphicsPath *TextPath() const { return FTextPath.get(); }
    TGPTextCharPaths *CharPaths() const { return FCharPaths.get(); }
    const TGPRectF &TextBounds() const { return FTextBounds; }

protected:
    TFeldTextBasis(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    explicit TFeldTextBasis(const TFeldTextBasis *Source);
    // The text part behind the area part.
    void ReadText(TReader &Reader);
    // Drops the glyph outlines and their characters only.
    void FreeTextChars();
    // Where the text is laid out at the field's current size, centre-relative: the inner
    // rectangle less the text distance here; kinds that lay their text out elsewhere say where.
    // The text path's handles are drawn and found on it.
    virtual TGPRectF EditTextRect();
    // The field's current box, centre-relative; a click may come before it was ever painted.
    TGPRectF EditBox() const;
    // A one-line vertical text is laid out one character per line.
    QString LayoutText(const QString &Text) const;

    int32_t FAktCtrlPoint = -2;
    std::unique_ptr<TFontInfo> FFontInfo;
    bool FUseParentFont = true;
    std::unique_ptr<TSchriftInfo> FSchriftInfo;
    QString FText;
    std::unique_ptr<TTextInfo> FTextInfo;
    TGPRectF FTextRect{};
    bool FDrawText = true;
    float FTextAbstand = 0.0f;
    std::unique_ptr<TGPGraphicsPath> FTextPath;
    std::unique_ptr<TGPTextCharPaths> FCharPaths;
    TGPRectF FTextBounds{};
    TGPPointF FTxtRotCenter{};
};

// Blanks and control characters at both ends taken away.
QString TrimText(const QString &Text);
// A line break after every character.
QString OneCharPerLine(const QString &Text);

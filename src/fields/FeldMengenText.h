#pragma once

// The rich-text field: one RTF document drawn by the card's RTF painter inside the field's inner
// rectangle, over the field's fill and outline. The document is kept as 8-bit text in the
// Windows-1252 code page; the RTF writer escapes every other character, so nothing is lost.

#include "FeldFlaeche.h"
#include "GdiPStuff.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TFeldMengenText : public TFeldFlaeche
{
public:
    // A new field with one empty paragraph in 10-point Arial, no fill, text at the top.
    TFeldMengenText(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    // Made from another area field: its area, place, outline and fill, with Text and AlignmentV.
    TFeldMengenText(const TFeldFlaeche *Source, const QString &Text, StringAlignment AlignmentV);
    ~TFeldMengenText() override;

    static std::unique_ptr<TFeldMengenText> CreateClone(const TFeldMengenText *Source);
    static std::unique_ptr<TFeldMengenText> CreateCopy(const TFeldMengenText *Source, float OffsetX,
                                                       float OffsetY);

    // Fill and outline into OutRect with the field's angle, then the text.
    void PaintText(TMyGraphics &Graphics, const TGPRectF &OutRect);

    QString GetTypName() const override;
    void ShrinkToInner(TGPRectF &Rect) const override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;

    const QByteArray &MengenText() const { return FMengenText; }
    QString Text() const;
    void SetText(const QString &Value);
    StringAlignment AlignmentV() const { return FAlignmentV; }
    void SetAlignmentV(StringAlignment Value);

private:
    explicit TFeldMengenText(const TFeldMengenText *Source);
    void AssignMengenText(const TFeldMengenText *Source);
    void DrawText(TMyGraphics &Graphics, const TGPRectF &OutRect);

    QByteArray FMengenText;
    StringAlignment FAlignmentV = StringAlignmentNear;
};

// The document of a new rich-text field.
QByteArray EmptyMengenText();

// Lets the field list make, clone and copy rich-text fields; called once at start-up.
void RegisterFeldMengenText();

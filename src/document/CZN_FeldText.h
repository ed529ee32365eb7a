#pragma once

// The plain text field: its text is its own or a data text whose placeholders are filled from the
// current record of the data source, which is how one layout prints a card for each person.

#include "FeldTextBasis.h"
#include "TextLayer.h"

#include <QString>

#include <cstdint>
#include <memory>

enum TFeldQuelle : uint8_t { fqData, fqText };

class TFeldText : public TFeldTextBasis
{
public:
    TFeldText(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);

    static std::unique_ptr<TFeldText> CreateClone(const TFeldText *Source);
    static std::unique_ptr<TFeldText> CreateCopy(const TFeldText *Source, float OffsetX, float OffsetY);

    QString GetTypName() const override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    QString GetText(int32_t AufnNr, bool Edit) const override;
    bool IsSpecial() const override;
    // With Shift the text's own alignment follows the anchor.
    void MoveLeft(bool Shift) override;
    void MoveHCenter(bool Shift) override;
    void MoveRight(bool Shift) override;
    void MoveTop(bool Shift) override;
    void MoveVCenter(bool Shift) override;
    void MoveBottom(bool Shift) override;
    bool UseDatenquelle() const override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void PaintText(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &InnerRect) override;
    // Masked text paints the area itself, the glyphs cut out of it.
    bool DrawsFlaeche() const override;
    void TakeRenderCaches(const TFeldBasis &Source) override;

    // A plain text field never turns into a quantity text when old groups are read.
    bool HatMengenText() const { return false; }
    QString MengenText() const { return QString(); }

    TFeldQuelle FeldQuelle() const { return FFeldQuelle; }
    void SetFeldQuelle(TFeldQuelle Value) { FFeldQuelle = Value; }
    const QString &DQText() const { return FDQText; }
    void SetDQText(const QString &Value);
    // The text last laid out.
    const QString &OutText() const { return FOutText; }

private:
    explicit TFeldText(const TFeldText *Source);
    void ConnectPainter();
    // The record of files below version 11.
    void ReadOld(TReader &Reader);
    void SetVertAlignment(StringAlignment Alignment);
    class TLayerInUse
    {
    public:
        TLayerInUse(TFeldText &Feld, TTextLayer &Layer);
        ~TLayerInUse();
        TLayerInUse(const TLayerInUse &) = delete;
        TLayerInUse &operator=(const TLayerInUse &) = delete;

    private:
        TFeldText &FFeld;
        bool FOwn;
    };
    static bool OnMainThread();

    // The paint keeps the painted text as a layer when it stays within the field.
    bool Layered() const;
    // Everything the painted text depends on but the field's place; the glyphs follow from it,
    // so glyphs built again the same (an undo step) find the layer still good.
    QByteArray LayerKey(const TGPRectF &InnerRect) const;

    TFeldQuelle FFeldQuelle = fqText;
    QString FDQText;
    QString FOutText;
    // The painted text on the screen and on the bitmap a drag moves; the one of the paint in
    // progress, while it runs on the main thread.
    TTextLayer FScreenLayer;
    TTextLayer FBitmapLayer;
    TTextLayer *FActiveLayer = nullptr;
};

// Lets the field list make, clone and copy text fields; called once at start-up.
void RegisterFeldText();

#pragma once

// A field with an outer line and an inner fill: the plain area field and the base of every kind
// that has an outline and a fill (text, form, shape, graphic and the others).

#include "FelderBasis.h"

#include <memory>

class TFillInfo;
class TLineInfo;

class TFeldFlaeche : public TFeldBasis
{
public:
    // A plain area field: filled with the blue-to-cyan blend, no outline.
    TFeldFlaeche(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldFlaeche() override;

    static std::unique_ptr<TFeldFlaeche> CreateClone(const TFeldFlaeche *Source);
    static std::unique_ptr<TFeldFlaeche> CreateCopy(const TFeldFlaeche *Source, float OffsetX, float OffsetY);

    void AssignFlaeche(const TFeldFlaeche *Source);
    // OrgRect less the outline.
    TGPRectF GetInnerRect() const;
    float InnerWidth() const { return GetInnerRect().Width; }
    float InnerHeight() const { return GetInnerRect().Height; }

    // Fills and outlines OutRect (centre-relative); Angle in degrees, the field's FAngle.
    void PaintFlaeche(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle);

    void PaintSchatten(TMyGraphics &Graphics) override;
    void ShrinkToInner(TGPRectF &Rect) const override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    bool HasFilling() const override;
    void NewFilling(const QString &Filename) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void RemoveImagePathInfos() override;
    void UpdateUsedResources() override;
    // False for a kind whose outline is not the rectangle: the rectangle is then left out.
    virtual bool DrawsFlaeche() const;

    bool DoOuterFill() const { return FDoOuterFill; }
    void SetDoOuterFill(bool Value) { FDoOuterFill = Value; }
    TLineInfo *OuterFill() const { return FOuterFill.get(); }
    TFillInfo *InnerFill() const { return FInnerFill.get(); }

protected:
    // Derived kinds start with the fill off.
    TFeldFlaeche(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY, bool FillOn);
    // Clone of Source, ID included.
    explicit TFeldFlaeche(const TFeldFlaeche *Source);
    // The placeholder view is on for this paint.
    static bool ShowsOutline();

    bool FDoOuterFill = false;
    std::unique_ptr<TLineInfo> FOuterFill;
    std::unique_ptr<TFillInfo> FInnerFill;

    // The part behind the base record, by LoadSubVersion.
    void ReadFlaeche(TReader &Reader);
};

// Draws the kind name centred in Rect, as the placeholder view shows it.
void PaintFeldName(TMyGraphics &Graphics, const TGPRectF &Rect, const QString &Name);

// Lets the field list make, clone and copy plain area fields; called once at start-up.
void RegisterFeldFlaeche();

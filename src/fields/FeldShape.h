#pragma once

// The shape field: a shape of the catalogue fitted into the field, filled with the field's fill,
// outlined with its line and carrying text in the shape's own text rectangle, optionally deformed
// into the shape's outline. A second, inner form is stored and copied but not painted.

#include "FeldTextBasis.h"
#include "GdiPExtShapeForm.h"

#include <memory>

class TFillInfo;
class TGPExtPolygons;
class TLineInfo;

class TFeldShape : public TFeldTextBasis
{
public:
    TFeldShape(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldShape() override;

    static std::unique_ptr<TFeldShape> CreateClone(const TFeldShape *Source);
    static std::unique_ptr<TFeldShape> CreateCopy(const TFeldShape *Source, float OffsetX, float OffsetY);

    void PaintSchatten(TMyGraphics &Graphics) override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    bool CanEditTextRect() const override;
    void CopyValues(const TFeldBasis *Source) override;
    void DrawEditTextRect(TMyGraphics &Graphics, float Scale, bool ShowText) override;
    void DrawFocusRect(bool Scaling) override;
    bool EditTextRectMouseDown(const TGPPointF &MousePos) override;
    TCursor EditTextRectMouseMove(const TGPPointF &MousePos) override;
    void EditTextRectLineMove(const TGPPointF &MousePos) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void RemoveImagePathInfos() override;
    void ResetPaths() override;
    void UpdateUsedResources() override;
    bool DrawsFlaeche() const override;

    // The shape's fill and outline, turned by Angle degrees; also the font effects' background
    // painter, which cuts the glyphs out of it.
    void PaintShapeFlaeche(TMyGraphics &Graphics, const TGPRectF &R, float Angle);

    TGPExtShapeForm OuterForm() const;
    void SetOuterForm(TGPExtShapeForm Value);
    TGPExtShapeForm InnerForm() const;
    void SetInnerForm(TGPExtShapeForm Value);
    TGPExtPolygons *OFPolygons() const { return FOFPolygons.get(); }
    TGPExtPolygons *IFPolygons() const { return FIFPolygons.get(); }
    bool UseInnerForm() const { return FUseInnerForm; }
    void SetUseInnerForm(bool Value) { FUseInnerForm = Value; }
    bool IFDoOuterFill() const { return FIFDoOuterFill; }
    void SetIFDoOuterFill(bool Value) { FIFDoOuterFill = Value; }
    TLineInfo *IFOuterFill() const { return FIFOuterFill.get(); }
    TFillInfo *IFInnerFill() const { return FIFInnerFill.get(); }
    // The paths of the last paint; this field's thread only.
    const TGPGraphicsPath *OuterPath() const { return FOuterPath.get(); }
    const TGPGraphicsPath *FormPath() const { return FFormPath.get(); }
    const TGPGraphicsPath *InnerPath() const { return FInnerPath.get(); }

protected:
    TGPRectF EditTextRect() override;

private:
    explicit TFeldShape(const TFeldShape *Source);
    // Where the text is laid out when the field's box is R (centre-relative).
    TGPRectF TextRectIn(const TGPRectF &R) const;
    void MakeOwnParts();
    void ConnectPainter();
    void AssignShape(const TFeldShape *Source);
    void PaintShapeContent(TMyGraphics &Graphics, const TGPRectF &R);
    float LineWidth() const;

    std::unique_ptr<TGPExtPolygons> FOFPolygons;
    bool FUseInnerForm = false;
    std::unique_ptr<TGPExtPolygons> FIFPolygons;
    bool FIFDoOuterFill = true;
    std::unique_ptr<TLineInfo> FIFOuterFill;
    std::unique_ptr<TFillInfo> FIFInnerFill;
    std::unique_ptr<TGPGraphicsPath> FOuterPath;
    std::unique_ptr<TGPGraphicsPath> FFormPath;
    std::unique_ptr<TGPGraphicsPath> FInnerPath;
    TGPRectF FInnerRect{};
};

// Lets the field list make, clone and copy shape fields; called once at start-up.
void RegisterFeldShape();

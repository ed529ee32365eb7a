#pragma once

// A catalogue shape repeated on the motif grid, each fitted into a box, turned about its
// centre, filled and outlined; and the centre blend that the shape-built kinds share.

#include "GdiPExtShapeForm.h"
#include "LineStyle.h"
#include "PatternFills.h"
#include "PatternTypes.h"

#include <memory>

class TGPExtPolygons;

// Fills Path with a gradient of the fill's list colours from the outline to the centre point;
// each colour is taken in turn from the fill, so the counter moves on from motif to motif.
// Without Reverse the first colour taken lies at the centre. One colour fills plainly, none
// draws nothing.
void FillCenterBlend(TGPGraphics *Graphics, const TGPGraphicsPath *Path, TPatternFill &Fill, bool Reverse);

class TPatternShapes : public TPatternRepeat
{
public:
    TPatternShapes();
    // The shape object's record is read at the sub-version of the file being read.
    explicit TPatternShapes(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternShapes(const TPatternBasic &Source);
    ~TPatternShapes() override;

    TGPExtShapeForm ShapeForm() const;
    void SetShapeForm(TGPExtShapeForm Value);
    const TGPExtPolygons *Shape() const { return FShape.get(); }
    float Width() const { return FWidth; }
    void SetWidth(float Value) { FWidth = Value; }
    float Height() const { return FHeight; }
    void SetHeight(float Value) { FHeight = Value; }
    float Angle() const { return FAngle; }
    void SetAngle(float Value) { FAngle = Value; }
    // Tied sizes in the editor; drawing does not use it.
    bool Square() const { return FSquare; }
    void SetSquare(bool Value) { FSquare = Value; }
    TPatternFill *Fill() const { return FFill.get(); }
    // Takes ownership; nil keeps the present one.
    void SetFill(std::unique_ptr<TPatternFill> Value);
    TLineStyle *Line() const { return FLine.get(); }
    // Takes ownership; nil keeps the present one.
    void SetLine(std::unique_ptr<TLineStyle> Value);
    bool BlendCenter() const { return FBlendCenter; }
    void SetBlendCenter(bool Value) { FBlendCenter = Value; }
    bool BlendReverse() const { return FBlendReverse; }
    void SetBlendReverse(bool Value) { FBlendReverse = Value; }

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void Write(TWriter &Writer) const override;
    void AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center) override;
    void GetMotifRect(TGPRectF &Rect) override;

private:
    bool CanDraw() const;
    TGPRectF Box(const TGPPointF &Center) const;

    std::unique_ptr<TGPExtPolygons> FShape;
    float FWidth = 70.0f;
    float FHeight = 70.0f;
    float FAngle = 0.0f;
    bool FSquare = true;
    std::unique_ptr<TPatternFill> FFill;
    std::unique_ptr<TLineStyle> FLine;
    // Made from Line for one drawing only.
    std::unique_ptr<TGPExtPen> FLinePen;
    bool FBlendCenter = false;
    bool FBlendReverse = false;
};

void RegisterPatternShapes();

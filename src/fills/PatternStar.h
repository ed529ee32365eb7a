#pragma once

// Stars on the motif grid: corners on a circle joined by sides pulled in or pushed out, filled
// with the element fill or with a gradient in the colours of its list, with an outline.

#include "LineStyle.h"
#include "PatternFills.h"
#include "PatternTypes.h"

#include <memory>

class TPatternStar : public TPatternRepeat
{
public:
    TPatternStar();
    explicit TPatternStar(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternStar(const TPatternBasic &Source);
    ~TPatternStar() override;

    int32_t Corners() const { return FCorners; }
    void SetCorners(int32_t Value);
    // Percent: 0 straight sides, positive pulled in, negative bulging.
    float Concav() const { return FConcav; }
    void SetConcav(float Value);
    float Radius() const { return FRadius; }
    void SetRadius(float Value);
    float Angle() const { return FAngle; }
    void SetAngle(float Value) { FAngle = Value; }
    TPatternFill *Fill() const { return FFill.get(); }
    // Takes ownership; nil keeps the present one.
    void SetFill(std::unique_ptr<TPatternFill> Value)
    {
        if (Value)
            FFill = std::move(Value);
    }
    TLineStyle *Line() const { return FLine.get(); }
    // Takes ownership; nil keeps the present one.
    void SetLine(std::unique_ptr<TLineStyle> Value)
    {
        if (Value)
            FLine = std::move(Value);
    }
    bool InColors() const { return FInColors; }
    void SetInColors(bool Value) { FInColors = Value; }
    bool BlendCenter() const { return FBlendCenter; }
    void SetBlendCenter(bool Value) { FBlendCenter = Value; }
    ARGB InnerColor() const { return FInnerColor; }
    void SetInnerColor(ARGB Value) { FInnerColor = Value; }
    // Width and height of one motif.
    float OuterSize() const { return FOuterSize; }

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void Write(TWriter &Writer) const override;
    void AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center) override;
    void GetMotifRect(TGPRectF &Rect) override;

private:
    bool CanDraw() const;
    void UpdateOuterSize();
    void FillInColors(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center);

    int32_t FCorners = 6;
    float FConcav = 40.0f;
    float FRadius = 100.0f;
    float FAngle = 0.0f;
    std::unique_ptr<TPatternFill> FFill;
    std::unique_ptr<TLineStyle> FLine;
    // Made from Line for one drawing only.
    std::unique_ptr<TGPExtPen> FLinePen;
    bool FInColors = false;
    bool FBlendCenter = false;
    ARGB FInnerColor = 0xFFFFFFFF;
    float FOuterSize = 200.0f;
};

void RegisterPatternStar();

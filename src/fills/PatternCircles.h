#pragma once

// Circles on the motif grid: an inner circle in a ring of smaller outer circles, each with its
// own fill and optional outline.

#include "LineStyle.h"
#include "PatternFills.h"
#include "PatternTypes.h"

#include <memory>

class TPatternCircles : public TPatternRepeat
{
public:
    TPatternCircles();
    explicit TPatternCircles(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternCircles(const TPatternBasic &Source);
    ~TPatternCircles() override;

    float InnerRadius() const { return FInnerRadius; }
    void SetInnerRadius(float Value) { FInnerRadius = Value; }
    TPatternFill *InnerFill() const { return FInnerFill.get(); }
    // Takes ownership; nil keeps the present one.
    void SetInnerFill(std::unique_ptr<TPatternFill> Value)
    {
        if (Value)
            FInnerFill = std::move(Value);
    }
    TLineStyle *InnerLine() const { return FInnerLine.get(); }
    // Takes ownership; nil keeps the present one.
    void SetInnerLine(std::unique_ptr<TLineStyle> Value)
    {
        if (Value)
            FInnerLine = std::move(Value);
    }
    int32_t OuterCircles() const { return FOuterCircles; }
    void SetOuterCircles(int32_t Value) { FOuterCircles = Value; }
    float OuterDistance() const { return FOuterDistance; }
    void SetOuterDistance(float Value) { FOuterDistance = Value; }
    float OuterRadius() const { return FOuterRadius; }
    void SetOuterRadius(float Value) { FOuterRadius = Value; }
    float OuterAngle() const { return FOuterAngle; }
    void SetOuterAngle(float Value) { FOuterAngle = Value; }
    TPatternFill *OuterFill() const { return FOuterFill.get(); }
    // Takes ownership; nil keeps the present one.
    void SetOuterFill(std::unique_ptr<TPatternFill> Value)
    {
        if (Value)
            FOuterFill = std::move(Value);
    }
    TLineStyle *OuterLine() const { return FOuterLine.get(); }
    // Takes ownership; nil keeps the present one.
    void SetOuterLine(std::unique_ptr<TLineStyle> Value)
    {
        if (Value)
            FOuterLine = std::move(Value);
    }
    bool DiffColors() const { return FDiffColors; }
    void SetDiffColors(bool Value) { FDiffColors = Value; }

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void Write(TWriter &Writer) const override;
    void AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center) override;
    void GetMotifRect(TGPRectF &Rect) override;

private:
    bool CanDraw() const;
    // Degrees, in the sense of world rotations.
    float CircleAngle(int32_t Index) const;

    float FInnerRadius = 20.0f;
    std::unique_ptr<TPatternFill> FInnerFill;
    std::unique_ptr<TLineStyle> FInnerLine;
    int32_t FOuterCircles = 6;
    float FOuterDistance = 5.0f;
    float FOuterRadius = 10.0f;
    float FOuterAngle = 0.0f;
    std::unique_ptr<TPatternFill> FOuterFill;
    std::unique_ptr<TLineStyle> FOuterLine;
    bool FDiffColors = false;
    // Made from the line styles for one drawing only.
    std::unique_ptr<TGPExtPen> FInnerPen;
    std::unique_ptr<TGPExtPen> FOuterPen;
};

void RegisterPatternCircles();

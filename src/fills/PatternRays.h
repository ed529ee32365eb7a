#pragma once

// One burst of rays over the whole fill rectangle, about a centre anywhere in it, with an
// optional inner circle. A ray is a circular sector (optionally pointed at its inner end) or a
// straight bar, of a fixed length or long enough to reach every corner.

#include "LineStyle.h"
#include "PatternFills.h"
#include "PatternTypes.h"

#include <memory>

class TPatternRays : public TPatternBasic
{
public:
    TPatternRays();
    explicit TPatternRays(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternRays(const TPatternBasic &Source);
    ~TPatternRays() override;

    // Fraction of the rectangle's smaller side; 0 or less: no circle.
    float InnerSize() const { return FInnerSize; }
    void SetInnerSize(float Value) { FInnerSize = Value; }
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
    // Fractions of the width and height.
    float CenterH() const { return FCenterH; }
    void SetCenterH(float Value) { FCenterH = Value; }
    float CenterV() const { return FCenterV; }
    void SetCenterV(float Value) { FCenterV = Value; }
    int32_t Rays() const { return FRays; }
    void SetRays(int32_t Value) { FRays = Value; }
    // Layout units.
    float RayAbsWidth() const { return FRayAbsWidth; }
    void SetRayAbsWidth(float Value) { FRayAbsWidth = Value; }
    // Fraction of the angle between rays.
    float RayRelWidth() const { return FRayRelWidth; }
    void SetRayRelWidth(float Value) { FRayRelWidth = Value; }
    // Fractions of half the smaller side.
    float RayStart() const { return FRayStart; }
    void SetRayStart(float Value) { FRayStart = Value; }
    float RayEnd() const { return FRayEnd; }
    void SetRayEnd(float Value) { FRayEnd = Value; }
    bool RayAutoLen() const { return FRayAutoLen; }
    void SetRayAutoLen(bool Value) { FRayAutoLen = Value; }
    bool RayPeaked() const { return FRayPeaked; }
    void SetRayPeaked(bool Value) { FRayPeaked = Value; }
    bool RayAsLine() const { return FRayAsLine; }
    void SetRayAsLine(bool Value) { FRayAsLine = Value; }
    TPatternFill *RayFill() const { return FRayFill.get(); }
    // Takes ownership; nil keeps the present one.
    void SetRayFill(std::unique_ptr<TPatternFill> Value)
    {
        if (Value)
            FRayFill = std::move(Value);
    }
    TLineStyle *RayLine() const { return FRayLine.get(); }
    // Takes ownership; nil keeps the present one.
    void SetRayLine(std::unique_ptr<TLineStyle> Value)
    {
        if (Value)
            FRayLine = std::move(Value);
    }

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void Write(TWriter &Writer) const override;

    // The outline of ray Index clipped by the rectangle's border, as drawn with RayAutoLen.
    void AddRayOutline(const TGPRectF &OutRect, int32_t Index, TGPGraphicsPath *Path);

private:
    struct TGeometry;

    bool CanDraw(const TGPRectF &OutRect) const;
    TGeometry GeometryOf(const TGPRectF &OutRect);
    void AddRaySector(const TGeometry &G, TGPGraphicsPath *Path, float StartAngle, float Sweep,
                      float PeakAngle, float OuterRadius, float InnerRadius) const;
    void AddBar(const TGeometry &G, TGPGraphicsPath *Path) const;
    void AddRayOutline(const TGeometry &G, int32_t Index, TGPGraphicsPath *Path) const;
    void DrawInner(TMyGraphics *Graphics, const TGeometry &G, const TGPRectF &OutRect);

    float FInnerSize = 0.0f;
    std::unique_ptr<TPatternFill> FInnerFill;
    std::unique_ptr<TLineStyle> FInnerLine;
    float FCenterH = 0.5f;
    float FCenterV = 0.5f;
    int32_t FRays = 20;
    float FRayAbsWidth = 10.0f;
    float FRayRelWidth = 0.75f;
    float FRayStart = 0.1f;
    float FRayEnd = 1.0f;
    bool FRayAutoLen = true;
    bool FRayPeaked = false;
    bool FRayAsLine = false;
    std::unique_ptr<TPatternFill> FRayFill;
    std::unique_ptr<TLineStyle> FRayLine;
    // Squares of the inner and outer ray radius about the centre, set by each drawing.
    TGPRectF FInnerRect{0, 0, 0, 0};
    TGPRectF FOuterRect{0, 0, 0, 0};
};

void RegisterPatternRays();

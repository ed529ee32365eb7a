#pragma once

// Flowers on the motif grid: a round centre in a ring of petals, each with its own fill and
// optional outline.

#include "LineStyle.h"
#include "PatternFills.h"
#include "PatternTypes.h"

#include <memory>

class TPatternFlower : public TPatternRepeat
{
public:
    TPatternFlower();
    explicit TPatternFlower(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternFlower(const TPatternBasic &Source);
    ~TPatternFlower() override;

    float Radius() const { return FRadius; }
    void SetRadius(float Value) { FRadius = Value; }
    float Abstand() const { return FAbstand; }
    void SetAbstand(float Value) { FAbstand = Value; }
    float BlattLaenge() const { return FBlattLaenge; }
    void SetBlattLaenge(float Value) { FBlattLaenge = Value; }
    float BlattBreite() const { return FBlattBreite; }
    void SetBlattBreite(float Value) { FBlattBreite = Value; }
    int32_t Blaetter() const { return FBlaetter; }
    void SetBlaetter(int32_t Value) { FBlaetter = Value; }
    float Angle() const { return FAngle; }
    void SetAngle(float Value) { FAngle = Value; }
    TPatternFill *CenterFill() const { return FCenterFill.get(); }
    // Takes ownership; nil keeps the present one.
    void SetCenterFill(std::unique_ptr<TPatternFill> Value)
    {
        if (Value)
            FCenterFill = std::move(Value);
    }
    TLineStyle *CenterLine() const { return FCenterLine.get(); }
    // Takes ownership; nil keeps the present one.
    void SetCenterLine(std::unique_ptr<TLineStyle> Value)
    {
        if (Value)
            FCenterLine = std::move(Value);
    }
    TPatternFill *PentalFill() const { return FPentalFill.get(); }
    // Takes ownership; nil keeps the present one.
    void SetPentalFill(std::unique_ptr<TPatternFill> Value)
    {
        if (Value)
            FPentalFill = std::move(Value);
    }
    TLineStyle *PentalLine() const { return FPentalLine.get(); }
    // Takes ownership; nil keeps the present one.
    void SetPentalLine(std::unique_ptr<TLineStyle> Value)
    {
        if (Value)
            FPentalLine = std::move(Value);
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
    float PetalAngle(int32_t Index) const;
    TGPRectF PetalRect(const TGPPointF &Center) const;

    float FRadius = 20.0f;
    float FAbstand = 2.0f;
    float FBlattLaenge = 40.0f;
    float FBlattBreite = 20.0f;
    int32_t FBlaetter = 8;
    float FAngle = 0.0f;
    std::unique_ptr<TPatternFill> FCenterFill;
    std::unique_ptr<TLineStyle> FCenterLine;
    std::unique_ptr<TPatternFill> FPentalFill;
    std::unique_ptr<TLineStyle> FPentalLine;
    bool FDiffColors = false;
    // Made from the line styles for one drawing only.
    std::unique_ptr<TGPExtPen> FCenterPen;
    std::unique_ptr<TGPExtPen> FPentalPen;
};

void RegisterPatternFlower();

#pragma once

// Rhombi of one length: three of 60 degrees make an isometric cube and the cubes cover the
// area in rows; in star form Anzahl rhombi meet at one point and the stars sit on the motif grid.

#include "LineStyle.h"
#include "PatternFills.h"
#include "PatternTypes.h"

#include <memory>

class TPatternRauten : public TPatternRepeat
{
public:
    TPatternRauten();
    explicit TPatternRauten(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternRauten(const TPatternBasic &Source);
    ~TPatternRauten() override;

    bool Stars() const { return FStars; }
    void SetStars(bool Value) { FStars = Value; }
    int32_t Anzahl() const { return FAnzahl; }
    void SetAnzahl(int32_t Value);
    // From the corner at the star centre to the opposite corner.
    float Groesse() const { return FGroesse; }
    void SetGroesse(float Value);
    float Angle() const { return FAngle; }
    void SetAngle(float Value) { FAngle = Value; }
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
    // The motif size on the grid: always twice Groesse.
    float OuterSize() const { return FOuterSize; }

    // One rhombus with its corner of 2 HalfAngle at Point, the opposite corner Groesse away in
    // Direction (degrees, clockwise on the screen).
    void AddRaute(const TGPPointF &Point, TGPGraphicsPath *Path, float HalfAngle, float Direction) const;

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void Write(TWriter &Writer) const override;
    void AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center) override;
    void GetMotifRect(TGPRectF &Rect) override;

private:
    struct TRauteAt
    {
        TGPPointF Point;
        float HalfAngle;
        float Direction;
    };
    bool CanDraw() const;
    // The rhombi of one motif in drawing order.
    std::vector<TRauteAt> Rauten(const TGPPointF &Center) const;
    void DrawRaute(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TRauteAt &Raute);
    void DrawCubes(TMyGraphics *Graphics, const TGPRectF &OutRect);

    bool FStars = false;
    int32_t FAnzahl = 6;
    float FGroesse = 100.0f;
    float FAngle = 0.0f;
    std::unique_ptr<TPatternFill> FFill;
    std::unique_ptr<TLineStyle> FLine;
    // Made from Line for one drawing only.
    std::unique_ptr<TGPExtPen> FLinePen;
    bool FBlendCenter = false;
    bool FBlendReverse = false;
    float FOuterSize = 200.0f;
};

void RegisterPatternRauten();

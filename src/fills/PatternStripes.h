#pragma once

// Parallel stripes at any angle over the whole fill rectangle, taken in turn from a list whose
// entries each have a fill, a thickness and the gap after them.

#include "PatternFills.h"
#include "PatternTypes.h"

#include <memory>
#include <vector>

class TPatternStripe
{
public:
    TPatternStripe();
    TPatternStripe(const TPatternStripe &Source);
    explicit TPatternStripe(TReader &Reader);
    TPatternStripe &operator=(const TPatternStripe &) = delete;
    ~TPatternStripe();

    TPatternFill *Fill() const { return FFill.get(); }
    // Takes ownership; nil keeps the present one.
    void SetFill(std::unique_ptr<TPatternFill> Value)
    {
        if (Value)
            FFill = std::move(Value);
    }
    float Size() const { return FSize; }
    void SetSize(float Value) { FSize = Value; }
    float Gap() const { return FGap; }
    void SetGap(float Value) { FGap = Value; }

    // Fills the whole rectangle with the stripe's fill.
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect);
    void Write(TWriter &Writer) const;

private:
    std::unique_ptr<TPatternFill> FFill;
    float FSize = 10.0f;
    float FGap = 10.0f;
};

class TPatternStripes : public TPatternBasic
{
public:
    TPatternStripes();
    explicit TPatternStripes(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternStripes(const TPatternBasic &Source);
    ~TPatternStripes() override;

    int32_t Count() const { return static_cast<int32_t>(FStripes.size()); }
    // Nil outside the list.
    TPatternStripe *GetStripe(int32_t Index) const;
    // Replaces the entry; the caller keeps the old one. Outside the list nothing happens.
    std::unique_ptr<TPatternStripe> SetStripe(int32_t Index, std::unique_ptr<TPatternStripe> Value);
    void AddStripe(std::unique_ptr<TPatternStripe> Stripe);
    // Operations given an index outside the list change nothing.
    void DeleteStripe(int32_t Index);
    void Exchange(int32_t Index1, int32_t Index2);

    // Degrees, counter-clockwise on the screen from horizontal.
    float Angle() const { return FAngle; }
    void SetAngle(float Value) { FAngle = Value; }
    bool SameSizes() const { return FSameSizes; }
    void SetSameSizes(bool Value) { FSameSizes = Value; }
    float StripeSize() const { return FStripeSize; }
    void SetStripeSize(float Value) { FStripeSize = Value; }
    bool SameGaps() const { return FSameGaps; }
    void SetSameGaps(bool Value) { FSameGaps = Value; }
    float StripeGap() const { return FStripeGap; }
    void SetStripeGap(float Value) { FStripeGap = Value; }

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Write(TWriter &Writer) const override;

private:
    float ThicknessOf(const TPatternStripe &Stripe) const { return FSameSizes ? FStripeSize : Stripe.Size(); }
    float GapOf(const TPatternStripe &Stripe) const { return FSameGaps ? FStripeGap : Stripe.Gap(); }
    // Every walk ends: each entry advances it and retries of a slanted walk move on.
    bool CanDraw(const TGPRectF &OutRect, bool Slanted) const;
    void DrawHorizontal(TMyGraphics *Graphics, const TGPRectF &OutRect);
    void DrawVertical(TMyGraphics *Graphics, const TGPRectF &OutRect);
    void DrawSlanted(TMyGraphics *Graphics, const TGPRectF &OutRect);

    std::vector<std::unique_ptr<TPatternStripe>> FStripes;
    float FAngle = 45.0f;
    bool FSameSizes = false;
    float FStripeSize = 10.0f;
    bool FSameGaps = false;
    float FStripeGap = 10.0f;
};

void RegisterPatternStripes();

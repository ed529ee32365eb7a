#pragma once

// Gingham: horizontal and vertical stripes of semi-transparent colours woven into one tile
// that repeats over the fill rectangle at any angle.

#include "PatternTypes.h"

#include <memory>
#include <vector>

enum TPatternVichyMuster : uint8_t {
    pvmHorzStreifen,
    pvmVertStreifen,
    pvmKarosNurHorz,
    pvmKarosNurVert,
    pvmKaros,
};

class TPatternWebStripe
{
public:
    explicit TPatternWebStripe(ARGB Color) : FColor(Color) {}
    TPatternWebStripe(const TPatternWebStripe &Source) = default;
    explicit TPatternWebStripe(TReader &Reader);
    TPatternWebStripe &operator=(const TPatternWebStripe &) = delete;

    ARGB Color() const { return FColor; }
    void SetColor(ARGB Value) { FColor = Value; }
    float Size() const { return FSize; }
    void SetSize(float Value) { FSize = Value; }
    float Gap() const { return FGap; }
    void SetGap(float Value) { FGap = Value; }

    void Draw(TGPGraphics *Graphics, const TGPRectF &OutRect, int32_t HatchStyle, bool Opaque,
              bool Vertical) const;
    void Write(TWriter &Writer) const;

private:
    ARGB FColor;
    float FSize = 50.0f;
    float FGap = 50.0f;
};

using TPatternWebStripes = std::vector<std::unique_ptr<TPatternWebStripe>>;

class TPatternVichy : public TPatternBasic
{
public:
    TPatternVichy();
    explicit TPatternVichy(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternVichy(const TPatternBasic &Source);
    ~TPatternVichy() override;

    TPatternVichyMuster VichyMuster() const { return FVichyMuster; }
    void SetVichyMuster(TPatternVichyMuster Value) { FVichyMuster = Value; }
    int32_t HatchStyle() const { return FHatchStyle; }
    void SetHatchStyle(int32_t Value) { FHatchStyle = Value; }
    float Angle() const { return FAngle; }
    void SetAngle(float Value) { FAngle = Value; }
    bool SameSizesH() const { return FSameSizesH; }
    void SetSameSizesH(bool Value) { FSameSizesH = Value; }
    bool SameSizesV() const { return FSameSizesV; }
    void SetSameSizesV(bool Value) { FSameSizesV = Value; }
    float StripeSizeH() const { return FStripeSizeH; }
    void SetStripeSizeH(float Value) { FStripeSizeH = Value; }
    float StripeSizeV() const { return FStripeSizeV; }
    void SetStripeSizeV(float Value) { FStripeSizeV = Value; }
    bool SameGapsH() const { return FSameGapsH; }
    void SetSameGapsH(bool Value) { FSameGapsH = Value; }
    bool SameGapsV() const { return FSameGapsV; }
    void SetSameGapsV(bool Value) { FSameGapsV = Value; }
    float StripeGapH() const { return FStripeGapH; }
    void SetStripeGapH(float Value) { FStripeGapH = Value; }
    float StripeGapV() const { return FStripeGapV; }
    void SetStripeGapV(float Value) { FStripeGapV = Value; }
    bool StartGapH() const { return FStartGapH; }
    void SetStartGapH(bool Value) { FStartGapH = Value; }
    bool StartGapV() const { return FStartGapV; }
    void SetStartGapV(bool Value) { FStartGapV = Value; }
    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool Value) { FOpaque = Value; }

    int32_t CountH() const { return static_cast<int32_t>(FStripesH.size()); }
    int32_t CountV() const { return static_cast<int32_t>(FStripesV.size()); }
    // Nil outside the list.
    TPatternWebStripe *StripesH(int32_t Index) const;
    TPatternWebStripe *StripesV(int32_t Index) const;
    // The list takes ownership.
    void AddStripeH(std::unique_ptr<TPatternWebStripe> Stripe);
    void AddStripeV(std::unique_ptr<TPatternWebStripe> Stripe);
    // Operations given an index outside the list change nothing.
    void DeleteStripeH(int32_t Index);
    void DeleteStripeV(int32_t Index);
    void ExchangeH(int32_t Index1, int32_t Index2);
    void ExchangeV(int32_t Index1, int32_t Index2);
    // Replaces the entry; the caller keeps the old one.
    std::unique_ptr<TPatternWebStripe> SetStripeH(int32_t Index, std::unique_ptr<TPatternWebStripe> Value);
    std::unique_ptr<TPatternWebStripe> SetStripeV(int32_t Index, std::unique_ptr<TPatternWebStripe> Value);

    // Builds the tile from the present values; the editors call it after every change.
    void CreateTexture();
    // Width and height of the tile the present values give, before rounding up.
    TGPSizeF TileSize() const;
    // The tile as built by the last CreateTexture; nil when it draws nothing.
    TGPTextureBrush *Brush() const { return FBrush.get(); }

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Write(TWriter &Writer) const override;

private:
    struct TRun
    {
        const TPatternWebStripes *Stripes;
        bool SameSizes;
        float StripeSize;
        bool SameGaps;
        float StripeGap;
        bool StartGap;
    };
    TRun RunH() const;
    TRun RunV() const;
    static float Period(const TRun &Run);
    void DrawRun(TGPGraphics *Graphics, const TRun &Run, float Width, float Height, bool Vertical) const;

    TPatternVichyMuster FVichyMuster = pvmKaros;
    int32_t FHatchStyle = 53;
    TPatternWebStripes FStripesH;
    TPatternWebStripes FStripesV;
    float FAngle = 0.0f;
    bool FSameSizesH = false;
    bool FSameSizesV = false;
    float FStripeSizeH = 10.0f;
    float FStripeSizeV = 10.0f;
    bool FSameGapsH = false;
    bool FSameGapsV = false;
    float FStripeGapH = 10.0f;
    float FStripeGapV = 10.0f;
    bool FStartGapH = false;
    bool FStartGapV = false;
    bool FOpaque = false;
    std::unique_ptr<TGPTextureBrush> FBrush;
};

void RegisterPatternVichy();

#pragma once

// Tartan: wide bands of semi-transparent colours, each overlapped by the next and carrying thin
// stripes, laid across and down into one square tile that repeats at any angle.

#include "PatternTypes.h"

#include <functional>
#include <memory>
#include <vector>

class TPatternTartanStripe
{
public:
    explicit TPatternTartanStripe(ARGB Color) : FColor(Color) {}
    TPatternTartanStripe(const TPatternTartanStripe &Source) = default;
    explicit TPatternTartanStripe(TReader &Reader);
    TPatternTartanStripe &operator=(const TPatternTartanStripe &) = delete;

    ARGB Color() const { return FColor; }
    void SetColor(ARGB Value) { FColor = Value; }
    float Size() const { return FSize; }
    void SetSize(float Value) { FSize = Value; }
    // 0 at the band's start to 1 at its end.
    float RelPos() const { return FRelPos; }
    void SetRelPos(float Value) { FRelPos = Value; }

    void Draw(TGPGraphics *Graphics, const TGPRectF &OutRect, int32_t HatchStyle, bool Opaque,
              bool Vertical) const;
    void Write(TWriter &Writer) const;

private:
    ARGB FColor;
    float FSize = 1.0f;
    float FRelPos = 0.0f;
};

class TPatternTartanBand
{
public:
    explicit TPatternTartanBand(ARGB Color);
    TPatternTartanBand(const TPatternTartanBand &Source);
    TPatternTartanBand(const TPatternTartanBand &Source, ARGB Color);
    explicit TPatternTartanBand(TReader &Reader);
    TPatternTartanBand &operator=(const TPatternTartanBand &) = delete;
    ~TPatternTartanBand();

    ARGB Color() const { return FColor; }
    void SetColor(ARGB Value) { FColor = Value; }
    float Size() const { return FSize; }
    void SetSize(float Value) { FSize = Value; }
    // The fraction of the width by which the next band overlaps this one.
    float Overlap() const { return FOverlap; }
    void SetOverlap(float Value) { FOverlap = Value; }
    int32_t Count() const { return static_cast<int32_t>(FStripes.size()); }
    // Nil outside the list.
    TPatternTartanStripe *GetStripe(int32_t Index) const;
    // The list takes ownership.
    void AddStripe(std::unique_ptr<TPatternTartanStripe> Stripe);
    // Operations given an index outside the list change nothing.
    void DeleteStripe(int32_t Index);
    void ClearStripes() { FStripes.clear(); }
    void Exchange(int32_t Index1, int32_t Index2);
    // The step to the next band.
    float Delta() const { return FSize - FSize * FOverlap; }

    void DrawBand(TGPGraphics *Graphics, const TGPRectF &OutRect, int32_t HatchStyle, bool Opaque,
                  bool Vertical) const;
    // The stripes inside the band's rectangle; across it when Vertical is set.
    void DrawStripes(TGPGraphics *Graphics, const TGPRectF &OutRect, int32_t HatchStyle, bool Opaque,
                     bool Vertical) const;
    void Write(TWriter &Writer) const;

private:
    ARGB FColor;
    float FSize = 100.0f;
    float FOverlap = 0.1f;
    std::vector<std::unique_ptr<TPatternTartanStripe>> FStripes;
};

class TPatternTartan : public TPatternBasic
{
public:
    TPatternTartan();
    explicit TPatternTartan(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternTartan(const TPatternBasic &Source);
    ~TPatternTartan() override;

    int32_t Count() const { return static_cast<int32_t>(FBands.size()); }
    // Nil outside the list.
    TPatternTartanBand *GetBand(int32_t Index) const;
    // Replaces the entry; the caller keeps the old one.
    std::unique_ptr<TPatternTartanBand> SetBand(int32_t Index, std::unique_ptr<TPatternTartanBand> Value);
    TPatternTartanBand *LastBand() const { return FBands.empty() ? nullptr : FBands.back().get(); }
    // The list takes ownership.
    void AddBand(std::unique_ptr<TPatternTartanBand> Band);
    // Operations given an index outside the list change nothing.
    void DeleteBand(int32_t Index);
    void Exchange(int32_t Index1, int32_t Index2);

    int32_t HatchStyle() const { return FHatchStyle; }
    void SetHatchStyle(int32_t Value) { FHatchStyle = Value; }
    float Angle() const { return FAngle; }
    void SetAngle(float Value) { FAngle = Value; }
    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool Value) { FOpaque = Value; }

    // Builds the tile from the present values; the editors call it after every change.
    void CreateTexture();
    // The tile's side before rounding up: the sum of the bands' steps.
    float TileSide() const;
    // Calls Visit with the position of every band placed from Start to End along one direction.
    void ForEachBand(float Start, float End,
                     const std::function<void(const TPatternTartanBand &, float)> &Visit) const;
    // The tile as built by the last CreateTexture; nil when it draws nothing.
    TGPTextureBrush *Brush() const { return FBrush.get(); }

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Write(TWriter &Writer) const override;

private:
    std::vector<std::unique_ptr<TPatternTartanBand>> FBands;
    int32_t FHatchStyle = 53;
    float FAngle = 0.0f;
    bool FOpaque = false;
    std::unique_ptr<TGPTextureBrush> FBrush;
};

void RegisterPatternTartan();

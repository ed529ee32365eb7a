#pragma once

// How one kind of pattern element (petal, star, circle, ray, stripe, tile) is filled: a blend,
// a texture, a hatch, a colour list used in turn, at random or line by line, or a new random
// colour of a brightness class for every element.

#include "BlendFill.h"
#include "Colors.h"
#include "HatchFill.h"
#include "MyGDIPOBJ.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class TGPTexture;
class TReader;
class TWriter;

// Stored as an Integer.
enum TPatternFillType : uint8_t {
    pftNone,
    pftBlending,
    pftTexture,
    pftHatched,
    pftMultiColor,
    pftRandomColors,
};

constexpr int32_t PatternFillTypeCount = pftRandomColors + 1;

// What the list answers for an index it does not hold.
constexpr ARGB NoListColor = 0x00FFFFFF;

class TPatternFill
{
public:
    // A vertical blue blend; the colour list orchid and misty rose.
    TPatternFill();
    // A colour list of the one colour.
    explicit TPatternFill(ARGB Color);
    TPatternFill(TBlendFillType Fill, ARGB Color1, ARGB Color2);
    // A deep copy of the stored values, the same texture item, counters at 0.
    TPatternFill(const TPatternFill &Source);
    // Values 10 and 11 of the record exist above sub-version 28 of LoadSubVersion.
    explicit TPatternFill(TReader &Reader);
    TPatternFill &operator=(const TPatternFill &) = delete;
    ~TPatternFill();

    TPatternFillType FillType() const { return FFillType; }
    void SetFillType(TPatternFillType Value) { FFillType = Value; }
    TBlendInfo &BlendInfo() { return FBlendInfo; }
    const TBlendInfo &BlendInfo() const { return FBlendInfo; }
    // A library item or the library's not-found texture; never owned.
    TGPTexture *Texture() const { return FTexture; }
    void SetTexture(TGPTexture *Value);
    TGPHatchInfo &HatchInfo() { return FHatchInfo; }
    const TGPHatchInfo &HatchInfo() const { return FHatchInfo; }
    bool RandomColors() const { return FRandomColors; }
    void SetRandomColors(bool Value) { FRandomColors = Value; }
    bool LineByLine() const { return FLineByLine; }
    void SetLineByLine(bool Value) { FLineByLine = Value; }
    bool Tilt() const { return FTilt; }
    void SetTilt(bool Value) { FTilt = Value; }
    TRandomColorRange ColorRange() const { return FColorRange; }
    void SetColorRange(TRandomColorRange Value) { FColorRange = Value; }
    bool GrayAllowed() const { return FGrayAllowed; }
    void SetGrayAllowed(bool Value) { FGrayAllowed = Value; }
    int32_t ColorIdx() const { return FColorIdx; }
    void SetColorIdx(int32_t Value) { FColorIdx = Value; }

    // The colour list. Operations given an index outside the list change nothing.
    void AddColor(ARGB Color);
    // Index may be the count, which appends.
    void InsertColor(int32_t Index, ARGB Color);
    void DeleteColor(int32_t Index);
    void MoveColor(int32_t FromIndex, int32_t ToIndex);
    ARGB GetFillColors(int32_t Index) const;
    void SetFillColors(int32_t Index, ARGB Value);
    int32_t ColorCount() const { return static_cast<int32_t>(FFillColors.size()); }
    int32_t FillColorsCount() const { return ColorCount(); }
    const TGPColors &FillColors() const { return FFillColors; }

    bool CanTilt() const { return FFillType == pftTexture || FFillType == pftHatched; }
    bool HasRandom() const { return FFillType == pftMultiColor && FRandomColors; }
    // Nothing below shows through an element filled with it.
    bool IsSolidFill() const;
    // How many elements one colour cycle takes.
    int32_t Repeats() const;

    // The colour choice: random, or the next in turn (held while LineByLine is set). Nil and
    // NoListColor for an empty list.
    TGPSolidBrush *CurrentBrush();
    ARGB CurrentColor();
    void ResetColorIdx(int32_t StartIdx);
    void ResetLineIdx();
    void NextLineIdx(int32_t Delta);
    // The next line starts with the colour of this one.
    void SameLineIdx();

    // CanRotate reaches the hatch only: its pattern then follows the world transform. A given
    // FillBrush stands in for the list's colour choice.
    void Fill(TGPGraphics *Graphics, const TGPRectF &OutRect, bool CanRotate = false,
              const TGPBrush *FillBrush = nullptr);
    // OutRect is the extent over which blends are laid out.
    void Fill(TGPGraphics *Graphics, const TGPRectF &OutRect, const TGPGraphicsPath *Path,
              bool CanRotate = false, const TGPBrush *FillBrush = nullptr);
    // Blends are laid out over the path's bounds.
    void Fill(TGPGraphics *Graphics, const TGPGraphicsPath *Path, bool CanRotate = false,
              const TGPBrush *FillBrush = nullptr);
    void Fill(TGPGraphics *Graphics, const TGPGraphicsPath *Path, bool CanRotate, const TGPBrush *FillBrush,
              const TGPPointF &Pos);

    // The legend box of the fill pages; OutRect in the painter's device pixels.
    void DrawInfoBox(QPainter &Canvas, const QRect &OutRect);

    void Write(TWriter &Writer) const;

private:
    // The brush of the list entry at Index; the counters move as the colour choice says.
    int32_t NextChoice();
    void RebuildBrushes();

    TPatternFillType FFillType = pftBlending;
    TBlendInfo FBlendInfo;
    TGPTexture *FTexture = nullptr;
    TGPHatchInfo FHatchInfo;
    TGPColors FFillColors;
    bool FRandomColors = false;
    bool FLineByLine = false;
    bool FTilt = false;
    TRandomColorRange FColorRange = rcrAll;
    bool FGrayAllowed = false;
    int32_t FColorIdx = 0;
    int32_t FLineIdx = 0;
    // One solid brush per list colour, in the same order.
    std::vector<std::unique_ptr<TGPSolidBrush>> FFillBrushes;
};

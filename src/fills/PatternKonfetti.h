#pragma once

// Confetti: round flakes scattered over the fill rectangle after a distribution map, each with
// its stored position, size and colour, so that the scatter stays until a new one is asked for.

#include "BlendFill.h"
#include "Colors.h"
#include "PatternTypes.h"

#include <memory>
#include <vector>

enum TPatternKonfettiFarben : uint8_t {
    pkfEinfarbig,
    pkfAuswahl,
    pkfZufällig,
};

class TPatternKonfettiBlatt
{
public:
    TPatternKonfettiBlatt(ARGB Farbe, float Groesse);
    TPatternKonfettiBlatt(const TPatternKonfettiBlatt &Source) = default;
    explicit TPatternKonfettiBlatt(TReader &Reader);
    TPatternKonfettiBlatt &operator=(const TPatternKonfettiBlatt &) = delete;

    // The centre as fractions of the rectangle's width and height.
    float RelPosX() const { return FRelPosX; }
    void SetRelPosX(float Value) { FRelPosX = Value; }
    float RelPosY() const { return FRelPosY; }
    void SetRelPosY(float Value) { FRelPosY = Value; }
    // Diameter in layout units.
    float Size() const { return FSize; }
    void SetSize(float Value);
    ARGB Color() const { return FColor; }
    void SetColor(ARGB Value) { FColor = Value; }

    void Draw(TGPGraphics *Graphics, const TGPRectF &OutRect) const;
    void Draw(TGPGraphics *Graphics, float Width, float Height) const;
    void Write(TWriter &Writer) const;

private:
    float FRelPosX = 0.0f;
    float FRelPosY = 0.0f;
    float FSize;
    ARGB FColor;
    float FHalfSize;
};

class TPatternKonfetti : public TPatternBasic
{
public:
    TPatternKonfetti();
    explicit TPatternKonfetti(TReader &Reader);
    // The same flakes as Source; defaults when Source is another kind.
    explicit TPatternKonfetti(const TPatternBasic &Source);
    ~TPatternKonfetti() override;

    int32_t BlaettchenMenge() const { return static_cast<int32_t>(FBlaettchen.size()); }
    // New flakes wait at the top-left corner for the next Verteilen; below 1 leaves none.
    void SetBlaettchenMenge(int32_t Value);
    // Nil outside the list.
    TPatternKonfettiBlatt *Blatt(int32_t Index) const;

    TBlendFillType VerteilMuster() const { return FVerteilMuster; }
    void SetVerteilMuster(TBlendFillType Value) { FVerteilMuster = Value; }
    bool VerteilInverse() const { return FVerteilInverse; }
    void SetVerteilInverse(bool Value) { FVerteilInverse = Value; }
    TPatternKonfettiFarben Farben() const { return FFarben; }
    void SetFarben(TPatternKonfettiFarben Value) { FFarben = Value; }
    ARGB FarbeFest() const { return FFarbeFest; }
    void SetFarbeFest(ARGB Value) { FFarbeFest = Value; }
    const TGPColors &FarbenListe() const { return FFarbenListe; }
    TRandomColorRange FarbenZufall() const { return FFarbenZufall; }
    void SetFarbenZufall(TRandomColorRange Value) { FFarbenZufall = Value; }
    bool FarbenGrau() const { return FFarbenGrau; }
    void SetFarbenGrau(bool Value) { FFarbenGrau = Value; }
    // Flakes keep their sizes until NeueGroessen.
    float MinGroesse() const { return FMinGroesse; }
    void SetMinGroesse(float Value) { FMinGroesse = Value; }
    float MaxGroesse() const { return FMaxGroesse; }
    void SetMaxGroesse(float Value) { FMaxGroesse = Value; }
    bool Vollstaendig() const { return FVollstaendig; }
    void SetVollstaendig(bool Value);

    // New colours, sizes or positions for every flake.
    void Faerben();
    void NeueGroessen();
    void Verteilen();

    // None of the colour-list operations recolours the flakes.
    void FarbeAdd(ARGB Color);
    void FarbeDelete(int32_t Index);
    void FarbeInsert(ARGB Color, int32_t Index);
    void FarbeMove(int32_t FromIndex, int32_t ToIndex);
    void FarbenAnzahl(int32_t Anzahl);

    // The screen cache of the last drawing; nil when there is none.
    const TGPBitmap *CachedBitmap() const { return FBitmap.get(); }

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Write(TWriter &Writer) const override;

private:
    ARGB ChosenColor() const;
    float ChosenSize() const;
    // Where the flakes' centres lie inside a rectangle at (0, 0) of the size.
    TGPRectF FlakeArea(float Width, float Height) const;
    void DrawFlakes(TGPGraphics *Graphics, const TGPRectF &Area) const;
    bool UpdateCache(TMyGraphics *Graphics, const TGPRectF &OutRect);

    std::vector<std::unique_ptr<TPatternKonfettiBlatt>> FBlaettchen;
    TBlendFillType FVerteilMuster = bfColor1;
    bool FVerteilInverse = false;
    TPatternKonfettiFarben FFarben = pkfZufällig;
    ARGB FFarbeFest = 0xFFFFD700;
    TGPColors FFarbenListe{0xFFFF0000, 0xFF0000FF, 0xFF008000, 0xFFFFFF00};
    TRandomColorRange FFarbenZufall = rcrBright;
    bool FFarbenGrau = false;
    float FMinGroesse = 25.0f;
    float FMaxGroesse = 25.0f;
    bool FVollstaendig = true;
    float FOutWidth = 0.0f;
    float FOutHeight = 0.0f;
    std::unique_ptr<TGPBitmap> FBitmap;
};

void RegisterPatternKonfetti();

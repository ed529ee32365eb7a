#pragma once

// Randomly scattered threads, straight or curved, in colours from a list, drawn once into a
// square tile that repeats over the fill rectangle from the page origin.

#include "PatternTypes.h"

#include <memory>

class TPatternThreads : public TPatternBasic
{
public:
    TPatternThreads();
    explicit TPatternThreads(TReader &Reader);
    // Shares the source's finished tile, so a copy shows the same threads; defaults when
    // Source is another kind.
    explicit TPatternThreads(const TPatternBasic &Source);
    ~TPatternThreads() override;

    bool Bezier() const { return FBezier; }
    void SetBezier(bool Value) { FBezier = Value; }
    int32_t PatternSize() const { return FPatternSize; }
    void SetPatternSize(int32_t Value) { FPatternSize = Value; }
    int32_t Anzahl() const { return FAnzahl; }
    void SetAnzahl(int32_t Value) { FAnzahl = Value; }
    int32_t Laenge() const { return FLaenge; }
    void SetLaenge(int32_t Value) { FLaenge = Value; }
    double Drehung() const { return FDrehung; }
    void SetDrehung(double Value) { FDrehung = Value; }
    int32_t Abweichung() const { return FAbweichung; }
    void SetAbweichung(int32_t Value) { FAbweichung = Value; }
    int32_t Rundung() const { return FRundung; }
    void SetRundung(int32_t Value) { FRundung = Value; }
    int32_t Dicke() const { return FDicke; }
    void SetDicke(int32_t Value) { FDicke = Value; }
    bool Zufall() const { return FZufall; }
    void SetZufall(bool Value) { FZufall = Value; }
    bool Quer() const { return FQuer; }
    void SetQuer(bool Value) { FQuer = Value; }

    // None of the colour operations builds a new texture.
    void AddFarbe(ARGB Color);
    void DeleteFarbe(int32_t Index);
    // The moved colour lands at ToIndex, the others keep their order.
    void MoveFarbe(int32_t FromIndex, int32_t ToIndex);
    int32_t FarbenAnzahl() const { return static_cast<int32_t>(FFarben.size()); }
    // 0x00FFFFFF outside the list.
    ARGB GetFarbe(int32_t Index) const;
    // Ignored outside the list.
    void SetFarbe(int32_t Index, ARGB Value);

    // A new random texture from the present values; copies made before keep theirs.
    void CreateTexture();

    // The threads at four times the tile's side, before it is reduced; Along and Across count
    // the threads born horizontal and vertical. No bitmap when the values give no texture.
    struct TFullTile
    {
        std::unique_ptr<TGPBitmap> Bitmap;
        int32_t Along = 0;
        int32_t Across = 0;
    };
    TFullTile DrawFullTile() const;
    // The finished tile; nil when the values give no texture.
    const TGPImage *Tile() const { return FTile.get(); }

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Write(TWriter &Writer) const override;

private:
    void MakeBrush();
    void DrawStraight(TFullTile &Tile, int32_t Size, int32_t Length, int32_t Count, int32_t Thickness) const;
    void DrawCurved(TFullTile &Tile, int32_t Size, int32_t Length, int32_t Count) const;
    ARGB ThreadColor() const;

    bool FBezier = false;
    int32_t FPatternSize = 256;
    int32_t FAnzahl = 300;
    int32_t FLaenge = 300;
    double FDrehung = 0;
    int32_t FAbweichung = 0;
    int32_t FRundung = 180;
    int32_t FDicke = 1;
    bool FZufall = false;
    bool FQuer = false;
    TGPColors FFarben{0xFF008000};
    // Never changed once built, so copies and their drawing threads share it.
    std::shared_ptr<const TGPImage> FTile;
    std::unique_ptr<TGPTextureBrush> FFillBrush;
};

void RegisterPatternThreads();

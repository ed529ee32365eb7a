#pragma once

// Squares: one block of rows and columns of equal squares, placed in the fill rectangle by two
// alignments. Every square keeps its own colour (or blend) and rotation, so random choices
// survive saving and copying.

#include "BlendFill.h"
#include "Colors.h"
#include "GdiPStuffGeometry.h"
#include "PatternTypes.h"

#include <memory>
#include <vector>

enum TPatternQuadrateFarben : uint8_t {
    pqfEinfarbig,
    pqfAuswahl,
    pqfZufällig,
    pqfVerlaufQ,
    pqfVerlaufF,
};

class TPatternQuadratInfo
{
public:
    TPatternQuadratInfo(ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf);
    TPatternQuadratInfo(const TPatternQuadratInfo &Source) = default;
    explicit TPatternQuadratInfo(TReader &Reader);
    TPatternQuadratInfo &operator=(const TPatternQuadratInfo &) = default;

    void SetEinfarbig(ARGB Farbe);
    void SetVerlauf(ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf);
    // Centred at (X, Y), turned by its rotation.
    void Draw(TGPGraphics *Graphics, float X, float Y, float HalfSize, float Size) const;
    void Write(TWriter &Writer) const;

    // Read by the tests and the fill dialog's preview only.
    ARGB Color1() const { return FColor1; }
    ARGB Color2() const { return FColor2; }
    TBlendFillType Verlauf() const { return FVerlauf; }
    float Drehung() const { return FDrehung; }
    void SetDrehung(float Value) { FDrehung = Value; }

private:
    ARGB FColor1;
    ARGB FColor2;
    TBlendFillType FVerlauf;
    float FDrehung = 0.0f;
};

class TPatternQuadrateReihe
{
public:
    TPatternQuadrateReihe(int32_t Spalten, ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf);
    TPatternQuadrateReihe(const TPatternQuadrateReihe &Source);
    explicit TPatternQuadrateReihe(TReader &Reader);
    TPatternQuadrateReihe &operator=(const TPatternQuadrateReihe &) = delete;
    ~TPatternQuadrateReihe();

    int32_t Count() const { return static_cast<int32_t>(FQuadrate.size()); }
    // A longer row gets white-to-black squares appended; a shorter one is cut.
    void ChangeSpalten(int32_t Spalten);
    // Nil outside the row.
    TPatternQuadratInfo *GetItem(int32_t Index) const;
    // Replaces the square; outside the row nothing happens.
    void SetItem(int32_t Index, const TPatternQuadratInfo &Value);
    void Write(TWriter &Writer) const;

private:
    std::vector<std::unique_ptr<TPatternQuadratInfo>> FQuadrate;
};

// The gradient's brightness as the rotations take it: below 5 counts as 0, above 250 as 255.
int32_t QuadratRotationBrightness(int32_t Value);

class TPatternQuadrate : public TPatternBasic
{
public:
    TPatternQuadrate();
    explicit TPatternQuadrate(TReader &Reader);
    // The same squares as Source, recomputing nothing; defaults when Source is another kind.
    explicit TPatternQuadrate(const TPatternBasic &Source);
    ~TPatternQuadrate() override;

    // Nil for a square that does not exist.
    TPatternQuadratInfo *GetQuadrat(int32_t Col, int32_t Row) const;
    void SetQuadrat(int32_t Col, int32_t Row, const TPatternQuadratInfo &Value);
    int32_t RowCount() const { return static_cast<int32_t>(FQuadrate.size()); }

    int32_t Reihen() const { return FReihen; }
    // Below 1 leaves no squares.
    void SetReihen(int32_t Value);
    int32_t Spalten() const { return FSpalten; }
    void SetSpalten(int32_t Value);
    float Groesse() const { return FGroesse; }
    void SetGroesse(float Value) { FGroesse = Value; }
    float Zwischenraum() const { return FZwischenraum; }
    void SetZwischenraum(float Value) { FZwischenraum = Value; }
    float Drehung() const { return FDrehung; }
    void SetDrehung(float Value);
    TBlendFillType DrehVerlauf() const { return FDrehVerlauf; }
    void SetDrehVerlauf(TBlendFillType Value);
    bool DrehInverse() const { return FDrehInverse; }
    void SetDrehInverse(bool Value);
    bool DrehZufall() const { return FDrehZufall; }
    void SetDrehZufall(bool Value);
    TPatternQuadrateFarben Farben() const { return FFarben; }
    void SetFarben(TPatternQuadrateFarben Value);
    TBlendFillType FarbVerlauf() const { return FFarbVerlauf; }
    void SetFarbVerlauf(TBlendFillType Value);
    ARGB Farbe1() const { return FFarbe1; }
    void SetFarbe1(ARGB Value);
    ARGB Farbe2() const { return FFarbe2; }
    void SetFarbe2(ARGB Value);
    const TGPColors &FarbenListe() const { return FFarbenListe; }
    void SetFarbenListe(const TGPColors &Value) { FFarbenListe = Value; }
    TRandomColorRange FarbenZufall() const { return FFarbenZufall; }
    void SetFarbenZufall(TRandomColorRange Value);
    bool FarbenGrau() const { return FFarbenGrau; }
    void SetFarbenGrau(bool Value);
    float HAbstand() const { return FHAbstand; }
    void SetHAbstand(float Value) { FHAbstand = Value; }
    float VAbstand() const { return FVAbstand; }
    void SetVAbstand(float Value) { FVAbstand = Value; }
    TRectAlign HAlign() const { return FHAlign; }
    void SetHAlign(TRectAlign Value) { FHAlign = Value; }
    TRectAlign VAlign() const { return FVAlign; }
    void SetVAlign(TRectAlign Value) { FVAlign = Value; }

    // Each recolours the squares afterwards.
    void FarbeAdd(ARGB Color);
    void FarbeInsert(ARGB Color, int32_t Index);
    void FarbeDelete(int32_t Index);
    void FarbeMove(int32_t FromIndex, int32_t ToIndex);
    void FarbenAnzahl(int32_t Anzahl);

    // New colours from the colour mode, new rotations from the rotation gradient.
    void Faerben();
    void Drehen();

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Write(TWriter &Writer) const override;

private:
    template <typename F> void ForEachSquare(F Visit) const;
    float BlockWidth() const;
    float BlockHeight() const;

    std::vector<std::unique_ptr<TPatternQuadrateReihe>> FQuadrate;
    int32_t FReihen = 10;
    int32_t FSpalten = 10;
    float FGroesse = 30.0f;
    float FZwischenraum = 10.0f;
    float FDrehung = 0.0f;
    TBlendFillType FDrehVerlauf = bfColor1;
    bool FDrehInverse = false;
    bool FDrehZufall = false;
    TPatternQuadrateFarben FFarben = pqfEinfarbig;
    TBlendFillType FFarbVerlauf = bfColor1;
    ARGB FFarbe1 = 0xFFBA55D3;
    ARGB FFarbe2 = 0x00FFFFFF;
    TGPColors FFarbenListe{0xFFDB7093, 0xFFD2B48C, 0xFFDA70D6, 0xFFBDB76B};
    TRandomColorRange FFarbenZufall = rcrMiddle;
    bool FFarbenGrau = false;
    float FHAbstand = 20.0f;
    float FVAbstand = 20.0f;
    TRectAlign FHAlign = raCenter;
    TRectAlign FVAlign = raCenter;
};

void RegisterPatternQuadrate();

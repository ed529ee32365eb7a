#pragma once

// The tile pattern: an area covered by a tiling of tiles filled by element fills and separated
// by joints of one colour. The base holds what every tiling shares: the factory, the work area
// under rotation, the joint brush and the cell painter; each tiling gives its outlines, its
// steps and its walk over the cells.

#include "PatternFills.h"
#include "PatternTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TGPSolidBrush;
class TGPTextureBrush;

// Stored as an Integer; the factory keeps only its low seven bits.
enum TPatternTileType : uint8_t {
    pttRechteck,
    pttRaute,
    pttSechseck,
    pttAchteck,
    pttEllenbogen,
    pttParkett,
};

class TPatternTileBasic
{
public:
    explicit TPatternTileBasic(TPatternTileType TileType) : FTileType(TileType) {}
    virtual ~TPatternTileBasic();
    TPatternTileBasic(const TPatternTileBasic &) = delete;
    TPatternTileBasic &operator=(const TPatternTileBasic &) = delete;

    TPatternTileType TileType() const { return FTileType; }
    ARGB FugenFarbe() const { return FFugenFarbe; }
    void SetFugenFarbe(ARGB Value) { FFugenFarbe = Value; }
    float Drehung() const { return FDrehung; }
    void SetDrehung(float Value) { FDrehung = Value; }

    // The tiling factory: every type number but 1 to 5 (after masking) gives a rectangle tiling.
    static std::unique_ptr<TPatternTileBasic> Load(TReader &Reader);
    // A copy made by the tiling's copying constructor.
    virtual std::unique_ptr<TPatternTileBasic> Clone() const = 0;

    // The values after the type number.
    virtual void ReadValues(TReader &Reader) = 0;
    // With the tiling's own element fills.
    virtual void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect);
    // Every tile painted by FillBasic; the joints still drawn.
    virtual void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic);
    virtual void Write(TWriter &Writer) const;
    // Brings a cached texture up to date after a change of the values.
    virtual void CreateTexture() {}
    // The cell pitch across and down; a step that is not positive and finite draws nothing.
    virtual void Steps(double &Dx, double &Dy) const = 0;

protected:
    // One tile of a cell, relative to the cell origin, with the fill that paints it.
    struct TTileOutline
    {
        std::unique_ptr<TGPGraphicsPath> Path;
        TPatternFill *Fill = nullptr;
    };
    struct TTileCell
    {
        // Outer figure plus tile figure each, in alternate mode: filled, only the ring shows.
        std::vector<std::unique_ptr<TGPGraphicsPath>> Joints;
        std::vector<TTileOutline> Tiles;
    };
    using TCellVisit = std::function<void(const TGPPointF &)>;

    virtual TTileCell Outlines() const = 0;
    virtual float JointWidth() const = 0;
    virtual std::vector<TPatternFill *> Fills() const = 0;
    // Visits every cell origin of the work area in drawing order; with Colours the element fills
    // take their colour steps after each row.
    virtual void Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell) = 0;

    void PaintTiles(TMyGraphics *Graphics, const TGPRectF &OutRect);
    // Values every tiling writes and reads in the same place of its record.
    void ReadJoint(TReader &Reader);
    void WriteJoint(TWriter &Writer) const;
    void CopyCommon(const TPatternTileBasic &Source);

    static TTileOutline RectTile(const TGPRectF &Rect, TPatternFill *Fill);
    static std::unique_ptr<TGPGraphicsPath> RectJoint(const TGPRectF &Outer, const TGPRectF &Inner);
    static std::unique_ptr<TGPGraphicsPath> PolygonJoint(const std::vector<TGPPointF> &Outer,
                                                         const std::vector<TGPPointF> &Inner);
    static TTileOutline PolygonTile(const std::vector<TGPPointF> &Points, TPatternFill *Fill);
    // Count corners at Radius about Center, the first at FirstDegrees, equally spaced.
    static std::vector<TGPPointF> RegularPolygon(const TGPPointF &Center, double Radius, double FirstDegrees,
                                                 int Count);
    // Reads an element fill that replaces Slot.
    static void ReadFill(TReader &Reader, std::unique_ptr<TPatternFill> &Slot);

private:
    // False when the steps or the area would not give a bounded number of cells.
    bool CanWalk(const TGPRectF &Work) const;
    // Rotates the graphics by -Drehung about the centre of OutRect and gives the area to cover.
    TGPRectF WorkArea(TMyGraphics *Graphics, const TGPRectF &OutRect) const;
    std::unique_ptr<TGPSolidBrush> JointBrush() const;

    TPatternTileType FTileType;
    ARGB FFugenFarbe = 0xFF808080;
    float FDrehung = 0.0f;
};

// Bricks in rows.
enum TPatternTileRechteckVersatz : uint8_t { ptrvKein, ptrvViertel, ptrvHalbe, ptrvDreiViertel };

class TPatternTileRechteck : public TPatternTileBasic
{
public:
    TPatternTileRechteck();
    explicit TPatternTileRechteck(TReader &Reader);
    // Defaults when Source is another tiling.
    explicit TPatternTileRechteck(const TPatternTileBasic &Source);
    ~TPatternTileRechteck() override;

    float SizeX() const { return FSizeX; }
    void SetSizeX(float Value) { FSizeX = Value; }
    float SizeY() const { return FSizeY; }
    void SetSizeY(float Value) { FSizeY = Value; }
    float SizeF() const { return FSizeF; }
    void SetSizeF(float Value) { FSizeF = Value; }
    TPatternTileRechteckVersatz Versatz() const { return FVersatz; }
    void SetVersatz(TPatternTileRechteckVersatz Value) { FVersatz = Value; }
    bool Fortlaufend() const { return FFortlaufend; }
    void SetFortlaufend(bool Value) { FFortlaufend = Value; }
    TPatternFill *KachelFuellung() const { return FKachelFuellung.get(); }
    // Takes ownership; nil keeps the present one.
    void SetKachelFuellung(std::unique_ptr<TPatternFill> Value);

    // The x of every row start over the work area, in drawing order.
    std::vector<float> RowStarts(const TGPRectF &Work);

    std::unique_ptr<TPatternTileBasic> Clone() const override;
    void ReadValues(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Steps(double &Dx, double &Dy) const override;

protected:
    TTileCell Outlines() const override;
    float JointWidth() const override { return FSizeF; }
    std::vector<TPatternFill *> Fills() const override { return {FKachelFuellung.get()}; }
    void Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell) override;

private:
    void ColourStep(int32_t Row);

    float FSizeX = 100.0f;
    float FSizeY = 50.0f;
    float FSizeF = 4.0f;
    TPatternTileRechteckVersatz FVersatz = ptrvViertel;
    bool FFortlaufend = true;
    std::unique_ptr<TPatternFill> FKachelFuellung;
};

// Diamonds in interlocking rows; drawn from a cached texture when it can.
class TPatternTileRaute : public TPatternTileBasic
{
public:
    TPatternTileRaute();
    explicit TPatternTileRaute(TReader &Reader);
    // Defaults when Source is another tiling; the copy builds a brush of its own.
    explicit TPatternTileRaute(const TPatternTileBasic &Source);
    ~TPatternTileRaute() override;

    float RautenBreite() const { return FRautenBreite; }
    void SetRautenBreite(float Value) { FRautenBreite = Value; }
    float RautenHoehe() const { return FRautenHoehe; }
    void SetRautenHoehe(float Value) { FRautenHoehe = Value; }
    float FugenBreite() const { return FFugenBreite; }
    void SetFugenBreite(float Value) { FFugenBreite = Value; }
    TPatternFill *RautenFuellung() const { return FRautenFuellung.get(); }
    // Takes ownership; nil keeps the present one.
    void SetRautenFuellung(std::unique_ptr<TPatternFill> Value);
    // Nil while the tiling is painted directly.
    const TGPTextureBrush *Brush() const { return FBrush.get(); }
    // Pixel size of the cached texture; 0 by 0 without one.
    int32_t TextureWidth() const { return FTextureWidth; }
    int32_t TextureHeight() const { return FTextureHeight; }

    std::unique_ptr<TPatternTileBasic> Clone() const override;
    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Write(TWriter &Writer) const override;
    void CreateTexture() override;
    void Steps(double &Dx, double &Dy) const override;

protected:
    TTileCell Outlines() const override;
    float JointWidth() const override { return FFugenBreite; }
    std::vector<TPatternFill *> Fills() const override { return {FRautenFuellung.get()}; }
    void Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell) override;

private:
    void JointOffsets(double &Sx, double &Sy) const;

    float FRautenBreite = 90.0f;
    float FRautenHoehe = 150.0f;
    float FFugenBreite = 4.0f;
    std::unique_ptr<TPatternFill> FRautenFuellung;
    std::unique_ptr<TGPTextureBrush> FBrush;
    int32_t FTextureWidth = 0;
    int32_t FTextureHeight = 0;
};

// A cached texture larger than this a side is not built; the tiling is then painted directly.
constexpr int32_t MaxTileTextureSide = 8192;

class TPatternTiles : public TPatternBasic
{
public:
    // A rectangle tiling with defaults.
    TPatternTiles();
    // Holds a copy of Tile; the caller keeps its own.
    explicit TPatternTiles(const TPatternTileBasic &Tile);
    explicit TPatternTiles(TReader &Reader);
    // Defaults when Source is another kind.
    explicit TPatternTiles(const TPatternBasic &Source);
    ~TPatternTiles() override;

    TPatternTileBasic *Tile() const { return FTile.get(); }
    // Takes ownership; nil keeps the present one.
    void SetTile(std::unique_ptr<TPatternTileBasic> Value);

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void Write(TWriter &Writer) const override;

private:
    std::unique_ptr<TPatternTileBasic> FTile;
};

void RegisterPatternTiles();

// Hexagons in interlocking rows.
class TPatternTileSechseck : public TPatternTileBasic
{
public:
    TPatternTileSechseck();
    explicit TPatternTileSechseck(TReader &Reader);
    explicit TPatternTileSechseck(const TPatternTileBasic &Source);
    ~TPatternTileSechseck() override;

    // Diameter of the circumscribed circle.
    float Groesse() const { return FGroesse; }
    void SetGroesse(float Value) { FGroesse = Value; }
    TPatternFill *Fuellung() const { return FFuellung.get(); }
    void SetFuellung(std::unique_ptr<TPatternFill> Value);
    // A corner points up instead of right.
    bool AufSpitze() const { return FAufSpitze; }
    void SetAufSpitze(bool Value) { FAufSpitze = Value; }
    float FugenBreite() const { return FFugenBreite; }
    void SetFugenBreite(float Value) { FFugenBreite = Value; }

    std::unique_ptr<TPatternTileBasic> Clone() const override;
    void ReadValues(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Steps(double &Dx, double &Dy) const override;

protected:
    TTileCell Outlines() const override;
    float JointWidth() const override { return FFugenBreite; }
    std::vector<TPatternFill *> Fills() const override { return {FFuellung.get()}; }
    void Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell) override;

private:
    float FGroesse = 150.0f;
    std::unique_ptr<TPatternFill> FFuellung;
    bool FAufSpitze = false;
    float FFugenBreite = 5.0f;
};

// Octagons with small squares between them.
class TPatternTileAchteck : public TPatternTileBasic
{
public:
    TPatternTileAchteck();
    explicit TPatternTileAchteck(TReader &Reader);
    explicit TPatternTileAchteck(const TPatternTileBasic &Source);
    ~TPatternTileAchteck() override;

    float Groesse() const { return FGroesse; }
    void SetGroesse(float Value) { FGroesse = Value; }
    TPatternFill *FuellungA() const { return FFuellungA.get(); }
    void SetFuellungA(std::unique_ptr<TPatternFill> Value);
    TPatternFill *FuellungQ() const { return FFuellungQ.get(); }
    void SetFuellungQ(std::unique_ptr<TPatternFill> Value);
    // Turned by 45 degrees: axis-parallel squares, octagons in staggered rows.
    bool Gedreht() const { return FGedreht; }
    void SetGedreht(bool Value) { FGedreht = Value; }
    float FugenBreite() const { return FFugenBreite; }
    void SetFugenBreite(float Value) { FFugenBreite = Value; }
    // Side of the small squares.
    double SquareSide() const;

    std::unique_ptr<TPatternTileBasic> Clone() const override;
    void ReadValues(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Steps(double &Dx, double &Dy) const override;

protected:
    TTileCell Outlines() const override;
    float JointWidth() const override { return FFugenBreite; }
    std::vector<TPatternFill *> Fills() const override { return {FFuellungA.get(), FFuellungQ.get()}; }
    void Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell) override;

private:
    float FGroesse = 300.0f;
    std::unique_ptr<TPatternFill> FFuellungA;
    std::unique_ptr<TPatternFill> FFuellungQ;
    bool FGedreht = false;
    float FFugenBreite = 5.0f;
};

// Lying and standing bricks in herringbone bond.
class TPatternTileEllenbogen : public TPatternTileBasic
{
public:
    TPatternTileEllenbogen();
    explicit TPatternTileEllenbogen(TReader &Reader);
    explicit TPatternTileEllenbogen(const TPatternTileBasic &Source);
    ~TPatternTileEllenbogen() override;

    float Laenge() const { return FLaenge; }
    void SetLaenge(float Value) { FLaenge = Value; }
    bool Gespiegelt() const { return FGespiegelt; }
    void SetGespiegelt(bool Value) { FGespiegelt = Value; }
    TPatternFill *FuellungH() const { return FFuellungH.get(); }
    void SetFuellungH(std::unique_ptr<TPatternFill> Value);
    TPatternFill *FuellungV() const { return FFuellungV.get(); }
    void SetFuellungV(std::unique_ptr<TPatternFill> Value);
    float FugenBreite() const { return FFugenBreite; }
    void SetFugenBreite(float Value) { FFugenBreite = Value; }

    std::unique_ptr<TPatternTileBasic> Clone() const override;
    void ReadValues(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Steps(double &Dx, double &Dy) const override;

protected:
    TTileCell Outlines() const override;
    float JointWidth() const override { return FFugenBreite; }
    std::vector<TPatternFill *> Fills() const override { return {FFuellungH.get(), FFuellungV.get()}; }
    void Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell) override;

private:
    float FLaenge = 200.0f;
    bool FGespiegelt = false;
    std::unique_ptr<TPatternFill> FFuellungH;
    std::unique_ptr<TPatternFill> FFuellungV;
    float FFugenBreite = 2.0f;
};

enum TTileParkettAnordnung : uint8_t { tpaHHVV, tpaVVHH };
enum TTileParkettVersatz : uint8_t { tpvOhne, tpvRechts, tpvLinks, tpvUnten, tpvOben };

// Square blocks of two parallel bricks, a lying and a standing block to a cell.
class TPatternTileParkett : public TPatternTileBasic
{
public:
    TPatternTileParkett();
    explicit TPatternTileParkett(TReader &Reader);
    explicit TPatternTileParkett(const TPatternTileBasic &Source);
    ~TPatternTileParkett() override;

    float Laenge() const { return FLaenge; }
    void SetLaenge(float Value) { FLaenge = Value; }
    TPatternFill *FuellungH1() const { return FFuellungen[0].get(); }
    TPatternFill *FuellungH2() const { return FFuellungen[1].get(); }
    TPatternFill *FuellungV1() const { return FFuellungen[2].get(); }
    TPatternFill *FuellungV2() const { return FFuellungen[3].get(); }
    // Index 0 H1, 1 H2, 2 V1, 3 V2; nil keeps the present one.
    void SetFuellung(int Index, std::unique_ptr<TPatternFill> Value);
    float FugenBreite() const { return FFugenBreite; }
    void SetFugenBreite(float Value) { FFugenBreite = Value; }
    TTileParkettAnordnung Anordnung() const { return FAnordnung; }
    void SetAnordnung(TTileParkettAnordnung Value) { FAnordnung = Value; }
    TTileParkettVersatz Versatz() const { return FVersatz; }
    // Right and left offsets keep the cells in rows, down and up stack them in columns.
    void SetVersatz(TTileParkettVersatz Value);
    bool Horizontal() const { return FHorizontal; }

    std::unique_ptr<TPatternTileBasic> Clone() const override;
    void ReadValues(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Steps(double &Dx, double &Dy) const override;

protected:
    TTileCell Outlines() const override;
    float JointWidth() const override { return FFugenBreite; }
    std::vector<TPatternFill *> Fills() const override;
    void Walk(const TGPRectF &Work, bool Colours, const TCellVisit &Cell) override;

private:
    void ColourStep(int32_t I);

    float FLaenge = 100.0f;
    std::array<std::unique_ptr<TPatternFill>, 4> FFuellungen;
    float FFugenBreite = 2.0f;
    TTileParkettAnordnung FAnordnung = tpaVVHH;
    TTileParkettVersatz FVersatz = tpvOhne;
    bool FHorizontal = true;
};

#pragma once

// Christmas, rounded and concave stars: one kind repeated on the motif grid, or stars of the
// chosen kinds scattered at random over the area without overlapping, more densely where a
// distribution gradient is bright. The scattered stars stay until the area changes or
// Verteilen is called; they are not stored.

#include "BlendFill.h"
#include "LineStyle.h"
#include "PatternFills.h"
#include "PatternTypes.h"

#include <array>
#include <memory>
#include <vector>

// Stored as an Integer.
enum TPatternWeihSternTyp : uint8_t { pwtWeihnachts, pwtAbgerundet, pwtKonkav };
using TPatternWeihSternTypen = std::vector<TPatternWeihSternTyp>;

// Settings of one star kind.
class TPatternXmasStarTypeInfo
{
public:
    // A blend towards the outside from Color1 to Color2; an unused line of Color1.
    TPatternXmasStarTypeInfo(ARGB Color1, ARGB Color2);
    explicit TPatternXmasStarTypeInfo(TReader &Reader);
    TPatternXmasStarTypeInfo(const TPatternXmasStarTypeInfo &Source);
    TPatternXmasStarTypeInfo &operator=(const TPatternXmasStarTypeInfo &) = delete;
    ~TPatternXmasStarTypeInfo();

    int32_t SpitzenMin = 0;
    int32_t SpitzenMax = 0;
    // Diameters.
    float SizeMin = 0;
    float SizeMax = 0;
    float AngleMin = 0;
    float AngleMax = 0;
    // Percent: the inner radius is (100 - sharpness) % of the outer one.
    float SharpMin = 0;
    float SharpMax = 0;
    float Abrundung = 0;
    bool BlendCenter = false;
    bool BlendReverse = false;

    TLineStyle *Line() const { return FLine.get(); }
    TPatternFill *Fill() const { return FFill.get(); }
    // Set at each distribution: a star may shrink to fit.
    bool SizeRandom() const { return FSizeRandom; }
    const TGPExtPen *LinePen() const { return FLinePen.get(); }

    void CreatePen();
    void FreePen();
    void Write(TWriter &Writer) const;

private:
    friend class TPatternXmasStar;
    std::unique_ptr<TLineStyle> FLine;
    std::unique_ptr<TPatternFill> FFill;
    std::unique_ptr<TGPExtPen> FLinePen;
    bool FSizeRandom = false;
};

// One placed star.
class TPatternXmasStarInfo
{
public:
    explicit TPatternXmasStarInfo(TPatternWeihSternTyp Typ) : FSternTyp(Typ) {}
    TPatternXmasStarInfo(const TPatternXmasStarInfo &Source);
    TPatternXmasStarInfo &operator=(const TPatternXmasStarInfo &) = delete;

    TPatternWeihSternTyp SternTyp() const { return FSternTyp; }
    TGPPointF Center;
    // Diameter.
    float Groesse = 0;
    int32_t Spitzen = 0;
    float Drehung = 0;
    float Schaerfe = 0;
    float Abrundung = 0;
    float Radius() const { return Groesse / 2; }
    void SetRadius(float Value) { Groesse = 2 * Value; }
    const TGPGraphicsPath *Path() const { return &FPath; }

    void GetPath(TGPGraphicsPath *Path, float Scale) const;
    void UpdatePath();
    // Shrinks the star step by step until it keeps its distance from every star of ErrorStars;
    // false when that would make it smaller than MinSize.
    bool ShrinkIsOK(const std::vector<const TPatternXmasStarInfo *> &ErrorStars, float MinSize);

private:
    TPatternWeihSternTyp FSternTyp;
    TGPGraphicsPath FPath{FillModeAlternate};
};

// More stars or star points than this come from a damaged setting; they are capped when drawing.
constexpr int32_t MaxXmasStars = 1000;
constexpr int32_t MaxXmasStarPoints = 1000;
// A star is flattened into points along its outline; one kilometres wide would take millions
// of them. Stars or inner points beyond ten metres come from a damaged setting and are left out.
constexpr float MaxXmasStarSize = 100000;
// The density map of a large area is made at most this many pixels a side.
constexpr int32_t MaxDensityMapSide = 4096;

class TPatternXmasStar : public TPatternRepeat
{
public:
    TPatternXmasStar();
    explicit TPatternXmasStar(TReader &Reader);
    // Defaults when Source is another kind; a copy keeps the placed stars and their rectangle.
    explicit TPatternXmasStar(const TPatternBasic &Source);
    ~TPatternXmasStar() override;

    TPatternXmasStarTypeInfo *Weih() const { return FStarTypeInfo[pwtWeihnachts].get(); }
    TPatternXmasStarTypeInfo *Abgr() const { return FStarTypeInfo[pwtAbgerundet].get(); }
    TPatternXmasStarTypeInfo *Konk() const { return FStarTypeInfo[pwtKonkav].get(); }
    TPatternXmasStarTypeInfo *TypeInfo(TPatternWeihSternTyp Typ) const { return FStarTypeInfo[Typ].get(); }
    bool DoRepeat() const { return FDoRepeat; }
    void SetDoRepeat(bool Value) { FDoRepeat = Value; }
    TPatternWeihSternTyp SternTyp() const { return FSternTyp; }
    void SetSternTyp(TPatternWeihSternTyp Value) { FSternTyp = Value; }
    int32_t AnzahlSterne() const { return FAnzahlSterne; }
    void SetAnzahlSterne(int32_t Value) { FAnzahlSterne = Value; }
    const TPatternWeihSternTypen &SternArten() const { return FSternArten; }
    void SetSternArten(bool Abgr, bool Konk, bool Weih);
    TBlendFillType VerteilMuster() const { return FVerteilMuster; }
    void SetVerteilMuster(TBlendFillType Value) { FVerteilMuster = Value; }
    bool VerteilInverse() const { return FVerteilInverse; }
    void SetVerteilInverse(bool Value) { FVerteilInverse = Value; }
    bool Vollstaendig() const { return FVollstaendig; }
    void SetVollstaendig(bool Value) { FVollstaendig = Value; }
    // The placed stars, in placing order.
    const std::vector<std::unique_ptr<TPatternXmasStarInfo>> &RandomStars() const { return FRandomStars; }

    // The next draw distributes anew.
    void Verteilen();
    // Places AnzahlSterne stars over Rect, as a draw into Rect does.
    void Distribute(const TGPRectF &Rect);
    // Keeps Star inside Rect by shrinking or moving it, as with Vollstaendig.
    void KeepInside(TPatternXmasStarInfo &Star, const TGPRectF &Rect,
                    const TPatternXmasStarTypeInfo &T) const;

    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void Write(TWriter &Writer) const override;
    void AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center) override;
    void GetMotifRect(TGPRectF &Rect) override;

private:
    void FillStar(TMyGraphics *Graphics, const TGPGraphicsPath *Path, float Size, const TGPPointF &Center,
                  TPatternWeihSternTyp Kind);
    bool NeedsDistribution(const TGPRectF &OutRect) const;
    void PlaceStar(const TGPRectF &Rect, TPatternWeihSternTyp Kind, TGPBitmap *Map, double Scale,
                   std::vector<const TPatternXmasStarInfo *> &ErrorStars);
    bool CanRepeat() const;

    std::array<std::unique_ptr<TPatternXmasStarTypeInfo>, 3> FStarTypeInfo;
    bool FDoRepeat = true;
    TPatternWeihSternTyp FSternTyp = pwtWeihnachts;
    int32_t FAnzahlSterne = 20;
    TPatternWeihSternTypen FSternArten{pwtWeihnachts, pwtAbgerundet, pwtKonkav};
    TBlendFillType FVerteilMuster = bfColor1;
    bool FVerteilInverse = false;
    bool FVollstaendig = true;
    float FOuterSize = 0;
    std::vector<std::unique_ptr<TPatternXmasStarInfo>> FRandomStars;
    TGPRectF FOldOutRect{0, 0, 0, 0};
};

void RegisterPatternXmasStar();

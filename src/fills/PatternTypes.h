#pragma once

// The pattern layer of a composite fill: the abstract pattern with its kind factory, the motif
// grid that several kinds share, the shared none pattern, and small geometric and random
// routines used by several kinds.

#include "MyGDIPOBJ.h"

#include <cstdint>
#include <functional>
#include <memory>

class TFillBasic;
class TMyGraphics;
class TReader;
class TWriter;

// Stored as an Integer; the reader keeps only its low seven bits.
enum TPatternType : uint8_t {
    ptNone,
    ptFlower,
    ptStar,
    ptCircles,
    ptRays,
    ptStripes,
    ptThreads,
    ptTiles,
    ptVichy,
    ptTartan,
    ptKonfetti,
    ptQuadrate,
    ptShapes,
    ptRauten,
    ptXmasStar,
    ptTexturen,
};

constexpr int32_t PatternTypeCount = 16;

class TPatternBasic;

// The shared none pattern: made by InitPatternTypes, freed by DonePatternTypes, never owned
// by a holder.
TPatternBasic *PatternNone();

// Frees a pattern unless it is the shared none pattern, so that a holder can keep either.
struct TPatternDeleter
{
    void operator()(TPatternBasic *Pattern) const;
};
using TPatternPtr = std::unique_ptr<TPatternBasic, TPatternDeleter>;

// The none pattern wrapped for a holder; freeing it does nothing.
TPatternPtr PatternNonePtr();

class TPatternBasic
{
public:
    TPatternBasic(TPatternType PatternType, bool CanFill);
    virtual ~TPatternBasic() = default;
    TPatternBasic(const TPatternBasic &) = delete;
    TPatternBasic &operator=(const TPatternBasic &) = delete;

    TPatternType PatternType() const { return FPatternType; }
    // The elements may be painted with the composite fill's element fill.
    bool CanPatternFill() const { return FCanPatternFill; }

    // The kind factory: reads the kind and the kind's record. Kind 0 gives the none pattern; a
    // kind this program cannot read raises EReadError, as its values could not be skipped.
    static TPatternPtr Load(TReader &Reader);
    // A new pattern of the same kind made by the kind's copying constructor; the none pattern
    // (and any kind without a registered maker) gives the none pattern itself.
    TPatternPtr Clone() const;

    // Copies CanPatternFill from a pattern of the same class.
    virtual void AssignValues(const TPatternBasic &Source);
    virtual void ReadValues(TReader &Reader);
    // With the elements' own fills; OutRect in layout units.
    virtual void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect);
    // Every element painted by FillBasic.
    virtual void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic);
    virtual void Write(TWriter &Writer) const;

private:
    TPatternType FPatternType;
    bool FCanPatternFill;
};

// The three constructors of a pattern kind; the factory and Clone reach the kinds through them.
struct TPatternKindMakers
{
    std::function<std::unique_ptr<TPatternBasic>()> Create;
    std::function<std::unique_ptr<TPatternBasic>(TReader &)> CreateRead;
    // A pattern of another kind gives the kind's defaults.
    std::function<std::unique_ptr<TPatternBasic>(const TPatternBasic &)> CreateCopy;
};

// Called by the kinds' start-up, after InitPatternTypes; ptNone cannot be registered.
void RegisterPatternKind(TPatternType Kind, TPatternKindMakers Makers);
bool IsPatternKindRegistered(TPatternType Kind);
// The kind's copying constructor (defaults when Source is another kind); the none pattern for
// a kind without makers.
TPatternPtr CreatePatternOfKind(TPatternType Kind, const TPatternBasic &Source);

// More motifs than this in one drawing are taken as a damaged setting and draw nothing.
constexpr int64_t MaxMotifsPerDraw = 4000000;

// A motif repeated on a grid.
class TPatternRepeat : public TPatternBasic
{
public:
    using TPatternBasic::TPatternBasic;

    float OffsetX() const { return FOffsetX; }
    void SetOffsetX(float Value) { FOffsetX = Value; }
    float OffsetY() const { return FOffsetY; }
    void SetOffsetY(float Value) { FOffsetY = Value; }
    float DeltaX() const { return FDeltaX; }
    void SetDeltaX(float Value) { FDeltaX = Value; }
    float DeltaY() const { return FDeltaY; }
    void SetDeltaY(float Value) { FDeltaY = Value; }
    bool Stagger() const { return FStagger; }
    void SetStagger(bool Value) { FStagger = Value; }

    void AssignValues(const TPatternBasic &Source) override;
    void ReadValues(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void Write(TWriter &Writer) const override;

    virtual void AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path);
    // Path is scratch: the motif may reset and use it.
    virtual void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center);
    // Only Width and Height count.
    virtual void GetMotifRect(TGPRectF &Rect);

    // Calls Visit with every motif centre of the grid over OutRect, in drawing order. Visits
    // nothing when a step is not positive or the grid would have more than MaxMotifs centres.
    void ForEachMotifCenter(const TGPRectF &OutRect, const std::function<void(const TGPPointF &)> &Visit,
                            int64_t MaxMotifs = MaxMotifsPerDraw);

private:
    float FOffsetX = 0.0f;
    float FOffsetY = 0.0f;
    float FDeltaX = 0.0f;
    float FDeltaY = 0.0f;
    bool FStagger = false;
};

// The most motifs a drawing of OutRect on Graphics takes: many times the device pixels it
// covers, at least 65 536, at most MaxMotifsPerDraw. A denser grid shows nothing a sparser one
// would not, and a damaged spacing would keep a small picture drawing for minutes.
int64_t MotifLimit(TMyGraphics *Graphics, const TGPRectF &OutRect);

// Stars of Spitzen points, Groesse across, turned by Drehung degrees counter-clockwise; Schaerfe
// in percent of the outer radius is how deep the points are cut.
void AddStarPathKonkav(const TGPPointF &Center, TGPGraphicsPath *Path, int32_t Spitzen, float Groesse,
                       float Drehung, float Schaerfe);
void AddStarPathAbgerundet(const TGPPointF &Center, TGPGraphicsPath *Path, int32_t Spitzen, float Groesse,
                           float Drehung, float Schaerfe, float Abrundung);
void AddStarPathWeihnachts(const TGPPointF &Center, TGPGraphicsPath *Path, int32_t Spitzen, float Groesse,
                           float Drehung, float Schaerfe);

// One step of a line walk: sets the pixel (wrapped once into the bitmap) to Color with a
// random alpha of 128 to 254.
struct TRandomAlphaPixelData
{
    TGPBitmap *Bitmap = nullptr;
    ARGB Color = 0;
};
void PlotRandomAlphaPixel(int32_t X, int32_t Y, TRandomAlphaPixelData &Data);

// A point of Bitmap (24-bit) chosen with a preference for bright pixels, moved by Rect's origin.
void RandomWeightedPoint(TGPBitmap *Bitmap, const TGPRect &Rect, TGPPoint &Point);

// Set while card sheets are printed or card images exported: patterns then draw straight onto
// the device instead of through their screen caches. Read by any drawing thread.
bool PrintingActive();
void SetPrintingActive(bool Value);

// Sets PrintingActive for its lifetime and clears it again, also when printing raises.
class TPrintingActiveScope
{
public:
    TPrintingActiveScope() { SetPrintingActive(true); }
    ~TPrintingActiveScope() { SetPrintingActive(false); }
    TPrintingActiveScope(const TPrintingActiveScope &) = delete;
    TPrintingActiveScope &operator=(const TPrintingActiveScope &) = delete;
};

// Start-up and shut-down of the unit: the none pattern and the kind registry.
void InitPatternTypes();
void DonePatternTypes();

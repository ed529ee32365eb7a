/*
 * Builds a tartan from a list of coloured bands, each carrying thin stripes, and paints it by
 * repeating one square tile. The steps of the bands add up to the side of the tile, ForEachBand
 * turns the list into positions along one direction, and CreateTexture walks it four times to draw
 * the tile into FBrush. Draw uses that finished brush, so changed bands, hatch style or opacity
 * show only after the next CreateTexture. In the stream a pattern holds its bands and a band its
 * stripes, each list after its count, and reading must keep the order of writing.
 */
#include "PatternTartan.h"

#include "PatternKindHelpers.h"
#include "PatternWeave.h"

#include <cmath>
#include <utility>

namespace {

// Colour, thickness and position of the smallest stripe record.
constexpr int64_t MinTartanBytes = 2 + 11 + 11;
// Colour, width, overlap and stripe count of the smallest band record.
constexpr int64_t MinBandBytes = 2 + 11 + 11 + 2;
// No pass takes more steps than this, whatever the values.
constexpr int64_t MaxPassSteps = 100000;

// Returns a borrowed pointer, or nil for an index outside the list, negative ones included. The
// lists take in no nil entries, so other methods also use the result as a plain range test.
template <typename T> T *EntryOf(const std::vector<std::unique_ptr<T>> &List, int32_t Index)
{
    return Index >= 0 && static_cast<size_t>(Index) < List.size() ? List[static_cast<size_t>(Index)].get()
                                                                  : nullptr;
}

// Swaps the owning pointers and not the objects, so pointers handed out by GetBand or GetStripe
// stay valid. Both indexes must exist; two equal ones leave the list as it is.
template <typename T> void ExchangeIn(std::vector<std::unique_ptr<T>> &List, int32_t Index1, int32_t Index2)
{
    if (EntryOf(List, Index1) && EntryOf(List, Index2))
        std::swap(List[static_cast<size_t>(Index1)], List[static_cast<size_t>(Index2)]);
}

std::vector<std::unique_ptr<TPatternTartanBand>> DefaultBands()
{
    std::vector<std::unique_ptr<TPatternTartanBand>> bands;
    // Both bands get the alpha 0x90, which is 144 of 255, so colours beneath can show through.
    bands.push_back(std::make_unique<TPatternTartanBand>(0x90008000));
    bands.push_back(std::make_unique<TPatternTartanBand>(0x900000FF));
    return bands;
}

} // namespace

// ---- TPatternTartanStripe ----

TPatternTartanStripe::TPatternTartanStripe(TReader &Reader)
{
    FColor = ReadColor(Reader);
    FSize = ReadFiniteFloat(Reader);
    FRelPos = ReadFiniteFloat(Reader);
}

void TPatternTartanStripe::Draw(TGPGraphics *Graphics, const TGPRectF &OutRect, int32_t HatchStyle,
                                bool Opaque, bool Vertical) const
{
    DrawWovenStripe(Graphics, OutRect, FColor, HatchStyle, Opaque, Vertical);
}

void TPatternTartanStripe::Write(TWriter &Writer) const
{
    WriteColor(Writer, FColor);
    Writer.WriteFloat(FSize);
    Writer.WriteFloat(FRelPos);
}

// ---- TPatternTartanBand ----

TPatternTartanBand::TPatternTartanBand(ARGB Color) : FColor(Color)
{
    // The stripes keep the default thickness of 1. In the default band, 100 wide, DrawStripes
    // places them at 39.6 and 59.4.
    for (float pos : {0.4f, 0.6f}) {
        auto stripe = std::make_unique<TPatternTartanStripe>(0x90FFFFFF);
        stripe->SetRelPos(pos);
        FStripes.push_back(std::move(stripe));
    }
}

// Clones each stripe, because a band owns its stripes and a change to the copy must not reach the
// source.
TPatternTartanBand::TPatternTartanBand(const TPatternTartanBand &Source)
    : FColor(Source.FColor), FSize(Source.FSize), FOverlap(Source.FOverlap)
{
    for (const auto &stripe : Source.FStripes)
        FStripes.push_back(std::make_unique<TPatternTartanStripe>(*stripe));
}

// Delegates to the full copy and sets the colour afterwards, since a delegating constructor cannot
// initialise members itself. The stripes keep their own colours.
TPatternTartanBand::TPatternTartanBand(const TPatternTartanBand &Source, ARGB Color)
    : TPatternTartanBand(Source)
{
    FColor = Color;
}

TPatternTartanBand::TPatternTartanBand(TReader &Reader)
{
    FColor = ReadColor(Reader);
    FSize = ReadFiniteFloat(Reader);
    FOverlap = ReadFiniteFloat(Reader);
    const int32_t count = Reader.ReadInteger();
    // The count comes from the stream, so it is checked against the smallest stripe record, 24
    // bytes, before any stripe is created.
    Reader.CheckCount(count, MinTartanBytes);
    for (int32_t i = 0; i < count; ++i)
        FStripes.push_back(std::make_unique<TPatternTartanStripe>(Reader));
}

TPatternTartanBand::~TPatternTartanBand() = default;

TPatternTartanStripe *TPatternTartanBand::GetStripe(int32_t Index) const
{
    return EntryOf(FStripes, Index);
}

void TPatternTartanBand::AddStripe(std::unique_ptr<TPatternTartanStripe> Stripe)
{
    if (Stripe)
        FStripes.push_back(std::move(Stripe));
}

// Erasing destroys the stripe, so a pointer got earlier from GetStripe must not be used again, and
// the stripes after it move down one index.
void TPatternTartanBand::DeleteStripe(int32_t Index)
{
    if (EntryOf(FStripes, Index))
        FStripes.erase(FStripes.begin() + Index);
}

void TPatternTartanBand::Exchange(int32_t Index1, int32_t Index2)
{
    ExchangeIn(FStripes, Index1, Index2);
}

void TPatternTartanBand::DrawBand(TGPGraphics *Graphics, const TGPRectF &OutRect, int32_t HatchStyle,
                                  bool Opaque, bool Vertical) const
{
    DrawWovenStripe(Graphics, OutRect, FColor, HatchStyle, Opaque, Vertical);
}

void TPatternTartanBand::DrawStripes(TGPGraphics *Graphics, const TGPRectF &OutRect, int32_t HatchStyle,
                                     bool Opaque, bool Vertical) const
{
    for (const auto &stripe : FStripes) {
        const float r = stripe->RelPos();
        const float t = stripe->Size();
        // The offset equals r * (FSize - t), so a stripe stays within the band for any r from 0 to
        // 1: at 0 it touches the start, at 1 its far edge meets the end. With FSize 100, t 1 and r
        // 0.4 it is 40 - 0.4 = 39.6.
        const TGPRectF rect = Vertical
                                  ? TGPRectF{OutRect.X, OutRect.Y + FSize * r - r * t, OutRect.Width, t}
                                  : TGPRectF{OutRect.X + FSize * r - r * t, OutRect.Y, t, OutRect.Height};
        stripe->Draw(Graphics, rect, HatchStyle, Opaque, Vertical);
    }
}

void TPatternTartanBand::Write(TWriter &Writer) const
{
    WriteColor(Writer, FColor);
    Writer.WriteFloat(FSize);
    Writer.WriteFloat(FOverlap);
    Writer.WriteInteger(Count());
    for (const auto &stripe : FStripes)
        stripe->Write(Writer);
}

// ---- TPatternTartan ----

TPatternTartan::TPatternTartan() : TPatternBasic(ptTartan, false), FBands(DefaultBands())
{
    CreateTexture();
}

// Starts without the default bands, because ReadValues appends the bands it reads.
TPatternTartan::TPatternTartan(TReader &Reader) : TPatternBasic(ptTartan, false)
{
    ReadValues(Reader);
}

TPatternTartan::TPatternTartan(const TPatternBasic &Source) : TPatternBasic(ptTartan, false)
{
    const auto *source = dynamic_cast<const TPatternTartan *>(&Source);
    if (!source) {
        FBands = DefaultBands();
    } else {
        // Bands are cloned, while the brush is not copied but built anew below. The copy therefore
        // shows the present values even if the source was changed after its last CreateTexture.
        AssignValues(Source);
        for (const auto &band : source->FBands)
            FBands.push_back(std::make_unique<TPatternTartanBand>(*band));
        FHatchStyle = source->FHatchStyle;
        FAngle = source->FAngle;
        FOpaque = source->FOpaque;
    }
    CreateTexture();
}

TPatternTartan::~TPatternTartan() = default;

TPatternTartanBand *TPatternTartan::GetBand(int32_t Index) const
{
    return EntryOf(FBands, Index);
}

std::unique_ptr<TPatternTartanBand> TPatternTartan::SetBand(int32_t Index,
                                                            std::unique_ptr<TPatternTartanBand> Value)
{
    // A refused call hands the caller's own band back, so a non-nil result does not prove that an
    // entry was replaced. Refusing nil keeps the list free of empty entries, which the walks
    // dereference unchecked.
    if (!EntryOf(FBands, Index) || !Value)
        return Value;
    std::swap(FBands[static_cast<size_t>(Index)], Value);
    return Value;
}

void TPatternTartan::AddBand(std::unique_ptr<TPatternTartanBand> Band)
{
    if (Band)
        FBands.push_back(std::move(Band));
}

void TPatternTartan::DeleteBand(int32_t Index)
{
    if (EntryOf(FBands, Index))
        FBands.erase(FBands.begin() + Index);
}

void TPatternTartan::Exchange(int32_t Index1, int32_t Index2)
{
    ExchangeIn(FBands, Index1, Index2);
}

// Two default bands give 90 + 90 = 180, each being 100 wide with a tenth overlapped. An empty list
// gives 0.
float TPatternTartan::TileSide() const
{
    float side = 0;
    for (const auto &band : FBands)
        side += band->Delta();
    return side;
}

void TPatternTartan::ForEachBand(float Start, float End,
                                 const std::function<void(const TPatternTartanBand &, float)> &Visit) const
{
    if (FBands.empty())
        return;
    // Starting half a band early lets the tile's edge cut through the first band. With the default
    // bands and a walk from -1 to 181, positions are -51, 39 and 129. The third is the first band
    // again, exactly 180 further on, so its cut at the far edge continues at the near edge of the
    // next tile.
    float pos = Start - FBands.front()->Size() / 2;
    size_t entry = 0;
    // The tile is only built when the steps sum to more than 0, so the walk moves on over a
    // round of the bands; the count ends it where float steps stop adding up.
    for (int64_t steps = 0; pos <= End && steps < MaxPassSteps; ++steps) {
        const TPatternTartanBand &band = *FBands[entry];
        Visit(band, pos);
        pos += band.Delta();
        entry = (entry + 1) % FBands.size();
    }
}

void TPatternTartan::CreateTexture()
{
    // The old tile goes first, so values that give no tile do not leave an outdated one behind.
    FBrush.reset();
    const float side = TileSide();
    // Steps summing to 0 or less give no tile; the passes would never end.
    FBrush = MakeWovenBrush(side, side, [&](TMyGraphics &g) {
        // The walks run from -1 to s + 1. As rectangle sizes, right and bottom mean lengths:
        // starting at -1 and s + 1 long, a band ends at s, the rounded-up side.
        const float s = std::ceil(side);
        const float left = -1, top = -1, right = s + 1, bottom = s + 1;
        ForEachBand(left, right, [&](const TPatternTartanBand &band, float x) {
            band.DrawBand(&g, TGPRectF{x, top, band.Size(), bottom}, FHatchStyle, FOpaque, false);
        });
        ForEachBand(top, bottom, [&](const TPatternTartanBand &band, float y) {
            band.DrawBand(&g, TGPRectF{left, y, right, band.Size()}, FHatchStyle, FOpaque, true);
        });
        // Stripes get their own passes after both band passes; drawn along with their bands, they
        // would be covered by the crossing bands and by the next overlapping one.
        ForEachBand(left, right, [&](const TPatternTartanBand &band, float x) {
            band.DrawStripes(&g, TGPRectF{x, top, band.Size(), bottom}, FHatchStyle, FOpaque, false);
        });
        ForEachBand(top, bottom, [&](const TPatternTartanBand &band, float y) {
            band.DrawStripes(&g, TGPRectF{left, y, right, band.Size()}, FHatchStyle, FOpaque, true);
        });
    });
}

void TPatternTartan::ReadValues(TReader &Reader)
{
    TPatternBasic::ReadValues(Reader);
    FHatchStyle = ReadWovenHatchStyle(Reader);
    FAngle = ReadFiniteFloat(Reader);
    FOpaque = Reader.ReadBoolean();
    const int32_t count = Reader.ReadInteger();
    Reader.CheckCount(count, MinBandBytes);
    for (int32_t i = 0; i < count; ++i)
        FBands.push_back(std::make_unique<TPatternTartanBand>(Reader));
    CreateTexture();
}

// The angle is applied here and not in the tile, so a new angle needs no rebuild.
void TPatternTartan::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    FillWovenRect(Graphics, OutRect, FBrush.get(), FAngle);
}

// The tile itself is not stored; ReadValues builds it again from these values.
void TPatternTartan::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteInteger(FHatchStyle);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FOpaque);
    Writer.WriteInteger(Count());
    for (const auto &band : FBands)
        band->Write(Writer);
}

void RegisterPatternTartan()
{
    RegisterPatternKindOf<TPatternTartan>(ptTartan);
}

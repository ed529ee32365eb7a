/*
 * Draws woven stripes and checks by rendering one repeat of the pattern into a brush and filling
 * the target with that brush. Two stripe lists, horizontal and vertical, are each bundled with
 * their settings into a run; the run's period gives the tile size and DrawRun fills the tile.
 * CreateTexture joins these steps and is called at the end of each constructor path, including the
 * one through ReadValues. Editing a list leaves the brush as it was, so CreateTexture has to run
 * again before Draw shows the change.
 */
#include "PatternVichy.h"

#include "PatternKindHelpers.h"
#include "PatternWeave.h"

#include <utility>

namespace {

// Colour, thickness and gap of the smallest stripe record.
constexpr int64_t MinVichyBytes = 2 + 11 + 11;
// No run takes more steps than this, whatever the values.
constexpr int64_t MaxRunSteps = 1000000;

// The pointer is borrowed and the list stays the owner. The sign is tested first, as a negative
// index would turn into a huge size_t.
TPatternWebStripe *EntryOf(const TPatternWebStripes &List, int32_t Index)
{
    return Index >= 0 && static_cast<size_t>(Index) < List.size() ? List[static_cast<size_t>(Index)].get()
                                                                  : nullptr;
}

void ReadStripes(TReader &Reader, TPatternWebStripes &List)
{
    const int32_t count = Reader.ReadInteger();
    // Has to come before the loop, so that the count is checked against at least 24 bytes per
    // stripe before anything is allocated. The loop appends, so List must be empty if the stored
    // stripes are to be the only ones.
    Reader.CheckCount(count, MinVichyBytes);
    for (int32_t i = 0; i < count; ++i)
        List.push_back(std::make_unique<TPatternWebStripe>(Reader));
}

void WriteStripes(TWriter &Writer, const TPatternWebStripes &List)
{
    Writer.WriteInteger(static_cast<int32_t>(List.size()));
    for (const auto &stripe : List)
        stripe->Write(Writer);
}

void CopyStripes(const TPatternWebStripes &From, TPatternWebStripes &To)
{
    To.clear();
    // Each stripe is duplicated, so editing one pattern leaves the other alone. To is cleared
    // first, so passing the same list twice would empty it.
    for (const auto &stripe : From)
        To.push_back(std::make_unique<TPatternWebStripe>(*stripe));
}

void Exchange(TPatternWebStripes &List, int32_t Index1, int32_t Index2)
{
    // Only the owning pointers change places; stripe pointers obtained earlier remain valid. Equal
    // indices change nothing, and one bad index leaves both entries alone.
    if (EntryOf(List, Index1) && EntryOf(List, Index2))
        std::swap(List[static_cast<size_t>(Index1)], List[static_cast<size_t>(Index2)]);
}

// Gives back whichever stripe is not in the list: the former entry after a swap, or Value itself
// when the index is out of range. A null Value comes back as null, because Period and DrawRun use
// entries without testing them.
std::unique_ptr<TPatternWebStripe> Replace(TPatternWebStripes &List, int32_t Index,
                                           std::unique_ptr<TPatternWebStripe> Value)
{
    if (!EntryOf(List, Index) || !Value)
        return Value;
    std::swap(List[static_cast<size_t>(Index)], Value);
    return Value;
}

} // namespace

// ---- TPatternWebStripe ----

TPatternWebStripe::TPatternWebStripe(TReader &Reader)
{
    // Colour, size and gap come in the order in which Write stores them.
    FColor = ReadColor(Reader);
    FSize = ReadFiniteFloat(Reader);
    FGap = ReadFiniteFloat(Reader);
}

void TPatternWebStripe::Draw(TGPGraphics *Graphics, const TGPRectF &OutRect, int32_t HatchStyle, bool Opaque,
                             bool Vertical) const
{
    DrawWovenStripe(Graphics, OutRect, FColor, HatchStyle, Opaque, Vertical);
}

void TPatternWebStripe::Write(TWriter &Writer) const
{
    WriteColor(Writer, FColor);
    Writer.WriteFloat(FSize);
    Writer.WriteFloat(FGap);
}

// ---- TPatternVichy ----

TPatternVichy::TPatternVichy() : TPatternBasic(ptVichy, false)
{
    FStripesH.push_back(std::make_unique<TPatternWebStripe>(0x80008000));
    FStripesV.push_back(std::make_unique<TPatternWebStripe>(0x80008000));
    CreateTexture();
}

TPatternVichy::TPatternVichy(TReader &Reader) : TPatternBasic(ptVichy, false)
{
    // Both lists are still empty here, which the appending ReadStripes needs. The call resolves to
    // this class's ReadValues, since the constructor is running.
    ReadValues(Reader);
}

TPatternVichy::TPatternVichy(const TPatternBasic &Source) : TPatternBasic(ptVichy, false)
{
    const auto *source = dynamic_cast<const TPatternVichy *>(&Source);
    // A source of another kind has no stripes to offer, so the result matches the default
    // constructor: one stripe in each direction.
    if (!source) {
        FStripesH.push_back(std::make_unique<TPatternWebStripe>(0x80008000));
        FStripesV.push_back(std::make_unique<TPatternWebStripe>(0x80008000));
        CreateTexture();
        return;
    }
    // AssignValues covers the base part; the fields of this class are copied one by one below. A
    // new field needs a line here and a matching place in both ReadValues and Write.
    AssignValues(Source);
    FVichyMuster = source->FVichyMuster;
    FHatchStyle = source->FHatchStyle;
    CopyStripes(source->FStripesH, FStripesH);
    CopyStripes(source->FStripesV, FStripesV);
    FAngle = source->FAngle;
    FSameSizesH = source->FSameSizesH;
    FSameSizesV = source->FSameSizesV;
    FStripeSizeH = source->FStripeSizeH;
    FStripeSizeV = source->FStripeSizeV;
    FSameGapsH = source->FSameGapsH;
    FSameGapsV = source->FSameGapsV;
    FStripeGapH = source->FStripeGapH;
    FStripeGapV = source->FStripeGapV;
    FStartGapH = source->FStartGapH;
    FStartGapV = source->FStartGapV;
    FOpaque = source->FOpaque;
    // The brush is built afresh from the copied values, not taken from the source, and so has to
    // come after all of them.
    CreateTexture();
}

TPatternVichy::~TPatternVichy() = default;

TPatternWebStripe *TPatternVichy::StripesH(int32_t Index) const
{
    return EntryOf(FStripesH, Index);
}

TPatternWebStripe *TPatternVichy::StripesV(int32_t Index) const
{
    return EntryOf(FStripesV, Index);
}

void TPatternVichy::AddStripeH(std::unique_ptr<TPatternWebStripe> Stripe)
{
    // Null is refused to keep the lists free of empty entries.
    if (Stripe)
        FStripesH.push_back(std::move(Stripe));
}

void TPatternVichy::AddStripeV(std::unique_ptr<TPatternWebStripe> Stripe)
{
    if (Stripe)
        FStripesV.push_back(std::move(Stripe));
}

void TPatternVichy::DeleteStripeH(int32_t Index)
{
    // Erasing destroys the stripe, so a pointer obtained from StripesH for this index is dead
    // afterwards.
    if (EntryOf(FStripesH, Index))
        FStripesH.erase(FStripesH.begin() + Index);
}

void TPatternVichy::DeleteStripeV(int32_t Index)
{
    if (EntryOf(FStripesV, Index))
        FStripesV.erase(FStripesV.begin() + Index);
}

void TPatternVichy::ExchangeH(int32_t Index1, int32_t Index2)
{
    Exchange(FStripesH, Index1, Index2);
}

void TPatternVichy::ExchangeV(int32_t Index1, int32_t Index2)
{
    Exchange(FStripesV, Index1, Index2);
}

std::unique_ptr<TPatternWebStripe> TPatternVichy::SetStripeH(int32_t Index,
                                                             std::unique_ptr<TPatternWebStripe> Value)
{
    return Replace(FStripesH, Index, std::move(Value));
}

std::unique_ptr<TPatternWebStripe> TPatternVichy::SetStripeV(int32_t Index,
                                                             std::unique_ptr<TPatternWebStripe> Value)
{
    return Replace(FStripesV, Index, std::move(Value));
}

TPatternVichy::TRun TPatternVichy::RunH() const
{
    // Filled by position, so the values must follow the order of TRun's fields. The run points at
    // the list and holds no copy; it must not outlive the pattern.
    return {&FStripesH, FSameSizesH, FStripeSizeH, FSameGapsH, FStripeGapH, FStartGapH};
}

TPatternVichy::TRun TPatternVichy::RunV() const
{
    return {&FStripesV, FSameSizesV, FStripeSizeV, FSameGapsV, FStripeGapV, FStartGapV};
}

// Adds up one pass through the list. Sizes 4 and 6 with gaps 1 and 3 give 14; with SameSizes and a
// StripeSize of 8 it is 16 + 4 = 20. An empty list gives 0.
float TPatternVichy::Period(const TRun &Run)
{
    const auto n = static_cast<float>(Run.Stripes->size());
    float sizes = 0;
    float gaps = 0;
    for (const auto &stripe : *Run.Stripes) {
        sizes += stripe->Size();
        gaps += stripe->Gap();
    }
    return (Run.SameSizes ? n * Run.StripeSize : sizes) + (Run.SameGaps ? n * Run.StripeGap : gaps);
}

TGPSizeF TPatternVichy::TileSize() const
{
    switch (FVichyMuster) {
    case pvmHorzStreifen: {
        // With one run in charge the tile is a square of its period, so the same run fits in both
        // directions.
        const float p = Period(RunH());
        return {p, p};
    }
    case pvmVertStreifen: {
        const float p = Period(RunV());
        return {p, p};
    }
    case pvmKarosNurHorz: {
        const float p = Period(RunH());
        return {p, p};
    }
    case pvmKarosNurVert: {
        const float p = Period(RunV());
        return {p, p};
    }
    default:
        // Vertical stripes follow each other along x, so their period is the width: periods of 12
        // for V and 20 for H make a tile 12 wide and 20 high.
        return {Period(RunV()), Period(RunH())};
    }
}

void TPatternVichy::DrawRun(TGPGraphics *Graphics, const TRun &Run, float Width, float Height,
                            bool Vertical) const
{
    const TPatternWebStripes &list = *Run.Stripes;
    // Needed before list.front() and the modulo below, neither of which is defined for an empty
    // list.
    if (list.empty())
        return;
    const float left = -1, top = -1, right = Width + 1, bottom = Height + 1;
    float g = Run.SameGaps ? Run.StripeGap : list.front()->Gap();
    // The run starts one unit outside the tile. For height 20, size 6 and gap 4 without a start
    // gap, stripes begin at -1, 9 and 19; the one at 19 goes on in the next tile as the one at -1.
    float pos = (Vertical ? left : top) + (Run.StartGap ? g : 0);
    const float end = Vertical ? right : bottom;
    size_t entry = 0;
    for (int64_t steps = 0; pos <= end && steps < MaxRunSteps; ++steps) {
        const TPatternWebStripe &stripe = *list[entry];
        const float t = Run.SameSizes ? Run.StripeSize : stripe.Size();
        // The far edge value stands as the extent, as the tile's grown area asks.
        const TGPRectF rect = Vertical ? TGPRectF{pos, top, t, bottom} : TGPRectF{left, pos, right, t};
        stripe.Draw(Graphics, rect, FHatchStyle, FOpaque, Vertical);
        g = Run.SameGaps ? Run.StripeGap : stripe.Gap();
        const float next = pos + t + g;
        // Ends the run when size plus gap is zero, negative, NaN or too small to change pos;
        // otherwise the same place would be painted until MaxRunSteps.
        if (!(next > pos))
            break;
        pos = next;
        // Starts over with the first stripe after the last, so the list repeats until the end is
        // passed.
        entry = (entry + 1) % list.size();
    }
}

void TPatternVichy::CreateTexture()
{
    // Released first, so that no outdated brush remains if building the new one raises.
    FBrush.reset();
    const TGPSizeF size = TileSize();
    // A period of 0 or less gives no tile; its runs would never end.
    FBrush = MakeWovenBrush(size.Width, size.Height, [&](TMyGraphics &g) {
        // Rounded up so that the stripes also cover the last, partly used pixel of a fractional
        // period: 12.3 is drawn as 13.
        const float w = std::ceil(size.Width), h = std::ceil(size.Height);
        switch (FVichyMuster) {
        case pvmHorzStreifen:
            DrawRun(&g, RunH(), w, h, false);
            break;
        case pvmVertStreifen:
            DrawRun(&g, RunV(), w, h, true);
            break;
        case pvmKarosNurHorz:
            DrawRun(&g, RunH(), w, h, false);
            // The horizontal run is used again as the vertical one, so the stripes of FStripesV
            // have no effect in this mode. It is drawn second and lies on top.
            DrawRun(&g, RunH(), w, h, true);
            break;
        case pvmKarosNurVert:
            DrawRun(&g, RunV(), w, h, false);
            DrawRun(&g, RunV(), w, h, true);
            break;
        default:
            DrawRun(&g, RunH(), w, h, false);
            DrawRun(&g, RunV(), w, h, true);
            break;
        }
    });
}

// Must read in exactly the order of Write. The texture comes last because it depends on the
// stripes, sizes, gaps and hatch style together.
void TPatternVichy::ReadValues(TReader &Reader)
{
    TPatternBasic::ReadValues(Reader);
    FVichyMuster = Reader.ReadOrdinal<TPatternVichyMuster>(pvmKaros + 1);
    FHatchStyle = ReadWovenHatchStyle(Reader);
    ReadStripes(Reader, FStripesH);
    ReadStripes(Reader, FStripesV);
    FAngle = ReadFiniteFloat(Reader);
    FSameSizesH = Reader.ReadBoolean();
    FSameSizesV = Reader.ReadBoolean();
    FStripeSizeH = ReadFiniteFloat(Reader);
    FStripeSizeV = ReadFiniteFloat(Reader);
    FSameGapsH = Reader.ReadBoolean();
    FSameGapsV = Reader.ReadBoolean();
    FStripeGapH = ReadFiniteFloat(Reader);
    FStripeGapV = ReadFiniteFloat(Reader);
    FStartGapH = Reader.ReadBoolean();
    FStartGapV = Reader.ReadBoolean();
    FOpaque = Reader.ReadBoolean();
    CreateTexture();
}

void TPatternVichy::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // The angle is applied here and not in the tile, so a change of FAngle alone needs no new
    // texture.
    FillWovenRect(Graphics, OutRect, FBrush.get(), FAngle);
}

// The brush is not stored, as ReadValues rebuilds it from these values.
void TPatternVichy::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteInteger(static_cast<int32_t>(FVichyMuster));
    Writer.WriteInteger(FHatchStyle);
    WriteStripes(Writer, FStripesH);
    WriteStripes(Writer, FStripesV);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FSameSizesH);
    Writer.WriteBoolean(FSameSizesV);
    Writer.WriteFloat(FStripeSizeH);
    Writer.WriteFloat(FStripeSizeV);
    Writer.WriteBoolean(FSameGapsH);
    Writer.WriteBoolean(FSameGapsV);
    Writer.WriteFloat(FStripeGapH);
    Writer.WriteFloat(FStripeGapV);
    Writer.WriteBoolean(FStartGapH);
    Writer.WriteBoolean(FStartGapV);
    Writer.WriteBoolean(FOpaque);
}

// Has to follow InitPatternTypes, since RegisterPatternKind ignores calls made while the unit does
// not exist. Without the registration Load raises EReadError for this kind and Clone gives the
// none pattern.
void RegisterPatternVichy()
{
    RegisterPatternKindOf<TPatternVichy>(ptVichy);
}

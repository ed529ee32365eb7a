/*
 * Fills a rectangle with parallel stripes by walking across it and cycling through a list of
 * entries, each with a thickness, a gap and a fill. Draw checks the values first and then picks a
 * walk by angle: down the rectangle for 0, across it for 90, and along the stripes' normal for
 * anything else. The walks rely on CanDraw having made sure that a thickness plus its gap is
 * positive. They also have a step limit, since float rounding can stop a position from moving.
 */
#include "PatternStripes.h"

#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Thickness, gap and the smallest element fill record.
constexpr int64_t MinStripeBytes = 20;
// No walk takes more steps than this, whatever the values.
constexpr int64_t MaxWalkSteps = 1000000;

float Dot(const TGPPointF &A, double X, double Y)
{
    return static_cast<float>(A.X * X + A.Y * Y);
}

// Whether the band of length Length and the extent [Low, High] across it about P, running
// along Dir with the normal N, meets the rectangle. Touching edges do not count.
bool BandMeetsRect(const TGPPointF &P, const TGPPointF &Dir, const TGPPointF &N, float Length, float Low,
                   float High, const TGPRectF &R)
{
    // Corner i takes its end from i / 2 and its edge from i % 2, so corner 2 is the far end at
    // Low. The order does not matter, as only the smallest and largest projections are used.
    std::array<TGPPointF, 4> band;
    const float u[2] = {-Length / 2, Length / 2};
    const float v[2] = {Low, High};
    for (int i = 0; i < 4; ++i)
        band[i] = TGPPointF{P.X + u[i / 2] * Dir.X + v[i % 2] * N.X, P.Y + u[i / 2] * Dir.Y + v[i % 2] * N.Y};
    const std::array<TGPPointF, 4> rect{TGPPointF{R.X, R.Y}, TGPPointF{R.X + R.Width, R.Y},
                                        TGPPointF{R.X + R.Width, R.Y + R.Height},
                                        TGPPointF{R.X, R.Y + R.Height}};
    // Two convex shapes are apart exactly when their projections are apart on the normal of some
    // side. The rectangle and the band have two side directions each, so these four axes settle
    // it.
    const std::array<TGPPointF, 4> axes{TGPPointF{1, 0}, TGPPointF{0, 1}, Dir, N};
    for (const TGPPointF &axis : axes) {
        float minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
        for (const TGPPointF &p : band) {
            minA = std::min(minA, Dot(p, axis.X, axis.Y));
            maxA = std::max(maxA, Dot(p, axis.X, axis.Y));
        }
        for (const TGPPointF &p : rect) {
            minB = std::min(minB, Dot(p, axis.X, axis.Y));
            maxB = std::max(maxB, Dot(p, axis.X, axis.Y));
        }
        // The equality is what makes touching edges count as apart.
        if (maxA <= minB || maxB <= minA)
            return false;
    }
    return true;
}

} // namespace

// ---- TPatternStripe ----

TPatternStripe::TPatternStripe() : FFill(std::make_unique<TPatternFill>()) {}

// The fill is duplicated, so the two stripes can be edited independently.
TPatternStripe::TPatternStripe(const TPatternStripe &Source)
    : FFill(std::make_unique<TPatternFill>(*Source.FFill)), FSize(Source.FSize), FGap(Source.FGap)
{
}

TPatternStripe::TPatternStripe(TReader &Reader)
{
    FSize = ReadFiniteFloat(Reader);
    FGap = ReadFiniteFloat(Reader);
    FFill = std::make_unique<TPatternFill>(Reader);
}

TPatternStripe::~TPatternStripe() = default;

void TPatternStripe::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    FFill->Fill(Graphics, OutRect, true);
}

void TPatternStripe::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FSize);
    Writer.WriteFloat(FGap);
    FFill->Write(Writer);
}

// ---- TPatternStripes ----

TPatternStripes::TPatternStripes() : TPatternBasic(ptStripes, false)
{
    FStripes.push_back(std::make_unique<TPatternStripe>());
}

// Does not go through the default constructor, because ReadValues appends to the list and the
// default stripe would remain in front of those read.
TPatternStripes::TPatternStripes(TReader &Reader) : TPatternBasic(ptStripes, false)
{
    ReadValues(Reader);
}

TPatternStripes::TPatternStripes(const TPatternBasic &Source) : TPatternStripes()
{
    const auto *source = dynamic_cast<const TPatternStripes *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    // Removes the default stripe before copying; for a source of another kind the return above
    // leaves it in place.
    FStripes.clear();
    for (const auto &stripe : source->FStripes)
        FStripes.push_back(std::make_unique<TPatternStripe>(*stripe));
    FAngle = source->FAngle;
    FSameSizes = source->FSameSizes;
    FStripeSize = source->FStripeSize;
    FSameGaps = source->FSameGaps;
    FStripeGap = source->FStripeGap;
}

TPatternStripes::~TPatternStripes() = default;

TPatternStripe *TPatternStripes::GetStripe(int32_t Index) const
{
    return Index >= 0 && Index < Count() ? FStripes[static_cast<size_t>(Index)].get() : nullptr;
}

// Ownership goes both ways: on success the caller receives the replaced stripe, and with a bad
// index it gets its own stripe back. A null Value is refused, so the list keeps its entry.
std::unique_ptr<TPatternStripe> TPatternStripes::SetStripe(int32_t Index,
                                                           std::unique_ptr<TPatternStripe> Value)
{
    if (Index < 0 || Index >= Count() || !Value)
        return Value;
    std::swap(FStripes[static_cast<size_t>(Index)], Value);
    return Value;
}

// Null is dropped because the walks and Write dereference the entries without checking.
void TPatternStripes::AddStripe(std::unique_ptr<TPatternStripe> Stripe)
{
    if (Stripe)
        FStripes.push_back(std::move(Stripe));
}

// Deleting the last remaining stripe is allowed; CanDraw then refuses the empty list.
void TPatternStripes::DeleteStripe(int32_t Index)
{
    if (Index >= 0 && Index < Count())
        FStripes.erase(FStripes.begin() + Index);
}

void TPatternStripes::Exchange(int32_t Index1, int32_t Index2)
{
    if (Index1 >= 0 && Index1 < Count() && Index2 >= 0 && Index2 < Count())
        std::swap(FStripes[static_cast<size_t>(Index1)], FStripes[static_cast<size_t>(Index2)]);
}

void TPatternStripes::ReadValues(TReader &Reader)
{
    TPatternBasic::ReadValues(Reader);
    const int32_t count = Reader.ReadInteger();
    // The count is checked against the smallest possible record before the loop starts creating
    // stripes.
    Reader.CheckCount(count, MinStripeBytes);
    for (int32_t i = 0; i < count; ++i)
        FStripes.push_back(std::make_unique<TPatternStripe>(Reader));
    FAngle = ReadFiniteFloat(Reader);
    FSameSizes = Reader.ReadBoolean();
    FStripeSize = ReadFiniteFloat(Reader);
    FSameGaps = Reader.ReadBoolean();
    FStripeGap = ReadFiniteFloat(Reader);
}

void TPatternStripes::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteInteger(Count());
    for (const auto &stripe : FStripes)
        stripe->Write(Writer);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FSameSizes);
    Writer.WriteFloat(FStripeSize);
    Writer.WriteBoolean(FSameGaps);
    Writer.WriteFloat(FStripeGap);
}

bool TPatternStripes::CanDraw(const TGPRectF &OutRect, bool Slanted) const
{
    if (FStripes.empty() || !AllFinite({FAngle, OutRect.X, OutRect.Y, OutRect.Width, OutRect.Height}))
        return false;
    // A negative gap is accepted as long as the sum stays positive: thickness 10 with gap -4 makes
    // stripes that overlap and start 6 apart. The slanted walk also needs a positive thickness,
    // because while it is still outside the rectangle it moves on by thickness alone.
    for (const auto &stripe : FStripes) {
        const float t = ThicknessOf(*stripe);
        const float g = GapOf(*stripe);
        if (!AllFinite({t, g, t + g}) || !(t + g > 0) || (Slanted && !(t > 0)))
            return false;
    }
    return true;
}

void TPatternStripes::DrawHorizontal(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    size_t entry = 0;
    int64_t steps = 0;
    // Stripes of 10 with gaps of 5 start at 0, 15, 30 and so on from the top. One that starts
    // exactly on the bottom edge is still drawn.
    for (float y = OutRect.Y; y <= OutRect.Y + OutRect.Height && steps < MaxWalkSteps; ++steps) {
        TPatternStripe &stripe = *FStripes[entry];
        const float t = ThicknessOf(stripe);
        // One unit thicker, so that neighbouring stripes leave no hairline.
        stripe.Fill()->Fill(Graphics, TGPRectF{OutRect.X, y, OutRect.Width, t + 1});
        const float next = y + t + GapOf(stripe);
        // Far from zero a small step can vanish in rounding: near 100000000 floats lie 8 apart, so
        // thickness 1 with gap 1 would leave y where it is.
        if (!(next > y))
            break;
        y = next;
        entry = (entry + 1) % FStripes.size();
    }
}

void TPatternStripes::DrawVertical(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    const float cy = OutRect.Y + OutRect.Height / 2;
    size_t entry = 0;
    int64_t steps = 0;
    for (float x = OutRect.X; x <= OutRect.X + OutRect.Width && steps < MaxWalkSteps; ++steps) {
        TPatternStripe &stripe = *FStripes[entry];
        const float t = ThicknessOf(stripe);
        // Kept because x moves in two parts, first to the stripe's middle and then past its gap,
        // and the progress check needs the whole step.
        const float before = x;
        x += t / 2;
        {
            TGraphicsStateGuard guard(Graphics);
            // The origin goes to the middle of the stripe and the axes turn by -90, so the fill
            // works on a lying rectangle as long as OutRect is high. Its downward direction
            // becomes rightward on the page, which puts the extra unit on the side of the next
            // stripe.
            Graphics->TranslateTransform(x, cy);
            Graphics->RotateTransform(-90.0f);
            stripe.Fill()->Fill(Graphics, TGPRectF{-OutRect.Height / 2, -t / 2, OutRect.Height, t + 1}, true);
        }
        x += t / 2 + GapOf(stripe);
        if (!(x > before))
            break;
        entry = (entry + 1) % FStripes.size();
    }
}

void TPatternStripes::DrawSlanted(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    const double a = FAngle * std::numbers::pi / 180.0;
    const float diagonal = std::hypot(OutRect.Width, OutRect.Height);
    // n points across the stripes in the direction of the walk and dir runs along them. They are
    // the page directions of the vertical and horizontal axes after RotateTransform(-FAngle), so
    // BandMeetsRect tests the same band that is later filled.
    const TGPPointF n{static_cast<REAL>(std::sin(a)), static_cast<REAL>(std::cos(a))};
    const TGPPointF dir{static_cast<REAL>(std::cos(a)), static_cast<REAL>(-std::sin(a))};
    const TGPPointF center{OutRect.X + OutRect.Width / 2, OutRect.Y + OutRect.Height / 2};
    // Half a diagonal from the centre against the normal: before the first stripe that can meet.
    TGPPointF p{center.X - diagonal / 2 * n.X, center.Y - diagonal / 2 * n.Y};
    auto advance = [&](float By, double &Walked) {
        p.X += By * n.X;
        p.Y += By * n.Y;
        Walked += By;
    };

    size_t entry = 0;
    bool drawn = false;
    double walked = 0;
    // No line through the rectangle is longer than its diagonal, so that length serves both as
    // stripe length and as walking distance. A rectangle of 300 by 400 has a diagonal of 500: the
    // walk starts 250 before the centre and ends once more than 500 is covered.
    for (int64_t steps = 0; steps < MaxWalkSteps && walked <= diagonal; ++steps) {
        TPatternStripe &stripe = *FStripes[entry];
        const float t = ThicknessOf(stripe);
        advance(t / 2, walked);
        // The limits -t / 2 and t / 2 + 1 must match the rectangle filled below, extra unit
        // included. A miss after something was drawn is taken as having left the rectangle.
        if (!BandMeetsRect(p, dir, n, diagonal, -t / 2, t / 2 + 1, OutRect)) {
            if (drawn)
                return;
            // Not yet over the rectangle: the same entry tries again further on.
            advance(t / 2, walked);
            // The entry is not advanced, so the first stripe to appear is the first in the list.
            // Two half steps without the gap move a stripe of thickness 10 on by 10 between tries.
            continue;
        }
        {
            // The guard's scope closes before the next stripe, so its translation and rotation do
            // not add to these.
            TGraphicsStateGuard guard(Graphics);
            Graphics->TranslateTransform(p.X, p.Y);
            Graphics->RotateTransform(-FAngle);
            stripe.Fill()->Fill(Graphics, TGPRectF{-diagonal / 2, -t / 2, diagonal, t + 1}, true);
        }
        drawn = true;
        advance(t / 2 + GapOf(stripe), walked);
        entry = (entry + 1) % FStripes.size();
    }
}

void TPatternStripes::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // The comparison is exact, so 180 or 90.5 takes the slanted walk and its stricter check on
    // thickness.
    const bool slanted = FAngle != 0 && FAngle != 90;
    if (!CanDraw(OutRect, slanted))
        return;
    if (FAngle == 0)
        DrawHorizontal(Graphics, OutRect);
    else if (FAngle == 90)
        DrawVertical(Graphics, OutRect);
    else
        DrawSlanted(Graphics, OutRect);
}

void RegisterPatternStripes()
{
    RegisterPatternKindOf<TPatternStripes>(ptStripes);
}

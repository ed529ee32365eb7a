/*
 * Keeps the registry through which a stored or copied pattern finds the constructors of its kind,
 * and lays repeated motifs out on a grid. Load reads a kind number and leaves the rest of the
 * record to the registered maker, while Clone goes through CreatePatternOfKind. Both answer ptNone
 * with one shared pattern, which the holders' deleter recognises by its address. InitPatternTypes
 * therefore has to run before kinds are registered, and holders of the none pattern have to be
 * gone before DonePatternTypes.
 */
#include "PatternTypes.h"

#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "PatternRandom.h"
#include "GdiPStuffGeometry.h"

#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <typeinfo>

namespace {

struct TPatternTypesUnit
{
    std::unique_ptr<TPatternBasic> None;
    std::array<TPatternKindMakers, PatternTypeCount> Kinds;
};

// Set by the print run on the main thread, read by the zoom thread as well.
std::atomic<bool> PrintingFlag{false};

// Written at start-up and shut-down on the main thread only; the drawing threads just read.
std::unique_ptr<TPatternTypesUnit> PatternUnit;

// Gives null before InitPatternTypes, for a number outside 1 to 15, and when one of the three
// makers is empty. A caller with a non-null result can thus invoke any of the makers without
// testing it.
const TPatternKindMakers *MakersOf(int32_t Kind)
{
    if (!PatternUnit || Kind <= ptNone || Kind >= PatternTypeCount)
        return nullptr;
    const TPatternKindMakers &makers = PatternUnit->Kinds[static_cast<size_t>(Kind)];
    if (!makers.Create || !makers.CreateRead || !makers.CreateCopy)
        return nullptr;
    return &makers;
}

TPatternPtr Adopt(std::unique_ptr<TPatternBasic> Pattern)
{
    if (!Pattern)
        return PatternNonePtr();
    // The two unique_ptr types have different deleters and do not convert into each other, so
    // ownership is handed over through release().
    return TPatternPtr(Pattern.release());
}

// Counter-clockwise on the screen: y grows downwards.
TGPPointF PointAt(const TGPPointF &Center, double Degrees, double Radius)
{
    return TGPPointF{static_cast<REAL>(Center.X + Radius * std::cos(DegreesToRadians(Degrees))),
                     static_cast<REAL>(Center.Y - Radius * std::sin(DegreesToRadians(Degrees)))};
}

// Loops over Count more steps than this would never end in float arithmetic or take too long.
bool StepCount(double From, double To, double Step, int64_t &Count)
{
    if (!std::isfinite(From) || !std::isfinite(To) || !std::isfinite(Step) || !(Step > 0.0))
        return false;
    // From 4 to 110 in steps of 10 gives 10.6, rounded up to 11: the positions 4, 14 and so on up
    // to 104. A start at or past the end counts 0 and still succeeds.
    const double n = std::ceil((To - From) / Step);
    // Compared while still a double, because a huge quotient would not fit the int64_t conversion
    // below.
    if (!(n <= static_cast<double>(MaxMotifsPerDraw)))
        return false;
    Count = n > 0.0 ? static_cast<int64_t>(n) : 0;
    return true;
}

// Starts at a tip and adds one curve per point. Five points give s = 36, so the tips are 72
// degrees apart with an inner point halfway between them. Spitzen must be positive, as it is a
// divisor.
void AddKonkavFigure(const TGPPointF &Center, TGPGraphicsPath *Path, int32_t Spitzen, double Outer,
                     double Inner, double StartAngle)
{
    const double s = 360.0 / Spitzen / 2.0;
    double a = StartAngle;
    Path->StartFigure();
    TGPPointF previous = PointAt(Center, a, Outer);
    for (int32_t i = 0; i < Spitzen; ++i) {
        const TGPPointF inner = PointAt(Center, a + s, Inner);
        const TGPPointF next = PointAt(Center, a + 2.0 * s, Outer);
        // With both control points on the inner point the curve is drawn towards it but does not
        // reach it: its middle is three quarters inner point and one eighth of each tip.
        Path->AddBezier(previous, inner, inner, next);
        previous = next;
        a += 2.0 * s;
    }
    Path->CloseFigure();
}

} // namespace

bool PrintingActive()
{
    // Relaxed order is enough as long as the flag stands alone; it does not make other data
    // written before it visible to the reading thread.
    return PrintingFlag.load(std::memory_order_relaxed);
}

void SetPrintingActive(bool Value)
{
    PrintingFlag.store(Value, std::memory_order_relaxed);
}

TPatternBasic *PatternNone()
{
    return PatternUnit ? PatternUnit->None.get() : nullptr;
}

void TPatternDeleter::operator()(TPatternBasic *Pattern) const
{
    // Before InitPatternTypes and after DonePatternTypes PatternNone() is null, so the comparison
    // protects the shared pattern only while the unit exists.
    if (Pattern != PatternNone())
        delete Pattern;
}

TPatternPtr PatternNonePtr()
{
    return TPatternPtr(PatternNone());
}

void InitPatternTypes()
{
    // A second call must not replace the unit: that would drop the registered kinds and free a
    // none pattern that holders still point to.
    if (PatternUnit)
        return;
    PatternUnit = std::make_unique<TPatternTypesUnit>();
    PatternUnit->None = std::make_unique<TPatternBasic>(ptNone, false);
}

void DonePatternTypes()
{
    PatternUnit.reset();
}

void RegisterPatternKind(TPatternType Kind, TPatternKindMakers Makers)
{
    // Kind indexes the array directly, hence the upper bound. Registering a kind again replaces
    // its makers.
    if (!PatternUnit || Kind == ptNone || Kind >= PatternTypeCount)
        return;
    PatternUnit->Kinds[Kind] = std::move(Makers);
}

bool IsPatternKindRegistered(TPatternType Kind)
{
    return MakersOf(Kind) != nullptr;
}

TPatternPtr CreatePatternOfKind(TPatternType Kind, const TPatternBasic &Source)
{
    const TPatternKindMakers *makers = MakersOf(Kind);
    if (!makers)
        return PatternNonePtr();
    return Adopt(makers->CreateCopy(Source));
}

// ---- TPatternBasic ----

TPatternBasic::TPatternBasic(TPatternType PatternType, bool CanFill)
    : FPatternType(PatternType), FCanPatternFill(CanFill)
{
}

TPatternPtr TPatternBasic::Load(TReader &Reader)
{
    // The mask turns a stored 130 into 2, which is ptStar, and 128 into 0, the none pattern.
    const int32_t kind = Reader.ReadInteger() & 0x7F;
    if (kind == ptNone)
        return PatternNonePtr();
    const TPatternKindMakers *makers = MakersOf(kind);
    if (!makers)
        throw EReadError(SInvalidPropertyValue());
    return Adopt(makers->CreateRead(Reader));
}

TPatternPtr TPatternBasic::Clone() const
{
    if (this == PatternNone())
        return PatternNonePtr();
    // The kind number selects the maker, and the maker receives this object as its source, so the
    // copy has the concrete class and not just the base.
    return CreatePatternOfKind(FPatternType, *this);
}

void TPatternBasic::AssignValues(const TPatternBasic &Source)
{
    // Inside a constructor typeid(*this) is the class whose constructor is running. A copying
    // constructor can therefore call this for a source of exactly its own class; a class derived
    // from it does not match.
    if (typeid(Source) == typeid(*this))
        FCanPatternFill = Source.FCanPatternFill;
}

void TPatternBasic::ReadValues(TReader &Reader)
{
    FCanPatternFill = Reader.ReadBoolean();
}

void TPatternBasic::Draw(TMyGraphics *, const TGPRectF &) {}

void TPatternBasic::Draw(TMyGraphics *, const TGPRectF &, TFillBasic *) {}

void TPatternBasic::Write(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int32_t>(FPatternType));
    // The none pattern is stored as its kind number alone, matching Load, which returns for ptNone
    // before reading anything more.
    if (FPatternType != ptNone)
        Writer.WriteBoolean(FCanPatternFill);
}

// ---- TPatternRepeat ----

void TPatternRepeat::AssignValues(const TPatternBasic &Source)
{
    TPatternBasic::AssignValues(Source);
    // The base method returns nothing about a mismatch, so the type is tested again; the
    // static_cast below depends on it.
    if (typeid(Source) != typeid(*this))
        return;
    const auto &source = static_cast<const TPatternRepeat &>(Source);
    FOffsetX = source.FOffsetX;
    FOffsetY = source.FOffsetY;
    FDeltaX = source.FDeltaX;
    FDeltaY = source.FDeltaY;
    FStagger = source.FStagger;
}

// The order must stay that of Write, because the values carry no names in the calls here. The kind
// number has already been taken by Load.
void TPatternRepeat::ReadValues(TReader &Reader)
{
    TPatternBasic::ReadValues(Reader);
    FOffsetX = Reader.ReadSingle(MaxStoredExtent);
    FOffsetY = Reader.ReadSingle(MaxStoredExtent);
    FDeltaX = Reader.ReadSingle(MaxStoredExtent);
    FDeltaY = Reader.ReadSingle(MaxStoredExtent);
    FStagger = Reader.ReadBoolean();
}

void TPatternRepeat::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteFloat(FOffsetX);
    Writer.WriteFloat(FOffsetY);
    Writer.WriteFloat(FDeltaX);
    Writer.WriteFloat(FDeltaY);
    Writer.WriteBoolean(FStagger);
}

void TPatternRepeat::AddMotifPath(const TGPPointF &, TGPGraphicsPath *) {}

void TPatternRepeat::DrawMotif(TMyGraphics *, TGPGraphicsPath *, const TGPPointF &) {}

void TPatternRepeat::GetMotifRect(TGPRectF &Rect)
{
    // A kind that does not override this has steps made of FDeltaX and FDeltaY alone; with both at
    // 0 the grid visits nothing.
    Rect = TGPRectF{0, 0, 0, 0};
}

int64_t MotifLimit(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    constexpr double PerPixel = 16;
    constexpr int64_t Floor = 65536;
    TGPPointF corners[3] = {{OutRect.X, OutRect.Y},
                            {OutRect.X + OutRect.Width, OutRect.Y},
                            {OutRect.X, OutRect.Y + OutRect.Height}};
    // Three corners are enough to measure the area in device pixels, whatever scaling, rotation or
    // shear the transform holds. They are converted in place.
    if (!Graphics || Graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, corners, 3) != Ok)
        return MaxMotifsPerDraw;
    const double ax = corners[1].X - corners[0].X, ay = corners[1].Y - corners[0].Y;
    const double bx = corners[2].X - corners[0].X, by = corners[2].Y - corners[0].Y;
    // The cross product is the area of the parallelogram. A rectangle of 100 by 50 pixels gives
    // 5000 * 16 = 80000 motifs, while 10 by 10 gives 1600 and is raised to 65536 below.
    const double motifs = std::abs(ax * by - ay * bx) * PerPixel;
    // Written as a negation so that a NaN area also ends here and never reaches the integer
    // conversion.
    if (!(motifs < static_cast<double>(MaxMotifsPerDraw)))
        return MaxMotifsPerDraw;
    return std::max(Floor, static_cast<int64_t>(motifs));
}

void TPatternRepeat::ForEachMotifCenter(const TGPRectF &OutRect,
                                        const std::function<void(const TGPPointF &)> &Visit, int64_t MaxMotifs)
{
    TGPRectF motif{0, 0, 0, 0};
    GetMotifRect(motif);
    const float w = motif.Width;
    const float h = motif.Height;
    const float sx = w + FDeltaX;
    const float sy = h + FDeltaY;
    const float x0 = OutRect.X + w / 2;
    const float y0 = OutRect.Y + h / 2;
    // One step is added so that motifs whose centre lies just past the edge are visited too. The
    // end ignores the offsets: a negative offset adds motifs, a positive one leaves some out.
    const float xEnd = OutRect.X + OutRect.Width + sx;
    const float yEnd = OutRect.Y + OutRect.Height + sy;
    const float xStep = FStagger ? 2 * sx : sx;
    const float rowStart = x0 + FOffsetX;
    // Staggered rows alternate with a start one single step further left.
    const float otherRowStart = FStagger ? x0 - sx + FOffsetX : rowStart;

    int64_t rows = 0;
    int64_t columns = 0;
    // Columns are counted from otherRowStart, which is never to the right of rowStart, so the
    // count covers both sorts of row.
    if (!StepCount(y0 + FOffsetY, yEnd, sy, rows) || !StepCount(otherRowStart, xEnd, xStep, columns))
        return;
    // Same test as rows * columns > MaxMotifs. With a limit of 65536 and 300 rows, 218 columns
    // pass (65400 motifs) and 219 do not.
    if (rows > 0 && columns > MaxMotifs / rows)
        return;

    // The counters bound the loops where adding a small step to a large coordinate changes nothing.
    int64_t row = 0;
    // Using <= allows one pass more than counted, so that rounding in the summed float does not
    // cost the last row; the coordinate test normally ends the loop.
    for (float y = y0 + FOffsetY; y < yEnd && row <= rows; y += sy, ++row) {
        int64_t column = 0;
        for (float x = (row % 2 == 0) ? rowStart : otherRowStart; x < xEnd && column <= columns;
             x += xStep, ++column)
            Visit(TGPPointF{x, y});
    }
}

void TPatternRepeat::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    TGPGraphicsPath path(FillModeAlternate);
    ForEachMotifCenter(
        OutRect, [&](const TGPPointF &Center) { DrawMotif(Graphics, &path, Center); }, MotifLimit(Graphics, OutRect));
}

void TPatternRepeat::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (!FillBasic)
        return;
    // One path in alternate mode: where motifs overlap an even number of times nothing is filled.
    TGPGraphicsPath path(FillModeAlternate);
    ForEachMotifCenter(
        OutRect, [&](const TGPPointF &Center) { AddMotifPath(Center, &path); }, MotifLimit(Graphics, OutRect));
    // Created before SetClip, so that the narrowed clip falls within the guard's lifetime. The
    // fill is then laid over the whole of OutRect and shows only inside the motifs, instead of
    // starting afresh in each one.
    TGraphicsStateGuard guard(Graphics);
    Graphics->SetClip(&path, CombineModeIntersect);
    FillBasic->Fill(Graphics, OutRect, false);
}

// ---- PatternUnit routines ----

void AddStarPathKonkav(const TGPPointF &Center, TGPGraphicsPath *Path, int32_t Spitzen, float Groesse,
                       float Drehung, float Schaerfe)
{
    if (Spitzen <= 0)
        return;
    const double outer = Groesse / 2.0;
    // Groesse 20 and Schaerfe 40 give an outer radius of 10 and an inner one of 6. At 0 the two
    // are equal, at 100 the inner points meet in the centre.
    const double inner = (100.0 - Schaerfe) * outer / 100.0;
    AddKonkavFigure(Center, Path, Spitzen, outer, inner, 90.0 + Drehung);
}

void AddStarPathAbgerundet(const TGPPointF &Center, TGPGraphicsPath *Path, int32_t Spitzen, float Groesse,
                           float Drehung, float Schaerfe, float Abrundung)
{
    if (Spitzen <= 0)
        return;
    const double outer = Groesse / 2.0;
    const double inner = (100.0 - Schaerfe) * outer / 100.0;
    const double s = 360.0 / Spitzen / 2.0;
    // The same handle length serves tips and inner points. With Abrundung 0 the control points
    // fall on the end points and the edges become straight.
    const double handle = outer * Abrundung;
    const double start = 90.0 + Drehung;
    const int32_t count = 2 * Spitzen;

    auto angleOf = [&](int32_t i) { return start + i * s; };
    auto pointOf = [&](int32_t i) { return PointAt(Center, angleOf(i), i % 2 == 0 ? outer : inner); };

    Path->StartFigure();
    for (int32_t i = 0; i < count; ++i) {
        const double alpha = DegreesToRadians(angleOf(i));
        const double beta = DegreesToRadians(angleOf(i + 1));
        const TGPPointF p = pointOf(i);
        // The index wraps so that the last curve ends exactly on the first point, without a
        // rounding difference.
        const TGPPointF q = pointOf((i + 1) % count);
        // Handles run at right angles to the radius, forwards from p and backwards from q, so
        // neighbouring curves share a tangent and join without a corner.
        const TGPPointF c1{static_cast<REAL>(p.X - handle * std::sin(alpha)),
                           static_cast<REAL>(p.Y - handle * std::cos(alpha))};
        const TGPPointF c2{static_cast<REAL>(q.X + handle * std::sin(beta)),
                           static_cast<REAL>(q.Y + handle * std::cos(beta))};
        Path->AddBezier(p, c1, c2, q);
    }
    Path->CloseFigure();
}

void AddStarPathWeihnachts(const TGPPointF &Center, TGPGraphicsPath *Path, int32_t Spitzen, float Groesse,
                           float Drehung, float Schaerfe)
{
    if (Spitzen <= 0)
        return;
    const double outer = Groesse / 2.0;
    const double inner = (100.0 - Schaerfe) * outer / 100.0;
    const double s = 360.0 / Spitzen / 2.0;
    // With radii of 10 and 6 the second star, turned by half a tip distance, gets 8 and 4.8, so
    // its shorter tips stand between the long ones.
    const double outer2 = inner + (outer - inner) / 2.0;
    const double inner2 = (100.0 - Schaerfe) * outer2 / 100.0;

    TGPGraphicsPath first(FillModeAlternate);
    AddKonkavFigure(Center, &first, Spitzen, outer, inner, 90.0 + Drehung);
    TGPGraphicsPath second(FillModeAlternate);
    AddKonkavFigure(Center, &second, Spitzen, outer2, inner2, 90.0 + Drehung + s);
    second.AddPath(&first, false);
    // Merges both stars into one contour; otherwise their overlap would cancel out in alternate
    // mode. It works on a local path because Outline would also merge whatever the caller's path
    // already holds.
    second.Outline(nullptr, 0.25f);
    Path->AddPath(&second, false);
}

void PlotRandomAlphaPixel(int32_t X, int32_t Y, TRandomAlphaPixelData &Data)
{
    if (!Data.Bitmap)
        return;
    const auto width = static_cast<int32_t>(Data.Bitmap->GetWidth());
    const auto height = static_cast<int32_t>(Data.Bitmap->GetHeight());
    // For a width of 100, -3 becomes 97 and 100 becomes 0, so a line leaving one side goes on at
    // the other.
    if (X < 0)
        X += width;
    else if (X >= width)
        X -= width;
    if (Y < 0)
        Y += height;
    else if (Y >= height)
        Y -= height;
    // Still outside after one wrap: skipped, and the bitmap keeps no error status from it.
    if (X < 0 || X >= width || Y < 0 || Y >= height)
        return;
    const auto alpha = static_cast<ARGB>(128 + PatternRandom(127));
    // The alpha byte of Data.Color is dropped: 0xFF112233 with alpha 128 is written as 0x80112233.
    Data.Bitmap->SetPixel(X, Y, (Data.Color & 0x00FFFFFF) | (alpha << 24));
}

void RandomWeightedPoint(TGPBitmap *Bitmap, const TGPRect &Rect, TGPPoint &Point)
{
    const auto width = static_cast<int32_t>(Bitmap->GetWidth());
    const auto height = static_cast<int32_t>(Bitmap->GetHeight());
    int32_t x = 0;
    int32_t y = 0;
    // Up to five points are tested against their brightness; the sixth is taken untested, which
    // bounds the work on a dark bitmap.
    for (int32_t attempt = 1; attempt <= 6; ++attempt) {
        x = PatternRandom(width);
        y = PatternRandom(height);
        if (attempt == 6)
            break;
        ARGB pixel = 0;
        Bitmap->GetPixel(x, y, pixel);
        // Only the blue byte serves as brightness. A value of 255 is accepted at once, and 0 only
        // when the random number is 0.
        if (PatternRandom(256) <= static_cast<int32_t>(pixel & 0xFF))
            break;
    }
    Point = TGPPoint{x + Rect.X, y + Rect.Y};
}

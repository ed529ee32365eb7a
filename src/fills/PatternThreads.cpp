/*
 * Scatters random threads over a square bitmap at four times the tile's side, reduces it to the
 * tile and fills rectangles with a brush made from that tile. CreateTexture drives this:
 * DrawFullTile limits the values and calls DrawCurved or DrawStraight, and MakeBrush wraps the
 * reduced picture. Changing a value or a colour leaves the tile as it is, so CreateTexture has to
 * follow before the change shows. Reading a record ends with that call, while copying from the
 * same kind keeps the finished tile.
 */
#include "PatternThreads.h"

#include "Basics.h"
#include "GdiDC.h"
#include "GdiPStuff.h"
#include "PatternKindHelpers.h"
#include "PatternRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The ends of the fill dialog's ranges: larger stored values are built at these, so that a
// damaged record cannot ask for gigabytes or hours.
constexpr int32_t MaxPatternSize = 1024;
constexpr int32_t MaxAnzahl = 10000;
constexpr int32_t MaxLaenge = 1000;
constexpr int32_t MaxDicke = 10;
// Integer, Extended, Integer, Integer, Integer, Boolean, Boolean before the colours.
constexpr int64_t MinThreadColorBytes = 2;

double Rad(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

void Walk(const TPoint &From, const TPoint &To, TRandomAlphaPixelData &Data)
{
    LineDDA(From.X, From.Y, To.X, To.Y, [&](int X, int Y) { PlotRandomAlphaPixel(X, Y, Data); });
}

} // namespace

TPatternThreads::TPatternThreads() : TPatternBasic(ptThreads, false)
{
    CreateTexture();
}

TPatternThreads::TPatternThreads(TReader &Reader) : TPatternBasic(ptThreads, false)
{
    ReadValues(Reader);
}

TPatternThreads::TPatternThreads(const TPatternBasic &Source) : TPatternBasic(ptThreads, false)
{
    const auto *source = dynamic_cast<const TPatternThreads *>(&Source);
    if (!source) {
        CreateTexture();
        return;
    }
    AssignValues(Source);
    FBezier = source->FBezier;
    FPatternSize = source->FPatternSize;
    FAnzahl = source->FAnzahl;
    FLaenge = source->FLaenge;
    FDrehung = source->FDrehung;
    FAbweichung = source->FAbweichung;
    FRundung = source->FRundung;
    FDicke = source->FDicke;
    FZufall = source->FZufall;
    FQuer = source->FQuer;
    FFarben = source->FFarben;
    FTile = source->FTile;
    MakeBrush();
}

TPatternThreads::~TPatternThreads() = default;

void TPatternThreads::AddFarbe(ARGB Color)
{
    GpColorsAdd(FFarben, Color);
}

void TPatternThreads::DeleteFarbe(int32_t Index)
{
    GpColorsDelete(FFarben, Index);
}

void TPatternThreads::MoveFarbe(int32_t FromIndex, int32_t ToIndex)
{
    GpColorsMove(FFarben, FromIndex, ToIndex);
}

ARGB TPatternThreads::GetFarbe(int32_t Index) const
{
    return Index >= 0 && Index < FarbenAnzahl() ? FFarben[static_cast<size_t>(Index)] : 0x00FFFFFF;
}

void TPatternThreads::SetFarbe(int32_t Index, ARGB Value)
{
    if (Index >= 0 && Index < FarbenAnzahl())
        FFarben[static_cast<size_t>(Index)] = Value;
}

ARGB TPatternThreads::ThreadColor() const
{
    // The list must not be empty, which DrawFullTile checks beforehand. A single colour is taken
    // without using up a random number.
    if (FFarben.size() == 1)
        return FFarben.front();
    return FFarben[static_cast<size_t>(PatternRandom(FarbenAnzahl()))];
}

void TPatternThreads::DrawStraight(TFullTile &Tile, int32_t Size, int32_t Length, int32_t Count,
                                   int32_t Thickness) const
{
    // With FQuer the count is split over both directions, and an odd one loses a thread: 301 gives
    // 150 along and 150 across.
    const int32_t n = FQuer ? Count / 2 : Count;
    TRandomAlphaPixelData data{Tile.Bitmap.get(), 0};
    auto turn = [&](TPoint &End, const TPoint &Start) {
        RotatePoint(End.X, End.Y, Start.X, Start.Y, Rad(FDrehung + PatternRandom(FAbweichung)));
    };
    for (int pass = 0; pass < (FQuer ? 2 : 1); ++pass) {
        const bool across = pass == 1;
        for (int32_t i = 0; i < n; ++i) {
            data.Color = ThreadColor();
            TPoint start{PatternRandom(Size), PatternRandom(Size)};
            TPoint end = across ? TPoint{start.X, start.Y + PatternRandom(Length)}
                                : TPoint{start.X + PatternRandom(Length), start.Y};
            turn(end, start);
            // The lines lie one pixel apart in the enlarged bitmap and Thickness is not multiplied
            // by four, so a Dicke of 4 comes out about one pixel wide in the tile.
            for (int32_t line = 0; line < Thickness; ++line) {
                Walk(start, end, data);
                // The next line lies beside this one.
                if (across) {
                    ++start.X;
                    ++end.X;
                } else {
                    ++start.Y;
                    ++end.Y;
                }
                // This turns the end from where it lies now, so the turns add up: with FDrehung 10
                // and random parts of 2 and 3, the first line lies at 12 degrees and the second at
                // 25.
                if (FZufall)
                    turn(end, start);
            }
        }
        (across ? Tile.Across : Tile.Along) = n;
    }
}

// A curve is a cubic Bezier from p0 to p3 with p1 and p2 as control points. FDrehung, FAbweichung,
// FDicke, FZufall and FQuer play no part here; the directions come from FRundung.
void TPatternThreads::DrawCurved(TFullTile &Tile, int32_t Size, int32_t Length, int32_t Count) const
{
    TRandomAlphaPixelData data{Tile.Bitmap.get(), 0};
    for (int32_t i = 0; i < Count; ++i) {
        data.Color = ThreadColor();
        const TPoint p0{PatternRandom(Size), PatternRandom(Size)};
        auto spread = [&] {
            TPoint p{p0.X + PatternRandom(Length), p0.Y};
            // Half of FRundung is taken off so that the directions fall on both sides of the
            // horizontal: with 180, a random 30 gives -60 degrees and 150 gives 60.
            RotatePoint(p.X, p.Y, p0.X, p0.Y, Rad(PatternRandom(FRundung) - FRundung / 2));
            return p;
        };
        const TPoint p3 = spread();
        const TPoint p1 = spread();
        const TPoint p2 = spread();
        // t in single precision, as the samples of the stored textures were taken.
        for (float t = 0; t <= 1.0f; t += 0.005f) {
            const double u = 1.0 - t;
            // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
            // About 200 samples are taken whatever the length, so they lie further apart on a
            // longer curve.
            const double x =
                u * u * u * p0.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + double(t) * t * t * p3.X;
            const double y =
                u * u * u * p0.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + double(t) * t * t * p3.Y;
            PlotRandomAlphaPixel(RoundHalfEven(x), RoundHalfEven(y), data);
        }
    }
    Tile.Along = Count;
}

TPatternThreads::TFullTile TPatternThreads::DrawFullTile() const
{
    TFullTile tile;
    // Values that cannot give a texture leave the bitmap nil instead of throwing. SetDrehung takes
    // any double, so the angle is tested here although ReadValues asks for a finite one.
    if (FPatternSize < 1 || FAnzahl < 1 || FLaenge < 1 || FDicke < 1 || FFarben.empty() ||
        !std::isfinite(FDrehung))
        return tile;
    // Limiting before multiplying keeps the product from overflowing. The largest side is 4 * 1024
    // = 4096 pixels, 64 MB at four bytes a pixel.
    const int32_t size = 4 * std::min(FPatternSize, MaxPatternSize);
    const int32_t length = 4 * std::min(FLaenge, MaxLaenge);
    const int32_t count = std::min(FAnzahl, MaxAnzahl);
    tile.Bitmap = std::make_unique<TGPBitmap>(size, size, PixelFormat32bppARGB);
    if (tile.Bitmap->GetLastStatus() != Ok) {
        tile.Bitmap.reset();
        return tile;
    }
    if (FBezier)
        DrawCurved(tile, size, length, count);
    else
        DrawStraight(tile, size, length, count, std::min(FDicke, MaxDicke));
    return tile;
}

void TPatternThreads::CreateTexture()
{
    // The brush goes before the tile it was made from. If drawing or reducing fails, both stay
    // empty and Draw paints nothing.
    FFillBrush.reset();
    FTile.reset();
    const TFullTile full = DrawFullTile();
    if (full.Bitmap) {
        const auto side = static_cast<UINT>(full.Bitmap->GetWidth() / 4);
        std::unique_ptr<TGPImage> thumb = full.Bitmap->GetThumbnailImage(side, side);
        // A picture of another width would repeat at the wrong distance, so it is dropped.
        if (thumb && thumb->GetWidth() == side)
            FTile = std::move(thumb);
    }
    MakeBrush();
}

void TPatternThreads::MakeBrush()
{
    FFillBrush.reset();
    if (FTile)
        FFillBrush = std::make_unique<TGPTextureBrush>(FTile.get(), WrapModeTile);
}

void TPatternThreads::ReadValues(TReader &Reader)
{
    TPatternBasic::ReadValues(Reader);
    FBezier = Reader.ReadBoolean();
    FPatternSize = Reader.ReadInteger();
    FAnzahl = Reader.ReadInteger();
    FLaenge = Reader.ReadInteger();
    FDrehung = Reader.ReadFiniteFloat();
    FAbweichung = Reader.ReadInteger();
    FRundung = Reader.ReadInteger();
    FDicke = Reader.ReadInteger();
    FZufall = Reader.ReadBoolean();
    FQuer = Reader.ReadBoolean();
    const int32_t count = Reader.ReadInteger();
    Reader.CheckCount(count, MinThreadColorBytes);
    FFarben.assign(static_cast<size_t>(count), 0);
    for (ARGB &color : FFarben)
        color = ReadColor(Reader);
    CreateTexture();
}

void TPatternThreads::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (FFillBrush)
        Graphics->FillRectangle(FFillBrush.get(), OutRect);
}

void TPatternThreads::Write(TWriter &Writer) const
{
    // The order has to match ReadValues. The values go out unlimited: a PatternSize of 5000 is
    // stored as 5000 although it is drawn at 1024.
    TPatternBasic::Write(Writer);
    Writer.WriteBoolean(FBezier);
    Writer.WriteInteger(FPatternSize);
    Writer.WriteInteger(FAnzahl);
    Writer.WriteInteger(FLaenge);
    Writer.WriteFloat(FDrehung);
    Writer.WriteInteger(FAbweichung);
    Writer.WriteInteger(FRundung);
    Writer.WriteInteger(FDicke);
    Writer.WriteBoolean(FZufall);
    Writer.WriteBoolean(FQuer);
    Writer.WriteInteger(FarbenAnzahl());
    for (ARGB color : FFarben)
        WriteColor(Writer, color);
}

void RegisterPatternThreads()
{
    RegisterPatternKindOf<TPatternThreads>(ptThreads);
}

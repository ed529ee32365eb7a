/*
 * Scatters round flakes over a fill rectangle and draws them, on screen through a cached bitmap
 * and in print straight onto the device. Each flake keeps its own colour, size and relative
 * position, so drawing makes no random choice; those fall when flakes are created, recoloured,
 * resized or scattered. Scattering paints the chosen blend into a black and white map and favours
 * its bright places. Recolouring, resizing, scattering and reading drop the cached bitmap, and the
 * next screen drawing rebuilds it. A record holds the flakes before the settings, and reading must
 * follow the order of writing.
 */
#include "PatternKonfetti.h"

#include "GdiDC.h"
#include "GdiPBlendFill.h"
#include "GdiPStuff.h"
#include "PatternKindHelpers.h"
#include "PatternRandom.h"

#include <algorithm>
#include <cmath>

namespace {

// Three floats and the smallest colour.
constexpr int64_t MinFlakeBytes = 3 * 11 + 2;
// Side of the distribution map in pixels; one map pixel stands for a thousandth of the rectangle's
// width and height.
constexpr int32_t MapSide = 1000;
// Above this many pixels the cache is skipped and the flakes are drawn straight, as in print.
constexpr double MaxCachePixels = 16.0 * 1024 * 1024;

// A whole number of tenths, kept where the difference of two cannot overflow.
int32_t Tenths(float Value)
{
    // With these limits a difference is at most 2,000,000,000, still below the 32-bit maximum of
    // 2,147,483,647.
    return RoundHalfEven(std::clamp(static_cast<double>(Value) * 10.0, -1.0e9, 1.0e9));
}

} // namespace

// ---- TPatternKonfettiBlatt ----

TPatternKonfettiBlatt::TPatternKonfettiBlatt(ARGB Farbe, float Groesse)
    : FSize(Groesse), FColor(Farbe), FHalfSize(Groesse / 2)
{
}

// Takes the fields in the order Write puts them. The half size is not in the record and follows
// from the size.
TPatternKonfettiBlatt::TPatternKonfettiBlatt(TReader &Reader)
{
    FRelPosX = ReadFiniteFloat(Reader);
    FRelPosY = ReadFiniteFloat(Reader);
    FSize = ReadFiniteFloat(Reader);
    FHalfSize = FSize / 2;
    FColor = ReadColor(Reader);
}

// Both fields change together, because Draw places the ellipse by the half size and sizes it by
// the full one.
void TPatternKonfettiBlatt::SetSize(float Value)
{
    FSize = Value;
    FHalfSize = Value / 2;
}

// The relative position gives the centre, from which half the size leads to the ellipse's corner.
// In a rectangle 200 wide at X 10, a flake of size 20 at 0.5 starts at 10 + 100 - 10 = 100.
void TPatternKonfettiBlatt::Draw(TGPGraphics *Graphics, const TGPRectF &OutRect) const
{
    // The brush is shared, so its colour has to be set again for each flake.
    GPBrush()->SetColor(FColor);
    Graphics->FillEllipse(GPBrush(), OutRect.X + OutRect.Width * FRelPosX - FHalfSize,
                          OutRect.Y + OutRect.Height * FRelPosY - FHalfSize, FSize, FSize);
}

void TPatternKonfettiBlatt::Draw(TGPGraphics *Graphics, float Width, float Height) const
{
    Draw(Graphics, TGPRectF{0, 0, Width, Height});
}

void TPatternKonfettiBlatt::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FRelPosX);
    Writer.WriteFloat(FRelPosY);
    Writer.WriteFloat(FSize);
    WriteColor(Writer, FColor);
}

// ---- TPatternKonfetti ----

TPatternKonfetti::TPatternKonfetti() : TPatternBasic(ptKonfetti, false)
{
    // The member defaults are already in place here, so ChosenColor can use them. Until Verteilen
    // runs, the flakes all lie at (0, 0).
    for (int32_t i = 0; i < 1000; ++i)
        FBlaettchen.push_back(std::make_unique<TPatternKonfettiBlatt>(ChosenColor(), FMinGroesse));
    Verteilen();
}

TPatternKonfetti::TPatternKonfetti(TReader &Reader) : TPatternBasic(ptKonfetti, false)
{
    ReadValues(Reader);
}

TPatternKonfetti::TPatternKonfetti(const TPatternBasic &Source) : TPatternBasic(ptKonfetti, false)
{
    const auto *source = dynamic_cast<const TPatternKonfetti *>(&Source);
    if (!source) {
        for (int32_t i = 0; i < 1000; ++i)
            FBlaettchen.push_back(std::make_unique<TPatternKonfettiBlatt>(ChosenColor(), FMinGroesse));
        Verteilen();
        return;
    }
    // The flakes are copied one by one, so the two patterns share none. The cached bitmap is not
    // taken over; the copy renders its own when first drawn on screen.
    AssignValues(Source);
    for (const auto &flake : source->FBlaettchen)
        FBlaettchen.push_back(std::make_unique<TPatternKonfettiBlatt>(*flake));
    FVerteilMuster = source->FVerteilMuster;
    FVerteilInverse = source->FVerteilInverse;
    FFarben = source->FFarben;
    FFarbeFest = source->FFarbeFest;
    FFarbenListe = source->FFarbenListe;
    FFarbenZufall = source->FFarbenZufall;
    FFarbenGrau = source->FFarbenGrau;
    FMinGroesse = source->FMinGroesse;
    FMaxGroesse = source->FMaxGroesse;
    FVollstaendig = source->FVollstaendig;
}

TPatternKonfetti::~TPatternKonfetti() = default;

TPatternKonfettiBlatt *TPatternKonfetti::Blatt(int32_t Index) const
{
    return Index >= 0 && Index < BlaettchenMenge() ? FBlaettchen[static_cast<size_t>(Index)].get() : nullptr;
}

ARGB TPatternKonfetti::ChosenColor() const
{
    switch (FFarben) {
    case pkfAuswahl:
        if (!FFarbenListe.empty())
            return FFarbenListe[static_cast<size_t>(
                PatternRandom(static_cast<int32_t>(FFarbenListe.size())))];
        return FFarbeFest;
    case pkfZufällig:
        return GpColorFromTColor(RandomColor(FFarbenZufall, FFarbenGrau));
    default:
        return FFarbeFest;
    }
}

float TPatternKonfetti::ChosenSize() const
{
    // Equal limits need no random number.
    if (FMinGroesse == FMaxGroesse)
        return FMinGroesse;
    // Sizes move in steps of a tenth, and the upper limit itself is not reached: from 10 to 25 the
    // draw is one of 150 values, 0 to 149, which gives 10.0 to 24.9.
    return FMinGroesse + static_cast<float>(PatternRandom(Tenths(FMaxGroesse) - Tenths(FMinGroesse))) / 10.0f;
}

void TPatternKonfetti::SetBlaettchenMenge(int32_t Value)
{
    const int32_t count = std::max(Value, 0);
    if (count == BlaettchenMenge())
        return;
    // Shrinking drops flakes from the end, and the remaining ones keep their place, size and
    // colour.
    if (count < BlaettchenMenge()) {
        FBlaettchen.resize(static_cast<size_t>(count));
    } else {
        while (BlaettchenMenge() < count)
            FBlaettchen.push_back(std::make_unique<TPatternKonfettiBlatt>(ChosenColor(), ChosenSize()));
    }
    FBitmap.reset();
}

void TPatternKonfetti::SetVollstaendig(bool Value)
{
    if (Value == FVollstaendig)
        return;
    FVollstaendig = Value;
    FBitmap.reset();
}

void TPatternKonfetti::Faerben()
{
    FBitmap.reset();
    for (auto &flake : FBlaettchen)
        flake->SetColor(ChosenColor());
}

void TPatternKonfetti::NeueGroessen()
{
    FBitmap.reset();
    for (auto &flake : FBlaettchen)
        flake->SetSize(ChosenSize());
}

// Gives each flake a new position by rejection sampling: a random map pixel is accepted with a
// chance that grows with its brightness, so flakes gather where the blend is bright. Colours and
// sizes stay as they are.
void TPatternKonfetti::Verteilen()
{
    FBitmap.reset();
    GdiBitmap map(MapSide, MapSide, 24, true);
    {
        // The inner block ends the device context before the pixels are read through ScanLine.
        GdiDC dc(map);
        // The plain bfColor1 map is white whatever the inverse flag says, since a black one would
        // turn down nearly every point.
        const bool whiteFirst = FVerteilMuster == bfColor1 || FVerteilInverse;
        const TRect all{0, 0, MapSide - 1, MapSide - 1};
        PaintBlendFillRect(dc, all, all, whiteFirst ? 0x00FFFFFF : 0, whiteFirst ? 0 : 0x00FFFFFF,
                           FVerteilMuster, 250, 2);
    }
    for (auto &flake : FBlaettchen) {
        int32_t x = 0;
        int32_t y = 0;
        // Five points are tested against the map; the sixth is taken untested, so the loop ends
        // even on an all-black map.
        for (int32_t attempt = 1; attempt <= 6; ++attempt) {
            x = PatternRandom(MapSide);
            y = PatternRandom(MapSide);
            if (attempt == 6)
                break;
            // The first byte of a 24-bit pixel is its blue.
            const uint8_t blue = map.ScanLine(y)[3 * x];
            // A blue of 255 passes every time, while 0 passes only when the draw is 0, about once
            // in 256.
            if (blue >= PatternRandom(256))
                break;
        }
        // The random hundredths spread flakes within a map pixel, so they do not line up on a grid
        // of thousandths. The largest result is 999.99 / 1000, which stays below 1.
        flake->SetRelPosX((x + PatternRandom(100) / 100.0f) / MapSide);
        flake->SetRelPosY((y + PatternRandom(100) / 100.0f) / MapSide);
    }
}

void TPatternKonfetti::FarbeAdd(ARGB Color)
{
    GpColorsAdd(FFarbenListe, Color);
}

void TPatternKonfetti::FarbeDelete(int32_t Index)
{
    GpColorsDelete(FFarbenListe, Index);
}

void TPatternKonfetti::FarbeInsert(ARGB Color, int32_t Index)
{
    GpColorsInsert(FFarbenListe, Color, Index);
}

void TPatternKonfetti::FarbeMove(int32_t FromIndex, int32_t ToIndex)
{
    GpColorsMove(FFarbenListe, FromIndex, ToIndex);
}

void TPatternKonfetti::FarbenAnzahl(int32_t Anzahl)
{
    // Added entries are 0, fully transparent black, until they are set; a negative count empties
    // the list.
    FFarbenListe.resize(static_cast<size_t>(std::max(Anzahl, 0)), 0);
}

TGPRectF TPatternKonfetti::FlakeArea(float Width, float Height) const
{
    // Drawing the centres in by half the largest size keeps whole flakes inside. At a width of 200
    // and a largest size of 25 they range from 12.5 to 187.5.
    if (FVollstaendig)
        return TGPRectF{FMaxGroesse / 2, FMaxGroesse / 2, Width - FMaxGroesse, Height - FMaxGroesse};
    return TGPRectF{0, 0, Width, Height};
}

void TPatternKonfetti::DrawFlakes(TGPGraphics *Graphics, const TGPRectF &Area) const
{
    for (const auto &flake : FBlaettchen)
        flake->Draw(Graphics, Area);
}

bool TPatternKonfetti::UpdateCache(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // The cache depends on the size of the rectangle but not its position, so a moved fill reuses
    // it.
    if (FBitmap && FOutWidth == OutRect.Width && FOutHeight == OutRect.Height)
        return true;
    FBitmap.reset();
    const REAL dpiX = Graphics->GetDpiX();
    const REAL dpiY = Graphics->GetDpiY();
    // One unit is a tenth of a millimetre, or 0.003937 inch. At 96 dpi a width of 1000 units gives
    // 377.95, rounded to 378 pixels.
    const double w = std::round(dpiX * OutRect.Width * 0.003937);
    const double h = std::round(dpiY * OutRect.Height * 0.003937);
    // Written as a negated test so that NaN is refused too. On false, Draw paints the flakes
    // directly.
    if (!(w >= 1 && h >= 1) || w * h > MaxCachePixels)
        return false;
    auto bitmap = std::make_unique<TGPBitmap>(static_cast<INT>(w), static_cast<INT>(h), PixelFormat32bppARGB);
    if (bitmap->GetLastStatus() != Ok)
        return false;
    // Must come before the graphics object is made, which takes its resolution from the bitmap and
    // needs it to convert millimetres to pixels.
    bitmap->SetResolution(dpiX, dpiY);
    {
        TMyGraphics cache(bitmap.get());
        cache.SetPageUnit(UnitMillimeter);
        cache.SetPageScale(0.1f);
        cache.SetSmoothingMode(SmoothingModeAntiAlias);
        // Zero alpha keeps the ground between the flakes transparent when the cache is drawn over
        // the page.
        cache.Clear(0x00FFFFFF);
        DrawFlakes(&cache, FlakeArea(OutRect.Width, OutRect.Height));
    }
    FBitmap = std::move(bitmap);
    FOutWidth = OutRect.Width;
    FOutHeight = OutRect.Height;
    return true;
}

void TPatternKonfetti::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (FBlaettchen.empty() || !AllFinite({OutRect.X, OutRect.Y, OutRect.Width, OutRect.Height}))
        return;
    if (!PrintingActive() && UpdateCache(Graphics, OutRect)) {
        Graphics->DrawImage(FBitmap.get(), OutRect);
        return;
    }
    // Straight onto the device, with the flakes where the cache would put them.
    TGPRectF area = FlakeArea(OutRect.Width, OutRect.Height);
    area.X += OutRect.X;
    area.Y += OutRect.Y;
    DrawFlakes(Graphics, area);
}

void TPatternKonfetti::ReadValues(TReader &Reader)
{
    TPatternBasic::ReadValues(Reader);
    const int32_t count = Reader.ReadInteger();
    // Checked before the reserve, so that a damaged count cannot ask for a huge allocation.
    Reader.CheckCount(count, MinFlakeBytes);
    FBlaettchen.clear();
    FBlaettchen.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        FBlaettchen.push_back(std::make_unique<TPatternKonfettiBlatt>(Reader));
    FVerteilMuster = Reader.ReadOrdinal<TBlendFillType>(BlendFillTypeCount);
    FVerteilInverse = Reader.ReadBoolean();
    FFarben = Reader.ReadOrdinal<TPatternKonfettiFarben>(pkfZufällig + 1);
    FFarbeFest = ReadColor(Reader);
    ReadGpColors(Reader, FFarbenListe);
    FFarbenZufall = Reader.ReadOrdinal<TRandomColorRange>(rcrVeryDark + 1);
    FFarbenGrau = Reader.ReadBoolean();
    FMinGroesse = ReadFiniteFloat(Reader);
    FMaxGroesse = ReadFiniteFloat(Reader);
    FVollstaendig = Reader.ReadBoolean();
    FBitmap.reset();
}

void TPatternKonfetti::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteInteger(BlaettchenMenge());
    for (const auto &flake : FBlaettchen)
        flake->Write(Writer);
    Writer.WriteInteger(static_cast<int32_t>(FVerteilMuster));
    Writer.WriteBoolean(FVerteilInverse);
    Writer.WriteInteger(static_cast<int32_t>(FFarben));
    WriteColor(Writer, FFarbeFest);
    WriteGpColors(Writer, FFarbenListe);
    Writer.WriteInteger(static_cast<int32_t>(FFarbenZufall));
    Writer.WriteBoolean(FFarbenGrau);
    Writer.WriteFloat(FMinGroesse);
    Writer.WriteFloat(FMaxGroesse);
    Writer.WriteBoolean(FVollstaendig);
}

void RegisterPatternKonfetti()
{
    RegisterPatternKindOf<TPatternKonfetti>(ptKonfetti);
}

#include "PatternXmasStar.h"

#include "Exceptions.h"
#include "FillTypes.h"
#include "GdiDC.h"
#include "GdiPBlendFill.h"
#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"
#include "PatternRandom.h"
#include "PatternShapes.h"

#include <algorithm>
#include <cmath>

namespace {

// From a to b in whole steps added to the smaller end.
float RandomBetween(float A, float B)
{
    if (A == B)
        return A;
    const double n = std::min(std::round(std::abs(static_cast<double>(B) - A)), 2147483646.0);
    return std::min(A, B) + static_cast<float>(PatternRandom(static_cast<int32_t>(n) + 1));
}

int32_t RandomBetween(int32_t A, int32_t B)
{
    const int64_t n = std::min<int64_t>(std::abs(static_cast<int64_t>(A) - B), 2147483646);
    return static_cast<int32_t>(std::min<int64_t>(A, B) + PatternRandom(static_cast<int32_t>(n + 1)));
}

int32_t CappedPoints(int32_t Spitzen)
{
    return std::min(Spitzen, MaxXmasStarPoints);
}

TPatternWeihSternTyp ReadStarKind(TReader &Reader)
{
    const int32_t v = Reader.ReadInteger();
    if (v < pwtWeihnachts || v > pwtKonkav)
        throw EReadError(SInvalidPropertyValue());
    return static_cast<TPatternWeihSternTyp>(v);
}

void AddStarOfKind(TPatternWeihSternTyp Kind, const TGPPointF &Center, TGPGraphicsPath *Path, int32_t Spitzen,
                   float Groesse, float Drehung, float Schaerfe, float Abrundung)
{
    if (!AllFinite({Center.X, Center.Y, Groesse, Drehung, Schaerfe, Abrundung}))
        return;
    Spitzen = CappedPoints(Spitzen);
    // Every kind puts its inner points at this distance; a sharpness far outside 0 to 99 makes it huge.
    const double inner = (100.0 - Schaerfe) * Groesse / 200.0;
    if (std::abs(Groesse) > MaxXmasStarSize || std::abs(inner) > MaxXmasStarSize)
        return;
    switch (Kind) {
    case pwtWeihnachts:
        AddStarPathWeihnachts(Center, Path, Spitzen, Groesse, Drehung, Schaerfe);
        break;
    case pwtAbgerundet:
        AddStarPathAbgerundet(Center, Path, Spitzen, Groesse, Drehung, Schaerfe, Abrundung);
        break;
    case pwtKonkav:
        AddStarPathKonkav(Center, Path, Spitzen, Groesse, Drehung, Schaerfe);
        break;
    }
}

} // namespace

// Settings of one kind.

TPatternXmasStarTypeInfo::TPatternXmasStarTypeInfo(ARGB Color1, ARGB Color2)
    : FLine(std::make_unique<TLineStyle>(Color1, 2.0f, edsSolid, false)),
      FFill(std::make_unique<TPatternFill>(bfToOuter, Color1, Color2))
{
}

TPatternXmasStarTypeInfo::TPatternXmasStarTypeInfo(TReader &Reader)
{
    FFill = std::make_unique<TPatternFill>(Reader);
    FLine = std::make_unique<TLineStyle>(Reader);
    SpitzenMin = Reader.ReadInteger();
    SpitzenMax = Reader.ReadInteger();
    SizeMin = ReadFiniteFloat(Reader);
    SizeMax = ReadFiniteFloat(Reader);
    AngleMin = ReadFiniteFloat(Reader);
    AngleMax = ReadFiniteFloat(Reader);
    SharpMin = ReadFiniteFloat(Reader);
    SharpMax = ReadFiniteFloat(Reader);
    Abrundung = ReadFiniteFloat(Reader);
    BlendCenter = Reader.ReadBoolean();
    BlendReverse = Reader.ReadBoolean();
}

TPatternXmasStarTypeInfo::TPatternXmasStarTypeInfo(const TPatternXmasStarTypeInfo &Source)
    : SpitzenMin(Source.SpitzenMin), SpitzenMax(Source.SpitzenMax), SizeMin(Source.SizeMin),
      SizeMax(Source.SizeMax), AngleMin(Source.AngleMin), AngleMax(Source.AngleMax),
      SharpMin(Source.SharpMin), SharpMax(Source.SharpMax), Abrundung(Source.Abrundung),
      BlendCenter(Source.BlendCenter), BlendReverse(Source.BlendReverse),
      FLine(std::make_unique<TLineStyle>(*Source.FLine)),
      FFill(std::make_unique<TPatternFill>(*Source.FFill)), FSizeRandom(Source.FSizeRandom)
{
}

TPatternXmasStarTypeInfo::~TPatternXmasStarTypeInfo() = default;

void TPatternXmasStarTypeInfo::CreatePen()
{
    FLinePen = PenOf(*FLine);
}

void TPatternXmasStarTypeInfo::FreePen()
{
    FLinePen.reset();
}

void TPatternXmasStarTypeInfo::Write(TWriter &Writer) const
{
    FFill->Write(Writer);
    FLine->Write(Writer);
    Writer.WriteInteger(SpitzenMin);
    Writer.WriteInteger(SpitzenMax);
    Writer.WriteFloat(SizeMin);
    Writer.WriteFloat(SizeMax);
    Writer.WriteFloat(AngleMin);
    Writer.WriteFloat(AngleMax);
    Writer.WriteFloat(SharpMin);
    Writer.WriteFloat(SharpMax);
    Writer.WriteFloat(Abrundung);
    Writer.WriteBoolean(BlendCenter);
    Writer.WriteBoolean(BlendReverse);
}

// One placed star.

TPatternXmasStarInfo::TPatternXmasStarInfo(const TPatternXmasStarInfo &Source)
    : Center(Source.Center), Groesse(Source.Groesse), Spitzen(Source.Spitzen), Drehung(Source.Drehung),
      Schaerfe(Source.Schaerfe), Abrundung(Source.Abrundung), FSternTyp(Source.FSternTyp)
{
    FPath.AddPath(&Source.FPath, false);
}

void TPatternXmasStarInfo::GetPath(TGPGraphicsPath *Path, float Scale) const
{
    AddStarOfKind(FSternTyp, Center, Path, Spitzen, Scale * Groesse, Drehung, Schaerfe, Abrundung);
}

void TPatternXmasStarInfo::UpdatePath()
{
    FPath.Reset();
    GetPath(&FPath, 1);
}

bool TPatternXmasStarInfo::ShrinkIsOK(const std::vector<const TPatternXmasStarInfo *> &ErrorStars,
                                      float MinSize)
{
    for (const TPatternXmasStarInfo *s : ErrorStars) {
        const float o = (s->Radius() + Radius()) * 1.2f - PointDistance(s->Center, Center);
        if (o <= 0 || Groesse - 2 * o < MinSize)
            return false;
        SetRadius(Radius() - o);
    }
    return true;
}

// The pattern.

TPatternXmasStar::TPatternXmasStar() : TPatternRepeat(ptXmasStar, true)
{
    SetStagger(true);
    const auto kind = [](ARGB C1, ARGB C2, int32_t Points, float S0, float S1, float Angle, float Sharp,
                         float Abrundung) {
        auto info = std::make_unique<TPatternXmasStarTypeInfo>(C1, C2);
        info->SpitzenMin = info->SpitzenMax = Points;
        info->SizeMin = S0;
        info->SizeMax = S1;
        info->AngleMin = info->AngleMax = Angle;
        info->SharpMin = info->SharpMax = Sharp;
        info->Abrundung = Abrundung;
        return info;
    };
    FStarTypeInfo[pwtWeihnachts] = kind(0xFFC0C0C0, 0xFFF5F5F5, 4, 100, 150, 0, 90, 0);
    FStarTypeInfo[pwtAbgerundet] = kind(0xFFFFD700, 0xFFFFFF00, 5, 75, 120, 15, 30, 0.2f);
    FStarTypeInfo[pwtKonkav] = kind(0xFF1E90FF, 0xFFB0E0E6, 4, 75, 120, 0, 70, 0);
}

TPatternXmasStar::TPatternXmasStar(TReader &Reader) : TPatternXmasStar()
{
    ReadValues(Reader);
}

TPatternXmasStar::TPatternXmasStar(const TPatternBasic &Source) : TPatternXmasStar()
{
    const auto *source = dynamic_cast<const TPatternXmasStar *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    for (size_t i = 0; i < FStarTypeInfo.size(); ++i)
        FStarTypeInfo[i] = std::make_unique<TPatternXmasStarTypeInfo>(*source->FStarTypeInfo[i]);
    FDoRepeat = source->FDoRepeat;
    FSternTyp = source->FSternTyp;
    FAnzahlSterne = source->FAnzahlSterne;
    FSternArten = source->FSternArten;
    FVerteilMuster = source->FVerteilMuster;
    FVerteilInverse = source->FVerteilInverse;
    FVollstaendig = source->FVollstaendig;
    for (const auto &star : source->FRandomStars)
        FRandomStars.push_back(std::make_unique<TPatternXmasStarInfo>(*star));
    // Zoom snapshots are copies: with the rectangle they show the same stars.
    FOldOutRect = source->FOldOutRect;
}

TPatternXmasStar::~TPatternXmasStar() = default;

void TPatternXmasStar::SetSternArten(bool Abgr, bool Konk, bool Weih)
{
    FSternArten.clear();
    if (Weih)
        FSternArten.push_back(pwtWeihnachts);
    if (Abgr)
        FSternArten.push_back(pwtAbgerundet);
    if (Konk)
        FSternArten.push_back(pwtKonkav);
}

void TPatternXmasStar::Verteilen()
{
    FRandomStars.clear();
}

void TPatternXmasStar::ReadValues(TReader &Reader)
{
    TPatternRepeat::ReadValues(Reader);
    for (auto &info : FStarTypeInfo)
        info = std::make_unique<TPatternXmasStarTypeInfo>(Reader);
    FDoRepeat = Reader.ReadBoolean();
    FSternTyp = ReadStarKind(Reader);
    FAnzahlSterne = Reader.ReadInteger();
    const int32_t count = Reader.ReadInteger();
    // Each entry is an Integer of at least two bytes.
    Reader.CheckCount(count, 2);
    FSternArten.clear();
    for (int32_t i = 0; i < count; ++i)
        FSternArten.push_back(ReadStarKind(Reader));
    const int32_t muster = Reader.ReadInteger();
    if (!IsValidBlendFillType(muster))
        throw EReadError(SInvalidPropertyValue());
    FVerteilMuster = static_cast<TBlendFillType>(muster);
    FVerteilInverse = Reader.ReadBoolean();
    FVollstaendig = Reader.ReadBoolean();
    FRandomStars.clear();
}

void TPatternXmasStar::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    for (const auto &info : FStarTypeInfo)
        info->Write(Writer);
    Writer.WriteBoolean(FDoRepeat);
    Writer.WriteInteger(static_cast<int32_t>(FSternTyp));
    Writer.WriteInteger(FAnzahlSterne);
    Writer.WriteInteger(static_cast<int32_t>(FSternArten.size()));
    for (TPatternWeihSternTyp kind : FSternArten)
        Writer.WriteInteger(static_cast<int32_t>(kind));
    Writer.WriteInteger(static_cast<int32_t>(FVerteilMuster));
    Writer.WriteBoolean(FVerteilInverse);
    Writer.WriteBoolean(FVollstaendig);
}

void TPatternXmasStar::FillStar(TMyGraphics *Graphics, const TGPGraphicsPath *Path, float Size,
                                const TGPPointF &Center, TPatternWeihSternTyp Kind)
{
    TPatternXmasStarTypeInfo &t = *FStarTypeInfo[Kind];
    if (t.Fill()->FillType() == pftMultiColor && t.BlendCenter)
        FillCenterBlend(Graphics, Path, *t.Fill(), t.BlendReverse);
    else
        t.Fill()->Fill(Graphics, TGPRectF{Center.X - Size / 2, Center.Y - Size / 2, Size, Size}, Path);
    if (t.LinePen())
        Graphics->DrawPath(t.LinePen(), Path);
}

// Grid form.

bool TPatternXmasStar::CanRepeat() const
{
    const TPatternXmasStarTypeInfo &t = *FStarTypeInfo[FSternTyp];
    return t.SizeMax > 0 && std::isfinite(t.SizeMax);
}

void TPatternXmasStar::GetMotifRect(TGPRectF &Rect)
{
    Rect = TGPRectF{0, 0, FOuterSize, FOuterSize};
}

void TPatternXmasStar::AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path)
{
    const TPatternXmasStarTypeInfo &t = *FStarTypeInfo[FSternTyp];
    AddStarOfKind(FSternTyp, Center, Path, t.SpitzenMax, t.SizeMax, t.AngleMax, t.SharpMax, t.Abrundung);
}

void TPatternXmasStar::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center)
{
    Path->Reset();
    AddMotifPath(Center, Path);
    FillStar(Graphics, Path, FStarTypeInfo[FSternTyp]->SizeMax, Center, FSternTyp);
}

// Random form.

bool TPatternXmasStar::NeedsDistribution(const TGPRectF &OutRect) const
{
    return FRandomStars.empty() || OutRect.X != FOldOutRect.X || OutRect.Y != FOldOutRect.Y ||
           OutRect.Width != FOldOutRect.Width || OutRect.Height != FOldOutRect.Height;
}

void TPatternXmasStar::Distribute(const TGPRectF &Rect)
{
    FRandomStars.clear();
    FOldOutRect = Rect;
    for (auto &info : FStarTypeInfo)
        info->FSizeRandom = info->SizeMin != info->SizeMax;
    // No kinds or an area narrower than one unit has no place for a star.
    if (FSternArten.empty() || !AllFinite({Rect.X, Rect.Y, Rect.Width, Rect.Height}) || Rect.Width < 1 ||
        Rect.Height < 1)
        return;
    // A large area gets a smaller map; its points are scaled back.
    const double side = std::max(std::ceil(Rect.Width), std::ceil(Rect.Height));
    const double scale = std::min(1.0, MaxDensityMapSide / side);
    const int width = std::max(1, static_cast<int>(std::ceil(Rect.Width * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(Rect.Height * scale)));
    GdiBitmap map(width, height, 24, true);
    {
        GdiDC dc(map);
        const bool whiteFirst = FVerteilMuster == bfColor1 || FVerteilInverse;
        const TColor white = 0xFFFFFF, black = 0;
        const TRect all{0, 0, width, height};
        PaintBlendFillRect(dc, all, all, whiteFirst ? white : black, whiteFirst ? black : white,
                           FVerteilMuster, 250, 2);
    }
    TGPBitmap density(width, height, map.RowSize(), PixelFormat24bppRGB, map.Bits());
    std::vector<const TPatternXmasStarInfo *> errorStars;
    const int32_t count = std::min(FAnzahlSterne, MaxXmasStars);
    for (int32_t i = 0; i < count; ++i)
        PlaceStar(Rect, FSternArten[static_cast<size_t>(i) % FSternArten.size()], &density, scale,
                  errorStars);
}

void TPatternXmasStar::KeepInside(TPatternXmasStarInfo &Star, const TGPRectF &Rect,
                                  const TPatternXmasStarTypeInfo &T) const
{
    const float r = Star.Radius() * 1.1f;
    const auto fit = [&](float Low, float High, float &Coord) {
        float o = 0;
        if (Coord - r < Low)
            o = Low - (Coord - r);
        // A star wider than the area takes the far edge's overlap.
        if (Coord + r > High)
            o = -(Coord + r - High);
        if (o == 0)
            return;
        const float overlap = std::abs(o);
        if (T.SizeRandom() && Star.Groesse - 2 * overlap >= T.SizeMin)
            Star.SetRadius(Star.Radius() - overlap);
        else
            Coord += o;
    };
    fit(Rect.X, Rect.X + Rect.Width, Star.Center.X);
    fit(Rect.Y, Rect.Y + Rect.Height, Star.Center.Y);
}

void TPatternXmasStar::PlaceStar(const TGPRectF &Rect, TPatternWeihSternTyp Kind, TGPBitmap *Map,
                                 double Scale, std::vector<const TPatternXmasStarInfo *> &ErrorStars)
{
    const TPatternXmasStarTypeInfo &t = *FStarTypeInfo[Kind];
    auto star = std::make_unique<TPatternXmasStarInfo>(Kind);
    star->Spitzen = CappedPoints(RandomBetween(t.SpitzenMin, t.SpitzenMax));
    star->Drehung = RandomBetween(t.AngleMin, t.AngleMax);
    star->Schaerfe = RandomBetween(t.SharpMin, t.SharpMax);
    star->Abrundung = t.Abrundung;
    for (int attempt = 0; attempt < 10; ++attempt) {
        star->Groesse = RandomBetween(t.SizeMin, t.SizeMax);
        TGPPoint point{0, 0};
        RandomWeightedPoint(
            Map, TGPRect{0, 0, static_cast<INT>(Map->GetWidth()), static_cast<INT>(Map->GetHeight())}, point);
        star->Center = TGPPointF{static_cast<REAL>(Rect.X + point.X / Scale),
                                 static_cast<REAL>(Rect.Y + point.Y / Scale)};
        if (FVollstaendig)
            KeepInside(*star, Rect, t);
        ErrorStars.clear();
        for (const auto &placed : FRandomStars)
            if ((placed->Radius() + star->Radius()) * 1.2f > PointDistance(placed->Center, star->Center))
                ErrorStars.push_back(placed.get());
        if (ErrorStars.empty() || (t.SizeRandom() && star->ShrinkIsOK(ErrorStars, t.SizeMin))) {
            star->UpdatePath();
            FRandomStars.push_back(std::move(star));
            return;
        }
    }
}

void TPatternXmasStar::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (FDoRepeat) {
        if (!CanRepeat())
            return;
        TPatternXmasStarTypeInfo &t = *FStarTypeInfo[FSternTyp];
        t.Fill()->ResetColorIdx(0);
        t.CreatePen();
        struct TPenRelease
        {
            TPatternXmasStarTypeInfo &T;
            ~TPenRelease() { T.FreePen(); }
        } release{t};
        FOuterSize = t.SizeMax;
        TPatternRepeat::Draw(Graphics, OutRect);
        return;
    }
    if (NeedsDistribution(OutRect))
        Distribute(OutRect);
    struct TPensRelease
    {
        std::array<std::unique_ptr<TPatternXmasStarTypeInfo>, 3> &Infos;
        ~TPensRelease()
        {
            for (auto &info : Infos)
                info->FreePen();
        }
    } release{FStarTypeInfo};
    for (auto &info : FStarTypeInfo)
        info->CreatePen();
    for (const auto &star : FRandomStars)
        FillStar(Graphics, star->Path(), star->Groesse, star->Center, star->SternTyp());
}

void TPatternXmasStar::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (FDoRepeat) {
        if (!CanRepeat())
            return;
        FOuterSize = FStarTypeInfo[FSternTyp]->SizeMax;
        TPatternRepeat::Draw(Graphics, OutRect, FillBasic);
        return;
    }
    if (!FillBasic)
        return;
    if (NeedsDistribution(OutRect))
        Distribute(OutRect);
    TGPGraphicsPath stars(FillModeAlternate);
    for (const auto &star : FRandomStars)
        stars.AddPath(star->Path(), false);
    TGraphicsStateGuard guard(Graphics);
    Graphics->SetClip(&stars, CombineModeIntersect);
    FillBasic->Fill(Graphics, OutRect, false);
}

void RegisterPatternXmasStar()
{
    RegisterPatternKind(
        ptXmasStar, {[] { return std::make_unique<TPatternXmasStar>(); },
                     [](TReader &Reader) { return std::make_unique<TPatternXmasStar>(Reader); },
                     [](const TPatternBasic &Source) { return std::make_unique<TPatternXmasStar>(Source); }});
}

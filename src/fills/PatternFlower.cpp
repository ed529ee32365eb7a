#include "PatternFlower.h"

#include "GdiPEffects.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"

#include <numbers>

namespace {

const TLineStyle DefaultLine{0xFF008000, 1.0f, edsSolid, false};

} // namespace

TPatternFlower::TPatternFlower()
    : TPatternRepeat(ptFlower, true), FCenterFill(std::make_unique<TPatternFill>()),
      FCenterLine(std::make_unique<TLineStyle>(DefaultLine)), FPentalFill(std::make_unique<TPatternFill>()),
      FPentalLine(std::make_unique<TLineStyle>(DefaultLine))
{
}

TPatternFlower::TPatternFlower(TReader &Reader) : TPatternFlower()
{
    ReadValues(Reader);
    FCenterFill = std::make_unique<TPatternFill>(Reader);
    FPentalFill = std::make_unique<TPatternFill>(Reader);
    FCenterLine = std::make_unique<TLineStyle>(Reader);
    FPentalLine = std::make_unique<TLineStyle>(Reader);
}

TPatternFlower::TPatternFlower(const TPatternBasic &Source) : TPatternFlower()
{
    const auto *source = dynamic_cast<const TPatternFlower *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    FRadius = source->FRadius;
    FAbstand = source->FAbstand;
    FBlattLaenge = source->FBlattLaenge;
    FBlattBreite = source->FBlattBreite;
    FBlaetter = source->FBlaetter;
    FAngle = source->FAngle;
    FDiffColors = source->FDiffColors;
    FCenterFill = std::make_unique<TPatternFill>(*source->FCenterFill);
    FPentalFill = std::make_unique<TPatternFill>(*source->FPentalFill);
    FCenterLine = std::make_unique<TLineStyle>(*source->FCenterLine);
    FPentalLine = std::make_unique<TLineStyle>(*source->FPentalLine);
}

TPatternFlower::~TPatternFlower() = default;

void TPatternFlower::ReadValues(TReader &Reader)
{
    TPatternRepeat::ReadValues(Reader);
    FRadius = ReadFiniteFloat(Reader);
    FAbstand = ReadFiniteFloat(Reader);
    FBlattLaenge = ReadFiniteFloat(Reader);
    FBlattBreite = ReadFiniteFloat(Reader);
    FBlaetter = Reader.ReadInteger();
    FAngle = ReadFiniteFloat(Reader);
    FDiffColors = Reader.ReadBoolean();
}

void TPatternFlower::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteFloat(FRadius);
    Writer.WriteFloat(FAbstand);
    Writer.WriteFloat(FBlattLaenge);
    Writer.WriteFloat(FBlattBreite);
    Writer.WriteInteger(FBlaetter);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FDiffColors);
    FCenterFill->Write(Writer);
    FPentalFill->Write(Writer);
    FCenterLine->Write(Writer);
    FPentalLine->Write(Writer);
}

bool TPatternFlower::CanDraw() const
{
    return ValidElementCount(FBlaetter) && AllFinite({FRadius, FAbstand, FBlattLaenge, FBlattBreite, FAngle});
}

float TPatternFlower::PetalAngle(int32_t Index) const
{
    return -FAngle - 90.0f - Index * 360.0f / FBlaetter;
}

TGPRectF TPatternFlower::PetalRect(const TGPPointF &Center) const
{
    return TGPRectF{Center.X + FRadius + FAbstand, Center.Y - FBlattBreite / 2, FBlattLaenge, FBlattBreite};
}

void TPatternFlower::GetMotifRect(TGPRectF &Rect)
{
    const float size = 2 * (FRadius + FAbstand + FBlattLaenge);
    Rect = TGPRectF{0, 0, size, size};
}

void TPatternFlower::AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path)
{
    if (!CanDraw())
        return;
    Path->AddEllipse(TGPRectF{Center.X - FRadius, Center.Y - FRadius, 2 * FRadius, 2 * FRadius});
    const TGPRectF petal = PetalRect(Center);
    for (int32_t i = 0; i < FBlaetter; ++i)
        AddLeafPath(petal, Center, Path, static_cast<float>(PetalAngle(i) * std::numbers::pi / 180.0));
}

void TPatternFlower::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center)
{
    const TGPRectF petal = PetalRect(Center);
    const TGPRectF fillRect = GrownRect(petal, FBlattLaenge / 10, FBlattBreite / 10);
    Path->Reset();
    AddLeafPath(petal, Center, Path, 0.0f);
    const TGPBrush *brush = FDiffColors ? nullptr : FPentalFill->CurrentBrush();
    const bool solid = FPentalFill->IsSolidFill();

    for (int32_t i = 0; i < FBlaetter; ++i) {
        TGraphicsStateGuard guard(Graphics);
        // The last petal passes beneath the first, so the ring closes evenly.
        if (i == FBlaetter - 1 && i > 0 && solid) {
            TGPGraphicsPath first(Path);
            first.RotateAt(Center, PetalAngle(0));
            Graphics->SetClip(&first, CombineModeExclude);
        }
        Graphics->RotateDeg(Center, PetalAngle(i));
        FPentalFill->Fill(Graphics, fillRect, Path, true, brush);
        if (FPentalPen)
            Graphics->DrawPath(FPentalPen.get(), Path);
    }

    Path->Reset();
    Path->AddEllipse(TGPRectF{Center.X - FRadius, Center.Y - FRadius, 2 * FRadius, 2 * FRadius});
    FCenterFill->Fill(Graphics, Path);
    if (FCenterPen)
        Graphics->DrawPath(FCenterPen.get(), Path);
}

void TPatternFlower::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (!CanDraw())
        return;
    TDrawingPen centerPen(FCenterPen, *FCenterLine);
    TDrawingPen pentalPen(FPentalPen, *FPentalLine);
    TPatternRepeat::Draw(Graphics, OutRect);
}

void TPatternFlower::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (CanDraw())
        TPatternRepeat::Draw(Graphics, OutRect, FillBasic);
}

void RegisterPatternFlower()
{
    RegisterPatternKindOf<TPatternFlower>(ptFlower);
}

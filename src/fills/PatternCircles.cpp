#include "PatternCircles.h"

#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"

#include <numbers>

namespace {

const TLineStyle DefaultCircleLine{0xFFFF00FF, 1.0f, edsSolid, false};

TGPRectF CircleRect(const TGPPointF &Center, float Radius)
{
    return TGPRectF{Center.X - Radius, Center.Y - Radius, 2 * Radius, 2 * Radius};
}

} // namespace

TPatternCircles::TPatternCircles()
    : TPatternRepeat(ptCircles, true), FInnerFill(std::make_unique<TPatternFill>()),
      FInnerLine(std::make_unique<TLineStyle>(DefaultCircleLine)), FOuterFill(std::make_unique<TPatternFill>()),
      FOuterLine(std::make_unique<TLineStyle>(DefaultCircleLine))
{
}

TPatternCircles::TPatternCircles(TReader &Reader) : TPatternCircles()
{
    ReadValues(Reader);
    FInnerFill = std::make_unique<TPatternFill>(Reader);
    FOuterFill = std::make_unique<TPatternFill>(Reader);
    FInnerLine = std::make_unique<TLineStyle>(Reader);
    FOuterLine = std::make_unique<TLineStyle>(Reader);
}

TPatternCircles::TPatternCircles(const TPatternBasic &Source) : TPatternCircles()
{
    const auto *source = dynamic_cast<const TPatternCircles *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    FInnerRadius = source->FInnerRadius;
    FOuterCircles = source->FOuterCircles;
    FOuterDistance = source->FOuterDistance;
    FOuterRadius = source->FOuterRadius;
    FOuterAngle = source->FOuterAngle;
    FDiffColors = source->FDiffColors;
    FInnerFill = std::make_unique<TPatternFill>(*source->FInnerFill);
    FOuterFill = std::make_unique<TPatternFill>(*source->FOuterFill);
    FInnerLine = std::make_unique<TLineStyle>(*source->FInnerLine);
    FOuterLine = std::make_unique<TLineStyle>(*source->FOuterLine);
}

TPatternCircles::~TPatternCircles() = default;

void TPatternCircles::ReadValues(TReader &Reader)
{
    TPatternRepeat::ReadValues(Reader);
    FInnerRadius = ReadFiniteFloat(Reader);
    FOuterCircles = Reader.ReadInteger();
    FOuterDistance = ReadFiniteFloat(Reader);
    FOuterRadius = ReadFiniteFloat(Reader);
    FOuterAngle = ReadFiniteFloat(Reader);
    FDiffColors = Reader.ReadBoolean();
}

void TPatternCircles::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteFloat(FInnerRadius);
    Writer.WriteInteger(FOuterCircles);
    Writer.WriteFloat(FOuterDistance);
    Writer.WriteFloat(FOuterRadius);
    Writer.WriteFloat(FOuterAngle);
    Writer.WriteBoolean(FDiffColors);
    FInnerFill->Write(Writer);
    FOuterFill->Write(Writer);
    FInnerLine->Write(Writer);
    FOuterLine->Write(Writer);
}

bool TPatternCircles::CanDraw() const
{
    return ValidElementCount(FOuterCircles) &&
           AllFinite({FInnerRadius, FOuterDistance, FOuterRadius, FOuterAngle});
}

float TPatternCircles::CircleAngle(int32_t Index) const
{
    return -FOuterAngle - 90.0f - Index * 360.0f / FOuterCircles;
}

void TPatternCircles::GetMotifRect(TGPRectF &Rect)
{
    const float size = 2 * (FInnerRadius + FOuterDistance + 2 * FOuterRadius);
    Rect = TGPRectF{0, 0, size, size};
}

void TPatternCircles::AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path)
{
    if (!CanDraw())
        return;
    Path->AddEllipse(CircleRect(Center, FInnerRadius));
    const TGPPointF unturned{Center.X + FInnerRadius + FOuterDistance + FOuterRadius, Center.Y};
    for (int32_t i = 0; i < FOuterCircles; ++i) {
        TGPPointF p{0, 0};
        RotateGpPointF(Center, unturned, p, CircleAngle(i) * std::numbers::pi / 180.0);
        Path->AddEllipse(CircleRect(p, FOuterRadius));
    }
}

void TPatternCircles::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center)
{
    const TGPRectF outer{Center.X + FInnerRadius + FOuterDistance, Center.Y - FOuterRadius, 2 * FOuterRadius,
                         2 * FOuterRadius};
    const TGPRectF outerFill = GrownRect(outer, FOuterRadius / 10, FOuterRadius / 10);
    Path->Reset();
    Path->AddEllipse(outer);
    const TGPBrush *brush = FDiffColors ? nullptr : FOuterFill->CurrentBrush();
    const bool solid = FOuterFill->IsSolidFill();

    for (int32_t i = 0; i < FOuterCircles; ++i) {
        TGraphicsStateGuard guard(Graphics);
        // The last circle passes beneath the first, so the ring closes evenly.
        if (i == FOuterCircles - 1 && i > 0 && solid) {
            TGPGraphicsPath first(Path);
            first.RotateAt(Center, CircleAngle(0));
            Graphics->SetClip(&first, CombineModeExclude);
        }
        Graphics->RotateDeg(Center, CircleAngle(i));
        FOuterFill->Fill(Graphics, outerFill, Path, true, brush);
        if (FOuterPen)
            Graphics->DrawPath(FOuterPen.get(), Path);
    }

    const TGPRectF inner = CircleRect(Center, FInnerRadius);
    Path->Reset();
    Path->AddEllipse(inner);
    FInnerFill->Fill(Graphics, GrownRect(inner, FInnerRadius / 10, FInnerRadius / 10), Path);
    if (FInnerPen)
        Graphics->DrawPath(FInnerPen.get(), Path);
}

void TPatternCircles::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (!CanDraw())
        return;
    TDrawingPen innerPen(FInnerPen, *FInnerLine);
    TDrawingPen outerPen(FOuterPen, *FOuterLine);
    TPatternRepeat::Draw(Graphics, OutRect);
}

void TPatternCircles::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (CanDraw())
        TPatternRepeat::Draw(Graphics, OutRect, FillBasic);
}

void RegisterPatternCircles()
{
    RegisterPatternKindOf<TPatternCircles>(ptCircles);
}

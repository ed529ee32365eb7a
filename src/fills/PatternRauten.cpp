/*
 * Draws rhombi of one length, either as stars placed by the base class's motif grid or as cubes
 * placed in staggered rows by DrawCubes. Rauten lists the rhombi of one motif, and both
 * AddMotifPath and DrawMotif work from that list, so outline and painting agree. Draw and
 * AddMotifPath check CanDraw first; DrawMotif and AddRaute leave that to the caller. FOuterSize
 * follows FGroesse and is recomputed after reading, not stored.
 */
#include "PatternRauten.h"

#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"
#include "PatternShapes.h"
#include "GdiPStuffGeometry.h"

#include <cmath>
#include <numbers>

namespace {

TGPPointF Along(const TGPPointF &From, double Length, double Degrees)
{
    return TGPPointF{static_cast<REAL>(From.X + Length * std::cos(DegreesToRadians(Degrees))),
                     static_cast<REAL>(From.Y + Length * std::sin(DegreesToRadians(Degrees)))};
}

} // namespace

TPatternRauten::TPatternRauten()
    : TPatternRepeat(ptRauten, true), FFill(std::make_unique<TPatternFill>()),
      FLine(std::make_unique<TLineStyle>(0xFF0000FF, 2.0f, edsSolid, true))
{
}

TPatternRauten::TPatternRauten(TReader &Reader) : TPatternRauten()
{
    ReadValues(Reader);
}

TPatternRauten::TPatternRauten(const TPatternBasic &Source) : TPatternRauten()
{
    const auto *source = dynamic_cast<const TPatternRauten *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    // The copy needs a fill and a line of its own, since each pattern owns them through
    // unique_ptr.
    FFill = std::make_unique<TPatternFill>(*source->FFill);
    FLine = std::make_unique<TLineStyle>(*source->FLine);
    FStars = source->FStars;
    FAnzahl = source->FAnzahl;
    FGroesse = source->FGroesse;
    FAngle = source->FAngle;
    FBlendCenter = source->FBlendCenter;
    FBlendReverse = source->FBlendReverse;
    FOuterSize = 2 * FGroesse;
}

TPatternRauten::~TPatternRauten() = default;

void TPatternRauten::SetAnzahl(int32_t Value)
{
    FAnzahl = Value;
    FOuterSize = 2 * FGroesse;
}

void TPatternRauten::SetGroesse(float Value)
{
    FGroesse = Value;
    FOuterSize = 2 * FGroesse;
}

void TPatternRauten::SetFill(std::unique_ptr<TPatternFill> Value)
{
    // Draw and Write dereference FFill unchecked, which holds because null is refused here.
    if (Value)
        FFill = std::move(Value);
}

void TPatternRauten::SetLine(std::unique_ptr<TLineStyle> Value)
{
    if (Value)
        FLine = std::move(Value);
}

// Reads in exactly the order in which Write puts the values out; a field added to one must go to
// the same place in the other.
void TPatternRauten::ReadValues(TReader &Reader)
{
    TPatternRepeat::ReadValues(Reader);
    FStars = Reader.ReadBoolean();
    FAnzahl = Reader.ReadInteger();
    FGroesse = ReadFiniteFloat(Reader);
    FAngle = ReadFiniteFloat(Reader);
    FBlendCenter = Reader.ReadBoolean();
    FBlendReverse = Reader.ReadBoolean();
    FFill = std::make_unique<TPatternFill>(Reader);
    FLine = std::make_unique<TLineStyle>(Reader);
    FOuterSize = 2 * FGroesse;
}

void TPatternRauten::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteBoolean(FStars);
    Writer.WriteInteger(FAnzahl);
    Writer.WriteFloat(FGroesse);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FBlendCenter);
    Writer.WriteBoolean(FBlendReverse);
    FFill->Write(Writer);
    FLine->Write(Writer);
}

bool TPatternRauten::CanDraw() const
{
    // Fewer than three rhombi make no star: two would have straight corners, one none.
    if (FStars && !(FAnzahl >= 3 && ValidElementCount(FAnzahl)))
        return false;
    // DrawCubes divides by the size, so zero has to be turned away here.
    return FGroesse > 0 && AllFinite({FGroesse, FAngle});
}

void TPatternRauten::AddRaute(const TGPPointF &Point, TGPGraphicsPath *Path, float HalfAngle,
                              float Direction) const
{
    // The side length: half the diagonal divided by the cosine of HalfAngle, written as a sine.
    // Groesse 100 and HalfAngle 30 give 50 / 0.866 = 57.7.
    const double g = (FGroesse / 2.0) / std::sin(DegreesToRadians(90.0 - HalfAngle));
    const TGPPointF points[4] = {Point, Along(Point, g, Direction - HalfAngle),
                                 Along(Point, FGroesse, Direction), Along(Point, g, Direction + HalfAngle)};
    Path->AddPolygon(points, 4);
}

std::vector<TPatternRauten::TRauteAt> TPatternRauten::Rauten(const TGPPointF &Center) const
{
    std::vector<TRauteAt> rauten;
    if (FStars) {
        // Each rhombus takes its whole share of the circle, so neighbours touch along an edge. Six
        // give d = 60, half angles of 30 and directions -90, -30, 30 and so on, the first pointing
        // up; a positive FAngle turns the star anticlockwise.
        const float d = 360.0f / static_cast<float>(FAnzahl);
        for (int32_t i = 0; i < FAnzahl; ++i)
            rauten.push_back({Center, d / 2, -FAngle - 90 + static_cast<float>(i) * d});
        return rauten;
    }
    // The three long diagonals form an equilateral triangle. For Groesse 100 and centre (0, 0) its
    // corners are (-50, 0), (50, 0) and (0, -86.6), and the rhombi meet inside it at (0, -28.9).
    const float g = FGroesse / 2;
    rauten.push_back({TGPPointF{Center.X - g, Center.Y}, 30, 300});
    rauten.push_back({TGPPointF{Center.X + g, Center.Y}, 30, 180});
    rauten.push_back({TGPPointF{Center.X + g, Center.Y}, 30, 240});
    return rauten;
}

void TPatternRauten::GetMotifRect(TGPRectF &Rect)
{
    // With three or more rhombi no corner lies farther than Groesse from the star's centre, so
    // this square holds the star at any angle.
    Rect = TGPRectF{0, 0, FOuterSize, FOuterSize};
}

void TPatternRauten::AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path)
{
    if (!CanDraw())
        return;
    for (const TRauteAt &raute : Rauten(Center))
        AddRaute(raute.Point, Path, raute.HalfAngle, raute.Direction);
}

void TPatternRauten::DrawRaute(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TRauteAt &Raute)
{
    // Path is scratch space, and its former content is lost. The rhombus is built along the x axis
    // and placed by the transform, so the fill turns with it.
    Path->Reset();
    AddRaute(TGPPointF{0, 0}, Path, Raute.HalfAngle, 0);
    TGraphicsStateGuard guard(Graphics);
    // GDI+ by default applies the transform set last to the points first: the rhombus turns about
    // its own corner, then moves.
    Graphics->TranslateTransform(Raute.Point.X, Raute.Point.Y);
    Graphics->RotateTransform(Raute.Direction);
    if (FFill->FillType() == pftMultiColor && FBlendCenter)
        FillCenterBlend(Graphics, Path, *FFill, FBlendReverse);
    else {
        TGPRectF bounds{};
        Path->GetBounds(bounds);
        FFill->Fill(Graphics, bounds, Path);
    }
    if (FLinePen)
        Graphics->DrawPath(FLinePen.get(), Path);
}

void TPatternRauten::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center)
{
    for (const TRauteAt &raute : Rauten(Center))
        DrawRaute(Graphics, Path, raute);
}

void TPatternRauten::DrawCubes(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    const double g = FGroesse;
    // Row distance, the height of the triangle in Rauten: 86.6 for Groesse 100. With odd rows
    // shifted by half a cube the outlines interlock.
    const double h = g * std::sin(DegreesToRadians(120));
    // A cube reaches up by h from its centre, so rows starting less than h below the rectangle
    // still show in it.
    const double top = OutRect.Y + g / 2 + OffsetY(), bottom = OutRect.Y + OutRect.Height + h;
    const double right = OutRect.X + OutRect.Width + g;
    // A 400 by 300 area with Groesse 100 and no offset gives 336.6 / 86.6 + 1 = 4.9 rows and 7
    // columns, about 34 cubes.
    const double rows = (bottom - top) / h + 1, columns = (right - OutRect.X) / g + 2;
    // The same bound as the motif grid, so that a damaged size cannot hang a draw.
    if (!std::isfinite(rows * columns) || rows * columns > static_cast<double>(MotifLimit(Graphics, OutRect)))
        return;
    TGPGraphicsPath path(FillModeAlternate);
    for (int64_t row = 0;; ++row) {
        // Multiplied from the counter, not summed, so rounding does not build up.
        const double y = top + row * h;
        if (!(y < bottom))
            break;
        const double start = OutRect.X + OffsetX() - (row % 2 ? g / 2 : 0);
        for (int64_t k = 0;; ++k) {
            const double x = start + k * g;
            if (!(x < right))
                break;
            DrawMotif(Graphics, &path, TGPPointF{static_cast<REAL>(x), static_cast<REAL>(y)});
        }
    }
}

void TPatternRauten::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (!CanDraw())
        return;
    FFill->ResetColorIdx(0);
    // Has to be a named local: FLinePen must stay set until the last DrawRaute, which strokes only
    // while it is there.
    TDrawingPen pen(FLinePen, *FLine);
    if (FStars)
        TPatternRepeat::Draw(Graphics, OutRect);
    else
        DrawCubes(Graphics, OutRect);
}

void TPatternRauten::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    // Stars and cubes alike go to the base class here; DrawCubes serves only the other overload.
    if (CanDraw())
        TPatternRepeat::Draw(Graphics, OutRect, FillBasic);
}

void RegisterPatternRauten()
{
    RegisterPatternKind(
        ptRauten, {[] { return std::make_unique<TPatternRauten>(); },
                   [](TReader &Reader) { return std::make_unique<TPatternRauten>(Reader); },
                   [](const TPatternBasic &Source) { return std::make_unique<TPatternRauten>(Source); }});
}

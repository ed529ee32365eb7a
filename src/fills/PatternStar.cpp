/*
 * Builds star outlines from Bezier sides between corners on a circle and paints them over the
 * motif grid. FOuterSize, the side of one motif's square, is derived from the corners, concavity
 * and radius, so code that writes those fields directly must call UpdateOuterSize afterwards. The
 * grid gets its motif size from it, and the fills take their square or their gradient points from
 * it. The plain Draw restarts the colours and makes the pen, then the base repeats DrawMotif,
 * which fills before it strokes.
 */
#include "PatternStar.h"

#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace {

// Turns Point about Center; the angle is given in degrees and converted because RotateGpPointF is
// handed radians.
TGPPointF Turned(const TGPPointF &Center, const TGPPointF &Point, double Degrees)
{
    TGPPointF result{0, 0};
    RotateGpPointF(Center, Point, result, DegreesToRadians(Degrees));
    return result;
}

} // namespace

TPatternStar::TPatternStar()
    : TPatternRepeat(ptStar, true), FFill(std::make_unique<TPatternFill>()),
      FLine(std::make_unique<TLineStyle>(0xFF0000FF, 2.0f, edsSolid, true))
{
}

TPatternStar::TPatternStar(TReader &Reader) : TPatternStar()
{
    ReadValues(Reader);
    FFill = std::make_unique<TPatternFill>(Reader);
    FLine = std::make_unique<TLineStyle>(Reader);
}

TPatternStar::TPatternStar(const TPatternBasic &Source) : TPatternStar()
{
    const auto *source = dynamic_cast<const TPatternStar *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    FCorners = source->FCorners;
    FConcav = source->FConcav;
    FRadius = source->FRadius;
    FAngle = source->FAngle;
    FInColors = source->FInColors;
    FBlendCenter = source->FBlendCenter;
    FInnerColor = source->FInnerColor;
    FFill = std::make_unique<TPatternFill>(*source->FFill);
    FLine = std::make_unique<TLineStyle>(*source->FLine);
    // The fields were copied without their setters, so the derived size has to be worked out here.
    UpdateOuterSize();
}

TPatternStar::~TPatternStar() = default;

void TPatternStar::SetCorners(int32_t Value)
{
    if (Value == FCorners)
        return;
    FCorners = Value;
    UpdateOuterSize();
}

void TPatternStar::SetConcav(float Value)
{
    if (Value == FConcav)
        return;
    FConcav = Value;
    UpdateOuterSize();
}

void TPatternStar::SetRadius(float Value)
{
    if (Value == FRadius)
        return;
    FRadius = Value;
    UpdateOuterSize();
}

void TPatternStar::ReadValues(TReader &Reader)
{
    TPatternRepeat::ReadValues(Reader);
    FCorners = Reader.ReadInteger();
    FConcav = ReadFiniteFloat(Reader);
    FRadius = ReadFiniteFloat(Reader);
    FAngle = ReadFiniteFloat(Reader);
    FInColors = Reader.ReadBoolean();
    FBlendCenter = Reader.ReadBoolean();
    // The colour travels as a 64-bit integer because an opaque ARGB value such as 0xFFFFFFFF does
    // not fit a signed 32-bit one.
    FInnerColor = static_cast<ARGB>(Reader.ReadInt64());
    UpdateOuterSize();
}

void TPatternStar::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteInteger(FCorners);
    Writer.WriteFloat(FConcav);
    Writer.WriteFloat(FRadius);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FInColors);
    Writer.WriteBoolean(FBlendCenter);
    Writer.WriteInteger(static_cast<int64_t>(FInnerColor));
    FFill->Write(Writer);
    FLine->Write(Writer);
}

// FOuterSize is tested as well because doubling a finite but huge radius can overflow to infinity.
bool TPatternStar::CanDraw() const
{
    return ValidElementCount(FCorners) && AllFinite({FConcav, FRadius, FAngle, FOuterSize});
}

void TPatternStar::UpdateOuterSize()
{
    // This must be set before CanDraw is asked, which checks it. Straight or pulled-in sides stay
    // within the circle, so twice the radius is enough: radius 100 gives 200. Only bulging sides
    // need measuring.
    FOuterSize = 2 * FRadius;
    if (!(FConcav < 0) || !CanDraw())
        return;
    TGPGraphicsPath path(FillModeAlternate);
    // The position does not matter for a size, so the star is built about the origin. AddMotifPath
    // does not use FOuterSize apart from the finiteness check, so there is no circular dependence.
    AddMotifPath(TGPPointF{0, 0}, &path);
    TGPRectF bounds{0, 0, 0, 0};
    GetPathOutlineBounds(&path, bounds);
    FOuterSize = std::max({FOuterSize, bounds.Width, bounds.Height});
}

void TPatternStar::GetMotifRect(TGPRectF &Rect)
{
    Rect = TGPRectF{0, 0, FOuterSize, FOuterSize};
}

void TPatternStar::AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path)
{
    if (!CanDraw())
        return;
    const double a0 = -FAngle - 90.0;
    const double d = 360.0 / FCorners;
    const TGPPointF start{Center.X + FRadius, Center.Y};
    Path->StartFigure();
    // Each side runs from corner p to the next corner q. The middle of the chord is turned onto
    // the horizontal through the centre, where changing X alone moves it straight in or out, and
    // is then turned back. With 6 corners and radius 100 the middle lies 86.6 from the centre;
    // FConcav 40 brings it to 52.0, and -40 pushes it to 121.2.
    for (int32_t k = 0; k < FCorners; ++k) {
        const double a = a0 - k * d;
        const TGPPointF p = Turned(Center, start, a);
        const TGPPointF q = Turned(Center, start, a - d);
        TGPPointF m = Turned(Center, TGPPointF{(p.X + q.X) / 2, (p.Y + q.Y) / 2}, -(a - d / 2));
        m.X -= (m.X - Center.X) * FConcav / 100.0f;
        m = Turned(Center, m, a - d / 2);
        // Using m for both control points keeps the side symmetric. The curve does not reach m:
        // its middle lies three quarters of the way from the chord to it, so in the example with
        // FConcav 40 it passes 60.6 from the centre. With FConcav 0 the point is on the chord and
        // the side is straight.
        Path->AddBezier(p, m, m, q);
    }
    Path->CloseFigure();
}

void TPatternStar::FillInColors(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center)
{
    const int32_t n = FFill->ColorCount();
    // An empty list leaves the star unfilled, but DrawMotif still draws its outline.
    if (n == 0)
        return;
    if (FBlendCenter && n == 1) {
        // One colour has no positions to spread over: the star takes it plainly.
        TGPSolidBrush brush(FFill->CurrentColor());
        Graphics->FillPath(&brush, Path);
        return;
    }
    if (FBlendCenter) {
        // Filled from the last entry, so that the first colour drawn lies in the centre.
        TGPColors colors(static_cast<size_t>(n));
        std::vector<REAL> positions(static_cast<size_t>(n));
        // Fetching a colour moves the list on, so the direction of this loop decides the layout:
        // the first colour lands in slot n - 1, whose position is 1, the centre of the path
        // gradient.
        for (int32_t i = n - 1; i >= 0; --i)
            colors[static_cast<size_t>(i)] = FFill->CurrentColor();
        for (int32_t i = 0; i < n; ++i)
            positions[static_cast<size_t>(i)] = static_cast<REAL>(i) / static_cast<REAL>(n - 1);
        TGPPathGradientBrush brush(Path);
        brush.SetInterpolationColors(colors.data(), positions.data(), n);
        Graphics->FillPath(&brush, Path);
        return;
    }
    // Here the gradient runs from FInnerColor in the middle to one list colour per corner. The
    // start angle and step must match those in AddMotifPath, or the colours would not line up with
    // the corners.
    const double a0 = -FAngle - 90.0;
    const double d = 360.0 / FCorners;
    // Bulging sides reach beyond the corners: the points then lie between them.
    const double first = FConcav < 0 ? a0 - d / 2 : a0;
    const TGPPointF start{Center.X + FOuterSize / 2, Center.Y};
    std::vector<TGPPointF> points(static_cast<size_t>(FCorners));
    TGPColors colors(static_cast<size_t>(FCorners));
    for (int32_t k = 0; k < FCorners; ++k) {
        points[static_cast<size_t>(k)] = Turned(Center, start, first - k * d);
        colors[static_cast<size_t>(k)] = FFill->CurrentColor();
    }
    TGPPathGradientBrush brush(points.data(), FCorners, WrapModeClamp);
    brush.SetCenterColor(FInnerColor);
    INT count = FCorners;
    brush.SetSurroundColors(colors.data(), count);
    Graphics->FillPath(&brush, Path);
}

void TPatternStar::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center)
{
    Path->Reset();
    AddMotifPath(Center, Path);
    if (FFill->FillType() == pftMultiColor && FInColors) {
        FillInColors(Graphics, Path, Center);
    } else {
        // The fill is given the whole motif square as its rectangle, while Path limits what is
        // painted.
        const TGPRectF square{Center.X - FOuterSize / 2, Center.Y - FOuterSize / 2, FOuterSize, FOuterSize};
        FFill->Fill(Graphics, square, Path);
    }
    if (FLinePen)
        Graphics->DrawPath(FLinePen.get(), Path);
}

void TPatternStar::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (!CanDraw())
        return;
    // Both steps must come before the base draws: the reset makes repeated drawings begin with the
    // same colour, and the pen must outlive the call because DrawMotif reads FLinePen.
    FFill->ResetColorIdx(0);
    TDrawingPen pen(FLinePen, *FLine);
    TPatternRepeat::Draw(Graphics, OutRect);
}

void TPatternStar::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (CanDraw())
        TPatternRepeat::Draw(Graphics, OutRect, FillBasic);
}

void RegisterPatternStar()
{
    RegisterPatternKindOf<TPatternStar>(ptStar);
}

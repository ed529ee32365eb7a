/*
 * Draws a shape outline at the centres the repeat base hands over, filling it first and stroking
 * it afterwards. AddMotifPath builds the outline from FShape inside a box of FWidth by FHeight,
 * and DrawMotif chooses between the centre blend and the ordinary fill. The plain Draw restarts
 * the colour list and prepares FLinePen before the base starts repeating, because DrawMotif relies
 * on both. In a stream the plain values come first and the shape, fill and line records follow.
 */
#include "PatternShapes.h"

#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"
#include "PatternKindHelpers.h"

#include <vector>

void FillCenterBlend(TGPGraphics *Graphics, const TGPGraphicsPath *Path, TPatternFill &Fill, bool Reverse)
{
    const int32_t n = Fill.ColorCount();
    if (n == 0)
        return;
    if (n == 1) {
        // One colour has no positions to spread over.
        TGPSolidBrush brush(Fill.CurrentColor());
        Graphics->FillPath(&brush, Path);
        return;
    }
    TGPColors colors(static_cast<size_t>(n));
    std::vector<REAL> positions(static_cast<size_t>(n));
    // With three colours and no Reverse, the first one fetched goes to slot 2 at position 1, the
    // second to slot 1 at 0.5 and the third to slot 0 at position 0. Reverse fills the slots
    // upwards instead. The division by n - 1 is why a single colour is handled separately above.
    for (int32_t i = 0; i < n; ++i) {
        // Position 0 lies on the outline, 1 at the centre point.
        const int32_t slot = Reverse ? i : n - 1 - i;
        colors[static_cast<size_t>(slot)] = Fill.CurrentColor();
        positions[static_cast<size_t>(i)] = static_cast<REAL>(i) / static_cast<REAL>(n - 1);
    }
    TGPPathGradientBrush brush(Path);
    brush.SetInterpolationColors(colors.data(), positions.data(), n);
    Graphics->FillPath(&brush, Path);
}

namespace {

std::unique_ptr<TPatternFill> DefaultShapeFill()
{
    auto fill = std::make_unique<TPatternFill>();
    fill->BlendInfo() = TBlendInfo(bfToOuter, 0xFFFFA07A, 0xFFFF6347);
    return fill;
}

} // namespace

TPatternShapes::TPatternShapes()
    : TPatternRepeat(ptShapes, true), FShape(std::make_unique<TGPExtPolygons>(esfHerz01)),
      FFill(DefaultShapeFill()), FLine(std::make_unique<TLineStyle>(0xFFB22222, 2.0f, edsSolid, true))
{
    SetOffsetX(10);
    SetOffsetY(10);
    SetDeltaX(5);
    SetDeltaY(5);
    SetStagger(true);
}

// The records must be read in the order Write puts them out. ReadValues stops before the shape
// record, so the three objects are built from the reader here.
TPatternShapes::TPatternShapes(TReader &Reader) : TPatternShapes()
{
    ReadValues(Reader);
    FShape = std::make_unique<TGPExtPolygons>(Reader, LoadSubVersion);
    FFill = std::make_unique<TPatternFill>(Reader);
    FLine = std::make_unique<TLineStyle>(Reader);
}

// The shape, fill and line are cloned, so changing the copy leaves the source alone. FLinePen is
// not copied, as it belongs to a drawing in progress.
TPatternShapes::TPatternShapes(const TPatternBasic &Source) : TPatternShapes()
{
    const auto *source = dynamic_cast<const TPatternShapes *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    FShape = TGPExtPolygons::CreateClone(*source->FShape);
    FFill = std::make_unique<TPatternFill>(*source->FFill);
    FLine = std::make_unique<TLineStyle>(*source->FLine);
    FWidth = source->FWidth;
    FHeight = source->FHeight;
    FAngle = source->FAngle;
    FSquare = source->FSquare;
    FBlendCenter = source->FBlendCenter;
    FBlendReverse = source->FBlendReverse;
}

TPatternShapes::~TPatternShapes() = default;

TGPExtShapeForm TPatternShapes::ShapeForm() const
{
    return FShape->ClipForm();
}

void TPatternShapes::SetShapeForm(TGPExtShapeForm Value)
{
    FShape->SetClipForm(Value);
}

void TPatternShapes::SetFill(std::unique_ptr<TPatternFill> Value)
{
    if (Value)
        FFill = std::move(Value);
}

void TPatternShapes::SetLine(std::unique_ptr<TLineStyle> Value)
{
    if (Value)
        FLine = std::move(Value);
}

void TPatternShapes::ReadValues(TReader &Reader)
{
    TPatternRepeat::ReadValues(Reader);
    FWidth = ReadFiniteFloat(Reader);
    FHeight = ReadFiniteFloat(Reader);
    FAngle = ReadFiniteFloat(Reader);
    FSquare = Reader.ReadBoolean();
    FBlendCenter = Reader.ReadBoolean();
    FBlendReverse = Reader.ReadBoolean();
}

void TPatternShapes::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteFloat(FWidth);
    Writer.WriteFloat(FHeight);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FSquare);
    Writer.WriteBoolean(FBlendCenter);
    Writer.WriteBoolean(FBlendReverse);
    FShape->Write(Writer);
    FFill->Write(Writer);
    FLine->Write(Writer);
}

// A NaN size fails the comparisons, and an infinite size or angle fails AllFinite.
bool TPatternShapes::CanDraw() const
{
    return FWidth > 0 && FHeight > 0 && AllFinite({FWidth, FHeight, FAngle});
}

TGPRectF TPatternShapes::Box(const TGPPointF &Center) const
{
    return TGPRectF{Center.X - FWidth / 2, Center.Y - FHeight / 2, FWidth, FHeight};
}

// Reports the box before turning; FAngle does not enter into the size.
void TPatternShapes::GetMotifRect(TGPRectF &Rect)
{
    Rect = TGPRectF{0, 0, FWidth, FHeight};
}

void TPatternShapes::AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path)
{
    if (!CanDraw())
        return;
    TGPGraphicsPath shape(FillModeAlternate);
    FShape->GetPath(&shape, Box(Center));
    // Matrix calls are prepended by default, so the last one acts first on the points: the centre
    // moves to the origin, the shape turns there, and the first Translate brings it back.
    if (FAngle != 0) {
        TGPMatrix matrix;
        matrix.Translate(Center.X, Center.Y);
        matrix.Rotate(FAngle);
        matrix.Translate(-Center.X, -Center.Y);
        shape.Transform(&matrix);
    }
    // False keeps the shape's first figure from being joined by a line to whatever Path already
    // holds.
    Path->AddPath(&shape, false);
}

// The same Path object can serve motif after motif, so it is emptied first. Without a pen the
// motif is filled but gets no outline.
void TPatternShapes::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center)
{
    Path->Reset();
    AddMotifPath(Center, Path);
    if (FFill->FillType() == pftMultiColor && FBlendCenter)
        FillCenterBlend(Graphics, Path, *FFill, FBlendReverse);
    else
        FFill->Fill(Graphics, Box(Center), Path);
    if (FLinePen)
        Graphics->DrawPath(FLinePen.get(), Path);
}

void TPatternShapes::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (!CanDraw())
        return;
    // Starting at index 0 gives repeated drawings the same colour sequence. The pen object has to
    // stay in scope until the base has finished, since DrawMotif uses FLinePen.
    FFill->ResetColorIdx(0);
    TDrawingPen pen(FLinePen, *FLine);
    TPatternRepeat::Draw(Graphics, OutRect);
}

// Neither the colour index nor the pen is prepared on this route; the base receives FillBasic
// instead.
void TPatternShapes::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (CanDraw())
        TPatternRepeat::Draw(Graphics, OutRect, FillBasic);
}

void RegisterPatternShapes()
{
    RegisterPatternKind(
        ptShapes, {[] { return std::make_unique<TPatternShapes>(); },
                   [](TReader &Reader) { return std::make_unique<TPatternShapes>(Reader); },
                   [](const TPatternBasic &Source) { return std::make_unique<TPatternShapes>(Source); }});
}

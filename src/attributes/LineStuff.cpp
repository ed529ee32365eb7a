/*
 * Draws a path as a line in up to three layers and reads, copies and stores the settings for it.
 * DrawPath sets up one pen and passes it through StrokeWith for the gaps and then for the line,
 * and finally to the stripes. Each line owns its two fills and its stripe list. The rectangle
 * methods work out from width and alignment how much of an area the line takes up.
 */
#include "LineStuff.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"

#include <utility>

namespace {

// Moves all four edges inwards by By, so the size drops by twice that: a rectangle 100 wide at X 0
// shrunk by 3 starts at 3 and is 94 wide. Nothing stops the size from going below zero when the
// line is thicker than the area.
TGPRectF Shrunk(const TGPRectF &R, float By)
{
    return TGPRectF{R.X + By, R.Y + By, R.Width - 2 * By, R.Height - 2 * By};
}

TExtDashStyle ReadDashStyle(TReader &Reader)
{
    const int32_t value = Reader.ReadInteger();
    // The pen looks its pattern up by this value: a damaged record must not reach it.
    if (value < 0 || value >= ExtDashStyleCount)
        throw EReadError(QStringLiteral("Ungültiger Eigenschaftswert"));
    return static_cast<TExtDashStyle>(value);
}

// Turns the pen to the gap pattern for its lifetime, also when painting fails.
class TInverseDashScope
{
public:
    // Only a reference is kept, so the pen has to outlive the scope.
    explicit TInverseDashScope(TGPExtPen &Pen) : FPen(Pen) { FPen.SetInverseDash(true); }
    ~TInverseDashScope() { FPen.SetInverseDash(false); }
    TInverseDashScope(const TInverseDashScope &) = delete;
    TInverseDashScope &operator=(const TInverseDashScope &) = delete;

private:
    TGPExtPen &FPen;
};

// A solid fill strokes with the pen in the blend's colour; any other paint fills the area the
// pen would cover.
void StrokeWith(TMyGraphics *Graphics, const TGPGraphicsPath *Path, TGPExtPen &Pen, TFillLine &Fill,
                std::unique_ptr<TGPGraphicsPath> &WorkPath)
{
    if (Fill.SolidFill()) {
        const TBlendInfo &blend = Fill.FillBlending()->BlendInfo();
        // The blend's own setting decides which of its two colours counts: Color1 for bfColor1,
        // Color2 in every other case.
        Pen.SetColor(blend.Fill() == bfColor1 ? blend.Color1() : blend.Color2());
        Graphics->DrawPath(&Pen, Path);
        return;
    }
    if (!WorkPath)
        WorkPath = std::make_unique<TGPGraphicsPath>(FillModeWinding);
    // Widen replaces a path by its outline, so it works on a copy and the caller's Path stays
    // usable for the next layer.
    WorkPath->AddPath(Path, false);
    WorkPath->CloseFigure();
    WorkPath->Widen(&Pen, nullptr, 0.1f);
    TGPRectF bounds{};
    WorkPath->GetBounds(bounds);
    // The qualified call goes straight to the base class's version, which is given the widened
    // outline along with its bounds.
    Fill.TFillBasic::Fill(Graphics, bounds, WorkPath.get());
    // The work path is shared by the gap stroke and the line stroke. Unless it is emptied, the
    // outline of the gaps would become part of the area painted for the line.
    WorkPath->Reset();
}

} // namespace

TLineInfo::TLineInfo() : TLineInfo(bfColor1, 0xFFFF0000u, 0xFFFFFF00u, 3.0f) {}

TLineInfo::TLineInfo(TReader &Reader) : TLineInfo()
{
    Read(Reader);
}

// Fills and stripes are copied into new objects, so later changes to one line don't show in the
// other.
TLineInfo::TLineInfo(const TLineInfo &Source)
    : FLineWidth(Source.FLineWidth), FDashStyle(Source.FDashStyle), FDashCap(Source.FDashCap),
      FLineAlignment(Source.FLineAlignment), FFillLine(std::make_unique<TFillLine>(*Source.FFillLine)),
      FFillSpaces(std::make_unique<TFillLine>(*Source.FFillSpaces)), FDoMultiLines(Source.FDoMultiLines),
      FMultiLines(std::make_unique<TMultiLineInfos>(*Source.FMultiLines))
{
}

TLineInfo::TLineInfo(TBlendFillType FillType, ARGB Color1, ARGB Color2, float LineWidth)
    : FLineWidth(LineWidth), FFillLine(std::make_unique<TFillLine>(FillType, Color1, Color2, true)),
      FFillSpaces(std::make_unique<TFillLine>(bfVert, 0xFFFF0000u, 0xFFFFFF00u, false)),
      FMultiLines(std::make_unique<TMultiLineInfos>())
{
}

TLineInfo::~TLineInfo() = default;

void TLineInfo::SetMultiLines(const TMultiLineInfos &Value)
{
    FMultiLines->Copy(Value);
}

void TLineInfo::Copy(const TLineInfo &Source)
{
    if (&Source == this)
        return;
    FLineWidth = Source.FLineWidth;
    FDashStyle = Source.FDashStyle;
    FDashCap = Source.FDashCap;
    FLineAlignment = Source.FLineAlignment;
    FDoMultiLines = Source.FDoMultiLines;
    FFillLine->Copy(*Source.FFillLine);
    FFillSpaces->Copy(*Source.FFillSpaces);
    FMultiLines->Copy(*Source.FMultiLines);
}

void TLineInfo::Read(TReader &Reader)
{
    // Everything is read into locals first, in the order Write puts it out, because any of these
    // reads may throw.
    const float lineWidth = Reader.ReadSingle(MaxStoredExtent);
    const TExtDashStyle dashStyle = ReadDashStyle(Reader);
    const int32_t dashCap = Reader.ReadInteger();
    // Only the low byte is kept, matching the enum's 8-bit type.
    const auto lineAlignment = static_cast<TLineAlignment>(Reader.ReadInteger() & 0xFF);
    const bool doMultiLines = Reader.ReadBoolean();
    auto fillLine = std::make_unique<TFillLine>(Reader);
    auto fillSpaces = std::make_unique<TFillLine>(Reader);
    auto multiLines = std::make_unique<TMultiLineInfos>(Reader);

    FLineWidth = lineWidth;
    FDashStyle = dashStyle;
    FDashCap = dashCap;
    FLineAlignment = lineAlignment;
    FDoMultiLines = doMultiLines;
    // The old fills and stripes are freed by these moves, so pointers fetched earlier from
    // FillLine(), FillSpaces() or MultiLines() are no longer valid.
    FFillLine = std::move(fillLine);
    FFillSpaces = std::move(fillSpaces);
    FMultiLines = std::move(multiLines);
}

void TLineInfo::ReadV2(TReader &Reader)
{
    // This form holds only a blend; width, dashes and stripes keep the values the line already
    // had.
    FFillLine->SetFillType(ftBlending);
    FFillLine->FillBlending()->ReadV2(Reader);
}

void TLineInfo::ReadV12(TReader &Reader)
{
    const TFillType fillType = ConvertOldFillType(Reader.ReadInteger());
    FFillLine->SetFillType(fillType);
    // The width is a whole number in this form, while Read takes a float.
    FLineWidth = static_cast<float>(Reader.ReadInteger());
    FFillLine->FillBlending()->ReadV12(Reader);
    FFillLine->FillTexture()->SetMusterName(Reader.ReadString());
    if (LoadSubVersion > 9)
        FFillLine->FillHatch()->HatchInfo().ReadV10(Reader);
    // An old fill type of ftNone means an undrawn line, which is now expressed by the DoFill flag
    // that DrawPath checks.
    FFillLine->SetDoFill(fillType != ftNone);
}

void TLineInfo::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FLineWidth);
    Writer.WriteInteger(static_cast<int32_t>(FDashStyle));
    Writer.WriteInteger(FDashCap);
    Writer.WriteInteger(static_cast<int32_t>(FLineAlignment));
    Writer.WriteBoolean(FDoMultiLines);
    FFillLine->Write(Writer);
    FFillSpaces->Write(Writer);
    FMultiLines->Write(Writer);
}

void TLineInfo::DrawPath(TMyGraphics *Graphics, const TGPGraphicsPath *Path)
{
    TGPExtPen pen(0xFF000000u, FLineWidth);
    pen.SetExtDashStyle(FDashStyle);
    pen.SetDashCap(static_cast<::DashCap>(FDashCap));
    pen.SetLineJoin(LineJoinBevel);
    std::unique_ptr<TGPGraphicsPath> workPath;

    // A solid line has no gaps to paint. The scope ends with this block, so the pen is back on the
    // normal pattern before the line itself is stroked.
    if (FFillSpaces->DoFill() && FDashStyle != edsSolid) {
        TInverseDashScope inverse(pen);
        StrokeWith(Graphics, Path, pen, *FFillSpaces, workPath);
    }
    if (FFillLine->DoFill())
        StrokeWith(Graphics, Path, pen, *FFillLine, workPath);
    if (FDoMultiLines)
        FMultiLines->DrawPath(Graphics, Path, &pen);
}

TGPRectF TLineInfo::GetLineRect(const TGPRectF &OuterRect) const
{
    return Shrunk(OuterRect, FLineWidth / 2);
}

TGPRectF TLineInfo::GetInnerRect(const TGPRectF &OuterRect) const
{
    return Shrunk(OuterRect, FLineWidth);
}

void TLineInfo::UpdateInnerRect(TGPRectF &R) const
{
    R = Shrunk(R, FLineWidth);
}

TGPRectF TLineInfo::GetFillRect(const TGPRectF &OuterRect) const
{
    TGPRectF r = OuterRect;
    UpdateFillRect(r);
    return r;
}

void TLineInfo::UpdateFillRect(TGPRectF &R) const
{
    // With a width of 3, an area of 100 by 50 becomes 97 by 47 for laCenter and 94 by 44 for
    // laOuter, and stays 100 by 50 for laInner.
    switch (FLineAlignment) {
    case laCenter:
        R = Shrunk(R, FLineWidth / 2);
        break;
    case laOuter:
        R = Shrunk(R, FLineWidth);
        break;
    default:
        break;
    }
}

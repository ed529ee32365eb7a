// The outline's operations on GDI+ graphics paths, for callers that draw, fill and clip.

#include "GdiPExtPolygon.h"
#include "MyGDIPOBJMatrix.h"
#include "ShapeGraphicsPath.h"

void TGPExtPolygon::AddPath(TGPGraphicsPath *Path, const TGPRectF &OutRect) const
{
    // The mapping is done once, in the overload for shape paths, so both path types get the same
    // points; only the finished result is converted.
    TShapePath mapped;
    AddPath(mapped, OutRect);
    AppendToGraphicsPath(*Path, mapped, true);
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::PartsPath(int32_t Width, int32_t Height) const
{
    return ToGraphicsPath(PartsShapePath(Width, Height));
}

void TGPExtPolygon::DrawToBitmap(TGPGraphicsPath *FillPath, int32_t OutWidth, int32_t OutHeight) const
{
    // Without a new figure, the outline would be joined by a line to a figure the caller left open
    // in FillPath.
    FillPath->StartFigure();
    AppendToGraphicsPath(*FillPath, PartsShapePath(OutWidth, OutHeight), false);
}

void TGPExtPolygon::GetInnerPath(TGPGraphicsPath *InnerPath, const TGPRectF &OutRect, float Space) const
{
    // The outline goes into a path of its own, because widening works on a whole path and would
    // otherwise also change what InnerPath already holds.
    TGPGraphicsPath temp(FillModeAlternate);
    AddPath(&temp, OutRect);
    WidenToInnerContours(temp, Space);
    InnerPath->AddPath(&temp, false);
}

void TGPExtPolygon::GetOuterPath(TGPGraphicsPath *OuterPath, const TGPRectF &OutRect, float Space) const
{
    TGPGraphicsPath temp(FillModeAlternate);
    AddPath(&temp, OutRect);
    WidenToContour(temp, true, Space);
    // With false, the first figure of temp is not connected to the last figure of OuterPath.
    OuterPath->AddPath(&temp, false);
}

void TGPExtPolygon::MovePathTo(TGPGraphicsPath *Path, const TGPRectF &TargetRect)
{
    // GDI+ puts each new operation in front of the earlier ones, so points are scaled first and
    // moved afterwards. With X = 10 and Width = 100, a point at 0.5 lands on 60; the reverse call
    // order would scale the offset as well.
    TGPMatrix matrix;
    matrix.Translate(TargetRect.X, TargetRect.Y);
    matrix.Scale(TargetRect.Width, TargetRect.Height);
    Path->Transform(&matrix);
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::GetTLPath(const TGPRectF &OutRect) const
{
    return ToGraphicsPath(GetTLShapePath(OutRect));
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::GetRLPath(const TGPRectF &OutRect) const
{
    return ToGraphicsPath(GetRLShapePath(OutRect));
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::GetBLPath(const TGPRectF &OutRect) const
{
    return ToGraphicsPath(GetBLShapePath(OutRect));
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::GetLLPath(const TGPRectF &OutRect) const
{
    return ToGraphicsPath(GetLLShapePath(OutRect));
}

bool TGPExtPolygon::DeformPath(const TGPRectF &OutRect, TGPGraphicsPath *SourcePath,
                               TGPGraphicsPath *OutPath) const
{
    TShapePath out;
    const bool deformed = DeformPath(OutRect, FromGraphicsPath(*SourcePath), out);
    // The result is already complete in out, so SourcePath and OutPath may be the same object. The
    // old content of OutPath is dropped even when nothing was warped.
    OutPath->Reset();
    AppendToGraphicsPath(*OutPath, out, false);
    return deformed;
}

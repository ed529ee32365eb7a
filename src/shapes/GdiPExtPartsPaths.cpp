// The parts' operations on GDI+ graphics paths.

#include "GdiPExtParts.h"
#include "ShapeGraphicsPath.h"

void TGPPolyBasisPart::AddPath(TGPGraphicsPath *Path, int32_t Width, int32_t Height) const
{
    TShapePath mapped;
    AddPath(mapped, Width, Height);
    AppendToGraphicsPath(*Path, mapped, true);
}

void TGPPolyBasisPart::AddPath(TGPGraphicsPath *Path, const TGPRectF &OutRect) const
{
    TShapePath mapped;
    AddPath(mapped, OutRect);
    AppendToGraphicsPath(*Path, mapped, true);
}

TGPPolyCurvePart::TGPPolyCurvePart(TGPGraphicsPath *FromPath, TGPExtPolygon *Parent)
    : TGPPolyCurvePart(FromGraphicsPath(*FromPath), Parent)
{
}

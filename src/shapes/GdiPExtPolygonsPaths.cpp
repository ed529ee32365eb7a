// The shape object's paths in real rectangles: outline, grown and shrunk paths, text warp
// and the filled bitmap.

#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"
#include "MyGDIPOBJ.h"
#include "ShapeGraphicsPath.h"

#include <vector>

namespace {

// Multi-outline shapes that shrink outline by outline and never warp text.
bool IsPerOutlineInner(TGPExtShapeForm Form)
{
    switch (Form) {
    case esfSternSymbol1:
    case esfSmiley1:
    case esfAusrufeZchn1:
    case esfAusrufeZchn2:
    case esfSymbol01:
    case esfSymbol02:
    case esfSprechBlase03:
    case esfSprechBlase04:
    case esfBaum02:
    case esfRadioAktiv:
        return true;
    default:
        return Form >= esfBlume05 && Form <= esfWolkeBlitz;
    }
}

bool IsNeverDeformed(TGPExtShapeForm Form)
{
    switch (Form) {
    case esfSiebenRauten:
    case esfTropfenStern:
    case esfBlume06:
    case esfBlume08:
    case esfBlume11:
        return true;
    default:
        return IsPerOutlineInner(Form) || (Form >= esfBlaetter01 && Form <= esfGalaxie02);
    }
}

void CopyInto(TGPGraphicsPath *Target, TGPGraphicsPath *Source)
{
    if (Target == Source)
        return;
    Target->Reset();
    Target->AddPath(Source, false);
}

} // namespace

void TGPExtPolygons::GetPath(TShapePath &Path, const TGPRectF &TargetRect) const
{
    Path.Reset();
    for (const TGPExtPolygon *outline : FPolygons.List())
        outline->AddPath(Path, TargetRect);
}

void TGPExtPolygons::GetPath(TGPGraphicsPath *Path, const TGPRectF &TargetRect) const
{
    TShapePath path;
    GetPath(path, TargetRect);
    Path->Reset();
    AppendToGraphicsPath(*Path, path, false);
}

void TGPExtPolygons::ForEachOutlinePerPath(TGPGraphicsPath *Target, const TGPRectF &OutRect, float Space,
                                           bool Outer) const
{
    Target->Reset();
    for (const TGPExtPolygon *outline : FPolygons.List()) {
        if (Outer)
            outline->GetOuterPath(Target, OutRect, Space);
        else
            outline->GetInnerPath(Target, OutRect, Space);
    }
}

void TGPExtPolygons::GetOuterPath(TGPGraphicsPath *Path, TGPGraphicsPath *OuterPath, const TGPRectF &OutRect,
                                  float Space) const
{
    if (TGPExtPolygon::IsMultiOutlineForm(FClipForm)) {
        ForEachOutlinePerPath(OuterPath, OutRect, Space, true);
        return;
    }
    if (OuterPath != Path)
        OuterPath->Reset();
    WidenPathReverse(Path, OuterPath, false, Space);
}

void TGPExtPolygons::GetInnerPath(TGPGraphicsPath *Path, TGPGraphicsPath *InnerPath, const TGPRectF &OutRect,
                                  float Space) const
{
    if (IsPerOutlineInner(FClipForm)) {
        ForEachOutlinePerPath(InnerPath, OutRect, Space, false);
    } else {
        CopyInto(InnerPath, Path);
        WidenToInnerContours(*InnerPath, Space);
    }
    InnerPath->Outline(nullptr, ShapeWidenFlatness);
}

bool TGPExtPolygons::CanDeform() const
{
    if (IsNeverDeformed(FClipForm) || FPolygons.Count() == 0)
        return false;
    return FPolygons.Items(0)->DeformKind() != edkNone;
}

bool TGPExtPolygons::DeformPath(const TGPRectF &OutRect, TGPGraphicsPath *SourcePath,
                                TGPGraphicsPath *OutPath) const
{
    if (IsPerOutlineInner(FClipForm))
        return false;
    if (FPolygons.Count() > 0)
        return FPolygons.Items(0)->DeformPath(OutRect, SourcePath, OutPath);
    CopyInto(OutPath, SourcePath);
    return false;
}

std::unique_ptr<TGPBitmap> TGPExtPolygons::CreateBitmap(int32_t BmpWidth, int32_t BmpHeight) const
{
    auto bitmap = std::make_unique<TGPBitmap>(BmpWidth, BmpHeight, PixelFormat24bppRGB);
    TShapePath fill;
    for (const TGPExtPolygon *outline : FPolygons.List())
        outline->DrawToBitmap(fill, BmpWidth, BmpHeight);
    TGPGraphics graphics(bitmap.get());
    graphics.Clear(0xFFFFFFFF);
    if (!fill.IsEmpty()) {
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        const auto path = ToGraphicsPath(fill);
        graphics.FillPath(GPBrush(), path.get());
    }
    return bitmap;
}

void TGPExtPolygons::DrawEditTextRect(TGPGraphics *Graphics, const TGPRectF &InnerRect)
{
    FFrameRect = GetTextRect(InnerRect);
    if (!Graphics)
        return;
    SetupSharedPen(ARGB(0xFFFF0000), DashStyleSolid, 1);
    Graphics->DrawRectangle(GPPen(), FFrameRect);
}

#include "MyGDIPOBJRegion.h"

#include "MyGDIPOBJGraphics.h"
#include "MyGDIPOBJMatrix.h"
#include "MyGDIPOBJPath.h"

TGPRegion::TGPRegion()
{
    lastResult = GdipCreateRegion(&nativeRegion);
}

TGPRegion::TGPRegion(const TGPRectF &rect)
{
    lastResult = GdipCreateRegionRect(&rect, &nativeRegion);
}

TGPRegion::TGPRegion(const TGPRect &rect)
{
    lastResult = GdipCreateRegionRectI(&rect, &nativeRegion);
}

TGPRegion::TGPRegion(const IRectF &rect) : TGPRegion(rect->GetRectF()) {}

TGPRegion::TGPRegion(const TGPGraphicsPath *path)
{
    lastResult = GdipCreateRegionPath(NativeOf(path), &nativeRegion);
}

TGPRegion::TGPRegion(const BYTE *regionData, INT size)
{
    lastResult = GdipCreateRegionRgnData(regionData, size, &nativeRegion);
}

TGPRegion::TGPRegion(GpRegion *nativeRegion, Status status) : nativeRegion(nativeRegion), lastResult(status)
{
}

TGPRegion::~TGPRegion()
{
    if (nativeRegion)
        GdipDeleteRegion(nativeRegion);
}

Status TGPRegion::SetStatus(Status status)
{
    return KeepStatus(lastResult, status);
}

Status TGPRegion::GetLastStatus()
{
    const Status status = lastResult;
    lastResult = Ok;
    return status;
}

std::unique_ptr<TGPRegion> TGPRegion::Clone()
{
    GpRegion *cloneRegion = nullptr;
    SetStatus(GdipCloneRegion(nativeRegion, &cloneRegion));
    return AdoptNative<TGPRegion>(cloneRegion, Ok, GdipDeleteRegion);
}

Status TGPRegion::MakeInfinite()
{
    return SetStatus(GdipSetInfinite(nativeRegion));
}

Status TGPRegion::MakeEmpty()
{
    return SetStatus(GdipSetEmpty(nativeRegion));
}

UINT TGPRegion::GetDataSize()
{
    UINT bufferSize = 0;
    SetStatus(GdipGetRegionDataSize(nativeRegion, &bufferSize));
    return bufferSize;
}

Status TGPRegion::GetData(BYTE *buffer, UINT bufferSize, UINT *sizeFilled)
{
    return SetStatus(GdipGetRegionData(nativeRegion, buffer, bufferSize, sizeFilled));
}

Status TGPRegion::Combine(const TGPRectF &rect, CombineMode mode)
{
    return SetStatus(GdipCombineRegionRect(nativeRegion, &rect, mode));
}

Status TGPRegion::Combine(const TGPRect &rect, CombineMode mode)
{
    return SetStatus(GdipCombineRegionRectI(nativeRegion, &rect, mode));
}

Status TGPRegion::Combine(const TGPGraphicsPath *path, CombineMode mode)
{
    return SetStatus(GdipCombineRegionPath(nativeRegion, NativeOf(path), mode));
}

Status TGPRegion::Combine(const TGPRegion *region, CombineMode mode)
{
    return SetStatus(GdipCombineRegionRegion(nativeRegion, NativeOf(region), mode));
}

Status TGPRegion::Intersect(const TGPRect &rect)
{
    return Combine(rect, CombineModeIntersect);
}
Status TGPRegion::Intersect(const TGPRectF &rect)
{
    return Combine(rect, CombineModeIntersect);
}
Status TGPRegion::Intersect(const IRectF &rect)
{
    return Combine(rect->GetRectF(), CombineModeIntersect);
}
Status TGPRegion::Intersect(const TGPGraphicsPath *path)
{
    return Combine(path, CombineModeIntersect);
}
Status TGPRegion::Intersect(const TGPRegion *region)
{
    return Combine(region, CombineModeIntersect);
}
Status TGPRegion::Union(const TGPRect &rect)
{
    return Combine(rect, CombineModeUnion);
}
Status TGPRegion::Union(const TGPRectF &rect)
{
    return Combine(rect, CombineModeUnion);
}
Status TGPRegion::Union(const IRectF &rect)
{
    return Combine(rect->GetRectF(), CombineModeUnion);
}
Status TGPRegion::Union(const TGPGraphicsPath *path)
{
    return Combine(path, CombineModeUnion);
}
Status TGPRegion::Union(const TGPRegion *region)
{
    return Combine(region, CombineModeUnion);
}
Status TGPRegion::Xor_(const TGPRect &rect)
{
    return Combine(rect, CombineModeXor);
}
Status TGPRegion::Xor_(const TGPRectF &rect)
{
    return Combine(rect, CombineModeXor);
}
Status TGPRegion::Xor_(const IRectF &rect)
{
    return Combine(rect->GetRectF(), CombineModeXor);
}
Status TGPRegion::Xor_(const TGPGraphicsPath *path)
{
    return Combine(path, CombineModeXor);
}
Status TGPRegion::Xor_(const TGPRegion *region)
{
    return Combine(region, CombineModeXor);
}
Status TGPRegion::Exclude(const TGPRect &rect)
{
    return Combine(rect, CombineModeExclude);
}
Status TGPRegion::Exclude(const TGPRectF &rect)
{
    return Combine(rect, CombineModeExclude);
}
Status TGPRegion::Exclude(const IRectF &rect)
{
    return Combine(rect->GetRectF(), CombineModeExclude);
}
Status TGPRegion::Exclude(const TGPGraphicsPath *path)
{
    return Combine(path, CombineModeExclude);
}
Status TGPRegion::Exclude(const TGPRegion *region)
{
    return Combine(region, CombineModeExclude);
}
Status TGPRegion::Complement(const TGPRect &rect)
{
    return Combine(rect, CombineModeComplement);
}
Status TGPRegion::Complement(const TGPRectF &rect)
{
    return Combine(rect, CombineModeComplement);
}
Status TGPRegion::Complement(const IRectF &rect)
{
    return Combine(rect->GetRectF(), CombineModeComplement);
}
Status TGPRegion::Complement(const TGPGraphicsPath *path)
{
    return Combine(path, CombineModeComplement);
}
Status TGPRegion::Complement(const TGPRegion *region)
{
    return Combine(region, CombineModeComplement);
}

Status TGPRegion::Translate(REAL dx, REAL dy)
{
    return SetStatus(GdipTranslateRegion(nativeRegion, dx, dy));
}

Status TGPRegion::Translate(INT dx, INT dy)
{
    return SetStatus(GdipTranslateRegionI(nativeRegion, dx, dy));
}

Status TGPRegion::Transform(const TGPMatrix *matrix)
{
    return SetStatus(GdipTransformRegion(nativeRegion, NativeOf(matrix)));
}

Status TGPRegion::GetBounds(TGPRect &rect, const TGPGraphics *g)
{
    return SetStatus(GdipGetRegionBoundsI(nativeRegion, NativeOf(g), &rect));
}

Status TGPRegion::GetBounds(TGPRectF &rect, const TGPGraphics *g)
{
    return SetStatus(GdipGetRegionBounds(nativeRegion, NativeOf(g), &rect));
}

Status TGPRegion::GetBounds(IRectF &rect, const TGPGraphics *g)
{
    rect.reset();
    TGPRectF bounds{};
    const Status status = GetBounds(bounds, g);
    if (status == Ok)
        rect = std::make_shared<TRectF>(bounds);
    return status;
}

bool TGPRegion::IsEmpty(const TGPGraphics *g)
{
    BOOL result = 0;
    SetStatus(GdipIsEmptyRegion(nativeRegion, NativeOf(g), &result));
    return result != 0;
}

bool TGPRegion::IsInfinite(const TGPGraphics *g)
{
    BOOL result = 0;
    SetStatus(GdipIsInfiniteRegion(nativeRegion, NativeOf(g), &result));
    return result != 0;
}

bool TGPRegion::IsVisible(INT x, INT y, const TGPGraphics *g)
{
    BOOL result = 0;
    if (SetStatus(GdipIsVisibleRegionPointI(nativeRegion, x, y, NativeOf(g), &result)) != Ok)
        return false;
    return result != 0;
}

bool TGPRegion::IsVisible(const TGPPoint &point, const TGPGraphics *g)
{
    return IsVisible(point.X, point.Y, g);
}

bool TGPRegion::IsVisible(REAL x, REAL y, const TGPGraphics *g)
{
    BOOL result = 0;
    if (SetStatus(GdipIsVisibleRegionPoint(nativeRegion, x, y, NativeOf(g), &result)) != Ok)
        return false;
    return result != 0;
}

bool TGPRegion::IsVisible(const TGPPointF &point, const TGPGraphics *g)
{
    return IsVisible(point.X, point.Y, g);
}

bool TGPRegion::IsVisible(INT x, INT y, INT width, INT height, const TGPGraphics *g)
{
    BOOL result = 0;
    if (SetStatus(GdipIsVisibleRegionRectI(nativeRegion, x, y, width, height, NativeOf(g), &result)) != Ok)
        return false;
    return result != 0;
}

bool TGPRegion::IsVisible(const TGPRect &rect, const TGPGraphics *g)
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g);
}

bool TGPRegion::IsVisible(REAL x, REAL y, REAL width, REAL height, const TGPGraphics *g)
{
    BOOL result = 0;
    if (SetStatus(GdipIsVisibleRegionRect(nativeRegion, x, y, width, height, NativeOf(g), &result)) != Ok)
        return false;
    return result != 0;
}

bool TGPRegion::IsVisible(const TGPRectF &rect, const TGPGraphics *g)
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g);
}

bool TGPRegion::IsVisible(const IRectF &rect, const TGPGraphics *g)
{
    return IsVisible(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), g);
}

bool TGPRegion::Equals(const TGPRegion *region, const TGPGraphics *g)
{
    BOOL result = 0;
    SetStatus(GdipIsEqualRegion(nativeRegion, NativeOf(region), NativeOf(g), &result));
    return result != 0;
}

UINT TGPRegion::GetRegionScansCount(const TGPMatrix *matrix)
{
    UINT count = 0;
    SetStatus(GdipGetRegionScansCount(nativeRegion, &count, NativeOf(matrix)));
    return count;
}

Status TGPRegion::GetRegionScans(const TGPMatrix *matrix, TGPRectF *rects, INT &count)
{
    return SetStatus(GdipGetRegionScans(nativeRegion, rects, &count, NativeOf(matrix)));
}

Status TGPRegion::GetRegionScans(const TGPMatrix *matrix, TGPRect *rects, INT &count)
{
    return SetStatus(GdipGetRegionScansI(nativeRegion, rects, &count, NativeOf(matrix)));
}

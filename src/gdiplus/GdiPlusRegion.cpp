// Regions of the flat interface: exact booleans on world-space areas, hit tests,
// bounds, equality and transforms.

#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"
#include "GdiPlusRegionScans.h"

#include <cmath>
#include <new>

namespace {

QPainterPath InfiniteSquare()
{
    QPainterPath square;
    square.setFillRule(Qt::WindingFill);
    square.addRect(QRectF(gdip::InfiniteRegionOrigin, gdip::InfiniteRegionOrigin, gdip::InfiniteRegionSize,
                          gdip::InfiniteRegionSize));
    return square;
}

QPainterPath RectPath(double x, double y, double w, double h)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(QRectF(x, y, w, h).normalized());
    return path;
}

void MakeEmpty(GpRegion &region)
{
    region.infinite = false;
    region.area = QPainterPath();
    region.area.setFillRule(Qt::WindingFill);
}

// Hit tests and equality work on pixels centred on whole coordinates, as a device without
// pixel offset has them; coordinates beyond this range fall back to the exact area.
constexpr double PixelRange = 1e8;
constexpr double SubPixels = 16.0;

QRegion DevicePixels(const GpRegion &region)
{
    return gdip::RegionToQRegion(region, QTransform::fromTranslate(0.5, 0.5));
}

bool AreaIsEmpty(const QPainterPath &area)
{
    return area.isEmpty() || area.boundingRect().isEmpty() || gdip::PathArea(area) <= 0.0;
}

// Combines a region with another area. The other area is infinite when otherInfinite.
Status Combine(GpRegion &region, const QPainterPath &other, bool otherInfinite, CombineMode mode)
{
    const QPainterPath a = gdip::RegionToQPainterPath(region);
    const QPainterPath b = otherInfinite ? InfiniteSquare() : other;
    switch (mode) {
    case CombineModeReplace:
        region.infinite = otherInfinite;
        region.area = otherInfinite ? QPainterPath() : other;
        return Ok;
    case CombineModeIntersect:
        if (otherInfinite)
            return Ok;
        region.area = region.infinite ? other : a.intersected(b);
        region.infinite = false;
        return Ok;
    case CombineModeUnion:
        if (region.infinite || otherInfinite) {
            region.infinite = true;
            region.area = QPainterPath();
            return Ok;
        }
        region.area = a.united(b);
        return Ok;
    case CombineModeXor:
        region.area = a.united(b).subtracted(a.intersected(b));
        region.infinite = false;
        return Ok;
    case CombineModeExclude:
        region.area = a.subtracted(b);
        region.infinite = false;
        return Ok;
    case CombineModeComplement:
        region.area = b.subtracted(a);
        region.infinite = false;
        return Ok;
    }
    return InvalidParameter;
}

Status NewRegion(GpRegion **region, bool infinite, const QPainterPath &area)
{
    if (!region)
        return InvalidParameter;
    *region = new (std::nothrow) GpRegion;
    if (!*region)
        return OutOfMemory;
    (*region)->infinite = infinite;
    (*region)->area = area;
    return Ok;
}

QRectF Bounds(const GpRegion &region)
{
    if (region.infinite)
        return QRectF(gdip::InfiniteRegionOrigin, gdip::InfiniteRegionOrigin, gdip::InfiniteRegionSize,
                      gdip::InfiniteRegionSize);
    if (AreaIsEmpty(region.area))
        return QRectF();
    return region.area.boundingRect();
}

} // namespace

namespace gdip {

QPainterPath RegionToQPainterPath(const GpRegion &region)
{
    return region.infinite ? InfiniteSquare() : region.area;
}

} // namespace gdip

extern "C" {

Status GdipCreateRegion(GpRegion **region)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    return NewRegion(region, true, QPainterPath());
}

Status GdipCreateRegionRect(const GpRectF *rect, GpRegion **region)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!rect)
        return InvalidParameter;
    return NewRegion(region, false, RectPath(rect->X, rect->Y, rect->Width, rect->Height));
}

Status GdipCreateRegionRectI(const GpRect *rect, GpRegion **region)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!rect)
        return InvalidParameter;
    return NewRegion(region, false, RectPath(rect->X, rect->Y, rect->Width, rect->Height));
}

Status GdipCreateRegionPath(GpPath *path, GpRegion **region)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!path)
        return InvalidParameter;
    return NewRegion(region, false, gdip::ToQPainterPath(*path));
}

Status GdipCloneRegion(GpRegion *region, GpRegion **cloneRegion)
{
    if (!region || !cloneRegion)
        return InvalidParameter;
    *cloneRegion = new (std::nothrow) GpRegion(*region);
    return *cloneRegion ? Ok : OutOfMemory;
}

Status GdipDeleteRegion(GpRegion *region)
{
    if (!region)
        return InvalidParameter;
    delete region;
    return Ok;
}

Status GdipSetInfinite(GpRegion *region)
{
    if (!region)
        return InvalidParameter;
    region->infinite = true;
    region->area = QPainterPath();
    return Ok;
}

Status GdipSetEmpty(GpRegion *region)
{
    if (!region)
        return InvalidParameter;
    MakeEmpty(*region);
    return Ok;
}

Status GdipCombineRegionRect(GpRegion *region, const GpRectF *rect, CombineMode combineMode)
{
    if (!region || !rect)
        return InvalidParameter;
    return Combine(*region, RectPath(rect->X, rect->Y, rect->Width, rect->Height), false, combineMode);
}

Status GdipCombineRegionRectI(GpRegion *region, const GpRect *rect, CombineMode combineMode)
{
    if (!region || !rect)
        return InvalidParameter;
    return Combine(*region, RectPath(rect->X, rect->Y, rect->Width, rect->Height), false, combineMode);
}

Status GdipCombineRegionPath(GpRegion *region, GpPath *path, CombineMode combineMode)
{
    if (!region || !path)
        return InvalidParameter;
    return Combine(*region, gdip::ToQPainterPath(*path), false, combineMode);
}

Status GdipCombineRegionRegion(GpRegion *region, GpRegion *region2, CombineMode combineMode)
{
    if (!region || !region2)
        return InvalidParameter;
    const GpRegion other = *region2; // the same region may be passed twice
    return Combine(*region, other.area, other.infinite, combineMode);
}

Status GdipTranslateRegion(GpRegion *region, REAL dx, REAL dy)
{
    if (!region)
        return InvalidParameter;
    if (!region->infinite)
        region->area.translate(dx, dy);
    return Ok;
}

Status GdipTranslateRegionI(GpRegion *region, INT dx, INT dy)
{
    return GdipTranslateRegion(region, REAL(dx), REAL(dy));
}

Status GdipTransformRegion(GpRegion *region, GpMatrix *matrix)
{
    if (!region || !matrix)
        return InvalidParameter;
    if (!region->infinite)
        region->area = gdip::ToQTransform(*matrix).map(region->area);
    return Ok;
}

Status GdipGetRegionBounds(GpRegion *region, GpGraphics *, GpRectF *rect)
{
    if (!region || !rect)
        return InvalidParameter;
    const QRectF r = Bounds(*region);
    *rect = GpRectF{REAL(r.x()), REAL(r.y()), REAL(r.width()), REAL(r.height())};
    return Ok;
}

Status GdipGetRegionBoundsI(GpRegion *region, GpGraphics *graphics, GpRect *rect)
{
    if (!rect)
        return InvalidParameter;
    GpRectF r{};
    const Status status = GdipGetRegionBounds(region, graphics, &r);
    if (status != Ok)
        return status;
    if (r.Width <= 0.0f || r.Height <= 0.0f) {
        *rect = GpRect{0, 0, 0, 0};
        return Ok;
    }
    const double left = std::floor(r.X), top = std::floor(r.Y);
    const double right = std::ceil(double(r.X) + r.Width), bottom = std::ceil(double(r.Y) + r.Height);
    *rect = GpRect{INT(left), INT(top), INT(right - left), INT(bottom - top)};
    return Ok;
}

Status GdipIsEmptyRegion(GpRegion *region, GpGraphics *graphics, BOOL *result)
{
    if (!region || !graphics || !result)
        return InvalidParameter;
    *result = !region->infinite && AreaIsEmpty(region->area);
    return Ok;
}

Status GdipIsInfiniteRegion(GpRegion *region, GpGraphics *graphics, BOOL *result)
{
    if (!region || !graphics || !result)
        return InvalidParameter;
    *result = region->infinite;
    return Ok;
}

Status GdipIsEqualRegion(GpRegion *region, GpRegion *region2, GpGraphics *graphics, BOOL *result)
{
    if (!region || !region2 || !graphics || !result)
        return InvalidParameter;
    if (region->infinite || region2->infinite) {
        *result = region->infinite == region2->infinite;
        return Ok;
    }
    const QPainterPath &a = region->area;
    const QPainterPath &b = region2->area;
    const QRectF extent = a.boundingRect().united(b.boundingRect());
    if (extent.height() * SubPixels > 1e6 || extent.width() * SubPixels > 1e8) {
        *result = AreaIsEmpty(a.subtracted(b)) && AreaIsEmpty(b.subtracted(a));
        return Ok;
    }
    // Equal when they cover the same sixteenths of a pixel, the precision a device
    // rasterises at: differences far below that do not count.
    const QTransform fine = QTransform::fromScale(SubPixels, SubPixels);
    *result = gdip::ScanRects(a, fine) == gdip::ScanRects(b, fine);
    return Ok;
}

Status GdipIsVisibleRegionPoint(GpRegion *region, REAL x, REAL y, GpGraphics *, BOOL *result)
{
    if (!region || !result)
        return InvalidParameter;
    if (region->infinite || !(std::fabs(x) < PixelRange && std::fabs(y) < PixelRange)) {
        *result = gdip::RegionToQPainterPath(*region).contains(QPointF(x, y));
        return Ok;
    }
    // The point counts for the pixel it falls in, as the region's pixels are counted.
    const QPoint pixel(int(std::floor(x + 0.5)), int(std::floor(y + 0.5)));
    *result = DevicePixels(*region).contains(pixel);
    return Ok;
}

Status GdipIsVisibleRegionPointI(GpRegion *region, INT x, INT y, GpGraphics *graphics, BOOL *result)
{
    return GdipIsVisibleRegionPoint(region, REAL(x), REAL(y), graphics, result);
}

Status GdipIsVisibleRegionRect(GpRegion *region, REAL x, REAL y, REAL width, REAL height, GpGraphics *,
                               BOOL *result)
{
    if (!region || !result)
        return InvalidParameter;
    const QRectF r = QRectF(x, y, width, height).normalized();
    if (r.isEmpty())
        return GdipIsVisibleRegionPoint(region, REAL(r.x()), REAL(r.y()), nullptr, result);
    const bool inRange = std::fabs(r.left()) < PixelRange && std::fabs(r.right()) < PixelRange &&
                         std::fabs(r.top()) < PixelRange && std::fabs(r.bottom()) < PixelRange;
    if (region->infinite || !inRange) {
        const QPainterPath area = gdip::RegionToQPainterPath(*region);
        *result = !AreaIsEmpty(area.intersected(RectPath(x, y, width, height)));
        return Ok;
    }
    // The pixels whose centres lie in the rectangle, measured as the region's are.
    const int left = int(std::ceil(r.left())), top = int(std::ceil(r.top()));
    const int right = int(std::ceil(r.right())), bottom = int(std::ceil(r.bottom()));
    *result = right > left && bottom > top &&
              DevicePixels(*region).intersects(QRect(left, top, right - left, bottom - top));
    return Ok;
}

Status GdipIsVisibleRegionRectI(GpRegion *region, INT x, INT y, INT width, INT height, GpGraphics *graphics,
                                BOOL *result)
{
    return GdipIsVisibleRegionRect(region, REAL(x), REAL(y), REAL(width), REAL(height), graphics, result);
}
}

// Clipping of graphics objects. The clip is kept on the device, so later transforms do
// not move it; callers see it in world units.

#include "GdiPlusAreaIntersect.h"
#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusPathImpl.h"

#include <cmath>

using namespace gdip;

namespace {

// Maintains the clip of a graphics object and answers questions about it. Shapes given in world
// units are mapped to device pixels as they arrive, and Combine merges them with the present clip,
// holds the result within the container's clip and marks the painter for an update. An unlimited
// clip is a flag with an empty path, so clipInfinite must be checked before the path is read.
// Queries go the other way and fail if the world-to-device transform has no inverse.
QPainterPath HugeArea()
{
    QPainterPath path;
    path.addRect(QRectF(-1e8, -1e8, 2e8, 2e8));
    return path;
}


// Takes area in device pixels; it is ignored if areaInfinite is set. The path may be g's own clip,
// as when a graphics is combined with itself, because s.clip is written only after the result is
// complete. An unknown mode returns before anything changes.
Status Combine(GpGraphics &g, const QPainterPath &area, bool areaInfinite, CombineMode mode)
{
    gdip::GraphicsState &s = g.state;
    // Path operations need a real outline, so an infinite operand is stood in for by a square of
    // 2e8 pixels around the origin. Excluding a shape from an infinite clip thus yields a finite
    // path: that square with a hole.
    const QPainterPath current = s.clipInfinite ? HugeArea() : s.clip;
    const QPainterPath other = areaInfinite ? HugeArea() : area;
    bool infinite = false;
    QPainterPath result;
    switch (mode) {
    case CombineModeReplace:
        infinite = areaInfinite;
        result = area;
        break;
    case CombineModeIntersect:
        infinite = s.clipInfinite && areaInfinite;
        // An infinite side leaves the other unchanged, which spares a boolean operation.
        result = s.clipInfinite ? other : areaInfinite ? current : IntersectAreas(current, other);
        break;
    case CombineModeUnion:
        infinite = s.clipInfinite || areaInfinite;
        result = infinite ? QPainterPath() : current.united(other);
        break;
    case CombineModeXor:
        result = current.united(other).subtracted(current.intersected(other));
        break;
    case CombineModeExclude:
        result = current.subtracted(other);
        break;
    case CombineModeComplement:
        result = other.subtracted(current);
        break;
    default:
        return InvalidParameter;
    }
    // This applies to every mode, replace and union included, so nothing set inside a container
    // can reach beyond the clip it began with. If the result is infinite, the container's clip is
    // the answer as it stands.
    if (!s.containerClipInfinite) {
        result = infinite ? s.containerClip : IntersectAreas(result, s.containerClip);
        infinite = false;
    }
    s.clipInfinite = infinite;
    // Boolean results carry their holes in their own fill rule; forcing winding would fill them.
    s.clip = infinite ? QPainterPath() : result;
    g.painterDirty = true;
    return Ok;
}

// Maps the shape with the transform in force now; later transform changes do not move it.
Status CombineWorld(GpGraphics *g, const QPainterPath &world, CombineMode mode)
{
    if (!g)
        return InvalidParameter;
    return Combine(*g, WorldToDevice(*g).map(world), false, mode);
}

QPainterPath RectArea(double x, double y, double w, double h)
{
    QPainterPath path;
    // A negative size is turned round: x = 10 with width -4 covers 6 to 10.
    path.addRect(QRectF(x, y, w, h).normalized());
    return path;
}

bool DeviceToWorld(const GpGraphics &g, QTransform &out)
{
    bool invertible = false;
    out = WorldToDevice(g).inverted(&invertible);
    return invertible;
}

// The clip's bounds in world units; with visibleOnly, only what lies on the device.
// The rectangle around what the clip lets through. A boolean result keeps its operands as
// sub-paths that cancel under its fill rule: only the simplified path shows what is left.
QRectF FilledBounds(const QPainterPath &area)
{
    return area.simplified().boundingRect();
}

// Works out the bounds on the device and maps them back. Under a rotation, mapRect returns the
// upright rectangle around the turned one, so the result can be larger than the clip itself.
bool ClipBounds(const GpGraphics &g, bool visibleOnly, QRectF &out)
{
    QTransform back;
    if (!DeviceToWorld(g, back))
        return false;
    // An unlimited clip is reported with the fixed infinite-region values, unless the device
    // rectangle bounds it.
    if (g.state.clipInfinite && !visibleOnly) {
        out = QRectF(InfiniteRegionOrigin, InfiniteRegionOrigin, InfiniteRegionSize, InfiniteRegionSize);
        return true;
    }
    QRectF device = g.state.clipInfinite ? QRectF(g.deviceRect) : FilledBounds(g.state.clip);
    if (visibleOnly)
        device &= QRectF(g.deviceRect);
    // An empty clip gives a zero rectangle at the origin rather than a mapped position.
    out = device.isEmpty() ? QRectF() : back.mapRect(device);
    return true;
}

GpRect ToRectI(const QRectF &r)
{
    // Integer bounds enclose the float ones.
    const int x = static_cast<int>(std::floor(r.x()));
    // The size is taken from the rounded edges, not by rounding the width. A span from 0.5 to 2.5
    // becomes 0 to 3, so its width is 3, not 2.
    const int y = static_cast<int>(std::floor(r.y()));
    return {x, y, static_cast<int>(std::ceil(r.right())) - x, static_cast<int>(std::ceil(r.bottom())) - y};
}

GpRectF ToRectF(const QRectF &r)
{
    return {static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
            static_cast<REAL>(r.height())};
}

// Gives the part of the clip that lies on the device, in device pixels, and returns false if
// nothing is left.
bool VisibleArea(const GpGraphics &g, QPainterPath &out)
{
    QPainterPath device;
    device.addRect(QRectF(g.deviceRect));
    out = g.state.clipInfinite ? device : g.state.clip.intersected(device);
    return !out.isEmpty();
}

} // namespace

extern "C" {

// The source clip is taken in device pixels, so neither graphics' transform has any effect.
Status GdipSetClipGraphics(GpGraphics *graphics, GpGraphics *srcgraphics, CombineMode combineMode)
{
    if (!graphics || !srcgraphics)
        return InvalidParameter;
    return Combine(*graphics, srcgraphics->state.clip, srcgraphics->state.clipInfinite, combineMode);
}

Status GdipSetClipRect(GpGraphics *graphics, REAL x, REAL y, REAL width, REAL height, CombineMode combineMode)
{
    return CombineWorld(graphics, RectArea(x, y, width, height), combineMode);
}

Status GdipSetClipRectI(GpGraphics *graphics, INT x, INT y, INT width, INT height, CombineMode combineMode)
{
    return CombineWorld(graphics, RectArea(x, y, width, height), combineMode);
}

Status GdipSetClipPath(GpGraphics *graphics, GpPath *path, CombineMode combineMode)
{
    if (!path)
        return InvalidParameter;
    return CombineWorld(graphics, ToQPainterPath(*path), combineMode);
}

Status GdipSetClipRegion(GpGraphics *graphics, GpRegion *region, CombineMode combineMode)
{
    if (!graphics || !region)
        return InvalidParameter;
    // An infinite region has no outline to map, so it is passed on as a flag.
    if (region->infinite)
        return Combine(*graphics, QPainterPath(), true, combineMode);
    return Combine(*graphics, WorldToDevice(*graphics).map(RegionToQPainterPath(*region)), false, combineMode);
}

// Inside a container this goes back to the clip the container started with, not to an unlimited
// one.
Status GdipResetClip(GpGraphics *graphics)
{
    if (!graphics)
        return InvalidParameter;
    gdip::GraphicsState &s = graphics->state;
    s.clipInfinite = s.containerClipInfinite;
    s.clip = s.containerClip;
    graphics->painterDirty = true;
    return Ok;
}

Status GdipTranslateClip(GpGraphics *graphics, REAL dx, REAL dy)
{
    if (!graphics)
        return InvalidParameter;
    gdip::GraphicsState &s = graphics->state;
    if (s.clipInfinite)
        return Ok;
    const QTransform t = WorldToDevice(*graphics);
    // Subtracting the mapped origin leaves only the direction and length. With a world scale of 2
    // and an offset of 100, a move by 5 maps to 110 - 100 = 10 pixels.
    const QPointF shift = t.map(QPointF(dx, dy)) - t.map(QPointF(0, 0));
    s.clip.translate(shift);
    graphics->painterDirty = true;
    return Ok;
}

Status GdipTranslateClipI(GpGraphics *graphics, INT dx, INT dy)
{
    return GdipTranslateClip(graphics, static_cast<REAL>(dx), static_cast<REAL>(dy));
}

// Replaces the region's content with the clip in current world units. It becomes a plain area, so
// the tree from its former content is dropped.
Status GdipGetClip(GpGraphics *graphics, GpRegion *region)
{
    if (!graphics || !region)
        return InvalidParameter;
    QTransform back;
    if (!DeviceToWorld(*graphics, back))
        return InvalidParameter;
    region->infinite = graphics->state.clipInfinite;
    region->area = region->infinite ? QPainterPath() : back.map(graphics->state.clip);
    region->tree.reset();
    return Ok;
}

Status GdipGetClipBounds(GpGraphics *graphics, GpRectF *rect)
{
    QRectF r;
    if (!graphics || !rect || !ClipBounds(*graphics, false, r))
        return InvalidParameter;
    *rect = ToRectF(r);
    return Ok;
}

Status GdipGetClipBoundsI(GpGraphics *graphics, GpRect *rect)
{
    QRectF r;
    if (!graphics || !rect || !ClipBounds(*graphics, false, r))
        return InvalidParameter;
    *rect = ToRectI(r);
    return Ok;
}

Status GdipIsClipEmpty(GpGraphics *graphics, BOOL *result)
{
    if (!graphics || !result)
        return InvalidParameter;
    *result = !graphics->state.clipInfinite && graphics->state.clip.boundingRect().isEmpty();
    return Ok;
}

Status GdipGetVisibleClipBounds(GpGraphics *graphics, GpRectF *rect)
{
    QRectF r;
    if (!graphics || !rect || !ClipBounds(*graphics, true, r))
        return InvalidParameter;
    *rect = ToRectF(r);
    return Ok;
}

Status GdipGetVisibleClipBoundsI(GpGraphics *graphics, GpRect *rect)
{
    QRectF r;
    if (!graphics || !rect || !ClipBounds(*graphics, true, r))
        return InvalidParameter;
    *rect = ToRectI(r);
    return Ok;
}

Status GdipIsVisibleClipEmpty(GpGraphics *graphics, BOOL *result)
{
    if (!graphics || !result)
        return InvalidParameter;
    QPainterPath visible;
    *result = VisibleArea(*graphics, visible) && !visible.boundingRect().isEmpty() ? 0 : 1;
    return Ok;
}

// The point must lie on the device even when the clip is unlimited.
Status GdipIsVisiblePoint(GpGraphics *graphics, REAL x, REAL y, BOOL *result)
{
    if (!graphics || !result)
        return InvalidParameter;
    const QPointF p = WorldToDevice(*graphics).map(QPointF(x, y));
    const bool onDevice = QRectF(graphics->deviceRect).contains(p);
    *result = onDevice && (graphics->state.clipInfinite || graphics->state.clip.contains(p)) ? 1 : 0;
    return Ok;
}

Status GdipIsVisiblePointI(GpGraphics *graphics, INT x, INT y, BOOL *result)
{
    return GdipIsVisiblePoint(graphics, static_cast<REAL>(x), static_cast<REAL>(y), result);
}

Status GdipIsVisibleRect(GpGraphics *graphics, REAL x, REAL y, REAL width, REAL height, BOOL *result)
{
    if (!graphics || !result)
        return InvalidParameter;
    QPainterPath visible;
    // The rectangle is mapped as a path, so under a rotation its true turned shape is tested, not
    // its bounds.
    const QPainterPath rect = WorldToDevice(*graphics).map(RectArea(x, y, width, height));
    *result = VisibleArea(*graphics, visible) && visible.intersects(rect) ? 1 : 0;
    return Ok;
}

Status GdipIsVisibleRectI(GpGraphics *graphics, INT x, INT y, INT width, INT height, BOOL *result)
{
    return GdipIsVisibleRect(graphics, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                             static_cast<REAL>(height), result);
}

} // extern "C"

// Graphics objects: creation, quality settings, transforms, state and containers.

#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusPathImpl.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <new>

namespace {


// Creates graphics objects over a QPainter and keeps their drawing settings in a state record that
// the flat functions read and write. Setters mostly just store values; PreparePainter later
// carries them to the painter, and reinstalls the clip only when painterDirty is set. Coordinates
// pass from world through any containers and the page scale to device pixels. Save and container
// calls push copies of the state on one stack, and RestoreTo goes back to them by id. Transforms
// use Qt's row-vector order, in which the left factor of a product applies first.
void Combine(QTransform &target, const QTransform &op, MatrixOrder order)
{
    target = order == MatrixOrderAppend ? target * op : op * target;
}

// Qt snaps rectangular clips to whole pixels. With antialiasing a clip that does not lie
// on pixel edges keeps soft edges like everything else drawn: a point in the middle of
// one side stops Qt from taking it for a rectangle.
QPainterPath SoftClip(const QPainterPath &clip)
{
    // Only the bounds are tested: if all four sides lie within 1e-6 of whole pixels, the clip is
    // returned untouched.
    const QRectF b = clip.boundingRect();
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (whole(b.left()) && whole(b.top()) && whole(b.right()) && whole(b.bottom()))
        return clip;
    QPainterPath out;
    out.setFillRule(clip.fillRule());
    // Curves become polygons here. For a rectangle from (0.5, 0) to (10.5, 8), the first side
    // gains the point (5.5, 0), which leaves the area unchanged but gives the outline one corner
    // too many for a rectangle.
    for (QPolygonF poly : clip.toSubpathPolygons()) {
        if (poly.size() >= 2)
            poly.insert(1, (poly[0] + poly[1]) / 2);
        out.addPolygon(poly);
        out.closeSubpath();
    }
    return out;
}

QRect DeviceRectOf(QPaintDevice *device)
{
    return QRect(0, 0, device->width(), device->height());
}

// The rows a bitmap's drawing limit lets be written: those its system clip covers across the
// whole width (the limit adds single corner pixels besides, which drawing never needs to reach).
void DrawingRowsOf(const QRegion &Limit, int Width, int &Top, int &End)
{
    // An empty range, End equal to Top, means that no full-width row has been found; it is also
    // the result when none exists.
    Top = End = 0;
    for (const QRect &r : Limit) {
        if (r.width() < Width)
            continue;
        // The first matching rectangle sets Top outright, since the starting 0 would otherwise
        // always win the minimum. QRect's bottom() is the last row inside, so End is one past it:
        // a full-width rectangle at row 10 with height 20 gives Top 10 and End 30.
        Top = End > Top ? std::min(Top, r.top()) : r.top();
        End = std::max(End, r.bottom() + 1);
    }
}

template <typename Rect>
QRectF ToQRectF(const Rect &r)
{
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

} // namespace

// An own painter is ended here, which closes painting on the device. A borrowed painter stays
// active, and restore() pairs with the save() made in NewGraphicsOnDevice.
GpGraphics::~GpGraphics()
{
    if (ownPainter) {
        if (ownPainter->isActive())
            ownPainter->end();
    } else if (painter && painter->isActive()) {
        // The caller's painter gets back its own transform, clip and hints.
        painter->restore();
    }
}

namespace gdip {

// Opens a painter that stays active on the image for the life of the graphics, so the image must
// outlive it. Null, 8-bit indexed and one-bit images yield nullptr. The caller takes ownership of
// the result.
GpGraphics *NewGraphicsOnImage(QImage *image, REAL dpiX, REAL dpiY)
{
    if (!image || image->isNull() || image->format() == QImage::Format_Indexed8
        || image->format() == QImage::Format_Mono || image->format() == QImage::Format_MonoLSB)
        return nullptr;
    auto graphics = std::make_unique<GpGraphics>();
    graphics->ownPainter = std::make_unique<QPainter>();
    if (!graphics->ownPainter->begin(image))
        return nullptr;
    graphics->device = image;
    graphics->image = image;
    graphics->painter = graphics->ownPainter.get();
    // A resolution of zero or less falls back to 96 dpi, so the page units never get a zero or
    // negative scale from here.
    graphics->dpiX = dpiX > 0 ? dpiX : 96.0f;
    graphics->dpiY = dpiY > 0 ? dpiY : 96.0f;
    graphics->deviceRect = DeviceRectOf(image);
    // The row limits are taken from the engine's system clip once, at creation; without such a
    // clip they keep their initial values.
    if (QPaintEngine *engine = graphics->ownPainter->paintEngine(); engine && !engine->systemClip().isEmpty())
        DrawingRowsOf(engine->systemClip(), image->width(), graphics->rowsTop, graphics->rowsEnd);
    return graphics.release();
}

// Draws through the caller's active painter if one is given, otherwise through a new painter on
// the device. The borrowed painter must stay alive and active until the graphics is deleted, and
// saves made on it meanwhile must be balanced, or the final restore() returns to the wrong level.
GpGraphics *NewGraphicsOnDevice(QPaintDevice *device, QPainter *painter)
{
    if (!device)
        return nullptr;
    auto graphics = std::make_unique<GpGraphics>();
    if (painter) {
        // Checked before graphics->painter is set, so the destructor run by this early return does
        // not restore a painter that was never saved.
        if (!painter->isActive())
            return nullptr;
        painter->save();
        graphics->painter = painter;
    } else {
        graphics->ownPainter = std::make_unique<QPainter>();
        if (!graphics->ownPainter->begin(device))
            return nullptr;
        graphics->painter = graphics->ownPainter.get();
    }
    graphics->device = device;
    graphics->dpiX = static_cast<REAL>(device->logicalDpiX());
    graphics->dpiY = static_cast<REAL>(device->logicalDpiY());
    const int type = device->devType();
    // The flag matters to UnitDisplay, which is a hundredth of an inch on a printer and one pixel
    // elsewhere.
    graphics->printer = type == QInternal::Printer;
    graphics->deviceRect = DeviceRectOf(device);
    return graphics.release();
}

// Gives device pixels per unit along one axis; horizontal and vertical resolution may differ. At
// 96 dpi an inch is 96 pixels, a point 96 / 72 = 1.33 and a document unit 96 / 300 = 0.32. On a
// 600 dpi printer a display unit is 6 pixels.
double PageUnitToDevice(const GpGraphics &graphics, Unit unit, bool vertical)
{
    const double dpi = vertical ? graphics.dpiY : graphics.dpiX;
    switch (unit) {
    case UnitDisplay:
        return graphics.printer ? dpi / 100.0 : 1.0;
    case UnitPoint:
        return dpi / 72.0;
    case UnitInch:
        return dpi;
    case UnitDocument:
        return dpi / 300.0;
    case UnitMillimeter:
        return dpi / 25.4;
    case UnitWorld:
    case UnitPixel:
    default:
        return 1.0;
    }
}

// Scales only, with no offset. With inches at 96 dpi and a page scale of 2, one page unit covers
// 192 pixels.
QTransform PageTransform(const GpGraphics &graphics)
{
    const gdip::GraphicsState &s = graphics.state;
    return QTransform::fromScale(s.pageScale * PageUnitToDevice(graphics, s.pageUnit, false),
                                 s.pageScale * PageUnitToDevice(graphics, s.pageUnit, true));
}

// A point goes through the current world transform first, then out through the enclosing
// containers, and last through the page scale. The clip and the coordinate queries use this
// transform, without the half-pixel shift that DrawingTransform adds.
QTransform WorldToDevice(const GpGraphics &graphics)
{
    return graphics.state.world * graphics.state.containerToWorld * PageTransform(graphics);
}

QTransform DrawingTransform(const GpGraphics &graphics)
{
    QTransform t = WorldToDevice(graphics);
    const gdip::GraphicsState &s = graphics.state;
    const bool smooth = s.smoothing == SmoothingModeAntiAlias || s.smoothing == SmoothingModeHighQuality
                        || s.smoothing == SmoothingModeAntiAlias8x8;
    const bool half = s.pixelOffset == PixelOffsetModeHalf || s.pixelOffset == PixelOffsetModeHighQuality;
    // GDI+ puts pixel centres on integer coordinates unless told to offset them; Qt puts
    // them at .5. Aliased drawing already lands on the same pixels.
    if (smooth && !half)
        t *= QTransform::fromTranslate(0.5, 0.5);
    return t;
}

// Brings the painter in line with the state and returns it ready for world coordinates. Nullptr
// means there is nothing to draw on or the clip lets nothing through, so callers must test the
// result. Hints, composition mode, opacity and transform are set on every call; the clip is set
// only when painterDirty asks for it, so code that changes the clip or its edges must raise that
// flag.
QPainter *PreparePainter(GpGraphics &graphics)
{
    QPainter *p = graphics.painter;
    if (!p || !p->isActive())
        return nullptr;
    const gdip::GraphicsState &s = graphics.state;
    const bool smooth = s.smoothing == SmoothingModeAntiAlias || s.smoothing == SmoothingModeHighQuality
                        || s.smoothing == SmoothingModeAntiAlias8x8;
    p->setRenderHint(QPainter::Antialiasing, smooth);
    p->setRenderHint(QPainter::SmoothPixmapTransform, s.interpolation != InterpolationModeNearestNeighbor);
    p->setCompositionMode(s.compositingMode == CompositingModeSourceCopy ? QPainter::CompositionMode_Source
                                                                         : QPainter::CompositionMode_SourceOver);
    // The painter may be the caller's own and arrive with another opacity.
    p->setOpacity(1.0);
    if (graphics.painterDirty) {
        // The stored clip is in device pixels, and QPainter reads a clip path through its current
        // transform, so the transform must be identity while the clip is set.
        p->setTransform(QTransform());
        if (s.clipInfinite) {
            p->setClipping(false);
        } else if (smooth) {
            // Set while antialiasing is on, the clip keeps soft edges; it moves with the
            // pixel grid as drawing does.
            const QPointF shift = DrawingTransform(graphics).map(QPointF()) - WorldToDevice(graphics).map(QPointF());
            p->setClipPath(SoftClip(s.clip.translated(shift)), Qt::ReplaceClip);
        } else {
            p->setClipPath(s.clip, Qt::ReplaceClip);
        }
        graphics.painterDirty = false;
    }
    // Tested on every call, not just after a change, because painterDirty is already cleared when
    // a second call meets the same empty clip.
    if (!s.clipInfinite && s.clip.boundingRect().isEmpty())
        return nullptr;
    // Must follow the clip setup, which resets the transform to identity.
    p->setTransform(DrawingTransform(graphics));
    return p;
}

} // namespace gdip

using namespace gdip;

extern "C" {

// Runs the destructor, which ends the graphics' own painter or restores the borrowed one.
Status GdipDeleteGraphics(GpGraphics *graphics)
{
    if (!graphics)
        return InvalidParameter;
    delete graphics;
    return Ok;
}

Status GdipFlush(GpGraphics *graphics, FlushIntention)
{
    return graphics ? Ok : InvalidParameter;
}

Status GdipSetRenderingOrigin(GpGraphics *graphics, INT x, INT y)
{
    if (!graphics)
        return InvalidParameter;
    graphics->state.originX = x;
    graphics->state.originY = y;
    return Ok;
}

Status GdipGetRenderingOrigin(GpGraphics *graphics, INT *x, INT *y)
{
    if (!graphics || !x || !y)
        return InvalidParameter;
    *x = graphics->state.originX;
    *y = graphics->state.originY;
    return Ok;
}

// PreparePainter sets the composition mode each time, so this takes effect at the next drawing
// call without painterDirty.
Status GdipSetCompositingMode(GpGraphics *graphics, CompositingMode mode)
{
    if (!graphics || (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy))
        return InvalidParameter;
    graphics->state.compositingMode = mode;
    return Ok;
}

Status GdipGetCompositingMode(GpGraphics *graphics, CompositingMode *mode)
{
    if (!graphics || !mode)
        return InvalidParameter;
    *mode = graphics->state.compositingMode;
    return Ok;
}

Status GdipSetCompositingQuality(GpGraphics *graphics, CompositingQuality quality)
{
    if (!graphics || quality < CompositingQualityDefault || quality > CompositingQualityAssumeLinear)
        return InvalidParameter;
    graphics->state.compositingQuality = quality;
    return Ok;
}

Status GdipGetCompositingQuality(GpGraphics *graphics, CompositingQuality *quality)
{
    if (!graphics || !quality)
        return InvalidParameter;
    *quality = graphics->state.compositingQuality;
    return Ok;
}

Status GdipSetSmoothingMode(GpGraphics *graphics, SmoothingMode mode)
{
    if (!graphics || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8)
        return InvalidParameter;
    graphics->state.smoothing = mode;
    // The clip's edges follow the antialiasing setting.
    graphics->painterDirty = true;
    return Ok;
}

Status GdipGetSmoothingMode(GpGraphics *graphics, SmoothingMode *mode)
{
    if (!graphics || !mode)
        return InvalidParameter;
    *mode = graphics->state.smoothing;
    return Ok;
}

// The pixel offset decides whether an antialiased clip is shifted by half a pixel, hence the flag.
Status GdipSetPixelOffsetMode(GpGraphics *graphics, PixelOffsetMode mode)
{
    if (!graphics || mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf)
        return InvalidParameter;
    graphics->state.pixelOffset = mode;
    graphics->painterDirty = true;
    return Ok;
}

Status GdipGetPixelOffsetMode(GpGraphics *graphics, PixelOffsetMode *mode)
{
    if (!graphics || !mode)
        return InvalidParameter;
    *mode = graphics->state.pixelOffset;
    return Ok;
}

Status GdipSetTextRenderingHint(GpGraphics *graphics, TextRenderingHint mode)
{
    if (!graphics || mode < TextRenderingHintSystemDefault || mode > TextRenderingHintClearTypeGridFit)
        return InvalidParameter;
    graphics->state.textHint = mode;
    return Ok;
}

Status GdipGetTextRenderingHint(GpGraphics *graphics, TextRenderingHint *mode)
{
    if (!graphics || !mode)
        return InvalidParameter;
    *mode = graphics->state.textHint;
    return Ok;
}

Status GdipSetTextContrast(GpGraphics *graphics, UINT contrast)
{
    if (!graphics || contrast > 12)
        return InvalidParameter;
    graphics->state.textContrast = contrast;
    return Ok;
}

Status GdipGetTextContrast(GpGraphics *graphics, UINT *contrast)
{
    if (!graphics || !contrast)
        return InvalidParameter;
    *contrast = graphics->state.textContrast;
    return Ok;
}

// Default and low quality are stored as bilinear, and high quality as high-quality bicubic. The
// getter therefore returns the resolved mode, not the one passed in.
Status GdipSetInterpolationMode(GpGraphics *graphics, InterpolationMode mode)
{
    if (!graphics || mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return InvalidParameter;
    if (mode == InterpolationModeDefault || mode == InterpolationModeLowQuality)
        mode = InterpolationModeBilinear;
    else if (mode == InterpolationModeHighQuality)
        mode = InterpolationModeHighQualityBicubic;
    graphics->state.interpolation = mode;
    return Ok;
}

Status GdipGetInterpolationMode(GpGraphics *graphics, InterpolationMode *mode)
{
    if (!graphics || !mode)
        return InvalidParameter;
    *mode = graphics->state.interpolation;
    return Ok;
}

// A matrix without an inverse is refused, because the clip queries and SpaceTransform have to map
// from the device back to world units. The clip stays where it is on the device.
Status GdipSetWorldTransform(GpGraphics *graphics, GpMatrix *matrix)
{
    if (!graphics || !matrix)
        return InvalidParameter;
    const QTransform t = ToQTransform(*matrix);
    if (!t.isInvertible())
        return InvalidParameter;
    graphics->state.world = t;
    return Ok;
}

Status GdipResetWorldTransform(GpGraphics *graphics)
{
    if (!graphics)
        return InvalidParameter;
    graphics->state.world.reset();
    return Ok;
}

// The order decides which transform a point meets first. With a world scale of 2 and a translation
// by 10, append sends 0 to 10, while prepend translates first and sends it to 20.
Status GdipMultiplyWorldTransform(GpGraphics *graphics, const GpMatrix *matrix, GpMatrixOrder order)
{
    if (!graphics || !matrix || !gdip::ValidOrder(order))
        return InvalidParameter;
    const QTransform t = ToQTransform(*matrix);
    if (!t.isInvertible())
        return InvalidParameter;
    Combine(graphics->state.world, t, order);
    return Ok;
}

Status GdipTranslateWorldTransform(GpGraphics *graphics, REAL dx, REAL dy, GpMatrixOrder order)
{
    if (!graphics || !gdip::ValidOrder(order))
        return InvalidParameter;
    Combine(graphics->state.world, QTransform::fromTranslate(dx, dy), order);
    return Ok;
}

// A zero factor would make the world transform singular; negative factors are allowed and mirror.
Status GdipScaleWorldTransform(GpGraphics *graphics, REAL sx, REAL sy, GpMatrixOrder order)
{
    if (!graphics || !gdip::ValidOrder(order) || sx == 0.0f || sy == 0.0f)
        return InvalidParameter;
    Combine(graphics->state.world, QTransform::fromScale(sx, sy), order);
    return Ok;
}

Status GdipRotateWorldTransform(GpGraphics *graphics, REAL angle, GpMatrixOrder order)
{
    if (!graphics || !gdip::ValidOrder(order))
        return InvalidParameter;
    const double r = angle * std::numbers::pi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    // The matrix sends (1, 0) to (c, s), so 90 degrees turns the x axis onto positive y, which is
    // clockwise on a device whose y runs down.
    Combine(graphics->state.world, QTransform(c, s, -s, c, 0, 0), order);
    return Ok;
}

Status GdipGetWorldTransform(GpGraphics *graphics, GpMatrix *matrix)
{
    if (!graphics || !matrix)
        return InvalidParameter;
    FromQTransform(graphics->state.world, *matrix);
    return Ok;
}

// Display units at scale 1 mean one unit per pixel, except on a printer, where they are hundredths
// of an inch.
Status GdipResetPageTransform(GpGraphics *graphics)
{
    if (!graphics)
        return InvalidParameter;
    graphics->state.pageUnit = UnitDisplay;
    graphics->state.pageScale = 1.0f;
    return Ok;
}

Status GdipGetPageUnit(GpGraphics *graphics, GpUnit *unit)
{
    if (!graphics || !unit)
        return InvalidParameter;
    *unit = graphics->state.pageUnit;
    return Ok;
}

Status GdipGetPageScale(GpGraphics *graphics, REAL *scale)
{
    if (!graphics || !scale)
        return InvalidParameter;
    *scale = graphics->state.pageScale;
    return Ok;
}

Status GdipSetPageUnit(GpGraphics *graphics, GpUnit unit)
{
    // UnitWorld is refused as a page unit, along with values outside the enum's range.
    if (!graphics || unit <= UnitWorld || unit > UnitMillimeter)
        return InvalidParameter;
    graphics->state.pageUnit = unit;
    return Ok;
}

Status GdipSetPageScale(GpGraphics *graphics, REAL scale)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!graphics || !(scale > 0.0f) || scale > 1000000032.0f)
        return InvalidParameter;
    graphics->state.pageScale = scale;
    return Ok;
}

Status GdipGetDpiX(GpGraphics *graphics, REAL *dpi)
{
    if (!graphics || !dpi)
        return InvalidParameter;
    *dpi = graphics->dpiX;
    return Ok;
}

Status GdipGetDpiY(GpGraphics *graphics, REAL *dpi)
{
    if (!graphics || !dpi)
        return InvalidParameter;
    *dpi = graphics->dpiY;
    return Ok;
}

} // extern "C"

namespace {

// Transform from one coordinate space into another; false for an invalid space.
bool SpaceTransform(const GpGraphics &g, CoordinateSpace dest, CoordinateSpace src, QTransform &out)
{
    auto toDevice = [&](CoordinateSpace space, QTransform &t) {
        switch (space) {
        case CoordinateSpaceWorld:
            t = WorldToDevice(g);
            return true;
        case CoordinateSpacePage:
            t = PageTransform(g);
            return true;
        case CoordinateSpaceDevice:
            t = QTransform();
            return true;
        }
        return false;
    };
    QTransform srcToDevice;
    QTransform destToDevice;
    if (!toDevice(src, srcToDevice) || !toDevice(dest, destToDevice))
        return false;
    // Only the destination transform needs an inverse; the source is used in the forward
    // direction.
    bool invertible = false;
    const QTransform deviceToDest = destToDevice.inverted(&invertible);
    if (!invertible)
        return false;
    out = srcToDevice * deviceToDest;
    return true;
}

} // namespace

extern "C" {

// The transform is worked out before the loop, so a failing call leaves the points unchanged. The
// points are converted in place.
Status GdipTransformPoints(GpGraphics *graphics, CoordinateSpace destSpace, CoordinateSpace srcSpace,
                           GpPointF *points, INT count)
{
    QTransform t;
    if (!graphics || !points || count <= 0 || !SpaceTransform(*graphics, destSpace, srcSpace, t))
        return InvalidParameter;
    for (INT i = 0; i < count; ++i) {
        const QPointF p = t.map(QPointF(points[i].X, points[i].Y));
        points[i] = {static_cast<REAL>(p.x()), static_cast<REAL>(p.y())};
    }
    return Ok;
}

Status GdipTransformPointsI(GpGraphics *graphics, CoordinateSpace destSpace, CoordinateSpace srcSpace,
                            GpPoint *points, INT count)
{
    QTransform t;
    if (!graphics || !points || count <= 0 || !SpaceTransform(*graphics, destSpace, srcSpace, t))
        return InvalidParameter;
    for (INT i = 0; i < count; ++i) {
        const QPointF p = t.map(QPointF(points[i].X, points[i].Y));
        // nearbyint follows the current rounding mode; in the default one, halves go to the even
        // neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
        points[i] = {static_cast<INT>(std::nearbyint(p.x())), static_cast<INT>(std::nearbyint(p.y()))};
    }
    return Ok;
}

// The colour passed in is already the nearest one, so argb stays as it is.
Status GdipGetNearestColor(GpGraphics *graphics, ARGB *argb)
{
    // Every surface we draw on holds true colour.
    return graphics && argb ? Ok : InvalidParameter;
}

// Pushes a full copy of the state and hands out its id. Containers draw ids from the same counter
// and share the stack; the false marks this entry as a plain save, which GdipEndContainer will not
// restore.
Status GdipSaveGraphics(GpGraphics *graphics, ::GraphicsState *state)
{
    if (!graphics || !state)
        return InvalidParameter;
    const UINT id = graphics->nextId++;
    graphics->stack.push_back({id, false, graphics->state});
    *state = id;
    return Ok;
}

} // extern "C"

namespace {

// Restores the state saved under id and drops it and everything saved after it; an
// unknown id changes nothing, as in GDI+.
Status RestoreTo(GpGraphics &g, UINT id, bool container)
{
    // Searches from the newest entry down. With 1, 2 and 3 saved, restoring 2 leaves only 1 on the
    // stack, and a later restore of 3 finds nothing and changes nothing.
    for (size_t i = g.stack.size(); i-- > 0;) {
        if (g.stack[i].id == id) {
            // An id of the other kind counts as unknown: a save cannot be ended as a container,
            // nor a container restored as a save.
            if (g.stack[i].container != container)
                return Ok;
            // The state has to be copied out before the resize, which destroys the entry it comes
            // from.
            g.state = g.stack[i].state;
            g.stack.resize(i);
            // The restored state may hold another clip, smoothing mode or pixel offset than the
            // painter has.
            g.painterDirty = true;
            return Ok;
        }
    }
    return Ok;
}

// Saves the state, then starts a fresh world transform and clip limit inside it. Either both
// rectangles are given or neither; without them the inner space begins equal to the current world
// space.
Status BeginContainer(GpGraphics *g, const QRectF *dst, const QRectF *src, GraphicsContainer *state)
{
    if (!g || !state)
        return InvalidParameter;
    // The source size is a divisor below. An empty destination passes this test.
    if (dst && src && (src->width() == 0 || src->height() == 0))
        return InvalidParameter;
    const UINT id = g->nextId++;
    g->stack.push_back({id, true, g->state});
    gdip::GraphicsState &s = g->state;
    QTransform inner;
    if (dst && src) {
        // The source rectangle lands on the destination rectangle.
        inner = QTransform::fromTranslate(-src->x(), -src->y())
                * QTransform::fromScale(dst->width() / src->width(), dst->height() / src->height())
                * QTransform::fromTranslate(dst->x(), dst->y());
    }
    // The old world transform is folded in here, so it must be read before the reset. Nested
    // containers build up in the same way, innermost first. The page scale stays out, since
    // WorldToDevice applies it afterwards.
    s.containerToWorld = inner * s.world * s.containerToWorld;
    s.world.reset();
    // The clip in force now becomes the outer limit: clips set inside the container are
    // intersected with it, and GdipResetClip returns to it.
    s.containerClipInfinite = s.clipInfinite;
    s.containerClip = s.clip;
    *state = id;
    return Ok;
}

} // namespace

extern "C" {

Status GdipRestoreGraphics(GpGraphics *graphics, ::GraphicsState state)
{
    if (!graphics)
        return InvalidParameter;
    return RestoreTo(*graphics, state, false);
}

Status GdipBeginContainer(GpGraphics *graphics, const GpRectF *dstrect, const GpRectF *srcrect, GpUnit unit,
                          GraphicsContainer *state)
{
    if (!dstrect || !srcrect)
        return InvalidParameter;
    const QRectF dst = ToQRectF(*dstrect);
    const QRectF src = ToQRectF(*srcrect);
    if (unit < UnitWorld || unit > UnitMillimeter)
        return InvalidParameter;
    return BeginContainer(graphics, &dst, &src, state);
}

Status GdipBeginContainerI(GpGraphics *graphics, const GpRect *dstrect, const GpRect *srcrect, GpUnit unit,
                           GraphicsContainer *state)
{
    if (!dstrect || !srcrect)
        return InvalidParameter;
    const QRectF dst = ToQRectF(*dstrect);
    const QRectF src = ToQRectF(*srcrect);
    if (unit < UnitWorld || unit > UnitMillimeter)
        return InvalidParameter;
    return BeginContainer(graphics, &dst, &src, state);
}

Status GdipBeginContainer2(GpGraphics *graphics, GraphicsContainer *state)
{
    return BeginContainer(graphics, nullptr, nullptr, state);
}

// Brings back the transforms, clip and settings from before the container began, and drops any
// saves or inner containers still open in it.
Status GdipEndContainer(GpGraphics *graphics, GraphicsContainer state)
{
    if (!graphics)
        return InvalidParameter;
    return RestoreTo(*graphics, state, true);
}

Status GdipComment(GpGraphics *graphics, UINT, const BYTE *data)
{
    // Comments only mean something in metafiles, which we never record into.
    return graphics && data ? Ok : InvalidParameter;
}

} // extern "C"

/*
 * Draws bitmaps and metafiles for the flat image-drawing calls. The entry points reduce their
 * arguments to a destination plus a source rectangle with its unit. DrawAt works out a physical
 * size and hands over to DrawRect; DrawRect and DrawPoints turn the source into image pixels and
 * pass three destination corners to DrawOnto. DrawOnto checks the state, builds one
 * source-to-world transform, then sends a metafile to the record sink or the player, or paints
 * pixels. Sources reaching past a bitmap go on to DrawBeyondTheEdges. Cached bitmaps bypass this
 * path and keep their pixel size.
 */
#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusImagePixels.h"
#include "GdiPlusMetafileImpl.h"

#include <cmath>

namespace {

// Source pixels per source unit of a bitmap of this resolution.
bool PixelsPerUnit(Unit unit, REAL dpi, double &factor)
{
    // At 144 dpi a point gives 144 / 72 = 2 pixels and an inch 144. A unit outside the list leaves
    // `factor` untouched and returns false, which the callers turn into InvalidParameter.
    switch (unit) {
    case UnitWorld:
    case UnitDisplay:
    case UnitPixel: factor = 1.0; return true;
    case UnitPoint: factor = dpi / 72.0; return true;
    case UnitInch: factor = dpi; return true;
    case UnitDocument: factor = dpi / 300.0; return true;
    case UnitMillimeter: factor = dpi / 25.4; return true;
    default: return false;
    }
}

// World units that show `pixels` image pixels at the image's physical size.
QSizeF PhysicalWorldSize(const GpGraphics &g, const GpImage &image, QSizeF pixels)
{
    // A page scale of zero or less counts as 1, which also keeps the divisions below from dividing
    // by zero through it.
    const double scale = g.state.pageScale > 0.0f ? g.state.pageScale : 1.0;
    const double perPageX = gdip::PageUnitToDevice(g, g.state.pageUnit, false) * scale;
    const double perPageY = gdip::PageUnitToDevice(g, g.state.pageUnit, true) * scale;
    // Pixels over image dpi give inches, times the graphics' dpi device pixels, over pixels per
    // page unit world units. With perPageX = 1, 300 pixels at 300 dpi on a 96 dpi graphics come to
    // 300 / 300 * 96 = 96 units. The world transform is not divided out, so it still scales the
    // result. An image dpi of zero gives an infinity or NaN, which DrawOnto rejects.
    return QSizeF(pixels.width() / image.DpiX * g.dpiX / perPageX, pixels.height() / image.DpiY * g.dpiY / perPageY);
}

bool Finite(std::initializer_list<double> values)
{
    // Catches both NaN and the infinities; one such value would spoil the whole transform built
    // from the corners.
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// One period of the image's repetition: the image, mirrored beside and below it as the
// wrap mode flips it.
QImage WrapTile(const QImage &pixels, WrapMode wrap)
{
    // FlipXY sets both flags, so it yields a tile doubled in both directions.
    const bool flipX = wrap == WrapModeTileFlipX || wrap == WrapModeTileFlipXY;
    const bool flipY = wrap == WrapModeTileFlipY || wrap == WrapModeTileFlipXY;
    // Without a flip the image is its own period and needs no new bitmap.
    if (!flipX && !flipY)
        return pixels;
    const int w = pixels.width(), h = pixels.height();
    QImage tile(flipX ? 2 * w : w, flipY ? 2 * h : h, QImage::Format_ARGB32_Premultiplied);
    if (tile.isNull())
        return tile;
    tile.fill(Qt::transparent);
    QPainter t(&tile);
    // Source mode copies colour and alpha as they are instead of blending them with what the tile
    // holds.
    t.setCompositionMode(QPainter::CompositionMode_Source);
    t.drawImage(0, 0, pixels);
    // For a row of pixels 0 1 2 3 the tile row becomes 0 1 2 3 3 2 1 0, so neighbouring copies
    // meet at equal pixels.
    if (flipX)
        t.drawImage(w, 0, pixels.mirrored(true, false));
    if (flipY)
        t.drawImage(0, h, pixels.mirrored(false, true));
    // The fourth quarter is mirrored both ways, to continue the flipped column above it as well as
    // the flipped row beside it.
    if (flipX && flipY)
        t.drawImage(w, h, pixels.mirrored(true, true));
    return tile;
}

// A source rectangle reaching past the image: tiled as the attributes' wrap mode says, or
// with the clamp colour around the image.
void DrawBeyondTheEdges(QPainter &p, const QImage &pixels, const QRectF &area, const GpImageAttributes &attributes)
{
    // The painter already maps image pixels to the device, so the image lies at (0, 0) in its own
    // size and `area` is in the same coordinates.
    const QRectF inside(0, 0, pixels.width(), pixels.height());
    if (attributes.Wrap == WrapModeClamp) {
        // The top byte is the alpha: a colour such as 0x00FFFFFF would leave no trace, so the fill
        // is skipped.
        if ((attributes.ClampColor >> 24) != 0) {
            QPainterPath around;
            around.addRect(area);
            QPainterPath image;
            image.addRect(inside);
            // The image's own rectangle is cut out of the fill, so that the clamp colour does not
            // show through translucent pixels.
            p.fillPath(around.subtracted(image), gdip::ToQColor(attributes.ClampColor));
        }
        // Source and target are the same rectangle because the transform does the scaling. For a
        // 100 x 50 image and an area from x = -20 to 60, columns 0 to 60 are drawn.
        const QRectF visible = area.intersected(inside);
        if (!visible.isEmpty())
            p.drawImage(visible, pixels, visible);
        return;
    }
    const QImage tile = WrapTile(pixels, attributes.Wrap);
    if (tile.isNull())
        return;
    p.setPen(Qt::NoPen);
    // A texture brush repeats from the painter's origin, here image pixel (0, 0), and follows the
    // painter's transform. The tiles therefore line up with the image wherever `area` starts.
    p.setBrush(QBrush(tile));
    p.drawRect(area);
    // Takes the texture off the caller's painter again.
    p.setBrush(Qt::NoBrush);
}

// Draws the source rectangle (image pixels) onto the parallelogram whose top-left, top-right
// and bottom-left corners are given in world units. A metafile's records go to `records`
// when given, else they are played.
Status DrawOnto(GpGraphics *graphics, GpImage *image, const QPointF (&dst)[3], const QRectF &src,
                const GpImageAttributes *attributes, DrawImageAbort callback, void *callbackData,
                const gdip::MetafileRecordsTo *records = nullptr)
{
    // The checks run in a fixed order that decides which status wins: bad arguments, then a locked
    // image, then the abort callback, and last the empty source, which succeeds without drawing.
    if (!graphics || !image)
        return InvalidParameter;
    if (!Finite({dst[0].x(), dst[0].y(), dst[1].x(), dst[1].y(), dst[2].x(), dst[2].y(), src.x(), src.y(),
                 src.width(), src.height()}))
        return InvalidParameter;
    if (image->Lock.Active)
        return WrongState;
    // The callback is asked once, before anything is drawn; a nonzero answer cancels the whole
    // call.
    if (callback && callback(callbackData))
        return Aborted;
    // Must come before the divisions by the source extents below. Negative extents pass and mirror
    // the image.
    if (src.width() == 0.0 || src.height() == 0.0)
        return Ok;
    // Source corners (possibly flipped by negative extents) onto the destination corners.
    const QPointF s0 = src.topLeft();
    // `ux` and `uy` are the world steps for one source pixel to the right and one down. With a
    // source starting at x = 10, width -10, and a target from x = 0 to 20, ux.x is -2 and the
    // shift 0 + 2 * 10 = 20: source x = 10 lands on 0 and x = 0 on 20.
    const QPointF ux = (dst[1] - dst[0]) / src.width();
    const QPointF uy = (dst[2] - dst[0]) / src.height();
    const QTransform srcToWorld(ux.x(), ux.y(), uy.x(), uy.y(), dst[0].x() - ux.x() * s0.x() - uy.x() * s0.y(),
                                dst[0].y() - ux.y() * s0.x() - uy.y() * s0.y());
    if (image->Metafile) {
        // A sink's status becomes the result, whereas playing reports Ok. For a bitmap `records`
        // is ignored and the pixels are drawn.
        if (records)
            return (*records)(*graphics, *image->Metafile, srcToWorld);
        gdip::PlayMetafile(*graphics, *image->Metafile, srcToWorld);
        return Ok;
    }
    // Asked for before the pixels are fetched, so an invisible drawing does not pay for colour
    // adjustment.
    QPainter *p = gdip::PreparePainter(*graphics);
    if (!p)
        return Ok; // nothing visible through the clip
    const QImage pixels = attributes ? ImagePixelsAdjusted(image, attributes, ColorAdjustTypeBitmap)
                                     : ImagePixelsForDrawing(image);
    if (pixels.isNull())
        return OutOfMemory;

    // Image pixels cover whole device pixels at 1:1, as GDI+ copies them; the half-pixel
    // shift of antialiased lines does not apply.
    p->setTransform(srcToWorld * gdip::WorldToDevice(*graphics));
    // Qt gets a rectangle with positive extents; the mirroring is already in the transform.
    const QRectF area = src.normalized();
    const QRectF inside(0, 0, pixels.width(), pixels.height());
    // Touching edges count as inside, so drawing the whole image takes this short way.
    if (inside.contains(area)) {
        p->drawImage(area, pixels, area);
        return Ok;
    }
    DrawBeyondTheEdges(*p, pixels, area, attributes ? *attributes : GpImageAttributes{});
    return Ok;
}

// Maps the source onto an upright rectangle, with a separate factor for each axis: 1 x 0.5 inch at
// 200 x 100 dpi is 200 x 50 pixels. A negative destination width puts the top-right corner left of
// the top-left one and so mirrors the image.
Status DrawRect(GpGraphics *graphics, GpImage *image, QRectF dst, QRectF srcUnits, Unit srcUnit,
                const GpImageAttributes *attributes, DrawImageAbort callback, void *data,
                const gdip::MetafileRecordsTo *records = nullptr)
{
    // The resolution is read before DrawOnto makes its own null check; a null graphics is left to
    // that check.
    if (!image)
        return InvalidParameter;
    double fx = 1.0, fy = 1.0;
    if (!PixelsPerUnit(srcUnit, image->DpiX, fx) || !PixelsPerUnit(srcUnit, image->DpiY, fy))
        return InvalidParameter;
    const QRectF src(srcUnits.x() * fx, srcUnits.y() * fy, srcUnits.width() * fx, srcUnits.height() * fy);
    const QPointF corners[3] = {dst.topLeft(), QPointF(dst.x() + dst.width(), dst.y()),
                                QPointF(dst.x(), dst.y() + dst.height())};
    return DrawOnto(graphics, image, corners, src, attributes, callback, data, records);
}

// The whole source in the coordinates DrawOnto expects: a metafile's frame or the bitmap's pixel
// bounds. Callers pair it with UnitPixel, whose factor is 1, so it passes through unscaled. A null
// image gives an empty rectangle, because callers evaluate this before their null checks run.
QRectF WholeImage(const GpImage *image)
{
    if (image && image->Metafile)
        return image->Metafile->Frame;
    return image ? QRectF(0, 0, image->Pixels.width(), image->Pixels.height()) : QRectF();
}

// Three points fix a parallelogram whose fourth corner follows from the others: (0,0), (10,0) and
// (3,5) imply (13,5).
Status DrawPoints(GpGraphics *graphics, GpImage *image, const GpPointF *points, INT count, QRectF srcUnits,
                  Unit srcUnit, const GpImageAttributes *attributes, DrawImageAbort callback, void *data,
                  const gdip::MetafileRecordsTo *records = nullptr)
{
    if (!graphics || !image || !points)
        return InvalidParameter;
    // Tested ahead of the general count check so that four points get their own status.
    if (count == 4)
        return NotImplemented; // a four-point (perspective) target is not drawn, as in GDI+
    if (count != 3)
        return InvalidParameter;
    double fx = 1.0, fy = 1.0;
    if (!PixelsPerUnit(srcUnit, image->DpiX, fx) || !PixelsPerUnit(srcUnit, image->DpiY, fy))
        return InvalidParameter;
    const QRectF src(srcUnits.x() * fx, srcUnits.y() * fy, srcUnits.width() * fx, srcUnits.height() * fy);
    const QPointF corners[3] = {QPointF(points[0].X, points[0].Y), QPointF(points[1].X, points[1].Y),
                                QPointF(points[2].X, points[2].Y)};
    return DrawOnto(graphics, image, corners, src, attributes, callback, data, records);
}

// The source rectangle at its physical size with its top-left corner at the point.
Status DrawAt(GpGraphics *graphics, GpImage *image, QPointF at, QRectF srcUnits, Unit srcUnit,
              const gdip::MetafileRecordsTo *records = nullptr)
{
    if (!graphics || !image)
        return InvalidParameter;
    double fx = 1.0, fy = 1.0;
    if (!PixelsPerUnit(srcUnit, image->DpiX, fx) || !PixelsPerUnit(srcUnit, image->DpiY, fy))
        return InvalidParameter;
    // The size is taken from the converted pixels, but DrawRect receives the original rectangle
    // and unit and converts them itself; passing pixels with the old unit would scale twice.
    const QSizeF size =
        PhysicalWorldSize(*graphics, *image, QSizeF(srcUnits.width() * fx, srcUnits.height() * fy));
    return DrawRect(graphics, image, QRectF(at, size), srcUnits, srcUnit, nullptr, nullptr, nullptr, records);
}

} // namespace

namespace gdip {

// Accepts one to four points and returns an empty vector otherwise, which callers pass on as a
// null pointer to get InvalidParameter. Four are let through so that DrawPoints can answer
// NotImplemented.
std::vector<GpPointF> CornersToFloat(const GpPoint *points, INT count)
{
    std::vector<GpPointF> out;
    if (points && count > 0 && count <= 4)
        for (INT i = 0; i < count; ++i)
            out.push_back(GpPointF{REAL(points[i].X), REAL(points[i].Y)});
    return out;
}

// Without a source rectangle the whole image is used, and the caller's unit is replaced by
// UnitPixel to match it.
Status DrawMetafileAt(GpGraphics *graphics, GpImage *image, QPointF at, const std::optional<QRectF> &srcUnits,
                      Unit srcUnit, const MetafileRecordsTo &records)
{
    return DrawAt(graphics, image, at, srcUnits.value_or(WholeImage(image)), srcUnits ? srcUnit : UnitPixel,
                  &records);
}

// As DrawMetafileAt, but stretched to a rectangle; no attributes or abort callback take part.
Status DrawMetafileIn(GpGraphics *graphics, GpImage *image, QRectF dst, const std::optional<QRectF> &srcUnits,
                      Unit srcUnit, const MetafileRecordsTo &records)
{
    return DrawRect(graphics, image, dst, srcUnits.value_or(WholeImage(image)),
                    srcUnits ? srcUnit : UnitPixel, nullptr, nullptr, nullptr, &records);
}

// The parallelogram counterpart, with the point count rules of DrawPoints.
Status DrawMetafileOnto(GpGraphics *graphics, GpImage *image, const GpPointF *points, INT count,
                        const std::optional<QRectF> &srcUnits, Unit srcUnit, const MetafileRecordsTo &records)
{
    return DrawPoints(graphics, image, points, count, srcUnits.value_or(WholeImage(image)),
                      srcUnits ? srcUnit : UnitPixel, nullptr, nullptr, nullptr, &records);
}

} // namespace gdip

extern "C" {

Status GdipDrawImage(GpGraphics *graphics, GpImage *image, REAL x, REAL y)
{
    return DrawAt(graphics, image, QPointF(x, y), WholeImage(image), UnitPixel);
}

// The integer variants convert and forward, so they share the checks of the REAL ones. REAL is
// single precision, exact for whole numbers up to 16,777,216.
Status GdipDrawImageI(GpGraphics *graphics, GpImage *image, INT x, INT y)
{
    return GdipDrawImage(graphics, image, REAL(x), REAL(y));
}

// The given size replaces the physical one, so the image's resolution has no effect here.
Status GdipDrawImageRect(GpGraphics *graphics, GpImage *image, REAL x, REAL y, REAL width, REAL height)
{
    return DrawRect(graphics, image, QRectF(x, y, width, height), WholeImage(image), UnitPixel, nullptr, nullptr,
                    nullptr);
}

Status GdipDrawImageRectI(GpGraphics *graphics, GpImage *image, INT x, INT y, INT width, INT height)
{
    return GdipDrawImageRect(graphics, image, REAL(x), REAL(y), REAL(width), REAL(height));
}

Status GdipDrawImagePoints(GpGraphics *graphics, GpImage *image, const GpPointF *dstpoints, INT count)
{
    return DrawPoints(graphics, image, dstpoints, count, WholeImage(image), UnitPixel, nullptr, nullptr, nullptr);
}

// A null array is refused here, ahead of the conversion.
Status GdipDrawImagePointsI(GpGraphics *graphics, GpImage *image, const GpPoint *dstpoints, INT count)
{
    if (!dstpoints)
        return InvalidParameter;
    const std::vector<GpPointF> points = gdip::CornersToFloat(dstpoints, count);
    return GdipDrawImagePoints(graphics, image, points.empty() ? nullptr : points.data(), count);
}

Status GdipDrawImagePointRect(GpGraphics *graphics, GpImage *image, REAL x, REAL y, REAL srcx, REAL srcy,
                              REAL srcwidth, REAL srcheight, GpUnit srcUnit)
{
    return DrawAt(graphics, image, QPointF(x, y), QRectF(srcx, srcy, srcwidth, srcheight), srcUnit);
}

Status GdipDrawImagePointRectI(GpGraphics *graphics, GpImage *image, INT x, INT y, INT srcx, INT srcy, INT srcwidth,
                               INT srcheight, GpUnit srcUnit)
{
    return GdipDrawImagePointRect(graphics, image, REAL(x), REAL(y), REAL(srcx), REAL(srcy), REAL(srcwidth),
                                  REAL(srcheight), srcUnit);
}

Status GdipDrawImageRectRect(GpGraphics *graphics, GpImage *image, REAL dstx, REAL dsty, REAL dstwidth,
                             REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit,
                             const GpImageAttributes *imageAttributes, DrawImageAbort callback, void *callbackData)
{
    return DrawRect(graphics, image, QRectF(dstx, dsty, dstwidth, dstheight), QRectF(srcx, srcy, srcwidth, srcheight),
                    srcUnit, imageAttributes, callback, callbackData);
}

Status GdipDrawImageRectRectI(GpGraphics *graphics, GpImage *image, INT dstx, INT dsty, INT dstwidth, INT dstheight,
                              INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit,
                              const GpImageAttributes *imageAttributes, DrawImageAbort callback, void *callbackData)
{
    return GdipDrawImageRectRect(graphics, image, REAL(dstx), REAL(dsty), REAL(dstwidth), REAL(dstheight), REAL(srcx),
                                 REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit, imageAttributes, callback,
                                 callbackData);
}

Status GdipDrawImagePointsRect(GpGraphics *graphics, GpImage *image, const GpPointF *points, INT count, REAL srcx,
                               REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit,
                               const GpImageAttributes *imageAttributes, DrawImageAbort callback, void *callbackData)
{
    return DrawPoints(graphics, image, points, count, QRectF(srcx, srcy, srcwidth, srcheight), srcUnit,
                      imageAttributes, callback, callbackData);
}

Status GdipDrawImagePointsRectI(GpGraphics *graphics, GpImage *image, const GpPoint *points, INT count, INT srcx,
                                INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit,
                                const GpImageAttributes *imageAttributes, DrawImageAbort callback,
                                void *callbackData)
{
    if (!points)
        return InvalidParameter;
    const std::vector<GpPointF> converted = gdip::CornersToFloat(points, count);
    return GdipDrawImagePointsRect(graphics, image, converted.empty() ? nullptr : converted.data(), count, REAL(srcx),
                                   REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit, imageAttributes, callback,
                                   callbackData);
}

// Cached bitmaps keep their pixel size: only the position goes through the transform.
Status GdipDrawCachedBitmap(GpGraphics *graphics, GpCachedBitmap *cachedBitmap, INT x, INT y)
{
    if (!graphics || !cachedBitmap)
        return InvalidParameter;
    QPainter *p = gdip::PreparePainter(*graphics);
    if (!p)
        return Ok;
    // Rounding to whole device pixels keeps the picture from being resampled; halves go away from
    // zero, 2.5 to 3. Under a world scale of 2 the point (10, 10) lands on (20, 20), while the
    // picture keeps its size.
    const QPointF at = gdip::WorldToDevice(*graphics).map(QPointF(x, y));
    // Replaces the painter's transform instead of adding to it, which drops world scaling and
    // rotation.
    p->setTransform(QTransform::fromTranslate(std::round(at.x()), std::round(at.y())));
    p->drawImage(QPointF(0, 0), cachedBitmap->Pixels);
    return Ok;
}

} // extern "C"

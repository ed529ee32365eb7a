// Brushes: the common calls, solid fills, hatches and textures.

#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusImageImpl.h"
#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"

#include <cmath>
#include <numbers>

namespace {

// Builds the brush behind the GdipCreateTexture calls, which test for shutdown before they come
// here. Null attributes take the plain pixels and a null area takes the whole image. Once the
// arguments pass, the output is null until the brush is complete, so a later failure leaves null
// there and not a stale pointer.
Status CreateTexture(GpImage *image, const GpImageAttributes *attributes, WrapMode mode, const QRectF *area,
                     GpTexture **texture)
{
    if (!image || !texture || !ValidWrap(mode))
        return InvalidParameter;
    *texture = nullptr;
    // The attributes are applied to the whole image before the area is cut out, so the area is
    // measured in pixels of the adjusted image.
    QImage pixels = attributes ? ImagePixelsAdjusted(image, attributes, ColorAdjustTypeBitmap)
                               : ImagePixelsForDrawing(image);
    if (pixels.isNull())
        return InvalidParameter;
    if (area) {
        // A fractional area grows outward to whole pixels: x 0.5 with width 2 spans 0.5 to 2.5 and
        // becomes the three pixels from 0 to 3.
        const QRect r = area->toAlignedRect();
        // An area that sticks out of the image is refused, not clipped. Without the test,
        // QImage::copy would pad the part outside.
        if (r.width() <= 0 || r.height() <= 0 || !pixels.rect().contains(r))
            return OutOfMemory;
        pixels = pixels.copy(r);
    }
    auto brush = std::make_unique<GpBrush>();
    brush->type = BrushTypeTextureFill;
    // This is the format MirroredTile builds its tiles in, so texture and tile hold their pixels
    // alike.
    brush->texture = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    brush->wrapMode = mode;
    // The tile is derived from texture and wrap mode. Code that changes either one must rebuild
    // it, as GdipSetTextureWrapMode does.
    brush->textureTile = gdip::MirroredTile(brush->texture, mode);
    *texture = brush.release();
    return Ok;
}

// Runs fn only on a texture brush. The brush kinds share one struct, so the type tag is all that
// keeps a solid or hatch brush out of the texture calls.
template <typename Fn>
Status OnTexture(GpTexture *brush, Fn fn)
{
    if (!brush || brush->type != BrushTypeTextureFill)
        return InvalidParameter;
    return fn(*brush);
}

} // namespace

namespace gdip {

// The tile that repeats for a wrap mode: the flip modes repeat the texture next to its
// mirror image.
QImage MirroredTile(const QImage &texture, WrapMode mode)
{
    const bool flipX = mode == WrapModeTileFlipX || mode == WrapModeTileFlipXY;
    const bool flipY = mode == WrapModeTileFlipY || mode == WrapModeTileFlipXY;
    // QImage shares its pixels between copies, so the modes without a flip cost no second image.
    if (!flipX && !flipY)
        return texture;
    const int w = texture.width();
    const int h = texture.height();
    // Each flipped axis doubles: a 10 by 6 texture becomes 20 by 6 for FlipX and 20 by 12 for
    // FlipXY.
    QImage tile(flipX ? 2 * w : w, flipY ? 2 * h : h, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    // Source mode copies alpha as it stands, so a half transparent pixel lands in the tile
    // unchanged and is not blended with what lies below.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, texture);
    if (flipX)
        p.drawImage(w, 0, texture.mirrored(true, false));
    if (flipY)
        p.drawImage(0, h, texture.mirrored(false, true));
    // The fourth quarter is mirrored both ways, so it matches its neighbours along both inner
    // seams and, when the tile repeats, along the outer ones too.
    if (flipX && flipY)
        p.drawImage(w, h, texture.mirrored(true, true));
    return tile;
}

// ARGB has the same layout as QRgb. fromRgba keeps the alpha byte, which the QColor constructor
// taking a QRgb would drop.
QColor ToQColor(ARGB color)
{
    return QColor::fromRgba(color);
}

// rgba() carries the alpha along, where rgb() would report the colour as opaque.
ARGB FromQColor(const QColor &color)
{
    return color.rgba();
}

} // namespace gdip

namespace gdip {

// Pen and brush transforms share these: they reject a matrix that cannot be inverted, as
// GDI+ does.
Status SetTransformFrom(QTransform &target, const GpMatrix *matrix)
{
    if (!matrix)
        return InvalidParameter;
    const QTransform t = gdip::ToQTransform(*matrix);
    if (!t.isInvertible())
        return InvalidParameter;
    // The target is written only after both tests, so a refused matrix leaves the old transform in
    // place.
    target = t;
    return Ok;
}

Status MultiplyTransformBy(QTransform &target, const GpMatrix *matrix, MatrixOrder order)
{
    if (!matrix || !gdip::ValidOrder(order))
        return InvalidParameter;
    const QTransform t = gdip::ToQTransform(*matrix);
    if (!t.isInvertible())
        return InvalidParameter;
    // In Qt the left factor of a product is applied first. With a target that scales by 2 and a
    // matrix that moves by 10, appending sends x = 1 to 12, and prepending sends it to 22.
    target = order == MatrixOrderAppend ? target * t : t * target;
    return Ok;
}

// Works like MultiplyTransformBy for an operation the caller has built itself, and tests only the
// order.
Status ApplyTransformOp(QTransform &target, const QTransform &op, MatrixOrder order)
{
    if (!gdip::ValidOrder(order))
        return InvalidParameter;
    target = order == MatrixOrderAppend ? target * op : op * target;
    return Ok;
}

// Takes degrees. At 90 the point (1, 0) goes to (0, 1), which is clockwise on a surface whose y
// axis points down.
QTransform RotationOf(REAL angle)
{
    const double r = angle * std::numbers::pi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return QTransform(c, s, -s, c, 0, 0);
}

} // namespace gdip

using namespace gdip;

extern "C" {

// One copy serves each kind of brush, since they are one struct. The caller owns the clone and
// frees it with GdipDeleteBrush.
Status GdipCloneBrush(GpBrush *brush, GpBrush **cloneBrush)
{
    if (!brush || !cloneBrush)
        return InvalidParameter;
    *cloneBrush = new (std::nothrow) GpBrush(*brush);
    return *cloneBrush ? Ok : OutOfMemory;
}

// There is no shutdown test here, unlike in the create calls, so a brush can still be freed after
// shutdown.
Status GdipDeleteBrush(GpBrush *brush)
{
    if (!brush)
        return InvalidParameter;
    delete brush;
    return Ok;
}

Status GdipGetBrushType(GpBrush *brush, GpBrushType *type)
{
    if (!brush || !type)
        return InvalidParameter;
    *type = brush->type;
    return Ok;
}

// No type is set, so this relies on a new GpBrush starting out as BrushTypeSolidColor, the type
// the two colour calls below insist on.
Status GdipCreateSolidFill(ARGB color, GpSolidFill **brush)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!brush)
        return InvalidParameter;
    *brush = new (std::nothrow) GpBrush;
    if (!*brush)
        return OutOfMemory;
    (*brush)->color = color;
    return Ok;
}

Status GdipSetSolidFillColor(GpSolidFill *brush, ARGB color)
{
    if (!brush || brush->type != BrushTypeSolidColor)
        return InvalidParameter;
    brush->color = color;
    return Ok;
}

Status GdipGetSolidFillColor(GpSolidFill *brush, ARGB *color)
{
    if (!brush || !color || brush->type != BrushTypeSolidColor)
        return InvalidParameter;
    *color = brush->color;
    return Ok;
}

Status GdipCreateHatchBrush(GpHatchStyle hatchstyle, ARGB forecol, ARGB backcol, GpHatch **brush)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!brush || hatchstyle < HatchStyleMin || hatchstyle > HatchStyleMax)
        return InvalidParameter;
    auto hatch = std::make_unique<GpBrush>();
    hatch->type = BrushTypeHatchFill;
    hatch->hatchStyle = hatchstyle;
    hatch->color = forecol;
    hatch->backColor = backcol;
    // The colours are baked into the tile. GdipSetSolidFillColor refuses hatch brushes, so it
    // cannot change the colour behind the tile's back.
    hatch->hatchTile = gdip::HatchTile(hatchstyle, forecol, backcol);
    *brush = hatch.release();
    return Ok;
}

Status GdipGetHatchStyle(GpHatch *brush, GpHatchStyle *hatchstyle)
{
    if (!brush || !hatchstyle || brush->type != BrushTypeHatchFill)
        return InvalidParameter;
    *hatchstyle = brush->hatchStyle;
    return Ok;
}

// The foreground lives in the same field as the colour of a solid fill, so the type test is what
// tells the two apart.
Status GdipGetHatchForegroundColor(GpHatch *brush, ARGB *forecol)
{
    if (!brush || !forecol || brush->type != BrushTypeHatchFill)
        return InvalidParameter;
    *forecol = brush->color;
    return Ok;
}

Status GdipGetHatchBackgroundColor(GpHatch *brush, ARGB *backcol)
{
    if (!brush || !backcol || brush->type != BrushTypeHatchFill)
        return InvalidParameter;
    *backcol = brush->backColor;
    return Ok;
}

Status GdipCreateTexture(GpImage *image, GpWrapMode wrapmode, GpTexture **texture)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    return CreateTexture(image, nullptr, wrapmode, nullptr, texture);
}

Status GdipCreateTexture2(GpImage *image, GpWrapMode wrapmode, REAL x, REAL y, REAL width, REAL height,
                          GpTexture **texture)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    const QRectF area(x, y, width, height);
    return CreateTexture(image, nullptr, wrapmode, &area, texture);
}

Status GdipCreateTexture2I(GpImage *image, GpWrapMode wrapmode, INT x, INT y, INT width, INT height,
                           GpTexture **texture)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    const QRectF area(x, y, width, height);
    return CreateTexture(image, nullptr, wrapmode, &area, texture);
}

// No wrap mode is passed in, so the brush starts with WrapModeTile; GdipSetTextureWrapMode can
// change it later.
Status GdipCreateTextureIA(GpImage *image, const GpImageAttributes *imageAttributes, REAL x, REAL y,
                           REAL width, REAL height, GpTexture **texture)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    const QRectF area(x, y, width, height);
    return CreateTexture(image, imageAttributes, WrapModeTile, &area, texture);
}

Status GdipCreateTextureIAI(GpImage *image, const GpImageAttributes *imageAttributes, INT x, INT y,
                            INT width, INT height, GpTexture **texture)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    const QRectF area(x, y, width, height);
    return CreateTexture(image, imageAttributes, WrapModeTile, &area, texture);
}

// The matrix is tested before OnTexture because the lambda writes straight through it.
Status GdipGetTextureTransform(GpTexture *brush, GpMatrix *matrix)
{
    if (!matrix)
        return InvalidParameter;
    return OnTexture(brush, [&](GpBrush &b) {
        gdip::FromQTransform(b.transform, *matrix);
        return Ok;
    });
}

// A null matrix is refused inside SetTransformFrom, after the brush itself has been checked.
Status GdipSetTextureTransform(GpTexture *brush, const GpMatrix *matrix)
{
    return OnTexture(brush, [&](GpBrush &b) { return SetTransformFrom(b.transform, matrix); });
}

Status GdipResetTextureTransform(GpTexture *brush)
{
    return OnTexture(brush, [&](GpBrush &b) {
        b.transform.reset();
        return Ok;
    });
}

Status GdipMultiplyTextureTransform(GpTexture *brush, const GpMatrix *matrix, GpMatrixOrder order)
{
    return OnTexture(brush, [&](GpBrush &b) { return MultiplyTransformBy(b.transform, matrix, order); });
}

Status GdipTranslateTextureTransform(GpTexture *brush, REAL dx, REAL dy, GpMatrixOrder order)
{
    return OnTexture(brush,
                     [&](GpBrush &b) { return ApplyTransformOp(b.transform, QTransform::fromTranslate(dx, dy), order); });
}

Status GdipScaleTextureTransform(GpTexture *brush, REAL sx, REAL sy, GpMatrixOrder order)
{
    return OnTexture(brush, [&](GpBrush &b) { return ApplyTransformOp(b.transform, QTransform::fromScale(sx, sy), order); });
}

Status GdipRotateTextureTransform(GpTexture *brush, REAL angle, GpMatrixOrder order)
{
    return OnTexture(brush, [&](GpBrush &b) { return ApplyTransformOp(b.transform, RotationOf(angle), order); });
}

Status GdipSetTextureWrapMode(GpTexture *brush, GpWrapMode wrapmode)
{
    if (!ValidWrap(wrapmode))
        return InvalidParameter;
    return OnTexture(brush, [&](GpBrush &b) {
        b.wrapMode = wrapmode;
        // The tile is rebuilt from the untouched texture, not from the old tile, so repeated
        // changes do not add up: a texture 10 wide gives 20 under FlipX and 10 again under Tile.
        b.textureTile = gdip::MirroredTile(b.texture, wrapmode);
        return Ok;
    });
}

Status GdipGetTextureWrapMode(GpTexture *brush, GpWrapMode *wrapmode)
{
    if (!wrapmode)
        return InvalidParameter;
    return OnTexture(brush, [&](GpBrush &b) {
        *wrapmode = b.wrapMode;
        return Ok;
    });
}

// Hands out the texture itself, without the mirrored copies of the tile, as a new image separate
// from the brush.
Status GdipGetTextureImage(GpTexture *brush, GpImage **image)
{
    if (!image)
        return InvalidParameter;
    return OnTexture(brush, [&](GpBrush &b) {
        *image = NewBitmapFromQImage(b.texture, PixelFormat32bppARGB);
        return *image ? Ok : OutOfMemory;
    });
}

} // extern "C"

#include "GdiPlusFlatGraphics.h"
#include "GdiPlusGraphicsImpl.h"

extern "C" Status GdipCreateFromPaintDevice(QPaintDevice *device, QPainter *painter, GpGraphics **graphics)
{
    if (!graphics)
        return InvalidParameter;
    *graphics = nullptr;
    if (!device)
        return InvalidParameter;
    *graphics = gdip::NewGraphicsOnDevice(device, painter);
    return *graphics ? Ok : GenericError;
}

extern "C" Status GdipGetWorldToDevice(GpGraphics *graphics, QTransform *transform)
{
    if (!graphics || !transform)
        return InvalidParameter;
    *transform = gdip::WorldToDevice(*graphics);
    return Ok;
}

extern "C" Status GdipSetWorldToDevice(GpGraphics *graphics, const QTransform *transform)
{
    if (!graphics || !transform || !transform->isInvertible())
        return InvalidParameter;
    // World to device is the world transform followed by the containers and the page.
    bool invertible = false;
    const QTransform toDevice = gdip::WorldToDevice(*graphics).inverted(&invertible);
    if (!invertible)
        return InvalidParameter;
    graphics->state.world = *transform * toDevice * graphics->state.world;
    return Ok;
}

extern "C" Status GdipDrawImageOnDevice(GpGraphics *graphics, const QImage *image, INT x, INT y)
{
    if (!graphics || !image)
        return InvalidParameter;
    QPainter *p = gdip::PreparePainter(*graphics);
    if (!p)
        return Ok;
    // The clip was set in device pixels; only the drawing transform is left aside.
    p->setTransform(QTransform());
    p->drawImage(QPoint(x, y), *image);
    return Ok;
}

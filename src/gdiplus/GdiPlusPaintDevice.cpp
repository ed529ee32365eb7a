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

#include "GdiPlusDrawingRows.h"

#include "GdiPlusImageImpl.h"

#include <QPaintEngine>
#include <QRegion>

extern "C" {

Status GdipBitmapSetDrawingRows(GpBitmap *bitmap, INT top, INT height)
{
    if (!bitmap || bitmap->Type != ImageTypeBitmap || bitmap->Pixels.isNull() || top < 0 || height < 0 ||
        int64_t(top) + height > bitmap->Pixels.height())
        return InvalidParameter;
    QPaintEngine *engine = bitmap->Pixels.paintEngine();
    if (!engine)
        return InvalidParameter;
    if (bitmap->Lock.Active || engine->isActive())
        return WrongState;
    const int w = bitmap->Pixels.width();
    const int h = bitmap->Pixels.height();
    // The raster engine's system clip bounds what any clip may reach. Its two corner pixels keep
    // the device rectangle the whole picture, so that paths are prepared for the rasterizer as
    // without the limit: a device rectangle of the rows alone has large paths cut beforehand.
    QRegion rows;
    if (height > 0)
        rows = QRegion(0, top, w, height) | QRegion(0, 0, 1, 1) | QRegion(w - 1, h - 1, 1, 1);
    engine->setSystemClip(rows);
    return Ok;
}

} // extern "C"

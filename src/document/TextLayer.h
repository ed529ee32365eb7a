#pragma once

// The painted text of a field, kept at the screen's scale. Stroking glowing outlines again on
// every repaint is what makes a large layout of such texts slow; the layer is painted once and
// put back while only the field's place on the screen changes.

#include "MyGDIPAPI.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QTransform>

#include <functional>

class TMyGraphics;

class TTextLayer
{
public:
    // Paints Render through the layer: again when Key, the scale or the turn of the graphics
    // changed, else the kept pixels moved by the whole device pixels nearest the field's move.
    // Render draws within Bounds (field coordinates, turned by -Angle degrees about the field's
    // centre). False when the layer would be too large: the caller then paints directly.
    bool Paint(TMyGraphics &Graphics, const QByteArray &Key, const TGPRectF &Bounds, float Angle,
               const std::function<void(TMyGraphics &)> &Render);
    void Clear();
    bool Empty() const { return FImage.isNull(); }

private:
    bool Render(TMyGraphics &Graphics, const QTransform &ToDevice, const TGPRectF &Bounds, float Angle,
                const std::function<void(TMyGraphics &)> &Render);

    QImage FImage;
    QByteArray FKey;
    // World to device without its translation, when the layer was painted.
    QTransform FTurn;
    // Where the field's centre fell on the device then, and the layer's top-left pixel.
    QPointF FOrigin;
    QPoint FTopLeft;
};

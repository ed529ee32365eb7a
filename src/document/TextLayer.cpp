#include "TextLayer.h"

#include "GdiPStuff.h"

#include <QRect>
#include <QRectF>

#include <cmath>
#include <utility>

namespace {

// About four megabytes; a larger text is painted directly.
constexpr qint64 MaxLayerPixels = qint64(1) << 20;

QTransform Turn(const QTransform &ToDevice)
{
    return QTransform(ToDevice.m11(), ToDevice.m12(), ToDevice.m21(), ToDevice.m22(), 0, 0);
}

// The device pixels Bounds covers, turned either way (the field's turn is applied inside the
// paint), with room for the soft edge.
QRect DeviceBounds(const QTransform &ToDevice, const TGPRectF &Bounds, float Angle)
{
    const QRectF r(Bounds.X, Bounds.Y, Bounds.Width, Bounds.Height);
    QRectF all;
    for (const double a : {double(Angle), -double(Angle)}) {
        QTransform t;
        t.rotate(a);
        all |= (t * ToDevice).mapRect(r);
    }
    // Far off the device (or not a number): no layer.
    constexpr double Reach = 1 << 24;
    if (!(std::fabs(all.left()) < Reach && std::fabs(all.top()) < Reach && std::fabs(all.right()) < Reach &&
          std::fabs(all.bottom()) < Reach))
        return QRect();
    const int left = static_cast<int>(std::floor(all.left())) - 2;
    const int top = static_cast<int>(std::floor(all.top())) - 2;
    const int right = static_cast<int>(std::ceil(all.right())) + 2;
    const int bottom = static_cast<int>(std::ceil(all.bottom())) + 2;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

bool TTextLayer::Paint(TMyGraphics &Graphics, const QByteArray &Key, const TGPRectF &Bounds, float Angle,
                       const std::function<void(TMyGraphics &)> &RenderText)
{
    if (Graphics.GetCompositingMode() != CompositingModeSourceOver)
        return false;
    const QTransform toDevice = Graphics.GetWorldToDevice();
    if (FImage.isNull() || Key != FKey || Turn(toDevice) != FTurn) {
        Clear();
        if (!Render(Graphics, toDevice, Bounds, Angle, RenderText))
            return false;
        FKey = Key;
    }
    const QPointF move = toDevice.map(QPointF()) - FOrigin;
    Graphics.DrawImageOnDevice(FImage, FTopLeft.x() + static_cast<int>(std::lround(move.x())),
                               FTopLeft.y() + static_cast<int>(std::lround(move.y())));
    return true;
}

void TTextLayer::Clear()
{
    FImage = QImage();
    FKey.clear();
}

bool TTextLayer::Render(TMyGraphics &Graphics, const QTransform &ToDevice, const TGPRectF &Bounds,
                        float Angle, const std::function<void(TMyGraphics &)> &RenderText)
{
    const QRect r = DeviceBounds(ToDevice, Bounds, Angle);
    if (r.isEmpty() || qint64(r.width()) * r.height() > MaxLayerPixels)
        return false;
    QImage image(r.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        TMyGraphics layer(&image, false, true);
        layer.SetFaktor(Graphics.Faktor());
        layer.SetSmoothingMode(Graphics.GetSmoothingMode());
        layer.SetTextRenderingHint(Graphics.GetTextRenderingHint());
        layer.SetPixelOffsetMode(Graphics.GetPixelOffsetMode());
        layer.SetCompositingQuality(Graphics.GetCompositingQuality());
        layer.SetInterpolationMode(Graphics.GetInterpolationMode());
        // The same mapping, moved by whole pixels: the layer's pixels are the device's.
        if (layer.SetWorldToDevice(ToDevice * QTransform::fromTranslate(-r.x(), -r.y())) != Ok)
            return false;
        RenderText(layer);
    }
    FImage = std::move(image);
    FTurn = Turn(ToDevice);
    FOrigin = ToDevice.map(QPointF());
    FTopLeft = r.topLeft();
    return true;
}

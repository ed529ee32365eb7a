/*
 * Keeps the layers as images of the paint box's size, lets the owner's callbacks paint into them,
 * and merges them whenever the surface is painted. The repaint methods rerun the callbacks of the
 * layers concerned and then request a paint, which leads through PaintBoxPaint to Compose. Sizes
 * set by the owner are kept unscaled and multiplied by the scale for the base class; mouse
 * positions are divided by it on their way in.
 */
#include "GPEditBox.h"

#include "Basics.h"

#include <QPainter>

namespace {

// The layers' neutral colours: Compose skips white in the object layer, and black combined by
// exclusive-or changes nothing.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// A layer of the new size, keeping what the old one had where both overlap.
QImage Resized(const QImage &Old, const QSize &Size, QRgb Fill)
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Fill);
    if (!Old.isNull()) {
        QPainter p(&image);
        p.drawImage(0, 0, Old);
    }
    return image;
}

} // namespace

TGPEditBox::TGPEditBox(QWidget *Parent) : TZovScrollingPaintBox(Parent)
{
    FSetScrollWidth = PaintBox()->width();
    FSetScrollHeight = PaintBox()->height();
    FOutRect = QRect(0, 0, FSetScrollWidth, FSetScrollHeight);
    // Creates the layers. A virtual call made while the base class is being constructed would not
    // reach this override.
    ScrollSizeChanged();
}

int TGPEditBox::Zoom() const
{
    return RoundHalfEven(double(FScale) * 100.0);
}

void TGPEditBox::SetZoom(int Z)
{
    if (Z <= 0 || Z == Zoom())
        return;
    FScale = float(Z) / 100.0f;
    if (OnZooming)
        OnZooming(this, FScale);
    // Computed from the unscaled sizes, so rounding does not add up: a width of 101 is rounded at
    // 50%, yet 100% gives 101 again.
    SetScrollSize(RoundHalfEven(FSetScrollWidth * double(FScale)),
                  RoundHalfEven(FSetScrollHeight * double(FScale)));
    RepaintAll();
}

void TGPEditBox::UpdateOutRect()
{
    // The paint box measured in the owner's units: 400 pixels at 200% are 200.
    FOutRect = QRect(0, 0, RoundHalfEven(PaintBox()->width() / double(FScale)),
                     RoundHalfEven(PaintBox()->height() / double(FScale)));
}

void TGPEditBox::SetScrollWidth(int Value)
{
    if (Value == ScrollWidth())
        return;
    FSetScrollWidth = Value;
    TZovScrollingPaintBox::SetScrollWidth(RoundHalfEven(Value * double(FScale)));
    UpdateOutRect();
}

void TGPEditBox::SetScrollHeight(int Value)
{
    if (Value == ScrollHeight())
        return;
    FSetScrollHeight = Value;
    TZovScrollingPaintBox::SetScrollHeight(RoundHalfEven(Value * double(FScale)));
    UpdateOutRect();
}

void TGPEditBox::SetUseBackground(bool V)
{
    if (V == FUseBackground)
        return;
    FUseBackground = V;
    // The new layer stays white until RepaintAll or RepaintBkGrd has the owner paint it.
    if (V)
        FBackground = Resized(QImage(), FObjectBmp.size(), White);
    else
        FBackground.reset();
}

void TGPEditBox::ScrollSizeChanged()
{
    // The layers change size together. No callback runs here, so an area gained stays neutral
    // until the next repaint of that layer.
    const QSize size = PaintBox()->size();
    FPaintBmp = Resized(FPaintBmp, size, White);
    FObjectBmp = Resized(FObjectBmp, size, White);
    FSelectBmp = Resized(FSelectBmp, size, Black);
    if (FBackground)
        FBackground = Resized(*FBackground, size, White);
}

// The layer is not cleared first: a callback paints over its earlier picture and must erase what
// should go. Without a callback the layer stays as it is.
void TGPEditBox::PaintLayer(QImage &Layer, const TGPEditBoxPaint &Event)
{
    if (!Event)
        return;
    QPainter p(&Layer);
    Event(this, p, FOutRect, FScale);
}

void TGPEditBox::RepaintAll()
{
    if (FBackground)
        PaintLayer(*FBackground, OnPaintBkGrd);
    PaintLayer(FObjectBmp, OnPaintObjs);
    PaintLayer(FSelectBmp, OnPaintWork);
    PaintBox()->update();
}

void TGPEditBox::RepaintBkGrd()
{
    if (!FBackground)
        return;
    PaintLayer(*FBackground, OnPaintBkGrd);
    PaintBox()->update();
}

void TGPEditBox::RepaintObjs()
{
    PaintLayer(FObjectBmp, OnPaintObjs);
    PaintLayer(FSelectBmp, OnPaintWork);
    PaintBox()->update();
}

void TGPEditBox::RepaintWork()
{
    // Leaves the object layer alone, so moving a frame does not make the owner draw the objects
    // again.
    PaintLayer(FSelectBmp, OnPaintWork);
    PaintBox()->update();
}

void TGPEditBox::Compose()
{
    // Without a background the buffer starts white, so nothing of an earlier picture stays.
    if (FBackground)
        FPaintBmp = FBackground->copy();
    else
        FPaintBmp.fill(White);
    const int w = std::min(FPaintBmp.width(), FObjectBmp.width());
    const int h = std::min(FPaintBmp.height(), FObjectBmp.height());
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(FObjectBmp.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(FPaintBmp.scanLine(y));
        // The mask drops the unused top byte. Pure white lets the background through, while
        // 0xFFFFFE already covers it.
        for (int x = 0; x < w; ++x)
            if ((src[x] & 0xFFFFFF) != 0xFFFFFF)
                dst[x] = src[x];
    }
    QPainter p(&FPaintBmp);
    // White in the work layer inverts what lies below (0x00FF00 becomes 0xFF00FF), so frames show
    // on light and dark areas.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(0, 0, FSelectBmp);
}

void TGPEditBox::PaintBoxPaint(QPainter &Canvas)
{
    Compose();
    Canvas.drawImage(0, 0, FPaintBmp);
}

int TGPEditBox::Unscaled(int V) const
{
    // At 200% a click at 300 reaches the owner as 150. The scale is never 0, because SetZoom
    // refuses such values.
    return RoundHalfEven(V / double(FScale));
}

void TGPEditBox::PaintBoxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TZovScrollingPaintBox::PaintBoxMouseDown(Button, Shift, Unscaled(X), Unscaled(Y));
}

void TGPEditBox::PaintBoxMouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    TZovScrollingPaintBox::PaintBoxMouseMove(Shift, Unscaled(X), Unscaled(Y));
}

void TGPEditBox::PaintBoxMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TZovScrollingPaintBox::PaintBoxMouseUp(Button, Shift, Unscaled(X), Unscaled(Y));
}

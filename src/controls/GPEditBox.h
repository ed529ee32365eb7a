#pragma once

#include "ZovScrollingPaintBox.h"

#include <QImage>

#include <functional>
#include <optional>

// A zoomable editing surface composed of layers the owner paints: an optional background, the
// objects (white leaves what lies below) and a work layer for frames and handles combined by
// exclusive-or. Owners see unscaled coordinates only.
class TGPEditBox : public TZovScrollingPaintBox
{
    Q_OBJECT

public:
    using TGPEditBoxPaint =
        std::function<void(TGPEditBox *Sender, QPainter &Canvas, const QRect &OutRect, float Scale)>;
    using TGPEditBoxZooming = std::function<void(TGPEditBox *Sender, float Scale)>;

    explicit TGPEditBox(QWidget *Parent = nullptr);

    int Zoom() const;
    // Percent; 0 or less is refused, since positions are divided by the scale.
    void SetZoom(int Z);
    float Scale() const { return FScale; }
    bool UseBackground() const { return FUseBackground; }
    void SetUseBackground(bool V);
    void SetScrollHeight(int Value) override;
    void SetScrollWidth(int Value) override;
    QRect OutRect() const { return FOutRect; }

    void RepaintAll();
    void RepaintBkGrd();
    void RepaintObjs();
    void RepaintWork();

    // The composed picture as the surface shows it.
    const QImage &PaintBmp() const { return FPaintBmp; }

    TGPEditBoxPaint OnPaintBkGrd;
    TGPEditBoxPaint OnPaintObjs;
    TGPEditBoxPaint OnPaintWork;
    TGPEditBoxZooming OnZooming;

protected:
    void PaintBoxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void PaintBoxMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    void PaintBoxMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void PaintBoxPaint(QPainter &Canvas) override;
    void ScrollSizeChanged() override;

private:
    void PaintLayer(QImage &Layer, const TGPEditBoxPaint &Event);
    void Compose();
    void UpdateOutRect();
    int Unscaled(int V) const;

    bool FUseBackground = false;
    std::optional<QImage> FBackground;
    QImage FObjectBmp;
    QImage FSelectBmp;
    QImage FPaintBmp;
    float FScale = 1.0f;
    int FSetScrollHeight = 0;
    int FSetScrollWidth = 0;
    QRect FOutRect;
};

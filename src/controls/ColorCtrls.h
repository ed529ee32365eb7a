#pragma once

#include "ZovPanel.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class TGPBitmap;
class TGPGraphics;
class TGPGraphicsPath;
class TColorControl;

using TOnColorChanged = std::function<void(TColorControl *Sender)>;

// The surface all colour controls draw on and take the mouse from; it hands everything to its owner.
class TColorPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TColorPaintBox(TColorControl *Owner);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    TColorControl *FOwner;
};

// One colour held as ARGB, hue/saturation/value and red/green/blue. The setters never fire
// OnColorChanged; only changes made with the mouse do.
class TColorControl : public TZovPanel
{
    Q_OBJECT

public:
    explicit TColorControl(QWidget *Parent = nullptr);
    ~TColorControl() override;

    ARGB GPColor() const { return FGPColor; }
    void SetGPColor(ARGB V);
    int32_t Hue() const { return FHue; }
    void SetHue(int32_t V);
    uint8_t Saturation() const { return FSaturation; }
    void SetSaturation(int32_t V);
    uint8_t Value() const { return FValue; }
    void SetValue(int32_t V);
    uint8_t Red() const { return FRed; }
    void SetRed(uint8_t V);
    uint8_t Green() const { return FGreen; }
    void SetGreen(uint8_t V);
    uint8_t Blue() const { return FBlue; }
    void SetBlue(uint8_t V);

    QWidget *PaintBox() const { return FPaintBox; }

    TOnColorChanged OnColorChanged;
    std::function<void(QMouseEvent *)> OnMouseDown;
    std::function<void(QMouseEvent *)> OnMouseMove;
    std::function<void(QMouseEvent *)> OnMouseUp;

protected:
    friend class TColorPaintBox;

    virtual void BuildBuffer() = 0;
    virtual int32_t GetMaxValue() const { return 100; }
    virtual void UpdateView() = 0;
    virtual void PaintBoxMouseDown(QMouseEvent *Event) = 0;
    virtual void PaintBoxMouseMove(QMouseEvent *Event) = 0;
    virtual void PaintBoxMouseUp(QMouseEvent *Event) = 0;
    virtual void PaintBoxPaint(QPainter &Canvas) = 0;
    // Any resize makes the cached pictures stale.
    virtual void FreeBitmaps();

    void DoColorChanged();
    // Colour, channels and view from hue, saturation and value as they stand.
    void ColorFromHSV();
    void ChannelsFromColor();
    void resizeEvent(QResizeEvent *Event) override;
    void PlacePaintBox();

    TColorPaintBox *FPaintBox;
    std::unique_ptr<TGPBitmap> FBmpBuffer;
    ARGB FGPColor = 0xFFFF0000;
    int32_t FHue = 0;
    uint8_t FSaturation = 100;
    uint8_t FValue = 100;
    uint8_t FRed = 255;
    uint8_t FGreen = 0;
    uint8_t FBlue = 0;
};

// A hue ring with a saturation/value triangle inside; hue h lies at angle -h (90 straight up).
class TColorCircle : public TColorControl
{
    Q_OBJECT

public:
    explicit TColorCircle(QWidget *Parent = nullptr);
    ~TColorCircle() override;

    // Marker position in the frame of hue 0, in paint box coordinates.
    TGPPointF TrianglePos() const { return FTrianglePos; }
    TGPPointF Center() const { return FCenter; }
    float InnenRadius() const { return FInnenRadius; }

protected:
    void BuildBuffer() override;
    void UpdateView() override;
    void PaintBoxMouseDown(QMouseEvent *Event) override;
    void PaintBoxMouseMove(QMouseEvent *Event) override;
    void PaintBoxMouseUp(QMouseEvent *Event) override;
    void PaintBoxPaint(QPainter &Canvas) override;
    void FreeBitmaps() override;

private:
    void BuildCircleBitmap();
    void UpdateGeometry();
    void UpdateTrianglePos();
    void DrawTriangle(TGPGraphics &G);
    void DrawMarker(TGPGraphics &G);
    void PickFromTriangle(float X, float Y);
    // The vertices in the frame of hue 0: hue, white and black.
    void Vertices(TGPPointF &H, TGPPointF &W, TGPPointF &K) const;
    bool HasTriangle() const;

    std::unique_ptr<TGPBitmap> FBmpCircle;
    float FInnenRadius = 0;
    TGPPointF FCenter{0, 0};
    TGPPointF FTrianglePos{0, 0};
    std::unique_ptr<TGPGraphicsPath> FCirclePath;
    std::unique_ptr<TGPGraphicsPath> FTrianglePath;
    bool FMouseInCircle = false;
    bool FMouseInTriangle = false;
};

enum TColorSliderType : uint8_t { cstHue, cstSaturation, cstValue, cstRed, cstGreen, cstBlue, cstBrightness };

// A horizontal scale of one channel with a pointer above it.
class TColorSlider : public TColorControl
{
    Q_OBJECT

public:
    explicit TColorSlider(QWidget *Parent = nullptr);
    ~TColorSlider() override;

    TColorSliderType SliderType() const { return FSliderType; }
    void SetSliderType(TColorSliderType V);
    // Where the pointer's tip stands, in paint box coordinates.
    float PointerX() const;

protected:
    void BuildBuffer() override;
    int32_t GetMaxValue() const override { return FSliderType == cstBrightness ? 200 : 100; }
    void UpdateView() override;
    void PaintBoxMouseDown(QMouseEvent *Event) override;
    void PaintBoxMouseMove(QMouseEvent *Event) override;
    void PaintBoxMouseUp(QMouseEvent *Event) override;
    void PaintBoxPaint(QPainter &Canvas) override;
    void FreeBitmaps() override;

private:
    void BuildColorsBitmap();
    void DrawScale(TGPGraphics &G, const TGPRectF &S);
    void PickFromX(int X);

    TColorSliderType FSliderType = cstHue;
    std::unique_ptr<TGPBitmap> FBmpColors;
    QRect FColorsRect;
    bool FMouseInRect = false;
};

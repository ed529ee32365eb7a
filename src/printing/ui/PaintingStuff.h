#pragma once

// What the layout window shows while the user edits: the normal picture, the picture while the
// selection is moved or sized, while a guide line is moved, and while a text path or text
// rectangle is edited. Reads the editor's current state from globals and owns only its pictures.
//
// The pictures are cached in device pixels of the layout window's page buffer: each covers the
// visible part of the sheet (VisiblePixels) and is drawn through the window transform, which maps
// layout units (0.1 mm, counted from the layout window's origin) to its pixels. Main thread only.

#include "SnapTypes.h"

#include <QRect>
#include <QSize>
#include <QTransform>
#include <QtGlobal>

#include <cstdint>
#include <memory>

class QPainter;
class TGPBitmap;
class TGPPen;
class TFuehrungslinien;
class TLayoutBereich;
class TLayoutWindow;
class TMyGraphics;

class TPainter
{
public:
    explicit TPainter(TLayoutWindow *LWPreview);
    virtual ~TPainter();
    TPainter(const TPainter &) = delete;
    TPainter &operator=(const TPainter &) = delete;

    // Paints the layout window in the mode in force; runs inside the window's paint handler,
    // while its canvas is open. Outside of one it asks for a repaint instead.
    void Paint(bool MouseDown);
    void StartMoving(bool Mouse);
    void StartSizing(bool Mouse);
    void StartLineMoving(bool Mouse);
    void BeginMoving();
    void BeginSizing();
    void BeginLineMoving();
    void EndMoving();
    void EndSizing();
    void EndLineMoving();
    void UpdateSizing();
    // Key is the Qt key code; Modifiers/Buttons as the event carries them. Ctrl switches moving,
    // Shift sizing, unless nothing is selected or a mouse button is held.
    void KeyDown(int Key, Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
    void KeyUp(int Key, Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);

    bool Zoomed() const { return FZoomed; }
    void SetZoomed(bool Value) { FZoomed = Value; }
    bool Moving() const { return FMoving; }
    bool Sizing() const { return FSizing; }
    bool LineMoving() const { return FLineMoving; }
    TLayoutWindow *LWPreview() const { return FLWPreview; }

    // The mode painters; also used by the derived painter.
    void PaintMoving();
    void PaintSizing();
    void PaintLineMoving();
    void PaintTextEdit(bool MouseDown);
    // Green dashed lines along the current field's edges where other fields line up with them.
    void PaintAlignLines(TMyGraphics &Graphics, int32_t Zoom);
    // An X on the current field's snap position.
    void PaintSnapPos(TMyGraphics &Graphics, int32_t Zoom);
    // A + on one of the nine points of the current field's rotated bounds; nothing for tpNone or,
    // with Bereich given, for a point outside it.
    void PaintTouchPos(TMyGraphics &Graphics, int32_t Zoom, const TLayoutBereich *Bereich,
                       TTouchPos TouchPos);

    // The cached pictures; nullptr while there is none.
    TGPBitmap *EditBGBitmap() const { return FEditBGBitmap.get(); }
    TGPBitmap *BmpBackground() const { return FBmpBackground.get(); }
    TGPBitmap *BmpForeground() const { return FBmpForeground.get(); }
    TGPBitmap *BmpGitter() const { return FBmpGitter.get(); }
    TGPBitmap *BmpLineMoving() const { return FBmpLineMoving.get(); }
    void FreeEditBGBitmap();

protected:
    virtual void PaintGitter(TMyGraphics &Graphics);
    virtual void PaintLayers(TMyGraphics &Graphics);
    virtual void PaintEditMarks(TMyGraphics &Graphics);
    virtual void AfterForeground(TMyGraphics &Graphics);
    virtual void AfterLayers(TMyGraphics &Graphics);
    virtual void BeforeForeground(TMyGraphics &Graphics);
    virtual void PaintPageBackground(TMyGraphics &Graphics);
    virtual void PaintLines(TMyGraphics &Graphics);
    virtual void AfterGitter(TMyGraphics &Graphics);
    virtual void PaintMovingFields(TMyGraphics &Graphics);
    virtual void PaintSizingFields(TMyGraphics &Graphics);
    virtual void AfterPainting();
    virtual void BeforeBackground(TMyGraphics &Graphics);
    virtual void PaintNormal();
    // Hands a pending zoom change to the zoom thread.
    virtual void PaintWorkSpace(TMyGraphics &Graphics);

    // The layout window's paint canvas; nullptr outside its paint handler.
    QPainter *Canvas() const;
    // The part of the page buffer that shows the sheet, in its pixels.
    QRect VisiblePixels() const;
    // Layout units to the pixels of a picture whose corner lies at Corner of the page buffer.
    QTransform WindowTransform(QPoint Corner) const;
    void SetWindowTransform(TMyGraphics &Graphics, QPoint Corner) const;
    // The zoom of the layout window, never below 1.
    int32_t WindowZoom() const;
    // The guide lines of the page shown; nullptr while no page is current.
    static TFuehrungslinien *AktFLinien();

    TLayoutWindow *FLWPreview = nullptr;
    bool FZoomed = false;
    bool FMoving = false;
    bool FSizing = false;
    bool FLineMoving = false;
    bool FCreateFieldBmp = false;

private:
    void FreeDragPictures();
    void BuildBackground(QRect R);
    void BuildForeground(QRect R);
    void BuildGitter(QRect R);
    void BuildLineMoving(QRect R);
    void CreateMoveBitmaps();
    void PaintDrag(bool Moving);
    void DrawCross(TMyGraphics &Graphics, int32_t Zoom, float X1, float Y1, float X2, float Y2);
    // Puts a finished picture on the canvas with its corner at Corner (buffer pixels).
    void PutOnCanvas(TGPBitmap &Bitmap, QPoint Corner);

    std::unique_ptr<TGPBitmap> FEditBGBitmap;
    std::unique_ptr<TGPBitmap> FBmpBackground;
    std::unique_ptr<TGPBitmap> FBmpForeground;
    std::unique_ptr<TGPBitmap> FBmpGitter;
    std::unique_ptr<TGPBitmap> FBmpLineMoving;
    std::unique_ptr<TGPPen> FDashPen;
    std::unique_ptr<TGPPen> FSnapPen;
    // The size and window transform the drag pictures were made for.
    QSize FDragSize;
    QTransform FDragTransform;
};

// Safe on a null painter.
void AfterScrolling(TPainter *Painter);
void AfterZooming(TPainter *Painter);
void ClearEditBGBitmap(TPainter *Painter);

// The painter of the layout window; made by the main window for its layout window.
extern std::unique_ptr<TPainter> Painter;

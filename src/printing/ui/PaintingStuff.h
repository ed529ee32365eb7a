#pragma once

// What the layout window shows while the user edits: the normal picture, the picture while the
// selection is moved or sized, while a guide line is moved, and while a text path or text
// rectangle is edited. Reads the editor's current state from globals and owns only its pictures.

#include <QtGlobal>

#include <cstdint>
#include <memory>

class TLayoutWindow;
class TMyGraphics;

class TPainter
{
public:
    explicit TPainter(TLayoutWindow *LWPreview);
    virtual ~TPainter();
    TPainter(const TPainter &) = delete;
    TPainter &operator=(const TPainter &) = delete;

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
    // Key is the Qt key code; Modifiers/Buttons as the event carries them.
    void KeyDown(int Key, Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
    void KeyUp(int Key, Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);

    bool Zoomed() const { return FZoomed; }
    void SetZoomed(bool Value) { FZoomed = Value; }
    bool Moving() const { return FMoving; }
    bool Sizing() const { return FSizing; }
    bool LineMoving() const { return FLineMoving; }

protected:
    virtual void PaintNormal() {}

    TLayoutWindow *FLWPreview = nullptr;
    bool FZoomed = false;
    bool FMoving = false;
    bool FSizing = false;
    bool FLineMoving = false;
};

// Safe on a null painter.
void AfterScrolling(TPainter *Painter);
void AfterZooming(TPainter *Painter);
void ClearEditBGBitmap(TPainter *Painter);

// The painter of the layout window; made by the main window for its layout window.
extern std::unique_ptr<TPainter> Painter;

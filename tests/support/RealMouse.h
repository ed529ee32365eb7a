#pragma once

// Mouse clicks and wheel notches on the X server through its XTEST extension, as a hand makes
// them: the pointer goes to a point of the screen and the button goes down and up there, so the
// window under it gets the events the window system gives. For the suites that run under Qt's xcb platform
// (*XcbTest).

#include "RealKeyboard.h"

#include <QPoint>

#include <cstdlib>

namespace realkeys {

class TMouse
{
public:
    TMouse() : FDisplay(XOpenDisplay(nullptr)) {}
    ~TMouse()
    {
        if (FDisplay)
            XCloseDisplay(FDisplay);
    }
    TMouse(const TMouse &) = delete;
    TMouse &operator=(const TMouse &) = delete;

    bool IsOpen() const { return FDisplay != nullptr; }
    // Global is a point of the screen; returns once the server has the events.
    void MoveTo(QPoint Global)
    {
        XTestFakeMotionEvent(FDisplay, -1, Global.x(), Global.y(), 0);
        XSync(FDisplay, 0);
    }
    void Click(QPoint Global)
    {
        MoveTo(Global);
        Button(true);
        Button(false);
    }
    // The left button alone, where the pointer is: a drag is Button(true), MoveTo …, Button(false).
    void Button(bool Down)
    {
        XTestFakeButtonEvent(FDisplay, 1, Down ? 1 : 0, 0);
        XSync(FDisplay, 0);
    }

    // Notches of the wheel where the pointer is: positive away from the user (buttons 4, the
    // content moves down), negative towards the user (button 5).
    void Wheel(int Notches)
    {
        const unsigned button = Notches > 0 ? 4 : 5;
        for (int i = 0; i < std::abs(Notches); ++i) {
            XTestFakeButtonEvent(FDisplay, button, 1, 0);
            XTestFakeButtonEvent(FDisplay, button, 0, 0);
        }
        XSync(FDisplay, 0);
    }

private:
    Display *FDisplay;
};

} // namespace realkeys

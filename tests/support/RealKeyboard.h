#pragma once

// Keys pressed on the X server through its XTEST extension, as a keyboard presses them: they go
// to the window that holds the X input focus, so a window that opens while a key is held gets
// the key's release. For the suites that run under Qt's xcb platform (*XcbTest).

#include <QString>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Xlib's macros collide with names in Qt and GoogleTest.
#undef None
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef Bool
#undef Status
#undef Unsorted
#undef Success
#undef CursorShape
#undef Expose
#undef Always

namespace realkeys {

class TKeyboard
{
public:
    TKeyboard() : FDisplay(XOpenDisplay(nullptr)) {}
    ~TKeyboard()
    {
        if (FDisplay)
            XCloseDisplay(FDisplay);
    }
    TKeyboard(const TKeyboard &) = delete;
    TKeyboard &operator=(const TKeyboard &) = delete;

    bool IsOpen() const { return FDisplay != nullptr; }
    // Returns once the server has the event; Qt sees it when its events are next processed.
    void Key(KeySym Sym, bool Down)
    {
        XTestFakeKeyEvent(FDisplay, XKeysymToKeycode(FDisplay, Sym), Down ? 1 : 0, 0);
        XSync(FDisplay, 0);
    }
    void Click(KeySym Sym)
    {
        Key(Sym, true);
        Key(Sym, false);
    }
    // The window that holds the X input focus: the one the next key goes to.
    unsigned long FocusWindow() const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(FDisplay, &focus, &revert);
        return focus;
    }
    // Gives Window the X input focus, as a window manager gives it to the window the program
    // activates; without one the server drops a request that carries an older time than its last
    // change of the focus.
    void FocusOn(unsigned long Window)
    {
        XSetInputFocus(FDisplay, Window, RevertToParent, CurrentTime);
        XSync(FDisplay, 0);
    }
    // Digits and the German decimal comma.
    void Type(const QString &Text)
    {
        for (const QChar ch : Text)
            Click(ch == u','   ? KeySym(XK_comma)
                  : ch == u'-' ? KeySym(XK_minus)
                               : KeySym(XK_0 + ch.digitValue()));
    }

private:
    Display *FDisplay;
};

} // namespace realkeys

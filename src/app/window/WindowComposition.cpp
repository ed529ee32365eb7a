/*
 * Tells whether see-through window parts show on screen by asking up to three sources in turn. An
 * answer set through SetWindowsComposed wins; else a platform name starting with "wayland" means
 * yes; else, on "xcb", the X server is asked who owns the compositing manager's selection. Nothing
 * but the forced answer is kept, so a manager started or ended later is noticed.
 */
#include "WindowComposition.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

std::optional<bool> &Forced()
{
    static std::optional<bool> forced;
    return forced;
}

// xcb hands its replies over to be freed with free().
template <class T> using TXcbReply = std::unique_ptr<T, decltype(&std::free)>;

// The screen number of the display name ("host:0.1" names screen 1).
int ScreenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    // The dot is sought from the last colon on, so dots in the host part do not count: "a.b:0.1"
    // gives 1, while ":0" has none and gives 0.
    const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
    return dot < 0 ? 0 : display.mid(dot + 1).toInt();
}

bool X11Composed()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(ScreenNumber());
    // The 1 asks for an existing atom without creating it; XCB_NONE means the name is unknown to
    // the server, so nobody can own the selection.
    const TXcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_NONE)
        return false;
    const TXcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}

} // namespace

bool WindowsComposed()
{
    if (Forced())
        return *Forced();
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    return platform == QLatin1String("xcb") && X11Composed();
}

void SetWindowsComposed(std::optional<bool> Composed)
{
    Forced() = Composed;
}

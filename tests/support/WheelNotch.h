#pragma once

// A notch of the mouse wheel over a point of a widget, delivered as the platform delivers the
// wheel: to the widget under the point, and on up its parents until one takes it (returns true
// and leaves the event accepted). An event sent by a test reaches only its own widget, so the
// walk stands in for the platform's; giving the focus by the wheel is the window system's part
// and left out.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace wheelnotch {

// Notches > 0 turn the wheel away from the user (the content moves down). Returns the widget
// that took the notch, or nullptr when none did.
inline QWidget *Notch(QWidget *Widget, QPoint At, int Notches = -1)
{
    QWidget *target = Widget->childAt(At);
    if (!target)
        target = Widget;
    QPointF pos = target->mapFrom(Widget, At);
    const QPointF global = target->mapToGlobal(pos);
    for (QWidget *w = target; w; w = w->parentWidget()) {
        QWheelEvent wheel(pos, global, QPoint(), QPoint(0, Notches * QWheelEvent::DefaultDeltasPerStep),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setAccepted(true);
        if (QApplication::sendEvent(w, &wheel) && wheel.isAccepted())
            return w;
        if (w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
            break;
        pos += w->pos();
    }
    return nullptr;
}

// A notch over the middle of Widget.
inline QWidget *Notch(QWidget *Widget, int Notches = -1)
{
    return Notch(Widget, QPoint(Widget->width() / 2, Widget->height() / 2), Notches);
}

} // namespace wheelnotch

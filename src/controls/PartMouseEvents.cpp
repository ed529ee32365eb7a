/*
 * Forwards mouse events from the child widgets of a control to one handler, with positions
 * translated to the control. Watch() installs the object as an event filter on the innermost
 * widgets, and eventFilter() sends the handler a translated copy.
 */
#include "PartMouseEvents.h"

#include <QMouseEvent>
#include <QWidget>

TPartMouseEvents::TPartMouseEvents(QWidget *Control, std::function<void(QMouseEvent *Event)> Handler)
    : QObject(Control), FControl(Control), FHandler(std::move(Handler))
{
}

void TPartMouseEvents::Watch(QWidget *Part)
{
    // Recurses down to widgets without children. Children added to a part later are not watched
    // until Watch() runs again.
    const QList<QWidget *> children = Part->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (children.isEmpty()) {
        Part->installEventFilter(this);
        return;
    }
    for (QWidget *child : children)
        Watch(child);
}

bool TPartMouseEvents::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type type = Event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto *part = qobject_cast<QWidget *>(Watched);
    if (!part || !FHandler)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(Event);
    // mapTo() needs FControl to be an ancestor of the part.
    const QPointF at = part->mapTo(FControl, mouse->position());
    // A double click is a press to the control, as the edit's own double-click event is separate.
    QMouseEvent moved(type == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : type, at,
                      mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers(),
                      mouse->pointingDevice());
    FHandler(&moved);
    // The original event is not consumed, so the part receives it next.
    return false;
}

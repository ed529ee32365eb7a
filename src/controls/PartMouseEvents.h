#pragma once

#include <QObject>

#include <functional>

class QMouseEvent;
class QWidget;

using TMouseEvent =
    std::function<void(QObject *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

// Hands the mouse events of a control's parts (its edit, its arrow buttons) to the control, moved
// into the control's client coordinates, so that the control's mouse events fire for all of it.
// The parts still handle their events themselves.
class TPartMouseEvents : public QObject
{
public:
    // Handler gets a press, move or release event in the control's coordinates.
    TPartMouseEvents(QWidget *Control, std::function<void(QMouseEvent *Event)> Handler);
    // Watches Part, or where it has child widgets, those: they are what the mouse hits.
    void Watch(QWidget *Part);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget *FControl;
    std::function<void(QMouseEvent *Event)> FHandler;
};

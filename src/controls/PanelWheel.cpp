#include "PanelWheel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

namespace {

const char *const GuardedProperty = "ZovPanelWheelGuarded";
const char *const KeepsProperty = "ZovKeepsPanelWheel";

// The guarded panel whose content holds Control, with that panel's viewport; none when Control
// is no control of such a panel's content.
QScrollArea *PanelAround(QWidget *Control, QWidget *&Viewport)
{
    for (QWidget *w = Control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *up = w->parentWidget();
        auto *panel = up ? qobject_cast<QScrollArea *>(up->parentWidget()) : nullptr;
        if (panel && panel->viewport() == up && PanelWheelGuarded(panel)) {
            Viewport = up;
            return panel;
        }
    }
    return nullptr;
}

// The panel itself, its viewport and its bars scroll it as ever.
bool IsPartOfPanel(QWidget *Widget)
{
    QWidget *up = Widget->parentWidget();
    for (QWidget *candidate : {Widget, up, up ? up->parentWidget() : nullptr}) {
        auto *panel = qobject_cast<QScrollArea *>(candidate);
        if (panel && PanelWheelGuarded(panel) &&
            (Widget == panel || Widget == panel->viewport() || Widget == panel->verticalScrollBar() ||
             Widget == panel->horizontalScrollBar()))
            return true;
    }
    return false;
}

// The control that a wheel over Widget is for: the nearest one up to the viewport that can have
// the focus (a list box for its viewport, a drop-down box for its edit).
QWidget *WheelOwner(QWidget *Widget, QWidget *Viewport)
{
    for (QWidget *w = Widget; w && w != Viewport; w = w->parentWidget())
        if (w->focusPolicy() != Qt::NoFocus)
            return w;
    return nullptr;
}

bool TakesWheel(QWidget *Widget)
{
    if (IsPartOfPanel(Widget) || KeepsWheelInPanel(Widget))
        return true;
    QWidget *viewport = nullptr;
    if (!PanelAround(Widget, viewport))
        return true;
    QWidget *owner = WheelOwner(Widget, viewport);
    if (!owner)
        return true;
    QWidget *focus = QApplication::focusWidget();
    return owner->hasFocus() || (focus && owner->isAncestorOf(focus));
}

// The platform gives a control that takes the focus by the wheel the focus before the control
// sees the notch; inside a guarded panel such a control takes it by click and key only.
void DropWheelFocus(QWindow *Window, const QWheelEvent *Event)
{
    if (QApplication::activePopupWidget())
        return;
    QWidget *top = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == Window)
            top = w;
    QWidget *target = top ? top->childAt(Event->position().toPoint()) : nullptr;
    QWidget *viewport = nullptr;
    if (!target || IsPartOfPanel(target) || KeepsWheelInPanel(target) || !PanelAround(target, viewport))
        return;
    for (QWidget *w = target; w && w != viewport; w = w->parentWidget())
        if (w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
}

class TPanelWheelFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::Wheel)
            return false;
        if (Watched->isWindowType()) {
            DropWheelFocus(static_cast<QWindow *>(Watched), static_cast<QWheelEvent *>(Event));
            return false;
        }
        if (!Watched->isWidgetType() || TakesWheel(static_cast<QWidget *>(Watched)))
            return false;
        // Held back and left unaccepted, the notch goes on to the control's parents, up to the
        // panel.
        Event->ignore();
        return true;
    }
};

void InstallPanelWheelFilter()
{
    static QPointer<TPanelWheelFilter> filter;
    if (filter || !qApp)
        return;
    // The application owns the filter and ends it with itself.
    filter = new TPanelWheelFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace

void GuardPanelWheel(QScrollArea *Panel)
{
    if (!Panel)
        return;
    Panel->setProperty(GuardedProperty, true);
    InstallPanelWheelFilter();
}

bool PanelWheelGuarded(const QScrollArea *Panel)
{
    return Panel && Panel->property(GuardedProperty).toBool();
}

void KeepWheelInPanel(QWidget *Control)
{
    if (Control)
        Control->setProperty(KeepsProperty, true);
}

bool KeepsWheelInPanel(const QWidget *Widget)
{
    for (const QWidget *w = Widget; w && !w->isWindow(); w = w->parentWidget())
        if (w->property(KeepsProperty).toBool())
            return true;
    return false;
}

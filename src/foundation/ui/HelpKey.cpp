#include "HelpKey.h"

#include "DzvCtrl.h"
#include "ExtDlgControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

// Marks a window with the key; its value is the fallback context.
constexpr const char *HelpKeyProperty = "HelpKeyFallback";

// One filter for the application: F1 reaches the control in use first, whichever window it is in.
// A window's shortcut would not do: a dialog opened from the window counts as part of it there.
class THelpKeyFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(Event)->key() != Qt::Key_F1 ||
            !Watched->isWidgetType())
            return false;
        // A window without any topic leaves the key alone.
        const int32_t context = HelpKeyContext(static_cast<const QWidget *>(Watched));
        if (context == 0)
            return false;
        AppHelpContext(context);
        return true;
    }
};

} // namespace

void InstallHelpKeyFilter()
{
    static QPointer<QObject> filter;
    if (filter || !qApp)
        return;
    // Lives as long as the application, which owns it.
    filter = new THelpKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

int32_t HelpKeyContext(const QWidget *Control)
{
    if (!Control)
        return 0;
    const QWidget *window = Control->window();
    // The walk stops at the window: a dialog's owner has topics of its own.
    for (const QWidget *w = Control; w; w = w->parentWidget()) {
        if (const int32_t context = HelpContextOf(w))
            return context;
        if (w == window)
            break;
    }
    return window->property(HelpKeyProperty).toInt();
}

void InstallHelpKey(QWidget *Window, int32_t Fallback)
{
    if (!Window)
        return;
    Window->setProperty(HelpKeyProperty, Fallback);
    InstallHelpKeyFilter();
}

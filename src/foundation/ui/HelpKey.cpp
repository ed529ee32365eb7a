#include "HelpKey.h"

#include "DzvCtrl.h"
#include "ExtDlgControls.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

int32_t HelpKeyContext(const QWidget *Window, int32_t Fallback)
{
    if (!Window)
        return 0;
    const QWidget *w = QApplication::focusWidget();
    if (!w || w->window() != Window)
        w = Window;
    // The walk stops at the window: a dialog's owner has topics of its own.
    for (; w; w = w->parentWidget()) {
        if (const int32_t context = HelpContextOf(w))
            return context;
        if (w == Window)
            break;
    }
    return Fallback;
}

void InstallHelpKey(QWidget *Window, int32_t Fallback)
{
    if (!Window)
        return;
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), Window);
    key->setObjectName(QStringLiteral("HelpKey"));
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, Window, [Window, Fallback] {
        if (const int32_t context = HelpKeyContext(Window, Fallback))
            AppHelpContext(context);
    });
}

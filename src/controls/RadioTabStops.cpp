#include "RadioTabStops.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QPointer>

namespace {

// The checked, shown and enabled button of the exclusive group Button belongs to, when that is
// another button.
QAbstractButton *CheckedPartner(QAbstractButton *Button)
{
    if (!Button->isCheckable() || Button->isChecked())
        return nullptr;
    QList<QAbstractButton *> partners;
    if (QButtonGroup *group = Button->group()) {
        if (!group->exclusive())
            return nullptr;
        partners = group->buttons();
    } else if (Button->autoExclusive() && Button->parentWidget()) {
        for (QAbstractButton *b :
             Button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive() && !b->group())
                partners << b;
    }
    for (QAbstractButton *b : partners)
        if (b != Button && b->isCheckable() && b->isChecked() && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

class TRadioTabStopFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    // The toolkit keeps one button of a group in the focus chain, the one that last had the
    // focus; a button checked since by a click elsewhere or by the program is not it.
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::FocusIn)
            return false;
        const auto reason = static_cast<QFocusEvent *>(Event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(Watched);
        QAbstractButton *checked = button ? CheckedPartner(button) : nullptr;
        if (!checked)
            return false;
        checked->setFocus(reason);
        return true;
    }
};

QPointer<TRadioTabStopFilter> &Filter()
{
    static QPointer<TRadioTabStopFilter> filter;
    return filter;
}

} // namespace

void InstallRadioTabStops()
{
    if (Filter() || !qApp)
        return;
    // The application owns the filter and ends it with itself.
    Filter() = new TRadioTabStopFilter(qApp);
    qApp->installEventFilter(Filter());
}

void RemoveRadioTabStops()
{
    delete Filter().data();
}

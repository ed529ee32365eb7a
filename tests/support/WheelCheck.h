#pragma once

// Turns the mouse wheel over every control of a window's scrolled panels, as a user scrolls the
// panel with the pointer resting where the content moves, and lists every control whose value
// changed though it had no focus: a notch each way over each focus-taking control of each panel,
// on every page of the window. What the caller's model says (its undo steps, its current record)
// counts as a value too.

#include "LayoutCheck.h"
#include "PanelWheel.h"
#include "WheelNotch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace wheelcheck {

// A control that changed under the wheel: the control turned, and what changed.
struct TFinding
{
    QString Control;
    QString Detail;
};

// What a user set in a control, empty for a control that holds no value. Scroll bars only show
// where a view stands.
inline QString ValueOf(const QWidget *W)
{
    if (auto *box = qobject_cast<const QComboBox *>(W))
        return QStringLiteral("%1 %2").arg(box->currentIndex()).arg(box->currentText());
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(W))
        return spin->text();
    if (qobject_cast<const QScrollBar *>(W))
        return {};
    if (auto *slider = qobject_cast<const QAbstractSlider *>(W))
        return QString::number(slider->value());
    if (auto *edit = qobject_cast<const QLineEdit *>(W))
        return edit->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(W))
        return button->isCheckable() ? QString::number(button->isChecked()) : QString();
    if (auto *view = qobject_cast<const QAbstractItemView *>(W))
        return QStringLiteral("%1,%2").arg(view->currentIndex().row()).arg(view->currentIndex().column());
    if (auto *tabs = qobject_cast<const QTabBar *>(W))
        return QString::number(tabs->currentIndex());
    return {};
}

// A control's value, with the control while it lives: a turn may replace controls.
struct TValue
{
    QPointer<const QWidget> Control;
    QString Value;
};
using TValues = std::map<const QWidget *, TValue>;

// Every control's value in Window, and the model's under the null key.
inline TValues ValuesIn(QWidget *Window, const std::function<QString()> &Model)
{
    TValues values;
    for (QWidget *w : Window->findChildren<QWidget *>())
        if (w->window() == Window)
            if (QString v = ValueOf(w); !v.isEmpty())
                values[w] = {w, v};
    values[nullptr] = {nullptr, Model ? Model() : QString()};
    return values;
}

// The controls of Area's content that a user can give the focus, as they show; not those that
// keep their own wheel.
inline std::vector<QPointer<QWidget>> PanelControls(QScrollArea *Area)
{
    std::vector<QPointer<QWidget>> controls;
    if (!Area->widget())
        return controls;
    for (QWidget *w : Area->widget()->findChildren<QWidget *>())
        if (layoutcheck::Shown(w) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus &&
            w->window() == Area->window() && !KeepsWheelInPanel(w))
            controls.push_back(w);
    return controls;
}

class TWheelReport
{
public:
    // Model: the document's state as text (undo steps, current field, current record).
    explicit TWheelReport(std::function<QString()> Model = {}) : FModel(std::move(Model)) {}

    // Window on every page: each scrolled panel's controls, each turned without the focus.
    void Look(QWidget *Window, const QString &Name)
    {
        FLooked.clear();
        layoutcheck::ForEachPage(Window, true, [this, Window, &Name](QWidget *Page) {
            for (QScrollArea *area : Page->findChildren<QScrollArea *>())
                if (layoutcheck::Shown(area) && area->window() == Window)
                    LookAtPanel(Window, area, Name);
        });
        Windows << Name;
    }

    std::vector<TFinding> Findings;
    QStringList Windows;
    int Turned = 0;

private:
    void LookAtPanel(QWidget *Window, QScrollArea *Area, const QString &Name)
    {
        // A control that a turn before replaced goes with it.
        for (const QPointer<QWidget> &control : PanelControls(Area)) {
            if (!control || !FLooked.insert(control).second)
                continue;
            Area->ensureWidgetVisible(control);
            // The focus rests elsewhere: on the panel, as after a click on its free room.
            Area->setFocus();
            QWidget *focus = QApplication::focusWidget();
            if (focus && (focus == control || control->isAncestorOf(focus)))
                focus->clearFocus();
            // Each way on its own: a box in the middle of its list would come back.
            const QString path = Name + QStringLiteral(": ") + layoutcheck::PathOf(control);
            for (int notches : {-1, 1}) {
                if (!layoutcheck::Shown(control))
                    break;
                const TValues before = ValuesIn(Window, FModel);
                wheelnotch::Notch(control, notches);
                QCoreApplication::processEvents();
                Compare(before, ValuesIn(Window, FModel), path);
            }
            ++Turned;
        }
    }

    void Compare(const TValues &Before, const TValues &After, const QString &Control)
    {
        for (const auto &[key, before] : Before) {
            const auto found = After.find(key);
            const bool same = found != After.end() && found->second.Control == before.Control;
            const QString after = same ? found->second.Value : QStringLiteral("(gone)");
            if (after == before.Value)
                continue;
            const QString what = !key             ? QStringLiteral("model")
                                 : before.Control ? layoutcheck::PathOf(before.Control)
                                                  : QStringLiteral("a control replaced");
            Findings.push_back({Control, QStringLiteral("%1: %2 -> %3").arg(what, before.Value, after)});
        }
    }

    std::function<QString()> FModel;
    std::set<const QWidget *> FLooked;
};

} // namespace wheelcheck

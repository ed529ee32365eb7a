#pragma once

// Looks at a window the way a keyboard user meets it, on every page of its page controls and
// stacks: Tab and Shift+Tab, pressed from its first control, reach every shown, enabled control
// that takes the focus by the keyboard and come back round to where they started; a group of
// radio buttons is one stop, its checked button. Ctrl+Tab and Ctrl+Shift+Tab, pressed on any
// control of a page control whose tabs show, switch to its next and previous page.

#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace keycheck {

// What a control is left out of on purpose.
enum class TKeys {
    Tab,     // the Tab walks: taken out of the chain while they run
    PageKeys // Ctrl+Tab and Ctrl+Shift+Tab
};

// A control left out of a check on purpose, matched by its window's name and path
// ("TDlgFuellung: .*/DGColors"), and why.
struct TExempt
{
    TKeys Keys;
    const char *Pattern;
    const char *Why;
};

// The control's path below its window, its last four steps: enough to find it in its form.
inline QString ShortPath(const QWidget *W)
{
    const QStringList parts = layoutcheck::PathOf(W).split(u'/');
    return parts.mid(std::max<qsizetype>(0, parts.size() - 4)).join(u'/');
}

// The control that takes the focus when W is given it.
inline QWidget *FocusTarget(QWidget *W)
{
    while (W->focusProxy())
        W = W->focusProxy();
    return W;
}

// A button of a group of which one is checked at a time; the group is one stop of the chain.
inline bool IsRadio(const QWidget *W)
{
    const auto *b = qobject_cast<const QAbstractButton *>(W);
    return b && b->isCheckable() && (b->autoExclusive() || (b->group() && b->group()->exclusive()));
}

inline QObject *RadioGroupOf(QAbstractButton *B)
{
    return B->group() ? static_cast<QObject *>(B->group()) : B->parent();
}

// The page control whose pages Ctrl+Tab switches from W: the nearest one around W whose tabs
// show. One without tabs switches its pages by other choices of its window.
inline QTabWidget *PageControlOf(const QWidget *W)
{
    for (QWidget *p = W->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p); tabs && tabs->tabBar()->isVisibleTo(tabs))
            return tabs;
    return nullptr;
}

// The page Ctrl+Tab (Step 1) or Ctrl+Shift+Tab (Step -1) goes to: the next shown, enabled tab
// round the end; the current one when there is none.
inline int NextPage(const QTabWidget *Tabs, int Step)
{
    const int n = Tabs->count();
    for (int i = 1; i < n; ++i) {
        const int page = ((Tabs->currentIndex() + Step * i) % n + n) % n;
        if (Tabs->isTabVisible(page) && Tabs->isTabEnabled(page))
            return page;
    }
    return Tabs->currentIndex();
}

// The stops of Window's focus chain as its controls stand now: single controls, and the radio
// groups with their shown, enabled buttons.
struct TStops
{
    std::vector<QWidget *> Single;
    std::map<QObject *, std::vector<QAbstractButton *>> Radios;
};

inline TStops StopsOf(QWidget *Window)
{
    TStops stops;
    std::set<QWidget *> seen;
    for (QWidget *w : Window->findChildren<QWidget *>()) {
        if (!layoutcheck::Shown(w) || w->window() != Window || !w->isEnabled())
            continue;
        QWidget *target = FocusTarget(w);
        if (!layoutcheck::Shown(target) || !target->isEnabled() || !seen.insert(target).second)
            continue;
        if (IsRadio(target)) {
            auto *b = static_cast<QAbstractButton *>(target);
            stops.Radios[RadioGroupOf(b)].push_back(b);
        } else if ((target->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            stops.Single.push_back(target);
    }
    return stops;
}

// What one walk with Tab or Shift+Tab met, in order, and whether it came back to its start.
struct TWalk
{
    std::vector<QPointer<QWidget>> Met;
    bool Round = false;
    QString LeftWindow;
};

inline QWidget *FocusedIn(QWidget *Window)
{
    QWidget *f = QApplication::focusWidget();
    return f && f->window() == Window ? f : nullptr;
}

// The control Tab or Shift+Tab goes to from W, as the window's focus chain has it.
inline QWidget *NextInChain(QWidget *W, bool Forward)
{
    QWidget *window = W->window();
    for (QWidget *w = Forward ? W->nextInFocusChain() : W->previousInFocusChain(); w && w != W;
         w = Forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        QWidget *target = FocusTarget(w);
        if (target == W || W->isAncestorOf(target))
            continue;
        if (w->window() == window && layoutcheck::Shown(target) && target->isEnabled() &&
            (target->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return target;
    }
    return nullptr;
}

// LeftOut: a control that keeps Tab for itself on purpose; the walk goes on past it, as its
// user leaves it by another way.
inline TWalk Walk(QWidget *Window, QWidget *Start, bool Forward, int Steps,
                  const std::function<bool(QWidget *)> &LeftOut = {})
{
    TWalk walk;
    Start->setFocus(Qt::OtherFocusReason);
    QWidget *begin = FocusedIn(Window);
    if (!begin) {
        walk.LeftWindow = QStringLiteral("the first control takes no focus");
        return walk;
    }
    for (int i = 0; i < Steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        Forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *f = FocusedIn(Window);
        for (int hop = 0; f && LeftOut && LeftOut(f) && hop < 8; ++hop) {
            if (QWidget *next = NextInChain(f, Forward))
                next->setFocus(Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            f = FocusedIn(Window);
        }
        if (qEnvironmentVariableIsSet("ZV_KEY_TRACE"))
            qInfo("key check: %s -> %s", Forward ? "Tab" : "Shift+Tab",
                  qPrintable(QApplication::focusWidget() ? layoutcheck::PathOf(QApplication::focusWidget())
                                                         : QStringLiteral("-")));
        if (!f) {
            QWidget *elsewhere = QApplication::focusWidget();
            walk.LeftWindow = elsewhere ? QString::fromLatin1(elsewhere->window()->metaObject()->className())
                                        : QStringLiteral("nothing");
            return walk;
        }
        walk.Met.push_back(f);
        if (f == begin) {
            walk.Round = true;
            return walk;
        }
    }
    return walk;
}

// The findings of every window looked at, each once, less the controls left out on purpose.
class TKeyReport
{
public:
    explicit TKeyReport(std::vector<TExempt> Exempt) : FExempt(std::move(Exempt)) {}

    // Window on every page, each page shown in turn; every switch is left on the page it showed.
    void Look(QWidget *Window, const QString &Name)
    {
        Windows << Name;
        // A window without a control to reach asks nothing of the keyboard.
        const TStops stops = StopsOf(Window);
        if (stops.Single.empty() && stops.Radios.empty())
            return;
        if (!Activate(Window)) {
            Add(Name + QStringLiteral(": the window takes no activation"));
            return;
        }
        FPageKeysChecked.clear();
        FBackChecked.clear();

        layoutcheck::ForEachPage(Window, true, [&](QWidget *) {
            Activate(Window);
            CheckRound(Window, Name);
            CheckPageKeys(Window, Name);
        });
    }
    // The exemptions that matched nothing: a pattern gone stale.
    QStringList Unused() const
    {
        QStringList unused;
        for (size_t i = 0; i < FExempt.size(); ++i)
            if (!FUsed.count(i))
                unused << QString::fromUtf8(FExempt[i].Pattern);
        return unused;
    }

    QStringList Findings;
    QStringList Windows;
    int PageSwitches = 0;
    int Stops = 0;

private:
    QString Where(const QString &Name, const QWidget *W) const
    {
        return Name + QStringLiteral(": ") + layoutcheck::PathOf(W);
    }

    bool Exempt(TKeys Keys, const QString &Key)
    {
        for (size_t i = 0; i < FExempt.size(); ++i)
            if (FExempt[i].Keys == Keys &&
                QRegularExpression(QString::fromUtf8(FExempt[i].Pattern)).match(Key).hasMatch()) {
                FUsed.insert(i);
                return true;
            }
        return false;
    }

    // A window asked from a page and closed again leaves the headless platform without an active
    // window, where a window system gives the activation back.
    static bool Activate(QWidget *Window)
    {
        if (QApplication::activeWindow() == Window)
            return true;
        Window->activateWindow();
        return QTest::qWaitForWindowActive(Window);
    }

    void Add(const QString &Finding)
    {
        if (FSeen.insert(Finding).second)
            Findings << Finding;
    }

    void CheckRound(QWidget *Window, const QString &Name)
    {
        TStops stops = StopsOf(Window);
        std::vector<QPointer<QWidget>> expected;
        // The controls left out are passed by as they take the focus.
        const auto leftOut = [this, &Name](QWidget *W) { return Exempt(TKeys::Tab, Where(Name, W)); };
        for (QWidget *w : stops.Single)
            if (!Exempt(TKeys::Tab, Where(Name, w)))
                expected.push_back(w);
        // A group's stop is its checked button; any button of a group none of which is checked.
        std::vector<std::vector<QPointer<QAbstractButton>>> groups;
        for (auto &[group, buttons] : stops.Radios) {
            auto checked = std::find_if(buttons.begin(), buttons.end(),
                                        [](QAbstractButton *b) { return b->isChecked(); });
            if (checked != buttons.end())
                groups.push_back({*checked});
            else
                groups.push_back({buttons.begin(), buttons.end()});
        }
        Stops += int(expected.size() + groups.size());
        if (expected.empty() && groups.empty())
            return;
        const QPointer<QWidget> start =
            !expected.empty() ? expected.front().data() : groups.front().front().data();
        const int steps = 2 * int(expected.size() + groups.size() + stops.Single.size()) + 20;
        for (const bool forward : {true, false}) {
            if (!start || !layoutcheck::Shown(start))
                return;
            const QString keys = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
            const TWalk walk = Walk(Window, start, forward, steps, leftOut);
            if (!walk.LeftWindow.isEmpty()) {
                Add(QStringLiteral("%1: %2 from %3 leaves the window for %4")
                        .arg(Name, keys, ShortPath(start), walk.LeftWindow));
                continue;
            }
            if (!walk.Round) {
                QStringList last;
                for (size_t i = walk.Met.size() > 3 ? walk.Met.size() - 3 : 0; i < walk.Met.size(); ++i)
                    last << (walk.Met[i] ? ShortPath(walk.Met[i]) : QStringLiteral("(gone)"));
                Add(QStringLiteral("%1: %2 from %3 comes not back round; last met %4")
                        .arg(Name, keys, ShortPath(start), last.join(QStringLiteral(", "))));
            }
            std::set<QWidget *> met;
            for (const QPointer<QWidget> &w : walk.Met)
                met.insert(w.data());
            // A control the walk itself took away or disabled (a choice made on leaving a field)
            // is not looked for.
            for (const QPointer<QWidget> &w : expected)
                if (w && layoutcheck::Shown(w) && w->isEnabled() && !met.count(w))
                    Add(QStringLiteral("%1: %2 does not reach %3").arg(Name, keys, ShortPath(w)));
            for (const auto &group : groups)
                if (group.front() && layoutcheck::Shown(group.front()) && group.front()->isEnabled() &&
                    std::none_of(group.begin(), group.end(), [&met](const QPointer<QAbstractButton> &b) {
                        return met.count(b.data()) > 0;
                    }))
                    Add(QStringLiteral("%1: %2 does not reach %3%4")
                            .arg(Name, keys, ShortPath(group.front()),
                                 group.size() == 1 ? QStringLiteral(" (the checked button of its group)")
                                                   : QString()));
        }
    }

    // Ctrl+Tab and Ctrl+Shift+Tab from every control of a page control, each control once.
    void CheckPageKeys(QWidget *Window, const QString &Name)
    {
        const TStops stops = StopsOf(Window);
        std::vector<QPointer<QWidget>> controls(stops.Single.begin(), stops.Single.end());
        for (const auto &[group, buttons] : stops.Radios)
            controls.insert(controls.end(), buttons.begin(), buttons.end());
        for (const QPointer<QWidget> &w : controls) {
            if (!w || !layoutcheck::Shown(w) || !w->isEnabled())
                continue;
            const QPointer<QTabWidget> tabs = PageControlOf(w);
            if (!tabs || !FPageKeysChecked.insert(w).second || Exempt(TKeys::PageKeys, Where(Name, w)))
                continue;
            const int page = tabs->currentIndex();
            for (const int step : {1, -1}) {
                if (!w || !tabs)
                    break;
                // Back from one control of each page: the keys reach the page control alike from
                // all of them, as the forward presses show.
                if (step < 0 && !FBackChecked.insert({tabs.data(), page}).second)
                    continue;
                const int expected = NextPage(tabs, step);
                if (expected == page)
                    continue;
                Activate(Window);
                w->setFocus(Qt::OtherFocusReason);
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : w.data(), step > 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                                step > 0 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
                if (!tabs)
                    break;
                ++PageSwitches;
                if (tabs->currentIndex() != expected)
                    Add(QStringLiteral("%1: %2 on %3 shows page %4 of %5, not %6")
                            .arg(Name,
                                 step > 0 ? QStringLiteral("Ctrl+Tab") : QStringLiteral("Ctrl+Shift+Tab"),
                                 ShortPath(w))
                            .arg(tabs->currentIndex())
                            .arg(ShortPath(tabs))
                            .arg(expected));
                if (tabs->currentIndex() != page) {
                    tabs->setCurrentIndex(page);
                    QCoreApplication::processEvents();
                }
            }
        }
    }

    std::vector<TExempt> FExempt;
    std::set<size_t> FUsed;
    std::set<QString> FSeen;
    std::set<QWidget *> FPageKeysChecked;
    std::set<std::pair<QTabWidget *, int>> FBackChecked;
};

} // namespace keycheck

#pragma once

// Answering a modal window from within the test that opens it.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace modaltest {

// Runs Action on the first visible modal window of type T once it shows (polled, since the
// caller's exec only returns after the window closes), then lets that exec continue. Gives up
// after Tries polls of 5 ms, so a window that never comes fails the test instead of hanging it.
template <class T> void WhenModal(std::function<void(T *)> Action, int Tries = 6000)
{
    QTimer::singleShot(5, [Action = std::move(Action), Tries] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
            window && window->isVisible()) {
            Action(window);
            return;
        }
        if (Tries > 0)
            modaltest::WhenModal<T>(Action, Tries - 1);
    });
}

} // namespace modaltest

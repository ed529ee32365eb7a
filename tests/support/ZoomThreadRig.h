#pragma once

// What the zoom-thread tests share: a layout that answers nothing, and waiting on the main
// thread's event loop for what the zoom thread hands over.

#include "LayoutBasis.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <memory>
#include <thread>

class TZoomTestLayout : public TLayoutBasis
{
public:
    std::unique_ptr<TLayoutBasis> Clone() const override { return nullptr; }
    TLayoutBereich *GetBereichAlt(int32_t) const override { return nullptr; }
};

// Processes events until Done answers true; false when Ms milliseconds passed first.
template <class Pred> bool ProcessUntil(Pred Done, int Ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!Done()) {
        if (t.elapsed() > Ms)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

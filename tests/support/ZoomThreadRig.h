#pragma once

// What the zoom-thread tests share: a layout that answers nothing, waiting on the main thread's
// event loop for what the zoom thread hands over, and the display bitmaps a paint would make.

#include "CZN_Felder.h"
#include "LayoutBasis.h"
#include "MyGDIPOBJ.h"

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

// Every field gets a 1 x 1 display bitmap, as the next paint gives one to a field whose change
// dropped it: a zoom run after a series of changes then has every field to render, however many
// changes ran before, and a field's bitmap afterwards shows what that run made of it.
inline void GiveEveryFieldAStandInBitmap()
{
    for (TFeldBasis *f : GetFelder()->List())
        f->SetShowBitmap(std::make_unique<TGPBitmap>(1, 1, PixelFormat32bppPARGB));
}

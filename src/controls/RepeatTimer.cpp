/*
 * Repeats one action for one target at a time on a single shared timer, first after 400 ms and
 * then every 100 ms, until it is stopped, its target is destroyed or the action throws a standard
 * exception.
 */
#include "RepeatTimer.h"

#include "Exceptions.h"

#include <QPointer>

#include <exception>

namespace {

struct TRepeat
{
    QTimer Timer;
    QPointer<QObject> Target;
    std::function<void()> Tick;
};

TRepeat &Repeat()
{
    // Created on first use and never deleted, so the reference from SharedRepeatTimer stays valid.
    static TRepeat *repeat = [] {
        auto *r = new TRepeat;
        QObject::connect(&r->Timer, &QTimer::timeout, [r] {
            r->Timer.setInterval(100);
            if (!r->Target) {
                r->Timer.stop();
                return;
            }
            // A failing click ends the repeat; nothing may leave the timer's slot, so the error
            // goes to the program's handler from here.
            try {
                if (r->Tick)
                    r->Tick();
            } catch (const std::exception &e) {
                r->Timer.stop();
                HandleApplicationException(e);
            }
        });
        return r;
    }();
    return *repeat;
}

} // namespace

QTimer &SharedRepeatTimer()
{
    return Repeat().Timer;
}

void StartRepeat(QObject *Target, std::function<void()> Tick)
{
    TRepeat &r = Repeat();
    r.Target = Target;
    r.Tick = std::move(Tick);
    r.Timer.setInterval(400);
    r.Timer.start();
}

void StopRepeat(QObject *Target)
{
    TRepeat &r = Repeat();
    // A null Target stops any repeat; otherwise only the current target can stop its own.
    if (!Target || r.Target == Target) {
        r.Timer.stop();
        r.Tick = nullptr;
    }
}

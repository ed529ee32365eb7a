#include "RepeatTimer.h"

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
    static TRepeat *repeat = [] {
        auto *r = new TRepeat;
        QObject::connect(&r->Timer, &QTimer::timeout, [r] {
            r->Timer.setInterval(100);
            if (!r->Target) {
                r->Timer.stop();
                return;
            }
            // A failing click ends the repeat; nothing may leave the timer's slot.
            try {
                if (r->Tick)
                    r->Tick();
            } catch (const std::exception &e) {
                r->Timer.stop();
                qWarning("%s", e.what());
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
    if (!Target || r.Target == Target) {
        r.Timer.stop();
        r.Tick = nullptr;
    }
}

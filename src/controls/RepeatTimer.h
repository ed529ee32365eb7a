#pragma once

#include <QTimer>

#include <functional>

// The one timer behind every auto-repeating button: pointed at the pressed button with a first
// delay of 400 ms, then ticking every 100 ms until stopped.
QTimer &SharedRepeatTimer();
void StartRepeat(QObject *Target, std::function<void()> Tick);
// Stops the timer when it still serves Target (nullptr: whoever it serves).
void StopRepeat(QObject *Target = nullptr);

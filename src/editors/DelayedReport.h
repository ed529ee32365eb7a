#pragma once

// The delayed change report of typed text: a property frame stores every keystroke in the field
// at once but reports the change only after 500 ms without typing. A host flushes the pending
// report of a frame before it refills the frame with another field, before a dialog applies,
// reverts or discards, and the report flushes itself when its frame goes away; so a step never
// lands on the wrong field.

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

class TDelayedReport : public QObject
{
    // Needed for the search among a frame's children, which casts by meta-object.
    Q_OBJECT

public:
    // Frame owns the report; Report runs when the time is up or on Flush.
    TDelayedReport(QWidget *Frame, std::function<void()> Report, int Milliseconds = 500);
    ~TDelayedReport() override;

    // A keystroke: the timer starts again.
    void Restart();
    // Runs a pending report now; nothing when none is pending.
    void Flush();
    // Forgets a pending report (the host discards what was typed).
    void Cancel();
    bool Pending() const { return FTimer.isActive(); }
    int Interval() const { return FTimer.interval(); }

private:
    QTimer FTimer;
    std::function<void()> FReport;
};

// Flushes (or cancels) every pending report of Frame and of the frames inside it.
void FlushDelayedReports(QWidget *Frame);
void CancelDelayedReports(QWidget *Frame);

#include "DelayedReport.h"

#include <QWidget>

TDelayedReport::TDelayedReport(QWidget *Frame, std::function<void()> Report, int Milliseconds)
    : QObject(Frame)
    , FReport(std::move(Report))
{
    FTimer.setSingleShot(true);
    FTimer.setInterval(Milliseconds);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        if (FReport)
            FReport();
    });
}

TDelayedReport::~TDelayedReport()
{
    // The frame's children are already gone here; its own destructor must flush while the
    // controls the report reads still exist.
    FTimer.stop();
}

void TDelayedReport::Restart()
{
    FTimer.start();
}

void TDelayedReport::Flush()
{
    if (!FTimer.isActive())
        return;
    FTimer.stop();
    if (FReport)
        FReport();
}

void TDelayedReport::Cancel()
{
    FTimer.stop();
}

void FlushDelayedReports(QWidget *Frame)
{
    if (!Frame)
        return;
    for (TDelayedReport *report : Frame->findChildren<TDelayedReport *>())
        report->Flush();
}

void CancelDelayedReports(QWidget *Frame)
{
    if (!Frame)
        return;
    for (TDelayedReport *report : Frame->findChildren<TDelayedReport *>())
        report->Cancel();
}

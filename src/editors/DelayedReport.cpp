#include "DelayedReport.h"

#include <QWidget>

#include <vector>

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

namespace {

// The report has no meta-object of its own, so children are told apart by their C++ type.
std::vector<TDelayedReport *> DelayedReportsOf(QWidget *Frame)
{
    std::vector<TDelayedReport *> reports;
    if (Frame)
        for (QObject *child : Frame->findChildren<QObject *>())
            if (auto *report = dynamic_cast<TDelayedReport *>(child))
                reports.push_back(report);
    return reports;
}

} // namespace

void FlushDelayedReports(QWidget *Frame)
{
    for (TDelayedReport *report : DelayedReportsOf(Frame))
        report->Flush();
}

void CancelDelayedReports(QWidget *Frame)
{
    for (TDelayedReport *report : DelayedReportsOf(Frame))
        report->Cancel();
}

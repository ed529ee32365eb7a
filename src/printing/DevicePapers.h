#pragma once

// Papers of Qt's page sizes numbered as driver paper codes: the standard sizes by their own
// codes (A5 11, A4 9, A3 8, A2 66), every other paper from 257 on.

#include "PrintDevice.h"

#include <QPageLayout>
#include <QPageSize>

#include <vector>

struct TNumberedPaper
{
    int16_t Code;
    QPageSize Size;
};

std::vector<TNumberedPaper> NumberPapers(const QList<QPageSize> &Sizes);
std::vector<TDevicePaper> DevicePapers(const std::vector<TNumberedPaper> &Papers);
// The page size a job under Mode uses; Fallback for a custom size of 0 x 0 or an unknown code.
QPageSize PageSizeOfMode(const TDeviceMode &Mode, const std::vector<TNumberedPaper> &Papers,
                         const QPageSize &Fallback);
// The metrics a driver reports for a page layout at a resolution.
TDeviceCaps CapsOfLayout(const QPageLayout &Layout, int32_t Dpi);

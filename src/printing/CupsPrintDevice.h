#pragma once

// The installed printers as the print server knows them: Qt's printing for papers, resolution,
// printable area and the drawing of jobs, the server itself for trays, media types, the landscape
// rotation and taking each job, whose answer the job's end reports.

#include "PrintDevice.h"

#include <QStringList>

#include <memory>

class QPrinter;

std::unique_ptr<IPrintDevice> CreateCupsPrintDevice();

// The job options for the print server that a platform printer carries (what its set-up dialog
// chose beyond Qt's own settings), as key, value pairs.
QStringList CupsJobOptions(const QPrinter &Printer);
void SetCupsJobOption(QPrinter &Printer, const QString &Key, const QString &Value);
// The option choice a driverless queue makes of a keyword: "manual" becomes "Manual", "tray-1"
// "Tray1".
QString CupsChoiceOf(const QString &Keyword);
// The print server's print-quality value (3 draft, 4 normal, 5 high) of a named quality
// (DMRES_...), 0 for the queue's own; and the named quality of such a value, 0 for another.
int IppPrintQuality(int16_t Quality);
int16_t QualityOfIpp(int Value);

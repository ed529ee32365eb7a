#pragma once

// One printer that writes each job into a PDF file: A5 to A3 and every other paper a job asks
// for, 4 mm unprintable edges, 600 dpi. For exports and measurements without a print server.

#include "PrintDevice.h"

#include <QString>

#include <memory>

std::unique_ptr<IPrintDevice> CreatePdfPrintDevice(const QString &FileName);

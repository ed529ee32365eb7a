#pragma once

// One printer that writes each job into a PDF file: A5 to A3 and every other paper a job asks
// for, 4 mm unprintable edges, 600 dpi unless a job asks for another resolution, in colour or
// grey. Every desktop offers such a printer, so printing works without a print server too.

#include "PrintDevice.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The name the file printer has in the printer list.
QString PdfFileDeviceName();

// Asks where the job titled Title is written; none when the user declines.
using TAskPdfFile = std::function<std::optional<QString>(const QString &Title)>;

// Every job asks Ask for its file, unless the job names one itself.
std::unique_ptr<IPrintDevice> CreatePdfPrintDevice(TAskPdfFile Ask, const QString &Name = PdfFileDeviceName());
// Every job writes FileName.
std::unique_ptr<IPrintDevice> CreatePdfPrintDevice(const QString &FileName);

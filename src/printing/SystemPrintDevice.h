#pragma once

// The printers the program offers: the print server's queues, then a printer that writes PDF
// files, as every desktop offers one. Each call goes to the device that holds the printer.

#include "PrintDevice.h"

#include <memory>

std::unique_ptr<IPrintDevice> CreateSystemPrintDevice(std::unique_ptr<IPrintDevice> Server,
                                                      std::unique_ptr<IPrintDevice> Files);

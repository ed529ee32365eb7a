#pragma once

// The installed printers as the print server knows them: Qt's printing for papers, resolution,
// printable area and jobs, the server itself for trays, media types and the landscape rotation.

#include "PrintDevice.h"

#include <memory>

std::unique_ptr<IPrintDevice> CreateCupsPrintDevice();

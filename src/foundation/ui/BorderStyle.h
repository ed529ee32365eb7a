#pragma once

#include <cstdint>

// Whether a control draws a single-line frame around itself.
enum TBorderStyle : uint8_t { bsNone, bsSingle };

#pragma once

#include <cstdint>

// Whether a control draws a single-line frame around itself. Scoped, since the dialog bevel's
// sizes start with a value of the same name.
enum class TBorderStyle : uint8_t { bsNone, bsSingle };

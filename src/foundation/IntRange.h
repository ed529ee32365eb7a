#pragma once

#include <cstdint>

// Truncates towards zero into the 32-bit range; NaN and values below it give the smallest value.
inline int32_t SaturateToInt32(double v)
{
    if (!(v > -2147483648.0))
        return INT32_MIN;
    if (v > 2147483647.0)
        return INT32_MAX;
    return static_cast<int32_t>(v);
}

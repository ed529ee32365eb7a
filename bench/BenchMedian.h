#pragma once

// The median of a benchmark's rounds, so that a burst of load elsewhere spoils a round, not the
// result. Values must not be empty; their order is changed.

#include <algorithm>
#include <cstddef>
#include <vector>

inline double BenchMedian(std::vector<double> &Values)
{
    const auto middle = Values.begin() + static_cast<std::ptrdiff_t>(Values.size() / 2);
    std::nth_element(Values.begin(), middle, Values.end());
    return *middle;
}

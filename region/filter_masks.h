// The averaging filter's three masks, their sides and their divisors (each
// the sum of its weights), shared by the filter and its trace.
#pragma once

namespace filter_detail {

inline constexpr int kFilterMasks[3][9] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 2, 1, 1, 1, 1},
    {1, 2, 1, 2, 4, 2, 1, 2, 1},
};
inline constexpr int kFilterSizes[3] = {3, 3, 3};
inline constexpr int kFilterDivisors[3] = {9, 10, 16};

}  // namespace filter_detail

#pragma once
// Float to integer conversions that are defined for every input: NaN gives 0, values beyond the int32 range
// give its ends (tile sizes of 0, log2 of 0 and far-away cameras reach them).
#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t SaturatingInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

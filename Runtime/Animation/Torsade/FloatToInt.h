#pragma once
// The one conversion of stored floats to integers in animation code (frame numbers from times, counts
// from curve values): defined for every input, as script arithmetic is. NaN gives 0; values beyond the
// range saturate; the rest truncate towards zero.
#include <cstdint>

namespace Torsade
{
constexpr int32_t FloatToInt32(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
} // namespace Torsade

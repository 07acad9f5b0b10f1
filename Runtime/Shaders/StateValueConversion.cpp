#include "Runtime/Shaders/StateValueConversion.h"

#include <climits>
#include <cmath>

namespace Vitrail
{
int TruncateToIntSaturating(float value)
{
    if (std::isnan(value))
        return 0;
    // 2^31 is exactly representable; every float below it truncates into range.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

int TruncateAndClamp(float value, int low, int high)
{
    const int truncated = TruncateToIntSaturating(value);
    return truncated < low ? low : (truncated > high ? high : truncated);
}

uint8_t TruncateToLowByte(float value)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(TruncateToIntSaturating(value)) & 0xFFu);
}
} // namespace Vitrail

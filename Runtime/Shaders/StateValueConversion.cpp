#include "Runtime/Shaders/StateValueConversion.h"

#include "Runtime/Shaders/ParsedShader.h"

namespace Vitrail
{
int TruncateAndClamp(float value, int low, int high)
{
    const int truncated = TruncateParsedNumber(value);
    return truncated < low ? low : (truncated > high ? high : truncated);
}

uint8_t TruncateToLowByte(float value)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(TruncateParsedNumber(value)) & 0xFFu);
}
} // namespace Vitrail

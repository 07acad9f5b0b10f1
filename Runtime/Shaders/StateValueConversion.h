#pragma once
// Conversions of render-state values read from property sheets to the device's integer fields. Sheet values
// come from materials and scripts, so NaN, infinities and huge values convert saturating (NaN gives 0) instead
// of taking the undefined float-to-int path.
#include <cstdint>

namespace Vitrail
{
// Truncated toward zero (saturating at the int range, NaN gives 0), then clamped to [low, high].
int TruncateAndClamp(float value, int low, int high);
// Truncated toward zero (saturating), the low 8 bits (stencil masks).
uint8_t TruncateToLowByte(float value);
} // namespace Vitrail

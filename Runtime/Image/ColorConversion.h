#pragma once
// Float colour to the 32-bit form: each channel clamped to 0..1, times 255, plus 0.5, truncated (NaN gives 0).
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/ColorRGBA32.h"

inline ColorRGBA32 ColorRGBAfToColorRGBA32(const ColorRGBAf& color)
{
    return ColorRGBA32(NormalizedFloatToByte(color.r), NormalizedFloatToByte(color.g), NormalizedFloatToByte(color.b),
                       NormalizedFloatToByte(color.a));
}

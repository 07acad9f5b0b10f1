#pragma once
// Small numeric helpers the value controls share: rounding halves to even, and stored values that are not
// numbers read as their defaults.
#include <cmath>

namespace OrvelEngine::UI::uicontrolmath
{
// The nearest whole number, halves to the even neighbour.
inline float RoundHalfEven(float value)
{
    const float down = std::floor(value);
    const float rest = value - down;
    if (rest > 0.5f)
        return down + 1.0f;
    if (rest < 0.5f)
        return down;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

inline float FiniteOr(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

inline float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
} // namespace OrvelEngine::UI::uicontrolmath

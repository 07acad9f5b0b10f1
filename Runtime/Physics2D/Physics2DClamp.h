#pragma once
// Range clamps of the 2D consistency checks. Box2D asserts on or spreads a NaN, so a value that is not
// finite takes the field's default instead of passing through.
#include <algorithm>
#include <cmath>

inline float ClampFinite2D(float value, float low, float high, float fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

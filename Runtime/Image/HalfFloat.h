#pragma once
// Half-float numbers of the image library. Half to float is a table look-up; float to half rounds the
// mantissa half up, takes a table fast path for the normal range and a slow path for everything else
// (denormals, overflow to infinity with the floating-point overflow condition raised, NaNs).
#include <cstdint>
#include <cstring>

// The float bit pattern of every half bit pattern (65536 entries), built once.
const uint32_t* GetHalfToFloatTable();

inline float HalfToFloat(uint16_t half)
{
    const uint32_t bits = GetHalfToFloatTable()[half];
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The slow path, on a float bit pattern.
uint16_t FloatToHalf(uint32_t floatBits);
uint16_t FloatToHalfRounded(float value);

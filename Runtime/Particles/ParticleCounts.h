#pragma once
// Counts that saturate instead of wrapping, and the engine's fixed time step as the simulation reads it.
#include <cstdint>
#include <limits>

// int64 of a double, NaN giving 0 and anything beyond the range the nearest limit.
inline int64_t ParticleSaturatingInt64(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

inline uint64_t ParticleSaturatingAdd(uint64_t a, uint64_t b)
{
    const uint64_t sum = a + b;
    return sum < a ? std::numeric_limits<uint64_t>::max() : sum;
}

inline uint64_t ParticleSaturatingMultiply(uint64_t a, uint64_t b)
{
    if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a)
        return std::numeric_limits<uint64_t>::max();
    return a * b;
}

// The time manager's fixed step (0.02 without one).
float ParticleFixedTimeStep();

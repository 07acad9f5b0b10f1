#pragma once
// The tween layer's own point type: the layer knows nothing of the engine's math types.
#include <cmath>

namespace tween
{
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Distance(Vec3 a, Vec3 b)
{
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Axis flags shared by position and rotation locks.
enum AxisFlags : int
{
    kAxisX = 2,
    kAxisY = 4,
    kAxisZ = 8,
};
} // namespace tween

#pragma once
// A plane dot(normal, p) + d = 0. A point is in front of the plane (or on it) when the sum is >= 0 and
// behind it when the sum is below 0. Plane arrays are packed groups of four floats.
#include "Runtime/Math/Vector3.h"

struct Plane
{
    Vector3f normal;
    float d;

    constexpr Plane() : normal(), d(0.0F) {}
    constexpr Plane(const Vector3f& inNormal, float inD) : normal(inNormal), d(inD) {}
    constexpr Plane(float a, float b, float c, float inD) : normal(a, b, c), d(inD) {}

    // Signed distance (in units of the normal's length) of p from the plane.
    constexpr float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + d; }
    // The plane through point with the given normal.
    void SetNormalAndPosition(const Vector3f& inNormal, const Vector3f& point)
    {
        normal = inNormal;
        d = -Dot(inNormal, point);
    }
};

static_assert(sizeof(Plane) == 16, "planes are packed as four floats");

#pragma once
// A ray: origin and direction. The direction need not be normalised; distances along the ray are in
// units of its length.
#include "Runtime/Math/Vector3.h"

struct Ray
{
    Vector3f m_Origin;
    Vector3f m_Direction;

    constexpr Ray() = default;
    constexpr Ray(const Vector3f& origin, const Vector3f& direction) : m_Origin(origin), m_Direction(direction) {}

    constexpr Vector3f GetPoint(float t) const { return m_Origin + m_Direction * t; }
};

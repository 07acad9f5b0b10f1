#pragma once
// A sphere: centre followed by radius.
#include "Runtime/Math/Vector3.h"

struct Sphere
{
    Vector3f m_Center;
    float m_Radius;

    constexpr Sphere() : m_Center(), m_Radius(0.0F) {}
    constexpr Sphere(const Vector3f& center, float radius) : m_Center(center), m_Radius(radius) {}
};

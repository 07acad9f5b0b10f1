#pragma once
// OrvelEngine.Plane: the points p with normal . p + distance = 0. The constructors normalise the
// normal (a length at or below 1e-5 gives the zero vector).
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
struct Plane
{
    ORVEL_STRUCT(Plane)
    ORVEL_DECLARE_FIELD(m_Normal, Vector3);
    ORVEL_DECLARE_FIELD(m_Distance, float);

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint);
    Plane(Vector3 inNormal, float d);
    Plane(Vector3 a, Vector3 b, Vector3 c);

    Vector3 get_normal() const { return m_Normal; }
    ORVEL_EXPOSE(get_normal);
    float get_distance() const { return m_Distance; }
    ORVEL_EXPOSE(get_distance);
    // False with enter 0 when the ray runs parallel; otherwise enter is the distance along the ray
    // and the result whether it is ahead of the origin.
    bool Raycast(Ray ray, float& enter) const;
    ORVEL_EXPOSE(Raycast);
};
} // namespace OrvelEngine

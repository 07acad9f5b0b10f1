#include "ScriptAPI/Math/Plane.h"

#include "ScriptAPI/Math/Mathf.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Plane, "OrvelEngine.dll", "OrvelEngine", "Plane") {}

Plane::Plane(Vector3 inNormal, Vector3 inPoint)
    : m_Normal(Vector3::Normalize(inNormal)), m_Distance(-Vector3::Dot(m_Normal, inPoint))
{
}

Plane::Plane(Vector3 inNormal, float d) : m_Normal(Vector3::Normalize(inNormal)), m_Distance(d) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : m_Normal(Vector3::Normalize(Vector3::Cross(b - a, c - a))), m_Distance(-Vector3::Dot(m_Normal, a))
{
}

bool Plane::Raycast(Ray ray, float& enter) const
{
    float along = Vector3::Dot(ray.m_Direction, m_Normal);
    if (Mathf::Approximately(0.0f, along))
    {
        enter = 0.0f;
        return false;
    }
    enter = (-Vector3::Dot(ray.m_Origin, m_Normal) - m_Distance) / along;
    return enter > 0.0f;
}
} // namespace OrvelEngine

#include "ScriptAPI/Math/Bounds.h"

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Math/ValueSupport.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(Bounds, "OrvelEngine.dll", "OrvelEngine", "Bounds")
{
    mathvalues::UseValueMembersWhenBoxed(c);
}

Bounds::Bounds(Vector3 center, Vector3 size) : m_Center(center), m_Extents(size * 0.5f) {}

Vector3 Bounds::get_size() const { return m_Extents + m_Extents; }
void Bounds::set_size(Vector3 value) { m_Extents = value * 0.5f; }
Vector3 Bounds::get_min() const { return m_Center - m_Extents; }
Vector3 Bounds::get_max() const { return m_Center + m_Extents; }
void Bounds::set_min(Vector3 value) { SetMinMax(value, get_max()); }
void Bounds::set_max(Vector3 value) { SetMinMax(get_min(), value); }

void Bounds::SetMinMax(Vector3 min, Vector3 max)
{
    m_Extents = (max - min) * 0.5f;
    m_Center = min + m_Extents;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(get_min(), point), Vector3::Max(get_max(), point)); }

void Bounds::Encapsulate(Bounds bounds)
{
    Encapsulate(bounds.m_Center - bounds.m_Extents);
    Encapsulate(bounds.m_Center + bounds.m_Extents);
}

void Bounds::Expand(float amount)
{
    amount *= 0.5f;
    m_Extents = m_Extents + Vector3(amount, amount, amount);
}

void Bounds::Expand(Vector3 amount) { m_Extents = m_Extents + amount * 0.5f; }

bool Bounds::Intersects(Bounds other) const
{
    Vector3 min = get_min(), max = get_max(), otherMin = other.get_min(), otherMax = other.get_max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

bool Bounds::Contains(Vector3 point) const { return Internal_Contains(*this, point); }
float Bounds::SqrDistance(Vector3 point) const { return Internal_SqrDistance(*this, point); }

bool Bounds::IntersectRay(Ray ray) const
{
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(Ray ray, float& distance) const
{
    Bounds copy = *this;
    return Internal_IntersectRay(ray, copy, distance);
}

bool Bounds::Internal_Contains(Bounds bounds, Vector3 point)
{
    return ORVEL_ICALL(bool (*)(Bounds*, Vector3*),
                       "OrvelEngine.Bounds::INTERNAL_CALL_Internal_Contains(OrvelEngine.Bounds&,OrvelEngine.Vector3&)")(
        &bounds, &point);
}

float Bounds::Internal_SqrDistance(Bounds bounds, Vector3 point)
{
    return ORVEL_ICALL(
        float (*)(Bounds*, Vector3*),
        "OrvelEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance(OrvelEngine.Bounds&,OrvelEngine.Vector3&)")(&bounds, &point);
}

bool Bounds::Internal_IntersectRay(Ray& ray, Bounds& bounds, float& distance)
{
    return ORVEL_ICALL(bool (*)(Ray*, Bounds*, float*),
                       "OrvelEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(OrvelEngine.Ray&,OrvelEngine.Bounds&,"
                       "System.Single&)")(&ray, &bounds, &distance);
}

managed::Ref<System::String> Bounds::ToString() const
{
    return bcl::Format(ORVEL_STR("Bounds(center {0}, extents {1})"), m_Center, m_Extents);
}

managed::Ref<System::String> Bounds::ToString(System::String* format) const
{
    return bcl::Format(ORVEL_STR("Bounds(center {0}, extents {1})"), m_Center.ToString(format), m_Extents.ToString(format));
}

int32_t Bounds::GetHashCode() const { return mathvalues::CombineHashes(m_Center.GetHashCode(), m_Extents.GetHashCode()); }

bool Bounds::Equals(System::Object* other) const
{
    const Bounds* b = mathvalues::SameClassPayload<Bounds>(other);
    return b != nullptr && m_Center.Equals(managed::Box(b->m_Center).Get()) &&
           m_Extents.Equals(managed::Box(b->m_Extents).Get());
}

bool operator==(const Bounds& a, const Bounds& b) { return a.m_Center == b.m_Center && a.m_Extents == b.m_Extents; }
bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
} // namespace OrvelEngine

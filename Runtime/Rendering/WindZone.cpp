#include "Runtime/Rendering/WindZone.h"

#include <cmath>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

IMPLEMENT_OBJECT_CLASS(WindZone)
IMPLEMENT_OBJECT_SERIALIZE(WindZone)

namespace
{
float WindFiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

float SqrDistanceToBox(const Vector3f& point, const AABB& box)
{
    const Vector3f low = box.GetMin();
    const Vector3f high = box.GetMax();
    float sum = 0.0f;
    for (int axis = 0; axis < 3; axis++)
    {
        float d = 0.0f;
        if (point[axis] < low[axis])
            d = low[axis] - point[axis];
        else if (point[axis] > high[axis])
            d = point[axis] - high[axis];
        sum += d * d;
    }
    return sum;
}

Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

WindZone::WindZone(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Mode(0), m_Radius(20.0f), m_WindMain(1.0f), m_WindTurbulence(1.0f),
      m_WindPulseMagnitude(0.5f), m_WindPulseFrequency(0.01f), m_ListPrevious(nullptr), m_ListNext(nullptr)
{
}

WindZone::~WindZone() { GetWindZones().Remove(*this); }

void WindZone::CheckConsistency()
{
    Super::CheckConsistency();
    // Values from files that would turn every sum they enter into NaN take the defaults.
    m_Radius = WindFiniteOr(m_Radius, 20.0f);
    m_WindMain = WindFiniteOr(m_WindMain, 1.0f);
    m_WindTurbulence = WindFiniteOr(m_WindTurbulence, 1.0f);
    m_WindPulseMagnitude = WindFiniteOr(m_WindPulseMagnitude, 0.5f);
    m_WindPulseFrequency = WindFiniteOr(m_WindPulseFrequency, 0.01f);
}

void WindZone::JoinManagers() { GetWindZones().Add(*this); }

void WindZone::LeaveManagers() { GetWindZones().Remove(*this); }

Vector4f WindZone::ComputeWindForce(const AABB& bounds, float time) const
{
    const Vector3f& c = bounds.GetCenter();
    const float angle = c.x * 0.1f + c.z * 0.1f + time * 3.1415927f * m_WindPulseFrequency;
    float pulse = 1.0f + m_WindPulseMagnitude * 0.333f * (std::cos(angle) + std::cos(0.375f * angle) + std::cos(0.05f * angle));
    Orvel::Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransform() : nullptr;
    Vector3f direction(0, 0, 1);
    if (m_Mode != 0)
    {
        // A radius of 0 would give 1 - 0/0 for a box around the zone: no reach, no wind.
        if (!(m_Radius > 0.0f) || !std::isfinite(m_Radius))
            return Vector4f(0, 0, 0, 0);
        const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
        const float f = 1.0f - SqrDistanceToBox(position, bounds) / (m_Radius * m_Radius);
        if (!(f > 0.0f))
            return Vector4f(0, 0, 0, 0);
        direction = NormalizedOrZero(Vector3f(c.x, c.y + bounds.GetExtent().y * 0.5f, c.z) - position);
        pulse *= f;
    }
    else if (transform != nullptr)
        direction = NormalizedOrZero(transform->TransformDirection(Vector3f(0, 0, 1)));
    const float main = pulse * m_WindMain;
    return Vector4f(direction.x * main, direction.y * main, direction.z * main, pulse * m_WindTurbulence);
}

void WindZoneList::Add(WindZone& zone)
{
    Remove(zone);
    zone.m_ListPrevious = last;
    zone.m_ListNext = nullptr;
    if (last != nullptr)
        last->m_ListNext = &zone;
    else
        first = &zone;
    last = &zone;
}

void WindZoneList::Remove(WindZone& zone)
{
    const bool listed = first == &zone || zone.m_ListPrevious != nullptr;
    if (!listed)
        return;
    if (zone.m_ListPrevious != nullptr)
        zone.m_ListPrevious->m_ListNext = zone.m_ListNext;
    else
        first = zone.m_ListNext;
    if (zone.m_ListNext != nullptr)
        zone.m_ListNext->m_ListPrevious = zone.m_ListPrevious;
    else
        last = zone.m_ListPrevious;
    zone.m_ListPrevious = nullptr;
    zone.m_ListNext = nullptr;
}

WindZoneList& GetWindZones()
{
    static WindZoneList list;
    return list;
}

Vector4f ComputeWindAtBounds(const WindZoneList& zones, const AABB& bounds)
{
    Vector4f sum(0, 0, 0, 0);
    if (zones.first == nullptr)
        return sum;
    const TimeManager* time = GetTimeManager();
    const float now = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
    for (const WindZone* zone = zones.first; zone != nullptr; zone = zone->m_ListNext)
    {
        const Vector4f force = zone->ComputeWindForce(bounds, now);
        sum.x += force.x;
        sum.y += force.y;
        sum.z += force.z;
        sum.w += force.w;
    }
    return sum;
}

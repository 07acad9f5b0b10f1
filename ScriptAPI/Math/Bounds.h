#pragma once
// OrvelEngine.Bounds: an axis-aligned box as centre and extents (half the size), laid out as the
// engine's AABB. Setting min or max recomputes both fields. Containment, distance and the ray test
// go to the engine through internal calls.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
struct Bounds
{
    ORVEL_STRUCT(Bounds)
    ORVEL_DECLARE_FIELD(m_Center, Vector3);
    ORVEL_DECLARE_FIELD(m_Extents, Vector3);

    Bounds() = default;
    Bounds(Vector3 center, Vector3 size);

    Vector3 get_center() const { return m_Center; }
    ORVEL_EXPOSE(get_center);
    void set_center(Vector3 value) { m_Center = value; }
    ORVEL_EXPOSE(set_center);
    Vector3 get_size() const;
    ORVEL_EXPOSE(get_size);
    void set_size(Vector3 value);
    ORVEL_EXPOSE(set_size);
    Vector3 get_extents() const { return m_Extents; }
    ORVEL_EXPOSE(get_extents);
    void set_extents(Vector3 value) { m_Extents = value; }
    ORVEL_EXPOSE(set_extents);
    Vector3 get_min() const;
    ORVEL_EXPOSE(get_min);
    void set_min(Vector3 value);
    ORVEL_EXPOSE(set_min);
    Vector3 get_max() const;
    ORVEL_EXPOSE(get_max);
    void set_max(Vector3 value);
    ORVEL_EXPOSE(set_max);
    void SetMinMax(Vector3 min, Vector3 max);
    ORVEL_EXPOSE(SetMinMax);
    void Encapsulate(Vector3 point);
    ORVEL_EXPOSE_AS(Encapsulate, void (Bounds::*)(Vector3));
    void Encapsulate(Bounds bounds);
    void Expand(float amount);
    ORVEL_EXPOSE_AS(Expand, void (Bounds::*)(float));
    void Expand(Vector3 amount);
    bool Intersects(Bounds other) const;  // touching boxes intersect
    ORVEL_EXPOSE(Intersects);
    bool Contains(Vector3 point) const;   // faces inside
    ORVEL_EXPOSE(Contains);
    float SqrDistance(Vector3 point) const;
    ORVEL_EXPOSE(SqrDistance);
    bool IntersectRay(Ray ray) const;
    ORVEL_EXPOSE_AS(IntersectRay, bool (Bounds::*)(Ray, float&) const);
    bool IntersectRay(Ray ray, float& distance) const;  // negative from inside; untouched on a miss
    static bool Internal_Contains(Bounds bounds, Vector3 point);
    ORVEL_EXPOSE(Internal_Contains);
    static float Internal_SqrDistance(Bounds bounds, Vector3 point);
    ORVEL_EXPOSE(Internal_SqrDistance);
    static bool Internal_IntersectRay(Ray& ray, Bounds& bounds, float& distance);
    ORVEL_EXPOSE(Internal_IntersectRay);

    managed::Ref<System::String> ToString() const;
    managed::Ref<System::String> ToString(System::String* format) const;
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
};

bool operator==(const Bounds& a, const Bounds& b);  // the vectors' tolerance on centre and extents
bool operator!=(const Bounds& a, const Bounds& b);
} // namespace OrvelEngine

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
    void set_center(Vector3 value) { m_Center = value; }
    Vector3 get_size() const;
    void set_size(Vector3 value);
    Vector3 get_extents() const { return m_Extents; }
    void set_extents(Vector3 value) { m_Extents = value; }
    Vector3 get_min() const;
    void set_min(Vector3 value);
    Vector3 get_max() const;
    void set_max(Vector3 value);
    void SetMinMax(Vector3 min, Vector3 max);
    void Encapsulate(Vector3 point);
    void Encapsulate(Bounds bounds);
    void Expand(float amount);
    void Expand(Vector3 amount);
    bool Intersects(Bounds other) const;  // touching boxes intersect
    bool Contains(Vector3 point) const;   // faces inside
    float SqrDistance(Vector3 point) const;
    bool IntersectRay(Ray ray) const;
    bool IntersectRay(Ray ray, float& distance) const;  // negative from inside; untouched on a miss
    static bool Internal_Contains(Bounds bounds, Vector3 point);
    static float Internal_SqrDistance(Bounds bounds, Vector3 point);
    static bool Internal_IntersectRay(Ray& ray, Bounds& bounds, float& distance);

    managed::Ref<System::String> ToString() const;
    managed::Ref<System::String> ToString(System::String* format) const;
    int32_t GetHashCode() const;
    bool Equals(System::Object* other) const;
};

bool operator==(const Bounds& a, const Bounds& b);  // the vectors' tolerance on centre and extents
bool operator!=(const Bounds& a, const Bounds& b);
} // namespace OrvelEngine

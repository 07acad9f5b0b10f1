#pragma once
// The script's hit structure as native code sees it: the engine record's plain fields, then the collider
// as a counted script reference. Records cross field by field: a block copy would put a native pointer
// into the reference slot, or copy a reference without counting it.
#include <cmath>
#include <cstddef>

#include "Platform/Managed/Object.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Physics/PhysicsManager.h"

struct ScriptRaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID;
    float distance;
    float u, v;
    managed::Ref<System::Object> collider;
};
static_assert(sizeof(ScriptRaycastHit) == sizeof(RaycastHit) &&
                  offsetof(ScriptRaycastHit, collider) == offsetof(RaycastHit, collider),
              "the script's hit structure is laid out as the engine's record");

// The record's values, with the given wrapper in the collider slot.
inline void WriteScriptRaycastHit(const RaycastHit& hit, ScriptingObjectPtr colliderWrapper, ScriptRaycastHit& out)
{
    out.point = hit.point;
    out.normal = hit.normal;
    out.faceID = hit.faceID;
    out.distance = hit.distance;
    out.u = hit.u;
    out.v = hit.v;
    out.collider = colliderWrapper;
}

// A ray the physics layer must not see: any NaN coordinate (of the origin or the direction).
inline bool RayHasNaN(const Vector3f& origin, const Vector3f& direction)
{
    return std::isnan(origin.x) || std::isnan(origin.y) || std::isnan(origin.z) || std::isnan(direction.x) ||
           std::isnan(direction.y) || std::isnan(direction.z);
}

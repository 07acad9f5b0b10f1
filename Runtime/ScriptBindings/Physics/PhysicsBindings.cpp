// The native bodies behind the script-side Physics: the closest hit, any hit and every hit of a ray
// against the 3D world. A direction too short to normalise, a NaN coordinate or a NaN distance is a miss
// that never reaches the physics layer; an endless distance is the physics manager's to bound.
#include <cmath>
#include <vector>

#include "Platform/Managed/Array.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastHitArray.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/Physics/ScriptRaycastHit.h"

namespace
{
// The ray of a script cast with its direction made unit length; false when the cast cannot hit.
bool PhysicsScriptRay(const Vector3f& origin, const Vector3f& direction, float distance, Ray& ray)
{
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(length > 1e-5f) || std::isnan(distance))
        return false;
    // An infinite direction normalises to NaNs.
    ray = Ray(origin, direction / length);
    return !RayHasNaN(ray.m_Origin, ray.m_Direction);
}

bool Physics_Internal_Raycast(const Vector3f* origin, const Vector3f* direction, ScriptRaycastHit* hitInfo,
                              float distance, int32_t layerMask)
{
    hitInfo->collider = nullptr;
    Ray ray;
    PhysicsManager* manager = GetPhysicsManager();
    if (manager == nullptr || !PhysicsScriptRay(*origin, *direction, distance, ray))
        return false;
    RaycastHit hit;
    if (!manager->Raycast(ray, hit, distance, layerMask))
        return false;
    WriteScriptRaycastHit(hit, ScriptingWrapperFor(hit.collider), *hitInfo);
    return true;
}

bool Physics_Internal_RaycastTest(const Vector3f* origin, const Vector3f* direction, float distance, int32_t layerMask)
{
    Ray ray;
    PhysicsManager* manager = GetPhysicsManager();
    return manager != nullptr && PhysicsScriptRay(*origin, *direction, distance, ray) &&
           manager->RaycastTest(ray, distance, layerMask);
}

ScriptingArrayRef Physics_RaycastAll(const Vector3f* origin, const Vector3f* direction, float distance,
                                     int32_t layerMask)
{
    Ray ray;
    PhysicsManager* manager = GetPhysicsManager();
    ScriptingObjectRef array;
    if (manager == nullptr || !PhysicsScriptRay(*origin, *direction, distance, ray))
        array = RaycastHitsToArray(std::vector<RaycastHit>());
    else
        array = RaycastHitsToArray(manager->RaycastAll(ray, distance, layerMask));
    return ScriptingArrayRef(static_cast<System::Array*>(array.Get()));
}

void RegisterPhysicsBindings()
{
    RegisterInternalCall("OrvelEngine.Physics::INTERNAL_CALL_Internal_Raycast", &Physics_Internal_Raycast);
    RegisterInternalCall("OrvelEngine.Physics::INTERNAL_CALL_Internal_RaycastTest", &Physics_Internal_RaycastTest);
    RegisterInternalCall("OrvelEngine.Physics::INTERNAL_CALL_RaycastAll", &Physics_RaycastAll);
}

const bool s_PhysicsBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterPhysicsBindings);
    return true;
}();
} // namespace

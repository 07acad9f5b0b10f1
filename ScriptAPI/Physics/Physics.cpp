#include "ScriptAPI/Physics/Physics.h"

#include <limits>

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Physics, System::Object, "OrvelEngine.dll", "OrvelEngine", "Physics")
{
    c.Sealed();
}

namespace
{
constexpr float kPhysicsEndlessRay = std::numeric_limits<float>::infinity();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float distance, int32_t layerMask)
{
    return Internal_RaycastTest(origin, direction, distance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    return Internal_Raycast(origin, direction, hitInfo, distance, layerMask);
}

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    return Internal_Raycast(ray.m_Origin, ray.m_Direction, hitInfo, distance, layerMask);
}

bool Physics::Raycast(Ray ray, float distance, int32_t layerMask)
{
    return Internal_RaycastTest(ray.m_Origin, ray.m_Direction, distance, layerMask);
}

bool Physics::Raycast(Ray ray)
{
    return Raycast(ray, kPhysicsEndlessRay, DefaultRaycastLayers);
}

Ref<managed::Array<RaycastHit>> Physics::RaycastAll(Vector3 origin, Vector3 direction, float distance, int32_t layermask)
{
    return managed::Cast<managed::Array<RaycastHit>>(INTERNAL_CALL_RaycastAll(&origin, &direction, distance, layermask));
}

Ref<managed::Array<RaycastHit>> Physics::RaycastAll(Ray ray, float distance, int32_t layerMask)
{
    return RaycastAll(ray.m_Origin, ray.m_Direction, distance, layerMask);
}

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance, int32_t layermask)
{
    return INTERNAL_CALL_Internal_Raycast(&origin, &direction, &hitInfo, distance, layermask);
}

bool Physics::Internal_RaycastTest(Vector3 origin, Vector3 direction, float distance, int32_t layermask)
{
    return INTERNAL_CALL_Internal_RaycastTest(&origin, &direction, distance, layermask);
}

bool Physics::INTERNAL_CALL_Internal_Raycast(Vector3* origin, Vector3* direction, RaycastHit* hitInfo, float distance,
                                             int32_t layermask)
{
    return ORVEL_ICALL(bool (*)(Vector3*, Vector3*, RaycastHit*, float, int32_t),
                       "OrvelEngine.Physics::INTERNAL_CALL_Internal_Raycast(OrvelEngine.Vector3&,OrvelEngine.Vector3&,"
                       "OrvelEngine.RaycastHit&,System.Single,System.Int32)")(origin, direction, hitInfo, distance,
                                                                              layermask);
}

bool Physics::INTERNAL_CALL_Internal_RaycastTest(Vector3* origin, Vector3* direction, float distance, int32_t layermask)
{
    return ORVEL_ICALL(bool (*)(Vector3*, Vector3*, float, int32_t),
                       "OrvelEngine.Physics::INTERNAL_CALL_Internal_RaycastTest(OrvelEngine.Vector3&,"
                       "OrvelEngine.Vector3&,System.Single,System.Int32)")(origin, direction, distance, layermask);
}

Ref<System::Array> Physics::INTERNAL_CALL_RaycastAll(Vector3* origin, Vector3* direction, float distance,
                                                     int32_t layermask)
{
    return ORVEL_ICALL(Ref<System::Array> (*)(Vector3*, Vector3*, float, int32_t),
                       "OrvelEngine.Physics::INTERNAL_CALL_RaycastAll(OrvelEngine.Vector3&,OrvelEngine.Vector3&,"
                       "System.Single,System.Int32)")(origin, direction, distance, layermask);
}
} // namespace OrvelEngine

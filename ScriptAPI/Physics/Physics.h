#pragma once
// OrvelEngine.Physics: ray casts against the 3D world. The shorter overloads fill in the defaults: an
// endless ray (distance +infinity) and every layer but layer 2 (DefaultRaycastLayers).
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics/RaycastHit.h"

namespace OrvelEngine
{
class Physics : public System::Object
{
    ORVEL_CLASS(Physics)
public:
    static constexpr int32_t IgnoreRaycastLayer = 4;
    static constexpr int32_t DefaultRaycastLayers = -5;
    static constexpr int32_t AllLayers = -1;

    static bool Raycast(Vector3 origin, Vector3 direction, float distance, int32_t layerMask);
    ORVEL_EXPOSE_AS(Raycast, bool (*)(Vector3, Vector3, float, int32_t));
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance, int32_t layerMask);
    ORVEL_EXPOSE_AS(Raycast, bool (*)(Vector3, Vector3, RaycastHit&, float, int32_t));
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float distance, int32_t layerMask);
    ORVEL_EXPOSE_AS(Raycast, bool (*)(Ray, RaycastHit&, float, int32_t));
    static bool Raycast(Ray ray, float distance, int32_t layerMask);
    ORVEL_EXPOSE_AS(Raycast, bool (*)(Ray, float, int32_t));
    static bool Raycast(Ray ray, float distance) { return Raycast(ray, distance, DefaultRaycastLayers); }
    static bool Raycast(Ray ray);

    // Every hit in the order the physics layer reports them (not sorted by distance).
    static managed::Ref<managed::Array<RaycastHit>> RaycastAll(Vector3 origin, Vector3 direction, float distance,
                                                               int32_t layermask);
    ORVEL_EXPOSE_AS(RaycastAll, managed::Ref<managed::Array<RaycastHit>> (*)(Vector3, Vector3, float, int32_t));
    static managed::Ref<managed::Array<RaycastHit>> RaycastAll(Vector3 origin, Vector3 direction, float distance)
    {
        return RaycastAll(origin, direction, distance, DefaultRaycastLayers);
    }
    static managed::Ref<managed::Array<RaycastHit>> RaycastAll(Ray ray, float distance, int32_t layerMask);
    ORVEL_EXPOSE_AS(RaycastAll, managed::Ref<managed::Array<RaycastHit>> (*)(Ray, float, int32_t));

private:
    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                                 int32_t layermask);
    static bool Internal_RaycastTest(Vector3 origin, Vector3 direction, float distance, int32_t layermask);
    static bool INTERNAL_CALL_Internal_Raycast(Vector3* origin, Vector3* direction, RaycastHit* hitInfo,
                                               float distance, int32_t layermask);
    static bool INTERNAL_CALL_Internal_RaycastTest(Vector3* origin, Vector3* direction, float distance,
                                                   int32_t layermask);
    static managed::Ref<System::Array> INTERNAL_CALL_RaycastAll(Vector3* origin, Vector3* direction, float distance,
                                                                int32_t layermask);
};
} // namespace OrvelEngine

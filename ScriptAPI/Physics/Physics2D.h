#pragma once
// OrvelEngine.Physics2D: ray casts and point overlaps against the 2D world, and a 3D ray against the 2D
// colliders laid out at their depths. The shorter overloads fill in the defaults: every depth and, for the
// overlap, the given layers only.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Physics/Collider2D.h"
#include "ScriptAPI/Physics/RaycastHit2D.h"
#include "ScriptAPI/Physics/Rigidbody2D.h"

namespace OrvelEngine
{
class Physics2D : public System::Object
{
    ORVEL_CLASS(Physics2D)
public:
    static constexpr int32_t DefaultRaycastLayers = -5;

    // Made empty by the class's initialisation, which every member runs first.
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Bodies, (.Private()),
                                    managed::Ref<System::Collections::Generic::List<Rigidbody2D>>);

    // The nearest hit; a miss is an all-zero record with a null collider.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth);
    ORVEL_EXPOSE_AS(Raycast, RaycastHit2D (*)(Vector2, Vector2, float, int32_t, float, float));
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask);
    ORVEL_EXPOSE_AS(Raycast, RaycastHit2D (*)(Vector2, Vector2, float, int32_t));
    // Every collider along the ray, nearest first.
    static managed::Ref<managed::Array<RaycastHit2D>> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                                 int32_t layerMask);
    ORVEL_EXPOSE(RaycastAll);
    // Writes at most results' length hits, nearest depth first, and returns how many.
    static int32_t GetRayIntersectionNonAlloc(Ray ray, managed::Array<RaycastHit2D>* results, float distance,
                                              int32_t layerMask);
    ORVEL_EXPOSE(GetRayIntersectionNonAlloc);
    // The collider of lowest depth on the mask's layers that contains the point, or null.
    static managed::Ref<Collider2D> OverlapPoint(Vector2 point, int32_t layerMask);
    ORVEL_EXPOSE(OverlapPoint);

private:
    static void EnsureClassState();
    static void Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit);
    static void INTERNAL_CALL_Internal_Raycast(Vector2* origin, Vector2* direction, float distance, int32_t layerMask,
                                               float minDepth, float maxDepth, RaycastHit2D* raycastHit);
    static managed::Ref<System::Array> INTERNAL_CALL_RaycastAll(Vector2* origin, Vector2* direction, float distance,
                                                                int32_t layerMask, float minDepth, float maxDepth);
    static int32_t INTERNAL_CALL_GetRayIntersectionNonAlloc(Ray* ray, managed::Array<RaycastHit2D>* results,
                                                            float distance, int32_t layerMask);
    static Collider2D* INTERNAL_CALL_OverlapPoint(Vector2* point, int32_t layerMask, float minDepth, float maxDepth);
};
} // namespace OrvelEngine

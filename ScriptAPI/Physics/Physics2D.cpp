#include "ScriptAPI/Physics/Physics2D.h"

#include <limits>

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Physics2D, System::Object, "OrvelEngine.dll", "OrvelEngine", "Physics2D")
{
    c.Sealed();
}

namespace
{
constexpr float kEveryDepth = std::numeric_limits<float>::infinity();
bool s_Physics2DClassReady = false;
} // namespace

void Physics2D::EnsureClassState()
{
    if (s_Physics2DClassReady)
        return;
    s_Physics2DClassReady = true;
    s_Bodies = managed::New<System::Collections::Generic::List<Rigidbody2D>>();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth)
{
    EnsureClassState();
    RaycastHit2D hit{};
    Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
    return hit;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    EnsureClassState();
    return Raycast(origin, direction, distance, layerMask, -kEveryDepth, kEveryDepth);
}

Ref<managed::Array<RaycastHit2D>> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                        int32_t layerMask)
{
    EnsureClassState();
    return managed::Cast<managed::Array<RaycastHit2D>>(
        INTERNAL_CALL_RaycastAll(&origin, &direction, distance, layerMask, -kEveryDepth, kEveryDepth));
}

int32_t Physics2D::GetRayIntersectionNonAlloc(Ray ray, managed::Array<RaycastHit2D>* results, float distance,
                                              int32_t layerMask)
{
    EnsureClassState();
    return INTERNAL_CALL_GetRayIntersectionNonAlloc(&ray, results, distance, layerMask);
}

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point, int32_t layerMask)
{
    EnsureClassState();
    return INTERNAL_CALL_OverlapPoint(&point, layerMask, -kEveryDepth, kEveryDepth);
}

void Physics2D::Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit)
{
    EnsureClassState();
    INTERNAL_CALL_Internal_Raycast(&origin, &direction, distance, layerMask, minDepth, maxDepth, &raycastHit);
}

void Physics2D::INTERNAL_CALL_Internal_Raycast(Vector2* origin, Vector2* direction, float distance, int32_t layerMask,
                                               float minDepth, float maxDepth, RaycastHit2D* raycastHit)
{
    EnsureClassState();
    ORVEL_ICALL(void (*)(Vector2*, Vector2*, float, int32_t, float, float, RaycastHit2D*),
                "OrvelEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(OrvelEngine.Vector2&,OrvelEngine.Vector2&,"
                "System.Single,System.Int32,System.Single,System.Single,OrvelEngine.RaycastHit2D&)")(
        origin, direction, distance, layerMask, minDepth, maxDepth, raycastHit);
}

Ref<System::Array> Physics2D::INTERNAL_CALL_RaycastAll(Vector2* origin, Vector2* direction, float distance,
                                                       int32_t layerMask, float minDepth, float maxDepth)
{
    EnsureClassState();
    return ORVEL_ICALL(Ref<System::Array> (*)(Vector2*, Vector2*, float, int32_t, float, float),
                       "OrvelEngine.Physics2D::INTERNAL_CALL_RaycastAll(OrvelEngine.Vector2&,OrvelEngine.Vector2&,"
                       "System.Single,System.Int32,System.Single,System.Single)")(origin, direction, distance,
                                                                                  layerMask, minDepth, maxDepth);
}

int32_t Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc(Ray* ray, managed::Array<RaycastHit2D>* results,
                                                            float distance, int32_t layerMask)
{
    EnsureClassState();
    return ORVEL_ICALL(int32_t (*)(Ray*, managed::Array<RaycastHit2D>*, float, int32_t),
                       "OrvelEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc(OrvelEngine.Ray&,"
                       "OrvelEngine.RaycastHit2D[],System.Single,System.Int32)")(ray, results, distance, layerMask);
}

Collider2D* Physics2D::INTERNAL_CALL_OverlapPoint(Vector2* point, int32_t layerMask, float minDepth, float maxDepth)
{
    EnsureClassState();
    return ORVEL_ICALL(Collider2D* (*)(Vector2*, int32_t, float, float),
                       "OrvelEngine.Physics2D::INTERNAL_CALL_OverlapPoint(OrvelEngine.Vector2&,System.Int32,"
                       "System.Single,System.Single)")(point, layerMask, minDepth, maxDepth);
}
} // namespace OrvelEngine

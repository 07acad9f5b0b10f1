// The native bodies behind the script-side 2D physics: ray casts that hand hit records to scripts, a 3D ray
// against the 2D depths, the point overlap, and the body and collider calls (forces, the attached body, the
// material, box, edge and polygon shapes). Receivers are converted first: a null or destroyed one raises before
// any effect. Hit records cross field by field, so the collider slot always holds a counted wrapper.
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Object.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// The script's 2D hit as native code sees it: the record's plain fields, then the collider as a counted reference.
struct ScriptRaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    managed::Ref<System::Object> collider;
};
static_assert(sizeof(ScriptRaycastHit2D) == sizeof(RaycastHit2D) &&
                  offsetof(ScriptRaycastHit2D, collider) == offsetof(RaycastHit2D, collider),
              "the script's 2D hit is laid out as the engine's record");

void WriteScriptRaycastHit2D(const RaycastHit2D& hit, ScriptRaycastHit2D& out)
{
    out.centroid = hit.centroid;
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    out.fraction = hit.fraction;
    out.collider = ScriptingWrapperFor(hit.collider);
}

ScriptingClassPtr RaycastHit2DClass()
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr hitClass = manager != nullptr ? manager->GetCommonClasses().raycastHit2D : nullptr;
    return hitClass != nullptr && hitClass->ElementSize() == sizeof(ScriptRaycastHit2D) ? hitClass : nullptr;
}

// A new RaycastHit2D array holding the hits, each copied field by field.
ScriptingArrayRef MarshalRaycastHits2D(const std::vector<RaycastHit2D>& hits)
{
    ScriptingClassPtr hitClass = RaycastHit2DClass();
    if (hitClass == nullptr)
    {
        ErrorString("The script 2D hit structure is missing or not 40 bytes");
        return nullptr;
    }
    ScriptingArrayRef array = NewScriptingArray(hitClass, static_cast<int32_t>(hits.size()));
    for (size_t i = 0; array != nullptr && i < hits.size(); i++)
        WriteScriptRaycastHit2D(hits[i], *static_cast<ScriptRaycastHit2D*>(ScriptingArrayElementPtr(
                                             array.Get(), static_cast<int32_t>(i), sizeof(ScriptRaycastHit2D))));
    return array;
}

// With no hit the record keeps what the caller put there (the script side passes a zeroed one).
void Physics2D_Internal_Raycast(const Vector2f* origin, const Vector2f* direction, float distance, int32_t layerMask,
                                float minDepth, float maxDepth, ScriptRaycastHit2D* raycastHit)
{
    RaycastHit2D hit;
    if (Physics2D::Raycast(*origin, *direction, layerMask, &hit, 1, distance, minDepth, maxDepth) == 1)
        WriteScriptRaycastHit2D(hit, *raycastHit);
}

ScriptingArrayRef Physics2D_RaycastAll(const Vector2f* origin, const Vector2f* direction, float distance,
                                       int32_t layerMask, float minDepth, float maxDepth)
{
    std::vector<RaycastHit2D> hits;
    Physics2D::RaycastAll(*origin, *direction, layerMask, hits, distance, minDepth, maxDepth);
    return MarshalRaycastHits2D(hits);
}

// Writes into the caller's array; elements past the count are left as they were.
int32_t Physics2D_GetRayIntersectionNonAlloc(const Ray* ray, ScriptingArrayPtr results, float distance,
                                             int32_t layerMask)
{
    const int32_t capacity = static_cast<int32_t>(ScriptingArrayLength(results));
    if (capacity == 0 || RaycastHit2DClass() == nullptr)
        return 0;
    std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
    const int32_t count = Physics2D::GetRayIntersectionNonAlloc(ray->m_Origin, ray->m_Direction, layerMask,
                                                                hits.data(), capacity, distance);
    for (int32_t i = 0; i < count; i++)
        WriteScriptRaycastHit2D(hits[static_cast<size_t>(i)], *static_cast<ScriptRaycastHit2D*>(ScriptingArrayElementPtr(
                                                                   results, i, sizeof(ScriptRaycastHit2D))));
    return count;
}

ScriptingObjectPtr Physics2D_OverlapPoint(const Vector2f* point, int32_t layerMask, float minDepth, float maxDepth)
{
    return ScriptingWrapperFor(Physics2D::OverlapPoint(*point, layerMask, minDepth, maxDepth));
}

void Rigidbody2D_AddForce(ScriptingObjectPtr self, const Vector2f* force, int32_t mode)
{
    GetNativeOrThrow<Rigidbody2D>(self)->AddForce(*force, mode);
}

void Rigidbody2D_AddTorque(ScriptingObjectPtr self, float torque, int32_t mode)
{
    GetNativeOrThrow<Rigidbody2D>(self)->AddTorque(torque, mode);
}

ScriptingObjectPtr Collider2D_Get_AttachedRigidbody(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeOrThrow<Collider2D>(self)->GetRigidbody());
}

// The reference is stored as the instance ID; a reference to anything but a material resolves to none.
void Collider2D_Set_SharedMaterial(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    Collider2D* collider = GetNativeOrThrow<Collider2D>(self);
    collider->SetMaterial(PPtr<PhysicsMaterial2D>(GetInstanceIDFromScriptingWrapper(value)));
}

void BoxCollider2D_Set_Center(ScriptingObjectPtr self, const Vector2f* value)
{
    GetNativeOrThrow<BoxCollider2D>(self)->SetCenter(*value);
}

void BoxCollider2D_Set_Size(ScriptingObjectPtr self, const Vector2f* value)
{
    GetNativeOrThrow<BoxCollider2D>(self)->SetSize(*value);
}

void EdgeCollider2D_Set_Points(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    EdgeCollider2D* edge = GetNativeOrThrow<EdgeCollider2D>(self);
    if (!edge->SetPoints(ScriptingArrayValues<Vector2f>(value), ScriptingArrayLength(value)))
        ErrorString("Invalid points assigned to 2D edge collider.");
}

void PolygonCollider2D_Set_Points(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    GetNativeOrThrow<PolygonCollider2D>(self)->SetPoints(ScriptingArrayValues<Vector2f>(value),
                                                         ScriptingArrayLength(value));
}

void RegisterPhysics2DBindings()
{
    RegisterInternalCall("OrvelEngine.Physics2D::INTERNAL_CALL_Internal_Raycast", &Physics2D_Internal_Raycast);
    RegisterInternalCall("OrvelEngine.Physics2D::INTERNAL_CALL_RaycastAll", &Physics2D_RaycastAll);
    RegisterInternalCall("OrvelEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc",
                         &Physics2D_GetRayIntersectionNonAlloc);
    RegisterInternalCall("OrvelEngine.Physics2D::INTERNAL_CALL_OverlapPoint", &Physics2D_OverlapPoint);
    RegisterInternalCall("OrvelEngine.Rigidbody2D::INTERNAL_CALL_AddForce", &Rigidbody2D_AddForce);
    RegisterInternalCall("OrvelEngine.Rigidbody2D::AddTorque", &Rigidbody2D_AddTorque);
    RegisterInternalCall("OrvelEngine.Collider2D::get_attachedRigidbody", &Collider2D_Get_AttachedRigidbody);
    RegisterInternalCall("OrvelEngine.Collider2D::set_sharedMaterial", &Collider2D_Set_SharedMaterial);
    RegisterInternalCall("OrvelEngine.BoxCollider2D::INTERNAL_set_center", &BoxCollider2D_Set_Center);
    RegisterInternalCall("OrvelEngine.BoxCollider2D::INTERNAL_set_size", &BoxCollider2D_Set_Size);
    RegisterInternalCall("OrvelEngine.EdgeCollider2D::set_points", &EdgeCollider2D_Set_Points);
    RegisterInternalCall("OrvelEngine.PolygonCollider2D::set_points", &PolygonCollider2D_Set_Points);
}

const bool s_Physics2DBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterPhysics2DBindings);
    return true;
}();
} // namespace

// The native bodies behind the script-side colliders: enabling, trigger state, material, bounds, the body the
// shape sits on, box centre and size, mesh members, a ray against one collider, the controller's move and the
// wheels' ground hits and poses. Each body converts its collider first (a null or destroyed one raises before any
// effect).
#include <cstddef>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/ScriptBindings/Physics/ScriptRaycastHit.h"

namespace
{
struct ColliderScriptBounds
{
    Vector3f center;
    Vector3f extents;
};

bool Collider_Get_Enabled(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<Collider>(self)->GetEnabled();
}

void Collider_Set_Enabled(ScriptingObjectPtr self, bool value)
{
    GetNativeOrThrow<Collider>(self)->SetEnabled(value);
}

ScriptingObjectPtr Collider_Get_AttachedRigidbody(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(GetNativeOrThrow<Collider>(self)->GetRigidbody());
}

void Collider_Set_IsTrigger(ScriptingObjectPtr self, bool value)
{
    GetNativeOrThrow<Collider>(self)->SetIsTrigger(value);
}

// The material is tested for its class: any other object, like null, means no material.
void Collider_Set_SharedMaterial(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    Collider* collider = GetNativeOrThrow<Collider>(self);
    Object* object = ScriptingObjectToObject(value);
    const bool isMaterial = object != nullptr && Object::IsDerivedFrom(object->GetCachedClassID(), PhysicMaterial::kClassID);
    collider->SetMaterial(PPtr<PhysicMaterial>(isMaterial ? static_cast<PhysicMaterial*>(object) : nullptr));
}

void Collider_Get_Bounds(ScriptingObjectPtr self, ColliderScriptBounds* out)
{
    const AABB bounds = GetNativeOrThrow<Collider>(self)->GetBounds();
    out->center = bounds.m_Center;
    out->extents = bounds.m_Extent;
}

// The ray as the script gave it (not normalised); on a hit the record names the calling script object.
bool Collider_Internal_Raycast(ScriptingObjectPtr col, const Ray* ray, ScriptRaycastHit* hitInfo, float distance)
{
    hitInfo->collider = nullptr;
    Collider* collider = GetNativeOrThrow<Collider>(col);
    if (RayHasNaN(ray->m_Origin, ray->m_Direction))
        return false;
    RaycastHit hit;
    if (!collider->Raycast(*ray, hit, distance))
        return false;
    WriteScriptRaycastHit(hit, col, *hitInfo);
    return true;
}

void BoxCollider_Get_Center(ScriptingObjectPtr self, Vector3f* out)
{
    *out = GetNativeOrThrow<BoxCollider>(self)->GetCenter();
}

void BoxCollider_Set_Center(ScriptingObjectPtr self, const Vector3f* value)
{
    GetNativeOrThrow<BoxCollider>(self)->SetCenter(*value);
}

void BoxCollider_Get_Size(ScriptingObjectPtr self, Vector3f* out)
{
    *out = GetNativeOrThrow<BoxCollider>(self)->GetSize();
}

void BoxCollider_Set_Size(ScriptingObjectPtr self, const Vector3f* value)
{
    GetNativeOrThrow<BoxCollider>(self)->SetSize(*value);
}

ScriptingObjectPtr MeshCollider_Get_SharedMesh(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(PPtrBase::Resolve(GetNativeOrThrow<MeshCollider>(self)->GetSharedMesh().GetInstanceID()));
}

void MeshCollider_Set_SharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    GetNativeOrThrow<MeshCollider>(self)->SetSharedMesh(PPtr<Mesh>(GetInstanceIDFromScriptingWrapper(value)));
}

bool MeshCollider_Get_Convex(ScriptingObjectPtr self) { return GetNativeOrThrow<MeshCollider>(self)->GetConvex(); }

void MeshCollider_Set_Convex(ScriptingObjectPtr self, bool value)
{
    GetNativeOrThrow<MeshCollider>(self)->SetConvex(value);
}

bool MeshCollider_Get_SmoothSphereCollisions(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<MeshCollider>(self)->GetSmoothSphereCollisions();
}

void MeshCollider_Set_SmoothSphereCollisions(ScriptingObjectPtr self, bool value)
{
    GetNativeOrThrow<MeshCollider>(self)->SetSmoothSphereCollisions(value);
}

int32_t CharacterController_Move(ScriptingObjectPtr self, const Vector3f* motion)
{
    return static_cast<int32_t>(GetNativeOrThrow<CharacterController>(self)->Move(*motion));
}

void CharacterController_Get_Velocity(ScriptingObjectPtr self, Vector3f* out)
{
    *out = GetNativeOrThrow<CharacterController>(self)->GetVelocity();
}

// The script's wheel hit: the plain fields, then the ground's collider as a counted script reference, written field
// by field.
struct ScriptWheelHit
{
    Vector3f point;
    Vector3f normal;
    Vector3f forwardDir;
    Vector3f sidewaysDir;
    float force;
    float forwardSlip;
    float sidewaysSlip;
    managed::Ref<System::Object> collider;
};
static_assert(sizeof(ScriptWheelHit) == 72 && offsetof(ScriptWheelHit, collider) == 64,
              "laid out as the script's wheel hit");

float WheelCollider_Get_Radius(ScriptingObjectPtr self) { return GetNativeOrThrow<WheelCollider>(self)->GetRadius(); }

float WheelCollider_Get_SuspensionDistance(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<WheelCollider>(self)->GetSuspensionDistance();
}

void WheelCollider_Get_Center(ScriptingObjectPtr self, Vector3f* out)
{
    *out = GetNativeOrThrow<WheelCollider>(self)->GetCenter();
}

bool WheelCollider_Get_IsGrounded(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<WheelCollider>(self)->IsGrounded();
}

float WheelCollider_Get_Rpm(ScriptingObjectPtr self) { return GetNativeOrThrow<WheelCollider>(self)->GetRpm(); }

bool WheelCollider_GetGroundHit(ScriptingObjectPtr self, ScriptWheelHit* out)
{
    WheelHit hit;
    const bool grounded = GetNativeOrThrow<WheelCollider>(self)->GetGroundHit(hit);
    out->point = hit.point;
    out->normal = hit.normal;
    out->forwardDir = hit.forwardDir;
    out->sidewaysDir = hit.sidewaysDir;
    out->force = hit.force;
    out->forwardSlip = hit.forwardSlip;
    out->sidewaysSlip = hit.sidewaysSlip;
    out->collider = ScriptingWrapperFor(hit.collider);
    return grounded;
}

void WheelCollider_GetWorldPose(ScriptingObjectPtr self, Vector3f* position, Quaternionf* rotation)
{
    GetNativeOrThrow<WheelCollider>(self)->GetWorldPose(*position, *rotation);
}

void RegisterColliderBindings()
{
    RegisterInternalCall("OrvelEngine.WheelCollider::get_radius", &WheelCollider_Get_Radius);
    RegisterInternalCall("OrvelEngine.WheelCollider::get_suspensionDistance", &WheelCollider_Get_SuspensionDistance);
    RegisterInternalCall("OrvelEngine.WheelCollider::INTERNAL_get_center", &WheelCollider_Get_Center);
    RegisterInternalCall("OrvelEngine.WheelCollider::get_isGrounded", &WheelCollider_Get_IsGrounded);
    RegisterInternalCall("OrvelEngine.WheelCollider::get_rpm", &WheelCollider_Get_Rpm);
    RegisterInternalCall("OrvelEngine.WheelCollider::GetGroundHit", &WheelCollider_GetGroundHit);
    RegisterInternalCall("OrvelEngine.WheelCollider::GetWorldPose", &WheelCollider_GetWorldPose);
    RegisterInternalCall("OrvelEngine.CharacterController::INTERNAL_CALL_Move", &CharacterController_Move);
    RegisterInternalCall("OrvelEngine.CharacterController::INTERNAL_get_velocity", &CharacterController_Get_Velocity);
    RegisterInternalCall("OrvelEngine.MeshCollider::get_sharedMesh", &MeshCollider_Get_SharedMesh);
    RegisterInternalCall("OrvelEngine.MeshCollider::set_sharedMesh", &MeshCollider_Set_SharedMesh);
    RegisterInternalCall("OrvelEngine.MeshCollider::get_convex", &MeshCollider_Get_Convex);
    RegisterInternalCall("OrvelEngine.MeshCollider::set_convex", &MeshCollider_Set_Convex);
    RegisterInternalCall("OrvelEngine.MeshCollider::get_smoothSphereCollisions", &MeshCollider_Get_SmoothSphereCollisions);
    RegisterInternalCall("OrvelEngine.MeshCollider::set_smoothSphereCollisions", &MeshCollider_Set_SmoothSphereCollisions);
    RegisterInternalCall("OrvelEngine.Collider::get_enabled", &Collider_Get_Enabled);
    RegisterInternalCall("OrvelEngine.Collider::set_enabled", &Collider_Set_Enabled);
    RegisterInternalCall("OrvelEngine.Collider::get_attachedRigidbody", &Collider_Get_AttachedRigidbody);
    RegisterInternalCall("OrvelEngine.Collider::set_isTrigger", &Collider_Set_IsTrigger);
    RegisterInternalCall("OrvelEngine.Collider::set_sharedMaterial", &Collider_Set_SharedMaterial);
    RegisterInternalCall("OrvelEngine.Collider::INTERNAL_get_bounds", &Collider_Get_Bounds);
    RegisterInternalCall("OrvelEngine.Collider::INTERNAL_CALL_Internal_Raycast", &Collider_Internal_Raycast);
    RegisterInternalCall("OrvelEngine.BoxCollider::INTERNAL_get_center", &BoxCollider_Get_Center);
    RegisterInternalCall("OrvelEngine.BoxCollider::INTERNAL_set_center", &BoxCollider_Set_Center);
    RegisterInternalCall("OrvelEngine.BoxCollider::INTERNAL_get_size", &BoxCollider_Get_Size);
    RegisterInternalCall("OrvelEngine.BoxCollider::INTERNAL_set_size", &BoxCollider_Set_Size);
}

const bool s_ColliderBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterColliderBindings);
    return true;
}();
} // namespace

// The native bodies behind the script-side Transform: local and world values, the parent link,
// children by index and by path, matrices, point and direction conversion, rotation about an axis and
// look-at. Each body converts its transform first (a null or destroyed one raises before any value is
// read or written through the caller's pointers).
#include <type_traits>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

using Orvel::Transform;

namespace
{
Transform* TransformOf(ScriptingObjectPtr self)
{
    return GetNativeTransformOrThrow(self);
}

void Transform_Get_Position(ScriptingObjectPtr self, Vector3f* out)
{
    *out = TransformOf(self)->GetPosition();
}

void Transform_Set_Position(ScriptingObjectPtr self, const Vector3f* value)
{
    TransformOf(self)->SetPosition(*value);
}

void Transform_Get_LocalPosition(ScriptingObjectPtr self, Vector3f* out)
{
    *out = TransformOf(self)->GetLocalPosition();
}

void Transform_Set_LocalPosition(ScriptingObjectPtr self, const Vector3f* value)
{
    TransformOf(self)->SetLocalPosition(*value);
}

void Transform_Get_LocalEulerAngles(ScriptingObjectPtr self, Vector3f* out)
{
    *out = TransformOf(self)->GetLocalEulerAngles();
}

void Transform_Set_LocalEulerAngles(ScriptingObjectPtr self, const Vector3f* value)
{
    TransformOf(self)->SetLocalEulerAngles(*value);
}

void Transform_Get_Rotation(ScriptingObjectPtr self, Quaternionf* out)
{
    *out = TransformOf(self)->GetRotation();
}

void Transform_Set_Rotation(ScriptingObjectPtr self, const Quaternionf* value)
{
    TransformOf(self)->SetRotation(*value);
}

void Transform_Get_LocalRotation(ScriptingObjectPtr self, Quaternionf* out)
{
    *out = TransformOf(self)->GetLocalRotation();
}

void Transform_Set_LocalRotation(ScriptingObjectPtr self, const Quaternionf* value)
{
    TransformOf(self)->SetLocalRotation(*value);
}

void Transform_Get_LocalScale(ScriptingObjectPtr self, Vector3f* out)
{
    *out = TransformOf(self)->GetLocalScale();
}

void Transform_Set_LocalScale(ScriptingObjectPtr self, const Vector3f* value)
{
    TransformOf(self)->SetLocalScale(*value);
}

void Transform_Get_LossyScale(ScriptingObjectPtr self, Vector3f* out)
{
    *out = TransformOf(self)->GetApproxWorldScale();
}

void Transform_Get_WorldToLocalMatrix(ScriptingObjectPtr self, Matrix4x4f* out)
{
    *out = TransformOf(self)->GetWorldToLocalMatrix();
}

void Transform_Get_LocalToWorldMatrix(ScriptingObjectPtr self, Matrix4x4f* out)
{
    *out = TransformOf(self)->GetLocalToWorldMatrix();
}

ScriptingObjectPtr Transform_Get_ParentInternal(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(TransformOf(self)->GetParent());
}

// A null or destroyed parent makes the transform a root. Refusals (its own descendant, a parent being
// activated) leave it as it was.
void Transform_Set_ParentInternal(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    Transform* transform = TransformOf(self);
    transform->SetParent(ScriptingObjectToTransform(parent), Transform::kWorldPositionStays);
}

void Transform_SetParent(ScriptingObjectPtr self, ScriptingObjectPtr parent, bool worldPositionStays)
{
    Transform* transform = TransformOf(self);
    transform->SetParent(ScriptingObjectToTransform(parent),
                         worldPositionStays ? Transform::kWorldPositionStays : Transform::kNoSpecialTreatment);
}

ScriptingObjectPtr Transform_Get_Root(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(TransformOf(self)->GetRoot());
}

int32_t Transform_Get_ChildCount(ScriptingObjectPtr self)
{
    return TransformOf(self)->GetChildrenCount();
}

ScriptingObjectPtr Transform_GetChild(ScriptingObjectPtr self, int32_t index)
{
    Transform* transform = TransformOf(self);
    if (index < 0 || index >= transform->GetChildrenCount())
        RaiseOrvelException("Transform child out of bounds");
    return ScriptingWrapperFor(transform->GetChild(index));
}

void Transform_SetAsFirstSibling(ScriptingObjectPtr self)
{
    TransformOf(self)->SetAsFirstSibling();
}

// The path only ever names children; the engine's search bounds its length.
ScriptingObjectPtr Transform_Find(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Transform* transform = TransformOf(self);
    return ScriptingWrapperFor(transform->Find(ScriptingStringToCpp(name).c_str()));
}

bool Transform_Get_HasChanged(ScriptingObjectPtr self)
{
    return TransformOf(self)->GetHasChanged();
}

void Transform_Set_HasChanged(ScriptingObjectPtr self, bool value)
{
    TransformOf(self)->SetHasChanged(value);
}

Vector3f Transform_TransformDirection(ScriptingObjectPtr self, const Vector3f* direction)
{
    return TransformOf(self)->TransformDirection(*direction);
}

Vector3f Transform_InverseTransformDirection(ScriptingObjectPtr self, const Vector3f* direction)
{
    return TransformOf(self)->InverseTransformDirection(*direction);
}

Vector3f Transform_TransformPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    return TransformOf(self)->TransformPoint(*position);
}

Vector3f Transform_InverseTransformPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    return TransformOf(self)->InverseTransformPoint(*position);
}

void Transform_RotateAroundInternal(ScriptingObjectPtr self, const Vector3f* axis, float angle)
{
    TransformOf(self)->RotateAroundInternal(*axis, angle);
}

// A direction the look rotation cannot use falls back to the turn from the forward axis onto it;
// a target at the transform's own position leaves the rotation alone.
void Transform_LookAt(ScriptingObjectPtr self, const Vector3f* worldPosition, const Vector3f* worldUp)
{
    Transform* transform = TransformOf(self);
    const Vector3f direction = *worldPosition - transform->GetPosition();
    Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    if (!LookRotationToQuaternion(direction, *worldUp, rotation))
    {
        const float length = Magnitude(direction);
        if (!(length > 1e-5f))
            return;
        Matrix3x3f turn;
        turn.FromToRotation(Vector3f(0.0f, 0.0f, 1.0f), direction / length);
        rotation = MatrixToQuaternion(turn);
    }
    transform->SetRotation(rotation);
}

// The value-returning calls give back the engine's vector, laid out as the script's Vector3; the
// script side names its own type, so these register without the C++ signature check.
static_assert(std::is_trivially_copyable_v<Vector3f> && sizeof(Vector3f) == 3 * sizeof(float));
template <typename F>
void RegisterValueReturningCall(const char* name, F* function)
{
    ::RegisterInternalCall(name, reinterpret_cast<const void*>(function), nullptr);
}

void RegisterTransformBindings()
{
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_position", &Transform_Get_Position);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_set_position", &Transform_Set_Position);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_localPosition", &Transform_Get_LocalPosition);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_set_localPosition", &Transform_Set_LocalPosition);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_localEulerAngles", &Transform_Get_LocalEulerAngles);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_set_localEulerAngles", &Transform_Set_LocalEulerAngles);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_rotation", &Transform_Get_Rotation);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_set_rotation", &Transform_Set_Rotation);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_localRotation", &Transform_Get_LocalRotation);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_set_localRotation", &Transform_Set_LocalRotation);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_localScale", &Transform_Get_LocalScale);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_set_localScale", &Transform_Set_LocalScale);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_lossyScale", &Transform_Get_LossyScale);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_worldToLocalMatrix", &Transform_Get_WorldToLocalMatrix);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_get_localToWorldMatrix", &Transform_Get_LocalToWorldMatrix);
    RegisterInternalCall("OrvelEngine.Transform::get_parentInternal", &Transform_Get_ParentInternal);
    RegisterInternalCall("OrvelEngine.Transform::set_parentInternal", &Transform_Set_ParentInternal);
    RegisterInternalCall("OrvelEngine.Transform::SetParent", &Transform_SetParent);
    RegisterInternalCall("OrvelEngine.Transform::get_root", &Transform_Get_Root);
    RegisterInternalCall("OrvelEngine.Transform::get_childCount", &Transform_Get_ChildCount);
    RegisterInternalCall("OrvelEngine.Transform::GetChild", &Transform_GetChild);
    RegisterInternalCall("OrvelEngine.Transform::SetAsFirstSibling", &Transform_SetAsFirstSibling);
    RegisterInternalCall("OrvelEngine.Transform::Find", &Transform_Find);
    RegisterInternalCall("OrvelEngine.Transform::get_hasChanged", &Transform_Get_HasChanged);
    RegisterInternalCall("OrvelEngine.Transform::set_hasChanged", &Transform_Set_HasChanged);
    RegisterValueReturningCall("OrvelEngine.Transform::INTERNAL_CALL_TransformDirection", &Transform_TransformDirection);
    RegisterValueReturningCall("OrvelEngine.Transform::INTERNAL_CALL_InverseTransformDirection",
                               &Transform_InverseTransformDirection);
    RegisterValueReturningCall("OrvelEngine.Transform::INTERNAL_CALL_TransformPoint", &Transform_TransformPoint);
    RegisterValueReturningCall("OrvelEngine.Transform::INTERNAL_CALL_InverseTransformPoint",
                               &Transform_InverseTransformPoint);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_CALL_RotateAroundInternal", &Transform_RotateAroundInternal);
    RegisterInternalCall("OrvelEngine.Transform::INTERNAL_CALL_LookAt", &Transform_LookAt);
}

const bool s_TransformBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterTransformBindings);
    return true;
}();
} // namespace

// The native bodies behind the script-side Rigidbody: velocity and rotation read from the body's actor,
// gravity and kinematic flags, the centre of mass, forces and torques, moves through the simulation. Each body converts its body first (a null or
// destroyed one raises before any effect).
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
void Rigidbody_Get_Velocity(ScriptingObjectPtr self, Vector3f* out)
{
    *out = GetNativeOrThrow<Rigidbody>(self)->GetVelocity();
}

void Rigidbody_Get_Rotation(ScriptingObjectPtr self, Quaternionf* out)
{
    *out = GetNativeOrThrow<Rigidbody>(self)->GetRotation();
}

void Rigidbody_Get_Position(ScriptingObjectPtr self, Vector3f* out)
{
    *out = GetNativeOrThrow<Rigidbody>(self)->GetPosition();
}

void Rigidbody_Set_UseGravity(ScriptingObjectPtr self, bool value)
{
    GetNativeOrThrow<Rigidbody>(self)->SetUseGravity(value);
}

void Rigidbody_Set_IsKinematic(ScriptingObjectPtr self, bool value)
{
    GetNativeOrThrow<Rigidbody>(self)->SetIsKinematic(value);
}

void Rigidbody_Set_CenterOfMass(ScriptingObjectPtr self, const Vector3f* value)
{
    GetNativeOrThrow<Rigidbody>(self)->SetCenterOfMass(*value);
}

void Rigidbody_AddForce(ScriptingObjectPtr self, const Vector3f* force, int32_t mode)
{
    GetNativeOrThrow<Rigidbody>(self)->AddForce(*force, mode);
}

void Rigidbody_AddTorque(ScriptingObjectPtr self, const Vector3f* torque, int32_t mode)
{
    GetNativeOrThrow<Rigidbody>(self)->AddTorque(*torque, mode);
}

void Rigidbody_MovePosition(ScriptingObjectPtr self, const Vector3f* position)
{
    GetNativeOrThrow<Rigidbody>(self)->MovePosition(*position);
}

void Rigidbody_MoveRotation(ScriptingObjectPtr self, const Quaternionf* rotation)
{
    GetNativeOrThrow<Rigidbody>(self)->MoveRotation(*rotation);
}

void RegisterRigidbodyBindings()
{
    RegisterInternalCall("OrvelEngine.Rigidbody::INTERNAL_get_velocity", &Rigidbody_Get_Velocity);
    RegisterInternalCall("OrvelEngine.Rigidbody::INTERNAL_get_rotation", &Rigidbody_Get_Rotation);
    RegisterInternalCall("OrvelEngine.Rigidbody::INTERNAL_get_position", &Rigidbody_Get_Position);
    RegisterInternalCall("OrvelEngine.Rigidbody::set_useGravity", &Rigidbody_Set_UseGravity);
    RegisterInternalCall("OrvelEngine.Rigidbody::set_isKinematic", &Rigidbody_Set_IsKinematic);
    RegisterInternalCall("OrvelEngine.Rigidbody::INTERNAL_set_centerOfMass", &Rigidbody_Set_CenterOfMass);
    RegisterInternalCall("OrvelEngine.Rigidbody::INTERNAL_CALL_AddForce", &Rigidbody_AddForce);
    RegisterInternalCall("OrvelEngine.Rigidbody::INTERNAL_CALL_AddTorque", &Rigidbody_AddTorque);
    RegisterInternalCall("OrvelEngine.Rigidbody::INTERNAL_CALL_MovePosition", &Rigidbody_MovePosition);
    RegisterInternalCall("OrvelEngine.Rigidbody::INTERNAL_CALL_MoveRotation", &Rigidbody_MoveRotation);
}

const bool s_RigidbodyBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterRigidbodyBindings);
    return true;
}();
} // namespace

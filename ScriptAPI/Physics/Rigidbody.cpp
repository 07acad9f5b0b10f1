#include "ScriptAPI/Physics/Rigidbody.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_ENUM(ForceMode, "OrvelEngine.dll", "OrvelEngine", "ForceMode");
ORVEL_DEFINE_CLASS(Rigidbody, Component, "OrvelEngine.dll", "OrvelEngine", "Rigidbody")
{
    c.Sealed();
}

Vector3 Rigidbody::get_velocity()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(Rigidbody*, Vector3*), "OrvelEngine.Rigidbody::INTERNAL_get_velocity(OrvelEngine.Vector3&)")(
        this, &value);
    return value;
}

Quaternion Rigidbody::get_rotation()
{
    Quaternion value{};
    ORVEL_ICALL(void (*)(Rigidbody*, Quaternion*),
                "OrvelEngine.Rigidbody::INTERNAL_get_rotation(OrvelEngine.Quaternion&)")(this, &value);
    return value;
}

Vector3 Rigidbody::get_position()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(Rigidbody*, Vector3*), "OrvelEngine.Rigidbody::INTERNAL_get_position(OrvelEngine.Vector3&)")(
        this, &value);
    return value;
}

void Rigidbody::set_useGravity(bool value)
{
    ORVEL_ICALL(void (*)(Rigidbody*, bool), "OrvelEngine.Rigidbody::set_useGravity(System.Boolean)")(this, value);
}

void Rigidbody::set_isKinematic(bool value)
{
    ORVEL_ICALL(void (*)(Rigidbody*, bool), "OrvelEngine.Rigidbody::set_isKinematic(System.Boolean)")(this, value);
}

void Rigidbody::set_centerOfMass(Vector3 value)
{
    ORVEL_ICALL(void (*)(Rigidbody*, Vector3*), "OrvelEngine.Rigidbody::INTERNAL_set_centerOfMass(OrvelEngine.Vector3&)")(
        this, &value);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    INTERNAL_CALL_AddForce(this, &force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    INTERNAL_CALL_AddTorque(this, &torque, mode);
}

void Rigidbody::MovePosition(Vector3 position)
{
    INTERNAL_CALL_MovePosition(this, &position);
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    INTERNAL_CALL_MoveRotation(this, &rotation);
}

void Rigidbody::INTERNAL_CALL_MovePosition(Rigidbody* self, Vector3* position)
{
    ORVEL_ICALL(void (*)(Rigidbody*, Vector3*),
                "OrvelEngine.Rigidbody::INTERNAL_CALL_MovePosition(OrvelEngine.Rigidbody,OrvelEngine.Vector3&)")(self,
                                                                                                            position);
}

void Rigidbody::INTERNAL_CALL_MoveRotation(Rigidbody* self, Quaternion* rotation)
{
    ORVEL_ICALL(void (*)(Rigidbody*, Quaternion*),
                "OrvelEngine.Rigidbody::INTERNAL_CALL_MoveRotation(OrvelEngine.Rigidbody,OrvelEngine.Quaternion&)")(
        self, rotation);
}

void Rigidbody::INTERNAL_CALL_AddForce(Rigidbody* self, Vector3* force, ForceMode mode)
{
    ORVEL_ICALL(void (*)(Rigidbody*, Vector3*, int32_t),
                "OrvelEngine.Rigidbody::INTERNAL_CALL_AddForce(OrvelEngine.Rigidbody,OrvelEngine.Vector3&,"
                "OrvelEngine.ForceMode)")(self, force, static_cast<int32_t>(mode));
}

void Rigidbody::INTERNAL_CALL_AddTorque(Rigidbody* self, Vector3* torque, ForceMode mode)
{
    ORVEL_ICALL(void (*)(Rigidbody*, Vector3*, int32_t),
                "OrvelEngine.Rigidbody::INTERNAL_CALL_AddTorque(OrvelEngine.Rigidbody,OrvelEngine.Vector3&,"
                "OrvelEngine.ForceMode)")(self, torque, static_cast<int32_t>(mode));
}
} // namespace OrvelEngine

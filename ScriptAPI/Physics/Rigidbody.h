#pragma once
// OrvelEngine.Rigidbody: a body under the simulation, seen from scripts.
#include <cstdint>

#include "ScriptAPI/Component.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
// How AddForce and AddTorque apply their vector.
enum class ForceMode : int32_t
{
    Force = 0,
    Impulse = 1,
    VelocityChange = 2,
    Acceleration = 5,
};
ORVEL_DECLARE_ENUM(ForceMode);

class Rigidbody : public Component
{
    ORVEL_CLASS(Rigidbody)
public:
    Vector3 get_velocity();
    ORVEL_EXPOSE(get_velocity);
    Quaternion get_rotation();
    ORVEL_EXPOSE(get_rotation);
    Vector3 get_position();
    ORVEL_EXPOSE(get_position);
    void set_useGravity(bool value);
    ORVEL_EXPOSE(set_useGravity);
    void set_isKinematic(bool value);
    ORVEL_EXPOSE(set_isKinematic);
    // Setting the centre of mass ends its automatic placement from the colliders.
    void set_centerOfMass(Vector3 value);
    ORVEL_EXPOSE(set_centerOfMass);
    void AddForce(Vector3 force, ForceMode mode);
    ORVEL_EXPOSE_AS(AddForce, void (Rigidbody::*)(Vector3, ForceMode));
    void AddForce(Vector3 force) { AddForce(force, ForceMode::Force); }
    void AddTorque(Vector3 torque, ForceMode mode);
    ORVEL_EXPOSE_AS(AddTorque, void (Rigidbody::*)(Vector3, ForceMode));
    void AddTorque(Vector3 torque) { AddTorque(torque, ForceMode::Force); }
    // Through the simulation: the body reaches the position (or turns to the rotation) at the next fixed step.
    void MovePosition(Vector3 position);
    ORVEL_EXPOSE(MovePosition);
    void MoveRotation(Quaternion rotation);
    ORVEL_EXPOSE(MoveRotation);

private:
    static void INTERNAL_CALL_AddForce(Rigidbody* self, Vector3* force, ForceMode mode);
    static void INTERNAL_CALL_AddTorque(Rigidbody* self, Vector3* torque, ForceMode mode);
    static void INTERNAL_CALL_MovePosition(Rigidbody* self, Vector3* position);
    static void INTERNAL_CALL_MoveRotation(Rigidbody* self, Quaternion* rotation);
};
} // namespace OrvelEngine

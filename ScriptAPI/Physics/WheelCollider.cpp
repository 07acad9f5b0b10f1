#include "ScriptAPI/Physics/WheelCollider.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_STRUCT(WheelHit, "OrvelEngine.dll", "OrvelEngine", "WheelHit") {}
ORVEL_DEFINE_CLASS(WheelCollider, Collider, "OrvelEngine.dll", "OrvelEngine", "WheelCollider")
{
    c.Sealed();
}

float WheelCollider::get_radius()
{
    return ORVEL_ICALL(float (*)(WheelCollider*), "OrvelEngine.WheelCollider::get_radius()")(this);
}

float WheelCollider::get_suspensionDistance()
{
    return ORVEL_ICALL(float (*)(WheelCollider*), "OrvelEngine.WheelCollider::get_suspensionDistance()")(this);
}

Vector3 WheelCollider::get_center()
{
    Vector3 value{};
    ORVEL_ICALL(void (*)(WheelCollider*, Vector3*),
                "OrvelEngine.WheelCollider::INTERNAL_get_center(OrvelEngine.Vector3&)")(this, &value);
    return value;
}

bool WheelCollider::get_isGrounded()
{
    return ORVEL_ICALL(bool (*)(WheelCollider*), "OrvelEngine.WheelCollider::get_isGrounded()")(this);
}

float WheelCollider::get_rpm()
{
    return ORVEL_ICALL(float (*)(WheelCollider*), "OrvelEngine.WheelCollider::get_rpm()")(this);
}

bool WheelCollider::GetGroundHit(WheelHit& hit)
{
    return ORVEL_ICALL(bool (*)(WheelCollider*, WheelHit*),
                       "OrvelEngine.WheelCollider::GetGroundHit(OrvelEngine.WheelHit&)")(this, &hit);
}

void WheelCollider::GetWorldPose(Vector3& pos, Quaternion& quat)
{
    ORVEL_ICALL(void (*)(WheelCollider*, Vector3*, Quaternion*),
                "OrvelEngine.WheelCollider::GetWorldPose(OrvelEngine.Vector3&,OrvelEngine.Quaternion&)")(this, &pos,
                                                                                                        &quat);
}
} // namespace OrvelEngine

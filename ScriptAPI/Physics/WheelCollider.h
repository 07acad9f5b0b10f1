#pragma once
// OrvelEngine.WheelCollider and OrvelEngine.WheelHit: a script reads where each wheel of a vehicle meets the
// ground and the wheel's pose (down its suspension, turned by its rolling) to place the wheel's looks. The hit is
// filled field by field by the engine; its collider is the wrapper of the ground's collider.
#include <cstddef>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics/Collider.h"

namespace OrvelEngine
{
struct WheelHit
{
    ORVEL_STRUCT(WheelHit)
    ORVEL_DECLARE_FIELD_WITH(m_Point, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Normal, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_ForwardDir, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_SidewaysDir, (.Private()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(m_Force, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_ForwardSlip, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_SidewaysSlip, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Collider, (.Private()), managed::Ref<Collider>);

    Vector3 get_point() const { return m_Point; }
    ORVEL_EXPOSE(get_point);
    Vector3 get_normal() const { return m_Normal; }
    ORVEL_EXPOSE(get_normal);
    Vector3 get_forwardDir() const { return m_ForwardDir; }
    ORVEL_EXPOSE(get_forwardDir);
    Vector3 get_sidewaysDir() const { return m_SidewaysDir; }
    ORVEL_EXPOSE(get_sidewaysDir);
    float get_force() const { return m_Force; }
    ORVEL_EXPOSE(get_force);
    float get_forwardSlip() const { return m_ForwardSlip; }
    ORVEL_EXPOSE(get_forwardSlip);
    float get_sidewaysSlip() const { return m_SidewaysSlip; }
    ORVEL_EXPOSE(get_sidewaysSlip);
    Collider* get_collider() const { return m_Collider.Get(); }
    ORVEL_EXPOSE(get_collider);
};
static_assert(sizeof(WheelHit) == 72, "the engine writes the hit at these offsets");

class WheelCollider : public Collider
{
    ORVEL_CLASS(WheelCollider)
public:
    float get_radius();
    ORVEL_EXPOSE(get_radius);
    float get_suspensionDistance();
    ORVEL_EXPOSE(get_suspensionDistance);
    Vector3 get_center();
    ORVEL_EXPOSE(get_center);
    bool get_isGrounded();
    ORVEL_EXPOSE(get_isGrounded);
    // Turns a minute about the axle.
    float get_rpm();
    ORVEL_EXPOSE(get_rpm);
    // False in the air; hit is then left empty.
    bool GetGroundHit(WheelHit& hit);
    ORVEL_EXPOSE(GetGroundHit);
    void GetWorldPose(Vector3& pos, Quaternion& quat);
    ORVEL_EXPOSE(GetWorldPose);
};
} // namespace OrvelEngine

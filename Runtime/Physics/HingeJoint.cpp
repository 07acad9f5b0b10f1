#include "Runtime/Physics/HingeJoint.h"

#include <cmath>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/JointKit.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
float ClampedHingeLimit(float degrees, int32_t instanceID)
{
    if (degrees >= -360.0f && degrees <= 360.0f)
        return degrees;
    ErrorStringObject("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.",
                      instanceID);
    return degrees < 0.0f ? -360.0f : 360.0f;
}
} // namespace

HingeJoint::HingeJoint(MemLabelId label, ObjectCreationMode mode)
    : Joint(label, mode), m_UseSpring(false), m_UseMotor(false), m_UseLimits(false)
{
}

void HingeJoint::Reset()
{
    Super::Reset();
    m_UseSpring = m_UseMotor = m_UseLimits = false;
    m_Spring = JointSpring();
    m_Motor = JointMotor();
    m_Limits = JointLimits();
}

void HingeJoint::KeepValuesFinite()
{
    Super::KeepValuesFinite();
    KeepFinite(m_Spring);
    KeepFinite(m_Motor);
    KeepFinite(m_Limits);
}

void HingeJoint::FillKindFields(physics::RevoluteJointDesc& desc)
{
    desc.motor.velTarget = m_Motor.targetVelocity * kJointDegreesToRadians;
    desc.motor.maxForce = m_Motor.force;
    desc.motor.freeSpin = m_Motor.freeSpin != 0;
    const float low = ClampedHingeLimit(m_Limits.min, GetInstanceID()) * kJointDegreesToRadians;
    const float high = ClampedHingeLimit(m_Limits.max, GetInstanceID()) * kJointDegreesToRadians;
    // The smaller angle is the low limit; its bounciness and hardness go with it.
    physics::JointLimitDesc first{low, m_Limits.minBounce, m_Limits.minHardness};
    physics::JointLimitDesc second{high, m_Limits.maxBounce, m_Limits.maxHardness};
    desc.limit.low = low <= high ? first : second;
    desc.limit.high = low <= high ? second : first;
    desc.spring.spring = m_Spring.spring;
    desc.spring.damper = m_Spring.damper;
    desc.spring.targetValue = m_Spring.targetPosition * kJointDegreesToRadians;
    desc.flags = (m_UseLimits ? physics::kRevoluteLimitEnabled : 0u) |
                 (m_UseMotor ? physics::kRevoluteMotorEnabled : 0u) |
                 (m_UseSpring ? physics::kRevoluteSpringEnabled : 0u);
}

void HingeJoint::Create()
{
    physics::RevoluteJointDesc desc;
    if (m_Joint != nullptr && m_Joint->getState() == physics::kJointSimulating)
        m_Joint->saveToDesc(desc);
    FillKindFields(desc);
    if (!FillDescription(desc, 0))
        return;
    CreateOrLoad(desc);
}

void HingeJoint::ApplyFrames(int32_t flags) { ApplyFramesWith<physics::RevoluteJointDesc>(flags, false); }

void HingeJoint::SetEnableCollision(bool value) { SetEnableCollisionWith<physics::RevoluteJointDesc>(value); }

IMPLEMENT_OBJECT_CLASS(HingeJoint)
IMPLEMENT_OBJECT_SERIALIZE(HingeJoint)
} // namespace Orvel

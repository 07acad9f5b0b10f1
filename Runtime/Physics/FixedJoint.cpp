#include "Runtime/Physics/FixedJoint.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/JointKit.h"

namespace Orvel
{
FixedJoint::FixedJoint(MemLabelId label, ObjectCreationMode mode) : Joint(label, mode) {}

void FixedJoint::Create()
{
    physics::D6JointDesc desc;
    if (m_Joint != nullptr && m_Joint->getState() == physics::kJointSimulating)
        m_Joint->saveToDesc(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = physics::kMotionLocked;
    desc.twistMotion = desc.swing1Motion = desc.swing2Motion = physics::kMotionLocked;
    if (!FillDescription(desc, 0))
        return;
    CreateOrLoad(desc);
}

void FixedJoint::ApplyFrames(int32_t flags) { ApplyFramesWith<physics::D6JointDesc>(flags, false); }

void FixedJoint::SetEnableCollision(bool value) { SetEnableCollisionWith<physics::D6JointDesc>(value); }

IMPLEMENT_OBJECT_CLASS(FixedJoint)
IMPLEMENT_OBJECT_SERIALIZE(FixedJoint)
} // namespace Orvel

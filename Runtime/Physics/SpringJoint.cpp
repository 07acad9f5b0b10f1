#include "Runtime/Physics/SpringJoint.h"

#include <algorithm>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/JointKit.h"
#include "Runtime/Physics/JointRecords.h"

namespace Orvel
{
SpringJoint::SpringJoint(MemLabelId label, ObjectCreationMode mode)
    : Joint(label, mode), m_MinDistance(0.0f), m_MaxDistance(0.5f), m_Spring(2.0f), m_Damper(0.2f)
{
}

void SpringJoint::Reset()
{
    Super::Reset();
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

void SpringJoint::KeepValuesFinite()
{
    Super::KeepValuesFinite();
    KeepFinite(m_MinDistance, 0.0f);
    KeepFinite(m_MaxDistance, 0.5f);
    KeepFinite(m_Spring, 2.0f);
    KeepFinite(m_Damper, 0.2f);
}

void SpringJoint::Create()
{
    physics::DistanceJointDesc desc;
    if (m_Joint != nullptr && m_Joint->getState() == physics::kJointSimulating)
        m_Joint->saveToDesc(desc);
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
    desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
    desc.flags |= physics::kDistanceMaxEnabled | physics::kDistanceMinEnabled | physics::kDistanceSpringEnabled;
    if (!FillDescription(desc, 0))
        return;
    CreateOrLoad(desc);
}

void SpringJoint::ApplyFrames(int32_t flags) { ApplyFramesWith<physics::DistanceJointDesc>(flags, false); }

void SpringJoint::SetEnableCollision(bool value) { SetEnableCollisionWith<physics::DistanceJointDesc>(value); }

IMPLEMENT_OBJECT_CLASS(SpringJoint)
IMPLEMENT_OBJECT_SERIALIZE(SpringJoint)
} // namespace Orvel

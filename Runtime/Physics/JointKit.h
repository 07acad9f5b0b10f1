#pragma once
// The joint base's operations that depend on the kind's layer description (included by the kinds only).
#include "Platform/Physics/PhysicsJoint.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace Orvel
{
template <class D>
void Joint::SetEnableCollisionWith(bool value)
{
    D desc;
    if (m_Joint != nullptr && m_Joint->saveToDesc(desc))
    {
        if (value)
            desc.jointFlags |= physics::kJointCollisionEnabled;
        else
            desc.jointFlags &= ~uint32_t(physics::kJointCollisionEnabled);
        m_Joint->loadFromDesc(desc);
    }
    m_EnableCollision = value;
}

template <class D>
void Joint::ApplyFramesWith(int32_t flags, bool swap)
{
    if (!IsActiveInScene() || m_Joint == nullptr)
        return;
    D desc;
    if (!m_Joint->saveToDesc(desc))
        return;
    if (swap)
        SwapFrames(desc);
    ComputeLocalFrames(desc, flags);
    if (swap)
        SwapFrames(desc);
    m_Joint->loadFromDesc(desc);
}

template <class D>
void Joint::CreateOrLoad(const D& desc)
{
    if (m_Joint != nullptr)
    {
        m_Joint->loadFromDesc(desc);
        return;
    }
    if (physics::Scene* scene = GetDynamicsScene())
        m_Joint = scene->createJoint(desc);
}
} // namespace Orvel

#include "Runtime/Physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/JointKit.h"
#include "Runtime/Physics/PhysicsConversions.h"

namespace Orvel
{
namespace
{
physics::SoftLimitDesc AngularLimitOf(const SoftJointLimit& limit)
{
    return physics::SoftLimitDesc{limit.limit * kJointDegreesToRadians, limit.bounciness, limit.spring, limit.damper};
}

physics::DriveDesc JointDriveOf(const JointDrive& drive)
{
    physics::DriveDesc desc;
    desc.driveType = static_cast<uint32_t>(drive.mode) & 3u;
    desc.spring = drive.positionSpring;
    desc.damping = drive.positionDamper;
    desc.forceLimit = drive.maximumForce;
    return desc;
}

int32_t MotionOf(SInt32 value)
{
    return value >= physics::kMotionLocked && value <= physics::kMotionFree ? value : physics::kMotionFree;
}

bool FiniteTarget(const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

ConfigurableJoint::ConfigurableJoint(MemLabelId label, ObjectCreationMode mode)
    : Joint(label, mode), m_SecondaryAxis(0.0f, 1.0f, 0.0f), m_XMotion(2), m_YMotion(2), m_ZMotion(2),
      m_AngularXMotion(2), m_AngularYMotion(2), m_AngularZMotion(2), m_TargetPosition(Vector3f::zero),
      m_TargetVelocity(Vector3f::zero), m_TargetAngularVelocity(Vector3f::zero), m_RotationDriveMode(0),
      m_ProjectionMode(0), m_ProjectionDistance(0.1f), m_ProjectionAngle(5.0f), m_ConfiguredInWorldSpace(false),
      m_SwapBodies(false)
{
}

void ConfigurableJoint::Reset()
{
    Super::Reset();
    m_SecondaryAxis = Vector3f(0.0f, 1.0f, 0.0f);
    SetMotions(2, 2, 2, 2, 2, 2);
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = SoftJointLimit();
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f::zero;
    m_XDrive = m_YDrive = m_ZDrive = m_AngularXDrive = m_AngularYZDrive = m_SlerpDrive = JointDrive();
    m_TargetRotation = Quaternionf::identity();
    m_RotationDriveMode = 0;
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
}

void ConfigurableJoint::SetMotions(int32_t x, int32_t y, int32_t z, int32_t twist, int32_t swing1, int32_t swing2)
{
    m_XMotion = x;
    m_YMotion = y;
    m_ZMotion = z;
    m_AngularXMotion = twist;
    m_AngularYMotion = swing1;
    m_AngularZMotion = swing2;
}

void ConfigurableJoint::KeepValuesFinite()
{
    Super::KeepValuesFinite();
    if (!FiniteTarget(m_SecondaryAxis))
        m_SecondaryAxis = Vector3f(0.0f, 1.0f, 0.0f);
    for (SoftJointLimit* limit :
         {&m_LinearLimit, &m_LowAngularXLimit, &m_HighAngularXLimit, &m_AngularYLimit, &m_AngularZLimit})
        KeepFinite(*limit);
    for (JointDrive* drive : {&m_XDrive, &m_YDrive, &m_ZDrive, &m_AngularXDrive, &m_AngularYZDrive, &m_SlerpDrive})
        KeepFinite(*drive);
    for (Vector3f* target : {&m_TargetPosition, &m_TargetVelocity, &m_TargetAngularVelocity})
        if (!FiniteTarget(*target))
            *target = Vector3f::zero;
    const Quaternionf& q = m_TargetRotation;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) ||
        Magnitude(q) < 1e-5f)
        m_TargetRotation = Quaternionf::identity();
    if (!std::isfinite(m_ProjectionDistance) || m_ProjectionDistance < 0.0f)
        m_ProjectionDistance = 0.1f;
    KeepFinite(m_ProjectionAngle, 5.0f);
}

void ConfigurableJoint::GetGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Vector3f primary = Normalize(UsableAxis());
    Vector3f secondary = m_SecondaryAxis - primary * Dot(primary, m_SecondaryAxis);
    if (Magnitude(secondary) < 1e-5f)
    {
        const Vector3f other = std::fabs(primary.x) < 0.9f ? Vector3f(1.0f, 0.0f, 0.0f) : Vector3f(0.0f, 1.0f, 0.0f);
        secondary = Cross(primary, other);
    }
    secondary = Normalize(secondary);
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    anchor = transform != nullptr ? transform->TransformPoint(m_Anchor) : m_Anchor;
    if (m_ConfiguredInWorldSpace || transform == nullptr)
    {
        axis = primary;
        normal = secondary;
        return;
    }
    axis = transform->TransformDirection(primary);
    normal = transform->TransformDirection(secondary);
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    ApplyFrames(kAxes);
}

void ConfigurableJoint::Create()
{
    physics::D6JointDesc desc;
    if (m_Joint != nullptr && m_Joint->getState() == physics::kJointSimulating)
        m_Joint->saveToDesc(desc);
    desc.xMotion = MotionOf(m_XMotion);
    desc.yMotion = MotionOf(m_YMotion);
    desc.zMotion = MotionOf(m_ZMotion);
    desc.twistMotion = MotionOf(m_AngularXMotion);
    desc.swing1Motion = MotionOf(m_AngularYMotion);
    desc.swing2Motion = MotionOf(m_AngularZMotion);
    desc.linearLimit = physics::SoftLimitDesc{m_LinearLimit.limit, m_LinearLimit.bounciness, m_LinearLimit.spring,
                                              m_LinearLimit.damper};
    desc.swing1Limit = AngularLimitOf(m_AngularYLimit);
    desc.swing2Limit = AngularLimitOf(m_AngularZLimit);
    physics::SoftLimitDesc low = AngularLimitOf(m_LowAngularXLimit), high = AngularLimitOf(m_HighAngularXLimit);
    if (low.value > high.value)
        std::swap(low, high);
    desc.twistLimit.low = low;
    desc.twistLimit.high = high;
    desc.xDrive = JointDriveOf(m_XDrive);
    desc.yDrive = JointDriveOf(m_YDrive);
    desc.zDrive = JointDriveOf(m_ZDrive);
    desc.swingDrive = JointDriveOf(m_AngularYZDrive);
    desc.twistDrive = JointDriveOf(m_AngularXDrive);
    desc.slerpDrive = JointDriveOf(m_SlerpDrive);
    desc.drivePosition = ToKit(m_TargetPosition);
    desc.driveOrientation = ToKit(m_TargetRotation);
    desc.driveLinearVelocity = ToKit(m_TargetVelocity);
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
    desc.projectionMode = m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    desc.projectionAngle = m_ProjectionAngle * kJointDegreesToRadians;
    desc.flags = m_RotationDriveMode != 0 ? (desc.flags | physics::kD6SlerpDrive)
                                          : (desc.flags & ~uint32_t(physics::kD6SlerpDrive));
    if (!FillDescription(desc, m_SwapBodies ? 1 : 0))
        return;
    CreateOrLoad(desc);
    // A load that leaves the joint broken is not kept: a new joint is made from the same description.
    if (m_Joint != nullptr && m_Joint->getState() == physics::kJointBroken)
    {
        ReleaseKitJoint();
        CreateOrLoad(desc);
    }
}

void ConfigurableJoint::ApplyFrames(int32_t flags) { ApplyFramesWith<physics::D6JointDesc>(flags, m_SwapBodies); }

void ConfigurableJoint::SetEnableCollision(bool value) { SetEnableCollisionWith<physics::D6JointDesc>(value); }

IMPLEMENT_OBJECT_CLASS(ConfigurableJoint)
IMPLEMENT_OBJECT_SERIALIZE(ConfigurableJoint)
} // namespace Orvel

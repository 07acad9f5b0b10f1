#include "Runtime/Physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/JointKit.h"
#include "Runtime/Physics/PhysicsConversions.h"

namespace Orvel
{
namespace
{
Vector3f SwingNormalOf(const Vector3f& axis, const Vector3f& v)
{
    Vector3f n = v - axis * Dot(axis, v);
    if (Magnitude(n) >= 1e-5f)
        return Normalize(n);
    const Vector3f other = std::fabs(axis.x) < 0.9f ? Vector3f(1.0f, 0.0f, 0.0f) : Vector3f(0.0f, 1.0f, 0.0f);
    return Normalize(Cross(axis, other));
}

physics::DriveDesc RotationDriveOf(const CharacterJoint::RotationDrive& drive)
{
    physics::DriveDesc desc;
    desc.driveType = drive.mode;
    desc.spring = drive.spring;
    desc.damping = drive.damper;
    desc.forceLimit = drive.maximumForce;
    return desc;
}

physics::SoftLimitDesc CharacterLimitOf(const SoftJointLimit& limit)
{
    return physics::SoftLimitDesc{limit.limit * kJointDegreesToRadians, limit.bounciness, limit.spring, limit.damper};
}
} // namespace

CharacterJoint::CharacterJoint(MemLabelId label, ObjectCreationMode mode)
    : Joint(label, mode), m_SwingAxis(0.0f, 1.0f, 0.0f), m_TargetAngularVelocity(Vector3f::zero)
{
}

void CharacterJoint::Reset()
{
    Super::Reset();
    m_SwingAxis = Vector3f(0.0f, 1.0f, 0.0f);
    m_LowTwistLimit = SoftJointLimit{-20.0f, 0.0f, 0.0f, 0.0f};
    m_HighTwistLimit = SoftJointLimit{70.0f, 0.0f, 0.0f, 0.0f};
    m_Swing1Limit = SoftJointLimit{40.0f, 0.0f, 0.0f, 0.0f};
    m_Swing2Limit = SoftJointLimit{0.0f, 0.0f, 0.0f, 0.0f};
    m_RotationDrive = RotationDrive();
}

void CharacterJoint::KeepValuesFinite()
{
    Super::KeepValuesFinite();
    if (!std::isfinite(m_SwingAxis.x) || !std::isfinite(m_SwingAxis.y) || !std::isfinite(m_SwingAxis.z))
        m_SwingAxis = Vector3f(0.0f, 1.0f, 0.0f);
    KeepFinite(m_LowTwistLimit);
    KeepFinite(m_HighTwistLimit);
    KeepFinite(m_Swing1Limit);
    KeepFinite(m_Swing2Limit);
}

void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::GetGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    const Vector3f localAxis = Normalize(UsableAxis());
    const Vector3f localNormal = SwingNormalOf(localAxis, m_SwingAxis);
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    anchor = transform != nullptr ? transform->TransformPoint(m_Anchor) : m_Anchor;
    axis = transform != nullptr ? transform->TransformDirection(localAxis) : localAxis;
    normal = transform != nullptr ? transform->TransformDirection(localNormal) : localNormal;
    // The joint frame relative to the body: the drive turns in it.
    const Vector3f third = Cross(axis, normal);
    Matrix3x3f frame;
    frame.SetRows(axis, normal, third);
    frame.Transpose();
    const Quaternionf world = MatrixToQuaternion(frame);
    m_JointFrameRotation =
        transform != nullptr ? NormalizeSafe(Inverse(transform->GetRotation()) * world) : NormalizeSafe(world);
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    m_SwingAxis = axis;
    ApplyFrames(kAxes);
}

void CharacterJoint::Create()
{
    physics::D6JointDesc desc;
    if (m_Joint != nullptr && m_Joint->getState() == physics::kJointSimulating)
        m_Joint->saveToDesc(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = physics::kMotionLocked;
    desc.twistMotion = desc.swing1Motion = desc.swing2Motion = physics::kMotionLimited;
    physics::SoftLimitDesc low = CharacterLimitOf(m_LowTwistLimit), high = CharacterLimitOf(m_HighTwistLimit);
    if (low.value > high.value)
        std::swap(low, high);
    desc.twistLimit.low = low;
    desc.twistLimit.high = high;
    desc.swing1Limit = CharacterLimitOf(m_Swing1Limit);
    desc.swing2Limit = CharacterLimitOf(m_Swing2Limit);
    desc.flags |= physics::kD6SlerpDrive;
    desc.swingDrive = desc.twistDrive = desc.slerpDrive = RotationDriveOf(m_RotationDrive);
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
    if (!FillDescription(desc, 0))
        return;
    CreateOrLoad(desc);
    if (m_Joint == nullptr)
        return;
    // The pose at creation is the drive's target.
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    const Quaternionf rotation = transform != nullptr ? transform->GetRotation() : Quaternionf::identity();
    m_CreationRotation = Magnitude(rotation) < 1e-5f ? Quaternionf::identity() : Normalize(rotation);
    m_TargetRotation = m_CreationRotation;
    PushDriveOrientation();
}

void CharacterJoint::SetTargetRotation(const Quaternionf& rotation)
{
    m_TargetRotation = Magnitude(rotation) < 1e-5f ? Quaternionf::identity() : Normalize(rotation);
    PushDriveOrientation();
}

void CharacterJoint::PushDriveOrientation()
{
    if (m_Joint == nullptr)
        return;
    // The target as a turn from the pose at creation, seen in the joint frame.
    const Quaternionf turn = Inverse(m_CreationRotation) * m_TargetRotation;
    const Quaternionf inFrame = NormalizeSafe(Inverse(m_JointFrameRotation) * turn * m_JointFrameRotation);
    m_Joint->setDriveOrientation(ToKit(inFrame));
}

void CharacterJoint::ApplyFrames(int32_t flags) { ApplyFramesWith<physics::D6JointDesc>(flags, false); }

void CharacterJoint::SetEnableCollision(bool value)
{
    // The load keeps the limited angular motions: the description is saved whole.
    SetEnableCollisionWith<physics::D6JointDesc>(value);
}

IMPLEMENT_OBJECT_CLASS(CharacterJoint)
IMPLEMENT_OBJECT_SERIALIZE(CharacterJoint)
} // namespace Orvel

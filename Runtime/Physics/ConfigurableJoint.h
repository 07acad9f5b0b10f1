#pragma once
// The general joint: each of the three linear and three angular motions locked, limited or free, with linear
// and angular limits, drives towards target positions, rotations and velocities, and projection; over the
// layer's six-degree-of-freedom joint. Its axes may be given in world space, and its bodies exchanged.
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointRecords.h"

namespace Orvel
{
class ConfigurableJoint : public Joint
{
    REGISTER_DERIVED_CLASS(ConfigurableJoint, Joint, 153)
    DECLARE_OBJECT_SERIALIZE()
public:
    ConfigurableJoint(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SetEnableCollision(bool value) override;
    void GetGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    void ApplyFrames(int32_t flags) override;
    virtual void SetSecondaryAxis(const Vector3f& axis);

    // Motions: 0 locked, 1 limited, 2 free (x, y, z, then twist and the two swings).
    void SetMotions(int32_t x, int32_t y, int32_t z, int32_t twist, int32_t swing1, int32_t swing2);
    void SetSwapBodies(bool value) { m_SwapBodies = value; }
    void SetConfiguredInWorldSpace(bool value) { m_ConfiguredInWorldSpace = value; }

protected:
    void KeepValuesFinite() override;

private:
    Vector3f m_SecondaryAxis;
    SInt32 m_XMotion, m_YMotion, m_ZMotion;
    SInt32 m_AngularXMotion, m_AngularYMotion, m_AngularZMotion;
    SoftJointLimit m_LinearLimit;
    SoftJointLimit m_LowAngularXLimit;
    SoftJointLimit m_HighAngularXLimit;
    SoftJointLimit m_AngularYLimit;
    SoftJointLimit m_AngularZLimit;
    Vector3f m_TargetPosition;
    Vector3f m_TargetVelocity;
    JointDrive m_XDrive, m_YDrive, m_ZDrive;
    Quaternionf m_TargetRotation;
    Vector3f m_TargetAngularVelocity;
    SInt32 m_RotationDriveMode;
    JointDrive m_AngularXDrive, m_AngularYZDrive, m_SlerpDrive;
    SInt32 m_ProjectionMode;
    float m_ProjectionDistance;
    float m_ProjectionAngle;
    bool m_ConfiguredInWorldSpace;
    bool m_SwapBodies;
};

template <class TransferFunction>
void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferAnchors(transfer);
    TransferVector3(transfer, m_SecondaryAxis, "m_SecondaryAxis");
    transfer.Transfer(m_XMotion, "m_XMotion");
    transfer.Transfer(m_YMotion, "m_YMotion");
    transfer.Transfer(m_ZMotion, "m_ZMotion");
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
    transfer.Transfer(m_LinearLimit, "m_LinearLimit");
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
    TransferVector3(transfer, m_TargetPosition, "m_TargetPosition");
    TransferVector3(transfer, m_TargetVelocity, "m_TargetVelocity");
    transfer.Transfer(m_XDrive, "m_XDrive");
    transfer.Transfer(m_YDrive, "m_YDrive");
    transfer.Transfer(m_ZDrive, "m_ZDrive");
    TransferQuaternion(transfer, m_TargetRotation, "m_TargetRotation");
    TransferVector3(transfer, m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    transfer.Align();
    TransferBreakLimits(transfer);
}
} // namespace Orvel

#pragma once
// A ball-and-socket joint for limbs: no linear motion, a limited twist about the axis and limited swings about
// the swing axis and the third axis; a rotation drive can pull it towards a target rotation.
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointRecords.h"

namespace Orvel
{
class CharacterJoint : public Joint
{
    REGISTER_DERIVED_CLASS(CharacterJoint, Joint, 144)
    DECLARE_OBJECT_SERIALIZE()
public:
    struct RotationDrive
    {
        uint8_t mode = 0; // no drive
        float spring = 50.0f;
        float damper = 5.0f;
        float maximumForce = 20.0f;
    };

    CharacterJoint(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void SetEnableCollision(bool value) override;
    void GetGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    void ApplyFrames(int32_t flags) override;
    virtual void SetSwingAxis(const Vector3f& axis);

    // The world rotation the drive turns the body towards.
    void SetTargetRotation(const Quaternionf& rotation);
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    void SetRotationDrive(const RotationDrive& drive) { m_RotationDrive = drive; }
    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    void SetLowTwistLimit(const SoftJointLimit& limit) { m_LowTwistLimit = limit; }
    void SetHighTwistLimit(const SoftJointLimit& limit) { m_HighTwistLimit = limit; }
    void SetSwing1Limit(const SoftJointLimit& limit) { m_Swing1Limit = limit; }
    void SetSwing2Limit(const SoftJointLimit& limit) { m_Swing2Limit = limit; }

protected:
    void KeepValuesFinite() override;

private:
    void PushDriveOrientation();

    Vector3f m_SwingAxis;
    SoftJointLimit m_LowTwistLimit;
    SoftJointLimit m_HighTwistLimit;
    SoftJointLimit m_Swing1Limit;
    SoftJointLimit m_Swing2Limit;
    RotationDrive m_RotationDrive;
    Quaternionf m_TargetRotation;
    Quaternionf m_CreationRotation;
    Vector3f m_TargetAngularVelocity;
    Quaternionf m_JointFrameRotation;
};

template <class TransferFunction>
void CharacterJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferAnchors(transfer);
    TransferVector3(transfer, m_SwingAxis, "m_SwingAxis");
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    TransferBreakLimits(transfer);
}
} // namespace Orvel

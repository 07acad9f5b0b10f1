#pragma once
// A joint that leaves one rotation free, about the axis through the anchor, with an optional spring, motor
// and limits; over the layer's revolute joint.
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointRecords.h"

namespace physics
{
struct RevoluteJointDesc;
}

namespace Orvel
{
class HingeJoint : public Joint
{
    REGISTER_DERIVED_CLASS(HingeJoint, Joint, 59)
    DECLARE_OBJECT_SERIALIZE()
public:
    HingeJoint(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SetEnableCollision(bool value) override;
    void Create() override;
    void ApplyFrames(int32_t flags) override;

    // The kind's part of a layer description: motor, limits (clamped to a turn either way) and spring.
    void FillKindFields(physics::RevoluteJointDesc& desc);

    const JointLimits& GetLimits() const { return m_Limits; }
    void SetLimits(const JointLimits& limits) { m_Limits = limits; }
    void SetUseLimits(bool value) { m_UseLimits = value; }
    void SetSpring(const JointSpring& spring) { m_Spring = spring; }
    void SetUseSpring(bool value) { m_UseSpring = value; }
    void SetMotor(const JointMotor& motor) { m_Motor = motor; }
    void SetUseMotor(bool value) { m_UseMotor = value; }

protected:
    void KeepValuesFinite() override;

private:
    bool m_UseSpring;
    JointSpring m_Spring;
    bool m_UseMotor;
    JointMotor m_Motor;
    bool m_UseLimits;
    JointLimits m_Limits;
};

template <class TransferFunction>
void HingeJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferAnchors(transfer);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferBreakLimits(transfer);
}
} // namespace Orvel

#pragma once
// Lets the two bodies turn about a shared point, optionally within angle limits (degrees, relative to the
// angle the bodies had when the joint was first made) and driven by a motor (degrees per second).
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Joint2DValues.h"

class HingeJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(HingeJoint2D, AnchoredJoint2D, 233)
    DECLARE_OBJECT_SERIALIZE()
public:
    HingeJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void DestroyJoint(bool forgetReferenceAngle) override;

    void SetUseLimits(bool use) { m_UseLimits = use; }
    void SetLimits(const JointAngleLimit2D& limits) { m_AngleLimits = limits; }
    void SetUseMotor(bool use) { m_UseMotor = use; }
    void SetMotor(const JointMotor2D& motor) { m_Motor = motor; }
    const SavedReferenceAngle2D& GetSavedReferenceAngle() const { return m_SavedAngle; }

protected:
    void CreateJoint() override;

private:
    bool m_UseMotor;
    JointMotor2D m_Motor;
    bool m_UseLimits;
    JointAngleLimit2D m_AngleLimits;
    SavedReferenceAngle2D m_SavedAngle;
};

template <class TransferFunction>
void HingeJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_AngleLimits, "m_AngleLimits");
}

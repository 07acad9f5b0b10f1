#pragma once
// A wheel on a suspension: the connected body turns freely about the anchor and springs along the
// suspension's axis; a motor can drive it. Only made with a connected Rigidbody2D.
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Joint2DValues.h"

class WheelJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(WheelJoint2D, AnchoredJoint2D, 235)
    DECLARE_OBJECT_SERIALIZE()
public:
    WheelJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    void SetSuspension(const JointSuspension2D& suspension) { m_Suspension = suspension; }

protected:
    void CreateJoint() override;

private:
    JointSuspension2D m_Suspension;
    bool m_UseMotor;
    JointMotor2D m_Motor;
};

template <class TransferFunction>
void WheelJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Suspension, "m_Suspension");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
}

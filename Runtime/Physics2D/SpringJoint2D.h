#pragma once
// Pulls the two anchors towards m_Distance apart like a spring of m_Frequency hertz and m_DampingRatio.
#include "Runtime/Physics2D/Joint2D.h"

class SpringJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(SpringJoint2D, AnchoredJoint2D, 231)
    DECLARE_OBJECT_SERIALIZE()
public:
    SpringJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

protected:
    void CreateJoint() override;

private:
    float m_Distance;
    float m_DampingRatio;
    float m_Frequency;
};

template <class TransferFunction>
void SpringJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
}

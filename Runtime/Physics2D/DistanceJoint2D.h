#pragma once
// Keeps the two anchors m_Distance apart; with m_MaxDistanceOnly it is a rope that only stops them from
// parting further.
#include "Runtime/Physics2D/Joint2D.h"

class DistanceJoint2D : public AnchoredJoint2D
{
    REGISTER_DERIVED_CLASS(DistanceJoint2D, AnchoredJoint2D, 232)
    DECLARE_OBJECT_SERIALIZE()
public:
    DistanceJoint2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    void SetDistance(float distance) { m_Distance = distance; }
    float GetDistance() const { return m_Distance; }
    void SetMaxDistanceOnly(bool maxOnly) { m_MaxDistanceOnly = maxOnly; }

protected:
    void CreateJoint() override;

private:
    float m_Distance;
    bool m_MaxDistanceOnly;
};

template <class TransferFunction>
void DistanceJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
    transfer.Align();
}

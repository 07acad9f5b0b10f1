#pragma once
// A joint that lets its body move freely while the anchors' distance stays within [minimum, maximum], and pulls
// or pushes it back with a spring (and damper) once it leaves that band; over the layer's distance joint, to the
// connected body or to the world.
#include "Runtime/Physics/Joint.h"

namespace Orvel
{
class SpringJoint : public Joint
{
    REGISTER_DERIVED_CLASS(SpringJoint, Joint, 145)
    DECLARE_OBJECT_SERIALIZE()
public:
    SpringJoint(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SetEnableCollision(bool value) override;
    void Create() override;
    void ApplyFrames(int32_t flags) override;

    void SetMinDistance(float value) { m_MinDistance = value; }
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float value) { m_MaxDistance = value; }
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetSpring(float value) { m_Spring = value; }
    float GetSpring() const { return m_Spring; }
    void SetDamper(float value) { m_Damper = value; }
    float GetDamper() const { return m_Damper; }

protected:
    void KeepValuesFinite() override;

private:
    float m_MinDistance;
    float m_MaxDistance;
    float m_Spring;
    float m_Damper;
};

template <class TransferFunction>
void SpringJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody");
    TransferVector3(transfer, m_Anchor, "m_Anchor", 0x200000);
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor");
    transfer.Align();
    TransferVector3(transfer, m_ConnectedAnchor, "m_ConnectedAnchor", 0x200000);
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_Damper, "m_Damper");
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    TransferBreakLimits(transfer);
}
} // namespace Orvel

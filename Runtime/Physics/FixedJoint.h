#pragma once
// A joint that holds its body at its pose relative to the connected body (or the world): a six-degree-of-freedom
// layer joint with every motion locked. Its anchor and axis always start from the defaults.
#include "Runtime/Physics/Joint.h"

namespace Orvel
{
class FixedJoint : public Joint
{
    REGISTER_DERIVED_CLASS(FixedJoint, Joint, 138)
    DECLARE_OBJECT_SERIALIZE()
public:
    FixedJoint(MemLabelId label, ObjectCreationMode mode);

    void SetEnableCollision(bool value) override;
    void Create() override;
    void ApplyFrames(int32_t flags) override;
};

template <class TransferFunction>
void FixedJoint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody");
    TransferBreakLimits(transfer);
}
} // namespace Orvel

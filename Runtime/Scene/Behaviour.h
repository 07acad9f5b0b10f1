#pragma once
// The component that can be switched on and off: the serialized enabled flag. (Joining and leaving
// the update managers and the other lists a behaviour takes part in comes with those managers.)
#include "Runtime/Scene/Component.h"

namespace Orvel
{
class Behaviour : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Behaviour, Component, 8)
    DECLARE_OBJECT_SERIALIZE()
public:
    Behaviour(MemLabelId label, ObjectCreationMode mode);

    bool GetEnabled() const { return m_Enabled != 0; }
    // Stores the user's switch.
    void SetEnabledFlag(bool enabled) { m_Enabled = enabled ? 1 : 0; }

protected:
    UInt8 m_Enabled;
};

template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask | 0x100);
    transfer.Align();
}
} // namespace Orvel

#pragma once
// The component that can be switched on and off: the serialized enabled flag, and the registration
// with whatever the behaviour takes part in (update managers, camera lists, physics lists), kept
// exactly while it is enabled and its game object is active in the hierarchy.
#include "Runtime/Scene/Component.h"

namespace Orvel
{
class Behaviour : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Behaviour, Component, 8)
    DECLARE_OBJECT_SERIALIZE()
public:
    Behaviour(MemLabelId label, ObjectCreationMode mode);

    // The component's finish, then the registration follows the game object's active state: this is
    // how a behaviour joins its managers after loading, instantiation and activation.
    void FinishLoad(int32_t mode) override;
    // The game object leaves the active state or the behaviour is destroyed: it leaves its managers.
    void Deactivate(int32_t operation) override;

    // Operations of behaviours, after those of components.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Stores the switch and joins or leaves the managers; the current value changes nothing.
    virtual void SetEnabled(bool enabled);
    // Where the class takes part (an update manager, a camera list ...); each subclass defines both.
    virtual void JoinManagers() {}
    virtual void LeaveManagers() {}
    // One immediate-mode GUI pass (script behaviours); true when the current event was used.
    virtual bool DoGUI(int32_t /*layoutMode*/, int32_t /*skinMode*/) { return false; }
    // The GUI's per-behaviour record its passes fill (the control IDs keyboard navigation cycles through).
    virtual void* GetGUIObjectState() { return nullptr; }
    // The game object is leaving the active state: calls an update walker keeps for this behaviour, which
    // count on an active game object, are dropped before anything is told of the change.
    virtual void ForgetKeptCalls() {}

    bool GetEnabled() const { return m_Enabled != 0; }
    // Stores the user's switch without touching the registration.
    void SetEnabledFlag(bool enabled) { m_Enabled = enabled ? 1 : 0; }
    // True while the behaviour is registered (JoinManagers ran and LeaveManagers did not).
    bool IsAddedToManager() const { return m_IsAdded != 0; }
    // True when the behaviour has a game object that is active in the hierarchy.
    bool IsGameObjectActive() const;

protected:
    // Joins when enabled and active, leaves otherwise.
    void SyncRegistration(bool active);

    UInt8 m_Enabled;
    UInt8 m_IsAdded;
};

template <class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask | 0x100);
    transfer.Align();
}
} // namespace Orvel

#pragma once
// The behaviour that fades a subtree: the alphas of the enabled groups between an element and its canvas
// multiply into the element's colour. It tells its subtree with "OnCanvasGroupChanged" when it changes.
#include "Runtime/Scene/Behaviour.h"

class CanvasGroup : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(CanvasGroup, Orvel::Behaviour, 225)
    DECLARE_OBJECT_SERIALIZE()
public:
    CanvasGroup(MemLabelId label, ObjectCreationMode mode);
    ~CanvasGroup() override;

    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;
    void JoinManagers() override;
    void LeaveManagers() override;

    static void InitializeClass();

    float GetAlpha() const { return m_Alpha; }
    // Stores the alpha (clamped to [0, 1], NaN as 0) and tells the subtree.
    void SetAlpha(float alpha);
    bool GetInteractable() const { return m_Interactable; }
    // Stores the flag and tells the subtree, so that its controls recompute whether they may be used.
    void SetInteractable(bool value);
    bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
    bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value);
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    // Broadcasts "OnCanvasGroupChanged" through the active game object and its descendants.
    void NotifyGroupChanged();

private:
    float m_Alpha;
    bool m_Interactable;
    bool m_BlocksRaycasts;
    bool m_IgnoreParentGroups;
};

template <class TransferFunction>
void CanvasGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha", 2048);
    transfer.Transfer(m_Interactable, "m_Interactable");
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts");
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups");
    transfer.Align();
}

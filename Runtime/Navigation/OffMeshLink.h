#pragma once
// A scene component that joins the world positions of two transforms by an off-mesh link agents can path through:
// it adopts the connection baked for it, or adds a runtime link between its ends and keeps it up to date as the
// ends move and as carving rebuilds tiles.
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Behaviour.h"

namespace Orvel
{
class Transform;
}

class OffMeshLink : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(OffMeshLink, Orvel::Behaviour, 191)
    DECLARE_OBJECT_SERIALIZE()
public:
    OffMeshLink(MemLabelId label, ObjectCreationMode mode);
    ~OffMeshLink() override;

    void FinishLoad(int32_t mode) override;
    void Reset() override {}
    void SmartReset() {}
    void JoinManagers() override;
    void LeaveManagers() override;

    // Leaves the manager's list when asked; removes the runtime link this component added.
    void ReleaseRuntimeLink(bool leaveList);
    void RebuildRuntimeLink();
    void AddRuntimeLink();
    // True when the runtime link no longer matches the ends (or there is none to match).
    bool EndsMoved() const;
    // The per-frame upkeep the navigation manager runs over its link list.
    void UpdateLink();
    // The caller has cleared every runtime link: only the reference is dropped.
    void MarkForRebuild();
    // The navigation mesh is going away.
    void ForgetRuntimeLink() { m_RuntimeLink = 0; }

    uint32_t RuntimeLink() const { return m_RuntimeLink; }
    bool RebuildPending() const { return m_RebuildPending; }
    int32_t ManagerIndex() const { return m_ManagerIndex; }
    void SetManagerIndex(int32_t index) { m_ManagerIndex = index; }

    PPtr<Orvel::Transform> m_Start;
    PPtr<Orvel::Transform> m_End;
    uint32_t m_NavMeshLayer;
    bool m_AutoUpdatePositions;
    uint32_t m_DtPolyRef;
    float m_CostOverride;
    bool m_BiDirectional;
    bool m_Activated;

private:
    void JoinList();

    bool m_RebuildPending;
    bool m_AreaReported;
    uint32_t m_RuntimeLink;
    int32_t m_ManagerIndex;
};

template <class TransferFunction>
void OffMeshLink::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_End, "m_End");
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", 1u);
    transfer.Transfer(m_CostOverride, "m_CostOverride");
    transfer.Align();
    transfer.Transfer(m_BiDirectional, "m_BiDirectional");
    transfer.Transfer(m_Activated, "m_Activated");
    transfer.Transfer(m_AutoUpdatePositions, "m_AutoUpdatePositions");
}

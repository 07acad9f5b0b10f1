#pragma once
// The component that makes a game object take part in a networked game: its view ID, the one observed
// component whose state goes from the owner to the other peers, and per player (by scope index) whether
// the player is in scope and has had the initial state. Calls by name addressed to the view run on the
// scripts of its game object.
#include <cstdint>
#include <vector>

#include "Runtime/Networking/NetworkViewBase.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Behaviour.h"

class NetBitStream;
class StatePacker;

class NetworkView : public Orvel::Behaviour, public NetworkViewBase
{
    REGISTER_DERIVED_CLASS(NetworkView, Orvel::Behaviour, 148)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum SyncMode : int32_t
    {
        kSyncOff = 0,
        kSyncReliableDelta = 1,
        kSyncUnreliable = 2,
    };

    NetworkView(MemLabelId label, ObjectCreationMode mode);
    ~NetworkView() override;

    void FinishLoad(int32_t mode) override;
    // Observes the game object's Transform when nothing is observed.
    void Reset() override;
    void JoinManagers() override;
    void LeaveManagers() override;

    NetworkView* AsNetworkView() override { return this; }
    NetworkViewID GetViewID() const override { return m_ViewID; }
    void SetViewID(const NetworkViewID& id) override;
    uint32_t GetGroup() const override { return m_Group; }
    void SetGroup(uint32_t group) { m_Group = group; }
    SystemAddress GetOwnerAddress() const override { return m_OwnerAddress; }
    void ClearOnDisconnect() override;
    void ClearInitialStateSent(int32_t scopeIndex) override { SetInitialStateSent(scopeIndex, false); }
    void SetScope(int32_t scopeIndex, bool inScope) override;
    bool IsInScope(int32_t scopeIndex);
    void SetInitialStateSent(int32_t scopeIndex, bool sent);
    bool GetInitialStateSent(int32_t scopeIndex) const;
    void SendState(const SystemAddress& address, bool broadcast) override;
    void SendStateAsServer() { SendState(m_OwnerAddress, true); }
    void ReceiveState(NetBitStream& stream, const NetStateMessageInfo& info, bool initial) override;

    int32_t GetStateSynchronization() const { return m_StateSynchronization; }
    // An enabled view moves between the manager's synchronized and unsynchronized views.
    void SetStateSynchronization(int32_t mode);
    Orvel::Component* GetObserved() const;
    void SetObserved(Orvel::Component* observed);
    const std::vector<uint8_t>& GetLastSentState() const { return m_LastSentState; }
    const std::vector<uint8_t>& GetLastReceivedState() const { return m_LastReceivedState; }
    size_t GetScopeSize() const { return m_Scope.size(); }

private:
    // Writes the state message (identifier 127 or 128) into the stream; true when it is worth sending.
    bool Pack(NetBitStream& stream, std::vector<uint8_t>* newState, const std::vector<uint8_t>& previous, uint8_t identifier);
    // Reads or writes the observed component through the packer; false when nothing could be serialized.
    bool SerializeObserved(StatePacker& packer, const NetStateMessageInfo& info, bool receiving);
    bool SerializeScript(Orvel::Component& observed, StatePacker& packer, const NetStateMessageInfo& info);

    int32_t m_StateSynchronization = kSyncReliableDelta;
    PPtr<Orvel::Component> m_Observed;
    NetworkViewID m_ViewID;
    SystemAddress m_OwnerAddress;
    uint32_t m_Group = 0;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    bool m_HasReceivedInitialState = false;
};

template <class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID");
}

// A network view's state synchronisation: who gets an update or the initial state, the state message
// (identifier, view ID, the observed component through the packer) and its application on arrival.
#include <vector>

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetMessageIdentifiers.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkScriptBridge.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/Objects/AnimationStateNetworkProvider.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint8_t kStateUpdateMessage = 127;
constexpr uint8_t kInitialStateMessage = 128;
constexpr uint8_t kProxiedClientMessage = 133;
constexpr int32_t kRigidbodyClassID = 54;
constexpr int32_t kAnimationClassID = 111;
constexpr float kPositionThreshold = 0.00001f;
constexpr float kRotationThreshold = 0.0001f;
constexpr float kAnimationThreshold = 0.01f;

struct StateTarget
{
    SystemAddress address;
    bool relayed;
};

void SerializeTransform(Orvel::Transform& transform, StatePacker& packer)
{
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    packer.Serialize(position, kPositionThreshold);
    packer.Serialize(rotation, kRotationThreshold);
    packer.Serialize(scale, kPositionThreshold);
    if (packer.IsReading())
        transform.SetLocalTRS(position, rotation, scale);
}

bool SerializeRigidbody(Orvel::Component& body, StatePacker& packer)
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return false;
    // The physics module owns the class; its slots take the body as the component it is (class 54, checked by
    // the caller), without this library knowing the class's layout.
    Rigidbody& rigidbody = reinterpret_cast<Rigidbody&>(body);
    RigidbodyState state;
    if (!packer.IsReading())
        physics->GetRigidBodyState(rigidbody, state);
    packer.Serialize(state.position, kPositionThreshold);
    packer.Serialize(state.rotation, kRotationThreshold);
    packer.Serialize(state.velocity, kPositionThreshold);
    packer.Serialize(state.angularVelocity, kPositionThreshold);
    if (packer.IsReading())
        physics->SetRigidBodyState(rigidbody, state);
    return true;
}

// Without the animation module's provider an Animation serializes nothing.
bool SerializeAnimation(Orvel::Component& animation, StatePacker& packer)
{
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    if (provider == nullptr)
        return false;
    const int32_t count = provider->GetStateCount(animation);
    if (count <= 0)
        return true;
    std::vector<AnimationStateNetworkRecord> records(static_cast<size_t>(count));
    if (!packer.IsReading())
        provider->WriteStates(animation, records.data(), count);
    for (AnimationStateNetworkRecord& record : records)
    {
        bool enabled = record.enabled != 0;
        packer.Serialize(enabled);
        record.enabled = enabled ? 1 : 0;
        packer.Serialize(record.weight, kAnimationThreshold);
        packer.Serialize(record.time, kAnimationThreshold);
    }
    if (packer.IsReading())
        provider->ReadStates(animation, records.data(), count);
    return true;
}
} // namespace

bool NetworkView::SerializeScript(Orvel::Component& observed, StatePacker& packer, const NetStateMessageInfo& info)
{
    Orvel::MonoBehaviour& behaviour = static_cast<Orvel::MonoBehaviour&>(observed);
    if (!behaviour.IsGameObjectActive() || behaviour.GetInstance() == nullptr)
        return packer.HasWritten();
    if (!behaviour.HasMethod(kScriptMethodSerializeNetworkView))
        return packer.HasWritten();
    InvokeSerializeNetworkView(behaviour, packer, info);
    return packer.HasWritten();
}

bool NetworkView::SerializeObserved(StatePacker& packer, const NetStateMessageInfo& info, bool receiving)
{
    Orvel::Component* observed = GetObserved();
    if (observed == nullptr)
    {
        if (receiving)
            LogMessage("Receiving state for an object whose network view exists but the observed object no longer exists", 0, "", __LINE__,
                       LogModeLog, GetInstanceID());
        return false;
    }
    if (observed->IsDerivedFromClassID(kRigidbodyClassID))
        return SerializeRigidbody(*observed, packer) && (receiving || packer.HasWritten());
    if (observed->IsDerivedFromClassID(Orvel::Transform::kClassID))
    {
        SerializeTransform(static_cast<Orvel::Transform&>(*observed), packer);
        return receiving || packer.HasWritten();
    }
    if (observed->IsDerivedFromClassID(kAnimationClassID))
        return SerializeAnimation(*observed, packer) && (receiving || packer.HasWritten());
    if (observed->IsDerivedFromClassID(Orvel::MonoBehaviour::kClassID))
        return SerializeScript(*observed, packer, info);
    if (receiving)
        ErrorStringObject("Network View synchronization error. Received packet but the observed class is not supported as a synchronization type",
                          GetInstanceID());
    else
        NetLogError(GetInstanceID(), "Network View synchronization of  %s is not supported. Pack the state manually from a script.",
                    Format("%s (%s)", GetName(), observed->GetClassName()).c_str());
    return false;
}

bool NetworkView::Pack(NetBitStream& stream, std::vector<uint8_t>* newState, const std::vector<uint8_t>& previous, uint8_t identifier)
{
    NetworkManager& manager = GetNetworkManager();
    stream.Reset();
    if (manager.GetUseProxy() && manager.IsClient())
        stream.WriteUInt8(kProxiedClientMessage);
    stream.WriteUInt8(kNetIdTimestamp);
    stream.WriteUInt64BE(manager.GetNetworkTimeMS());
    stream.WriteUInt8(identifier);
    if (!m_ViewID.Write(stream))
        return false;
    NetStateMessageInfo info;
    info.viewID = m_ViewID;
    if (newState != nullptr)
    {
        StatePacker packer(stream, newState, previous.data(), static_cast<int32_t>(previous.size()), false);
        return SerializeObserved(packer, info, false);
    }
    StatePacker packer(stream, false);
    return SerializeObserved(packer, info, false);
}

void NetworkView::SendState(const SystemAddress& address, bool broadcast)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr || manager->GetPeer() == nullptr)
        return;
    std::vector<StateTarget> updates, initials;
    for (const PlayerEntry& entry : manager->CopyPlayerTable())
    {
        const bool target = manager->IsClient() || (manager->MaySendGroup(entry.address, static_cast<int32_t>(m_Group)) &&
                                                    (broadcast ? entry.address != address : entry.address == address));
        if (!target || !IsInScope(entry.scopeIndex))
            continue;
        if (GetInitialStateSent(entry.scopeIndex))
            updates.push_back({entry.address, entry.relayed});
        else
        {
            initials.push_back({entry.address, entry.relayed});
            SetInitialStateSent(entry.scopeIndex, true);
        }
    }
    const bool delta = m_StateSynchronization == kSyncReliableDelta;
    const SystemAddress proxy = manager->GetProxyAddress();
    NetPeer& peer = *manager->GetPeer();
    auto send = [&](const NetBitStream& stream, const StateTarget& target, int32_t reliability, bool initial) {
        if (!target.relayed)
        {
            if (!peer.Send(stream, kNetHighPriority, reliability, 0, target.address, false))
                ErrorString(initial ? "Failed to send initial update" : "Failed to send state update");
            return;
        }
        NetBitStream relayed;
        relayed.WriteUInt8(kNetIdRelayHeader);
        WriteRelayAddress(relayed, target.address);
        relayed.WriteBytes(stream.GetData(), stream.GetNumberOfBytesUsed());
        NetLogFull(GetInstanceID(),
                   initial ? "Sending initial state relay message through proxy, destination is %s"
                           : "Sending state update relay message through proxy, destination is %s",
                   target.address.ToString().c_str());
        if (!peer.Send(relayed, kNetHighPriority, reliability, 0, proxy, false))
            ErrorString(initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
    };
    if (!updates.empty())
    {
        NetBitStream stream;
        std::vector<uint8_t> newState;
        if (Pack(stream, delta ? &newState : nullptr, m_LastSentState, kStateUpdateMessage))
        {
            for (const StateTarget& target : updates)
                send(stream, target, delta ? kNetReliableOrdered : kNetUnreliableSequenced, false);
            NetLogFull(GetInstanceID(), "Sending generic state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                       m_ViewID.ToString().c_str());
            if (delta)
                m_LastSentState.swap(newState);
        }
    }
    if (!initials.empty())
    {
        NetBitStream stream;
        std::vector<uint8_t> newState;
        Pack(stream, delta ? &newState : nullptr, std::vector<uint8_t>(), kInitialStateMessage);
        for (const StateTarget& target : initials)
            send(stream, target, kNetReliableOrdered, true);
        NetLogFull(GetInstanceID(), "Sending generic initial state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                   m_ViewID.ToString().c_str());
        if (delta)
            m_LastSentState.swap(newState);
    }
}

void NetworkView::ReceiveState(NetBitStream& stream, const NetStateMessageInfo& info, bool initial)
{
    const bool delta = m_StateSynchronization == kSyncReliableDelta;
    if (initial)
    {
        m_HasReceivedInitialState = true;
        m_LastReceivedState.clear();
    }
    else if (delta && !m_HasReceivedInitialState)
    {
        NetLogError(GetInstanceID(), "Received state update for view ID %s but no initial state has ever been sent. Ignoring message.\n",
                    m_ViewID.ToString().c_str());
        return;
    }
    std::vector<uint8_t> newState;
    if (delta)
    {
        StatePacker packer(stream, &newState, m_LastReceivedState.data(), static_cast<int32_t>(m_LastReceivedState.size()), true);
        SerializeObserved(packer, info, true);
    }
    else
    {
        StatePacker packer(stream, true);
        SerializeObserved(packer, info, true);
    }
    const NetworkManager* manager = FindNetworkManager();
    if (manager != nullptr && manager->DebugLevel() >= 2)
        NetLogFull(GetInstanceID(), "Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    m_LastReceivedState.swap(newState);
}

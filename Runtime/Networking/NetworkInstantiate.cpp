// The four built-in calls: network instantiation and destruction, and the request and delivery of
// view-ID batches; with their sending sides.
#include <vector>

#include "Platform/Net/NetPeer.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkScriptBridge.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Instantiate.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr const char* kInstantiateCall = "__RPCNetworkInstantiate";
constexpr const char* kReceiveBatchCall = "__RPCReceiveViewIDBatch";
constexpr const char* kRequestBatchCall = "__RPCRequestViewIDBatch";
constexpr const char* kDestroyCall = "__RPCNetworkDestroy";
constexpr uint8_t kWholeGameObject = 255;
// The smallest compressed view ID takes 16 bits.
constexpr size_t kSmallestViewIDBits = 16;

NetBitStream CallArguments(const NetRemoteCallParameters& call)
{
    NetBitStream stream(call.input, (static_cast<size_t>(call.numberOfBitsOfData) + 7) / 8);
    stream.TruncateBits(call.numberOfBitsOfData);
    return stream;
}

uint64_t CallTimestamp(const NetRemoteCallParameters& call) { return call.hasTimestamp ? call.remoteTimestamp : NetTimeMS(); }

// A client takes the built-in calls from its server (or the proxy standing in for it) only.
bool BuiltinCallFromAllowedSender(NetworkManager& manager, const NetRemoteCallParameters& call)
{
    if (!manager.IsClient())
        return true;
    const SystemAddress server = manager.GetUseProxy() ? manager.GetProxyAddress() : manager.GetServerAddress();
    if (call.sender == server)
        return true;
    NetLogError(0, "Built-in call '%s' from %s, which is not our server, was ignored", call.functionName, call.sender.ToString().c_str());
    return false;
}

// Depth first from the root: the components of each game object in order, then its children.
template <class Visit>
void WalkHierarchy(Orvel::Transform& transform, Visit& visit)
{
    Orvel::GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject != nullptr)
        for (int32_t i = 0; i < gameObject->GetComponentCount(); ++i)
            if (Orvel::Component* component = gameObject->GetComponentAtIndex(i))
                visit(*component);
    for (int32_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Orvel::Transform* child = transform.GetChild(i))
            WalkHierarchy(*child, visit);
}

int32_t CountViews(Orvel::Transform& root)
{
    int32_t count = 0;
    auto visit = [&count](Orvel::Component& component) {
        if (component.GetCachedClassID() == NetworkView::kClassID)
            ++count;
    };
    WalkHierarchy(root, visit);
    return count;
}

struct InstantiateArguments
{
    int32_t group = 0;
    GUID guid;
    uint8_t componentIndex = 0;
    Vector3f position;
    Quaternionf rotation;
    std::vector<NetworkViewID> ids;
};

// The arguments in their order; false (logged) when the message cannot hold them.
bool ReadInstantiateArguments(NetBitStream& stream, InstantiateArguments& out, const SystemAddress& sender)
{
    StatePacker packer(stream, true);
    packer.Serialize(out.group);
    for (uint32_t& word : out.guid.data)
    {
        int32_t value = 0;
        packer.Serialize(value);
        word = static_cast<uint32_t>(value);
    }
    packer.Serialize(out.componentIndex);
    for (float* value : {&out.position.x, &out.position.y, &out.position.z, &out.rotation.x, &out.rotation.y, &out.rotation.z,
                         &out.rotation.w})
        packer.Serialize(*value, 0.0f);
    int32_t count = 0;
    packer.Serialize(count);
    // A count the message cannot hold (or a negative one) is refused before anything is made.
    if (!packer.IsOk() || count < 0 || static_cast<size_t>(count) > stream.GetNumberOfUnreadBits() / kSmallestViewIDBits)
    {
        NetLogError(0, "Network.Instantiate message from %s is malformed (view ID count %d), nothing was instantiated",
                    sender.ToString().c_str(), count);
        return false;
    }
    out.ids.resize(static_cast<size_t>(count));
    for (NetworkViewID& id : out.ids)
        packer.Serialize(id);
    if (!packer.IsOk())
    {
        NetLogError(0, "Network.Instantiate message from %s is cut short in its view IDs, nothing was instantiated", sender.ToString().c_str());
        return false;
    }
    return true;
}
} // namespace

Object* NetworkManager::InstantiateFromMessage(NetBitStream& stream, const SystemAddress& sender, uint64_t timestamp)
{
    InstantiateArguments arguments;
    if (!ReadInstantiateArguments(stream, arguments, sender))
        return nullptr;
    const GUID& guid = arguments.guid;
    const uint8_t componentIndex = arguments.componentIndex;
    const std::vector<NetworkViewID>& ids = arguments.ids;
    const int32_t count = static_cast<int32_t>(ids.size());
    auto found = m_AssetToPrefab.find(guid);
    if (found == m_AssetToPrefab.end())
    {
        ErrorString("Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
        return nullptr;
    }
    Orvel::GameObject* prefab = found->second.Get();
    if (prefab == nullptr)
    {
        ErrorString("Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    if (componentIndex != kWholeGameObject)
    {
        if (componentIndex >= prefab->GetComponentCount())
        {
            ErrorString("Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = prefab->GetComponentAtIndex(componentIndex);
        if (source == nullptr)
            return nullptr;
    }
    Orvel::TempRemapTable table;
    Object* clone = Orvel::InstantiateAt(*source, arguments.position, arguments.rotation, table);
    if (clone == nullptr)
        return nullptr;
    Orvel::GameObject* cloneObject = clone->GetCachedClassID() == Orvel::GameObject::kClassID
                                         ? static_cast<Orvel::GameObject*>(clone)
                                         : static_cast<Orvel::Component*>(clone)->GetGameObjectPtr();
    Orvel::Transform* root = cloneObject != nullptr ? cloneObject->QueryComponent<Orvel::Transform>() : nullptr;
    if (root != nullptr)
    {
        size_t next = 0;
        int32_t left = count;
        auto assign = [&](Orvel::Component& component) {
            if (component.GetCachedClassID() != NetworkView::kClassID || left < 0)
                return;
            if (left == 0)
            {
                left = -1;
                return;
            }
            static_cast<NetworkView&>(component).SetViewID(ids[next++]);
            --left;
        };
        WalkHierarchy(*root, assign);
        if (left != 0)
            ErrorString("Network.Instantiate received non-matching number of view id's as contained in prefab");
    }
    Orvel::FinishCopies(table);
    if (root != nullptr)
    {
        auto notify = [&](Orvel::Component& component) { InvokeNetworkInstantiate(component, sender, timestamp); };
        WalkHierarchy(*root, notify);
    }
    return clone;
}

void HandleRPCNetworkInstantiate(NetRemoteCallParameters* call)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr || !BuiltinCallFromAllowedSender(*manager, *call))
        return;
    NetBitStream stream = CallArguments(*call);
    int32_t group = 0;
    stream.ReadInt32BE(group);
    if (!manager->MayReceiveGroup(call->sender, group))
    {
        NetLogInfo(0, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    const uint64_t timestamp = CallTimestamp(*call);
    // An unreadable message is neither run nor passed on.
    NetBitStream probe = CallArguments(*call);
    InstantiateArguments arguments;
    if (!ReadInstantiateArguments(probe, arguments, call->sender))
        return;
    stream.ResetReadPointer();
    manager->InstantiateFromMessage(stream, call->sender, timestamp);
    stream.ResetReadPointer();
    manager->RelayRPC(kInstantiateCall, kRPCAll | kRPCBuffered, NetworkViewID(), group, timestamp, call->sender, stream);
}

void HandleRPCReceiveViewIDBatch(NetRemoteCallParameters* call)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return;
    NetBitStream stream = CallArguments(*call);
    uint32_t index = 0;
    const SystemAddress server = manager->GetUseProxy() ? manager->GetProxyAddress() : manager->GetServerAddress();
    if (!stream.ReadUInt32BE(index) || call->sender != server || manager->IsServer())
    {
        ErrorString("Failed receiving RPC batch index");
        return;
    }
    manager->GetViewIDAllocator().FeedBatch(static_cast<int32_t>(index));
    manager->GetViewIDAllocator().AnswerOutstandingRequest();
}

void HandleRPCRequestViewIDBatch(NetRemoteCallParameters* call)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr || !manager->IsServer())
        return;
    const int32_t player = manager->PlayerIDFromAddress(call->sender);
    if (player == -1)
    {
        ErrorString("Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    const int32_t index = manager->GetViewIDAllocator().AllocateBatch(player);
    NetBitStream answer;
    answer.WriteUInt32BE(static_cast<uint32_t>(index));
    const PlayerEntry* entry = manager->FindPlayerEntry(call->sender);
    if (entry != nullptr && manager->SendCallTo(*entry, kReceiveBatchCall, answer, nullptr))
        NetLogFull(0, "Sent batch %d of size %d to %d\n", index, static_cast<int32_t>(manager->GetViewIDAllocator().GetBatchSize()), player);
    else
        ErrorString("Failed to send RPC batch to client!");
}

void HandleRPCNetworkDestroy(NetRemoteCallParameters* call)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr || !BuiltinCallFromAllowedSender(*manager, *call))
        return;
    NetBitStream stream = CallArguments(*call);
    NetworkViewID id;
    id.Read(stream);
    NetLogFull(0, "Network destroying view ID '%s'", id.ToString().c_str());
    int32_t group = 0;
    if (NetworkViewBase* view = manager->ViewIDToNetworkView(id))
    {
        group = static_cast<int32_t>(view->GetGroup());
        NetworkView* component = view->AsNetworkView();
        if (Orvel::GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr)
            DestroyObjectImmediateFromScripting(gameObject);
    }
    else
        ErrorString(Format("Couldn't perform remote Network.Destroy because the network view '%s' could not be located.", id.ToString().c_str()).c_str());
    stream.ResetReadPointer();
    if (manager->IsServer())
        manager->BroadcastRPC(kDestroyCall, stream, kNetHighPriority, call->sender, nullptr, group);
}

bool NetworkManager::IsViewIDMine(const NetworkViewID& id) const
{
    return m_PeerType != kDisconnected && m_Allocator.FindOwner(id.m_ID, id.m_Type) == m_PlayerID;
}

void NetworkManager::RequestViewIDBatchIfNeeded()
{
    if (!IsClient() || !m_Allocator.ShouldRequestBatch())
        return;
    if (m_Peer->RemoteCall(kRequestBatchCall, nullptr, kNetHighPriority, kNetReliableOrdered, 0, m_ServerAddress, false, nullptr))
        m_Allocator.AddOutstandingRequest();
    else
        NetLogError(0, "Failed to request a view ID batch from the server");
}

NetworkViewID NetworkManager::AllocateViewID()
{
    if (m_PeerType == kDisconnected)
    {
        ErrorString("Couldn't allocate a view ID because no connection was started.");
        return NetworkViewID();
    }
    // The server hands itself batches as it hands them to its players.
    if (IsServer() && m_Allocator.AvailableCount() == 0)
        m_Allocator.AddAvailableBatch(m_Allocator.AllocateBatch(m_PlayerID));
    const NetworkViewID id = m_Allocator.AllocateViewID();
    if (id.IsZero())
        ErrorString("Failed to allocate view ID: no view IDs are left, a new batch has been asked for");
    RequestViewIDBatchIfNeeded();
    return id;
}

Object* NetworkManager::NetworkInstantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int32_t group)
{
    if (m_PeerType == kDisconnected)
    {
        ErrorString("Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    Orvel::GameObject* prefabObject = prefab.GetCachedClassID() == Orvel::GameObject::kClassID
                                          ? static_cast<Orvel::GameObject*>(&prefab)
                                          : prefab.IsDerivedFromClassID(Orvel::Component::kClassID)
                                                ? static_cast<Orvel::Component&>(prefab).GetGameObjectPtr()
                                                : nullptr;
    auto asset = prefabObject != nullptr ? m_PrefabToAsset.find(prefabObject->GetInstanceID()) : m_PrefabToAsset.end();
    if (asset == m_PrefabToAsset.end())
    {
        ErrorString("Network.Instantiate: the prefab is not listed among the network manager's network prefabs");
        return nullptr;
    }
    uint8_t componentIndex = kWholeGameObject;
    if (&prefab != prefabObject)
        for (int32_t i = 0; i < prefabObject->GetComponentCount() && i < kWholeGameObject; ++i)
            if (prefabObject->GetComponentAtIndex(i) == &prefab)
                componentIndex = static_cast<uint8_t>(i);
    Orvel::Transform* root = prefabObject->QueryComponent<Orvel::Transform>();
    const int32_t count = root != nullptr ? CountViews(*root) : 0;

    NetBitStream stream;
    StatePacker packer(stream, false);
    int32_t groupValue = group;
    packer.Serialize(groupValue);
    for (uint32_t word : asset->second.data)
    {
        int32_t value = static_cast<int32_t>(word);
        packer.Serialize(value);
    }
    packer.Serialize(componentIndex);
    Vector3f at = position;
    Quaternionf turn = rotation;
    for (float* value : {&at.x, &at.y, &at.z, &turn.x, &turn.y, &turn.z, &turn.w})
        packer.Serialize(*value, 0.0f);
    int32_t countValue = count;
    packer.Serialize(countValue);
    for (int32_t i = 0; i < count; ++i)
    {
        NetworkViewID id = AllocateViewID();
        if (id.IsZero())
            return nullptr;
        packer.Serialize(id);
    }
    const uint64_t now = GetNetworkTimeMS();
    stream.ResetReadPointer();
    Object* clone = InstantiateFromMessage(stream, InternalAddress(), now);
    stream.ResetReadPointer();
    if (IsClient())
    {
        if (!m_Peer->RemoteCall(kInstantiateCall, &stream, kNetHighPriority, kNetReliableOrdered, 0, m_ServerAddress, false, &now))
            ErrorString("Failed Network.Instantiate: the call could not be sent to the server");
        return clone;
    }
    BroadcastRPC(kInstantiateCall, stream, kNetHighPriority, kUnassignedSystemAddress, &now, group);
    AddRPCToBuffer(kInstantiateCall, m_PlayerID, NetworkViewID(), group, stream);
    return clone;
}

void NetworkManager::NetworkDestroy(const NetworkViewID& viewID)
{
    NetworkViewBase* view = ViewIDToNetworkView(viewID);
    const int32_t group = view != nullptr ? static_cast<int32_t>(view->GetGroup()) : 0;
    NetworkView* component = view != nullptr ? view->AsNetworkView() : nullptr;
    if (Orvel::GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr)
        DestroyObjectImmediateFromScripting(gameObject);
    if (m_PeerType == kDisconnected)
        return;
    NetBitStream stream;
    if (!viewID.Write(stream))
        return;
    if (IsClient())
    {
        if (!m_Peer->RemoteCall(kDestroyCall, &stream, kNetHighPriority, kNetReliableOrdered, 0, m_ServerAddress, false, nullptr))
            ErrorString("Failed Network.Destroy: the call could not be sent to the server");
        return;
    }
    BroadcastRPC(kDestroyCall, stream, kNetHighPriority, kUnassignedSystemAddress, nullptr, group);
}

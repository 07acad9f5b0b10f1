#include "Runtime/Networking/NetworkManager.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Networking/ConnectionTester.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkDefaultAddress.h"
#include "Runtime/Networking/NetworkScriptBridge.h"
#include "Runtime/Networking/NetworkViewBase.h"
#include "Runtime/Networking/PingTime.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct BuiltinCall
{
    const char* name;
    NetRemoteCallHandler handler;
};
const BuiltinCall kNetworkManagerBuiltinCalls[] = {{"__RPCNetworkInstantiate", &HandleRPCNetworkInstantiate},
                                                   {"__RPCReceiveViewIDBatch", &HandleRPCReceiveViewIDBatch},
                                                   {"__RPCRequestViewIDBatch", &HandleRPCRequestViewIDBatch},
                                                   {"__RPCNetworkDestroy", &HandleRPCNetworkDestroy}};

bool NetworkManagerTraceOn()
{
    static const bool on = [] {
        const std::string value = host::GetHostSetting(host::kTraceNetwork);
        if (value == "on" || value == "1" || value == "true" || value == "yes")
            return true;
        if (!value.empty() && value != "off" && value != "0" && value != "false" && value != "no")
            WarningString(("trace-network is \"" + value + "\", neither on nor off: the network trace stays off").c_str());
        return false;
    }();
    return on;
}

void NetworkManagerLog(int32_t level, uint32_t mode, int32_t instanceID, const char* format, va_list arguments)
{
    NetworkManager* manager = FindNetworkManager();
    const int32_t debugLevel = manager != nullptr ? manager->DebugLevel() : 0;
    if (debugLevel < level)
        return;
    const std::string text = VFormat(format, arguments);
    LogMessage(text.c_str(), 0, "", 0, mode, instanceID);
}
} // namespace

NetworkManager::NetworkManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Peer(new NetPeer), m_Allocator(50, 100)
{
    for (const BuiltinCall& call : kNetworkManagerBuiltinCalls)
        m_Peer->RegisterRemoteCall(call.name, call.handler);
    RegisterKnownScriptRPCs(*this);
    m_Peer->SetOccasionalPing(true);
    Disconnect(0, true);
}

NetworkManager::~NetworkManager()
{
    if (m_Peer != nullptr)
        m_Peer->Shutdown(0);
    for (PingTime* ping : m_PingQueue)
        ping->Release();
    m_PingQueue.clear();
    WaitForPingThread();
}

void NetworkManager::QueuePing(PingTime* ping)
{
    if (ping == nullptr)
        return;
    ping->Retain();
    m_PingQueue.push_back(ping);
}

void NetworkManager::WaitForPingThread()
{
    // A finished thread is joined too, so its system thread is not left behind.
    m_PingThread.WaitForExit(true);
}

void NetworkManager::StartQueuedPing()
{
    if (m_PingQueue.empty() || m_PingThread.IsRunning())
        return;
    m_PingThread.WaitForExit(false);
    PingTime* ping = m_PingQueue.front();
    m_PingQueue.pop_front();
    m_PingThread.SetName("Network ping");
    m_PingThread.Run(&PingThreadMain, ping, 0, 2);
}

void NetworkManager::FinishLoad(int32_t mode)
{
    GlobalGameManager::FinishLoad(mode);
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset.emplace(prefab.GetInstanceID(), guid);
}

double NetworkManager::RealtimeNow() const
{
    if (m_Clock != nullptr)
        return m_Clock();
    TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetRealtimeSinceStartup() : static_cast<double>(NetTimeMS()) / 1000.0;
}

uint64_t NetworkManager::GetNetworkTimeMS() const { return NetTimeMS(); }

bool NetworkManager::InitializeServer(int32_t connections, uint16_t port, const std::string& incomingPassword, bool useNat)
{
    if (m_Peer->IsActive())
    {
        ErrorString("Failed to initialize network interface. Is the listen port already in use?");
        return false;
    }
    const int32_t limit = std::clamp(connections, 0, 65535);
    m_Peer->SetIncomingPassword(incomingPassword);
    if (!m_Peer->Startup(static_cast<uint16_t>(limit), port))
    {
        ErrorString(Format("Failed to initialize network interface. Is the listen port %u already in use?", port).c_str());
        return false;
    }
    m_ConnectionLimit = limit;
    m_PeerType = kServer;
    m_PlayerID = 0;
    m_HighestPlayerID = 0;
    // A server sends every group until the scripts switch one off.
    m_EnabledSendGroups = 0xFFFFFFFFu;
    m_Allocator.Clear(m_Allocator.GetBatchSize(), static_cast<uint32_t>(m_MinimumViewIDs), 0, 0);
    NetLogInfo(0, "Server initialized on port %u with %d connections", port, limit);
    m_UseNatPunchthrough = useNat;
    if (useNat)
        ConnectServerToFacilitator();
    if (m_UseProxy)
        ConnectServerToProxy();
    return true;
}

void NetworkManager::ResolveProxy()
{
    ResolveDefaultAddress(m_ProxyAddress, host::GetHostSetting(host::kNetProxy), std::string(),
                          "Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.");
}

// Its acceptance asks the proxy for a relay port.
void NetworkManager::ConnectServerToProxy()
{
    ResolveProxy();
    if (m_ProxyAddress.binaryAddress == 0 || !m_Peer->Connect(m_ProxyAddress.ToString(false), m_ProxyAddress.port, m_ProxyPassword, 12, 500))
    {
        ErrorString(Format("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()).c_str());
        return;
    }
    NetLogInfo(0, "Connecting to proxy server at %s", m_ProxyAddress.ToString().c_str());
}

void NetworkManager::ResolveFacilitator()
{
    ResolveDefaultAddress(m_FacilitatorAddress, host::GetHostSetting(host::kNetFacilitator), std::string(),
                          "Cannot resolve facilitator address, make sure you are connected to the internet before connecting to a server "
                          "with NAT punchthrough enabled");
}

void NetworkManager::ConnectServerToFacilitator()
{
    m_NatPunchthroughClient.Attach(m_Peer.get());
    ResolveFacilitator();
    if (m_FacilitatorAddress.binaryAddress == 0 ||
        !m_Peer->Connect(m_FacilitatorAddress.ToString(false), m_FacilitatorAddress.port, std::string(), 12, 500))
        ErrorString(Format("Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str()).c_str());
}

int32_t NetworkManager::ConnectThroughFacilitator(const NetGUID& server, const std::string& password)
{
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0))
    {
        ErrorString("Failed to initialize network interface for connecting");
        return -2;
    }
    ResolveFacilitator();
    if (m_FacilitatorAddress.binaryAddress == 0 ||
        !m_Peer->Connect(m_FacilitatorAddress.ToString(false), m_FacilitatorAddress.port, std::string(), 12, 500))
    {
        ErrorString(Format("Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str()).c_str());
        return -3;
    }
    m_NatPunchthroughClient.Attach(m_Peer.get());
    m_UseNatPunchthrough = true;
    m_ServerGUID = server;
    m_ServerPassword = password;
    NetLogInfo(0, "Connecting to NAT facilitator at %s", m_FacilitatorAddress.ToString().c_str());
    return 0;
}

void NetworkManager::DetachPunchthrough()
{
    m_UseNatPunchthrough = false;
    m_NatPunchthroughClient.Detach();
}

bool NetworkManager::Connect(const std::string& host, uint16_t port, const std::string& password)
{
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0))
    {
        ErrorString("Failed to initialize network interface for connecting");
        return false;
    }
    return ConnectToServer(host, port, password) == 0;
}

int32_t NetworkManager::ConnectToServer(const std::string& host, uint16_t port, const std::string& password)
{
    // A connect of its own ends a punch-through in progress.
    DetachPunchthrough();
    if (m_UseProxy)
    {
        ResolveProxy();
        if (m_ProxyAddress.binaryAddress == 0 || !m_Peer->Connect(m_ProxyAddress.ToString(false), m_ProxyAddress.port, m_ProxyPassword, 12, 500))
        {
            ErrorString(Format("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()).c_str());
            return -2;
        }
        NetLogInfo(0, "Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
        m_ServerAddress = SystemAddress::FromHostText(host, port);
        // An empty password keeps the one set before.
        if (!password.empty())
            m_ServerPassword = password;
    }
    else
    {
        if (!m_Peer->Connect(host, port, password, 12, 500))
        {
            ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
            return -3;
        }
        m_ServerAddress = SystemAddress::FromHostText(host, port);
    }
    NetLogInfo(0, "Running as client. No player ID set yet.");
    return 0;
}

double NetworkManager::WholeSeconds() const { return std::floor(RealtimeNow()); }

int32_t NetworkManager::TestConnection(bool force, int32_t mode)
{
    if (m_ConnectionTester != nullptr && !force)
        return m_TesterStatus;
    ResolveDefaultAddress(m_TesterAddress, host::GetHostSetting(host::kNetConnectionTester), std::string(),
                          "Cannot resolve connection tester address, you must be connected to the internet before performing this or set "
                          "the address to something accessible to you.");
    m_ConnectionTester.reset(new ConnectionTester(m_TesterAddress, mode, WholeSeconds()));
    m_TesterStatus = m_ConnectionTester->GetStatus();
    return m_TesterStatus;
}

void NetworkManager::BeginNatInternalConnect(const std::vector<SystemAddress>& targets)
{
    m_NatInternalConnectPending = true;
    m_NatInternalConnectStart = WholeSeconds();
    m_NatInternalTargets = targets;
}

int32_t NetworkManager::ConnectToInternalAddresses(const std::vector<std::string>& hosts, uint16_t port, const std::string& password)
{
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0))
    {
        ErrorString("Failed to initialize network interface for connecting");
        return -2;
    }
    std::vector<SystemAddress> targets;
    for (const std::string& host : hosts)
    {
        // Listed addresses are dotted; anything else would need a lookup the listing never asked for.
        in_addr parsed{};
        if (inet_pton(AF_INET, host.c_str(), &parsed) != 1)
            continue;
        const SystemAddress target{parsed.s_addr, port};
        if (std::find(targets.begin(), targets.end(), target) != targets.end())
            continue;
        targets.push_back(target);
        m_Peer->Ping(host, port);
        NetLogInfo(0, "Pinging NAT target's internal address %s", target.ToString().c_str());
    }
    if (targets.empty())
        return -4;
    m_ServerPassword = password;
    BeginNatInternalConnect(targets);
    return 0;
}

int32_t NetworkManager::ConnectToNatHost(const NetGUID& server, const std::vector<std::string>& hosts, uint16_t port,
                                         const std::string& password)
{
    const MasterServerInterface* master = FindMasterServerInterface();
    const SystemAddress seen = master != nullptr ? master->GetSeenAddress() : kUnassignedSystemAddress;
    if (!hosts.empty() && !seen.IsUnassigned() && hosts.front() == seen.ToString(false))
    {
        NetLogInfo(0, "NAT target is behind our own external address %s, connecting internally", hosts.front().c_str());
        return ConnectToInternalAddresses(hosts, port, password);
    }
    return ConnectThroughFacilitator(server, password);
}

void NetworkManager::ChangeFacilitator(const SystemAddress& address)
{
    m_Peer->CloseConnection(m_FacilitatorAddress, true);
    m_PreviousFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (m_Peer->IsConnected(m_PreviousFacilitatorAddress) &&
        !m_Peer->Connect(m_FacilitatorAddress.ToString(false), m_FacilitatorAddress.port, std::string(), 12, 500))
        ErrorString("Internal problem connecting to new facilitator address");
}

void NetworkManager::Disconnect(uint32_t timeoutMS, bool resetSettings)
{
    if (MasterServerInterface* master = FindMasterServerInterface())
    {
        master->UnregisterHost();
        master->Disconnect();
    }
    m_Peer->Shutdown(timeoutMS);
    if (m_PeerType == kServer || m_PeerType == kClient)
        BroadcastNetworkMessage(kOnDisconnectedFromServer, 19);
    if (resetSettings)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword(std::string());
    }
    m_Players.clear();
    m_PeerType = kDisconnected;
    m_MessageQueueRunning = true;
    m_EnabledSendGroups = 0;
    m_LevelPrefix = 0;
    m_ServerAddress = kUnassignedSystemAddress;
    m_ServerPassword.clear();
    m_PlayerID = -1;
    m_HighestPlayerID = 0;
    m_LastSendTime = -1.0f;
    m_NatInternalConnectPending = false;
    m_NatInternalTargets.clear();
    m_UsedScopes.clear();
    m_RPCBuffer.clear();
    for (NetworkViewBase* view : std::vector<NetworkViewBase*>(m_AllViews))
        view->ClearOnDisconnect();
}

void NetworkManager::TracePacket(const NetPacket& packet, int32_t identifier) const
{
    LogString(Format("net: packet %d (%u bytes) from %s", identifier, packet.length(), packet.systemAddress.ToString().c_str()).c_str());
}

int32_t NetworkPacketIdentifier(const uint8_t* data, size_t length)
{
    if (length == 0)
        return -1;
    // The timestamp prefix hides the identifier behind the sender's clock, when all of it is there.
    if (data[0] == kNetIdTimestamp && length >= 10)
        return data[9];
    return data[0];
}

void NetworkManager::NetworkUpdate()
{
    m_Packet = nullptr;
    if (m_MessageQueueRunning)
        m_Packet = m_Peer->Receive();
    if (m_NatInternalConnectPending && WholeSeconds() - m_NatInternalConnectStart >= 6.0)
    {
        m_NatInternalConnectPending = false;
        ErrorString("Unable to connect internally to NAT target(s), no response.");
        BroadcastNetworkMessage(kOnFailedToConnect, -5);
    }
    if (m_ConnectionTester != nullptr)
        m_TesterStatus = m_ConnectionTester->Update(WholeSeconds(), LocalPort());
    StartQueuedPing();
    const bool trace = NetworkManagerTraceOn();
    while (m_Packet != nullptr)
    {
        NetPacket* packet = m_Packet;
        const int32_t identifier = NetworkPacketIdentifier(packet->data(), packet->length());
        if (trace)
            TracePacket(*packet, identifier);
        MasterServerInterface* master = FindMasterServerInterface();
        if (master != nullptr && packet->systemAddress == master->GetMasterAddress())
            master->HandlePacket(*packet);
        else
            ProcessPacket(identifier);
        m_Peer->DeallocatePacket(packet);
        m_Packet = nullptr;
        if (!m_MessageQueueRunning)
            break;
        m_Packet = m_Peer->Receive();
    }
    m_Packet = nullptr;
    if (!m_Peer->IsActive())
        return;
    const double now = RealtimeNow();
    const double interval = m_Sendrate > 0.0f ? 1.0 / m_Sendrate : INFINITY;
    if (now > m_LastSendTime + interval && !m_Players.empty())
    {
        const SystemAddress own = m_Peer->GetInternalAddress();
        for (NetworkViewBase* view : std::vector<NetworkViewBase*>(m_SynchronizedViews))
        {
            if ((m_EnabledSendGroups & (1u << (view->GetGroup() % 32))) == 0)
                continue;
            if (IsClient())
            {
                if (view->GetOwnerAddress() == own)
                    view->SendState(m_ServerAddress, false);
            }
            else if (IsServer())
                view->SendState(view->GetOwnerAddress(), true);
        }
        m_LastSendTime = static_cast<float>(now);
    }
    if (IsClient())
        RequestViewIDBatchIfNeeded();
    NetSleepMS(0);
}

void NetworkManager::QuitCleanup()
{
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr && !input->ShouldQuit())
        return;
    Disconnect(100, true);
    m_MinimumViewIDs = 100;
    DetachPunchthrough();
    m_FacilitatorAddress = SystemAddress::FromHostOrder(0, 50005);
    m_TesterAddress = SystemAddress::FromHostOrder(0, 10737);
    m_ConnectionTester.reset();
    m_TesterStatus = -1;
    m_ConnectionLimit = 0;
    WaitForPingThread();
    m_ProxyAddress = SystemAddress::FromHostOrder(0, 10746);
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

int32_t NetworkManager::PlayerIDFromAddress(const SystemAddress& address) const
{
    for (const PlayerEntry& entry : m_Players)
        if (entry.address == address)
            return entry.playerID;
    return -1;
}

PlayerEntry* NetworkManager::FindPlayerEntry(const SystemAddress& address)
{
    for (PlayerEntry& entry : m_Players)
        if (entry.address == address)
            return &entry;
    return nullptr;
}

SystemAddress NetworkManager::AddressFromPlayerID(int32_t playerID) const
{
    for (const PlayerEntry& entry : m_Players)
        if (entry.playerID == playerID)
            return entry.address;
    return kUnassignedSystemAddress;
}

bool NetworkManager::MayReceiveGroup(const SystemAddress& address, int32_t group) const
{
    for (const PlayerEntry& entry : m_Players)
        if (entry.address == address)
            return (entry.receiveGroups & (1u << (static_cast<uint32_t>(group) % 32))) != 0;
    return false;
}

bool NetworkManager::MaySendGroup(const SystemAddress& address, int32_t group) const
{
    for (const PlayerEntry& entry : m_Players)
        if (entry.address == address)
            return (entry.sendGroups & (1u << (static_cast<uint32_t>(group) % 32))) != 0;
    NetLogInfo(0, "NetworkPlayer instance not found for address %s, probably not connected", address.ToString().c_str());
    return false;
}

void NetworkManager::SetSendingEnabled(int32_t group, bool enabled)
{
    const uint32_t bit = 1u << (static_cast<uint32_t>(group) % 32);
    m_EnabledSendGroups = enabled ? (m_EnabledSendGroups | bit) : (m_EnabledSendGroups & ~bit);
}

void NetworkManager::SetReceivingEnabled(const SystemAddress& player, int32_t group, bool enabled)
{
    PlayerEntry* entry = FindPlayerEntry(player);
    if (entry == nullptr)
        return;
    const uint32_t bit = 1u << (static_cast<uint32_t>(group) % 32);
    entry->receiveGroups = enabled ? (entry->receiveGroups | bit) : (entry->receiveGroups & ~bit);
}

int32_t NetworkManager::AcquireScopeIndex()
{
    for (size_t i = 0; i < m_UsedScopes.size(); ++i)
    {
        if (m_UsedScopes[i])
            continue;
        m_UsedScopes[i] = true;
        const int32_t index = static_cast<int32_t>(i);
        for (NetworkViewBase* view : std::vector<NetworkViewBase*>(m_AllViews))
        {
            view->ClearInitialStateSent(index);
            view->SetScope(index, true);
        }
        return index;
    }
    const int32_t index = static_cast<int32_t>(m_UsedScopes.size());
    m_UsedScopes.push_back(true);
    for (NetworkViewBase* view : std::vector<NetworkViewBase*>(m_AllViews))
        view->SetScope(index, true);
    return index;
}

void NetworkManager::RemovePlayer(const SystemAddress& address)
{
    const int32_t id = PlayerIDFromAddress(address);
    if (id == -1)
    {
        ErrorString("A client which was not in the connected player list disconnected. ???");
        return;
    }
    for (PlayerEntry& entry : m_Players)
        if (entry.playerID == id)
        {
            entry.disconnecting = true;
            break;
        }
    BroadcastNetworkMessage(kOnPlayerDisconnected, id);
    for (auto it = m_Players.begin(); it != m_Players.end(); ++it)
    {
        if (it->address != address)
            continue;
        if (it->scopeIndex >= 0 && static_cast<size_t>(it->scopeIndex) < m_UsedScopes.size())
            m_UsedScopes[static_cast<size_t>(it->scopeIndex)] = false;
        m_Players.erase(it);
        break;
    }
}

NetworkViewBase* NetworkManager::ViewIDToNetworkView(const NetworkViewID& id) const
{
    for (NetworkViewBase* view : m_SynchronizedViews)
        if (view->GetViewID() == id)
            return view;
    for (NetworkViewBase* view : m_UnsynchronizedViews)
        if (view->GetViewID() == id)
            return view;
    ErrorString(Format("View ID %s not found during lookup. Strange behaviour may occur", id.ToString().c_str()).c_str());
    return nullptr;
}

void NetworkManager::RemoveFromEnabledLists(NetworkViewBase* view)
{
    m_SynchronizedViews.erase(std::remove(m_SynchronizedViews.begin(), m_SynchronizedViews.end(), view), m_SynchronizedViews.end());
    m_UnsynchronizedViews.erase(std::remove(m_UnsynchronizedViews.begin(), m_UnsynchronizedViews.end(), view),
                                m_UnsynchronizedViews.end());
}

void NetworkManager::RemoveFromAllLists(NetworkViewBase* view)
{
    RemoveFromEnabledLists(view);
    m_AllViews.erase(std::remove(m_AllViews.begin(), m_AllViews.end(), view), m_AllViews.end());
}

void NetworkManager::AddToSynchronizedViews(NetworkViewBase* view)
{
    RemoveFromEnabledLists(view);
    m_SynchronizedViews.push_back(view);
}

void NetworkManager::AddToUnsynchronizedViews(NetworkViewBase* view)
{
    RemoveFromEnabledLists(view);
    m_UnsynchronizedViews.push_back(view);
}

void NetworkManager::AddToAllViews(NetworkViewBase* view)
{
    m_AllViews.erase(std::remove(m_AllViews.begin(), m_AllViews.end(), view), m_AllViews.end());
    m_AllViews.push_back(view);
}

NetworkViewID NetworkManager::NextFreeSceneID() const
{
    uint32_t largest = 0;
    for (const NetworkViewBase* view : m_AllViews)
    {
        const NetworkViewID id = view->GetViewID();
        if (id.m_Type == 1)
            largest = std::max(largest, id.m_ID);
    }
    return NetworkViewID::Scene(largest + 1);
}

NetworkViewID NetworkManager::ValidateSceneID(const NetworkViewBase* view, const NetworkViewID& id) const
{
    bool valid = id.m_Type == 1 && id.m_ID != 0;
    for (const std::vector<NetworkViewBase*>* list : {&m_SynchronizedViews, &m_UnsynchronizedViews})
        for (const NetworkViewBase* other : *list)
            if (valid && other != view && other->GetViewID() == id)
                valid = false;
    if (valid)
        return id;
    LogString(Format("Fixing invalid scene view ID %s", id.ToString().c_str()).c_str());
    return NextFreeSceneID();
}

SystemAddress NetworkManager::InternalAddress() const { return m_Peer->GetInternalAddress(); }

uint16_t NetworkManager::LocalPort() const { return m_Peer->IsActive() ? m_Peer->GetInternalAddress().port : 0; }

bool NetworkManager::HasIncomingPassword() const { return m_Peer->GetIncomingPasswordLength() != 0; }

void NetworkManager::SetIncomingPassword(const std::string& password) { m_Peer->SetIncomingPassword(password); }

std::string NetworkManager::GetIncomingPassword() const { return m_Peer->GetIncomingPassword(); }

NetworkManager& GetNetworkManager() { return *static_cast<NetworkManager*>(GetGlobalManager(kNetworkManager)); }

NetworkManager* FindNetworkManager()
{
    Object* manager = FindGlobalManager(kNetworkManager);
    return manager != nullptr && manager->GetCachedClassID() == NetworkManager::kClassID ? static_cast<NetworkManager*>(manager) : nullptr;
}

void BroadcastNetworkMessage(const MessageIdentifier& message)
{
    MessageData data = MessageData::None();
    SendMessageToEveryone(message, data);
}

void BroadcastNetworkMessage(const MessageIdentifier& message, int32_t value)
{
    MessageData data = MessageData::FromInt(value);
    SendMessageToEveryone(message, data);
}

void NetLogError(int32_t instanceID, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    NetworkManagerLog(0, LogModeError, instanceID, format, arguments);
    va_end(arguments);
}

void NetLogInfo(int32_t instanceID, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    NetworkManagerLog(1, LogModeLog, instanceID, format, arguments);
    va_end(arguments);
}

void NetLogFull(int32_t instanceID, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    NetworkManagerLog(2, LogModeLog, instanceID, format, arguments);
    va_end(arguments);
}

IMPLEMENT_OBJECT_CLASS(NetworkManager)
IMPLEMENT_OBJECT_SERIALIZE(NetworkManager)

#pragma once
// The hub of the legacy multiplayer layer (global manager 13): it owns the networking peer, knows
// whether this process is a server, a client or disconnected, keeps the player table, the
// registered network views and the view-ID allocator, drains the peer's packets once a frame and
// sends state synchronisation at the send rate.
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/NetAddress.h"
#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPunchthroughClient.h"
#include "Runtime/Networking/NetworkGUID.h"
#include "Runtime/Networking/ViewIDBatchAllocator.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Threads/Thread.h"

namespace Orvel
{
class GameObject;
}
class MessageIdentifier;
class NetPeer;
class NetworkViewBase;
class Object;
class ConnectionTester;
class PingTime;
struct NetPacket;
struct NetRemoteCallParameters;
struct Quaternionf;
struct Vector3f;
typedef void (*NetRemoteCallHandler)(NetRemoteCallParameters* parameters);

// A call kept on the server for the players who join later, with its whole argument stream.
struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    int32_t sender = 0;
    int32_t group = 0;
    std::vector<uint8_t> stream;
    uint32_t bitCount = 0;
};

// The target kinds of a call's mode (bits 0 and 1); bit 2 buffers the call for later players.
enum RPCTarget : int32_t
{
    kRPCServer = 0,
    kRPCOthers = 1,
    kRPCAll = 2,
    kRPCPlayer = 3,
    kRPCBuffered = 4,
};

struct PlayerEntry
{
    int32_t playerID = 0;
    int32_t scopeIndex = 0;
    SystemAddress address;
    uint32_t receiveGroups = 0xFFFFFFFFu;
    uint32_t sendGroups = 0xFFFFFFFFu;
    bool disconnecting = false;
    bool relayed = false;
    std::string guid;
};

enum NetworkPeerType : int32_t
{
    kDisconnected = 0,
    kServer = 1,
    kClient = 2,
};

class NetworkManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NetworkManager, GlobalGameManager, 149)
    DECLARE_OBJECT_SERIALIZE()
public:
    NetworkManager(MemLabelId label, ObjectCreationMode mode);
    ~NetworkManager() override;

    void FinishLoad(int32_t mode) override;
    // The quit path's network step: disconnects and restores the defaults unless the quit was called off.
    void NetworkOnApplicationQuit() override { QuitCleanup(); }
    void NetworkUpdate() override;
    void QuitCleanup();

    // Starts a server: the peer listens with the limit and password, peer type 1, own player ID 0.
    // false (logged) when the peer is already running or the port cannot be bound.
    bool InitializeServer(int32_t connections, uint16_t port, const std::string& incomingPassword = std::string(), bool useNat = false);
    // Connects to a server; the outcome arrives as packets. false when the peer cannot start or the
    // connect call fails.
    bool Connect(const std::string& host, uint16_t port, const std::string& password = std::string());
    // The connect routine, directly or through the proxy: 0 started, -2 the proxy connect call failed,
    // -3 a direct connect call failed.
    int32_t ConnectToServer(const std::string& host, uint16_t port, const std::string& password);
    bool UsesNATPunchthrough() const { return m_UseNatPunchthrough; }
    // Disconnections from the previous master server are ignored on a server.
    void SetPreviousMasterAddress(const SystemAddress& address) { m_PreviousMasterAddress = address; }
    SystemAddress GetPreviousMasterAddress() const { return m_PreviousMasterAddress; }
    // Closes the old facilitator connection and reconnects to the new one when the old was up.
    void ChangeFacilitator(const SystemAddress& address);
    SystemAddress GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    SystemAddress GetPreviousFacilitatorAddress() const { return m_PreviousFacilitatorAddress; }
    std::string GetProxyPassword() const { return m_ProxyPassword; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    std::string GetServerPassword() const { return m_ServerPassword; }
    uint16_t GetRelayPort() const { return m_RelayPort; }

    // Starts a connection test when none ran yet (or a new one with force): mode 1 NAT type detection,
    // other positive modes the connect-back test. The status so far.
    int32_t TestConnection(bool force, int32_t mode);
    int32_t GetTesterStatus() const { return m_TesterStatus; }
    void SetTesterStatus(int32_t status) { m_TesterStatus = status; }
    ConnectionTester* GetConnectionTester() { return m_ConnectionTester.get(); }
    SystemAddress GetTesterAddress() const { return m_TesterAddress; }
    void SetTesterAddress(const SystemAddress& address) { m_TesterAddress = address; }
    // Waits for a pong from one of the NAT target's internal addresses, for 6 seconds from now; pongs from
    // anywhere else only log.
    void BeginNatInternalConnect(const std::vector<SystemAddress>& targets);
    // Pings each dotted address at the port and waits for the first to answer (the internal connect). 0, -2
    // when the peer cannot start, -4 when no address is a dotted one.
    int32_t ConnectToInternalAddresses(const std::vector<std::string>& hosts, uint16_t port, const std::string& password);
    // A NAT host listed at the address the master server sees us at sits behind our own NAT: it is tried on
    // its addresses directly; any other is reached through the facilitator.
    int32_t ConnectToNatHost(const NetGUID& server, const std::vector<std::string>& hosts, uint16_t port, const std::string& password);
    bool IsNatInternalConnectPending() const { return m_NatInternalConnectPending; }
    // Marks the punch-through as asked for by this peer (the 74 that follows connects to its sender).
    void SetUseNatPunchthrough(bool use) { m_UseNatPunchthrough = use; }
    // Starts a connection through the facilitator to the server of the GUID: the punch-through client is
    // attached and the facilitator connected; its acceptance asks for the way to the server. 0, or -2 when the
    // peer cannot start, -3 when the facilitator cannot be connected.
    int32_t ConnectThroughFacilitator(const NetGUID& server, const std::string& password);
    // A server with NAT in use stays connected to the facilitator so that clients can find it.
    void ConnectServerToFacilitator();
    // A server with the proxy in use connects to it when it starts.
    void ConnectServerToProxy();
    // Fills an unset proxy address from the host's setting.
    void ResolveProxy();
    void SetFacilitatorAddress(const SystemAddress& address) { m_FacilitatorAddress = address; }
    NetGUID GetServerGUID() const { return m_ServerGUID; }
    void Disconnect(uint32_t timeoutMS, bool resetSettings);
    // The dispatch of the current packet by its identifier.
    void ProcessPacket(int32_t identifier);
    // Server: admits the client whose 131 is in the bit stream (relayed through the proxy when the
    // address is assigned), hands it its player ID and view-ID batches and tells the scripts.
    void AcceptClient(const SystemAddress& relayedClient);
    // Client: takes the server's 129 from the current packet and becomes a connected client.
    void ReceiveServerInit();
    // Screens a 127 or 128 in the bit stream (which stands at the message) before the view applies it.
    void ReceiveStateUpdate(const SystemAddress& sender);

    bool IsServer() const { return m_PeerType == kServer; }
    bool IsClient() const { return m_PeerType == kClient; }
    int32_t GetPeerType() const { return m_PeerType; }
    void SetPeerType(int32_t type) { m_PeerType = type; }
    int32_t GetPlayerID() const { return m_PlayerID; }
    uint32_t ConnectionCount() const { return static_cast<uint32_t>(m_Players.size()); }
    int32_t PlayerIDFromAddress(const SystemAddress& address) const;
    PlayerEntry* FindPlayerEntry(const SystemAddress& address);
    SystemAddress AddressFromPlayerID(int32_t playerID) const;
    bool MayReceiveGroup(const SystemAddress& address, int32_t group) const;
    bool MaySendGroup(const SystemAddress& address, int32_t group) const;
    std::vector<PlayerEntry> CopyPlayerTable() const { return m_Players; }
    // Appends an entry (the handshake does this); its scope index comes from AcquireScopeIndex.
    void AddPlayer(const PlayerEntry& entry) { m_Players.push_back(entry); }
    void RemovePlayer(const SystemAddress& address);
    int32_t AcquireScopeIndex();

    NetworkViewBase* ViewIDToNetworkView(const NetworkViewID& id) const;
    void AddToSynchronizedViews(NetworkViewBase* view);
    void AddToUnsynchronizedViews(NetworkViewBase* view);
    void AddToAllViews(NetworkViewBase* view);
    // Takes the view out of every list (when it is disabled or destroyed).
    void RemoveFromAllLists(NetworkViewBase* view);
    void RemoveFromEnabledLists(NetworkViewBase* view);
    const std::vector<NetworkViewBase*>& GetAllViews() const { return m_AllViews; }
    const std::vector<NetworkViewBase*>& GetSynchronizedViews() const { return m_SynchronizedViews; }
    const std::vector<NetworkViewBase*>& GetUnsynchronizedViews() const { return m_UnsynchronizedViews; }
    // The scene ID after the largest one loaded; number 1 when there is none.
    NetworkViewID NextFreeSceneID() const;
    // The ID unchanged when it is a non-zero scene ID no other enabled view has; else logged and replaced.
    NetworkViewID ValidateSceneID(const NetworkViewBase* view, const NetworkViewID& id) const;

    // Remote procedure calls. Script calls arrive at the handler registered under their names.
    void RegisterRPC(const std::string& name, NetRemoteCallHandler handler);
    void RelayRPC(const std::string& name, int32_t mode, const NetworkViewID& viewID, int32_t group, uint64_t timestamp,
                  const SystemAddress& sender, const NetBitStream& stream);
    void RelayRPCToPlayer(const std::string& name, const NetBitStream& stream, int32_t target);
    void BroadcastRPC(const std::string& name, const NetBitStream& stream, int32_t priority, const SystemAddress& excluded,
                      const uint64_t* timestamp, int32_t group);
    void AddRPCToBuffer(const std::string& name, int32_t sender, const NetworkViewID& viewID, int32_t group, const NetBitStream& stream);
    void SendBufferedRPCs(const PlayerEntry& entry);
    void RemoveRPCs(int32_t player, const NetworkViewID& viewID, uint32_t groupMask);
    void ReceiveRemoveRPCs();
    const std::list<BufferedRPC>& GetRPCBuffer() const { return m_RPCBuffer; }
    // The receiving side of a network instantiation: the clone, or null (logged).
    Object* InstantiateFromMessage(NetBitStream& stream, const SystemAddress& sender, uint64_t timestamp);

    // The sending side: a script call on a view (mode: target kind and buffered bit; target player for kind 3).
    bool SendRPC(const NetworkViewID& viewID, int32_t group, const std::string& name, int32_t mode, int32_t targetPlayer,
                 const NetBitStream& parameters);
    // Clones the prefab here, gives its views fresh IDs and tells the others (buffered on the server).
    Object* NetworkInstantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int32_t group);
    // Destroys the view's game object here and on the others.
    void NetworkDestroy(const NetworkViewID& viewID);
    // One allocated ID of this player; asks the server for a batch before the allocator runs out.
    NetworkViewID AllocateViewID();
    bool IsViewIDMine(const NetworkViewID& id) const;
    size_t UsedScopeCount() const { return m_UsedScopes.size(); }
    // The address calls to a player go to, and whether they go through the proxy.
    bool SendCallTo(const PlayerEntry& entry, const std::string& name, const NetBitStream& stream, const uint64_t* timestamp);

    ViewIDBatchAllocator& GetViewIDAllocator() { return m_Allocator; }
    NetPeer* GetPeer() { return m_Peer.get(); }
    NetPacket* GetCurrentPacket() { return m_Packet; }
    NetBitStream& GetBitStream() { return m_BitStream; }
    SystemAddress InternalAddress() const;
    uint16_t LocalPort() const;
    bool HasIncomingPassword() const;
    // The layer's clock in milliseconds.
    uint64_t GetNetworkTimeMS() const;
    double GetNetworkTime() const { return static_cast<double>(GetNetworkTimeMS()) / 1000.0; }

    int32_t DebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int32_t level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    bool IsMessageQueueRunning() const { return m_MessageQueueRunning; }
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }
    int32_t GetLevelPrefix() const { return m_LevelPrefix; }
    void SetLevelPrefix(int32_t prefix) { m_LevelPrefix = prefix; }
    uint32_t GetEnabledSendGroups() const { return m_EnabledSendGroups; }
    void SetSendingEnabled(int32_t group, bool enabled);
    void SetReceivingEnabled(const SystemAddress& player, int32_t group, bool enabled);
    int32_t GetMinimumViewIDs() const { return m_MinimumViewIDs; }
    // Below 1 the handshake would ask for tens of millions of batches: clamped to 1.
    void SetMinimumViewIDs(int32_t count) { m_MinimumViewIDs = count < 1 ? 1 : count; }
    std::string GetIncomingPassword() const;
    void SetIncomingPassword(const std::string& password);
    float GetLastSendTime() const { return m_LastSendTime; }
    SystemAddress GetServerAddress() const { return m_ServerAddress; }
    void SetServerAddress(const SystemAddress& address) { m_ServerAddress = address; }
    int32_t ConnectionLimit() const { return m_ConnectionLimit; }
    bool GetUseProxy() const { return m_UseProxy; }
    void SetUseProxy(bool use) { m_UseProxy = use; }
    SystemAddress GetProxyAddress() const { return m_ProxyAddress; }
    void SetProxyAddress(const SystemAddress& address) { m_ProxyAddress = address; }

    std::map<GUID, PPtr<Orvel::GameObject>>& GetAssetToPrefab() { return m_AssetToPrefab; }
    const std::map<int32_t, GUID>& GetPrefabToAsset() const { return m_PrefabToAsset; }

    // Queues a measurement for the ping thread, which takes the queue's own reference; one runs at a time.
    void QueuePing(PingTime* ping);
    size_t QueuedPingCount() const { return m_PingQueue.size(); }
    bool IsPingThreadRunning() const { return m_PingThread.IsRunning(); }
    // Waits for the running measurement to end (quit and tests).
    void WaitForPingThread();

    // Replaces the real-time clock of the send pass (seconds since start-up); tests drive it.
    typedef double (*RealtimeClock)();
    void SetRealtimeClock(RealtimeClock clock) { m_Clock = clock; }

private:
    double RealtimeNow() const;
    // Copies the current packet into the bit stream and skips its identifier byte.
    void LoadPacketIntoBitStream();
    void ReceiveConnectionAccepted();
    void ReceiveNewIncomingConnection();
    void ReceiveDisconnection(int32_t identifier);
    void ReceiveRelayedMessage();
    void ReportFailedConnection(int32_t identifier);
    void TracePacket(const NetPacket& packet, int32_t identifier) const;
    void RequestViewIDBatchIfNeeded();
    void StartQueuedPing();
    double WholeSeconds() const;
    void ReceiveNatMessage(int32_t identifier);
    void ReceivePong();
    void ReceiveProxyAnswer();
    void ResolveFacilitator();
    void DetachPunchthrough();

    bool m_MessageQueueRunning = true;
    float m_Sendrate = 15.0f;
    float m_LastSendTime = -1.0f;
    int32_t m_PeerType = kDisconnected;
    int32_t m_PlayerID = -1;
    int32_t m_HighestPlayerID = 0;
    int32_t m_MinimumViewIDs = 100;
    std::unique_ptr<NetPeer> m_Peer;
    NetPacket* m_Packet = nullptr;
    int32_t m_LevelPrefix = 0;
    NetBitStream m_BitStream;
    SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    std::vector<NetworkViewBase*> m_SynchronizedViews;
    std::vector<NetworkViewBase*> m_UnsynchronizedViews;
    std::vector<NetworkViewBase*> m_AllViews;
    std::vector<PlayerEntry> m_Players;
    int32_t m_DebugLevel = 0;
    ViewIDBatchAllocator m_Allocator;
    uint32_t m_EnabledSendGroups = 0;
    std::vector<bool> m_UsedScopes;
    int32_t m_ConnectionLimit = 0;
    std::map<GUID, PPtr<Orvel::GameObject>> m_AssetToPrefab;
    std::map<int32_t, GUID> m_PrefabToAsset;
    RealtimeClock m_Clock = nullptr;
    bool m_UseProxy = false;
    SystemAddress m_ProxyAddress = SystemAddress::FromHostOrder(0, 10746);
    std::list<BufferedRPC> m_RPCBuffer;
    bool m_UseNatPunchthrough = false;
    NetPunchthroughClient m_NatPunchthroughClient;
    NetGUID m_ServerGUID;
    SystemAddress m_FacilitatorAddress = SystemAddress::FromHostOrder(0, 50005);
    SystemAddress m_PreviousFacilitatorAddress;
    SystemAddress m_PreviousMasterAddress;
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
    bool m_NatInternalConnectPending = false;
    double m_NatInternalConnectStart = 0;
    std::vector<SystemAddress> m_NatInternalTargets;
    std::unique_ptr<ConnectionTester> m_ConnectionTester;
    SystemAddress m_TesterAddress = SystemAddress::FromHostOrder(0, 10737);
    int32_t m_TesterStatus = -1;
    std::deque<PingTime*> m_PingQueue;
    Thread m_PingThread;
};

// The handlers of the four built-in calls.
void HandleRPCNetworkInstantiate(NetRemoteCallParameters* parameters);
void HandleRPCReceiveViewIDBatch(NetRemoteCallParameters* parameters);
void HandleRPCRequestViewIDBatch(NetRemoteCallParameters* parameters);
void HandleRPCNetworkDestroy(NetRemoteCallParameters* parameters);

NetworkManager& GetNetworkManager();
NetworkManager* FindNetworkManager();

// A packet's message identifier: its first byte, or the byte after the timestamp prefix when the prefix is
// whole (10 bytes or more); -1 for an empty packet.
int32_t NetworkPacketIdentifier(const uint8_t* data, size_t length);

// Sends the message (with its int argument, or none) to every active GameObject.
void BroadcastNetworkMessage(const MessageIdentifier& message);
void BroadcastNetworkMessage(const MessageIdentifier& message, int32_t value);

// The gated log channels: error from debug level 0, information from 1, full from 2.
void NetLogError(int32_t instanceID, const char* format, ...) __attribute__((format(printf, 2, 3)));
void NetLogInfo(int32_t instanceID, const char* format, ...) __attribute__((format(printf, 2, 3)));
void NetLogFull(int32_t instanceID, const char* format, ...) __attribute__((format(printf, 2, 3)));

template <class TransferFunction>
void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab");
}

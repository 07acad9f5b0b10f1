#pragma once
// The inside of NetPeer, shared by its caller-side half (NetPeer.cpp) and its network thread
// (NetPeerThread.cpp). Only the thread touches the ENet host while it runs.
#include <enet/enet.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Net/NetPeer.h"

// ENet channels: ordered reliable traffic, plain reliable traffic, unreliable traffic and the
// peer's own handshake.
enum NetPeerChannel : uint8_t
{
    kNetChannelOrdered = 0,
    kNetChannelReliable = 1,
    kNetChannelUnreliable = 2,
    kNetChannelControl = 3,
    kNetChannelCount = 4,
};

// Handshake messages on the control channel.
enum NetPeerControl : uint8_t
{
    kNetControlHello = 0xC1,   // client: GUID (uint64), password (our string encoding)
    kNetControlWelcome = 0xC2, // server: GUID (uint64), the client's address as the server sees it (uint32, uint16)
    kNetControlRefuse = 0xC3,  // server: the identifier to report (16, 18, 22 or 23)
};

// Unconnected ping and pong datagrams, outside ENet's protocol: the magic word, then the pinger's
// clock as a big-endian uint64.
inline constexpr uint8_t kNetPingMagic[4] = {'O', 'R', 'P', 'I'};
inline constexpr uint8_t kNetPongMagic[4] = {'O', 'R', 'P', 'O'};
inline constexpr size_t kNetPingSize = 12;
// A datagram the caller's thread sends the peer's own port so that the network thread wakes at once for
// a queued command instead of at the end of its wait.
inline constexpr uint8_t kNetWakeMagic[4] = {'O', 'R', 'W', 'K'};

// ENet's disconnect data: 19 for a notified close, anything else counts as a loss.
constexpr uint32_t kNetDisconnectNotified = kNetIdDisconnectionNotification;

struct NetPeerCommand
{
    enum Kind
    {
        kConnect,
        kClose,
        kSend,
        kPing,
    } kind;
    SystemAddress address;
    std::vector<uint8_t> bytes; // send: the message; connect: the password
    bool flag = false;          // close: notify; send: broadcast
    uint8_t channel = 0;
    uint32_t packetFlags = 0;
    bool flushNow = false;
    uint32_t attempts = 0;
    uint32_t intervalMs = 0;
};

// One ENet connection as the thread sees it.
struct NetPeerConnection
{
    SystemAddress address;
    NetGUID guid;
    bool outgoing = false;
    bool admitted = false;
    bool quiet = false;         // closed or refused by us: its end is not reported
    std::string password;       // outgoing: what the handshake sends
    uint32_t attemptsLeft = 0;
    uint32_t intervalMs = 0;
    uint64_t attemptDeadline = 0;
};

struct NetPeer::Impl
{
    NetPeer* owner = nullptr;
    NetGUID guid = MakeRandomNetGUID();
    ENetHost* host = nullptr;
    std::thread thread;
    std::atomic<bool> active{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<uint32_t> shutdownBlockMs{0};
    std::atomic<bool> occasionalPing{true};
    std::atomic<uint32_t> timeoutMs{10000};
    uint16_t maxConnections = 0;
    SystemAddress internalAddress;
    int wakeSocket = -1;

    std::mutex commandMutex;
    std::vector<NetPeerCommand> commands;

    std::mutex incomingMutex;
    std::deque<NetPacket*> incoming;

    // Read by the caller's queries, written by the thread.
    mutable std::mutex stateMutex;
    std::set<SystemAddress> admitted;
    std::map<SystemAddress, SystemAddress> externalAddresses; // remote -> where it sees us
    std::string incomingPassword;
    std::set<uint32_t> banned;

    // Thread-only.
    std::map<ENetPeer*, NetPeerConnection> connections;

    std::map<std::string, NetRemoteCallHandler> remoteCalls;
    std::string lastRemoteCallError;

    void Deliver(uint8_t identifier, const SystemAddress& from, NetGUID fromGuid);
    void Deliver(const uint8_t* data, size_t length, const SystemAddress& from, NetGUID fromGuid);
    void ClearIncoming();
    void Queue(NetPeerCommand command);
    void Wake();

    // The network thread.
    void Run();
    void RunCommands();
    void RunCommand(NetPeerCommand& command);
    void StartAttempt(ENetPeer* old, NetPeerConnection connection);
    void CheckAttempts();
    void HandleEvent(const ENetEvent& event);
    void HandleControl(ENetPeer* peer, NetPeerConnection& connection, const uint8_t* data, size_t length);
    void SendControl(ENetPeer* peer, const std::vector<uint8_t>& bytes);
    void Refuse(ENetPeer* peer, NetPeerConnection& connection, uint8_t identifier);
    void Admit(const NetPeerConnection& connection, const SystemAddress& external = kUnassignedSystemAddress);
    void Forget(const NetPeerConnection& connection);
    void FinishShutdown();
    ENetPeer* FindAdmitted(const SystemAddress& address);
};

// The thread's look at each datagram before ENet parses it (host->receivedData): 1 when it was ours (a ping, a pong,
// a wake-up) and ENet skips it. impl is the peer whose thread services the host.
int NetPeerInterceptDatagram(NetPeer::Impl* impl, ENetHost* host, ENetEvent* event);
SystemAddress NetAddressFromENet(const ENetAddress& address);
ENetAddress NetAddressToENet(const SystemAddress& address);

#pragma once
// A networking peer over ENet: it listens and connects, admits clients through a handshake of its
// own (GUID and password, answered by accepted, full, banned, already connected or wrong password),
// tells about connections, disconnections and losses as packets with the identifiers of
// NetMessageIdentifiers.h, carries engine messages with the reliabilities asked for, answers
// unconnected pings and calls registered handlers by name. The ENet host lives on the peer's own
// network thread; the caller's thread talks to it only through locked queues.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/NetAddress.h"
#include "Platform/Net/NetMessageIdentifiers.h"

class NetBitStream;
class NetPeer;

struct NetPacket
{
    SystemAddress systemAddress;
    NetGUID guid;
    std::vector<uint8_t> bytes;

    const uint8_t* data() const { return bytes.data(); }
    uint32_t length() const { return static_cast<uint32_t>(bytes.size()); }
};

// What a handler of a call by name is given; valid for the duration of the call.
struct NetRemoteCallParameters
{
    const char* functionName;
    const uint8_t* input;          // the argument bytes
    uint32_t numberOfBitsOfData;
    SystemAddress sender;
    bool hasTimestamp;
    uint64_t remoteTimestamp;      // the sender's clock in ms when hasTimestamp
    NetPeer* recipient;
};
typedef void (*NetRemoteCallHandler)(NetRemoteCallParameters* parameters);

class NetPeer
{
public:
    NetPeer();
    ~NetPeer();
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    // Binds the UDP port (0: one the system picks) and starts the network thread. maxConnections
    // bounds the clients admitted; false when already active or the port cannot be bound.
    bool Startup(uint16_t maxConnections, uint16_t port);
    // Starts connecting; the outcome arrives as packet 14, 15, 16, 18, 22 or 23. Each attempt waits
    // intervalMs for the server before the next starts; 15 follows the last one.
    bool Connect(const std::string& host, uint16_t port, const std::string& password, uint32_t attempts = 12,
                 uint32_t intervalMs = 500);
    // Ends one connection; with notification the other side receives 19, else it sees a loss (20).
    void CloseConnection(const SystemAddress& address, bool sendNotification);
    // Tells every connected system (19) and waits up to blockMs for the notices to go out, then
    // stops the thread and drops everything not yet received.
    void Shutdown(uint32_t blockMs);
    bool IsActive() const;
    // Admitted connections only (not those in progress or being closed).
    bool IsConnected(const SystemAddress& address) const;
    uint32_t NumberOfConnections() const;
    // The address a server we connected to sees us at, as its welcome said; unassigned when not known.
    SystemAddress GetExternalAddress(const SystemAddress& remote) const;
    // The bound address; 127.0.0.1 stands for "every interface".
    SystemAddress GetInternalAddress() const;
    NetGUID GetGuid() const;

    void SetIncomingPassword(const std::string& password);
    size_t GetIncomingPasswordLength() const;
    std::string GetIncomingPassword() const;
    // The peer has no security layer; kept so callers can reset it.
    void DisableSecurity() {}
    void SetOccasionalPing(bool on);
    // How long an unanswered connection lasts before it counts as lost (20); for new connections.
    void SetTimeoutTime(uint32_t milliseconds);
    // Connections from this dotted address are refused with 22.
    void AddToBanList(const std::string& dottedAddress);

    // The oldest received packet, or null; give it back with DeallocatePacket.
    NetPacket* Receive();
    void DeallocatePacket(NetPacket* packet);
    // Puts a packet at the end of the receive queue as if it had arrived (tests and fuzzing).
    void InjectPacket(const uint8_t* data, size_t length, const SystemAddress& from, const NetGUID& fromGuid = NetGUID());

    // Queues the stream's bytes for the address, or with broadcast for every admitted system but it.
    // Reliabilities 2 and 3 arrive once and in order; 0 and 1 may be lost. Priority 0 and 1 go out at
    // once, 2 and 3 with the thread's next pass. Every ordering channel shares one order.
    bool Send(const NetBitStream& stream, int32_t priority, int32_t reliability, int32_t orderingChannel,
              const SystemAddress& address, bool broadcast);
    bool Send(const uint8_t* data, size_t length, int32_t priority, int32_t reliability, int32_t orderingChannel,
              const SystemAddress& address, bool broadcast);

    // An unconnected ping; a peer listening there answers with 28 carrying our clock.
    bool Ping(const std::string& host, uint16_t port);

    void RegisterRemoteCall(const std::string& name, NetRemoteCallHandler handler);
    // Sends packet 11 (behind the timestamp prefix when timestamp is given): the name, the argument
    // bit count and bytes.
    bool RemoteCall(const std::string& name, const NetBitStream* arguments, int32_t priority, int32_t reliability,
                    int32_t orderingChannel, const SystemAddress& address, bool broadcast, const uint64_t* timestamp);
    // The same call wrapped for a relay: header 134 and the final recipient's relay address come first.
    bool RemoteCallThroughProxy(const std::string& name, const NetBitStream* arguments, int32_t priority, int32_t reliability,
                                int32_t orderingChannel, const SystemAddress& proxy, const uint64_t* timestamp,
                                const SystemAddress& finalRecipient);
    // Runs the handler a call packet names; null on success, else a text saying why not.
    const char* HandleRemoteCallPacket(const uint8_t* data, size_t length, const SystemAddress& sender);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

// Writes the bytes of a call packet (without header 134) into stream; exposed for the tests and
// the relay.
void WriteRemoteCallPacket(NetBitStream& stream, const std::string& name, const NetBitStream* arguments,
                           const uint64_t* timestamp);

// A relay address: the complemented IPv4 bytes as they stand in memory, then the big-endian port.
void WriteRelayAddress(NetBitStream& stream, const SystemAddress& address);
bool ReadRelayAddress(NetBitStream& stream, SystemAddress& address);

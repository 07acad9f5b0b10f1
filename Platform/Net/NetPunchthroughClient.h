#pragma once
// Opens a way to a server known by its GUID through the facilitator both are connected to. The client asks
// the facilitator (64 and the target's GUID); the facilitator tells each side the other's address (65), and
// the client hands its peer 74 from the other side, with a byte that is 1 on the side that asked. Loopback and
// open networks need no holes punched: the address is the way. A target the facilitator does not know is
// answered with 69 (and its GUID), a target lost meanwhile with 71.
#include <cstdint>

#include "Platform/Net/NetAddress.h"

class NetPeer;
struct NetPacket;

enum NetPunchthroughMessage : uint8_t
{
    kNetIdNatOpenRequest = 64,
    kNetIdNatTargetAddress = 65,
    kNetIdNatTargetNotConnected = 69,
    kNetIdNatTargetConnectionLost = 71,
    kNetIdNatPunchthroughFailed = 73,
    kNetIdNatPunchthroughSucceeded = 74,
};

class NetPunchthroughClient
{
public:
    void Attach(NetPeer* peer) { m_Peer = peer; }
    void Detach() { m_Peer = nullptr; }
    bool IsAttached() const { return m_Peer != nullptr; }

    // false when detached or the request cannot be sent.
    bool OpenNAT(const NetGUID& target, const SystemAddress& facilitator);
    // A 65 from the facilitator: 74 from the other side goes into the peer's receive queue. false (nothing
    // delivered) for a malformed message or while detached.
    bool HandleTargetAddress(const NetPacket& packet);

private:
    NetPeer* m_Peer = nullptr;
};

// The facilitator's 65: the other side's GUID and relay address, and whether the receiver asked.
void WriteNatTargetAddress(class NetBitStream& stream, const NetGUID& other, const SystemAddress& address, bool asked);

#include "Platform/Net/NetPunchthroughClient.h"

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetMessageIdentifiers.h"
#include "Platform/Net/NetPeer.h"

bool NetPunchthroughClient::OpenNAT(const NetGUID& target, const SystemAddress& facilitator)
{
    if (m_Peer == nullptr)
        return false;
    NetBitStream request;
    request.WriteUInt8(kNetIdNatOpenRequest);
    request.WriteUInt64BE(target.value);
    return m_Peer->Send(request, kNetHighPriority, kNetReliableOrdered, 0, facilitator, false);
}

bool NetPunchthroughClient::HandleTargetAddress(const NetPacket& packet)
{
    if (m_Peer == nullptr)
        return false;
    NetBitStream stream(packet.data(), packet.length());
    NetGUID other;
    SystemAddress address;
    uint8_t asked = 0;
    if (!stream.IgnoreBits(8) || !stream.ReadUInt64BE(other.value) || !ReadRelayAddress(stream, address) || !stream.ReadUInt8(asked))
        return false;
    const uint8_t succeeded[2] = {kNetIdNatPunchthroughSucceeded, static_cast<uint8_t>(asked != 0 ? 1 : 0)};
    m_Peer->InjectPacket(succeeded, sizeof(succeeded), address, other);
    return true;
}

void WriteNatTargetAddress(NetBitStream& stream, const NetGUID& other, const SystemAddress& address, bool asked)
{
    stream.WriteUInt8(kNetIdNatTargetAddress);
    stream.WriteUInt64BE(other.value);
    WriteRelayAddress(stream, address);
    stream.WriteUInt8(asked ? 1 : 0);
}

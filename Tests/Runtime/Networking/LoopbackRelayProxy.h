#pragma once
// A relay service on loopback for the tests: it answers a server's 136 with a relay port, turns a client's 132
// into a relayed 131, wraps whatever else a client sends (its disconnection too, its state without the prefix
// 133) in 135 for the server, and
// delivers the server's 134 to the client it names.
#include <cstdint>

#include "Platform/Net/NetPeer.h"

namespace nettest
{
class LoopbackRelayProxy
{
public:
    static constexpr uint16_t kRelayPort = 40123;

    LoopbackRelayProxy() { m_Peer.Startup(8, 0); }
    ~LoopbackRelayProxy() { m_Peer.Shutdown(0); }

    SystemAddress Address() const { return SystemAddress::FromHostText("127.0.0.1", m_Peer.GetInternalAddress().port); }
    uint16_t Port() const { return m_Peer.GetInternalAddress().port; }
    // The server address the last client asked for in its 132.
    SystemAddress RequestedServer() const { return m_RequestedServer; }

    void Pump()
    {
        while (NetPacket* packet = m_Peer.Receive())
        {
            Handle(*packet);
            m_Peer.DeallocatePacket(packet);
        }
    }

private:
    void Handle(const NetPacket& packet)
    {
        if (packet.length() == 0)
            return;
        const uint8_t identifier = packet.data()[0];
        if (identifier == 136)
        {
            m_Server = packet.systemAddress;
            NetBitStream answer;
            answer.WriteUInt8(136);
            answer.WriteInt32BE(1);
            answer.WriteUInt16BE(kRelayPort);
            m_Peer.Send(answer, kNetHighPriority, kNetReliableOrdered, 0, m_Server, false);
            return;
        }
        if (packet.systemAddress == m_Server)
        {
            if (identifier != 134)
                return;
            NetBitStream stream(packet.data(), packet.length());
            stream.IgnoreBits(8);
            SystemAddress client;
            if (ReadRelayAddress(stream, client) && packet.length() > 7)
                m_Peer.Send(packet.data() + 7, packet.length() - 7, kNetHighPriority, kNetReliableOrdered, 0, client, false);
            return;
        }
        if (identifier == kNetIdNewIncomingConnection || identifier == kNetIdConnectionLost)
            return;
        NetBitStream wrapped;
        wrapped.WriteUInt8(135);
        WriteRelayAddress(wrapped, packet.systemAddress);
        if (identifier == 132)
        {
            NetBitStream request(packet.data(), packet.length());
            request.IgnoreBits(8 + 32);
            ReadRelayAddress(request, m_RequestedServer);
            wrapped.WriteUInt8(131);
            wrapped.WriteInt32BE(1); // the proxy's version
            wrapped.WriteInt32BE(1); // the client's protocol version
        }
        else if (identifier == 133) // a client's state: the proxy's own prefix comes off
            wrapped.WriteBytes(packet.data() + 1, packet.length() - 1);
        else
            wrapped.WriteBytes(packet.data(), packet.length());
        m_Peer.Send(wrapped, kNetHighPriority, kNetReliableOrdered, 0, m_Server, false);
    }

    NetPeer m_Peer;
    SystemAddress m_Server;
    SystemAddress m_RequestedServer;
};
} // namespace nettest

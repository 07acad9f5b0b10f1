// libFuzzer target over what the network peer's thread takes from the wire before the network manager sees it:
// each input is a run of records, each a datagram for the intercept (pings, pongs, wake-ups) or a connect, a
// receive on any channel (the control channel carries the handshake: hello, welcome, refuse) or a disconnect of
// one of four connections, incoming or outgoing. A record is its kind, its connection byte and a length byte,
// then that many bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Net/NetPeerImpl.h"

namespace
{
ENetHost* s_Host = nullptr;
NetPeer::Impl* s_Impl = nullptr;

void ResetPeerState(NetPeer::Impl& impl, uint8_t setting)
{
    impl.connections.clear();
    impl.admitted.clear();
    impl.externalAddresses.clear();
    impl.banned.clear();
    impl.ClearIncoming();
    impl.incomingPassword = (setting & 1) != 0 ? "secret" : "";
    impl.maxConnections = uint16_t(setting >> 1 & 3);
    if ((setting & 8) != 0)
        impl.banned.insert(0x0100007Fu);
    for (size_t i = 0; i < s_Host->peerCount; ++i)
    {
        enet_peer_reset(&s_Host->peers[i]);
        // Loopback at the discard port: whatever the peer answers goes nowhere.
        s_Host->peers[i].address.host = 0x0100007Fu;
        s_Host->peers[i].address.port = uint16_t(9 + i);
    }
}

void RunRecord(NetPeer::Impl& impl, uint8_t kind, uint8_t which, const uint8_t* bytes, size_t length)
{
    ENetPeer* peer = &s_Host->peers[which % s_Host->peerCount];
    ENetEvent event{};
    event.peer = peer;
    switch (kind % 4)
    {
    case 0:
        s_Host->receivedData = const_cast<uint8_t*>(bytes);
        s_Host->receivedDataLength = length;
        s_Host->receivedAddress = peer->address;
        NetPeerInterceptDatagram(&impl, s_Host, &event);
        s_Host->receivedData = nullptr;
        s_Host->receivedDataLength = 0;
        return;
    case 1:
        // An outgoing connection is one we asked for: the table knows it before ENet reports it.
        if ((kind & 4) != 0 && impl.connections.count(peer) == 0)
        {
            NetPeerConnection connection;
            connection.address = NetAddressFromENet(peer->address);
            connection.outgoing = true;
            connection.attemptsLeft = 1;
            connection.password.assign(reinterpret_cast<const char*>(bytes), length);
            impl.connections[peer] = connection;
        }
        event.type = ENET_EVENT_TYPE_CONNECT;
        impl.HandleEvent(event);
        return;
    case 2:
        event.type = ENET_EVENT_TYPE_RECEIVE;
        event.channelID = uint8_t(kind >> 2) % kNetChannelCount;
        event.packet = enet_packet_create(bytes, length, ENET_PACKET_FLAG_RELIABLE);
        if (event.packet == nullptr)
            std::abort();
        impl.HandleEvent(event); // destroys the packet
        return;
    default:
        event.type = ENET_EVENT_TYPE_DISCONNECT;
        event.data = (kind & 4) != 0 ? kNetDisconnectNotified : 0;
        impl.HandleEvent(event);
        return;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (enet_initialize() != 0)
        std::abort();
    ENetAddress address{};
    address.host = 0x0100007Fu;
    address.port = 0;
    s_Host = enet_host_create(&address, 4, kNetChannelCount, 0, 0);
    if (s_Host == nullptr)
        std::abort();
    s_Impl = new NetPeer::Impl;
    s_Impl->host = s_Host;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    NetPeer::Impl& impl = *s_Impl;
    ResetPeerState(impl, data[0]);
    size_t at = 1;
    for (int records = 0; records < 64 && at + 3 <= size; ++records)
    {
        const uint8_t kind = data[at], which = data[at + 1];
        size_t length = data[at + 2];
        at += 3;
        if (length > size - at)
            length = size - at;
        RunRecord(impl, kind, which, data + at, length);
        at += length;
    }
    ResetPeerState(impl, 0);
    return 0;
}

// The network thread of NetPeer: runs the queued commands, services the ENet host, carries out the
// handshake and hands what arrives to the receive queue.
#include <cstring>

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeerImpl.h"

namespace
{
// ENet's intercept callback has no user pointer; each peer's thread services only its own host.
thread_local NetPeer::Impl* t_NetPeerThreadImpl = nullptr;

void NetPeerPutClock(uint8_t* out, uint64_t clock)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<uint8_t>(clock >> (56 - 8 * i));
}

void NetPeerSendDatagram(ENetHost* host, const ENetAddress& to, const uint8_t* data, size_t length)
{
    ENetBuffer buffer;
    buffer.data = const_cast<uint8_t*>(data);
    buffer.dataLength = length;
    enet_socket_send(host->socket, &to, &buffer, 1);
}

int ENET_CALLBACK NetPeerIntercept(ENetHost* host, ENetEvent* event)
{
    return NetPeerInterceptDatagram(t_NetPeerThreadImpl, host, event);
}

bool NetPeerIsRefusal(uint8_t identifier)
{
    return identifier == kNetIdAlreadyConnected || identifier == kNetIdNoFreeIncomingConnections || identifier == kNetIdConnectionBanned ||
           identifier == kNetIdInvalidPassword;
}
} // namespace

// Unconnected pings and pongs are ours, not ENet's: answer or deliver them and tell ENet to skip them.
int NetPeerInterceptDatagram(NetPeer::Impl* impl, ENetHost* host, ENetEvent* event)
{
    const uint8_t* data = host->receivedData;
    if (impl != nullptr && host->receivedDataLength == sizeof(kNetWakeMagic) && std::memcmp(data, kNetWakeMagic, 4) == 0)
    {
        // An event without a packet makes the service call return, so the queued command runs now.
        if (event != nullptr)
        {
            event->type = ENET_EVENT_TYPE_RECEIVE;
            event->peer = nullptr;
            event->packet = nullptr;
            event->channelID = 0xFF;
            event->data = 0;
        }
        return 1;
    }
    if (impl == nullptr || host->receivedDataLength != kNetPingSize)
        return 0;
    if (std::memcmp(data, kNetPingMagic, 4) == 0)
    {
        uint8_t pong[kNetPingSize];
        std::memcpy(pong, kNetPongMagic, 4);
        std::memcpy(pong + 4, data + 4, 8);
        NetPeerSendDatagram(host, host->receivedAddress, pong, sizeof(pong));
        return 1;
    }
    if (std::memcmp(data, kNetPongMagic, 4) == 0)
    {
        uint8_t packet[9];
        packet[0] = kNetIdPong;
        std::memcpy(packet + 1, data + 4, 8);
        impl->Deliver(packet, sizeof(packet), NetAddressFromENet(host->receivedAddress), NetGUID{});
        return 1;
    }
    return 0;
}

void NetPeer::Impl::Run()
{
    t_NetPeerThreadImpl = this;
    host->intercept = &NetPeerIntercept;
    while (!stopRequested.load())
    {
        RunCommands();
        CheckAttempts();
        ENetEvent event;
        int result = enet_host_service(host, &event, 1);
        while (result > 0)
        {
            HandleEvent(event);
            result = enet_host_check_events(host, &event);
        }
    }
    FinishShutdown();
    t_NetPeerThreadImpl = nullptr;
}

void NetPeer::Impl::RunCommands()
{
    std::vector<NetPeerCommand> batch;
    {
        std::lock_guard<std::mutex> lock(commandMutex);
        batch.swap(commands);
    }
    for (NetPeerCommand& command : batch)
        RunCommand(command);
}

ENetPeer* NetPeer::Impl::FindAdmitted(const SystemAddress& address)
{
    for (auto& [peer, connection] : connections)
        if (connection.admitted && connection.address == address)
            return peer;
    return nullptr;
}

void NetPeer::Impl::RunCommand(NetPeerCommand& command)
{
    switch (command.kind)
    {
    case NetPeerCommand::kConnect:
    {
        if (FindAdmitted(command.address) != nullptr)
        {
            Deliver(kNetIdAlreadyConnected, command.address, NetGUID{});
            return;
        }
        for (auto& [peer, connection] : connections)
            if (connection.outgoing && !connection.quiet && connection.address == command.address)
                return; // an attempt is already under way
        NetPeerConnection connection;
        connection.address = command.address;
        connection.outgoing = true;
        connection.password.assign(command.bytes.begin(), command.bytes.end());
        connection.attemptsLeft = command.attempts;
        connection.intervalMs = command.intervalMs;
        StartAttempt(nullptr, connection);
        return;
    }
    case NetPeerCommand::kClose:
        for (auto it = connections.begin(); it != connections.end(); ++it)
        {
            if (it->second.address != command.address || it->second.quiet)
                continue;
            it->second.quiet = true;
            Forget(it->second);
            if (command.flag)
                enet_peer_disconnect(it->first, kNetDisconnectNotified);
            else
            {
                enet_peer_reset(it->first);
                connections.erase(it);
            }
            return;
        }
        return;
    case NetPeerCommand::kSend:
        for (auto& [peer, connection] : connections)
        {
            if (!connection.admitted || connection.quiet)
                continue;
            if (command.flag ? connection.address == command.address : connection.address != command.address)
                continue;
            ENetPacket* packet = enet_packet_create(command.bytes.data(), command.bytes.size(), command.packetFlags);
            if (packet != nullptr && enet_peer_send(peer, command.channel, packet) != 0)
                enet_packet_destroy(packet);
            if (!command.flag)
                break;
        }
        if (command.flushNow)
            enet_host_flush(host);
        return;
    case NetPeerCommand::kPing:
    {
        uint8_t ping[kNetPingSize];
        std::memcpy(ping, kNetPingMagic, 4);
        NetPeerPutClock(ping + 4, NetTimeMS());
        NetPeerSendDatagram(host, NetAddressToENet(command.address), ping, sizeof(ping));
        return;
    }
    }
}

void NetPeer::Impl::StartAttempt(ENetPeer* old, NetPeerConnection connection)
{
    if (old != nullptr)
    {
        enet_peer_reset(old);
        connections.erase(old);
    }
    const ENetAddress address = NetAddressToENet(connection.address);
    ENetPeer* peer = enet_host_connect(host, &address, kNetChannelCount, 0);
    if (peer == nullptr)
    {
        Deliver(kNetIdConnectionAttemptFailed, connection.address, NetGUID{});
        return;
    }
    connection.attemptDeadline = NetTimeMS() + connection.intervalMs;
    connections[peer] = connection;
}

void NetPeer::Impl::CheckAttempts()
{
    const uint64_t now = NetTimeMS();
    std::vector<ENetPeer*> expired;
    for (auto& [peer, connection] : connections)
        if (connection.outgoing && !connection.admitted && !connection.quiet && peer->state != ENET_PEER_STATE_CONNECTED &&
            now >= connection.attemptDeadline)
            expired.push_back(peer);
    for (ENetPeer* peer : expired)
    {
        NetPeerConnection connection = connections[peer];
        if (connection.attemptsLeft > 1)
        {
            --connection.attemptsLeft;
            StartAttempt(peer, connection);
            continue;
        }
        enet_peer_reset(peer);
        connections.erase(peer);
        Deliver(kNetIdConnectionAttemptFailed, connection.address, NetGUID{});
    }
}

void NetPeer::Impl::HandleEvent(const ENetEvent& event)
{
    ENetPeer* peer = event.peer;
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
    {
        const uint32_t timeout = timeoutMs.load();
        enet_peer_timeout(peer, 0, timeout, timeout);
        if (!occasionalPing.load())
            enet_peer_ping_interval(peer, 0x7FFFFFFF);
        auto it = connections.find(peer);
        if (it != connections.end() && it->second.outgoing)
        {
            NetBitStream hello;
            hello.WriteUInt8(kNetControlHello);
            hello.WriteUInt64BE(guid.value);
            hello.WriteString(it->second.password);
            SendControl(peer, std::vector<uint8_t>(hello.GetData(), hello.GetData() + hello.GetNumberOfBytesUsed()));
            return;
        }
        NetPeerConnection connection;
        connection.address = NetAddressFromENet(peer->address);
        connections[peer] = connection;
        return;
    }
    case ENET_EVENT_TYPE_RECEIVE:
    {
        if (event.packet == nullptr)
            return; // a wake-up
        auto it = connections.find(peer);
        if (it != connections.end())
        {
            if (event.channelID == kNetChannelControl)
                HandleControl(peer, it->second, event.packet->data, event.packet->dataLength);
            else if (it->second.admitted && !it->second.quiet && event.packet->dataLength != 0)
                Deliver(event.packet->data, event.packet->dataLength, it->second.address, it->second.guid);
        }
        enet_packet_destroy(event.packet);
        return;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
    {
        auto it = connections.find(peer);
        if (it == connections.end())
            return;
        NetPeerConnection connection = it->second;
        connections.erase(it);
        if (connection.quiet)
            return;
        if (connection.admitted)
        {
            Forget(connection);
            const uint8_t identifier = event.data == kNetDisconnectNotified ? kNetIdDisconnectionNotification : kNetIdConnectionLost;
            Deliver(identifier, connection.address, connection.guid);
            return;
        }
        if (connection.outgoing)
        {
            if (connection.attemptsLeft > 1)
            {
                --connection.attemptsLeft;
                StartAttempt(nullptr, connection);
            }
            else
                Deliver(kNetIdConnectionAttemptFailed, connection.address, NetGUID{});
        }
        return;
    }
    default:
        return;
    }
}

void NetPeer::Impl::HandleControl(ENetPeer* peer, NetPeerConnection& connection, const uint8_t* data, size_t length)
{
    NetBitStream stream(data, length);
    uint8_t kind = 0;
    if (!stream.ReadUInt8(kind) || connection.admitted || connection.quiet)
        return;
    if (kind == kNetControlHello && !connection.outgoing)
    {
        uint64_t clientGuid = 0;
        std::string password;
        if (!stream.ReadUInt64BE(clientGuid) || !stream.ReadString(password))
            return;
        connection.guid.value = clientGuid;
        bool isBanned = false, passwordMatches = false, full = false, duplicate = false;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            isBanned = banned.count(connection.address.binaryAddress) != 0;
            passwordMatches = password == incomingPassword;
            full = admitted.size() >= maxConnections;
        }
        for (auto& [other, known] : connections)
            if (other != peer && known.admitted && known.guid == connection.guid)
                duplicate = true;
        if (isBanned)
            Refuse(peer, connection, kNetIdConnectionBanned);
        else if (!passwordMatches)
            Refuse(peer, connection, kNetIdInvalidPassword);
        else if (full)
            Refuse(peer, connection, kNetIdNoFreeIncomingConnections);
        else if (duplicate)
            Refuse(peer, connection, kNetIdAlreadyConnected);
        else
        {
            NetBitStream welcome;
            welcome.WriteUInt8(kNetControlWelcome);
            welcome.WriteUInt64BE(guid.value);
            welcome.WriteUInt32BE(connection.address.binaryAddress);
            welcome.WriteUInt16BE(connection.address.port);
            SendControl(peer, std::vector<uint8_t>(welcome.GetData(), welcome.GetData() + welcome.GetNumberOfBytesUsed()));
            connection.admitted = true;
            Admit(connection);
            Deliver(kNetIdNewIncomingConnection, connection.address, connection.guid);
        }
        return;
    }
    if (kind == kNetControlWelcome && connection.outgoing)
    {
        uint64_t serverGuid = 0;
        if (!stream.ReadUInt64BE(serverGuid))
            return;
        connection.guid.value = serverGuid;
        connection.admitted = true;
        // Where the server sees us from; absent from older peers.
        SystemAddress external = kUnassignedSystemAddress;
        uint32_t seenAddress = 0;
        uint16_t seenPort = 0;
        if (stream.ReadUInt32BE(seenAddress) && stream.ReadUInt16BE(seenPort))
            external = SystemAddress{seenAddress, seenPort};
        Admit(connection, external);
        Deliver(kNetIdConnectionAccepted, connection.address, connection.guid);
        return;
    }
    if (kind == kNetControlRefuse && connection.outgoing)
    {
        uint8_t identifier = 0;
        stream.ReadUInt8(identifier);
        connection.quiet = true;
        Deliver(NetPeerIsRefusal(identifier) ? identifier : static_cast<uint8_t>(kNetIdConnectionAttemptFailed), connection.address,
                NetGUID{});
        enet_peer_disconnect(peer, 0);
    }
}

void NetPeer::Impl::SendControl(ENetPeer* peer, const std::vector<uint8_t>& bytes)
{
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet != nullptr && enet_peer_send(peer, kNetChannelControl, packet) != 0)
        enet_packet_destroy(packet);
    enet_host_flush(host);
}

void NetPeer::Impl::Refuse(ENetPeer* peer, NetPeerConnection& connection, uint8_t identifier)
{
    const std::vector<uint8_t> refuse = {kNetControlRefuse, identifier};
    SendControl(peer, refuse);
    connection.quiet = true;
    enet_peer_disconnect_later(peer, 0);
}

void NetPeer::Impl::Admit(const NetPeerConnection& connection, const SystemAddress& external)
{
    std::lock_guard<std::mutex> lock(stateMutex);
    admitted.insert(connection.address);
    if (!external.IsUnassigned())
        externalAddresses[connection.address] = external;
}

void NetPeer::Impl::Forget(const NetPeerConnection& connection)
{
    std::lock_guard<std::mutex> lock(stateMutex);
    admitted.erase(connection.address);
    externalAddresses.erase(connection.address);
}

void NetPeer::Impl::FinishShutdown()
{
    // Whatever was queued before the shutdown still goes out ahead of the notices.
    RunCommands();
    for (auto& [peer, connection] : connections)
    {
        if (peer->state == ENET_PEER_STATE_CONNECTED)
            enet_peer_disconnect(peer, kNetDisconnectNotified);
        connection.quiet = true;
    }
    enet_host_flush(host);
    const uint64_t deadline = NetTimeMS() + shutdownBlockMs.load();
    while (NetTimeMS() < deadline)
    {
        bool open = false;
        for (auto& [peer, connection] : connections)
            open = open || (peer->state != ENET_PEER_STATE_DISCONNECTED && peer->state != ENET_PEER_STATE_ZOMBIE);
        if (!open)
            break;
        ENetEvent event;
        int result = enet_host_service(host, &event, 5);
        while (result > 0)
        {
            if (event.type == ENET_EVENT_TYPE_RECEIVE && event.packet != nullptr)
                enet_packet_destroy(event.packet);
            result = enet_host_check_events(host, &event);
        }
    }
    for (auto& [peer, connection] : connections)
        enet_peer_reset(peer);
    connections.clear();
}

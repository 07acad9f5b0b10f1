#include "Platform/Net/NetPeer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeerImpl.h"

namespace
{
std::once_flag s_NetPeerENetInit;
bool s_NetPeerENetReady = false;
} // namespace

SystemAddress NetAddressFromENet(const ENetAddress& address)
{
    SystemAddress result;
    result.binaryAddress = address.host;
    result.port = address.port;
    return result;
}

ENetAddress NetAddressToENet(const SystemAddress& address)
{
    ENetAddress result{};
    result.host = address.binaryAddress;
    result.port = address.port;
    return result;
}

NetPeer::NetPeer() : m(new Impl)
{
    m->owner = this;
    std::call_once(s_NetPeerENetInit, [] { s_NetPeerENetReady = enet_initialize() == 0; });
}

NetPeer::~NetPeer()
{
    Shutdown(0);
    m->ClearIncoming();
}

bool NetPeer::Startup(uint16_t maxConnections, uint16_t port)
{
    if (m->active.load() || !s_NetPeerENetReady)
        return false;
    ENetAddress bind{};
    bind.host = ENET_HOST_ANY;
    bind.port = port;
    // Room beyond the limit so that refused clients still hear why, and for outgoing connections.
    const size_t peerCount = static_cast<size_t>(maxConnections) + 8;
    m->host = enet_host_create(&bind, peerCount, kNetChannelCount, 0, 0);
    if (m->host == nullptr)
        return false;
    m->maxConnections = maxConnections;
    m->internalAddress = SystemAddress::FromHostOrder(INADDR_LOOPBACK, m->host->address.port);
    m->wakeSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    m->stopRequested.store(false);
    m->active.store(true);
    m->thread = std::thread([impl = m.get()] { impl->Run(); });
    return true;
}

bool NetPeer::Connect(const std::string& host, uint16_t port, const std::string& password, uint32_t attempts, uint32_t intervalMs)
{
    if (!m->active.load())
        return false;
    const SystemAddress address = SystemAddress::FromHostText(host, port);
    if (address.IsUnassigned())
        return false;
    NetPeerCommand command{NetPeerCommand::kConnect};
    command.address = address;
    command.bytes.assign(password.begin(), password.end());
    command.attempts = attempts == 0 ? 1 : attempts;
    command.intervalMs = intervalMs == 0 ? 1 : intervalMs;
    m->Queue(std::move(command));
    return true;
}

void NetPeer::CloseConnection(const SystemAddress& address, bool sendNotification)
{
    if (!m->active.load())
        return;
    NetPeerCommand command{NetPeerCommand::kClose};
    command.address = address;
    command.flag = sendNotification;
    m->Queue(std::move(command));
}

void NetPeer::Shutdown(uint32_t blockMs)
{
    if (!m->thread.joinable())
        return;
    m->shutdownBlockMs.store(blockMs);
    m->stopRequested.store(true);
    m->Wake();
    m->thread.join();
    enet_host_destroy(m->host);
    m->host = nullptr;
    if (m->wakeSocket >= 0)
        close(m->wakeSocket);
    m->wakeSocket = -1;
    m->connections.clear();
    {
        std::lock_guard<std::mutex> lock(m->stateMutex);
        m->admitted.clear();
        m->externalAddresses.clear();
    }
    {
        std::lock_guard<std::mutex> lock(m->commandMutex);
        m->commands.clear();
    }
    m->ClearIncoming();
    m->active.store(false);
}

bool NetPeer::IsActive() const { return m->active.load(); }

bool NetPeer::IsConnected(const SystemAddress& address) const
{
    std::lock_guard<std::mutex> lock(m->stateMutex);
    return m->admitted.count(address) != 0;
}

SystemAddress NetPeer::GetExternalAddress(const SystemAddress& remote) const
{
    std::lock_guard<std::mutex> lock(m->stateMutex);
    const auto found = m->externalAddresses.find(remote);
    return found != m->externalAddresses.end() ? found->second : kUnassignedSystemAddress;
}

uint32_t NetPeer::NumberOfConnections() const
{
    std::lock_guard<std::mutex> lock(m->stateMutex);
    return static_cast<uint32_t>(m->admitted.size());
}

void NetPeer::SetTimeoutTime(uint32_t milliseconds) { m->timeoutMs.store(milliseconds == 0 ? 1 : milliseconds); }

SystemAddress NetPeer::GetInternalAddress() const { return m->active.load() ? m->internalAddress : kUnassignedSystemAddress; }

NetGUID NetPeer::GetGuid() const { return m->guid; }

void NetPeer::SetIncomingPassword(const std::string& password)
{
    std::lock_guard<std::mutex> lock(m->stateMutex);
    m->incomingPassword = password;
}

std::string NetPeer::GetIncomingPassword() const
{
    std::lock_guard<std::mutex> lock(m->stateMutex);
    return m->incomingPassword;
}

size_t NetPeer::GetIncomingPasswordLength() const
{
    std::lock_guard<std::mutex> lock(m->stateMutex);
    return m->incomingPassword.size();
}

void NetPeer::SetOccasionalPing(bool on) { m->occasionalPing.store(on); }

void NetPeer::AddToBanList(const std::string& dottedAddress)
{
    const SystemAddress address = SystemAddress::FromHostText(dottedAddress, 0);
    if (address.IsUnassigned())
        return;
    std::lock_guard<std::mutex> lock(m->stateMutex);
    m->banned.insert(address.binaryAddress);
}

NetPacket* NetPeer::Receive()
{
    std::lock_guard<std::mutex> lock(m->incomingMutex);
    if (m->incoming.empty())
        return nullptr;
    NetPacket* packet = m->incoming.front();
    m->incoming.pop_front();
    return packet;
}

void NetPeer::DeallocatePacket(NetPacket* packet) { delete packet; }

void NetPeer::InjectPacket(const uint8_t* data, size_t length, const SystemAddress& from, const NetGUID& fromGuid)
{
    m->Deliver(data, length, from, fromGuid);
}

bool NetPeer::Send(const NetBitStream& stream, int32_t priority, int32_t reliability, int32_t orderingChannel,
                   const SystemAddress& address, bool broadcast)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, address, broadcast);
}

bool NetPeer::Send(const uint8_t* data, size_t length, int32_t priority, int32_t reliability, int32_t, const SystemAddress& address,
                   bool broadcast)
{
    if (!m->active.load() || data == nullptr || length == 0 || (!broadcast && address.IsUnassigned()))
        return false;
    NetPeerCommand command{NetPeerCommand::kSend};
    command.address = address;
    command.bytes.assign(data, data + length);
    command.flag = broadcast;
    switch (reliability)
    {
    case kNetReliableOrdered:
        command.channel = kNetChannelOrdered;
        command.packetFlags = ENET_PACKET_FLAG_RELIABLE;
        break;
    case kNetReliable:
        command.channel = kNetChannelReliable;
        command.packetFlags = ENET_PACKET_FLAG_RELIABLE;
        break;
    case kNetUnreliableSequenced:
        command.channel = kNetChannelUnreliable;
        command.packetFlags = 0;
        break;
    default:
        command.channel = kNetChannelUnreliable;
        command.packetFlags = ENET_PACKET_FLAG_UNSEQUENCED;
        break;
    }
    command.flushNow = priority <= kNetHighPriority;
    m->Queue(std::move(command));
    return true;
}

bool NetPeer::Ping(const std::string& host, uint16_t port)
{
    if (!m->active.load())
        return false;
    const SystemAddress address = SystemAddress::FromHostText(host, port);
    if (address.IsUnassigned())
        return false;
    NetPeerCommand command{NetPeerCommand::kPing};
    command.address = address;
    command.bytes.assign(kNetPingMagic, kNetPingMagic + 4);
    m->Queue(std::move(command));
    return true;
}

void NetPeer::Impl::Queue(NetPeerCommand command)
{
    const bool urgent = command.kind != NetPeerCommand::kSend || command.flushNow;
    {
        std::lock_guard<std::mutex> lock(commandMutex);
        commands.push_back(std::move(command));
    }
    if (urgent)
        Wake();
}

void NetPeer::Impl::Wake()
{
    if (wakeSocket < 0)
        return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = internalAddress.binaryAddress;
    to.sin_port = htons(internalAddress.port);
    sendto(wakeSocket, kNetWakeMagic, sizeof(kNetWakeMagic), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
}

void NetPeer::Impl::Deliver(uint8_t identifier, const SystemAddress& from, NetGUID fromGuid) { Deliver(&identifier, 1, from, fromGuid); }

void NetPeer::Impl::Deliver(const uint8_t* data, size_t length, const SystemAddress& from, NetGUID fromGuid)
{
    NetPacket* packet = new NetPacket;
    packet->systemAddress = from;
    packet->guid = fromGuid;
    packet->bytes.assign(data, data + length);
    std::lock_guard<std::mutex> lock(incomingMutex);
    incoming.push_back(packet);
}

void NetPeer::Impl::ClearIncoming()
{
    std::lock_guard<std::mutex> lock(incomingMutex);
    for (NetPacket* packet : incoming)
        delete packet;
    incoming.clear();
}

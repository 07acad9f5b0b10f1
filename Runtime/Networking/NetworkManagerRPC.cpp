// Calls by name between peers: the server's relaying and its buffer of calls for later players, and
// the sending side of script calls.
#include <cstring>

#include "Platform/Net/NetPeer.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkViewBase.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint8_t kRemoveRPCsMessage = 130;

NetBitStream CopyOfStream(const BufferedRPC& call)
{
    NetBitStream stream(call.stream.data(), call.stream.size());
    stream.TruncateBits(call.bitCount);
    return stream;
}
} // namespace

void NetworkManager::RegisterRPC(const std::string& name, NetRemoteCallHandler handler) { m_Peer->RegisterRemoteCall(name, handler); }

bool NetworkManager::SendCallTo(const PlayerEntry& entry, const std::string& name, const NetBitStream& stream, const uint64_t* timestamp)
{
    if (entry.relayed)
        return m_Peer->RemoteCallThroughProxy(name, &stream, kNetHighPriority, kNetReliableOrdered, 0, m_ProxyAddress, timestamp, entry.address);
    return m_Peer->RemoteCall(name, &stream, kNetHighPriority, kNetReliableOrdered, 0, entry.address, false, timestamp);
}

void NetworkManager::BroadcastRPC(const std::string& name, const NetBitStream& stream, int32_t, const SystemAddress& excluded,
                                  const uint64_t* timestamp, int32_t group)
{
    // The table is read again at every step: a failed send may end in a removal.
    for (size_t i = 0; i < m_Players.size(); ++i)
    {
        const PlayerEntry entry = m_Players[i];
        if (entry.address == excluded || !MaySendGroup(entry.address, group) || entry.disconnecting)
            continue;
        if (SendCallTo(entry, name, stream, timestamp))
            continue;
        if (entry.relayed)
            NetLogError(0, "Couldn't send RPC function '%s' through proxy\n", name.c_str());
        else
            NetLogError(0, "Couldn't send RPC function '%s'\n", name.c_str());
    }
}

void NetworkManager::RelayRPC(const std::string& name, int32_t mode, const NetworkViewID& viewID, int32_t group, uint64_t timestamp,
                              const SystemAddress& sender, const NetBitStream& stream)
{
    NetLogFull(0, "Relay RPC - name: %s - mode %d - sender %s", name.c_str(), mode & 3, sender.ToString().c_str());
    if (!IsServer())
        return;
    const int32_t target = mode & 3;
    if (target == kRPCOthers || target == kRPCAll)
        BroadcastRPC(name, stream, kNetHighPriority, sender, &timestamp, group);
    if ((mode & kRPCBuffered) != 0)
        AddRPCToBuffer(name, PlayerIDFromAddress(sender), viewID, group, stream);
}

void NetworkManager::AddRPCToBuffer(const std::string& name, int32_t sender, const NetworkViewID& viewID, int32_t group,
                                    const NetBitStream& stream)
{
    BufferedRPC call;
    call.name = name;
    call.viewID = viewID;
    call.sender = sender;
    call.group = group;
    call.bitCount = static_cast<uint32_t>(stream.GetNumberOfBitsUsed());
    call.stream.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    m_RPCBuffer.push_back(std::move(call));
    NetLogInfo(0, "Added RPC '%s' to buffer.", name.c_str());
}

void NetworkManager::SendBufferedRPCs(const PlayerEntry& entry)
{
    const uint64_t now = GetNetworkTimeMS();
    // Groups are not consulted: a newcomer gets every buffered call.
    for (const BufferedRPC& call : std::list<BufferedRPC>(m_RPCBuffer))
    {
        const NetBitStream stream = CopyOfStream(call);
        if (SendCallTo(entry, call.name, stream, &now))
            continue;
        ErrorString(entry.relayed ? "Couldn't send buffered RPCs to proxied client" : "Couldn't send buffered RPCs to client");
    }
}

void NetworkManager::RelayRPCToPlayer(const std::string& name, const NetBitStream& stream, int32_t target)
{
    const uint64_t now = GetNetworkTimeMS();
    for (const PlayerEntry& entry : CopyPlayerTable())
    {
        if (entry.playerID != target)
            continue;
        if (entry.relayed)
            NetLogFull(0, "Server sending proxied relay specific target RPC '%s' to %s", name.c_str(), entry.address.ToString().c_str());
        if (!SendCallTo(entry, name, stream, &now))
            NetLogError(0, "Couldn't relay RPC call '%s'", name.c_str());
        return;
    }
    NetLogError(0, "Couldn't relay RPC call '%s' because the player %d is not connected", name.c_str(), target);
}

void NetworkManager::RemoveRPCs(int32_t player, const NetworkViewID& viewID, uint32_t groupMask)
{
    if (IsClient())
    {
        m_BitStream.Reset();
        m_BitStream.WriteUInt8(kRemoveRPCsMessage);
        m_BitStream.WriteInt32BE(player);
        if (!viewID.Write(m_BitStream))
            return;
        m_BitStream.WriteUInt32BE(groupMask);
        if (m_Peer->Send(m_BitStream, kNetHighPriority, kNetReliableOrdered, 0, m_ServerAddress, false))
            NetLogInfo(0, "Sent remove RPCs player command to server");
        else
            NetLogError(0, "Failed to send remove RPCs command to network");
        return;
    }
    int32_t removed = 0;
    for (auto it = m_RPCBuffer.begin(); it != m_RPCBuffer.end();)
    {
        const bool groupMatches = (groupMask & (1u << (static_cast<uint32_t>(it->group) % 32))) != 0;
        const bool viewMatches = viewID.IsZero() || it->viewID == viewID;
        const bool playerMatches = player == -1 || it->sender == player;
        if (!groupMatches || !viewMatches || !playerMatches)
        {
            ++it;
            continue;
        }
        NetLogInfo(0, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", it->name.c_str(), it->viewID.ToString().c_str(),
                   it->sender, it->group);
        it = m_RPCBuffer.erase(it);
        ++removed;
    }
    NetLogInfo(0, "%d RPC function were removed with RemoveRPC", removed);
}

void NetworkManager::ReceiveRemoveRPCs()
{
    int32_t player = 0;
    NetworkViewID viewID;
    uint32_t groupMask = 0;
    if (!m_BitStream.ReadInt32BE(player) || !viewID.Read(m_BitStream) || !m_BitStream.ReadUInt32BE(groupMask))
    {
        NetLogError(0, "Remove RPCs command cut short, ignored");
        return;
    }
    RemoveRPCs(player, viewID, groupMask);
}

bool NetworkManager::SendRPC(const NetworkViewID& viewID, int32_t group, const std::string& name, int32_t mode, int32_t targetPlayer,
                             const NetBitStream& parameters)
{
    if (m_PeerType == kDisconnected)
    {
        NetLogError(0, "Can't send RPC function '%s' since no connection was started.", name.c_str());
        return false;
    }
    NetBitStream stream;
    if (!viewID.Write(stream))
        return false;
    stream.WriteField(static_cast<uint32_t>(mode) & 7u, 3);
    const int32_t target = mode & 3;
    const bool relayToPlayer = target == kRPCPlayer && IsClient() && targetPlayer != GetViewIDAllocator().GetServerPlayerID();
    if (target == kRPCPlayer)
    {
        stream.WriteBit(relayToPlayer);
        if (relayToPlayer)
            stream.WriteInt32BE(targetPlayer);
    }
    stream.WriteBits(parameters.GetData(), static_cast<uint32_t>(parameters.GetNumberOfBitsUsed()));
    const uint64_t now = GetNetworkTimeMS();
    if (IsClient())
    {
        // A client's every call goes to the server, which relays, buffers or forwards it.
        if (!m_Peer->RemoteCall(name, &stream, kNetHighPriority, kNetReliableOrdered, 0, m_ServerAddress, false, &now))
        {
            NetLogError(0, "Couldn't send RPC function '%s'\n", name.c_str());
            return false;
        }
        return true;
    }
    if (target == kRPCPlayer)
    {
        const SystemAddress address = AddressFromPlayerID(targetPlayer);
        const PlayerEntry* entry = FindPlayerEntry(address);
        if (entry == nullptr)
        {
            NetLogError(0, "Couldn't send RPC function '%s' because the player %d is not connected", name.c_str(), targetPlayer);
            return false;
        }
        return SendCallTo(*entry, name, stream, &now);
    }
    if (target == kRPCOthers || target == kRPCAll)
        BroadcastRPC(name, stream, kNetHighPriority, kUnassignedSystemAddress, &now, group);
    if ((mode & kRPCBuffered) != 0)
        AddRPCToBuffer(name, m_PlayerID, viewID, group, stream);
    return true;
}

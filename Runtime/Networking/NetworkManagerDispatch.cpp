// The network manager's side of every packet the peer delivers: the connection handshake, the
// layer's notifications, relayed messages and the screening of state updates.
#include <algorithm>
#include <cstring>

#include "Platform/Net/NetPeer.h"
#include "Runtime/Networking/ConnectionTester.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkViewBase.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
enum EngineMessage : int32_t
{
    kStateUpdate = 127,
    kInitialState = 128,
    kServerInit = 129,
    kRemoveRPCs = 130,
    kClientInit = 131,
    kProxyClientInit = 132,
    kRelayedMessage = 135,
    kProxyMessage = 136,
    kNatPunchthroughFailed = 69,
    kNatTargetNotConnected = 71,
    kNatTargetUnresponsive = 73,
    kNatPunchthroughSucceeded = 74,
};

const int32_t kProtocolVersion = 1;
// The relay header: the identifier byte and the six bytes of the relay address.
const size_t kRelayedInnerOffset = 7;

void SendReliable(NetPeer& peer, const NetBitStream& stream, const SystemAddress& to, bool& sent)
{
    sent = peer.Send(stream, kNetHighPriority, kNetReliableOrdered, 0, to, false);
}
} // namespace

void NetworkManager::LoadPacketIntoBitStream()
{
    m_BitStream.Reset();
    m_BitStream.WriteBytes(m_Packet->data(), m_Packet->length());
    m_BitStream.IgnoreBits(8);
}

void NetworkManager::ProcessPacket(int32_t identifier)
{
    if (m_Packet == nullptr)
        return;
    const SystemAddress sender = m_Packet->systemAddress;
    // Texts are made only for the lines that are written: most packets write none.
    auto senderText = [&sender] { return sender.ToString(); };
    switch (identifier)
    {
    case kNetIdInternal:
        return;
    case kNetIdRemoteCall:
        if (const char* error = m_Peer->HandleRemoteCallPacket(m_Packet->data(), m_Packet->length(), sender))
            NetLogError(0, "%s", error);
        return;
    case kNetIdConnectionAccepted:
        ReceiveConnectionAccepted();
        return;
    case kNetIdConnectionAttemptFailed:
        ErrorString(Format("The connection request to %s failed. Are you sure the server can be connected to?", senderText().c_str()).c_str());
        ReportFailedConnection(identifier);
        return;
    case kNetIdAlreadyConnected:
        NetLogError(0,
                    "Failed to connect to %s because this system is already connected. This can occur when the network connection is "
                    "disconnected too quickly for the remote system to receive the disconnect notification, for example when using "
                    "Network.Disconnect(0).",
                    senderText().c_str());
        ReportFailedConnection(identifier);
        return;
    case kNetIdNewIncomingConnection:
        ReceiveNewIncomingConnection();
        return;
    case kNetIdNoFreeIncomingConnections:
        ErrorString("The system we attempted to connect to is not accepting new connections.");
        ReportFailedConnection(identifier);
        return;
    case kNetIdDisconnectionNotification:
    case kNetIdConnectionLost:
        ReceiveDisconnection(identifier);
        return;
    case kNetIdRsaPublicKeyMismatch:
        ErrorString("We preset an RSA public key which does not match what the system we connected to is using.");
        ReportFailedConnection(identifier);
        return;
    case kNetIdConnectionBanned:
        ErrorString("We are banned from the system we attempted to connect to.");
        ReportFailedConnection(identifier);
        return;
    case kNetIdInvalidPassword:
        ErrorString(sender == m_ProxyAddress
                        ? "The proxy server is using a password and has refused our connection because we did not set it correctly."
                        : "The remote system is using a password and has refused our connection because we did not set the correct password.");
        ReportFailedConnection(identifier);
        return;
    case kNetIdModifiedPacket:
        ErrorString("A packet has been tampered with in transit.");
        return;
    case kNetIdPong:
        ReceivePong();
        return;
    case kStateUpdate:
    case kInitialState:
        m_BitStream.Reset();
        m_BitStream.WriteBytes(m_Packet->data(), m_Packet->length());
        ReceiveStateUpdate(sender);
        return;
    case kServerInit:
        // Only the server this client connected to (or the proxy standing in for it) may set it up.
        if (IsServer() || (sender != m_ServerAddress && !(m_UseProxy && sender == m_ProxyAddress)))
        {
            NetLogError(0, "Server initialization from %s, which is not our server, was ignored", senderText().c_str());
            return;
        }
        if (IsClient())
        {
            // A repeat would add a second server entry and feed the same batches again.
            NetLogError(0, "Repeated server initialization from %s was ignored", senderText().c_str());
            return;
        }
        ReceiveServerInit();
        return;
    case kClientInit:
        if (!IsServer())
        {
            NetLogError(0, "Client initialization from %s received but not a server", senderText().c_str());
            return;
        }
        if (PlayerIDFromAddress(sender) != -1)
        {
            NetLogError(0, "Repeated client initialization from %s was ignored", senderText().c_str());
            return;
        }
        LoadPacketIntoBitStream();
        AcceptClient(kUnassignedSystemAddress);
        return;
    case kRemoveRPCs:
        // Only the server keeps a buffer; a client never takes orders about it.
        if (!IsServer())
        {
            NetLogError(0, "Remove RPCs command from %s received but not a server", senderText().c_str());
            return;
        }
        LoadPacketIntoBitStream();
        ReceiveRemoveRPCs();
        return;
    case kProxyMessage:
        // Only the proxy this server uses assigns its relay port.
        if (!IsServer() || !m_UseProxy || sender != m_ProxyAddress)
        {
            NetLogError(0, "Proxy message from %s, which is not the proxy in use, was ignored", senderText().c_str());
            return;
        }
        ReceiveProxyAnswer();
        return;
    case kNatPunchthroughFailed:
    case kNatTargetNotConnected:
    case kNatTargetUnresponsive:
        // Only the facilitator tells about punch-through failures.
        if (sender != m_FacilitatorAddress)
        {
            NetLogError(0, "NAT message %d from %s, which is not the facilitator, was ignored", identifier, senderText().c_str());
            return;
        }
        ReceiveNatMessage(identifier);
        return;
    case kNatPunchthroughSucceeded:
        ReceiveNatMessage(identifier);
        return;
    case kNetIdNatTargetAddress:
        if (sender != m_FacilitatorAddress || !m_NatPunchthroughClient.HandleTargetAddress(*m_Packet))
            NetLogError(0, "NAT target address from %s was ignored", senderText().c_str());
        return;
    case kRelayedMessage:
        if (!m_UseProxy || sender != m_ProxyAddress)
        {
            NetLogError(0, "Relayed message from %s, which is not the proxy in use, was ignored", senderText().c_str());
            return;
        }
        ReceiveRelayedMessage();
        return;
    default:
        NetLogError(0, "Unhandled message %d from %s", m_Packet->length() > 0 ? m_Packet->data()[0] : 0, senderText().c_str());
        return;
    }
}

void NetworkManager::ReceivePong()
{
    const SystemAddress sender = m_Packet->systemAddress;
    // Only an address this peer pinged for the internal connect may become its server.
    if (!m_NatInternalConnectPending ||
        std::find(m_NatInternalTargets.begin(), m_NatInternalTargets.end(), sender) == m_NatInternalTargets.end())
    {
        LogString(Format("Received pong from %s", sender.ToString().c_str()).c_str());
        return;
    }
    m_NatInternalConnectPending = false;
    m_NatInternalTargets.clear();
    NetLogInfo(0, "NAT target answered at %s, connecting internally", sender.ToString().c_str());
    ConnectToServer(sender.ToString(false), sender.port, m_ServerPassword);
}

void NetworkManager::ReceiveNatMessage(int32_t identifier)
{
    const SystemAddress sender = m_Packet->systemAddress;
    LoadPacketIntoBitStream();
    const std::string guidText = m_Packet->guid.ToString();
    switch (identifier)
    {
    case kNatPunchthroughFailed:
    case kNatTargetNotConnected:
    {
        NetGUID target;
        m_BitStream.ReadUInt64BE(target.value);
        if (identifier == kNatPunchthroughFailed)
            ErrorString(Format("NAT target %s not connected to NAT facilitator %s\n", target.ToString().c_str(), sender.ToString().c_str()).c_str());
        else
            ErrorString(Format("Connection to target %s lost\n", target.ToString().c_str()).c_str());
        ReportFailedConnection(identifier);
        return;
    }
    case kNatTargetUnresponsive:
    {
        bool initiating = false;
        m_BitStream.ReadBit(initiating);
        if (initiating)
        {
            ErrorString(Format("Initiating NAT punchthrough attempt to target %s failed\n", guidText.c_str()).c_str());
            ReportFailedConnection(identifier);
        }
        else
            ErrorString(Format("Receiving NAT punchthrough attempt from target %s failed\n", guidText.c_str()).c_str());
        return;
    }
    default:
    {
        uint8_t asked = 0;
        m_BitStream.ReadUInt8(asked);
        // Only a punch-through this peer asked for leads to a connect: nobody else picks our server.
        if (asked != 0 && m_UseNatPunchthrough)
        {
            NetLogInfo(0, "Successfully performed NAT punchthrough to %s\n", sender.ToString().c_str());
            m_ServerAddress = sender;
            if (!m_Peer->Connect(sender.ToString(false), sender.port, m_ServerPassword, 12, 500))
                ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        }
        else
            NetLogInfo(0, "Successfully accepted NAT punchthrough connection from %s\n", sender.ToString().c_str());
        return;
    }
    }
}

void NetworkManager::ReceiveProxyAnswer()
{
    LoadPacketIntoBitStream();
    int32_t version = 0;
    uint16_t port = 0;
    m_BitStream.ReadInt32BE(version);
    m_BitStream.ReadUInt16BE(port);
    NetLogFull(0, "Proxy version %d", version);
    if (port != 0)
    {
        m_RelayPort = port;
        NetLogFull(0, "Successfully initialized relay service from proxy server. Using port %u.", port);
        BroadcastNetworkMessage(kOnServerInitialized, -2);
    }
    else
    {
        NetLogFull(0, "Failed to initialize relay service from proxy server. No available ports reported.");
        BroadcastNetworkMessage(kOnServerInitialized, -1);
    }
}

void NetworkManager::ReportFailedConnection(int32_t identifier) { BroadcastNetworkMessage(kOnFailedToConnect, identifier); }

void NetworkManager::ReceiveConnectionAccepted()
{
    const SystemAddress sender = m_Packet->systemAddress;
    if (sender == m_FacilitatorAddress && m_UseNatPunchthrough && !IsServer())
    {
        NetLogInfo(0, "Connected to facilitator at %s\n", sender.ToString().c_str());
        NetLogInfo(0, "Doing NAT punch through to %s using %s\n", m_ServerGUID.ToString().c_str(), m_FacilitatorAddress.ToString().c_str());
        m_NatPunchthroughClient.OpenNAT(m_ServerGUID, m_FacilitatorAddress);
        return;
    }
    if (sender == m_FacilitatorAddress && IsServer())
    {
        NetLogInfo(0, "Connected to facilitator at %s\n", sender.ToString().c_str());
        return;
    }
    if (sender == m_ProxyAddress && IsServer())
    {
        if (!m_UseProxy)
        {
            ErrorString("Connected to proxy server but proxy support not enabled.");
            return;
        }
        m_BitStream.Reset();
        m_BitStream.WriteUInt8(136);
        m_BitStream.WriteInt32BE(1);
        bool sent = false;
        SendReliable(*m_Peer, m_BitStream, m_ProxyAddress, sent);
        if (!sent)
            ErrorString("Failed to send server init to proxy server.");
        else
            NetLogInfo(0, "Sending init req. to proxy server at %s", m_ProxyAddress.ToString().c_str());
        return;
    }
    m_BitStream.Reset();
    SystemAddress destination = sender;
    if (m_UseProxy)
    {
        m_BitStream.WriteUInt8(kProxyClientInit);
        m_BitStream.WriteInt32BE(1);
        WriteRelayAddress(m_BitStream, m_ServerAddress);
        m_BitStream.WriteBit(!m_ServerPassword.empty());
        if (!m_ServerPassword.empty())
        {
            m_BitStream.WriteUInt64BE(m_ServerPassword.size());
            m_BitStream.WriteBytes(m_ServerPassword.data(), m_ServerPassword.size());
        }
        m_BitStream.WriteBit(false);
        m_BitStream.WriteInt32BE(1);
        NetLogInfo(0, "Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
        destination = m_ProxyAddress;
    }
    else
    {
        m_BitStream.WriteUInt8(kClientInit);
        m_BitStream.WriteInt32BE(kProtocolVersion);
        m_ServerAddress = sender;
    }
    bool sent = false;
    SendReliable(*m_Peer, m_BitStream, destination, sent);
    if (!sent)
        ErrorString("Failed to send client init to server.");
    NetLogInfo(0, "Connected to %s\n", sender.ToString().c_str());
}

void NetworkManager::AcceptClient(const SystemAddress& relayedClient)
{
    const int32_t playerID = ++m_HighestPlayerID;
    int32_t clientVersion = 0;
    m_BitStream.ReadInt32BE(clientVersion);
    NetLogFull(0, "Network protocol version %d connected", clientVersion);
    m_BitStream.Reset();

    PlayerEntry entry;
    entry.playerID = playerID;
    entry.scopeIndex = AcquireScopeIndex();
    entry.guid = m_Packet->guid.ToString();
    if (!relayedClient.IsUnassigned())
    {
        entry.address = relayedClient;
        entry.relayed = true;
        NetLogInfo(0, "Registering new proxied client %s", relayedClient.ToString().c_str());
        m_BitStream.WriteUInt8(kNetIdRelayHeader);
        WriteRelayAddress(m_BitStream, relayedClient);
    }
    else
        entry.address = m_Packet->systemAddress;
    m_Players.push_back(entry);

    const uint32_t batchSize = m_Allocator.GetBatchSize();
    const uint32_t batches = batchSize == 0 ? 1 : (static_cast<uint32_t>(m_MinimumViewIDs) - 1) / batchSize + 1;
    m_BitStream.WriteUInt8(kServerInit);
    m_BitStream.WriteInt32BE(kProtocolVersion);
    m_BitStream.WriteInt32BE(m_PlayerID);
    m_BitStream.WriteInt32BE(playerID);
    m_BitStream.WriteUInt32BE(batchSize);
    m_BitStream.WriteUInt32BE(batches);
    for (uint32_t i = 0; i < batches; ++i)
        m_BitStream.WriteUInt32BE(static_cast<uint32_t>(m_Allocator.AllocateBatch(playerID)));
    NetLogFull(0, "Allocated %d batches of size %d for player %d", static_cast<int32_t>(batches), static_cast<int32_t>(batchSize), playerID);

    bool sent = false;
    SendReliable(*m_Peer, m_BitStream, m_Packet->systemAddress, sent);
    if (sent)
        NetLogInfo(0, "Sent initalization to player %d", playerID);
    else
        ErrorString("Failed to send initialization message to new client");
    SendBufferedRPCs(entry);
    BroadcastNetworkMessage(kOnPlayerConnected, playerID);
}

void NetworkManager::ReceiveServerInit()
{
    LoadPacketIntoBitStream();
    int32_t version = 0, serverPlayerID = 0, ownPlayerID = 0;
    uint32_t batchSize = 0, batches = 0;
    m_BitStream.ReadInt32BE(version);
    m_BitStream.ReadInt32BE(serverPlayerID);
    m_BitStream.ReadInt32BE(ownPlayerID);
    m_PlayerID = ownPlayerID;
    m_BitStream.ReadUInt32BE(batchSize);
    m_BitStream.ReadUInt32BE(batches);
    m_Allocator.Clear(batchSize, static_cast<uint32_t>(m_MinimumViewIDs), serverPlayerID, ownPlayerID);
    // The count comes from the wire: the indices end where the message does.
    for (uint32_t i = 0; i < batches; ++i)
    {
        uint32_t index = 0;
        if (!m_BitStream.ReadUInt32BE(index))
            break;
        m_Allocator.FeedBatch(static_cast<int32_t>(index));
    }
    PlayerEntry server;
    server.playerID = serverPlayerID;
    server.scopeIndex = 0;
    server.address = m_Packet->systemAddress;
    m_Players.push_back(server);
    m_PeerType = kClient;
    m_EnabledSendGroups = 0xFFFFFFFFu;
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    BroadcastNetworkMessage(kOnConnectedToServer);
    NetLogInfo(0, "Set player ID to %d\n", ownPlayerID);
}

void NetworkManager::ReceiveNewIncomingConnection()
{
    const SystemAddress sender = m_Packet->systemAddress;
    if (sender == m_TesterAddress)
    {
        // The tester reached us: this peer is reachable from outside.
        if (m_ConnectionTester != nullptr)
        {
            m_TesterStatus = kTesterPublicIPIsConnectable;
            m_ConnectionTester->FinishReachable();
        }
        return;
    }
    if (!IsServer())
    {
        m_Peer->CloseConnection(sender, true);
        NetLogError(0, "New incoming connection but not a server.");
        return;
    }
    NetLogInfo(0, "New connection established (%s)", sender.ToString().c_str());
}

void NetworkManager::ReceiveDisconnection(int32_t identifier)
{
    const SystemAddress sender = m_Packet->systemAddress;
    // The master server and facilitator this host was redirected away from were closed on purpose.
    if (IsServer() && (sender == m_PreviousMasterAddress || sender == m_PreviousFacilitatorAddress))
        return;
    if (sender == m_TesterAddress)
        return;
    if (IsServer() && sender == m_FacilitatorAddress)
    {
        if (m_Peer->Connect(m_FacilitatorAddress.ToString(false), m_FacilitatorAddress.port, std::string(), 12, 500))
            LogString("Connection lost to NAT facilitator, reconnecting.\n");
        else
            ErrorString(Format("Failed to reconnect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str()).c_str());
        return;
    }
    if (m_UseProxy && sender == m_ProxyAddress)
    {
        NetLogFull(0, "Lost connection to proxy server at %s", sender.ToString().c_str());
        if (IsClient())
            BroadcastNetworkMessage(kOnDisconnectedFromServer, identifier);
        return;
    }
    if (!IsServer())
    {
        LogString("The server has disconnected from the client. Most likely the server has shut down.");
        BroadcastNetworkMessage(kOnDisconnectedFromServer, identifier);
        m_PeerType = kDisconnected;
        m_Players.clear();
        return;
    }
    NetLogInfo(0, "A client has disconnected from this server. Player ID %d, IP %s", PlayerIDFromAddress(sender), sender.ToString().c_str());
    RemovePlayer(sender);
}

void NetworkManager::ReceiveRelayedMessage()
{
    const std::string proxyText = m_Packet->systemAddress.ToString();
    const uint8_t* data = m_Packet->data();
    const size_t length = m_Packet->length();
    if (length <= kRelayedInnerOffset)
    {
        NetLogError(0, "Unhandled relayed message %d from %s", -1, proxyText.c_str());
        return;
    }
    LoadPacketIntoBitStream();
    SystemAddress relayed;
    ReadRelayAddress(m_BitStream, relayed);
    // Behind a timestamp the identifier follows the clock; a cut prefix stays 27, as an unwrapped one does.
    int32_t inner = data[kRelayedInnerOffset];
    if (inner == kNetIdTimestamp && length > kRelayedInnerOffset + 9)
        inner = data[kRelayedInnerOffset + 9];
    switch (inner)
    {
    case kStateUpdate:
    case kInitialState:
        NetLogFull(0, "State update from client %s, through proxy", relayed.ToString().c_str());
        ReceiveStateUpdate(relayed);
        return;
    case kClientInit:
    {
        if (PlayerIDFromAddress(relayed) != -1)
        {
            NetLogError(0, "Repeated client initialization from %s was ignored", relayed.ToString().c_str());
            return;
        }
        m_BitStream.IgnoreBits(8);
        int32_t proxyVersion = 0;
        m_BitStream.ReadInt32BE(proxyVersion);
        NetLogFull(0, "Proxy version %d", proxyVersion);
        AcceptClient(relayed);
        return;
    }
    case kNetIdRemoteCall:
        if (const char* error = m_Peer->HandleRemoteCallPacket(data + kRelayedInnerOffset, length - kRelayedInnerOffset, relayed))
            NetLogError(0, "Error receiving proxy RPC: %s", error);
        return;
    case kNetIdDisconnectionNotification:
        NetLogInfo(0, "A proxied client has disconnected from this server. Player ID %d, IP %s", PlayerIDFromAddress(relayed),
                   relayed.ToString().c_str());
        RemovePlayer(relayed);
        return;
    default:
        NetLogError(0, "Unhandled relayed message %d from %s", inner, proxyText.c_str());
        return;
    }
}

void NetworkManager::ReceiveStateUpdate(const SystemAddress& sender)
{
    uint8_t identifier = 0;
    NetStateMessageInfo info;
    m_BitStream.ReadUInt8(identifier);
    if (identifier == kNetIdTimestamp)
    {
        uint64_t milliseconds = 0;
        if (m_BitStream.ReadUInt64BE(milliseconds))
            info.timestamp = static_cast<double>(milliseconds) / 1000.0;
        m_BitStream.ReadUInt8(identifier);
    }
    info.viewID.Read(m_BitStream);
    info.senderPlayerID = PlayerIDFromAddress(sender);
    NetworkViewBase* view = ViewIDToNetworkView(info.viewID);
    auto idText = [&info] { return info.viewID.ToString(); };
    if (view == nullptr)
    {
        NetLogError(0, "Received state update for view id' %s' but the NetworkView doesn't exist", idText().c_str());
        return;
    }
    if (!MayReceiveGroup(sender, static_cast<int32_t>(view->GetGroup())))
    {
        NetLogInfo(0, "Received state update for view '%s' and ignored it because the channel %d is disabled.\n", idText().c_str(),
                   static_cast<int32_t>(view->GetGroup()));
        return;
    }
    if (IsClient())
    {
        if (view->GetOwnerAddress().binaryAddress != 0 && !view->GetOwnerAddress().IsUnassigned())
        {
            NetLogError(0, "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        const SystemAddress server = m_UseProxy ? m_ProxyAddress : m_ServerAddress;
        if (m_Packet->systemAddress != server)
        {
            NetLogError(0, "State update was received from someone else than the server. Packet was ignored. Sender was %s",
                        m_Packet->systemAddress.ToString().c_str());
            return;
        }
    }
    else if (IsServer() && view->GetOwnerAddress() != sender)
    {
        // A client may only drive the views it owns.
        NetLogError(0, "State update for view '%s' from %s, which does not own it, was ignored", idText().c_str(), sender.ToString().c_str());
        return;
    }
    view->ReceiveState(m_BitStream, info, identifier == kInitialState);
}

#include "Tools/LegacyNetPeer/LegacyNetServices.h"

#include <arpa/inet.h>

#include <cstring>

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetMessageIdentifiers.h"
#include "Platform/Net/NetPunchthroughClient.h"

namespace legacynetpeer
{
namespace
{
// The columns of a host row as the game's client sends them.
const NetTableColumn kHostColumns[] = {{"NAT", kNetCellNumeric},          {"Game name", kNetCellString},
                                       {"Connected players", kNetCellNumeric}, {"Player limit", kNetCellNumeric},
                                       {"Password protected", kNetCellNumeric}, {"IP address", kNetCellBinary},
                                       {"Port", kNetCellNumeric},         {"Comment", kNetCellString}};
constexpr size_t kAddressColumn = 5;

std::string Text(const SystemAddress& address) { return address.ToString(); }

NetTableCell Number(double value)
{
    NetTableCell cell;
    cell.empty = false;
    cell.number = value;
    return cell;
}

NetTableCell String(const std::string& value)
{
    NetTableCell cell;
    cell.empty = false;
    cell.text = value;
    return cell;
}
} // namespace

bool Service::Start(uint16_t port, uint16_t connections) { return m_Peer.Startup(connections, port); }

void Service::Reply(const NetBitStream& stream, const SystemAddress& to)
{
    m_Peer.Send(stream, kNetHighPriority, kNetReliableOrdered, 0, to, false);
}

void Service::Pump()
{
    while (NetPacket* packet = m_Peer.Receive())
    {
        if (packet->length() > 0)
        {
            const uint8_t identifier = packet->data()[0];
            if (identifier == kNetIdNewIncomingConnection)
                Log("connection from " + Text(packet->systemAddress));
            else if (identifier == kNetIdDisconnectionNotification || identifier == kNetIdConnectionLost)
                Log("disconnection " + std::to_string(identifier) + " from " + Text(packet->systemAddress));
            else
                Log("message " + std::to_string(identifier) + " (" + std::to_string(packet->length()) + " bytes) from " +
                    Text(packet->systemAddress));
            Handle(*packet);
        }
        m_Peer.DeallocatePacket(packet);
    }
}

MasterService::MasterService(const PeerSettings& settings, LineSink sink)
    : Service("master", std::move(sink)), m_Settings(settings), m_NextIdentifier(settings.firstIdentifier)
{
}

void MasterService::Handle(const NetPacket& packet)
{
    NetBitStream stream(packet.data(), packet.length());
    stream.IgnoreBits(8);
    switch (packet.data()[0])
    {
    case kNetIdNewIncomingConnection:
        if (!m_Settings.masterMessage.empty())
        {
            NetBitStream text;
            text.WriteUInt8(202);
            text.WriteUInt32BE(static_cast<uint32_t>(m_Settings.masterMessage.size()));
            text.WriteBytes(m_Settings.masterMessage.data(), m_Settings.masterMessage.size());
            Reply(text, packet.systemAddress);
        }
        return;
    case kNetTableUpdateRow:
        UpdateRow(packet, stream);
        return;
    case kNetTableQuery:
        Query(packet, stream);
        return;
    case kNetTableRemoveRow:
        RemoveRow(packet, stream);
        return;
    default:
        return;
    }
}

void MasterService::UpdateRow(const NetPacket& packet, NetBitStream& stream)
{
    uint8_t version[3];
    std::string table;
    bool password = false, hasRowID = false;
    uint8_t mode = 0, count = 0;
    uint32_t rowID = 0;
    if (!stream.ReadBytes(version, 3) || !stream.ReadString(table) || !stream.ReadBit(password) || !stream.ReadUInt8(mode) ||
        !stream.ReadBit(hasRowID) || (hasRowID && !stream.ReadUInt32BE(rowID)) || !stream.ReadUInt8(count))
    {
        Log("malformed row update from " + Text(packet.systemAddress));
        return;
    }
    std::vector<NetCellUpdate> cells(count);
    for (NetCellUpdate& cell : cells)
        if (!ReadCellUpdate(stream, cell))
        {
            Log("malformed cell in the row update from " + Text(packet.systemAddress));
            return;
        }
    std::vector<Row>& rows = m_Tables[table];
    Row* row = nullptr;
    for (Row& candidate : rows)
        if (hasRowID && candidate.id == rowID && candidate.owner == packet.systemAddress)
            row = &candidate;
    const bool added = row == nullptr;
    if (added)
    {
        rows.push_back(Row{m_NextIdentifier++, packet.systemAddress, packet.guid.ToString(), {}});
        row = &rows.back();
    }
    row->cells = cells;
    const std::string name = cells.size() > 1 ? cells[1].cell.text : std::string();
    Log(std::string(added ? "registered" : "updated") + " row " + std::to_string(row->id) + " of \"" + table + "\": \"" + name + "\"");
    if (added)
    {
        NetBitStream identifier;
        identifier.WriteUInt8(200);
        identifier.WriteUInt32BE(row->id);
        Reply(identifier, packet.systemAddress);
    }
    if (m_Settings.redirect && !m_Redirected)
    {
        m_Redirected = true;
        NetBitStream redirect;
        redirect.WriteUInt8(201);
        WriteRelayAddress(redirect, SystemAddress::FromHostText(m_Settings.redirectMaster.host, m_Settings.redirectMaster.port));
        WriteRelayAddress(redirect, SystemAddress::FromHostText(m_Settings.redirectFacilitator.host, m_Settings.redirectFacilitator.port));
        Reply(redirect, packet.systemAddress);
        Log("redirected " + Text(packet.systemAddress));
    }
}

NetTable MasterService::TableOf(const std::vector<Row>& rows) const
{
    NetTable table;
    table.columns = {{"Row", kNetCellNumeric}, {"Owner", kNetCellString}, {"Owner port", kNetCellNumeric}, {"Seen", kNetCellNumeric}};
    table.columns.insert(table.columns.end(), std::begin(kHostColumns), std::end(kHostColumns));
    table.columns.push_back({"GUID", kNetCellString});
    for (const Row& row : rows)
    {
        NetTableRow reply;
        reply.rowID = row.id;
        reply.cells = {{0, Number(row.id)}, {1, String(row.owner.ToString(false))}, {2, Number(row.owner.port)}, {3, Number(0)}};
        for (size_t i = 0; i < row.cells.size() && i < std::size(kHostColumns); ++i)
        {
            NetTableCell cell = row.cells[i].cell;
            // The address the host was seen from comes first: the one other players can reach.
            if (i == kAddressColumn)
            {
                uint8_t seen[16] = {};
                const std::string text = m_Settings.masterSeenAddress.empty() ? row.owner.ToString(false) : m_Settings.masterSeenAddress;
                std::memcpy(seen, text.data(), std::min<size_t>(text.size(), 15));
                cell.binary.insert(cell.binary.begin(), seen, seen + 16);
                cell.empty = false;
            }
            reply.cells.emplace_back(static_cast<uint32_t>(4 + i), cell);
        }
        reply.cells.emplace_back(12u, String(row.guid));
        table.rows.push_back(reply);
    }
    return table;
}

void MasterService::Query(const NetPacket& packet, NetBitStream& stream)
{
    uint8_t version[3];
    std::string table;
    if (!stream.ReadBytes(version, 3) || !stream.ReadString(table))
    {
        Log("malformed query from " + Text(packet.systemAddress));
        return;
    }
    NetBitStream reply;
    const auto found = m_Tables.find(table);
    if (found == m_Tables.end())
    {
        reply.WriteUInt8(kNetTableUnknown);
        Log("no table \"" + table + "\"");
    }
    else
    {
        reply.WriteUInt8(kNetTableReply);
        WriteTable(reply, TableOf(found->second));
        Log("sent " + std::to_string(found->second.size()) + " rows of \"" + table + "\"");
    }
    Reply(reply, packet.systemAddress);
}

void MasterService::RemoveRow(const NetPacket& packet, NetBitStream& stream)
{
    std::string table;
    bool password = false;
    uint32_t rowID = 0;
    if (!stream.ReadString(table) || !stream.ReadBit(password) || !stream.ReadUInt32BE(rowID))
        return;
    std::vector<Row>& rows = m_Tables[table];
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it->id == rowID && it->owner == packet.systemAddress)
        {
            rows.erase(it);
            Log("removed row " + std::to_string(rowID) + " of \"" + table + "\"");
            return;
        }
}

void TesterService::Handle(const NetPacket& packet)
{
    const uint8_t identifier = packet.data()[0];
    if (identifier == 253)
    {
        NetBitStream stream(packet.data(), packet.length());
        stream.IgnoreBits(8);
        int32_t port = 0;
        stream.ReadInt32BE(port);
        Log("test requested for port " + std::to_string(port));
        if (m_Settings.testerAnswer == "254")
        {
            const uint8_t answer = 254;
            m_Peer.Send(&answer, 1, kNetHighPriority, kNetReliableOrdered, 0, packet.systemAddress, false);
        }
    }
    else if (identifier == 107)
    {
        const uint8_t answer[2] = {108, static_cast<uint8_t>(m_Settings.testerNatType)};
        m_Peer.Send(answer, 2, kNetHighPriority, kNetReliableOrdered, 0, packet.systemAddress, false);
        Log("NAT type " + std::to_string(m_Settings.testerNatType) + " reported");
    }
}

void FacilitatorService::Handle(const NetPacket& packet)
{
    const uint8_t identifier = packet.data()[0];
    if (identifier == kNetIdNewIncomingConnection)
    {
        m_Connected[packet.systemAddress] = packet.guid;
        return;
    }
    if (identifier == kNetIdDisconnectionNotification || identifier == kNetIdConnectionLost)
    {
        m_Connected.erase(packet.systemAddress);
        return;
    }
    if (identifier != kNetIdNatOpenRequest)
        return;
    NetBitStream stream(packet.data(), packet.length());
    stream.IgnoreBits(8);
    NetGUID target;
    if (!stream.ReadUInt64BE(target.value))
        return;
    for (const auto& [address, guid] : m_Connected)
        if (guid == target && address != packet.systemAddress)
        {
            NetBitStream toAsker, toTarget;
            WriteNatTargetAddress(toAsker, target, address, true);
            WriteNatTargetAddress(toTarget, packet.guid, packet.systemAddress, false);
            Reply(toAsker, packet.systemAddress);
            Reply(toTarget, address);
            Log("way from " + Text(packet.systemAddress) + " to " + Text(address) + " (" + target.ToString() + ")");
            return;
        }
    NetBitStream notConnected;
    notConnected.WriteUInt8(kNetIdNatTargetNotConnected);
    notConnected.WriteUInt64BE(target.value);
    Reply(notConnected, packet.systemAddress);
    Log("target " + target.ToString() + " is not connected");
}

void ProxyService::Handle(const NetPacket& packet)
{
    const uint8_t identifier = packet.data()[0];
    if (identifier == 136)
    {
        m_Server = packet.systemAddress;
        NetBitStream answer;
        answer.WriteUInt8(136);
        answer.WriteInt32BE(1);
        answer.WriteUInt16BE(m_Settings.proxyRelayPort);
        Reply(answer, m_Server);
        Log("relay port " + std::to_string(m_Settings.proxyRelayPort) + " for " + Text(m_Server));
        return;
    }
    if (packet.systemAddress == m_Server)
    {
        NetBitStream stream(packet.data(), packet.length());
        stream.IgnoreBits(8);
        SystemAddress client;
        if (identifier == kNetIdRelayHeader && ReadRelayAddress(stream, client) && packet.length() > 7)
            m_Peer.Send(packet.data() + 7, packet.length() - 7, kNetHighPriority, kNetReliableOrdered, 0, client, false);
        return;
    }
    if (identifier == kNetIdNewIncomingConnection || identifier == kNetIdConnectionLost || m_Server.IsUnassigned())
        return;
    NetBitStream wrapped;
    wrapped.WriteUInt8(135);
    WriteRelayAddress(wrapped, packet.systemAddress);
    if (identifier == 132)
    {
        // The password travels on to nobody and is never logged: only whether there is one.
        NetBitStream request(packet.data(), packet.length());
        request.IgnoreBits(8 + 32);
        SystemAddress server;
        bool hasPassword = false;
        ReadRelayAddress(request, server);
        request.ReadBit(hasPassword);
        Log("client " + Text(packet.systemAddress) + " asks for " + Text(server) + (hasPassword ? " with a password" : " without password"));
        wrapped.WriteUInt8(131);
        wrapped.WriteInt32BE(1);
        wrapped.WriteInt32BE(1);
    }
    else
        wrapped.WriteBytes(packet.data(), packet.length());
    Reply(wrapped, m_Server);
}
} // namespace legacynetpeer

#include "Runtime/Networking/MasterServerInterface.h"

#include <cmath>
#include <cstring>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Networking/NetworkDefaultAddress.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/PingTime.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
enum MasterServerReply : int32_t
{
    kMasterIdentifier = 200,
    kMasterRedirect = 201,
    kMasterText = 202,
};

enum MasterServerEventCode : int32_t
{
    kEventEmptyGameType = 0,
    kEventEmptyGameName = 1,
    kEventHostNotRunning = 2,
    kEventRegistrationSucceeded = 3,
    kEventHostListReceived = 4,
};

enum RowCell : size_t
{
    kCellNat,
    kCellGameName,
    kCellConnected,
    kCellLimit,
    kCellPassword,
    kCellAddresses,
    kCellPort,
    kCellComment,
    kRowCellCount
};

// Columns of a reply row: the master server's own come first.
enum ReplyColumn : uint32_t
{
    kColumnNat = 4,
    kColumnGameName = 5,
    kColumnConnected = 6,
    kColumnLimit = 7,
    kColumnPassword = 8,
    kColumnAddresses = 9,
    kColumnPort = 10,
    kColumnComment = 11,
    kColumnExtra = 12,
};

const char kMasterResolveError[] =
    "Cannot resolve master server address, you must be connected to the internet before using it or set the address to something "
    "accessible to you.";

NetCellUpdate NumericCell(const char* name, double value)
{
    NetCellUpdate update;
    update.columnName = name;
    update.columnType = kNetCellNumeric;
    update.cell.empty = false;
    update.cell.number = value;
    return update;
}

NetCellUpdate StringCell(const char* name, const std::string& value)
{
    NetCellUpdate update;
    update.columnName = name;
    update.columnType = kNetCellString;
    update.cell.empty = false;
    update.cell.text = value;
    return update;
}

const NetTableCell* CellAt(const NetTableRow& row, uint32_t column)
{
    for (const auto& [index, cell] : row.cells)
        if (index == column)
            return &cell;
    return nullptr;
}

// The text of the row's first cell of the column, moved out: the decoded table is thrown away after.
std::string TakeText(NetTableRow& row, uint32_t column)
{
    for (auto& [index, cell] : row.cells)
        if (index == column)
            return std::move(cell.text);
    return std::string();
}

bool HoldsString(const NetTable& table, const NetTableRow& row, uint32_t column)
{
    const NetTableCell* cell = CellAt(row, column);
    return cell != nullptr && !cell->empty && table.columns[column].type == kNetCellString;
}

double NumberAt(const NetTable& table, const NetTableRow& row, uint32_t column)
{
    const NetTableCell* cell = column < table.columns.size() ? CellAt(row, column) : nullptr;
    return cell != nullptr && !cell->empty && table.columns[column].type == kNetCellNumeric ? cell->number : 0.0;
}

// Counts and flags travel as doubles; out-of-range values are clamped rather than converted undefined.
int32_t ToInt32(double value)
{
    if (!(value == value))
        return 0;
    return value >= 2147483647.0 ? 2147483647 : value <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(value);
}
} // namespace

MasterServerInterface::MasterServerInterface(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_OwnPeer(new NetPeer)
{
    m_LastQueryTime = Now();
}

MasterServerInterface::~MasterServerInterface()
{
    if (m_OwnPeer != nullptr)
        m_OwnPeer->Shutdown(0);
}

double MasterServerInterface::Now() const
{
    return std::floor(m_Clock != nullptr ? m_Clock() : static_cast<double>(NetTimeMS()) / 1000.0);
}

void MasterServerInterface::ResolveMasterAddress()
{
    ResolveDefaultAddress(m_MasterAddress, host::GetHostSetting(host::kNetMasterServer), std::string(), kMasterResolveError);
}

void MasterServerInterface::ShutDownOwnPeer(uint32_t blockMs)
{
    m_OwnPeer->Shutdown(blockMs);
    m_QueryClient.Detach();
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment)
{
    if (m_PendingRegistration || Now() - m_LastUpdateTime < 2.0)
        return;
    RegisterHostNow(gameType, gameName, comment);
}

void MasterServerInterface::RegisterHostNow(const std::string& gameType, const std::string& gameName, const std::string& comment)
{
    if (gameType.empty())
    {
        NetLogError(0, "Empty game type given during host registration, aborting");
        BroadcastNetworkMessage(kOnMasterServerEvent, kEventEmptyGameType);
        return;
    }
    if (gameName.empty())
    {
        NetLogError(0, "Empty game name given during host registration, aborting");
        BroadcastNetworkMessage(kOnMasterServerEvent, kEventEmptyGameName);
        return;
    }
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr || manager->LocalPort() == 0)
    {
        NetLogError(0, "It's not possible to register a host until it is running.");
        BroadcastNetworkMessage(kOnMasterServerEvent, kEventHostNotRunning);
        return;
    }
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    m_RegistrationClient.Attach(manager->GetPeer());
    if (!EnsureRegistrationConnection())
        return;
    RebuildRowCells(true);
    m_LastUpdateTime = Now();
    SendRow();
    m_Registered = true;
    NetLogFull(0, "Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, \"%s\"",
               manager->UsesNATPunchthrough() ? "" : "non-", m_GameName.c_str(), ToInt32(m_RowCells[kCellConnected].cell.number),
               ToInt32(m_RowCells[kCellLimit].cell.number), manager->HasIncomingPassword() ? "password protected" : "not password protected",
               m_Comment.c_str());
}

bool MasterServerInterface::EnsureRegistrationConnection()
{
    ResolveMasterAddress();
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return false;
    NetPeer& peer = *manager->GetPeer();
    if (peer.IsActive() && peer.IsConnected(m_MasterAddress))
        return true;
    if (m_MasterAddress.binaryAddress == 0 || !peer.Connect(m_MasterAddress.ToString(false), m_MasterAddress.port, std::string(), 12, 500))
    {
        // Nothing will answer: no registration stays pending for ever.
        NetLogError(0, "Internal error while attempting to connect to master server\n");
        BroadcastNetworkMessage(kOnFailedToConnectToMasterServer, -5);
        return false;
    }
    NetLogInfo(0, "Attempting to connect to master server at %s:%d", m_MasterAddress.ToString(false).c_str(), m_MasterAddress.port);
    m_PendingRegistration = true;
    return false;
}

bool MasterServerInterface::RebuildRowCells(bool always)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return false;
    char addresses[kLocalAddressBufferSize];
    const int count = GetLocalIPv4Addresses(addresses);
    if (count == 0)
        NetLogError(0, "Could not retrieve internal IP address. Host registration failed.");
    const std::vector<uint8_t> addressBytes(addresses, addresses + static_cast<size_t>(count) * kLocalAddressSlotSize);
    const bool dedicated = m_DedicatedServer;
    const double nat = manager->UsesNATPunchthrough() ? 1.0 : 0.0;
    const double connected = static_cast<double>(manager->ConnectionCount()) + (dedicated ? 0 : 1);
    const double limit = static_cast<double>(manager->ConnectionLimit()) + (dedicated ? 0 : 1);
    const double password = manager->HasIncomingPassword() ? 1.0 : 0.0;
    const double port = manager->LocalPort();
    if (!always && m_RowCells.size() == kRowCellCount)
    {
        const auto& c = m_RowCells;
        const bool unchanged = !c[kCellGameName].cell.empty && !c[kCellAddresses].cell.empty && !c[kCellComment].cell.empty &&
                               c[kCellNat].cell.number == nat && c[kCellGameName].cell.text == m_GameName &&
                               c[kCellConnected].cell.number == connected && c[kCellLimit].cell.number == limit &&
                               c[kCellPassword].cell.number == password && c[kCellAddresses].cell.binary == addressBytes &&
                               c[kCellPort].cell.number == port && c[kCellComment].cell.text == m_Comment;
        if (unchanged)
            return false;
    }
    m_RowCells.clear();
    m_RowCells.push_back(NumericCell("NAT", nat));
    m_RowCells.push_back(StringCell("Game name", m_GameName));
    m_RowCells.push_back(NumericCell("Connected players", connected));
    m_RowCells.push_back(NumericCell("Player limit", limit));
    m_RowCells.push_back(NumericCell("Password protected", password));
    NetCellUpdate ip;
    ip.columnName = "IP address";
    ip.columnType = kNetCellBinary;
    ip.cell.empty = addressBytes.empty();
    ip.cell.binary = addressBytes;
    m_RowCells.push_back(ip);
    m_RowCells.push_back(NumericCell("Port", port));
    m_RowCells.push_back(StringCell("Comment", m_Comment));
    return true;
}

void MasterServerInterface::SendRow()
{
    const uint32_t identifier = static_cast<uint32_t>(m_Identifier);
    m_RegistrationClient.UpdateRow(m_Version, m_GameType, m_Identifier == -1 ? nullptr : &identifier, m_RowCells, m_MasterAddress);
}

void MasterServerInterface::SendHostUpdate()
{
    if (!EnsureRegistrationConnection())
        return;
    if (!RebuildRowCells(false))
        return;
    m_LastUpdateTime = Now();
    SendRow();
    if (m_Identifier == -1)
        NetLogInfo(0, "Sent new host update to master server");
    else
        NetLogInfo(0, "Sent host update to master server with identifier %d", m_Identifier);
    m_Registered = true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* manager = FindNetworkManager())
    {
        NetPeer& peer = *manager->GetPeer();
        if (m_Identifier != -1 && peer.IsConnected(m_MasterAddress))
        {
            NetTableClient remover;
            remover.Attach(&peer);
            remover.RemoveRow(m_GameType, static_cast<uint32_t>(m_Identifier), m_MasterAddress);
        }
        if (manager->IsServer())
            m_RegistrationClient.Detach();
    }
    m_Identifier = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    m_LastQueryTime = Now();
    if (m_PendingQuery)
        return;
    if (gameType.empty())
    {
        NetLogError(0, "Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    ResolveMasterAddress();
    if (m_OwnPeer->IsActive() && m_OwnPeer->IsConnected(m_MasterAddress))
    {
        m_QueryClient.Attach(m_OwnPeer.get());
        m_QueryClient.QueryTable(m_Version, m_GameType, m_MasterAddress);
        return;
    }
    if (!m_OwnPeer->IsActive() && !m_OwnPeer->Startup(1, 0))
    {
        BroadcastNetworkMessage(kOnFailedToConnectToMasterServer, -2);
        return;
    }
    m_QueryClient.Attach(m_OwnPeer.get());
    if (m_MasterAddress.binaryAddress == 0 || !m_OwnPeer->Connect(m_MasterAddress.ToString(false), m_MasterAddress.port, std::string(), 12, 500))
    {
        if (m_OwnPeer->NumberOfConnections() < 1)
        {
            NetLogError(0, "Internal error while attempting to connect to master server.");
            BroadcastNetworkMessage(kOnFailedToConnectToMasterServer, -3);
        }
        else
            NetLogError(0, "Internal error while connecting to master server. Too many connected peers.");
        return;
    }
    m_PendingQuery = true;
}

void MasterServerInterface::Disconnect()
{
    ShutDownOwnPeer(200);
}

void MasterServerInterface::RememberSeenAddress(const SystemAddress& master, NetworkManager* manager)
{
    SystemAddress seen = m_OwnPeer != nullptr ? m_OwnPeer->GetExternalAddress(master) : kUnassignedSystemAddress;
    if (seen.IsUnassigned() && manager != nullptr && manager->GetPeer() != nullptr)
        seen = manager->GetPeer()->GetExternalAddress(master);
    if (!seen.IsUnassigned())
        m_SeenAddress = seen;
}

void MasterServerInterface::HandlePacket(const NetPacket& packet)
{
    if (packet.length() == 0)
        return;
    const int32_t identifier = NetworkPacketIdentifier(packet.data(), packet.length());
    const std::string sender = packet.systemAddress.ToString();
    NetBitStream stream(packet.data(), packet.length());
    stream.IgnoreBits(packet.data()[0] == kNetIdTimestamp && packet.length() >= 10 ? 80 : 8);
    NetworkManager* manager = FindNetworkManager();
    switch (identifier)
    {
    case kNetIdConnectionAccepted:
        NetLogInfo(0, "Connected to master server at %s", sender.c_str());
        RememberSeenAddress(packet.systemAddress, manager);
        if (m_PendingRegistration)
        {
            m_PendingRegistration = false;
            // The connection was made for this registration: the two-second guard against repeats must not drop it.
            RegisterHostNow(std::string(m_GameType), std::string(m_GameName), std::string(m_Comment));
        }
        if (m_PendingQuery)
        {
            m_PendingQuery = false;
            QueryHostList(std::string(m_GameType));
        }
        return;
    case kNetIdConnectionAttemptFailed:
        NetLogError(0, "Failed to connect to master server at %s", sender.c_str());
        BroadcastNetworkMessage(kOnFailedToConnectToMasterServer, 15);
        m_PendingRegistration = false;
        m_Registered = false;
        // A query waiting for this connection would wait for ever.
        m_PendingQuery = false;
        return;
    case kNetIdAlreadyConnected:
        NetLogError(0, "Already connected to the master server, the server probably hasn't cleaned up because of an abrupt disconnection.");
        BroadcastNetworkMessage(kOnFailedToConnectToMasterServer, 16);
        m_PendingQuery = false;
        return;
    case kNetIdDisconnectionNotification:
        NetLogInfo(0, "Disconnected from master server");
        BroadcastNetworkMessage(kOnDisconnectedFromMasterServer, 19);
        m_PendingQuery = false;
        return;
    case kNetIdConnectionLost:
        if (manager != nullptr && manager->IsServer())
        {
            NetLogInfo(0, "Lost connection to master server, reconnecting and resending host info");
            m_PendingRegistration = false;
            m_Registered = false;
            SendHostUpdate();
            return;
        }
        NetLogError(0, "Connection with master server lost");
        BroadcastNetworkMessage(kOnDisconnectedFromMasterServer, 20);
        m_PendingQuery = false;
        return;
    case kNetIdConnectionBanned:
        NetLogError(0, "Temporarily banned from the master server");
        BroadcastNetworkMessage(kOnFailedToConnectToMasterServer, 22);
        return;
    case kNetTableReply:
        NetLogInfo(0, "Incoming host list query response from master server.");
        ReadHostList(stream);
        BroadcastNetworkMessage(kOnMasterServerEvent, kEventHostListReceived);
        return;
    case kNetTableUnknown:
        NetLogError(0, "Unkown game type");
        return;
    case kNetTableWrongPassword:
        NetLogError(0, "Incorrect master server password");
        return;
    case kMasterIdentifier:
    {
        uint32_t value = 0;
        if (!stream.ReadUInt32BE(value))
        {
            NetLogError(0, "Malformed identifier message from master server (%s)", sender.c_str());
            return;
        }
        NetLogInfo(0, "Received identifier %u from master server", value);
        BroadcastNetworkMessage(kOnMasterServerEvent, kEventRegistrationSucceeded);
        m_Identifier = static_cast<int32_t>(value);
        return;
    }
    case kMasterRedirect:
        Redirect(stream);
        return;
    case kMasterText:
    {
        uint32_t length = 0;
        if (!stream.ReadUInt32BE(length) || stream.GetNumberOfUnreadBits() / 8 < length)
        {
            NetLogError(0, "Malformed text message from master server (%s)", sender.c_str());
            return;
        }
        std::string text(length, '\0');
        stream.ReadBytes(text.data(), length);
        if (length > 0)
            LogString(Format("Message from master server: %s", text.c_str()).c_str());
        return;
    }
    default:
        NetLogError(0, "Unknown message from master server (%s) %d", sender.c_str(), identifier);
        return;
    }
}

void MasterServerInterface::ReadHostList(NetBitStream& stream)
{
    m_HostList.clear();
    NetTable table;
    if (!ReadTable(stream, table))
        return;
    m_HostList.reserve(table.rows.size());
    for (NetTableRow& row : table.rows)
    {
        const NetTableCell* addresses = kColumnAddresses < table.columns.size() ? CellAt(row, kColumnAddresses) : nullptr;
        const bool taken = kColumnExtra < table.columns.size() && HoldsString(table, row, kColumnGameName) && addresses != nullptr &&
                           !addresses->empty && table.columns[kColumnAddresses].type == kNetCellBinary && !addresses->binary.empty() &&
                           NumberAt(table, row, kColumnPort) != 0.0 && HoldsString(table, row, kColumnExtra);
        if (!taken)
        {
            NetLogError(0, "Received malformed data in the host list from the master server\n");
            continue;
        }
        HostRecord record;
        record.useNat = ToInt32(NumberAt(table, row, kColumnNat));
        record.gameType = m_GameType;
        record.gameName = TakeText(row, kColumnGameName);
        record.connectedPlayers = ToInt32(NumberAt(table, row, kColumnConnected));
        record.playerLimit = ToInt32(NumberAt(table, row, kColumnLimit));
        record.passwordProtected = NumberAt(table, row, kColumnPassword) != 0.0;
        record.port = ToInt32(NumberAt(table, row, kColumnPort));
        if (HoldsString(table, row, kColumnComment))
            record.comment = TakeText(row, kColumnComment);
        record.guid = TakeText(row, kColumnExtra);
        const std::vector<uint8_t>& bytes = addresses->binary;
        if (bytes.size() % kLocalAddressSlotSize != 0)
            NetLogError(0, "Malformed data inside IP information packet. Size was %f", static_cast<double>(bytes.size()));
        else
            for (size_t slot = 0; slot < bytes.size() && bytes[slot] != 0; slot += kLocalAddressSlotSize)
            {
                const char* text = reinterpret_cast<const char*>(bytes.data() + slot);
                record.ip.emplace_back(text, strnlen(text, kLocalAddressSlotSize));
            }
        m_HostList.push_back(std::move(record));
    }
}

void MasterServerInterface::Redirect(NetBitStream& stream)
{
    SystemAddress master, facilitator;
    if (!ReadRelayAddress(stream, master) || !ReadRelayAddress(stream, facilitator))
    {
        NetLogError(0, "Malformed redirect from master server");
        return;
    }
    NetworkManager* manager = FindNetworkManager();
    const SystemAddress previous = m_MasterAddress;
    if (manager != nullptr)
    {
        manager->ChangeFacilitator(facilitator);
        manager->SetPreviousMasterAddress(previous);
    }
    m_MasterAddress = master;
    m_PendingRegistration = false;
    m_Registered = false;
    if (manager != nullptr && manager->IsServer())
    {
        manager->GetPeer()->CloseConnection(previous, true);
        NetLogInfo(0, "Redirecting master server host updates to %s", master.ToString().c_str());
        NetLogInfo(0, "Changing facilitator location to %s", facilitator.ToString().c_str());
        SendHostUpdate();
        return;
    }
    NetLogInfo(0, "Redirecting master server host list queries to %s", master.ToString().c_str());
    NetLogInfo(0, "Changing facilitator location to %s", facilitator.ToString().c_str());
    ShutDownOwnPeer(200);
    m_PendingQuery = false;
    QueryHostList(std::string(m_GameType));
}

void MasterServerInterface::NetworkUpdate()
{
    const double now = Now();
    if (m_UpdateRate > 0 && m_Registered && now - m_LastUpdateTime > m_UpdateRate && m_GameName.size() >= 2 && !m_PendingRegistration)
        SendHostUpdate();
    if (!m_OwnPeer->IsActive())
        return;
    if (!m_Registered && !m_PendingRegistration && now - m_LastQueryTime > 20.0)
    {
        ShutDownOwnPeer(50);
        return;
    }
    while (NetPacket* packet = m_OwnPeer->Receive())
    {
        // The query peer talks to the master server only.
        if (packet->systemAddress == m_MasterAddress)
            HandlePacket(*packet);
        else
            NetLogInfo(0, "Packet from %s, which is not the master server, was ignored", packet->systemAddress.ToString().c_str());
        m_OwnPeer->DeallocatePacket(packet);
        if (!m_OwnPeer->IsActive())
            break;
    }
}

void MasterServerInterface::NetworkOnApplicationQuit()
{
    ShutDownOwnPeer(100);
    m_HostList.clear();
    m_MasterAddress = SystemAddress::FromHostOrder(0, kDefaultMasterServerPort);
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_PendingRegistration = false;
    m_PendingQuery = false;
    m_Registered = false;
    m_DedicatedServer = false;
    m_Identifier = -1;
    m_UpdateRate = 10;
}

MasterServerInterface* FindMasterServerInterface()
{
    Object* manager = FindGlobalManager(kMasterServerInterface);
    return manager != nullptr && manager->GetCachedClassID() == MasterServerInterface::kClassID ? static_cast<MasterServerInterface*>(manager)
                                                                                                  : nullptr;
}

IMPLEMENT_OBJECT_CLASS(MasterServerInterface)
IMPLEMENT_OBJECT_SERIALIZE(MasterServerInterface)

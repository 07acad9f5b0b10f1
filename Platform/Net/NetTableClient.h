#pragma once
// The master server's table protocol: queries (75), row updates (76) and removals (77) sent by a table
// client attached to a peer, and the table reply (78) it answers a query with. Strings travel in our string
// encoding (NetBitStream::WriteString), numbers big-endian.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Net/NetAddress.h"

class NetBitStream;
class NetPeer;

enum NetTableMessage : uint8_t
{
    kNetTableQuery = 75,
    kNetTableUpdateRow = 76,
    kNetTableRemoveRow = 77,
    kNetTableReply = 78,
    kNetTableUnknown = 79,
    kNetTableWrongPassword = 80,
};

enum NetCellType : uint8_t
{
    kNetCellNumeric = 0,
    kNetCellString = 1,
    kNetCellBinary = 2,
    kNetCellPointer = 3,
};

struct NetTableCell
{
    bool empty = true;
    double number = 0.0;
    std::string text;
    std::vector<uint8_t> binary;
    uint64_t pointer = 0;

    void Clear() { *this = NetTableCell(); }
};

struct NetCellUpdate
{
    std::string columnName;
    uint8_t columnType = kNetCellNumeric;
    NetTableCell cell;
};

struct NetTableColumn
{
    std::string name;
    uint8_t type = kNetCellNumeric;
};

struct NetTableRow
{
    uint32_t rowID = 0;
    std::vector<std::pair<uint32_t, NetTableCell>> cells; // column index, value
};

struct NetTable
{
    std::vector<NetTableColumn> columns;
    std::vector<NetTableRow> rows;
};

constexpr uint32_t kNetTableMaxColumns = 10000;
constexpr uint32_t kNetTableMaxRows = 100000;
constexpr uint32_t kNetTableMaxBinary = 10000000;

void WriteTableCellValue(NetBitStream& stream, uint8_t type, const NetTableCell& cell);
// false when the value does not fit the bits left or breaks a bound.
bool ReadTableCellValue(NetBitStream& stream, uint8_t type, NetTableCell& cell);
void WriteCellUpdate(NetBitStream& stream, const NetCellUpdate& update);
bool ReadCellUpdate(NetBitStream& stream, NetCellUpdate& update);

// The table after the reply's identifier; false (and nothing kept) when any part cannot be read.
bool ReadTable(NetBitStream& stream, NetTable& table);
void WriteTable(NetBitStream& stream, const NetTable& table);

// Builds and sends the table messages through the peer it is attached to, high priority, reliable ordered.
class NetTableClient
{
public:
    void Attach(NetPeer* peer) { m_Peer = peer; }
    void Detach() { m_Peer = nullptr; }
    NetPeer* GetPeer() const { return m_Peer; }

    bool QueryTable(const uint8_t (&version)[3], const std::string& table, const SystemAddress& to);
    bool UpdateRow(const uint8_t (&version)[3], const std::string& table, const uint32_t* rowID,
                   const std::vector<NetCellUpdate>& cells, const SystemAddress& to);
    bool RemoveRow(const std::string& table, uint32_t rowID, const SystemAddress& to);

private:
    bool SendStream(const NetBitStream& stream, const SystemAddress& to);
    NetPeer* m_Peer = nullptr;
};

#include "Platform/Net/NetTableClient.h"

#include <cstring>

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetMessageIdentifiers.h"
#include "Platform/Net/NetPeer.h"

namespace
{
constexpr size_t kTableNameLimit = 31;
constexpr size_t kColumnNameLimit = 63;
constexpr size_t kReplyColumnNameLimit = 31;
constexpr size_t kStringCellLimit = 65534;

std::string Cut(const std::string& text, size_t limit) { return text.size() > limit ? text.substr(0, limit) : text; }

bool ReadBoundedString(NetBitStream& stream, size_t limit, std::string& text)
{
    return stream.ReadString(text) && text.size() <= limit;
}

uint64_t DoubleBits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

void WriteTableCellValue(NetBitStream& stream, uint8_t type, const NetTableCell& cell)
{
    stream.WriteBit(cell.empty);
    if (cell.empty)
        return;
    switch (type)
    {
    case kNetCellNumeric:
        stream.WriteUInt64BE(DoubleBits(cell.number));
        break;
    case kNetCellString:
        stream.WriteString(Cut(cell.text, kStringCellLimit));
        break;
    case kNetCellBinary:
        stream.WriteUInt32BE(static_cast<uint32_t>(cell.binary.size()));
        stream.AlignWriteToByte();
        stream.WriteBytes(cell.binary.data(), cell.binary.size());
        break;
    default:
        stream.WriteUInt64BE(cell.pointer);
        break;
    }
}

bool ReadTableCellValue(NetBitStream& stream, uint8_t type, NetTableCell& cell)
{
    cell.Clear();
    bool empty = true;
    if (!stream.ReadBit(empty))
        return false;
    cell.empty = empty;
    if (empty)
        return true;
    switch (type)
    {
    case kNetCellNumeric:
    {
        uint64_t bits = 0;
        if (!stream.ReadUInt64BE(bits))
            return false;
        std::memcpy(&cell.number, &bits, sizeof(bits));
        return true;
    }
    case kNetCellString:
        return ReadBoundedString(stream, kStringCellLimit, cell.text);
    case kNetCellBinary:
    {
        uint32_t length = 0;
        if (!stream.ReadUInt32BE(length) || length > kNetTableMaxBinary)
            return false;
        stream.AlignReadToByte();
        // The length is checked against what is there before anything is allocated.
        if (stream.GetNumberOfUnreadBits() / 8 < length)
            return false;
        cell.binary.resize(length);
        return stream.ReadBytes(cell.binary.data(), length);
    }
    case kNetCellPointer:
        return stream.ReadUInt64BE(cell.pointer);
    default:
        return false;
    }
}

void WriteCellUpdate(NetBitStream& stream, const NetCellUpdate& update)
{
    stream.WriteString(Cut(update.columnName, kColumnNameLimit));
    stream.WriteUInt8(update.columnType);
    WriteTableCellValue(stream, update.columnType, update.cell);
}

bool ReadCellUpdate(NetBitStream& stream, NetCellUpdate& update)
{
    return ReadBoundedString(stream, kColumnNameLimit, update.columnName) && stream.ReadUInt8(update.columnType) &&
           ReadTableCellValue(stream, update.columnType, update.cell);
}

bool ReadTable(NetBitStream& stream, NetTable& table)
{
    table = NetTable();
    NetTable read;
    uint32_t columnCount = 0;
    // Each column takes at least its name's length and its type: 24 bits.
    if (!stream.ReadUInt32BE(columnCount) || columnCount > kNetTableMaxColumns || stream.GetNumberOfUnreadBits() / 24 < columnCount)
        return false;
    read.columns.resize(columnCount);
    for (NetTableColumn& column : read.columns)
        if (!ReadBoundedString(stream, kReplyColumnNameLimit, column.name) || !stream.ReadUInt8(column.type))
            return false;
    uint32_t rowCount = 0;
    // Each row takes at least its ID and its cell count: 64 bits.
    if (!stream.ReadUInt32BE(rowCount) || rowCount > kNetTableMaxRows || stream.GetNumberOfUnreadBits() / 64 < rowCount)
        return false;
    read.rows.resize(rowCount);
    for (NetTableRow& row : read.rows)
    {
        uint32_t cellCount = 0;
        // Each cell takes at least its column index and its empty bit: 33 bits.
        if (!stream.ReadUInt32BE(row.rowID) || !stream.ReadUInt32BE(cellCount) || stream.GetNumberOfUnreadBits() / 33 < cellCount)
            return false;
        row.cells.resize(cellCount);
        for (auto& [index, cell] : row.cells)
        {
            // A cell of no column cannot be read: its type is unknown.
            if (!stream.ReadUInt32BE(index) || index >= columnCount || !ReadTableCellValue(stream, read.columns[index].type, cell))
                return false;
        }
    }
    table = std::move(read);
    return true;
}

void WriteTable(NetBitStream& stream, const NetTable& table)
{
    stream.WriteUInt32BE(static_cast<uint32_t>(table.columns.size()));
    for (const NetTableColumn& column : table.columns)
    {
        stream.WriteString(Cut(column.name, kReplyColumnNameLimit));
        stream.WriteUInt8(column.type);
    }
    stream.WriteUInt32BE(static_cast<uint32_t>(table.rows.size()));
    for (const NetTableRow& row : table.rows)
    {
        stream.WriteUInt32BE(row.rowID);
        stream.WriteUInt32BE(static_cast<uint32_t>(row.cells.size()));
        for (const auto& [index, cell] : row.cells)
        {
            stream.WriteUInt32BE(index);
            const uint8_t type = index < table.columns.size() ? table.columns[index].type : static_cast<uint8_t>(kNetCellNumeric);
            WriteTableCellValue(stream, type, cell);
        }
    }
}

bool NetTableClient::SendStream(const NetBitStream& stream, const SystemAddress& to)
{
    return m_Peer != nullptr && m_Peer->Send(stream, kNetHighPriority, kNetReliableOrdered, 0, to, false);
}

bool NetTableClient::QueryTable(const uint8_t (&version)[3], const std::string& table, const SystemAddress& to)
{
    NetBitStream stream;
    stream.WriteUInt8(kNetTableQuery);
    stream.WriteBytes(version, 3);
    stream.WriteString(Cut(table, kTableNameLimit));
    stream.WriteBit(false); // no password
    stream.WriteUInt8(0);   // column names
    stream.WriteUInt8(0);   // filters
    stream.WriteUInt8(0);   // row IDs
    return SendStream(stream, to);
}

bool NetTableClient::UpdateRow(const uint8_t (&version)[3], const std::string& table, const uint32_t* rowID,
                               const std::vector<NetCellUpdate>& cells, const SystemAddress& to)
{
    NetBitStream stream;
    stream.WriteUInt8(kNetTableUpdateRow);
    stream.WriteBytes(version, 3);
    stream.WriteString(Cut(table, kTableNameLimit));
    stream.WriteBit(false);
    stream.WriteUInt8(1); // update mode: add or update
    stream.WriteBit(rowID != nullptr);
    if (rowID != nullptr)
        stream.WriteUInt32BE(*rowID);
    stream.WriteUInt8(static_cast<uint8_t>(cells.size()));
    for (const NetCellUpdate& cell : cells)
        WriteCellUpdate(stream, cell);
    return SendStream(stream, to);
}

bool NetTableClient::RemoveRow(const std::string& table, uint32_t rowID, const SystemAddress& to)
{
    NetBitStream stream;
    stream.WriteUInt8(kNetTableRemoveRow);
    stream.WriteString(Cut(table, kTableNameLimit));
    stream.WriteBit(false);
    stream.WriteUInt32BE(rowID);
    return SendStream(stream, to);
}

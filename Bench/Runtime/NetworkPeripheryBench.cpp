// The legacy network layer's periphery against copying the same bytes: the ICMP checksum over a 64-byte
// echo request and over 64 KB, and the master server's client decoding a host-list reply of 1,000 rows
// (table, row checks, addresses) against a memcpy of the reply's bytes, and against the fair floor of the same
// decode written plainly: the memcpy makes no host records, whose texts the host list must hold.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"
#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/NetTableClient.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/PingTime.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
void BM_IcmpChecksum(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> buffer(bytes, 'X');
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(IcmpChecksum(buffer.data(), buffer.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_IcmpChecksum)->Arg(64)->Arg(65536);

void BM_MemcpyOfTheSameBytes_Floor(benchmark::State& state) { RunMemcpyFloor(state, static_cast<size_t>(state.range(0))); }
BENCHMARK(BM_MemcpyOfTheSameBytes_Floor)->Arg(64)->Arg(65536);

// A reply as the master server sends it: its four columns, the host's eight, the extra text.
std::vector<uint8_t> HostListReply(int rows)
{
    NetTable table;
    const uint8_t types[] = {0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 1};
    for (uint8_t type : types)
        table.columns.push_back(NetTableColumn{"column", type});
    for (int i = 0; i < rows; ++i)
    {
        NetTableRow row;
        row.rowID = static_cast<uint32_t>(i);
        for (uint32_t c = 0; c < 13; ++c)
        {
            NetTableCell cell;
            cell.empty = false;
            if (types[c] == kNetCellNumeric)
                cell.number = c == 10 ? 25000 + i % 1000 : i;
            else if (types[c] == kNetCellString)
                cell.text = "Reef Server number " + std::to_string(i);
            else
            {
                cell.binary.assign(32, 0);
                std::memcpy(cell.binary.data(), "192.168.1.20", 12);
                std::memcpy(cell.binary.data() + 16, "10.0.0.7", 8);
            }
            row.cells.emplace_back(c, cell);
        }
        table.rows.push_back(row);
    }
    NetBitStream stream;
    stream.WriteUInt8(kNetTableReply);
    WriteTable(stream, table);
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

void BM_DecodeHostListOf1000Rows(benchmark::State& state)
{
    static const bool started = [] {
        StartEngineForTests();
        return true;
    }();
    (void)started;
    MasterServerInterface* master = static_cast<MasterServerInterface*>(
        Object::CreateObjectByClassID(MasterServerInterface::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kMasterServerInterface, master);
    NetPacket packet;
    packet.systemAddress = master->GetMasterAddress();
    packet.bytes = HostListReply(1000);
    for (auto _ : state)
    {
        master->HandlePacket(packet);
        benchmark::DoNotOptimize(master->GetHostList().data());
    }
    if (master->GetHostList().size() != 1000)
        state.SkipWithError("the reply did not decode to 1,000 hosts");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packet.bytes.size()));
    SetGlobalManager(kMasterServerInterface, nullptr);
    DeleteObjectImmediately(master);
}
BENCHMARK(BM_DecodeHostListOf1000Rows);

void BM_MemcpyOfTheReply_Floor(benchmark::State& state) { RunMemcpyFloor(state, HostListReply(1000).size()); }
BENCHMARK(BM_MemcpyOfTheReply_Floor);

// The reply read with every bound checked, a bit at a time where a cell's empty flag leaves the bytes unaligned.
class PlainBitReader
{
public:
    explicit PlainBitReader(const std::vector<uint8_t>& bytes) : m_Data(bytes.data()), m_Bits(bytes.size() * 8) {}
    bool Has(size_t bits) const { return m_Bits - m_At >= bits; }
    bool Bit()
    {
        const bool bit = (m_Data[m_At / 8] & (0x80u >> (m_At % 8))) != 0;
        ++m_At;
        return bit;
    }
    uint8_t Byte()
    {
        const size_t index = m_At / 8;
        const uint32_t shift = uint32_t(m_At % 8);
        m_At += 8;
        return shift == 0 ? m_Data[index] : uint8_t((m_Data[index] << shift) | (m_Data[index + 1] >> (8 - shift)));
    }
    uint64_t BigEndian(int bytes)
    {
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | Byte();
        return value;
    }
    void Text(std::string& text, size_t length)
    {
        text.resize(length);
        for (size_t i = 0; i < length; ++i)
            text[i] = char(Byte());
    }
    void Align() { m_At = (m_At + 7) / 8 * 8; }

private:
    const uint8_t* m_Data;
    size_t m_Bits, m_At = 0;
};

bool PlainHostListDecode(const std::vector<uint8_t>& reply, const std::string& gameType, std::vector<HostRecord>& hosts)
{
    hosts.clear();
    PlainBitReader in(reply);
    in.BigEndian(1);
    if (!in.Has(32))
        return false;
    std::vector<uint8_t> types(in.BigEndian(4));
    std::string name;
    for (uint8_t& type : types)
    {
        if (!in.Has(16))
            return false;
        const size_t length = in.BigEndian(2);
        if (!in.Has(length * 8 + 8))
            return false;
        in.Text(name, length);
        type = in.Byte();
    }
    if (!in.Has(32))
        return false;
    const size_t rows = in.BigEndian(4);
    hosts.reserve(rows);
    std::string text;
    uint8_t address[32];
    for (size_t r = 0; r < rows; ++r)
    {
        if (!in.Has(64))
            return false;
        in.BigEndian(4);
        const size_t cells = in.BigEndian(4);
        HostRecord host;
        host.gameType = gameType;
        for (size_t c = 0; c < cells; ++c)
        {
            if (!in.Has(33))
                return false;
            const size_t column = in.BigEndian(4);
            if (column >= types.size())
                return false;
            if (in.Bit())
                continue;
            double number = 0.0;
            switch (types[column])
            {
            case kNetCellNumeric:
            {
                if (!in.Has(64))
                    return false;
                const uint64_t bits = in.BigEndian(8);
                std::memcpy(&number, &bits, sizeof(number));
                break;
            }
            case kNetCellString:
            {
                if (!in.Has(16))
                    return false;
                const size_t length = in.BigEndian(2);
                if (!in.Has(length * 8))
                    return false;
                in.Text(column == 5 ? host.gameName : column == 11 ? host.comment : column == 12 ? host.guid : text, length);
                break;
            }
            default:
            {
                if (!in.Has(32))
                    return false;
                const size_t length = in.BigEndian(4);
                in.Align();
                if (length > sizeof(address) || !in.Has(length * 8))
                    return false;
                for (size_t i = 0; i < length; ++i)
                    address[i] = in.Byte();
                for (size_t slot = 0; slot < length && address[slot] != 0; slot += 16)
                    host.ip.emplace_back(reinterpret_cast<const char*>(address + slot),
                                         strnlen(reinterpret_cast<const char*>(address + slot), 16));
                break;
            }
            }
            if (column == 4)
                host.useNat = int32_t(number);
            else if (column == 6)
                host.connectedPlayers = int32_t(number);
            else if (column == 7)
                host.playerLimit = int32_t(number);
            else if (column == 8)
                host.passwordProtected = number != 0.0;
            else if (column == 10)
                host.port = int32_t(number);
        }
        hosts.push_back(std::move(host));
    }
    return true;
}

void BM_PlainDecodeOfTheReplyToHostRecords_FairFloor(benchmark::State& state)
{
    const std::vector<uint8_t> reply = HostListReply(1000);
    std::vector<HostRecord> hosts;
    const std::string gameType = "ReefShooter";
    for (auto _ : state)
    {
        PlainHostListDecode(reply, gameType, hosts);
        benchmark::DoNotOptimize(hosts.data());
    }
    if (hosts.size() != 1000 || hosts[999].port != 25999 || hosts[3].ip.size() != 2)
        state.SkipWithError("the plain decode did not find 1,000 hosts");
}
BENCHMARK(BM_PlainDecodeOfTheReplyToHostRecords_FairFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();

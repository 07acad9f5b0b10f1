// The legacy network layer's periphery against copying the same bytes: the ICMP checksum over a 64-byte
// echo request and over 64 KB, and the master server's client decoding a host-list reply of 1,000 rows
// (table, row checks, addresses) against a memcpy of the reply's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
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
} // namespace

ORVEL_BENCHMARK_MAIN();

// Reading primitives through the binary read transfer against a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

namespace
{
const size_t kCount = 1 << 20; // 1 M primitives

const std::vector<UInt8>& SourceBytes()
{
    static std::vector<UInt8> bytes = [] {
        std::vector<UInt8> b(kCount * sizeof(SInt32));
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<UInt8>(i * 31);
        return b;
    }();
    return bytes;
}

// The floor: the same bytes copied in one go.
void Memcpy(benchmark::State& state)
{
    const std::vector<UInt8>& bytes = SourceBytes();
    std::vector<SInt32> values(kCount);
    for (auto _ : state)
    {
        memcpy(values.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// One field at a time, as a class's transfer routine reads them.
void ReadFields(benchmark::State& state, CacheReaderBase& source)
{
    std::vector<SInt32> values(kCount);
    for (auto _ : state)
    {
        BinaryReadTransfer transfer;
        transfer.GetCacheReader().InitRead(source, 0, source.GetSourceLength());
        for (SInt32& value : values)
            transfer.Transfer(value, "value");
        transfer.GetCacheReader().End();
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCount * sizeof(SInt32));
}

void ReadFieldsFromMemoryStream(benchmark::State& state)
{
    MemoryCacheReader source(SourceBytes());
    ReadFields(state, source);
}

void ReadFieldsFromDownloadBlocks(benchmark::State& state)
{
    const std::vector<UInt8>& bytes = SourceBytes();
    std::vector<UInt8*> blocks;
    for (size_t at = 0; at < bytes.size(); at += 102400)
        blocks.push_back(const_cast<UInt8*>(&bytes[at]));
    MemoryCacherReadBlocks source(blocks.data(), bytes.size(), 102400);
    ReadFields(state, source);
}

// The whole run as one array field: a count, then one raw read.
void ReadArrayField(benchmark::State& state)
{
    std::vector<UInt8> bytes(sizeof(SInt32) + SourceBytes().size());
    const SInt32 count = static_cast<SInt32>(kCount);
    memcpy(bytes.data(), &count, sizeof(count));
    memcpy(bytes.data() + sizeof(count), SourceBytes().data(), SourceBytes().size());
    MemoryCacheReader source(bytes);
    std::vector<SInt32> values;
    for (auto _ : state)
    {
        BinaryReadTransfer transfer;
        transfer.GetCacheReader().InitRead(source, 0, bytes.size());
        transfer.Transfer(values, "values");
        transfer.GetCacheReader().End();
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCount * sizeof(SInt32));
}
} // namespace

BENCHMARK(Memcpy);
BENCHMARK(ReadFieldsFromMemoryStream);
BENCHMARK(ReadFieldsFromDownloadBlocks);
BENCHMARK(ReadArrayField);
BENCHMARK_MAIN();

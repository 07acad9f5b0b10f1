// A 32 MiB container's content through the in-memory compressed stream in 128 KiB pieces, beside one pass of
// the LZMA decoder over the same bytes (the floor); the container CRC beside zlib's.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <LzmaDec.h>
#include <zlib.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "Runtime/Streaming/MemoryFileStreams.h"
#include "Runtime/Streaming/WebFileFormat.h"
#include "Tools/WebFileWriter/WebFileWriter.h"

namespace
{
constexpr size_t kContentSize = 32u * 1024 * 1024;
constexpr size_t kPiece = 128u * 1024;

// Text-like content: words from a small vocabulary with random choices, so it compresses about as much as
// serialized data does.
const std::vector<uint8_t>& CompressedRegion()
{
    static const std::vector<uint8_t> region = [] {
        std::mt19937 random(11);
        const char* words[] = {"m_Name ", "Transform ", "0.5 ", "PPtr ", "m_Children ", "Cube ", "\x01\x02\x03\x04 "};
        std::vector<uint8_t> content;
        content.reserve(kContentSize);
        while (content.size() < kContentSize)
        {
            const char* word = words[random() % 7];
            while (*word != 0 && content.size() < kContentSize)
                content.push_back(static_cast<uint8_t>(*word++));
            if (random() % 4 == 0 && content.size() < kContentSize)
                content.push_back(static_cast<uint8_t>(random()));
        }
        return CompressLzmaAlone(content);
    }();
    return region;
}

void* Alloc(void*, size_t size) { return std::malloc(size); }
void Free(void*, void* address) { std::free(address); }
ISzAlloc s_Allocator = {&Alloc, &Free};

void BM_CompressedFileStreamMemory(benchmark::State& state)
{
    const std::vector<uint8_t>& region = CompressedRegion();
    for (auto _ : state)
    {
        CompressedFileStreamMemory stream;
        for (size_t at = 0; at < region.size(); at += kPiece)
            stream.ProcessData(region.data() + at, std::min(kPiece, region.size() - at));
        if (stream.GetProducedSize() != kContentSize)
            state.SkipWithError("the content did not decode whole");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kContentSize);
}
BENCHMARK(BM_CompressedFileStreamMemory)->Unit(benchmark::kMillisecond);

void BM_LzmaDecodeOnePass(benchmark::State& state)
{
    const std::vector<uint8_t>& region = CompressedRegion();
    std::vector<uint8_t> output(kContentSize);
    for (auto _ : state)
    {
        CLzmaDec decoder;
        LzmaDec_Construct(&decoder);
        LzmaDec_Allocate(&decoder, region.data(), LZMA_PROPS_SIZE, &s_Allocator);
        LzmaDec_Init(&decoder);
        SizeT outSize = output.size();
        SizeT inSize = region.size() - 13;
        ELzmaStatus status;
        LzmaDec_DecodeToBuf(&decoder, output.data(), &outSize, region.data() + 13, &inSize, LZMA_FINISH_END, &status);
        LzmaDec_Free(&decoder, &s_Allocator);
        if (outSize != kContentSize)
            state.SkipWithError("the content did not decode whole");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kContentSize);
}
BENCHMARK(BM_LzmaDecodeOnePass)->Unit(benchmark::kMillisecond);

const std::vector<uint8_t>& RandomMegabyte()
{
    static const std::vector<uint8_t> bytes = [] {
        std::mt19937 random(3);
        std::vector<uint8_t> b(1u << 20);
        for (uint8_t& v : b)
            v = static_cast<uint8_t>(random());
        return b;
    }();
    return bytes;
}

void BM_Crc32Update(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = RandomMegabyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32Update(0xFFFFFFFFu, bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Crc32Update);

void BM_ZlibCrc32(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = RandomMegabyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ZlibCrc32);
} // namespace

ORVEL_BENCHMARK_MAIN();

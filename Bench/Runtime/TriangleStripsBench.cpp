// Expanding a strip into a triangle list beside a plain copy of the same number of bytes (the memory floor),
// so the ratio between the two is what to read.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Geometry/TriangleStrips.h"

namespace
{
const int kStripIndices = 65536;

// A long strip over a grid of rows, with degenerate joins between rows as terrain draws them.
std::vector<uint16_t> MakeStrip()
{
    std::vector<uint16_t> strip;
    strip.reserve(kStripIndices);
    uint16_t base = 0;
    while (strip.size() < kStripIndices)
    {
        for (uint16_t x = 0; x < 64 && strip.size() + 2 <= kStripIndices; ++x)
        {
            strip.push_back(uint16_t(base + x));
            strip.push_back(uint16_t(base + x + 65));
        }
        if (strip.size() + 2 <= kStripIndices)
        {
            strip.push_back(strip.back());
            strip.push_back(uint16_t(base + 65));
        }
        base = uint16_t(base + 65);
    }
    strip.resize(kStripIndices);
    return strip;
}

void StripsToTrianglesExpand(benchmark::State& state)
{
    const std::vector<uint16_t> strip = MakeStrip();
    std::vector<uint16_t> list(size_t(CountTrianglesInStrip(strip.data(), kStripIndices)) * 3);
    for (auto _ : state)
    {
        StripsToTriangles(strip.data(), kStripIndices, list.data());
        benchmark::DoNotOptimize(list.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(list.size() * sizeof(uint16_t)));
}
BENCHMARK(StripsToTrianglesExpand);

// The same output bytes written by a plain copy.
void StripsToTrianglesCopyFloor(benchmark::State& state)
{
    const std::vector<uint16_t> strip = MakeStrip();
    const size_t bytes = size_t(CountTrianglesInStrip(strip.data(), kStripIndices)) * 3 * sizeof(uint16_t);
    std::vector<uint8_t> source(bytes, 1), target(bytes);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(StripsToTrianglesCopyFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();

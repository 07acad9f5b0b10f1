// Expanding a strip into a triangle list beside a plain copy of the same number of bytes (the memory floor),
// so the ratio between the two is what to read. Then the strip builder on a 65 x 65 grid patch, and the sort of
// its edge keys it runs on: the radix sort's three passes beside std::stable_sort of the same keys (its gain).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"
#include "Runtime/Geometry/TriangleStrips.h"
#include "Runtime/Meshes/RadixSort32.h"
#include "Runtime/Meshes/TriStripBuilder.h"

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
    RunMemcpyFloor(state, size_t(CountTrianglesInStrip(strip.data(), kStripIndices)) * 3 * sizeof(uint16_t));
}
BENCHMARK(StripsToTrianglesCopyFloor);

// The triangles of a 65 x 65 vertex grid patch (64 x 64 quads, two triangles each).
std::vector<uint16_t> GridPatchTriangles()
{
    std::vector<uint16_t> indices;
    for (uint16_t y = 0; y < 64; ++y)
        for (uint16_t x = 0; x < 64; ++x)
        {
            const uint16_t a = uint16_t(y * 65 + x), b = uint16_t(a + 1), c = uint16_t(a + 65), d = uint16_t(c + 1);
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    return indices;
}

// The builder's edge keys: per triangle edge its smaller and larger vertex and its triangle.
struct EdgeKeys
{
    std::vector<uint32_t> smaller, larger, owner;
};
EdgeKeys GridPatchEdgeKeys()
{
    const std::vector<uint16_t> indices = GridPatchTriangles();
    EdgeKeys keys;
    for (size_t t = 0; t < indices.size() / 3; ++t)
    {
        const uint32_t v[3] = {indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]};
        const uint32_t pairs[3][2] = {{v[0], v[1]}, {v[0], v[2]}, {v[1], v[2]}};
        for (const auto& pair : pairs)
        {
            keys.smaller.push_back(std::min(pair[0], pair[1]));
            keys.larger.push_back(std::max(pair[0], pair[1]));
            keys.owner.push_back(uint32_t(t));
        }
    }
    return keys;
}

void TriStripBuilderGridPatch(benchmark::State& state)
{
    const std::vector<uint16_t> indices = GridPatchTriangles();
    TriStripBuilder builder;
    for (auto _ : state)
    {
        TriStripResult result;
        const bool built = builder.Init(uint32_t(indices.size() / 3), indices.data(), nullptr) && builder.Compute(result);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(result.indices);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(indices.size() / 3));
}
BENCHMARK(TriStripBuilderGridPatch);

// The three stable radix passes the builder sorts its edges with (owner, then smaller, then larger vertex), from a
// fresh sorter each time as the builder makes one.
void TriStripEdgeKeysRadixSort(benchmark::State& state)
{
    const EdgeKeys keys = GridPatchEdgeKeys();
    const uint32_t count = uint32_t(keys.owner.size());
    for (auto _ : state)
    {
        RadixSort32 sorter;
        sorter.Sort(keys.owner.data(), count, false);
        sorter.Sort(keys.smaller.data(), count, false);
        benchmark::DoNotOptimize(sorter.Sort(keys.larger.data(), count, false));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(TriStripEdgeKeysRadixSort);

// The same order through std::stable_sort of the edge numbers by (larger, smaller, owner).
void TriStripEdgeKeysStableSort(benchmark::State& state)
{
    const EdgeKeys keys = GridPatchEdgeKeys();
    std::vector<uint32_t> order(keys.owner.size());
    for (auto _ : state)
    {
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&keys](uint32_t a, uint32_t b) {
            if (keys.larger[a] != keys.larger[b])
                return keys.larger[a] < keys.larger[b];
            if (keys.smaller[a] != keys.smaller[b])
                return keys.smaller[a] < keys.smaller[b];
            return keys.owner[a] < keys.owner[b];
        });
        benchmark::DoNotOptimize(order.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(order.size()));
}
BENCHMARK(TriStripEdgeKeysStableSort);
} // namespace

ORVEL_BENCHMARK_MAIN();

// Sorting the pass keys of 5,000 queue entries with the forward and vertex-lit orders, against the floor of
// std::sort over 5,000 plain 64-bit keys: through the comparators (the orders' reference), and as the loops sort
// them (each key's order packed into integers once, then sorted on the bits that differ).
#include <algorithm>
#include <random>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Rendering/ForwardSortKeys.h"
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Rendering/VertexLitSortKeys.h"

namespace
{
constexpr int kEntryCount = 5000;

struct Queue
{
    std::vector<QueueEntry> entries;
    std::vector<PassKey> keys;
    std::vector<uint64_t> plain;
};

// Entries spread over a few queues, layers, lightmaps and distances, as a scene of many small renderers gives.
const Queue& TheQueue()
{
    static const Queue queue = [] {
        Queue made;
        std::mt19937 random(11);
        std::uniform_int_distribution<int> small(0, 3);
        std::uniform_real_distribution<float> distance(-10000, 0);
        for (int i = 0; i < kEntryCount; ++i)
        {
            QueueEntry e{};
            e.renderQueue = static_cast<int16_t>(2000 + 50 * small(random));
            e.lightmapIndex = static_cast<uint16_t>(small(random) == 0 ? 255 : small(random));
            e.materialIndex = static_cast<int16_t>(small(random));
            e.sortDistance = distance(random);
            e.sortingOrder = static_cast<int16_t>(small(random) == 0 ? 1 : 0);
            made.entries.push_back(e);
            made.keys.push_back(PassKey{uint32_t(i), PassKey::kFirstPass | uint32_t(small(random) << 8)});
            made.plain.push_back((uint64_t(random()) << 32) | uint64_t(random()));
        }
        return made;
    }();
    return queue;
}

using Less = bool (*)(const QueueEntry*, const PassKey&, const PassKey&);
using MakeKey = void (*)(const QueueEntry&, PassKey, PassSortKey&);

void SortKeys(benchmark::State& state, Less less)
{
    const Queue& queue = TheQueue();
    std::vector<PassKey> keys;
    const QueueEntry* entries = queue.entries.data();
    for (auto _ : state)
    {
        keys = queue.keys;
        std::sort(keys.begin(), keys.end(), [entries, less](const PassKey& a, const PassKey& b) { return less(entries, a, b); });
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntryCount);
}

// The comparators are out of line, so the pointer costs no more than the call the lambda made.
void BM_SortForwardOpaqueKeys(benchmark::State& state) { SortKeys(state, &ForwardOpaqueLess); }
BENCHMARK(BM_SortForwardOpaqueKeys)->Unit(benchmark::kMicrosecond);

void BM_SortForwardTransparentKeys(benchmark::State& state) { SortKeys(state, &ForwardTransparentLess); }
BENCHMARK(BM_SortForwardTransparentKeys)->Unit(benchmark::kMicrosecond);

void BM_SortVertexLitOpaqueKeys(benchmark::State& state) { SortKeys(state, &VertexLitOpaqueLess); }
BENCHMARK(BM_SortVertexLitOpaqueKeys)->Unit(benchmark::kMicrosecond);

// The keys are inline: each loop below makes them in place, as the render loops do.
template <MakeKey make>
void SortPackedKeys(benchmark::State& state)
{
    const Queue& queue = TheQueue();
    std::vector<PassSortKey> packed(queue.keys.size());
    std::vector<PassKey> sorted(queue.keys.size());
    DynamicArray<uint64_t> scratch(kMemTempAlloc);
    for (auto _ : state)
    {
        for (size_t k = 0; k < queue.keys.size(); ++k)
        {
            const PassKey key = queue.keys[k];
            make(queue.entries[key.entryIndex], key, packed[k]);
        }
        SortPassKeys(packed.data(), packed.size(), sorted.data(), scratch);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntryCount);
}

void BM_SortForwardOpaqueKeysPacked(benchmark::State& state) { SortPackedKeys<&MakeForwardOpaqueSortKey>(state); }
BENCHMARK(BM_SortForwardOpaqueKeysPacked)->Unit(benchmark::kMicrosecond);

void BM_SortForwardTransparentKeysPacked(benchmark::State& state) { SortPackedKeys<&MakeForwardTransparentSortKey>(state); }
BENCHMARK(BM_SortForwardTransparentKeysPacked)->Unit(benchmark::kMicrosecond);

void BM_SortVertexLitOpaqueKeysPacked(benchmark::State& state) { SortPackedKeys<&MakeVertexLitOpaqueSortKey>(state); }
BENCHMARK(BM_SortVertexLitOpaqueKeysPacked)->Unit(benchmark::kMicrosecond);

// The floor: the same count of 64-bit keys through std::sort.
void BM_SortPlain64BitKeys(benchmark::State& state)
{
    const Queue& queue = TheQueue();
    std::vector<uint64_t> keys;
    for (auto _ : state)
    {
        keys = queue.plain;
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntryCount);
}
BENCHMARK(BM_SortPlain64BitKeys)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();

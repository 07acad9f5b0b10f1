// The engine's allocators against the system heap, mimalloc and the standard memory resources.
//
// Linking mimalloc puts it in place of malloc for the whole program, so the system heap is
// reached through its own entry points (__libc_malloc, __libc_free).
#include <benchmark/benchmark.h>
#include <mimalloc.h>

#include <cstdint>
#include <memory_resource>
#include <random>
#include <vector>

#include "Runtime/Memory/DynamicHeapAllocator.h"
#include "Runtime/Memory/FixedSizeAllocator.h"
#include "Runtime/Memory/LinearAllocator.h"
#include "Runtime/Memory/StackAllocator.h"
#include "Runtime/Memory/TLSF.h"

extern "C" void* __libc_malloc(size_t size);
extern "C" void __libc_free(void* ptr);

namespace
{
constexpr size_t kMinSize = 16;
constexpr size_t kMaxSize = 4096;
constexpr size_t kTrafficLength = 1 << 16;

// A fixed sequence of (slot, size) pairs: each step frees the block in the slot and puts a new
// block of that size there. Every allocator sees the same sequence.
struct Traffic
{
    Traffic(size_t slots, size_t minSize, size_t maxSize, uint32_t seed)
    {
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<size_t> slot(0, slots - 1);
        std::uniform_int_distribution<size_t> size(minSize, maxSize);
        for (size_t index = 0; index < kTrafficLength; ++index)
            steps.push_back({slot(random), size(random)});
    }
    struct Step
    {
        size_t slot;
        size_t size;
    };
    std::vector<Step> steps;
};

// Holds liveBlocks blocks of random sizes; the timed loop then frees one block and allocates one
// per iteration, in the first trafficSlots slots.
template <typename Allocate, typename Free>
void RunTraffic(benchmark::State& state, size_t liveBlocks, size_t trafficSlots, Allocate allocate, Free release)
{
    const Traffic traffic(trafficSlots < liveBlocks ? trafficSlots : liveBlocks, kMinSize, kMaxSize, 42);
    std::vector<void*> live(liveBlocks);
    std::mt19937_64 random(7);
    for (void*& block : live)
    {
        block = allocate(kMinSize + random() % (kMaxSize - kMinSize + 1));
        static_cast<char*>(block)[0] = 1;
    }
    size_t index = 0;
    for (auto _ : state)
    {
        const Traffic::Step& step = traffic.steps[index];
        index = (index + 1) & (kTrafficLength - 1);
        release(live[step.slot]);
        void* block = allocate(step.size);
        static_cast<char*>(block)[0] = 1;
        live[step.slot] = block;
        benchmark::DoNotOptimize(block);
    }
    for (void* block : live)
        release(block);
    state.SetItemsProcessed(state.iterations());
}

// --- Heap: random 16-4,096-byte traffic over 1,024 live blocks --------------------------------

constexpr size_t kHeapSlots = 1024;
constexpr size_t kFallbackPoolSize = 1024 * 1024;
constexpr size_t kLargePoolSize = 256 * 1024 * 1024;
// Areas of the heap functions must stay below 4 GB.
constexpr size_t kLargestArea = (size_t(1) << 32) - (size_t(1) << 20);

template <typename Allocate, typename Free>
void RunHeapTraffic(benchmark::State& state, Allocate allocate, Free release)
{
    RunTraffic(state, kHeapSlots, kHeapSlots, allocate, release);
}

void BM_Heap_DynamicHeapAllocator(benchmark::State& state)
{
    DynamicHeapAllocator heap(kFallbackPoolSize, 0, true, "bench");
    RunHeapTraffic(
        state, [&](size_t size) { return heap.Allocate(size, 16); }, [&](void* ptr) { heap.Deallocate(ptr); });
}
BENCHMARK(BM_Heap_DynamicHeapAllocator);

void BM_Heap_DynamicHeapAllocatorNoLocking(benchmark::State& state)
{
    DynamicHeapAllocator heap(kFallbackPoolSize, 0, false, "bench");
    RunHeapTraffic(
        state, [&](size_t size) { return heap.Allocate(size, 16); }, [&](void* ptr) { heap.Deallocate(ptr); });
}
BENCHMARK(BM_Heap_DynamicHeapAllocatorNoLocking);

// The heap functions alone in one 16 MB area: the floor of the allocator above, without its pools,
// header and lock.
void BM_Heap_TLSF(benchmark::State& state)
{
    const size_t bytes = 16 * 1024 * 1024;
    void* area = __libc_malloc(bytes);
    tlsf_t heap = area != nullptr ? tlsf_create(area, bytes) : nullptr;
    if (heap != nullptr)
        RunHeapTraffic(
            state, [&](size_t size) { return tlsf_allocate(heap, size); }, [&](void* ptr) { tlsf_release(heap, ptr); });
    else
        state.SkipWithError("no area for the heap");
    __libc_free(area);
}
BENCHMARK(BM_Heap_TLSF);

void BM_Heap_GlibcMalloc(benchmark::State& state) { RunHeapTraffic(state, __libc_malloc, __libc_free); }
BENCHMARK(BM_Heap_GlibcMalloc);

void BM_Heap_Mimalloc(benchmark::State& state) { RunHeapTraffic(state, mi_malloc, mi_free); }
BENCHMARK(BM_Heap_Mimalloc);

// --- Cost against the number of live blocks (1 K to 1 M) ---------------------------------------
// "Hot": the traffic replaces blocks among 1,024 of the live ones, so the figure is the heap's own
// work with everything else held live. "Spread": the traffic runs over every live block, and the
// figure is dominated by cache and page misses, for every allocator alike.

void LiveBlockCounts(benchmark::internal::Benchmark* benchmark)
{
    for (int64_t count = 1024; count <= 1024 * 1024; count *= 4)
        benchmark->Arg(count);
    benchmark->Iterations(1 << 20);
}

template <typename Allocate, typename Free>
void RunLiveBlocks(benchmark::State& state, bool spread, Allocate allocate, Free release)
{
    const size_t liveBlocks = static_cast<size_t>(state.range(0));
    RunTraffic(state, liveBlocks, spread ? liveBlocks : kHeapSlots, allocate, release);
}

// The heap functions alone, in one area big enough for every live block.
void TlsfLiveBlocks(benchmark::State& state, bool spread)
{
    const size_t wanted = static_cast<size_t>(state.range(0)) * (kMaxSize + 64) + (1 << 20);
    const size_t bytes = wanted < kLargestArea ? wanted : kLargestArea;
    void* area = __libc_malloc(bytes);
    tlsf_t heap = area != nullptr ? tlsf_create(area, bytes) : nullptr;
    if (heap != nullptr)
        RunLiveBlocks(
            state, spread, [&](size_t size) { return tlsf_allocate(heap, size); },
            [&](void* ptr) { tlsf_release(heap, ptr); });
    else
        state.SkipWithError("no area for the heap");
    __libc_free(area);
}

void HeapLiveBlocks(benchmark::State& state, bool spread, size_t poolSize)
{
    DynamicHeapAllocator heap(poolSize, 0, true, "bench");
    RunLiveBlocks(
        state, spread, [&](size_t size) { return heap.Allocate(size, 16); }, [&](void* ptr) { heap.Deallocate(ptr); });
}

void BM_LiveBlocksHot_TLSF(benchmark::State& state) { TlsfLiveBlocks(state, false); }
void BM_LiveBlocksHot_DynamicHeapAllocator_256MBPools(benchmark::State& state)
{
    HeapLiveBlocks(state, false, kLargePoolSize);
}
// The fallback heap's own 1 MB pools: the pool lists grow with the live memory.
void BM_LiveBlocksHot_DynamicHeapAllocator_1MBPools(benchmark::State& state)
{
    HeapLiveBlocks(state, false, kFallbackPoolSize);
}
void BM_LiveBlocksHot_GlibcMalloc(benchmark::State& state)
{
    RunLiveBlocks(state, false, __libc_malloc, __libc_free);
}
void BM_LiveBlocksHot_Mimalloc(benchmark::State& state) { RunLiveBlocks(state, false, mi_malloc, mi_free); }
void BM_LiveBlocksSpread_TLSF(benchmark::State& state) { TlsfLiveBlocks(state, true); }
void BM_LiveBlocksSpread_DynamicHeapAllocator_256MBPools(benchmark::State& state)
{
    HeapLiveBlocks(state, true, kLargePoolSize);
}
void BM_LiveBlocksSpread_GlibcMalloc(benchmark::State& state)
{
    RunLiveBlocks(state, true, __libc_malloc, __libc_free);
}
void BM_LiveBlocksSpread_Mimalloc(benchmark::State& state) { RunLiveBlocks(state, true, mi_malloc, mi_free); }

BENCHMARK(BM_LiveBlocksHot_TLSF)->Apply(LiveBlockCounts);
BENCHMARK(BM_LiveBlocksHot_DynamicHeapAllocator_256MBPools)->Apply(LiveBlockCounts);
BENCHMARK(BM_LiveBlocksHot_DynamicHeapAllocator_1MBPools)->Apply(LiveBlockCounts);
BENCHMARK(BM_LiveBlocksHot_GlibcMalloc)->Apply(LiveBlockCounts);
BENCHMARK(BM_LiveBlocksHot_Mimalloc)->Apply(LiveBlockCounts);
BENCHMARK(BM_LiveBlocksSpread_TLSF)->Apply(LiveBlockCounts);
BENCHMARK(BM_LiveBlocksSpread_DynamicHeapAllocator_256MBPools)->Apply(LiveBlockCounts);
BENCHMARK(BM_LiveBlocksSpread_GlibcMalloc)->Apply(LiveBlockCounts);
BENCHMARK(BM_LiveBlocksSpread_Mimalloc)->Apply(LiveBlockCounts);

// --- Stack: per-call scratch, 16 blocks of 16-256 bytes taken and released --------------------

constexpr int kScratchBlocks = 16;

std::vector<size_t> ScratchSizes()
{
    std::mt19937 random(3);
    std::vector<size_t> sizes(kScratchBlocks);
    for (size_t& size : sizes)
        size = 16 + random() % 241;
    return sizes;
}

// Each iteration takes the 16 blocks, then hands all of them back at once.
template <typename Allocate, typename ReleaseAll>
void RunScratch(benchmark::State& state, Allocate allocate, ReleaseAll releaseAll)
{
    const std::vector<size_t> sizes = ScratchSizes();
    void* blocks[kScratchBlocks];
    for (auto _ : state)
    {
        for (int index = 0; index < kScratchBlocks; ++index)
            blocks[index] = allocate(sizes[index]);
        benchmark::DoNotOptimize(blocks);
        releaseAll(blocks);
    }
    state.SetItemsProcessed(state.iterations() * kScratchBlocks);
}

void BM_Scratch_StackAllocator(benchmark::State& state)
{
    StackAllocator stack(512 * 1024, "bench");
    RunScratch(
        state, [&](size_t size) { return stack.Allocate(size, 16); },
        [&](void** blocks) {
            for (int index = kScratchBlocks - 1; index >= 0; --index)
                stack.Deallocate(blocks[index]);
        });
}
BENCHMARK(BM_Scratch_StackAllocator);

void BM_Scratch_GlibcMalloc(benchmark::State& state)
{
    RunScratch(state, __libc_malloc, [](void** blocks) {
        for (int index = kScratchBlocks - 1; index >= 0; --index)
            __libc_free(blocks[index]);
    });
}
BENCHMARK(BM_Scratch_GlibcMalloc);

void BM_Scratch_MonotonicBufferResource(benchmark::State& state)
{
    std::vector<char> buffer(512 * 1024);
    std::pmr::monotonic_buffer_resource resource(buffer.data(), buffer.size());
    RunScratch(
        state, [&](size_t size) { return resource.allocate(size, 16); }, [&](void**) { resource.release(); });
}
BENCHMARK(BM_Scratch_MonotonicBufferResource);

void BM_Scratch_LinearAllocator(benchmark::State& state)
{
    LinearAllocator linear(512 * 1024, kMemTempAlloc);
    RunScratch(
        state, [&](size_t size) { return linear.Allocate(size, 16); }, [&](void**) { linear.Reset(false); });
}
BENCHMARK(BM_Scratch_LinearAllocator);

// --- Pool: 64-byte objects replaced at random over 4,096 live blocks ---------------------------

constexpr size_t kPoolSlots = 4096;
constexpr size_t kObjectSize = 64;

template <typename Allocate, typename Free>
void RunFixedTraffic(benchmark::State& state, Allocate allocate, Free release)
{
    std::mt19937 random(11);
    std::vector<uint32_t> order(kTrafficLength);
    for (uint32_t& slot : order)
        slot = random() % kPoolSlots;
    std::vector<void*> live(kPoolSlots);
    for (void*& block : live)
        block = allocate();
    size_t index = 0;
    for (auto _ : state)
    {
        const uint32_t slot = order[index];
        index = (index + 1) & (kTrafficLength - 1);
        release(live[slot]);
        live[slot] = allocate();
        static_cast<char*>(live[slot])[0] = 1;
    }
    for (void* block : live)
        release(block);
    state.SetItemsProcessed(state.iterations());
}

void BM_Pool_FixedSizeAllocator(benchmark::State& state)
{
    FixedSizeAllocator pool("bench", kObjectSize, 64 * 1024, kMemPoolAlloc);
    RunFixedTraffic(
        state, [&] { return pool.Allocate(); }, [&](void* ptr) { pool.Deallocate(ptr); });
}
BENCHMARK(BM_Pool_FixedSizeAllocator);

void BM_Pool_UnsynchronizedPoolResource(benchmark::State& state)
{
    std::pmr::unsynchronized_pool_resource pool;
    RunFixedTraffic(
        state, [&] { return pool.allocate(kObjectSize, 16); },
        [&](void* ptr) { pool.deallocate(ptr, kObjectSize, 16); });
}
BENCHMARK(BM_Pool_UnsynchronizedPoolResource);
} // namespace

BENCHMARK_MAIN();

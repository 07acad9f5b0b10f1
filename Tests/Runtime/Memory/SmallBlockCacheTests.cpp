// The per-thread small-block caches in front of the labelled allocators: ownership by granule,
// statistics summed over threads, traffic from many threads across labels, and the caches of
// ending threads going back to their allocators. Address-sanitized builds leave the caches off
// for the leak checker's sake; these tests turn them on in their own process.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "Runtime/Memory/AllocationHeader.h"
#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Memory/OrvelDefaultAllocator.h"
#include "Runtime/Memory/TLSAllocator.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
BaseAllocator* OwnerAllocatorOf(MemLabelId label) { return GetMemoryManager().GetAllocator(label); }

// The allocators whose statistics count their blocks (the new/delete and temporary ones keep none).
const MemLabelId kCountedLabels[] = {kMemDefault, kMemBaseObject, kMemTexture, kMemProfiler, kMemStaticString};

struct Snapshot
{
    uint32_t blocks[5];
    uint64_t bytes[5];
};

Snapshot TakeSnapshot()
{
    Snapshot snapshot;
    for (int i = 0; i < 5; ++i)
    {
        const AllocatorStatistics statistics = OwnerAllocatorOf(kCountedLabels[i])->GetStatistics();
        snapshot.blocks[i] = statistics.allocationCount;
        snapshot.bytes[i] = statistics.usedBytes;
    }
    return snapshot;
}

void ExpectSameUsage(const Snapshot& before, const Snapshot& after)
{
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(after.blocks[i], before.blocks[i]) << GetMemoryLabelName(kCountedLabels[i]);
        EXPECT_EQ(after.bytes[i], before.bytes[i]) << GetMemoryLabelName(kCountedLabels[i]);
    }
}

void Fill(void* block, size_t size, uint8_t seed) { memset(block, seed, size); }

bool HasFill(const void* block, size_t size, uint8_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(block);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != seed)
            return false;
    return true;
}

// Seconds the stress test runs: short for CI, longer on request.
double StressSeconds()
{
    const char* text = getenv("ORVEL_ALLOCATOR_STRESS_SECONDS");
    const double seconds = text != nullptr ? atof(text) : 0.0;
    return seconds > 0.0 ? seconds : 1.5;
}
} // namespace

TEST(SmallBlockCache, AnswersOwnershipAndSizesLikeTheSystemHeapPath)
{
    OrvelDefaultAllocator allocator("TEST_SMALL");
    IphoneNewLabelAllocator newDelete("TEST_SMALL_NEW");
    ASSERT_TRUE(allocator.EnableSmallBlockCache());
    ASSERT_TRUE(newDelete.EnableSmallBlockCache());

    char* block = static_cast<char*>(allocator.Allocate(100, 16));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    EXPECT_EQ(allocator.GetPtrSize(block), 100u);
    EXPECT_EQ(AllocationHeader::GetRawBlock(block), block - 16);
    EXPECT_TRUE(allocator.Contains(block + 15));  // same granule as the start
    EXPECT_FALSE(allocator.Contains(block + 16)); // a later granule of the same block
    EXPECT_FALSE(allocator.TryDeallocate(block + 8)); // not a block's start
    EXPECT_FALSE(newDelete.Contains(block));
    EXPECT_FALSE(newDelete.TryDeallocate(block));
    EXPECT_EQ(allocator.GetAllocationCount(), 1u);
    EXPECT_EQ(allocator.GetUsedBytes(), 100u);

    void* newBlock = newDelete.Allocate(40, 16);
    ASSERT_NE(newBlock, nullptr);
    EXPECT_EQ(newDelete.GetSystemBlockSize(newBlock), 40u);
    EXPECT_FALSE(allocator.Contains(newBlock));

    // Growing within the slot's class keeps the block; beyond it the bytes move.
    Fill(block, 100, 7);
    EXPECT_EQ(allocator.Reallocate(block, 110, 16), block);
    EXPECT_EQ(allocator.GetUsedBytes(), 110u);
    char* moved = static_cast<char*>(allocator.Reallocate(block, 700, 16));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, block);
    EXPECT_TRUE(HasFill(moved, 100, 7));
    EXPECT_FALSE(allocator.Contains(block));
    EXPECT_EQ(allocator.GetAllocationCount(), 1u);
    EXPECT_EQ(allocator.GetUsedBytes(), 700u);

    allocator.Deallocate(moved);
    EXPECT_FALSE(allocator.Contains(moved));
    EXPECT_FALSE(allocator.TryDeallocate(moved)); // a second release finds no live block
    newDelete.Deallocate(newBlock);
    EXPECT_FALSE(newDelete.Contains(newBlock));
    EXPECT_EQ(allocator.GetAllocationCount(), 0u);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 700u);
    EXPECT_GE(allocator.GetReservedBytes(), 64u * 1024); // the spans stay with the allocator
}

// A small block released a second time is logged and left alone; the system heap, which never
// handed it out, is not asked to free it.
TEST(SmallBlockCache, ASecondReleaseIsLoggedAndLeftAlone)
{
    GetMemoryManager().EnableSmallBlockCaches();
    const Snapshot before = TakeSnapshot();
    LogCapture capture;
    void* block = MallocWithLabel(48, 16, kMemDefault, 0, "", __LINE__);
    ASSERT_NE(block, nullptr);
    FreeWithLabel(block, kMemDefault);
    FreeWithLabel(block, kMemNewDelete);
    EXPECT_TRUE(capture.Contains("is not live; it is left alone"));
    ExpectSameUsage(before, TakeSnapshot());
}

// Eight threads allocate, reallocate and release across labels, each release naming a random
// label: every block is found at its owner until its release, its bytes survive, and the counts
// come back exactly.
TEST(SmallBlockCache, EightThreadsAcrossLabelsKeepExactStatistics)
{
    GetMemoryManager().EnableSmallBlockCaches();
    const MemLabelId labels[] = {kMemDefault,  kMemNewDelete,     kMemBaseObject, kMemTexture,
                                 kMemProfiler, kMemStaticString, kMemTempAlloc,  kMemParticles};
    const Snapshot before = TakeSnapshot();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(StressSeconds());
    std::atomic<int> wrongOwners{0};
    std::atomic<int> damagedBlocks{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back([&, t] {
            if (t % 2 == 0)
                InitializeThreadMemory(); // half the threads are engine threads with stacks
            struct Live
            {
                void* block;
                size_t size;
                MemLabelId label;
                uint8_t seed;
            };
            std::vector<Live> live;
            live.reserve(256);
            std::mt19937 random(1234u + static_cast<unsigned>(t));
            auto pickSize = [&] { return random() % 16 == 0 ? 1024 + random() % 8192 : random() % 1025; };
            auto pickLabel = [&] { return labels[random() % 8]; };
            // The owner a block of label must have; the temporary label may overflow to Default.
            auto ownedRightly = [&](const Live& entry) {
                BaseAllocator* owner = GetMemoryManager().FindOwningAllocator(entry.block);
                if (entry.label == kMemTempAlloc)
                    return owner == OwnerAllocatorOf(kMemTempAlloc) || owner == OwnerAllocatorOf(kMemDefault);
                return owner == OwnerAllocatorOf(entry.label);
            };
            auto check = [&](const Live& entry) {
                if (!ownedRightly(entry))
                    wrongOwners.fetch_add(1);
                if (!HasFill(entry.block, std::min<size_t>(entry.size, 64), entry.seed))
                    damagedBlocks.fetch_add(1);
            };
            auto release = [&](size_t index) {
                check(live[index]);
                FreeWithLabel(live[index].block, pickLabel());
                live[index] = live.back();
                live.pop_back();
            };
            for (uint32_t step = 0; (step & 255) != 0 || std::chrono::steady_clock::now() < deadline; ++step)
            {
                const uint32_t action = random() % 8;
                if (live.size() < 256 && (action < 4 || live.empty()))
                {
                    Live entry = {nullptr, pickSize(), pickLabel(), static_cast<uint8_t>(random())};
                    const size_t align = random() % 8 == 0 ? 64 : 16;
                    entry.block = MallocWithLabel(entry.size, align, entry.label, 0, "", __LINE__);
                    ASSERT_NE(entry.block, nullptr);
                    Fill(entry.block, std::min<size_t>(entry.size, 64), entry.seed);
                    live.push_back(entry);
                }
                else if (action < 6)
                {
                    Live& entry = live[random() % live.size()];
                    check(entry);
                    const size_t size = pickSize();
                    const MemLabelId label = pickLabel();
                    void* block = ReallocWithLabel(entry.block, size, 16, label, 0, "", __LINE__);
                    ASSERT_NE(block, nullptr);
                    if (!HasFill(block, std::min<size_t>({entry.size, size, 64}), entry.seed))
                        damagedBlocks.fetch_add(1);
                    entry.label = label; // the temporary label's blocks may also land in Default
                    entry.block = block;
                    entry.size = size;
                    entry.seed = static_cast<uint8_t>(random());
                    Fill(block, std::min<size_t>(size, 64), entry.seed);
                }
                else
                    release(random() % live.size());
            }
            while (!live.empty())
                release(live.size() - 1);
            CleanupThreadMemory();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrongOwners.load(), 0);
    EXPECT_EQ(damagedBlocks.load(), 0);
    ExpectSameUsage(before, TakeSnapshot());
}

// A thousand threads come and go, each leaving its cache full of released blocks and handing
// some blocks to the main thread: the counts come back exactly, and the allocator's spans do not
// grow with the number of threads, because every ending thread's cache goes back.
TEST(SmallBlockCache, EndingThreadsGiveTheirCachedBlocksBack)
{
    GetMemoryManager().EnableSmallBlockCaches();
    const MemLabelId labels[] = {kMemDefault, kMemBaseObject, kMemNewDelete};
    const Snapshot before = TakeSnapshot();
    const uint64_t reservedBefore = OwnerAllocatorOf(kMemDefault)->GetReservedBytes();
    std::mutex handedLock;
    std::vector<std::pair<void*, MemLabelId>> handed;

    const int kThreads = 1000;
    const int kAtOnce = 8;
    for (int first = 0; first < kThreads; first += kAtOnce)
    {
        std::vector<std::thread> threads;
        for (int t = first; t < first + kAtOnce; ++t)
        {
            threads.emplace_back([&, t] {
                const bool engineThread = t % 2 == 0; // clean-up by the engine, or by the thread's end
                if (engineThread)
                    InitializeThreadMemory();
                void* blocks[96];
                for (int i = 0; i < 96; ++i)
                    blocks[i] = MallocWithLabel(16 + (i * 53) % 600, 16, labels[i % 3], 0, "", __LINE__);
                for (int i = 0; i < 80; ++i)
                    FreeWithLabel(blocks[i], labels[i % 3]);
                {
                    std::lock_guard<std::mutex> lock(handedLock);
                    for (int i = 80; i < 96; ++i)
                        handed.emplace_back(blocks[i], labels[i % 3]);
                }
                if (engineThread)
                    CleanupThreadMemory();
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    EXPECT_EQ(handed.size(), size_t(kThreads) * 16);
    for (const auto& entry : handed)
        FreeWithLabel(entry.first, entry.second);
    ExpectSameUsage(before, TakeSnapshot());
    // Without the return each thread would strand about 25 KB of blocks in "ALLOC_DEFAULT" alone.
    EXPECT_LT(OwnerAllocatorOf(kMemDefault)->GetReservedBytes() - reservedBefore, uint64_t(4) << 20);
}

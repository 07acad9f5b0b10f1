#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "Runtime/Memory/AllocationHeader.h"
#include "Runtime/Memory/DynamicHeapAllocator.h"

namespace
{
constexpr size_t kPoolSize = 64 * 1024;

bool IsAligned(const void* ptr, size_t align) { return reinterpret_cast<uintptr_t>(ptr) % align == 0; }
} // namespace

TEST(DynamicHeapAllocator, ARequestOfHalfAPoolGoesThroughTheLargeAllocationList)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    void* large = heap.Allocate(kPoolSize / 2, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heap.GetReservedBytes(), kPoolSize / 2); // no pool, only the large block
    EXPECT_TRUE(heap.Contains(large));
    EXPECT_EQ(heap.GetPtrSize(large), kPoolSize / 2);
    memset(large, 1, kPoolSize / 2);

    // Below half a pool a pool is made; at a quarter or more the older pools are not searched.
    void* pooled = heap.Allocate(kPoolSize / 4, 16);
    EXPECT_EQ(heap.GetReservedBytes(), kPoolSize / 2 + kPoolSize);

    heap.Deallocate(large);
    EXPECT_FALSE(heap.Contains(large));
    EXPECT_EQ(heap.GetReservedBytes(), kPoolSize);
    heap.Deallocate(pooled);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetUsedBytes(), 0u);
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
}

TEST(DynamicHeapAllocator, APoolIsCreatedForTheFirstBlockAndReleasedWithTheLast)
{
    DynamicHeapAllocator heap(kPoolSize, 0, false, "test");
    for (int round = 0; round < 2; ++round)
    {
        void* block = heap.Allocate(100, 16);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(heap.GetReservedBytes(), kPoolSize);
        EXPECT_EQ(heap.GetUsedBytes(), 100u);
        EXPECT_EQ(heap.GetBookkeepingBytes(), 19u);
        EXPECT_TRUE(heap.CheckIntegrity());
        heap.Deallocate(block);
        EXPECT_EQ(heap.GetReservedBytes(), 0u);
        EXPECT_FALSE(heap.Contains(block));
    }
    EXPECT_EQ(heap.GetPeakUsedBytes(), 100u);
}

// Each freed or looked-up block is found among every count of pools, whichever side of each pool it lies;
// addresses outside all pools are not.
TEST(DynamicHeapAllocator, BlocksAreFoundAmongManyPools)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    std::vector<void*> live;
    int outside = 0;
    for (int i = 0; i < 64; ++i)
    {
        live.push_back(heap.Allocate(kPoolSize / 5, 16));
        ASSERT_NE(live.back(), nullptr);
        for (void* block : live)
            ASSERT_TRUE(heap.Contains(block)) << "block of " << live.size();
        EXPECT_FALSE(heap.Contains(&outside));
        EXPECT_FALSE(heap.Contains(reinterpret_cast<void*>(uintptr_t(16))));
        EXPECT_FALSE(heap.Contains(reinterpret_cast<void*>(~uintptr_t(15))));
    }
    EXPECT_GE(heap.GetReservedBytes(), 16 * kPoolSize);
    // Freed in a random order, so pools leave the index from every place in it.
    std::mt19937 random(5);
    std::shuffle(live.begin(), live.end(), random);
    while (!live.empty())
    {
        heap.Deallocate(live.back());
        live.pop_back();
        for (void* block : live)
            ASSERT_TRUE(heap.Contains(block));
    }
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
    EXPECT_TRUE(heap.CheckIntegrity());
}

TEST(DynamicHeapAllocator, AnUnknownPointerIsReportedAndNothingIsFreed)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    void* live = heap.Allocate(64, 16);
    alignas(16) char foreign[64] = {};
    AllocationHeader::Write(foreign, 16, 16);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    heap.Deallocate(foreign + 16);
    const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("Could not find reallocpointer in LargeAllocationlist"), std::string::npos) << output;
    EXPECT_EQ(heap.GetUsedBytes(), 64u);
    EXPECT_EQ(heap.GetAllocationCount(), 1u);
    heap.Deallocate(live);
}

TEST(DynamicHeapAllocator, HonoursAlignmentAndKeepsTheHeader)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    std::vector<void*> blocks;
    for (int align : {16, 32, 64, 256, 4096})
    {
        for (size_t size : {size_t(1), size_t(33), size_t(1000)})
        {
            void* block = heap.Allocate(size, align);
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(IsAligned(block, align)) << align;
            EXPECT_EQ(heap.GetPtrSize(block), size);
            EXPECT_EQ(heap.GetBlockAddress(block), block);
            memset(block, 0xA5, size);
            blocks.push_back(block);
        }
    }
    EXPECT_TRUE(heap.CheckIntegrity());
    for (void* block : blocks)
        heap.Deallocate(block);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

TEST(DynamicHeapAllocator, SizesTheHeaderCannotHoldAnswerNull)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    for (size_t size : {size_t(1) << 31, SIZE_MAX - 8, SIZE_MAX})
        EXPECT_EQ(heap.Allocate(size, 16), nullptr) << size;

    char* block = static_cast<char*>(heap.Allocate(32, 16));
    memset(block, 7, 32);
    EXPECT_EQ(heap.Reallocate(block, SIZE_MAX - 2, 16), nullptr);
    EXPECT_EQ(heap.GetPtrSize(block), 32u); // the old block is untouched
    EXPECT_EQ(block[31], 7);
    heap.Deallocate(block);
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
}

TEST(DynamicHeapAllocator, ReallocateGrowsInPlaceOrMovesKeepingTheData)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    char* block = static_cast<char*>(heap.Allocate(40, 16));
    for (int index = 0; index < 40; ++index)
        block[index] = static_cast<char>(index);

    char* grown = static_cast<char*>(heap.Reallocate(block, 400, 16));
    EXPECT_EQ(grown, block); // the rest of the pool is free behind it
    void* neighbour = heap.Allocate(40, 16);
    char* moved = static_cast<char*>(heap.Reallocate(grown, 8000, 16));
    EXPECT_NE(moved, grown);

    char* realigned = static_cast<char*>(heap.Reallocate(moved, 8000, 256));
    EXPECT_TRUE(IsAligned(realigned, 256));
    char* large = static_cast<char*>(heap.Reallocate(realigned, kPoolSize, 16)); // into the large list
    char* back = static_cast<char*>(heap.Reallocate(large, 20, 64));             // and back into a pool
    for (int index = 0; index < 20; ++index)
        ASSERT_EQ(back[index], static_cast<char>(index));
    EXPECT_EQ(heap.GetPtrSize(back), 20u);
    EXPECT_EQ(heap.GetUsedBytes(), 60u);
    EXPECT_TRUE(heap.CheckIntegrity());
    heap.Deallocate(back);
    heap.Deallocate(neighbour);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

// Freed blocks are kept for reuse, but every answer stays what their release would have given.
TEST(DynamicHeapAllocator, FreedBlocksBehaveAsReleasedForPoolsResizesAndHistograms)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    void* anchor = heap.Allocate(64, 16);
    std::vector<void*> blocks;
    for (int index = 0; index < 40; ++index)
        blocks.push_back(heap.Allocate(1000, 16));
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        heap.Deallocate(*block); // the last ones freed are kept, between the free space and the pool's end
    EXPECT_TRUE(heap.CheckIntegrity());

    // A request only the merged space can serve is served by the pool there is.
    void* wide = heap.Allocate(30000, 16);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(heap.GetReservedBytes(), kPoolSize);
    heap.Deallocate(wide);

    // A block grows in place into a freed neighbour.
    char* block = static_cast<char*>(heap.Allocate(100, 16));
    void* neighbour = heap.Allocate(100, 16);
    heap.Deallocate(neighbour);
    EXPECT_EQ(heap.Reallocate(block, 300, 16), block);
    heap.Deallocate(block);

    // Behind the anchor the pool is one free block again.
    for (void* used : {heap.Allocate(500, 16), heap.Allocate(200, 16)})
        heap.Deallocate(used);
    int free[32];
    heap.GetFreeBlockHistogram(free, 32);
    int freeBlocks = 0;
    for (int count : free)
        freeBlocks += count;
    EXPECT_EQ(freeBlocks, 1);
    EXPECT_TRUE(heap.CheckIntegrity());

    // The pool still goes with its last live block, kept blocks and all.
    for (void* used : {heap.Allocate(700, 16), heap.Allocate(900, 16)})
        heap.Deallocate(used);
    heap.Deallocate(anchor);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
    EXPECT_FALSE(heap.Contains(anchor));
    void* again = heap.Allocate(700, 16); // no block of the pool that went is handed out
    EXPECT_EQ(heap.GetReservedBytes(), kPoolSize);
    EXPECT_TRUE(heap.Contains(again));
    heap.Deallocate(again);
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
}

TEST(DynamicHeapAllocator, CheckIntegrityAnswersFalseForADamagedPool)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    void* first = heap.Allocate(64, 16);
    void* second = heap.Allocate(64, 16);
    EXPECT_TRUE(heap.CheckIntegrity());

    // The heap's size word of the second block sits 8 bytes before its raw start.
    char* sizeWord = static_cast<char*>(AllocationHeader::GetRawBlock(second)) - 8;
    uint64_t saved;
    memcpy(&saved, sizeWord, sizeof(saved));
    const uint64_t damaged = saved | 1; // claims to be free
    memcpy(sizeWord, &damaged, sizeof(damaged));
    EXPECT_FALSE(heap.CheckIntegrity());
    memcpy(sizeWord, &saved, sizeof(saved));
    EXPECT_TRUE(heap.CheckIntegrity());

    heap.Deallocate(first);
    heap.Deallocate(second);
}

TEST(DynamicHeapAllocator, UsedHistogramAddsUpWhileFreeHistogramStartsAfresh)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    void* blocks[3] = {heap.Allocate(100, 16), heap.Allocate(100, 16), heap.Allocate(3000, 16)};
    int used[16] = {};
    heap.GetUsedBlockHistogram(used, 16);
    int usedTotal = 0;
    for (int count : used)
        usedTotal += count;
    EXPECT_EQ(usedTotal, 3);
    heap.GetUsedBlockHistogram(used, 16);
    EXPECT_EQ(used[6] + used[7], 4); // the two 100-byte blocks, twice

    int free1[4];
    int free2[4];
    heap.GetFreeBlockHistogram(free1, 4);
    memset(free2, 0x7F, sizeof(free2));
    heap.GetFreeBlockHistogram(free2, 4);
    EXPECT_EQ(memcmp(free1, free2, sizeof(free1)), 0);
    EXPECT_EQ(free1[3], 1); // the free tail, counted in the last bucket
    for (void* block : blocks)
        heap.Deallocate(block);
}

TEST(DynamicHeapAllocator, ThreadsShareALockingHeap)
{
    DynamicHeapAllocator heap(kPoolSize, 0, true, "test");
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
    {
        threads.emplace_back([&heap, thread] {
            std::mt19937 random(thread);
            std::vector<void*> live;
            for (int step = 0; step < 2000; ++step)
            {
                if (live.empty() || random() % 3 != 0)
                {
                    live.push_back(heap.Allocate(16 + random() % 4080, 16));
                    ASSERT_TRUE(heap.Contains(live.back()));
                }
                else
                {
                    heap.Deallocate(live.back());
                    live.pop_back();
                }
            }
            for (void* block : live)
                heap.Deallocate(block);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(heap.CheckIntegrity());
    EXPECT_EQ(heap.GetAllocationCount(), 0u);
    EXPECT_EQ(heap.GetReservedBytes(), 0u);
}

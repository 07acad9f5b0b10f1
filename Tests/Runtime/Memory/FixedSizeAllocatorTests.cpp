#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/FixedSizeAllocator.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/MemoryManager.h"

TEST(FixedSizeAllocator, RoundsBlockAndChunkSizes)
{
    struct Case
    {
        size_t blockSize;
        size_t chunkSize;
        uint32_t expectedBlock;
        uint32_t expectedChunk;
    };
    const Case cases[] = {
        {3, 64, 8, 64},   // blocks hold at least the free-list link
        {12, 64, 12, 64}, // 5 blocks, 4 bytes left over
        {64, 16, 64, 64}, // a chunk smaller than a block is raised to one block
        {64, 0, 64, 64},
    };
    for (const Case& test : cases)
    {
        FixedSizeAllocator allocator("test", test.blockSize, test.chunkSize, kMemPoolAlloc);
        EXPECT_EQ(allocator.GetBlockSize(), test.expectedBlock);
        EXPECT_EQ(allocator.GetChunkSize(), test.expectedChunk);
        const uint32_t perChunk = test.expectedChunk / test.expectedBlock;
        std::set<char*> handedOut;
        for (uint32_t index = 0; index < perChunk + 1; ++index)
        {
            char* block = static_cast<char*>(allocator.Allocate());
            ASSERT_NE(block, nullptr);
            memset(block, 0xEE, test.expectedBlock);
            EXPECT_TRUE(handedOut.insert(block).second);
        }
        EXPECT_EQ(allocator.GetChunkCount(), 2u);
    }
}

TEST(FixedSizeAllocator, ReusesTheLastReleasedBlockFirst)
{
    FixedSizeAllocator allocator("test", 24, 240, kMemPoolAlloc);
    void* a = allocator.Allocate();
    void* b = allocator.Allocate();
    EXPECT_EQ(static_cast<char*>(b), static_cast<char*>(a) + 24); // carved front to back
    allocator.Deallocate(a);
    allocator.Deallocate(b);
    allocator.Deallocate(nullptr);
    EXPECT_EQ(allocator.Allocate(), b);
    EXPECT_EQ(allocator.Allocate(), a);
    EXPECT_EQ(allocator.GetChunkCount(), 1u);
}

TEST(FixedSizeAllocator, AddsAChunkWhenTheFreeListRunsOut)
{
    FixedSizeAllocator allocator("test", 16, 64, kMemPoolAlloc);
    for (int index = 0; index < 4; ++index)
        allocator.Allocate(16);
    EXPECT_EQ(allocator.GetChunkCount(), 1u);
    allocator.Allocate(16);
    EXPECT_EQ(allocator.GetChunkCount(), 2u);

    allocator.FreeAllChunks();
    EXPECT_EQ(allocator.GetChunkCount(), 0u);
    EXPECT_NE(allocator.Allocate(), nullptr);
    EXPECT_EQ(allocator.GetChunkCount(), 1u);
}

TEST(FixedSizeAllocator, ARequestLargerThanABlockIsRefused)
{
    FixedSizeAllocator allocator("test", 16, 64, kMemPoolAlloc);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(allocator.Allocate(17), nullptr);
    const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("requested larger amount than block size! requested: 17, blocksize: 16"), std::string::npos)
        << output;
    EXPECT_EQ(allocator.GetChunkCount(), 0u);
}

TEST(FixedSizeAllocator, TheRegistryDestroysRegisteredAllocators)
{
    // The allocator behind the PoolAlloc label, found through a probe block: its live-block count shows
    // whether the registry gives back the allocators, their chunks and its own list.
    void* probe = ORVEL_MALLOC(kMemPoolAlloc, 16);
    BaseAllocator* pool = GetMemoryManager().FindOwningAllocator(probe);
    ORVEL_FREE(kMemPoolAlloc, probe);
    ASSERT_NE(pool, nullptr);

    CleanupFixedSizeAllocatorRegistry(); // the test program's own registry, if it has one
    const uint32_t before = pool->GetAllocationCount();
    InitializeFixedSizeAllocatorRegistry();
    for (size_t blockSize : {8, 32, 128})
    {
        FixedSizeAllocator* allocator = ORVEL_NEW(FixedSizeAllocator, kMemPoolAlloc)("test", blockSize, 1024, kMemPoolAlloc);
        allocator->Allocate(); // its chunk goes with it
        RegisterFixedSizeAllocator(allocator);
    }
    // The registry's list, three allocators and their chunks (and the chunk lists) are live.
    EXPECT_GE(pool->GetAllocationCount(), before + 7);
    CleanupFixedSizeAllocatorRegistry();
    EXPECT_EQ(pool->GetAllocationCount(), before);
    CleanupFixedSizeAllocatorRegistry(); // a second clean-up finds nothing to do
    EXPECT_EQ(pool->GetAllocationCount(), before);
    InitializeFixedSizeAllocatorRegistry();
}

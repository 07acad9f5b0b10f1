#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Memory/LinearAllocator.h"

namespace
{
bool IsAlignedTo(const void* ptr, size_t align) { return reinterpret_cast<uintptr_t>(ptr) % align == 0; }
} // namespace

TEST(LinearAllocator, BumpsThroughBlocksAndGivesLargeRequestsTheirOwn)
{
    LinearAllocator allocator(256, kMemPoolAlloc);
    char* first = static_cast<char*>(allocator.Allocate(100, 1));
    char* second = static_cast<char*>(allocator.Allocate(10, 1));
    EXPECT_EQ(second, first + 100);
    char* aligned = static_cast<char*>(allocator.Allocate(8, 16));
    EXPECT_EQ(aligned, first + 112);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);

    char* large = static_cast<char*>(allocator.Allocate(1000, 16));
    memset(large, 1, 1000); // the block is exactly this size: the checker sees any overrun
    EXPECT_EQ(allocator.GetBlockCount(), 2u);
    char* next = static_cast<char*>(allocator.Allocate(10, 1));
    EXPECT_EQ(allocator.GetBlockCount(), 3u);
    memset(next, 2, 10);
}

TEST(LinearAllocator, ResetKeepsTheFirstBlockOrFreesEverything)
{
    LinearAllocator allocator(128, kMemPoolAlloc);
    allocator.Reset(false); // nothing yet
    void* first = allocator.Allocate(100, 16);
    allocator.Allocate(100, 16);
    EXPECT_EQ(allocator.GetBlockCount(), 2u);

    allocator.Reset(false);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
    EXPECT_EQ(allocator.Allocate(100, 16), first);

    allocator.Reset(true);
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    EXPECT_NE(allocator.Allocate(8, 16), nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
}

TEST(LinearAllocator, AnAlignedRequestThatStartsANewBlockIsAlignedInsideIt)
{
    for (size_t align : {16, 64, 256})
    {
        LinearAllocator allocator(64, kMemPoolAlloc);
        allocator.Allocate(60, 1);
        char* block = static_cast<char*>(allocator.Allocate(64, align));
        EXPECT_TRUE(IsAlignedTo(block, align)) << align;
        EXPECT_EQ(allocator.GetBlockCount(), 2u);
        memset(block, 3, 64); // fits inside the new block
    }
}

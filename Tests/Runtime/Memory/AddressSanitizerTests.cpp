#include <gtest/gtest.h>

#include "Runtime/Memory/AddressSanitizer.h"

#if ORVEL_ADDRESS_SANITIZER

#include <cstdint>
#include <vector>

#include "Runtime/Memory/DynamicHeapAllocator.h"
#include "Runtime/Memory/FixedSizeAllocator.h"
#include "Runtime/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Memory/LinearAllocator.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/OrvelDefaultAllocator.h"
#include "Runtime/Memory/StackAllocator.h"

namespace
{
// Blocks are carved from larger system blocks; the report must come from the first byte past the
// request, not from the system block's own redzone further on.
const char* const kOverrunReport = "AddressSanitizer: (use-after-poison|heap-buffer-overflow)";
// A read that starts inside a granule the pool left partly addressable has no kind of its own.
const char* const kPoolOverrunReport = "AddressSanitizer: (use-after-poison|unknown-crash)";

int32_t ReadAt(const void* block, std::ptrdiff_t offset)
{
    return *reinterpret_cast<const volatile int32_t*>(static_cast<const char*>(block) + offset);
}
} // namespace

TEST(AddressSanitizerDeathTest, ReadsJustPastAHeapBlockAreReported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    // Global new: a three-element array read one element past its end.
    std::vector<int32_t> three(3, 7);
    EXPECT_DEATH(ReadAt(three.data(), 3 * sizeof(int32_t)), kOverrunReport);
    EXPECT_EQ(7, ReadAt(three.data(), 2 * sizeof(int32_t))); // the last element itself stays readable

    // The labelled default allocator, through the memory manager.
    void* labelled = ORVEL_MALLOC(kMemDefault, 20);
    EXPECT_DEATH(ReadAt(labelled, 20), kOverrunReport);
    ORVEL_FREE(kMemDefault, labelled);

    // Each system allocator on its own, at an alignment that leaves slack on both sides.
    OrvelDefaultAllocator defaultAllocator("TEST_DEFAULT");
    IphoneNewLabelAllocator newDelete("TEST_NEW");
    for (BaseAllocator* allocator : {static_cast<BaseAllocator*>(&defaultAllocator),
                                     static_cast<BaseAllocator*>(&newDelete)})
    {
        SCOPED_TRACE(allocator->GetName());
        void* block = allocator->Allocate(36, 64);
        ASSERT_NE(nullptr, block);
        EXPECT_DEATH(ReadAt(block, 36), kOverrunReport);
        allocator->Deallocate(block);
    }
    // A read in front of a new/delete block runs into its alignment slack once past the header.
    void* aligned = newDelete.Allocate(16, 64);
    ASSERT_NE(nullptr, aligned);
    EXPECT_DEATH(ReadAt(aligned, -20), kOverrunReport);
    newDelete.Deallocate(aligned);
}

TEST(AddressSanitizerDeathTest, TheStackAllocatorExposesOnlyLiveBlocks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    StackAllocator stack(4096, "TEST_STACK");
    char* first = static_cast<char*>(stack.Allocate(20, 16));
    char* second = static_cast<char*>(stack.Allocate(40, 16));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_DEATH(ReadAt(second, 40), kOverrunReport); // the free space above the top

    // Released out of order, then in place: neither may be read any more; a new block may.
    stack.Deallocate(first);
    EXPECT_DEATH(ReadAt(first, 0), kOverrunReport);
    second = static_cast<char*>(stack.Reallocate(second, 24, 16));
    EXPECT_DEATH(ReadAt(second, 24), kOverrunReport);
    stack.Deallocate(second);
    EXPECT_DEATH(ReadAt(second, 0), kOverrunReport);
    char* again = static_cast<char*>(stack.Allocate(64, 16));
    ASSERT_NE(nullptr, again);
    again[63] = 1;
    EXPECT_EQ(1, again[63]);
    stack.Deallocate(again);
}

TEST(AddressSanitizerDeathTest, PoolsExposeOnlyTheBytesAskedForOfTheirLiveBlocks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    // Equal-sized blocks: the tail past a smaller request, and a block given back, are unaddressable.
    FixedSizeAllocator pool("TEST_POOL", 32, 256, kMemPoolAlloc);
    char* block = static_cast<char*>(pool.Allocate(20));
    char* whole = static_cast<char*>(pool.Allocate());
    char* freed = static_cast<char*>(pool.Allocate());
    ASSERT_TRUE(block != nullptr && whole != nullptr && freed != nullptr);
    block[19] = 3;
    EXPECT_EQ(3, block[19]);
    EXPECT_DEATH(ReadAt(block, 20), kPoolOverrunReport);
    whole[31] = 4;
    EXPECT_EQ(4, whole[31]);
    pool.Deallocate(freed);
    EXPECT_DEATH(ReadAt(freed, 0), kPoolOverrunReport);
    EXPECT_DEATH(ReadAt(freed, 16), kPoolOverrunReport);
    EXPECT_EQ(freed, pool.Allocate()); // handed out again, it is whole again
    freed[31] = 5;
    EXPECT_EQ(5, freed[31]);

    // Bump allocation: the space not handed out yet.
    LinearAllocator linear(1024, kMemTempAlloc);
    char* first = static_cast<char*>(linear.Allocate(20, 16));
    ASSERT_NE(nullptr, first);
    EXPECT_DEATH(ReadAt(first, 20), kPoolOverrunReport);
    linear.Reset(false);
    EXPECT_DEATH(ReadAt(first, 0), kPoolOverrunReport);

    // The segregated-fit heap: the rounding past a request, also after it was resized in place.
    DynamicHeapAllocator heap(64 * 1024, 4096, true, "TEST_HEAP");
    char* pooled = static_cast<char*>(heap.Allocate(20, 16));
    ASSERT_NE(nullptr, pooled);
    pooled[19] = 6;
    EXPECT_DEATH(ReadAt(pooled, 20), kPoolOverrunReport);
    pooled = static_cast<char*>(heap.Reallocate(pooled, 40, 16));
    ASSERT_NE(nullptr, pooled);
    EXPECT_EQ(6, pooled[19]);
    EXPECT_DEATH(ReadAt(pooled, 40), kPoolOverrunReport);
    // A freed block the heap keeps for reuse is unaddressable past its first 16 bytes, whole again when reused.
    void* anchor = heap.Allocate(20, 16);
    heap.Deallocate(pooled);
    EXPECT_DEATH(ReadAt(pooled, 24), kPoolOverrunReport);
    char* reused = static_cast<char*>(heap.Allocate(40, 16));
    ASSERT_EQ(pooled, reused);
    reused[39] = 7;
    EXPECT_EQ(7, reused[39]);
    heap.Deallocate(reused);
    heap.Deallocate(anchor);
    EXPECT_TRUE(heap.CheckIntegrity());
}

#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Memory/AllocationHeader.h"
#include "Runtime/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Memory/LowLevelAllocator.h"
#include "Runtime/Memory/OrvelDefaultAllocator.h"

namespace
{
void FillSystemBlock(void* block, size_t size, unsigned char seed)
{
    for (size_t i = 0; i < size; ++i)
        static_cast<unsigned char*>(block)[i] = static_cast<unsigned char>(seed + i * 7);
}

bool HasSystemFill(const void* block, size_t size, unsigned char seed)
{
    for (size_t i = 0; i < size; ++i)
        if (static_cast<const unsigned char*>(block)[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    return true;
}

bool IsAlignedAt(const void* ptr, size_t align) { return reinterpret_cast<uintptr_t>(ptr) % align == 0; }
} // namespace

TEST(AllocationHeader, PlacesTheUserPointerAndFindsTheRawBlockAgain)
{
    struct Case
    {
        size_t rawOffset; // from a 128-aligned address
        size_t align;
        uint32_t gap;
    };
    const Case cases[] = {
        {0, 16, 12}, // 16-aligned raw block: the user pointer is raw + 16
        {12, 16, 0}, // raw + 4 is already aligned: no gap word
        {0, 64, 60}, {4, 32, 24}, {8, 128, 116},
    };
    alignas(128) unsigned char buffer[256];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align);
        unsigned char* raw = buffer + c.rawOffset;
        void* user = AllocationHeader::Write(raw, 1234, c.align);
        EXPECT_EQ(static_cast<unsigned char*>(user), raw + 4 + c.gap);
        EXPECT_TRUE(IsAlignedAt(user, c.align));
        EXPECT_EQ(AllocationHeader::GetSize(user), 1234u);
        EXPECT_EQ(AllocationHeader::GetGap(user), c.gap);
        EXPECT_EQ(AllocationHeader::GetRawBlock(user), raw);
    }
    size_t raw = 0;
    EXPECT_FALSE(AllocationHeader::GetRawSize(size_t(1) << 31, 16, &raw)); // sizes must be below 2^31
    EXPECT_FALSE(AllocationHeader::GetRawSize(SIZE_MAX - 4, 16, &raw));    // would wrap
    EXPECT_TRUE(AllocationHeader::GetRawSize((size_t(1) << 31) - 1, 16, &raw));
    EXPECT_EQ(raw, (size_t(1) << 31) - 1 + 15 + 4);
}

TEST(LowLevelAllocator, CallocRefusesProductsThatDoNotFitAndZeroesTheRest)
{
    EXPECT_EQ(LowLevelAllocator::Calloc(0x10000, 0x10001), nullptr); // 32-bit product would wrap to 64 KB
    EXPECT_EQ(LowLevelAllocator::Calloc(size_t(1) << 33, size_t(1) << 33), nullptr);
    EXPECT_EQ(LowLevelAllocator::Malloc(size_t(1) << 32), nullptr);

    unsigned char* block = static_cast<unsigned char*>(LowLevelAllocator::Calloc(16, 4));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LowLevelAllocator::GetSize(block), 64u);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(block[i], 0);
    block = static_cast<unsigned char*>(LowLevelAllocator::Realloc(block, 200));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LowLevelAllocator::GetSize(block), 200u);
    LowLevelAllocator::Free(block);
    LowLevelAllocator::Free(nullptr);
}

TEST(OrvelDefaultAllocator, KeepsStatisticsAndAnswersOwnershipByGranule)
{
    OrvelDefaultAllocator allocator("TEST_DEFAULT");
    void* block = allocator.Allocate(100, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(IsAlignedAt(block, 64));
    EXPECT_EQ(allocator.GetPtrSize(block), 100u);
    EXPECT_EQ(allocator.GetUsedBytes(), 100u);
    EXPECT_EQ(allocator.GetReservedBytes(), 100u + 19u);
    EXPECT_EQ(allocator.GetAllocationCount(), 1u);
    EXPECT_GE(allocator.GetBookkeepingBytes(), 19u);

    const char* bytes = static_cast<const char*>(block);
    EXPECT_TRUE(allocator.Contains(bytes + 15));  // same granule as the start
    EXPECT_FALSE(allocator.Contains(bytes + 16)); // a later granule of the same block
    void* foreign = malloc(64);
    IphoneNewLabelAllocator newDelete("TEST_NEW");
    void* newBlock = newDelete.Allocate(64, 16);
    EXPECT_FALSE(allocator.Contains(foreign));
    EXPECT_FALSE(allocator.Contains(newBlock));
    EXPECT_FALSE(newDelete.Contains(block));
    allocator.Deallocate(foreign); // not its own: logged and left alone
    free(foreign);
    newDelete.Deallocate(newBlock);

    allocator.Deallocate(block);
    EXPECT_FALSE(allocator.Contains(block));
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0u);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 100u);
}

TEST(SystemAllocators, RefuseSizesAndAlignmentsTheyCannotDescribe)
{
    OrvelDefaultAllocator defaultAllocator("TEST_DEFAULT");
    IphoneNewLabelAllocator newDelete("TEST_NEW");
    struct Case
    {
        BaseAllocator* allocator;
        size_t size;
        int align;
    };
    const Case cases[] = {
        {&defaultAllocator, size_t(1) << 31, 16}, {&defaultAllocator, SIZE_MAX, 16},
        {&defaultAllocator, SIZE_MAX - 18, 16},   {&defaultAllocator, 64, 0},
        {&defaultAllocator, 64, -16},             {&defaultAllocator, 64, 0x7FFFFFF0},
        {&newDelete, SIZE_MAX, 16},               {&newDelete, SIZE_MAX - 20, 16},
        {&newDelete, size_t(PTRDIFF_MAX), 16},    {&newDelete, 64, 0x7FFFFFF0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.allocator->GetName());
        SCOPED_TRACE(c.size);
        EXPECT_EQ(c.allocator->Allocate(c.size, c.align), nullptr);
    }
    EXPECT_EQ(defaultAllocator.GetAllocationCount(), 0u);
}

// Both allocators move a block on reallocation; the kept bytes survive any change of size or
// alignment, and a refused reallocation leaves the old block valid.
TEST(SystemAllocators, ReallocationKeepsTheBytesAcrossAlignmentChanges)
{
    OrvelDefaultAllocator defaultAllocator("TEST_DEFAULT");
    IphoneNewLabelAllocator newDelete("TEST_NEW");
    struct Step
    {
        size_t size;
        int align;
    };
    const Step steps[] = {{100, 64}, {200, 16}, {50, 128}, {0, 16}, {300, 48}};
    for (BaseAllocator* allocator : {static_cast<BaseAllocator*>(&defaultAllocator),
                                     static_cast<BaseAllocator*>(&newDelete)})
    {
        SCOPED_TRACE(allocator->GetName());
        void* block = allocator->Allocate(steps[0].size, steps[0].align);
        ASSERT_NE(block, nullptr);
        FillSystemBlock(block, steps[0].size, 3);
        size_t kept = steps[0].size;
        for (const Step& step : steps)
        {
            block = allocator->Reallocate(block, step.size, step.align);
            ASSERT_NE(block, nullptr); // a size of 0 still gives a block
            EXPECT_TRUE(IsAlignedAt(block, static_cast<size_t>(step.align)));
            EXPECT_EQ(allocator->GetPtrSize(block), step.size);
            kept = std::min(kept, step.size);
            EXPECT_TRUE(HasSystemFill(block, kept, 3));
            EXPECT_TRUE(allocator->Contains(block));
        }
        FillSystemBlock(block, 300, 9);
        EXPECT_EQ(allocator->Reallocate(block, SIZE_MAX - 8, 16), nullptr);
        EXPECT_TRUE(allocator->Contains(block));
        EXPECT_TRUE(HasSystemFill(block, 300, 9));
        allocator->Deallocate(block);
    }
    EXPECT_EQ(defaultAllocator.GetAllocationCount(), 0u);
}

TEST(IphoneNewLabelAllocator, AnswersSizesForItsOwnBlocksOnly)
{
    IphoneNewLabelAllocator allocator("TEST_NEW");
    void* block = allocator.Allocate(4, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(allocator.GetPtrSize(block), 4u);
    EXPECT_EQ(allocator.GetSystemBlockSize(block), 4u);
    void* foreign = malloc(32);
    EXPECT_EQ(allocator.GetSystemBlockSize(foreign), 0u);
    EXPECT_EQ(allocator.GetSystemBlockSize(nullptr), 0u);
    EXPECT_EQ(allocator.Reallocate(foreign, 64, 16), nullptr); // not its block: untouched
    free(foreign);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u); // keeps no statistics
    allocator.Deallocate(block);
    EXPECT_FALSE(allocator.Contains(block));
}

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Memory/DynamicHeapAllocator.h"
#include "Runtime/Memory/StackAllocator.h"

namespace
{
// Serves the TempOverflow label for the tests and remembers what it was asked for.
class OverflowHeap : public DynamicHeapAllocator
{
public:
    OverflowHeap() : DynamicHeapAllocator(1024 * 1024, 0, true, "TempOverflow") {}
    void* Allocate(size_t size, int align) override
    {
        lastRequest = size;
        lastAlign = align;
        return DynamicHeapAllocator::Allocate(size, align);
    }
    size_t lastRequest = 0;
    int lastAlign = 0;
};

OverflowHeap* s_Overflow = nullptr;
BaseAllocator* LookupOverflow(MemLabelId label) { return label == kMemTempOverflow ? s_Overflow : nullptr; }

class StackAllocatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Overflow = &m_Overflow;
        m_PreviousLookup = SetStackOverflowLookup(LookupOverflow);
    }
    void TearDown() override
    {
        SetStackOverflowLookup(m_PreviousLookup); // the memory manager's, for the threads' stacks

        s_Overflow = nullptr;
        EXPECT_EQ(m_Overflow.GetAllocationCount(), 0u);
    }
    OverflowHeap m_Overflow;
    LabelAllocatorLookup m_PreviousLookup = nullptr;
};

// The block start, found from a first allocation (16 bytes of header in front of it).
char* BlockStart(StackAllocator& stack)
{
    char* first = static_cast<char*>(stack.Allocate(16, 16));
    stack.Deallocate(first);
    return first - 16;
}

char* RoundUp(char* ptr, size_t align)
{
    return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(ptr) + align - 1) & ~uintptr_t(align - 1));
}
} // namespace

TEST_F(StackAllocatorTest, ReleasingBelowTheTopWaitsForTheTop)
{
    StackAllocator stack(4096, "test");
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(100, 16);
    void* c = stack.Allocate(100, 16);
    EXPECT_EQ(stack.GetUsedBytes(), 300u);
    EXPECT_EQ(stack.GetBookkeepingBytes(), 48u);

    stack.Deallocate(b);
    EXPECT_TRUE(stack.Contains(b)); // its space is still below c
    EXPECT_EQ(stack.GetUsedBytes(), 200u);
    stack.Deallocate(c);
    EXPECT_EQ(stack.Allocate(100, 16), b); // the top went back to a in one step
    EXPECT_EQ(stack.GetAllocationCount(), 2u);
    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetUsedBytes(), 0u);
    EXPECT_EQ(stack.GetPeakUsedBytes(), 300u);
}

TEST_F(StackAllocatorTest, AFullStackOverflowsAndCountsIt)
{
    StackAllocator stack(1024, "test");
    void* inside = stack.Allocate(512, 16);
    char* overflow = static_cast<char*>(stack.Allocate(1000, 8));
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(m_Overflow.Contains(overflow));
    EXPECT_EQ(m_Overflow.lastAlign, 16); // rounded up to 16
    EXPECT_EQ(stack.GetOverflowBytes(), 1000u);
    EXPECT_TRUE(stack.Contains(overflow));
    EXPECT_EQ(stack.GetPtrSize(overflow), 1000u);

    memset(overflow, 3, 1000);
    char* grown = static_cast<char*>(stack.Reallocate(overflow, 3000, 16));
    EXPECT_EQ(grown[999], 3);
    EXPECT_EQ(stack.GetOverflowBytes(), 3000u);
    stack.Deallocate(grown);
    EXPECT_EQ(stack.GetOverflowBytes(), 0u);
    EXPECT_EQ(stack.GetPeakOverflowBytes(), 3000u);
    EXPECT_EQ(m_Overflow.GetUsedBytes(), 0u);
    stack.Deallocate(inside);
}

TEST_F(StackAllocatorTest, SizesOf2GBOrMoreGoToTheOverflowAllocator)
{
    StackAllocator stack(1024, "test");
    for (size_t size : {size_t(1) << 31, (size_t(1) << 32) + 16})
    {
        EXPECT_EQ(stack.Allocate(size, 16), nullptr); // the overflow heap cannot serve it either
        EXPECT_EQ(m_Overflow.lastRequest, size);
        EXPECT_TRUE(stack.IsEmpty());
    }
    void* block = stack.Allocate(16, 16);
    EXPECT_EQ(stack.Reallocate(block, size_t(1) << 31, 16), nullptr);
    EXPECT_EQ(m_Overflow.lastRequest, size_t(1) << 31);
    EXPECT_EQ(stack.GetPtrSize(block), 16u); // still where it was
    stack.Deallocate(block);
}

TEST_F(StackAllocatorTest, WithoutAnOverflowAllocatorAFullStackAnswersNull)
{
    SetStackOverflowLookup(nullptr);
    StackAllocator stack(256, "test");
    EXPECT_EQ(stack.Allocate(1024, 16), nullptr);
    EXPECT_FALSE(stack.Contains(&stack));
}

TEST_F(StackAllocatorTest, TheTopGrowsInPlaceUpToTheBlockEnd)
{
    StackAllocator stack(256, "test");
    char* start = BlockStart(stack);
    char* top = static_cast<char*>(stack.Allocate(16, 16));
    memset(top, 9, 16);
    const size_t toEnd = static_cast<size_t>(start + 256 - top);

    EXPECT_EQ(stack.Reallocate(top, toEnd, 16), top);
    EXPECT_EQ(stack.GetPtrSize(top), toEnd);
    char* moved = static_cast<char*>(stack.Reallocate(top, toEnd + 1, 16));
    EXPECT_NE(moved, top);
    EXPECT_TRUE(m_Overflow.Contains(moved));
    EXPECT_EQ(moved[15], 9);
    EXPECT_TRUE(stack.IsEmpty());
    stack.Deallocate(moved);
}

TEST_F(StackAllocatorTest, ABlockBelowTheTopShrinksInPlace)
{
    StackAllocator stack(4096, "test");
    char* below = static_cast<char*>(stack.Allocate(200, 16));
    void* top = stack.Allocate(50, 16);
    EXPECT_EQ(stack.Reallocate(below, 120, 16), below);
    EXPECT_EQ(stack.GetPtrSize(below), 120u);
    EXPECT_EQ(stack.GetUsedBytes(), 170u);

    char* moved = static_cast<char*>(stack.Reallocate(below, 300, 16)); // growing below the top moves
    EXPECT_NE(moved, below);
    EXPECT_TRUE(stack.Contains(moved));
    stack.Deallocate(moved);
    stack.Deallocate(top);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(StackAllocatorTest, Alignment64PutsTheHeaderInTheLast16BytesOfTheGap)
{
    StackAllocator stack(4096, "test");
    char* start = BlockStart(stack);
    char* first = static_cast<char*>(stack.Allocate(8, 64));
    EXPECT_EQ(first, RoundUp(start, 64) + 64);

    char* second = static_cast<char*>(stack.Allocate(24, 64));
    EXPECT_EQ(second, RoundUp(first + 8, 64) + 64);
    char* previousTop;
    memcpy(&previousTop, second - 16, sizeof(previousTop));
    EXPECT_EQ(previousTop, first);
    uint32_t sizeWord;
    memcpy(&sizeWord, second - 8, sizeof(sizeWord));
    EXPECT_EQ(sizeWord, 24u << 1);

    stack.Deallocate(second);
    stack.Deallocate(first);
}

TEST_F(StackAllocatorTest, FrameMaintenanceGrowsTheBlockAfterAnOverflow)
{
    struct Case
    {
        size_t blockSize;
        size_t overflow;
        size_t grownSize;
    };
    const Case cases[] = {
        {1024, 3000, 4096},                          // doubling
        {1024 * 1024, 1536 * 1024, 3 * 1024 * 1024}, // past 1 MB: 1 MB steps
    };
    for (const Case& test : cases)
    {
        StackAllocator stack(test.blockSize, "test");
        void* held = stack.Allocate(16, 16);
        void* overflow = stack.Allocate(test.overflow, 16);
        stack.FrameMaintenance(false);
        EXPECT_EQ(stack.GetBlockSize(), test.blockSize); // not while blocks are live
        stack.Deallocate(overflow);
        stack.Deallocate(held);

        stack.FrameMaintenance(false);
        EXPECT_EQ(stack.GetBlockSize(), test.grownSize);
        EXPECT_EQ(stack.GetReservedBytes(), test.grownSize);
        EXPECT_EQ(stack.GetPeakOverflowBytes(), 0u);
        void* fits = stack.Allocate(test.overflow, 16);
        EXPECT_FALSE(m_Overflow.Contains(fits));
        stack.Deallocate(fits);
    }
}

// The overflow allocator also serves others; releasing one of their blocks through the stack must
// not wrap the stack's overflow counter, or the block would never grow again.
TEST_F(StackAllocatorTest, ReleasingAForeignOverflowBlockKeepsTheCounterSane)
{
    StackAllocator stack(256, "test");
    void* foreign = m_Overflow.Allocate(100, 16);
    void* overflow = stack.Allocate(300, 16);
    EXPECT_EQ(stack.GetOverflowBytes(), 300u);
    stack.Deallocate(foreign);
    EXPECT_EQ(stack.GetOverflowBytes(), 200u);
    stack.Deallocate(overflow);
    EXPECT_EQ(stack.GetOverflowBytes(), 0u);

    foreign = m_Overflow.Allocate(100, 16);
    void* moved = stack.Reallocate(foreign, 400, 16);
    EXPECT_EQ(stack.GetOverflowBytes(), 400u);
    stack.Deallocate(moved);
    EXPECT_EQ(stack.GetOverflowBytes(), 0u);

    stack.FrameMaintenance(false); // peak 400 on a 256-byte block
    EXPECT_EQ(stack.GetBlockSize(), 1024u);
}

TEST_F(StackAllocatorTest, SetBlockSizeWaitsForAnEmptyStack)
{
    StackAllocator stack(1024, "test");
    void* held = stack.Allocate(16, 16);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    stack.SetBlockSize(4096);
    const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_FALSE(output.empty());
    EXPECT_EQ(stack.GetBlockSize(), 1024u);
    stack.Deallocate(held);

    stack.SetBlockSize(4096);
    EXPECT_EQ(stack.GetBlockSize(), 4096u);
    EXPECT_EQ(stack.GetReservedBytes(), 4096u);
    void* big = stack.Allocate(3000, 16);
    EXPECT_FALSE(m_Overflow.Contains(big));
    stack.Deallocate(big);
}

// The chained block allocator that owns a blob: blocks by default size or reservation, a pointer bump inside
// the current block, no reuse of an earlier block's rest, and one reset for everything.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Animation/Torsade/Allocator.h"
#include "Runtime/Animation/Torsade/ValueArrayConstant.h"

using Torsade::memory::ChainedAllocator;

namespace
{
bool Aligned(const void* pointer, uintptr_t alignment)
{
    return reinterpret_cast<uintptr_t>(pointer) % alignment == 0;
}

TEST(ChainedAllocator, FirstAllocationOpensOneAlignedBlockAndALargeRequestItsOwn)
{
    ChainedAllocator allocator(4096);
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    void* small = allocator.Allocate(10, 16);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
    EXPECT_EQ(small, allocator.GetCurrentBlockData());
    EXPECT_TRUE(Aligned(small, 16));
    void* large = allocator.Allocate(5000, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 2u);
    EXPECT_EQ(allocator.GetBlockCapacity(1), 5000u);
    EXPECT_EQ(large, allocator.GetCurrentBlockData());
}

TEST(ChainedAllocator, RestOfAnEarlierBlockIsNeverReused)
{
    ChainedAllocator allocator(4096);
    allocator.Allocate(4000, 4);
    void* next = allocator.Allocate(200, 4);  // does not fit the 96 bytes left
    EXPECT_EQ(allocator.GetBlockCount(), 2u);
    EXPECT_EQ(next, allocator.GetCurrentBlockData());
    void* tiny = allocator.Allocate(4, 4);
    EXPECT_EQ(static_cast<uint8_t*>(tiny), static_cast<uint8_t*>(next) + 200);
}

TEST(ChainedAllocator, ReserveSizesTheFirstBlockAndCountsAlignmentSpare)
{
    ChainedAllocator allocator(4096);
    allocator.Reserve(0);
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    allocator.Reserve(2000);
    ASSERT_EQ(allocator.GetBlockCount(), 1u);
    EXPECT_EQ(allocator.GetBlockCapacity(0), 2000u);
    EXPECT_EQ(allocator.Allocate(1985, 16), allocator.GetCurrentBlockData());
    EXPECT_EQ(allocator.GetBlockCount(), 1u);

    ChainedAllocator other(4096);
    other.Reserve(2000);
    other.Allocate(1990, 16);
    ASSERT_EQ(other.GetBlockCount(), 2u);
    EXPECT_EQ(other.GetBlockCapacity(1), 4096u);
}

TEST(ChainedAllocator, ResetFreesEveryBlockAndTheNextAllocationStartsAFreshChain)
{
    ChainedAllocator allocator(256);
    allocator.Allocate(100, 4);
    allocator.Allocate(300, 4);
    allocator.Reset();
    EXPECT_EQ(allocator.GetBlockCount(), 0u);
    EXPECT_EQ(allocator.GetCurrentBlockData(), nullptr);
    EXPECT_NE(allocator.Allocate(8, 8), nullptr);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
    EXPECT_EQ(allocator.GetBlockCapacity(0), 256u);
}

TEST(ChainedAllocator, ABlockThatCannotBeObtainedLeavesTheChainAsItWas)
{
    ChainedAllocator allocator(64);
    void* first = allocator.Allocate(16, 16);
    EXPECT_EQ(allocator.Allocate(SIZE_MAX - 8, 16), nullptr);
    allocator.Reserve(SIZE_MAX - 8);
    EXPECT_EQ(allocator.GetBlockCount(), 1u);
    EXPECT_EQ(static_cast<uint8_t*>(allocator.Allocate(16, 16)), static_cast<uint8_t*>(first) + 16);
}

TEST(ChainedAllocator, ValueConstantArraysStartAtTheirDefaults)
{
    ChainedAllocator allocator(4096);
    EXPECT_EQ(Torsade::AllocateArray16(allocator, 0, 4), nullptr);
    Torsade::ValueConstant* values = Torsade::AllocateArray16(allocator, 3, 4);
    ASSERT_NE(values, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(values[i].m_ID, 0u);
        EXPECT_EQ(values[i].m_TypeID, 0u);
        EXPECT_EQ(values[i].m_Type, 10u);
        EXPECT_EQ(values[i].m_Index, 0u);
    }
}
} // namespace

namespace
{
TEST(TorsadeAllocator, HandsOutAlignedBlocksUnderItsLabel)
{
    Torsade::memory::TorsadeAllocator allocator(kMemAnimation);
    EXPECT_EQ(allocator.GetLabel(), kMemAnimation);
    for (size_t alignment : {4u, 16u, 64u})
    {
        void* block = allocator.Allocate(100, alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(Aligned(block, alignment)) << alignment;
        std::memset(block, 0xAB, 100);
        allocator.Deallocate(block);
    }
}
} // namespace

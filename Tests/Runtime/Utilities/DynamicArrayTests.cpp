#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace
{
BaseAllocator* DynamicArrayAllocatorOf(MemLabelId label) { return GetMemoryManager().GetAllocator(label); }

std::vector<int> Contents(const DynamicArray<int>& array) { return std::vector<int>(array.begin(), array.end()); }
} // namespace

TEST(DynamicArray, AppendingDoublesTheCapacityInTheArraysLabel)
{
    struct Case
    {
        MemLabelId label;
        MemLabelId storageLabel; // whose allocator must own the storage
    };
    const Case cases[] = {{kMemDynamicArray, kMemDefault}, {kMemTexture, kMemTexture}, {kMemBaseObject, kMemBaseObject}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(GetMemoryLabelName(c.label));
        DynamicArray<int> array(c.label);
        EXPECT_EQ(array.GetMemoryLabel(), c.label);
        std::vector<size_t> capacities;
        for (int i = 0; i < 9; ++i)
        {
            ASSERT_TRUE(array.PushBack(i));
            capacities.push_back(array.Capacity());
            EXPECT_TRUE(DynamicArrayAllocatorOf(c.storageLabel)->Contains(array.Data()));
        }
        EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
        EXPECT_EQ(Contents(array), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_TRUE(array.OwnsData());
    }
    EXPECT_EQ(DynamicArray<int>().GetMemoryLabel(), kMemDynamicArray);
}

// Storage the array does not own is never freed or resized; growing copies it into an owned block.
TEST(DynamicArray, ExternalStorageIsCopiedOnGrowthAndNeverFreed)
{
    int external[4] = {1, 2, 3, 4};
    struct Case
    {
        const char* name;
        bool (*grow)(DynamicArray<int>&);
        size_t capacity;
        int last;
    };
    const Case cases[] = {
        {"push", [](DynamicArray<int>& a) { return a.PushBack(5); }, 8, 5},
        {"reserve", [](DynamicArray<int>& a) { return a.Reserve(10); }, 10, 4},
        {"resize", [](DynamicArray<int>& a) { return a.ResizeInitialized(6, 9); }, 6, 9},
        {"resize doubling", [](DynamicArray<int>& a) { return a.ResizeInitialized(5, 9, true); }, 8, 9},
        {"insert",
         [](DynamicArray<int>& a) {
             const int more[] = {7, 7, 7, 7, 7};
             return a.Insert(1, more, more + 5);
         },
         9, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicArray<int> array(kMemTexture);
        array.AssignExternal(external, 4);
        EXPECT_FALSE(array.OwnsData());
        EXPECT_EQ(array.Capacity(), 4u);
        EXPECT_EQ(array.Data(), external);
        EXPECT_TRUE(array.Reserve(4)); // already enough: still the external storage
        EXPECT_EQ(array.Data(), external);

        ASSERT_TRUE(c.grow(array));
        EXPECT_TRUE(array.OwnsData());
        EXPECT_NE(array.Data(), external);
        EXPECT_EQ(array.Capacity(), c.capacity);
        EXPECT_TRUE(DynamicArrayAllocatorOf(kMemTexture)->Contains(array.Data()));
        EXPECT_EQ(array[0], 1);
        EXPECT_EQ(array.Back(), c.last);
    }
    EXPECT_EQ(std::vector<int>(external, external + 4), (std::vector<int>{1, 2, 3, 4}));

    // Pointing at external memory gives the array's own block back first; destroying or clearing
    // an array on external memory frees nothing.
    BaseAllocator* gfx = DynamicArrayAllocatorOf(kMemTexture);
    DynamicArray<int> array(kMemTexture);
    array.PushBack(1);
    const uint32_t withBlock = gfx->GetAllocationCount();
    array.AssignExternal(external, 2);
    EXPECT_EQ(gfx->GetAllocationCount(), withBlock - 1);
    array.ShrinkToFit(); // only for owned storage
    EXPECT_EQ(array.Data(), external);
    array.Clear();
    EXPECT_EQ(array.Data(), nullptr);
    EXPECT_EQ(array.Capacity(), 0u);
}

TEST(DynamicArray, CopiesOwnTheirStorageAndMovesTakeIt)
{
    DynamicArray<int> source(kMemBaseObject);
    for (int i = 0; i < 5; ++i)
        source.PushBack(i);
    DynamicArray<int> copy(source);
    EXPECT_EQ(copy.GetMemoryLabel(), kMemBaseObject);
    EXPECT_NE(copy.Data(), source.Data());
    EXPECT_EQ(Contents(copy), Contents(source));

    int external[3] = {9, 8, 7};
    DynamicArray<int> onExternal;
    onExternal.AssignExternal(external, 3);
    DynamicArray<int> copyOfExternal(onExternal);
    EXPECT_TRUE(copyOfExternal.OwnsData());
    EXPECT_EQ(Contents(copyOfExternal), (std::vector<int>{9, 8, 7}));

    DynamicArray<int> assigned(kMemTexture);
    assigned = source;
    EXPECT_EQ(assigned.GetMemoryLabel(), kMemTexture); // assignment keeps the target's label
    EXPECT_TRUE(DynamicArrayAllocatorOf(kMemTexture)->Contains(assigned.Data()));

    const int* storage = source.Data();
    DynamicArray<int> moved(std::move(source));
    EXPECT_EQ(moved.Data(), storage);
    EXPECT_EQ(source.Data(), nullptr);
    EXPECT_EQ(source.Capacity(), 0u);
    copy = std::move(moved);
    EXPECT_EQ(copy.Data(), storage);
    EXPECT_EQ(copy.GetMemoryLabel(), kMemBaseObject);

    BaseAllocator* gameObjects = DynamicArrayAllocatorOf(kMemBaseObject);
    const uint32_t blocks = gameObjects->GetAllocationCount();
    copy.Clear();
    EXPECT_EQ(gameObjects->GetAllocationCount(), blocks - 1);
    EXPECT_EQ(copy.Size(), 0u);
    EXPECT_EQ(copy.Capacity(), 0u);
}

TEST(DynamicArray, EditsKeepTheRestInOrder)
{
    DynamicArray<int> array;
    const int values[] = {1, 2, 3, 4};
    ASSERT_TRUE(array.Assign(values, values + 4));
    ASSERT_TRUE(array.Insert(2, values, values + 2)); // grows to max(2 x 4, 6)
    EXPECT_EQ(Contents(array), (std::vector<int>{1, 2, 1, 2, 3, 4}));
    EXPECT_EQ(array.Capacity(), 8u);
    ASSERT_TRUE(array.Insert(6, array.begin(), array.begin() + 3)); // from its own elements
    EXPECT_EQ(Contents(array), (std::vector<int>{1, 2, 1, 2, 3, 4, 1, 2, 1}));
    EXPECT_EQ(array.Capacity(), 16u);
    EXPECT_FALSE(array.Insert(10, values, values + 1)); // past the end
    array.Erase(1, 3);
    EXPECT_EQ(Contents(array), (std::vector<int>{1, 3, 4, 1, 2, 1}));
    array.Erase(4, 100);
    array.Erase(9);
    EXPECT_EQ(Contents(array), (std::vector<int>{1, 3, 4, 1}));
    ASSERT_TRUE(array.Assign(array.begin() + 1, array.end())); // from its own elements
    EXPECT_EQ(Contents(array), (std::vector<int>{3, 4, 1}));

    DynamicArray<int> single;
    single.PushBack(7);
    ASSERT_TRUE(single.PushBack(single[0])); // the value lives in storage that growing moves
    EXPECT_EQ(Contents(single), (std::vector<int>{7, 7}));
    ASSERT_NE(single.EmplaceBack(8), nullptr);
    single.PopBack();
    ASSERT_TRUE(single.ResizeInitialized(4, 5));
    EXPECT_EQ(Contents(single), (std::vector<int>{7, 7, 5, 5}));
    single.ShrinkToFit();
    EXPECT_EQ(single.Capacity(), 4u);
}

TEST(DynamicArray, RefusedGrowthLeavesTheArrayUnchanged)
{
    DynamicArray<uint64_t> array;
    array.PushBack(42);
    const uint64_t* storage = array.Data();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(array.Reserve(SIZE_MAX / 2));
    EXPECT_FALSE(array.Reserve(SIZE_MAX / 8 + 1)); // bytes would wrap to a small size
    EXPECT_FALSE(array.ResizeUninitialized(SIZE_MAX));
    EXPECT_FALSE(array.ResizeInitialized(size_t(1) << 40, 0, true));
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("MemoryLabel: DynamicArray"), std::string::npos);
    EXPECT_EQ(array.Data(), storage);
    EXPECT_EQ(array.Size(), 1u);
    EXPECT_EQ(array.Capacity(), 1u);
    EXPECT_EQ(array[0], 42u);
}

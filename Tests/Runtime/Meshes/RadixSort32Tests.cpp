#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "Runtime/Meshes/ChunkedList32.h"
#include "Runtime/Meshes/RadixSort32.h"

TEST(RadixSort32, SortedKeysGiveIdentityRanks)
{
    const uint32_t keys[] = {1, 2, 2, 300, 70000};
    RadixSort32 sorter;
    const uint32_t* ranks = sorter.Sort(keys, 5, false);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(ranks[i], i);
}

TEST(RadixSort32, SignedKeysPutNegativesFirstAndStayStable)
{
    const int32_t values[] = {5, -1, 3, -70000, 5, 0, -1, 0x7FFFFFFF, int32_t(0x80000000)};
    const uint32_t n = 9;
    std::vector<uint32_t> keys(values, values + n);
    RadixSort32 sorter;
    const uint32_t* ranks = sorter.Sort(keys.data(), n, true);
    std::vector<uint32_t> expected(n);
    std::iota(expected.begin(), expected.end(), 0u);
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return values[a] < values[b]; });
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + n), expected);
}

TEST(RadixSort32, SuccessiveSortsOrderByTheLastKeyFirst)
{
    std::mt19937 random(7);
    const uint32_t n = 2000;
    std::vector<uint32_t> major(n), minor(n);
    for (uint32_t i = 0; i < n; ++i)
    {
        major[i] = random() % 50;
        minor[i] = random();
    }
    RadixSort32 sorter;
    sorter.Sort(minor.data(), n, false);
    const uint32_t* ranks = sorter.Sort(major.data(), n, false);
    for (uint32_t i = 1; i < n; ++i)
    {
        const uint32_t a = ranks[i - 1], b = ranks[i];
        ASSERT_TRUE(major[a] < major[b] || (major[a] == major[b] && minor[a] <= minor[b])) << i;
    }
}

TEST(ChunkedList32, CollapseKeepsOrderAcrossChunks)
{
    ChunkedList32 list;
    EXPECT_EQ(list.Collapse(), nullptr);
    for (uint32_t i = 0; i < 5000; ++i)
        list.Append(i * 3);
    const uint32_t* all = list.Collapse();
    ASSERT_EQ(list.GetCount(), 5000u);
    for (uint32_t i = 0; i < 5000; ++i)
        ASSERT_EQ(all[i], i * 3);
}

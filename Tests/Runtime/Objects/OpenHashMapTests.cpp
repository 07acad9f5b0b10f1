#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "Runtime/Objects/OpenHashMap.h"

namespace
{
typedef OpenHashMap<int32_t, void*> IDMap;

void* Value(intptr_t n) { return reinterpret_cast<void*>(n); }

TEST(OpenHashMap, HashIsTheJenkinsIntegerHash)
{
    EXPECT_EQ(HashInstanceID(0), 0x6b4ed927u);
    EXPECT_EQ(HashInstanceID(1), 0xb48681b6u);
    EXPECT_EQ(HashInstanceID(static_cast<uint32_t>(-12)), 0x8a5e3b9bu);
}

TEST(OpenHashMap, GrowsOnTheSeventeenthKeyOfThirtyTwoBuckets)
{
    IDMap map(-1, -2);
    EXPECT_EQ(map.bucket_count(), 32u);
    for (int32_t key = 0; key < 16; key++)
        EXPECT_TRUE(map.Insert(key * 2, Value(key + 1)).second);
    EXPECT_EQ(map.bucket_count(), 32u);
    map.Insert(100, Value(100));
    EXPECT_EQ(map.bucket_count(), 64u);
    for (int32_t key = 0; key < 16; key++)
        EXPECT_EQ(map.Find(key * 2)->value, Value(key + 1));
    EXPECT_EQ(map.size(), 17u);
}

TEST(OpenHashMap, FirstInsertWinsAndReservedKeysAreRefused)
{
    IDMap map(-1, -2);
    EXPECT_TRUE(map.Insert(10, Value(1)).second);
    auto again = map.Insert(10, Value(2));
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->value, Value(1));
    EXPECT_FALSE(map.Insert(-1, Value(3)).second);
    EXPECT_FALSE(map.Insert(-2, Value(3)).second);
    EXPECT_TRUE(map.Find(-1) == map.end());
    EXPECT_TRUE(map.Find(-2) == map.end());
    EXPECT_EQ(map.size(), 1u);
}

TEST(OpenHashMap, ErasedBucketIsReusedByTheNextInsert)
{
    IDMap map(-1, -2);
    for (int32_t key = 2; key <= 20; key += 2)
        map.Insert(key, Value(key));
    const size_t elements = map.element_count();
    EXPECT_TRUE(map.Erase(8));
    EXPECT_FALSE(map.Erase(8));
    EXPECT_EQ(map.deleted_count(), 1u);
    EXPECT_EQ(map.element_count(), elements);
    EXPECT_TRUE(map.Find(8) == map.end());

    map.InsertNoResize(8, Value(80));
    EXPECT_EQ(map.deleted_count(), 0u);
    EXPECT_EQ(map.element_count(), elements);
    EXPECT_EQ(map.Find(8)->value, Value(80));
}

TEST(OpenHashMap, ShrinksOnTheInsertAfterErasingBelowAFifth)
{
    IDMap map(-1, -2, 0x20000);
    EXPECT_EQ(map.bucket_count(), 131072u);
    for (int32_t key = 1; key <= 1000; key++)
        map.Insert(key * 2, Value(key));
    EXPECT_EQ(map.bucket_count(), 131072u); // no shrink without an erase
    map.Erase(2);
    EXPECT_EQ(map.bucket_count(), 131072u); // the shrink waits for the next insertion
    map.Insert(5000, Value(5000));
    EXPECT_EQ(map.bucket_count(), 4096u);   // halved while 1000 live stay below a fifth
    EXPECT_EQ(map.size(), 1000u);
    EXPECT_EQ(map.deleted_count(), 0u);
    for (int32_t key = 2; key <= 1000; key++)
        ASSERT_EQ(map.Find(key * 2)->value, Value(key));
}

TEST(OpenHashMap, IterationVisitsLiveEntriesOnly)
{
    IDMap map(-1, -2);
    std::set<int32_t> expected;
    for (int32_t key = -40; key <= 40; key += 4)
    {
        if (key == -1 || key == -2)
            continue;
        map.Insert(key, Value(1));
        expected.insert(key);
    }
    map.Erase(0);
    expected.erase(0);
    std::set<int32_t> seen;
    for (IDMap::Bucket& bucket : map)
        seen.insert(bucket.key);
    EXPECT_EQ(seen, expected);

    map.ClearToMinimum();
    EXPECT_EQ(map.bucket_count(), 32u);
    EXPECT_TRUE(map.begin() == map.end());
}

TEST(OpenHashMap, WideKeysHashTheLowBitsAndCompareAllOfThem)
{
    OpenHashMap<int64_t, void*> map(-1, -2);
    const int64_t low = 42;
    const int64_t high = (int64_t(1) << 40) | 42; // same low 32 bits, same first bucket
    map.Insert(low, Value(1));
    map.Insert(high, Value(2));
    EXPECT_EQ(map.Find(low)->value, Value(1));
    EXPECT_EQ(map.Find(high)->value, Value(2));
    EXPECT_TRUE(map.Find(int64_t(1) << 41 | 42) == map.end());
}
} // namespace

// The collision plane cache: cells and direction codes, overwrite, growth and the saturated keys.
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Utilities/CollisionPlaneCache.h"

namespace
{
const float kCell = 2.0F;
const Vector3f kDown(0.1F, -1.0F, 0.2F);
} // namespace

TEST(CollisionPlaneCacheTests, CellsAndDirectionsShareOrSeparateEntries)
{
    CollisionPlaneCache cache;
    EXPECT_EQ(cache.GetBucketCount(), 32U);
    ASSERT_TRUE(cache.Insert(Vector3f(0.5F, 0.2F, 0.5F), kDown, Plane(0, 1, 0, 3), 7, 8, kCell));

    Plane record;
    int a = 0, b = 0;
    // Same cell (cells are four times taller than wide: y = 3.9 s and 0.1 s share one), same dominant axis
    // and sign.
    ASSERT_TRUE(cache.Find(Vector3f(1.9F, 3.9F * kCell, 0.1F), Vector3f(0.0F, -0.5F, 0.4F), record, a, b, kCell));
    EXPECT_EQ(record.normal, Vector3f(0, 1, 0));
    EXPECT_EQ(record.d, 3.0F);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);

    // The reversed ray, a neighbouring cell in x, and a ray along another axis are separate entries.
    EXPECT_FALSE(cache.Find(Vector3f(0.5F, 0.2F, 0.5F), -kDown, record, a, b, kCell));
    EXPECT_FALSE(cache.Find(Vector3f(1.1F * kCell, 0.2F, 0.5F), kDown, record, a, b, kCell));
    EXPECT_TRUE(cache.Find(Vector3f(0.9F * kCell, 0.2F, 0.5F), kDown, record, a, b, kCell));
    EXPECT_FALSE(cache.Find(Vector3f(0.5F, 0.2F, 0.5F), Vector3f(1, 0, 0), record, a, b, kCell));
    EXPECT_NE(CollisionPlaneCache::ComputeKey(Vector3f(0, 0, 0), Vector3f(0, 0, 1), kCell),
              CollisionPlaneCache::ComputeKey(Vector3f(0, 0, 0), Vector3f(0, 0, -1), kCell));
    // A zero direction counts as not greater than 0 along x.
    EXPECT_EQ(CollisionPlaneCache::ComputeKey(Vector3f(0, 0, 0), Vector3f(0, 0, 0), kCell),
              CollisionPlaneCache::ComputeKey(Vector3f(0, 0, 0), Vector3f(-1, 0, 0), kCell));

    // Inserting the same key again keeps one entry with the second record.
    ASSERT_TRUE(cache.Insert(Vector3f(1.0F, 1.0F, 1.0F), kDown, Plane(1, 0, 0, -1), 1, 2, kCell));
    EXPECT_EQ(cache.GetEntryCount(), 1U);
    ASSERT_TRUE(cache.Find(Vector3f(0.5F, 0.2F, 0.5F), kDown, record, a, b, kCell));
    EXPECT_EQ(record.normal, Vector3f(1, 0, 0));
    EXPECT_EQ(a, 1);
}

TEST(CollisionPlaneCacheTests, GrowsPastHalfFullAndKeepsEntries)
{
    CollisionPlaneCache cache;
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(cache.Insert(Vector3f(static_cast<float>(i) * kCell, 0, 0), kDown, Plane(0, 1, 0, static_cast<float>(i)), i, -i, kCell));
    EXPECT_EQ(cache.GetEntryCount(), 16U);
    EXPECT_EQ(cache.GetBucketCount(), 32U);
    ASSERT_TRUE(cache.Insert(Vector3f(16 * kCell, 0, 0), kDown, Plane(0, 1, 0, 16), 16, -16, kCell));
    EXPECT_EQ(cache.GetBucketCount(), 64U);

    for (int i = 17; i < 1000; ++i)
        ASSERT_TRUE(cache.Insert(Vector3f(static_cast<float>(i % 10) * kCell, static_cast<float>(i / 10) * 4 * kCell, 0), kDown,
                                 Plane(0, 1, 0, static_cast<float>(i)), i, -i, kCell));
    EXPECT_EQ(cache.GetEntryCount(), 1000U);
    EXPECT_LE(cache.GetEntryCount() * 2, cache.GetBucketCount());
    for (int i = 0; i < 1000; ++i)
    {
        const Vector3f position = i < 17 ? Vector3f(static_cast<float>(i) * kCell, 0, 0)
                                         : Vector3f(static_cast<float>(i % 10) * kCell, static_cast<float>(i / 10) * 4 * kCell, 0);
        Plane record;
        int a = 0, b = 0;
        ASSERT_TRUE(cache.Find(position, kDown, record, a, b, kCell)) << i;
        EXPECT_EQ(a, i);
        EXPECT_EQ(b, -i);
    }
}

TEST(CollisionPlaneCacheTests, HugeAndNotANumberPositions)
{
    CollisionPlaneCache cache;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 1e30F;
    Plane record;
    int a = 0, b = 0;

    // Far beyond the cell range: saturated cells, still cached.
    ASSERT_TRUE(cache.Insert(Vector3f(-huge, huge, -huge), kDown, Plane(0, 1, 0, 1), 1, 1, kCell));
    EXPECT_TRUE(cache.Find(Vector3f(-huge * 2, huge * 2, -huge), kDown, record, a, b, kCell));
    // Not-a-number coordinates fall in cell 0.
    ASSERT_TRUE(cache.Insert(Vector3f(nan, 0.5F, 0.5F), kDown, Plane(0, 1, 0, 2), 2, 2, kCell));
    EXPECT_TRUE(cache.Find(Vector3f(0.5F, 0.5F, 0.5F), kDown, record, a, b, kCell));
    EXPECT_EQ(a, 2);

    // The key that marks empty buckets (the largest cell, direction code 0) is never stored.
    const Vector3f largest(huge, huge, huge);
    const Vector3f alongX(1, 0, 0);
    EXPECT_EQ(CollisionPlaneCache::ComputeKey(largest, alongX, kCell), CollisionPlaneCache::GetEmptyKey());
    const size_t before = cache.GetEntryCount();
    EXPECT_FALSE(cache.Insert(largest, alongX, Plane(0, 1, 0, 3), 3, 3, kCell));
    EXPECT_EQ(cache.GetEntryCount(), before);
    EXPECT_FALSE(cache.Find(largest, alongX, record, a, b, kCell));
    // The same cell with another direction is an ordinary key.
    EXPECT_TRUE(cache.Insert(largest, -alongX, Plane(0, 1, 0, 4), 4, 4, kCell));
    EXPECT_TRUE(cache.Find(largest, -alongX, record, a, b, kCell));
}

// The Metal device's per-frame buffer rings, the shared index reservation, quad index lists and the primitive
// counts of its draws.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"
#include "Runtime/GfxDevice/Metal/MetalGeometryIndices.h"

namespace
{
TEST(MetalBufferRingTest, OffsetsAdvanceByThePaddedSize)
{
    const int cases[][2] = {{40, 40}, {64, 128}, {100, 164}, {200, 264}, {0, 0}, {128, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(MetalPaddedSize(c[0]), c[1]) << c[0];

    metal::Device device;
    MetalBufferRing ring(device);
    ring.SelectSlot(0, 0);
    ASSERT_TRUE(ring.Reserve(40));
    EXPECT_EQ(ring.GetCapacity(), 40);
    ring.Advance(MetalPaddedSize(40));
    ASSERT_TRUE(ring.Reserve(100));
    EXPECT_EQ(ring.GetCapacity(), 204); // exactly padded(100) after the used 40, in a new buffer
    EXPECT_EQ(ring.GetUsedOffset(), 0);
}

TEST(MetalBufferRingTest, SlotStillInFlightGetsANewBufferEvenWhenLargeEnough)
{
    metal::Device device;
    MetalBufferRing ring(device);
    ring.SelectSlot(0, -1);
    ASSERT_TRUE(ring.Reserve(1000));
    const std::shared_ptr<metal::Buffer> first = ring.GetBuffer();
    ring.SelectSlot(1, -1);
    ring.SelectSlot(2, -1);

    ring.SelectSlot(3, 0); // frame 0 finished: slot 0 is reused
    ASSERT_TRUE(ring.Reserve(500));
    EXPECT_EQ(ring.GetBuffer(), first);

    ring.SelectSlot(6, 2); // frame 3 still on the GPU
    const int made = device.GetBuffersMade();
    ASSERT_TRUE(ring.Reserve(500));
    EXPECT_NE(ring.GetBuffer(), first);
    EXPECT_EQ(device.GetBuffersMade(), made + 1);
    EXPECT_EQ(ring.GetCurrentSlot(), 0);
}

TEST(MetalBufferRingTest, SharedIndicesHoldAtMost64000AndStartWith128KiB)
{
    metal::Device device;
    MetalBufferRing ring(device);
    ring.SelectSlot(0, 0);
    MetalIndexReservation small = ReserveSharedIndices(ring, 6);
    ASSERT_NE(small.indices, nullptr);
    EXPECT_EQ(small.bytes, 12);
    EXPECT_EQ(ring.GetCapacity(), 131072);
    ring.Advance(MetalPaddedSize(small.bytes));

    MetalIndexReservation large = ReserveSharedIndices(ring, 70000);
    ASSERT_NE(large.indices, nullptr);
    EXPECT_EQ(large.bytes, 128000);
    EXPECT_EQ(ReserveSharedIndices(ring, 0).indices, nullptr);
}

TEST(MetalGeometryIndicesTest, PrebuiltQuadListCoversEveryQuadInSixteenBits)
{
    std::vector<uint16_t> prebuilt(12);
    FillMetalQuadIndices(prebuilt.data(), 2);
    EXPECT_EQ(prebuilt, (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));

    std::vector<uint16_t> full(kMetalQuadIndexCount);
    FillMetalQuadIndices(full.data(), kMetalQuadIndexQuads);
    EXPECT_EQ(full.back(), 4 * (kMetalQuadIndexQuads - 1)); // 65516: every index stays in 16 bits
    EXPECT_EQ(ClampMetalDynamicQuads(20000), kMetalQuadIndexQuads);
}

TEST(MetalGeometryIndicesTest, PrimitiveCountsPerKind)
{
    struct Case
    {
        int kind, vertices, indices, dynamicCount, immediateCount;
    };
    const Case cases[] = {
        {0, 9, 12, 4, 3},  {1, 6, 0, 4, 4},    {2, 8, 0, 4, 4},   {3, 6, 7, 5, 3},
        {4, 6, 8, 4, 0},   {5, 6, 5, 5, 0},    {6, 6, 9, 3, 0},   {7, 6, 9, 0, 0},
        {1, 1, 0, 0, 0},   {2, 80000, 0, 2 * kMetalQuadIndexQuads, 2 * kMetalQuadIndexQuads},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MetalDynamicPrimitiveCount(c.kind, c.vertices, c.indices), c.dynamicCount) << c.kind;
        EXPECT_EQ(MetalImmediatePrimitiveCount(c.kind, c.vertices), c.immediateCount) << c.kind;
    }
}
} // namespace

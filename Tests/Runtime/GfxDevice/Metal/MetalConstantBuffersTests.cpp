// The Metal device's constant blocks over the Metal layer's shared buffers: placement, the ring's reuse rule,
// carrying a block forward and binding a stage's region.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalConstantBuffers.h"

namespace
{
const int kSize = MetalConstantBuffers::kBufferSize;

class MetalConstantBuffersTest : public ::testing::Test
{
protected:
    // A block of one vertex region of the given size.
    bool Layout(int bytes)
    {
        m_Constants.StartBlock();
        m_Constants.ReserveSlot(1, bytes);
        return m_Constants.FinishLayout();
    }

    metal::Device m_Device;
    MetalConstantBuffers m_Constants{m_Device};
};

TEST_F(MetalConstantBuffersTest, FirstFrameMakesOneLabelledBufferAndBlocksAlignTo64)
{
    m_Constants.BeginFrame(0);
    EXPECT_EQ(m_Device.GetBuffersMade(), 1);
    ASSERT_TRUE(m_Constants.GetCurrentBuffer());
    EXPECT_EQ(m_Constants.GetCurrentBuffer()->GetLength(), size_t(kSize));
    EXPECT_EQ(m_Constants.GetCurrentBuffer()->GetLabel(), "ConstBuffer_0");

    m_Constants.StartBlock();
    m_Constants.ReserveSlot(1, 100);
    m_Constants.ReserveSlot(2, 20);
    ASSERT_TRUE(m_Constants.FinishLayout());
    EXPECT_EQ(m_Constants.GetSlotOffset(1), 0);
    EXPECT_EQ(m_Constants.GetSlotOffset(2), 100);
    EXPECT_EQ(m_Constants.GetBlockSize(), 128);
    EXPECT_EQ(m_Constants.SlotAddress(2), m_Constants.GetCurrentBuffer()->GetContents() + 100);

    ASSERT_TRUE(Layout(10));
    EXPECT_EQ(m_Constants.GetBlockOffset(), 128);
    EXPECT_EQ(m_Constants.GetBlockSize(), 64);
}

TEST_F(MetalConstantBuffersTest, BlockEndingAtTheBufferEndStaysAndOneByteMoreMovesOn)
{
    m_Constants.BeginFrame(0);
    ASSERT_TRUE(Layout(kSize - 4096));
    const std::shared_ptr<metal::Buffer> first = m_Constants.GetCurrentBuffer();
    ASSERT_TRUE(Layout(4096)); // ends exactly at the buffer's end
    EXPECT_EQ(m_Constants.GetCurrentBuffer(), first);
    EXPECT_EQ(m_Constants.GetBlockOffset(), kSize - 4096);

    m_Constants.BeginFrame(1);
    ASSERT_TRUE(Layout(kSize - 4096));
    const int index = m_Constants.GetBufferIndex();
    ASSERT_TRUE(Layout(4097)); // rounds to 4160: past the end
    EXPECT_EQ(m_Constants.GetBufferIndex(), (index + 1) % 4);
    EXPECT_EQ(m_Constants.GetBlockOffset(), 0);
    EXPECT_EQ(m_Constants.GetBlockSize(), 4160);
}

TEST_F(MetalConstantBuffersTest, BlockLargerThanAnyBufferIsRefusedAndNothingMoves)
{
    m_Constants.BeginFrame(0);
    const std::vector<std::vector<int>> cases = {{kSize + 1}, {kSize, 64}, {0x7ffffff0, 0x7ffffff0}};
    for (const std::vector<int>& sizes : cases)
    {
        const int index = m_Constants.GetBufferIndex();
        const int made = m_Device.GetBuffersMade();
        m_Constants.StartBlock();
        for (int i = 0; i < int(sizes.size()); ++i)
            m_Constants.ReserveSlot(1 + i, sizes[i]);
        EXPECT_FALSE(m_Constants.FinishLayout()) << sizes[0];
        EXPECT_EQ(m_Constants.GetBlockSize(), 0);
        EXPECT_EQ(m_Constants.GetBufferIndex(), index);
        EXPECT_EQ(m_Device.GetBuffersMade(), made);
    }
    EXPECT_TRUE(Layout(kSize)); // a whole buffer still fits, in the next one
    EXPECT_EQ(m_Constants.GetBlockOffset(), 0);
}

TEST_F(MetalConstantBuffersTest, GpuFourFramesBehindGetsANewBufferEachFrameAndHeldBytesStay)
{
    m_Constants.SetCompletedFrame(-1); // the GPU has finished no frame yet
    m_Constants.BeginFrame(0);
    std::vector<std::shared_ptr<metal::Buffer>> held;
    for (int frame = 1; frame <= 8; ++frame)
    {
        const int made = m_Device.GetBuffersMade();
        m_Constants.BeginFrame(frame);
        ASSERT_TRUE(Layout(16));
        std::memcpy(m_Constants.SlotAddress(1), &frame, sizeof(frame));
        held.push_back(m_Constants.GetCurrentBuffer()); // the command buffer's reference
        EXPECT_EQ(m_Device.GetBuffersMade(), made + 1) << frame;
        EXPECT_EQ(held.back()->GetLabel(), "ConstBuffer_" + std::to_string(frame));
    }
    std::set<metal::Buffer*> distinct;
    for (int i = 0; i < int(held.size()); ++i)
    {
        distinct.insert(held[size_t(i)].get());
        int value = 0;
        std::memcpy(&value, held[size_t(i)]->GetContents(), sizeof(value));
        EXPECT_EQ(value, i + 1); // no frame wrote into a buffer still held
    }
    EXPECT_EQ(distinct.size(), held.size());

    // Caught up: the ring's buffers are reused.
    m_Constants.SetCompletedFrame(8);
    const int made = m_Device.GetBuffersMade();
    for (int frame = 9; frame <= 12; ++frame)
        m_Constants.BeginFrame(frame);
    EXPECT_EQ(m_Device.GetBuffersMade(), made);
}

TEST_F(MetalConstantBuffersTest, CopyForwardContinuesWithACopyAndAnEmptyBlockDoesNothing)
{
    m_Constants.BeginFrame(0);
    m_Constants.StartBlock();
    EXPECT_EQ(m_Constants.GetBlockSize(), 0);
    m_Constants.CopyForward();
    EXPECT_EQ(m_Constants.GetBlockOffset(), 0);

    m_Constants.StartBlock();
    m_Constants.ReserveSlot(1, 64);
    m_Constants.ReserveSlot(2, 64);
    ASSERT_TRUE(m_Constants.FinishLayout());
    std::memset(m_Constants.SlotAddress(1), 0x11, 64);
    std::memset(m_Constants.SlotAddress(2), 0x22, 64);
    m_Constants.CopyForward();
    EXPECT_EQ(m_Constants.GetBlockOffset(), 128);
    EXPECT_EQ(m_Constants.GetSlotOffset(2), 64);
    EXPECT_EQ(m_Constants.SlotAddress(1)[63], 0x11);
    EXPECT_EQ(m_Constants.SlotAddress(2)[0], 0x22);

    // A copy that would pass the end continues at offset 0 of the next buffer, from the old one's bytes.
    m_Constants.BeginFrame(1);
    ASSERT_TRUE(Layout(64));
    ASSERT_TRUE(Layout(kSize / 2));
    std::memset(m_Constants.SlotAddress(1), 0x33, size_t(kSize / 2));
    const std::shared_ptr<metal::Buffer> source = m_Constants.GetCurrentBuffer();
    m_Constants.CopyForward();
    ASSERT_NE(m_Constants.GetCurrentBuffer(), source);
    EXPECT_EQ(m_Constants.GetBlockOffset(), 0);
    m_Constants.CopyForward(); // second half of the same buffer: fits
    EXPECT_EQ(m_Constants.GetBlockOffset(), kSize / 2);
    EXPECT_EQ(m_Constants.SlotAddress(1)[kSize / 2 - 1], 0x33);
}

TEST_F(MetalConstantBuffersTest, BindSetsStageOneAsVertexAndEveryOtherStageAsFragmentIndexZero)
{
    m_Constants.BeginFrame(0);
    ASSERT_TRUE(Layout(64));
    m_Constants.StartBlock();
    m_Constants.ReserveSlot(1, 48);
    m_Constants.ReserveSlot(2, 80);
    ASSERT_TRUE(m_Constants.FinishLayout());
    metal::RenderCommandEncoder encoder;
    for (int stage : {1, 2, 3})
        m_Constants.Bind(stage, encoder);
    const std::vector<metal::EncodedRenderCall>& calls = encoder.GetCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, metal::EncodedRenderCall::kSetVertexBuffer);
    EXPECT_EQ(calls[0].offset, 64u);
    for (int i : {1, 2})
    {
        EXPECT_EQ(calls[size_t(i)].kind, metal::EncodedRenderCall::kSetFragmentBuffer);
        EXPECT_EQ(calls[size_t(i)].offset, 64u + 48u);
        EXPECT_EQ(calls[size_t(i)].index, 0u);
        EXPECT_EQ(calls[size_t(i)].buffer, m_Constants.GetCurrentBuffer());
    }
}

TEST_F(MetalConstantBuffersTest, ReleaseAllEmptiesTheRingAndTheNextLayoutMakesABufferAgain)
{
    m_Constants.BeginFrame(0);
    ASSERT_TRUE(Layout(64));
    m_Constants.ReleaseAll();
    EXPECT_EQ(m_Constants.SlotAddress(1), nullptr);
    EXPECT_EQ(m_Constants.GetBlockSize(), 0);
    const int made = m_Device.GetBuffersMade();
    ASSERT_TRUE(Layout(64));
    EXPECT_EQ(m_Device.GetBuffersMade(), made + 1);
    EXPECT_NE(m_Constants.SlotAddress(1), nullptr);
}
} // namespace

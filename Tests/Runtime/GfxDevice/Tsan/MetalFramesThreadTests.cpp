// Metal frames under the thread sanitizer: the rendering thread lays out constants, refills the buffer rings
// and commits a pass per frame while the layer's GPU thread runs behind and its completion handlers store the
// finished frame numbers the rendering thread reads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"
#include "Runtime/GfxDevice/Metal/MetalConstantBuffers.h"

namespace
{
TEST(MetalFramesThreadTest, GpuRunningBehindWhileFramesRefillTheRings)
{
    metal::Device device;
    device.SetGpuHold(false);
    std::shared_ptr<metal::CommandQueue> queue = device.NewCommandQueue();
    MetalConstantBuffers constants(device);
    MetalBufferRing vertices(device);
    std::atomic<int> lastCompleted{-1};
    std::mutex mutex;
    std::vector<int> completedOrder;
    const std::shared_ptr<metal::Texture> target =
        device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 8, 8, false));

    const int kFrames = 120;
    std::vector<std::shared_ptr<metal::CommandBuffer>> buffers;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        constants.BeginFrame(frame);
        vertices.SelectSlot(frame, lastCompleted.load());
        for (int draw = 0; draw < 8; ++draw)
        {
            constants.StartBlock();
            constants.ReserveSlot(1, 256);
            constants.ReserveSlot(2, 64);
            ASSERT_TRUE(constants.FinishLayout());
            std::memset(constants.SlotAddress(1), frame & 0xFF, 256);
            constants.CopyForward();
            ASSERT_TRUE(vertices.Reserve(1000));
            std::memset(vertices.WritePointer(), draw, 1000);
            vertices.Advance(MetalPaddedSize(1000));
        }
        std::shared_ptr<metal::CommandBuffer> buffer = queue->MakeCommandBuffer();
        metal::RenderPassDescriptor pass;
        metal::RenderPassColorAttachmentDescriptor color;
        color.texture = target;
        color.loadAction = metal::kLoadActionClear;
        color.storeAction = metal::kStoreActionStore;
        color.clearColor[1] = double(frame % 2);
        pass.colorAttachments[0] = color;
        buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
        buffer->AddCompletedHandler([&, frame](metal::CommandBuffer&) {
            constants.SetCompletedFrame(frame);
            lastCompleted.store(frame);
            std::lock_guard<std::mutex> lock(mutex);
            completedOrder.push_back(frame);
        });
        buffer->Commit();
        buffers.push_back(buffer);
        if (frame % 40 == 39)
        {
            uint8_t pixel[4] = {};
            target->GetBytes(pixel, 4, metal::Region{0, 0, 1, 1}, 0);
        }
    }
    buffers.back()->Complete();
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(int(completedOrder.size()), kFrames);
    for (int frame = 0; frame < kFrames; ++frame)
        EXPECT_EQ(completedOrder[size_t(frame)], frame);
    EXPECT_EQ(device.GetGpuCounters().completed, uint64_t(kFrames));
}
} // namespace

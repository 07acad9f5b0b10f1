// The Metal layer's GPU on Mesa: committed command buffers run in order on the GPU thread, their passes'
// load and store actions become pixels read back with getBytes, and the hold switch keeps buffers queued.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
class MetalGpuTest : public ::testing::Test
{
protected:
    std::shared_ptr<metal::Texture> Target(metal::PixelFormat format = metal::kPixelFormatBGRA8Unorm, uint32_t width = 8,
                                           uint32_t height = 4)
    {
        return m_Device.NewTexture(metal::TextureDescriptor::Texture2D(format, width, height, false));
    }
    // One pass on texture with the given actions, committed.
    std::shared_ptr<metal::CommandBuffer> Pass(const std::shared_ptr<metal::Texture>& texture, metal::LoadAction load,
                                               metal::StoreAction store, const double rgba[4])
    {
        std::shared_ptr<metal::CommandBuffer> buffer = m_Queue->MakeCommandBuffer();
        metal::RenderPassDescriptor pass;
        metal::RenderPassColorAttachmentDescriptor color;
        color.texture = texture;
        color.loadAction = load;
        color.storeAction = store;
        for (int c = 0; c < 4; ++c)
            color.clearColor[c] = rgba[c];
        pass.colorAttachments[0] = color;
        buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
        buffer->Commit();
        return buffer;
    }
    // The first pixel, as stored (BGRA or RGBA byte order).
    std::vector<uint8_t> Pixel(const std::shared_ptr<metal::Texture>& texture)
    {
        std::vector<uint8_t> bytes(4, 0);
        const bool read = texture->GetBytes(bytes.data(), 4, metal::Region{0, 0, 1, 1}, 0);
        if (!read)
            ADD_FAILURE() << "no read-back";
        return bytes;
    }
    bool Rendering() { return m_Device.GetGpu()->IsRendering(); }

    metal::Device m_Device;
    std::shared_ptr<metal::CommandQueue> m_Queue = m_Device.NewCommandQueue();
};

const double kBlue[4] = {0.0, 0.5, 1.0, 1.0};
const double kRed[4] = {1.0, 0.0, 0.0, 1.0};

TEST_F(MetalGpuTest, ClearedPassReadsBackInTheTexturesByteOrder)
{
    const std::shared_ptr<metal::Texture> bgra = Target(metal::kPixelFormatBGRA8Unorm);
    const std::shared_ptr<metal::Texture> rgba = Target(metal::kPixelFormatRGBA8Unorm);
    Pass(bgra, metal::kLoadActionClear, metal::kStoreActionStore, kBlue);
    Pass(rgba, metal::kLoadActionClear, metal::kStoreActionStore, kBlue);
    std::vector<uint8_t> rows(8 * 4 * 4, 0);
    const bool read = bgra->GetBytes(rows.data(), 8 * 4, metal::Region{0, 0, 8, 4}, 0); // waits for both
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context under the Metal layer";
    ASSERT_TRUE(read);
    EXPECT_EQ(std::vector<uint8_t>(rows.end() - 4, rows.end()), (std::vector<uint8_t>{255, 128, 0, 255}));
    EXPECT_EQ(Pixel(rgba), (std::vector<uint8_t>{0, 128, 255, 255}));
}

// A pass's depth bias reaches the context as a polygon offset, after the pass's own reset to none.
TEST_F(MetalGpuTest, ADepthBiasIsReplayedAsAPolygonOffset)
{
    const std::shared_ptr<metal::Texture> target = Target();
    SetGLCallCounting(true);
    ResetGLCallCounts();
    std::shared_ptr<metal::CommandBuffer> buffer = m_Queue->MakeCommandBuffer();
    metal::RenderPassDescriptor pass;
    metal::RenderPassColorAttachmentDescriptor color;
    color.texture = target;
    color.loadAction = metal::kLoadActionClear;
    color.storeAction = metal::kStoreActionStore;
    pass.colorAttachments[0] = color;
    std::shared_ptr<metal::RenderCommandEncoder> encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
    encoder->SetDepthBias(2.0f, 1.5f, 0.0f);
    encoder->SetDepthBias(0.0f, 0.0f, 0.0f);
    encoder->EndEncoding();
    buffer->Commit();
    Pixel(target); // waits for the pass
    const uint64_t offsets = GetGLCallCount("glPolygonOffset");
    const uint64_t disables = GetGLCallCount("glDisable");
    SetGLCallCounting(false);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context under the Metal layer";
    EXPECT_EQ(offsets, 2u);
    EXPECT_GE(disables, 1u);
}

TEST_F(MetalGpuTest, DontCareActionsPoisonAndLoadKeepsTheContents)
{
    struct Case
    {
        metal::LoadAction load;
        metal::StoreAction store;
        std::vector<uint8_t> expected; // BGRA after a red clear and this pass
    };
    const std::vector<uint8_t> red = {0, 0, 255, 255}, poison = {255, 0, 255, 255};
    const Case cases[] = {
        {metal::kLoadActionLoad, metal::kStoreActionStore, red},
        {metal::kLoadActionDontCare, metal::kStoreActionStore, poison},
        {metal::kLoadActionLoad, metal::kStoreActionDontCare, poison},
    };
    for (const Case& c : cases)
    {
        const std::shared_ptr<metal::Texture> target = Target();
        Pass(target, metal::kLoadActionClear, metal::kStoreActionStore, kRed);
        Pass(target, c.load, c.store, kBlue);
        const std::vector<uint8_t> pixel = Pixel(target);
        if (!Rendering())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context under the Metal layer";
        EXPECT_EQ(pixel, c.expected) << c.load << " " << c.store;
    }
}

TEST_F(MetalGpuTest, ResolveCopiesIntoTheResolveTexture)
{
    const std::shared_ptr<metal::Texture> samples = Target();
    const std::shared_ptr<metal::Texture> resolved = Target();
    std::shared_ptr<metal::CommandBuffer> buffer = m_Queue->MakeCommandBuffer();
    metal::RenderPassDescriptor pass;
    metal::RenderPassColorAttachmentDescriptor color;
    color.texture = samples;
    color.loadAction = metal::kLoadActionClear;
    color.storeAction = metal::kStoreActionMultisampleResolve;
    color.resolveTexture = resolved;
    pass.colorAttachments[0] = color;
    buffer->RenderCommandEncoderWithDescriptor(pass)->EndEncoding();
    buffer->Commit();
    Pass(resolved, metal::kLoadActionLoad, metal::kStoreActionStore, kRed); // keeps what the resolve wrote
    const std::vector<uint8_t> pixel = Pixel(resolved);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context under the Metal layer";
    EXPECT_EQ(pixel, (std::vector<uint8_t>{0, 0, 0, 255}));
}

TEST_F(MetalGpuTest, HeldBuffersWaitUntilReleasedAndHandlersRunOnTheGpuThread)
{
    std::mutex mutex;
    std::vector<int> completed;
    std::vector<std::thread::id> threads;
    std::vector<std::shared_ptr<metal::CommandBuffer>> buffers;
    for (int frame = 1; frame <= 3; ++frame)
    {
        std::shared_ptr<metal::CommandBuffer> buffer = m_Queue->MakeCommandBuffer();
        buffer->AddCompletedHandler([&, frame](metal::CommandBuffer&) {
            std::lock_guard<std::mutex> lock(mutex);
            completed.push_back(frame);
            threads.push_back(std::this_thread::get_id());
        });
        buffer->Commit();
        buffers.push_back(buffer);
    }
    EXPECT_EQ(m_Device.GetGpuCounters().committed, 3u);
    EXPECT_EQ(m_Device.GetGpuCounters().completed, 0u);
    buffers[1]->Complete(); // releases the first two
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(completed, (std::vector<int>{1, 2}));
        ASSERT_EQ(threads.size(), 2u);
        EXPECT_NE(threads[0], std::this_thread::get_id());
    }
    EXPECT_TRUE(buffers[0]->IsCompleted());
    EXPECT_FALSE(buffers[2]->IsCompleted());

    m_Device.SetGpuHold(false);
    buffers[2]->Complete();
    EXPECT_TRUE(buffers[2]->IsCompleted());
    EXPECT_EQ(m_Device.GetGpuCounters().completed, 3u);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(completed, (std::vector<int>{1, 2, 3}));
}

TEST_F(MetalGpuTest, PresentedDrawablesAreCountedAsTheirBuffersRun)
{
    auto layer = std::make_shared<metal::MetalLayer>();
    layer->SetDevice(std::shared_ptr<metal::Device>(&m_Device, [](metal::Device*) {}));
    layer->SetDrawableSize(4, 4);
    for (int frame = 0; frame < 2; ++frame)
    {
        std::shared_ptr<metal::Drawable> drawable = layer->NextDrawable();
        std::shared_ptr<metal::CommandBuffer> buffer =
            Pass(drawable->GetTexture(), metal::kLoadActionClear, metal::kStoreActionStore, kBlue);
        EXPECT_FALSE(buffer->IsCompleted());
        std::shared_ptr<metal::CommandBuffer> present = m_Queue->MakeCommandBuffer();
        present->PresentDrawable(drawable);
        present->Commit();
        present->Complete();
    }
    EXPECT_EQ(m_Device.GetGpuCounters().drawablesPresented, 2u);
    EXPECT_EQ(m_Device.GetGpuCounters().completed, 4u);
}

// A half-float target keeps what its clear and uploads give it above 1 and between the 8-bit steps, as an
// RGBA8 one cannot.
TEST_F(MetalGpuTest, AHalfFloatTargetKeepsValuesAboveOne)
{
    const std::shared_ptr<metal::Texture> half = Target(metal::kPixelFormatRGBA16Float, 4, 2);
    const double bright[4] = {2.5, 0.375, 0.0, 1.0};
    Pass(half, metal::kLoadActionClear, metal::kStoreActionStore, bright);
    std::vector<uint16_t> halves(4 * 2 * 4, 0);
    const bool read = half->GetBytes(halves.data(), 4 * 8, metal::Region{0, 0, 4, 2}, 0);
    if (!Rendering())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context under the Metal layer";
    ASSERT_TRUE(read);
    // 2.5, 0.375 (no 8-bit step), 0 and 1 in every pixel.
    for (size_t pixel = 0; pixel < 8; ++pixel)
        EXPECT_EQ(std::vector<uint16_t>(halves.begin() + pixel * 4, halves.begin() + pixel * 4 + 4),
                  (std::vector<uint16_t>{0x4100, 0x3600, 0, 0x3C00}))
            << pixel;
    // Written rows arrive in the half-float texture too (at 8-bit steps).
    const uint16_t written[4] = {0x3C00, 0x3800, 0, 0x3C00}; // 1, 0.5, 0, 1
    ASSERT_TRUE(half->ReplaceRegion(metal::Region{1, 0, 1, 1}, 0, written, 8));
    std::vector<uint16_t> pixel(4, 0);
    ASSERT_TRUE(half->GetBytes(pixel.data(), 8, metal::Region{1, 0, 1, 1}, 0));
    EXPECT_EQ(pixel[0], 0x3C00);
    EXPECT_NEAR(pixel[1], 0x3800, 8); // 128 / 255
    EXPECT_EQ(pixel[3], 0x3C00);
}

TEST_F(MetalGpuTest, GetBytesRefusesWhatItCannotRead)
{
    const std::shared_ptr<metal::Texture> target = Target(metal::kPixelFormatBGRA8Unorm, 8, 4);
    Pass(target, metal::kLoadActionClear, metal::kStoreActionStore, kBlue);
    std::vector<uint8_t> bytes(1024, 7);
    EXPECT_FALSE(target->GetBytes(bytes.data(), 32, metal::Region{4, 0, 5, 1}, 0)); // past the right edge
    EXPECT_FALSE(target->GetBytes(bytes.data(), 32, metal::Region{0, 3, 1, 2}, 0)); // past the bottom
    EXPECT_FALSE(target->GetBytes(bytes.data(), 8, metal::Region{0, 0, 4, 1}, 0));  // rows too short
    EXPECT_FALSE(target->GetBytes(bytes.data(), 32, metal::Region{0, 0, 1, 1}, 1)); // only level 0 here
    const std::shared_ptr<metal::Texture> depth = Target(metal::kPixelFormatDepth32Float);
    EXPECT_FALSE(depth->GetBytes(bytes.data(), 32, metal::Region{0, 0, 1, 1}, 0));
    metal::Texture unattached(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 2, 2, false));
    EXPECT_FALSE(unattached.GetBytes(bytes.data(), 8, metal::Region{0, 0, 1, 1}, 0));
    EXPECT_EQ(bytes[0], 7);
}
} // namespace

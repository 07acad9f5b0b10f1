// The Metal device's targets and passes over the layer's recording command buffer: load and store actions,
// clear folding, unchanged target sets, viewport and scissor by mip level, mip generation at pass end, and
// the binds and draws that are refused.
#include <gtest/gtest.h>

#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
const float kRed[4] = {1, 0, 0, 1};

class MetalRenderPassesTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Passes.SetCommandBuffer(m_Buffer); }

    MetalRenderSurface Surface(int width, int height, int samples = 1)
    {
        MetalRenderSurface surface;
        surface.width = width;
        surface.height = height;
        surface.samples = samples;
        surface.texture = m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm,
                                                                                 uint32_t(width), uint32_t(height), false));
        if (samples > 1)
            surface.secondTexture = m_Device.NewTexture(metal::TextureDescriptor::Texture2D(
                metal::kPixelFormatBGRA8Unorm, uint32_t(width), uint32_t(height), false));
        return surface;
    }
    MetalRenderPasses::BindResult Bind(MetalRenderSurface& color, MetalRenderSurface* depth = nullptr, int mip = 0,
                                       int face = 0)
    {
        MetalRenderSurface* colors[1] = {&color};
        return m_Passes.BindSurfaces(1, colors, depth, mip, face);
    }
    std::vector<std::shared_ptr<metal::RenderCommandEncoder>> RenderPasses() const
    {
        std::vector<std::shared_ptr<metal::RenderCommandEncoder>> passes;
        for (const metal::EncodedCommand& command : m_Buffer->GetCommands())
            if (command.kind == metal::EncodedCommand::kRenderPass)
                passes.push_back(command.renderEncoder);
        return passes;
    }

    metal::Device m_Device;
    std::shared_ptr<metal::CommandBuffer> m_Buffer = std::make_shared<metal::CommandBuffer>();
    MetalRenderPasses m_Passes;
};

TEST_F(MetalRenderPassesTest, ClearAfterBindingBecomesTheLoadActionAndClearAfterADrawNeedsAQuad)
{
    MetalRenderSurface color = Surface(64, 32);
    ASSERT_EQ(Bind(color), MetalRenderPasses::kBindChanged);
    EXPECT_EQ(m_Passes.GetPassState(), MetalRenderPasses::kTargetsSet);
    EXPECT_EQ(m_Passes.Clear(1, kRed, 1.0f, 0), MetalRenderPasses::kClearFolded);
    ASSERT_EQ(RenderPasses().size(), 1u);
    const metal::RenderPassDescriptor& pass = RenderPasses()[0]->GetPassDescriptor();
    ASSERT_TRUE(pass.colorAttachments[0].has_value());
    EXPECT_EQ(pass.colorAttachments[0]->loadAction, metal::kLoadActionClear);
    EXPECT_EQ(pass.colorAttachments[0]->storeAction, metal::kStoreActionStore);
    EXPECT_EQ(pass.colorAttachments[0]->clearColor[0], 1.0);

    ASSERT_TRUE(m_Passes.EnsureRenderPass()); // a draw
    EXPECT_EQ(m_Passes.Clear(1, kRed, 1.0f, 0), MetalRenderPasses::kClearWithQuad);
    EXPECT_EQ(RenderPasses().size(), 1u);
}

TEST_F(MetalRenderPassesTest, SameTargetsTwiceKeepThePassAndFacesClamp)
{
    MetalRenderSurface color = Surface(64, 32);
    ASSERT_EQ(Bind(color), MetalRenderPasses::kBindChanged);
    ASSERT_TRUE(m_Passes.EnsureRenderPass());
    metal::RenderCommandEncoder* encoder = m_Passes.GetEncoder();
    EXPECT_EQ(Bind(color), MetalRenderPasses::kBindUnchanged);
    EXPECT_EQ(m_Passes.GetEncoder(), encoder);
    EXPECT_EQ(m_Passes.GetPassState(), MetalRenderPasses::kPassOpen);

    const int faces[][2] = {{7, 5}, {-1, 0}, {3, 3}};
    for (const auto& face : faces)
    {
        MetalRenderSurface cube = Surface(16, 16);
        ASSERT_EQ(Bind(cube, nullptr, 0, face[0]), MetalRenderPasses::kBindChanged);
        EXPECT_EQ(m_Passes.GetTargets().face, face[1]);
    }
}

TEST_F(MetalRenderPassesTest, MipLevelSizesViewportAndScissorAndDisableScissorUsesTheFullSurface)
{
    MetalRenderSurface color = Surface(256, 128);
    ASSERT_EQ(Bind(color, nullptr, 2), MetalRenderPasses::kBindChanged);
    EXPECT_EQ(m_Passes.GetPassViewport().width, 64);
    EXPECT_EQ(m_Passes.GetPassViewport().height, 32);
    EXPECT_EQ(m_Passes.GetPassScissor().width, 64);
    ASSERT_TRUE(m_Passes.EnsureRenderPass());
    m_Passes.DisableScissor();
    const std::vector<metal::EncodedRenderCall>& calls = m_Passes.GetEncoder()->GetCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, metal::EncodedRenderCall::kSetViewport);
    EXPECT_EQ(calls[0].viewport.width, 64.0);
    EXPECT_EQ(calls[0].viewport.zfar, 1.0);
    EXPECT_EQ(calls[1].scissor.height, 32u);
    EXPECT_EQ(calls[2].kind, metal::EncodedRenderCall::kSetScissorRect);
    EXPECT_EQ(calls[2].scissor.width, 256u);
    EXPECT_EQ(calls[2].scissor.height, 128u);
    EXPECT_EQ(RenderPasses()[0]->GetPassDescriptor().colorAttachments[0]->level, 2u);
}

TEST_F(MetalRenderPassesTest, FrameWithoutClearNeverLoadsTheLastDrawable)
{
    MetalRenderSurface drawable = Surface(32, 32);
    MetalRenderSurface depth;
    depth.isColor = 0;
    depth.width = depth.height = 32;
    depth.texture = m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatDepth32Float, 32, 32, false));
    depth.secondTexture = m_Device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatStencil8, 32, 32, false));
    for (int frame = 0; frame < 2; ++frame)
    {
        m_Passes.StartFrame(drawable, depth);
        ASSERT_TRUE(m_Passes.EnsureRenderPass());
        m_Passes.EndRenderPass();
    }
    ASSERT_EQ(RenderPasses().size(), 2u);
    for (const auto& encoder : RenderPasses())
    {
        const metal::RenderPassDescriptor& pass = encoder->GetPassDescriptor();
        EXPECT_EQ(pass.colorAttachments[0]->loadAction, metal::kLoadActionDontCare);
        EXPECT_EQ(pass.depthAttachment->loadAction, metal::kLoadActionDontCare);
        EXPECT_EQ(pass.stencilAttachment->loadAction, metal::kLoadActionDontCare);
        EXPECT_EQ(pass.depthAttachment->storeAction, metal::kStoreActionStore);
        EXPECT_TRUE(encoder->IsEnded());
    }
    EXPECT_EQ(m_Passes.GetBackBufferColor().loadAction, 0); // used
}

TEST_F(MetalRenderPassesTest, StoreActionsResolveAndSurfacesWithoutTextureGetNoAttachment)
{
    MetalRenderSurface msaa = Surface(32, 32, 4);
    MetalRenderSurface discard = Surface(32, 32);
    discard.storeAction = 1;
    MetalRenderSurface textureless;
    textureless.width = textureless.height = 32;
    MetalRenderSurface* colors[3] = {&msaa, &discard, &textureless};
    ASSERT_EQ(m_Passes.BindSurfaces(3, colors, nullptr, 0, 0), MetalRenderPasses::kBindChanged);
    ASSERT_TRUE(m_Passes.EnsureRenderPass());
    const metal::RenderPassDescriptor& pass = RenderPasses()[0]->GetPassDescriptor();
    EXPECT_EQ(pass.colorAttachments[0]->storeAction, metal::kStoreActionMultisampleResolve);
    EXPECT_EQ(pass.colorAttachments[0]->resolveTexture, msaa.secondTexture);
    EXPECT_EQ(pass.colorAttachments[1]->storeAction, metal::kStoreActionDontCare);
    EXPECT_EQ(discard.storeAction, 0);
    EXPECT_FALSE(pass.colorAttachments[2].has_value());
    EXPECT_FALSE(pass.depthAttachment.has_value());
}

TEST_F(MetalRenderPassesTest, FlaggedMipsAreMadeAtEveryPassEnd)
{
    MetalRenderSurface mipped = Surface(64, 64);
    mipped.flags = MetalRenderSurface::kHasMipMaps | MetalRenderSurface::kGenerateMipMaps;
    MetalRenderSurface plain = Surface(64, 64);
    plain.flags = MetalRenderSurface::kHasMipMaps;
    for (MetalRenderSurface* surface : {&mipped, &plain, &mipped})
    {
        ASSERT_EQ(Bind(*surface), MetalRenderPasses::kBindChanged);
        ASSERT_TRUE(m_Passes.EnsureRenderPass());
    }
    m_Passes.EndRenderPass();
    int blits = 0;
    for (const metal::EncodedCommand& command : m_Buffer->GetCommands())
        if (command.kind == metal::EncodedCommand::kBlitPass)
        {
            ++blits;
            ASSERT_EQ(command.blitEncoder->GetMipmapsGenerated().size(), 1u);
            EXPECT_EQ(command.blitEncoder->GetMipmapsGenerated()[0], mipped.texture);
            EXPECT_TRUE(command.blitEncoder->IsEnded());
        }
    EXPECT_EQ(blits, 2);
}

TEST_F(MetalRenderPassesTest, BadBindsAndDrawsAfterThePassEndedAreRefused)
{
    MetalRenderSurface color = Surface(64, 64);
    MetalRenderSurface* colors[5] = {&color, &color, &color, &color, &color};
    LogCapture log;
    EXPECT_EQ(m_Passes.BindSurfaces(0, colors, nullptr, 0, 0), MetalRenderPasses::kBindRefused);
    EXPECT_EQ(m_Passes.BindSurfaces(5, colors, nullptr, 0, 0), MetalRenderPasses::kBindRefused);
    EXPECT_EQ(Bind(color, nullptr, 7), MetalRenderPasses::kBindRefused); // 64 >> 7 is nothing
    EXPECT_EQ(Bind(color, nullptr, -1), MetalRenderPasses::kBindRefused);
    MetalRenderSurface* none[1] = {nullptr};
    EXPECT_EQ(m_Passes.BindSurfaces(1, none, nullptr, 0, 0), MetalRenderPasses::kBindRefused);
    EXPECT_TRUE(log.Contains("colour surface count outside 1..4 (5)"));
    EXPECT_TRUE(log.Contains("mip level outside the surface's chain (7)"));

    ASSERT_EQ(Bind(color, nullptr, 6), MetalRenderPasses::kBindChanged); // the 1 x 1 level
    ASSERT_TRUE(m_Passes.EnsureRenderPass());
    m_Passes.EndRenderPass();
    EXPECT_FALSE(m_Passes.EnsureRenderPass());
    EXPECT_EQ(m_Passes.Clear(1, kRed, 1.0f, 0), MetalRenderPasses::kClearRefused);
    EXPECT_TRUE(log.Contains("Metal: drawing after the render pass ended"));
    EXPECT_EQ(RenderPasses().size(), 1u);
    EXPECT_EQ(Bind(color), MetalRenderPasses::kBindChanged); // binding again recovers
    EXPECT_TRUE(m_Passes.EnsureRenderPass());
}

TEST_F(MetalRenderPassesTest, WithoutACommandBufferThePassBeginsButEncodesNothing)
{
    m_Passes.SetCommandBuffer(nullptr);
    MetalRenderSurface color = Surface(8, 8);
    ASSERT_EQ(Bind(color), MetalRenderPasses::kBindChanged);
    EXPECT_EQ(m_Passes.Clear(1, kRed, 1.0f, 0), MetalRenderPasses::kClearFolded);
    EXPECT_EQ(m_Passes.GetPassState(), MetalRenderPasses::kPassOpen);
    EXPECT_EQ(m_Passes.GetEncoder(), nullptr);
    m_Passes.SetViewport(MetalRect{0, 0, 4, 4});
    m_Passes.EndRenderPass();
    EXPECT_TRUE(m_Buffer->GetCommands().empty());
}
} // namespace

namespace
{
// The same passes run by the layer's GPU on Mesa: the folded clear is the drawable's colour, and a frame that
// draws without clearing shows poison, never the previous drawable.
TEST(MetalRenderPassPixelsTest, FoldedClearIsReadBackAndAnUnclearedFrameShowsPoison)
{
    metal::Device device;
    std::shared_ptr<metal::CommandQueue> queue = device.NewCommandQueue();
    MetalRenderPasses passes;
    const std::shared_ptr<metal::Texture> drawable =
        device.NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 16, 16, false));
    MetalRenderSurface color;
    color.width = color.height = 16;
    color.texture = drawable;
    MetalRenderSurface depth;
    depth.isColor = 0;

    std::vector<std::vector<uint8_t>> frames;
    for (int frame = 0; frame < 2; ++frame)
    {
        std::shared_ptr<metal::CommandBuffer> buffer = queue->MakeCommandBuffer();
        passes.SetCommandBuffer(buffer);
        passes.StartFrame(color, depth);
        const float green[4] = {0, 1, 0, 1};
        if (frame == 0)
            EXPECT_EQ(passes.Clear(1, green, 1.0f, 0), MetalRenderPasses::kClearFolded);
        ASSERT_TRUE(passes.EnsureRenderPass());
        passes.EndRenderPass();
        buffer->Commit();
        std::vector<uint8_t> pixel(4, 0);
        const bool read = drawable->GetBytes(pixel.data(), 4, metal::Region{15, 15, 1, 1}, 0);
        if (!device.GetGpu()->IsRendering())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context under the Metal layer";
        ASSERT_TRUE(read);
        frames.push_back(pixel);
    }
    EXPECT_EQ(frames[0], (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(frames[1], (std::vector<uint8_t>(metal::kPoisonRGBA + 0, metal::kPoisonRGBA + 4)));
}
} // namespace

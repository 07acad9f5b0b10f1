#include <gtest/gtest.h>

#include "Classes/Orvel/GlesHelper.h"
#include "Classes/Orvel/MetalHelper.h"
#include "Platform/Metal/MetalObjects.h"
#include "Tests/Classes/HostTestState.h"

namespace
{
// A Metal surface on the recording layer: a layer of 40 x 30 pixels, the process device and a queue.
class MetalSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetHostLayerState(apiMetal);
        OrvelRenderingState& state = GetOrvelRenderingState();
        state.metalDevice = std::make_shared<metal::Device>();
        state.msaaSupported = true;
        state.renderingInited = true;
        m_Layer = std::make_shared<metal::MetalLayer>();
        m_Layer->SetDrawableSize(40, 30);
        m_Surface.layer = m_Layer.get();
        m_Surface.device = state.metalDevice;
        m_Surface.commandQueue = state.metalDevice->NewCommandQueue();
        m_Surface.api = apiMetal;
        GetHostStandIn().metalQueue = m_Surface.commandQueue;
    }

    void TearDown() override
    {
        DropAllSurfaces(&m_Surface);
        EXPECT_EQ(GetHostStandIn().liveSurfaces, 0);
    }

    void Recreate(int samples, int renderWidth, int renderHeight)
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = samples;
        params.renderWidth = renderWidth;
        params.renderHeight = renderHeight;
        RecreateSurface(&m_Surface, params, 40, 30);
    }

    // One frame as the display manager runs it for this display alone.
    void Frame()
    {
        BeginFrameMetal(&m_Surface);
        AcquireDrawableMetal(&m_Surface);
        PreparePresentMTL(&m_Surface);
        PresentSurfaceMetal(&m_Surface);
        ReleaseDrawableMetal(&m_Surface);
        CommitFrameMetal();
    }

    std::shared_ptr<metal::MetalLayer> m_Layer;
    OrvelDisplaySurfaceMTL m_Surface;
};

const HostStandInSurface* SurfaceRecord(OrvelRenderSurface s) { return static_cast<const HostStandInSurface*>(s); }

TEST_F(MetalSurfaceTest, SystemStageSetsUpTheLayer)
{
    Recreate(0, 0, 0);
    EXPECT_FALSE(m_Layer->GetPresentsWithTransaction());
    EXPECT_TRUE(m_Layer->GetDrawsAsynchronously());
    EXPECT_FALSE(m_Layer->GetFramebufferOnly());
    EXPECT_EQ(m_Layer->GetPixelFormat(), metal::kPixelFormatBGRA8Unorm);
    EXPECT_EQ(m_Layer->GetDevice(), m_Surface.device);
    EXPECT_EQ(m_Layer->GetBackgroundColor()[3], 1.0f);
    // Equal sizes, one sample: no target; the engine renders into each frame's drawable.
    EXPECT_EQ(m_Surface.targetColorTexture, nullptr);
    EXPECT_EQ(m_Surface.systemColorBuffer, nullptr);
    EXPECT_EQ(SurfaceRecord(m_Surface.engineColorBuffer)->metalTexture, nullptr);
    Frame();
    const auto& buffers = m_Surface.commandQueue->GetCommandBuffers();
    ASSERT_EQ(buffers.size(), 1u);
    ASSERT_EQ(buffers[0]->GetCommands().size(), 2u);
    EXPECT_EQ(buffers[0]->GetCommands()[0].kind, metal::EncodedCommand::kPresentDrawable);
    const std::shared_ptr<metal::Drawable> presented = buffers[0]->GetCommands()[0].drawable;
    EXPECT_EQ(SurfaceRecord(m_Surface.engineColorBuffer)->metalTexture, presented->GetTexture());
    EXPECT_EQ(m_Surface.drawable, nullptr); // released at the end of the frame
}

TEST_F(MetalSurfaceTest, FourSamplesResolveIntoTheDrawableAndCompletionReportsTheFrame)
{
    Recreate(4, 0, 0);
    ASSERT_NE(m_Surface.targetMsaaColorTexture, nullptr);
    EXPECT_EQ(m_Surface.targetColorTexture, nullptr);
    EXPECT_EQ(m_Surface.targetMsaaColorTexture->GetSampleCount(), 4u);
    EXPECT_EQ(m_Surface.targetMsaaColorTexture->GetDescriptor().textureType, metal::kTextureType2DMultisample);
    EXPECT_EQ(m_Surface.targetMsaaColorTexture->GetLabel(), "targetAAColorRT");
    EXPECT_EQ(m_Surface.depthTexture->GetPixelFormat(), metal::kPixelFormatDepth32Float);
    EXPECT_EQ(m_Surface.stencilTexture->GetPixelFormat(), metal::kPixelFormatStencil8);
    EXPECT_EQ(m_Surface.depthTexture->GetSampleCount(), 4u);

    BeginFrameMetal(&m_Surface);
    AcquireDrawableMetal(&m_Surface);
    const HostStandInSurface* color = SurfaceRecord(m_Surface.engineColorBuffer);
    EXPECT_EQ(color->metalTexture, m_Surface.targetMsaaColorTexture);
    EXPECT_EQ(color->metalSecond, m_Surface.drawable->GetTexture()); // resolves into the drawable
    EXPECT_EQ(color->samples, 4);
    EXPECT_EQ(GetHostStandIn().backBufferColor, m_Surface.engineColorBuffer);
    const std::shared_ptr<metal::Drawable> drawable = m_Surface.drawable;
    PreparePresentMTL(&m_Surface);
    PresentSurfaceMetal(&m_Surface);
    ReleaseDrawableMetal(&m_Surface);
    CommitFrameMetal();

    const std::shared_ptr<metal::CommandBuffer> buffer = m_Surface.commandQueue->GetCommandBuffers().back();
    EXPECT_TRUE(drawable->WasPresented());
    EXPECT_TRUE(buffer->IsCommitted());
    const uint32_t frame = GetMetalFrameCounter();
    EXPECT_TRUE(GetHostStandIn().metalFramesCompleted.empty());
    BeginFrameMetal(&m_Surface); // the next frame starts before the GPU finishes this one
    buffer->Complete();
    ASSERT_EQ(GetHostStandIn().metalFramesCompleted.size(), 1u);
    EXPECT_EQ(GetHostStandIn().metalFramesCompleted[0], frame);
    CommitFrameMetal();
}

TEST_F(MetalSurfaceTest, FrameWithoutADrawablePresentsNothingAndStillCommits)
{
    Recreate(0, 0, 0);
    m_Layer->SetDrawablesAvailable(false);
    Frame();
    const std::shared_ptr<metal::CommandBuffer> buffer = m_Surface.commandQueue->GetCommandBuffers().back();
    ASSERT_EQ(buffer->GetCommands().size(), 1u);
    EXPECT_EQ(buffer->GetCommands()[0].kind, metal::EncodedCommand::kCommit);
}

TEST_F(MetalSurfaceTest, LowerResolutionTargetIsBlittedOntoTheDrawable)
{
    Recreate(0, 20, 15);
    ASSERT_NE(m_Surface.targetColorTexture, nullptr);
    EXPECT_EQ(m_Surface.targetColorTexture->GetLabel(), "targetColorRT");
    EXPECT_EQ(m_Surface.targetColorTexture->GetWidth(), 20u);
    ASSERT_NE(m_Surface.systemColorBuffer, nullptr);
    ASSERT_NE(m_Surface.systemDepthBuffer, nullptr);
    EXPECT_EQ(SurfaceRecord(m_Surface.systemColorBuffer)->width, 40);

    Frame();
    EXPECT_EQ(GetHostStandIn().blits, 1);
    EXPECT_EQ(GetHostStandIn().renderTargetColor, m_Surface.systemColorBuffer);
    // The system colour surface carried the frame's drawable texture.
    EXPECT_EQ(SurfaceRecord(m_Surface.systemColorBuffer)->width, 40);
    EXPECT_EQ(SurfaceRecord(m_Surface.systemColorBuffer)->samples, 1);
}
} // namespace

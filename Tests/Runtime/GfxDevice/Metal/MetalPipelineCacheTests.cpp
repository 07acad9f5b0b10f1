// The Metal device's pipeline states: blending from the blend state per colour attachment, one state per key,
// and a failed creation logged once with its null result kept.
#include <gtest/gtest.h>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineCache.h"
#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class MetalPipelineCacheTest : public ::testing::Test
{
protected:
    metal::Device m_Device;
    MetalPipelineCache m_Cache{m_Device};
    std::shared_ptr<metal::Function> m_Vertex = std::make_shared<metal::Function>("xlatMtlMain", metal::Function::kVertex);
    std::shared_ptr<metal::Function> m_Fragment =
        std::make_shared<metal::Function>("xlatMtlMain", metal::Function::kFragment);
    MetalVertexLayoutEntry m_Layout = BuildMetalImmediateVertexLayout(0, 1, 0, 0);
};

TEST_F(MetalPipelineCacheTest, BlendingFollowsTheBlendStateAndTexturelessTargetsGetNone)
{
    DeviceBlendState passThrough{GfxBlendState{}};
    GfxBlendState halfAlpha;
    halfAlpha.srcBlend = 5;  // source alpha
    halfAlpha.dstBlend = 10; // one minus source alpha
    halfAlpha.renderTargetWriteMask = 7;
    DeviceBlendState alpha{halfAlpha};

    MetalPipelineKey key;
    key.layout = &m_Layout;
    key.blend = &passThrough;
    key.colorFormats[0] = metal::kPixelFormatBGRA8Unorm;
    key.sampleCount = 1;
    const std::shared_ptr<metal::RenderPipelineState> off = m_Cache.Get(key, 1, m_Vertex, m_Fragment);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->GetDescriptor().colorAttachments[0]->blendingEnabled);
    EXPECT_EQ(off->GetDescriptor().vertexDescriptor.layouts[1].stride, 76u);

    key.blend = &alpha;
    key.colorFormats[1] = 0; // a surface without texture
    const std::shared_ptr<metal::RenderPipelineState> on = m_Cache.Get(key, 2, m_Vertex, m_Fragment);
    const metal::RenderPipelineColorAttachmentDescriptor& first = *on->GetDescriptor().colorAttachments[0];
    EXPECT_TRUE(first.blendingEnabled);
    EXPECT_EQ(first.sourceRGBBlendFactor, 4u);
    EXPECT_EQ(first.destinationRGBBlendFactor, 5u);
    EXPECT_EQ(first.writeMask, 7u);
    ASSERT_TRUE(on->GetDescriptor().colorAttachments[1].has_value());
    EXPECT_EQ(on->GetDescriptor().colorAttachments[1]->pixelFormat, 0u);
    EXPECT_FALSE(on->GetDescriptor().colorAttachments[1]->blendingEnabled);

    EXPECT_EQ(m_Cache.Get(key, 2, m_Vertex, m_Fragment), on);
    EXPECT_EQ(m_Cache.GetCount(), 2u);
}

TEST_F(MetalPipelineCacheTest, FailedCreationIsLoggedOnceAndStaysCached)
{
    MetalPipelineKey key;
    key.colorFormats[0] = metal::kPixelFormatBGRA8Unorm;
    LogCapture log;
    EXPECT_EQ(m_Cache.Get(key, 1, nullptr, m_Fragment), nullptr);
    EXPECT_EQ(m_Cache.Get(key, 1, nullptr, m_Fragment), nullptr);
    const std::vector<LogCapture::Line> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("Metal: Error creating pipeline state: Render pipeline state could not be created\n"
                                  "The vertex function is missing",
                                  0),
              0u);
    EXPECT_EQ(m_Cache.GetCount(), 1u);
}
} // namespace

#include "Runtime/GfxDevice/Metal/MetalEncoderBindings.h"

namespace
{
TEST_F(MetalPipelineCacheTest, SteadyDrawsSetThePipelineOnceAndBindingsOnlyOnChange)
{
    MetalPipelineKey key;
    key.layout = &m_Layout;
    key.colorFormats[0] = metal::kPixelFormatBGRA8Unorm;
    metal::RenderCommandEncoder encoder;
    MetalEncoderBindings bindings;
    const std::shared_ptr<metal::Buffer> vertices = m_Device.NewBuffer(4096, 0);
    const std::shared_ptr<metal::Buffer> defaults = m_Device.NewBuffer(16, 0);
    for (int draw = 0; draw < 10; ++draw)
    {
        bindings.BindVertexStream(&encoder, vertices, draw < 5 ? 0 : 256, 0);
        bindings.BindDefaultAttributes(&encoder, defaults);
        bindings.SetPipeline(&encoder, m_Cache.Get(key, 1, m_Vertex, m_Fragment));
    }
    int pipelines = 0, streams = 0, defaultBinds = 0;
    for (const metal::EncodedRenderCall& call : encoder.GetCalls())
    {
        pipelines += call.kind == metal::EncodedRenderCall::kSetRenderPipelineState;
        streams += call.kind == metal::EncodedRenderCall::kSetVertexBuffer && call.index == 1;
        defaultBinds += call.kind == metal::EncodedRenderCall::kSetVertexBuffer && call.index == 5;
    }
    EXPECT_EQ(pipelines, 1);
    EXPECT_EQ(streams, 2); // the offset changed once
    EXPECT_EQ(defaultBinds, 10);

    bindings.Reset(); // a new encoder starts with nothing bound
    bindings.BindVertexStream(&encoder, vertices, 256, 0);
    bindings.SetPipeline(&encoder, m_Cache.Get(key, 1, m_Vertex, m_Fragment));
    EXPECT_EQ(encoder.GetCalls().size(), 15u);
}
} // namespace

// The Metal device's render state as sent to the encoder: only what changed, everything after a reset, and no
// draw without a depth state.
#include <gtest/gtest.h>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalDepthStencilCache.h"
#include "Runtime/GfxDevice/Metal/MetalRenderState.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
int CountCalls(const metal::RenderCommandEncoder& encoder, metal::EncodedRenderCall::Kind kind)
{
    int count = 0;
    for (const metal::EncodedRenderCall& call : encoder.GetCalls())
        count += call.kind == kind;
    return count;
}

class MetalRenderStateTest : public ::testing::Test
{
protected:
    metal::Device m_Device;
    MetalDepthStencilCache m_DepthStencil{m_Device};
    MetalRenderState m_State;
    DeviceDepthState m_DepthState{GfxDepthState{}};
    DeviceRasterState m_Back{GfxRasterState{}};
};

TEST_F(MetalRenderStateTest, UnchangedStateIsSentOnceAndAResetSendsItAgain)
{
    metal::RenderCommandEncoder encoder;
    m_State.SetDepthState(&m_DepthState);
    m_State.SetRasterState(&m_Back);
    for (int draw = 0; draw < 3; ++draw)
    {
        m_State.SetDepthState(&m_DepthState);
        m_State.SetRasterState(&m_Back);
        m_State.SetStencilState(nullptr, -1);
        ASSERT_TRUE(m_State.ApplyToEncoder(&encoder, m_DepthStencil, false));
    }
    EXPECT_EQ(CountCalls(encoder, metal::EncodedRenderCall::kSetDepthStencilState), 1);
    EXPECT_EQ(CountCalls(encoder, metal::EncodedRenderCall::kSetCullMode), 1);

    m_State.SetWireframe(true);
    ASSERT_TRUE(m_State.ApplyToEncoder(&encoder, m_DepthStencil, false));
    EXPECT_EQ(encoder.GetCalls().back().kind, metal::EncodedRenderCall::kSetTriangleFillMode);
    EXPECT_EQ(encoder.GetCalls().back().index, 1u);
    EXPECT_EQ(CountCalls(encoder, metal::EncodedRenderCall::kSetDepthStencilState), 1);

    m_State.Reset();
    EXPECT_EQ(m_State.GetStencilReference(), -1);
    m_State.SetDepthState(&m_DepthState);
    m_State.SetRasterState(&m_Back);
    ASSERT_TRUE(m_State.ApplyToEncoder(&encoder, m_DepthStencil, false));
    EXPECT_EQ(CountCalls(encoder, metal::EncodedRenderCall::kSetDepthStencilState), 2);
    EXPECT_EQ(CountCalls(encoder, metal::EncodedRenderCall::kSetCullMode), 3);
    EXPECT_EQ(m_DepthStencil.GetCount(), 1u);
}

TEST_F(MetalRenderStateTest, FlipsChooseTheWindingAndAFlippedProjectionResendsBoth)
{
    metal::RenderCommandEncoder encoder;
    m_State.SetDepthState(&m_DepthState);
    m_State.SetRasterState(&m_Back);
    ASSERT_TRUE(m_State.ApplyToEncoder(&encoder, m_DepthStencil, false));
    m_State.SetInvertProjection(true);
    ASSERT_TRUE(m_State.ApplyToEncoder(&encoder, m_DepthStencil, false));
    std::vector<uint32_t> windings;
    for (const metal::EncodedRenderCall& call : encoder.GetCalls())
        if (call.kind == metal::EncodedRenderCall::kSetFrontFacingWinding)
            windings.push_back(call.index);
    EXPECT_EQ(windings, (std::vector<uint32_t>{0, 1})); // flips equal: counter-clockwise only when inverted
    EXPECT_EQ(CountCalls(encoder, metal::EncodedRenderCall::kSetDepthStencilState), 2);
    EXPECT_EQ(m_DepthStencil.GetCount(), 2u); // the key holds the invert flag
}

TEST_F(MetalRenderStateTest, DrawWithoutADepthStateIsDroppedWithAnError)
{
    metal::RenderCommandEncoder encoder;
    m_State.SetRasterState(&m_Back);
    LogCapture log;
    EXPECT_FALSE(m_State.ApplyToEncoder(&encoder, m_DepthStencil, false));
    EXPECT_TRUE(log.Contains("Metal: a draw without a depth state is dropped"));
    EXPECT_TRUE(encoder.GetCalls().empty());
}
} // namespace

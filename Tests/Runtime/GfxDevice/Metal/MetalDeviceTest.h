#pragma once
// The Metal device over the layer's GPU on Mesa, made through the host's hooks at 64 x 32, with the host's
// drawable surfaces and the host's frame begin and commit (shared by the device's test files).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"

namespace metaldevicetest
{
struct HostState
{
    std::shared_ptr<metal::Device> device;
    std::shared_ptr<metal::CommandQueue> queue;
    int frameStarts = 0;
    int quadClears = 0;
};
inline HostState* s_Host = nullptr;

class GfxDeviceMetalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        metal::RegisterMetalClasses();
        m_Host.device = std::make_shared<metal::Device>();
        m_Host.queue = m_Host.device->NewCommandQueue();
        s_Host = &m_Host;
        MetalHostHooks hooks;
        hooks.device = [] { return s_Host->device; };
        hooks.commandQueue = [] { return s_Host->queue; };
        hooks.startFrameRendering = [] { ++s_Host->frameStarts; };
        hooks.clearWithQuad = [](GfxDevice&, uint32_t, const float*) { ++s_Host->quadClears; };
        SetMetalHostHooks(hooks);
        m_Device.reset(GfxDeviceMetal::Create(64, 32));
        ASSERT_NE(m_Device, nullptr);
        m_Color.width = m_Depth.width = 64;
        m_Color.height = m_Depth.height = 32;
        m_Color.isBackBuffer = m_Depth.isBackBuffer = 1;
        m_Depth.isColor = 0;
        m_Color.texture = m_Host.device->NewTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, 64, 32, false));
    }
    void TearDown() override
    {
        m_Device.reset();
        SetMetalHostHooks(MetalHostHooks());
        s_Host = nullptr;
    }

    // The host's frame start, then the engine's.
    void BeginFrame(uint32_t frame)
    {
        MetalBeginFrame(&m_Color, &m_Depth, frame);
        m_Device->BeginFrame();
    }
    // The engine's frame end, then the host's commit with its completion report.
    std::shared_ptr<metal::CommandBuffer> EndFrame(uint32_t frame)
    {
        m_Device->EndFrame();
        m_Device->PresentFrame();
        std::shared_ptr<metal::CommandBuffer> buffer = MetalTakeCommandBuffer();
        if (buffer)
        {
            buffer->AddCompletedHandler([frame](metal::CommandBuffer&) { MetalFrameCompleted(frame); });
            buffer->Commit();
        }
        return buffer;
    }
    std::vector<uint8_t> ReadBottomLeft()
    {
        std::vector<uint8_t> rgba(4, 0);
        if (!m_Device->ReadPixelsRGBA(0, 0, 1, 1, rgba.data()))
            ADD_FAILURE() << "no read-back";
        return rgba;
    }
    // Depth test off, culling off, no blending, the pass's programs bound.
    void SetUnculledPass(const PassProgramsDescription& pass)
    {
        GfxDepthState always;
        always.depthFunc = 8;
        m_Device->SetDepthState(m_Device->GetDepthState(always));
        GfxRasterState raster;
        raster.cullMode = 0;
        m_Device->SetRasterState(m_Device->GetRasterState(raster));
        m_Device->SetBlendState(m_Device->GetBlendState(GfxBlendState()), 0.0f);
        m_Device->SetPassPrograms(&pass);
    }
    bool Rendering() { return m_Host.device->GetGpu()->IsRendering(); }
    // A quad over the whole target, texture coordinates 0..1, the id bound at fragment unit 0.
    void DrawTexturedQuad(TextureID id)
    {
        m_Device->BindTexture(2, 0, 0, id, 2, 0.0f);
        m_Device->ImmBegin(2);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const float* corner : corners)
        {
            m_Device->ImmSetTexCoord(0, corner[0] * 0.5f + 0.5f, corner[1] * 0.5f + 0.5f, 0.0f);
            m_Device->ImmAddVertex(corner[0], corner[1], 0.5f);
        }
        m_Device->ImmEnd();
    }

    HostState m_Host;
    std::unique_ptr<GfxDeviceMetal> m_Device;
    MetalRenderSurface m_Color, m_Depth;
};

} // namespace metaldevicetest

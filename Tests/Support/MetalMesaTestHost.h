#pragma once
// A host for the Metal device in engine-level pixel tests: the layer's GPU on Mesa, a size x size drawable with a
// depth-stencil texture, the clear quad the player's host draws, and frames begun and committed on demand (a draw
// needs an open frame; read-backs wait for the GPU inside it). One host at a time: its hooks are process-wide.
#include <cstdint>
#include <memory>

#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Shaders/ClearHelpers.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"

namespace orveltest
{
class MetalMesaTestHost
{
public:
    explicit MetalMesaTestHost(int size)
    {
        metal::RegisterMetalClasses();
        m_Device = std::make_shared<metal::Device>();
        m_Device->SetGpuHold(false);
        m_Queue = m_Device->NewCommandQueue();
        Current() = this;
        MetalHostHooks hooks;
        hooks.device = [] { return Current()->m_Device; };
        hooks.commandQueue = [] { return Current()->m_Queue; };
        hooks.clearWithQuad = [](GfxDevice& device, uint32_t flags, const float color[4]) {
            GraphicsHelper::ClearWithQuad(device, flags, color);
        };
        SetMetalHostHooks(hooks);
        m_Color.width = m_DepthSurface.width = size;
        m_Color.height = m_DepthSurface.height = size;
        m_Color.isBackBuffer = m_DepthSurface.isBackBuffer = 1;
        m_DepthSurface.isColor = 0;
        const auto u = uint32_t(size);
        m_Color.texture = m_Device->NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, u, u, false));
        m_DepthSurface.texture =
            m_Device->NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatDepth32Float, u, u, false));
        m_DepthSurface.secondTexture =
            m_Device->NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatStencil8, u, u, false));
    }
    ~MetalMesaTestHost()
    {
        SetMetalHostHooks(MetalHostHooks());
        Current() = nullptr;
    }
    MetalMesaTestHost(const MetalMesaTestHost&) = delete;
    MetalMesaTestHost& operator=(const MetalMesaTestHost&) = delete;

    // Null when the layer's GPU has no context here.
    GfxDeviceMetal* CreateDevice(int size)
    {
        if (!m_Device->GetGpu()->IsRendering())
            return nullptr;
        return GfxDeviceMetal::Create(size, size);
    }
    // The frame open before, committed, then a new one on the drawable.
    void NextFrame(GfxDevice& device)
    {
        EndFrame(device);
        MetalBeginFrame(&m_Color, &m_DepthSurface, ++m_Frame);
        device.BeginFrame();
        m_FrameOpen = true;
    }
    void EndFrame(GfxDevice& device)
    {
        if (!m_FrameOpen)
            return;
        m_FrameOpen = false;
        device.EndFrame();
        device.PresentFrame();
        if (std::shared_ptr<metal::CommandBuffer> buffer = MetalTakeCommandBuffer())
        {
            const uint32_t frame = m_Frame;
            buffer->AddCompletedHandler([frame](metal::CommandBuffer&) { MetalFrameCompleted(frame); });
            buffer->Commit();
            buffer->Complete();
        }
    }

private:
    static MetalMesaTestHost*& Current()
    {
        static MetalMesaTestHost* current = nullptr;
        return current;
    }

    std::shared_ptr<metal::Device> m_Device;
    std::shared_ptr<metal::CommandQueue> m_Queue;
    MetalRenderSurface m_Color, m_DepthSurface;
    uint32_t m_Frame = 0;
    bool m_FrameOpen = false;
};
} // namespace orveltest

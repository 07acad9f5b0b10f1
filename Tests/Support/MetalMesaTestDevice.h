#pragma once
// The Metal device on a size x size back buffer over the layer's GPU on Mesa, for tests that draw through the engine
// as they do on the OpenGL ES devices: the host's hooks and drawable surfaces (colour and depth), and one frame open
// from the device's creation to its end (read-backs commit what was drawn and go on in the same frame).
#include <memory>

#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"

class MetalMesaTestHost
{
public:
    explicit MetalMesaTestHost(int size) : m_Size(size)
    {
        metal::RegisterMetalClasses();
        m_Gpu = std::make_shared<metal::Device>();
        m_Gpu->SetGpuHold(false);
        m_Queue = m_Gpu->NewCommandQueue();
        Current() = this;
        MetalHostHooks hooks;
        hooks.device = [] { return Current()->m_Gpu; };
        hooks.commandQueue = [] { return Current()->m_Queue; };
        SetMetalHostHooks(hooks);
        for (MetalRenderSurface* surface : {&m_Color, &m_Depth})
        {
            surface->width = surface->height = size;
            surface->isBackBuffer = 1;
        }
        m_Depth.isColor = 0;
        m_Color.texture =
            m_Gpu->NewTexture(metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, uint32_t(size), uint32_t(size), false));
        m_Depth.texture = m_Gpu->NewTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatDepth32Float, uint32_t(size), uint32_t(size), false));
    }
    ~MetalMesaTestHost()
    {
        SetMetalHostHooks(MetalHostHooks());
        Current() = nullptr;
    }
    MetalMesaTestHost(const MetalMesaTestHost&) = delete;
    MetalMesaTestHost& operator=(const MetalMesaTestHost&) = delete;

    // The device with its frame begun; null where the layer has no OpenGL ES context (nothing would be drawn).
    GfxDeviceMetal* CreateDevice()
    {
        if (!m_Gpu->GetGpu()->IsRendering())
            return nullptr;
        GfxDeviceMetal* device = GfxDeviceMetal::Create(m_Size, m_Size);
        if (device != nullptr)
        {
            MetalBeginFrame(&m_Color, &m_Depth, 1);
            device->BeginFrame();
        }
        return device;
    }
    // The frame ends and is committed before the device goes.
    static void EndFrame(GfxDevice& device)
    {
        device.EndFrame();
        device.PresentFrame();
        if (std::shared_ptr<metal::CommandBuffer> buffer = MetalTakeCommandBuffer())
        {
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

    int m_Size;
    std::shared_ptr<metal::Device> m_Gpu;
    std::shared_ptr<metal::CommandQueue> m_Queue;
    MetalRenderSurface m_Color, m_Depth;
};

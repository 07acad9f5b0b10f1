#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Platform/Host/HostClasses.h"
#include "Platform/Metal/MetalGpu.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"
#include "Runtime/GfxDevice/Metal/MetalCapabilities.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Utilities/Log.h"

namespace metaldevice
{
std::atomic<GfxDeviceMetal*> g_Current{nullptr};

const char* const kClassNames[] = {
    "MTLDepthStencilDescriptor", "MTLStencilDescriptor", "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor", "MTLRenderPassDescriptor", "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor", "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor", "MTLSamplerDescriptor", "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor", "MTLVertexBufferLayoutDescriptor", "MTLTextureDescriptor"};

void Identity(float m[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}
} // namespace metaldevice

GfxDeviceMetal* GetMetalGfxDevice() { return metaldevice::g_Current.load(std::memory_order_acquire); }

GfxDeviceMetal* GfxDeviceMetal::Create(int width, int height)
{
    LogToConsole("Init: screen size %ix%i\n", width, height);
    if (GetRenderManagerSlots().setWindowRect != nullptr)
    {
        const float rect[4] = {0.0f, 0.0f, float(width), float(height)};
        GetRenderManagerSlots().setWindowRect(rect);
    }
    const MetalHostHooks& hooks = GetMetalHostHooks();
    std::shared_ptr<metal::Device> device = hooks.device != nullptr ? hooks.device() : nullptr;
    if (!device)
    {
        ErrorString("Metal: the host has no Metal device");
        return nullptr;
    }
    InitMetalCapabilities(GetDeviceCapabilities(), device->GetName());
    return new GfxDeviceMetal(std::move(device));
}

GfxDeviceMetal::GfxDeviceMetal(std::shared_ptr<metal::Device> device)
    : m_Device(std::move(device)), m_Textures(new MetalTextures(*m_Device)), m_Constants(*m_Device), m_DepthStencil(*m_Device), m_Pipelines(*m_Device),
      m_Immediate(&GfxDeviceMetal::DrawImmediateBatch, this), m_IndexRing(new MetalBufferRing(*m_Device))
{
    if (host::HostBundle* framework = host::BundleWithPath(host::kMetalFrameworkPath))
        for (const char* name : metaldevice::kClassNames)
            if (framework->ClassNamed(name) != nullptr)
                ++m_ClassHandleCount;
    m_BackBufferColor = &m_Passes.GetBackBufferColor();
    m_BackBufferDepth = &m_Passes.GetBackBufferDepth();
    for (float* m : {m_World, m_View, m_Projection, m_ApiProjection, m_ViewProjection, m_WorldView})
        metaldevice::Identity(m);
    m_Constants.BeginFrame(0);
    ResetCachedState();
    ResetFrameStats();
    m_Renderer = kGfxRendererMetal;
    m_OptionWord = -1;
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_DefaultAttributes = m_Device->NewBufferWithBytes(ones, sizeof(ones), 0);
    m_FogBuffer = m_Device->NewBuffer(kFogBufferBytes, 0);
    if (m_FogBuffer)
        m_FogBuffer->SetLabel("FogConstantBuffer");
    metaldevice::g_Current.store(this, std::memory_order_release);
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    GfxDeviceMetal* self = this;
    metaldevice::g_Current.compare_exchange_strong(self, nullptr);
    m_SharedDynamic.reset();
    m_IndexRing->ReleaseAll();
    m_LastImmediateLayout = nullptr;
    m_Layouts.clear();
    m_LastPipeline.reset();
    m_Constants.ReleaseAll();
    m_Pipelines.Clear();
    m_DepthStencil.Clear();
}

void GfxDeviceMetal::EnsureCommandBuffer()
{
    if (m_Passes.GetCommandBuffer())
        return;
    const MetalHostHooks& hooks = GetMetalHostHooks();
    std::shared_ptr<metal::CommandQueue> queue = hooks.commandQueue != nullptr ? hooks.commandQueue() : nullptr;
    if (queue)
        m_Passes.SetCommandBuffer(queue->MakeCommandBuffer());
}

std::shared_ptr<metal::CommandBuffer> GfxDeviceMetal::TakeCommandBuffer()
{
    std::shared_ptr<metal::CommandBuffer> buffer = m_Passes.GetCommandBuffer();
    m_Passes.SetCommandBuffer(nullptr);
    return buffer;
}

void GfxDeviceMetal::SetBackBufferSurfaces(const MetalRenderSurface* color, const MetalRenderSurface* depth)
{
    // Every field is the host's, but a discard the frame start asked for still holds: the drawable handed
    // over later in the frame must not be loaded either.
    auto copy = [](MetalRenderSurface& into, const MetalRenderSurface* from, uint8_t isColor) {
        if (from == nullptr)
            return;
        const uint8_t pendingLoad = into.loadAction;
        into = *from;
        into.isColor = isColor;
        into.isBackBuffer = 1;
        if (pendingLoad == 2)
            into.loadAction = 2;
    };
    copy(m_Passes.GetBackBufferColor(), color, 1);
    copy(m_Passes.GetBackBufferDepth(), depth, 0);
}

void GfxDeviceMetal::StartFrame(uint32_t frame)
{
    m_CurrentFrame = frame;
    m_Constants.BeginFrame(int(frame));
    const int completed = int(GetLastCompletedFrame());
    m_IndexRing->SelectSlot(int(frame), completed);
    if (m_SharedDynamic)
        m_SharedDynamic->SelectFrame(int(frame), completed);
}

void GfxDeviceMetal::FrameCompleted(uint32_t frame)
{
    m_Constants.SetCompletedFrame(int(frame));
    m_LastCompletedFrame.store(frame, std::memory_order_release);
}

void GfxDeviceMetal::BeginFrame()
{
    if (m_CurrentFrame != m_StartedFrame)
    {
        m_StartedFrame = m_CurrentFrame;
        if (GetMetalHostHooks().startFrameRendering != nullptr)
            GetMetalHostHooks().startFrameRendering();
    }
    m_InsideFrame = true;
    EnsureCommandBuffer();
}

void GfxDeviceMetal::EndFrame() { m_InsideFrame = false; }

void GfxDeviceMetal::PresentFrame()
{
    m_Passes.EndRenderPass();
    if (GetMetalHostHooks().presentFrame != nullptr)
        GetMetalHostHooks().presentFrame();
    ResetCachedState();
}

void GfxDeviceMetal::WaitForGpuIdle()
{
    // Everything committed so far runs (held or not) before this returns.
    if (const std::shared_ptr<metal::GpuQueue>& gpu = m_Device->GetGpu())
        gpu->RunOnGpu([] {});
}

void GfxDeviceMetal::Clear(uint32_t flags, const float color[4], float depth, int stencil)
{
    if (m_Passes.Clear(flags, color, depth, stencil) != MetalRenderPasses::kClearWithQuad)
        return;
    if (GetMetalHostHooks().clearWithQuad != nullptr)
        GetMetalHostHooks().clearWithQuad(*this, flags, color);
}

void GfxDeviceMetal::BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                                  int face)
{
    MetalRenderSurface* surfaces[4] = {};
    for (int i = 0; colors != nullptr && i < count && i < 4; ++i)
        surfaces[i] = static_cast<MetalRenderSurface*>(colors[i]);
    const MetalRenderPasses::BindResult result =
        m_Passes.BindSurfaces(count, surfaces, static_cast<MetalRenderSurface*>(depth), mipLevel, face);
    if (result != MetalRenderPasses::kBindChanged)
        return;
    ++m_Stats.renderTargetChanges;
    ResetCachedState();
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveColorSurface(int index)
{
    return index >= 0 && index < 4 ? m_Passes.GetTargets().colors[index] : nullptr;
}

RenderSurfaceHandle GfxDeviceMetal::GetActiveDepthSurface() { return m_Passes.GetTargets().depth; }

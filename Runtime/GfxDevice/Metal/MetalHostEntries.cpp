#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

namespace
{
MetalHostHooks g_MetalHooks;
} // namespace

void SetMetalHostHooks(const MetalHostHooks& hooks) { g_MetalHooks = hooks; }
const MetalHostHooks& GetMetalHostHooks() { return g_MetalHooks; }

void MetalBeginFrame(const MetalRenderSurface* color, const MetalRenderSurface* depth, uint32_t frame)
{
    GfxDeviceMetal* device = GetMetalGfxDevice();
    if (device == nullptr)
        return;
    device->EnsureCommandBuffer();
    device->SetBackBufferSurfaces(color, depth);
    MetalRenderPasses& passes = device->GetPasses();
    // A frame never loads the previous drawable's contents.
    passes.GetBackBufferColor().loadAction = 2;
    passes.GetBackBufferDepth().loadAction = 2;
    RenderSurfaceHandle colors[1] = {&passes.GetBackBufferColor()};
    device->BindSurfaces(1, colors, &passes.GetBackBufferDepth(), 0, 0);
    device->StartFrame(frame);
}

void SetBackBufferSurfacesMetal(const MetalRenderSurface* color, const MetalRenderSurface* depth)
{
    if (GfxDeviceMetal* device = GetMetalGfxDevice())
        device->SetBackBufferSurfaces(color, depth);
}

std::shared_ptr<metal::CommandBuffer> MetalCurrentCommandBuffer()
{
    GfxDeviceMetal* device = GetMetalGfxDevice();
    return device != nullptr ? device->CurrentCommandBuffer() : nullptr;
}

std::shared_ptr<metal::CommandBuffer> MetalTakeCommandBuffer()
{
    GfxDeviceMetal* device = GetMetalGfxDevice();
    return device != nullptr ? device->TakeCommandBuffer() : nullptr;
}

void MetalFrameCompleted(uint32_t frame)
{
    if (GfxDeviceMetal* device = GetMetalGfxDevice())
        device->FrameCompleted(frame);
}

void MetalSetRenderTargets(MetalRenderSurface* color, MetalRenderSurface* depth)
{
    GfxDeviceMetal* device = GetMetalGfxDevice();
    if (device == nullptr || color == nullptr)
        return;
    MetalRenderTargetSet targets;
    targets.colors[0] = color;
    targets.depth = depth;
    targets.count = 1;
    device->GetPasses().SetRenderTargets(targets);
}

void MetalEndRenderPass()
{
    if (GfxDeviceMetal* device = GetMetalGfxDevice())
        device->GetPasses().EndRenderPass();
}

uint32_t RegisterNativeMetalTexture(MetalRenderSurface* surface, const std::shared_ptr<metal::Texture>& texture)
{
    GfxDeviceMetal* device = GetMetalGfxDevice();
    if (device == nullptr || !texture)
        return 0;
    TextureID id = surface != nullptr ? TextureID(surface->textureId) : 0;
    if (id == 0)
        id = device->NewTextureId();
    if (surface != nullptr)
        surface->textureId = id;
    device->SetMetalTextureRecord(id, texture);
    return id;
}

void CreateMetalPlaceholderTexture(uint32_t id)
{
    if (GfxDeviceMetal* device = GetMetalGfxDevice())
        device->CreatePlaceholderTexture(id);
}

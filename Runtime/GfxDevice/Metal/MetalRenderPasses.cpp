#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Utilities/Log.h"

namespace
{
metal::LoadAction MetalLoadActionFor(bool clear, const MetalRenderSurface& surface)
{
    if (clear)
        return metal::kLoadActionClear;
    return surface.loadAction == 2 ? metal::kLoadActionDontCare : metal::kLoadActionLoad;
}

void RefuseTargets(const char* reason, int value)
{
    char message[128];
    std::snprintf(message, sizeof(message), "Metal: render targets refused: %s (%i)", reason, value);
    ErrorString(message);
}
} // namespace

MetalRenderPasses::MetalRenderPasses()
{
    m_BackBufferColor.isBackBuffer = 1;
    m_BackBufferDepth.isBackBuffer = 1;
    m_BackBufferDepth.isColor = 0;
}

MetalRenderPasses::BindResult MetalRenderPasses::StartFrame(const MetalRenderSurface& color,
                                                            const MetalRenderSurface& depth)
{
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
    m_BackBufferColor.loadAction = 2;
    m_BackBufferDepth.loadAction = 2;
    MetalRenderSurface* colors[1] = {&m_BackBufferColor};
    return BindSurfaces(1, colors, &m_BackBufferDepth, 0, 0);
}

MetalRenderPasses::BindResult MetalRenderPasses::BindSurfaces(int count, MetalRenderSurface* const* colors,
                                                              MetalRenderSurface* depth, int mip, int face)
{
    if (count < 1 || count > 4)
    {
        RefuseTargets("colour surface count outside 1..4", count);
        return kBindRefused;
    }
    if (colors == nullptr || colors[0] == nullptr)
    {
        RefuseTargets("no colour surface 0", count);
        return kBindRefused;
    }
    const int largest = std::max(colors[0]->width, colors[0]->height);
    if (mip < 0 || mip > 30 || (mip > 0 && (largest >> mip) == 0))
    {
        RefuseTargets("mip level outside the surface's chain", mip);
        return kBindRefused;
    }
    MetalRenderTargetSet targets;
    for (int i = 0; i < count; ++i)
        targets.colors[i] = colors[i];
    targets.depth = depth;
    targets.count = count;
    targets.mip = mip;
    targets.face = std::clamp(face, 0, 5);
    if (std::memcmp(&targets, &m_Targets, sizeof(targets)) == 0)
        return kBindUnchanged;
    SetRenderTargets(targets);
    return kBindChanged;
}

void MetalRenderPasses::SetRenderTargets(const MetalRenderTargetSet& targets)
{
    EndRenderPass();
    m_Targets = targets;
    m_PassState = kTargetsSet;
    const MetalRenderSurface* color = m_Targets.colors[0];
    const int width = color != nullptr ? color->width >> m_Targets.mip : 0;
    const int height = color != nullptr ? color->height >> m_Targets.mip : 0;
    m_Viewport = MetalRect{0, 0, width, height};
    m_Scissor = m_Viewport;
}

void MetalRenderPasses::BeginRenderPass(uint32_t clearFlags, const float color[4], int stencil, float depth)
{
    metal::RenderPassDescriptor pass;
    for (int i = 0; i < m_Targets.count && i < metal::RenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        MetalRenderSurface* surface = m_Targets.colors[i];
        if (surface == nullptr || !surface->texture)
            continue; // no texture: no colour attachment
        metal::RenderPassColorAttachmentDescriptor attachment;
        attachment.texture = surface->texture;
        attachment.slice = uint32_t(m_Targets.face);
        attachment.level = uint32_t(m_Targets.mip);
        for (int c = 0; c < 4; ++c)
            attachment.clearColor[c] = color[c];
        attachment.loadAction = MetalLoadActionFor((clearFlags & 1u) != 0, *surface);
        if (surface->storeAction == 1)
            attachment.storeAction = metal::kStoreActionDontCare;
        else if (surface->samples < 2)
            attachment.storeAction = metal::kStoreActionStore;
        else
        {
            attachment.storeAction = metal::kStoreActionMultisampleResolve;
            attachment.resolveTexture = surface->secondTexture;
        }
        pass.colorAttachments[i] = attachment;
        surface->loadAction = 0;
        surface->storeAction = 0;
    }
    if (MetalRenderSurface* surface = m_Targets.depth)
    {
        const metal::StoreAction store = surface->storeAction == 1 || surface->samples > 1
                                             ? metal::kStoreActionDontCare
                                             : metal::kStoreActionStore;
        if (surface->texture)
        {
            metal::RenderPassDepthAttachmentDescriptor attachment;
            attachment.texture = surface->texture;
            attachment.slice = uint32_t(m_Targets.face);
            attachment.clearDepth = depth;
            attachment.loadAction = MetalLoadActionFor((clearFlags & 2u) != 0, *surface);
            attachment.storeAction = store;
            pass.depthAttachment = attachment;
        }
        if (surface->secondTexture)
        {
            metal::RenderPassStencilAttachmentDescriptor attachment;
            attachment.texture = surface->secondTexture;
            attachment.slice = uint32_t(m_Targets.face);
            attachment.clearStencil = uint32_t(stencil);
            attachment.loadAction = MetalLoadActionFor((clearFlags & 4u) != 0, *surface);
            attachment.storeAction = store;
            pass.stencilAttachment = attachment;
        }
        surface->loadAction = 0;
        surface->storeAction = 0;
    }
    // Without a command buffer the pass still counts as begun; its encoder calls are skipped.
    m_Encoder = m_CommandBuffer ? m_CommandBuffer->RenderCommandEncoderWithDescriptor(pass) : nullptr;
    m_PassState = kPassOpen;
    ++m_PassSerial;
    ApplyViewport();
    ApplyScissor();
}

bool MetalRenderPasses::EnsureRenderPass()
{
    if (m_PassState == kPassOpen)
        return true;
    if (m_PassState == kPassEnded)
    {
        ErrorString("Metal: drawing after the render pass ended, without binding render targets first");
        return false;
    }
    const float black[4] = {0, 0, 0, 0};
    BeginRenderPass(0, black, 0, 1.0f);
    return true;
}

void MetalRenderPasses::EndRenderPass()
{
    if (m_PassState != kPassOpen)
        return;
    if (m_Encoder)
        m_Encoder->EndEncoding();
    m_Encoder.reset();
    const MetalRenderSurface* color = m_Targets.colors[0];
    const uint32_t mipFlags = MetalRenderSurface::kHasMipMaps | MetalRenderSurface::kGenerateMipMaps;
    if (color != nullptr && color->texture && (color->flags & mipFlags) == mipFlags && m_CommandBuffer)
    {
        if (std::shared_ptr<metal::BlitCommandEncoder> blit = m_CommandBuffer->MakeBlitCommandEncoder())
        {
            blit->GenerateMipmapsForTexture(color->texture);
            blit->EndEncoding();
        }
    }
    m_PassState = kPassEnded;
    // The next bind never finds this set unchanged.
    m_Targets.colors[0] = nullptr;
    m_Targets.depth = nullptr;
}

MetalRenderPasses::ClearResult MetalRenderPasses::Clear(uint32_t clearFlags, const float color[4], float depth,
                                                        int stencil)
{
    if (m_PassState == kTargetsSet)
    {
        BeginRenderPass(clearFlags, color, stencil, depth);
        return kClearFolded;
    }
    if (m_PassState == kPassEnded)
    {
        ErrorString("Metal: clearing after the render pass ended, without binding render targets first");
        return kClearRefused;
    }
    return kClearWithQuad;
}

void MetalRenderPasses::ApplyViewport()
{
    if (m_PassState != kPassOpen || !m_Encoder)
        return;
    m_Encoder->SetViewport(metal::Viewport{double(m_Viewport.x), double(m_Viewport.y), double(m_Viewport.width),
                                           double(m_Viewport.height), 0.0, 1.0});
}

void MetalRenderPasses::ApplyScissor()
{
    if (m_PassState != kPassOpen || !m_Encoder)
        return;
    // The layer takes unsigned rectangles: negative parts are cut off.
    const int32_t x = std::max(m_Scissor.x, 0), y = std::max(m_Scissor.y, 0);
    const int32_t width = std::max(m_Scissor.width - (x - m_Scissor.x), 0);
    const int32_t height = std::max(m_Scissor.height - (y - m_Scissor.y), 0);
    m_Encoder->SetScissorRect(metal::ScissorRect{uint32_t(x), uint32_t(y), uint32_t(width), uint32_t(height)});
}

// The engine gives back-buffer rectangles from the bottom row (it turns them only for flipped projections);
// Metal counts rows from the top, so a camera's part of the screen lands where the other devices draw it.
MetalRect MetalRenderPasses::FromBottomRow(const MetalRect& rect) const
{
    MetalRect out = rect;
    const MetalRenderSurface* color = m_Targets.colors[0];
    if (color != nullptr && color->isBackBuffer && color->height > 0)
        out.y = color->height - rect.y - rect.height;
    return out;
}

void MetalRenderPasses::SetViewport(const MetalRect& rect)
{
    m_EngineViewport = rect;
    m_Viewport = FromBottomRow(rect);
    ApplyViewport();
}

void MetalRenderPasses::SetScissorRect(const MetalRect& rect)
{
    m_EngineScissor = rect;
    m_Scissor = FromBottomRow(rect);
    ApplyScissor();
}

void MetalRenderPasses::DisableScissor()
{
    m_Scissor = MetalRect{0, 0, GetTargetWidth(), GetTargetHeight()};
    ApplyScissor();
}

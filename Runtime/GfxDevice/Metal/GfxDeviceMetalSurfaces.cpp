// The Metal device's render surfaces: colour and depth textures entered under the surfaces' texture ids (so a
// render texture is sampled by its id), the resolve textures of multisampled ones, depth copies and deletion.
#include <algorithm>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalSurfaceFormats.h"
#include "Runtime/Utilities/Log.h"

namespace metalsurfaces
{
const int kCubeDimension = 4;

// Null for an empty size.
MetalRenderSurface* NewSurfaceRecord(TextureID id, int width, int height, int samples, uint32_t flags, bool color)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    MetalRenderSurface* surface = new MetalRenderSurface();
    surface->textureId = id;
    surface->width = width;
    surface->height = height;
    surface->samples = std::clamp(samples, 1, 4);
    surface->flags = flags;
    surface->isColor = color ? 1 : 0;
    return surface;
}

// Dimension 4 is a cube: its faces are rendered one at a time, as the targets' face picks them.
metal::TextureDescriptor SurfaceDescriptor(const MetalRenderSurface& surface, metal::PixelFormat format, bool mipmapped,
                                           int dimension)
{
    metal::TextureDescriptor descriptor = metal::TextureDescriptor::Texture2D(
        format, uint32_t(surface.width), uint32_t(surface.height), mipmapped);
    descriptor.sampleCount = uint32_t(surface.samples);
    if (dimension == kCubeDimension)
        descriptor.textureType = metal::kTextureTypeCube;
    else if (surface.samples > 1)
        descriptor.textureType = metal::kTextureType2DMultisample;
    return descriptor;
}
} // namespace metalsurfaces

RenderSurfaceHandle GfxDeviceMetal::NewColorSurface(TextureID id, int width, int height, int samples, int,
                                                    int dimension, int format, uint32_t flags)
{
    MetalRenderSurface* surface = metalsurfaces::NewSurfaceRecord(id, width, height, samples, flags, true);
    if (surface == nullptr || (flags & MetalRenderSurface::kNoBackingTexture) != 0)
        return surface;
    const metal::PixelFormat pixelFormat = MetalRenderTextureFormat(format, (flags & MetalRenderSurface::kSRGB) != 0);
    if (pixelFormat == metal::kPixelFormatInvalid)
    {
        LogErrorToConsole("Metal: render texture format %d has no colour format on this device\n", format);
        delete surface;
        return nullptr;
    }
    if (dimension == metalsurfaces::kCubeDimension)
        surface->samples = 1; // a cube has no multisampled form
    const metal::TextureDescriptor descriptor = metalsurfaces::SurfaceDescriptor(
        *surface, pixelFormat, (flags & MetalRenderSurface::kHasMipMaps) != 0, dimension);
    surface->texture = m_Device->NewTexture(descriptor);
    if (surface->samples > 1)
    {
        metal::TextureDescriptor resolve = descriptor;
        resolve.sampleCount = 1;
        resolve.textureType = metal::kTextureType2D;
        surface->secondTexture = m_Device->NewTexture(resolve);
    }
    if (id != 0)
        SetMetalTextureRecord(id, surface->texture);
    return surface;
}

RenderSurfaceHandle GfxDeviceMetal::NewDepthSurface(TextureID id, int width, int height, int samples, int dimension,
                                                    int depthFormat, uint32_t flags)
{
    MetalRenderSurface* surface = metalsurfaces::NewSurfaceRecord(id, width, height, samples, flags, false);
    if (surface == nullptr || depthFormat <= 0)
        return surface;
    if (dimension == metalsurfaces::kCubeDimension)
        surface->samples = 1;
    const metal::TextureDescriptor descriptor =
        metalsurfaces::SurfaceDescriptor(*surface, metal::kPixelFormatDepth32Float, false, dimension);
    surface->texture = m_Device->NewTexture(descriptor);
    if (depthFormat == 2)
    {
        metal::TextureDescriptor stencil = descriptor;
        stencil.pixelFormat = metal::kPixelFormatStencil8;
        surface->secondTexture = m_Device->NewTexture(stencil);
    }
    if (id != 0)
        SetMetalTextureRecord(id, surface->texture);
    return surface;
}

void GfxDeviceMetal::DeleteSurface(RenderSurfaceHandle& handle)
{
    MetalRenderSurface* surface = static_cast<MetalRenderSurface*>(handle);
    handle = nullptr;
    if (surface == nullptr || surface->isBackBuffer || surface == &m_Passes.GetBackBufferColor() ||
        surface == &m_Passes.GetBackBufferDepth())
        return;
    const MetalRenderTargetSet& targets = m_Passes.GetTargets();
    if (std::find(std::begin(targets.colors), std::end(targets.colors), surface) != std::end(targets.colors) ||
        targets.depth == surface)
        m_Passes.EndRenderPass();
    // The id's record goes only when it still holds this surface's texture (a resolve may have moved it).
    if (surface->textureId != 0)
    {
        const MetalTextures::Record* record = m_Textures->Find(TextureID(surface->textureId));
        if (record != nullptr && (record->texture == surface->texture || record->texture == surface->secondTexture))
            DeleteTexture(TextureID(surface->textureId));
    }
    delete surface;
}

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceHandle sourceHandle, RenderSurfaceHandle destinationHandle)
{
    MetalRenderSurface* source = static_cast<MetalRenderSurface*>(sourceHandle);
    MetalRenderSurface* destination = static_cast<MetalRenderSurface*>(destinationHandle);
    if (source == nullptr || destination == nullptr || !source->secondTexture)
        return;
    destination->texture = source->secondTexture;
    if (destination->textureId != 0)
        SetMetalTextureRecord(TextureID(destination->textureId), destination->texture);
}

void GfxDeviceMetal::DiscardSurface(RenderSurfaceHandle& handle)
{
    if (MetalRenderSurface* surface = static_cast<MetalRenderSurface*>(handle))
        surface->loadAction = 2;
}

void GfxDeviceMetal::CopyDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle depthHandle)
{
    const MetalRenderSurface* destination = static_cast<const MetalRenderSurface*>(depthHandle);
    const MetalRenderTargetSet targets = m_Passes.GetTargets();
    const MetalRenderSurface* bound = targets.depth;
    if (destination == nullptr || bound == nullptr || destination == bound || !destination->texture || !bound->texture ||
        destination->texture->GetWidth() != bound->texture->GetWidth() ||
        destination->texture->GetHeight() != bound->texture->GetHeight() || bound->samples > 1 ||
        destination->samples > 1)
        return;
    // Every bound surface is stored (a pass is begun for bound targets not drawn yet) and loaded again after the copy.
    for (MetalRenderSurface* surface : targets.colors)
        if (surface != nullptr)
            surface->loadAction = surface->storeAction = 0;
    targets.depth->loadAction = targets.depth->storeAction = 0;
    if (m_Passes.GetPassState() == MetalRenderPasses::kTargetsSet && !m_Passes.EnsureRenderPass())
        return;
    m_Passes.EndRenderPass();
    if (const std::shared_ptr<metal::CommandBuffer>& buffer = m_Passes.GetCommandBuffer())
        if (std::shared_ptr<metal::BlitCommandEncoder> blit = buffer->MakeBlitCommandEncoder())
        {
            const metal::Region whole{0, 0, bound->texture->GetWidth(), bound->texture->GetHeight()};
            blit->CopyFromTexture(bound->texture, 0, 0, whole, destination->texture, 0, 0, 0, 0);
            blit->EndEncoding();
        }
    m_Passes.SetRenderTargets(targets);
    ResetCachedState();
}

#include "Classes/Orvel/MetalHelper.h"

#include <atomic>

#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelAppController.h"
#include "Platform/Host/HostClasses.h"
#include "Platform/Metal/MetalObjects.h"

namespace
{
std::atomic<uint32_t> s_FrameCounter{0};

// The texture descriptor class, looked up by name in the Metal framework once found and kept.
host::HostClass* TextureDescriptorClass()
{
    static host::HostClass* cls = nullptr;
    if (cls == nullptr)
    {
        host::HostBundle* bundle = host::BundleWithPath(host::kMetalFrameworkPath);
        cls = bundle != nullptr ? bundle->ClassNamed("MTLTextureDescriptor") : nullptr;
    }
    return cls;
}

bool EnginePairComplete(const OrvelDisplaySurfaceBase* surface)
{
    return surface->engineColorBuffer != nullptr && surface->engineDepthBuffer != nullptr;
}

HostMetalSurfaceDesc Desc(uint32_t width, uint32_t height, int samples)
{
    HostMetalSurfaceDesc desc;
    desc.width = static_cast<int>(width);
    desc.height = static_cast<int>(height);
    desc.samples = samples > 1 ? samples : 1;
    desc.backBuffer = true;
    return desc;
}
} // namespace

uint32_t GetMetalFrameCounter() { return s_FrameCounter.load(); }

void DropSystemSurfaceMTL(OrvelDisplaySurfaceMTL* surface)
{
    surface->systemColorTexture.reset();
}

void BuildSystemSurfaceMTL(OrvelDisplaySurfaceMTL* surface)
{
    DropSystemSurfaceMTL(surface);
    if (metal::MetalLayer* layer = surface->layer)
    {
        layer->SetPresentsWithTransaction(false);
        layer->SetDrawsAsynchronously(true);
        layer->SetBackgroundColor(0, 0, 0, 1);
        layer->SetDevice(surface->device);
        layer->SetPixelFormat(metal::kPixelFormatBGRA8Unorm);
        layer->SetFramebufferOnly(false);
    }
    surface->colorFormat = metal::kPixelFormatBGRA8Unorm;
}

void DropTargetSurfaceMTL(OrvelDisplaySurfaceMTL* surface)
{
    surface->targetColorTexture.reset();
    surface->targetMsaaColorTexture.reset();
    surface->videoCacheTexture = nullptr;
    surface->videoPixelBuffer = nullptr;
    surface->videoTextureCache = nullptr;
}

void BuildTargetSurfaceMTL(OrvelDisplaySurfaceMTL* surface)
{
    DropTargetSurfaceMTL(surface);
    if (!surface->device || TextureDescriptorClass() == nullptr)
        return;
    const bool sizesDiffer = surface->targetWidth != surface->systemWidth || surface->targetHeight != surface->systemHeight;
    if (sizesDiffer || surface->useVideoTextureCache)
    {
        // No video texture cache on this platform: the target is an ordinary texture.
        metal::TextureDescriptor descriptor;
        descriptor.textureType = metal::kTextureType2D;
        descriptor.width = surface->targetWidth;
        descriptor.height = surface->targetHeight;
        descriptor.pixelFormat = metal::kPixelFormatBGRA8Unorm;
        surface->targetColorTexture = surface->device->NewTexture(descriptor);
        if (surface->targetColorTexture)
            surface->targetColorTexture->SetLabel("targetColorRT");
    }
    if (surface->msaaSampleCount > 1)
    {
        metal::TextureDescriptor descriptor;
        descriptor.textureType = metal::kTextureType2DMultisample;
        descriptor.width = surface->targetWidth;
        descriptor.height = surface->targetHeight;
        descriptor.pixelFormat = metal::kPixelFormatBGRA8Unorm;
        descriptor.sampleCount = static_cast<uint32_t>(surface->msaaSampleCount);
        surface->targetMsaaColorTexture = surface->device->NewTexture(descriptor);
        if (surface->targetMsaaColorTexture)
            surface->targetMsaaColorTexture->SetLabel("targetAAColorRT");
    }
}

void DropDepthBufferMTL(OrvelDisplaySurfaceMTL* surface)
{
    surface->depthTexture.reset();
    surface->stencilTexture.reset();
}

void BuildDepthBufferMTL(OrvelDisplaySurfaceMTL* surface)
{
    DropDepthBufferMTL(surface);
    if (!surface->device)
        return;
    auto describe = [&](metal::PixelFormat format) {
        metal::TextureDescriptor d = metal::TextureDescriptor::Texture2D(format, surface->targetWidth, surface->targetHeight, false);
        if (surface->msaaSampleCount > 1)
        {
            d.textureType = metal::kTextureType2DMultisample;
            d.sampleCount = static_cast<uint32_t>(surface->msaaSampleCount);
        }
        return d;
    };
    surface->depthTexture = surface->device->NewTexture(describe(metal::kPixelFormatDepth32Float));
    surface->stencilTexture = surface->device->NewTexture(describe(metal::kPixelFormatStencil8));
}

void BuildEngineSurfacesMTL(OrvelDisplaySurfaceMTL* surface)
{
    OrvelHostEntries& host = GetHostEntries();
    const HostMetalSurfaceDesc target = Desc(surface->targetWidth, surface->targetHeight, surface->msaaSampleCount);
    const HostMetalSurfaceDesc system = Desc(surface->systemWidth, surface->systemHeight, 1);
    if (surface->targetMsaaColorTexture)
        surface->engineColorBuffer = host.HostCreateColorSurfaceMetal(surface->engineColorBuffer, surface->targetMsaaColorTexture,
                                                                      surface->targetColorTexture, target);
    else if (surface->targetColorTexture)
        surface->engineColorBuffer = host.HostCreateColorSurfaceMetal(surface->engineColorBuffer, surface->targetColorTexture, nullptr, target);
    else
        surface->engineColorBuffer = host.HostCreateBackBufferSurfaceMetal(surface->engineColorBuffer, true, system);
    surface->engineDepthBuffer = host.HostCreateDepthSurfaceMetal(surface->engineDepthBuffer, surface->depthTexture, surface->stencilTexture, target);
    if (surface->targetColorTexture)
    {
        surface->systemColorBuffer = host.HostCreateBackBufferSurfaceMetal(surface->systemColorBuffer, true, system);
        surface->systemDepthBuffer = host.HostCreateBackBufferSurfaceMetal(surface->systemDepthBuffer, false, system);
    }
    else
    {
        for (OrvelRenderSurface* s : {&surface->systemColorBuffer, &surface->systemDepthBuffer})
        {
            if (*s != nullptr)
                host.HostDestroySurfaceMetal(*s);
            *s = nullptr;
        }
    }
}

void DropEngineSurfacesMTL(OrvelDisplaySurfaceMTL* surface)
{
    OrvelHostEntries& host = GetHostEntries();
    for (OrvelRenderSurface* s : {&surface->engineColorBuffer, &surface->engineDepthBuffer, &surface->systemColorBuffer,
                                  &surface->systemDepthBuffer})
    {
        if (*s != nullptr)
            host.HostDestroySurfaceMetal(*s);
        *s = nullptr;
    }
}

void BeginFrameMetal(OrvelDisplaySurfaceMTL* mainSurface)
{
    const uint32_t frame = ++s_FrameCounter;
    if (mainSurface == nullptr)
        return;
    const bool engine = EnginePairComplete(mainSurface);
    GetHostEntries().HostStartFrameMetal(engine ? mainSurface->engineColorBuffer : mainSurface->systemColorBuffer,
                                         engine ? mainSurface->engineDepthBuffer : mainSurface->systemDepthBuffer, frame);
}

void AcquireDrawableMetal(OrvelDisplaySurfaceMTL* surface)
{
    OrvelHostEntries& host = GetHostEntries();
    surface->drawable = surface->layer != nullptr ? surface->layer->NextDrawable() : nullptr;
    if (!surface->drawable)
        return; // no drawable to give: this display skips the frame
    surface->systemColorTexture = surface->drawable->GetTexture();
    if (surface->targetColorTexture)
    {
        surface->systemColorBuffer = host.HostCreateColorSurfaceMetal(surface->systemColorBuffer, surface->systemColorTexture, nullptr,
                                                                      Desc(surface->systemWidth, surface->systemHeight, 1));
    }
    else
    {
        const HostMetalSurfaceDesc target = Desc(surface->targetWidth, surface->targetHeight, surface->msaaSampleCount);
        if (surface->targetMsaaColorTexture)
            surface->engineColorBuffer = host.HostCreateColorSurfaceMetal(surface->engineColorBuffer, surface->targetMsaaColorTexture,
                                                                          surface->systemColorTexture, target);
        else
            surface->engineColorBuffer = host.HostCreateColorSurfaceMetal(surface->engineColorBuffer, surface->systemColorTexture, nullptr, target);
    }
    const bool engine = EnginePairComplete(surface);
    host.HostSetBackBufferMetal(engine ? surface->engineColorBuffer : surface->systemColorBuffer,
                                engine ? surface->engineDepthBuffer : surface->systemDepthBuffer);
}

void PreparePresentMTL(OrvelDisplaySurfaceMTL* surface)
{
    OrvelHostEntries& host = GetHostEntries();
    if (surface->allowScreenshot && host.HostIsScreenshotPending())
    {
        const bool engine = EnginePairComplete(surface);
        host.HostSetRenderTargetMetal(engine ? surface->engineColorBuffer : surface->systemColorBuffer,
                                      engine ? surface->engineDepthBuffer : surface->systemDepthBuffer);
        host.HostCaptureScreenshot();
    }
    if (!surface->targetColorTexture)
    {
        CallRenderDelegate("onFrameResolved");
        return;
    }
    if (!OrvelHostAssert(surface->systemColorBuffer != nullptr && surface->systemDepthBuffer != nullptr,
                         "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0"))
        return;
    host.HostSetBackBufferMetal(surface->systemColorBuffer, surface->systemDepthBuffer);
    host.HostSetRenderTargetMetal(surface->systemColorBuffer, surface->systemDepthBuffer);
    host.HostBlitLowerResMetal(surface->targetColorTexture, static_cast<int>(surface->targetWidth), static_cast<int>(surface->targetHeight),
                               static_cast<int>(surface->systemWidth), static_cast<int>(surface->systemHeight));
    CallRenderDelegate("onFrameResolved");
}

void PresentSurfaceMetal(OrvelDisplaySurfaceMTL* surface)
{
    if (!surface->drawable)
        return;
    if (std::shared_ptr<metal::CommandBuffer> buffer = GetHostEntries().HostCurrentCommandBufferMetal())
        buffer->PresentDrawable(surface->drawable);
}

void ReleaseDrawableMetal(OrvelDisplaySurfaceMTL* surface)
{
    surface->systemColorTexture.reset();
    surface->drawable.reset();
}

void CommitFrameMetal()
{
    OrvelHostEntries& host = GetHostEntries();
    std::shared_ptr<metal::CommandBuffer> buffer = host.HostEndFrameMetal();
    if (!buffer)
        return;
    const uint32_t frame = s_FrameCounter.load();
    // Runs on the thread that completes the buffer: it only reports the frame number captured here.
    auto report = host.HostFrameCompletedMetal;
    buffer->AddCompletedHandler([report, frame](metal::CommandBuffer&) {
        if (report)
            report(frame);
    });
    buffer->Commit();
}

#include "Classes/Orvel/GlesHelper.h"

#include <cmath>

#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/MetalHelper.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelAppController.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/Host/HostView.h"
#include "Runtime/GfxDevice/HostApiContextScope.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
void CheckGLError(int line)
{
    const GLenum error = GetGL().glGetError();
    if (error != GL_NO_ERROR)
        LogToConsole("OpenGLES error 0x%04X in %s:%i\n", error, "GlesHelper.cpp", line);
}
#define GLES_CHK(expr) \
    do \
    { \
        expr; \
        CheckGLError(__LINE__); \
    } while (0)

constexpr GLenum kGLRGBA8 = 0x8058;
constexpr GLenum kGLRGB565 = 0x8D62;
constexpr GLenum kGLDepth24Stencil8 = 0x88F0;
constexpr GLenum kGLDepthComponent24 = 0x81A6;
constexpr GLenum kGLDepthComponent16 = 0x81A5;

bool IsES3(const OrvelDisplaySurfaceGLES* surface)
{
    return surface->context != nullptr && surface->context->GetAPI() == kGLContextES3;
}

int EAGLAPI(const OrvelDisplaySurfaceGLES* surface)
{
    return surface->context != nullptr ? surface->context->GetAPI() : apiOpenGLES2;
}

void DeleteRenderbuffer(uint32_t& name)
{
    if (name != 0)
        GLES_CHK(GetGL().glDeleteRenderbuffers(1, &name));
    name = 0;
}

void DeleteFramebuffer(uint32_t& name)
{
    if (name != 0)
        GLES_CHK(GetGL().glDeleteFramebuffers(1, &name));
    name = 0;
}

void MultisampleStorage(const OrvelDisplaySurfaceGLES* surface, int samples, GLenum format, uint32_t width, uint32_t height)
{
    const GLFunctions& gl = GetGL();
    if (IsES3(surface) && gl.glRenderbufferStorageMultisample != nullptr)
        GLES_CHK(gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height));
    else if (gl.glRenderbufferStorageMultisampleAPPLE != nullptr)
        GLES_CHK(gl.glRenderbufferStorageMultisampleAPPLE(GL_RENDERBUFFER, samples, format, width, height));
}

// Invalidates (OpenGL ES 3.0) or discards (2.0 with the extension) attachments of the bound framebuffer.
void DiscardAttachments(const OrvelDisplaySurfaceGLES* surface, GLenum target, const GLenum* attachments, int count)
{
    const GLFunctions& gl = GetGL();
    if (IsES3(surface) && gl.glInvalidateFramebuffer != nullptr)
        GLES_CHK(gl.glInvalidateFramebuffer(target, count, attachments));
    else if (GetOrvelRenderingState().discardSupported && gl.glDiscardFramebufferEXT != nullptr)
        GLES_CHK(gl.glDiscardFramebufferEXT(target, count, attachments));
}

bool MultisamplingActive(const OrvelDisplaySurfaceBase* surface)
{
    return GetOrvelRenderingState().msaaSupported && surface->msaaSampleCount > 1;
}

constexpr int32_t kMaxRenderSize = 16384;

// The surface's context made current for a scope. Without a context (or when it cannot be made current)
// the stage does nothing rather than touch another context's objects.
class SurfaceContextScope
{
public:
    explicit SurfaceContextScope(const OrvelDisplaySurfaceGLES* surface)
        : m_Scope(surface->context), m_Ready(surface->context != nullptr && m_Scope.IsCurrent())
    {
    }
    bool Ready() const { return m_Ready; }

private:
    ScopedGLContext m_Scope;
    bool m_Ready;
};

OrvelDisplaySurfaceGLES* AsGLES(OrvelDisplaySurfaceBase* surface)
{
    return static_cast<OrvelDisplaySurfaceGLES*>(surface);
}
OrvelDisplaySurfaceMTL* AsMTL(OrvelDisplaySurfaceBase* surface)
{
    return static_cast<OrvelDisplaySurfaceMTL*>(surface);
}

// The drawable's pixel size: the layer's bounds at its contents scale.
void LayerPixelSize(const host::HostLayer* layer, uint32_t fallbackWidth, uint32_t fallbackHeight, GLsizei& width,
                    GLsizei& height)
{
    width = static_cast<GLsizei>(fallbackWidth);
    height = static_cast<GLsizei>(fallbackHeight);
    if (layer == nullptr)
        return;
    const host::HostSize bounds = layer->GetBounds();
    const double scale = layer->GetContentsScale();
    if (bounds.width > 0 && bounds.height > 0)
    {
        width = static_cast<GLsizei>(bounds.width * scale);
        height = static_cast<GLsizei>(bounds.height * scale);
    }
}
} // namespace


void RecreateSurface(OrvelDisplaySurfaceBase* surface, const RenderingSurfaceParams& requested, float screenWidth,
                     float screenHeight)
{
    if (surface == nullptr)
        return;
    HostApiContextScope context;
    // A rendering size no surface can have renders at the screen's size on that axis instead.
    RenderingSurfaceParams params = requested;
    for (int32_t* axis : {&params.renderWidth, &params.renderHeight})
        if (*axis > kMaxRenderSize)
        {
            ErrorString(Format("Rendering size %d is larger than %d; rendering at the screen size", *axis, kMaxRenderSize).c_str());
            *axis = 0;
        }
    const bool msaaSupported = GetOrvelRenderingState().msaaSupported;
    // Sizes outside what a surface can have are treated as none (a negative or huge float does not wrap).
    auto toPixels = [](float value) -> uint32_t { return value >= 1.0f && value < 65536.0f ? static_cast<uint32_t>(value) : 0u; };
    const uint32_t newSystemWidth = toPixels(screenWidth);
    const uint32_t newSystemHeight = toPixels(screenHeight);

    const bool systemSizeChanged = surface->systemWidth != newSystemWidth || surface->systemHeight != newSystemHeight;
    const bool samplesChanged = msaaSupported && surface->msaaSampleCount != params.msaaSampleCount;
    auto axisChanged = [&](int32_t requested, uint32_t storedTarget, uint32_t storedSystem) {
        return requested >= 1 ? storedTarget != static_cast<uint32_t>(requested) : storedTarget != storedSystem;
    };
    const bool targetSizeChanged = axisChanged(params.renderWidth, surface->targetWidth, surface->systemWidth) ||
                                   axisChanged(params.renderHeight, surface->targetHeight, surface->systemHeight);
    const bool cacheChanged = surface->useVideoTextureCache != static_cast<int32_t>(params.useVideoTextureCache);
    const bool depthChanged = surface->use24BitDepth != static_cast<int32_t>(params.use24BitDepth);

    surface->useVideoTextureCache = params.useVideoTextureCache;
    surface->use32BitColor = params.use32BitColor;
    surface->use24BitDepth = params.use24BitDepth;
    surface->systemWidth = newSystemWidth;
    surface->systemHeight = newSystemHeight;
    surface->targetWidth = params.renderWidth >= 1 ? static_cast<uint32_t>(params.renderWidth) : newSystemWidth;
    surface->targetHeight = params.renderHeight >= 1 ? static_cast<uint32_t>(params.renderHeight) : newSystemHeight;
    surface->msaaSampleCount = msaaSupported ? params.msaaSampleCount : 0;

    const bool systemMissing = surface->api == apiMetal ? AsMTL(surface)->systemColorTexture == nullptr
                                                        : AsGLES(surface)->systemFramebuffer == 0;
    const bool rebuildSystem = systemSizeChanged || systemMissing;
    const bool rebuildTarget = samplesChanged || cacheChanged || systemSizeChanged || targetSizeChanged;
    const bool rebuildDepth = samplesChanged || depthChanged || systemSizeChanged || targetSizeChanged;
    if (rebuildSystem)
        BuildSystemSurface(surface);
    if (rebuildTarget)
        BuildTargetSurface(surface);
    if (rebuildDepth)
        BuildDepthBuffer(surface);
    // The engine surfaces wrap the depth buffer too: a depth rebuild alone refills them in place, so the
    // engine never renders into a buffer that was deleted.
    if (rebuildSystem || rebuildTarget || rebuildDepth)
        BuildEngineSurfaces(surface);
}

void DropAllSurfaces(OrvelDisplaySurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    DropSystemSurface(surface);
    DropTargetSurface(surface);
    DropDepthBuffer(surface);
    DropEngineSurfaces(surface);
}

#define ORVEL_SURFACE_STAGE(name) \
    void name(OrvelDisplaySurfaceBase* surface) \
    { \
        HostApiContextScope context; \
        if (surface->api == apiMetal) \
            name##MTL(AsMTL(surface)); \
        else \
            name##GLES(AsGLES(surface)); \
    }
ORVEL_SURFACE_STAGE(BuildSystemSurface)
ORVEL_SURFACE_STAGE(BuildTargetSurface)
ORVEL_SURFACE_STAGE(BuildDepthBuffer)
ORVEL_SURFACE_STAGE(BuildEngineSurfaces)
ORVEL_SURFACE_STAGE(DropSystemSurface)
ORVEL_SURFACE_STAGE(DropTargetSurface)
ORVEL_SURFACE_STAGE(DropDepthBuffer)
ORVEL_SURFACE_STAGE(DropEngineSurfaces)
#undef ORVEL_SURFACE_STAGE

void DropSystemSurfaceGLES(OrvelDisplaySurfaceGLES* surface)
{
    SurfaceContextScope scope(surface);
    if (!scope.Ready())
        return;
    const GLFunctions& gl = GetGL();
    GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(gl.glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (surface->systemColorRenderbuffer != 0)
    {
        // The layer gives its drawable back with the renderbuffer.
        GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
        GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, 0));
        DeleteRenderbuffer(surface->systemColorRenderbuffer);
    }
    if (surface->targetFramebuffer == 0 && surface->msaaFramebuffer == 0)
        DeleteRenderbuffer(surface->depthRenderbuffer);
    DeleteFramebuffer(surface->systemFramebuffer);
}

void BuildSystemSurfaceGLES(OrvelDisplaySurfaceGLES* surface)
{
    DropSystemSurfaceGLES(surface);
    SurfaceContextScope scope(surface);
    if (!scope.Ready())
        return;
    const GLFunctions& gl = GetGL();
    if (surface->layer != nullptr)
    {
        surface->layer->SetOpaque(true);
        surface->layer->SetDrawableProperties({{"kEAGLDrawablePropertyRetainedBacking", "NO"},
                                               {"kEAGLDrawablePropertyColorFormat",
                                                surface->use32BitColor ? "kEAGLColorFormatRGBA8" : "kEAGLColorFormatRGB565"}});
    }
    surface->colorFormat = surface->use32BitColor ? kGLRGBA8 : kGLRGB565;
    GLES_CHK(gl.glGenRenderbuffers(1, &surface->systemColorRenderbuffer));
    GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
    // Storage from the layer: headless, the drawable is an off-screen renderbuffer of the layer's pixel
    // size. A window surface, where one is open, takes the presented renderbuffer's pixels.
    GLsizei width = 0, height = 0;
    LayerPixelSize(surface->layer, surface->systemWidth, surface->systemHeight, width, height);
    if (width > 0 && height > 0)
        GLES_CHK(gl.glRenderbufferStorage(GL_RENDERBUFFER, surface->colorFormat, width, height));
    GLES_CHK(gl.glGenFramebuffers(1, &surface->systemFramebuffer));
    GLES_CHK(gl.glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFramebuffer));
    GLES_CHK(gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->systemColorRenderbuffer));
}

void DropTargetSurfaceGLES(OrvelDisplaySurfaceGLES* surface)
{
    SurfaceContextScope scope(surface);
    if (!scope.Ready())
        return;
    const GLFunctions& gl = GetGL();
    if (surface->targetTexture != 0 && surface->videoCacheTexture == nullptr)
        GLES_CHK(gl.glDeleteTextures(1, &surface->targetTexture));
    surface->targetTexture = 0;
    surface->videoCacheTexture = nullptr;
    surface->videoPixelBuffer = nullptr;
    surface->videoTextureCache = nullptr;
    DeleteFramebuffer(surface->targetFramebuffer);
    DeleteRenderbuffer(surface->msaaColorRenderbuffer);
    DeleteFramebuffer(surface->msaaFramebuffer);
}

void BuildTargetSurfaceGLES(OrvelDisplaySurfaceGLES* surface)
{
    DropTargetSurfaceGLES(surface);
    SurfaceContextScope scope(surface);
    if (!scope.Ready())
        return;
    const GLFunctions& gl = GetGL();
    const bool sizesDiffer = surface->targetWidth != surface->systemWidth || surface->targetHeight != surface->systemHeight;
    if ((sizesDiffer || surface->useVideoTextureCache) && surface->targetWidth > 0 && surface->targetHeight > 0)
    {
        // The video texture cache here uploads frames into ordinary textures: it cannot back a render target,
        // so a target asked to come from it is an ordinary texture.
        GLES_CHK(gl.glGenTextures(1, &surface->targetTexture));
        GLES_CHK(gl.glBindTexture(GL_TEXTURE_2D, surface->targetTexture));
        GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        if (surface->use32BitColor)
            GLES_CHK(gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->targetWidth, surface->targetHeight, 0, GL_RGBA,
                                     GL_UNSIGNED_BYTE, nullptr));
        else
            GLES_CHK(gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, surface->targetWidth, surface->targetHeight, 0, GL_RGB,
                                     GL_UNSIGNED_SHORT_5_6_5, nullptr));
        GLES_CHK(gl.glGenFramebuffers(1, &surface->targetFramebuffer));
        GLES_CHK(gl.glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFramebuffer));
        GLES_CHK(gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->targetTexture, 0));
        GLES_CHK(gl.glBindTexture(GL_TEXTURE_2D, 0));
    }
    if (MultisamplingActive(surface))
    {
        GLES_CHK(gl.glGenRenderbuffers(1, &surface->msaaColorRenderbuffer));
        GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRenderbuffer));
        GLES_CHK(gl.glGenFramebuffers(1, &surface->msaaFramebuffer));
        GLES_CHK(gl.glBindFramebuffer(GL_FRAMEBUFFER, surface->msaaFramebuffer));
        MultisampleStorage(surface, surface->msaaSampleCount, surface->colorFormat, surface->targetWidth, surface->targetHeight);
        GLES_CHK(gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->msaaColorRenderbuffer));
    }
}

void DropDepthBufferGLES(OrvelDisplaySurfaceGLES* surface)
{
    SurfaceContextScope scope(surface);
    if (!scope.Ready())
        return;
    DeleteRenderbuffer(surface->depthRenderbuffer);
}

void BuildDepthBufferGLES(OrvelDisplaySurfaceGLES* surface)
{
    DropDepthBufferGLES(surface);
    SurfaceContextScope scope(surface);
    if (!scope.Ready())
        return;
    const GLFunctions& gl = GetGL();
    const bool packed = GetOrvelRenderingState().packedDepthStencilSupported;
    surface->depthFormat = surface->use24BitDepth ? (packed ? kGLDepth24Stencil8 : kGLDepthComponent24) : kGLDepthComponent16;
    GLES_CHK(gl.glGenRenderbuffers(1, &surface->depthRenderbuffer));
    GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRenderbuffer));
    if (surface->targetWidth > 0 && surface->targetHeight > 0)
    {
        if (MultisamplingActive(surface))
            MultisampleStorage(surface, surface->msaaSampleCount, surface->depthFormat, surface->targetWidth, surface->targetHeight);
        else
            GLES_CHK(gl.glRenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, surface->targetWidth, surface->targetHeight));
    }
    const uint32_t framebuffer = surface->msaaFramebuffer != 0     ? surface->msaaFramebuffer
                                 : surface->targetFramebuffer != 0 ? surface->targetFramebuffer
                                                                   : surface->systemFramebuffer;
    GLES_CHK(gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    GLES_CHK(gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthRenderbuffer));
    if (surface->depthFormat == kGLDepth24Stencil8)
        GLES_CHK(gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface->depthRenderbuffer));
}

void BuildEngineSurfacesGLES(OrvelDisplaySurfaceGLES* surface)
{
    OrvelHostEntries& host = GetHostEntries();
    const int api = EAGLAPI(surface);
    const uint32_t engineFramebuffer = surface->msaaFramebuffer != 0     ? surface->msaaFramebuffer
                                       : surface->targetFramebuffer != 0 ? surface->targetFramebuffer
                                                                         : surface->systemFramebuffer;
    const int tw = static_cast<int>(surface->targetWidth), th = static_cast<int>(surface->targetHeight);
    const bool colorIsTexture = surface->msaaColorRenderbuffer == 0 && surface->targetTexture != 0;
    const uint32_t colorRenderbuffer = surface->msaaColorRenderbuffer != 0 ? surface->msaaColorRenderbuffer : surface->systemColorRenderbuffer;
    surface->engineColorBuffer = host.HostCreateColorSurfaceGLES(api, surface->engineColorBuffer, colorIsTexture ? surface->targetTexture : 0,
                                                                 colorIsTexture ? 0 : colorRenderbuffer, tw, th,
                                                                 surface->use32BitColor != 0, surface->msaaSampleCount, true);
    surface->engineDepthBuffer = host.HostCreateDepthSurfaceGLES(api, surface->engineDepthBuffer, 0, surface->depthRenderbuffer, tw, th,
                                                                 surface->use32BitColor != 0, surface->msaaSampleCount, true);
    host.HostBindSurfaceFramebufferGLES(api, surface->engineColorBuffer, surface->engineDepthBuffer, engineFramebuffer);

    if (surface->msaaFramebuffer != 0 || surface->targetFramebuffer != 0)
    {
        const int sw = static_cast<int>(surface->systemWidth), sh = static_cast<int>(surface->systemHeight);
        surface->systemColorBuffer = host.HostCreateColorSurfaceGLES(api, surface->systemColorBuffer, 0, surface->systemColorRenderbuffer,
                                                                     sw, sh, surface->use32BitColor != 0, 1, true);
        surface->systemDepthBuffer = host.HostCreateDepthSurfaceGLES(api, surface->systemDepthBuffer, 0, 0, sw, sh,
                                                                     surface->use32BitColor != 0, 1, true);
        host.HostBindSurfaceFramebufferGLES(api, surface->systemColorBuffer, surface->systemDepthBuffer, surface->systemFramebuffer);
    }
    else
    {
        // No target any more: the system pair of an earlier build goes.
        if (surface->systemColorBuffer != nullptr)
            host.HostDestroyColorSurfaceGLES(api, surface->systemColorBuffer);
        if (surface->systemDepthBuffer != nullptr)
            host.HostDestroyDepthSurfaceGLES(api, surface->systemDepthBuffer);
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
    }
}

void DropEngineSurfacesGLES(OrvelDisplaySurfaceGLES* surface)
{
    OrvelHostEntries& host = GetHostEntries();
    const int api = EAGLAPI(surface);
    for (OrvelRenderSurface* color : {&surface->engineColorBuffer, &surface->systemColorBuffer})
    {
        if (*color != nullptr)
            host.HostDestroyColorSurfaceGLES(api, *color);
        *color = nullptr;
    }
    for (OrvelRenderSurface* depth : {&surface->engineDepthBuffer, &surface->systemDepthBuffer})
    {
        if (*depth != nullptr)
            host.HostDestroyDepthSurfaceGLES(api, *depth);
        *depth = nullptr;
    }
}

void PrepareFrameGLES(OrvelDisplaySurfaceGLES* mainSurface)
{
    if (mainSurface != nullptr)
        GetHostEntries().HostSetBackBufferGLES(EAGLAPI(mainSurface), mainSurface->engineColorBuffer, mainSurface->engineDepthBuffer);
}

void PreparePresentGLES(OrvelDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr)
        return;
    OrvelHostEntries& host = GetHostEntries();
    {
        ScopedGLContext scope(surface->context);
        const GLFunctions& gl = GetGL();
        if (MultisamplingActive(surface) && surface->msaaFramebuffer != 0)
        {
            const uint32_t drawFramebuffer = surface->targetFramebuffer != 0 ? surface->targetFramebuffer : surface->systemFramebuffer;
            const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            if (IsES3(surface) && gl.glBlitFramebuffer != nullptr)
            {
                GLES_CHK(gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, surface->msaaFramebuffer));
                GLES_CHK(gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer));
                DiscardAttachments(surface, GL_READ_FRAMEBUFFER, depthStencil, 2);
                const GLint w = static_cast<GLint>(surface->targetWidth), h = static_cast<GLint>(surface->targetHeight);
                GLES_CHK(gl.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST));
            }
            else if (gl.glResolveMultisampleFramebufferAPPLE != nullptr)
            {
                GLES_CHK(gl.glBindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, surface->msaaFramebuffer));
                GLES_CHK(gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, drawFramebuffer));
                DiscardAttachments(surface, GL_READ_FRAMEBUFFER_APPLE, depthStencil, 2);
                GLES_CHK(gl.glResolveMultisampleFramebufferAPPLE());
            }
        }
        if (surface->allowScreenshot && host.HostIsScreenshotPending())
        {
            GLES_CHK(gl.glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFramebuffer != 0 ? surface->targetFramebuffer
                                                                                        : surface->systemFramebuffer));
            host.HostCaptureScreenshot();
        }
        CallRenderDelegate("onFrameResolved");
    }
    if (surface->targetTexture != 0)
    {
        // Framebuffer objects are not shared between contexts, so the copy runs in the surface's own
        // context (the main display's for the main display).
        ScopedGLContext scope(surface->context);
        if (!OrvelHostAssert(surface->systemColorBuffer != nullptr && surface->systemDepthBuffer != nullptr,
                             "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0"))
            return;
        host.HostSetBackBufferGLES(EAGLAPI(surface), surface->systemColorBuffer, surface->systemDepthBuffer);
        host.HostBlitLowerResGLES(surface->targetTexture, static_cast<int>(surface->targetWidth), static_cast<int>(surface->targetHeight),
                                  static_cast<int>(surface->systemWidth), static_cast<int>(surface->systemHeight));
    }
    if (GetOrvelRenderingState().discardSupported)
    {
        ScopedGLContext scope(surface->context);
        const GLFunctions& gl = GetGL();
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFramebuffer != 0)
        {
            GLES_CHK(gl.glBindFramebuffer(GL_FRAMEBUFFER, surface->msaaFramebuffer));
            DiscardAttachments(surface, GL_FRAMEBUFFER, all, 3);
        }
        if (surface->targetFramebuffer != 0)
        {
            GLES_CHK(gl.glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFramebuffer));
            DiscardAttachments(surface, GL_FRAMEBUFFER, all, 3);
        }
        GLES_CHK(gl.glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFramebuffer));
        DiscardAttachments(surface, GL_FRAMEBUFFER, all + 1, 2);
    }
}

void PresentSurfaceGLES(OrvelDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr || surface->systemColorRenderbuffer == 0)
        return;
    SurfaceContextScope scope(surface);
    if (!scope.Ready())
        return;
    GLES_CHK(GetGL().glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
    // Presenting hands the frame's commands to the driver, as presenting a renderbuffer does on the phone: the
    // driver frees what the frame's draws held (uploaded client arrays, orphaned buffer stores) only then.
    GLES_CHK(GetGL().glFlush());
    // The layer's presenter (a window, where one is attached) copies the frame from the system framebuffer;
    // headless the frame stays in the renderbuffer.
    if (surface->layer == nullptr)
        return;
    if (surface->layer->HasPresenter())
        GLES_CHK(GetGL().glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFramebuffer));
    surface->layer->NotePresent();
}

// The OpenGL ES 3.0 device's render surfaces and targets: surfaces made per kind, framebuffers bound at once
// with their draw buffers and deferred invalidations, resolves and depth copies by blit, read-back, grabs and
// the host's drawable surfaces.
#include <algorithm>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES30/CapsGLES30.h"
#include "Runtime/GfxDevice/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"
#include "Runtime/Utilities/Log.h"

namespace
{
enum : uint32_t
{
    kSurfaceFlagMipmaps = 1u << 1,
    kSurfaceFlagSRGB = 1u << 2,
    kSurfaceFlagShadowMap = 1u << 3,
    kSurfaceFlagNoBuffer = 1u << 6,
    kSurfaceFlagRegenerateMips = 1u << 7
};

// Render textures come from bundles: a size GL cannot store is refused rather than left without storage.
bool SurfaceSizeFits(int width, int height)
{
    const int limit = GetDeviceCapabilities().maxRenderTextureSize;
    if (width > 0 && height > 0 && width <= limit && height <= limit)
        return true;
    ErrorString("RenderTexture size is out of range");
    return false;
}

RenderSurfaceGLES30* AsSurface30(RenderSurfaceHandle handle) { return static_cast<RenderSurfaceGLES30*>(handle); }

// The index of a surface among a setup's colour surfaces, or -1.
int ColorIndexOf(const FramebufferSetupGLES30& setup, const RenderSurfaceGLES30* surface)
{
    for (int i = 0; i < setup.count && i < FramebufferSetupGLES30::kMaxColors; ++i)
        if (setup.colors[i] == surface)
            return i;
    return -1;
}

int FirstColorIndex(const FramebufferSetupGLES30& setup)
{
    for (int i = 0; i < setup.count && i < FramebufferSetupGLES30::kMaxColors; ++i)
        if (setup.colors[i] != nullptr && setup.colors[i] == setup.FirstColor())
            return i;
    return 0;
}

bool ReadableForScreenshots(uint32_t format)
{
    switch (format)
    {
    case GL_RGB8:
    case GL_RGBA4:
    case GL_RGB5_A1:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_R8:
    case GL_RG8:
    case GL_SRGB8:
    case GL_SRGB8_ALPHA8:
    case GL_RGB565: return true;
    default: return false;
    }
}

bool IsIntegerFormat(uint32_t format) { return format == GL_R32I || format == GL_RG32I || format == GL_RGBA32I; }

// Channel count and alpha of a format for the copy path; false when it is not classified.
bool ClassifyForCopy(uint32_t format, int& channels, bool& alpha)
{
    alpha = false;
    switch (format)
    {
    case GL_RGBA4:
    case GL_RGB5_A1:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_RGBA16F:
    case GL_RGBA32F:
    case GL_RGBA32I: channels = 4; alpha = true; return true;
    case GL_RGB565:
    case GL_R11F_G11F_B10F: channels = 3; return true;
    case GL_RG16F:
    case GL_RG32F:
    case GL_RG32I: channels = 2; return true;
    case GL_R8:
    case GL_R16F:
    case GL_R32F:
    case GL_R32I: channels = 1; return true;
    default: return false;
    }
}

// The colour format of the bound framebuffer from its bit counts (0 when none matches).
uint32_t BoundColorFormatGLES30()
{
    const GLFunctions& gl = GetGL();
    GLint r = 0, g = 0, b = 0, a = 0;
    gl.glGetIntegerv(GL_RED_BITS, &r);
    gl.glGetIntegerv(GL_GREEN_BITS, &g);
    gl.glGetIntegerv(GL_BLUE_BITS, &b);
    gl.glGetIntegerv(GL_ALPHA_BITS, &a);
    struct Row
    {
        int r, g, b, a;
        uint32_t format;
    };
    static const Row kRows[] = {{4, 4, 4, 4, GL_RGBA4},
                                {5, 5, 5, 1, GL_RGB5_A1},
                                {5, 6, 5, 0, GL_RGB565},
                                {8, 8, 8, 0, GL_RGB8},
                                {8, 8, 8, 8, GL_RGBA8}};
    for (const Row& row : kRows)
        if (row.r == r && row.g == g && row.b == b && row.a == a)
            return row.format;
    return 0;
}

bool BoundFramebufferMultisampled()
{
    GLint buffers = 0, samples = 0;
    GetGL().glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    GetGL().glGetIntegerv(GL_SAMPLES, &samples);
    return buffers > 0 || samples > 1;
}
} // namespace

uint32_t GfxDeviceGLES30::PrepareTextureForWork(TextureID id, int dimension)
{
    uint32_t name = uint32_t(GetNativeTextureName(id));
    if (name == 0)
    {
        GetGL().glGenTextures(1, &name);
        RegisterNativeTexture(id, name);
    }
    BindTextureForWork(id, dimension);
    return name;
}

RenderSurfaceHandle GfxDeviceGLES30::NewColorSurface(TextureID id, int width, int height, int samples, int,
                                                     int dimension, int format, uint32_t flags)
{
    if (flags & kSurfaceFlagNoBuffer)
        return new DummyRenderSurfaceGLES30(width, height, true);
    if (!SurfaceSizeFits(width, height))
        return nullptr;
    const uint32_t internal = (flags & kSurfaceFlagSRGB) ? GL_SRGB8_ALPHA8 : ColorInternalFormatGLES30(format);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    RenderSurfaceGLES30* surface = nullptr;
    if (id == 0 || (samples > 1 && !caps.hasMultiSampleRenderToTexture))
    {
        const int count = std::clamp(samples, 1, std::max(1, GetDeviceCapsGLESStorage().maxSamples));
        if (dimension == 4)
            surface = new RenderBufferCubeGLES30(width, count, internal);
        else if (dimension == 2)
            surface = new RenderBufferGLES30(width, height, count, internal);
    }
    else if (dimension == 4)
    {
        PrepareTextureForWork(id, 4);
        surface = new RenderTextureCubeGLES30(id, width, internal);
    }
    else if (dimension == 2)
    {
        PrepareTextureForWork(id, 2);
        surface = new RenderTexture2DGLES30(id, width, height, std::max(1, samples), internal, true);
    }
    if (surface != nullptr)
    {
        surface->textureID = id;
        if (id != 0 && (flags & kSurfaceFlagMipmaps) && (flags & kSurfaceFlagRegenerateMips))
            surface->flags |= RenderSurfaceGLES30::kFlagGenerateMips;
    }
    return surface;
}

RenderSurfaceHandle GfxDeviceGLES30::NewDepthSurface(TextureID id, int width, int height, int samples, int dimension,
                                                     int depthFormat, uint32_t flags)
{
    if (depthFormat == 0 || (flags & kSurfaceFlagNoBuffer))
        return new DummyRenderSurfaceGLES30(width, height, false);
    if (!SurfaceSizeFits(width, height))
        return nullptr;
    const bool shadowMap = (flags & kSurfaceFlagShadowMap) != 0;
    const uint32_t internal = DepthInternalFormatGLES30(depthFormat, shadowMap);
    if (internal == 0)
        return nullptr;
    RenderSurfaceGLES30* surface = nullptr;
    if (id != 0 && samples < 2)
    {
        if (dimension == 4)
        {
            PrepareTextureForWork(id, 4);
            surface = new RenderTextureCubeGLES30(id, width, internal);
        }
        else if (dimension == 2)
        {
            PrepareTextureForWork(id, 2);
            surface = new RenderTexture2DGLES30(id, width, height, 1, internal, true);
        }
        if (surface != nullptr && shadowMap)
        {
            const GLenum target = dimension == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
            GetGL().glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            GetGL().glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
    }
    else
    {
        const int count = std::clamp(samples, 1, std::max(1, GetDeviceCapsGLESStorage().maxSamples));
        if (dimension == 4)
            surface = new RenderBufferCubeGLES30(width, count, internal);
        else if (dimension == 2)
            surface = new RenderBufferGLES30(width, height, count, internal);
    }
    if (surface != nullptr)
    {
        surface->color = false;
        surface->textureID = id;
    }
    return surface;
}

void GfxDeviceGLES30::DeleteSurface(RenderSurfaceHandle& handle)
{
    RenderSurfaceGLES30* surface = AsSurface30(handle);
    if (surface == nullptr)
        return;
    if (surface == m_MipsPending)
        m_MipsPending = nullptr;
    if (surface == m_BackColor.get() || surface == m_BackDepth.get())
    {
        ErrorString("The back buffer's surfaces are not deleted");
        return;
    }
    if (m_Default != nullptr && m_Default->setup.Uses(surface))
        m_Default = nullptr;
    if (m_Bound != nullptr && m_Bound->setup.Uses(surface))
        BindDefault();
    m_Framebuffers->RemoveUsing(surface);
    delete surface;
    handle = nullptr;
}

void GfxDeviceGLES30::BindFramebuffer(FramebufferGLES30* framebuffer)
{
    const GLFunctions& gl = GetGL();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->name);
    const FramebufferSetupGLES30& setup = framebuffer->setup;
    GLenum drawBuffers[FramebufferSetupGLES30::kMaxColors];
    GLenum invalidate[FramebufferSetupGLES30::kMaxColors + 2];
    int drawCount = 0, invalidateCount = 0;
    for (int i = 0; i < setup.count && i < FramebufferSetupGLES30::kMaxColors; ++i)
    {
        RenderSurfaceGLES30* color = setup.colors[i];
        if (color == nullptr)
            continue;
        drawBuffers[drawCount++] = GLenum(GL_COLOR_ATTACHMENT0 + i);
        if (color->flags & RenderSurfaceGLES30::kFlagDiscard)
        {
            invalidate[invalidateCount++] = framebuffer->name == 0 ? GL_COLOR : GLenum(GL_COLOR_ATTACHMENT0 + i);
            color->flags &= ~uint32_t(RenderSurfaceGLES30::kFlagDiscard);
        }
    }
    gl.glDrawBuffers(drawCount, drawBuffers);
    RenderSurfaceGLES30* depth = setup.depth;
    if (depth != nullptr && depth->kind != kSurfacePlaceholder && (depth->flags & RenderSurfaceGLES30::kFlagDiscard))
    {
        invalidate[invalidateCount++] = framebuffer->name == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        invalidate[invalidateCount++] = framebuffer->name == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
        depth->flags &= ~uint32_t(RenderSurfaceGLES30::kFlagDiscard);
    }
    if (invalidateCount > 0)
        gl.glInvalidateFramebuffer(GL_FRAMEBUFFER, invalidateCount, invalidate);
}

void GfxDeviceGLES30::BindDefault()
{
    if (m_Default != nullptr)
        BindFramebuffer(m_Default);
    else
    {
        const GLFunctions& gl = GetGL();
        gl.glBindFramebuffer(GL_FRAMEBUFFER, m_PlatformFramebuffer);
        const GLenum back = m_PlatformFramebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0;
        gl.glDrawBuffers(1, &back);
    }
    m_Bound = m_Default;
    ForgetBlendState();
}

void GfxDeviceGLES30::BindSurfaces(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int, int face)
{
    TouchState();
    RenderSurfaceGLES30* first = count > 0 && colors != nullptr ? AsSurface30(colors[0]) : nullptr;
    // Sampling a mipmapped target whose mips were never made reads black: make them as drawing moves on.
    if (m_MipsPending != nullptr && m_MipsPending != first)
    {
        const int dimension = dynamic_cast<RenderTextureCubeGLES30*>(m_MipsPending) != nullptr ? 4 : 2;
        if (m_MipsPending->TextureName() != 0)
        {
            BindTextureForWork(m_MipsPending->textureID, dimension);
            GetGL().glGenerateMipmap(dimension == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
        }
        m_MipsPending = nullptr;
    }
    if (first != nullptr && (first->flags & RenderSurfaceGLES30::kFlagGenerateMips))
        m_MipsPending = first;
    if (first == m_BackColor.get() && AsSurface30(depth) == m_BackDepth.get())
    {
        if (m_Bound == m_Default && !m_BindingForgotten)
            return;
    }
    else
    {
        const int maxColors = std::min(int(FramebufferSetupGLES30::kMaxColors), std::max(1, GetCapsGLES30().maxDrawBuffers));
        if (count < 0 || count > FramebufferSetupGLES30::kMaxColors)
        {
            ErrorString("Binding render targets: colour surface count out of range");
            count = maxColors;
        }
        count = std::min(count, maxColors);
        FramebufferSetupGLES30 setup;
        setup.count = count;
        for (int i = 0; i < count; ++i)
            setup.colors[i] = colors != nullptr ? AsSurface30(colors[i]) : nullptr;
        setup.depth = AsSurface30(depth);
        setup.face = face;
        FramebufferGLES30* framebuffer = m_Framebuffers->Get(setup);
        if (framebuffer == m_Bound && !m_BindingForgotten)
            return;
        BindFramebuffer(framebuffer);
        m_Bound = framebuffer;
        ForgetBlendState();
        m_BindingForgotten = false;
        m_Stats.renderTargetChanges += 1;
        return;
    }
    BindDefault();
    m_BindingForgotten = false;
    m_Stats.renderTargetChanges += 1;
}

void GfxDeviceGLES30::ForgetTargetBinding() { m_BindingForgotten = true; }

void GfxDeviceGLES30::FlushPendingTargets()
{
    // Foreign GL code may have bound another framebuffer and changed the rectangles.
    if (!m_BindingForgotten)
        return;
    m_BindingForgotten = false;
    if (m_Bound != nullptr && m_Bound != m_Default)
        BindFramebuffer(m_Bound);
    else
        BindDefault();
    ApplyViewportRect(m_Viewport);
    ApplyScissorRect(m_Scissor);
}

void GfxDeviceGLES30::BindTexture(int stage, int unit, int samplerUnit, TextureID id, int dimension, float mipBias)
{
    // An unknown texture (or any dimension) leaves the unit as it is; units out of range are refused by the base.
    const bool unitInRange = unit >= 0 && unit < DeviceStateGLES::kTextureUnitCount;
    if (unitInRange && (dimension == 1 || GetNativeTextureName(id) == 0))
        return;
    GfxDeviceGLES::BindTexture(stage, unit, samplerUnit, id, dimension, mipBias);
}

void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceHandle sourceHandle, RenderSurfaceHandle destinationHandle)
{
    RenderSurfaceGLES30* source = AsSurface30(sourceHandle);
    RenderSurfaceGLES30* destination = AsSurface30(destinationHandle);
    if (source == nullptr || destination == nullptr)
        return;
    const GLFunctions& gl = GetGL();
    FramebufferSetupGLES30 setup;
    setup.count = 1;
    setup.colors[0] = destination;
    FramebufferGLES30* target = m_Framebuffers->Get(setup);
    // The source is read from a framebuffer holding it: the bound one when it is there, else its own.
    FramebufferGLES30* read = m_Bound;
    int index = read != nullptr ? ColorIndexOf(read->setup, source) : -1;
    if (index < 0)
    {
        FramebufferSetupGLES30 own;
        own.count = 1;
        own.colors[0] = source;
        read = m_Framebuffers->Get(own);
        index = 0;
    }
    GLint readBuffer = 0;
    gl.glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, read->name);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
    gl.glReadBuffer(GLenum(GL_COLOR_ATTACHMENT0 + index));
    gl.glBlitFramebuffer(0, 0, destination->width, destination->height, 0, 0, destination->width,
                         destination->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Bound != nullptr ? m_Bound->name : m_PlatformFramebuffer);
    gl.glReadBuffer(GLenum(readBuffer));
}

void GfxDeviceGLES30::CopyDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle)
{
    RenderSurfaceGLES30* depth = AsSurface30(depthHandle);
    if (depth == nullptr)
        return;
    const GLFunctions& gl = GetGL();
    FramebufferSetupGLES30 setup;
    setup.count = 1;
    setup.colors[0] = AsSurface30(colorHandle);
    setup.depth = depth;
    FramebufferGLES30* target = m_Framebuffers->Get(setup);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target->name);
    gl.glReadBuffer(GL_NONE);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Bound != nullptr ? m_Bound->name : m_PlatformFramebuffer);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
    gl.glBlitFramebuffer(0, 0, depth->width, depth->height, 0, 0, depth->width, depth->height, GL_DEPTH_BUFFER_BIT,
                         GL_NEAREST);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Bound != nullptr ? m_Bound->name : m_PlatformFramebuffer);
}

void GfxDeviceGLES30::DiscardSurface(RenderSurfaceHandle& handle)
{
    RenderSurfaceGLES30* surface = AsSurface30(handle);
    if (surface == nullptr)
        return;
    if (m_Bound != nullptr)
    {
        GLenum attachments[FramebufferSetupGLES30::kMaxColors + 1];
        int count = 0;
        for (int i = 0; i < m_Bound->setup.count && i < FramebufferSetupGLES30::kMaxColors; ++i)
            if (m_Bound->setup.colors[i] == surface)
                attachments[count++] = GLenum(GL_COLOR_ATTACHMENT0 + i);
        if (m_Bound->setup.depth == surface)
            attachments[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
        if (count > 0)
        {
            GetGL().glInvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
            return;
        }
    }
    surface->flags |= RenderSurfaceGLES30::kFlagDiscard;
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveColorSurface(int index)
{
    if (m_Bound == nullptr || index < 0 || index >= FramebufferSetupGLES30::kMaxColors)
        return nullptr;
    return m_Bound->setup.colors[index];
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveDepthSurface() { return m_Bound != nullptr ? m_Bound->setup.depth : nullptr; }

int GfxDeviceGLES30::GetTargetWidth()
{
    if (m_Bound == nullptr)
        return m_BackColor->width;
    RenderSurfaceGLES30* surface = m_Bound->setup.FirstColor();
    return surface != nullptr ? surface->width : (m_Bound->setup.depth != nullptr ? m_Bound->setup.depth->width : 0);
}

int GfxDeviceGLES30::GetTargetHeight()
{
    if (m_Bound == nullptr)
        return m_BackColor->height;
    RenderSurfaceGLES30* surface = m_Bound->setup.FirstColor();
    return surface != nullptr ? surface->height : (m_Bound->setup.depth != nullptr ? m_Bound->setup.depth->height : 0);
}

bool GfxDeviceGLES30::ReadBoundRGBA8(int left, int bottom, int width, int height, uint8_t* out)
{
    const GLFunctions& gl = GetGL();
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const GLuint bound = m_Bound != nullptr ? m_Bound->name : m_PlatformFramebuffer;
    RenderSurfaceGLES30* surface = m_Bound != nullptr ? m_Bound->setup.FirstColor() : nullptr;
    if (m_Bound != nullptr && (surface == nullptr || !ReadableForScreenshots(surface->internalFormat)))
    {
        ErrorString("Active FBO is not compatible with screenshots");
        return false;
    }
    const GLenum attachment =
        m_Bound != nullptr ? GLenum(GL_COLOR_ATTACHMENT0 + FirstColorIndex(m_Bound->setup))
                           : (m_PlatformFramebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    const bool multisampled = surface != nullptr ? surface->samples > 1 : BoundFramebufferMultisampled();
    if (multisampled)
    {
        // Resolved into a single-sample framebuffer of the same format first.
        const uint32_t format = surface != nullptr ? surface->internalFormat : BoundColorFormatGLES30();
        const int w = left + width, h = bottom + height;
        FramebufferGLES30* temporary = m_Framebuffers->GetTemporary(format != 0 ? format : GL_RGBA8, 0, w, h);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, temporary->name);
        const GLenum draw = GL_COLOR_ATTACHMENT0;
        gl.glDrawBuffers(1, &draw);
        gl.glReadBuffer(attachment);
        gl.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, temporary->name);
        gl.glReadBuffer(GL_COLOR_ATTACHMENT0);
        gl.glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, bound);
        gl.glReadBuffer(attachment);
        return true;
    }
    gl.glReadBuffer(attachment);
    gl.glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    return true;
}

void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle, int x, int y,
                                            int width, int height)
{
    TouchState();
    RenderSurfaceGLES30* destination = AsSurface30(colorHandle);
    if (destination == nullptr)
        return;
    if (destination->samples >= 2)
    {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    const GLFunctions& gl = GetGL();
    RenderSurfaceGLES30* source = m_Bound != nullptr ? m_Bound->setup.FirstColor() : nullptr;
    if (m_Bound != nullptr && source == nullptr)
    {
        ErrorString("GrabIntoRenderTexture(): the bound target has no colour surface to grab from");
        return;
    }
    const uint32_t sourceFormat = source != nullptr ? source->internalFormat : BoundColorFormatGLES30();
    const bool sourceMultisampled = source != nullptr ? source->samples > 1 : BoundFramebufferMultisampled();
    if (IsIntegerFormat(sourceFormat) != IsIntegerFormat(destination->internalFormat))
    {
        ErrorString("GrabIntoRenderTexture(): Conversion between integer and non-integer RenderSurfaces is not "
                    "supported");
        return;
    }
    const GLuint bound = m_Bound != nullptr ? m_Bound->name : m_PlatformFramebuffer;
    int sourceChannels = 0, destinationChannels = 0;
    bool sourceAlpha = false, destinationAlpha = false;
    if (destination->kind == kSurfaceTexture2D && m_Bound == nullptr && !sourceMultisampled &&
        ClassifyForCopy(sourceFormat, sourceChannels, sourceAlpha) &&
        ClassifyForCopy(destination->internalFormat, destinationChannels, destinationAlpha) &&
        sourceChannels >= destinationChannels && (!destinationAlpha || sourceAlpha))
    {
        BindTextureForWork(destination->textureID, 2);
        gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    }
    else
    {
        FramebufferSetupGLES30 setup;
        setup.count = 1;
        setup.colors[0] = destination;
        FramebufferGLES30* target = m_Framebuffers->Get(setup);
        GLuint read = bound;
        GLenum readAttachment = m_Bound != nullptr ? GLenum(GL_COLOR_ATTACHMENT0 + FirstColorIndex(m_Bound->setup))
                                                   : (m_PlatformFramebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
        if (sourceMultisampled && (sourceFormat != destination->internalFormat || x != 0 || y != 0))
        {
            const int w = source != nullptr ? source->width : x + width;
            const int h = source != nullptr ? source->height : y + height;
            FramebufferGLES30* temporary = m_Framebuffers->GetTemporary(sourceFormat != 0 ? sourceFormat : GL_RGBA8, 0, w, h);
            gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, bound);
            gl.glReadBuffer(readAttachment);
            gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, temporary->name);
            gl.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            read = temporary->name;
            readAttachment = GL_COLOR_ATTACHMENT0;
        }
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
        gl.glReadBuffer(readAttachment);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
        gl.glBlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl.glBindFramebuffer(GL_FRAMEBUFFER, bound);
    gl.glReadBuffer(m_Bound == nullptr && m_PlatformFramebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
}

RenderSurfaceGLES30* GfxDeviceGLES30::NewColorSurfaceFromNative(RenderSurfaceGLES30* reuse, uint32_t texture,
                                                                uint32_t renderBuffer, int width, int height,
                                                                bool is32Bit, int samples, bool backBuffer)
{
    const TextureID id = reuse != nullptr && reuse->textureID != 0 ? reuse->textureID : NewTextureId();
    if (reuse != nullptr)
        DeleteNativeSurface(reuse);
    if (texture != 0)
        RegisterNativeTexture(id, texture);
    const uint32_t format = is32Bit ? GL_RGBA8 : GL_RGB565;
    RenderSurfaceGLES30* surface = texture != 0
                                       ? static_cast<RenderSurfaceGLES30*>(new RenderTexture2DGLES30(
                                             id, width, height, samples, format, false))
                                       : new RenderBufferGLES30(width, height, samples, format, renderBuffer);
    surface->textureID = id;
    surface->backBuffer = backBuffer;
    return surface;
}

RenderSurfaceGLES30* GfxDeviceGLES30::NewDepthSurfaceFromNative(RenderSurfaceGLES30* reuse, uint32_t texture,
                                                                uint32_t renderBuffer, int width, int height,
                                                                int samples, bool backBuffer)
{
    RenderSurfaceGLES30* surface =
        NewColorSurfaceFromNative(reuse, texture, renderBuffer, width, height, true, samples, backBuffer);
    surface->internalFormat = GL_DEPTH24_STENCIL8;
    surface->color = false;
    return surface;
}

void GfxDeviceGLES30::DeleteNativeSurface(RenderSurfaceGLES30* surface)
{
    if (surface == nullptr)
        return;
    if (m_Default != nullptr && m_Default->setup.Uses(surface))
        m_Default = nullptr;
    if (m_Bound != nullptr && m_Bound->setup.Uses(surface))
        m_Bound = nullptr;
    m_Framebuffers->RemoveUsing(surface);
    delete surface;
}

void GfxDeviceGLES30::FramebufferForNativeSurfaces(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth,
                                                   uint32_t framebuffer)
{
    FramebufferSetupGLES30 setup;
    setup.count = 1;
    setup.colors[0] = color;
    setup.depth = depth;
    m_Framebuffers->Get(setup, framebuffer);
}

void GfxDeviceGLES30::SetDefaultFramebuffer(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth)
{
    FramebufferSetupGLES30 setup;
    setup.count = 1;
    setup.colors[0] = color;
    setup.depth = depth;
    m_Default = m_Framebuffers->Get(setup);
    if (color != nullptr)
    {
        m_BackColor->width = color->width;
        m_BackColor->height = color->height;
    }
    if (depth != nullptr)
    {
        m_BackDepth->width = depth->width;
        m_BackDepth->height = depth->height;
    }
}

void GfxDeviceGLES30::SetAndBindDefaultFramebuffer(RenderSurfaceGLES30* color, RenderSurfaceGLES30* depth)
{
    SetDefaultFramebuffer(color, depth);
    GetGL().glBindFramebuffer(GL_FRAMEBUFFER, m_Default->name);
    const GLenum draw = GL_COLOR_ATTACHMENT0;
    GetGL().glDrawBuffers(1, &draw);
    m_Bound = m_Default;
    ForgetBlendState();
}

uint32_t GfxDeviceGLES30::DefaultFramebufferName() const
{
    return m_Default != nullptr ? m_Default->name : m_PlatformFramebuffer;
}

#include "Runtime/GfxDevice/GLES20/GLES2Surface.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <tuple>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES20/CapsGLES20.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Log.h"

namespace
{
auto SetupFields(const FramebufferSetup& s)
{
    return std::make_tuple(uintptr_t(s.colors[0]), uintptr_t(s.colors[1]), uintptr_t(s.colors[2]),
                           uintptr_t(s.colors[3]), uintptr_t(s.depth), s.count, s.mipLevel, s.face);
}

bool IsDepthFormat(int format) { return format == 1 || format == 3; }

int MaxSamples()
{
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    return gles != nullptr ? std::max(1, gles->maxSamples) : 1;
}

bool AppleMultisample()
{
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    return gles != nullptr && gles->appleMultisample &&
           GetEntryPointsGLES20().slots[kEPResolveMultisampleFramebuffer] != nullptr;
}

void RenderbufferStorage(GLenum internalFormat, int samples, int width, int height)
{
    typedef void (*StorageMultisample)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
    StorageMultisample multisample = GetEntryPointsGLES20().Get<StorageMultisample>(kEPRenderbufferStorageMultisample);
    if (samples > 1 && multisample != nullptr)
        multisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
    else
        GetGL().glRenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
}

bool MultisampledRenderToTexture() { return GetDeviceCapabilities().hasMultiSampleRenderToTexture; }

void Discard(GLsizei count, const GLenum* attachments)
{
    const GLFunctions& gl = GetGL();
    if (gl.glDiscardFramebufferEXT != nullptr)
        gl.glDiscardFramebufferEXT(GL_FRAMEBUFFER, count, attachments);
    else
    {
        typedef void (*DiscardFunction)(GLenum, GLsizei, const GLenum*);
        DiscardFunction discard = GetEntryPointsGLES20().Get<DiscardFunction>(kEPDiscardFramebuffer);
        if (discard != nullptr)
            discard(GL_FRAMEBUFFER, count, attachments);
    }
}
} // namespace

bool FramebufferSetup::operator<(const FramebufferSetup& other) const { return SetupFields(*this) < SetupFields(other); }
bool FramebufferSetup::operator==(const FramebufferSetup& other) const
{
    return SetupFields(*this) == SetupFields(other);
}
bool FramebufferSetup::Uses(const GLES2Surface* surface) const
{
    if (depth == surface)
        return true;
    for (int i = 0; i < std::min(count, 4); ++i)
        if (colors[i] == surface)
            return true;
    return false;
}

bool GetRenderTextureFormatGLES20(int format, uint32_t& glFormat, uint32_t& glType)
{
    const DeviceCapsGLES* gles = GetDeviceCapsGLES();
    GLenum half = gles != nullptr && gles->halfFloatType != 0 ? gles->halfFloatType : GL_HALF_FLOAT_OES;
    switch (format)
    {
    case 0: glFormat = GL_RGBA, glType = GL_UNSIGNED_BYTE; return true;
    case 2: glFormat = GL_RGBA, glType = half; return true;
    case 4: glFormat = GL_RGB, glType = GL_UNSIGNED_SHORT_5_6_5; return true;
    case 5: glFormat = GL_RGBA, glType = GL_UNSIGNED_SHORT_4_4_4_4; return true;
    case 6: glFormat = GL_RGBA, glType = GL_UNSIGNED_SHORT_5_5_5_1; return true;
    case 11: glFormat = GL_RGBA, glType = GL_FLOAT; return true;
    case 12: glFormat = GL_RG_EXT, glType = GL_FLOAT; return true;
    case 13: glFormat = GL_RG_EXT, glType = half; return true;
    case 14: glFormat = GL_RED_EXT, glType = GL_FLOAT; return true;
    case 15: glFormat = GL_RED_EXT, glType = half; return true;
    case 16: glFormat = GL_RED_EXT, glType = GL_UNSIGNED_BYTE; return true;
    default: glFormat = glType = 0; return false;
    }
}

int RenderTextureFormatFromBits(int red, int green, int blue, int alpha)
{
    if (red == 8 && green == 8 && blue == 8 && alpha == 8)
        return 0;
    if (red == 4 && green == 4 && blue == 4 && alpha == 4)
        return 5;
    if (red == 5 && green == 5 && blue == 5 && alpha == 1)
        return 6;
    if (red == 5 && green == 6 && blue == 5 && alpha == 0)
        return 4;
    return 0;
}

RenderTargetsGLES20::RenderTargetsGLES20(GfxDeviceGLES20& device) : m_Device(device)
{
    for (GLES2Surface* surface : {&m_ColorPlaceholder, &m_DepthPlaceholder, &m_BackColor, &m_BackDepth})
        surface->backBuffer = true;
    m_DepthPlaceholder.color = m_BackDepth.color = false;
    m_BackDepth.format = 2;
    m_BackDepth.hasStencil = true;
    m_Current = m_AppliedSetup = DefaultSetup();
    m_Cache[DefaultSetup()] = 0;
}

RenderTargetsGLES20::~RenderTargetsGLES20()
{
    const GLFunctions& gl = GetGL();
    for (auto& entry : m_Cache)
        if (entry.second != m_DefaultFramebuffer && entry.second != 0)
            gl.glDeleteFramebuffers(1, &entry.second);
}

FramebufferSetup RenderTargetsGLES20::DefaultSetup() const
{
    FramebufferSetup setup;
    setup.colors[0] = const_cast<GLES2Surface*>(&m_BackColor);
    setup.depth = const_cast<GLES2Surface*>(&m_BackDepth);
    return setup;
}

uint32_t RenderTargetsGLES20::BoundFramebuffer() const
{
    GLint name = 0;
    GetGL().glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return uint32_t(name);
}

void RenderTargetsGLES20::CaptureDefaultFramebuffer()
{
    if (m_DefaultCaptured)
        return;
    m_DefaultCaptured = true;
    const GLFunctions& gl = GetGL();
    m_DefaultFramebuffer = BoundFramebuffer();
    m_Cache[DefaultSetup()] = m_DefaultFramebuffer;
    GLint r = 0, g = 0, b = 0, a = 0, depth = 0;
    gl.glGetIntegerv(GL_RED_BITS, &r);
    gl.glGetIntegerv(GL_GREEN_BITS, &g);
    gl.glGetIntegerv(GL_BLUE_BITS, &b);
    gl.glGetIntegerv(GL_ALPHA_BITS, &a);
    gl.glGetIntegerv(GL_DEPTH_BITS, &depth);
    m_DefaultColorFormat = RenderTextureFormatFromBits(r, g, b, a);
    m_BackColor.format = m_DefaultColorFormat;
    m_BackDepth.format = depth == 0 ? 0 : (depth == 16 ? 1 : 2);
}

GLES2Surface* RenderTargetsGLES20::NewColorSurface(TextureID id, int width, int height, int samples, int dimension,
                                                   int format, uint32_t flags)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!caps.hasRenderToTexture || format < 0 ||
        (format < kRTFormatCapsCount ? !caps.supportsRenderTextureFormat[format]
                                     : !(format == 16 && GetCapsGLES20().hasTextureRG)))
        return nullptr;
    if (width <= 0 || height <= 0 || width > caps.maxRenderTextureSize || height > caps.maxRenderTextureSize)
    {
        ErrorString("RenderTexture size is out of range");
        return nullptr;
    }
    // Formats the shared record may mark supported but this API has no colour form for.
    uint32_t glFormat = 0, glType = 0;
    if (!GetRenderTextureFormatGLES20(format, glFormat, glType) && !IsDepthFormat(format))
        return nullptr;
    const GLFunctions& gl = GetGL();
    GLES2Surface* surface = new GLES2Surface();
    m_Surfaces.insert(surface);
    surface->textureID = id;
    surface->width = width;
    surface->height = height;
    surface->samples = std::clamp(samples, 1, MaxSamples());
    surface->flags = flags;
    surface->format = format;
    surface->dimension = dimension;
    if (id != 0 && m_Device.GetNativeTextureName(id) == 0)
    {
        GLuint name = 0;
        gl.glGenTextures(1, &name);
        m_Device.RegisterNativeTexture(id, name);
    }
    if (IsDepthFormat(format))
        return surface;
    GLint internalFormat = GLint(glFormat);
    if ((flags & kGLES2SurfaceSRGB) && format == 0)
        internalFormat = GLint(glFormat = GL_SRGB_ALPHA_EXT);
    if (id == 0)
    {
        gl.glGenRenderbuffers(1, &surface->renderBuffer);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->renderBuffer);
        GLenum storage = format == 0 ? GL_RGBA8_OES : (format == 4 ? GL_RGB565 : 0);
        if (storage != 0)
            RenderbufferStorage(storage, surface->samples, width, height);
        return surface;
    }
    m_Device.BindTextureForWork(id, dimension);
    if (dimension == 4)
    {
        for (int face = 0; face < 6; ++face)
            gl.glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, internalFormat, width, height, 0,
                            glFormat, glType, nullptr);
    }
    else
    {
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, glFormat, glType, nullptr);
    }
    if (flags & kGLES2SurfaceMipmaps)
        gl.glGenerateMipmap(dimension == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    return surface;
}

GLES2Surface* RenderTargetsGLES20::NewDepthSurface(TextureID id, int width, int height, int samples, int depthFormat,
                                                   uint32_t flags)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!caps.hasRenderToTexture)
        return nullptr;
    if (width <= 0 || height <= 0 || width > caps.maxRenderTextureSize || height > caps.maxRenderTextureSize)
    {
        ErrorString("RenderTexture size is out of range");
        return nullptr;
    }
    const CapsGLES20& gles2 = GetCapsGLES20();
    const GLFunctions& gl = GetGL();
    GLES2Surface* surface = new GLES2Surface();
    m_Surfaces.insert(surface);
    surface->color = false;
    surface->textureID = id;
    surface->width = width;
    surface->height = height;
    surface->samples = std::clamp(samples, 1, MaxSamples());
    surface->flags = flags;
    surface->format = depthFormat;
    GLenum storage = gles2.hasNonlinearDepth ? GL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
    GLenum textureFormat = GL_DEPTH_COMPONENT, textureType = GL_UNSIGNED_SHORT;
    if (depthFormat == 2 && caps.hasPackedDepthStencil)
    {
        storage = GL_DEPTH24_STENCIL8_OES;
        textureFormat = GL_DEPTH_STENCIL_OES;
        textureType = GL_UNSIGNED_INT_24_8_OES;
        surface->hasStencil = true;
    }
    else if (depthFormat == 2 && gles2.hasDepth24)
    {
        storage = GL_DEPTH_COMPONENT24_OES;
        textureType = GL_UNSIGNED_INT; // the depth-texture extension's 24-bit-capable type
    }
    // A depth texture of its own (depth and shadow-map render textures) gets its texture name here: nothing
    // made one before, and without it the depth would go to a render buffer no shader can sample.
    if (id != 0 && m_Device.GetNativeTextureName(id) == 0)
    {
        GLuint name = 0;
        gl.glGenTextures(1, &name);
        m_Device.RegisterNativeTexture(id, name);
    }
    if (id != 0 && m_Device.GetNativeTextureName(id) != 0)
    {
        m_Device.BindTextureForWork(id, 2);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GLint(textureFormat), width, height, 0, textureFormat, textureType, nullptr);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (flags & kGLES2SurfaceDepthCompare)
        {
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
        m_Device.BindTextureForWork(0, 2);
    }
    else if (depthFormat != 0)
    {
        gl.glGenRenderbuffers(1, &surface->renderBuffer);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->renderBuffer);
        RenderbufferStorage(storage, surface->samples, width, height);
    }
    return surface;
}

uint32_t RenderTargetsGLES20::GetFramebuffer(const FramebufferSetup& setup)
{
    auto found = m_Cache.find(setup);
    if (found != m_Cache.end())
        return found->second;
    const GLFunctions& gl = GetGL();
    const CapsGLES20& gles2 = GetCapsGLES20();
    GLuint framebuffer = 0;
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLenum drawBuffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    bool depthToRenderbuffer = false;
    int count = std::clamp(setup.count, 0, 4);
    for (int i = 0; i < count; ++i)
    {
        GLES2Surface* color = setup.colors[i];
        if (color == nullptr)
            continue;
        GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + i);
        GLuint texture = GLuint(m_Device.GetNativeTextureName(color->textureID));
        if (texture == 0 || color->textureID == 0 || IsDepthFormat(color->format))
        {
            if (color->renderBuffer != 0)
            {
                gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, color->renderBuffer);
                drawBuffers[i] = attachment;
            }
            if (color->samples > 1 && !MultisampledRenderToTexture())
                depthToRenderbuffer = true;
        }
        else if (color->dimension == 4)
        {
            int face = setup.face < 0 ? 0 : std::min(setup.face, 5);
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face),
                                      texture, setup.mipLevel);
            drawBuffers[i] = attachment;
        }
        else
        {
            typedef void (*TextureMultisample)(GLenum, GLenum, GLenum, GLuint, GLint, GLsizei);
            TextureMultisample multisample =
                GetEntryPointsGLES20().Get<TextureMultisample>(kEPFramebufferTexture2DMultisample);
            if (color->samples > 1 && MultisampledRenderToTexture() && multisample != nullptr)
            {
                multisample(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0, color->samples);
                depthToRenderbuffer = true;
            }
            else
                gl.glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, setup.mipLevel);
            drawBuffers[i] = attachment;
        }
    }
    if (gles2.hasDrawBuffers && count > 0)
    {
        if (gl.glDrawBuffersNV != nullptr)
            gl.glDrawBuffersNV(count, drawBuffers);
        else if (gl.glDrawBuffers != nullptr)
            gl.glDrawBuffers(count, drawBuffers);
    }
    GLES2Surface* depth = setup.depth;
    if (depth != nullptr && !depth->backBuffer)
    {
        GLuint texture = depth->textureID != 0 ? GLuint(m_Device.GetNativeTextureName(depth->textureID)) : 0;
        if (texture == 0 || depthToRenderbuffer)
        {
            gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth->renderBuffer);
            bool stencil = GetDeviceCapabilities().hasPackedDepthStencil && depth->hasStencil;
            gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                         stencil ? depth->renderBuffer : 0);
        }
        else
        {
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
            bool stencil = gles2.hasDepthStencilTexture && depth->hasStencil;
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, stencil ? texture : 0, 0);
        }
    }
    // Incomplete framebuffers are cached as well: the setup is not retried.
    m_Cache[setup] = framebuffer;
    return framebuffer;
}

void RenderTargetsGLES20::BindSetup(const FramebufferSetup& setup)
{
    const GLFunctions& gl = GetGL();
    GLuint framebuffer = GetFramebuffer(setup);
    m_RebindApplied = false;
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
    gl.glScissor(m_Scissor[0], m_Scissor[1], m_Scissor[2], m_Scissor[3]);
}

bool RenderTargetsGLES20::BindTargets(int count, GLES2Surface* const* colors, GLES2Surface* depth, int mipLevel,
                                      int face)
{
    FramebufferSetup setup;
    setup.count = std::clamp(count, 0, 4);
    for (int i = 0; i < setup.count; ++i)
        setup.colors[i] = colors != nullptr ? colors[i] : nullptr;
    setup.depth = depth;
    setup.mipLevel = mipLevel;
    setup.face = face;
    if (setup == m_Current)
        return false;
    CaptureDefaultFramebuffer();
    DiscardApplied();
    m_Current = setup;
    m_Applied = false;
    if (GetCapsGLES20().applyTargetsImmediately)
        FlushPendingTargets();
    return true;
}

void RenderTargetsGLES20::DiscardApplied()
{
    GLES2Surface* color = m_AppliedSetup.colors[0];
    GLES2Surface* depth = m_AppliedSetup.depth;
    bool colorPending = color != nullptr && color->discardPending;
    bool depthPending = depth != nullptr && depth->discardPending;
    if (!colorPending && !depthPending)
        return;
    if (GetCapsGLES20().hasDiscardFramebuffer)
    {
        bool defaultNames = m_Current.colors[0] != nullptr && m_Current.colors[0]->backBuffer && BoundFramebuffer() == 0;
        GLenum attachments[3];
        GLsizei n = 0;
        if (colorPending)
            attachments[n++] = defaultNames ? GL_COLOR_EXT : GL_COLOR_ATTACHMENT0;
        if (depthPending)
        {
            attachments[n++] = defaultNames ? GL_DEPTH_EXT : GL_DEPTH_ATTACHMENT;
            attachments[n++] = defaultNames ? GL_STENCIL_EXT : GL_STENCIL_ATTACHMENT;
        }
        Discard(n, attachments);
    }
    if (color != nullptr)
        color->discardPending = false;
    if (depth != nullptr)
        depth->discardPending = false;
}

void RenderTargetsGLES20::ClearPendingOnApplied()
{
    GLES2Surface* color = m_AppliedSetup.colors[0];
    GLES2Surface* depth = m_AppliedSetup.depth;
    uint32_t flags = 0;
    if (color != nullptr && color->clearPending)
        flags |= kClearColor;
    if (depth != nullptr && depth->clearPending)
        flags |= kClearDepth | kClearStencil;
    if (color != nullptr)
        color->clearPending = false;
    if (depth != nullptr)
        depth->clearPending = false;
    if (flags != 0 && GetCapsGLES20().clearTargetsOnFirstUse)
    {
        const float black[4] = {0, 0, 0, 1};
        m_Device.Clear(flags, black, 1.0f, 0);
    }
}

void RenderTargetsGLES20::FlushPendingTargets()
{
    if (m_Applied)
    {
        if (m_RebindApplied)
            BindSetup(m_AppliedSetup);
        return;
    }
    m_Applied = true;
    GLES2Surface* previous = m_AppliedSetup.colors[0];
    m_AppliedSetup = m_Current;
    CaptureDefaultFramebuffer();
    BindSetup(m_AppliedSetup);
    ClearPendingOnApplied();
    if (previous != nullptr && (previous->flags & kGLES2SurfaceMipmaps) && (previous->flags & kGLES2SurfaceRegenerateMips) &&
        previous->textureID != 0)
    {
        m_Device.BindTextureForWork(previous->textureID, previous->dimension);
        GetGL().glGenerateMipmap(previous->dimension == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    }
}

void RenderTargetsGLES20::SetViewport(const int rect[4])
{
    memcpy(m_Viewport, rect, sizeof(m_Viewport));
    if (m_Applied)
        GetGL().glViewport(rect[0], rect[1], rect[2], rect[3]);
}

void RenderTargetsGLES20::SetScissor(const int rect[4])
{
    memcpy(m_Scissor, rect, sizeof(m_Scissor));
    if (m_Applied)
        GetGL().glScissor(rect[0], rect[1], rect[2], rect[3]);
}

void RenderTargetsGLES20::DiscardSurface(GLES2Surface* surface)
{
    if (surface == nullptr)
        return;
    const CapsGLES20& gles2 = GetCapsGLES20();
    bool current = surface->color ? surface == m_Current.colors[0] : surface == m_Current.depth;
    if (current && gles2.hasDiscardFramebuffer)
        surface->discardPending = true;
    surface->clearPending = gles2.clearTargetsOnFirstUse;
}

bool RenderTargetsGLES20::DestroySurface(GLES2Surface* surface)
{
    if (surface == nullptr || surface->backBuffer)
        return false;
    const GLFunctions& gl = GetGL();
    if (surface->textureID != 0)
        m_Device.DeleteTexture(surface->textureID);
    GLint bound = 0;
    bool any = false;
    for (auto it = m_Cache.begin(); it != m_Cache.end();)
    {
        if (!it->first.Uses(surface))
        {
            ++it;
            continue;
        }
        if (!any)
        {
            gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            any = true;
        }
        GLuint name = it->second;
        gl.glBindFramebuffer(GL_FRAMEBUFFER, name);
        for (int i = 0; i < std::clamp(it->first.count, 0, 4); ++i)
            gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), GL_RENDERBUFFER, 0);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        gl.glDeleteFramebuffers(1, &name);
        if (GLint(name) == bound)
            bound = GLint(m_DefaultFramebuffer);
        it = m_Cache.erase(it);
    }
    if (any)
        gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    if (m_Current.Uses(surface))
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        m_Current = m_AppliedSetup = DefaultSetup();
        m_Applied = true;
        BindSetup(m_Current);
    }
    else if (m_AppliedSetup.Uses(surface))
    {
        m_AppliedSetup = DefaultSetup();
        BindSetup(m_AppliedSetup);
        m_Applied = m_Current == m_AppliedSetup;
    }
    if (surface->renderBuffer != 0)
        gl.glDeleteRenderbuffers(1, &surface->renderBuffer);
    m_Surfaces.erase(surface);
    delete surface;
    return true;
}

void RenderTargetsGLES20::ForgetFramebuffers()
{
    m_Cache.clear();
    m_Cache[DefaultSetup()] = m_DefaultFramebuffer;
}

void RenderTargetsGLES20::ForgetAllNames()
{
    for (GLES2Surface* surface : m_Surfaces)
        surface->renderBuffer = 0;
    m_DefaultCaptured = false;
    CaptureDefaultFramebuffer();
    ForgetFramebuffers();
    m_Current = m_AppliedSetup = DefaultSetup();
    m_Applied = false;
}

void RenderTargetsGLES20::BeginFrame()
{
    m_BackColor.clearPending = m_BackDepth.clearPending = true;
    m_Current = DefaultSetup();
    m_Applied = false;
}

void RenderTargetsGLES20::EndFrame()
{
    if (m_AppliedSetup.depth == &m_BackDepth && GetCapsGLES20().hasDiscardFramebuffer)
    {
        bool defaultNames = BoundFramebuffer() == 0;
        const GLenum attachments[2] = {GLenum(defaultNames ? GL_DEPTH_EXT : GL_DEPTH_ATTACHMENT),
                                       GLenum(defaultNames ? GL_STENCIL_EXT : GL_STENCIL_ATTACHMENT)};
        Discard(2, attachments);
    }
}

bool RenderTargetsGLES20::BoundTargetTakesColor() const
{
    GLES2Surface* color = m_Current.colors[0];
    return color == nullptr || color->backBuffer || !IsDepthFormat(color->format);
}

bool RenderTargetsGLES20::BoundColorIsMultisampled() const
{
    GLES2Surface* color = m_Current.colors[0];
    return color != nullptr && color->samples > 1;
}

void RenderTargetsGLES20::DescribeBoundColor(bool& takesColor, bool& multisampled) const
{
    takesColor = BoundTargetTakesColor();
    multisampled = takesColor && BoundColorIsMultisampled();
}

int RenderTargetsGLES20::BoundColorFormat() const
{
    GLES2Surface* color = m_Current.colors[0];
    if (color == nullptr || color->backBuffer)
        return m_DefaultColorFormat;
    return color->format;
}

void RenderTargetsGLES20::ResolveInto(GLES2Surface* destination)
{
    const GLFunctions& gl = GetGL();
    GLES2Surface* depth = m_AppliedSetup.depth;
    if (depth != nullptr && depth->discardPending && GetCapsGLES20().hasDiscardFramebuffer)
    {
        const GLenum attachments[2] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        Discard(2, attachments);
        depth->discardPending = false;
    }
    GLuint read = BoundFramebuffer();
    FramebufferSetup setup;
    setup.colors[0] = destination != nullptr ? destination : &m_ColorPlaceholder;
    setup.depth = &m_DepthPlaceholder;
    GLuint draw = GetFramebuffer(setup);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, read);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, draw);
    typedef void (*ResolveFunction)();
    ResolveFunction resolve = GetEntryPointsGLES20().Get<ResolveFunction>(kEPResolveMultisampleFramebuffer);
    if (resolve != nullptr)
        resolve();
    const GLenum color = GL_COLOR_ATTACHMENT0;
    Discard(1, &color);
    if (m_AppliedSetup.colors[0] != nullptr)
        m_AppliedSetup.colors[0]->discardPending = false;
}

void RenderTargetsGLES20::ResolveSurface(GLES2Surface* source, GLES2Surface* destination)
{
    if (!AppleMultisample())
        return;
    if (source == nullptr || destination == nullptr || !source->color || !destination->color)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    if (source->renderBuffer == 0 || m_Device.GetNativeTextureName(destination->textureID) == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    ResolveInto(destination);
}

GLES2Surface* RenderTargetsGLES20::ResolveToTemporary()
{
    GLES2Surface* bound = m_AppliedSetup.colors[0];
    if (bound == nullptr || bound->samples < 2 || !AppleMultisample())
        return nullptr;
    GLES2Surface* temporary =
        NewColorSurface(m_Device.NewTextureId(), bound->width, bound->height, 1, 2, bound->format, 0);
    if (temporary == nullptr)
        return nullptr;
    ResolveInto(temporary);
    FramebufferSetup setup;
    setup.colors[0] = temporary;
    setup.depth = &m_DepthPlaceholder;
    GetGL().glBindFramebuffer(GL_FRAMEBUFFER, GetFramebuffer(setup));
    return temporary;
}

void RenderTargetsGLES20::DropTemporary(GLES2Surface* temporary)
{
    if (temporary == nullptr)
        return;
    TextureID id = temporary->textureID;
    DestroySurface(temporary);
    m_Device.FreeTextureId(id);
}

void RenderTargetsGLES20::GrabIntoSurface(GLES2Surface* surface, int x, int y, int width, int height)
{
    if (surface == nullptr || surface->backBuffer || surface->textureID == 0)
        return;
    FlushPendingTargets();
    const GLFunctions& gl = GetGL();
    GLuint remembered = BoundFramebuffer();
    GLES2Surface* bound = m_AppliedSetup.colors[0];
    GLES2Surface* temporary = nullptr;
    if (bound != nullptr && bound->samples > 1 && AppleMultisample())
    {
        if (x == 0 && y == 0 && width == bound->width && height == bound->height)
        {
            ResolveInto(surface);
            gl.glBindFramebuffer(GL_FRAMEBUFFER, remembered);
            return;
        }
        temporary = ResolveToTemporary();
    }
    m_Device.BindTextureForWork(surface->textureID, 2);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, remembered);
    DropTemporary(temporary);
}

bool RenderTargetsGLES20::ReadRGBA8(int x, int y, int width, int height, uint8_t* out)
{
    FlushPendingTargets();
    const GLFunctions& gl = GetGL();
    GLuint previous = BoundFramebuffer();
    GLES2Surface* temporary = ResolveToTemporary();
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    if (temporary != nullptr)
    {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, previous);
        DropTemporary(temporary);
    }
    return true;
}

// A record for GL objects the host made: the texture id (a new one without a record) maps to the host's
// texture name; no GL object is created.
GLES2Surface* RenderTargetsGLES20::WrapNativeSurface(GLES2Surface* surface, uint32_t textureName,
                                                     uint32_t renderBuffer, int width, int height, int samples,
                                                     bool backBuffer)
{
    if (surface == nullptr)
    {
        surface = new GLES2Surface();
        surface->textureID = m_Device.NewTextureId();
    }
    if (surface->textureID != 0)
        m_Device.RegisterNativeTexture(surface->textureID, textureName);
    surface->width = width;
    surface->height = height;
    surface->samples = std::max(1, samples);
    surface->flags = 0;
    surface->renderBuffer = renderBuffer;
    surface->backBuffer = backBuffer;
    return surface;
}

GLES2Surface* RenderTargetsGLES20::NewColorSurfaceFromNative(GLES2Surface* surface, uint32_t textureName,
                                                             uint32_t renderBuffer, int width, int height,
                                                             bool is32Bit, int samples, bool backBuffer)
{
    surface = WrapNativeSurface(surface, textureName, renderBuffer, width, height, samples, backBuffer);
    surface->color = true;
    surface->dimension = 2;
    surface->format = is32Bit ? 0 : 4;
    return surface;
}

GLES2Surface* RenderTargetsGLES20::NewDepthSurfaceFromNative(GLES2Surface* surface, uint32_t textureName,
                                                             uint32_t renderBuffer, int width, int height,
                                                             bool withStencil, int samples, bool backBuffer)
{
    surface = WrapNativeSurface(surface, textureName, renderBuffer, width, height, samples, backBuffer);
    surface->color = false;
    surface->format = withStencil ? 2 : 1;
    surface->hasStencil = withStencil;
    return surface;
}

void RenderTargetsGLES20::FramebufferForNativeSurfaces(GLES2Surface* color, GLES2Surface* depth, uint32_t framebuffer)
{
    FramebufferSetup setup;
    setup.colors[0] = color;
    setup.depth = depth;
    m_Cache[setup] = framebuffer;
}

void RenderTargetsGLES20::DestroyNativeSurface(GLES2Surface* surface)
{
    if (surface == nullptr || surface == &m_BackColor || surface == &m_BackDepth)
        return;
    for (auto it = m_Cache.begin(); it != m_Cache.end();)
        it = it->first.Uses(surface) ? m_Cache.erase(it) : std::next(it);
    if (m_Current.Uses(surface) || m_AppliedSetup.Uses(surface))
    {
        m_Current = DefaultSetup();
        m_Applied = false;
    }
    if (surface->textureID != 0)
        m_Device.RegisterNativeTexture(surface->textureID, 0);
    delete surface;
}

void RenderTargetsGLES20::SetDefaultFramebuffer(GLES2Surface* color, GLES2Surface* depth)
{
    if (color != nullptr)
    {
        GLES2Surface copy = *color;
        copy.backBuffer = true;
        m_BackColor = copy;
    }
    if (depth != nullptr)
    {
        GLES2Surface copy = *depth;
        copy.backBuffer = true;
        m_BackDepth = copy;
    }
    FramebufferSetup given;
    given.colors[0] = color;
    given.depth = depth;
    m_DefaultFramebuffer = GetFramebuffer(given);
    m_Cache[DefaultSetup()] = m_DefaultFramebuffer;
}

void RenderTargetsGLES20::SetAndBindDefaultFramebuffer(GLES2Surface* color, GLES2Surface* depth)
{
    SetDefaultFramebuffer(color, depth);
    m_DefaultCaptured = true;
    m_BackColor.clearPending = m_BackDepth.clearPending = true;
    m_Current = DefaultSetup();
    m_Applied = false;
}

#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"

#include <algorithm>
#include <unordered_set>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
bool HasStencil(uint32_t internalFormat)
{
    return internalFormat == GL_DEPTH24_STENCIL8 || internalFormat == GL_DEPTH32F_STENCIL8;
}

int ClampFace(int face) { return std::clamp(face, 0, 5); }

// A surface's texture has one level: the default minifying filter would leave it incomplete (sampled as black)
// until the owner sets its sampling, so it starts as a single-level texture with point sampling.
void SampleWithoutMipmaps(GLenum target)
{
    const GLFunctions& gl = GetGL();
    gl.glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Every render buffer alive, so a lost context can reach their names.
std::unordered_set<RenderBufferGLES30*>& LiveRenderBuffers()
{
    static std::unordered_set<RenderBufferGLES30*> buffers;
    return buffers;
}

typedef void (*MultisampleTexture2DFn)(GLenum, GLenum, GLenum, GLuint, GLint, GLsizei);
typedef void (*MultisampleStorageFn)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
} // namespace

uint32_t RenderSurfaceGLES30::TextureName() const
{
    uint64_t handle = 0;
    return textureID != 0 && GfxDevice::FindNativeTexture(textureID, handle) ? uint32_t(handle) : 0;
}

RenderTexture2DGLES30::RenderTexture2DGLES30(TextureID id, int w, int h, int sampleCount, uint32_t format,
                                             bool makeStorage)
{
    kind = kSurfaceTexture2D;
    textureID = id;
    width = w;
    height = h;
    samples = sampleCount;
    internalFormat = format;
    if (!makeStorage)
        return;
    uint32_t pixelFormat = 0, pixelType = 0;
    InternalFormatPixelTypeGLES30(format, pixelFormat, pixelType);
    GetGL().glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, pixelFormat, pixelType, nullptr);
    SampleWithoutMipmaps(GL_TEXTURE_2D);
}

void RenderTexture2DGLES30::AttachAsColor(int index, int)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    GLenum attachment = GLenum(GL_COLOR_ATTACHMENT0 + index);
    if (samples > 1 && caps.hasMultiSampleRenderToTexture && caps.framebufferTexture2DMultisample != nullptr)
        reinterpret_cast<MultisampleTexture2DFn>(caps.framebufferTexture2DMultisample)(
            GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, TextureName(), 0, samples);
    else
        GetGL().glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, TextureName(), 0);
}

void RenderTexture2DGLES30::AttachAsDepth(int)
{
    const GLFunctions& gl = GetGL();
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, TextureName(), 0);
    if (HasStencil(internalFormat))
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, TextureName(), 0);
}

RenderTextureCubeGLES30::RenderTextureCubeGLES30(TextureID id, int size, uint32_t format)
{
    kind = kSurfaceTextureCube;
    textureID = id;
    width = height = size;
    internalFormat = format;
    const GLFunctions& gl = GetGL();
    uint32_t pixelFormat = 0, pixelType = 0;
    InternalFormatPixelTypeGLES30(format, pixelFormat, pixelType);
    for (int face = 0; face < 6; ++face)
        gl.glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GLint(format), size, size, 0, pixelFormat,
                        pixelType, nullptr);
    SampleWithoutMipmaps(GL_TEXTURE_CUBE_MAP);
}

void RenderTextureCubeGLES30::AttachAsColor(int index, int face)
{
    GetGL().glFramebufferTexture2D(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index),
                                   GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + ClampFace(face)), TextureName(), 0);
}

void RenderTextureCubeGLES30::AttachAsDepth(int face)
{
    const GLFunctions& gl = GetGL();
    GLenum target = GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + ClampFace(face));
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, TextureName(), 0);
    if (HasStencil(internalFormat))
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, target, TextureName(), 0);
}

RenderBufferGLES30::RenderBufferGLES30(int w, int h, int sampleCount, uint32_t format, uint32_t existing)
{
    kind = kSurfaceRenderBuffer;
    width = w;
    height = h;
    samples = sampleCount;
    internalFormat = format;
    LiveRenderBuffers().insert(this);
    if (existing != 0)
    {
        m_Name = existing;
        m_Owned = false;
        return;
    }
    const GLFunctions& gl = GetGL();
    gl.glGenRenderbuffers(1, &m_Name);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, m_Name);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (sampleCount < 2)
        gl.glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    else if (caps.hasMultiSampleRenderToTexture && caps.renderbufferStorageMultisample != nullptr)
        reinterpret_cast<MultisampleStorageFn>(caps.renderbufferStorageMultisample)(GL_RENDERBUFFER, sampleCount,
                                                                                    format, w, h);
    else
        gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, format, w, h);
}

RenderBufferGLES30::~RenderBufferGLES30()
{
    LiveRenderBuffers().erase(this);
    if (m_Owned && m_Name != 0)
        GetGL().glDeleteRenderbuffers(1, &m_Name);
}

void RenderBufferGLES30::ForgetAllNames()
{
    for (RenderBufferGLES30* buffer : LiveRenderBuffers())
        buffer->ForgetName();
}

void RenderBufferGLES30::AttachAsColor(int index, int)
{
    GetGL().glFramebufferRenderbuffer(GL_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + index), GL_RENDERBUFFER, m_Name);
}

void RenderBufferGLES30::AttachAsDepth(int)
{
    const GLFunctions& gl = GetGL();
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Name);
    if (HasStencil(internalFormat))
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Name);
}

RenderBufferCubeGLES30::RenderBufferCubeGLES30(int size, int sampleCount, uint32_t format)
{
    kind = kSurfaceRenderBufferCube;
    width = height = size;
    samples = sampleCount;
    internalFormat = format;
    for (RenderBufferGLES30*& face : m_Faces)
        face = new RenderBufferGLES30(size, size, sampleCount, format);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30()
{
    for (RenderBufferGLES30* face : m_Faces)
        delete face;
}

void RenderBufferCubeGLES30::AttachAsColor(int index, int face) { m_Faces[ClampFace(face)]->AttachAsColor(index, 0); }
void RenderBufferCubeGLES30::AttachAsDepth(int face) { m_Faces[ClampFace(face)]->AttachAsDepth(0); }

DummyRenderSurfaceGLES30::DummyRenderSurfaceGLES30(int w, int h, bool isColor)
{
    kind = kSurfacePlaceholder;
    width = w;
    height = h;
    color = isColor;
}

uint32_t ColorInternalFormatGLES30(int format)
{
    switch (format)
    {
    case 2: return GL_RGBA16F;
    case 4: return GL_RGB565;
    case 5: return GL_RGBA4;
    case 6: return GL_RGB5_A1;
    case 8: return GL_RGB10_A2;
    case 9: return GL_R11F_G11F_B10F;
    case 11: return GL_RGBA32F;
    case 12: return GL_RG32F;
    case 13: return GL_RG16F;
    case 14: return GL_R32F;
    case 15: return GL_R16F;
    case 16: return GL_R8;
    case 17: return GL_RGBA32I;
    case 18: return GL_RG32I;
    case 19: return GL_R32I;
    default: return GL_RGBA8;
    }
}

uint32_t DepthInternalFormatGLES30(int depthFormat, bool shadowMap)
{
    if (shadowMap)
        return depthFormat == 1 ? GL_DEPTH_COMPONENT16 : (depthFormat == 2 ? GL_DEPTH_COMPONENT24 : 0);
    return depthFormat == 1 || depthFormat == 2 ? GL_DEPTH24_STENCIL8 : 0;
}

void InternalFormatPixelTypeGLES30(uint32_t internalFormat, uint32_t& format, uint32_t& type)
{
    struct Row
    {
        uint32_t internal, format, type;
    };
    static const Row kRows[] = {
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
        {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
        {GL_RG16F, GL_RG, GL_HALF_FLOAT},
        {GL_R16F, GL_RED, GL_HALF_FLOAT},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT},
        {GL_RG32F, GL_RG, GL_FLOAT},
        {GL_R32F, GL_RED, GL_FLOAT},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
        {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
        {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
        {GL_RG32I, GL_RG_INTEGER, GL_INT},
        {GL_R32I, GL_RED_INTEGER, GL_INT},
        {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
        {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
        {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
        {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
    };
    for (const Row& row : kRows)
    {
        if (row.internal == internalFormat)
        {
            format = row.format;
            type = row.type;
            return;
        }
    }
    format = GL_RGBA;
    type = GL_UNSIGNED_BYTE;
}

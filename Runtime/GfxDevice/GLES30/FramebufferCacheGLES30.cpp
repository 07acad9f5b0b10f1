#include "Runtime/GfxDevice/GLES30/FramebufferCacheGLES30.h"

#include <functional>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

bool FramebufferSetupGLES30::operator<(const FramebufferSetupGLES30& other) const
{
    if (count != other.count)
        return count < other.count;
    if (depth != other.depth)
        return std::less<const void*>()(depth, other.depth);
    if (face != other.face)
        return face < other.face;
    for (int i = 0; i < kMaxColors; ++i)
        if (colors[i] != other.colors[i])
            return std::less<const void*>()(colors[i], other.colors[i]);
    return false;
}

bool FramebufferSetupGLES30::Uses(const RenderSurfaceGLES30* surface) const
{
    if (surface == nullptr)
        return false;
    if (depth == surface)
        return true;
    for (const RenderSurfaceGLES30* color : colors)
        if (color == surface)
            return true;
    return false;
}

RenderSurfaceGLES30* FramebufferSetupGLES30::FirstColor() const
{
    for (int i = 0; i < count && i < kMaxColors; ++i)
        if (colors[i] != nullptr && colors[i]->kind != kSurfacePlaceholder)
            return colors[i];
    return nullptr;
}

const char* FramebufferStatusNameGLES30(uint32_t status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_COMPLETE: return "COMPLETE";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "UNSUPPORTED";
    default: return "unknown error";
    }
}

FramebufferCacheGLES30::~FramebufferCacheGLES30() { Destroy(true); }

FramebufferGLES30* FramebufferCacheGLES30::Get(const FramebufferSetupGLES30& setup, uint32_t existingName)
{
    auto found = m_Framebuffers.find(setup);
    if (found != m_Framebuffers.end())
        return found->second;
    FramebufferGLES30* framebuffer = new FramebufferGLES30();
    framebuffer->setup = setup;
    m_Framebuffers[setup] = framebuffer;
    if (existingName != 0)
    {
        framebuffer->name = existingName;
        framebuffer->ownsName = false;
        return framebuffer;
    }
    const GLFunctions& gl = GetGL();
    GLint previous = 0;
    gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl.glGenFramebuffers(1, &framebuffer->name);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->name);
    for (int i = 0; i < setup.count && i < FramebufferSetupGLES30::kMaxColors; ++i)
    {
        RenderSurfaceGLES30* color = setup.colors[i];
        if (color != nullptr && color->kind != kSurfacePlaceholder)
            color->AttachAsColor(i, setup.face);
    }
    if (setup.depth != nullptr)
        setup.depth->AttachAsDepth(setup.face);
    GLenum status = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ErrorString(Format("Framebuffer is not complete: %s", FramebufferStatusNameGLES30(status)).c_str());
    gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return framebuffer;
}

RenderBufferGLES30* FramebufferCacheGLES30::TemporaryBuffer(uint32_t format, int width, int height)
{
    RenderBufferGLES30*& buffer = m_Temporary[std::make_tuple(format, width, height)];
    if (buffer == nullptr)
        buffer = new RenderBufferGLES30(width, height, 1, format);
    return buffer;
}

FramebufferGLES30* FramebufferCacheGLES30::GetTemporary(uint32_t colorFormat, uint32_t depthFormat, int width,
                                                       int height)
{
    FramebufferSetupGLES30 setup;
    if (colorFormat != 0)
    {
        setup.colors[0] = TemporaryBuffer(colorFormat, width, height);
        setup.count = 1;
    }
    if (depthFormat != 0)
        setup.depth = TemporaryBuffer(depthFormat, width, height);
    return Get(setup);
}

void FramebufferCacheGLES30::RemoveUsing(const RenderSurfaceGLES30* surface)
{
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (!it->first.Uses(surface))
        {
            ++it;
            continue;
        }
        if (it->second->name != 0 && it->second->ownsName)
            GetGL().glDeleteFramebuffers(1, &it->second->name);
        delete it->second;
        it = m_Framebuffers.erase(it);
    }
}

void FramebufferCacheGLES30::Destroy(bool deleteNames)
{
    for (auto& entry : m_Framebuffers)
    {
        if (deleteNames && entry.second->name != 0 && entry.second->ownsName)
            GetGL().glDeleteFramebuffers(1, &entry.second->name);
        delete entry.second;
    }
    m_Framebuffers.clear();
    for (auto& entry : m_Temporary)
    {
        if (!deleteNames)
            entry.second->ForgetName();
        delete entry.second;
    }
    m_Temporary.clear();
}

void FramebufferCacheGLES30::Forget() { Destroy(false); }

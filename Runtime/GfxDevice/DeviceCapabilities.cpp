#include "Runtime/GfxDevice/DeviceCapabilities.h"

#include <cstring>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

DeviceCapabilities::DeviceCapabilities()
{
    for (int format = 0; format <= 14; ++format)
        supportsTextureFormat[format] = true;
    supportsRenderTextureFormat[7] = true;
    supportsRenderTextureFormat[9] = true;
}

DeviceCapabilities& GetDeviceCapabilities()
{
    static DeviceCapabilities caps;
    return caps;
}

int GetGraphicsShaderLevel()
{
    // The capabilities hold a default level before any device fills them.
    return IsGfxDeviceCreated() ? GetDeviceCapabilities().shaderCaps : 0;
}

bool FindWholeWord(const char* list, const char* word)
{
    if (list == nullptr || word == nullptr || word[0] == '\0' || strchr(word, ' ') != nullptr)
        return false;
    size_t length = strlen(word);
    for (const char* at = strstr(list, word); at != nullptr; at = strstr(at + 1, word))
    {
        bool starts = at == list || at[-1] == ' ';
        bool ends = (at[length] & ~0x20) == 0;
        if (starts && ends)
            return true;
    }
    return false;
}

bool HasGLExtension(const char* name)
{
    GLContext* context = GLContext::GetCurrent();
    if (context == nullptr)
        return false;
    return FindWholeWord(context->GetExtensions().c_str(), name);
}

int ChooseMultisampleRenderToTexture(const char* extensions)
{
    if (FindWholeWord(extensions, "GL_IMG_multisampled_render_to_texture"))
        return kMultisampleRTTIMG;
    if (FindWholeWord(extensions, "GL_EXT_multisampled_render_to_texture"))
        return kMultisampleRTTEXT;
    return kMultisampleRTTNone;
}

const char* GetGpuUnsupportedReason() { return ""; }

void DerivePrePassSupport(DeviceCapabilities& caps, int physicalMemoryMB)
{
    caps.supportsPrePassLighting = caps.shaderCaps >= 30 && caps.hasRenderToTexture &&
                                   caps.supportsRenderTextureFormat[1] && caps.hasStencilInDepthTexture &&
                                   caps.hasPackedDepthStencil && (physicalMemoryMB >= 450 || physicalMemoryMB == 0);
}

void InitGLES3Capabilities(DeviceCapabilities& caps)
{
    caps.renderbufferStorageMultisample = nullptr;
    caps.framebufferTexture2DMultisample = nullptr;
    caps.maxSamplesQueryEnum = 0;
    caps.hasMultiSampleRenderToTexture = false;
    GLContext* context = GLContext::GetCurrent();
    int kind = ChooseMultisampleRenderToTexture(context != nullptr ? context->GetExtensions().c_str() : nullptr);
    if (kind != kMultisampleRTTNone)
    {
        const char* suffix = kind == kMultisampleRTTIMG ? "IMG" : "EXT";
        std::string storage = std::string("glRenderbufferStorageMultisample") + suffix;
        std::string texture = std::string("glFramebufferTexture2DMultisample") + suffix;
        caps.renderbufferStorageMultisample = LookupGLEntryPoint(storage.c_str());
        caps.framebufferTexture2DMultisample = LookupGLEntryPoint(texture.c_str());
        caps.maxSamplesQueryEnum = kind == kMultisampleRTTIMG ? 0x9135 : 0x8D57;
        caps.hasMultiSampleRenderToTexture = true;
    }
    const GLFunctions& gl = GetGL();
    GLint value = 0;
    gl.glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &value);
    caps.maxVertexAttributes = value < 11 ? value : 11;
    caps.halfFloatVertexType = GL_HALF_FLOAT;
    value = 0;
    gl.glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &value);
    caps.hasProgramBinary = value > 0 && gl.glProgramBinary != nullptr;
    gl.glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &caps.maxUniformBlockSize);
    gl.glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &caps.maxVertexUniformComponents);
    caps.bufferMappingUsable = true;
    caps.uniformBuffersUsable = true;
}

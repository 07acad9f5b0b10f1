#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"

#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"

namespace
{
EntryPointsGLES* g_CurrentEntryPoints = nullptr;

GLProc FirstOf(const char* name, const char* other, GLEntryPointLookup lookup)
{
    GLProc proc = lookup(name);
    return proc != nullptr ? proc : lookup(other);
}
} // namespace

EntryPointsGLES* GetCurrentEntryPointsGLES() { return g_CurrentEntryPoints; }

EntryPointsGLES& GetEntryPointsGLES20()
{
    static EntryPointsGLES table;
    return table;
}

EntryPointsGLES& GetEntryPointsGLES30()
{
    static EntryPointsGLES table;
    return table;
}

GLProc LookupWithSuffixes(const char* name, GLEntryPointLookup lookup)
{
    static const char* const kSuffixes[] = {"", "KHR", "OES", "EXT", "NV"};
    for (const char* suffix : kSuffixes)
        if (GLProc proc = lookup((std::string(name) + suffix).c_str()))
            return proc;
    return nullptr;
}

void LoadCommonEntryPoints(EntryPointsGLES& table, GLEntryPointLookup lookup)
{
    table.slots[kEPPushGroupMarker] = lookup("glPushGroupMarkerEXT");
    table.slots[kEPPopGroupMarker] = lookup("glPopGroupMarkerEXT");
    table.slots[kEPAlphaFuncQCOM] = lookup("glAlphaFuncQCOM");
    table.slots[kEPDebugMessageControl] = lookup("glDebugMessageControlKHR");
    table.slots[kEPDebugMessageCallback] = lookup("glDebugMessageCallbackKHR");
    if (table.slots[kEPDebugMessageControl] == nullptr && table.slots[kEPDebugMessageCallback] == nullptr)
    {
        table.slots[kEPDebugMessageControl] = lookup("glDebugMessageControl");
        table.slots[kEPDebugMessageCallback] = lookup("glDebugMessageCallback");
    }
    table.slots[kEPQueryCounter] = FirstOf("glQueryCounterEXT", "glQueryCounterNV", lookup);
    table.slots[kEPGetQueryObjectui64v] = FirstOf("glGetQueryObjectui64vEXT", "glGetQueryObjectui64vNV", lookup);
}

void LoadEntryPointsGLES20(GLEntryPointLookup lookup)
{
    EntryPointsGLES& table = GetEntryPointsGLES20();
    table = EntryPointsGLES();
    LoadCommonEntryPoints(table, lookup);
    table.slots[kEPGenQueries] = LookupWithSuffixes("glGenQueries", lookup);
    table.slots[kEPDeleteQueries] = LookupWithSuffixes("glDeleteQueries", lookup);
    table.slots[kEPBeginQuery] = LookupWithSuffixes("glBeginQuery", lookup);
    table.slots[kEPEndQuery] = LookupWithSuffixes("glEndQuery", lookup);
    table.slots[kEPGetQueryObjectuiv] = LookupWithSuffixes("glGetQueryObjectuiv", lookup);
    table.slots[kEPGetProgramBinary] = lookup("glGetProgramBinaryOES");
    table.slots[kEPProgramBinary] = lookup("glProgramBinaryOES");
    table.slots[kEPMapBufferRange] = LookupWithSuffixes("glMapBufferRange", lookup);
    table.slots[kEPUnmapBuffer] = LookupWithSuffixes("glUnmapBuffer", lookup);
    table.slots[kEPFlushMappedBufferRange] = LookupWithSuffixes("glFlushMappedBufferRange", lookup);
    table.slots[kEPDiscardFramebuffer] = LookupWithSuffixes("glDiscardFramebufferEXT", lookup);
    table.slots[kEPMapBuffer] = LookupWithSuffixes("glMapBufferOES", lookup);
    table.slots[kEPDrawBuffers] = LookupWithSuffixes("glDrawBuffersNV", lookup);
    g_CurrentEntryPoints = &table;
}

void LoadEntryPointsGLES30(const DeviceCapabilities& caps, GLEntryPointLookup lookup)
{
    EntryPointsGLES& table = GetEntryPointsGLES30();
    table = EntryPointsGLES();
    LoadCommonEntryPoints(table, lookup);
    static const struct { EntryPointSlotGLES slot; const char* name; } kCore[] = {
        {kEPGenQueries, "glGenQueries"},
        {kEPDeleteQueries, "glDeleteQueries"},
        {kEPBeginQuery, "glBeginQuery"},
        {kEPEndQuery, "glEndQuery"},
        {kEPGetQueryObjectuiv, "glGetQueryObjectuiv"},
        {kEPGetProgramBinary, "glGetProgramBinary"},
        {kEPProgramBinary, "glProgramBinary"},
        {kEPGetActiveUniformBlockiv, "glGetActiveUniformBlockiv"},
        {kEPGetActiveUniformBlockName, "glGetActiveUniformBlockName"},
        {kEPUniformBlockBinding, "glUniformBlockBinding"},
        {kEPGetActiveUniformsiv, "glGetActiveUniformsiv"},
        {kEPBindBufferBase, "glBindBufferBase"},
        {kEPMapBufferRange, "glMapBufferRange"},
        {kEPUnmapBuffer, "glUnmapBuffer"},
        {kEPFlushMappedBufferRange, "glFlushMappedBufferRange"},
    };
    for (const auto& entry : kCore)
        table.slots[entry.slot] = lookup(entry.name);
    table.slots[kEPRenderbufferStorageMultisample] = caps.renderbufferStorageMultisample;
    table.slots[kEPFramebufferTexture2DMultisample] = caps.framebufferTexture2DMultisample;
    g_CurrentEntryPoints = &table;
}

MultisampleLookupResult LoadMultisampleEntryPointsGLES20(EntryPointsGLES& table, const char* extensions,
                                                         GLEntryPointLookup lookup)
{
    MultisampleLookupResult result;
    if (FindWholeWord(extensions, "GL_APPLE_framebuffer_multisample"))
    {
        table.slots[kEPRenderbufferStorageMultisample] = lookup("glRenderbufferStorageMultisampleAPPLE");
        table.slots[kEPResolveMultisampleFramebuffer] = lookup("glResolveMultisampleFramebufferAPPLE");
        if (table.slots[kEPRenderbufferStorageMultisample] != nullptr &&
            table.slots[kEPResolveMultisampleFramebuffer] != nullptr)
        {
            result.apple = true;
            result.maxSamplesEnum = 0x8D57;
        }
        else
        {
            table.slots[kEPRenderbufferStorageMultisample] = nullptr;
            table.slots[kEPResolveMultisampleFramebuffer] = nullptr;
        }
    }
    int kind = ChooseMultisampleRenderToTexture(extensions);
    if (kind != kMultisampleRTTNone)
    {
        bool img = kind == kMultisampleRTTIMG;
        table.slots[kEPRenderbufferStorageMultisample] =
            lookup(img ? "glRenderbufferStorageMultisampleIMG" : "glRenderbufferStorageMultisampleEXT");
        table.slots[kEPFramebufferTexture2DMultisample] =
            lookup(img ? "glFramebufferTexture2DMultisampleIMG" : "glFramebufferTexture2DMultisampleEXT");
        if (table.slots[kEPRenderbufferStorageMultisample] != nullptr &&
            table.slots[kEPFramebufferTexture2DMultisample] != nullptr)
        {
            result.renderToTexture = true;
            result.maxSamplesEnum = img ? 0x9135 : 0x8D57;
        }
        else
        {
            table.slots[kEPRenderbufferStorageMultisample] = nullptr;
            table.slots[kEPFramebufferTexture2DMultisample] = nullptr;
        }
    }
    return result;
}

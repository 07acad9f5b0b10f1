#pragma once
// The OpenGL ES entry points the devices look up by name at run time: extension functions on OpenGL ES 2.0,
// core functions on OpenGL ES 3.0. One table per API; the current table is the one of the device in use.
#include <cstdint>

#include "Platform/GL/GLFunctions.h"

enum EntryPointSlotGLES
{
    kEPPushGroupMarker = 1,
    kEPPopGroupMarker,
    kEPGenQueries,
    kEPDeleteQueries,
    kEPBeginQuery,
    kEPEndQuery,
    kEPGetQueryObjectuiv,
    kEPGetProgramBinary,
    kEPProgramBinary,
    kEPGetActiveUniformBlockiv,
    kEPGetActiveUniformBlockName,
    kEPUniformBlockBinding,
    kEPGetActiveUniformsiv,
    kEPBindBufferBase,
    kEPMapBufferRange,
    kEPUnmapBuffer,
    kEPFlushMappedBufferRange,
    kEPRenderbufferStorageMultisample,
    kEPAlphaFuncQCOM,
    kEPDebugMessageControl,
    kEPDebugMessageCallback,
    kEPQueryCounter,
    kEPGetQueryObjectui64v,
    // Slots 24 to 28 of the OpenGL ES 2.0 table. The OpenGL ES 3.0 table has one slot after 23, the
    // multisampled texture attachment, kept here under the same name.
    kEPDiscardFramebuffer,
    kEPMapBuffer,
    kEPResolveMultisampleFramebuffer,
    kEPFramebufferTexture2DMultisample,
    kEPDrawBuffers,
    kEntryPointSlotEnd
};

struct EntryPointsGLES
{
    GLProc slots[kEntryPointSlotEnd] = {};

    template <typename Function>
    Function Get(EntryPointSlotGLES slot) const
    {
        return reinterpret_cast<Function>(slots[slot]);
    }
};

// The by-name lookup; tests pass their own.
using GLEntryPointLookup = GLProc (*)(const char* name);

// The table of the device in use (null before a device loaded one).
EntryPointsGLES* GetCurrentEntryPointsGLES();
EntryPointsGLES& GetEntryPointsGLES20();
EntryPointsGLES& GetEntryPointsGLES30();

// The plain name, then the name with "KHR", "OES", "EXT" and "NV" appended; the first found wins.
GLProc LookupWithSuffixes(const char* name, GLEntryPointLookup lookup = LookupGLEntryPoint);
// Slots 1, 2 and 19 to 23, the same on both APIs.
void LoadCommonEntryPoints(EntryPointsGLES& table, GLEntryPointLookup lookup = LookupGLEntryPoint);
// Fills the OpenGL ES 2.0 table (the multisample slots are left to the multisample lookup) and makes it current.
void LoadEntryPointsGLES20(GLEntryPointLookup lookup = LookupGLEntryPoint);
// Fills the OpenGL ES 3.0 table from the core functions; the multisample slots come from the capability
// set-up (InitGLES3Capabilities), which must have run. Makes the table current.
struct DeviceCapabilities;
void LoadEntryPointsGLES30(const DeviceCapabilities& caps, GLEntryPointLookup lookup = LookupGLEntryPoint);

// The OpenGL ES 2.0 multisample paths offered by an extension list: APPLE framebuffer multisample, then the
// IMG (else EXT) multisampled render-to-texture path, whose storage function replaces the APPLE one.
struct MultisampleLookupResult
{
    bool apple = false;
    bool renderToTexture = false;
    uint32_t maxSamplesEnum = 0;
};
MultisampleLookupResult LoadMultisampleEntryPointsGLES20(EntryPointsGLES& table, const char* extensions,
                                                         GLEntryPointLookup lookup = LookupGLEntryPoint);

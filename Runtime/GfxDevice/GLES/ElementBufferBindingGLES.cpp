#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"

namespace
{
// Index buffer binds made outside the draws and buffer deletions in this process; a record taken at another
// count may no longer say what GL holds.
uint32_t s_ElementBufferChanges = 1;
} // namespace

void BindElementBufferForDrawGLES(DeviceStateGLES& state, uint32_t name)
{
    if (state.elementBufferChanges == s_ElementBufferChanges && state.elementBuffer == name)
        return;
    GetGL().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    state.elementBuffer = name;
    state.elementBufferChanges = s_ElementBufferChanges;
}

void BindElementBufferGLES(uint32_t name)
{
    GetGL().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    ++s_ElementBufferChanges;
}

void BindBufferTargetGLES(uint32_t target, uint32_t name)
{
    if (target == GL_ELEMENT_ARRAY_BUFFER)
        BindElementBufferGLES(name);
    else
        GetGL().glBindBuffer(target, name);
}

void ReleaseElementBufferGLES(DeviceStateGLES& state)
{
    GetGL().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    state.elementBuffer = 0;
    state.elementBufferChanges = s_ElementBufferChanges;
}

void ForgetElementBuffersGLES() { ++s_ElementBufferChanges; }

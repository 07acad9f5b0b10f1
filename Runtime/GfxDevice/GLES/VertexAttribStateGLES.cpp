#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"

namespace
{
// Buffer deletions in this process: a deleted buffer no longer feeds an array, and its name may come back for
// another buffer.
uint32_t s_BufferDeletions = 1;
} // namespace

void SetEnabledVertexAttribsGLES(DeviceStateGLES& state, uint32_t wanted, int count)
{
    const GLFunctions& gl = GetGL();
    const uint32_t known = state.enabledAttribs;
    uint32_t changed = (known ^ wanted) & (count >= 32 ? ~0u : (1u << count) - 1u);
    while (changed != 0)
    {
        const int location = __builtin_ctz(changed);
        changed &= changed - 1;
        if ((wanted >> location & 1u) != 0)
            gl.glEnableVertexAttribArray(GLuint(location));
        else
            gl.glDisableVertexAttribArray(GLuint(location));
    }
    state.enabledAttribs = wanted;
}

void DisableVertexAttribsGLES(DeviceStateGLES& state) { SetEnabledVertexAttribsGLES(state, 0, 32); }

void ForgetEnabledVertexAttribsGLES(DeviceStateGLES& state) { state.enabledAttribs = 0; }

void DisableAllVertexAttribsGLES(DeviceStateGLES& state, int count)
{
    const GLFunctions& gl = GetGL();
    for (int i = 0; i < count; ++i)
        gl.glDisableVertexAttribArray(GLuint(i));
    state.enabledAttribs = 0;
}

bool AttribPointerUnchangedGLES(DeviceStateGLES& state, int location, const AttribPointerGLES& wanted)
{
    if (location < 0 || location >= kAttribPointerCountGLES)
        return false;
    if (state.attribPointerDeletions != s_BufferDeletions)
    {
        ForgetAttribPointersGLES(state);
        state.attribPointerDeletions = s_BufferDeletions;
    }
    AttribPointerGLES& held = state.attribPointers[location];
    if (held.known && held.pointer == wanted.pointer && held.buffer == wanted.buffer && held.type == wanted.type &&
        held.components == wanted.components && held.stride == wanted.stride && held.normalized == wanted.normalized)
        return true;
    held = wanted;
    held.known = true;
    return false;
}

void ForgetAttribPointerGLES(DeviceStateGLES& state, int location)
{
    if (location >= 0 && location < kAttribPointerCountGLES)
        state.attribPointers[location].known = false;
}

void ForgetAttribPointersGLES(DeviceStateGLES& state)
{
    for (AttribPointerGLES& held : state.attribPointers)
        held.known = false;
}

void DeleteBuffersGLES(int count, const uint32_t* names)
{
    GetGL().glDeleteBuffers(count, names);
    ++s_BufferDeletions;
    ForgetElementBuffersGLES();
}

#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"

#include <atomic>
#include <cstring>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"

namespace
{
// Buffer deletions in this process: a deleted buffer no longer feeds an array, and its name may come back for
// another buffer.
uint32_t s_BufferDeletions = 1;

// Stamps of attribute array states, unique in the process (a record reset to 0 matches no kept binding).
std::atomic<uint64_t> s_LastAttribStamp{0};

void TouchAttribsGLES(DeviceStateGLES& state)
{
    state.attribStamp = s_LastAttribStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool SameChannelPointers(const VertexChannelPointersGLES20& a, const VertexChannelPointersGLES20& b)
{
    return memcmp(a.pointers, b.pointers, sizeof(a.pointers)) == 0 &&
           memcmp(a.strides, b.strides, sizeof(a.strides)) == 0 &&
           memcmp(a.components, b.components, sizeof(a.components)) == 0 &&
           memcmp(a.types, b.types, sizeof(a.types)) == 0 && a.perChannelBuffers == b.perChannelBuffers &&
           memcmp(a.buffers, b.buffers, sizeof(a.buffers)) == 0 && a.buffer == b.buffer &&
           a.normalizeAllBytes == b.normalizeAllBytes;
}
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
    if (state.enabledAttribs != wanted)
        TouchAttribsGLES(state);
    state.enabledAttribs = wanted;
}

void DisableVertexAttribsGLES(DeviceStateGLES& state) { SetEnabledVertexAttribsGLES(state, 0, 32); }

void ForgetEnabledVertexAttribsGLES(DeviceStateGLES& state)
{
    TouchAttribsGLES(state);
    state.enabledAttribs = 0;
}

void DisableAllVertexAttribsGLES(DeviceStateGLES& state, int count)
{
    const GLFunctions& gl = GetGL();
    for (int i = 0; i < count; ++i)
        gl.glDisableVertexAttribArray(GLuint(i));
    TouchAttribsGLES(state);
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
    TouchAttribsGLES(state);
    held = wanted;
    held.known = true;
    return false;
}

void ForgetAttribPointerGLES(DeviceStateGLES& state, int location)
{
    if (location >= 0 && location < kAttribPointerCountGLES)
        state.attribPointers[location].known = false;
    TouchAttribsGLES(state);
}

void ForgetAttribPointersGLES(DeviceStateGLES& state)
{
    for (AttribPointerGLES& held : state.attribPointers)
        held.known = false;
    TouchAttribsGLES(state);
}

bool AttribBindingHeldGLES(const DeviceStateGLES& state, const VertexChannelBinding& binding,
                           const VertexChannelPointersGLES20& channels, uint32_t missingChannels)
{
    const AttribBindingMemoGLES& memo = state.attribBinding;
    return memo.stamp != 0 && memo.stamp == state.attribStamp && memo.deletions == s_BufferDeletions &&
           state.attribPointerDeletions == s_BufferDeletions && memo.missingChannels == missingChannels &&
           memo.binding.targetMask == binding.targetMask && memo.binding.sourceMask == binding.sourceMask &&
           memcmp(memo.binding.sourceForTarget, binding.sourceForTarget, sizeof(binding.sourceForTarget)) == 0 &&
           SameChannelPointers(memo.channels, channels);
}

void RememberAttribBindingGLES(DeviceStateGLES& state, const VertexChannelBinding& binding,
                               const VertexChannelPointersGLES20& channels, uint32_t missingChannels)
{
    if (state.attribStamp == 0)
        TouchAttribsGLES(state);
    AttribBindingMemoGLES& memo = state.attribBinding;
    memo.stamp = state.attribStamp;
    memo.deletions = s_BufferDeletions;
    memo.missingChannels = missingChannels;
    memo.binding = binding;
    memo.channels = channels;
}

void DeleteBuffersGLES(int count, const uint32_t* names)
{
    GetGL().glDeleteBuffers(count, names);
    ++s_BufferDeletions;
    ForgetElementBuffersGLES();
}

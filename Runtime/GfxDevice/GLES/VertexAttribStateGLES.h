#pragma once
// The enabled vertex attribute arrays of one context (or, on OpenGL ES 3.0, of its bound vertex array object),
// kept in the context's device state record: arrays are enabled and disabled only when their state changes.
#include <cstdint>

#include "Runtime/GfxDevice/VertexChannels.h"

struct DeviceStateGLES;

// Enables the arrays of the wanted mask and disables the other known-enabled ones among the first count.
void SetEnabledVertexAttribsGLES(DeviceStateGLES& state, uint32_t wanted, int count);
// Disables every array the record knows enabled (they may point into client memory that goes away).
void DisableVertexAttribsGLES(DeviceStateGLES& state);
// Something else disabled every array (or a fresh context has none enabled).
void ForgetEnabledVertexAttribsGLES(DeviceStateGLES& state);
// Disables the first count arrays in GL whatever the record says, and records none enabled.
void DisableAllVertexAttribsGLES(DeviceStateGLES& state, int count);

// One array's pointer as GL holds it: the buffer bound when it was pointed (0: CPU memory) and the format.
struct AttribPointerGLES
{
    const void* pointer = nullptr;
    uint32_t buffer = 0;
    uint32_t type = 0;
    int32_t components = 0;
    int32_t stride = 0;
    bool normalized = false;
    bool known = false;
};
enum { kAttribPointerCountGLES = 16 };
// True when the record says the array at location already points there; otherwise records that it will (the
// caller points it right after, with that buffer bound).
bool AttribPointerUnchangedGLES(DeviceStateGLES& state, int location, const AttribPointerGLES& wanted);
// Something else pointed the array (or every array): the next draw points it again.
void ForgetAttribPointerGLES(DeviceStateGLES& state, int location);
void ForgetAttribPointersGLES(DeviceStateGLES& state);
// Deletes GL buffers; every device forgets its array pointers and index buffer, which may have named them.
void DeleteBuffersGLES(int count, const uint32_t* names);

// Where each of the six channels of a draw lives: GL offsets when a vertex buffer is bound, CPU addresses
// otherwise. A channel whose type is 0 is absent.
struct VertexChannelPointersGLES20
{
    const void* pointers[kShaderChannelCount] = {};
    uint32_t strides[kShaderChannelCount] = {};
    int components[kShaderChannelCount] = {};
    uint32_t types[kShaderChannelCount] = {};
    // With perChannelBuffers each channel reads from its own GL buffer (0 for CPU memory), bound before its
    // attribute is pointed; otherwise all read from buffer, bound before the first attribute is pointed. Not
    // known (kUnknownBuffer): the caller has bound it, and every attribute is pointed again.
    enum : uint32_t { kUnknownBuffer = ~0u };
    bool perChannelBuffers = false;
    uint32_t buffers[kShaderChannelCount] = {};
    uint32_t buffer = kUnknownBuffer;
    // Byte formats are normalised at every location but the position (the OpenGL ES 3.0 rule); otherwise
    // only the colour and signed bytes are.
    bool normalizeAllBytes = false;
};

// The attribute arrays one draw set up, kept in the device state record: a next draw asking for the same binding
// of the same channels while the record is still as that draw left it (its stamp unchanged, no buffer deleted
// since) enables and points nothing. Not kept while texture-coordinate generation feeds attributes.
struct AttribBindingMemoGLES
{
    uint64_t stamp = 0; // 0: nothing kept
    uint32_t deletions = 0;
    uint32_t missingChannels = 0;
    VertexChannelBinding binding;
    VertexChannelPointersGLES20 channels;
};
// True when the memo's draw set the arrays up as the binding and channels ask and the record still holds them.
bool AttribBindingHeldGLES(const DeviceStateGLES& state, const VertexChannelBinding& binding,
                           const VertexChannelPointersGLES20& channels, uint32_t missingChannels);
// Keeps what the draw just set up, as the record now holds it.
void RememberAttribBindingGLES(DeviceStateGLES& state, const VertexChannelBinding& binding,
                               const VertexChannelPointersGLES20& channels, uint32_t missingChannels);

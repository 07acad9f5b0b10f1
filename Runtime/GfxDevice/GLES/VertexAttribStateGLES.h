#pragma once
// The enabled vertex attribute arrays of one context (or, on OpenGL ES 3.0, of its bound vertex array object),
// kept in the context's device state record: arrays are enabled and disabled only when their state changes.
#include <cstdint>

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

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

#pragma once
// The buffer bound to GL_ELEMENT_ARRAY_BUFFER, kept in the context's device state record so that draw after draw
// of the same mesh binds its index buffer once instead of binding and letting go of it around every draw. The
// record holds while no other code bound an index buffer and no buffer was deleted since it was taken (a deleted
// buffer is unbound, and its name may come back for another one).
#include <cstdint>

struct DeviceStateGLES;

// Binds name for a draw unless the record says it is bound already (0: the draw reads client memory).
void BindElementBufferForDrawGLES(DeviceStateGLES& state, uint32_t name);
// Binds name outside the draws (uploads, buffers being made): every record forgets what it held.
void BindElementBufferGLES(uint32_t name);
// The same for a buffer of any target (only index buffers are recorded).
void BindBufferTargetGLES(uint32_t target, uint32_t name);
// Binds 0 and records it: code outside the device (the host, plugins) finds no index buffer bound.
void ReleaseElementBufferGLES(DeviceStateGLES& state);
// A buffer was deleted or the context's state is unknown: every record forgets its index buffer.
void ForgetElementBuffersGLES();

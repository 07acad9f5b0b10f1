#pragma once
// Binding of vertex channels to the fixed GLSL attribute locations of the OpenGL ES 2.0 device: location 0
// position, 1 colour, 2 normal, 3 and up texture coordinates (5 doubles as the tangent). Attribute arrays are
// enabled and disabled only when their state changes (VertexAttribStateGLES.h).
#include <cstdint>

#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/VertexChannels.h"

class GfxDeviceGLES;

enum { kAttribLocationCountGLES20 = 11 };

// The attribute location a shader input is fed at: input 1 -> 0, 2 -> 1, 3 -> 2, 5..12 -> 3..10; -1 otherwise.
int AttribLocationOfInput(int input);

// GL type and component count of a channel format (0 float, 1 half float, 2 four unsigned bytes, 3 signed
// byte); false for any other format.
bool ChannelFormatToGLES20(int format, int dimension, uint32_t& type, int& components);

// Enables, points and disables the attribute arrays for one draw. missingChannels: the channels the binding
// reads that the geometry does not provide; attributes fed from them stay off. Texture-coordinate generation
// of the fixed-function path feeds locations 3 + unit from the position or normal channel. An attribute that
// already points where the draw wants is not pointed again. True when it left a buffer other than 0 bound to
// GL_ARRAY_BUFFER.
bool BindVertexAttribsGLES20(GfxDeviceGLES& device, const VertexChannelBinding& binding,
                             const VertexChannelPointersGLES20& channels, uint32_t missingChannels);

// Adds one draw call to the device statistics: its primitives (both counters), vertices and the host clock ticks
// the GL call took since startTicks (from DrawClockTicks).
void CountDrawGLES20(GfxDeviceGLES& device, int primitives, int vertices, uint64_t startTicks);

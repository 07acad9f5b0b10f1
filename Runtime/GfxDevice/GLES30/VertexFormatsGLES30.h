#pragma once
// Vertex channel formats and primitive modes as the OpenGL ES 3.0 buffers hand them to GL.
#include <cstdint>

// GL type and component count of a channel format (0 float, 1 half float, 2 four unsigned bytes, 3 signed
// byte); false for any other format.
bool ChannelFormatToGLES30(int format, int dimension, uint32_t& type, int& components);
// Bytes one vertex of a channel takes; 0 for an unknown format.
uint32_t ChannelByteSizeGLES30(int format, int dimension);
// Topology to GL mode: quads are drawn as triangles (through generated indices).
uint32_t PrimitiveModeGLES30(int topology);

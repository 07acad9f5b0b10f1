#pragma once
// Transformed copies of mesh and sprite vertices for the device's dynamic batching: packed output, only the
// channels present, in channel order.
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/VertexChannels.h"

struct StridedVertexSource
{
    const uint8_t* data = nullptr; // null when the channel is absent
    uint32_t stride = 0;
};

// Writes per vertex: position M x (p, 1); normal; colour (4 bytes); uv; uv2; tangent (xyz transformed, w kept).
// Interleaved sources (multiStream false) transform normals and tangents by M's 3x3; multi-stream sources,
// tangents without normals and colour with uv2 but no uv divide that 3x3 by the length of M's first column.
// Answers the vertex count.
uint32_t TransformVerticesForBatch(const StridedVertexSource sources[kShaderChannelCount], uint8_t* output,
                                   const float matrix[16], uint32_t vertexCount, bool multiStream);

// Sprite vertices of 20 bytes (position, uv) to 24, 36 or 52 bytes: position, [-third column of M], colour,
// uv, [first column of M, -1]. Answers the vertex count.
uint32_t TransformSpriteVertices(uint8_t* output, const float matrix[16], size_t sourceBytes, const uint8_t* source,
                                 uint32_t packedColor, bool withNormal, bool withTangent);

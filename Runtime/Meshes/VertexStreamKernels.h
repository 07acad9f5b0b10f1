#pragma once
// The transforms dynamic batching runs over source vertices: each destination vertex is written once, packed,
// front to back. Positions get M x (p, 1); normals and tangents M's upper 3x3 (no renormalisation); a
// tangent's w is copied.
#include <cstdint>

// Source position, source end (position + count x stride, count >= 1), source of the copied bytes, M
// (column-major), destination, source stride, source tangent. Destination vertex: position, [normal (the 12
// bytes after the source position)], the copied bytes, [tangent].
typedef void (*TransformVertexStreamKernel)(const uint8_t* position, const uint8_t* end, const uint8_t* copied,
                                            const float* matrix, uint8_t* destination, uint32_t stride,
                                            const uint8_t* tangent);

constexpr int kTransformVertexStreamCopySizes = 6; // 0, 4, 8, 12, 16 or 20 copied bytes
// Index = group x 6 + copied bytes / 4; group 0 positions, 1 with normals, 2 with normals and tangents.
extern const TransformVertexStreamKernel TransformVertexStreamKernels[3 * kTransformVertexStreamCopySizes];

// 20-byte sources (position, uv) from begin while below end, with one packed colour for all:
// position, colour, uv (24 bytes);
void TransformQuadVertices(const uint8_t* begin, const uint8_t* end, const float* matrix, uint8_t* destination,
                           uint32_t color);
// position, -M.col2 as the normal, colour, uv (36 bytes);
void TransformQuadVerticesNormals(const uint8_t* begin, const uint8_t* end, const float* matrix,
                                  uint8_t* destination, uint32_t color);
// position, normal, colour, uv, tangent (M.col0, -1) (52 bytes).
void TransformQuadVerticesNormalsTangents(const uint8_t* begin, const uint8_t* end, const float* matrix,
                                          uint8_t* destination, uint32_t color);

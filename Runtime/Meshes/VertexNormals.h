#pragma once
// Smooth vertex normals from triangles: each triangle adds its unnormalised face normal (so larger triangles
// weigh more) to its three vertices; the sums are then made unit length, and a vertex no triangle uses keeps
// (0, 0, 0). Indices must be below the vertex count.
#include <cstdint>

struct StridedFloat3
{
    uint8_t* data;
    uint32_t stride;
};
struct ConstStridedFloat3
{
    const uint8_t* data;
    uint32_t stride;
};

void CalculateVertexNormals(ConstStridedFloat3 positions, const uint32_t* triangles, uint32_t vertexCount,
                            uint32_t triangleCount, StridedFloat3 normals);

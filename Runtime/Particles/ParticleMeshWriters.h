#pragma once
// One usable mesh of a mesh-particle draw and the three vertex writers (24, 36 and 52-byte vertices).
#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"

struct MeshParticleSource
{
    int32_t vertexCount = 0;
    // Channels the mesh lacks read a constant with stride 0: zero normals and tangents, white, uv (0, 0).
    const uint8_t* positions = nullptr;
    const uint8_t* normals = nullptr;
    const uint8_t* tangents = nullptr;
    const uint8_t* vertexColors = nullptr;
    const uint8_t* uvs = nullptr;
    uint32_t positionStride = 0, normalStride = 0, tangentStride = 0, colorStride = 0, uvStride = 0;
    // Whole triangles of the renderer's 16-bit copy of the mesh's indices.
    uint32_t indexCount = 0;
    const uint16_t* indices = nullptr;
};

// 0 (neither), 2 (normals) or 0x22 (normals and tangents) from the shader's source channels.
uint32_t GetMeshParticleNormalTangentMask(uint32_t sourceMask);

// Each writes the source's vertices for one particle of colour (RGBA bytes) and returns the advanced pointer:
// positions through scaled, normals and tangents through rotation's 3x3.
uint8_t* WriteMeshParticlePositions(const MeshParticleSource& source, uint32_t color, const Matrix4x4f& scaled,
                                    const Matrix4x4f& rotation, uint8_t* out);
uint8_t* WriteMeshParticleNormals(const MeshParticleSource& source, uint32_t color, const Matrix4x4f& scaled,
                                  const Matrix4x4f& rotation, uint8_t* out);
uint8_t* WriteMeshParticleTangents(const MeshParticleSource& source, uint32_t color, const Matrix4x4f& scaled,
                                   const Matrix4x4f& rotation, uint8_t* out);

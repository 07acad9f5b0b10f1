#pragma once
// What one draw of a particle renderer hands its vertex writers: the per-draw parameters, the quad vertex
// layout, the quad and mesh writers and the particle sort.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

class ParticleBuffer;
class ParticleSystemRenderer;
struct ParticleRenderData;
struct VertexChannelBinding;

struct ParticleRenderParams
{
    Matrix4x4f viewMatrix;
    Vector3f cameraVelocityView;
    const ParticleSystemRenderer* renderer = nullptr;
    const uint16_t* meshIndices[4] = {};
    uint32_t meshIndexCounts[4] = {};
    int32_t tilesX = 1, tilesY = 1;
    // The size limit at view depth z is maxSizeConst + maxSizeSlope * z.
    float maxSizeSlope = 0.0f, maxSizeConst = 0.0f;
    float totalFrames = 1.0f, invTilesX = 1.0f, invTilesY = 1.0f;
    Vector3f xAxis, yAxis;
    bool hasSheetFrames = false;
    float normalBend = 0.0f;
    Vector3f baseNormal;
};

// The stretched mode's settings of the renderer.
struct ParticleStretchSettings
{
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
};

// One corner of a particle quad (channels 0x2F), positions in view space; the tangent channel holds the same
// corner of the next sheet frame, the blend toward it, and 0.
struct ParticleQuadVertex
{
    Vector3f position;
    Vector3f normal;
    uint32_t color;
    float uv[2];
    float nextFrame[4];
};
static_assert(sizeof(ParticleQuadVertex) == 52, "the quad vertex is packed");
constexpr uint32_t kParticleQuadChannels = 0x2F;

// Each writes four vertices per particle of [first, end) at out. M takes simulation space to view space, N is
// the 3x3 part of the inverse view (view offsets to world).
void WriteBillboardQuads(ParticleQuadVertex* out, const ParticleRenderParams& params,
                         const ParticleStretchSettings& settings, const ParticleBuffer& buffer,
                         const ParticleRenderData& data, size_t first, size_t end, const Matrix4x4f& M,
                         const Matrix4x4f& N);
void WriteStretchedQuads(ParticleQuadVertex* out, const ParticleRenderParams& params,
                         const ParticleStretchSettings& settings, const ParticleBuffer& buffer,
                         const ParticleRenderData& data, size_t first, size_t end, const Matrix4x4f& M,
                         const Matrix4x4f& N);
void WriteAxisAlignedQuads(ParticleQuadVertex* out, const ParticleRenderParams& params,
                           const ParticleStretchSettings& settings, const ParticleBuffer& buffer,
                           const ParticleRenderData& data, size_t first, size_t end, const Matrix4x4f& M,
                           const Matrix4x4f& N);
// Render modes 0 to 3; any other mode writes nothing.
void WriteQuadsForMode(int renderMode, ParticleQuadVertex* out, const ParticleRenderParams& params,
                       const ParticleStretchSettings& settings, const ParticleBuffer& buffer,
                       const ParticleRenderData& data, size_t first, size_t end, const Matrix4x4f& M,
                       const Matrix4x4f& N);

// One (index, key) pair per particle; index at the lower address.
struct ParticleSortPair
{
    int32_t index;
    int32_t key;
};
// Keys of sort modes 1 (depth by row 2 of K), 2 (age) and 3 (minus age), scaled by 40000 and saturated to the
// 32-bit range (NaN gives 0).
void ComputeSortKeys(ParticleSortPair* pairs, const Matrix4x4f& K, const ParticleBuffer& buffer, int sortMode);
// Reorders buffer (and renderData with withRenderData) into ascending key order, in place.
void SortParticles(const Matrix4x4f& K, ParticleBuffer& buffer, int sortMode, ParticleRenderData* renderData,
                   bool withRenderData);

// Mesh mode: each particle a copy of one of the renderer's cached meshes, drawn in chunks with world matrix S.
void DrawMeshParticles(const ParticleBuffer& buffer, const ParticleRenderData& data,
                       const ParticleRenderParams& params, const ParticleSystemRenderer& renderer,
                       const Matrix4x4f& S, const VertexChannelBinding& binding);

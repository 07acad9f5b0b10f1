// Mesh particles: each particle a copy of one of the renderer's cached meshes, placed, turned about its axis,
// scaled and tinted, written in simulation space into chunks of the dynamic buffer with 16-bit indices.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleMeshWriters.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleRenderParams.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint32_t kMeshChoiceSalt = uint32_t(-1135456673);
// A chunk's vertices stay addressable by 16-bit indices.
constexpr uint32_t kMaxChunkVertices = 65535;
constexpr uint32_t kChunkIndexBudget = 31999;
constexpr uint32_t kMeshParticleBaseChannels = 0x0D;

const float kZeroVector[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const uint8_t kWhite[4] = {255, 255, 255, 255};

// A channel of the mesh in the expected format, or the constant with stride 0.
const uint8_t* ChannelOrConstant(const VertexData& vertices, int channel, int format, const void* constant,
                                 uint32_t& stride)
{
    const uint8_t* data = vertices.GetChannelData(channel, stride);
    if (data != nullptr && vertices.GetChannel(channel).format == format)
        return data;
    stride = 0;
    return static_cast<const uint8_t*>(constant);
}

// The source of a usable slot; false when the slot ends the list of usable meshes or its copy of the indices no
// longer fits the mesh.
bool BuildSource(const Mesh& mesh, const uint16_t* indices, uint32_t indexCount, MeshParticleSource& source)
{
    const VertexData& vertices = mesh.GetVertexData();
    source.vertexCount = int32_t(mesh.GetVertexCount());
    uint32_t stride = 0;
    const uint8_t* positions = vertices.GetChannelData(kShaderChannelVertex, stride);
    if (positions == nullptr || source.vertexCount <= 0 ||
        vertices.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat)
        return false;
    source.positions = positions;
    source.positionStride = stride;
    source.normals = ChannelOrConstant(vertices, kShaderChannelNormal, kChannelFormatFloat, kZeroVector,
                                       source.normalStride);
    source.tangents = ChannelOrConstant(vertices, kShaderChannelTangent, kChannelFormatFloat, kZeroVector,
                                        source.tangentStride);
    source.vertexColors = ChannelOrConstant(vertices, kShaderChannelColor, kChannelFormatColor, kWhite,
                                            source.colorStride);
    source.uvs = ChannelOrConstant(vertices, kShaderChannelTexCoord0, kChannelFormatFloat, kZeroVector,
                                   source.uvStride);
    source.indices = indices;
    source.indexCount = indexCount / 3 * 3;
    const uint16_t largest = source.indexCount != 0 ? *std::max_element(indices, indices + source.indexCount) : 0;
    return source.indexCount != 0 && int32_t(largest) < source.vertexCount;
}

int ChooseSource(uint32_t seed, int sourceCount)
{
    const float r = ParticleRandom01(seed, kMeshChoiceSalt);
    for (int m = 0; m < sourceCount; ++m)
        if (float(m) / float(sourceCount) <= r && r <= float(m + 1) / float(sourceCount))
            return m;
    return sourceCount - 1;
}

size_t MeshVertexBytes(uint32_t mask)
{
    return mask == 0 ? 24 : mask == 2 ? 36 : 52;
}
} // namespace

uint32_t GetMeshParticleNormalTangentMask(uint32_t sourceMask)
{
    return (sourceMask & 0x22u) | ((sourceMask >> 4) & 2u);
}

void DrawMeshParticles(const ParticleBuffer& buffer, const ParticleRenderData& data, const ParticleRenderParams& params,
                       const ParticleSystemRenderer& renderer, const Matrix4x4f& S, const VertexChannelBinding& binding)
{
    MeshParticleSource sources[ParticleSystemRenderer::kMaxMeshes];
    int sourceCount = 0;
    for (int j = 0; j < ParticleSystemRenderer::kMaxMeshes; ++j)
    {
        const Mesh* mesh = renderer.GetCachedMesh(j);
        if (mesh == nullptr || params.meshIndexCounts[j] == 0 || params.meshIndices[j] == nullptr)
            break;
        if (BuildSource(*mesh, params.meshIndices[j], params.meshIndexCounts[j], sources[sourceCount]))
            ++sourceCount;
    }
    const size_t count = buffer.GetParticleCount();
    if (sourceCount == 0 || count == 0)
        return;

    GfxDevice& device = GetGfxDevice();
    Matrix4x4f saved;
    saved.CopyFrom(device.GetViewMatrix());
    const uint32_t mask = GetMeshParticleNormalTangentMask(binding.sourceMask);
    const size_t vertexBytes = MeshVertexBytes(mask);
    DynamicVBO& chunks = device.GetSharedDynamicBuffer();
    size_t next = 0;
    while (next < count)
    {
        // The particles of this chunk.
        const size_t first = next;
        uint32_t vertexTotal = 0, indexTotal = 0;
        while (next < count)
        {
            const MeshParticleSource& source = sources[ChooseSource(buffer.randomSeed[next], sourceCount)];
            const uint32_t v = uint32_t(source.vertexCount);
            if (next > first && (vertexTotal + uint64_t(v) > kMaxChunkVertices || indexTotal > kChunkIndexBudget))
                break;
            vertexTotal += v;
            indexTotal += source.indexCount;
            ++next;
        }
        void* vertexOut = nullptr;
        void* indexOut = nullptr;
        if (!chunks.ReserveChunk(kMeshParticleBaseChannels | mask, vertexTotal, indexTotal, kPrimitiveTriangles,
                                 &vertexOut, &indexOut) ||
            vertexOut == nullptr || indexOut == nullptr)
            return;
        uint8_t* write = static_cast<uint8_t*>(vertexOut);
        uint16_t* indexWrite = static_cast<uint16_t*>(indexOut);
        uint32_t base = 0;
        for (size_t i = first; i < next; ++i)
        {
            const MeshParticleSource& source = sources[ChooseSource(buffer.randomSeed[i], sourceCount)];
            Vector3f axis = buffer.UsesAxisOfRotation() ? buffer.axisOfRotation[i] : Vector3f(0.0f, 1.0f, 0.0f);
            const float length = Magnitude(axis);
            axis = length > 0.00001f ? axis / length : Vector3f(0.0f, 1.0f, 0.0f);
            const float half = buffer.rotation[i] * 0.5f;
            const float s = std::sin(half);
            Matrix4x4f R;
            R.SetTR(buffer.position[i], Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half)));
            Matrix4x4f Rs = R;
            const float size = data.sizes[i];
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    Rs.Get(row, column) *= size;
            const uint32_t color = data.colors[i];
            switch (mask)
            {
            case 0: write = WriteMeshParticlePositions(source, color, Rs, R, write); break;
            case 2: write = WriteMeshParticleNormals(source, color, Rs, R, write); break;
            case 0x22: write = WriteMeshParticleTangents(source, color, Rs, R, write); break;
            default:
                // Unreachable through the mask formula; the particle's vertices collapse to the origin.
                ErrorString("Invalid normalTangentMask");
                std::memset(write, 0, vertexBytes * size_t(source.vertexCount));
                write += vertexBytes * size_t(source.vertexCount);
                break;
            }
            for (uint32_t o = 0; o + 2 < source.indexCount; o += 3)
                for (int k = 0; k < 3; ++k)
                    indexWrite[o + k] = uint16_t(source.indices[o + k] + base);
            indexWrite += source.indexCount;
            base += uint32_t(source.vertexCount);
        }
        chunks.CommitChunk(vertexTotal, indexTotal);
        device.SetViewMatrix(saved.GetPtr());
        device.SetWorldMatrix(S.GetPtr());
        chunks.DrawCommittedChunk(binding);
    }
}

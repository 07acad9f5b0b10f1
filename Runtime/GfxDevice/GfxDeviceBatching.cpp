// The device's batching operations: meshes of one buffer joined through one merged index list, and transformed
// meshes and sprites copied into a chunk of the shared dynamic buffer. One set of batch state serves the
// process: the device runs on one thread and uses it between a begin and its draw.
#include "Runtime/GfxDevice/GfxDeviceBatching.h"

#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Meshes/VertexTransforms.h"
#include "Runtime/Utilities/Log.h"

namespace
{
enum { kMaxChunkVertices = 0x10000, kSpriteVertexBytes = 20 };

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct BatchState
{
    uint16_t* indexList = nullptr; // kMaxBatchIndices entries
    VertexChannelBinding binding;
    int topology = 0;
    uint64_t startTicks = 0;

    // Mesh batches.
    bool meshActive = false;
    uint32_t totalVertices = 0, meshCount = 0, indicesWritten = 0;
    uint32_t lowestFirstVertex = 0, highestEndVertex = 0;

    // Chunk batches.
    bool chunkActive = false;
    uint32_t channelMask = 0, stride = 0, maxVertices = 0, maxIndices = 0;
    uint8_t* chunkVertices = nullptr;
    uint16_t* chunkIndices = nullptr;
    uint32_t chunkVerticesWritten = 0, chunkIndicesWritten = 0, chunkMeshes = 0;
};
BatchState s_Batch;

// Chunk kind of the shared dynamic buffer for a topology; -1 for none.
int ChunkKindForTopology(int topology)
{
    static const int kKinds[] = {0, 3, 6, 4, 0, 5};
    return topology >= 0 && topology <= kPrimitivePoints ? kKinds[topology] : -1;
}

// Indices a strip adds after the ones written: the two joining indices, and one more for an odd count so
// the next strip keeps its winding.
uint64_t StripIndicesNeeded(bool strip, uint32_t written, uint64_t count)
{
    if (!strip || count == 0)
        return count;
    return count + (written != 0 ? 2 : 0) + (count % 2 != 0 ? 1 : 0);
}

// Checks that count indices from firstIndexByte lie inside the index data.
bool IndexRangeHolds(const IndexBufferData& indices, uint32_t firstIndexByte, uint32_t count)
{
    if (count == 0)
        return true;
    if (indices.indices == nullptr || firstIndexByte % 2 != 0 ||
        uint64_t(firstIndexByte) / 2 + count > uint64_t(indices.count))
    {
        ErrorString("Batched mesh indices lie outside the mesh's index data");
        return false;
    }
    return true;
}

// Writes source indices into out, each re-based by (- first + base) and with the strip joins; false (nothing
// counted) when an index lies outside [first, first + vertexCount).
bool WriteIndices(uint16_t* out, uint32_t written, const uint16_t* source, uint32_t count, bool strip,
                  uint32_t first, uint32_t vertexCount, uint32_t base, uint32_t& outWritten)
{
    uint32_t n = written;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t index = source[i];
        if (index < first || index - first >= vertexCount)
        {
            ErrorString("Batched mesh index lies outside its vertex range");
            return false;
        }
        const uint16_t rebased = uint16_t(index - first + base);
        if (i == 0 && strip && written != 0)
        {
            out[n] = out[n - 1];
            out[n + 1] = rebased;
            n += 2;
        }
        out[n++] = rebased;
    }
    if (strip && count % 2 != 0)
    {
        out[n] = out[n - 1];
        ++n;
    }
    outWritten = n;
    return true;
}

// Bytes a channel of the mesh layout holds per vertex.
uint32_t ChannelBytes(const ChannelInfo& channel)
{
    static const uint32_t kFormatBytes[] = {4, 2, 4, 1}; // float, half, packed colour, byte
    return channel.format < 4 ? kFormatBytes[channel.format] * channel.dimension : 0;
}

// The strided sources of the mask's channels from the first vertex on; false (logged) when a channel is
// missing, not in the form the chunk holds, or the vertices lie outside the data.
bool MeshSources(const VertexBufferData& data, uint32_t mask, uint32_t firstVertex, uint32_t vertexCount,
                 StridedVertexSource sources[kShaderChannelCount], bool& multiStream)
{
    if (data.data == nullptr || uint64_t(firstVertex) + vertexCount > data.vertexCount)
    {
        ErrorString("Batched mesh vertices lie outside the mesh's vertex data");
        return false;
    }
    int firstStream = -1;
    multiStream = false;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((mask >> c & 1u) == 0)
            continue;
        const ChannelInfo& channel = data.channels[c];
        const bool isFloat = c != kShaderChannelColor;
        if (channel.dimension == 0 || channel.stream >= kMaxVertexStreams ||
            ChannelBytes(channel) < uint32_t(DefaultChannelByteSize(c)) || (isFloat && channel.format != 0))
        {
            ErrorString("Batched mesh lacks a channel of the batch or holds it in another form");
            return false;
        }
        const StreamInfo& stream = data.streams[channel.stream];
        const uint64_t start = uint64_t(stream.offset) + channel.offset + uint64_t(firstVertex) * stream.stride;
        const uint64_t end = vertexCount == 0 ? start
                                              : start + uint64_t(vertexCount - 1) * stream.stride + ChannelBytes(channel);
        if (end > data.dataSize)
        {
            ErrorString("Batched mesh vertices lie outside the mesh's vertex data");
            return false;
        }
        sources[c].data = data.data + start;
        sources[c].stride = stream.stride;
        if (firstStream < 0)
            firstStream = channel.stream;
        else if (firstStream != channel.stream)
            multiStream = true;
    }
    return true;
}

// Sprite chunks hold position, colour and uv, with a normal, and a tangent after a normal.
bool SpriteMaskHolds(uint32_t mask)
{
    const uint32_t required = 1u << kShaderChannelVertex | 1u << kShaderChannelColor | 1u << kShaderChannelTexCoord0;
    const uint32_t normal = 1u << kShaderChannelNormal, tangent = 1u << kShaderChannelTangent;
    if ((mask & required) != required || (mask & ~(required | normal | tangent)) != 0)
        return false;
    return (mask & tangent) == 0 || (mask & normal) != 0;
}
} // namespace

void FreeBatchIndexList()
{
    if (s_Batch.indexList != nullptr)
        ORVEL_FREE(kMemBatchedGeometry, s_Batch.indexList);
    s_Batch.indexList = nullptr;
    s_Batch.meshActive = false;
}

void GfxDevice::BeginMeshBatch(const VertexChannelBinding& binding, int topology)
{
    if (s_Batch.indexList == nullptr)
        s_Batch.indexList = static_cast<uint16_t*>(
            ORVEL_MALLOC_ALIGNED(kMemBatchedGeometry, size_t(kMaxBatchIndices) * sizeof(uint16_t), 32));
    s_Batch.binding = binding;
    s_Batch.topology = topology;
    s_Batch.startTicks = DrawClockTicks();
    s_Batch.totalVertices = s_Batch.meshCount = s_Batch.indicesWritten = 0;
    s_Batch.lowestFirstVertex = UINT32_MAX;
    s_Batch.highestEndVertex = 0;
    s_Batch.meshActive = s_Batch.indexList != nullptr;
}

bool GfxDevice::AddMeshToBatch(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData& indices,
                               uint32_t firstIndexByte, uint32_t indexCount)
{
    if (!s_Batch.meshActive)
    {
        ErrorString("No mesh batch is open");
        return false;
    }
    if (!IndexRangeHolds(indices, firstIndexByte, indexCount))
        return false;
    if (uint64_t(firstVertex) + vertexCount > UINT32_MAX)
    {
        ErrorString("Batched mesh vertex range is out of bounds");
        return false;
    }
    const bool strip = s_Batch.topology == kPrimitiveTriangleStripDeprecated;
    if (s_Batch.indicesWritten + StripIndicesNeeded(strip, s_Batch.indicesWritten, indexCount) > kMaxBatchIndices)
    {
        ErrorString("Mesh batch is full: the mesh is not added");
        return false;
    }
    uint32_t written = s_Batch.indicesWritten;
    if (indexCount != 0 &&
        !WriteIndices(s_Batch.indexList, s_Batch.indicesWritten, indices.indices + firstIndexByte / 2, indexCount,
                      strip, 0, UINT32_MAX, 0, written))
        return false;
    s_Batch.indicesWritten = written;
    s_Batch.totalVertices += vertexCount;
    if (firstVertex < s_Batch.lowestFirstVertex)
        s_Batch.lowestFirstVertex = firstVertex;
    if (firstVertex + vertexCount > s_Batch.highestEndVertex)
        s_Batch.highestEndVertex = firstVertex + vertexCount;
    ++s_Batch.meshCount;
    return true;
}

void GfxDevice::DrawMeshBatch(VBO& buffer, const float matrix[16], int transformKind, uint32_t)
{
    if (!s_Batch.meshActive)
    {
        ErrorString("No mesh batch is open");
        return;
    }
    s_Batch.meshActive = false;
    if (s_Batch.indicesWritten == 0)
        return;
    SetObjectMatrixAndKind(matrix, transformKind);
    buffer.DrawWithIndices(s_Batch.binding, s_Batch.indexList, s_Batch.indicesWritten, s_Batch.topology,
                           s_Batch.lowestFirstVertex, s_Batch.highestEndVertex, s_Batch.totalVertices);
    m_Stats.drawTime += DrawClockTicks() - s_Batch.startTicks;
    CountBatchedDraw(PrimitiveCountOf(s_Batch.topology, int(s_Batch.indicesWritten)), int(s_Batch.totalVertices),
                     int(s_Batch.meshCount));
}

bool GfxDevice::BeginChunkBatch(const VertexChannelBinding& binding, uint32_t channelMask, uint32_t maxVertices,
                                uint32_t maxIndices, int topology)
{
    s_Batch.chunkActive = false;
    const int kind = ChunkKindForTopology(topology);
    if (kind < 0 || maxVertices > kMaxChunkVertices)
    {
        ErrorString("Invalid chunk batch: unknown topology or more vertices than 16-bit indices reach");
        return false;
    }
    s_Batch.startTicks = DrawClockTicks();
    s_Batch.binding = binding;
    s_Batch.topology = topology;
    s_Batch.channelMask = channelMask & ((1u << kShaderChannelCount) - 1);
    s_Batch.maxVertices = maxVertices;
    s_Batch.maxIndices = topology == kPrimitiveQuads ? maxIndices / 4 * 6 : maxIndices;
    s_Batch.chunkVerticesWritten = s_Batch.chunkIndicesWritten = s_Batch.chunkMeshes = 0;
    s_Batch.stride = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((s_Batch.channelMask >> c & 1u) != 0)
            s_Batch.stride += uint32_t(DefaultChannelByteSize(c));
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!GetSharedDynamicBuffer().ReserveChunk(s_Batch.channelMask, maxVertices, s_Batch.maxIndices, kind, &vertices,
                                               &indices) ||
        vertices == nullptr || (s_Batch.maxIndices != 0 && indices == nullptr))
        return false;
    s_Batch.chunkVertices = static_cast<uint8_t*>(vertices);
    s_Batch.chunkIndices = static_cast<uint16_t*>(indices);
    s_Batch.chunkActive = true;
    return true;
}

bool GfxDevice::AddMeshToChunkBatch(const float matrix[16], const VertexBufferData& vertices, uint32_t firstVertex,
                                    uint32_t vertexCount, const IndexBufferData& indices, uint32_t firstIndexByte,
                                    uint32_t indexCount)
{
    if (!s_Batch.chunkActive)
    {
        ErrorString("No chunk batch is open");
        return false;
    }
    if (!IndexRangeHolds(indices, firstIndexByte, indexCount))
        return false;
    const uint16_t* source = indexCount != 0 ? indices.indices + firstIndexByte / 2 : nullptr;
    // Quads become a temporary triangle list first.
    uint16_t* triangles = nullptr;
    uint32_t count = indexCount;
    if (s_Batch.topology == kPrimitiveQuads && indexCount != 0)
    {
        const size_t quads = indexCount / 4, bytes = quads * 6 * sizeof(uint16_t);
        triangles = static_cast<uint16_t*>(ORVEL_MALLOC(kMemBatchedGeometry, bytes != 0 ? bytes : 2));
        count = uint32_t(QuadsToTriangles(triangles, bytes, source, quads) * 6);
        source = triangles;
    }
    const bool strip = s_Batch.topology == kPrimitiveTriangleStripDeprecated;
    bool added = false;
    StridedVertexSource sources[kShaderChannelCount];
    bool multiStream = false;
    uint32_t written = s_Batch.chunkIndicesWritten;
    if (uint64_t(s_Batch.chunkVerticesWritten) + vertexCount > s_Batch.maxVertices ||
        s_Batch.chunkIndicesWritten + StripIndicesNeeded(strip, s_Batch.chunkIndicesWritten, count) > s_Batch.maxIndices)
        ErrorString("Chunk batch is full: the mesh is not added");
    else if (MeshSources(vertices, s_Batch.channelMask, firstVertex, vertexCount, sources, multiStream) &&
             (count == 0 || WriteIndices(s_Batch.chunkIndices, s_Batch.chunkIndicesWritten, source, count, strip,
                                         firstVertex, vertexCount, s_Batch.chunkVerticesWritten, written)))
    {
        TransformVerticesForBatch(sources, s_Batch.chunkVertices + size_t(s_Batch.chunkVerticesWritten) * s_Batch.stride,
                                  matrix, vertexCount, multiStream);
        s_Batch.chunkVerticesWritten += vertexCount;
        s_Batch.chunkIndicesWritten = written;
        ++s_Batch.chunkMeshes;
        added = true;
    }
    if (triangles != nullptr)
        ORVEL_FREE(kMemBatchedGeometry, triangles);
    return added;
}

bool GfxDevice::AddSpriteToChunkBatch(const float matrix[16], const void* vertices, uint32_t vertexCount,
                                      const uint16_t* indices, uint32_t indexCount, uint32_t color)
{
    if (!s_Batch.chunkActive)
    {
        ErrorString("No chunk batch is open");
        return false;
    }
    if (!SpriteMaskHolds(s_Batch.channelMask) || (vertices == nullptr && vertexCount != 0) ||
        (indices == nullptr && indexCount != 0))
    {
        ErrorString("Sprite does not fit the chunk batch's channels or has no data");
        return false;
    }
    if (uint64_t(s_Batch.chunkVerticesWritten) + vertexCount > s_Batch.maxVertices ||
        uint64_t(s_Batch.chunkIndicesWritten) + indexCount > s_Batch.maxIndices)
    {
        ErrorString("Chunk batch is full: the sprite is not added");
        return false;
    }
    uint32_t written = s_Batch.chunkIndicesWritten;
    if (!WriteIndices(s_Batch.chunkIndices, s_Batch.chunkIndicesWritten, indices, indexCount, false, 0, vertexCount,
                      s_Batch.chunkVerticesWritten, written))
        return false;
    const uint32_t mask = s_Batch.channelMask;
    TransformSpriteVertices(s_Batch.chunkVertices + size_t(s_Batch.chunkVerticesWritten) * s_Batch.stride, matrix,
                            size_t(vertexCount) * kSpriteVertexBytes, static_cast<const uint8_t*>(vertices), color,
                            (mask >> kShaderChannelNormal & 1u) != 0, (mask >> kShaderChannelTangent & 1u) != 0);
    s_Batch.chunkVerticesWritten += vertexCount;
    s_Batch.chunkIndicesWritten = written;
    ++s_Batch.chunkMeshes;
    return true;
}

void GfxDevice::DrawChunkBatch(int transformKind)
{
    if (!s_Batch.chunkActive)
    {
        ErrorString("No chunk batch is open");
        return;
    }
    s_Batch.chunkActive = false;
    DynamicVBO& chunk = GetSharedDynamicBuffer();
    chunk.CommitChunk(s_Batch.chunkVerticesWritten, s_Batch.chunkIndicesWritten);
    if (s_Batch.chunkVerticesWritten == 0 || s_Batch.chunkIndicesWritten == 0)
        return;
    SetObjectMatrixAndKind(kIdentity, transformKind);
    chunk.DrawCommittedChunk(s_Batch.binding);
    // Quads were drawn as the triangles they became.
    const int topology = s_Batch.topology == kPrimitiveQuads ? int(kPrimitiveTriangles) : s_Batch.topology;
    m_Stats.drawTime += DrawClockTicks() - s_Batch.startTicks;
    CountBatchedDraw(PrimitiveCountOf(topology, int(s_Batch.chunkIndicesWritten)), int(s_Batch.chunkVerticesWritten),
                     int(s_Batch.chunkMeshes));
}

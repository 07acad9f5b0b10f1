// The device base's batching on the recording device: index stitching, re-basing, chunk kinds, limits and the
// batch statistics.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceBatching.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const float kMoveX[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};

IndexBufferData Indices(const std::vector<uint16_t>& indices)
{
    IndexBufferData data;
    data.indices = indices.data();
    data.count = uint32_t(indices.size());
    return data;
}

VertexChannelBinding PositionBinding()
{
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    return binding;
}

void ExpectOneBatch(const GfxDeviceStats& stats, int objects, int primitives, int vertices)
{
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedDrawCalls, objects);
    EXPECT_EQ(stats.batchedTriangles, primitives);
    EXPECT_EQ(stats.batchedVertices, vertices);
}

// count positions (i, 0, 0) in one stream of 12-byte vertices.
struct PositionMesh
{
    explicit PositionMesh(uint32_t count) : positions(size_t(count) * 3, 0.0f)
    {
        for (uint32_t i = 0; i < count; ++i)
            positions[size_t(i) * 3] = float(i);
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.streams[0].channelMask = 1;
        data.streams[0].stride = 12;
        data.vertexCount = count;
        data.data = reinterpret_cast<const uint8_t*>(positions.data());
        data.dataSize = positions.size() * sizeof(float);
    }
    std::vector<float> positions;
    VertexBufferData data;
};
} // namespace

TEST(GfxDeviceBatching, StripsAreStitchedIntoOneDrawWithTheBatchStatistics)
{
    RecordingGfxDevice device;
    RecordingVBO buffer;
    const std::vector<uint16_t> indices = {0, 1, 2, 3, 10, 11, 12};
    device.BeginMeshBatch(PositionBinding(), kPrimitiveTriangleStripDeprecated);
    EXPECT_TRUE(device.AddMeshToBatch(20, 4, Indices(indices), 0, 4));
    EXPECT_TRUE(device.AddMeshToBatch(10, 3, Indices(indices), 8, 3));
    device.DrawMeshBatch(buffer, kMoveX, 0, 0);

    ASSERT_EQ(buffer.indexedDraws.size(), 1u);
    const RecordingVBO::IndexedDraw& draw = buffer.indexedDraws[0];
    // 4 + 2 joining + 3 + 1 for the odd count.
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 3, 3, 10, 10, 11, 12, 12}));
    EXPECT_EQ(draw.firstVertex, 10u);
    EXPECT_EQ(draw.endVertex, 24u);
    EXPECT_EQ(draw.vertexCount, 7u);
    EXPECT_EQ(device.GetWorldMatrix()[12], 10.0f);
    ExpectOneBatch(device.GetLiveStats(), 2, 8, 7);
}

TEST(GfxDeviceBatching, PrimitivesAreCountedByTopology)
{
    struct Case
    {
        int topology;
        uint32_t indices;
        int primitives;
    };
    const Case cases[] = {{kPrimitiveTriangles, 6, 2}, {kPrimitiveQuads, 8, 4}, {kPrimitiveLines, 6, 3},
                          {kPrimitiveLineStrip, 4, 3}, {kPrimitivePoints, 5, 5}};
    std::vector<uint16_t> indices(8);
    std::iota(indices.begin(), indices.end(), uint16_t(0));
    for (const Case& c : cases)
    {
        RecordingGfxDevice device;
        RecordingVBO buffer;
        device.BeginMeshBatch(PositionBinding(), c.topology);
        EXPECT_TRUE(device.AddMeshToBatch(0, 8, Indices(indices), 0, c.indices));
        device.DrawMeshBatch(buffer, kIdentity, 0, 0);
        EXPECT_EQ(device.GetLiveStats().batchedTriangles, c.primitives) << "topology " << c.topology;
        ASSERT_EQ(buffer.indexedDraws.size(), 1u);
        EXPECT_EQ(buffer.indexedDraws[0].indices.size(), c.indices);
    }
}

// Stitching adds up to three indices to what the drawer counted: an add past the shared list is refused and the
// batch drawn so far stays whole.
TEST(GfxDeviceBatching, AMeshPastTheIndexListIsRefusedAndTheBatchStaysIntact)
{
    RecordingGfxDevice device;
    RecordingVBO buffer;
    std::vector<uint16_t> indices(kMaxBatchIndices);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint16_t(i % 100);
    device.BeginMeshBatch(PositionBinding(), kPrimitiveTriangleStripDeprecated);
    ASSERT_TRUE(device.AddMeshToBatch(0, 100, Indices(indices), 0, kMaxBatchIndices - 4));
    {
        LogCapture log;
        // Two joining indices and two of its own would reach exactly the limit; one more index passes it.
        EXPECT_FALSE(device.AddMeshToBatch(0, 100, Indices(indices), 0, 3));
        EXPECT_FALSE(device.AddMeshToBatch(0, 100, Indices(indices), 2 * (kMaxBatchIndices - 1), 2)); // past the data
        EXPECT_TRUE(log.Contains("Mesh batch is full"));
        EXPECT_TRUE(log.Contains("outside the mesh's index data"));
    }
    EXPECT_TRUE(device.AddMeshToBatch(0, 100, Indices(indices), 0, 2));
    device.DrawMeshBatch(buffer, kIdentity, 0, 0);
    ASSERT_EQ(buffer.indexedDraws.size(), 1u);
    const std::vector<uint16_t>& drawn = buffer.indexedDraws[0].indices;
    ASSERT_EQ(drawn.size(), size_t(kMaxBatchIndices));
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.begin() + (kMaxBatchIndices - 4), indices.begin()));
    EXPECT_EQ(device.GetLiveStats().batchedDrawCalls, 2);
}

TEST(GfxDeviceBatching, ChunkMeshesAreRebasedAndTransformed)
{
    RecordingGfxDevice device;
    RecordingDynamicVBO& chunk = device.GetRecordingDynamicBuffer();
    PositionMesh mesh(120);
    const std::vector<uint16_t> first = {0, 1, 2}, second = {105, 106, 107, 107, 106, 108};
    ASSERT_TRUE(device.BeginChunkBatch(PositionBinding(), 1, 200, 120, kPrimitiveTriangles));
    std::vector<uint16_t> all(100);
    std::iota(all.begin(), all.end(), uint16_t(0));
    ASSERT_TRUE(device.AddMeshToChunkBatch(kIdentity, mesh.data, 0, 100, Indices(all), 0, 99));
    ASSERT_TRUE(device.AddMeshToChunkBatch(kMoveX, mesh.data, 105, 4, Indices(second), 0, 6));
    device.DrawChunkBatch(0);

    EXPECT_EQ(chunk.kind, 0);
    EXPECT_EQ(chunk.committedVertices, 104u);
    EXPECT_EQ(chunk.committedIndices, 105u);
    // Each index i of the second mesh is written as i - 105 + 100.
    EXPECT_EQ(std::vector<uint16_t>(chunk.indices.begin() + 99, chunk.indices.begin() + 105),
              (std::vector<uint16_t>{100, 101, 102, 102, 101, 103}));
    float x = 0;
    memcpy(&x, chunk.vertices.data() + 101 * 12, 4);
    EXPECT_EQ(x, 106.0f + 10.0f);
    EXPECT_EQ(chunk.drawnChunks, 1);
    ExpectOneBatch(device.GetLiveStats(), 2, 35, 104);
}

TEST(GfxDeviceBatching, ChunkKindsFollowTheTopologyAndQuadsBecomeTriangles)
{
    const int kinds[] = {0, 3, 6, 4, 0, 5};
    for (int topology = 0; topology <= kPrimitivePoints; ++topology)
    {
        RecordingGfxDevice device;
        ASSERT_TRUE(device.BeginChunkBatch(PositionBinding(), 1, 8, 8, topology));
        EXPECT_EQ(device.GetRecordingDynamicBuffer().kind, kinds[topology]) << "topology " << topology;
        EXPECT_EQ(device.GetRecordingDynamicBuffer().maxIndices, topology == kPrimitiveQuads ? 12u : 8u);
        device.DrawChunkBatch(0);
    }

    RecordingGfxDevice device;
    PositionMesh mesh(8);
    const std::vector<uint16_t> quads = {0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(device.BeginChunkBatch(PositionBinding(), 1, 8, 8, kPrimitiveQuads));
    ASSERT_TRUE(device.AddMeshToChunkBatch(kIdentity, mesh.data, 0, 8, Indices(quads), 0, 8));
    device.DrawChunkBatch(0);
    const RecordingDynamicVBO& chunk = device.GetRecordingDynamicBuffer();
    EXPECT_EQ(std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + 12),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(device.GetLiveStats().batchedTriangles, 4);
}

TEST(GfxDeviceBatching, ChunkAddsPastTheReservationOrTheirDataAreRefused)
{
    RecordingGfxDevice device;
    RecordingDynamicVBO& chunk = device.GetRecordingDynamicBuffer();
    PositionMesh mesh(10);
    const std::vector<uint16_t> indices = {0, 1, 2, 3, 4, 5, 9};
    ASSERT_TRUE(device.BeginChunkBatch(PositionBinding(), 1, 6, 6, kPrimitiveTriangles));
    ASSERT_TRUE(device.AddMeshToChunkBatch(kIdentity, mesh.data, 0, 3, Indices(indices), 0, 3));
    {
        LogCapture log;
        EXPECT_FALSE(device.AddMeshToChunkBatch(kIdentity, mesh.data, 0, 4, Indices(indices), 0, 3)); // 7 vertices
        EXPECT_FALSE(device.AddMeshToChunkBatch(kIdentity, mesh.data, 0, 3, Indices(indices), 0, 6)); // 9 indices
        EXPECT_FALSE(device.AddMeshToChunkBatch(kIdentity, mesh.data, 8, 3, Indices(indices), 0, 3)); // past the mesh
        EXPECT_FALSE(device.AddMeshToChunkBatch(kIdentity, mesh.data, 3, 3, Indices(indices), 8, 3)); // index 9
        // A position-only chunk cannot hold sprite vertices (position, colour, uv).
        const uint8_t sprite[20] = {};
        EXPECT_FALSE(device.AddSpriteToChunkBatch(kIdentity, sprite, 1, indices.data(), 1, 0));
        EXPECT_TRUE(log.Contains("Chunk batch is full"));
        EXPECT_TRUE(log.Contains("outside its vertex range"));
    }
    // The refused adds left nothing behind: the next mesh follows the first one.
    ASSERT_TRUE(device.AddMeshToChunkBatch(kIdentity, mesh.data, 3, 3, Indices(indices), 6, 3));
    device.DrawChunkBatch(0);
    EXPECT_EQ(chunk.committedVertices, 6u);
    EXPECT_EQ(std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + 6),
              (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));

    LogCapture log;
    chunk.refuseChunks = true;
    EXPECT_FALSE(device.BeginChunkBatch(PositionBinding(), 1, 6, 6, kPrimitiveTriangles));
    EXPECT_FALSE(device.AddMeshToChunkBatch(kIdentity, mesh.data, 0, 3, Indices(indices), 0, 3));
    chunk.refuseChunks = false;
    EXPECT_FALSE(device.BeginChunkBatch(PositionBinding(), 1, 0x10001, 6, kPrimitiveTriangles));
}

TEST(GfxDeviceBatching, SpritesAreTransformedWithTheirColourAndIndicesFollowTheVerticesWritten)
{
    RecordingGfxDevice device;
    RecordingDynamicVBO& chunk = device.GetRecordingDynamicBuffer();
    const uint32_t mask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor | 1u << kShaderChannelTexCoord0;
    // Two triangles of sprite vertices: position (x, 0, 0) and uv (x, 1).
    float sprite[3 * 5] = {};
    for (int v = 0; v < 3; ++v)
    {
        sprite[v * 5] = float(v);
        sprite[v * 5 + 3] = float(v);
        sprite[v * 5 + 4] = 1.0f;
    }
    const uint16_t triangle[3] = {0, 1, 2};
    ASSERT_TRUE(device.BeginChunkBatch(PositionBinding(), mask, 6, 6, kPrimitiveTriangles));
    ASSERT_TRUE(device.AddSpriteToChunkBatch(kIdentity, sprite, 3, triangle, 3, 0x11223344u));
    ASSERT_TRUE(device.AddSpriteToChunkBatch(kMoveX, sprite, 3, triangle, 3, 0xAABBCCDDu));
    device.DrawChunkBatch(0);
    EXPECT_EQ(std::vector<uint16_t>(chunk.indices.begin(), chunk.indices.begin() + 6),
              (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
    // Vertex 4 (24 bytes: position, colour, uv): the second sprite's second vertex.
    const uint8_t* vertex = chunk.vertices.data() + 4 * 24;
    float x = 0, u = 0;
    uint32_t color = 0;
    memcpy(&x, vertex, 4);
    memcpy(&color, vertex + 12, 4);
    memcpy(&u, vertex + 16, 4);
    EXPECT_EQ(x, 11.0f);
    EXPECT_EQ(color, 0xAABBCCDDu);
    EXPECT_EQ(u, 1.0f);
    EXPECT_EQ(device.GetLiveStats().batchedDrawCalls, 2);
    EXPECT_EQ(device.GetLiveStats().batchedTriangles, 2);
}

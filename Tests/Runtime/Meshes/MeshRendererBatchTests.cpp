// The mesh renderer's batch drawer on the recording device: which runs become one static draw, one dynamic chunk,
// or single draws, and the device state it leaves.
#include <vector>

#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"

using namespace meshrenderingtest;

namespace
{
class MeshBatchTest : public MeshRecordingTest
{
protected:
    // A mesh of count vertices (a ramp) with one submesh of the topology over the indices.
    Mesh* RampMesh(uint32_t vertexCount, const std::vector<uint32_t>& indices, int topology)
    {
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> vertices;
        for (uint32_t i = 0; i < vertexCount; ++i)
            vertices.emplace_back(float(i % 7), float(i % 5), float(i % 3));
        mesh->SetVertices(vertices.data(), vertexCount);
        mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0, topology);
        return mesh;
    }
    // One submesh per entry of counts, each a run of triangles over three vertices of its own.
    Mesh* CombinedMesh(const std::vector<uint32_t>& indexCounts)
    {
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> vertices;
        for (size_t s = 0; s < indexCounts.size(); ++s)
            for (int v = 0; v < 3; ++v)
                vertices.emplace_back(float(s), float(v), 0);
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        mesh->SetSubMeshCount(uint32_t(indexCounts.size()));
        for (size_t s = 0; s < indexCounts.size(); ++s)
        {
            std::vector<uint32_t> indices;
            for (uint32_t i = 0; i < indexCounts[s]; ++i)
                indices.push_back(uint32_t(3 * s + i % 3));
            EXPECT_TRUE(mesh->SetTriangles(indices.data(), uint32_t(indices.size()), uint32_t(s)));
        }
        return mesh;
    }
    // Renderers statically batched over the combined mesh, renderer i on submesh i.
    std::vector<DrawBatchEntry> StaticEntries(Mesh* combined, int count)
    {
        std::vector<DrawBatchEntry> entries;
        for (int i = 0; i < count; ++i)
        {
            MeshRenderer* renderer = PlaceMesh("Part", combined, Vector3f(0, 0, 5));
            renderer->SetSubsetIndex(0, i);
            entries.push_back(Entry(renderer, i));
        }
        return entries;
    }
    std::vector<DrawBatchEntry> CubeEntries(int count, std::vector<Mesh*>* meshes = nullptr)
    {
        std::vector<DrawBatchEntry> entries;
        for (int i = 0; i < count; ++i)
        {
            Mesh* cube = NewCube(0.5f);
            if (meshes != nullptr)
                meshes->push_back(cube);
            entries.push_back(Entry(PlaceMesh("Cube", cube, Vector3f(float(i), 0, 5))));
        }
        return entries;
    }
    void Draw(const std::vector<DrawBatchEntry>& entries)
    {
        MeshRenderer::DrawBatch(entries.data(), int(entries.size()), m_Binding);
    }
    float InverseScale() { return m_Device.GetBuiltinValues().objectScale[3]; }
};
} // namespace

TEST_F(MeshBatchTest, SmallMeshesJoinOneChunkWithDynamicBatchingOnAndDrawAloneWithItOff)
{
    std::vector<Mesh*> cubes;
    const std::vector<DrawBatchEntry> entries = CubeEntries(3, &cubes);
    SetDynamicBatching(true);
    Draw(entries);
    EXPECT_EQ(Chunks().drawnChunks, 1);
    EXPECT_EQ(Chunks().committedVertices, 72u);
    EXPECT_EQ(Chunks().committedIndices, 108u);
    EXPECT_EQ(m_Device.GetLiveStats().batchedDrawCalls, 3);
    for (Mesh* cube : cubes)
        EXPECT_TRUE(Buffer(*cube).draws.empty());

    SetDynamicBatching(false);
    Draw(entries);
    EXPECT_EQ(Chunks().drawnChunks, 1);
    for (Mesh* cube : cubes)
        EXPECT_EQ(Buffer(*cube).draws.size(), 1u);
}

TEST_F(MeshBatchTest, DynamicRunsLeaveTheInverseScaleAtOneAndSingleDrawsRestoreIt)
{
    SetDynamicBatching(true);
    std::vector<DrawBatchEntry> entries = CubeEntries(2);
    m_Device.SetObjectScaleVector(0.5f);
    Draw(entries);
    EXPECT_EQ(Chunks().drawnChunks, 1);
    EXPECT_EQ(InverseScale(), 1.0f);

    // A line strip after the run draws alone, with the value remembered at the start.
    Mesh* strip = RampMesh(4, {0, 1, 2, 3}, kTopologyLineStrip);
    entries.push_back(Entry(PlaceMesh("Strip", strip, Vector3f(0, 0, 5))));
    m_Device.SetObjectScaleVector(0.5f);
    Draw(entries);
    EXPECT_EQ(Chunks().drawnChunks, 2);
    EXPECT_EQ(Buffer(*strip).draws.size(), 1u);
    EXPECT_EQ(InverseScale(), 0.5f);
}

TEST_F(MeshBatchTest, MeshesOutsideTheDynamicLimitsDrawOneByOne)
{
    std::vector<uint32_t> lines(32000);
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = uint32_t(i % 4);
    struct Case
    {
        const char* name;
        Mesh* mesh;
    };
    const Case cases[] = {
        {"301 vertices", RampMesh(301, {0, 150, 300}, kTopologyTriangles)},
        {"32000 indices", RampMesh(4, lines, kTopologyLines)},
        {"line strip", RampMesh(4, {0, 1, 2, 3}, kTopologyLineStrip)},
    };
    SetDynamicBatching(true);
    for (const Case& c : cases)
    {
        const std::vector<DrawBatchEntry> entries = {Entry(PlaceMesh("A", c.mesh, Vector3f(0, 0, 5))),
                                                     Entry(PlaceMesh("B", c.mesh, Vector3f(1, 0, 5)))};
        const int chunks = Chunks().drawnChunks;
        Draw(entries);
        EXPECT_EQ(Chunks().drawnChunks, chunks) << c.name;
        EXPECT_EQ(Buffer(*c.mesh).draws.size(), 2u) << c.name;
    }
}

TEST_F(MeshBatchTest, CanDynamicBatchCountsVerticesTimesChannels)
{
    Mesh* small = RampMesh(300, {0, 150, 299}, kTopologyTriangles);
    const uint32_t three = 0x7, four = 0xF;
    EXPECT_TRUE(CanDynamicBatch(*small, three, 300));  // 900
    EXPECT_FALSE(CanDynamicBatch(*small, four, 300));  // 1200
    EXPECT_FALSE(CanDynamicBatch(*small, 1, 301));
    EXPECT_TRUE(CanDynamicBatch(*small, four, 225));   // 900
    Mesh* compressed = RampMesh(3, {0, 1, 2}, kTopologyTriangles);
    compressed->SetStreamCompression(1);
    EXPECT_FALSE(CanDynamicBatch(*compressed, 1, 3));
    Mesh* noIndices = NewMesh();
    std::vector<Vector3f> vertices(3);
    noIndices->SetVertices(vertices.data(), 3);
    EXPECT_FALSE(CanDynamicBatch(*noIndices, 1, 3));
}

TEST_F(MeshBatchTest, APassReadingTangentsOnADeviceThatForbidsItDrawsOneByOne)
{
    std::vector<Mesh*> cubes;
    const std::vector<DrawBatchEntry> entries = CubeEntries(2, &cubes);
    const std::vector<Vector4f> tangents(24, Vector4f(1, 0, 0, 1));
    for (Mesh* cube : cubes)
        cube->SetTangents(tangents.data(), 24);
    SetDynamicBatching(true);
    m_Binding.sourceMask |= 1u << kShaderChannelTangent;
    GetDeviceCapabilities().forbidsTangentDynamicBatching = true;
    Draw(entries);
    EXPECT_EQ(Chunks().drawnChunks, 0);
    for (Mesh* cube : cubes)
        EXPECT_EQ(Buffer(*cube).draws.size(), 1u);

    GetDeviceCapabilities().forbidsTangentDynamicBatching = false;
    Draw(entries);
    EXPECT_EQ(Chunks().drawnChunks, 1);
}

TEST_F(MeshBatchTest, AStaticRunDrawsItsSubsetsInOneDrawAndStopsBeforeTheIndexLimit)
{
    Mesh* combined = CombinedMesh({6, 6, 6});
    Draw(StaticEntries(combined, 3));
    ASSERT_EQ(Buffer(*combined).indexedDraws.size(), 1u);
    EXPECT_EQ(Buffer(*combined).indexedDraws[0].indices.size(), 18u);
    EXPECT_TRUE(Buffer(*combined).draws.empty());

    // 19998 twice fits under 49152; the third starts a run of its own, drawn alone.
    Mesh* large = CombinedMesh({19998, 19998, 19998});
    Draw(StaticEntries(large, 3));
    ASSERT_EQ(Buffer(*large).indexedDraws.size(), 1u);
    EXPECT_EQ(Buffer(*large).indexedDraws[0].indices.size(), 39996u);
    ASSERT_EQ(Buffer(*large).draws.size(), 1u);
    EXPECT_EQ(Buffer(*large).draws[0].indexCount, 19998u);
}

TEST_F(MeshBatchTest, RenderersWithoutADrawableMeshAreSkipped)
{
    SetDynamicBatching(true);
    Mesh* empty = NewMesh();
    empty->SetSubMeshCount(0);
    std::vector<DrawBatchEntry> entries = CubeEntries(1);
    entries.insert(entries.begin(), Entry(PlaceMesh("NoMesh", nullptr, Vector3f(0, 0, 5))));
    entries.push_back(Entry(PlaceMesh("NoSubmeshes", empty, Vector3f(0, 0, 5))));
    Draw(entries);
    EXPECT_EQ(Chunks().drawnChunks, 0);
    EXPECT_EQ(Buffer(*static_cast<MeshRenderer*>(entries[1].renderer)->GetCachedMesh()).draws.size(), 1u);
}

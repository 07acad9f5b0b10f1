#include <cmath>
#include <limits>

#include "Platform/Physics/PhysicsHeightField.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace terraintest;

namespace
{
typedef TerrainTest HeightmapTest;

int16_t Flat(int, int) { return 1000; }
int16_t Top(int, int) { return 32766; }
int16_t FallingAlongX(int x, int) { return static_cast<int16_t>(20000 - x * 100); } // 1 unit per sample at y 327.66
int16_t Ramp(int x, int z) { return static_cast<int16_t>(x * 300 + z * 7); }
int16_t Bumpy(int x, int z) { return static_cast<int16_t>(((x * 37 + z * 91) % 50) * 200); }

TEST_F(HeightmapTest, HeightsDivideByTheTopOfTheScaleAndClampTheirSamples)
{
    TerrainData* data = NewTerrain();
    Heightmap& map = data->GetHeightmap();
    FillHeights(map, 0, Vector3f(1, 600, 1), &Top);
    EXPECT_EQ(map.GetHeight(3, 4), 600.0f);
    EXPECT_EQ(map.GetHeight(-5, 99), 600.0f);
    std::vector<int16_t> heights(17 * 17, 32767);
    ASSERT_TRUE(map.SetHeights(0, heights, Vector3f(1, 600, 1)));
    EXPECT_GT(map.GetHeight(0, 0), 600.0f);
    EXPECT_EQ(map.GetSize(), Vector3f(16, 600, 16));
}

TEST_F(HeightmapTest, InterpolationFollowsTheCellsDiagonalAndExtrapolatesTheFirstCell)
{
    TerrainData* data = NewTerrain();
    Heightmap& map = data->GetHeightmap();
    // One distinct height per corner of the first cell: h(0,0)=0, h(1,0)=300, h(0,1)=7, h(1,1)=307 samples.
    FillHeights(map, 0, Vector3f(1, 32766, 1), &Ramp);
    const float cell = 1.0f / 16.0f;
    struct Case
    {
        float u, v, expected;
    };
    const Case cases[] = {
        {0.75f * cell, 0.25f * cell, 0.75f * 300 + 0.25f * 7}, // dx > dz: through (1, 0)
        {0.25f * cell, 0.75f * cell, 0.25f * 300 + 0.75f * 7}, // dx < dz: through (0, 1)
        {0.5f * cell, 0.5f * cell, 0.5f * 300 + 0.5f * 7},     // on the diagonal
        {1.0f, 1.0f, 16 * 300 + 16 * 7},                       // the last row and column
        {-0.01f, 0.0f, -0.16f * 300},                          // extrapolates the first cell
    };
    for (const Case& c : cases)
        EXPECT_NEAR(map.InterpolateHeight(c.u, c.v), c.expected, 0.01f) << c.u << ", " << c.v;
    // Far points and NaN have defined answers.
    EXPECT_EQ(map.InterpolateHeight(std::numeric_limits<float>::quiet_NaN(), 0.0f), 0.0f);
    EXPECT_TRUE(std::isfinite(map.InterpolateHeight(1e30f, -1e30f)));
    EXPECT_TRUE(std::isfinite(map.InterpolateHeight(std::numeric_limits<float>::infinity(), 0.5f)));
}

TEST_F(HeightmapTest, NormalsFollowTheSlopeAndReachAcrossNeighbours)
{
    TerrainData* flat = NewTerrain("Flat");
    FillHeights(flat->GetHeightmap(), 0, Vector3f(1, 50, 1), &Flat);
    EXPECT_EQ(flat->GetHeightmap().ComputeNormal(8, 8), Vector3f(0, 1, 0));
    EXPECT_EQ(flat->GetHeightmap().InterpolateNormal(0.3f, 0.6f), Vector3f(0, 1, 0));

    TerrainData* slope = NewTerrain("Slope");
    FillHeights(slope->GetHeightmap(), 0, Vector3f(1, 327.66f, 1), &FallingAlongX);
    const Vector3f n = slope->GetHeightmap().ComputeNormal(8, 8);
    EXPECT_NEAR(n.x, 1.0f / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(n.y, 1.0f / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);

    // Renderers of four terrains in a square: this one, its right neighbour, and the diagonal one reached as the
    // right neighbour's top neighbour.
    struct Node final : HeightmapNeighbours
    {
        const Heightmap* map = nullptr;
        const Node* right = nullptr;
        const Node* top = nullptr;
        const HeightmapNeighbours* GetNeighbour(Side side) const override
        {
            return side == kRight ? right : side == kTop ? top : nullptr;
        }
        const Heightmap* GetNeighbourHeightmap() const override { return map; }
    };
    TerrainData* diagonal = NewTerrain("Diagonal");
    FillHeights(diagonal->GetHeightmap(), 0, Vector3f(1, 50, 1), &Top);
    Node self, right, corner;
    self.map = &flat->GetHeightmap();
    right.map = &flat->GetHeightmap();
    corner.map = &diagonal->GetHeightmap();
    self.right = &right;
    right.top = &corner;
    // Only the corner sample (17, 17) comes from the high terrain: the normal tilts away from it.
    const Vector3f across = flat->GetHeightmap().ComputeNormalAcrossNeighbours(16, 16, &self);
    EXPECT_LT(across.x, 0.0f);
    EXPECT_LT(across.z, 0.0f);
    // A neighbour whose data is gone is ignored: the local clamped samples give flat ground.
    corner.map = nullptr;
    EXPECT_EQ(flat->GetHeightmap().ComputeNormalAcrossNeighbours(16, 16, &self), Vector3f(0, 1, 0));
}

TEST_F(HeightmapTest, PatchesAreIndexedFinestFirstWithErrorsRangesAndBounds)
{
    TerrainData* data = NewTerrain();
    Heightmap& map = data->GetHeightmap();
    FillHeights(map, 2, Vector3f(2, 100, 3), &Bumpy);
    EXPECT_EQ(map.GetPatchCount(), 21);
    EXPECT_EQ(map.GetPatchIndex(3, 3, 0), 15);
    EXPECT_EQ(map.GetPatchIndex(1, 1, 1), 19);
    EXPECT_EQ(map.GetPatchIndex(0, 0, 2), 20);
    EXPECT_EQ(map.GetPatchError(2, 1, 0), 0.0f);
    EXPECT_GT(map.GetPatchError(0, 0, 2), 0.0f);
    EXPECT_GE(map.GetPatchError(0, 0, 2), map.GetPatchError(0, 0, 1));
    const AABB bounds = map.GetPatchBounds(1, 0, 1);
    EXPECT_EQ(bounds.GetCenter().x, 48.0f * 2);
    EXPECT_EQ(bounds.GetExtent().x, 16.0f * 2);
    EXPECT_EQ(bounds.GetCenter().z, 16.0f * 3);
    EXPECT_LE(bounds.GetExtent().y * 2, 100.0f);

    // A stale patch is recomputed and reported once.
    const float before = map.GetPatchError(1, 1, 1);
    map.GetPrecomputedErrors()[19] = std::numeric_limits<float>::infinity();
    std::vector<int32_t> recomputed;
    map.RecomputeStalePatches(recomputed);
    EXPECT_EQ(recomputed, std::vector<int32_t>{19});
    EXPECT_EQ(map.GetPatchError(1, 1, 1), before);
    recomputed.clear();
    map.RecomputeStalePatches(recomputed);
    EXPECT_TRUE(recomputed.empty());

    TerrainData* single = NewTerrain("Single");
    FillHeights(single->GetHeightmap(), 0, Vector3f(1, 100, 1), &Bumpy);
    EXPECT_EQ(single->GetHeightmap().GetPatchCount(), 1);
    EXPECT_EQ(single->GetHeightmap().GetPatchError(0, 0, 0), 0.0f);
}

TEST_F(HeightmapTest, PatchVerticesRunAlongXFirstWithPositionNormalAndUV)
{
    TerrainData* data = NewTerrain();
    Heightmap& map = data->GetHeightmap();
    FillHeights(map, 1, Vector3f(2, 32766, 3), &Ramp);
    std::vector<float> vertices(Heightmap::kPatchVertexCount * 8);
    map.FillPatchVertices(vertices.data(), 1, 0, 0, nullptr); // the patch from x = 16
    const float* v = &vertices[size_t(2 * 17 + 5) * 8];        // i = 2 along x, j = 5 along z
    EXPECT_EQ(v[0], 2.0f * 18);
    EXPECT_EQ(v[1], float(18 * 300 + 5 * 7));
    EXPECT_EQ(v[2], 3.0f * 5);
    EXPECT_NEAR(v[3] * v[3] + v[4] * v[4] + v[5] * v[5], 1.0f, 1e-5f);
    EXPECT_EQ(v[6], 18.0f / 32.0f);
    EXPECT_EQ(v[7], 5.0f / 32.0f);
    // The coarse patch takes every second sample.
    map.FillPatchVertices(vertices.data(), 0, 0, 1, nullptr);
    EXPECT_EQ(vertices[size_t(16 * 17 + 16) * 8], 2.0f * 32);
}

TEST_F(HeightmapTest, PatchUploadsGiveOneInterleavedBlockAndTheCachedStrip)
{
    TerrainData* data = NewTerrain();
    Heightmap& map = data->GetHeightmap();
    FillHeights(map, 1, Vector3f(2, 100, 3), &Bumpy);
    RecordingVBO vbo;
    SubMesh subMesh;
    map.UpdatePatchMesh(vbo, subMesh, 1, 1, 0, nullptr);
    EXPECT_EQ(vbo.vertexFills, 1);
    EXPECT_EQ(vbo.lastVertices.vertexCount, 289u);
    EXPECT_EQ(vbo.lastVertices.dataSize, 289u * 32u);
    EXPECT_EQ(vbo.lastVertices.streams[0].stride, 32);
    EXPECT_EQ(vbo.lastVertices.streams[0].channelMask, 0x1Bu); // position, normal, uv0, uv1
    EXPECT_EQ(vbo.lastVertices.channels[kShaderChannelNormal].offset, 12);
    EXPECT_EQ(vbo.lastVertices.channels[kShaderChannelTexCoord0].offset, 24);
    EXPECT_EQ(vbo.lastVertices.channels[kShaderChannelTexCoord1].offset, 24);
    EXPECT_EQ(subMesh.vertexCount, 289u);
    EXPECT_EQ(subMesh.localAABB.GetCenter(), map.GetPatchBounds(1, 1, 0).GetCenter());

    Heightmap::UpdatePatchIndices(vbo, subMesh, 9);
    EXPECT_EQ(vbo.indexFills, 1);
    EXPECT_EQ(vbo.lastIndices.indices, GetPatchIndexStrip(9).indices);
    EXPECT_EQ(vbo.lastIndices.topologyMask, 1u << kTopologyTriangleStrip);
    EXPECT_EQ(subMesh.indexCount, uint32_t(GetPatchIndexStrip(9).count));
    EXPECT_EQ(subMesh.topology, kTopologyTriangleStrip);
    EXPECT_EQ(subMesh.firstByte, 0u);
}

TEST_F(HeightmapTest, AfterLoadRejectsLayoutsThePatchCodeCannotRead)
{
    TerrainData* data = NewTerrain("Broken");
    Heightmap& map = data->GetHeightmap();
    FillHeights(map, 1, Vector3f(1, 10, 1), &Flat);
    map.AfterLoad();
    ASSERT_TRUE(map.IsValid());
    ASSERT_NE(map.GetHeightField(), nullptr);
    // Errors for another level count: rejected, named, empty, without a height field.
    map.GetPrecomputedErrors().pop_back();
    map.AfterLoad();
    EXPECT_FALSE(map.IsValid());
    EXPECT_TRUE(Logged("Terrain data 'Broken' has a heightmap whose size does not match"));
    EXPECT_EQ(map.GetPatchCount(), 0);
    EXPECT_EQ(map.GetHeight(1, 1), 0.0f);
    EXPECT_EQ(map.InterpolateHeight(0.5f, 0.5f), 0.0f);
    EXPECT_EQ(map.GetHeightField(), nullptr);
    std::vector<float> vertices(Heightmap::kPatchVertexCount * 8, 5.0f);
    map.FillPatchVertices(vertices.data(), 0, 0, 0, nullptr);
    EXPECT_EQ(vertices[100], 0.0f);
    // A side that is not 16 * 2^levels + 1 is refused before it is stored.
    EXPECT_FALSE(map.SetHeights(1, std::vector<int16_t>(30 * 30), Vector3f(1, 1, 1)));
    EXPECT_FALSE(map.SetHeights(9, std::vector<int16_t>(), Vector3f(1, 1, 1)));
}

TEST_F(HeightmapTest, HeightFieldPacksHeightMaterialAndTessellationPerSample)
{
    TerrainData* data = NewTerrain();
    Heightmap& map = data->GetHeightmap();
    FillHeights(map, 0, Vector3f(1, 10, 1), &Ramp);
    map.AfterLoad();
    physics::HeightField* field = map.GetHeightField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getNbRows(), 17u);
    EXPECT_EQ(field->getNbColumns(), 17u);
    EXPECT_EQ(field->getConvexEdgeThreshold(), 4.0f);
    // No default material: index 0, tessellation bit set.
    EXPECT_EQ(field->getSample(3, 2), uint32_t(3 * 300 + 2 * 7) | (1u << 23));
    EXPECT_EQ(field->getHeight(16, 16), int16_t(16 * 300 + 16 * 7));

    // The material index sits in both 7-bit fields, masked.
    for (const auto& [index, stored] : {std::pair{5, 5u}, std::pair{300, 44u}, std::pair{0, 0u}})
        EXPECT_EQ(PackHeightFieldSample(-2, index), 0xFFFEu | (stored << 16) | (1u << 23) | (stored << 24)) << index;
    // A material's kit index reaches the samples; a reload keeps the kit object.
    PhysicMaterial* material = static_cast<PhysicMaterial*>(
        Object::CreateObjectByClassID(PhysicMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    material->FinishLoad(0);
    ASSERT_GT(material->GetMaterialIndex(), 0);
    map.SetDefaultPhysicMaterial(material->GetInstanceID());
    EXPECT_EQ(map.GetDefaultMaterialIndex(), material->GetMaterialIndex());
    map.AfterLoad();
    EXPECT_EQ(map.GetHeightField(), field);
    const uint32_t m = uint32_t(material->GetMaterialIndex()) & 0x7Fu;
    EXPECT_EQ(field->getSample(0, 1), uint32_t(7) | (m << 16) | (1u << 23) | (m << 24));
    const int32_t fields = GetPhysicsSDK()->getNbHeightFields();
    DeleteObjectImmediately(data);
    EXPECT_EQ(GetPhysicsSDK()->getNbHeightFields(), fields - 1);
    DeleteObjectImmediately(material);

    // Without a physics module: no field and nothing logged.
    TerrainData* alone = NewTerrain("Alone");
    FillHeights(alone->GetHeightmap(), 0, Vector3f(1, 10, 1), &Flat);
    IPhysics* module = GetIPhysics();
    SetIPhysics(nullptr);
    const size_t logged = messages.size();
    alone->GetHeightmap().AfterLoad();
    EXPECT_EQ(alone->GetHeightmap().GetHeightField(), nullptr);
    SetIPhysics(module);
    EXPECT_EQ(messages.size(), logged);
}
} // namespace

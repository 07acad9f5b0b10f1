// The tile map's build: layer and chunk objects placed by depth and sort order, only changed chunks rebuilt,
// prefabs spawned on their tiles, edit mode drawing meshes only, position and colour queries, and the colliders
// welded so that neighbouring tiles share no inner face or edge. Maps of unusable sizes are refused.
#include <cmath>

#include "Runtime/Physics/PhysicsManager.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/TileMap/TileMapTestSupport.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileColliderBuilder.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMapBuilder.h"

namespace tilemapbuildtests
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimTileColliderBuilder2D;
using Skrimkit::skrimTileColliderBuilder3D;
using Skrimkit::skrimTileFlags;
using Skrimkit::skrimTileMap;
using Skrimkit::skrimTileMapData;
using Skrimkit::skrimTileSortMethod;
using skrimtest::VectorNear;

constexpr int32_t kFlipX = int32_t(skrimTileFlags::FlipX), kFlipY = int32_t(skrimTileFlags::FlipY);

class TileBuildTest : public tilemaptest::TileMapTest
{
public:
    Ref<skrimTileMap> Built(std::initializer_list<float> layerZ = {}, int32_t width = 64, int32_t height = 64)
    {
        data = NewData(layerZ);
        tiles = Tiles(8);
        Ref<skrimTileMap> map = NewMap(data.Get(), tiles.Get(), width, height, 32);
        map->Build();  // makes the layers
        return map;
    }
    static Ref<Skrimkit::skrimTileSpriteChunk> Chunk(skrimTileMap* map, int32_t layer, int32_t cx, int32_t cy)
    {
        return (*map->layers)[layer]->GetChunk(cx, cy);
    }
    static Vector3 LocalPosition(GameObject* object)
    {
        Ref<OrvelEngine::Transform> t = object->get_transform();
        return t->get_localPosition();
    }
    // The chunk's collider indices after welding and duplicate removal, and the welded point count.
    static Ref<Array<int32_t>> Faces(skrimTileMap* map, Skrimkit::skrimTileSpriteChunk* chunk, int32_t& points)
    {
        Ref<skrimTileColliderBuilder3D::Points> v = managed::New<skrimTileColliderBuilder3D::Points>();
        Ref<skrimTileColliderBuilder3D::Indices> t = managed::New<skrimTileColliderBuilder3D::Indices>();
        skrimTileColliderBuilder3D::BuildLocalMeshForChunk(map, chunk, 0, v.Get(), t.Get());
        Ref<Array<int32_t>> indices = t->ToArray();
        Ref<Array<Vector3>> welded = skrimTileColliderBuilder3D::WeldVertices(v->ToArray().Borrow(), indices.Get());
        points = welded->get_Length();
        return skrimTileColliderBuilder3D::RemoveDuplicateFaces(indices.Get());
    }

    Ref<skrimTileMapData> data;
    Ref<skrimSpriteCollectionData> tiles;
};

TEST_F(TileBuildTest, LayerObjectsStepBackByTheirDepthsRunningOrFixed)
{
    for (bool fixedZ : {false, true})
    {
        Ref<skrimTileMap> map = Built({0.1f, 0.1f, 0.2f});
        data->layersFixedZ = fixedZ;
        map->ForceBuild();
        const float expected[2][3] = {{0.0f, -0.1f, -0.3f}, {-0.1f, -0.1f, -0.2f}};
        for (int32_t i = 0; i < 3; ++i)
        {
            Ref<GameObject> layerObject = (*map->layers)[i]->layerObject;
            ASSERT_NE(layerObject, nullptr);
            EXPECT_NEAR(LocalPosition(layerObject.Get()).z, expected[fixedZ][i], 1e-6f) << fixedZ << " layer " << i;
        }
    }
}

TEST_F(TileBuildTest, ChunksLaterInTheSortOrderSitSlightlyBehind)
{
    Ref<skrimTileMap> map = Built();
    data->sortMethod = skrimTileSortMethod::TopLeft;
    for (int32_t cy = 0; cy < 2; ++cy)
        for (int32_t cx = 0; cx < 2; ++cx)
            map->SetTile(cx * 32 + 1, cy * 32 + 1, 0, 0);
    map->Build();
    const float dz[2][2] = {{-0.000002f, -0.000003f}, {0.0f, -0.000001f}};  // [cy][cx]
    for (int32_t cy = 0; cy < 2; ++cy)
        for (int32_t cx = 0; cx < 2; ++cx)
        {
            Ref<GameObject> object = Chunk(map.Get(), 0, cx, cy)->chunkObject;
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(VectorNear(LocalPosition(object.Get()), Vector3(float(cx * 32), float(cy * 32), dz[cy][cx]), 1e-8f));
        }
    const Skrimkit::skrimTileLoopOrder order = Skrimkit::skrimTileMapBuilder::GetLoopOrder(1, 2, 2);
    EXPECT_EQ(order.y0, 1);
    EXPECT_EQ(order.x0, 0);
    Skrimkit::skrimTileMapBuilder::GetLoopOrder(9, 2, 2);
    EXPECT_EQ(log.Count("Unknown tile map sort method 9"), 1u);
}

TEST_F(TileBuildTest, PositionsMapToCellsOnlyInsideTheGrid)
{
    Ref<skrimTileMap> map = Built();
    int32_t x = 7, y = 7;
    EXPECT_FALSE(map->GetTileAtPosition(Vector3(-1.0f, 0.0f, 0.0f), x, y));  // half a tile left of the grid
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(map->GetTileAtPosition(Vector3(2.2f, 3.9f, 0.0f), x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 4);
    map->SetTile(2, 4, 0, 5);
    EXPECT_EQ(map->GetTileIdAtPosition(Vector3(2.2f, 3.9f, 0.0f), 0), 5);
    EXPECT_EQ(map->GetTileIdAtPosition(Vector3(2.2f, 3.9f, 0.0f), 3), -1);
    EXPECT_TRUE(VectorNear(map->GetTilePosition(2, 4), Vector3(1.5f, 3.5f, 0.0f)));
    data->tileType = Skrimkit::skrimTileType::Isometric;
    EXPECT_TRUE(VectorNear(map->GetTilePosition(2, 3), Vector3(2.0f, 2.5f, 0.0f)));
    data->tileSize = Vector3(0.0f, 1.0f, 0.0f);
    float fx = 1, fy = 1;
    EXPECT_FALSE(map->GetTileFracAtPosition(Vector3(1.0f, 1.0f, 0.0f), fx, fy));
    EXPECT_EQ(fx, 0.0f);
}

TEST_F(TileBuildTest, OnlyChangedChunksAreRebuilt)
{
    Ref<skrimTileMap> map = Built({}, 128, 128);
    for (int32_t cy = 0; cy < 4; ++cy)
        for (int32_t cx = 0; cx < 4; ++cx)
            map->SetTile(cx * 32, cy * 32, 0, 1);
    map->Build();
    EXPECT_EQ(map->chunksBuilt, 16);
    map->Build();
    EXPECT_EQ(map->chunksBuilt, 0);
    map->SetTile(70, 100, 0, 2);
    map->Build();
    EXPECT_EQ(map->chunksBuilt, 1);
    map->colorChannel->SetColor(3, 3, Color::get_red());  // inside chunk (0, 0) only
    map->Build();
    EXPECT_EQ(map->chunksBuilt, 1);
    map->ForceBuild();
    EXPECT_EQ(map->chunksBuilt, 16);
}

TEST_F(TileBuildTest, PrefabTilesSpawnNumberedInstancesAndGetNoMeshOrCollider)
{
    Ref<skrimTileMap> map = Built();
    Ref<GameObject> coin = managed::New<GameObject>(skrimtest::Text("Coin").Borrow());
    (*data->tilePrefabs)[5] = coin;
    for (int32_t x : {1, 2, 3})
        map->SetTile(x, 1, 0, 5);
    map->SetTile(40, 1, 0, 1);
    map->Build();
    ASSERT_EQ(map->get_TilePrefabsListCount(), 3);
    for (int32_t k = 0; k < 3; ++k)
    {
        int32_t x = 0, y = 0, layer = -1;
        Ref<GameObject> instance;
        map->GetTilePrefabsListItem(k, x, y, layer, instance);
        EXPECT_EQ(x, k + 1);
        EXPECT_EQ(instance->get_name()->ToUtf8(), "Coin " + std::to_string(k + 1));
        EXPECT_TRUE(VectorNear(LocalPosition(instance.Get()), Vector3(float(k + 1), 1.0f, 0.0f)));
    }
    Ref<Skrimkit::skrimTileSpriteChunk> prefabChunk = Chunk(map.Get(), 0, 0, 0);
    EXPECT_EQ(prefabChunk->mesh->get_vertexCount(), 0);
    EXPECT_EQ(prefabChunk->meshCollider, nullptr);
    EXPECT_EQ(prefabChunk->colliderMesh, nullptr);
    EXPECT_NE(Chunk(map.Get(), 0, 1, 0)->meshCollider, nullptr);

    map->ForceBuild();  // the instances are kept, not made again
    EXPECT_EQ(map->get_TilePrefabsListCount(), 3);
    int32_t x = 0, y = 0, layer = 0;
    Ref<GameObject> again;
    map->GetTilePrefabsListItem(2, x, y, layer, again);
    EXPECT_EQ(again->get_name()->ToUtf8(), "Coin 3");
    Skrimkit::skrimTileMap::DestroyMesh(coin.Get());
}

TEST_F(TileBuildTest, EditModeBuildsMeshesOnlyUntilItEnds)
{
    Ref<skrimTileMap> map = Built();
    map->inEditMode = true;
    map->SetTile(1, 1, 0, 0);
    map->Build();
    Ref<Skrimkit::skrimTileSpriteChunk> chunk = Chunk(map.Get(), 0, 0, 0);
    EXPECT_EQ(chunk->mesh->get_vertexCount(), 4);
    EXPECT_EQ(chunk->meshCollider, nullptr);
    EXPECT_NE(Chunk(map.Get(), 0, 1, 1)->chunkObject, nullptr);  // empty chunks keep objects in edit mode
    map->EndEditMode();
    EXPECT_FALSE(map->get_InEditMode());
    EXPECT_NE(chunk->meshCollider, nullptr);
    EXPECT_EQ(Chunk(map.Get(), 0, 1, 1)->chunkObject, nullptr);
}

TEST_F(TileBuildTest, MirroredTilesReverseTheirIndicesAndTilesPastTheCollectionAreSkipped)
{
    Ref<skrimTileMap> map = Built();
    map->SetTile(0, 0, 0, 0);
    int32_t points = 0;
    Ref<Array<int32_t>> plain = Faces(map.Get(), Chunk(map.Get(), 0, 0, 0).Get(), points);
    struct Case
    {
        int32_t flags;
        bool reversed;
    } const cases[] = {{kFlipX, true}, {kFlipY, true}, {kFlipX | kFlipY, false}};
    for (const Case& c : cases)
    {
        map->SetTileFlags(0, 0, 0, c.flags);
        Ref<skrimTileColliderBuilder3D::Points> v = managed::New<skrimTileColliderBuilder3D::Points>();
        Ref<skrimTileColliderBuilder3D::Indices> t = managed::New<skrimTileColliderBuilder3D::Indices>();
        skrimTileColliderBuilder3D::BuildLocalMeshForChunk(map.Get(), Chunk(map.Get(), 0, 0, 0).Get(), 0, v.Get(), t.Get());
        ASSERT_EQ(t->get_Count(), 24);
        for (int32_t j = 0; j < 24; ++j)
            EXPECT_EQ(t->get_Item(j), Skrimkit::tilecollider::kBoxWalls[c.reversed ? 23 - j : j]) << c.flags << " at " << j;
    }
    map->SetTile(0, 0, 0, 99);  // past the collection's eight sprites
    map->Build();
    EXPECT_EQ(Chunk(map.Get(), 0, 0, 0)->mesh->get_vertexCount(), 0);
    EXPECT_EQ(Chunk(map.Get(), 0, 0, 0)->meshCollider, nullptr);
    EXPECT_EQ(plain->get_Length(), 24);
}

TEST_F(TileBuildTest, NeighbouringBoxesLoseTheFacesAndEdgesTheyShare)
{
    Ref<skrimTileMap> map = Built();
    map->SetTile(0, 0, 0, 0);
    map->SetTile(1, 0, 0, 1);
    int32_t points = 0;
    Ref<Array<int32_t>> faces = Faces(map.Get(), Chunk(map.Get(), 0, 0, 0).Get(), points);
    EXPECT_EQ(points, 12);
    EXPECT_EQ(faces->get_Length(), 36);  // 16 triangles less the shared wall's two on each side

    Ref<skrimTileColliderBuilder2D::Points> v = managed::New<skrimTileColliderBuilder2D::Points>();
    Ref<skrimTileColliderBuilder2D::Indices> e = managed::New<skrimTileColliderBuilder2D::Indices>();
    skrimTileColliderBuilder2D::BuildLocalMeshForChunk(map.Get(), Chunk(map.Get(), 0, 0, 0).Get(), 0, v.Get(), e.Get());
    Ref<Array<int32_t>> edges = e->ToArray();
    Ref<Array<Vector2>> welded = skrimTileColliderBuilder2D::WeldVertices(v->ToArray().Borrow(), edges.Get());
    edges = skrimTileColliderBuilder2D::RemoveDuplicateEdges(edges.Get());
    Ref<skrimTileColliderBuilder2D::Paths> paths = skrimTileColliderBuilder2D::CreateEdges(welded.Get(), edges.Get());
    ASSERT_EQ(paths->get_Count(), 1);
    Ref<Array<Vector2>> path = paths->get_Item(0);
    ASSERT_EQ(path->get_Length(), 5);
    EXPECT_TRUE(VectorNear((*path)[0], (*path)[4]));
    for (int32_t k = 0; k < 4; ++k)
    {
        const Vector2 p = (*path)[k];
        EXPECT_NEAR(std::fabs(p.x - 0.5f), 1.0f, 1e-5f) << k;  // corners at x -0.5 and 1.5 only
        EXPECT_NEAR(std::fabs(p.y), 0.5f, 1e-5f) << k;
    }
}

TEST_F(TileBuildTest, ARayAlongTheSeamOfTwoWallTilesMeetsOnlyOuterFaces)
{
    PhysicsManager* physics = static_cast<PhysicsManager*>(
        Object::CreateObjectByClassID(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    physics->Reset();
    SetGlobalManager(kPhysicsManager, physics);
    physics->FinishLoad(0);
    Ref<skrimTileMap> map = Built();
    map->SetTile(0, 0, 0, 0);
    map->SetTile(1, 0, 0, 0);
    map->Build();
    ASSERT_NE(Chunk(map.Get(), 0, 0, 0)->meshCollider, nullptr);
    // Through both tiles just off the seam's plane, and down the seam itself.
    const Vector3 rays[][2] = {{Vector3(-3.0f, 0.1f, 0.1f), Vector3(1, 0, 0)}, {Vector3(0.5f, 3.0f, 0.1f), Vector3(0, -1, 0)}};
    for (const auto& ray : rays)
    {
        Ref<Array<OrvelEngine::RaycastHit>> hits = OrvelEngine::Physics::RaycastAll(ray[0], ray[1], 10.0f);
        ASSERT_NE(hits, nullptr);
        EXPECT_GE(hits->get_Length(), 1);
        for (int32_t k = 0; k < hits->get_Length(); ++k)
        {
            const Vector3 p = (*hits)[k].get_point();
            EXPECT_TRUE(std::fabs(std::fabs(p.x - 0.5f) - 1.0f) < 1e-3f || std::fabs(std::fabs(p.y) - 0.5f) < 1e-3f)
                << "an inner face at " << p.x << ", " << p.y;
        }
    }
    map->DestroyRenderData();
    SetGlobalManager(kPhysicsManager, nullptr);
    DeleteObjectImmediately(physics);
    PhysicsManager::RecreateEmptyScene();
}

TEST_F(TileBuildTest, SixColliderIndicesAreNeitherWeldedNorDeduplicated)
{
    Ref<skrimTileMap> map = Built();
    Ref<Skrimkit::skrimSpriteInfo> pair = (*tiles->sprites)[2];
    pair->colliderKind = Skrimkit::skrimColliderKind::Mesh;
    pair->colliderVertices = Array<Vector3>::New(4);
    (*pair->colliderVertices)[0] = Vector3(-0.5f, -0.5f, 0);
    (*pair->colliderVertices)[1] = Vector3(0.5f, -0.5f, 0);
    (*pair->colliderVertices)[2] = Vector3(-0.5f, -0.5f, 0);  // coincides with the first
    (*pair->colliderVertices)[3] = Vector3(0.5f, 0.5f, 0);
    pair->colliderIndicesFront = Array<int32_t>::New(6);
    const int32_t twice[6] = {0, 3, 1, 2, 3, 1};
    for (int32_t j = 0; j < 6; ++j)
        (*pair->colliderIndicesFront)[j] = twice[j];
    map->SetTile(0, 0, 0, 2);
    map->Build();
    EXPECT_EQ(Chunk(map.Get(), 0, 0, 0)->colliderMesh->get_vertexCount(), 4);
    map->SetTile(5, 0, 0, 2);
    map->Build();
    EXPECT_EQ(Chunk(map.Get(), 0, 0, 0)->colliderMesh->get_vertexCount(), 6);  // welded once there are twelve
}

TEST_F(TileBuildTest, ColoursInterpolateBetweenTheCornersOfTheCell)
{
    Ref<skrimTileMap> map = Built();
    EXPECT_EQ(map->GetInterpolatedColorAtPosition(Vector3(0, 0, 0)), Color::get_white());
    map->colorChannel->SetColor(0, 0, Color(1, 0, 0, 1));
    map->colorChannel->SetColor(1, 0, Color(0, 0, 1, 1));
    map->colorChannel->SetColor(0, 1, Color(1, 0, 0, 1));
    map->colorChannel->SetColor(1, 1, Color(0, 0, 1, 1));
    const Color middle = map->GetInterpolatedColorAtPosition(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(middle.r, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-5f);
    const Color nearLeft = map->GetInterpolatedColorAtPosition(Vector3(-0.4f, 0.3f, 0.0f));
    EXPECT_NEAR(nearLeft.r, 0.9f, 1e-5f);
    EXPECT_EQ(map->GetInterpolatedColorAtPosition(Vector3(-5.0f, 0.0f, 0.0f)), Color::get_white());  // the clear colour

    map->SetTile(0, 0, 0, 0);
    map->Build();
    EXPECT_EQ(Chunk(map.Get(), 0, 0, 0)->mesh->get_vertexCount(), 4);
}

TEST_F(TileBuildTest, MapsThatCannotBeCutIntoChunksAreRefusedAndChunksPastSixteenBitsSkipped)
{
    data = NewData();
    tiles = Tiles(2);
    Ref<skrimTileMap> zero = NewMap(data.Get(), tiles.Get(), 64, 64, 0);
    zero->ForceBuild();
    EXPECT_EQ(log.Count("cannot be cut into chunks of 0 x 0; it is not built"), 1u);
    EXPECT_EQ(zero->renderData, nullptr);
    EXPECT_EQ(zero->GetTile(1, 1, 0), -1);
    Ref<skrimTileMap> huge = NewMap(data.Get(), tiles.Get(), 1 << 30, 1 << 30, 1);  // would ask for 2^60 chunks
    huge->ForceBuild();
    EXPECT_EQ(log.Count("cannot be cut into chunks of 1 x 1; it is not built"), 1u);
    EXPECT_EQ(huge->layers, nullptr);

    Ref<Skrimkit::skrimSpriteInfo> heavy = (*tiles->sprites)[1];
    heavy->positions = Array<Vector3>::New(40000);
    heavy->uvs = Array<Vector2>::New(40000);
    Ref<skrimTileMap> map = NewMap(data.Get(), tiles.Get(), 64, 64, 32);
    map->Build();
    map->SetTile(0, 0, 0, 1);
    map->SetTile(1, 0, 0, 1);  // 80000 vertices in one chunk
    map->SetTile(40, 0, 0, 0);
    map->Build();
    EXPECT_EQ(log.Count("needs 80000 vertices"), 1u);
    EXPECT_EQ(map->chunksBuilt, 1);
    EXPECT_EQ(Chunk(map.Get(), 0, 1, 0)->mesh->get_vertexCount(), 4);
}
} // namespace tilemapbuildtests

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

namespace
{
std::vector<std::string>* s_NavAssetLog = nullptr;

void RecordNavAssetLog(const std::string& message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                       uint32_t, int32_t)
{
    if (s_NavAssetLog)
        s_NavAssetLog->push_back(message);
}

int QuietNavAssetConsole(int, const char*, va_list) { return 0; }

class NavAssetEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartEngineForTests(); }
    void TearDown() override { StopEngineForTests(); }
};
[[maybe_unused]] testing::Environment* const s_NavAssetEnvironment =
    testing::AddGlobalTestEnvironment(new NavAssetEnvironment);

class NavMeshAssetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_NavAssetLog = &log;
        SetLogPreprocessHook(&RecordNavAssetLog);
        SetConsolePrintHook(&QuietNavAssetConsole);
    }
    void TearDown() override
    {
        for (NavMesh* mesh : meshes)
            DeleteObjectImmediately(mesh);
        SetLogPreprocessHook(nullptr);
        SetConsolePrintHook(nullptr);
        s_NavAssetLog = nullptr;
    }
    NavMesh* meshWith(const std::vector<uint8_t>& bytes)
    {
        NavMesh* mesh =
            static_cast<NavMesh*>(Object::CreateObjectByClassID(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        for (uint8_t b : bytes)
            mesh->meshData().PushBack(b);
        meshes.push_back(mesh);
        return mesh;
    }
    int failures() const
    {
        int n = 0;
        for (const std::string& line : log)
            n += line.find("Creating NavMesh failed") != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> log;
    std::vector<NavMesh*> meshes;
};

NavTileSetParams navParams4()
{
    NavTileSetParams params;
    params.tileWidth = params.tileHeight = 4;
    return params;
}

std::vector<NavTileDescription> flatTile(bool heightMesh)
{
    NavTileDescription tile;
    tile.boundsMax[0] = tile.boundsMax[1] = 4;
    tile.polygons.push_back(addNavRectangle(tile, 0, 0, 4, 4));
    tile.heightMesh = heightMesh;
    return {tile};
}
} // namespace

TEST_F(NavMeshAssetTest, EmptyDataOrNoTilesGiveNoRuntimeSilently)
{
    NavMesh* empty = meshWith({});
    empty->rebuildNavMeshRuntime();
    EXPECT_EQ(empty->runtimeMesh(), nullptr);
    NavMesh* none = meshWith(writeNavTileSet(navSampleFloorParams(), std::vector<NavTileSetEntry>{}));
    none->rebuildNavMeshRuntime();
    EXPECT_EQ(none->runtimeMesh(), nullptr);
    EXPECT_EQ(failures(), 0);
}

TEST_F(NavMeshAssetTest, WrongMagicLogsOnceAndLeavesNoRuntime)
{
    std::vector<uint8_t> bytes = navSampleFloorTileSet();
    bytes[0] ^= 0xFF;
    NavMesh* mesh = meshWith(bytes);
    mesh->rebuildNavMeshRuntime();
    EXPECT_EQ(mesh->runtimeMesh(), nullptr);
    EXPECT_EQ(mesh->runtimeQuery(), nullptr);
    EXPECT_EQ(failures(), 1);
}

TEST_F(NavMeshAssetTest, DegenerateTileSizeIsRefusedWithItsReason)
{
    NavTileSetParams params = navParams4();
    params.tileWidth = 1e-6f;
    NavMesh* mesh = meshWith(writeNavTileSet(params, flatTile(false)));
    mesh->rebuildNavMeshRuntime();
    EXPECT_EQ(mesh->runtimeMesh(), nullptr);
    EXPECT_EQ(failures(), 1);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Creating NavMesh failed: degenerate tile size"), std::string::npos) << log.back();
}

TEST_F(NavMeshAssetTest, HeightQueryOnlyWithTheFlagOrHeightmaps)
{
    NavMesh* flagged = meshWith(writeNavTileSet(navParams4(), flatTile(true)));
    flagged->rebuildNavMeshRuntime();
    ASSERT_NE(flagged->runtimeQuery(), nullptr);
    EXPECT_NE(flagged->heightQuery(), nullptr);
    EXPECT_EQ(flagged->runtimeQuery()->heightQuery(), flagged->heightQuery());
    NavMesh* plain = meshWith(writeNavTileSet(navParams4(), flatTile(false)));
    plain->rebuildNavMeshRuntime();
    ASSERT_NE(plain->runtimeQuery(), nullptr);
    EXPECT_EQ(plain->heightQuery(), nullptr);
    NavMesh* terrains = meshWith(writeNavTileSet(navParams4(), flatTile(false)));
    terrains->heightmaps().push_back(HeightmapData{});
    terrains->rebuildNavMeshRuntime();
    EXPECT_NE(terrains->heightQuery(), nullptr);
}

TEST_F(NavMeshAssetTest, StackedHeightMeshTrianglesGiveTheNearerHeight)
{
    std::vector<NavTileDescription> tiles = flatTile(true);
    tiles[0].walkableClimb = 0.4f; // probe offset 0.42
    for (float y : {0.0f, 2.0f})
        tiles[0].polygons[0].heightTriangles.push_back({-1, y, -1, -1, y, 9, 9, y, -1});
    NavMesh* mesh = meshWith(writeNavTileSet(navParams4(), tiles));
    mesh->rebuildNavMeshRuntime();
    ASSERT_NE(mesh->heightQuery(), nullptr);
    const dtMeshTile* tile = mesh->runtimeMesh()->tileAtSlot(0);
    float h = 0;
    const float low[3] = {1, 0.5f, 1}, high[3] = {1, 1.5f, 1};
    EXPECT_EQ(mesh->heightQuery()->getHeight(tile, &tile->polys[0], low, &h), 0x40000000u);
    EXPECT_FLOAT_EQ(h, 0.0f);
    EXPECT_EQ(mesh->heightQuery()->getHeight(tile, &tile->polys[0], high, &h), 0x40000000u);
    EXPECT_FLOAT_EQ(h, 2.0f);
    const float outside[3] = {50, 3, 50};
    EXPECT_EQ(mesh->heightQuery()->getHeight(tile, &tile->polys[0], outside, &h), 0x80000000u);
    EXPECT_FLOAT_EQ(h, 3.0f);
}

// Carving whole tiles of the sample floor and small strips: the carved tile passes the tile checks, paths go
// round the hole and across the tile borders, baked detail and off-mesh connections survive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Navigation/TileMesh/CarveTile.h"
#include "Tests/Runtime/Navigation/TileMesh/NavMeshTestSupport.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

namespace
{
// An axis-aligned box obstacle centred at (x, y, z) with half extents (hx, hy, hz), unit axes.
CarveObstacleShape BoxObstacle(float x, float y, float z, float hx, float hy, float hz)
{
    CarveObstacleShape shape = {};
    shape.matrix[0] = shape.matrix[5] = shape.matrix[10] = shape.matrix[15] = 1;
    shape.matrix[12] = x;
    shape.matrix[13] = y;
    shape.matrix[14] = z;
    shape.halfExtents[0] = hx;
    shape.halfExtents[1] = hy;
    shape.halfExtents[2] = hz;
    const float c[3] = {x, y, z}, e[3] = {hx, hy, hz};
    for (int k = 0; k < 3; ++k)
    {
        shape.bmin[k] = c[k] - e[k];
        shape.bmax[k] = c[k] + e[k];
    }
    return shape;
}

int SlotAt(const dtNavMesh& mesh, int x, int y)
{
    for (int slot = 0; slot < mesh.slotCount(); ++slot)
        if (const dtMeshHeader* h = mesh.tileAtSlot(slot)->header; h && h->x == x && h->y == y)
            return slot;
    return -1;
}

std::vector<float> StraightPath(const dtNavMesh& mesh, const float* from, const float* to)
{
    NavQueryPtr query(createNavMeshQuery(&mesh, 2048));
    const dtQueryFilter filter = navAllFilter();
    const float ext[3] = {1, 2, 1};
    dtPolygonRef startRef = 0, endRef = 0;
    float s[3], e[3];
    query->findNearestPoly(from, ext, &filter, &startRef, s);
    query->findNearestPoly(to, ext, &filter, &endRef, e);
    if (!startRef || !endRef)
        return {};
    query->beginPathSearch(startRef, endRef, s, e, &filter);
    query->continuePathSearch(10000, nullptr);
    dtPolygonRef path[64];
    int n = 0;
    query->endPathSearch(path, &n, 64);
    float corners[64 * 3];
    uint8_t flags[64];
    int count = 0;
    query->buildStraightPath(s, e, path, n, corners, flags, nullptr, &count, 64);
    return std::vector<float>(corners, corners + count * 3);
}

const dtMeshTile& TileAt(const dtNavMesh& mesh, int slot) { return *mesh.tileAtSlot(slot); }
} // namespace

TEST(ObstacleCarving, TheGateCutsAHoleThatPathsGoRoundAndTheBorderStillLinks)
{
    const std::vector<uint8_t> set = navSampleFloorTileSet();
    NavMeshPtr mesh = loadNavSet(set);
    ASSERT_TRUE(mesh);
    const int slot = SlotAt(*mesh, 1, 0);
    ASSERT_GE(slot, 0);
    const CarveObstacleShape gate = BoxObstacle(19, 1, 1.75f, 0.25f, 1, 1.75f);
    const CarveTileOutcome outcome = CarveTile(*mesh, slot, &gate, 1);
    ASSERT_EQ(outcome.result, CarveTileResult::Carved);
    const dtMeshTile& tile = TileAt(*mesh, slot);
    EXPECT_TRUE(navTileDataIsSound(tile.data, tile.dataSize));
    EXPECT_EQ(tile.header->bvNodeCount, 0);
    EXPECT_GT(tile.header->polyCount, 1);
    // Round the hole (the gate grown by the agent radius 0.5): every corner outside it.
    const float west[3] = {15, 0, 1.8f}, east[3] = {23, 0, 1.8f};
    const std::vector<float> round = StraightPath(*mesh, west, east);
    ASSERT_GE(round.size(), 9u);
    EXPECT_NEAR(round[round.size() - 3], 23, 1e-3);
    for (size_t i = 0; i < round.size(); i += 3)
        EXPECT_FALSE(round[i] > 18.26f && round[i] < 19.74f && round[i + 2] < 3.99f) << round[i] << ", " << round[i + 2];
    // Across the west border of the carved tile in a straight line: its border edges link to the next tile.
    const float a[3] = {10, 0, 1}, b[3] = {14, 0, 1};
    const std::vector<float> across = StraightPath(*mesh, a, b);
    ASSERT_EQ(across.size(), 6u);
    EXPECT_NEAR(across[3], 14, 1e-3);
}

TEST(ObstacleCarving, UncutPolygonsKeepTheirDetailAndCarvedPiecesGetAFan)
{
    NavTileDescription strip = navStripTile(4);
    strip.walkableRadius = 0.05f;
    const std::vector<uint8_t> set = writeNavTileSet(navParams(4, 1, 1, 64), std::vector<NavTileDescription>{strip});
    NavMeshPtr mesh = loadNavSet(set);
    ASSERT_TRUE(mesh);
    std::vector<dtDetailTri> baked(TileAt(*mesh, 0).detailTris,
                                   TileAt(*mesh, 0).detailTris + TileAt(*mesh, 0).detailMeshes[0].triCount);
    // A post in the middle of square 3 (grown by the strip's agent radius it stays inside the square).
    const CarveObstacleShape post = BoxObstacle(3.5f, 0.5f, 0.5f, 0.05f, 0.5f, 0.05f);
    ASSERT_EQ(CarveTile(*mesh, 0, &post, 1).result, CarveTileResult::Carved);
    const dtMeshTile& tile = TileAt(*mesh, 0);
    ASSERT_TRUE(navTileDataIsSound(tile.data, tile.dataSize));
    // Squares 0..2 come first, uncut, with their baked detail.
    for (int i = 0; i < 3; ++i)
    {
        const dtPolyDetail& detail = tile.detailMeshes[i];
        ASSERT_EQ(detail.triCount, baked.size());
        EXPECT_EQ(std::memcmp(&tile.detailTris[detail.triBase], baked.data(), baked.size() * sizeof(dtDetailTri)), 0);
    }
    for (int i = 3; i < tile.header->polyCount; ++i)
    {
        const dtPolyDetail& detail = tile.detailMeshes[i];
        EXPECT_EQ(detail.triCount, tile.polys[i].vertCount - 2);
        EXPECT_EQ(detail.vertCount, 0);
        EXPECT_EQ(tile.detailTris[detail.triBase].edgeFlags & 1, 1);
    }
}

TEST(ObstacleCarving, OffMeshConnectionsStayWithTheirEndVertices)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    const int slot = SlotAt(*mesh, 1, 1);
    ASSERT_GE(slot, 0);
    const int connections = TileAt(*mesh, slot).header->offMeshConCount;
    ASSERT_GT(connections, 0);
    const dtOffMeshConnection before = TileAt(*mesh, slot).offMeshCons[0];
    const dtMeshTile& baked = TileAt(*mesh, slot);
    float ends[6];
    std::memcpy(ends, &baked.verts[baked.polys[before.poly].verts[0] * 3], 12);
    std::memcpy(ends + 3, &baked.verts[baked.polys[before.poly].verts[1] * 3], 12);
    const CarveObstacleShape block = BoxObstacle(14, 1, 7.5f, 0.5f, 1, 0.5f);
    ASSERT_EQ(CarveTile(*mesh, slot, &block, 1).result, CarveTileResult::Carved);
    const dtMeshTile& tile = TileAt(*mesh, slot);
    ASSERT_TRUE(navTileDataIsSound(tile.data, tile.dataSize));
    ASSERT_EQ(tile.header->offMeshConCount, connections);
    const dtOffMeshConnection& after = tile.offMeshCons[0];
    EXPECT_EQ(after.poly, tile.header->offMeshBase);
    EXPECT_EQ(std::memcmp(after.pos, before.pos, sizeof before.pos), 0);
    const dtPoly& link = tile.polys[after.poly];
    // The ends are the baked ones; linking lays them onto the carved ground, which the weld grid moves a little.
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(tile.verts[link.verts[k / 3] * 3 + k % 3], ends[k], 1e-3f) << k;
}

TEST(ObstacleCarving, TooManyPiecesKeepTheBakedTileAndTouchingBoxesDoNotMeet)
{
    // Four squares and room for four polygons: a corner touch keeps four pieces, a notch needs more.
    const std::vector<uint8_t> set = writeNavTileSet(navParams(4, 1, 1, 4), std::vector<NavTileDescription>{navStripTile(4)});
    NavMeshPtr mesh = loadNavSet(set);
    ASSERT_TRUE(mesh);
    const CarveObstacleShape notch = BoxObstacle(1.5f, 0.5f, -0.3f, 0.05f, 0.5f, 0.05f);
    const CarveTileOutcome tooMany = CarveTile(*mesh, 0, &notch, 1);
    EXPECT_EQ(tooMany.result, CarveTileResult::TooManyPieces);
    EXPECT_GT(tooMany.pieceCount, tooMany.maxPieces);
    EXPECT_EQ(TileAt(*mesh, 0).header->polyCount, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TileAt(*mesh, 0).polys[i].vertCount, 4);

    // A box whose grown corner only touches the first square's corner: its fan merges back, four pieces fit.
    const CarveObstacleShape corner = BoxObstacle(-0.6f, 0.5f, -0.6f, 0.1f, 0.5f, 0.1f);
    const CarveTileOutcome exactly = CarveTile(*mesh, 0, &corner, 1);
    EXPECT_EQ(exactly.result, CarveTileResult::Carved);
    EXPECT_EQ(exactly.pieceCount, exactly.maxPieces);

    const float amin[3] = {0, 0, 0}, amax[3] = {1, 1, 1}, face[3] = {1, 0, 0}, faceMax[3] = {2, 1, 1};
    const float inside[3] = {0.99f, 0, 0};
    EXPECT_FALSE(CarveBoxesOverlap(amin, amax, face, faceMax));
    EXPECT_TRUE(CarveBoxesOverlap(amin, amax, inside, faceMax));
}

TEST(ObstacleCarving, RandomObstaclesOverEveryTileLeaveSoundRoutableTiles)
{
    const std::vector<uint8_t> set = navSampleFloorTileSet();
    NavMeshPtr mesh = loadNavSet(set);
    ASSERT_TRUE(mesh);
    uint32_t state = 0x2545F491u;
    const auto next = [&state](float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * float(state >> 8) / float(1 << 24);
    };
    int carved = 0;
    for (int round = 0; round < 60; ++round)
    {
        const int slot = round % 4;
        ASSERT_FALSE(dtStatusFailed(mesh->reloadTileFromSet(set.data(), int64_t(set.size()), slot)));
        const dtMeshHeader& h = *mesh->tileAtSlot(slot)->header;
        CarveObstacleShape shapes[3];
        const int count = 1 + round % 3;
        for (int i = 0; i < count; ++i)
        {
            // A box turned about y by a random angle, somewhere over the tile.
            const float angle = next(0, 3.14159f), c = std::cos(angle), s = std::sin(angle);
            const float x = next(h.bmin[0], h.bmax[0]), z = next(h.bmin[2], h.bmax[2]);
            CarveObstacleShape& shape = shapes[i];
            shape = BoxObstacle(x, 1, z, next(0.1f, 2), 1, next(0.1f, 2));
            shape.matrix[0] = c;
            shape.matrix[2] = -s;
            shape.matrix[8] = s;
            shape.matrix[10] = c;
            const float ex = std::fabs(c) * shape.halfExtents[0] + std::fabs(s) * shape.halfExtents[2];
            const float ez = std::fabs(s) * shape.halfExtents[0] + std::fabs(c) * shape.halfExtents[2];
            shape.bmin[0] = x - ex;
            shape.bmax[0] = x + ex;
            shape.bmin[2] = z - ez;
            shape.bmax[2] = z + ez;
        }
        const CarveTileOutcome outcome = CarveTile(*mesh, slot, shapes, count);
        ASSERT_NE(outcome.result, CarveTileResult::AddFailed) << round;
        const dtMeshTile& tile = TileAt(*mesh, slot);
        ASSERT_TRUE(tile.header) << round;
        EXPECT_TRUE(navTileDataIsSound(tile.data, tile.dataSize)) << round;
        carved += outcome.result == CarveTileResult::Carved;
        // Every piece is convex and wound the tiles' way.
        for (int p = 0; p < tile.header->polyCount - tile.header->offMeshConCount; ++p)
        {
            const dtPoly& poly = tile.polys[p];
            for (int k = 0; k < poly.vertCount; ++k)
            {
                const float* a = &tile.verts[poly.verts[k] * 3];
                const float* b = &tile.verts[poly.verts[(k + 1) % poly.vertCount] * 3];
                const float* d = &tile.verts[poly.verts[(k + 2) % poly.vertCount] * 3];
                EXPECT_GT((d[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (d[2] - a[2]), 0) << round << " " << p;
            }
        }
    }
    EXPECT_GT(carved, 30);
}

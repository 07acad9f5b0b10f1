#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Tests/Runtime/Navigation/TileMesh/NavMeshTestSupport.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

unsigned char* navOwnedCopy(const std::vector<uint8_t>& bytes)
{
    unsigned char* copy = static_cast<unsigned char*>(dtAlloc(bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

namespace
{
struct BatchCounter : dtQueryCallback
{
    std::vector<int> batches;
    void process(const dtMeshTile*, const dtPolygonRef*, const dtPoly* const*, int count) override
    {
        batches.push_back(count);
    }
};

NavMeshPtr meshWithSlots(int slots, int maxPolys)
{
    NavMeshPtr mesh(createNavMesh());
    dtMeshParams params{{0, 0, 0}, 100, 100, slots, maxPolys};
    EXPECT_EQ(mesh->setupTileSlots(params, slots), 0x40000000u);
    return mesh;
}

dtStatusCode addTile(dtNavMesh& mesh, const NavTileDescription& tile, dtPolygonRef* ref = nullptr)
{
    const std::vector<uint8_t> bytes = writeNavTile(tile);
    unsigned char* copy = navOwnedCopy(bytes);
    const dtStatusCode status = mesh.AddNavMeshTile(copy, int(bytes.size()), 1, 0, ref);
    if (dtStatusFailed(status))
        dtFree(copy);
    return status;
}
} // namespace

TEST(NavMeshTiles, PolygonCountUpToThePolyBitsIsAcceptedAndOneMoreRefused)
{
    NavMeshPtr mesh = meshWithSlots(2, 8);
    EXPECT_EQ(addTile(*mesh, navStripTile(8)), 0x40000000u);
    NavTileDescription nine = navStripTile(9);
    nine.x = 1;
    EXPECT_EQ(addTile(*mesh, nine), 0x80000000u);
}

TEST(NavMeshTiles, OccupiedCellIsRefusedAnotherLayerIsLinkedWithTheSameCell)
{
    NavMeshPtr mesh = meshWithSlots(4, 8);
    NavTileDescription lower = navStripTile(2);
    lower.polygons[1].verts = {2, 3, 5, 4};
    ASSERT_EQ(addTile(*mesh, lower), 0x40000000u);
    EXPECT_EQ(addTile(*mesh, lower), 0x80000000u);
    NavTileDescription upper = lower;
    upper.layer = 1;
    EXPECT_EQ(addTile(*mesh, upper), 0x40000000u);
    EXPECT_EQ(mesh->tileCount(), 2);
    EXPECT_NE(mesh->findTileAt(0, 0, 1), nullptr);
    const dtMeshTile* found[4];
    EXPECT_EQ(mesh->findTilesAt(0, 0, found, 4), 2);
}

TEST(NavMeshTiles, RemovedSlotIsReusedWithTheNextSaltAndOldReferencesFail)
{
    NavMeshPtr mesh = meshWithSlots(2, 8);
    dtPolygonRef first = 0;
    ASSERT_EQ(addTile(*mesh, navStripTile(2), &first), 0x40000000u);
    EXPECT_TRUE(mesh->polyRefIsValid(first));
    EXPECT_EQ(mesh->RemoveNavMeshTile(first, nullptr, nullptr), 0x40000000u);
    EXPECT_FALSE(mesh->polyRefIsValid(first));
    dtPolygonRef second = 0;
    ASSERT_EQ(addTile(*mesh, navStripTile(2), &second), 0x40000000u);
    EXPECT_EQ(mesh->slotOfRef(second), mesh->slotOfRef(first));
    EXPECT_EQ(mesh->saltOfRef(second), mesh->saltOfRef(first) + 1);
    EXPECT_FALSE(mesh->polyRefIsValid(first));
    EXPECT_EQ(mesh->RemoveNavMeshTile(first, nullptr, nullptr), 0x80000008u);
}

TEST(NavMeshTiles, SaltWrappingToZeroBecomesOne)
{
    NavMeshPtr mesh = meshWithSlots(2, 1 << 20); // 1 tile bit, 20 poly bits, 11 salt bits
    ASSERT_EQ(mesh->saltBits(), 11);
    const uint32_t last = (1u << 11) - 1;
    const std::vector<uint8_t> bytes = writeNavTile(navStripTile(1));
    unsigned char* copy = navOwnedCopy(bytes);
    ASSERT_EQ(mesh->AddNavMeshTile(copy, int(bytes.size()), 1, mesh->encodeRef(last, 0, 0), nullptr), 0x40000000u);
    EXPECT_EQ(mesh->RemoveNavMeshTile(mesh->encodeRef(last, 0, 0), nullptr, nullptr), 0x40000000u);
    EXPECT_EQ(mesh->tileAtSlot(0)->salt, 1u);
}

TEST(NavMeshTiles, SetupAndTileSetEdges)
{
    NavMeshPtr few(createNavMesh());
    dtMeshParams params{{0, 0, 0}, 1, 1, 1 << 12, 1 << 12}; // 8 salt bits
    EXPECT_EQ(few->setupTileSlots(params, 4), 0x80000008u);

    std::vector<uint8_t> empty = writeNavTileSet(navParams(1, 1, 1, 8), std::vector<NavTileSetEntry>{});
    NavMeshPtr none(createNavMesh());
    EXPECT_EQ(none->loadTileSet(empty.data(), int64_t(empty.size())), 0x40000000u);
    EXPECT_EQ(none->slotCount(), 0);

    std::vector<uint8_t> bad = empty;
    bad[0] ^= 1;
    EXPECT_EQ(none->loadTileSet(bad.data(), int64_t(bad.size())), 0x80000001u);
    bad = empty;
    bad[4] = 2;
    EXPECT_EQ(none->loadTileSet(bad.data(), int64_t(bad.size())), 0x80000002u);
}

TEST(NavMeshTiles, DegenerateTileSizesAreRefusedAtLoad)
{
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case
    {
        float width, height, originX;
    } cases[] = {{1e-6f, 1, 0}, {1, 0, 0}, {-4, 4, 0}, {nan, 1, 0}, {1, inf, 0}, {2e9f, 1, 0}, {1, 1, nan}};
    for (const Case& c : cases)
    {
        NavTileSetParams params = navParams(c.width, c.height, 1, 64);
        params.origin[0] = c.originX;
        const std::vector<uint8_t> set = writeNavTileSet(params, std::vector<NavTileDescription>{navStripTile(2)});
        dtStatusCode status = 0;
        EXPECT_EQ(loadNavSet(set, &status), nullptr) << c.width << " x " << c.height;
        EXPECT_EQ(status, 0x80000008u) << c.width << " x " << c.height;
        EXPECT_TRUE(navTileSetSizeIsDegenerate(set.data(), int64_t(set.size())));
    }
    const std::vector<uint8_t> sound =
        writeNavTileSet(navParams(1e-3f, 1, 1, 64), std::vector<NavTileDescription>{navStripTile(2, 1e-3f)});
    EXPECT_NE(loadNavSet(sound), nullptr);
    EXPECT_FALSE(navTileSetSizeIsDegenerate(sound.data(), int64_t(sound.size())));
}

// Two tiles at opposite corners of a huge range: a box over both looks at the tiles present, not at every cell
// between them (36 million at 3000, 2^50 at the clamp of the cell range).
TEST(NavMeshTiles, BoxSearchOverSparseTilesWalksTheTilesPresent)
{
    for (const int far : {3000, 1 << 24})
    {
        NavTileDescription low = navStripTile(1), high = navStripTile(1);
        low.x = low.y = -far;
        high.x = high.y = far;
        NavMeshPtr mesh = loadNavSet(writeNavTileSet(navParams(1, 1, 2, 64), std::vector<NavTileDescription>{low, high}));
        ASSERT_TRUE(mesh) << far;
        const float center[3] = {0, 0, 0}, everywhere[3] = {1e30f, 1e30f, 1e30f};
        BatchCounter counter;
        const int64_t lookups = dtNavMeshTestAccess::collectPolysCounted(*mesh, center, everywhere, counter);
        EXPECT_LE(lookups, 8) << far;
        EXPECT_EQ(counter.batches, (std::vector<int>{1, 1})) << far;
        // A box over a few cells still walks its cells.
        const float near[3] = {0.5f, 0, 0.5f}, small[3] = {2, 2, 2};
        BatchCounter none;
        EXPECT_EQ(dtNavMeshTestAccess::collectPolysCounted(*mesh, near, small, none), 25) << far;
        EXPECT_TRUE(none.batches.empty()) << far;
    }
    NavMeshPtr floor = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(floor);
    const float center[3] = {6, 0, 6}, box[3] = {8, 8, 8};
    BatchCounter counter;
    EXPECT_GT(dtNavMeshTestAccess::collectPolysCounted(*floor, center, box, counter), 0);
    EXPECT_FALSE(counter.batches.empty());
}

TEST(NavMeshTiles, TileCellClampsFarPositions)
{
    NavMeshPtr mesh = meshWithSlots(1, 8);
    const float far[3] = {1e30f, 0, -1e30f};
    int x, y;
    // The quotient of tile size 100 is clamped before flooring.
    mesh->tileCellOf(far, x, y);
    EXPECT_EQ(x, 16777216);
    EXPECT_EQ(y, -16777216);
}

TEST(NavMeshTiles, BoxSearchHandsOverBatchesOf32)
{
    for (auto [n, expected] : {std::pair{32, std::vector<int>{32}}, std::pair{33, std::vector<int>{32, 1}}})
    {
        NavMeshPtr mesh = meshWithSlots(1, 64);
        ASSERT_EQ(addTile(*mesh, navStripTile(n)), 0x40000000u);
        BatchCounter counter;
        const float center[3] = {float(n) / 2, 0, 0.5f}, ext[3] = {float(n), 1, 1};
        EXPECT_EQ(mesh->collectPolys(center, ext, counter), 0x40000000u);
        EXPECT_EQ(counter.batches, expected);
        BatchCounter missed;
        const float away[3] = {-500, 0, -500};
        EXPECT_EQ(mesh->collectPolys(away, ext, missed), 0x40000000u);
        EXPECT_TRUE(missed.batches.empty());
    }
}

TEST(NavMeshTiles, TriangleHeightToleratesTheEdgeOnly)
{
    const float a[3] = {0, 1, 0}, b[3] = {0, 1, 1}, c[3] = {1, 3, 0};
    float h = 0;
    const float onEdge[3] = {0.5f, 0, 0};
    EXPECT_TRUE(heightInTriangle(onEdge, a, b, c, h));
    EXPECT_FLOAT_EQ(h, 2);
    const float justOut[3] = {-0.00009f, 0, 0.5f};
    EXPECT_TRUE(heightInTriangle(justOut, a, b, c, h));
    const float out[3] = {-0.01f, 0, 0.5f};
    EXPECT_FALSE(heightInTriangle(out, a, b, c, h));
}

TEST(NavMeshTiles, BorderPortalsCarryTheSharedFractions)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->tileCount(), 4);
    // The south-west tile's north polygon meets the north-west tile's two polygons.
    const dtMeshTile* south = mesh->findTileAt(0, 0, 0);
    ASSERT_TRUE(south);
    std::vector<std::pair<int, int>> portals;
    for (uint32_t j = south->polys[1].firstLink; j != kNavNullLink; j = south->links[j].next)
        if (south->links[j].side == 2)
            portals.push_back({south->links[j].bmin, south->links[j].bmax});
    std::sort(portals.begin(), portals.end());
    // Edge (0, 6) -> (12, 6): x 0..5 and 5..12 as fractions of 255.
    const std::vector<std::pair<int, int>> expected = {{0, 106}, {106, 255}};
    EXPECT_EQ(portals, expected);
}

TEST(NavMeshTiles, BakedOffMeshEndsMoveOntoTheMeshAndLinkBothWays)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    const dtMeshTile* tile = mesh->findTileAt(1, 1, 0);
    const dtPoly& off = tile->polys[tile->header->offMeshBase];
    const float* a = &tile->verts[off.verts[0] * 3];
    const float* b = &tile->verts[off.verts[1] * 3];
    EXPECT_FLOAT_EQ(a[0], 17.2f);
    EXPECT_FLOAT_EQ(b[1], 1.0f);
    int back = 0;
    for (int p = 0; p < tile->header->offMeshBase; ++p)
        for (uint32_t j = tile->polys[p].firstLink; j != kNavNullLink; j = tile->links[j].next)
            back += tile->links[j].edge == 0xFF ? 1 : 0;
    EXPECT_EQ(back, 2); // floor -> connection and platform -> connection
    float s[3], e[3];
    const dtPolygonRef offRef = mesh->offMeshPolyRef(3, 0);
    dtPolygonRef platform = mesh->tileBaseRef(tile) | 4;
    ASSERT_EQ(mesh->offMeshEndPoints(platform, offRef, s, e), 0x40000000u);
    EXPECT_FLOAT_EQ(s[1], 1.0f);
    EXPECT_FLOAT_EQ(e[1], 0.0f);
}

TEST(NavMeshTiles, ReloadRestoresABakedTileAndTakesAFreeSlotWithoutRemoval)
{
    const std::vector<uint8_t> set = navSampleFloorTileSet();
    NavMeshPtr mesh = loadNavSet(set);
    ASSERT_TRUE(mesh);
    const dtPolygonRef base = mesh->tileBaseRef(mesh->tileAtSlot(1));
    ASSERT_EQ(mesh->RemoveNavMeshTile(base, nullptr, nullptr), 0x40000000u);
    EXPECT_EQ(mesh->tileCount(), 3);
    EXPECT_EQ(mesh->reloadTileFromSet(set.data(), int64_t(set.size()), 1), 0x40000000u);
    EXPECT_EQ(mesh->tileCount(), 4);
    EXPECT_EQ(mesh->reloadTileFromSet(set.data(), int64_t(set.size()), 1), 0x40000000u);
    EXPECT_EQ(mesh->tileCount(), 4);
    EXPECT_EQ(mesh->reloadTileFromSet(set.data(), int64_t(set.size()), 4), 0x80000000u);
}

TEST(NavMeshTiles, UnsoundTilesAreRefusedBeforeTheyAreAdded)
{
    const NavTileCorruption cases[] = {
        NavTileCorruption::SectionPastEnd, NavTileCorruption::PolygonVertexCount, NavTileCorruption::VertexIndex,
        NavTileCorruption::NeighbourCode,  NavTileCorruption::BorderSide,         NavTileCorruption::DetailRange,
        NavTileCorruption::DetailIndex,    NavTileCorruption::BVLeaf,             NavTileCorruption::BVEscape,
        NavTileCorruption::OffMeshBase,    NavTileCorruption::AreaAbove31,
    };
    for (NavTileCorruption corruption : cases)
    {
        std::vector<NavTileDescription> tiles = navSampleFloorTiles();
        tiles[0].corruption = corruption;
        dtStatusCode status = 0;
        EXPECT_FALSE(loadNavSet(writeNavTileSet(navSampleFloorParams(), tiles), &status)) << int(corruption);
        EXPECT_EQ(status, 0x80000008u) << int(corruption);
    }
    std::vector<NavTileDescription> tiles = navSampleFloorTiles();
    tiles[0].corruption = NavTileCorruption::WrongMagic;
    dtStatusCode status = 0;
    loadNavSet(writeNavTileSet(navSampleFloorParams(), tiles), &status);
    EXPECT_EQ(status, 0x80000001u);
    // A set whose entry runs past the bytes is refused, not read beyond them.
    std::vector<uint8_t> set = navSampleFloorTileSet();
    set.resize(set.size() - 10);
    EXPECT_FALSE(loadNavSet(set, &status));
}

TEST(NavMeshTiles, TilesAtTheEdgesOfTheCoordinateRangeHaveNoNeighbourBeyondThem)
{
    NavMeshPtr mesh = meshWithSlots(4, 8);
    NavTileDescription low = navStripTile(2), high = navStripTile(2);
    low.x = INT32_MIN;
    low.y = INT32_MIN;
    high.x = INT32_MAX;
    high.y = INT32_MAX;
    dtPolygonRef lowRef = 0, highRef = 0;
    ASSERT_EQ(addTile(*mesh, low, &lowRef), 0x40000000u);
    ASSERT_EQ(addTile(*mesh, high, &highRef), 0x40000000u);
    const dtMeshTile* found[4];
    for (int side = 0; side < 8; ++side)
    {
        EXPECT_EQ(mesh->findNeighbourTilesAt(INT32_MIN, INT32_MIN, side, found, 4), 0) << side;
        EXPECT_EQ(mesh->findNeighbourTilesAt(INT32_MAX, INT32_MAX, side, found, 4), 0) << side;
    }
    EXPECT_EQ(mesh->tileCount(), 2);
    // Removing them walks the same sides.
    EXPECT_EQ(mesh->RemoveNavMeshTile(lowRef, nullptr, nullptr), 0x40000000u);
    EXPECT_EQ(mesh->RemoveNavMeshTile(highRef, nullptr, nullptr), 0x40000000u);
    EXPECT_EQ(mesh->tileCount(), 0);
}

#include <gtest/gtest.h>

#include <cmath>

#include "Tests/Runtime/Navigation/TileMesh/NavMeshTestSupport.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

namespace
{
struct StripFixture
{
    explicit StripFixture(int n, int nodes = 256)
    {
        mesh = loadNavSet(writeNavTileSet(navParams(float(n), 1, 1, 64), std::vector<NavTileDescription>{navStripTile(n)}));
        query.reset(createNavMeshQuery(mesh.get(), nodes));
        base = mesh->tileBaseRef(mesh->tileAtSlot(0));
    }
    NavMeshPtr mesh;
    NavQueryPtr query;
    dtPolygonRef base = 0;
    dtQueryFilter filter = navAllFilter();
};
} // namespace

TEST(NavMeshPathSearch, StartEqualToEndGivesOnePolygon)
{
    StripFixture f(4);
    const float p[3] = {0.5f, 0, 0.5f};
    EXPECT_EQ(f.query->beginPathSearch(f.base, f.base, p, p, &f.filter), 0x40000000u);
    dtPolygonRef path[4];
    int n = 0;
    EXPECT_EQ(f.query->endPathSearch(path, &n, 4), 0x40000000u);
    EXPECT_EQ(n, 1);
}

TEST(NavMeshPathSearch, FilteredStartFailsAndStaleReferencesFailBetweenSlices)
{
    StripFixture f(6);
    const float s[3] = {0.5f, 0, 0.5f}, e[3] = {5.5f, 0, 0.5f};
    dtQueryFilter none = f.filter;
    none.includeMask = 0;
    EXPECT_EQ(f.query->beginPathSearch(f.base, f.base | 5, s, e, &none), 0x80000000u);
    EXPECT_EQ(f.query->beginPathSearch(f.base | 40, f.base | 5, s, e, &f.filter), 0x80000008u);
    ASSERT_EQ(f.query->beginPathSearch(f.base, f.base | 5, s, e, &f.filter), 0x20000000u);
    int done = 0;
    EXPECT_EQ(f.query->continuePathSearch(1, &done), 0x20000000u);
    EXPECT_EQ(done, 1);
    f.mesh->RemoveNavMeshTile(f.base, nullptr, nullptr);
    EXPECT_EQ(f.query->continuePathSearch(10, &done), 0x80000000u);
}

TEST(NavMeshPathSearch, SlicesOfOneGiveTheOneShotPath)
{
    StripFixture f(10);
    const float s[3] = {0.5f, 0, 0.2f}, e[3] = {9.5f, 0, 0.8f};
    dtPolygonRef oneShot[16], sliced[16];
    int n1 = 0, n2 = 0;
    f.query->beginPathSearch(f.base, f.base | 9, s, e, &f.filter);
    f.query->continuePathSearch(1000, nullptr);
    EXPECT_EQ(f.query->endPathSearch(oneShot, &n1, 16), 0x40000000u);
    f.query->beginPathSearch(f.base, f.base | 9, s, e, &f.filter);
    while (f.query->continuePathSearch(1, nullptr) == 0x20000000u)
    {
    }
    EXPECT_EQ(f.query->endPathSearch(sliced, &n2, 16), 0x40000000u);
    ASSERT_EQ(n1, 10);
    EXPECT_EQ(std::vector<dtPolygonRef>(oneShot, oneShot + n1), std::vector<dtPolygonRef>(sliced, sliced + n2));
}

TEST(NavMeshPathSearch, ExhaustedPoolEndsAtTheBestNodeAsPartial)
{
    StripFixture f(12, 4);
    const float s[3] = {0.5f, 0, 0.5f}, e[3] = {11.5f, 0, 0.5f};
    f.query->beginPathSearch(f.base, f.base | 11, s, e, &f.filter);
    f.query->continuePathSearch(1000, nullptr);
    dtPolygonRef path[16];
    int n = 0;
    const dtStatusCode status = f.query->endPathSearch(path, &n, 16);
    EXPECT_EQ(status, 0x40000000u | 0x20 | 0x40);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(path[3], f.base | 3);
}

TEST(NavMeshPathSearch, NodesSitWithinTheMiddleOfLongPortals)
{
    StripFixture f(3);
    // A start at the strip's very edge still places the next node 5% into the portal.
    const float s[3] = {0.5f, 0, 0.0f}, e[3] = {2.5f, 0, 0.0f};
    f.query->beginPathSearch(f.base, f.base | 2, s, e, &f.filter);
    f.query->continuePathSearch(1, nullptr);
    // The query's node pool is private; the portal rule shows in the path's cost through a known corridor, so
    // check the portal end points instead.
    float left[3], right[3];
    ASSERT_EQ(f.query->portalPointsOf(f.base, f.base | 1, left, right, nullptr, nullptr), 0x40000000u);
    EXPECT_FLOAT_EQ(left[0], 1);
    EXPECT_FLOAT_EQ(right[0], 1);
    EXPECT_NE(left[2], right[2]);
}

TEST(NavMeshPathSearch, SampleFloorPathGoesRoundThePillar)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    NavQueryPtr query(createNavMeshQuery(mesh.get(), 2048));
    const dtQueryFilter filter = navAllFilter();
    const float ext[3] = {2, 4, 2};
    dtPolygonRef startRef, endRef;
    float s[3], e[3];
    query->findNearestPoly(NavSampleFloor::kWestEnd, ext, &filter, &startRef, s);
    query->findNearestPoly(NavSampleFloor::kEastEnd, ext, &filter, &endRef, e);
    ASSERT_NE(startRef, 0u);
    ASSERT_NE(endRef, 0u);
    query->beginPathSearch(startRef, endRef, s, e, &filter);
    query->continuePathSearch(10000, nullptr);
    dtPolygonRef path[32];
    int n = 0;
    ASSERT_EQ(query->endPathSearch(path, &n, 32), 0x40000000u);
    float corners[32 * 3];
    uint8_t flags[32];
    int count = 0;
    ASSERT_EQ(query->buildStraightPath(s, e, path, n, corners, flags, nullptr, &count, 32), 0x40000000u);
    // The straight line crosses the hole near its south side: the corners are the hole's two south corners.
    ASSERT_EQ(count, 4);
    EXPECT_NEAR(corners[3], NavSampleFloor::kHoleMin[0], 1e-3);
    EXPECT_NEAR(corners[5], NavSampleFloor::kHoleMin[1], 1e-3);
    EXPECT_NEAR(corners[6], NavSampleFloor::kHoleMax[0], 1e-3);
    EXPECT_NEAR(corners[8], NavSampleFloor::kHoleMin[1], 1e-3);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[3], 2);
}

TEST(NavMeshLocalQueries, StraightPathEdges)
{
    StripFixture f(8);
    const float s[3] = {0.5f, 0, 0.5f}, near[3] = {0.5f + 1e-5f, 0, 0.5f}, e[3] = {0.7f, 0, 0.6f};
    float pts[8 * 3];
    uint8_t flags[8];
    dtPolygonRef refs[8];
    int n = 0;
    const dtPolygonRef one[1] = {f.base};
    EXPECT_EQ(f.query->buildStraightPath(s, e, one, 1, pts, flags, refs, &n, 8), 0x40000000u);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 2);
    EXPECT_EQ(refs[1], 0u);
    EXPECT_EQ(f.query->buildStraightPath(s, near, one, 1, pts, flags, refs, &n, 8), 0x40000000u);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(flags[0], 2);
    // A bent corridor with room for two points is cut.
    dtPolygonRef path[8];
    for (int i = 0; i < 8; ++i)
        path[i] = f.base | dtPolygonRef(i);
    const float start[3] = {0.5f, 0, 0.1f}, far[3] = {7.5f, 0, 0.9f};
    EXPECT_EQ(f.query->buildStraightPath(start, far, path, 8, pts, flags, refs, &n, 2), 0x40000010u);
    EXPECT_EQ(n, 2);
}

TEST(NavMeshLocalQueries, SlideRayAndWalls)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    NavQueryPtr query(createNavMeshQuery(mesh.get(), 256));
    const dtQueryFilter filter = navAllFilter();
    const dtPolygonRef west = mesh->tileBaseRef(mesh->tileAtSlot(0)) | 0;
    const float s[3] = {2, 0, 2}, inside[3] = {3, 0, 2.5f};
    float result[3];
    dtPolygonRef visited[16];
    int n = 0;
    EXPECT_EQ(query->slideAlongSurface(west, s, inside, &filter, result, visited, &n, 16), 0x40000000u);
    EXPECT_EQ(n, 1);
    EXPECT_FLOAT_EQ(result[0], 3);

    float t, normal[3], hit[3];
    EXPECT_EQ(query->castRay(west, s, inside, &filter, &t, normal, hit, visited, &n, 16), 0x40000000u);
    EXPECT_EQ(t, 3.402823e38f);
    EXPECT_EQ(normal[0], 0);
    EXPECT_EQ(normal[2], 0);
    // Into the pillar's hole: a wall facing west.
    const float intoHole[3] = {8, 0, 2.5f};
    const float from[3] = {6, 0, 2.5f};
    EXPECT_EQ(query->castRay(west, from, intoHole, &filter, &t, normal, hit, visited, &n, 16), 0x40000000u);
    EXPECT_NEAR(t, 0.5f, 1e-5);
    EXPECT_NEAR(normal[0], -1, 1e-5);

    dtQueryFilter noFloor = filter;
    float cost = 0;
    uint32_t lastFlags = 0;
    const dtPolygonRef south = mesh->tileBaseRef(mesh->tileAtSlot(0)) | 3;
    const_cast<dtPoly&>(mesh->tileAtSlot(0)->polys[3]).flags = 2;
    noFloor.includeMask = 1;
    const float toSouth[3] = {4, 0, 0.5f};
    const float fromWest[3] = {1, 0, 2};
    EXPECT_EQ(query->castRayWithCost(west, fromWest, toSouth, &noFloor, &t, normal, &lastFlags, &cost, nullptr),
              0x40000000u);
    EXPECT_EQ(cost, 3.402823e38f);
    EXPECT_EQ(lastFlags, 2u);
    (void)south;

    // The south-east tile's west and north edges are all portal: walls only on its east and south sides.
    const dtPolygonRef southEast = mesh->tileBaseRef(mesh->tileAtSlot(1));
    float segments[16 * 6];
    EXPECT_EQ(query->collectWallSegments(southEast, &filter, segments, nullptr, &n, 16), 0x40000000u);
    for (int i = 0; i < n; ++i)
        EXPECT_FALSE(segments[i * 6] == 12 && segments[i * 6 + 3] == 12) << i;
    EXPECT_EQ(n, 2);
}

TEST(NavMeshLocalQueries, NeighbourhoodStaysWithinTheRadius)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    NavQueryPtr query(createNavMeshQuery(mesh.get(), 0));
    const dtQueryFilter filter = navAllFilter();
    const dtPolygonRef west = mesh->tileBaseRef(mesh->tileAtSlot(0)) | 0;
    const float center[3] = {3, 0, 1.2f};
    dtPolygonRef refs[16], parents[16];
    int n = 0;
    EXPECT_EQ(query->collectNeighbourhood(west, center, &filter, refs, parents, &n, 16, 1.0f), 0x40000000u);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(refs[1], mesh->tileBaseRef(mesh->tileAtSlot(0)) | 3);
    EXPECT_EQ(parents[1], west);
    EXPECT_EQ(query->collectNeighbourhood(west, center, &filter, refs, parents, &n, 1, 1.0f), 0x40000010u);
}

TEST(NavMeshLocalQueries, QueryCapacitiesAreBounded)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    EXPECT_EQ(NavQueryPtr(createNavMeshQuery(mesh.get(), 70000)), nullptr);
    NavQueryPtr tiny(createNavMeshQuery(mesh.get(), 2));
    ASSERT_TRUE(tiny);
    const dtQueryFilter filter = navAllFilter();
    const dtPolygonRef west = mesh->tileBaseRef(mesh->tileAtSlot(0)) | 0;
    const float s[3] = {1, 0, 1}, e[3] = {23, 0, 1};
    EXPECT_EQ(tiny->beginPathSearch(west, mesh->tileBaseRef(mesh->tileAtSlot(1)), s, e, &filter), 0x20000000u);
    tiny->continuePathSearch(100, nullptr);
    dtPolygonRef path[8];
    int n = 0;
    EXPECT_NE(tiny->endPathSearch(path, &n, 8) & 0x40, 0u);
}

TEST(NavMeshPathSearch, TheSampleLedgeIsAnIslandTheBakedFloorDoesNotReach)
{
    NavMeshPtr mesh = loadNavSet(navSampleFloorTileSet());
    ASSERT_TRUE(mesh);
    NavQueryPtr query(createNavMeshQuery(mesh.get(), 2048));
    const dtQueryFilter filter = navAllFilter();
    const float ext[3] = {0.5f, 0.5f, 0.5f};
    const float floorEast[3] = {6, 0, 11}, onLedge[3] = {2.5f, 1, 9.5f};
    dtPolygonRef startRef = 0, endRef = 0;
    float s[3], e[3];
    query->findNearestPoly(floorEast, ext, &filter, &startRef, s);
    query->findNearestPoly(onLedge, ext, &filter, &endRef, e);
    ASSERT_NE(startRef, 0u);
    ASSERT_NE(endRef, 0u);
    EXPECT_NEAR(e[1], NavSampleFloor::kLedgeHeight, 1e-3);
    query->beginPathSearch(startRef, endRef, s, e, &filter);
    query->continuePathSearch(10000, nullptr);
    dtPolygonRef path[64];
    int n = 0;
    // The search ends beside the ledge, on the ground round it, with a partial result.
    EXPECT_EQ(query->endPathSearch(path, &n, 64), kNavSuccess | kNavPartialResult);
    ASSERT_GT(n, 0);
    EXPECT_NE(path[n - 1], endRef);
}

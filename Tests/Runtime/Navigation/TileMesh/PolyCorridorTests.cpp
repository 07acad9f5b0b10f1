// The path corridor over the sample floor and strips, its merges, and the path request queue's slots and handles.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Navigation/TileMesh/PathRequestQueue.h"
#include "Runtime/Navigation/TileMesh/PolyCorridor.h"
#include "Tests/Runtime/Navigation/TileMesh/NavMeshTestSupport.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

namespace
{
struct FloorFixture
{
    FloorFixture()
    {
        mesh = loadNavSet(navSampleFloorTileSet());
        query.reset(createNavMeshQuery(mesh.get(), 2048));
        corridor = PolyCorridor();
        corridor.Init(mesh.get(), 256);
    }
    ~FloorFixture() { corridor.Free(); }
    dtPolygonRef polyAt(const float* p)
    {
        const float extents[3] = {0.5f, 2, 0.5f};
        dtPolygonRef ref = 0;
        float nearest[3];
        query->findNearestPoly(p, extents, &filter, &ref, nearest);
        return ref;
    }
    // The corridor from a to b as the path search gives it.
    void walk(const float* a, const float* b)
    {
        const dtPolygonRef start = polyAt(a), end = polyAt(b);
        query->beginPathSearch(start, end, a, b, &filter);
        query->continuePathSearch(10000, nullptr);
        dtPolygonRef path[256];
        int n = 0;
        query->endPathSearch(path, &n, 256);
        corridor.Reset(start, a);
        corridor.SetCorridor(b, path, n, false, query.get());
    }
    NavMeshPtr mesh;
    NavQueryPtr query;
    dtQueryFilter filter = navAllFilter();
    PolyCorridor corridor;
};

std::vector<dtPolygonRef> Merged(int (*merge)(dtPolygonRef*, int, int, const dtPolygonRef*, int),
                                 std::vector<dtPolygonRef> path, const std::vector<dtPolygonRef>& visited, int capacity)
{
    const int count = int(path.size());
    path.resize(size_t(capacity));
    const int n = merge(path.data(), count, capacity, visited.data(), int(visited.size()));
    path.resize(size_t(n));
    return path;
}
} // namespace

TEST(PolyCorridorMerge, VisitedListsJoinThePathAtTheFurthestCommonPolygon)
{
    struct Case
    {
        const char* name;
        int (*merge)(dtPolygonRef*, int, int, const dtPolygonRef*, int);
        std::vector<dtPolygonRef> path, visited, expected;
    };
    const std::vector<Case> cases = {
        {"start moved, no common polygon", &MergeStartMoved, {1, 2, 3}, {7, 8}, {1, 2, 3}},
        {"start moved onto the second polygon", &MergeStartMoved, {1, 2, 3}, {1, 2}, {2, 3}},
        {"start moved off the path", &MergeStartMoved, {1, 2, 3}, {1, 9}, {9, 1, 2, 3}},
        {"end moved, no common polygon", &MergeEndMoved, {1, 2, 3}, {7, 8}, {1, 2, 3}},
        {"end moved beyond the last polygon", &MergeEndMoved, {1, 2, 3}, {3, 4, 5}, {1, 2, 3, 4, 5}},
        {"end moved back", &MergeEndMoved, {1, 2, 3}, {2}, {1, 2}},
        {"shortcut skips the middle", &MergeStartShortcut, {1, 2, 3, 4}, {1, 9, 4}, {1, 9, 4}},
        {"shortcut from the first polygon only", &MergeStartShortcut, {1, 2, 3}, {1}, {1, 2, 3}},
    };
    // MergeStartShortcut with the visited list {1, 9, 4}: the furthest common entry is 4 (path index 3, visited
    // index 2), so the first two visited polygons replace the path before it.
    for (const Case& c : cases)
        EXPECT_EQ(Merged(c.merge, c.path, c.visited, 8), c.expected) << c.name;
    // A full path keeps its capacity.
    EXPECT_EQ(Merged(&MergeEndMoved, {1, 2, 3}, {3, 4, 5, 6}, 4), (std::vector<dtPolygonRef>{1, 2, 3, 4}));
}

TEST(PolyCorridor, StandingOnTheFirstCornerGivesTheNextOne)
{
    FloorFixture f;
    f.walk(NavSampleFloor::kWestEnd, NavSampleFloor::kEastEnd);
    float points[12];
    uint8_t flags[4];
    dtPolygonRef refs[4];
    int n = 0;
    ASSERT_EQ(f.corridor.FindCorners(points, flags, refs, &n, 4, f.query.get()), 0x40000000u);
    ASSERT_GE(n, 2);
    EXPECT_NEAR(points[0], NavSampleFloor::kHoleMin[0], 1e-3f);
    EXPECT_NEAR(points[2], NavSampleFloor::kHoleMin[1], 1e-3f);
    // On that corner the next one leads.
    const float onCorner[3] = {points[0], points[1], points[2]};
    f.corridor.MovePosition(onCorner, f.query.get(), &f.filter);
    ASSERT_TRUE(f.corridor.IsValid());
    f.corridor.FindCorners(points, flags, refs, &n, 4, f.query.get());
    ASSERT_GE(n, 1);
    EXPECT_NEAR(points[0], NavSampleFloor::kHoleMax[0], 1e-3f);
    EXPECT_NEAR(points[2], NavSampleFloor::kHoleMin[1], 1e-3f);
}

TEST(PolyCorridor, AnOffMeshCornerIsKeptEvenUnderTheAgentAndEndsTheList)
{
    FloorFixture f;
    const float below[3] = {16.5f, 0, 9.5f}, onPlatform[3] = {20, NavSampleFloor::kPlatformHeight, 9.5f};
    f.walk(below, onPlatform);
    float points[12];
    uint8_t flags[4];
    dtPolygonRef refs[4];
    int n = 0;
    f.corridor.FindCorners(points, flags, refs, &n, 4, f.query.get());
    ASSERT_GE(n, 1);
    EXPECT_TRUE(flags[n - 1] & kNavStraightPathOffMesh) << "the list ends with the link";
    // Standing within the corner-passing distance of the link's start, the link corner stays while the start
    // point under the agent is passed.
    const float linkStart[3] = {points[(n - 1) * 3] - 0.005f, points[(n - 1) * 3 + 1], points[(n - 1) * 3 + 2]};
    f.corridor.MovePosition(linkStart, f.query.get(), &f.filter);
    f.corridor.FindCorners(points, flags, refs, &n, 4, f.query.get());
    ASSERT_EQ(n, 1);
    EXPECT_TRUE(flags[0] & kNavStraightPathOffMesh);
    EXPECT_NEAR(points[0], linkStart[0] + 0.005f, 1e-4f);
}

TEST(PolyCorridor, ABrokenCorridorShowsAPartialStraightPath)
{
    NavMeshPtr mesh = loadNavSet(writeNavTileSet(navParams(6, 1, 1, 64), std::vector<NavTileDescription>{navStripTile(6)}));
    NavQueryPtr query(createNavMeshQuery(mesh.get(), 64));
    const dtPolygonRef base = mesh->tileBaseRef(mesh->tileAtSlot(0));
    PolyCorridor corridor{};
    ASSERT_TRUE(corridor.Init(mesh.get(), 256));
    const float start[3] = {0.5f, 0, 0.5f}, end[3] = {5.5f, 0, 0.5f};
    const dtPolygonRef gap[2] = {base, base | 4}; // polygons 0 and 4 share no portal
    corridor.Reset(base, start);
    corridor.SetCorridor(end, gap, 2, false, query.get());
    float points[12];
    uint8_t flags[4];
    dtPolygonRef refs[4];
    int n = 0;
    EXPECT_EQ(corridor.FindCorners(points, flags, refs, &n, 4, query.get()), 0x40000040u);
    corridor.Free();
}

TEST(PolyCorridor, MoveOverLinkNeedsTheLinkBeforeTheEndAndUsesNoPolygonBeforePathStart)
{
    FloorFixture f;
    dtPolygonRef link = 0;
    for (int slot = 0; slot < f.mesh->slotCount() && !link; ++slot)
        if (const dtPolygonRef ref = f.mesh->offMeshPolyRef(slot, 0); ref && f.mesh->polyRefIsValid(ref))
            link = ref;
    ASSERT_NE(link, 0u);
    const float below[3] = {16.5f, 0, 9.5f}, onPlatform[3] = {20, NavSampleFloor::kPlatformHeight, 9.5f};
    const dtPolygonRef ground = f.polyAt(below), platform = f.polyAt(onPlatform);
    float start[3], end[3];
    // The link as the last entry is not found and nothing changes.
    const dtPolygonRef linkLast[2] = {ground, link};
    f.corridor.Reset(ground, below);
    f.corridor.SetCorridor(below, linkLast, 2, false, f.query.get());
    EXPECT_FALSE(f.corridor.MoveOverLink(link, start, end));
    EXPECT_EQ(f.corridor.PathCount(), 2);
    // The link as path[0]: the path stays, the ends come from the link alone.
    const dtPolygonRef linkFirst[2] = {link, platform};
    f.corridor.SetCorridor(onPlatform, linkFirst, 2, false, f.query.get());
    ASSERT_TRUE(f.corridor.MoveOverLink(link, start, end));
    EXPECT_EQ(f.corridor.PathCount(), 2);
    EXPECT_EQ(f.corridor.Position()[0], end[0]);
    // Behind a polygon the path starts behind the link.
    const dtPolygonRef through[3] = {ground, link, platform};
    f.corridor.SetCorridor(onPlatform, through, 3, false, f.query.get());
    ASSERT_TRUE(f.corridor.MoveOverLink(link, start, end));
    ASSERT_EQ(f.corridor.PathCount(), 1);
    EXPECT_EQ(f.corridor.Path()[0], platform);
    EXPECT_NEAR(end[1], NavSampleFloor::kPlatformHeight, 1e-3f);
}

TEST(PathRequestQueue, EightSlotsHandlesThatSkipZeroAndResultsDroppedOnTheThirdUpdate)
{
    FloorFixture f;
    PathRequestQueue queue;
    ASSERT_TRUE(queue.Init(256, 4096, f.mesh.get()));
    const dtPolygonRef a = f.polyAt(NavSampleFloor::kWestEnd), b = f.polyAt(NavSampleFloor::kEastEnd);
    std::vector<uint32_t> handles;
    for (int i = 0; i < 9; ++i)
        handles.push_back(queue.Request(a, b, NavSampleFloor::kWestEnd, NavSampleFloor::kEastEnd, &f.filter));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(handles[size_t(i)], uint32_t(i + 1));
    EXPECT_EQ(handles[8], 0u) << "the ninth request in a frame finds no slot";

    PathRequestQueue wrapping;
    ASSERT_TRUE(wrapping.Init(16, 64, f.mesh.get()));
    wrapping.SetNextHandle(0xFFFFFFFFu);
    EXPECT_EQ(wrapping.Request(a, a, NavSampleFloor::kWestEnd, NavSampleFloor::kWestEnd, &f.filter), 0xFFFFFFFFu);
    EXPECT_EQ(wrapping.Request(a, a, NavSampleFloor::kWestEnd, NavSampleFloor::kWestEnd, &f.filter), 1u);

    // A search that finishes and is never taken: gone on the third update after it finished.
    PathRequestQueue single;
    ASSERT_TRUE(single.Init(256, 4096, f.mesh.get()));
    const uint32_t handle = single.Request(a, b, NavSampleFloor::kWestEnd, NavSampleFloor::kEastEnd, &f.filter);
    int updates = 0;
    while (!dtStatusSucceeded(single.GetStatus(handle)) && updates < 50)
    {
        single.Update(100);
        ++updates;
    }
    ASSERT_TRUE(dtStatusSucceeded(single.GetStatus(handle)));
    single.Update(100);
    single.Update(100);
    EXPECT_TRUE(dtStatusSucceeded(single.GetStatus(handle)));
    single.Update(100);
    EXPECT_EQ(single.GetStatus(handle), 0x80000000u);
    dtPolygonRef path[256];
    int n = 0;
    uint32_t version = 0;
    EXPECT_EQ(single.TakeResult(handle, path, &n, &version, 256), 0x80000000u);
}

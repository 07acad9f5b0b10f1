// The crowd's four job groups on three workers under the thread sanitizer: 800 agents crossing an open floor
// whose heights come from a rolling terrain, for 100 frames. Any job writing outside its batch's agents, or
// reading what another job of the same group writes, is a race the sanitizer stops on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tools/NavTileWriter/NavTileWriter.h"

namespace
{
constexpr float kTsanSide = 60;

// Ground heights of a gentle terrain over the whole floor, read by every query the crowd runs.
class RollingTerrain : public dtHeightQuery
{
public:
    dtStatusCode getHeight(const dtMeshTile*, const dtPoly*, const float* pos, float* height) const override
    {
        *height = 0.25f * std::sin(pos[0] * 0.2f) * std::cos(pos[2] * 0.2f);
        return kNavSuccess;
    }
};

std::vector<uint8_t> TsanFloor()
{
    const NavTileDescription tile = navSquareGridTile(6, 10);
    NavTileSetParams params;
    params.tileWidth = params.tileHeight = kTsanSide;
    params.maxTiles = 1;
    params.maxPolys = 64;
    return writeNavTileSet(params, {tile});
}
} // namespace

TEST(CrowdThreads, EightHundredAgentsOnThreeWorkersShareNothingWithinAGroup)
{
    const std::vector<uint8_t> set = TsanFloor();
    dtNavMesh* mesh = createNavMesh();
    ASSERT_FALSE(dtStatusFailed(mesh->loadTileSet(set.data(), int64_t(set.size()))));
    RollingTerrain terrain;
    JobScheduler scheduler(3, JobScheduler::kDefaultGroupCount);
    {
        Crowd crowd;
        ASSERT_TRUE(crowd.Init(4, 100));
        ASSERT_TRUE(crowd.SetNavMesh(mesh, 1));
        crowd.SetHeightQuery(&terrain);
        crowd.SetJobScheduler(&scheduler);
        AgentSteerParams params{};
        params.radius = 0.4f;
        params.height = 2;
        params.maxAcceleration = 8;
        params.maxSpeed = 3.5f;
        params.priority = 49;
        params.updateFlags = kCrowdObstacleAvoidance | kCrowdAutoBraking;
        params.avoidanceQuality = 4;
        params.walkableMask = ~0u;
        for (int i = 0; i < 800; ++i)
        {
            params.priority = i % 3 == 0 ? 90 : 49;
            const float p[3] = {5 + float(i % 40) * 1.25f, 0, 5 + float(i / 40) * 1.25f};
            const int slot = crowd.AddAgent(p, params);
            ASSERT_GE(slot, 0);
            const float target[3] = {kTsanSide - p[0], 0, kTsanSide - p[2]};
            dtPolygonRef ref = 0;
            float nearest[3];
            crowd.Query()->findNearestPoly(target, crowd.HalfExtents(), &crowd.GetAgentFilter(slot), &ref, nearest);
            ASSERT_TRUE(crowd.RequestMoveTarget(slot, ref, nearest));
        }
        for (int frame = 0; frame < 100; ++frame)
            crowd.Tick(nullptr, 0.02f);
        EXPECT_EQ(crowd.LastBatchCount(), 16);
        int moved = 0;
        for (int i = 0; i < 800; ++i)
            moved += std::hypot(crowd.GetAgent(i).velocity[0], crowd.GetAgent(i).velocity[2]) > 0 ? 1 : 0;
        EXPECT_GT(moved, 400);
    }
    destroyNavMesh(mesh);
}

// The crowd on an open floor and on the sample floor with its off-mesh link: the batch split over the job
// scheduler, pushing, yielding, links, braking, insertion and determinism across worker counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Navigation/TileMesh/NavMeshTestSupport.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

namespace
{
constexpr float kCrowdDt = 0.02f;

AgentSteerParams WalkerParams(int priority = 49, uint8_t flags = kCrowdObstacleAvoidance | kCrowdAutoTraverseLinks |
                                                                  kCrowdAutoBraking)
{
    AgentSteerParams params{};
    params.radius = 0.5f;
    params.height = 2;
    params.maxAcceleration = 8;
    params.maxSpeed = 3.5f;
    params.priority = priority;
    params.updateFlags = flags;
    params.avoidanceQuality = 4;
    params.walkableMask = 0xFFFFFFFFu;
    return params;
}

// An open floor of 40 x 10, or the sample floor, with its crowd.
struct CrowdFixture
{
    explicit CrowdFixture(bool sampleFloor = false, int workers = -1)
    {
        mesh = sampleFloor ? loadNavSet(navSampleFloorTileSet())
                           : loadNavSet(writeNavTileSet(navParams(40, 10, 1, 64),
                                                        std::vector<NavTileDescription>{navStripTile(4, 10)}));
        EXPECT_TRUE(crowd.Init(4, 100));
        EXPECT_TRUE(crowd.SetNavMesh(mesh.get(), 1));
        if (workers >= 0)
        {
            scheduler = std::make_unique<JobScheduler>(workers, JobScheduler::kDefaultGroupCount);
            crowd.SetJobScheduler(scheduler.get());
        }
        else
            crowd.SetJobScheduler(nullptr);
    }
    int add(float x, float z, const AgentSteerParams& params = WalkerParams(), float y = 0)
    {
        const float p[3] = {x, y, z};
        return crowd.AddAgent(p, params);
    }
    bool send(int slot, float x, float z, float y = 0)
    {
        const float p[3] = {x, y, z};
        dtPolygonRef ref = 0;
        float nearest[3];
        crowd.Query()->findNearestPoly(p, crowd.HalfExtents(), &crowd.GetAgentFilter(slot), &ref, nearest);
        return ref && crowd.RequestMoveTarget(slot, ref, nearest);
    }
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            crowd.Tick(nullptr, kCrowdDt);
    }
    const CrowdAgentSlot& agent(int slot) const { return crowd.GetAgent(slot); }
    NavMeshPtr mesh;
    std::unique_ptr<JobScheduler> scheduler;
    Crowd crowd;
};
} // namespace

TEST(CrowdBatches, AgentsSplitIntoBatchesByCountAndWorkers)
{
    struct Case
    {
        int agents, workers;
        std::vector<int> sizes;
    };
    std::vector<int> sixteen(16, 50);
    const std::vector<Case> cases = {
        {49, 3, {49}}, {50, 1, {50}}, {800, 3, sixteen}, {100, 1, {50, 50}}, {101, 1, {50, 51}}, {200, 0, {200}},
    };
    for (const Case& c : cases)
    {
        CrowdFixture f(false, c.workers);
        for (int i = 0; i < c.agents; ++i)
            ASSERT_GE(f.add(0.5f + float(i % 39), 0.5f + float(i / 39) * 0.45f), 0);
        f.run(1);
        std::vector<int> sizes;
        for (int b = 0; b < f.crowd.LastBatchCount(); ++b)
            sizes.push_back(f.crowd.LastBatchSize(b));
        EXPECT_EQ(sizes, c.sizes) << c.agents << " agents, " << c.workers << " workers";
    }
}

TEST(Crowd, AStoppedAgentIsStillPushedAndAvoided)
{
    CrowdFixture f;
    const int still = f.add(10, 5), walker = f.add(10.6f, 5);
    f.crowd.SetAgentStopped(still, true);
    f.run(1);
    EXPECT_NE(f.agent(still).position[0], 10.0f) << "pushed by the overlapping agent";
    EXPECT_EQ(f.agent(still).desiredSpeed, 0.0f);
    ASSERT_GE(f.agent(walker).neighbourCount, 1);
    EXPECT_EQ(f.agent(walker).neighbours[0].id, 0) << "the other agent still has it as a neighbour";
}

TEST(Crowd, TwoAgentsOnOnePointArePushedApartSidewaysBySlotOrder)
{
    CrowdFixture f;
    const int first = f.add(10, 5), second = f.add(10, 5);
    ASSERT_TRUE(f.send(first, 30, 5));
    ASSERT_TRUE(f.send(second, 30, 5));
    f.run(1);
    const float z0 = f.agent(first).position[2] - 5, z1 = f.agent(second).position[2] - 5;
    EXPECT_LT(z0, 0) << "the lower slot goes to its right of travel (east: -z)";
    EXPECT_GT(z1, 0);
    EXPECT_NEAR(z0, -z1, 1e-5f);
}

TEST(Crowd, OfTwoPrioritiesOnlyTheLessImportantYields)
{
    CrowdFixture alone, both;
    const int important = alone.add(5, 5, WalkerParams(90));
    ASSERT_TRUE(alone.send(important, 30, 5));
    const int a = both.add(5, 5, WalkerParams(90)), b = both.add(30, 5.2f, WalkerParams(10));
    ASSERT_TRUE(both.send(a, 30, 5));
    ASSERT_TRUE(both.send(b, 5, 5));
    float closest = 1e9f;
    for (int frame = 0; frame < 250; ++frame)
    {
        alone.run(1);
        both.run(1);
        ASSERT_EQ(std::memcmp(alone.agent(important).position, both.agent(a).position, sizeof(float) * 3), 0)
            << "the more important agent moves as if alone, frame " << frame;
        closest = std::fmin(closest, std::hypot(both.agent(a).position[0] - both.agent(b).position[0],
                                                both.agent(a).position[2] - both.agent(b).position[2]));
    }
    EXPECT_GT(closest, 0.9f) << "the less important one stepped aside";
}

TEST(Crowd, AutoBrakingStopsExactlyOnTheTarget)
{
    CrowdFixture f;
    const int slot = f.add(3, 5);
    ASSERT_TRUE(f.send(slot, 12.25f, 6.5f));
    f.run(300);
    const CrowdAgentSlot& agent = f.agent(slot);
    EXPECT_EQ(agent.position[0], agent.corridor.Target()[0]);
    EXPECT_EQ(agent.position[2], agent.corridor.Target()[2]);
    EXPECT_NEAR(agent.position[0], 12.25f, 1e-4f);
    EXPECT_EQ(agent.velocity[0], 0.0f);
    EXPECT_EQ(agent.velocity[2], 0.0f);
    EXPECT_NEAR(f.crowd.GetRemainingDistance(slot), 0.0f, 1e-4f);
}

TEST(Crowd, AFailedInsertionKeepsItsSlotFree)
{
    CrowdFixture f;
    EXPECT_EQ(f.add(100, 100), -1);
    EXPECT_EQ(f.add(5, 5), 0);
    int removed = f.add(6, 5);
    EXPECT_EQ(removed, 1);
    f.crowd.RemoveAgent(&removed);
    EXPECT_EQ(removed, -1);
    EXPECT_EQ(f.add(7, 5), 1) << "a removed slot is the next one taken";
    for (int i = 0; i < 7; ++i)
        EXPECT_GE(f.add(8 + float(i), 5), 0);
    EXPECT_EQ(f.crowd.AgentCapacity(), 16) << "the slots double when full";
}

TEST(CrowdLinks, ASecondAgentWaitsWhileTheLinkIsBusy)
{
    CrowdFixture f(true);
    // Both start within reach of the link's start (17.2, 9.5); the lower slot takes it first.
    const int first = f.add(16.2f, 9.5f), second = f.add(16.6f, 10.2f);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(f.send(first, 20, 9.5f, NavSampleFloor::kPlatformHeight));
    ASSERT_TRUE(f.send(second, 20, 9.5f, NavSampleFloor::kPlatformHeight));
    bool sawWaiting = false;
    for (int frame = 0; frame < 400; ++frame)
    {
        f.run(1);
        if (f.agent(first).state == kCrowdAgentOnLink && f.agent(second).state == kCrowdAgentWaitingAtLink)
        {
            sawWaiting = true;
            EXPECT_EQ(f.agent(second).desiredSpeed, 0.0f);
        }
    }
    EXPECT_TRUE(sawWaiting);
    EXPECT_NEAR(f.agent(first).position[1], NavSampleFloor::kPlatformHeight, 1e-3f);
    EXPECT_NEAR(f.agent(second).position[1], NavSampleFloor::kPlatformHeight, 1e-3f) << "it crosses once released";
}

TEST(CrowdLinks, ALinkNotTraversedAutomaticallyHoldsTheAgentUntilReleased)
{
    CrowdFixture f(true);
    const int slot = f.add(16.2f, 9.5f, WalkerParams(49, kCrowdObstacleAvoidance | kCrowdAutoBraking));
    ASSERT_TRUE(f.send(slot, 20, 9.5f, NavSampleFloor::kPlatformHeight));
    f.run(200);
    ASSERT_EQ(f.agent(slot).state, kCrowdAgentOnLink);
    const float* start = f.crowd.GetLinkTraversal(slot).linkStart;
    EXPECT_NEAR(std::hypot(f.agent(slot).position[0] - start[0], f.agent(slot).position[2] - start[2]), 0,
                2.25f * 0.5f + 1e-3f);
    EXPECT_TRUE(f.crowd.IsLinkBusy(f.crowd.GetLinkTraversal(slot).linkRef));
    f.crowd.CompleteLinkTraversal(slot);
    EXPECT_EQ(f.agent(slot).state, kCrowdAgentMoving);
    EXPECT_NEAR(f.agent(slot).position[1], NavSampleFloor::kPlatformHeight, 1e-3f);
}

TEST(CrowdDeterminism, NoWorkersAndThreeWorkersGiveTheSamePositions)
{
    std::vector<float> runs[2];
    const int workerCounts[2] = {0, 3};
    for (int r = 0; r < 2; ++r)
    {
        CrowdFixture f(false, workerCounts[r]);
        for (int i = 0; i < 120; ++i)
        {
            const int slot = f.add(1 + float(i % 12) * 0.9f, 0.8f + float(i / 12) * 0.9f);
            ASSERT_GE(slot, 0);
            ASSERT_TRUE(f.send(slot, 38 - float(i % 12) * 0.9f, 9.2f - float(i / 12) * 0.9f));
        }
        f.run(200);
        EXPECT_EQ(f.crowd.LastBatchCount(), r == 0 ? 1 : 2);
        for (int i = 0; i < 120; ++i)
            runs[r].insert(runs[r].end(), f.agent(i).position, f.agent(i).position + 3);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    EXPECT_EQ(std::memcmp(runs[0].data(), runs[1].data(), runs[0].size() * sizeof(float)), 0);
}

// Once the agents walk and the crowd's arrays have grown, a frame asks the memory manager for nothing (the test's
// thread is the only one: no workers).
TEST(CrowdFrames, OnceTheArraysHaveGrownATickAllocatesNothing)
{
    const uint64_t start = GetThreadAllocationRequestCount();
    CrowdFixture f(false, 0);
    for (int i = 0; i < 120; ++i)
    {
        const int slot = f.add(1 + float(i % 12) * 0.9f, 0.8f + float(i / 12) * 0.9f);
        ASSERT_GE(slot, 0);
        ASSERT_TRUE(f.send(slot, 38 - float(i % 12) * 0.9f, 9.2f - float(i / 12) * 0.9f));
    }
    f.run(50);
    ASSERT_GT(GetThreadAllocationRequestCount(), start) << "the counter sees the crowd's own set-up";
    const uint64_t before = GetThreadAllocationRequestCount();
    f.run(50);
    EXPECT_EQ(GetThreadAllocationRequestCount() - before, 0u);
    EXPECT_GT(std::fabs(f.agent(0).velocity[0]) + std::fabs(f.agent(0).velocity[2]), 0.0f) << "still walking";
}

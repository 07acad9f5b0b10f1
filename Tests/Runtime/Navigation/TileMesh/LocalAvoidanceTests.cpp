// The neighbour grid, the neighbour selection and the velocity sampler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Navigation/TileMesh/NeighbourGrid.h"
#include "Runtime/Navigation/TileMesh/VelocitySampler.h"

namespace
{
std::vector<uint16_t> Query(const NeighbourGrid& grid, float x0, float z0, float x1, float z1, int bits = 0)
{
    const float box[4] = {x0, z0, x1, z1};
    uint16_t ids[64];
    const int n = grid.QueryItems(box, ids, 64, bits);
    std::vector<uint16_t> out(ids, ids + n);
    return out;
}

CrowdAgentSlot AgentAt(float x, float z, float vx, float vz, int priority = 49)
{
    CrowdAgentSlot agent{};
    agent.position[0] = x;
    agent.position[2] = z;
    agent.velocity[0] = vx;
    agent.velocity[2] = vz;
    agent.params.radius = 0.5f;
    agent.params.height = 2;
    agent.params.priority = priority;
    agent.params.updateFlags = kCrowdObstacleAvoidance;
    return agent;
}

// Fills the grid from the agents as the crowd does and lists each agent's neighbour ids.
std::vector<std::vector<int>> NeighbourIds(std::vector<CrowdAgentSlot>& agents)
{
    NeighbourGrid grid;
    EXPECT_TRUE(grid.Init(64));
    float wx = 0, wz = 0;
    for (const CrowdAgentSlot& a : agents)
    {
        wx = std::max(wx, 2 * a.params.radius + 2 * std::fabs(a.velocity[0]));
        wz = std::max(wz, 2 * a.params.radius + 2 * std::fabs(a.velocity[2]));
    }
    grid.Clear(wx, wz);
    std::vector<int32_t> active;
    for (size_t i = 0; i < agents.size(); ++i)
    {
        const CrowdAgentSlot& a = agents[i];
        const float ex = a.position[0] + 2 * a.velocity[0], ez = a.position[2] + 2 * a.velocity[2];
        const float box[4] = {std::min(a.position[0], ex) - 0.5f, std::min(a.position[2], ez) - 0.5f,
                              std::max(a.position[0], ex) + 0.5f, std::max(a.position[2], ez) + 0.5f};
        grid.AddItem(uint16_t(i), box);
        active.push_back(int32_t(i));
    }
    std::vector<std::vector<int>> lists;
    for (CrowdAgentSlot& a : agents)
    {
        CollectNeighbours(a, grid, agents.data(), active.data(), int(active.size()), nullptr, nullptr, 0);
        std::vector<int> ids;
        for (int n = 0; n < a.neighbourCount; ++n)
            ids.push_back(a.neighbours[n].id);
        lists.push_back(ids);
    }
    return lists;
}
} // namespace

TEST(NeighbourGrid, ItemsAreFoundInTheCellsTheirBoxesCover)
{
    NeighbourGrid grid;
    ASSERT_TRUE(grid.Init(16));
    grid.Clear(1, 1);
    const float a[4] = {0.2f, 0.2f, 0.8f, 0.8f}, b[4] = {0.5f, 0.5f, 1.5f, 1.5f};
    grid.AddItem(1, a);
    grid.AddItem(2, b);
    EXPECT_EQ(Query(grid, 0.1f, 0.1f, 0.2f, 0.2f), (std::vector<uint16_t>{2, 1})) << "one cell: its chain, newest first";
    EXPECT_EQ(Query(grid, 0.1f, 0.1f, 1.9f, 1.9f), (std::vector<uint16_t>{2, 1})) << "several cells: each id once";
    EXPECT_EQ(Query(grid, 1.1f, 1.1f, 1.9f, 1.9f), (std::vector<uint16_t>{2}));
    EXPECT_TRUE(Query(grid, 5, 5, 6, 6).empty()) << "outside every cell that received an item";
}

TEST(NeighbourGrid, AFullGridKeepsTheCellsInsertedBeforeTheLimit)
{
    NeighbourGrid grid;
    ASSERT_TRUE(grid.Init(3));
    grid.Clear(1, 1);
    const float wide[4] = {0.5f, 0.5f, 3.5f, 0.5f}; // four cells along x, room for three
    grid.AddItem(7, wide);
    EXPECT_EQ(grid.ItemCount(), 3);
    EXPECT_EQ(Query(grid, 2.5f, 0.5f, 2.5f, 0.5f), (std::vector<uint16_t>{7}));
    EXPECT_TRUE(Query(grid, 3.5f, 0.5f, 3.5f, 0.5f).empty());
}

TEST(NeighbourGrid, PositionsThatAreNotFiniteOrZeroWidthsNeverBreakTheGrid)
{
    NeighbourGrid grid;
    ASSERT_TRUE(grid.Init(16));
    grid.Clear(0, 0); // agents of radius 0 at rest
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float infinite[4] = {-inf, 0, inf, 0}, notANumber[4] = {nan, nan, nan, nan}, huge[4] = {-3e38f, 0, -3e38f, 0};
    grid.AddItem(1, infinite);
    grid.AddItem(2, notANumber);
    EXPECT_EQ(grid.ItemCount(), 0) << "a box that is not finite is not inserted";
    grid.AddItem(3, huge);
    EXPECT_EQ(grid.ItemCount(), 1) << "far positions saturate into the outermost cell";
    EXPECT_EQ(Query(grid, -3e38f, 0, -3e38f, 0), (std::vector<uint16_t>{3}));
    const float origin[4] = {0, 0, 0, 0};
    grid.AddItem(4, origin);
    EXPECT_EQ(Query(grid, 0, 0, 0, 0), (std::vector<uint16_t>{4}));
}

TEST(CollectNeighbours, TimesGapsAndPrioritiesChooseTheNeighbours)
{
    struct Case
    {
        const char* name;
        std::vector<CrowdAgentSlot> agents;
        std::vector<std::vector<int>> expected;
    };
    const std::vector<Case> cases = {
        {"a still agent finds the ones overlapping it", {AgentAt(0, 0, 0, 0), AgentAt(0.6f, 0, 0, 0)}, {{1}, {0}}},
        {"moving apart with a gap: no neighbours", {AgentAt(0, 0, -1, 0), AgentAt(1.5f, 0, 1, 0)}, {{}, {}}},
        {"approaching with equal priority: both list each other", {AgentAt(0, 0, 1, 0), AgentAt(2, 0, -1, 0)}, {{1}, {0}}},
        {"different priorities: only the less important lists the other",
         {AgentAt(0, 0, 1, 0, 10), AgentAt(2, 0, -1, 0, 90)},
         {{1}, {}}},
    };
    for (Case c : cases)
        EXPECT_EQ(NeighbourIds(c.agents), c.expected) << c.name;
}

TEST(VelocitySampler, EdgeCasesOfTheSampling)
{
    VelocitySampler sampler;
    const AvoidanceParams params = DefaultAvoidanceParams();
    const float p[3] = {0, 0, 0}, v[3] = {1, 0, 0}, dv[3] = {1, 0, 0};
    float nv[3] = {9, 9, 9};
    sampler.Reset();
    EXPECT_EQ(sampler.SampleAdaptive(p, v, dv, nv, params, 0.5f, 1), 0) << "nothing near: the desired velocity";
    EXPECT_EQ(nv[0], 1);

    const float other[3] = {1.5f, 0, 0}, still[3] = {0, 0, 0};
    sampler.AddCircle(other, still, still, 0.5f, 0.5f);
    EXPECT_EQ(sampler.SampleAdaptive(p, v, dv, nv, params, 0.5f, 0), 0) << "maximum speed 0";
    EXPECT_EQ(nv[0], 0);
    EXPECT_EQ(nv[2], 0);
    EXPECT_GT(sampler.SampleAdaptive(p, v, dv, nv, params, 0.5f, 1), 0);
    EXPECT_LT(nv[0], 1) << "the agent ahead slows or turns it";

    // Heading straight into a wall it touches scores the time of impact 0.
    VelocitySampler walls;
    walls.Reset();
    const float a[3] = {0, 0, -1}, b[3] = {0, 0, 1};
    walls.AddSegment(a, b);
    walls.Prepare(p, dv, params, 1);
    const float into[3] = {-1, 0, 0}, away[3] = {1, 0, 0};
    float tmin = -1;
    walls.ScoreCandidate(p, v, dv, into, 0.5f, &tmin);
    EXPECT_EQ(tmin, 0);
    walls.ScoreCandidate(p, v, dv, away, 0.5f, &tmin);
    EXPECT_EQ(tmin, params.horizonTime) << "a touching wall behind the candidate does not count";
}

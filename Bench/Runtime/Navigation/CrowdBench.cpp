// The crowd's frame for 1,000 agents on 0, 1 and 3 workers against ideal scaling of the single-thread frame
// measured in the same run (the floor: single time / (workers + 1)), and the neighbour grid's query over the same
// 1,000 swept boxes against a std::unordered_multimap cell grid holding them.
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Navigation/TileMesh/Crowd.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tools/NavTileWriter/NavTileWriter.h"

namespace
{
constexpr int kBenchAgents = 1000;
constexpr float kBenchDt = 0.02f;
constexpr float kFloorSide = 60;

// One tile of 6 x 6 squares of side 10.
std::vector<uint8_t> OpenFloor()
{
    const NavTileDescription tile = navSquareGridTile(6, 10);
    NavTileSetParams params;
    params.tileWidth = params.tileHeight = kFloorSide;
    params.maxTiles = 1;
    params.maxPolys = 64;
    return writeNavTileSet(params, {tile});
}

// 1,000 agents in a grid, each walking to the mirrored point, so that they meet in the middle.
struct CrowdScene
{
    explicit CrowdScene(int workers)
    {
        const std::vector<uint8_t> set = OpenFloor();
        mesh = createNavMesh();
        mesh->loadTileSet(set.data(), int64_t(set.size()));
        crowd.Init(4, 100);
        crowd.SetNavMesh(mesh, 1);
        if (workers > 0)
        {
            scheduler = std::make_unique<JobScheduler>(workers, JobScheduler::kDefaultGroupCount);
            crowd.SetJobScheduler(scheduler.get());
        }
        else
            crowd.SetJobScheduler(nullptr);
        AgentSteerParams params{};
        params.radius = 0.4f;
        params.height = 2;
        params.maxAcceleration = 8;
        params.maxSpeed = 3.5f;
        params.priority = 49;
        params.updateFlags = kCrowdObstacleAvoidance | kCrowdAutoBraking;
        params.avoidanceQuality = 4;
        params.walkableMask = ~0u;
        for (int i = 0; i < kBenchAgents; ++i)
        {
            const float p[3] = {5 + float(i % 40) * 1.2f, 0, 5 + float(i / 40) * 1.2f};
            const int slot = crowd.AddAgent(p, params);
            const float target[3] = {kFloorSide - p[0], 0, kFloorSide - p[2]};
            dtPolygonRef ref = 0;
            float nearest[3];
            crowd.Query()->findNearestPoly(target, crowd.HalfExtents(), &crowd.GetAgentFilter(slot), &ref, nearest);
            crowd.RequestMoveTarget(slot, ref, nearest);
        }
        // Every path found and every array grown before the timing starts.
        for (int i = 0; i < 200; ++i)
            crowd.Tick(nullptr, kBenchDt);
    }
    ~CrowdScene()
    {
        crowd.Purge();
        destroyNavMesh(mesh);
    }
    dtNavMesh* mesh;
    std::unique_ptr<JobScheduler> scheduler;
    Crowd crowd;
};

double SecondsPerTick(CrowdScene& scene, int ticks)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < ticks; ++i)
        scene.crowd.Tick(nullptr, kBenchDt);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / ticks;
}

void CrowdTick(benchmark::State& state)
{
    const int workers = int(state.range(0));
    CrowdScene single(0);
    const double singleSeconds = SecondsPerTick(single, 20);
    CrowdScene scene(workers);
    for (auto _ : state)
        scene.crowd.Tick(nullptr, kBenchDt);
    const double measured = SecondsPerTick(scene, 20);
    const double ideal = singleSeconds / double(workers + 1);
    state.counters["batches"] = scene.crowd.LastBatchCount();
    state.counters["ideal_ms"] = ideal * 1e3;
    state.counters["measured_ms"] = measured * 1e3;
    state.counters["vs_ideal"] = measured / ideal;
}

// The same swept boxes for both grids.
std::vector<std::array<float, 4>> AgentBoxes()
{
    std::vector<std::array<float, 4>> boxes;
    for (int i = 0; i < kBenchAgents; ++i)
    {
        const float x = 5 + float(i % 40) * 1.2f, z = 5 + float(i / 40) * 1.2f;
        const float vx = std::sin(float(i)) * 1.5f, vz = std::cos(float(i)) * 1.5f;
        boxes.push_back({std::fmin(x, x + 2 * vx) - 0.4f, std::fmin(z, z + 2 * vz) - 0.4f,
                         std::fmax(x, x + 2 * vx) + 0.4f, std::fmax(z, z + 2 * vz) + 0.4f});
    }
    return boxes;
}

constexpr float kBenchCell = 0.8f + 2 * 1.5f * 2;

void GridQuery(benchmark::State& state)
{
    const auto boxes = AgentBoxes();
    NeighbourGrid grid;
    grid.Init(4 * kBenchAgents);
    grid.Clear(kBenchCell, kBenchCell);
    for (int i = 0; i < kBenchAgents; ++i)
        grid.AddItem(uint16_t(i), boxes[size_t(i)].data());
    uint16_t ids[64];
    int64_t found = 0;
    for (auto _ : state)
        for (const auto& box : boxes)
            found += grid.QueryItems(box.data(), ids, 64, 0);
    benchmark::DoNotOptimize(found);
    state.counters["ids"] = double(found) / double(state.iterations());
}

// The peer: cells keyed by their packed coordinates in a multimap, ids deduplicated the same way.
void MultimapQuery(benchmark::State& state)
{
    const auto boxes = AgentBoxes();
    std::unordered_multimap<int64_t, uint16_t> cells;
    const auto key = [](int x, int z) { return (int64_t(x) << 32) ^ int64_t(uint32_t(z)); };
    for (int i = 0; i < kBenchAgents; ++i)
    {
        const auto& b = boxes[size_t(i)];
        for (int z = int(std::floor(b[1] / kBenchCell)); z <= int(std::floor(b[3] / kBenchCell)); ++z)
            for (int x = int(std::floor(b[0] / kBenchCell)); x <= int(std::floor(b[2] / kBenchCell)); ++x)
                cells.emplace(key(x, z), uint16_t(i));
    }
    uint16_t ids[64];
    int64_t found = 0;
    for (auto _ : state)
    {
        for (const auto& b : boxes)
        {
            int count = 0;
            for (int z = int(std::floor(b[1] / kBenchCell)); z <= int(std::floor(b[3] / kBenchCell)) && count < 64; ++z)
                for (int x = int(std::floor(b[0] / kBenchCell)); x <= int(std::floor(b[2] / kBenchCell)) && count < 64;
                     ++x)
                {
                    const auto range = cells.equal_range(key(x, z));
                    for (auto it = range.first; it != range.second && count < 64; ++it)
                    {
                        bool seen = false;
                        for (int k = 0; k < count && !seen; ++k)
                            seen = ids[k] == it->second;
                        if (!seen)
                            ids[count++] = it->second;
                    }
                }
            found += count;
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["ids"] = double(found) / double(state.iterations());
}
} // namespace

BENCHMARK(CrowdTick)->ArgName("workers")->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GridQuery);
BENCHMARK(MultimapQuery);

ORVEL_BENCHMARK_MAIN();

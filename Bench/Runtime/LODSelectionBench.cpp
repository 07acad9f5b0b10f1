// Level-of-detail selection of 10,000 groups (three levels each, the reset's 0.6, 0.3 and 0.1) spread before a
// camera, against its floor: a bare squared-distance loop over the same reference points.
#include <random>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LODGroupRegistry.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr int kGroupCount = 10000;

struct Groups
{
    LODGroupRegistry registry;
    std::vector<Vector3f> points;
};

Groups& TheGroups()
{
    static Groups* groups = [] {
        StartEngineForTests(nullptr);
        auto* made = new Groups;
        std::mt19937 random(5);
        std::uniform_real_distribution<float> x(-50, 50), z(1, 150);
        for (int i = 0; i < kGroupCount; ++i)
        {
            auto* group = static_cast<LODGroup*>(
                Object::CreateObjectByClassID(LODGroup::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            group->Reset();
            const Vector3f point(x(random), 0, z(random));
            made->registry.AddGroup(*group, point, 2.0f);
            made->points.push_back(point);
        }
        return made;
    }();
    return *groups;
}

void BM_SelectLODs(benchmark::State& state)
{
    Groups& groups = TheGroups();
    std::vector<uint8_t> levels(size_t(groups.registry.RecordCount()));
    std::vector<float> fades(levels.size());
    const LODSelectionCamera camera{60.0f, 5.0f, 1.0f, false, Vector3f(0, 0, 0)};
    for (auto _ : state)
    {
        groups.registry.SelectLODs(camera, levels.data(), fades.data());
        benchmark::DoNotOptimize(levels.data());
        benchmark::DoNotOptimize(fades.data());
    }
    state.SetItemsProcessed(state.iterations() * kGroupCount);
}
BENCHMARK(BM_SelectLODs)->Unit(benchmark::kMicrosecond);

// The floor: one squared distance a group, compared with one switch distance.
void BM_BareSquaredDistances(benchmark::State& state)
{
    Groups& groups = TheGroups();
    std::vector<uint8_t> levels(groups.points.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < groups.points.size(); ++i)
        {
            const Vector3f& p = groups.points[i];
            levels[i] = uint8_t(p.x * p.x + p.y * p.y + p.z * p.z < 100.0f);
        }
        benchmark::DoNotOptimize(levels.data());
    }
    state.SetItemsProcessed(state.iterations() * kGroupCount);
}
BENCHMARK(BM_BareSquaredDistances)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();

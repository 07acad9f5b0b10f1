// Light-probe lookups for 10,000 positions over a set of 512 probes (an 8 x 8 x 8 grid, 1,715 inner cells and the
// hull's open cells): GetInterpolatedProbe starting from each position's warm cached cell, as renderers do frame
// after frame, against its floor without a mesh walk: a bare scan of every inner cell's barycentric test until
// one holds the position, then the same four-probe blend.
#include <array>
#include <random>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tools/SerializedFileWriter/LightingBodies.h"

namespace
{
constexpr int kGrid = 8;
constexpr int kPositionCount = 10000;

struct ProbeBenchScene
{
    LightProbes* probes = nullptr;
    std::vector<Vector3f> positions;
    std::vector<int32_t> cells;
};

ProbeBenchScene& TheScene()
{
    static ProbeBenchScene scene = [] {
        StartEngineForTests(nullptr);
        ProbeBenchScene made;
        const ProbeSet set = BuildProbeGrid(kGrid, [](int x, int y, int z) {
            std::array<float, 27> sh{};
            for (size_t k = 0; k < sh.size(); ++k)
                sh[k] = float(x + y + z) + float(k) * 0.01f;
            return sh;
        });
        std::vector<LightProbeVector> p, rays;
        std::vector<LightProbeCoefficients> c;
        std::vector<Tetrahedron> t;
        for (size_t i = 0; i < set.positions.size(); ++i)
        {
            p.push_back({set.positions[i][0], set.positions[i][1], set.positions[i][2]});
            rays.push_back({set.hullRays[i][0], set.hullRays[i][1], set.hullRays[i][2]});
            LightProbeCoefficients sh;
            std::copy(set.coefficients[i].begin(), set.coefficients[i].end(), sh.sh);
            c.push_back(sh);
        }
        for (const ProbeCell& cell : set.cells)
        {
            Tetrahedron tetrahedron;
            std::copy(cell.indices.begin(), cell.indices.end(), tetrahedron.indices);
            std::copy(cell.neighbors.begin(), cell.neighbors.end(), tetrahedron.neighbors);
            std::copy(cell.matrix.begin(), cell.matrix.end(), tetrahedron.matrix);
            t.push_back(tetrahedron);
        }
        made.probes = static_cast<LightProbes*>(
            Object::CreateObjectByClassID(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        made.probes->SetData(p.data(), c.data(), p.size(), t.data(), t.size(), rays.data());
        std::mt19937 random(11);
        std::uniform_real_distribution<float> coordinate(0.05f, float(kGrid - 1) - 0.05f);
        for (int i = 0; i < kPositionCount; ++i)
            made.positions.push_back(Vector3f(coordinate(random), coordinate(random), coordinate(random)));
        made.cells.assign(made.positions.size(), -1);
        return made;
    }();
    return scene;
}

void BM_InterpolatedProbeWarmCaches(benchmark::State& state)
{
    ProbeBenchScene& scene = TheScene();
    float sh[kLightProbeCoefficientCount], weights[4], t = 0;
    // Warm: every position's cell found once.
    for (size_t i = 0; i < scene.positions.size(); ++i)
        scene.probes->GetInterpolatedProbe(scene.positions[i], nullptr, sh, scene.cells[i], weights, t);
    for (auto _ : state)
    {
        float sum = 0;
        for (size_t i = 0; i < scene.positions.size(); ++i)
        {
            scene.probes->GetInterpolatedProbe(scene.positions[i], nullptr, sh, scene.cells[i], weights, t);
            sum += sh[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(scene.positions.size()));
}
BENCHMARK(BM_InterpolatedProbeWarmCaches)->Unit(benchmark::kMicrosecond);

void BM_BareScanOfEveryCell(benchmark::State& state)
{
    ProbeBenchScene& scene = TheScene();
    const DynamicArray<Tetrahedron>& cells = scene.probes->GetTetrahedra();
    for (auto _ : state)
    {
        float sum = 0;
        for (const Vector3f& position : scene.positions)
        {
            float sh[kLightProbeCoefficientCount] = {};
            float weights[4];
            for (const Tetrahedron& cell : cells)
            {
                if (cell.indices[3] < 0)
                    continue;
                scene.probes->GetBarycentric(position, cell, weights);
                if (weights[0] >= 0 && weights[1] >= 0 && weights[2] >= 0 && weights[3] >= 0)
                {
                    scene.probes->InterpolateCoefficients(cell, weights, sh);
                    break;
                }
            }
            sum += sh[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(scene.positions.size()));
}
BENCHMARK(BM_BareScanOfEveryCell)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();

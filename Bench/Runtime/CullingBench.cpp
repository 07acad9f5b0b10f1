// Plane culling of 100,000 boxes (structure of arrays: bounds and small entries, no renderer touched) against two
// floors: a bare IntersectAABBPlanes loop over a packed box array, and reading 24 bytes a box from memory.
#include <cstring>
#include <random>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Rendering/SceneCulling.h"

namespace
{
constexpr int kBoxCount = 100000;

struct Scene
{
    std::vector<AABB> bounds;
    std::vector<SceneEntry> entries;
    Plane planes[6];
};

// Boxes spread through a cube; a perspective frustum looking into it sees about a third of them.
const Scene& TheScene()
{
    static const Scene scene = [] {
        Scene made;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> position(-100, 100);
        std::uniform_real_distribution<float> size(0.1f, 2);
        // Culling reads the pointer only to see it is set.
        static int marker = 0;
        for (int i = 0; i < kBoxCount; ++i)
        {
            made.bounds.push_back(AABB(Vector3f(position(random), position(random), position(random)),
                                       Vector3f(size(random), size(random), size(random))));
            made.entries.push_back(SceneEntry{reinterpret_cast<BaseRenderer*>(&marker), 0, -1, 0, 0, false, false, false});
        }
        Matrix4x4f projection, view, worldToClip;
        projection.SetPerspective(60, 1, 0.3f, 150);
        view.SetScale(Vector3f(1, 1, -1));
        MultiplyMatrices4x4f(projection, view, worldToClip);
        float planes[6][4];
        FrustumPlanesFromMatrix(worldToClip.GetPtr(), planes);
        for (int i = 0; i < 6; ++i)
            made.planes[i] = Plane(planes[i][0], planes[i][1], planes[i][2], planes[i][3]);
        return made;
    }();
    return scene;
}

void BM_FrustumCullRendererLists(benchmark::State& state)
{
    const Scene& scene = TheScene();
    CullingOutput output;
    CullingInput& input = output.input;
    for (int i = 0; i < 6; ++i)
        input.cullingPlanes[i] = scene.planes[i];
    input.planeCount = 6;
    input.cullingMask = ~0u;
    input.layerCullMode = kLayerCullNone;
    input.lists[kDynamicRenderers] =
        RendererList{scene.bounds.data(), const_cast<SceneEntry*>(scene.entries.data()), kBoxCount};
    AllocateVisibleIndices(output, kDynamicRenderers, kBoxCount);
    for (auto _ : state)
    {
        FrustumCullRendererLists(input, output);
        benchmark::DoNotOptimize(output.visible[kDynamicRenderers].count);
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
    state.counters["visible"] = output.visible[kDynamicRenderers].count;
}
BENCHMARK(BM_FrustumCullRendererLists)->Unit(benchmark::kMicrosecond);

// The floor of the plane test alone.
void BM_BareIntersectAABBPlanes(benchmark::State& state)
{
    const Scene& scene = TheScene();
    std::vector<int32_t> visible(kBoxCount);
    for (auto _ : state)
    {
        int32_t count = 0;
        for (int i = 0; i < kBoxCount; ++i)
            if (IntersectAABBPlanes(scene.bounds[size_t(i)], scene.planes, 6))
                visible[size_t(count++)] = i;
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(visible.data());
    }
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_BareIntersectAABBPlanes)->Unit(benchmark::kMicrosecond);

// The floor of memory: every box's 24 bytes read once.
void BM_Read24BytesPerBox(benchmark::State& state)
{
    const Scene& scene = TheScene();
    const float* floats = reinterpret_cast<const float*>(scene.bounds.data());
    for (auto _ : state)
    {
        float sum = 0;
        for (int i = 0; i < kBoxCount * 6; ++i)
            sum += floats[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kBoxCount * int64_t(sizeof(AABB)));
    state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_Read24BytesPerBox)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();

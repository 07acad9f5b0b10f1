// One-frame renderers and camera-facing strips against their floors: AddMesh and the list's Clear of 10,000
// one-frame renderers in one frame against new and delete of as many objects of that size (the pools' gain), and
// the strip of 1,000 points against a memcpy of its 48,000 bytes.
#include <cstring>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Meshes/CameraFacingStrip.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr int kRendererCount = 10000;
constexpr int kStripPoints = 1000;

void StartOnce()
{
    static const bool started = [] {
        StartEngineForTests(nullptr);
        return true;
    }();
    (void)started;
}

// A block of the one-frame renderer's size, made and freed the ordinary way.
struct SameSize
{
    unsigned char bytes[sizeof(MeshIntermediateRenderer)];
};

void BM_AddMeshAndClearOneFrameRenderers(benchmark::State& state)
{
    StartOnce();
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(1, 2, 3));
    CullingScene& scene = GetScene();
    for (auto _ : state)
    {
        for (int i = 0; i < kRendererCount; ++i)
            IntermediateRenderer::AddMesh(matrix, nullptr, PPtr<Orvel::Material>(), 0, false, false, 0, nullptr);
        scene.ClearIntermediateRenderers();
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_AddMeshAndClearOneFrameRenderers);

void BM_NewAndDeleteObjectsOfThatSize(benchmark::State& state)
{
    std::vector<SameSize*> made(kRendererCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kRendererCount; ++i)
        {
            made[size_t(i)] = new SameSize;
            benchmark::DoNotOptimize(made[size_t(i)]);
        }
        for (SameSize* block : made)
            delete block;
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_NewAndDeleteObjectsOfThatSize);

struct StripInput
{
    std::vector<Vector3f> points;
    std::vector<StripVertex> out;
    LineParameters parameters;
    StripBounds bounds{{0, 0, 0}, {0, 0, 0}};
    StripInput() : points(kStripPoints), out(size_t(kStripPoints) * 2)
    {
        for (int i = 0; i < kStripPoints; ++i)
            points[size_t(i)] = Vector3f(float(i) * 0.01f, float(i % 7) * 0.1f, 5.0f);
        parameters.output = out.data();
        parameters.bounds = &bounds;
        parameters.startWidth = 0.5f;
        parameters.endWidth = 0.1f;
        parameters.m_StartColor = ColorRGBA32(255, 0, 0, 255);
        parameters.m_EndColor = ColorRGBA32(0, 0, 255, 255);
    }
};

void BM_BuildCameraFacingStrip(benchmark::State& state)
{
    StripInput input;
    for (auto _ : state)
    {
        BuildCameraFacingStrip(input.parameters, input.points.data(), kStripPoints);
        benchmark::DoNotOptimize(input.out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(input.out.size() * sizeof(StripVertex)));
}
BENCHMARK(BM_BuildCameraFacingStrip);

void BM_MemcpyOfTheStripsBytes(benchmark::State& state)
{
    std::vector<StripVertex> from(size_t(kStripPoints) * 2), to(size_t(kStripPoints) * 2);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(StripVertex));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(to.size() * sizeof(StripVertex)));
}
BENCHMARK(BM_MemcpyOfTheStripsBytes);
} // namespace

ORVEL_BENCHMARK_MAIN();

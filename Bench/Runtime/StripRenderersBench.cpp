// One-frame renderers and camera-facing strips against their peers: AddMesh and the list's Clear of 10,000
// one-frame renderers in one frame against the same renderers made with new and deleted (the pools' gain), and
// the strip of 1,000 points against a memcpy of its 48,000 bytes (the memory floor).
#include <cstring>
#include <new>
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

void BM_NewAndDeleteOfTheSameRenderers(benchmark::State& state)
{
    StartOnce();
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(1, 2, 3));
    const AABB zero(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    std::vector<MeshIntermediateRenderer*> made(kRendererCount);
    for (auto _ : state)
    {
        // The same construction and set-up in memory from the ordinary allocator instead of the pool.
        for (int i = 0; i < kRendererCount; ++i)
        {
            void* block = ::operator new(sizeof(MeshIntermediateRenderer));
            auto* renderer = ::new (block) MeshIntermediateRenderer();
            renderer->Initialize(matrix, nullptr, zero, PPtr<Orvel::Material>(), 0, false, false, 0);
            made[size_t(i)] = renderer;
        }
        for (MeshIntermediateRenderer* renderer : made)
        {
            renderer->~MeshIntermediateRenderer();
            ::operator delete(static_cast<void*>(renderer));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_NewAndDeleteOfTheSameRenderers);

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

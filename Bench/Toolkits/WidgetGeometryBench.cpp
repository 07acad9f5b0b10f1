// The per-frame geometry work of widgets against its floor: 2,000 quads whose widgets moved (re-transformed
// into panel space, then batched) and 2,000 still ones (batched only), against a plain loop applying the same
// 3x4 matrix to the same vertices into a preallocated array.
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Toolkits/UI/PexaWidgetGeometry.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color32;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using OrvelEngine::Vector4;

constexpr int kWidgetBenchQuads = 2000;

struct WidgetBenchScene
{
    std::vector<Ref<PexaWidgetGeometry>> widgets;
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> colors = managed::New<PexaList<Color32>>();
    Matrix4x4 move = Matrix4x4::get_identity();

    WidgetBenchScene()
    {
        // A turn of 10 degrees about z and a shift, written out (no engine behind the benchmark).
        move.m00 = 0.98480775f;
        move.m01 = -0.17364818f;
        move.m10 = 0.17364818f;
        move.m11 = 0.98480775f;
        move.m03 = 3.0f;
        move.m13 = -2.0f;
        for (int i = 0; i < kWidgetBenchQuads; ++i)
        {
            Ref<PexaWidgetGeometry> g = managed::New<PexaWidgetGeometry>();
            const float x = static_cast<float>(i % 50) * 20.0f, y = static_cast<float>(i / 50) * 20.0f;
            const float corners[4][2] = {{x, y}, {x, y + 16}, {x + 16, y + 16}, {x + 16, y}};
            for (const auto& c : corners)
            {
                g->localVerts->Add(Vector3(c[0], c[1], 0.0f));
                g->vertUVs->Add(Vector2(0.0f, 0.0f));
                g->vertColors->Add(Color32(255, 255, 255, 255));
            }
            g->TransformToPanel(move);
            widgets.push_back(g);
        }
    }
    void Batch()
    {
        verts->Clear();
        uvs->Clear();
        colors->Clear();
        for (const Ref<PexaWidgetGeometry>& g : widgets)
            g->AppendTo(verts.Get(), uvs.Get(), colors.Get(), nullptr, nullptr);
    }
};

void BM_WidgetGeometryMoving(benchmark::State& state)
{
    WidgetBenchScene scene;
    for (auto _ : state)
    {
        for (const Ref<PexaWidgetGeometry>& g : scene.widgets)
            g->TransformToPanel(scene.move);
        scene.Batch();
        benchmark::DoNotOptimize(scene.verts->buffer->Data());
    }
    state.SetItemsProcessed(state.iterations() * kWidgetBenchQuads);
}
BENCHMARK(BM_WidgetGeometryMoving);

void BM_WidgetGeometryStill(benchmark::State& state)
{
    WidgetBenchScene scene;
    for (auto _ : state)
    {
        scene.Batch();
        benchmark::DoNotOptimize(scene.verts->buffer->Data());
    }
    state.SetItemsProcessed(state.iterations() * kWidgetBenchQuads);
}
BENCHMARK(BM_WidgetGeometryStill);

// The floor: the same matrix over the same vertices into an array that is already large enough.
void BM_PlainMatrixLoop(benchmark::State& state)
{
    WidgetBenchScene scene;
    std::vector<Vector3> local, out(kWidgetBenchQuads * 4);
    for (const Ref<PexaWidgetGeometry>& g : scene.widgets)
        for (int i = 0; i < 4; ++i)
            local.push_back(g->localVerts->buffer->Data()[i]);
    for (auto _ : state)
    {
        for (size_t i = 0; i < local.size(); ++i)
            out[i] = scene.move.MultiplyPoint3x4(local[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidgetBenchQuads);
}
BENCHMARK(BM_PlainMatrixLoop);
} // namespace

ORVEL_BENCHMARK_MAIN();

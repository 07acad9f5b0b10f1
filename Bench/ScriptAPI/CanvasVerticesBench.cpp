// The script canvas renderer and rect transform against their floors: CanvasRenderer.SetVertices of 65,535 vertices
// from a list (the script side's limit) against one memcpy of the same 3,932,100 bytes; and an anchored position
// set within the setter's tolerance of the stored one (compared, not stored, no layout) against a plain store of
// the vector. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Platform/Bcl/Collections/List.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UIVertex.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

constexpr int32_t kCanvasBenchVertices = 65535;

struct CanvasVerticesWorld
{
    pexabench::Engine engine{"canvas-vertices-bench"};
    Ref<Script::CanvasRenderer> renderer;
    Ref<Script::RectTransform> rect;
    Ref<System::Collections::Generic::List<Script::UIVertex>> vertices;

    CanvasVerticesWorld()
    {
        const char* const components[] = {"RectTransform", "CanvasRenderer", nullptr};
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Quads", components);
        renderer = managed::Cast<Script::CanvasRenderer>(
            Ref<System::Object>(ScriptingWrapperFor(gameObject->QueryComponent<CanvasRenderer>())));
        rect = managed::Cast<Script::RectTransform>(
            Ref<System::Object>(ScriptingWrapperFor(gameObject->QueryComponent<RectTransform>())));
        vertices = managed::New<System::Collections::Generic::List<Script::UIVertex>>();
        for (int32_t i = 0; i < kCanvasBenchVertices; ++i)
        {
            Script::UIVertex vertex = Script::UIVertex::SimpleVertex;
            vertex.position = Script::Vector3(float(i % 256), float(i / 256), 0.0f);
            vertices->Add(vertex);
        }
    }
};

CanvasVerticesWorld& CanvasWorld()
{
    static CanvasVerticesWorld world;
    return world;
}

void SetVerticesFromList65535(benchmark::State& state)
{
    CanvasVerticesWorld& world = CanvasWorld();
    for (auto _ : state)
    {
        world.renderer->SetVertices(world.vertices.Get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kCanvasBenchVertices * int64_t(sizeof(Script::UIVertex)));
}
BENCHMARK(SetVerticesFromList65535)->Unit(benchmark::kMicrosecond);

void VertexMemcpy65535_Floor(benchmark::State& state)
{
    std::vector<Script::UIVertex> source(kCanvasBenchVertices), target(kCanvasBenchVertices);
    static_assert(sizeof(Script::UIVertex) * kCanvasBenchVertices == 3932100);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(Script::UIVertex));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kCanvasBenchVertices * int64_t(sizeof(Script::UIVertex)));
}
BENCHMARK(VertexMemcpy65535_Floor)->Unit(benchmark::kMicrosecond);

void NearEqualAnchoredPosition(benchmark::State& state)
{
    CanvasVerticesWorld& world = CanvasWorld();
    world.rect->set_anchoredPosition(Script::Vector2(10.0f, 10.0f));
    bool odd = false;
    for (auto _ : state)
    {
        // Within 8e-5 of the stored (10, 10): nothing is stored and nothing is laid out.
        world.rect->set_anchoredPosition(Script::Vector2(odd ? 10.00001f : 10.00002f, 10.0f));
        odd = !odd;
    }
}
BENCHMARK(NearEqualAnchoredPosition);

void PlainVectorStore_Floor(benchmark::State& state)
{
    Script::Vector2 stored(10.0f, 10.0f);
    bool odd = false;
    for (auto _ : state)
    {
        stored = Script::Vector2(odd ? 10.00001f : 10.00002f, 10.0f);
        benchmark::DoNotOptimize(stored);
        odd = !odd;
    }
}
BENCHMARK(PlainVectorStore_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();

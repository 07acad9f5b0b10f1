// The tile map's build: one dirty 32 x 32 chunk rebuilt (its mesh and its 2D edge colliders) against a forced
// build of all 16 chunks of the same 128 x 128 map, full of tiles (the ratio shows what the incremental build
// saves), each followed by the 2D world's step that takes the new edges in, as in the player's frame; and the collider welding of 8,192 points against std::sort of the same points (the floor of a weld
// that sorts once).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "Bench/ScriptBenchEngine.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Shader.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileColliderBuilder.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMap.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using namespace Skrimkit;

constexpr int32_t kTileBenchSide = 128;
constexpr int32_t kWeldPoints = 8192;

struct TileBenchScene
{
    RecordingGfxDevice device;
    Ref<skrimTileMap> map;
};

// A 128 x 128 map of unit quads with 2D box records, every cell set, built once.
TileBenchScene& Scene()
{
    static TileBenchScene& scene = *new TileBenchScene();
    if (scene.map != nullptr)
        return scene;
    SetGfxDevice(&scene.device);
    Shader* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScriptAndReparse("Shader \"Bench/Tiles\" { SubShader { Pass { } } }");
    Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(shader)));
    Ref<OrvelEngine::Material> material = managed::New<OrvelEngine::Material>(script.Get());
    Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New("Tiles"));
    Ref<skrimSpriteCollectionData> collection = holder->AddComponent<skrimSpriteCollectionData>();
    collection->sprites = Array<skrimSpriteInfo>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        Ref<skrimSpriteInfo> sprite = managed::New<skrimSpriteInfo>();
        sprite->name = System::String::New(i == 0 ? "a" : "b");
        sprite->positions = Array<Vector3>::New(4);
        sprite->uvs = Array<Vector2>::New(4);
        for (int32_t k = 0; k < 4; ++k)
            (*sprite->positions)[k] = Vector3((k & 1) ? 0.5f : -0.5f, (k >> 1) ? 0.5f : -0.5f, 0.0f);
        sprite->indices = Array<int32_t>::New(6);
        const int32_t quad[6] = {0, 3, 1, 2, 3, 0};
        for (int32_t k = 0; k < 6; ++k)
            (*sprite->indices)[k] = quad[k];
        sprite->material = material;
        sprite->physicsKind = skrimPhysicsKind::Physics2D;
        sprite->colliderKind = skrimColliderKind::Box;
        sprite->colliderVertices = Array<Vector3>::New(2);
        (*sprite->colliderVertices)[1] = Vector3(0.5f, 0.5f, 0.5f);
        (*collection->sprites)[i] = sprite;
    }
    collection->materials = Array<OrvelEngine::Material>::New(1);
    (*collection->materials)[0] = material;
    Ref<OrvelEngine::GameObject> owner = managed::New<OrvelEngine::GameObject>(System::String::New("Map"));
    scene.map = owner->AddComponent<skrimTileMap>();
    scene.map->data = OrvelEngine::ScriptableObject::CreateInstance<skrimTileMapData>();
    scene.map->data->tileSize = Vector3(1, 1, 0);
    scene.map->data->tileOrigin = Vector3(-0.5f, -0.5f, 0);
    scene.map->set_SpriteCollection(collection.Get());
    scene.map->Build();
    for (int32_t y = 0; y < kTileBenchSide; ++y)
        for (int32_t x = 0; x < kTileBenchSide; ++x)
            scene.map->SetTile(x, y, 0, (x + y) & 1);
    scene.map->ForceBuild();
    return scene;
}

void BM_TileMapRebuildOfOneDirtyChunk(benchmark::State& state)
{
    Ref<skrimTileMap> map = Scene().map;
    int32_t tile = 0;
    for (auto _ : state)
    {
        map->SetTile(40, 70, 0, tile ^= 1);
        map->Build();
        GetPhysics2DManager()->Physics2DFixedStep();  // as the player's frame does: the 2D world takes the new edges
        benchmark::DoNotOptimize(map->chunksBuilt);
    }
    state.counters["chunks"] = map->chunksBuilt;
}
BENCHMARK(BM_TileMapRebuildOfOneDirtyChunk)->Unit(benchmark::kMicrosecond);

void BM_TileMapForcedBuildOfAllChunks(benchmark::State& state)
{
    Ref<skrimTileMap> map = Scene().map;
    for (auto _ : state)
    {
        map->ForceBuild();
        GetPhysics2DManager()->Physics2DFixedStep();
        benchmark::DoNotOptimize(map->chunksBuilt);
    }
    state.counters["chunks"] = map->chunksBuilt;
}
BENCHMARK(BM_TileMapForcedBuildOfAllChunks)->Unit(benchmark::kMicrosecond);

// The corners of a 64 x 32 wall of unit boxes, four per tile, so that most points weld with a neighbour's.
std::vector<Vector2> WeldBenchPoints()
{
    std::vector<Vector2> points;
    for (int32_t t = 0; t < kWeldPoints / 4; ++t)
    {
        const float x = float(t % 64), y = float(t / 64);
        for (int32_t k = 0; k < 4; ++k)
            points.push_back(Vector2(x + ((k == 1 || k == 2) ? 1.0f : 0.0f), y + (k >= 2 ? 1.0f : 0.0f)));
    }
    return points;
}

void BM_TileColliderWeldOf8192Points(benchmark::State& state)
{
    const std::vector<Vector2> source = WeldBenchPoints();
    Ref<Array<Vector2>> points = Array<Vector2>::New(kWeldPoints);
    Ref<Array<int32_t>> edges = Array<int32_t>::New(kWeldPoints);
    for (int32_t i = 0; i < kWeldPoints; ++i)
        (*points)[i] = source[size_t(i)];
    int32_t welded = 0;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kWeldPoints; ++i)
            (*edges)[i] = i;
        Ref<Array<Vector2>> out = skrimTileColliderBuilder2D::WeldVertices(points.Get(), edges.Get());
        welded = out->get_Length();
        benchmark::ClobberMemory();
    }
    state.counters["welded"] = welded;
}
BENCHMARK(BM_TileColliderWeldOf8192Points)->Unit(benchmark::kMicrosecond);

void BM_StdSortOf8192PointsFloor(benchmark::State& state)
{
    const std::vector<Vector2> source = WeldBenchPoints();
    std::vector<int32_t> order(source.size());
    for (auto _ : state)
    {
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&source](int32_t a, int32_t b) {
            const Vector2 p = source[size_t(a)], q = source[size_t(b)];
            return p.x != q.x ? p.x < q.x : p.y < q.y;
        });
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StdSortOf8192PointsFloor)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    StartScriptBenchEngine("tile-map-bench", {"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    RegisterAllInternalCalls();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

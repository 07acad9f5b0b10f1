// The game periphery's per-frame scripts against their floors. LightningEmitter.Update with its 30 bolts of 10
// segments lit (each segment three sprite pieces laid out and coloured) against the 900 bare native transform and
// colour sets of the same pieces; 500 timed despawns (instance, 0.5 s) ticking one frame of the coroutine runner
// against 500 bare active-in-hierarchy checks of the same instances.
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Game/Shell/Lightning.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

constexpr int32_t kPeripheryBolts = 30;
constexpr int32_t kPeripheryDespawns = 500;

pexabench::Engine& PeripheryEngine()
{
    static pexabench::Engine engine("periphery-bench");
    static bool loaded = [] {
        SetConsolePrintHook(&pexabench::Silent);  // the table fill names the engine classes the script API lacks
        GetMonoManager()->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
        GetMonoManager()->FinishLoad(0);
        SetConsolePrintHook(nullptr);
        return true;
    }();
    (void)loaded;
    return engine;
}

Ref<GameObject> PeripheryObject(const char* name, GameObject* parent = nullptr)
{
    Ref<GameObject> object = managed::New<GameObject>(String::New(name));
    if (parent != nullptr)
        object->get_transform()->set_parent(parent->get_transform().Get());
    return object;
}

Ref<GameObject> PeripheryPiece(const char* name, GameObject* parent, int32_t width)
{
    Ref<GameObject> piece = PeripheryObject(name, parent);
    Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(width, 8);
    Ref<OrvelEngine::SpriteRenderer> renderer = piece->AddComponent<OrvelEngine::SpriteRenderer>();
    renderer->set_sprite(OrvelEngine::Sprite::Create(texture.Get(), OrvelEngine::Rect(0.0f, 0.0f, float(width), 8.0f)).Get());
    return piece;
}

struct LightningScene
{
    Ref<LightningEmitter> emitter;
    std::vector<Orvel::Transform*> transforms;
    std::vector<::SpriteRenderer*> renderers;
};

// An emitter whose 30 bolts from (0, 0) to (200, 0) are all lit, each with its 10 segments.
LightningScene& Lightning()
{
    static LightningScene& scene = *new LightningScene();  // kept to the end of the program, as the engine is
    if (scene.emitter != nullptr)
        return scene;
    pexabench::Engine& engine = PeripheryEngine();
    Ref<GameObject> segment = PeripheryObject("Segment");
    Ref<BoltSegment> pieces = segment->AddComponent<BoltSegment>();
    pieces->StartCap = PeripheryPiece("StartCap", segment.Get(), 10);
    pieces->Middle = PeripheryPiece("Middle", segment.Get(), 50);
    pieces->EndCap = PeripheryPiece("EndCap", segment.Get(), 10);
    segment->SetActive(false);
    Ref<GameObject> bolt = PeripheryObject("Bolt");
    bolt->AddComponent<LightningBolt>()->SegmentPrefab = segment;
    bolt->SetActive(false);
    Ref<GameObject> emitterObject = PeripheryObject("Lightning");
    PeripheryObject(LightningEmitter::kBoltContainer, emitterObject.Get());
    scene.emitter = emitterObject->AddComponent<LightningEmitter>();
    scene.emitter->BoltPrefab = bolt;
    scene.emitter->SetPoints(OrvelEngine::Vector2(0.0f, 0.0f), OrvelEngine::Vector2(200.0f, 0.0f));
    engine.Frame();  // starts the emitter: its stock is made
    for (int32_t i = 0; i < kPeripheryBolts; ++i)
        scene.emitter->Update();
    for (int32_t b = 0; b < scene.emitter->ActiveBolts->get_Count(); ++b)
    {
        Ref<LightningBolt> lit = scene.emitter->ActiveBolts->get_Item(b)->GetComponent<LightningBolt>();
        for (int32_t s = 0; s < lit->ActiveSegments->get_Count(); ++s)
        {
            Ref<BoltSegment> drawn = lit->ActiveSegments->get_Item(s)->GetComponent<BoltSegment>();
            for (GameObject* piece : {drawn->StartCap.Get(), drawn->Middle.Get(), drawn->EndCap.Get()})
            {
                Ref<OrvelEngine::Transform> transform = piece->get_transform();
                Ref<OrvelEngine::SpriteRenderer> renderer = piece->GetComponent<OrvelEngine::SpriteRenderer>();
                scene.transforms.push_back(
                    ScriptingObjectToNative<Orvel::Transform>(reinterpret_cast<ScriptingObjectPtr>(transform.Get())));
                scene.renderers.push_back(
                    ScriptingObjectToNative<::SpriteRenderer>(reinterpret_cast<ScriptingObjectPtr>(renderer.Get())));
            }
        }
    }
    return scene;
}

void BM_LightningEmitterUpdateWith30Bolts(benchmark::State& state)
{
    LightningScene& scene = Lightning();
    if (scene.transforms.size() != size_t(kPeripheryBolts) * LightningEmitter::kSegmentsPerBolt * 3)
    {
        state.SkipWithError("the bolts are not all lit with their segments");
        return;
    }
    for (auto _ : state)
    {
        // Keeps every bolt lit: a bolt that faded out would be recycled and the frame would do less.
        for (int32_t b = 0; b < scene.emitter->ActiveBolts->get_Count(); ++b)
            scene.emitter->ActiveBolts->get_Item(b)->GetComponent<LightningBolt>()->Alpha = 1.5f;
        scene.emitter->Update();
    }
    state.counters["pieces"] = double(scene.transforms.size());
    state.SetItemsProcessed(state.iterations() * kPeripheryBolts);
}
BENCHMARK(BM_LightningEmitterUpdateWith30Bolts)->Unit(benchmark::kMicrosecond);

void BM_BareTransformAndColourSetsFloor(benchmark::State& state)
{
    LightningScene& scene = Lightning();
    const size_t count = scene.transforms.size();
    const Quaternionf turn = EulerToQuaternion(Vector3f(0.0f, 0.0f, 0.5f));
    float shade = 0.0f;
    for (auto _ : state)
    {
        shade = shade > 1.0f ? 0.0f : shade + 0.01f;
        for (size_t i = 0; i < count; ++i)
        {
            scene.transforms[i]->SetLocalScale(Vector3f(1.0f + shade, 1.0f, 1.0f));
            scene.transforms[i]->SetLocalRotation(turn);
            scene.transforms[i]->SetLocalPosition(Vector3f(float(i), shade, 0.0f));
            scene.renderers[i]->SetColor(StoredColorRGBAf{0.6f * shade, 0.3f * shade, shade, shade});
        }
        benchmark::ClobberMemory();
    }
    state.counters["pieces"] = double(count);
    state.SetItemsProcessed(state.iterations() * kPeripheryBolts);
}
BENCHMARK(BM_BareTransformAndColourSetsFloor)->Unit(benchmark::kMicrosecond);

struct DespawnScene
{
    Ref<PoolKit::SpawnPool> pool;
    std::vector<Ref<OrvelEngine::Transform>> live;
    std::vector<Orvel::GameObject*> natives;
};

// 500 live instances of one prefab, each with its timed despawn running. The clock stands still (time scale 0):
// the routines look every frame and never finish.
DespawnScene& Despawns()
{
    static DespawnScene& scene = *new DespawnScene();
    if (scene.pool != nullptr)
        return scene;
    pexabench::Engine& engine = PeripheryEngine();
    engine.time->SetTimeScale(0.0f);
    scene.pool = PoolKit::PoolRegistry::get_Table()->CreatePool(String::New("Effects").Get());
    Ref<GameObject> prefab = PeripheryObject("Marker");
    for (int32_t i = 0; i < kPeripheryDespawns; ++i)
    {
        Ref<OrvelEngine::Transform> shown = scene.pool->Spawn(prefab->get_transform().Get());
        scene.pool->Despawn(shown.Get(), 0.5f);
        scene.live.push_back(shown);
        Ref<GameObject> object = shown->get_gameObject();
        scene.natives.push_back(ScriptingObjectToNative<Orvel::GameObject>(reinterpret_cast<ScriptingObjectPtr>(object.Get())));
    }
    engine.time->Update();
    GetDelayedCallManager()->Update(kRunAfterUpdate);  // each routine's first look
    return scene;
}

void BM_FiveHundredTimedDespawnsTickOneFrame(benchmark::State& state)
{
    DespawnScene& scene = Despawns();
    pexabench::Engine& engine = PeripheryEngine();
    for (auto _ : state)
    {
        state.PauseTiming();
        engine.time->Update();  // the next frame, so the routines that waited for it run
        state.ResumeTiming();
        GetDelayedCallManager()->Update(kRunAfterUpdate);
    }
    int32_t stillLive = 0;
    for (Orvel::GameObject* object : scene.natives)
        stillLive += object->IsActive() ? 1 : 0;
    if (stillLive != kPeripheryDespawns)
        state.SkipWithError("a timed despawn ended while the clock stood still");
    state.SetItemsProcessed(state.iterations() * kPeripheryDespawns);
}
BENCHMARK(BM_FiveHundredTimedDespawnsTickOneFrame)->Unit(benchmark::kMicrosecond);

void BM_FiveHundredActiveChecksFloor(benchmark::State& state)
{
    DespawnScene& scene = Despawns();
    for (auto _ : state)
    {
        int32_t active = 0;
        for (Orvel::GameObject* object : scene.natives)
            active += object->IsActive() ? 1 : 0;
        benchmark::DoNotOptimize(active);
    }
    state.SetItemsProcessed(state.iterations() * kPeripheryDespawns);
}
BENCHMARK(BM_FiveHundredActiveChecksFloor)->Unit(benchmark::kMicrosecond);
} // namespace

ORVEL_BENCHMARK_MAIN();

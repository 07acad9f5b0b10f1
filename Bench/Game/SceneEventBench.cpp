// The scene event controller's routines resumed for one frame: 40 running routines, 30 formation routines (ten each
// of A, B and D: a group step each, on a table whose fish ids are all taken, so each step is the routine's own work
// and the fish manager's checks, not a pool spawn) and 10 pooled effects' despawn routines polling their playing
// particles, each moved on by one step as the engine's bridge does; against 40 bare C++20 coroutine resumptions
// (the bridge's floor). Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Game/FishKillBenchTable.h"
#include "Game/Net/SceneEventController.h"
#include "ScriptAPI/ParticleSystem.h"

namespace
{
using managed::Ref;

constexpr int32_t kEventBenchRoutines = 40;
constexpr int32_t kEventBenchFormations = 30;
// Long rows: a routine runs this many groups before it ends (and is made again).
constexpr int32_t kEventBenchGroups = 1 << 16;

struct EventBenchTable
{
    Ref<SceneEventController> events;
    Ref<PooledEffect> effect;
    std::vector<managed::Enumerator> routines;
};

Ref<SceneEventController::Routes> EventBenchRoutes(int32_t count)
{
    Ref<SceneEventController::Routes> routes = SceneEventController::Routes::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*routes)[i] = fishbench::NewObject("Route")->AddComponent<WaypointKit::WaypointPath>();
    return routes;
}

managed::Enumerator EventBenchRoutine(EventBenchTable& table, int32_t index)
{
    if (index >= kEventBenchFormations)
        return table.effect->CreateDespawnRoutine(0.0f);
    switch (index % 3)
    {
    case 0: return table.events->CreateFormationA(index);
    case 1: return table.events->CreateFormationB(index);
    default: return table.events->CreateFormationD(index);
    }
}

EventBenchTable& EventTable()
{
    fishbench::Engine();
    static EventBenchTable table = [] {
        EventBenchTable made;
        Ref<OrvelEngine::GameObject> holder = fishbench::NewObject("Table");
        Ref<FishManager> manager = holder->AddComponent<FishManager>();
        Ref<OrvelEngine::Transform> prefab = fishbench::NewObject("Prefab")->get_transform();
        manager->fishPrefabs = FishManager::Transforms::New(24);
        for (int32_t k = 0; k < 24; ++k)
            (*manager->fishPrefabs)[k] = prefab;
        manager->markSprites = FishManager::Names::New(6);
        for (int32_t k = 0; k < 6; ++k)
            (*manager->markSprites)[k] = System::String::New("mark");
        Ref<Fish> taken = fishbench::NewObject("Taken")->AddComponent<Fish>();
        for (int32_t id = 0; id < FishManager::kFishIdSpan; ++id)
            manager->fish->Add(id, taken);
        made.events = holder->AddComponent<SceneEventController>();
        made.events->fishManager = manager;
        made.events->leadRoutesA = EventBenchRoutes(1);
        made.events->routesA = EventBenchRoutes(3);
        made.events->routesB = EventBenchRoutes(4);
        made.events->routeD = (*EventBenchRoutes(1))[0];
        for (Ref<SceneEventController::KindTable> table : {made.events->kindsA, made.events->kindsB, made.events->kindsD})
            for (int32_t row = 0; row < 2; ++row)
                (*table)[row] = SceneEventController::Kinds::New(kEventBenchGroups);
        // A despawn routine that ends hands its effect back to the net pool, which must be registered.
        fishbench::Pool(TableNames::kNetPool);
        Ref<OrvelEngine::GameObject> effectObject = fishbench::NewObject("Effect");
        effectObject->AddComponent<OrvelEngine::ParticleSystem>()->Play();
        made.effect = effectObject->AddComponent<PooledEffect>();
        for (int32_t i = 0; i < kEventBenchRoutines; ++i)
        {
            made.routines.push_back(EventBenchRoutine(made, i));
            made.routines.back().Get()->MoveNext();  // past the first step: the effects to their polling
        }
        return made;
    }();
    return table;
}

void BM_SceneEventRoutinesOneFrame(benchmark::State& state)
{
    EventBenchTable& table = EventTable();
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kEventBenchRoutines; ++i)
        {
            if (!table.routines[size_t(i)].Get()->MoveNext())
                table.routines[size_t(i)] = EventBenchRoutine(table, i);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEventBenchRoutines);
}
BENCHMARK(BM_SceneEventRoutinesOneFrame);

struct EventBareTask
{
    struct promise_type
    {
        EventBareTask get_return_object() { return EventBareTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int) noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

EventBareTask EventBareForever(int* steps)
{
    for (;;)
        co_yield ++*steps;
}

void BM_BareCoroutinesOneFrameFloor(benchmark::State& state)
{
    int steps = 0;
    std::vector<EventBareTask> tasks;
    for (int32_t i = 0; i < kEventBenchRoutines; ++i)
        tasks.push_back(EventBareForever(&steps));
    for (auto _ : state)
        for (EventBareTask& task : tasks)
            task.handle.resume();
    benchmark::DoNotOptimize(steps);
    for (EventBareTask& task : tasks)
        task.handle.destroy();
    state.SetItemsProcessed(state.iterations() * kEventBenchRoutines);
}
BENCHMARK(BM_BareCoroutinesOneFrameFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();

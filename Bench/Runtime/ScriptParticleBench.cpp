// Script particle-system calls against their floors. ParticleSystem.isPlaying with no particle job running (the
// stub, the raising conversion, the one-check wait and the read) against a bare read of the native playing flag.
// And ParticleSystem.Play(true) over a three-level hierarchy of 20 systems (the collected list: enumerators,
// component searches and one call per system) against 20 direct ParticleSystem::Play calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/ScriptBenchEngine.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/ParticleSystem.h"

namespace
{
// The engine with the managed runtime and the script manager, started once.
void Engine()
{
    static const bool started = [] {
        StartScriptBenchEngine("script-particle-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll"});
        return true;
    }();
    (void)started;
}

::ParticleSystem* NewBenchSystem(Orvel::Transform* parent)
{
    const char* const components[] = {"Transform", "ParticleSystem", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Bench", components);
    if (parent != nullptr)
        gameObject->GetTransform()->SetParent(parent);
    return gameObject->QueryComponent<::ParticleSystem>();
}

managed::Ref<OrvelEngine::ParticleSystem> ScriptSystem(::ParticleSystem* native)
{
    return managed::Ref<OrvelEngine::ParticleSystem>(
        reinterpret_cast<OrvelEngine::ParticleSystem*>(ScriptingWrapperFor(native)));
}

// A root with four children and fifteen grandchildren below them: 20 systems on three levels.
std::vector<::ParticleSystem*> BenchHierarchy()
{
    std::vector<::ParticleSystem*> systems{NewBenchSystem(nullptr)};
    for (int child = 0; child < 4; ++child)
    {
        ::ParticleSystem* middle = NewBenchSystem(systems[0]->GetGameObjectPtr()->GetTransform());
        systems.push_back(middle);
        for (int grandchild = 0; grandchild < (child < 3 ? 4 : 3); ++grandchild)
            systems.push_back(NewBenchSystem(middle->GetGameObjectPtr()->GetTransform()));
    }
    return systems;
}

void BM_ScriptIsPlaying(benchmark::State& state)
{
    Engine();
    ::ParticleSystem* native = NewBenchSystem(nullptr);
    managed::Ref<OrvelEngine::ParticleSystem> system = ScriptSystem(native);
    for (auto _ : state)
        benchmark::DoNotOptimize(system->get_isPlaying());
}
BENCHMARK(BM_ScriptIsPlaying);

void BM_BareIsPlayingFlag_Floor(benchmark::State& state)
{
    Engine();
    ::ParticleSystem* native = NewBenchSystem(nullptr);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(native);
        benchmark::DoNotOptimize(native->IsPlaying());
    }
}
BENCHMARK(BM_BareIsPlayingFlag_Floor);

void BM_ScriptPlayHierarchyOf20(benchmark::State& state)
{
    Engine();
    const std::vector<::ParticleSystem*> systems = BenchHierarchy();
    managed::Ref<OrvelEngine::ParticleSystem> root = ScriptSystem(systems[0]);
    for (auto _ : state)
        root->Play(true);
}
BENCHMARK(BM_ScriptPlayHierarchyOf20);

void BM_TwentyDirectPlays_Floor(benchmark::State& state)
{
    Engine();
    const std::vector<::ParticleSystem*> systems = BenchHierarchy();
    for (auto _ : state)
        for (::ParticleSystem* system : systems)
            system->Play(true);
}
BENCHMARK(BM_TwentyDirectPlays_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN()

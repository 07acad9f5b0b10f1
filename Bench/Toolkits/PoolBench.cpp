// A pooled spawn and despawn against the work the pool replaces (instantiating and destroying the same
// prefab), alone and with 500 other live instances, which the pool's live and stock lists search linearly.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"
#include "Toolkits/Pools/PoolTable.h"

namespace
{

using managed::Ref;
using OrvelEngine::Transform;

template <class T>
T* PoolBenchCreate()
{
    return static_cast<T*>(::Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

int PoolBenchSilent(int, const char*, va_list)
{
    return 0;
}

// The engine with the scripts' assemblies (the pool's class is found by name) and a clock.
void PoolBenchEngine()
{
    static bool started = [] {
        StartEngineForTests();
        namespace fs = std::filesystem;
        const std::string folder = (fs::temp_directory_path() / ("pool-bench-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(folder) / "Metadata");
        managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat");
        const char* args[] = {""};
        SetConsolePrintHook(&PoolBenchSilent);
        StartScripting(folder.c_str(), folder.c_str(), 1, args);
        fs::remove_all(folder);
        auto* manager = PoolBenchCreate<MonoManager>();
        SetGlobalManager(kMonoManager, manager);
        manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
        manager->FinishLoad(0);
        auto* time = PoolBenchCreate<TimeManager>();
        time->ResetClocks();
        SetGlobalManager(kTimeManager, time);
        SetGlobalManager(kDelayedCallManager, PoolBenchCreate<DelayedCallManager>());
        return true;
    }();
    (void)started;
}

// A prefab with one child, as small pooled objects are.
Ref<Transform> PoolBenchPrefab(const char* name)
{
    Ref<OrvelEngine::GameObject> object = managed::New<OrvelEngine::GameObject>(System::String::New(name));
    Ref<OrvelEngine::GameObject> child = managed::New<OrvelEngine::GameObject>(System::String::New("Trail"));
    child->get_transform()->set_parent(object->get_transform().Get());
    return object->get_transform();
}

struct PoolBenchScene
{
    Ref<PoolKit::SpawnPool> pool;
    Ref<Transform> prefab;
    std::vector<Ref<Transform>> others;  // the live crowd the searches walk past
    std::vector<Ref<Transform>> otherPrefabs;
};

// A pool with the prefab's stock (one idle instance) after `crowd` live instances of ten other prefabs.
PoolBenchScene PoolBenchSetUp(int crowd)
{
    PoolBenchEngine();
    PoolBenchScene scene;
    scene.pool = PoolKit::PoolRegistry::get_Table()->CreatePool(System::String::New("Bench").Get());
    for (int i = 0; i < 10 && crowd > 0; ++i)
        scene.otherPrefabs.push_back(PoolBenchPrefab("Other"));
    for (int i = 0; i < crowd; ++i)
        scene.others.push_back(scene.pool->Spawn(scene.otherPrefabs[size_t(i) % scene.otherPrefabs.size()].Get()));
    scene.prefab = PoolBenchPrefab("Shot");
    scene.pool->AddStock(managed::New<PoolKit::PrefabStock>(scene.prefab.Get()).Get());
    return scene;
}

void PoolBenchTearDown(PoolBenchScene& scene)
{
    OrvelEngine::Object::DestroyImmediate(scene.pool->get_gameObject().Get());
    OrvelEngine::Object::DestroyImmediate(scene.prefab->get_gameObject().Get());
    for (Ref<Transform>& prefab : scene.otherPrefabs)
        OrvelEngine::Object::DestroyImmediate(prefab->get_gameObject().Get());
}

void BM_PooledSpawnAndDespawn(benchmark::State& state)
{
    PoolBenchScene scene = PoolBenchSetUp(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        Ref<Transform> shot = scene.pool->Spawn(scene.prefab.Get());
        scene.pool->Despawn(shot.Get());
    }
    state.SetItemsProcessed(state.iterations());
    PoolBenchTearDown(scene);
}
BENCHMARK(BM_PooledSpawnAndDespawn)->Arg(0)->Arg(500);

void BM_InstantiateAndDestroyImmediate(benchmark::State& state)
{
    PoolBenchScene scene = PoolBenchSetUp(static_cast<int>(state.range(0)));
    Ref<Transform> root = scene.pool->Root;
    for (auto _ : state)
    {
        Ref<Transform> shot = managed::Cast<Transform>(OrvelEngine::Object::Instantiate(scene.prefab.Get()));
        shot->set_parent(root.Get());
        OrvelEngine::Object::DestroyImmediate(shot->get_gameObject().Get());
    }
    state.SetItemsProcessed(state.iterations());
    PoolBenchTearDown(scene);
}
BENCHMARK(BM_InstantiateAndDestroyImmediate)->Arg(0)->Arg(500);
} // namespace

ORVEL_BENCHMARK_MAIN()

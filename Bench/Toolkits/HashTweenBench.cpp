// The tween kit's hot paths against their floors: one frame of 1,000 running move tweens against
// 1,000 eased Vector3 lerps written through the same transform call; and 1,000 launches over 100
// objects (each launch walks the registry when its component claims its table) against
// std::unordered_map inserts and erases by id.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenEasing.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace
{
using namespace Orvel;
using HashTweenKit::HashTween;
using managed::Ref;
using OrvelEngine::Vector3;

constexpr int kTweenBenchTweens = 1000;
constexpr int kTweenBenchObjects = 100;

template <class T>
T* TweenBenchCreate()
{
    return static_cast<T*>(
        ::Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

int TweenBenchSilent(int, const char*, va_list)
{
    return 0;
}

// The engine with the scripts' assemblies (the kit's class is found by name) and a clock.
void TweenBenchEngine()
{
    static bool started = [] {
        StartEngineForTests();
        namespace fs = std::filesystem;
        const std::string folder =
            (fs::temp_directory_path() / ("hash-tween-bench-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(folder) / "Metadata");
        managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat");
        const char* args[] = {""};
        SetConsolePrintHook(&TweenBenchSilent);
        StartScripting(folder.c_str(), folder.c_str(), 1, args);
        fs::remove_all(folder);
        auto* manager = TweenBenchCreate<MonoManager>();
        SetGlobalManager(kMonoManager, manager);
        manager->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
        manager->FinishLoad(0);
        auto* time = TweenBenchCreate<TimeManager>();
        time->ResetClocks();
        SetGlobalManager(kTimeManager, time);
        SetGlobalManager(kDelayedCallManager, TweenBenchCreate<DelayedCallManager>());
        return true;
    }();
    (void)started;
}

std::vector<Ref<OrvelEngine::GameObject>> TweenBenchObjects(int count)
{
    std::vector<Ref<OrvelEngine::GameObject>> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(managed::New<OrvelEngine::GameObject>(System::String::New("Tweened")));
    return objects;
}

void TweenBenchClear(std::vector<Ref<OrvelEngine::GameObject>>& objects)
{
    HashTween::Stop();
    for (Ref<OrvelEngine::GameObject>& object : objects)
        OrvelEngine::Object::DestroyImmediate(object);
    objects.clear();
}

void BM_RunningMoveTweensFrame(benchmark::State& state)
{
    TweenBenchEngine();
    std::vector<Ref<OrvelEngine::GameObject>> objects = TweenBenchObjects(kTweenBenchTweens);
    for (Ref<OrvelEngine::GameObject>& object : objects)
        HashTween::MoveTo(object, Vector3(10, -4, 2), 1.0e9f);  // never ends while timed
    Orvel::GetBehaviourManager().Update();  // the starts
    for (auto _ : state)
        Orvel::GetBehaviourManager().Update();
    state.SetItemsProcessed(state.iterations() * kTweenBenchTweens);
    TweenBenchClear(objects);
}
BENCHMARK(BM_RunningMoveTweensFrame);

void BM_EasedLerpsThroughTheTransformFloor(benchmark::State& state)
{
    TweenBenchEngine();
    std::vector<Ref<OrvelEngine::GameObject>> objects = TweenBenchObjects(kTweenBenchTweens);
    std::vector<Ref<OrvelEngine::Transform>> transforms;
    for (Ref<OrvelEngine::GameObject>& object : objects)
        transforms.push_back(object->get_transform());
    HashTweenKit::EasingFunction ease = HashTweenKit::EasingFor(HashTweenKit::EaseType::ExponentialOut);
    float t = 0.0f;
    for (auto _ : state)
    {
        t += 1.0e-6f;
        for (Ref<OrvelEngine::Transform>& transform : transforms)
            transform->set_position(Vector3(ease(0, 10, t), ease(0, -4, t), ease(0, 2, t)));
    }
    state.SetItemsProcessed(state.iterations() * kTweenBenchTweens);
    TweenBenchClear(objects);
}
BENCHMARK(BM_EasedLerpsThroughTheTransformFloor);

void BM_LaunchesOverAHundredObjects(benchmark::State& state)
{
    TweenBenchEngine();
    std::vector<Ref<OrvelEngine::GameObject>> objects = TweenBenchObjects(kTweenBenchObjects);
    for (auto _ : state)
    {
        for (int i = 0; i < kTweenBenchTweens; ++i)
            HashTween::MoveTo(objects[i % kTweenBenchObjects], Vector3(1, 0, 0), 1.0f);
        state.PauseTiming();
        HashTween::Stop();
        Orvel::GetBehaviourManager().Update();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTweenBenchTweens);
    TweenBenchClear(objects);
}
BENCHMARK(BM_LaunchesOverAHundredObjects);

void BM_UnorderedMapByIdFloor(benchmark::State& state)
{
    std::vector<std::string> ids;
    for (int i = 0; i < kTweenBenchTweens; ++i)
        ids.push_back("tween" + std::to_string(i * 7919));
    for (auto _ : state)
    {
        std::unordered_map<std::string, int> registry;
        for (int i = 0; i < kTweenBenchTweens; ++i)
            registry.emplace(ids[i], i % kTweenBenchObjects);
        for (const std::string& id : ids)
            registry.erase(id);
        benchmark::DoNotOptimize(registry.size());
    }
    state.SetItemsProcessed(state.iterations() * kTweenBenchTweens);
}
BENCHMARK(BM_UnorderedMapByIdFloor);
} // namespace

ORVEL_BENCHMARK_MAIN()

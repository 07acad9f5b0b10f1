// The tween kit's hot paths against their floors: one frame of 1,000 running move tweens against
// 1,000 eased Vector3 lerps written through the same transform call; and 1,000 launches over 100
// objects (each launch walks the registry when its component claims its table) against
// std::unordered_map inserts and erases by id. The path curve against a hand-written Catmull-Rom,
// the length of a 100-point path against the same 2,001 evaluations over a std::array, and one
// immediate position update against three bare damped steps.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdarg>
#include <array>
#include <filesystem>
#include <limits>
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
#include "ScriptAPI/Math/Mathf.h"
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
        // The stopped tweens' components go in the frame's delayed destroys, as in the player's loop; without them
        // every launch's component would stay.
        GetDelayedCallManager()->Update(kRunAfterUpdate);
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
constexpr int kPathBenchPoints = 100;

Ref<HashTween::Points> PathBenchPoints()
{
    Ref<HashTween::Points> points = HashTween::Points::New(kPathBenchPoints);
    for (int32_t i = 0; i < kPathBenchPoints; ++i)
        (*points)[i] = Vector3(static_cast<float>(i), static_cast<float>(i % 7), static_cast<float>(i % 3));
    return points;
}

Vector3 PathBenchCatmullRom(const Vector3* c, int sections, float t)
{
    int i = std::min(static_cast<int>(t * static_cast<float>(sections)), sections - 1);
    float u = t * static_cast<float>(sections) - static_cast<float>(i);
    Vector3 a = c[i], b = c[i + 1], cc = c[i + 2], d = c[i + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * cc + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * cc - d) * (u * u) +
                   (cc - a) * u + 2.0f * b);
}

void BM_PathSplineInterpolate(benchmark::State& state)
{
    TweenBenchEngine();
    Ref<HashTween::Points> points = PathBenchPoints();
    Ref<HashTween::Points> controls = HashTween::PathControlPoints(points);
    Ref<HashTweenKit::PathSpline> spline = managed::New<HashTweenKit::PathSpline>(controls.Get());
    float t = 0.0f;
    for (auto _ : state)
    {
        t = t >= 1.0f ? 0.0f : t + 1.0e-3f;
        benchmark::DoNotOptimize(spline->Interpolate(t));
    }
}
BENCHMARK(BM_PathSplineInterpolate);

void BM_HandWrittenCatmullRomFloor(benchmark::State& state)
{
    TweenBenchEngine();
    Ref<HashTween::Points> points = PathBenchPoints();
    Ref<HashTween::Points> controls = HashTween::PathControlPoints(points);
    std::vector<Vector3> plain(controls->begin(), controls->end());
    float t = 0.0f;
    for (auto _ : state)
    {
        t = t >= 1.0f ? 0.0f : t + 1.0e-3f;
        benchmark::DoNotOptimize(PathBenchCatmullRom(plain.data(), kPathBenchPoints - 1, t));
    }
}
BENCHMARK(BM_HandWrittenCatmullRomFloor);

void BM_MeasureAHundredPointPath(benchmark::State& state)
{
    TweenBenchEngine();
    Ref<HashTween::Points> points = PathBenchPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(HashTween::MeasurePath(points));
}
BENCHMARK(BM_MeasureAHundredPointPath);

void BM_MeasureOverAnArrayFloor(benchmark::State& state)
{
    TweenBenchEngine();
    Ref<HashTween::Points> points = PathBenchPoints();
    Ref<HashTween::Points> controls = HashTween::PathControlPoints(points);
    std::array<Vector3, kPathBenchPoints + 2> plain{};
    std::copy(controls->begin(), controls->end(), plain.begin());
    constexpr int samples = 20 * kPathBenchPoints;
    for (auto _ : state)
    {
        float length = 0.0f;
        Vector3 previous = PathBenchCatmullRom(plain.data(), kPathBenchPoints - 1, 0.0f);
        for (int i = 1; i <= samples; ++i)
        {
            Vector3 current =
                PathBenchCatmullRom(plain.data(), kPathBenchPoints - 1, static_cast<float>(i) / static_cast<float>(samples));
            length += Vector3::Distance(previous, current);
            previous = current;
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_MeasureOverAnArrayFloor);

void BM_ChasePosition(benchmark::State& state)
{
    TweenBenchEngine();
    std::vector<Ref<OrvelEngine::GameObject>> objects = TweenBenchObjects(1);
    for (auto _ : state)
        HashTween::ChasePosition(objects[0], Vector3(10, 0, 5), 1.0f);
    TweenBenchClear(objects);
}
BENCHMARK(BM_ChasePosition);

void BM_ThreeSmoothDampsFloor(benchmark::State& state)
{
    TweenBenchEngine();
    const float infinity = std::numeric_limits<float>::infinity();
    Vector3 at(0, 0, 0);
    for (auto _ : state)
    {
        float vx = 0.0f, vy = 0.0f, vz = 0.0f;
        at = Vector3(OrvelEngine::Mathf::SmoothDamp(at.x, 10.0f, vx, 0.05f, infinity, 0.02f),
                     OrvelEngine::Mathf::SmoothDamp(at.y, 0.0f, vy, 0.05f, infinity, 0.02f),
                     OrvelEngine::Mathf::SmoothDamp(at.z, 5.0f, vz, 0.05f, infinity, 0.02f));
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_ThreeSmoothDampsFloor);
} // namespace

ORVEL_BENCHMARK_MAIN()

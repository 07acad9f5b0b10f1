// Script behaviours' per-frame cost against their floors: the update pass over 10,000 behaviours whose
// script has Update, against 10,000 indirect C++ calls (and the same over 100, where everything stays in
// the cache and only the call path's own work shows); and one coroutine resumed after yielding null
// (a frame's after-update phase of delayed calls), against a bare C++20 coroutine's resume().
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdarg>
#include <coroutine>
#include <memory>
#include <string>
#include <vector>

#include "Bench/ScriptBenchEngine.h"
#include "Platform/Managed/Coroutine.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Support/EngineTestStart.h"

namespace ScriptComponentBenchScripts
{
class Counter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Counter)
public:
    ORVEL_DECLARE_FIELD(m_Frames, int32_t);
    ORVEL_DECLARE_METHOD(Update, void());
};
ORVEL_DEFINE_CLASS(Counter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "BenchCounter") {}
void Counter::Update() { ++m_Frames; }

class Yielder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Yielder)
public:
    ORVEL_DECLARE_METHOD(Forever, managed::Enumerator());
};
ORVEL_DEFINE_CLASS(Yielder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "BenchYielder") {}
int64_t s_Resumes = 0;
managed::Enumerator Yielder::Forever()
{
    for (;;)
    {
        ++s_Resumes;
        co_yield nullptr;
    }
}
} // namespace ScriptComponentBenchScripts

namespace
{
using namespace Orvel;
constexpr int kBehaviourCount = 10000;
constexpr int kCachedBehaviourCount = 100;

template <class T>
T* BenchCreate()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

struct ScriptEngine
{
    TimeManager* time = nullptr;
    DelayedCallManager* calls = nullptr;

    ScriptEngine()
    {
        StartScriptBenchEngine("script-component-bench", {"OrvelEngine.dll", "Assembly-CSharp.dll"});
        time = BenchCreate<TimeManager>();
        time->ResetClocks();
        SetGlobalManager(kTimeManager, time);
        calls = BenchCreate<DelayedCallManager>();
        SetGlobalManager(kDelayedCallManager, calls);
    }

    MonoBehaviour* AddScript(ScriptingClassPtr klass)
    {
        GameObject* gameObject = BenchCreate<GameObject>();
        gameObject->AttachComponent(*BenchCreate<Transform>());
        gameObject->SetActive(true);
        return static_cast<MonoBehaviour*>(AddComponent(*gameObject, MonoBehaviour::kClassID,
                                                        const_cast<void*>(static_cast<const void*>(klass)), nullptr));
    }
};

ScriptEngine& Engine()
{
    static ScriptEngine engine;
    return engine;
}

struct CounterBase
{
    virtual ~CounterBase() = default;
    virtual void Update() = 0;
};
struct NativeCounter final : CounterBase
{
    int32_t frames = 0;
    __attribute__((noinline)) void Update() override { ++frames; }
};

void IndirectCalls(benchmark::State& state, int count)
{
    std::vector<std::unique_ptr<CounterBase>> counters;
    for (int i = 0; i < count; i++)
        counters.push_back(std::make_unique<NativeCounter>());
    for (auto _ : state)
        for (const std::unique_ptr<CounterBase>& counter : counters)
            counter->Update();
    state.SetItemsProcessed(state.iterations() * count);
}

void UpdatePass(benchmark::State& state, int count)
{
    ScriptEngine& engine = Engine();
    std::vector<MonoBehaviour*> behaviours;
    for (int i = 0; i < count; i++)
        behaviours.push_back(engine.AddScript(ScriptComponentBenchScripts::Counter::Class()));
    GetBehaviourManager().Update();  // the deferred starts and the lists' first pass
    for (auto _ : state)
        GetBehaviourManager().Update();
    state.SetItemsProcessed(state.iterations() * count);
    for (MonoBehaviour* behaviour : behaviours)
        DestroyObjectFully(behaviour->GetGameObjectPtr(), false);
}

void BM_IndirectCallsFloor(benchmark::State& state) { IndirectCalls(state, kBehaviourCount); }
BENCHMARK(BM_IndirectCallsFloor);
void BM_UpdatePassOverScriptBehaviours(benchmark::State& state) { UpdatePass(state, kBehaviourCount); }
BENCHMARK(BM_UpdatePassOverScriptBehaviours);
void BM_IndirectCallsFloorInCache(benchmark::State& state) { IndirectCalls(state, kCachedBehaviourCount); }
BENCHMARK(BM_IndirectCallsFloorInCache);
void BM_UpdatePassInCache(benchmark::State& state) { UpdatePass(state, kCachedBehaviourCount); }
BENCHMARK(BM_UpdatePassInCache);

struct BareTask
{
    struct promise_type
    {
        BareTask get_return_object() { return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareTask BareForever()
{
    for (;;)
        co_yield nullptr;
}

void BM_BareCoroutineResume(benchmark::State& state)
{
    BareTask task = BareForever();
    for (auto _ : state)
        task.handle.resume();
    task.handle.destroy();
}
BENCHMARK(BM_BareCoroutineResume);

void BM_YieldNullResume(benchmark::State& state)
{
    ScriptEngine& engine = Engine();
    MonoBehaviour* behaviour = engine.AddScript(ScriptComponentBenchScripts::Yielder::Class());
    behaviour->StartCoroutineByName("Forever", nullptr);
    const int64_t before = ScriptComponentBenchScripts::s_Resumes;
    for (auto _ : state)
    {
        engine.time->Update();
        engine.calls->Update(kRunAfterUpdate);
    }
    // One resume per frame shows the loop measured what it claims.
    state.counters["resumes_per_frame"] =
        static_cast<double>(ScriptComponentBenchScripts::s_Resumes - before) / static_cast<double>(state.iterations());
    DestroyObjectFully(behaviour->GetGameObjectPtr(), false);
}
BENCHMARK(BM_YieldNullResume);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// EngineEvent<float>.Invoke with four runtime listeners against its floor, four std::function calls.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "Bench/BenchMain.h"
#include "ScriptAPI/Events/EngineEvent.h"

namespace EventBench
{
class Sink : public System::Object
{
    ORVEL_CLASS(Sink)
public:
    float m_Total;
    void Add(float value) { m_Total += value; }
};
ORVEL_DEFINE_CLASS(Sink, System::Object, "Assembly-CSharp.dll", "EventBench", "Sink") {}
} // namespace EventBench

namespace
{
constexpr int kEventBenchListeners = 4;

void BM_EngineEventInvokeFourListeners(benchmark::State& state)
{
    managed::Ref<EventBench::Sink> sink = managed::New<EventBench::Sink>();
    managed::Ref<OrvelEngine::Events::EngineEvent<float>> event = managed::New<OrvelEngine::Events::EngineEvent<float>>();
    for (int i = 0; i < kEventBenchListeners; ++i)
        event->AddListener(
            OrvelEngine::Events::EngineAction<float>::Create<&EventBench::Sink::Add>(sink.Get()).Borrow());
    for (auto _ : state)
        event->Invoke(0.5f);
    benchmark::DoNotOptimize(sink->m_Total);
}
BENCHMARK(BM_EngineEventInvokeFourListeners);

void BM_FourStdFunctionCalls(benchmark::State& state)
{
    float total = 0.0f;
    std::vector<std::function<void(float)>> listeners;
    for (int i = 0; i < kEventBenchListeners; ++i)
        listeners.emplace_back([&total](float value) { total += value; });
    for (auto _ : state)
    {
        for (const std::function<void(float)>& listener : listeners)
            listener(0.5f);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_FourStdFunctionCalls);
} // namespace

ORVEL_BENCHMARK_MAIN();

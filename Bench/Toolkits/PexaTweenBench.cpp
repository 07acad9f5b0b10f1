// The tweens' per-frame cost against their floor: 1,000 running scale tweeners stepped one frame (their
// Update through the behaviour pass: clock, rate, easing, shape curve and the transform write) against a bare
// loop over the same easing function writing the same transforms. Then the spring factor as the toolkit
// computes it (one blend step per millisecond, at most 1,000) against the closed form 1 - (1 - k)^n.
// Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaTweenMotion.h"

namespace
{
using managed::Ref;

constexpr int32_t kTweenBenchCount = 1000;

pexabench::Engine& TweenBenchEngine()
{
    static pexabench::Engine engine("pexa-tween-bench");
    return engine;
}

// Ping-pong scale tweens, eased at both ends, each on its own object; built once and kept for the program.
std::vector<Ref<PexaTweenScale>>& TweenBenchTweens()
{
    static std::vector<Ref<PexaTweenScale>> tweens;
    if (!tweens.empty())
        return tweens;
    pexabench::Engine& engine = TweenBenchEngine();
    for (int32_t i = 0; i < kTweenBenchCount; ++i)
    {
        Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(System::String::New("Tweened"));
        Ref<PexaTweenScale> tween = go->AddComponent<PexaTweenScale>();
        tween->easing = PexaEasing::SlowBoth;
        tween->loopMode = PexaLoopMode::BackAndForth;
        tween->useRealTime = false;
        tween->to = OrvelEngine::Vector3(2.0f, 2.0f, 2.0f);
        tweens.push_back(tween);
    }
    for (int32_t frame = 0; frame < 3; ++frame)
        engine.Frame();
    return tweens;
}

void BM_TweenFrame1000Scales(benchmark::State& state)
{
    TweenBenchTweens();
    pexabench::Engine& engine = TweenBenchEngine();
    for (auto _ : state)
        engine.Frame();
    state.SetItemsProcessed(state.iterations() * kTweenBenchCount);
}
BENCHMARK(BM_TweenFrame1000Scales);

// The floor: the same transforms written from the same easing function in one loop over a vector.
void BM_TweenFloorEaseAndWrite(benchmark::State& state)
{
    std::vector<Ref<OrvelEngine::Transform>> transforms;
    for (const Ref<PexaTweenScale>& tween : TweenBenchTweens())
        transforms.push_back(tween->get_transform());
    float progress = 0.0f;
    for (auto _ : state)
    {
        progress = progress >= 1.0f ? 0.0f : progress + 0.016f;
        for (const Ref<OrvelEngine::Transform>& t : transforms)
        {
            const float v = PexaTweenBase::Ease(PexaEasing::SlowBoth, false, progress);
            t->set_localScale(OrvelEngine::Vector3(1.0f + v, 1.0f + v, 1.0f + v));
        }
    }
    state.SetItemsProcessed(state.iterations() * kTweenBenchCount);
}
BENCHMARK(BM_TweenFloorEaseAndWrite);

// Frames of 1 to 1,000 milliseconds.
void BM_SpringFactorSteps(benchmark::State& state)
{
    const float delta = static_cast<float>(state.range(0)) * 0.001f;
    for (auto _ : state)
        benchmark::DoNotOptimize(PexaGeom::SpringFactor(13.0f, delta));
}
BENCHMARK(BM_SpringFactorSteps)->Arg(17)->Arg(1000);

void BM_SpringFactorClosedForm(benchmark::State& state)
{
    const float delta = static_cast<float>(state.range(0)) * 0.001f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(delta);
        const float n = std::nearbyint(std::fmin(delta, 1.0f) * 1000.0f);
        benchmark::DoNotOptimize(1.0f - std::pow(1.0f - 13.0f * 0.001f, n));
    }
}
BENCHMARK(BM_SpringFactorClosedForm)->Arg(17)->Arg(1000);
} // namespace

ORVEL_BENCHMARK_MAIN();

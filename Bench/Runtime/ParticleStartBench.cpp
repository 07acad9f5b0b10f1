// The particle system's start-up costs per particle.
// - A curve in its polynomial form evaluated at 10,000 ages, against a bare Horner loop over the same
//   coefficients (the floor), with the animation curve's own evaluation of the same keys beside it.
// - The initial module's start values for 10,000 particles (random blend of two sizes, two lifetimes, two
//   colours), against a memset of the 84 bytes each particle takes (the bandwidth floor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
constexpr int kParticleBenchCount = 10000;

AnimationCurve ParticleBenchCurve()
{
    AnimationCurve curve;
    const Keyframe keys[3] = {Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(0.4f, 1.0f, 0.0f, 0.0f),
                              Keyframe(1.0f, 0.2f, -1.0f, 0.0f)};
    curve.Assign(keys, keys + 3);
    curve.SetPreInfinity(AnimationCurve::kClamp);
    curve.SetPostInfinity(AnimationCurve::kClamp);
    return curve;
}

std::vector<float> ParticleBenchAges()
{
    std::vector<float> ages(kParticleBenchCount);
    Rand random(5);
    for (float& age : ages)
        age = random.GetFloat();
    return ages;
}

void BM_CurvePolynomialForm(benchmark::State& state)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurve;
    curve.maxCurve = ParticleBenchCurve();
    curve.isOptimized = curve.BuildOptimized();
    const std::vector<float> ages = ParticleBenchAges();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float age : ages)
            sum += curve.Evaluate(age, 0.5f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kParticleBenchCount);
}
BENCHMARK(BM_CurvePolynomialForm);

void BM_CurveBareHornerFloor(benchmark::State& state)
{
    PolynomialCurve poly;
    poly.BuildOptimizedCurve(ParticleBenchCurve(), 1.0f);
    const std::vector<float> ages = ParticleBenchAges();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float t : ages)
        {
            const float* s = t > poly.timeValue ? poly.segments[1] : poly.segments[0];
            const float x = t > poly.timeValue ? t - poly.timeValue : t;
            sum += s[3] + x * (s[2] + x * (s[1] + x * s[0]));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kParticleBenchCount);
}
BENCHMARK(BM_CurveBareHornerFloor);

void BM_CurveAnimationCurveEvaluate(benchmark::State& state)
{
    AnimationCurve curve = ParticleBenchCurve();
    const std::vector<float> ages = ParticleBenchAges();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float age : ages)
            sum += curve.Evaluate(age);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kParticleBenchCount);
}
BENCHMARK(BM_CurveAnimationCurveEvaluate);

void BM_InitialModuleStart(benchmark::State& state)
{
    ParticleSystemSettings settings;
    settings.randomSeed = 3;
    InitialModule module;
    module.ResetSeed(settings);
    module.startSize.minMaxState = kMinMaxRandomBetweenScalars;
    module.startSize.minCurve = MakeConstantParticleCurve(0.5f);
    module.startLifetime.minMaxState = kMinMaxRandomBetweenScalars;
    module.startLifetime.minCurve = MakeConstantParticleCurve(2.0f);
    module.startColor.minMaxState = kMinMaxGradientRandomBetweenColors;
    module.startColor.minColor = ColorRGBA32(255, 0, 0, 255);
    ParticleBuffer buffer;
    buffer.SetParticleCount(kParticleBenchCount);
    Matrix4x4f emitter;
    emitter.SetIdentity();
    for (auto _ : state)
    {
        module.Start(settings, buffer, emitter, 0, 1.0f);
        benchmark::DoNotOptimize(buffer.size.Data());
    }
    state.SetItemsProcessed(state.iterations() * kParticleBenchCount);
}
BENCHMARK(BM_InitialModuleStart);

void BM_InitialModuleStartMemsetFloor(benchmark::State& state)
{
    std::vector<unsigned char> block(ParticleBuffer::GetBytesPerParticle() * kParticleBenchCount);
    for (auto _ : state)
    {
        memset(block.data(), int(state.iterations() & 0xFF), block.size());
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticleBenchCount);
}
BENCHMARK(BM_InitialModuleStartMemsetFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();

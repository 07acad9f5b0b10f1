// The legacy particles' frame at the particle cap (16,250).
// - Emission of a full array from an ellipsoid, against the animator's step and the quads of a draw.
// - One frame's animator step and quad writing, against a bare loop over the same records that ages, moves and
//   writes four corners per particle (the bandwidth floor).
// - The sorted billboards' depth sort on a nearly sorted and on a reversed array, against std::stable_sort of
//   the bare depths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr size_t kLegacyBenchCount = ParticleArray::kMaxParticles;
constexpr float kLegacyBenchStep = 0.016f;

template <class T>
T* LegacyBenchObject()
{
    static const bool started = [] {
        StartEngineForTests();
        return true;
    }();
    (void)started;
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// A detached emitter holding the cap of long-lived particles.
EllipsoidParticleEmitter* LegacyBenchEmitter()
{
    static EllipsoidParticleEmitter* emitter = [] {
        EllipsoidParticleEmitter* e = LegacyBenchObject<EllipsoidParticleEmitter>();
        e->minEnergy = e->maxEnergy = 1e6f;
        e->rndVelocity = Vector3f(1, 1, 1);
        e->GetParticles().reserve(kLegacyBenchCount);
        e->Emit(uint32_t(kLegacyBenchCount), 60.0f);
        return e;
    }();
    return emitter;
}

LegacyQuadSettings LegacyBenchQuadSettings()
{
    LegacyQuadSettings s;
    s.view.SetIdentity();
    s.view.Get(2, 3) = -20.0f;
    s.limitWidth = 1000.0f;
    s.farClip = 100.0f;
    return s;
}

void BM_LegacyEmitFullArray(benchmark::State& state)
{
    EllipsoidParticleEmitter* emitter = LegacyBenchEmitter();
    for (auto _ : state)
    {
        emitter->GetParticles().clear();
        emitter->Emit(uint32_t(kLegacyBenchCount), 60.0f);
        benchmark::DoNotOptimize(emitter->GetParticles().data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kLegacyBenchCount));
}
BENCHMARK(BM_LegacyEmitFullArray);

void BM_LegacyAnimateAndDrawQuads(benchmark::State& state)
{
    EllipsoidParticleEmitter* emitter = LegacyBenchEmitter();
    static ParticleAnimator* animator = LegacyBenchObject<ParticleAnimator>();
    animator->force = Vector3f(0, -1, 0);
    animator->damping = 0.9f;
    const LegacyQuadSettings settings = LegacyBenchQuadSettings();
    std::vector<LegacyParticleVertex> vertices(kLegacyBenchCount * 4);
    for (auto _ : state)
    {
        animator->UpdateParticles(emitter->GetParticles(), emitter->GetInfo(), kLegacyBenchStep);
        WriteLegacyParticleQuads(emitter->GetParticles(), settings, vertices.data());
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kLegacyBenchCount));
}
BENCHMARK(BM_LegacyAnimateAndDrawQuads);

void BM_LegacyBareLoopFloor(benchmark::State& state)
{
    EllipsoidParticleEmitter* emitter = LegacyBenchEmitter();
    std::vector<LegacyParticleVertex> vertices(kLegacyBenchCount * 4);
    for (auto _ : state)
    {
        ParticleArray& particles = emitter->GetParticles();
        for (size_t i = 0; i < particles.size(); ++i)
        {
            Particle& p = particles[i];
            p.energy -= kLegacyBenchStep;
            p.position += p.velocity * kLegacyBenchStep;
            const float h = p.size * 0.5f;
            LegacyParticleVertex* v = &vertices[i * 4];
            for (int c = 0; c < 4; ++c)
            {
                v[c].position = Vector3f(p.position.x + (c == 1 || c == 2 ? h : -h),
                                         p.position.y + (c < 2 ? h : -h), p.position.z);
                v[c].color = p.color;
            }
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kLegacyBenchCount));
}
BENCHMARK(BM_LegacyBareLoopFloor);

// Particles along the view axis: in order (reversed = false, with a few neighbours swapped) or reversed.
void LegacyBenchDepthArray(ParticleArray& particles, bool reversed)
{
    particles.resize(kLegacyBenchCount);
    for (size_t i = 0; i < kLegacyBenchCount; ++i)
    {
        const float z = -float(reversed ? kLegacyBenchCount - i : i);
        particles[i].position = Vector3f(0, 0, z);
    }
    if (!reversed)
        for (size_t i = 0; i + 1 < kLegacyBenchCount; i += 97)
            std::swap(particles[i], particles[i + 1]);
}

void BM_LegacySortDepths(benchmark::State& state)
{
    ParticleArray particles;
    Matrix4x4f view;
    view.SetIdentity();
    for (auto _ : state)
    {
        state.PauseTiming();
        LegacyBenchDepthArray(particles, state.range(0) != 0);
        state.ResumeTiming();
        SortLegacyParticlesByDepth(particles, view);
        benchmark::DoNotOptimize(particles.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kLegacyBenchCount));
}
BENCHMARK(BM_LegacySortDepths)->Arg(0)->Arg(1)->ArgNames({"reversed"});

void BM_LegacyStableSortDepthsPeer(benchmark::State& state)
{
    ParticleArray particles;
    std::vector<float> depths(kLegacyBenchCount);
    for (auto _ : state)
    {
        state.PauseTiming();
        LegacyBenchDepthArray(particles, state.range(0) != 0);
        for (size_t i = 0; i < kLegacyBenchCount; ++i)
            depths[i] = particles[i].position.z;
        state.ResumeTiming();
        std::stable_sort(depths.begin(), depths.end());
        benchmark::DoNotOptimize(depths.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kLegacyBenchCount));
}
BENCHMARK(BM_LegacyStableSortDepthsPeer)->Arg(0)->Arg(1)->ArgNames({"reversed"});
} // namespace

ORVEL_BENCHMARK_MAIN();

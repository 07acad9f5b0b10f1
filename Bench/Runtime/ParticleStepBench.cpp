// The particle simulation step.
// - One step (update, integration, deaths) of a 10,000-particle system, against a bare structure-of-arrays
//   loop that ages and moves the same arrays (the bandwidth floor).
// - 64 systems of 1,000 particles each stepped as one job per system on 1 and on 4 workers (the speed-up).
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr float kStepBenchStep = 0.01f;

// A detached system holding count particles that outlive any run of the benchmark.
ParticleSystem* StepBenchSystem(size_t count)
{
    static const bool started = [] {
        StartEngineForTests();
        return true;
    }();
    (void)started;
    ParticleSystem* system = static_cast<ParticleSystem*>(
        Object::CreateObjectByClassID(ParticleSystem::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    system->Reset();
    system->GetInitialModule().maxNumParticles = int32_t(count);
    system->GetInitialModule().startLifetime.scalar = 1e5f;
    system->GetInitialModule().startLifetime.BuildOptimized();
    system->GetShapeModule().type = kShapeSphere;
    system->Emit(system->GetParticles(), 0, count, 0.0f, kStepBenchStep, 0);
    return system;
}

void BM_ParticleStep(benchmark::State& state)
{
    ParticleSystem* system = StepBenchSystem(10000);
    for (auto _ : state)
    {
        system->UpdateParticles(system->GetParticles(), 0, kStepBenchStep);
        benchmark::DoNotOptimize(system->GetParticles().position.Data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(system->GetParticleCount()));
}
BENCHMARK(BM_ParticleStep);

void BM_ParticleStepBareLoopFloor(benchmark::State& state)
{
    ParticleSystem* system = StepBenchSystem(10000);
    ParticleBuffer& buffer = system->GetParticles();
    const size_t count = buffer.GetParticleCount();
    for (auto _ : state)
    {
        Vector3f* position = buffer.position.Data();
        Vector3f* velocity = buffer.velocity.Data();
        const Vector3f* animated = buffer.animatedVelocity.Data();
        float* lifetime = buffer.lifetime.Data();
        for (size_t i = 0; i < count; ++i)
        {
            lifetime[i] -= kStepBenchStep;
            position[i] += (velocity[i] + animated[i]) * kStepBenchStep;
        }
        benchmark::DoNotOptimize(position);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}
BENCHMARK(BM_ParticleStepBareLoopFloor);

void* StepBenchJob(void* userData)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(userData);
    system.UpdateParticles(system.GetParticles(), 0, kStepBenchStep);
    return nullptr;
}

void BM_ParticleSystemsOnWorkers(benchmark::State& state)
{
    static std::vector<ParticleSystem*> systems = [] {
        std::vector<ParticleSystem*> made;
        for (int i = 0; i < 64; ++i)
            made.push_back(StepBenchSystem(1000));
        return made;
    }();
    JobScheduler scheduler(int(state.range(0)), 2);
    for (auto _ : state)
    {
        const int group = scheduler.BeginGroup(int(systems.size()));
        for (ParticleSystem* system : systems)
            scheduler.SubmitJob(group, &StepBenchJob, system, nullptr);
        scheduler.WaitForGroup(group);
    }
    state.SetItemsProcessed(state.iterations() * 64 * 1000);
}
BENCHMARK(BM_ParticleSystemsOnWorkers)->Arg(1)->Arg(4)->UseRealTime();
} // namespace

ORVEL_BENCHMARK_MAIN();

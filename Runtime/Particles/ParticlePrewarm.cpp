// Simulating a system from its start at once: prewarm of looping systems and the catch-up of systems that were
// culled, and the closed-form replay of the emissions of systems that qualify.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleCounts.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr float kPrewarmEndSlack = 1e-4f;
// The fixed steps one prewarm or catch-up simulates at most: 22 minutes at the default step of 0.02 s (5 at a
// 200 Hz step), longer than any real start lifetime and sub-emitter chain. A system that reaches further back is
// simulated over its last stretch of this length only: its stored start lifetime of up to 100,000 s, and chains
// of sub-emitters on top, took 5 to 13 million steps. Steps, not seconds, are what a prewarm costs.
constexpr int64_t kPrewarmMaxSteps = 1 << 16;
// A step costs up to one update of every particle the system may hold: a cap of 1,000,000 over the full step bound
// is 65 billion particle updates. The steps are cut so that cap times steps stays within this (a cap of 2,000 or
// less keeps the full step bound; the largest cap keeps 134 steps).
constexpr int64_t kPrewarmMaxParticleSteps = int64_t(1) << 27;

// The fixed steps a prewarm of a system holding up to `cap` particles may simulate.
int64_t PrewarmStepBound(int32_t cap)
{
    return std::min(kPrewarmMaxSteps, std::max<int64_t>(1, kPrewarmMaxParticleSteps / std::max<int64_t>(1, cap)));
}

float ParticleMaxLifetime(const InitialModule& initial) { return initial.startLifetime.GetScalarRange().max; }

// The chain below one system; visited stops a walk that comes back to a system it has seen.
float SubEmitterChain(const ParticleSystem& system, float t, std::unordered_set<const ParticleSystem*>& visited)
{
    float longest = 0.0f;
    ParticleSystem& self = const_cast<ParticleSystem&>(system);
    for (const PPtr<ParticleSystem>& slot : self.GetSubModule().subEmitters)
    {
        ParticleSystem* sub = SubModule::ResolveSubEmitter(slot);
        if (sub == nullptr || sub == &system || visited.count(sub) != 0)
            continue;
        const float reach = ParticleMaxLifetime(sub->GetInitialModule()) + t;
        longest = std::max(longest, reach);
        visited.insert(sub);
        longest = std::max(longest, SubEmitterChain(*sub, reach, visited));
        visited.erase(sub);
    }
    return longest;
}
} // namespace

float ParticleFixedTimeStep()
{
    TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
}

void ParticleSystem::Prewarm()
{
    if (m_Settings->prewarm && m_Settings->looping)
        SimulateFromStart(0.0f);
}

void ParticleSystem::SimulateFromStart(float time)
{
    SyncJobs();
    ParticleSystemState& state = *m_State;
    m_Initial.ResetSeed(*m_Settings);
    m_Shape.ResetSeed(*m_Settings);
    state.needRestart = state.stopEmitting = true;
    Clear(true);
    Play(false);
    if (state.delayLeft > 0.0f)
    {
        const float delay = state.delayLeft;
        state.delayLeft = std::max(state.delayLeft - time, 0.0f);
        time = std::max(time - delay, 0.0f);
    }
    float window = 0.0f;
    if (!ComputePrewarmWindow(time, window))
    {
        state.needRestart = state.stopEmitting = true;
        Clear(true);
        return;
    }
    UpdateImmediate(true, IsProcedural(), 0, window);
    state.playing = state.needRestart = false;
    RemoveFromManager();
}

bool ParticleSystem::ComputePrewarmWindow(float time, float& window)
{
    const ParticleSystemSettings& settings = *m_Settings;
    ParticleSystemState& state = *m_State;
    const float f = ParticleFixedTimeStep();
    const float length = settings.lengthInSec;
    const float maxLife = ParticleMaxLifetime(m_Initial);
    if (!settings.looping && maxLife + length < time)
        return false;
    float span = maxLife;
    if (m_Sub->enabled)
        span = std::max(span, GetSubEmitterLifetimeChain(maxLife));
    // The window is simulated at the system's speed: a system playing 100 times as fast takes 100 steps for each
    // step of its window, and a window of the whole bound took 6.5 million.
    const float pace = settings.speed > 1.0f ? settings.speed : 1.0f;
    const float longest = f * float(PrewarmStepBound(m_Initial.maxNumParticles)) / pace;
    if (f > 0.0f && span > longest)
    {
        if (!state.prewarmCutReported)
            WarningStringObject(Format("Particle system '%s' reaches %g s back from its start lifetime and sub-emitters; "
                                       "it is simulated over the last %g s only",
                                       GetName(), double(span), double(longest))
                                    .c_str(),
                                GetInstanceID());
        state.prewarmCutReported = true;
        span = longest;
    }
    const float e = f > 0.0f ? std::fmod(time, f) : 0.0f;
    window = e + span;
    float start = time - span - e;
    float sign = 1.0f;
    float runLength = 0.0f;
    if (!settings.looping)
        window = std::min(window, time);
    if (!settings.looping && start < 0.0f)
        start = 0.0f; // nothing to reconstruct
    else
    {
        sign = start >= 0.0f ? 1.0f : -1.0f;
        runLength = std::fabs(start);
        // Whole cycles at once: a start far below 0 would otherwise take one addition per cycle.
        if (start < 0.0f)
            start += std::ceil(-start / length) * length;
        while (start < 0.0f)
            start += length;
    }
    state.cycleTime = std::fmod(start, length);
    if (!(start + f > start) || !((start + runLength) + f > (start + runLength)))
    {
        LogMessage("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too "
                   "large value.",
                   0, "", __LINE__, LogModeError, GetInstanceID());
        return false;
    }
    EmissionState scratch;
    bool ran = false;
    const float end = start + runLength;
    if (f > 0.0f && start + kPrewarmEndSlack < end)
    {
        float t = start;
        do
        {
            uint64_t total = 0, rate = 0;
            if (m_Emission.enabled)
                EmissionModule::Emit(scratch, total, rate, m_Emission.data, Vector3f(0.0f, 0.0f, 0.0f),
                                     std::fmod(t, length), std::fmod(t + f, length), f, length);
            ran = true;
            t += f;
        } while (t + f + kPrewarmEndSlack < end);
    }
    const float m = ran ? scratch.emitRemainder : 0.0f;
    state.emission.emitRemainder = (sign > 0.0f ? m : 1.0f - m) + kPrewarmEndSlack;
    return true;
}

float ParticleSystem::GetSubEmitterLifetimeChain(float time) const
{
    std::unordered_set<const ParticleSystem*> visited{this};
    return SubEmitterChain(*this, time, visited);
}

void ParticleSystem::UpdateImmediate(bool fixedStep, bool procedural, int64_t rayBudget, float dt)
{
    m_State->inJob = false;
    PrepareUpdate(fixedStep, dt);
    Update(m_Particles, fixedStep, procedural, rayBudget, dt);
    FinishUpdate();
}

void ParticleSystem::RecordEmission(uint64_t rateCount, uint64_t totalCount, float time, float step, int64_t stepIndex,
                                    uint64_t& existing)
{
    ParticleSystemState& state = *m_State;
    const uint64_t capacity = uint64_t(std::max(m_Initial.maxNumParticles, 0));
    const uint64_t all = std::min(capacity, ParticleSaturatingAdd(totalCount, existing));
    if (all <= existing)
        return;
    EmitReplay record;
    record.time = time;
    // The step it is made at, until the steps end and its age is known (exact in a float: a procedural update is a
    // prewarm window, at most 2^16 steps).
    record.age = float(stepIndex);
    record.emitRemainder = state.emission.emitRemainder;
    record.intervalDt = state.emission.emitInterval * step;
    record.count = uint32_t(all - existing);
    record.rateCount = uint32_t(std::min<uint64_t>(rateCount, UINT32_MAX));
    state.emitReplay.PushBack(record);
    existing = all;
}

void ParticleSystem::UpdateProcedural()
{
    ParticleSystemState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    ParticleBuffer& buffer = m_Particles;
    buffer.SetParticleCount(0);
    // Room for every recorded particle at once: the records add their particles one at a time, and growing
    // the arrays by one each time copied them once per particle on the first regeneration.
    uint64_t recorded = 0;
    for (const EmitReplay& record : state.emitReplay)
        recorded = ParticleSaturatingAdd(recorded, record.count);
    buffer.Reserve(size_t(std::min(recorded, uint64_t(std::max(m_Initial.maxNumParticles, 0)))));
    Matrix4x4f emitMatrix;
    emitMatrix.SetIdentity();
    if (!settings.moveWithTransform)
        emitMatrix = state.localToWorld;
    const Vector3f g = m_Initial.GetGravity(settings, state);
    for (size_t j = 0; j < state.emitReplay.Size();)
    {
        const EmitReplay record = state.emitReplay[j];
        const size_t first = buffer.GetParticleCount();
        m_Initial.GenerateProcedural(settings, state, buffer, record);
        const size_t count = buffer.GetParticleCount();
        if (count == first)
        {
            state.emitReplay[j] = state.emitReplay[state.emitReplay.Size() - 1];
            state.emitReplay.ResizeUninitialized(state.emitReplay.Size() - 1);
            continue;
        }
        if (m_Shape.enabled)
            m_Shape.Start(settings, state, buffer, emitMatrix, first, record.time);
        const float u0 = record.time / settings.lengthInSec;
        for (size_t i = first; i < count; ++i)
        {
            const size_t l = i - first;
            const float speed =
                m_Initial.startSpeed.Evaluate(u0, ParticleRandom01(buffer.randomSeed[i], kParticleStartSpeedSalt));
            buffer.velocity[i] *= speed;
            const float spread = l < record.rateCount ? 1.0f : 0.0f;
            const float u = record.age + (float(l) + record.emitRemainder) * record.intervalDt * spread;
            buffer.position[i] += buffer.velocity[i] * u + g * (0.5f * u * u);
            buffer.velocity[i] += g * u;
        }
        ++j;
    }
    if (m_Rotation->enabled)
        m_Rotation->UpdateProcedural(state, buffer);
    if (m_Velocity->enabled)
        m_Velocity->UpdateProcedural(settings, state, buffer);
    if (m_Force->enabled)
        m_Force->UpdateProcedural(settings, state, buffer);
}

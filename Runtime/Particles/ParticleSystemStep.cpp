// One system advanced by a frame's time: equal steps, the start delay, the cycle clock, the update and
// integration of the living particles, deaths, and the particles each step brings.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleCounts.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
constexpr float kParticleMaxStep = 0.03f;
constexpr float kParticleMinStep = 1e-5f;
} // namespace

float ParticleSystem::GetStepSize(bool fixedStep, float dt)
{
    if (fixedStep)
        return ParticleFixedTimeStep();
    if (dt > kParticleMaxStep)
        return dt / std::ceil(dt / kParticleMaxStep);
    return dt;
}

void ParticleSystem::Update(ParticleBuffer& buffer, bool fixedStep, bool procedural, int64_t rayBudget, float dt)
{
    ParticleSystemState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    state.rayBudget = rayBudget;
    const float scaledDt = std::max(settings.speed, 0.0f) * dt;
    const float step = GetStepSize(fixedStep, scaledDt);
    if (!(step >= kParticleMinStep))
        return;
    if (state.playing)
    {
        state.accumulatedDt += scaledDt;
        if (m_Emission.data.type == kEmissionByDistance)
        {
            float to = state.accumulatedDt + state.cycleTime;
            to = settings.looping ? std::fmod(to, settings.lengthInSec) : std::min(to, settings.lengthInSec);
            uint64_t total = 0, rate = 0;
            if (m_Emission.enabled)
                EmissionModule::Emit(state.emission, total, rate, m_Emission.data, state.emitterVelocity,
                                     state.cycleTime, to, scaledDt, settings.lengthInSec);
            Emit(buffer, rate, total, to, scaledDt, 0);
        }
        UpdateSteps(buffer, procedural, scaledDt, step);
        if (procedural)
            UpdateProcedural();
    }
    UpdateBounds();
}

void ParticleSystem::UpdateSteps(ParticleBuffer& buffer, bool procedural, float /*dt*/, float step)
{
    ParticleSystemState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    if (state.delayLeft > 0.0f)
    {
        const float d = state.delayLeft - state.accumulatedDt;
        state.accumulatedDt = d > -0.0f ? 0.0f : -d;
        state.delayLeft = std::max(d, 0.0f);
    }
    if (!(state.accumulatedDt >= step))
        return;
    const int64_t stepsTotal = ParticleSaturatingInt64(double(state.accumulatedDt) / double(step)) - 1;
    // Procedural records made before this call age step by step; those made in it are given their ages once it
    // ends (AgeNewRecords), so a long prewarm does not walk every record at every step.
    const size_t olderRecords = procedural ? state.emitReplay.Size() : 0;
    uint64_t recorded = 0;
    if (procedural)
        for (const EmitReplay& record : state.emitReplay)
            recorded = ParticleSaturatingAdd(recorded, record.count);
    int64_t k = 0;
    do
    {
        const float from = state.cycleTime;
        state.Tick(settings, step);
        const float to = state.cycleTime;
        if (!settings.looping && to >= settings.lengthInSec)
            state.needRestart = state.stopEmitting = true;
        if (procedural)
        {
            for (size_t r = 0; r < olderRecords; ++r)
                state.emitReplay[r].age += step;
        }
        else
            UpdateParticles(buffer, 0, step);
        if (!state.stopEmitting && m_Emission.data.type != kEmissionByDistance)
        {
            uint64_t total = 0, rate = 0;
            if (m_Emission.enabled)
                EmissionModule::Emit(state.emission, total, rate, m_Emission.data, state.emitterVelocity, from, to,
                                     step, settings.lengthInSec);
            if (procedural)
                RecordEmission(rate, total, to, step, k, recorded);
            else
                Emit(buffer, rate, total, to, step, stepsTotal - k);
        }
        const float before = state.accumulatedDt;
        state.accumulatedDt -= step;
        // A time too large for the step to change it in float would never run out.
        if (!(state.accumulatedDt < before))
            state.accumulatedDt = 0.0f;
        MergeStagedParticles();
        if (!procedural && m_ExternalForces->enabled && state.accumulatedDt >= step)
            UpdateBounds();
        ++k;
    } while (state.accumulatedDt >= step);
    if (procedural)
        AgeNewRecords(olderRecords, k, step);
}

void ParticleSystem::AgeNewRecords(size_t olderRecords, int64_t steps, float step)
{
    // A record made at step i has aged by the steps after it, summed one at a time as the steps ran; walked from
    // the last record made, that running sum only grows. Its age field held i until now.
    DynamicArray<EmitReplay>& records = m_State->emitReplay;
    float age = 0.0f;
    int64_t at = steps - 1;
    for (size_t r = records.Size(); r > olderRecords; --r)
    {
        const int64_t madeAt = int64_t(records[r - 1].age);
        for (; at > madeAt; --at)
            age += step;
        records[r - 1].age = age;
    }
}

void ParticleSystem::UpdateParticles(ParticleBuffer& buffer, size_t from, float step)
{
    UpdateModules(buffer, from, buffer.GetParticleCount(), step);
    IntegrateAndKill(buffer, from, step);
    UpdateModulesPostIntegration(buffer, from, step);
}

void ParticleSystem::UpdateModules(ParticleBuffer& buffer, size_t from, size_t end, float step)
{
    const ParticleSystemSettings& settings = *m_Settings;
    const ParticleSystemState& state = *m_State;
    m_Initial.Update(settings, state, buffer, from, end, step);
    if (m_Rotation->enabled)
        m_Rotation->Update(settings, state, buffer, from, end);
    if (m_Velocity->enabled)
        m_Velocity->Update(settings, state, buffer, from, end);
    if (m_Force->enabled)
        m_Force->Update(settings, state, buffer, from, end, step);
    if (m_ExternalForces->enabled)
        m_ExternalForces->Update(settings, state, buffer, from, end, step);
    if (m_ClampVelocity->enabled)
        m_ClampVelocity->Update(settings, state, buffer, from, end);
    if (m_RotationBySpeed->enabled)
        m_RotationBySpeed->Update(settings, state, buffer, from, end);
}

void ParticleSystem::UpdateModulesPostIntegration(ParticleBuffer& buffer, size_t from, float step)
{
    if (m_Sub->enabled)
        SubModule::Update(*this, buffer, from, buffer.GetParticleCount(), step);
    if (m_Collision->enabled)
        m_Collision->Update(*this, buffer, from, step);
}

void ParticleSystem::Emit(ParticleBuffer& buffer, uint64_t rateCount, uint64_t totalCount, float time, float step,
                          int64_t stepsLeft)
{
    if (totalCount == 0)
        return;
    const size_t oldCount = buffer.GetParticleCount();
    const uint64_t capacity = uint64_t(std::max(m_Initial.maxNumParticles, 0));
    const size_t newCount = size_t(std::min(capacity, ParticleSaturatingAdd(uint64_t(oldCount), totalCount)));
    if (!buffer.SetParticleCount(newCount))
        return;
    const size_t first = std::min(newCount, oldCount);
    Matrix4x4f emitMatrix;
    emitMatrix.SetIdentity();
    if (!m_Settings->moveWithTransform)
        emitMatrix = m_State->localToWorld;
    StartParticles(buffer, emitMatrix, first, rateCount, m_State->emitterVelocity, step, time, stepsLeft,
                   m_State->emission);
}

void ParticleSystem::StartParticles(ParticleBuffer& buffer, const Matrix4x4f& emitMatrix, size_t first,
                                    uint64_t rateCount, const Vector3f& emitterVelocity, float step, float time,
                                    int64_t stepsLeft, const EmissionState& emission)
{
    size_t count = buffer.GetParticleCount();
    if (first >= count)
        return;
    const ParticleSystemSettings& settings = *m_Settings;
    m_Initial.Start(settings, buffer, emitMatrix, first, time);
    if (m_Shape.enabled)
        m_Shape.Start(settings, *m_State, buffer, emitMatrix, first, time);
    const float u = time / settings.lengthInSec;
    const Vector3f inherited = emitterVelocity * m_Initial.inheritVelocity;
    for (size_t i = first; i < count; ++i)
    {
        const float speed = m_Initial.startSpeed.Evaluate(u, ParticleRandom01(buffer.randomSeed[i], kParticleStartSpeedSalt));
        buffer.velocity[i] = buffer.velocity[i] * speed + inherited;
    }
    const float behind = float(stepsLeft);
    uint64_t k = 0;
    for (size_t i = first; i < count;)
    {
        float o = 0.0f;
        if (k < rateCount)
            o = std::clamp((float(k) + emission.emitRemainder) * emission.emitInterval, 0.0f, 1.0f);
        const float age = o * step;
        UpdateModules(buffer, i, i + 1, age);
        buffer.position[i] -= emitterVelocity * ((o + behind) * step);
        buffer.lifetime[i] -= age;
        if (buffer.lifetime[i] < 0.0f)
        {
            KillParticle(buffer, i, count);
            continue;
        }
        buffer.position[i] += (buffer.velocity[i] + buffer.animatedVelocity[i]) * (o * step);
        if (buffer.UsesRotationalSpeed())
            buffer.rotation[i] += o * buffer.rotationalSpeed[i] * step;
        if (m_Sub->enabled)
            SubModule::Update(*this, buffer, i, i + 1, age);
        ++i;
        ++k;
    }
    buffer.SetParticleCount(count);
}

void ParticleSystem::IntegrateAndKill(ParticleBuffer& buffer, size_t from, float step)
{
    size_t count = buffer.GetParticleCount();
    for (size_t i = from; i < count;)
    {
        buffer.lifetime[i] -= step;
        if (buffer.lifetime[i] < 0.0f)
        {
            KillParticle(buffer, i, count);
            continue;
        }
        ++i;
    }
    buffer.SetParticleCount(count);
    Vector3f* position = buffer.position.Data();
    const Vector3f* velocity = buffer.velocity.Data();
    const Vector3f* animated = buffer.animatedVelocity.Data();
    for (size_t i = from; i < count; ++i)
        position[i] += (velocity[i] + animated[i]) * step;
    if (buffer.UsesRotationalSpeed())
    {
        float* rotation = buffer.rotation.Data();
        const float* rotationalSpeed = buffer.rotationalSpeed.Data();
        for (size_t i = from; i < count; ++i)
            rotation[i] += rotationalSpeed[i] * step;
    }
}

void ParticleSystem::KillParticle(ParticleBuffer& buffer, size_t index, size_t& count)
{
    const std::vector<SubEmitterEmissionData>& deaths = m_State->subEmitterDeath;
    for (size_t j = 0; j < deaths.size(); ++j)
    {
        EmissionState fresh;
        TriggerSubEmitter(fresh, deaths[j], buffer, kSubEmitterDeath, int(j), index, 0.0f, 1e-4f, 1.0f);
    }
    buffer.CopyParticle(index, count - 1);
    count -= 1;
}

void ParticleSystem::GetParticleWorldPositionAndVelocity(const ParticleBuffer& buffer, size_t index,
                                                         Vector3f& position, Vector3f& velocity) const
{
    position = buffer.position[index];
    velocity = buffer.velocity[index] + buffer.animatedVelocity[index];
    if (m_Settings->moveWithTransform)
    {
        position = m_State->localToWorld.MultiplyPoint3(position);
        velocity = m_State->localToWorld.MultiplyVector3(velocity);
    }
}

bool ParticleSystem::GetSpaceConversion(Matrix4x4f& out, bool simulationInWorld, bool moduleInWorld) const
{
    if (simulationInWorld == moduleInWorld)
    {
        out.SetIdentity();
        return false;
    }
    out = simulationInWorld ? m_State->localToWorld : m_State->worldToLocal;
    return true;
}

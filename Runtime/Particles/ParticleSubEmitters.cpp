// Particles that start other systems: the per-frame snapshots of the sub systems, the requests a job queues,
// their delivery on the main thread, and the staging buffer that receives particles emitted outside jobs.
#include <algorithm>
#include <cmath>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleCounts.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scene/GameObject.h"

namespace
{
constexpr float kSubEmissionMinSpeed = 1e-5f;
constexpr float kSubEmissionMinFixedStep = 1e-4f;
constexpr uint64_t kSubEmissionEstimateSlack = 5;

std::vector<SubEmitterEmissionData>& SubEmitterSnapshots(ParticleSystemState& state, int kind)
{
    if (kind == kSubEmitterBirth)
        return state.subEmitterBirth;
    if (kind == kSubEmitterCollision)
        return state.subEmitterCollision;
    return state.subEmitterDeath;
}

int SubEmitterSaturatingInt(uint64_t v)
{
    return v > uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(v);
}
} // namespace

int64_t ParticleSystem::TriggerSubEmitter(EmissionState& emission, const SubEmitterEmissionData& data,
                                          ParticleBuffer& buffer, int type, int subEmitterIndex, size_t particleIndex,
                                          float from, float dt, float duration)
{
    Vector3f position, velocity;
    GetParticleWorldPositionAndVelocity(buffer, particleIndex, position, velocity);
    uint64_t total = 0, rate = 0;
    EmissionModule::Emit(emission, total, rate, data.emission, velocity, from, std::min(duration, from + dt), dt,
                         duration);
    if (total == 0)
        return 0;
    SubEmissionRequest request;
    request.emitInterval = emission.emitInterval;
    request.emitRemainder = emission.emitRemainder;
    request.position = position;
    request.velocity = velocity;
    request.type = type;
    request.subEmitterIndex = subEmitterIndex;
    request.count = SubEmitterSaturatingInt(total);
    request.rateCount = SubEmitterSaturatingInt(rate);
    request.dt = dt;
    request.timeOffset = from;
    request.age = 0.0f;
    ParticleSystemState& state = *m_State;
    if (!state.inJob)
    {
        if (data.system != nullptr)
            data.system->EmitFromSubEmitterRequest(request, true);
    }
    else if (state.pendingSubEmissions.Size() < state.pendingSubEmissionCapacity)
        state.pendingSubEmissions.PushBack(request);
    return int64_t(std::min<uint64_t>(total, uint64_t(std::numeric_limits<int64_t>::max())));
}

void ParticleSystem::EmitFromSubEmitterRequest(const SubEmissionRequest& request, bool toStaging)
{
    if (request.count < 1)
        return;
    const ParticleSystemSettings& settings = *m_Settings;
    ParticleSystemState& state = *m_State;
    const float speed = Magnitude(request.velocity);
    const Vector3f direction = speed > kSubEmissionMinSpeed ? request.velocity / speed : Vector3f(0.0f, 0.0f, 0.0f);
    const float s = std::fabs(direction.z);
    const Vector3f up = Vector3f(0.0f, 1.0f, 0.0f) * s + Vector3f(0.0f, 0.0f, 1.0f) * (1.0f - s);
    Quaternionf rotation;
    Matrix4x4f emitMatrix;
    if (LookRotationToQuaternion(direction, up, rotation))
        emitMatrix.SetTR(request.position, rotation);
    else
        emitMatrix.SetTranslate(request.position);
    Vector3f velocity = request.velocity;
    if (settings.moveWithTransform)
    {
        emitMatrix = state.worldToLocal * emitMatrix;
        velocity = state.worldToLocal.MultiplyVector3(velocity);
    }
    float timeOffset = request.timeOffset;
    if (settings.looping)
        timeOffset = std::fmod(timeOffset, settings.lengthInSec);
    ParticleBuffer& target = toStaging ? m_StagedParticles : m_Particles;
    const size_t oldCount = target.GetParticleCount();
    const uint64_t capacity = uint64_t(std::max(m_Initial.maxNumParticles, 0));
    const size_t newCount = size_t(std::min(capacity, ParticleSaturatingAdd(oldCount, uint64_t(request.count))));
    if (!target.SetParticleCount(newCount))
        return;
    const size_t first = std::min(newCount, oldCount);
    EmissionState emission;
    emission.emitInterval = request.emitInterval;
    emission.emitRemainder = request.emitRemainder;
    StartParticles(target, emitMatrix, first, uint64_t(std::max(request.rateCount, 0)), velocity, request.dt,
                   timeOffset, 0, emission);
    if (first == 0)
        KeepAliveForSubEmission();
    const float fixedStep = ParticleFixedTimeStep();
    if (fixedStep > kSubEmissionMinFixedStep)
        for (float age = request.age; age >= fixedStep; age -= fixedStep)
            UpdateParticles(target, first, fixedStep);
}

void ParticleSystem::KeepAliveForSubEmission()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    m_State->playing = m_State->stopEmitting = true;
    AddToManager();
}

void ParticleSystem::EmitPendingSubEmissions()
{
    ParticleSystemState& state = *m_State;
    for (const SubEmissionRequest& request : state.pendingSubEmissions)
    {
        const std::vector<SubEmitterEmissionData>& list = SubEmitterSnapshots(state, request.type);
        if (request.subEmitterIndex >= 0 && size_t(request.subEmitterIndex) < list.size() &&
            list[size_t(request.subEmitterIndex)].system != nullptr)
            list[size_t(request.subEmitterIndex)].system->EmitFromSubEmitterRequest(request, false);
    }
    state.pendingSubEmissions.ResizeUninitialized(0);
}

void ParticleSystem::MergeStagedParticles()
{
    const size_t staged = m_StagedParticles.GetParticleCount();
    if (staged == 0)
        return;
    const size_t oldCount = m_Particles.GetParticleCount();
    if (m_Particles.SetParticleCount(oldCount + staged))
        m_Particles.CopyFrom(m_StagedParticles, oldCount, m_Particles.UsesAxisOfRotation(),
                             m_Particles.GetNumEmitAccumulators() > 0);
    m_StagedParticles.SetParticleCount(0);
}

int ParticleSystem::CacheSubEmitters()
{
    ParticleSystemState& state = *m_State;
    state.subEmitterBirth.clear();
    state.subEmitterCollision.clear();
    state.subEmitterDeath.clear();
    if (!m_Sub->enabled)
        return 0;
    int total = 0;
    for (int slot = 0; slot < SubModule::kSlots; ++slot)
    {
        ParticleSystem* system = SubModule::ResolveSubEmitter(m_Sub->subEmitters[slot]);
        if (system == nullptr)
            continue;
        SubEmitterEmissionData data;
        data.emission = system->m_Emission.data;
        data.startDelay = system->m_Settings->startDelay;
        data.duration = system->m_Settings->looping ? std::numeric_limits<float>::max() : system->m_Settings->lengthInSec;
        data.system = system;
        SubEmitterSnapshots(state, slot / 2).push_back(data);
        ParticleSystemState& sub = *system->m_State;
        sub.stopEmitting = sub.invalidateProcedural = sub.isSubEmitter = true;
        ++total;
    }
    return total;
}

uint64_t ParticleSystem::EstimateSubEmissionCapacity(bool fixedStep, float dt)
{
    const ParticleSystemSettings& settings = *m_Settings;
    const float step = GetStepSize(fixedStep, dt);
    uint64_t c = m_Particles.GetParticleCount();
    if (step > dt || !(step > 0.0f))
        return ParticleSaturatingAdd(kSubEmissionEstimateSlack, c);
    EmissionState scratch;
    uint64_t e = 0;
    float t = m_State->cycleTime;
    const int64_t steps = ParticleSaturatingInt64(double(dt) / double(step));
    // Past the queue's cap a larger estimate changes nothing.
    for (int64_t k = 0; k < steps && e < uint64_t(kMaxSubEmissionRequests); ++k)
    {
        const float from = t;
        float to = t + step;
        float length = step;
        if (settings.looping)
            to = std::fmod(to, settings.lengthInSec);
        else
        {
            to = std::min(to, settings.lengthInSec);
            length = to - from;
        }
        uint64_t total = 0, rate = 0;
        if (m_Emission.enabled)
            EmissionModule::Emit(scratch, total, rate, m_Emission.data, m_State->emitterVelocity, from, to, length,
                                 settings.lengthInSec);
        c = ParticleSaturatingAdd(c, total);
        e = ParticleSaturatingAdd(e, c);
        t = to;
    }
    return ParticleSaturatingAdd(ParticleSaturatingAdd(e, kSubEmissionEstimateSlack), c);
}

void SubModule::Update(ParticleSystem& system, ParticleBuffer& buffer, size_t first, size_t end, float dt)
{
    const std::vector<SubEmitterEmissionData>& births = system.GetState().subEmitterBirth;
    const size_t channels = size_t(std::max(buffer.GetNumEmitAccumulators(), 0));
    end = std::min(end, buffer.GetParticleCount());
    for (size_t k = 0; k < births.size() && k < channels; ++k)
    {
        const SubEmitterEmissionData& data = births[k];
        float* carry = buffer.emitAccumulator[k].Data();
        for (size_t j = first; j < end; ++j)
        {
            const float age = std::max(buffer.startLifetime[j] - buffer.lifetime[j] - dt, 0.0f);
            const float local = age - data.startDelay;
            if (!(local >= 0.0f && local < data.duration))
                continue;
            EmissionState emission;
            emission.emitRemainder = carry[j];
            system.TriggerSubEmitter(emission, data, buffer, kSubEmitterBirth, int(k), j, local, dt, data.duration);
            carry[j] = emission.emitRemainder;
        }
    }
}

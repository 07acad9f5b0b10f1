// The list of active particle systems (every playing system, and every system that still has particles, each
// knowing its index) and the frame over it: preparation on the main thread, one job per system, the finish.
// With the deployment setting "trace-particles" on, joining and leaving are logged, and once a second the
// count of every listed system.
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleCounts.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemRendererWalks.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr size_t kParticleManagerInitialCapacity = 32;

std::vector<ParticleSystem*>& ParticleManagerList()
{
    static std::vector<ParticleSystem*> list = [] {
        std::vector<ParticleSystem*> made;
        made.reserve(kParticleManagerInitialCapacity);
        return made;
    }();
    return list;
}

bool ParticleManagerTraceOn()
{
    static const bool on = [] {
        const std::string value = host::GetHostSetting(host::kTraceParticles);
        if (value == "on" || value == "1" || value == "true" || value == "yes")
            return true;
        if (!value.empty() && value != "off" && value != "0" && value != "false" && value != "no")
            WarningString(("trace-particles is \"" + value + "\", neither on nor off: the particle trace stays off").c_str());
        return false;
    }();
    return on;
}

void ParticleManagerTrace(const ParticleSystem& system, const char* what)
{
    if (ParticleManagerTraceOn())
        LogToConsole("particles: '%s' %s\n", system.GetName(), what);
}

constexpr float kParticleManagerMinDeltaTime = 1e-4f;
constexpr int kLowQualityCountdown = 4;
constexpr int kCollisionQualityHigh = 0;
constexpr int kCollisionQualityLow = 2;

struct ParticleFrame
{
    int collisionGroup = -1;
    int plainGroup = -1;
    bool jobsRunning = false;
    float dt = 0.0f;
    double lastTraceSecond = -1.0;
};

ParticleFrame& GetParticleFrame()
{
    static ParticleFrame frame;
    return frame;
}

float ParticleFrameDeltaTime()
{
    TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

bool ParticleSystemObjectActive(const ParticleSystem& system)
{
    Orvel::GameObject* gameObject = system.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

// The job of every system runs on the caller when there are no workers.
void WaitForParticleGroup(int& group)
{
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler != nullptr && group >= 0)
        scheduler->WaitForGroup(group);
    group = -1;
}

void TraceParticleCounts()
{
    if (!ParticleManagerTraceOn())
        return;
    TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return;
    ParticleFrame& frame = GetParticleFrame();
    const double second = std::floor(time->GetCurTime());
    if (second == frame.lastTraceSecond)
        return;
    frame.lastTraceSecond = second;
    for (ParticleSystem* system : ParticleManagerList())
        LogToConsole("particles: '%s' %zu particles\n", system->GetName(), system->GetParticleCount());
}
} // namespace

void ParticleSystem::AddToManager()
{
    if (m_ManagerIndex >= 0)
        return;
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    m_ManagerIndex = static_cast<int>(list.size());
    list.push_back(this);
    ParticleManagerTrace(*this, "playing");
}

void ParticleSystem::RemoveFromManager()
{
    if (m_ManagerIndex < 0)
        return;
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    ParticleSystem* last = list.back();
    list[size_t(m_ManagerIndex)] = last;
    last->m_ManagerIndex = m_ManagerIndex;
    list.pop_back();
    m_ManagerIndex = -1;
    ParticleManagerTrace(*this, "stopped");
}

size_t ParticleSystem::GetActiveSystemCount() { return ParticleManagerList().size(); }

ParticleSystem* ParticleSystem::GetActiveSystem(size_t index)
{
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    return index < list.size() ? list[index] : nullptr;
}

bool ParticleSystem::AreJobsRunning() { return GetParticleFrame().jobsRunning; }

void ParticleSystem::BeginUpdateAll()
{
    ParticleFrame& frame = GetParticleFrame();
    // A frame whose jobs were never waited for is finished first.
    SyncJobs();
    const float dt = ParticleFrameDeltaTime();
    frame.dt = dt;
    if (!(dt >= kParticleManagerMinDeltaTime))
        return;
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    for (size_t i = 0; i < list.size();)
    {
        ParticleSystem& system = *list[i];
        if (!ParticleSystemObjectActive(system))
        {
            system.RemoveFromManager();
            continue;
        }
        system.m_State->inJob = true;
        system.PrepareUpdate(false, dt);
        ++i;
    }
    frame.jobsRunning = true;
    AssignCollisionBudget();
    // Every system that may ask the physics world goes into the group waited for below, before the main thread
    // runs scripts that move, add or destroy colliders: also a system without particles yet, which a high-quality
    // collision module casts for as soon as its job emits some.
    int withRays = 0;
    for (ParticleSystem* system : list)
    {
        system->m_QueriesWorld = system->m_RayAllowance > 0 || system->NeedsWorldCollision();
        if (system->m_QueriesWorld)
            ++withRays;
    }
    const int plain = int(list.size()) - withRays;
    JobScheduler* scheduler = GetJobScheduler();
    frame.collisionGroup = scheduler != nullptr && withRays > 0 ? scheduler->BeginGroup(withRays) : -1;
    frame.plainGroup = scheduler != nullptr && plain > 0 ? scheduler->BeginGroup(plain) : -1;
    for (ParticleSystem* system : list)
    {
        system->m_JobDeltaTime = dt;
        const int group = system->m_QueriesWorld ? frame.collisionGroup : frame.plainGroup;
        // Without a group (no scheduler, or none free) the job runs here.
        if (group < 0 || !scheduler->SubmitJob(group, &ParticleSystem::UpdateJob, system, nullptr))
            UpdateJob(system);
    }
    WaitForParticleGroup(frame.collisionGroup);
}

void* ParticleSystem::UpdateJob(void* userData)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(userData);
    system.Update(system.m_Particles, false, false, system.m_RayAllowance, system.m_JobDeltaTime);
    return nullptr;
}

void ParticleSystem::SyncJobs()
{
    ParticleFrame& frame = GetParticleFrame();
    if (!frame.jobsRunning)
        return;
    WaitForParticleGroup(frame.plainGroup);
    WaitForParticleGroup(frame.collisionGroup);
    // Cleared before the finish: what the finish starts may sync again.
    frame.jobsRunning = false;
    if (!(frame.dt >= kParticleManagerMinDeltaTime))
        return;
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    for (size_t i = 0; i < list.size(); ++i)
    {
        list[i]->m_State->inJob = false;
        list[i]->FinishUpdate();
    }
}

void ParticleSystem::EndUpdateAll()
{
    SyncJobs();
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    for (size_t i = 0; i < list.size(); ++i)
    {
        ParticleSystem& system = *list[i];
        Orvel::GameObject* gameObject = system.GetGameObjectPtr();
        if (gameObject == nullptr || !gameObject->IsActive() || !system.m_Collision->collisionMessages)
            continue;
        system.m_Particles.collisionEvents.SwapBuffers();
        system.m_Particles.collisionEvents.SendMessages(*gameObject);
    }
    TraceParticleCounts();
    for (size_t i = 0; i < list.size();)
    {
        ParticleSystem& system = *list[i];
        ParticleSystemState& state = *system.m_State;
        if (system.m_Particles.GetParticleCount() == 0 && state.playing && state.stopEmitting)
        {
            state.playing = false;
            system.RemoveFromManager();
            continue;
        }
        ++i;
    }
}

void ParticleSystem::PrepareUpdate(bool fixedStep, float dt)
{
    ParticleSystemState& state = *m_State;
    const Vector3f previous = state.localToWorld.GetPosition();
    UpdateLocalToWorld();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform != nullptr)
        state.emitterScale = transform->GetApproxWorldScale();
    if (state.playing && dt > kParticleManagerMinDeltaTime)
        state.emitterVelocity = m_Settings->moveWithTransform
                                    ? Vector3f(0.0f, 0.0f, 0.0f)
                                    : (state.localToWorld.GetPosition() - previous) / dt;
    MergeStagedParticles();
    if (GetRendererMode() == kRenderMesh)
        EnableAxisOfRotationForRendering(*this);
    if (m_Rotation->enabled || m_RotationBySpeed->enabled)
    {
        if (!m_Particles.UsesRotationalSpeed())
            m_Particles.SetUsesRotationalSpeed();
        if (!m_StagedParticles.UsesRotationalSpeed())
            m_StagedParticles.SetUsesRotationalSpeed();
    }
    if (m_Sub->enabled)
    {
        const int births = m_Sub->GetSubEmitterCount(kSubEmitterBirth);
        if (births > 0)
        {
            m_Particles.SetNumEmitAccumulators(births);
            m_StagedParticles.SetNumEmitAccumulators(births);
        }
    }
    const int total = CacheSubEmitters();
    state.pendingSubEmissions.ResizeUninitialized(0);
    state.pendingSubEmissionCapacity = 0;
    if (state.inJob && total > 0)
    {
        const uint64_t estimate = ParticleSaturatingMultiply(EstimateSubEmissionCapacity(fixedStep, dt), uint64_t(total));
        state.pendingSubEmissionCapacity = size_t(std::min<uint64_t>(estimate, uint64_t(kMaxSubEmissionRequests)));
        state.pendingSubEmissions.Reserve(state.pendingSubEmissionCapacity);
    }
    if (m_Collision->enabled)
        m_Collision->AllocateCache(*m_Settings, state);
    if (m_ExternalForces->enabled)
        ExternalForcesModule::AllocateCache(*m_Settings, state);
}

void ParticleSystem::FinishUpdate()
{
    ParticleSystemState& state = *m_State;
    if (state.pendingSubEmissions.Size() > 0)
        EmitPendingSubEmissions();
    state.subEmitterBirth.clear();
    state.subEmitterCollision.clear();
    state.subEmitterDeath.clear();
    state.pendingSubEmissions.ResizeUninitialized(0);
    state.pendingSubEmissionCapacity = 0;
    CollisionModule::FreeCache(state);
    ExternalForcesModule::FreeCache(state);
    MergeStagedParticles();
    ParticleSystemRenderer* renderer = QueryComponent<ParticleSystemRenderer>();
    if (renderer != nullptr)
    {
        MinMaxBox bounds;
        CalculateRendererBounds(*this, bounds, true);
        renderer->SetLocalAABB(AABB((bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f));
    }
}

bool ParticleSystem::NeedsWorldCollision() const
{
    return ParticleSystemObjectActive(*this) && m_Collision->enabled && m_Collision->type == kCollisionWorld &&
           m_CollisionCountdown == 0;
}

void ParticleSystem::AssignCollisionBudget()
{
    std::vector<ParticleSystem*>& list = ParticleManagerList();
    int counted = 0;
    for (ParticleSystem* system : list)
    {
        const int quality = system->m_Collision->quality;
        if (quality != system->m_CachedCollisionQuality)
        {
            const int reset = quality == kCollisionQualityLow ? kLowQualityCountdown : 0;
            system->m_CollisionCountdownReset = system->m_CollisionCountdown = reset;
            system->m_CachedCollisionQuality = quality;
        }
        system->m_RayAllowance = 0;
        if (system->NeedsWorldCollision())
        {
            const int64_t particles = int64_t(system->GetParticleCount());
            if (quality == kCollisionQualityHigh)
                system->m_RayAllowance = int(std::min<int64_t>(particles, std::numeric_limits<int>::max()));
            else
                ++counted;
        }
    }
    if (counted > 0)
    {
        // Without quality settings (no level loaded) the default level's budget holds.
        const QualitySettings* quality = FindQualitySettings();
        int64_t budget = quality != nullptr ? quality->GetCurrent().particleRaycastBudget
                                            : QualitySetting().particleRaycastBudget;
        const int64_t share = std::max<int64_t>(budget / counted, 0);
        std::vector<ParticleSystem*> sharing;
        for (ParticleSystem* system : list)
            if (system->m_Collision->quality != kCollisionQualityHigh && system->NeedsWorldCollision())
                sharing.push_back(system);
        for (ParticleSystem* system : sharing)
        {
            const int64_t given = std::min<int64_t>(share, int64_t(system->GetParticleCount()));
            system->m_RayAllowance = int(given);
            budget = std::max<int64_t>(budget - given, 0);
        }
        for (ParticleSystem* system : sharing)
        {
            const int64_t more = std::min<int64_t>(int64_t(system->GetParticleCount()) - system->m_RayAllowance, budget);
            system->m_RayAllowance += int(more);
            budget -= more;
        }
    }
    for (ParticleSystem* system : list)
    {
        if (system->m_CollisionCountdown > 0)
            --system->m_CollisionCountdown;
        else
            system->m_CollisionCountdown = system->m_CollisionCountdownReset;
    }
}

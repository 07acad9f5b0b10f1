#include "Runtime/Particles/ParticleSystem.h"

#include <string>
#include <type_traits>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

ParticleSystem::ParticleSystem(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Settings(new ParticleSystemSettings()), m_State(new ParticleSystemState()),
      m_Size(new SizeModule()), m_Rotation(new RotationModule()), m_Color(new ColorModule()), m_UV(new UVModule()),
      m_Velocity(new VelocityModule()), m_Force(new ForceModule()), m_ExternalForces(new ExternalForcesModule()),
      m_ClampVelocity(new ClampVelocityModule()), m_SizeBySpeed(new SizeBySpeedModule()),
      m_RotationBySpeed(new RotationBySpeedModule()), m_ColorBySpeed(new ColorBySpeedModule()),
      m_Collision(new CollisionModule()), m_Sub(new SubModule()), m_JobDeltaTime(1.0f), m_CachedCollisionQuality(0),
      m_CollisionCountdownReset(0), m_CollisionCountdown(0), m_RayAllowance(0), m_ManagerIndex(-1)
{
}

ParticleSystem::~ParticleSystem()
{
    // A system destroyed without deactivation leaves no entry behind in the active list, and no job of the
    // frame still runs on it.
    SyncJobs();
    RemoveFromManager();
    delete m_Settings;
    delete m_State;
    delete m_Size;
    delete m_Rotation;
    delete m_Color;
    delete m_UV;
    delete m_Velocity;
    delete m_Force;
    delete m_ExternalForces;
    delete m_ClampVelocity;
    delete m_SizeBySpeed;
    delete m_RotationBySpeed;
    delete m_ColorBySpeed;
    delete m_Collision;
    delete m_Sub;
}


void ParticleSystem::InitializeClass()
{
    RegisterMessageMethod<ParticleSystem, &ParticleSystem::OnShapeMeshDeleted>(kOnDidModifyMeshDelete);
    RegisterMessageMethod<ParticleSystem, &ParticleSystem::OnShapeMeshChanged>(kOnDidModifyMesh);
}

void ParticleSystem::OnShapeMeshDeleted()
{
    SyncJobs();
    m_Shape.ClearMesh();
}

void ParticleSystem::OnShapeMeshChanged()
{
    SyncJobs();
    m_Shape.CacheMeshData();
}

void ParticleSystem::UpdateLocalToWorld()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    m_State->localToWorld.SetTR(position, rotation);
    m_State->worldToLocal.SetTRInverse(position, rotation);
}

void ParticleSystem::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    m_Initial.AwakeFromLoad(*m_Settings);
    m_Shape.AwakeFromLoad(*this, *m_Settings);
    if (m_Initial.cutMaxNumParticles != 0)
    {
        WarningStringObject(Format("Particle system '%s' stores a maximum of %d particles; it keeps at most %d",
                                   GetName(), m_Initial.cutMaxNumParticles, InitialModule::kMaxParticleCount)
                                .c_str(),
                            GetInstanceID());
        m_Initial.cutMaxNumParticles = 0;
    }
    if (m_Settings->cutSpeed != 0.0f)
    {
        WarningStringObject(Format("Particle system '%s' stores a simulation speed of %g; it plays at most %g times as fast",
                                   GetName(), double(m_Settings->cutSpeed), double(ParticleSystemSettings::kMaxSpeed))
                                .c_str(),
                            GetInstanceID());
        m_Settings->cutSpeed = 0.0f;
    }
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || mode == kParticleLoadModeNone || !gameObject->IsActive())
        return;
    UpdateLocalToWorld();
    m_State->invalidateProcedural = false;
    if (IsScenePlaying() && m_Settings->playOnAwake && mode != kParticleLoadModeNoPlay)
        Play(true);
    if (GetParticleCount() > 0 || m_State->playing)
        AddToManager();
}

void ParticleSystem::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    m_State->needRestart = true;
    m_State->stopEmitting = true;
    Clear(false);
    RemoveFromManager();
}

void ParticleSystem::SmartReset()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->QueryComponent<ParticleSystemRenderer>() != nullptr)
        return;
    std::string error;
    Orvel::Component* added =
        Orvel::AddComponent(*gameObject, ParticleSystemRenderer::kClassID, Orvel::ScriptingClassHandle(), &error);
    if (added == nullptr)
    {
        LogMessage(error.c_str(), 0, "", __LINE__, LogModeLog, GetInstanceID());
        return;
    }
    ParticleSystemRenderer* renderer = static_cast<ParticleSystemRenderer*>(added);
    if (renderer->GetMaterialCount() < 1)
        renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Orvel::Material>(), 0);
}

void ParticleSystem::Play(bool allowPrewarm)
{
    // A system started between the frame's two particle calls (a prefab made in LateUpdate) waits for the jobs.
    SyncJobs();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ParticleSystemState& state = *m_State;
    if (state.isSubEmitter)
    {
        if (state.playing)
            return;
        state.playing = state.needRestart = true;
    }
    else
    {
        state.stopEmitting = false;
        state.playing = true;
        if (state.needRestart)
        {
            // A prewarmed system keeps its particles but restarts its clock, without a start delay.
            if (m_Settings->prewarm)
            {
                if (allowPrewarm)
                    Prewarm();
            }
            else
                state.delayLeft = m_Settings->startDelay;
            state.playing = true;
            state.cycleTime = 0.0f;
            state.loopCount = 0;
            state.invalidateProcedural = false;
            state.accumulatedDt = 0.0f;
            state.emission = EmissionState();
        }
        if (state.culled && IsProcedural())
        {
            Cull();
            return;
        }
    }
    AddToManager();
}

void ParticleSystem::Clear(bool recomputeBounds)
{
    SyncJobs();
    m_Particles.SetParticleCount(0);
    m_StagedParticles.SetParticleCount(0);
    m_State->emitReplay.ResizeUninitialized(0);
    if (m_State->stopEmitting)
    {
        m_State->playing = false;
        RemoveFromManager();
    }
    if (recomputeBounds)
    {
        UpdateBounds();
        FinishUpdate();
    }
}

bool ParticleSystem::IsAlive() const { return m_State->playing || !m_State->needRestart || GetParticleCount() > 0; }

void ParticleSystem::SetStartSize(float value)
{
    m_Initial.startSize.scalar = value;
    m_Initial.startSize.BuildOptimized();
}

void ParticleSystem::GetNumTiles(int& tilesX, int& tilesY) const
{
    tilesX = tilesY = 1;
    if (m_UV->enabled)
        m_UV->GetNumTiles(tilesX, tilesY);
}

void ParticleSystem::EnsureAxisOfRotation()
{
    if (!m_Particles.UsesAxisOfRotation())
        m_Particles.SetUsesAxisOfRotation();
    if (!m_StagedParticles.UsesAxisOfRotation())
        m_StagedParticles.SetUsesAxisOfRotation();
}

void ParticleSystem::ComputeSupportsProcedural()
{
    bool supports = m_Settings->moveWithTransform;
    const int16_t lifetimeMode = m_Initial.startLifetime.minMaxState;
    supports = supports && (lifetimeMode == kMinMaxScalar || lifetimeMode == kMinMaxCurve);
    supports = supports && m_Emission.data.type == kEmissionByTime;
    supports = supports && !m_ExternalForces->enabled && !m_ClampVelocity->enabled && !m_RotationBySpeed->enabled &&
               !m_Collision->enabled && !m_Sub->enabled;
    if (m_Rotation->enabled)
        supports = supports && m_Rotation->curve.IsMultiSegmentCompatible();
    if (m_Velocity->enabled)
        supports = supports && m_Velocity->AreMultiSegmentCompatible();
    if (m_Force->enabled)
        supports = supports && m_Force->AreMultiSegmentCompatible() && !m_Force->randomizePerFrame;
    m_State->supportsProcedural = supports;
    m_State->invalidateProcedural = true;
}

int ParticleSystem::GetRendererMode() const
{
    const ParticleSystemRenderer* renderer = QueryComponent<ParticleSystemRenderer>();
    return renderer != nullptr ? renderer->GetRenderMode() : kRenderBillboard;
}

bool ParticleSystem::IsProcedural() const
{
    return m_State->supportsProcedural && !m_State->invalidateProcedural && GetRendererMode() != kRenderStretched;
}

void ParticleSystem::Cull()
{
    if (!IsScenePlaying())
        return;
    SyncJobs();
    m_State->culled = true;
    Clear(false);
    TimeManager* time = GetTimeManager();
    m_State->cullTime = time != nullptr ? time->GetCurTime() : 0.0;
    RemoveFromManager();
}

void ParticleSystem::RendererBecameInvisible()
{
    if (!m_State->culled && IsProcedural())
        Cull();
}

void ParticleSystem::RendererBecameVisible()
{
    if (!m_State->culled)
        return;
    SyncJobs();
    m_State->culled = false;
    if (m_State->stopEmitting || !m_State->playing || !IsScenePlaying() || !IsProcedural())
        return;
    TimeManager* time = GetTimeManager();
    const double now = time != nullptr ? time->GetCurTime() : m_State->cullTime;
    const double elapsed = (now - m_State->cullTime) + double(m_State->loopCount) * m_Settings->lengthInSec +
                           double(m_State->cycleTime);
    SimulateFromStart(float(elapsed));
    Play(true);
}

template <class TransferFunction, class Module>
void ParticleSystem::TransferModule(TransferFunction& transfer, Module& module, const char* name)
{
    transfer.Transfer(module, name);
    if constexpr (requires { module.CheckConsistency(); })
        module.CheckConsistency();
}

template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    ParticleSystemSettings& settings = *m_Settings;
    transfer.Transfer(settings.lengthInSec, "lengthInSec");
    transfer.Transfer(settings.startDelay, "startDelay");
    transfer.Transfer(settings.speed, "speed");
    transfer.Transfer(settings.randomSeed, "randomSeed");
    transfer.Transfer(settings.looping, "looping");
    transfer.Transfer(settings.prewarm, "prewarm");
    transfer.Transfer(settings.playOnAwake, "playOnAwake");
    transfer.Transfer(settings.moveWithTransform, "moveWithTransform");
    settings.CheckConsistency();
    TransferModule(transfer, m_Initial, "InitialModule");
    TransferModule(transfer, m_Shape, "ShapeModule");
    TransferModule(transfer, m_Emission, "EmissionModule");
    TransferModule(transfer, *m_Size, "SizeModule");
    TransferModule(transfer, *m_Rotation, "RotationModule");
    TransferModule(transfer, *m_Color, "ColorModule");
    TransferModule(transfer, *m_UV, "UVModule");
    TransferModule(transfer, *m_Velocity, "VelocityModule");
    TransferModule(transfer, *m_Force, "ForceModule");
    TransferModule(transfer, *m_ExternalForces, "ExternalForcesModule");
    TransferModule(transfer, *m_ClampVelocity, "ClampVelocityModule");
    TransferModule(transfer, *m_SizeBySpeed, "SizeBySpeedModule");
    TransferModule(transfer, *m_RotationBySpeed, "RotationBySpeedModule");
    TransferModule(transfer, *m_ColorBySpeed, "ColorBySpeedModule");
    TransferModule(transfer, *m_Collision, "CollisionModule");
    TransferModule(transfer, *m_Sub, "SubModule");
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        ComputeSupportsProcedural();
}

IMPLEMENT_OBJECT_CLASS(ParticleSystem)
IMPLEMENT_OBJECT_SERIALIZE(ParticleSystem)

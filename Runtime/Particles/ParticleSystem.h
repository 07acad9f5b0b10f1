#pragma once
// The particle system component (class 198): its particles, stored settings, run-time state and sixteen
// modules, the play controls scripts and renderers use, and its place in the list of active systems.
#include <cstddef>
#include <cstdint>

#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSubEmission.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Scene/Component.h"

class SizeModule;
class RotationModule;
class ColorModule;
class UVModule;
class VelocityModule;
class ForceModule;
class ExternalForcesModule;
class ClampVelocityModule;
class SizeBySpeedModule;
class RotationBySpeedModule;
class ColorBySpeedModule;
class CollisionModule;
class SubModule;

// Load modes that do not start play on awake.
constexpr int32_t kParticleLoadModeNone = 0;
constexpr int32_t kParticleLoadModeNoPlay = 16;

class ParticleSystem : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(ParticleSystem, Orvel::Component, 198)
    DECLARE_OBJECT_SERIALIZE()
public:
    ParticleSystem(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystem() override;
    // The two mesh messages of the shape module's emitter mesh.
    static void InitializeClass();

    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;
    // Adds a renderer when the game object has none (its first material slot empty); a refusal is logged.
    void SmartReset();

    // Play controls (main thread).
    void Play(bool allowPrewarm);
    void Clear(bool recomputeBounds);
    bool IsAlive() const;
    bool IsPlaying() const { return m_State->playing; }
    float GetStartDelay() const { return m_Settings->startDelay; }
    float GetStartSize() const { return m_Initial.startSize.scalar; }
    void SetStartSize(float value);
    ParticleBuffer& GetParticles() { return m_Particles; }
    size_t GetParticleCount() const { return m_Particles.GetParticleCount(); }
    void GetNumTiles(int& tilesX, int& tilesY) const;
    // What the renderer draws of particles [from, to) of buffer: the stored colours and sizes through the look
    // modules, and the sheet frames while the sheet module is on (the frame array made on first need).
    void ComputeRenderData(const ParticleBuffer& buffer, ParticleRenderData& renderData, size_t from, size_t to);
    void EnsureAxisOfRotation();

    // Closed-form simulation and the culling of invisible systems.
    void ComputeSupportsProcedural();
    bool IsProcedural() const;
    void Cull();
    void RendererBecameVisible();
    void RendererBecameInvisible();

    // One frame of one system, cut into equal steps (the body of its update job).
    void Update(ParticleBuffer& buffer, bool fixedStep, bool procedural, int64_t rayBudget, float dt);
    // The fixed time step, or dt cut into equal steps of at most 0.03 s.
    static float GetStepSize(bool fixedStep, float dt);
    void UpdateSteps(ParticleBuffer& buffer, bool procedural, float dt, float step);
    void UpdateParticles(ParticleBuffer& buffer, size_t from, float step);
    void UpdateModules(ParticleBuffer& buffer, size_t from, size_t end, float step);
    void UpdateModulesPostIntegration(ParticleBuffer& buffer, size_t from, float step);
    void Emit(ParticleBuffer& buffer, uint64_t rateCount, uint64_t totalCount, float time, float step,
              int64_t stepsLeft);
    void StartParticles(ParticleBuffer& buffer, const Matrix4x4f& emitMatrix, size_t first, uint64_t rateCount,
                        const Vector3f& emitterVelocity, float step, float time, int64_t stepsLeft,
                        const EmissionState& emission);
    void IntegrateAndKill(ParticleBuffer& buffer, size_t from, float step);
    // The particle at index dies (its death sub-emitters fire) and the last one takes its place.
    void KillParticle(ParticleBuffer& buffer, size_t index, size_t& count);
    void GetParticleWorldPositionAndVelocity(const ParticleBuffer& buffer, size_t index, Vector3f& position,
                                             Vector3f& velocity) const;
    // For modules with a world/local choice: the matrix from module space to simulation space, and whether
    // the two differ.
    bool GetSpaceConversion(Matrix4x4f& out, bool simulationInWorld, bool moduleInWorld) const;

    // Sub-emission.
    int64_t TriggerSubEmitter(EmissionState& emission, const SubEmitterEmissionData& data, ParticleBuffer& buffer,
                              int type, int subEmitterIndex, size_t particleIndex, float from, float dt,
                              float duration);
    void EmitFromSubEmitterRequest(const SubEmissionRequest& request, bool toStaging);
    void KeepAliveForSubEmission();
    void EmitPendingSubEmissions();
    void MergeStagedParticles();
    int CacheSubEmitters();
    uint64_t EstimateSubEmissionCapacity(bool fixedStep, float dt);
    ParticleBuffer& GetStagedParticles() { return m_StagedParticles; }

    // Prewarm and the catch-up of systems that were not simulated.
    void Prewarm();
    void SimulateFromStart(float time);
    bool ComputePrewarmWindow(float time, float& window);
    float GetSubEmitterLifetimeChain(float time) const;
    void UpdateImmediate(bool fixedStep, bool procedural, int64_t rayBudget, float dt);
    // existing: the particles the records hold, brought up to date here.
    void RecordEmission(uint64_t rateCount, uint64_t totalCount, float time, float step, int64_t stepIndex,
                        uint64_t& existing);
    void AgeNewRecords(size_t olderRecords, int64_t steps, float step);
    void UpdateProcedural();

    // The frame's manager (main thread): preparation, one job per listed system, the finish.
    static void BeginUpdateAll();
    // Waits for the frame's jobs and finishes every listed system once; any further call does nothing.
    static void SyncJobs();
    static void EndUpdateAll();
    // The frame of every listed legacy emitter, after the audio update (built with the legacy emitters).
    static void UpdateLegacyParticleSystems();
    static bool AreJobsRunning();
    void PrepareUpdate(bool fixedStep, float dt);
    void FinishUpdate();
    static void* UpdateJob(void* system);
    void UpdateBounds();
    static void AssignCollisionBudget();
    bool NeedsWorldCollision() const;
    int GetRayAllowance() const { return m_RayAllowance; }
    void GetBounds(Vector3f& min, Vector3f& max) const;

    // The active list.
    void AddToManager();
    void RemoveFromManager();
    int GetManagerIndex() const { return m_ManagerIndex; }
    static size_t GetActiveSystemCount();
    static ParticleSystem* GetActiveSystem(size_t index);

    ParticleSystemSettings& GetSettings() { return *m_Settings; }
    ParticleSystemState& GetState() { return *m_State; }
    const ParticleSystemState& GetState() const { return *m_State; }
    InitialModule& GetInitialModule() { return m_Initial; }
    ShapeModule& GetShapeModule() { return m_Shape; }
    EmissionModule& GetEmissionModule() { return m_Emission; }
    SizeModule& GetSizeModule() { return *m_Size; }
    RotationModule& GetRotationModule() { return *m_Rotation; }
    ColorModule& GetColorModule() { return *m_Color; }
    UVModule& GetUVModule() { return *m_UV; }
    VelocityModule& GetVelocityModule() { return *m_Velocity; }
    ForceModule& GetForceModule() { return *m_Force; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForces; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocity; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeed; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeed; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeed; }
    CollisionModule& GetCollisionModule() { return *m_Collision; }
    SubModule& GetSubModule() { return *m_Sub; }

private:
    template <class TransferFunction, class Module>
    void TransferModule(TransferFunction& transfer, Module& module, const char* name);
    void OnShapeMeshDeleted();
    void OnShapeMeshChanged();
    // The transform's position and rotation, without scale, and its inverse.
    void UpdateLocalToWorld();
    int GetRendererMode() const;

    ParticleBuffer m_Particles;
    ParticleBuffer m_StagedParticles;
    ParticleSystemSettings* m_Settings;
    ParticleSystemState* m_State;
    InitialModule m_Initial;
    ShapeModule m_Shape;
    EmissionModule m_Emission;
    SizeModule* m_Size;
    RotationModule* m_Rotation;
    ColorModule* m_Color;
    UVModule* m_UV;
    VelocityModule* m_Velocity;
    ForceModule* m_Force;
    ExternalForcesModule* m_ExternalForces;
    ClampVelocityModule* m_ClampVelocity;
    SizeBySpeedModule* m_SizeBySpeed;
    RotationBySpeedModule* m_RotationBySpeed;
    ColorBySpeedModule* m_ColorBySpeed;
    CollisionModule* m_Collision;
    SubModule* m_Sub;

    // Per-frame job fields, set by the frame's update.
    float m_JobDeltaTime;
    int m_CachedCollisionQuality;
    int m_CollisionCountdownReset;
    int m_CollisionCountdown;
    int m_RayAllowance;
    bool m_QueriesWorld = false; // this frame's job may ask the physics world: it is waited for before the window

    int m_ManagerIndex;
};

#pragma once
// The stored settings of a particle system and its run-time state.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleSubEmission.h"
#include "Runtime/Utilities/DynamicArray.h"

struct ParticleSystemSettings
{
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    // 0: a fresh seed from the process-wide counter at every reseed.
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    // Simulate in the transform's local space.
    bool moveWithTransform = true;

    // A real system plays at most a few times faster than the game; past this a frame's steps grow without bound
    // (a stored speed of 824,469 made 1.4 million steps a frame).
    static constexpr float kMaxSpeed = 100.0f;
    // The stored speed when it was above kMaxSpeed and cut to it, else 0: the system names itself in the warning
    // once it is loaded.
    float cutSpeed = 0.0f;

    // Length into [0.1, 100000], delay at least 0, speed into [0, kMaxSpeed]; NaN takes the default.
    void CheckConsistency()
    {
        lengthInSec = ParticleClamp(lengthInSec, 0.1f, 100000.0f, 5.0f);
        startDelay = ParticleAtLeast(startDelay, 0.0f, 0.0f);
        speed = ParticleAtLeast(speed, 0.0f, 1.0f);
        if (speed > kMaxSpeed)
        {
            cutSpeed = speed;
            speed = kMaxSpeed;
        }
    }
};

// What the emission counts carry from one computation to the next.
struct EmissionState
{
    float emitInterval = 0.0f;
    float emitRemainder = 0.0f;
};

// One wind zone as the frame's particle jobs see it.
struct WindZoneSample
{
    Vector3f position;
    Vector3f direction;
    int32_t mode;
    float radius;
    float strength;
};

// One collision plane: normal . x + planeDistance = 0, in simulation space.
struct ParticleCollisionPlane
{
    Vector3f normal;
    float planeDistance;
};

// One recorded emission of a system simulated in closed form.
struct EmitReplay
{
    float time;
    float age;
    float emitRemainder;
    float intervalDt;
    uint32_t count;
    uint32_t rateCount;
};

struct ParticleSystemState
{
    ParticleSystemState()
        : emitReplay(kMemParticles), pendingSubEmissions(kMemParticles), windZones(kMemParticles),
          collisionPlanes(kMemParticles)
    {
        localToWorld.SetIdentity();
        worldToLocal.SetIdentity();
    }

    float accumulatedDt = 0.0f;
    float delayLeft = 0.0f;
    bool playing = false;
    bool needRestart = true;
    bool stopEmitting = false;
    int64_t rayBudget = 0;
    int64_t rayCursor = 0;
    bool isSubEmitter = false;
    bool inJob = false;
    bool supportsProcedural = true;
    bool invalidateProcedural = false;
    bool culled = false;
    // The prewarm's window was cut to its step bound and said so once.
    bool prewarmCutReported = false;
    double cullTime = 0.0;
    int loopCount = 0;
    Matrix4x4f localToWorld;
    Matrix4x4f worldToLocal;
    Vector3f emitterVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f emitterScale = Vector3f(1.0f, 1.0f, 1.0f);
    Vector3f minMaxAABBMin = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f minMaxAABBMax = Vector3f(0.0f, 0.0f, 0.0f);
    float cycleTime = 0.0f;
    DynamicArray<EmitReplay> emitReplay;
    EmissionState emission;

    // Sub-emission from preparation to the finish of one frame.
    std::vector<SubEmitterEmissionData> subEmitterBirth;
    std::vector<SubEmitterEmissionData> subEmitterCollision;
    std::vector<SubEmitterEmissionData> subEmitterDeath;
    DynamicArray<SubEmissionRequest> pendingSubEmissions;
    size_t pendingSubEmissionCapacity = 0;
    // The wind zones and collision planes from preparation to the finish of one frame.
    DynamicArray<WindZoneSample> windZones;
    DynamicArray<ParticleCollisionPlane> collisionPlanes;

    // One step: the cycle clock moves on (wrapping once when looping, stopping at the end otherwise) and every
    // queued request ages.
    void Tick(const ParticleSystemSettings& settings, float step)
    {
        cycleTime += step;
        for (SubEmissionRequest& request : pendingSubEmissions)
            request.age += step;
        if (settings.looping)
        {
            if (cycleTime > settings.lengthInSec)
            {
                cycleTime -= settings.lengthInSec;
                ++loopCount;
            }
        }
        else if (cycleTime > settings.lengthInSec)
            cycleTime = settings.lengthInSec;
    }
};

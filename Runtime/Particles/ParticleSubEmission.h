#pragma once
// What one frame's sub-emission carries: a snapshot of each sub system's emission settings, and the requests a
// running job queues for the main thread to deliver.
#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/Modules/EmissionModule.h"

class ParticleSystem;

// One non-empty sub-emitter slot, rebuilt every frame from the sub system.
struct SubEmitterEmissionData
{
    EmissionData emission;
    float startDelay = 0.0f;
    // The sub system's cycle length, or the largest float when it loops.
    float duration = 0.0f;
    ParticleSystem* system = nullptr;
};

struct SubEmissionRequest
{
    float emitInterval;
    float emitRemainder;
    Vector3f position;
    Vector3f velocity;
    int type;
    int subEmitterIndex;
    int count;
    int rateCount;
    float dt;
    float timeOffset;
    // Seconds since the request was made.
    float age;
};

// At most this many requests are queued per system and frame; the rest are dropped.
constexpr int64_t kMaxSubEmissionRequests = 1024;

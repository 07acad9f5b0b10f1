#pragma once
// The module that always runs: start lifetime, speed, colour, size and rotation of new particles, their seeds,
// gravity and the per-step accumulators, and the cap on live particles.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemState;
struct EmitReplay;

// The salt of the start speed's per-particle blend value (-1767223837 as a signed 32-bit value).
constexpr uint32_t kParticleStartSpeedSalt = 0x96AA4DE3u;

class InitialModule : public ParticleSystemModule
{
public:
    InitialModule();

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier;
    float inheritVelocity;
    int32_t maxNumParticles;
    // The stored cap on live particles when it was above kMaxParticleCount and cut to it, else 0: the system
    // names itself in the warning once it is loaded.
    int32_t cutMaxNumParticles = 0;

    // A real system never asks for this many live particles (its storage alone would be over 100 MB, and
    // drawing it over 4 million vertices a frame); a stored cap past it is cut to it.
    static constexpr int32_t kMaxParticleCount = 1000000;

    Rand& GetRandom() { return m_Random; }

    void AwakeFromLoad(const ParticleSystemSettings& settings) { ResetSeed(settings); }
    void ResetSeed(const ParticleSystemSettings& settings);
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticleSystemState& state) const;
    // Start values of the particles from first to the buffer's end, emitted at cycle time t.
    void Start(const ParticleSystemSettings& settings, ParticleBuffer& buffer, const Matrix4x4f& emitter, size_t first,
               float t);
    // Appends the still living particles of one recorded emission.
    void GenerateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                            ParticleBuffer& buffer, const EmitReplay& record);
    // Gravity for one step, and the accumulators cleared.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t first, size_t end, float dt) const;
    void CheckConsistency();

    static const char* GetTypeString() { return "InitialModule"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Read and ignored: the module always runs.
        enabled = true;
        TransferEnabled(transfer);
        transfer.Transfer(startLifetime, "startLifetime");
        transfer.Transfer(startSpeed, "startSpeed");
        transfer.Transfer(startColor, "startColor");
        transfer.Transfer(startSize, "startSize");
        transfer.Transfer(startRotation, "startRotation");
        transfer.Transfer(gravityModifier, "gravityModifier");
        transfer.Transfer(inheritVelocity, "inheritVelocity");
        transfer.Transfer(maxNumParticles, "maxNumParticles");
    }

private:
    Rand m_Random;
};

// The 16-bit gradient time of normalised time u: 0 below 0, 0xFFFF above 1 (NaN gives 0).
uint32_t ParticleGradientTime(float u);

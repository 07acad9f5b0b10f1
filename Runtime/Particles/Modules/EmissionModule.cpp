#include "Runtime/Particles/Modules/EmissionModule.h"

#include <cmath>
#include <limits>

#include "Runtime/Particles/ParticleCounts.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
// A burst at exactly the cycle's end still fires in the step that wraps.
constexpr float kEmissionCycleEndSlack = 0.0001f;
constexpr float kEmissionMinimumAmount = 0.0001f;

float EmissionRate(const EmissionData& emission, float x)
{
    const float r = emission.rate.Evaluate(x, 1.0f);
    return r > 0.0f ? r : 0.0f;
}

uint64_t EmissionCount(EmissionState& state, float n)
{
    state.emitInterval = n >= kEmissionMinimumAmount ? 1.0f / n : 1.0f;
    const float c = n + state.emitRemainder;
    const uint64_t count = ParticleFloatToInt<uint64_t>(c);
    // Past 2^23 every float is whole; NaN and infinities carry nothing.
    const float rest = c - std::trunc(c);
    state.emitRemainder = rest >= 0.0f && rest < 1.0f ? rest : 0.0f;
    return count;
}
} // namespace

EmissionModule::EmissionModule() : ParticleSystemModule(true) {}

void EmissionModule::CheckConsistency()
{
    data.rate.scalar = ParticleAtLeast(data.rate.scalar, 0.0f, 1.0f);
    data.rate.BuildOptimized();
    if (data.burstCount > EmissionData::kMaxBursts)
        data.burstCount = EmissionData::kMaxBursts;
    for (int i = 0; i < data.burstCount; ++i)
        data.burstTime[i] = ParticleAtLeast(data.burstTime[i], 0.0f, 0.0f);
}

void EmissionModule::Emit(EmissionState& state, uint64_t& totalCount, uint64_t& rateCount, const EmissionData& emission,
                          const Vector3f& emitterVelocity, float t0, float t1, float dt, float cycleLength)
{
    if (emission.type != kEmissionByTime)
    {
        const float speed = std::sqrt(emitterVelocity.x * emitterVelocity.x + emitterVelocity.y * emitterVelocity.y +
                                      emitterVelocity.z * emitterVelocity.z);
        rateCount = totalCount = EmissionCount(state, speed * EmissionRate(emission, t1 / cycleLength) * dt);
        return;
    }
    const float a = std::fmax(t0, 0.0f), b = std::fmax(t1, 0.0f);
    const bool wrapped = b < a;
    const float n = wrapped ? b * EmissionRate(emission, b / cycleLength) + (cycleLength - a) * EmissionRate(emission, 1.0f)
                            : (b - a) * EmissionRate(emission, b / cycleLength);
    rateCount = totalCount = EmissionCount(state, n);
    uint64_t bursts = 0;
    const int burstCount = emission.burstCount < EmissionData::kMaxBursts ? emission.burstCount : EmissionData::kMaxBursts;
    for (int i = 0; i < burstCount; ++i)
    {
        const float at = emission.burstTime[i];
        const bool fires = wrapped ? ((at >= 0.0f && at < b) || (at >= a && at < cycleLength + kEmissionCycleEndSlack))
                                   : (at >= a && at < b);
        if (fires)
            bursts += emission.burstParticleCount[i];
    }
    totalCount = ParticleSaturatingAdd(totalCount, bursts);
}

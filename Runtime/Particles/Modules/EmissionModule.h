#pragma once
// How many particles a stretch of the cycle brings: a rate per second (or per unit the emitter moves) and up to
// four bursts at fixed cycle times.
#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

struct EmissionState;

enum ParticleEmissionType : int32_t
{
    kEmissionByTime = 0,
    kEmissionByDistance = 1,
};

// The fields a sub-emitter snapshot copies.
struct EmissionData
{
    static constexpr int kMaxBursts = 4;

    int32_t type = kEmissionByTime;
    MinMaxCurve rate;
    float burstTime[kMaxBursts] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint16_t burstParticleCount[kMaxBursts] = {30, 30, 30, 30};
    uint8_t burstCount = 0;
};

class EmissionModule : public ParticleSystemModule
{
public:
    EmissionModule();

    EmissionData data;

    // Rate scalar and burst times at least 0 (NaN: rate 1, time 0); at most four bursts.
    void CheckConsistency();

    // The particles for cycle times t0 to t1 (time mode) or for dt of motion at emitterVelocity (distance mode):
    // rateCount of them spread by the rate, totalCount with the bursts. Counts saturate rather than wrap.
    static void Emit(EmissionState& state, uint64_t& totalCount, uint64_t& rateCount, const EmissionData& emission,
                     const Vector3f& emitterVelocity, float t0, float t1, float dt, float cycleLength);

    static const char* GetTypeString() { return "EmissionModule"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kCountNames[EmissionData::kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
        static const char* const kTimeNames[EmissionData::kMaxBursts] = {"time0", "time1", "time2", "time3"};
        TransferEnabled(transfer);
        transfer.Transfer(data.type, "m_Type");
        transfer.Transfer(data.rate, "rate");
        for (int i = 0; i < EmissionData::kMaxBursts; ++i)
            transfer.Transfer(data.burstParticleCount[i], kCountNames[i]);
        for (int i = 0; i < EmissionData::kMaxBursts; ++i)
            transfer.Transfer(data.burstTime[i], kTimeNames[i]);
        transfer.Transfer(data.burstCount, "m_BurstCount");
        transfer.Align();
    }
};

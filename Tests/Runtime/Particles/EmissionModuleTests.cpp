#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
struct EmissionSteps
{
    EmissionState state;
    EmissionData data;
    float cycle = 5.0f;

    // Counts of consecutive steps of the given length from t0, looping the cycle.
    std::vector<uint64_t> Run(float step, int count, float t0 = 0.0f)
    {
        std::vector<uint64_t> totals;
        float t = t0;
        for (int i = 0; i < count; ++i)
        {
            float next = t + step;
            if (next > cycle)
                next -= cycle;
            uint64_t total = 0, rate = 0;
            EmissionModule::Emit(state, total, rate, data, Vector3f(0, 0, 0), t, next, step, cycle);
            totals.push_back(total);
            t = next;
        }
        return totals;
    }
};

EmissionData EmissionAtRate(float rate)
{
    EmissionData data;
    data.rate.scalar = rate;
    data.rate.BuildOptimized();
    return data;
}
} // namespace

TEST(EmissionModule, RatesAccumulateTheirRemainders)
{
    struct Case
    {
        float rate, step;
        std::vector<uint64_t> counts;
    };
    const Case cases[] = {
        {8.0f, 0.125f, {1, 1, 1, 1, 1, 1, 1, 1}},
        {2.0f, 0.125f, {0, 0, 0, 1, 0, 0, 0, 1}},
        {16.0f, 0.125f, {2, 2, 2, 2}},
    };
    for (const Case& c : cases)
    {
        EmissionSteps steps;
        steps.data = EmissionAtRate(c.rate);
        EXPECT_EQ(steps.Run(c.step, int(c.counts.size())), c.counts) << c.rate;
    }
}

TEST(EmissionModule, RateTenInStepsOfATenthGivesOneAStep)
{
    EmissionSteps steps;
    steps.data = EmissionAtRate(10.0f);
    const std::vector<uint64_t> counts = steps.Run(0.1f, 40);
    uint64_t sum = 0;
    for (uint64_t count : counts)
    {
        EXPECT_LE(count, 2u);
        sum += count;
    }
    EXPECT_NEAR(double(sum), 40.0, 1.0);
}

TEST(EmissionModule, AnEmptyIntervalGivesNothingAndIntervalOne)
{
    EmissionSteps steps;
    steps.data = EmissionAtRate(10.0f);
    steps.data.burstCount = 1;
    steps.data.burstTime[0] = 1.0f;
    uint64_t total = 7, rate = 7;
    EmissionModule::Emit(steps.state, total, rate, steps.data, Vector3f(0, 0, 0), 1.0f, 1.0f, 0.02f, 5.0f);
    EXPECT_EQ(total, 0u);
    EXPECT_EQ(rate, 0u);
    EXPECT_EQ(steps.state.emitInterval, 1.0f);
}

TEST(EmissionModule, BurstsFireOnceAndAtTheCycleEndOnlyInTheWrappingStep)
{
    struct Case
    {
        float time;
        uint8_t burstCount;
        std::vector<uint64_t> counts; // steps of 1 s over a 4 s cycle, from 0
    };
    const Case cases[] = {
        {0.0f, 1, {30, 0, 0, 0, 30, 0}},
        {2.5f, 1, {0, 0, 30, 0, 0, 0}},
        {4.0f, 1, {0, 0, 0, 0, 30, 0}},
        {1.0f, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        EmissionSteps steps;
        steps.cycle = 4.0f;
        steps.data = EmissionAtRate(0.0f);
        steps.data.burstCount = c.burstCount;
        steps.data.burstTime[0] = c.time;
        EXPECT_EQ(steps.Run(1.0f, int(c.counts.size())), c.counts) << c.time;
    }
}

TEST(EmissionModule, DistanceModeCountsTheMotion)
{
    EmissionData data = EmissionAtRate(4.0f);
    data.type = kEmissionByDistance;
    data.burstCount = 1; // bursts never fire by distance
    EmissionState state;
    uint64_t total = 0, rate = 0;
    EmissionModule::Emit(state, total, rate, data, Vector3f(0, 0, 0), 0.0f, 0.0f, 0.5f, 5.0f);
    EXPECT_EQ(total, 0u);
    EmissionModule::Emit(state, total, rate, data, Vector3f(3, 4, 0), 0.0f, 0.5f, 0.5f, 5.0f);
    EXPECT_EQ(total, 10u);
    EXPECT_EQ(rate, 10u);
}

TEST(EmissionModule, RandomBetweenTwoConstantsEmitsAtTheUpperOne)
{
    EmissionData data;
    data.rate.minMaxState = kMinMaxRandomBetweenScalars;
    data.rate.minCurve = MakeConstantParticleCurve(5.0f);
    data.rate.maxCurve = MakeConstantParticleCurve(20.0f);
    EmissionState state;
    uint64_t total = 0, rate = 0;
    EmissionModule::Emit(state, total, rate, data, Vector3f(0, 0, 0), 0.0f, 1.0f, 1.0f, 5.0f);
    EXPECT_EQ(total, 20u);
}

TEST(EmissionModule, HugeRatesSaturateInsteadOfWrapping)
{
    EmissionData data = EmissionAtRate(1e30f);
    data.burstCount = 1;
    data.burstTime[0] = 0.0f;
    EmissionState state;
    uint64_t total = 0, rate = 0;
    EmissionModule::Emit(state, total, rate, data, Vector3f(0, 0, 0), 0.0f, 1.0f, 1.0f, 5.0f);
    EXPECT_EQ(total, UINT64_MAX);
    EXPECT_EQ(state.emitRemainder, 0.0f);
    // NaN counts nothing.
    data = EmissionAtRate(std::numeric_limits<float>::quiet_NaN());
    EmissionModule::Emit(state, total, rate, data, Vector3f(0, 0, 0), 0.0f, 1.0f, 1.0f, 5.0f);
    EXPECT_EQ(total, 0u);
}

TEST(EmissionModule, TheLoadCheckKeepsAtMostFourBursts)
{
    EmissionModule module;
    module.data.burstCount = 200;
    module.data.burstTime[1] = -3.0f;
    module.data.rate.scalar = -2.0f;
    module.CheckConsistency();
    EXPECT_EQ(module.data.burstCount, 4);
    EXPECT_EQ(module.data.burstTime[1], 0.0f);
    EXPECT_EQ(module.data.rate.scalar, 0.0f);
}

// The texture sheet animation's positions: whole sheet and cycles, one fixed row, a random row kept for life.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/ParticleBuffer.h"

namespace
{
// Particles of the seeds at normalised age t (start lifetime 2).
ParticleBuffer AtAge(const std::vector<uint32_t>& seeds, float t)
{
    ParticleBuffer buffer;
    buffer.SetParticleCount(seeds.size());
    for (size_t i = 0; i < seeds.size(); ++i)
    {
        buffer.randomSeed[i] = seeds[i];
        buffer.startLifetime[i] = 2.0f;
        buffer.lifetime[i] = 2.0f * (1.0f - t);
    }
    return buffer;
}

// 4 x 4 tiles, a linear curve from 0 to 1.
UVModule LinearSheet()
{
    UVModule module;
    module.enabled = true;
    module.tilesX = module.tilesY = 4;
    module.frameOverTime.minMaxState = kMinMaxCurve;
    module.frameOverTime.scalar = 1.0f;
    const Keyframe keys[2] = {Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)};
    module.frameOverTime.maxCurve.Assign(keys, keys + 2);
    module.frameOverTime.maxCurve.SetPreInfinity(AnimationCurve::kClamp);
    module.frameOverTime.maxCurve.SetPostInfinity(AnimationCurve::kClamp);
    module.CheckConsistency();
    return module;
}

float PositionAt(const UVModule& module, float t, uint32_t seed = 1)
{
    const ParticleBuffer buffer = AtAge({seed}, t);
    float position = -1.0f;
    module.UpdateFrames(buffer, &position, 0, 1);
    return position;
}
} // namespace

TEST(ParticleSheetTests, TheWholeSheetFollowsTheCurveOverCycles)
{
    UVModule module = LinearSheet();
    EXPECT_NEAR(PositionAt(module, 0.5f), 0.5f, 1e-4f);
    module.cycles = 2.0f;
    EXPECT_NEAR(PositionAt(module, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(PositionAt(module, 0.25f), 0.5f, 1e-4f);
}

TEST(ParticleSheetTests, AFixedRowStaysInsideItsRange)
{
    UVModule module = LinearSheet();
    module.animationType = 1;
    module.randomRow = false;
    module.rowIndex = 2;
    for (float t : {0.0f, 0.3f, 0.6f, 0.99f})
    {
        const float position = PositionAt(module, t);
        EXPECT_GE(position, 0.5f) << t;
        EXPECT_LT(position, 0.75f) << t;
    }
}

TEST(ParticleSheetTests, ARandomRowIsKeptForLifeAndSharedByEqualSeeds)
{
    UVModule module = LinearSheet();
    module.animationType = 1;
    module.randomRow = true;
    for (uint32_t seed : {3u, 77u, 1234u})
    {
        const float rowStart = PositionAt(module, 0.0f, seed);
        for (float t : {0.2f, 0.5f, 0.9f})
        {
            const float position = PositionAt(module, t, seed);
            EXPECT_GE(position, rowStart - 1e-6f) << seed;
            EXPECT_LT(position, rowStart + 0.25f) << seed;
        }
        EXPECT_FLOAT_EQ(PositionAt(module, 0.5f, seed), PositionAt(module, 0.5f, seed));
    }
}

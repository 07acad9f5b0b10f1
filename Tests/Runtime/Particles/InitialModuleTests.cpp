#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Tests/Runtime/Particles/ParticleTestSupport.h"

namespace
{
struct InitialRun
{
    ParticleSystemSettings settings;
    ParticleSystemState state;
    InitialModule module;
    ParticleBuffer buffer;
    Matrix4x4f emitter;

    InitialRun() { emitter.SetIdentity(); }

    void Start(size_t count, float t = 0.0f)
    {
        const size_t first = buffer.GetParticleCount();
        ASSERT_TRUE(buffer.SetParticleCount(first + count));
        module.Start(settings, buffer, emitter, first, t);
    }
};
} // namespace

TEST(InitialModule, TheLoadCheckClampsLifetimeSizeAndTheCap)
{
    struct Case
    {
        float lifetime, size;
        int32_t maximum;
        float wantLifetime, wantSize;
        int32_t wantMaximum;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.01f, 1.0f, 1000, 0.05f, 1.0f, 1000},
        {1e6f, -2.0f, -5, 100000.0f, 0.0f, 0},
        {nan, nan, 7, 1.0f, 1.0f, 7},
        {1.0f, 1.0f, INT32_MAX, 1.0f, 1.0f, InitialModule::kMaxParticleCount},
        {1.0f, 1.0f, InitialModule::kMaxParticleCount, 1.0f, 1.0f, InitialModule::kMaxParticleCount},
    };
    for (const Case& c : cases)
    {
        InitialModule module;
        module.startLifetime.scalar = c.lifetime;
        module.startSize.scalar = c.size;
        module.maxNumParticles = c.maximum;
        module.CheckConsistency();
        EXPECT_EQ(module.startLifetime.scalar, c.wantLifetime);
        EXPECT_EQ(module.startSize.scalar, c.wantSize);
        EXPECT_EQ(module.maxNumParticles, c.wantMaximum);
    }
}

TEST(InitialModule, StartValuesComeFromTheCurvesAtTheEmissionTime)
{
    InitialRun run;
    run.settings.randomSeed = 7;
    run.module.ResetSeed(run.settings);
    run.module.startLifetime.scalar = -3.0f;
    run.module.startSize.scalar = -1.0f;
    run.module.startRotation.scalar = -0.5f;
    run.emitter.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    run.buffer.SetUsesAxisOfRotation();
    run.Start(3);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(run.buffer.lifetime[i], 0.0f);
        EXPECT_EQ(run.buffer.startLifetime[i], 0.0f);
        EXPECT_EQ(run.buffer.size[i], 0.0f);
        EXPECT_EQ(run.buffer.rotation[i], -0.5f);
        EXPECT_EQ(run.buffer.position[i], Vector3f(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(run.buffer.velocity[i], Vector3f(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(run.buffer.axisOfRotation[i], Vector3f(0.0f, 0.0f, 1.0f));
    }
    // Two draws a particle: the values, then the seed.
    Rand expected(7);
    expected.Get();
    EXPECT_EQ(run.buffer.randomSeed[0], expected.Get());
    EXPECT_NE(run.buffer.randomSeed[0], run.buffer.randomSeed[1]);
}

TEST(InitialModule, ASeededRestartRepeatsTheParticles)
{
    InitialRun first, second;
    first.settings.randomSeed = second.settings.randomSeed = 7;
    for (InitialRun* run : {&first, &second})
    {
        run->module.startColor.minMaxState = kMinMaxGradientRandomBetweenColors;
        run->module.startColor.minColor = ColorRGBA32(0, 0, 0, 255);
        run->module.startSize.minMaxState = kMinMaxRandomBetweenScalars;
        run->module.startSize.minCurve = MakeConstantParticleCurve(0.5f);
        run->module.startSize.maxCurve = MakeConstantParticleCurve(2.0f);
    }
    first.module.ResetSeed(first.settings);
    first.Start(4);
    // The same module again after other draws and a reseed.
    second.module.ResetSeed(second.settings);
    second.Start(9);
    second.module.ResetSeed(second.settings);
    ASSERT_TRUE(second.buffer.SetParticleCount(0));
    second.Start(4);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(first.buffer.randomSeed[i], second.buffer.randomSeed[i]);
        EXPECT_EQ(first.buffer.size[i], second.buffer.size[i]);
        EXPECT_EQ(first.buffer.color[i], second.buffer.color[i]);
    }
    EXPECT_NE(first.buffer.size[0], first.buffer.size[1]);
}

TEST(InitialModule, AnEmissionTimePastTheCycleTakesTheGradientsEnd)
{
    EXPECT_EQ(ParticleGradientTime(1.5f), 0xFFFFu);
    EXPECT_EQ(ParticleGradientTime(-0.5f), 0u);
    EXPECT_EQ(ParticleGradientTime(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(ParticleGradientTime(0.5f), 32768u);
    InitialRun run;
    run.module.startColor.minMaxState = kMinMaxGradientGradient;
    run.module.startColor.maxGradient.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    run.module.startColor.maxGradient.m_Keys[1] = ColorRGBA32(0, 255, 0, 255);
    run.Start(1, 7.5f); // the cycle is 5 s long
    EXPECT_EQ(run.buffer.color[0], ColorRGBA32(0, 255, 0, 255));
}

TEST(InitialModule, GravityStepsAboveTheThresholdOnly)
{
    InitialRun run;
    run.settings.moveWithTransform = false;
    run.Start(2);
    run.buffer.animatedVelocity[0] = Vector3f(5.0f, 5.0f, 5.0f);
    run.module.gravityModifier = 0.5f;
    run.module.Update(run.settings, run.state, run.buffer, 0, 2, 0.02f);
    EXPECT_NEAR(run.buffer.velocity[0].y, -0.0981f, 1e-6f);
    EXPECT_EQ(run.buffer.animatedVelocity[0], Vector3f(0.0f, 0.0f, 0.0f));
    run.module.gravityModifier = 0.000001f;
    const float before = run.buffer.velocity[1].y;
    run.module.Update(run.settings, run.state, run.buffer, 0, 2, 0.02f);
    EXPECT_EQ(run.buffer.velocity[1].y, before);
}

TEST(InitialModule, LocalGravityTurnsIntoTheSystemsSpace)
{
    InitialRun run;
    run.module.gravityModifier = 1.0f;
    // Turned half round the z axis: down in the world is up in the system.
    run.state.localToWorld.SetTR(Vector3f(4.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, 1.0f, 0.0f));
    const Vector3f g = run.module.GetGravity(run.settings, run.state);
    EXPECT_NEAR(g.y, 9.81f, 1e-4f);
    EXPECT_NEAR(g.x, 0.0f, 1e-4f);
}

TEST(InitialModule, AClosedFormRegenerationSkipsTheDeadWithOneDrawEach)
{
    InitialRun run;
    run.settings.randomSeed = 3;
    run.module.ResetSeed(run.settings);
    run.module.startLifetime.scalar = 1.0f;
    // A record 0.5 s old of three particles 0.4 s apart: remaining lives 0.5, 0.1 and -0.3.
    const EmitReplay record{0.0f, 0.5f, 0.0f, 0.4f, 3, 3};
    run.module.GenerateProcedural(run.settings, run.state, run.buffer, record);
    ASSERT_EQ(run.buffer.GetParticleCount(), 2u);
    EXPECT_FLOAT_EQ(run.buffer.lifetime[0], 0.5f);
    EXPECT_FLOAT_EQ(run.buffer.lifetime[1], 0.1f);
    EXPECT_FLOAT_EQ(run.buffer.startLifetime[1], 1.0f);
    Rand expected(3);
    for (int i = 0; i < 3; ++i)
        expected.Get();
    EXPECT_EQ(run.buffer.randomSeed[1], expected.Get());
    // The dead third particle took one draw and no seed: the next draw follows it directly.
    expected.Get();
    EXPECT_EQ(run.module.GetRandom().Get(), expected.Get());
}

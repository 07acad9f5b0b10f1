// The modules that shape how particles are drawn, through the render data a loaded system computes: colour over
// lifetime and by speed, size over lifetime and by speed; and the rotation modules in the system's step.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Particles/Modules/LookModules.h"
#include "Tests/Runtime/Particles/ParticleTestSupport.h"

using namespace particletest;

namespace
{
// One white particle at rest, 1 s into a 2 s life, with its own seed.
void LookPlaceParticles(ParticleBuffer& buffer, size_t n)
{
    ASSERT_TRUE(buffer.SetParticleCount(n));
    for (size_t i = 0; i < n; ++i)
    {
        buffer.position[i] = buffer.velocity[i] = buffer.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        buffer.lifetime[i] = 1.0f;
        buffer.startLifetime[i] = 2.0f;
        buffer.size[i] = 1.0f;
        buffer.rotation[i] = 0.0f;
        buffer.color[i] = ColorRGBA32(255, 255, 255, 255);
        buffer.randomSeed[i] = uint32_t(i) * 2654435761u + 99u;
    }
}

struct LookRenderData
{
    std::vector<uint32_t> colors;
    std::vector<float> sizes;
    ParticleRenderData data;

    explicit LookRenderData(size_t n) : colors(n), sizes(n)
    {
        data.colors = colors.data();
        data.sizes = sizes.data();
        data.count = n;
    }
    ColorRGBA32 Color(size_t i) const { return ColorRGBA32::FromUInt32(colors[i]); }
};

void LookTwoKeyGradient(Gradient& gradient, ColorRGBA32 from, ColorRGBA32 to)
{
    gradient.m_Keys[0] = from;
    gradient.m_Keys[1] = to;
    gradient.m_ColorTimes[0] = gradient.m_AlphaTimes[0] = 0;
    gradient.m_ColorTimes[1] = gradient.m_AlphaTimes[1] = 65535;
    gradient.m_NumColorKeys = gradient.m_NumAlphaKeys = 2;
}

void LookSetLinear(MinMaxCurve& curve, float a, float b)
{
    const Keyframe keys[2] = {Keyframe(0.0f, a, b - a, b - a), Keyframe(1.0f, b, b - a, b - a)};
    curve.maxCurve.Assign(keys, keys + 2);
    curve.minMaxState = kMinMaxCurve;
    curve.scalar = 1.0f;
    curve.isOptimized = curve.BuildOptimized();
}

ParticleSystemFixture LookQuietSystem()
{
    ParticleSystemFixture f;
    f.randomSeed = 5;
    f.rate = FixtureParticleCurve::Constant(0.0f);
    f.shapeEnabled = false;
    f.playOnAwake = false;
    return f;
}
} // namespace

class ParticleLookModules : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        system = LoadSystem(LookQuietSystem());
        LookPlaceParticles(system->GetParticles(), 4);
    }
    LookRenderData Draw()
    {
        LookRenderData out(system->GetParticleCount());
        system->ComputeRenderData(system->GetParticles(), out.data, 0, out.data.count);
        return out;
    }

    ParticleSystem* system = nullptr;
};

TEST_F(ParticleLookModules, ColourOverLifetimeRunsFromTheFirstKeyToTheLastAndLeavesTheStoredColour)
{
    ColorModule& color = system->GetColorModule();
    color.enabled = true;
    color.gradient.minMaxState = kMinMaxGradientGradient;
    LookTwoKeyGradient(color.gradient.maxGradient, ColorRGBA32(255, 255, 255, 255), ColorRGBA32(0, 0, 0, 0));
    ParticleBuffer& buffer = system->GetParticles();
    buffer.lifetime[0] = 2.0f;   // just born
    buffer.lifetime[1] = 0.001f; // about to die
    const LookRenderData drawn = Draw();
    EXPECT_EQ(drawn.Color(0).r, 255);
    EXPECT_EQ(drawn.Color(0).a, 255);
    EXPECT_LE(drawn.Color(1).r, 1);
    EXPECT_LE(drawn.Color(1).a, 1);
    EXPECT_NEAR(drawn.Color(2).r, 128, 2) << "half way";
    EXPECT_EQ(buffer.color[1].r, 255) << "the particle's own colour stays";
}

TEST_F(ParticleLookModules, ColourBySpeedMapsTheRangeOntoTheGradient)
{
    ColorBySpeedModule& color = system->GetColorBySpeedModule();
    color.enabled = true;
    color.range = {2.0f, 10.0f};
    color.gradient.minMaxState = kMinMaxGradientGradient;
    LookTwoKeyGradient(color.gradient.maxGradient, ColorRGBA32(0, 0, 0, 255), ColorRGBA32(255, 255, 255, 255));
    ParticleBuffer& buffer = system->GetParticles();
    buffer.velocity[0] = Vector3f(0.0f, 6.0f, 0.0f);
    buffer.velocity[1] = Vector3f(1.0f, 0.0f, 0.0f);
    buffer.velocity[2] = Vector3f(0.0f, 0.0f, 20.0f);
    buffer.velocity[3] = Vector3f(0.0f, 3.0f, 0.0f);
    buffer.animatedVelocity[3] = Vector3f(0.0f, 3.0f, 0.0f); // speed 6 in total
    const LookRenderData drawn = Draw();
    EXPECT_NEAR(drawn.Color(0).g, 128, 2) << "speed 6: the middle";
    EXPECT_EQ(drawn.Color(1).g, 0) << "below the range: the first colour";
    EXPECT_EQ(drawn.Color(2).g, 255) << "above the range: the last colour";
    EXPECT_NEAR(drawn.Color(3).g, 128, 2) << "the animated velocity counts";
}

TEST_F(ParticleLookModules, ARandomBlendOfTwoColoursIsFixedPerParticle)
{
    ColorModule& color = system->GetColorModule();
    color.enabled = true;
    color.gradient.minMaxState = kMinMaxGradientRandomBetweenColors;
    color.gradient.minColor = ColorRGBA32(255, 0, 0, 255);
    color.gradient.maxColor = ColorRGBA32(0, 0, 255, 255);
    const LookRenderData first = Draw();
    system->GetParticles().lifetime[0] = 0.2f; // older: the blend stays
    const LookRenderData second = Draw();
    EXPECT_EQ(first.colors[0], second.colors[0]);
    int distinct = 0;
    for (size_t i = 1; i < 4; ++i)
        distinct += first.colors[i] != first.colors[0] ? 1 : 0;
    EXPECT_GT(distinct, 0);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(int(first.Color(i).r) + int(first.Color(i).b), 254, 2) << "a blend of the two, " << i;
        EXPECT_EQ(first.Color(i).g, 0) << i;
    }
}

TEST_F(ParticleLookModules, BothColourModulesMultiply)
{
    const ColorRGBA32 grey(128, 128, 128, 255);
    system->GetColorModule().enabled = system->GetColorBySpeedModule().enabled = true;
    system->GetColorModule().gradient.maxColor = grey;
    system->GetColorBySpeedModule().gradient.maxColor = grey;
    const LookRenderData drawn = Draw();
    EXPECT_NEAR(drawn.Color(0).r, 64, 1);
    EXPECT_EQ(drawn.Color(0).a, 255);
}

TEST_F(ParticleLookModules, SizesScaleByAgeAndBySpeedAndNeverGoNegative)
{
    SizeModule& size = system->GetSizeModule();
    size.enabled = true;
    size.curve.minMaxState = kMinMaxScalar;
    size.curve.scalar = -1.0f;
    EXPECT_EQ(Draw().sizes[0], 0.0f) << "a negative size draws nothing";

    size.enabled = false;
    SizeBySpeedModule& bySpeed = system->GetSizeBySpeedModule();
    bySpeed.enabled = true;
    bySpeed.range = {0.0f, 10.0f};
    LookSetLinear(bySpeed.curve, 0.0f, 1.0f);
    ParticleBuffer& buffer = system->GetParticles();
    buffer.velocity[0] = Vector3f(5.0f, 0.0f, 0.0f);
    buffer.velocity[1] = Vector3f(0.0f, 20.0f, 0.0f);
    const LookRenderData drawn = Draw();
    EXPECT_NEAR(drawn.sizes[0], 0.5f, 1e-4f);
    EXPECT_NEAR(drawn.sizes[1], 1.0f, 1e-4f);
    EXPECT_EQ(buffer.size[0], 1.0f) << "the stored size stays";
}

TEST_F(ParticleLookModules, RotationModulesSpinThroughTheStepOnlyWithARotationalSpeedArray)
{
    RotationModule& rotation = system->GetRotationModule();
    rotation.enabled = true;
    rotation.curve.minMaxState = kMinMaxScalar;
    rotation.curve.scalar = 2.0f;
    ParticleBuffer& buffer = system->GetParticles();
    for (size_t i = 0; i < buffer.GetParticleCount(); ++i)
        buffer.lifetime[i] = buffer.startLifetime[i] = 20.0f;
    system->UpdateParticles(buffer, 0, 0.5f);
    EXPECT_EQ(buffer.rotation[0], 0.0f) << "no rotational speed array: nothing";

    buffer.SetUsesRotationalSpeed();
    system->UpdateParticles(buffer, 0, 0.5f);
    EXPECT_NEAR(buffer.rotation[0], 1.0f, 1e-5f);
    system->UpdateParticles(buffer, 0, 0.5f);
    EXPECT_NEAR(buffer.rotation[0], 2.0f, 1e-5f);

    RotationBySpeedModule& bySpeed = system->GetRotationBySpeedModule();
    bySpeed.enabled = true;
    bySpeed.range = {0.0f, 4.0f};
    LookSetLinear(bySpeed.curve, 0.0f, 8.0f);
    rotation.enabled = false;
    const float before = buffer.rotation[1];
    buffer.velocity[1] = Vector3f(0.0f, 0.0f, 1.0f); // a quarter of the range: 2 a second
    system->UpdateParticles(buffer, 1, 0.5f);
    EXPECT_NEAR(buffer.rotation[1] - before, 1.0f, 1e-4f);
}

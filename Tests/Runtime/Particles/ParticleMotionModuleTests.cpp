// The modules that move particles after birth, on hand-made particle buffers: the velocity limit, velocity and
// force over lifetime in both spaces and on each evaluation path, their closed forms against fine stepping,
// and the wind of sampled zones.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
// n particles at the origin, at rest, 1 s into a 2 s life unless told otherwise, each with its own seed.
void MotionFillBuffer(ParticleBuffer& buffer, size_t n, float lifetimeLeft = 1.0f, float startLifetime = 2.0f)
{
    ASSERT_TRUE(buffer.SetParticleCount(n));
    for (size_t i = 0; i < n; ++i)
    {
        buffer.position[i] = buffer.velocity[i] = buffer.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        buffer.lifetime[i] = lifetimeLeft;
        buffer.startLifetime[i] = startLifetime;
        buffer.size[i] = 1.0f;
        buffer.rotation[i] = 0.0f;
        buffer.color[i] = ColorRGBA32(255, 255, 255, 255);
        buffer.randomSeed[i] = uint32_t(i) * 2654435761u + 17u;
    }
}

void MotionSetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kMinMaxScalar;
    curve.scalar = value;
    curve.isOptimized = curve.BuildOptimized();
}

// A linear curve from a to b over the life, in polynomial form.
void MotionSetLinear(MinMaxCurve& curve, float a, float b)
{
    const Keyframe keys[2] = {Keyframe(0.0f, a, b - a, b - a), Keyframe(1.0f, b, b - a, b - a)};
    curve.maxCurve.Assign(keys, keys + 2);
    curve.minMaxState = kMinMaxCurve;
    curve.scalar = 1.0f;
    curve.isOptimized = curve.BuildOptimized();
}

void MotionSetBetween(MinMaxCurve& curve, float low, float high)
{
    curve.minMaxState = kMinMaxRandomBetweenScalars;
    curve.scalar = 1.0f;
    curve.minCurve = MakeConstantParticleCurve(low);
    curve.maxCurve = MakeConstantParticleCurve(high);
    curve.isOptimized = curve.BuildOptimized();
}

struct MotionSystemFrame
{
    ParticleSystemSettings settings;
    ParticleSystemState state;

    // The emitter turned by the angle (degrees) about the axis.
    void Turn(const Vector3f& axis, float degrees)
    {
        const Quaternionf rotation = AxisAngleToQuaternion(axis, degrees * 3.14159265f / 180.0f);
        state.localToWorld.SetTR(Vector3f(0.0f, 0.0f, 0.0f), rotation);
        state.worldToLocal.SetTRInverse(Vector3f(0.0f, 0.0f, 0.0f), rotation);
    }
};

void MotionExpectVector(const Vector3f& actual, const Vector3f& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
} // namespace

TEST(ParticleVelocityLimit, SpeedsAboveTheLimitArePulledTowardsItByTheDampenShare)
{
    struct Case
    {
        const char* what;
        bool separateAxis;
        float limit, dampen;
        Vector3f velocity, animated, expected;
    };
    const Case cases[] = {
        {"dampen 1: exactly the limit", false, 2.0f, 1.0f, {0, 0, 5}, {0, 0, 0}, {0, 0, 2}},
        {"dampen 0.5: half the excess", false, 2.0f, 0.5f, {0, 0, 5}, {0, 0, 0}, {0, 0, 3.5f}},
        {"dampen 0: unchanged", false, 2.0f, 0.0f, {0, 0, 5}, {0, 0, 0}, {0, 0, 5}},
        {"slower than the limit", false, 2.0f, 1.0f, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}},
        {"the animated share counts and stays", false, 2.0f, 1.0f, {0, 0, 3}, {0, 0, 2}, {0, 0, 0}},
        {"at rest: minus the animated velocity", false, 2.0f, 1.0f, {-1, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
        {"per axis: x -5 to -2", true, 2.0f, 1.0f, {-5, 1, 0}, {0, 0, 0}, {-2, 1, 0}},
    };
    for (const Case& c : cases)
    {
        ClampVelocityModule module;
        module.separateAxis = c.separateAxis;
        module.dampen = c.dampen;
        for (MinMaxCurve* curve : {&module.x, &module.y, &module.z, &module.magnitude})
            MotionSetConstant(*curve, c.limit);
        MotionSystemFrame frame;
        ParticleBuffer buffer;
        MotionFillBuffer(buffer, 1);
        buffer.velocity[0] = c.velocity;
        buffer.animatedVelocity[0] = c.animated;
        module.Update(frame.settings, frame.state, buffer, 0, 1);
        MotionExpectVector(buffer.velocity[0], c.expected, 1e-5f, c.what);
        MotionExpectVector(buffer.animatedVelocity[0], c.animated, 0.0f, c.what);
    }
}

TEST(ParticleVelocityLimit, ANegativeCurveLimitReversesTheVelocityInLengthMode)
{
    ClampVelocityModule module;
    MotionSetLinear(module.magnitude, -1.0f, -1.0f);
    MotionSystemFrame frame;
    ParticleBuffer buffer;
    MotionFillBuffer(buffer, 1);
    buffer.velocity[0] = Vector3f(0.0f, 0.0f, 5.0f);
    module.Update(frame.settings, frame.state, buffer, 0, 1);
    MotionExpectVector(buffer.velocity[0], Vector3f(0.0f, 0.0f, -1.0f), 1e-5f, "reversed");
}

TEST(ParticleVelocityModule, LocalCurvesOfAWorldSpaceSystemTurnWithTheEmitter)
{
    for (bool inWorld : {false, true})
    {
        VelocityModule module;
        module.inWorldSpace = inWorld;
        MotionSetConstant(module.x, 1.0f);
        MotionSetConstant(module.y, 0.0f);
        MotionSetConstant(module.z, 0.0f);
        MotionSystemFrame frame;
        frame.settings.moveWithTransform = false;
        frame.Turn(Vector3f(0.0f, 1.0f, 0.0f), 90.0f);
        ParticleBuffer buffer;
        MotionFillBuffer(buffer, 3);
        module.Update(frame.settings, frame.state, buffer, 0, 3);
        for (size_t i = 0; i < 3; ++i)
            MotionExpectVector(buffer.animatedVelocity[i], inWorld ? Vector3f(1, 0, 0) : Vector3f(0, 0, -1), 1e-5f,
                         inWorld ? "world curves" : "local curves");
    }
}

TEST(ParticleVelocityModule, ARandomAxisAmongConstantsUsesItsUpperFormAndAllRandomAxesVary)
{
    VelocityModule module;
    MotionSetBetween(module.x, 0.0f, 2.0f);
    MotionSetConstant(module.y, 0.0f);
    MotionSetConstant(module.z, 0.0f);
    MotionSystemFrame frame;
    ParticleBuffer buffer;
    MotionFillBuffer(buffer, 16);
    module.Update(frame.settings, frame.state, buffer, 0, 16);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(buffer.animatedVelocity[i].x, 2.0f, 1e-5f) << i;

    MotionSetBetween(module.y, 0.0f, 2.0f);
    MotionSetBetween(module.z, 0.0f, 2.0f);
    MotionFillBuffer(buffer, 16);
    module.Update(frame.settings, frame.state, buffer, 0, 16);
    float lo = 3.0f, hi = -1.0f;
    for (size_t i = 0; i < 16; ++i)
    {
        lo = std::min(lo, buffer.animatedVelocity[i].x);
        hi = std::max(hi, buffer.animatedVelocity[i].x);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 2.0f);
    EXPECT_GT(hi - lo, 0.5f) << "per-particle blends";
    // The same seed gives the same blend.
    buffer.randomSeed[1] = buffer.randomSeed[0];
    MotionFillBuffer(buffer, 2);
    buffer.randomSeed[1] = buffer.randomSeed[0];
    module.Update(frame.settings, frame.state, buffer, 0, 2);
    EXPECT_EQ(buffer.animatedVelocity[0].x, buffer.animatedVelocity[1].x);
}

TEST(ParticleForceModule, AConstantForceAddsItsShareOfEveryStep)
{
    ForceModule module;
    MotionSetConstant(module.x, 0.0f);
    MotionSetConstant(module.y, -9.81f);
    MotionSetConstant(module.z, 0.0f);
    MotionSystemFrame frame;
    ParticleBuffer buffer;
    MotionFillBuffer(buffer, 4);
    module.Update(frame.settings, frame.state, buffer, 0, 4, 0.1f);
    module.Update(frame.settings, frame.state, buffer, 0, 4, 0.1f);
    for (size_t i = 0; i < 4; ++i)
        MotionExpectVector(buffer.velocity[i], Vector3f(0.0f, -1.962f, 0.0f), 1e-5f, "two steps");
}

TEST(ParticleForceModule, AWorldForceOnALocalSystemKeepsPointingAlongWorldAxes)
{
    ForceModule module;
    module.inWorldSpace = true;
    MotionSetConstant(module.x, 0.0f);
    MotionSetConstant(module.y, -1.0f);
    MotionSetConstant(module.z, 0.0f);
    for (float degrees : {0.0f, 90.0f, 180.0f})
    {
        MotionSystemFrame frame;
        frame.Turn(Vector3f(0.0f, 0.0f, 1.0f), degrees);
        ParticleBuffer buffer;
        MotionFillBuffer(buffer, 1);
        module.Update(frame.settings, frame.state, buffer, 0, 1, 0.5f);
        MotionExpectVector(frame.state.localToWorld.MultiplyVector3(buffer.velocity[0]), Vector3f(0.0f, -0.5f, 0.0f), 1e-5f,
                     "in world axes");
    }
}

TEST(ParticleForceModule, PerStepRandomnessRepeatsFromTheSameStartAndDiffersBetweenParticles)
{
    const auto run = [](ParticleBuffer& buffer) {
        ForceModule module;
        module.randomizePerFrame = true;
        for (MinMaxCurve* curve : {&module.x, &module.y, &module.z})
            MotionSetBetween(*curve, -1.0f, 1.0f);
        MotionSystemFrame frame;
        MotionFillBuffer(buffer, 8);
        for (int step = 0; step < 3; ++step)
            module.Update(frame.settings, frame.state, buffer, 0, 8, 0.1f);
    };
    ParticleBuffer first, second;
    run(first);
    run(second);
    for (size_t i = 0; i < 8; ++i)
        MotionExpectVector(first.velocity[i], second.velocity[i], 0.0f, "same sequence");
    EXPECT_NE(first.velocity[0].x, first.velocity[1].x);
}

// Each closed form at age a equals stepping the same particle in 1 ms steps from birth.
TEST(ParticleClosedForms, VelocityForceAndRotationAtAnAgeMatchFineStepping)
{
    constexpr float kLife = 2.0f, kAge = 1.2f, kStep = 1e-3f;
    MotionSystemFrame frame;
    VelocityModule velocity;
    MotionSetLinear(velocity.x, 0.0f, 2.0f);
    MotionSetLinear(velocity.y, 1.0f, -1.0f);
    MotionSetConstant(velocity.z, 0.5f);
    ForceModule force;
    MotionSetLinear(force.x, 3.0f, 0.0f);
    MotionSetConstant(force.y, -2.0f);
    MotionSetLinear(force.z, 0.0f, 1.0f);

    ParticleBuffer stepped;
    MotionFillBuffer(stepped, 1, kLife, kLife);
    const int steps = int(std::lround(kAge / kStep));
    for (int s = 0; s < steps; ++s)
    {
        stepped.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
        velocity.Update(frame.settings, frame.state, stepped, 0, 1);
        const Vector3f before = stepped.velocity[0];
        force.Update(frame.settings, frame.state, stepped, 0, 1, kStep);
        // The trapezoid of the force's velocity, so the stepping itself adds no first-order error.
        stepped.position[0] += ((before + stepped.velocity[0]) * 0.5f + stepped.animatedVelocity[0]) * kStep;
        stepped.lifetime[0] -= kStep;
    }
    ParticleBuffer closed;
    MotionFillBuffer(closed, 1, kLife - kAge, kLife);
    velocity.UpdateProcedural(frame.settings, frame.state, closed);
    force.UpdateProcedural(frame.settings, frame.state, closed);
    MotionExpectVector(closed.position[0], stepped.position[0], 5e-3f, "position");
    MotionExpectVector(closed.velocity[0], stepped.velocity[0], 5e-3f, "force velocity");

    RotationModule rotation;
    MotionSetLinear(rotation.curve, 4.0f, 0.0f);
    ParticleBuffer spun;
    MotionFillBuffer(spun, 1, kLife, kLife);
    spun.SetUsesRotationalSpeed();
    for (int s = 0; s < steps; ++s)
    {
        spun.rotationalSpeed[0] = 0.0f;
        rotation.Update(frame.settings, frame.state, spun, 0, 1);
        const float t0 = float(s) * kStep / kLife, t1 = float(s + 1) * kStep / kLife;
        // The mean of the curve over the step, as the closed form integrates it.
        spun.rotation[0] += (4.0f - 2.0f * (t0 + t1)) * kStep;
        spun.lifetime[0] -= kStep;
    }
    EXPECT_NEAR(spun.rotationalSpeed[0], 4.0f - 4.0f * float(steps - 1) * kStep / kLife, 1e-4f);
    ParticleBuffer turned;
    MotionFillBuffer(turned, 1, kLife - kAge, kLife);
    rotation.UpdateProcedural(frame.state, turned);
    EXPECT_NEAR(turned.rotation[0], spun.rotation[0], 5e-3f);
}

TEST(ParticleClosedForms, BoundsCoverTheDisplacementOfTheWholeLife)
{
    MotionSystemFrame frame;
    VelocityModule velocity;
    MotionSetLinear(velocity.x, 0.0f, 2.0f);
    MotionSetConstant(velocity.y, -1.0f);
    MotionSetConstant(velocity.z, 0.0f);
    MinMaxBox box;
    velocity.CalculateProceduralBounds(box, frame.state.localToWorld, 3.0f);
    EXPECT_NEAR(box.m_Max.x, 3.0f, 1e-4f); // the integral of 2t over [0, 1] times 3
    EXPECT_NEAR(box.m_Min.y, -3.0f, 1e-4f);
    ForceModule force;
    MotionSetConstant(force.x, 0.0f);
    MotionSetConstant(force.y, -2.0f);
    MotionSetConstant(force.z, 0.0f);
    force.CalculateProceduralBounds(box, frame.state.localToWorld, 3.0f);
    EXPECT_NEAR(box.m_Min.y, -9.0f, 1e-3f); // half of -2 times 3 squared
}

TEST(ParticleWind, SampledZonesPushOnlyWhereTheyReach)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        Vector3f zonePosition;
        float radius, multiplier;
        Vector3f particle, expected;
    };
    // The particles' bounds are the box (-1, -1, -1) .. (1, 1, 1); every zone has strength 2, the step is 0.5.
    const Case cases[] = {
        {"directional", 0, {0, 0, 0}, 1.0f, 1.0f, {0, 0, 0}, {0, 0, 1}},
        {"multiplier 0: off", 0, {0, 0, 0}, 1.0f, 0.0f, {0, 0, 0}, {0, 0, 0}},
        {"multiplier -1: reversed", 0, {0, 0, 0}, 1.0f, -1.0f, {0, 0, 0}, {0, 0, -1}},
        {"sphere beside the bounds", 1, {10, 0, 0}, 2.0f, 1.0f, {0.5f, 0, 0}, {0, 0, 0}},
        {"sphere: a particle at its centre", 1, {0, 0, 0}, 2.0f, 1.0f, {0, 0, 0}, {0, 0, 0}},
        {"sphere: halfway out, pulled in", 1, {0, 0, 0}, 2.0f, 1.0f, {1, 0, 0}, {-0.75f, 0, 0}},
        {"sphere of radius 0", 1, {0, 0, 0}, 0.0f, 1.0f, {0.5f, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        ExternalForcesModule module;
        module.multiplier = c.multiplier;
        MotionSystemFrame frame;
        frame.settings.moveWithTransform = false;
        frame.state.minMaxAABBMin = Vector3f(-1.0f, -1.0f, -1.0f);
        frame.state.minMaxAABBMax = Vector3f(1.0f, 1.0f, 1.0f);
        WindZoneSample zone{c.zonePosition, Vector3f(0.0f, 0.0f, 1.0f), c.mode, c.radius, 2.0f};
        ASSERT_TRUE(frame.state.windZones.PushBack(zone));
        ParticleBuffer buffer;
        MotionFillBuffer(buffer, 1);
        buffer.position[0] = c.particle;
        module.Update(frame.settings, frame.state, buffer, 0, 1, 0.5f);
        MotionExpectVector(buffer.velocity[0], c.expected, 1e-5f, c.what);
    }
    // No zones: nothing.
    ExternalForcesModule module;
    MotionSystemFrame frame;
    ParticleBuffer buffer;
    MotionFillBuffer(buffer, 1);
    module.Update(frame.settings, frame.state, buffer, 0, 1, 0.5f);
    MotionExpectVector(buffer.velocity[0], Vector3f(0.0f, 0.0f, 0.0f), 0.0f, "no zones");
}

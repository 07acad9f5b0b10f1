// Birth sub-emitters: which slots resolve, and how a step's birth emission follows the sub system's start
// delay and duration for each parent particle's age.
#include <gtest/gtest.h>

#include "Runtime/Particles/Modules/SubModule.h"
#include "Tests/Runtime/Particles/ParticleTestSupport.h"

using namespace particletest;

namespace
{
// Not playing, 100 particles a second while told to emit.
ParticleSystemFixture BirthReceiver(bool looping, float delay)
{
    ParticleSystemFixture f;
    f.randomSeed = 3;
    f.looping = looping;
    f.lengthInSec = 1.0f;
    f.startDelay = delay;
    f.playOnAwake = false;
    f.shapeEnabled = false;
    f.startLifetime = FixtureParticleCurve::Constant(5.0f);
    f.rate = FixtureParticleCurve::Constant(100.0f);
    f.maxNumParticles = 10000;
    return f;
}

ParticleSystemFixture BirthParent()
{
    ParticleSystemFixture f;
    f.randomSeed = 4;
    f.playOnAwake = false;
    f.shapeEnabled = false;
    f.rate = FixtureParticleCurve::Constant(0.0f);
    f.startLifetime = FixtureParticleCurve::Constant(5.0f);
    return f;
}
} // namespace

class ParticleBirthSubEmitters : public ParticleTest
{
protected:
    // The parent's birth slots name the receiver as asked; the frame's snapshot is taken.
    void Connect(bool first, bool second)
    {
        SubModule& sub = parent->GetSubModule();
        sub.enabled = true;
        if (first)
            sub.subEmitters[0].SetInstanceID(receiver->GetInstanceID());
        if (second)
            sub.subEmitters[1].SetInstanceID(receiver->GetInstanceID());
        parent->PrepareUpdate(false, 0.1f);
    }
    // One parent particle of the given age at the start of a 0.1 s step; answers what the receiver got.
    size_t EmitForAge(float age)
    {
        ParticleBuffer& buffer = parent->GetParticles();
        buffer.SetParticleCount(1);
        buffer.position[0] = buffer.velocity[0] = buffer.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
        buffer.startLifetime[0] = 5.0f;
        buffer.lifetime[0] = 5.0f - age - 0.1f;
        buffer.randomSeed[0] = 1;
        for (int k = 0; k < buffer.GetNumEmitAccumulators(); ++k)
            buffer.emitAccumulator[k][0] = 0.0f;
        const size_t before = receiver->GetStagedParticles().GetParticleCount();
        SubModule::Update(*parent, buffer, 0, 1, 0.1f);
        return receiver->GetStagedParticles().GetParticleCount() - before;
    }

    ParticleSystem* receiver = nullptr;
    ParticleSystem* parent = nullptr;
};

TEST_F(ParticleBirthSubEmitters, OnlyTheSecondSlotSetGivesOneSystemAndOneChannel)
{
    receiver = LoadSystem(BirthReceiver(true, 0.0f), "BirthReceiver");
    parent = LoadSystem(BirthParent(), "BirthParent");
    Connect(false, true);
    ParticleSystem* found[2] = {nullptr, nullptr};
    EXPECT_EQ(parent->GetSubModule().GetSubEmitters(kSubEmitterBirth, found), 1);
    EXPECT_EQ(found[0], receiver);
    EXPECT_EQ(parent->GetSubModule().GetSubEmitterCount(kSubEmitterBirth), 1);
    EXPECT_EQ(parent->GetSubModule().GetSubEmitterCount(kSubEmitterDeath), 0);
    EXPECT_EQ(parent->GetSubModule().GetSubEmitterCount(7), 0);
    EXPECT_EQ(parent->GetParticles().GetNumEmitAccumulators(), 1);
    EXPECT_NEAR(double(EmitForAge(1.0f)), 10.0, 1.0) << "100 a second over 0.1 s";
}

TEST_F(ParticleBirthSubEmitters, TheStartDelayAndTheDurationBoundTheParentsEmittingAges)
{
    struct Case
    {
        bool looping;
        float delay, age;
        size_t expected;
    };
    const Case cases[] = {
        {true, 0.5f, 0.3f, 0},   // younger than the delay
        {true, 0.5f, 0.6f, 10},  // past it
        {false, 0.5f, 1.0f, 10}, // inside the 1 s after the delay
        {false, 0.5f, 1.6f, 0},  // older than delay + duration
        {true, 0.5f, 4.0f, 10},  // a looping sub system emits for the whole life
    };
    for (const Case& c : cases)
    {
        receiver = LoadSystem(BirthReceiver(c.looping, c.delay), "BirthReceiver");
        parent = LoadSystem(BirthParent(), "BirthParent");
        Connect(true, false);
        // The window's length is a float difference: a particle more or less from the rounding.
        EXPECT_NEAR(double(EmitForAge(c.age)), double(c.expected), c.expected == 0 ? 0.0 : 1.0)
            << "looping " << c.looping << ", age " << c.age;
    }
}

TEST_F(ParticleBirthSubEmitters, OneSystemInBothBirthSlotsEmitsTwiceWithItsOwnCarry)
{
    receiver = LoadSystem(BirthReceiver(true, 0.0f), "BirthReceiver");
    parent = LoadSystem(BirthParent(), "BirthParent");
    Connect(true, true);
    EXPECT_EQ(parent->GetParticles().GetNumEmitAccumulators(), 2);
    EXPECT_NEAR(double(EmitForAge(1.0f)), 20.0, 2.0);
}

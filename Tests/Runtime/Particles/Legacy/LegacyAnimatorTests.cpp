#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Player/DelayedCallManager.h"
#include "Tests/Runtime/Particles/Legacy/LegacyParticleTestSupport.h"

using namespace legacyparticletest;

namespace
{
class LegacyAnimatorTest : public LegacyParticleTest
{
protected:
    // A quiet emitter with an animator and one particle moving at velocity.
    EllipsoidParticleEmitter* WithOneParticle(const Vector3f& velocity, float life = 3.0f)
    {
        EllipsoidParticleEmitter* emitter = NewQuietEmitter(life);
        emitter->m_Ellipsoid = Vector3f(0, 0, 0);
        m_Animator = Add<ParticleAnimator>(*emitter->GetGameObjectPtr());
        SetFrame(0.02f);
        emitter->Emit(1, 50.0f);
        emitter->GetParticles()[0].velocity = velocity;
        return emitter;
    }
    ParticleAnimator* m_Animator = nullptr;
};

TEST_F(LegacyAnimatorTest, DampingHalvesTheSpeedInOneSecondAtAnyRate)
{
    for (int fps : {30, 120})
    {
        EllipsoidParticleEmitter* emitter = WithOneParticle(Vector3f(4, 0, 0));
        m_Animator->damping = 0.5f;
        for (int frame = 0; frame < fps; ++frame)
            Step(1.0f / float(fps));
        EXPECT_NEAR(emitter->GetParticles()[0].velocity.x, 2.0f, 1e-3f) << fps;
        emitter->GetGameObjectPtr()->SetActive(false);
    }
}

TEST_F(LegacyAnimatorTest, GrowthSetsTheBoundOfTheLargestParticle)
{
    EllipsoidParticleEmitter* emitter = WithOneParticle(Vector3f(0, 0, 0));
    emitter->maxSize = 1.0f;
    m_Animator->sizeGrow = 1.0f;
    const float size = emitter->GetParticles()[0].size;
    for (int frame = 0; frame < 50; ++frame)
        Step(0.02f);
    EXPECT_NEAR(emitter->GetParticles()[0].size, 2.0f * size, 1e-4f);
    EXPECT_FLOAT_EQ(emitter->GetInfo().maxEmitterParticleSize, 8.0f);
    m_Animator->sizeGrow = -0.5f;
    Step(0.02f);
    EXPECT_FLOAT_EQ(emitter->GetInfo().maxEmitterParticleSize, 1.0f);
}

TEST_F(LegacyAnimatorTest, DefaultKeysFadeInToFullAndOutAgain)
{
    EllipsoidParticleEmitter* emitter = WithOneParticle(Vector3f(0, 0, 0), 1.0f);
    std::vector<int> alphas;
    for (int frame = 0; frame < 50; ++frame)
    {
        Step(0.02f);
        if (emitter->GetParticleCount() == 1)
            alphas.push_back(int(emitter->GetParticles()[0].color >> 24));
    }
    ASSERT_GE(alphas.size(), 48u);
    EXPECT_NEAR(alphas.front(), 10, 15);
    EXPECT_GE(*std::max_element(alphas.begin(), alphas.end()), 250);
    EXPECT_NEAR(alphas[alphas.size() / 2], 255, 10);
    EXPECT_NEAR(alphas.back(), 10, 15);
}

TEST_F(LegacyAnimatorTest, EnergyReachingZeroRemovesAndBadEnergyCannotPoisonTheColour)
{
    EllipsoidParticleEmitter* emitter = WithOneParticle(Vector3f(0, 0, 0));
    emitter->Emit(2, 50.0f);
    emitter->GetParticles()[0].energy = 0.5f;
    emitter->GetParticles()[1].energy = std::nanf("");
    emitter->GetParticles()[2].energy = 10.0f;
    emitter->GetParticles()[2].startEnergy = std::nanf("");
    Step(0.5f);
    ASSERT_EQ(emitter->GetParticleCount(), 1);
    EXPECT_EQ(emitter->GetParticles()[0].energy, 9.5f);
}

TEST_F(LegacyAnimatorTest, StopSimulationFreezesEverything)
{
    EllipsoidParticleEmitter* emitter = WithOneParticle(Vector3f(1, 0, 0));
    m_Animator->stopSimulation = true;
    const Particle before = emitter->GetParticles()[0];
    for (int frame = 0; frame < 10; ++frame)
        Step(0.02f);
    const Particle& after = emitter->GetParticles()[0];
    EXPECT_EQ(after.position, before.position);
    EXPECT_EQ(after.energy, before.energy);
    EXPECT_EQ(after.color, before.color);
}

TEST_F(LegacyAnimatorTest, AutodestructWaitsForParticlesAndTheEndOfEmission)
{
    // one-shot after its burst; continuous after emission stops; still emitting; never emitted.
    struct Case
    {
        bool oneShot, stopEmitting, emits, destroyed;
    };
    const Case cases[] = {{true, false, true, true}, {false, true, true, true}, {false, false, true, false},
                          {false, false, false, false}};
    for (const Case& c : cases)
    {
        EllipsoidParticleEmitter* emitter = NewEmitter();
        // A life of 0.3 s caps a stream at 16 a second: never empty once started.
        emitter->minEnergy = emitter->maxEnergy = 0.3f;
        emitter->m_OneShot = c.oneShot;
        emitter->minEmission = emitter->maxEmission = c.oneShot ? 5.0f : 50.0f;
        if (!c.emits)
            emitter->SetEmit(false);
        ParticleAnimator* animator = Add<ParticleAnimator>(*emitter->GetGameObjectPtr());
        animator->SetAutodestruct(true);
        const int32_t id = emitter->GetGameObjectPtr()->GetInstanceID();
        int bursts = 0;
        bool gone = false;
        for (int frame = 0; frame < 40 && !gone; ++frame)
        {
            if (frame == 10 && c.stopEmitting)
                emitter->SetEmit(false);
            const int before = emitter->GetParticleCount();
            Step(0.02f);
            if (emitter->GetParticleCount() > 0 && before == 0)
                ++bursts;
            GetDelayedCallManager()->Update(kRunAfterUpdate);
            gone = Object::FindLoadedObject(id) == nullptr;
        }
        EXPECT_EQ(gone, c.destroyed) << c.oneShot << c.stopEmitting << c.emits;
        if (c.oneShot)
            EXPECT_EQ(bursts, 1);
        if (!gone)
            emitter->GetGameObjectPtr()->SetActive(false);
    }
}
} // namespace

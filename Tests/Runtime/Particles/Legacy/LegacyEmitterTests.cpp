#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Objects/GlobalCallbacks.h"
#include "Tests/Runtime/Particles/Legacy/LegacyParticleTestSupport.h"

using namespace legacyparticletest;

namespace
{
class LegacyEmitterTest : public LegacyParticleTest
{
};

TEST_F(LegacyEmitterTest, AFrameShorterThanATenThousandthUpdatesNothing)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    ASSERT_TRUE(emitter->IsListed());
    Step(0.00009f);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    Step(0.02f);
    EXPECT_EQ(emitter->GetParticleCount(), 1);
}

TEST_F(LegacyEmitterTest, ContinuousEmissionCarriesTheFractionOver)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    int most = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        const int before = emitter->GetParticleCount();
        Step(1.0f / 60.0f);
        most = std::max(most, emitter->GetParticleCount() - before);
    }
    EXPECT_NEAR(emitter->GetParticleCount(), 50, 1);
    EXPECT_LE(most, 1);
}

TEST_F(LegacyEmitterTest, TheReserveIsTheCapOfRateTimesLife)
{
    struct Case
    {
        float minEmission, maxEmission, maxEnergy;
        bool oneShot;
        size_t cap;
    };
    const Case cases[] = {{10, 30, 2, false, 61}, {10, 30, 2.25f, false, 68}, {20, 20, 3, true, 20},
                          {100000, 100000, 3, true, 16250}, {100000, 100000, 3, false, 16251}};
    for (const Case& c : cases)
    {
        EllipsoidParticleEmitter* emitter = NewEmitter();
        emitter->minEmission = c.minEmission;
        emitter->maxEmission = c.maxEmission;
        emitter->maxEnergy = emitter->minEnergy = c.maxEnergy;
        emitter->m_OneShot = c.oneShot;
        Step(0.02f);
        EXPECT_EQ(emitter->GetParticles().capacity(), c.cap) << c.maxEmission << " x " << c.maxEnergy;
        EXPECT_LE(emitter->GetParticles().size(), ParticleArray::kMaxParticles);
    }
}

TEST_F(LegacyEmitterTest, AOneShotBurstComesOnlyIntoAnEmptyArray)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    emitter->m_OneShot = true;
    emitter->minEmission = emitter->maxEmission = 20;
    Step(0.02f);
    EXPECT_EQ(emitter->GetParticleCount(), 20);
    Step(0.02f);
    EXPECT_EQ(emitter->GetParticleCount(), 20);
    emitter->ClearParticles();
    Step(0.02f);
    EXPECT_EQ(emitter->GetParticleCount(), 20);

    EllipsoidParticleEmitter* big = NewEmitter();
    big->m_OneShot = true;
    big->minEmission = big->maxEmission = 100000;
    Step(0.02f);
    EXPECT_EQ(big->GetParticleCount(), 16250);
}

TEST_F(LegacyEmitterTest, BadRatesAndLivesFromDataEmitABoundedCount)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float values[] = {nan, inf, -inf, -5.0f, 1e30f};
    for (float rate : values)
        for (float life : values)
            for (bool oneShot : {false, true})
            {
                EllipsoidParticleEmitter* emitter = NewEmitter();
                emitter->minEmission = emitter->maxEmission = rate;
                emitter->minEnergy = emitter->maxEnergy = life;
                emitter->m_OneShot = oneShot;
                Step(0.02f);
                Step(0.02f);
                EXPECT_LE(emitter->GetParticles().size(), ParticleArray::kMaxParticles);
                for (size_t i = 0; i < emitter->GetParticles().size(); ++i)
                {
                    const Particle& p = emitter->GetParticles()[i];
                    EXPECT_TRUE(p.startEnergy >= 0.0f && p.startEnergy <= 1e20f) << rate << " " << life;
                }
                emitter->GetGameObjectPtr()->SetActive(false);
            }
}

TEST_F(LegacyEmitterTest, AWorldSpaceEmitterLendsItsMotionAndSpreadsBirthsAlongIt)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    emitter->m_Ellipsoid = Vector3f(0, 0, 0);
    emitter->minEmission = emitter->maxEmission = 600; // ten a frame
    Orvel::Transform& transform = TransformOf(*emitter);
    for (int frame = 0; frame < 3; ++frame)
    {
        const size_t before = emitter->GetParticles().size();
        transform.SetPosition(Vector3f(float(frame + 1), 0, 0));
        SetFrame(1.0f / 60.0f);
        emitter->UpdateParticleSystem(1.0f / 60.0f);
        if (frame == 0)
            continue; // the first emission starts from where the emitter is
        for (size_t i = before; i < emitter->GetParticles().size(); ++i)
        {
            const Particle& p = emitter->GetParticles()[i];
            EXPECT_NEAR(p.velocity.x, 3.0f, 1e-3f);
            EXPECT_GE(p.position.x, float(frame) - 1e-4f);
            EXPECT_LE(p.position.x, float(frame + 1) + 0.06f);
        }
    }
}

TEST_F(LegacyEmitterTest, ALocalSpaceEmitterIgnoresItsMotion)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    emitter->useWorldSpace = false;
    emitter->m_Ellipsoid = Vector3f(0, 0, 0);
    Orvel::Transform& transform = TransformOf(*emitter);
    for (int frame = 0; frame < 30; ++frame)
    {
        transform.SetPosition(Vector3f(float(frame), 0, 0));
        Step(1.0f / 60.0f);
    }
    ASSERT_GT(emitter->GetParticleCount(), 0);
    for (size_t i = 0; i < emitter->GetParticles().size(); ++i)
    {
        EXPECT_EQ(emitter->GetParticles()[i].position, Vector3f(0, 0, 0));
        EXPECT_EQ(emitter->GetParticles()[i].velocity, Vector3f(0, 0, 0));
    }
}

TEST_F(LegacyEmitterTest, EmissionOffKeepsTheEmitterListedAndItsParticlesAgeing)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    Add<ParticleAnimator>(*emitter->GetGameObjectPtr());
    Step(0.1f);
    ASSERT_EQ(emitter->GetParticleCount(), 5);
    const float energy = emitter->GetParticles()[0].energy;
    emitter->SetEmit(false);
    EXPECT_TRUE(emitter->IsListed());
    Step(0.1f);
    EXPECT_EQ(emitter->GetParticleCount(), 5);
    EXPECT_NEAR(emitter->GetParticles()[0].energy, energy - 0.1f, 1e-5f);
}

TEST_F(LegacyEmitterTest, EmittersOfOneShapeShareAGeneratorThatALevelLoadReseeds)
{
    auto firstSizes = [&](bool swapped) {
        ReseedLegacyParticleGenerators();
        EllipsoidParticleEmitter* a = NewQuietEmitter();
        EllipsoidParticleEmitter* b = NewQuietEmitter();
        for (EllipsoidParticleEmitter* e : {a, b})
        {
            e->minSize = 0.0f;
            e->maxSize = 1.0f;
        }
        SetFrame(0.02f);
        (swapped ? b : a)->Emit(1, 50.0f);
        (swapped ? a : b)->Emit(1, 50.0f);
        const std::pair<float, float> sizes(a->GetParticles()[0].size, b->GetParticles()[0].size);
        a->GetGameObjectPtr()->SetActive(false);
        b->GetGameObjectPtr()->SetActive(false);
        return sizes;
    };
    const auto inOrder = firstSizes(false);
    const auto swapped = firstSizes(true);
    EXPECT_NE(inOrder.first, inOrder.second);
    EXPECT_EQ(inOrder.first, swapped.second);
    EXPECT_EQ(inOrder.second, swapped.first);

    Rand& r = LegacyEllipsoidRand();
    const uint32_t fresh = Rand(3).Get();
    r.Get();
    GetGlobalCallbacks()[kDidLoadLevelCallbacks].Invoke();
    EXPECT_EQ(r.Get(), fresh);
}

TEST_F(LegacyEmitterTest, InactiveObjectsLeaveTheListWhileDisabledEmittersStayAndRest)
{
    EllipsoidParticleEmitter* emitter = NewEmitter();
    EXPECT_TRUE(emitter->IsListed());
    emitter->m_Enabled = false;
    Step(0.1f);
    EXPECT_EQ(emitter->GetParticleCount(), 0);
    EXPECT_TRUE(emitter->IsListed());

    EllipsoidParticleEmitter* hidden = NewEmitter("Hidden", false);
    EXPECT_FALSE(hidden->IsListed());
    hidden->SetEmit(false);
    hidden->SetEmit(true);
    EXPECT_FALSE(hidden->IsListed());
    emitter->GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(emitter->IsListed());
}
} // namespace

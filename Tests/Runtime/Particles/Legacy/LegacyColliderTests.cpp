#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Math/Ray.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Tests/Runtime/Particles/Legacy/LegacyParticleTestSupport.h"

using namespace legacyparticletest;

namespace
{
// The plane y = 0 facing up, on layer 0, hit from above; counts its rays.
class FloorRaycast : public IRaycast
{
public:
    int32_t BatchIntersect(const RaycastSegment*, int32_t, RaycastSegmentHit*, int32_t, bool) override { return 0; }
    bool Raycast(const Ray& ray, int32_t layerMask, ModuleRaycastHit& hit, float maxDistance) override
    {
        ++rays;
        if ((layerMask & 1) == 0 || ray.m_Direction.y >= 0.0f || ray.m_Origin.y < 0.0f)
            return false;
        const float t = -ray.m_Origin.y / ray.m_Direction.y;
        if (t > maxDistance)
            return false;
        const Vector3f point = ray.m_Origin + ray.m_Direction * t;
        hit.point[0] = point.x, hit.point[1] = point.y, hit.point[2] = point.z;
        hit.normal[0] = 0, hit.normal[1] = 1, hit.normal[2] = 0;
        hit.colliderInstanceID = colliderID;
        hit.bodyInstanceID = colliderID;
        return true;
    }
    int rays = 0;
    int32_t colliderID = 0;
};

class LegacyColliderTest : public LegacyParticleTest
{
protected:
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        m_Saved = GetIRaycast();
        SetIRaycast(&m_Floor);
    }
    void TearDown() override
    {
        SetIRaycast(m_Saved);
        LegacyParticleTest::TearDown();
    }
    // One particle of size 0.2 that has just stepped from 0.05 above the floor to below it at velocity.
    ParticleArray& OneFalling(const Vector3f& velocity, float energy = 1.0f)
    {
        m_Particles.resize(1);
        Particle& p = m_Particles[0];
        p = Particle{};
        p.velocity = velocity;
        p.position = Vector3f(0, 0.05f, 0) + velocity * m_Dt;
        p.size = 0.2f;
        p.energy = p.startEnergy = energy;
        return m_Particles;
    }
    WorldParticleCollider* NewCollider()
    {
        return Add<WorldParticleCollider>(*NewObject("Collider"));
    }

    FloorRaycast m_Floor;
    IRaycast* m_Saved = nullptr;
    ParticleArray m_Particles;
    ParticleEmitterInfo m_Info;
    const float m_Dt = 0.02f;
};

TEST_F(LegacyColliderTest, AHitReflectsDampsAndLiftsTheParticleOffTheSurface)
{
    WorldParticleCollider* collider = NewCollider();
    collider->UpdateParticleCollider(OneFalling(Vector3f(0, -10, 0)), m_Info, m_Dt);
    ASSERT_EQ(m_Particles.size(), 1u);
    EXPECT_NEAR(m_Particles[0].velocity.y, 5.0f, 1e-4f);
    EXPECT_NEAR(m_Particles[0].position.y, 0.51f * 0.2f, 1e-5f);
    EXPECT_NEAR(m_Info.aabbMax.y, 0.102f, 1e-5f);

    collider->m_BounceFactor = 1.0f;
    for (int i = 0; i < 5; ++i)
    {
        collider->UpdateParticleCollider(OneFalling(Vector3f(0, -10, 0)), m_Info, m_Dt);
        EXPECT_NEAR(m_Particles[0].velocity.y, 10.0f, 1e-4f);
    }
}

TEST_F(LegacyColliderTest, SpentOrSlowParticlesDieAtTheHit)
{
    struct Case
    {
        float bounce, minKill, loss, energy;
        bool survives;
    };
    const Case cases[] = {{0.29f, 3.0f, 0.0f, 1.0f, false}, {0.31f, 3.0f, 0.0f, 1.0f, true},
                          {0.5f, 0.0f, 2.0f, 1.0f, false}, {0.5f, 0.0f, 0.5f, 1.0f, true}};
    for (const Case& c : cases)
    {
        WorldParticleCollider* collider = NewCollider();
        collider->m_BounceFactor = c.bounce;
        collider->m_MinKillVelocity = c.minKill;
        collider->m_CollisionEnergyLoss = c.loss;
        collider->UpdateParticleCollider(OneFalling(Vector3f(0, -10, 0), c.energy), m_Info, m_Dt);
        EXPECT_EQ(m_Particles.size(), c.survives ? 1u : 0u) << c.bounce << " " << c.loss;
    }
}

TEST_F(LegacyColliderTest, RestingParticlesCastNoRayAndAnEmptyMaskHitsNothing)
{
    WorldParticleCollider* collider = NewCollider();
    collider->UpdateParticleCollider(OneFalling(Vector3f(0, 0, 0)), m_Info, m_Dt);
    EXPECT_EQ(m_Floor.rays, 0);
    collider->m_CollidesWith = 0;
    collider->UpdateParticleCollider(OneFalling(Vector3f(0, -10, 0)), m_Info, m_Dt);
    EXPECT_EQ(m_Floor.rays, 1);
    EXPECT_EQ(m_Particles[0].velocity.y, -10.0f);
}

TEST_F(LegacyColliderTest, ALocalSpaceEmitterCollidesInWorldSpace)
{
    WorldParticleCollider* collider = NewCollider();
    // The emitter 1 above the floor, turned upside down: its local up points at the floor.
    TransformOf(*collider).SetPositionAndRotation(Vector3f(0, 1, 0), Quaternionf(1, 0, 0, 0));
    m_Info.useWorldSpace = false;
    m_Particles.resize(1);
    Particle& p = m_Particles[0];
    p = Particle{};
    p.velocity = Vector3f(0, 10, 0);
    p.position = Vector3f(0, 0.95f, 0) + p.velocity * m_Dt;
    p.size = 0.2f;
    p.energy = p.startEnergy = 1.0f;
    collider->UpdateParticleCollider(m_Particles, m_Info, m_Dt);
    EXPECT_NEAR(m_Particles[0].velocity.y, -5.0f, 1e-4f);
    EXPECT_NEAR(m_Particles[0].position.y, 1.0f - 0.102f, 1e-5f);
}
} // namespace

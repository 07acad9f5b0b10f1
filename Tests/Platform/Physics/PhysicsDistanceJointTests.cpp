// The distance joint: its spring pulls a hanging body back to the band's far limit and pushes a near one out to
// its near limit, leaves a body inside the band alone, and refuses descriptions it cannot simulate.
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsJoint.h"
#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

namespace physicstest
{
namespace
{
class DistanceJointTest : public PhysicsLayerTest
{
protected:
    // A 1 kg box hanging from the world point (0, 5, 0) by a spring band.
    physics::Joint* Hang(physics::Actor& body, float minDistance, float maxDistance, float spring, float damper)
    {
        physics::DistanceJointDesc desc;
        desc.actors[0] = &body;
        desc.localAnchor[1] = physics::Vec3{0.0f, 5.0f, 0.0f};
        desc.minDistance = minDistance;
        desc.maxDistance = maxDistance;
        desc.spring.spring = spring;
        desc.spring.damper = damper;
        desc.flags = physics::kDistanceMaxEnabled | physics::kDistanceMinEnabled | physics::kDistanceSpringEnabled;
        return scene->createJoint(desc);
    }
    static float DistanceFromHook(const physics::Actor& body)
    {
        const physics::Vec3 p = body.getGlobalPose().p;
        return std::sqrt(p.x * p.x + (p.y - 5.0f) * (p.y - 5.0f) + p.z * p.z);
    }
};
} // namespace

TEST_F(DistanceJointTest, TheSpringHoldsAHangingBodyJustPastTheBandsFarLimit)
{
    physics::Actor* body = Dynamic(Box(0.1f, 0.1f, 0.1f), At(0.0f, 5.0f - 1.5f, 0.0f));
    ASSERT_NE(Hang(*body, 0.5f, 1.0f, 200.0f, 20.0f), nullptr);
    Run(3.0f);
    // At rest the spring carries the weight: 9.81 N / 200 N/m beyond the limit.
    EXPECT_NEAR(DistanceFromHook(*body), 1.0f + 9.81f / 200.0f, 0.02f);
}

TEST_F(DistanceJointTest, InsideTheBandNothingPushesAndBelowItTheSpringPushesOut)
{
    // Without gravity: a body at 0.7 inside [0.5, 1] stays; one at 0.2 is pushed out to the near limit.
    scene->setGravity(physics::Vec3{0.0f, 0.0f, 0.0f});
    physics::Actor* inside = Dynamic(Box(0.05f, 0.05f, 0.05f), At(0.7f, 5.0f, 0.0f));
    physics::Actor* near = Dynamic(Box(0.05f, 0.05f, 0.05f), At(0.0f, 5.0f, 0.2f));
    ASSERT_NE(Hang(*inside, 0.5f, 1.0f, 100.0f, 20.0f), nullptr);
    ASSERT_NE(Hang(*near, 0.5f, 1.0f, 100.0f, 20.0f), nullptr);
    Run(2.0f);
    EXPECT_NEAR(DistanceFromHook(*inside), 0.7f, 1e-4f);
    EXPECT_NEAR(DistanceFromHook(*near), 0.5f, 0.02f);
}

TEST_F(DistanceJointTest, DescriptionsItCannotSimulateAreRefused)
{
    physics::Actor* body = Dynamic(Box(0.1f, 0.1f, 0.1f), At(0.0f, 3.0f, 0.0f));
    const float cases[][4] = {{2.0f, 1.0f, 10.0f, 1.0f},  // the minimum above the maximum
                              {-1.0f, 1.0f, 10.0f, 1.0f}, // a negative distance
                              {0.0f, NAN, 10.0f, 1.0f},   // not a number
                              {0.0f, 1.0f, -5.0f, 1.0f},  // a negative spring
                              {0.0f, 1.0f, 10.0f, INFINITY}};
    for (const auto& c : cases)
    {
        errors.errors.clear();
        EXPECT_EQ(Hang(*body, c[0], c[1], c[2], c[3]), nullptr) << c[0] << " " << c[1] << " " << c[2] << " " << c[3];
        EXPECT_EQ(errors.errors.size(), 1u);
    }
    EXPECT_EQ(scene->getNbJoints(), 0);
}
} // namespace physicstest
